#include "recording/video_recorder.h"

#include "recording/microphone.h"
#include "recording/recording_constants.h"
#include "recording/recording_file.h"
#include "recording/recording_pipeline.h"

#include <gst/gst.h>

#include <sys/statvfs.h>
#include <unistd.h>

#include <cstring>

using namespace RecordingConst;

CVideoRecorder::CVideoRecorder(Finished finished) : finished_(std::move(finished)), watch_(this)
{
    Bind(wxEVT_TIMER, &CVideoRecorder::OnWatch, this);
}

CVideoRecorder::~CVideoRecorder()
{
    watch_.Stop();
    if (pipeline_)
        StopAndWait();
}

bool CVideoRecorder::Start(const std::string& folder, std::uint32_t seconds, std::string& message)
{
    if (pipeline_)
        return false;
    if (!gst_is_initialized() && !gst_init_check(nullptr, nullptr, nullptr)) {
        message = kMsgCannotStart;
        return false;
    }
    if (folder.empty()) {
        message = kMsgCannotStart;
        return false;
    }
    folder_ = folder;
    if (DiskAlmostFull()) {
        message = kMsgDiskFull;
        return false;
    }
    seconds_ = seconds;
    partPath_ = RecordingPartPath(folder, seconds);
    firstFrame_ = CPicture();
    cause_ = EndCause::Stopped;
    // The chain's end is noticed by the watch, on this thread.
    pipeline_ = std::make_unique<CRecordingPipeline>(nullptr);
    bool started = pipeline_->Start(partPath_, MakeMicrophoneSource());
    if (!started) {
        // A microphone that cannot be opened leaves a recording without sound.
        pipeline_ = std::make_unique<CRecordingPipeline>(nullptr);
        started = pipeline_->Start(partPath_, nullptr);
    }
    if (!started) {
        pipeline_.reset();
        unlink(partPath_.c_str());
        message = kMsgCannotStart;
        return false;
    }
    started_ = std::chrono::steady_clock::now();
    watch_.Start(kWatchPeriodMs);
    return true;
}

bool CVideoRecorder::IsRecording() const
{
    return pipeline_ && pipeline_->CurrentState() == CRecordingPipeline::State::Running;
}

int CVideoRecorder::ElapsedSeconds() const
{
    if (!pipeline_)
        return 0;
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_).count());
}

bool CVideoRecorder::HasSound() const { return pipeline_ && pipeline_->HasSound(); }
int CVideoRecorder::FramesHandedOver() const { return pipeline_ ? pipeline_->FramesHandedOver() : 0; }
int CVideoRecorder::FramesDropped() const { return pipeline_ ? pipeline_->FramesDropped() : 0; }

void CVideoRecorder::Stop(EndCause cause)
{
    if (!IsRecording())
        return;
    cause_ = cause;
    stopAsked_ = std::chrono::steady_clock::now();
    // Stopped before its first picture: there is nothing worth a file.
    if (pipeline_->FramesHandedOver() == 0) {
        Finish();
        return;
    }
    pipeline_->EndStream();
}

void CVideoRecorder::StopAndWait()
{
    if (!pipeline_)
        return;
    if (IsRecording())
        Stop(EndCause::Closing);
    if (!pipeline_)
        return;
    pipeline_->WaitUntilOver(kCloseWaitMs);
    Finish();
}

// ---------------------------------------------------------------- pictures

std::uint8_t* CVideoRecorder::ViewFrameBuffer(int width, int height)
{
    reading_ = pipeline_ ? pipeline_->FrameBuffer(width, height) : nullptr;
    readingWidth_ = width;
    readingHeight_ = height;
    return reading_;
}

void CVideoRecorder::ViewFrameRead()
{
    if (!reading_ || !pipeline_)
        return;
    // The strip's thumbnail: the first picture, kept once.
    if (firstFrame_.IsEmpty()) {
        firstFrame_ = CPicture::MakeBgr(readingWidth_, readingHeight_);
        if (!firstFrame_.IsEmpty())
            std::memcpy(firstFrame_.pixels.data(), reading_, firstFrame_.pixels.size());
    }
    reading_ = nullptr;
    pipeline_->FrameRead();
}

// ---------------------------------------------------------------- watching

bool CVideoRecorder::DiskAlmostFull() const
{
    struct statvfs space {};
    if (statvfs(folder_.c_str(), &space) != 0)
        return false;
    const std::uint64_t available = static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
    return available < kFreeSpaceReserveBytes;
}

void CVideoRecorder::OnWatch(wxTimerEvent&)
{

    if (!pipeline_) {
        watch_.Stop();
        return;
    }
    if (IsRecording()) {
        if (cameraFailed_ && cameraFailed_())
            Stop(EndCause::CameraFailed);
        else if (DiskAlmostFull())
            Stop(EndCause::DiskFull);
        return;
    }
    // The chain has ended the file (or failed); one that never says it is
    // done is closed as it is.
    const CRecordingPipeline::State state = pipeline_->CurrentState();
    if (state != CRecordingPipeline::State::Ending ||
        std::chrono::steady_clock::now() - stopAsked_ > std::chrono::milliseconds(kFinishTimeoutMs))
        Finish();
}


void CVideoRecorder::Finish()
{
    if (!pipeline_)
        return;
    watch_.Stop();
    const bool ended = pipeline_->CurrentState() == CRecordingPipeline::State::Ended;
    const bool empty = pipeline_->FramesHandedOver() == 0;
    pipeline_->Close();
    pipeline_.reset();
    if (empty) {
        unlink(partPath_.c_str());
        firstFrame_ = CPicture();
        if (finished_)
            finished_(RecordingResult());
        return;
    }

    RecordingResult result;
    result.firstFrame = std::move(firstFrame_);
    firstFrame_ = CPicture();
    // What was written is kept even after a failure: it plays up to where
    // the writing stopped.
    if (access(partPath_.c_str(), F_OK) == 0)
        result.path = PlaceRecording(partPath_, folder_, seconds_);
    if (!result.path.empty())
        result.label = result.path.substr(result.path.find_last_of('/') + 1);
    if (!ended)
        result.message = kMsgWriteFailed;
    else if (cause_ == EndCause::DiskFull)
        result.message = kMsgDiskFull;
    else if (cause_ == EndCause::CameraFailed)
        result.message = kMsgCameraFailed;
    if (finished_)
        finished_(result);
}
