/*
 * A fake capture framework for tests. The framework hands out devices bound by position. Each
 * device holds a copy of its ScriptedCamera, and shares the framework's request log and failure
 * map through shared pointers, so both sides see the same state. Devices append one log line for
 * each Connect, ConnectScaled, SetFormat, Run and Stop, and Count tallies those lines by prefix.
 * Failures reach Failure() from Run's scripted startFailure or from FailDevice, both keyed by
 * position. SetCameras raises a flag that the next PollDeviceChanges reports once.
 */
#include "fakes/scripted_capture.h"

#include "capture/capture_constants.h"

#include <algorithm>

namespace {

class CScriptedDevice : public ICaptureDevice {
public:
    // Erasing the entry for this position means a device bound again at a position that failed
    // before starts with no failure. It also drops any FailDevice call made before this bind, so
    // tests must fail a device after BindDevice.
    CScriptedDevice(ScriptedCamera camera, int position, std::shared_ptr<std::vector<std::string>> log,
                    std::shared_ptr<std::map<int, StreamFailure>> failures)
        : camera_(std::move(camera)),
          position_(position),
          id_(std::to_string(position)),
          log_(std::move(log)),
          failures_(std::move(failures))
    {
        failures_->erase(position_);
    }

    bool Connect(IFrameSink& sink, int width) override
    {
        const auto& widths = camera_.connectableWidths;
        // Connect succeeds only when the width is scripted and the sink accepts a BGR format of
        // that width with height 0. The find short-circuits, so the sink is never asked about a
        // width the camera does not list.
        const bool ok = std::find(widths.begin(), widths.end(), width) != widths.end() &&
                        sink.AcceptFormat(VideoFormat{CaptureConst::kSubtypeBgr, width, 0});
        log_->push_back("connect " + id_ + " " + std::to_string(width) + (ok ? " ok" : " refused"));
        return ok;
    }

    bool ConnectScaled(IFrameSink& sink, const VideoFormat& format, int width, int height) override
    {
        // Unlike Connect, the camera's connectable widths are not consulted: only the sink
        // decides. A line reads like "scaled 1 YUY2 640x480 @30 to 320x240 ok".
        const bool ok = sink.AcceptFormat(VideoFormat{CaptureConst::kSubtypeBgr, width, height});
        log_->push_back("scaled " + id_ + " " + format.subtype + " " + std::to_string(format.width) + "x" +
                        std::to_string(format.height) + Rate(format) + " to " + std::to_string(width) + "x" +
                        std::to_string(height) + (ok ? " ok" : " refused"));
        return ok;
    }

    bool GetFormats(std::vector<VideoFormat>& formats) override
    {
        // The scripted formats are copied out even when hasFormatList is false, so the caller gets
        // a list together with a false result.
        formats = camera_.formats;
        return camera_.hasFormatList;
    }

    bool SetFormat(const VideoFormat& format) override
    {
        log_->push_back("format " + id_ + " " + format.subtype + " " + std::to_string(format.width) + "x" +
                        std::to_string(format.height) + Rate(format));
        return true;
    }

    bool Run() override
    {
        log_->push_back("run " + id_);
        // The failure is stored before returning, so a later Failure() reports it, as it would for
        // FailDevice.
        if (camera_.startFailure != StreamFailure::None)
            (*failures_)[position_] = camera_.startFailure;
        return camera_.startFailure == StreamFailure::None;
    }

    StreamFailure Failure() const override
    {
        const auto found = failures_->find(position_);
        return found == failures_->end() ? StreamFailure::None : found->second;
    }

    void Stop() override { log_->push_back("stop " + id_); }

    std::string StreamError() const override { return {}; }

private:
    // " @30" for a format with a known whole rate, "" without one.
    static std::string Rate(const VideoFormat& format)
    {
        // A rate is shown only for a whole rate: 30/1 gives " @30", while 30000/1001 or a zero
        // numerator give nothing.
        if (format.rateNumerator <= 0 || format.rateDenominator != 1)
            return "";
        return " @" + std::to_string(format.rateNumerator);
    }

    ScriptedCamera camera_;
    int position_;
    std::string id_;
    std::shared_ptr<std::vector<std::string>> log_;
    std::shared_ptr<std::map<int, StreamFailure>> failures_;
};

} // namespace

bool CScriptedCaptureFramework::ListDevices(std::vector<std::string>& names)
{
    // Cleared first, so a failing listing leaves the caller with no names.
    names.clear();
    if (listFails)
        return false;
    for (const ScriptedCamera& camera : cameras_)
        names.push_back(camera.name);
    return true;
}

bool CScriptedCaptureFramework::BindDevice(int position, std::unique_ptr<ICaptureDevice>& device)
{
    if (listFails)
        return false;
    // The bind is logged even when the position has no camera. In that case the device argument is
    // left as it was, and the result is still true.
    log->push_back("bind " + std::to_string(position));
    if (position >= 0 && position < static_cast<int>(cameras_.size()))
        device = std::make_unique<CScriptedDevice>(cameras_[static_cast<std::size_t>(position)], position, log,
                                                   failures_);
    return true;
}

std::string CScriptedCaptureFramework::DeviceKey(int position) const
{
    if (position < 0 || position >= static_cast<int>(cameras_.size()))
        return std::string();
    return "key:" + cameras_[static_cast<std::size_t>(position)].name;
}

bool CScriptedCaptureFramework::PollDeviceChanges()
{
    // Reports a change once: a second poll without another SetCameras returns false.
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

void CScriptedCaptureFramework::SetCameras(std::vector<ScriptedCamera> cameras)
{
    cameras_ = std::move(cameras);
    changed_ = true;
}

int CScriptedCaptureFramework::Count(const std::string& prefix) const
{
    return static_cast<int>(std::count_if(log->begin(), log->end(), [&](const std::string& line) {
        // A starts-with test: Count("connect 1") matches "connect 1 640 ok" but also "connect 10
        // 320 refused". An empty prefix counts every line.
        return line.compare(0, prefix.size(), prefix) == 0;
    }));
}
