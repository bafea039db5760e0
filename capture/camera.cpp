#include "capture/camera.h"

#include "base/message_box.h"
#include "capture/capture_constants.h"

#include <cstring>

namespace {

// The name as kept in the list: at most kDeviceNameBufferBytes - 1 bytes,
// cut before a UTF-8 continuation byte so no character is split.
std::string BoundedName(const std::string& name)
{
    const std::size_t limit = CaptureConst::kDeviceNameBufferBytes - 1;
    if (name.size() <= limit)
        return name;
    std::size_t length = limit;
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    return name.substr(0, length);
}

// Which subtypes and width one negotiation pass accepts; width 0 = the camera's own.
struct NegotiationPass {
    bool yuvOnly;
    int width;
};

constexpr NegotiationPass kPasses[] = {
    {true, 0},
    {true, CaptureConst::kSmallWidth},
    {false, CaptureConst::kSmallWidth},
    {false, CaptureConst::kLargeWidth},
    {false, CaptureConst::kWiderWidth1},
    {false, CaptureConst::kWiderWidth2},
};

} // namespace

CCamera::CCamera(std::unique_ptr<ICaptureFramework> framework, IFrameConsumer* consumer, ICameraView* view,
                 std::uint8_t* frameBuffer, std::size_t frameBufferBytes, int width, int height)
    : framework_(std::move(framework)),
      consumer_(consumer),
      view_(view),
      frameBuffer_(frameBuffer),
      frameBufferBytes_(frameBufferBytes),
      width_(width),
      height_(height),
      state_(width, height)
{
}

CCamera::~CCamera()
{
    // The owner stops the camera before deleting it; if not, end the chain
    // before the sink, which the consumer must still be able to receive from.
    device_.reset();
    sink_.reset();
}

int CCamera::EnumerateDevices()
{
    devices_.clear();
    std::vector<std::string> names;
    if (!framework_ || !framework_->ListDevices(names) || names.empty())
        return -1;
    for (std::size_t position = 0; position < names.size(); ++position) {
        if (names[position].empty())
            continue;
        std::string name = BoundedName(names[position]);
        if (name.find(CaptureConst::kSkippedDeviceName) != std::string::npos)
            continue;
        std::string key = framework_->DeviceKey(static_cast<int>(position));
        if (key.empty())
            key = name;
        devices_.push_back(DeviceEntry{static_cast<int>(position), std::move(name), std::move(key)});
    }
    return DeviceCount();
}

bool CCamera::BindDevice(int position, std::unique_ptr<ICaptureDevice>& device)
{
    if (position < 0 || !framework_)
        return false;
    return framework_->BindDevice(position, device);
}

void CCamera::SetSizes(int width, int height)
{
    width_ = width;
    height_ = height;
    state_.SetCaptureSize(width, height);
}

bool CCamera::Connect(int width)
{
    return device_ && sink_ && device_->Connect(*sink_, width);
}

namespace {

// Sets a flag for as long as it lives.
class CFlagHeld {
public:
    explicit CFlagHeld(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~CFlagHeld() { flag_ = was_; }
    CFlagHeld(const CFlagHeld&) = delete;
    CFlagHeld& operator=(const CFlagHeld&) = delete;

private:
    bool& flag_;
    const bool was_;
};

} // namespace

void CCamera::OpenDevice(int position)
{
    const CFlagHeld opening(opening_);
    // A chain left from before is ended first (the callers normally stopped it).
    device_.reset();
    sink_.reset();
    running_ = false;
    lastError_.clear();
    openKey_.clear();
    openName_.clear();
    for (const DeviceEntry& row : devices_)
        if (row.position == position) {
            openKey_ = row.key;
            openName_ = row.name;
        }
    if (!framework_)
        return;

    sink_ = std::make_unique<CFrameBufferSink>(frameBuffer_, frameBufferBytes_, state_);
    sink_->SetConsumer(consumer_);
    BindDevice(position, device_);

    const int wantedWidth = width_;
    const int wantedHeight = height_;
    if (!Connect(width_)) {
        const bool large = width_ == CaptureConst::kLargeWidth;
        if (large)
            SetSizes(CaptureConst::kSmallWidth, CaptureConst::kSmallHeight);
        else
            SetSizes(CaptureConst::kLargeWidth, CaptureConst::kLargeHeight);
        if (!Connect(width_)) {
            // The last pass: a camera with no format of either width is
            // scaled down from its smallest format that is large enough.
            if (ConnectScaled(wantedWidth, wantedHeight)) {
                SetSizes(wantedWidth, wantedHeight);
                running_ = device_->Run();
                if (!running_)
                    ReportNotSupported(CaptureConst::kMsgNotSupportedDrivers);
                return;
            }
            ReportNotSupported(large ? CaptureConst::kMsgNotSupported640 : CaptureConst::kMsgNotSupportedDrivers);
            return;
        }
    }

    switch (NegotiateFormat(width_, height_)) {
    case FormatNegotiation::FormatSet:
        // The sink takes frames of the capture width only, so the capture size
        // follows the negotiated size before the first frame can arrive.
        state_.SetCaptureSize(width_, height_);
        // Open only once a picture came: a camera that cannot start says why.
        running_ = device_->Run();
        if (!running_)
            ReportNotSupported(CaptureConst::kMsgNotSupportedDrivers);
        break;
    case FormatNegotiation::NoMatch:
        ShowMessage(CaptureConst::kMsgNoMatchingFormat);
        break;
    case FormatNegotiation::NoFormatList:
        ShowMessage(CaptureConst::kMsgNoFormatList);
        break;
    case FormatNegotiation::NoChain:
        ShowMessage(CaptureConst::kMsgNoChain);
        break;
    }
}

FormatNegotiation CCamera::NegotiateFormat(int& width, int& height)
{
    if (!device_)
        return FormatNegotiation::NoChain;
    std::vector<VideoFormat> formats;
    if (!device_->GetFormats(formats))
        return FormatNegotiation::NoFormatList;

    for (const NegotiationPass& pass : kPasses) {
        const int wanted = pass.width ? pass.width : width;
        // Among a pass's matches the best frame rate wins; the device's
        // order decides between equals.
        const VideoFormat* chosen = nullptr;
        for (const VideoFormat& format : formats) {
            if (format.width <= 0 || format.height <= 0)
                continue;
            if (format.width != wanted || (pass.yuvOnly && !IsPreferredYuvSubtype(format.subtype)))
                continue;
            if (!chosen || FrameRateRank(format.rateNumerator, format.rateDenominator) >
                               FrameRateRank(chosen->rateNumerator, chosen->rateDenominator))
                chosen = &format;
        }
        if (!chosen)
            continue;
        if (pass.width) {
            width = chosen->width;
            height = chosen->height;
        }
        device_->SetFormat(*chosen);
        return FormatNegotiation::FormatSet;
    }
    return FormatNegotiation::NoMatch;
}

bool CCamera::ConnectScaled(int width, int height)
{
    std::vector<VideoFormat> formats;
    if (!device_ || !sink_ || !device_->GetFormats(formats))
        return false;
    // Only for want of a standard width: a camera that has one and still
    // did not connect cannot be helped by scaling.
    for (const VideoFormat& format : formats)
        if (format.width == CaptureConst::kSmallWidth || format.width == CaptureConst::kLargeWidth)
            return false;
    // The smallest format whose centred 4:3 part still holds the capture
    // size (nothing is ever scaled up); then the best frame rate.
    const VideoFormat* chosen = nullptr;
    long chosenArea = 0;
    for (const VideoFormat& format : formats) {
        int cropWidth = 0;
        int cropHeight = 0;
        Centre4x3(format.width, format.height, cropWidth, cropHeight);
        if (cropWidth < width || cropHeight < height)
            continue;
        const long area = static_cast<long>(format.width) * format.height;
        if (!chosen || area < chosenArea ||
            (area == chosenArea && FrameRateRank(format.rateNumerator, format.rateDenominator) >
                                       FrameRateRank(chosen->rateNumerator, chosen->rateDenominator))) {
            chosen = &format;
            chosenArea = area;
        }
    }
    if (!chosen)
        return false;
    state_.SetCaptureSize(width, height);
    if (device_->ConnectScaled(*sink_, *chosen, width, height))
        return true;
    state_.SetCaptureSize(width_, height_);
    return false;
}

void CCamera::StopCapture()
{
    if (view_)
        view_->SuspendRendering();
    if (device_) {
        device_->Stop(); // no delivery reaches the sink after this
        device_.reset();
    }
    // The sink goes last; it tells the (suspended) view to show black.
    sink_.reset();
    running_ = false;
}

RestartResult CCamera::Restart(int position, bool highQuality)
{
    const CFlagHeld opening(opening_);
    RestartResult result = RestartResult::Done;
    StopCapture();
    const int requestedWidth = highQuality ? CaptureConst::kLargeWidth : CaptureConst::kSmallWidth;
    if (highQuality)
        SetSizes(CaptureConst::kLargeWidth, CaptureConst::kLargeHeight);
    else
        SetSizes(CaptureConst::kSmallWidth, CaptureConst::kSmallHeight);

    OpenDevice(position);
    state_.SetCaptureSize(width_, height_);
    if (width_ != requestedWidth)
        result = RestartResult::WidthNotDelivered;

    if (view_) {
        view_->SetFrameSize(width_, height_);
        view_->RecreateVideoTexture();
        view_->GetFrameSize(width_, height_);
    }
    if (width_ != requestedWidth) {
        // The view settled on another size (it could not hold the large
        // texture, or the device gave another width): rebuild at 320x240.
        if (result == RestartResult::Done)
            result = RestartResult::ViewCannotTakeWidth;
        StopCapture();
        SetSizes(CaptureConst::kSmallWidth, CaptureConst::kSmallHeight);
        OpenDevice(position);
        state_.SetCaptureSize(width_, height_);
        if (view_) {
            view_->SetFrameSize(width_, height_);
            view_->RecreateVideoTexture();
        }
    }
    if (view_)
        view_->ResumeRendering();
    return result;
}

void CCamera::RestartWithDevice(int position, bool highQuality)
{
    Restart(position, highQuality);
}

RestartResult CCamera::RestartSelected(int deviceIdx, bool highQuality)
{
    if (devices_.empty())
        return RestartResult::Done;
    // A row past the list (a stale setting) means the first device.
    const int row = deviceIdx >= 0 && deviceIdx < DeviceCount() ? deviceIdx : 0;
    return Restart(devices_[static_cast<std::size_t>(row)].position, highQuality);
}

void CCamera::GetSize(int& width, int& height) const
{
    width = width_;
    height = height_;
}

std::string CCamera::StreamError() const
{
    return device_ ? device_->StreamError() : lastError_;
}

bool CCamera::IsLive() const
{
    return running_ && device_ && device_->Failure() == StreamFailure::None;
}

int CCamera::RowOfKey(const std::string& key) const
{
    if (key.empty())
        return -1;
    for (std::size_t row = 0; row < devices_.size(); ++row)
        if (devices_[row].key == key)
            return static_cast<int>(row);
    return -1;
}

std::string CCamera::FailureText(StreamFailure failure) const
{
    const std::string name = openName_.empty() ? std::string("The camera") : openName_;
    switch (failure) {
    case StreamFailure::Busy: return name + CaptureConst::kWhyBusy;
    case StreamFailure::Unplugged: return name + CaptureConst::kWhyUnplugged;
    case StreamFailure::RefusedFormat: return name + CaptureConst::kWhyRefusedFormat;
    default: return name + CaptureConst::kWhyStopped;
    }
}

void CCamera::ReportNotSupported(const char* message)
{
    const StreamFailure failure = device_ ? device_->Failure() : StreamFailure::None;
    if (device_)
        lastError_ = device_->StreamError();
    if (failure == StreamFailure::None)
        ShowMessage(message);
    else
        ShowMessage(std::string(message) + "\n\n" + FailureText(failure));
}

void CCamera::SetWantedKey(const std::string& key)
{
    wantedKey_ = key;
    const int row = RowOfKey(key);
    wantedName_ = row >= 0 ? Device(row).name : std::string();
}

int CCamera::RowInUse() const
{
    int row = OpenRow();
    if (row < 0)
        row = RowOfKey(wantedKey_);
    return row < 0 ? 0 : row;
}

std::string CCamera::StandInText(int row) const
{
    if (wantedName_.empty())
        return Device(row).name + CaptureConst::kStandInUsed + ".";
    return Device(row).name + CaptureConst::kStandInUsed + CaptureConst::kStandInUntil + wantedName_ +
           CaptureConst::kStandInBack;
}

int CCamera::RowToStart(const std::string& failedKey, bool failedUnplugged, bool listChanged,
                        bool cameraAdded) const
{
    if (devices_.empty() || (!listChanged && failedKey.empty()))
        return -1;
    if (wantedKey_.empty())
        return cameraAdded ? 0 : -1;
    const int wantedRow = RowOfKey(wantedKey_);
    // A camera unplugged may still be listed for a moment after its stream said so.
    const bool wantedGone = wantedRow < 0 || (failedUnplugged && failedKey == wantedKey_);
    if (!wantedGone) {
        // There, and not the camera that just failed: it starts when it was
        // plugged in (a camera that could not start before is tried again
        // whenever one is) or when another camera stopped.
        if (failedKey == wantedKey_)
            return -1;
        return cameraAdded || !failedKey.empty() ? wantedRow : -1;
    }
    // Gone: the first other camera stands in for it, unless it just failed too.
    for (std::size_t row = 0; row < devices_.size(); ++row)
        if (devices_[row].key != failedKey)
            return static_cast<int>(row);
    return -1;
}

CameraWatch CCamera::Watch(bool highQuality)
{
    CameraWatch watch;
    if (opening_)
        return watch;
    bool wantedAdded = false;
    if (framework_ && framework_->PollDeviceChanges()) {
        const std::vector<DeviceEntry> before = devices_;
        EnumerateDevices();
        watch.listChanged = true;
        for (const DeviceEntry& row : devices_) {
            bool listedBefore = false;
            for (const DeviceEntry& old : before)
                listedBefore = listedBefore || old.key == row.key;
            if (!listedBefore) {
                watch.cameraAdded = true;
                wantedAdded = wantedAdded || row.key == wantedKey_;
            }
        }
    }
    const int wantedRow = RowOfKey(wantedKey_);
    if (wantedRow >= 0)
        wantedName_ = Device(wantedRow).name;

    std::string failedKey;
    bool failedUnplugged = false;
    if (running_) {
        StreamFailure failure = device_ ? device_->Failure() : StreamFailure::Stopped;
        if (failure == StreamFailure::None && watch.listChanged && RowOfKey(openKey_) < 0)
            failure = StreamFailure::Unplugged;
        if (failure != StreamFailure::None) {
            watch.failure = FailureText(failure);
            failedKey = openKey_;
            failedUnplugged = failure == StreamFailure::Unplugged;
            lastError_ = device_ ? device_->StreamError() : std::string();
            if (lastError_.empty())
                lastError_ = watch.failure;
            StopCapture();
            // The view goes on, showing that there is no camera.
            if (view_)
                view_->ResumeRendering();
        }
    }

    int row = -1;
    std::string standingIn;
    if (!running_) {
        row = RowToStart(failedKey, failedUnplugged, watch.listChanged, watch.cameraAdded);
    } else if (wantedAdded && openKey_ != wantedKey_) {
        // The chosen camera is back: it takes over from the one standing in.
        row = wantedRow;
        standingIn = openKey_;
    }
    if (row >= 0) {
        Restart(Device(row).position, highQuality);
        // The chosen camera could not start (its opening said why): the one
        // standing in goes on.
        const int back = RowOfKey(standingIn);
        if (!IsLive() && back >= 0) {
            Restart(Device(back).position, highQuality);
            row = back;
        }
        watch.started = IsLive();
        watch.startedRow = row;
        if (watch.started && wantedKey_.empty())
            SetWantedKey(Device(row).key);
        if (watch.started && Device(row).key != wantedKey_)
            watch.standIn = StandInText(row);
    }
    if (watch.listChanged && devicesChanged_)
        devicesChanged_();
    return watch;
}
