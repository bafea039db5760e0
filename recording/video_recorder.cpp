#include "recording/video_recorder.h"

#include "base/user_folders.h"
#include "recording/microphone.h"
#include "recording/recording_constants.h"
#include "recording/recording_file.h"
#include "recording/recording_messages.h"
#include "recording/recording_pipeline.h"
#include "recording/recording_trace.h"

#include <gst/gst.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace RecordingConst;

#define GST_CAT_DEFAULT morfello_recording_debug

namespace {

const char* CauseName(CVideoRecorder::EndCause cause)
{
    switch (cause) {
    case CVideoRecorder::EndCause::Stopped: return "stopped";
    case CVideoRecorder::EndCause::DiskFull: return "the disk is almost full";
    case CVideoRecorder::EndCause::CameraFailed: return "the camera failed";
    case CVideoRecorder::EndCause::Closing: return "the program closes";
    }
    return "stopped";
}

// Makes (or empties) the file; 0, or the system's error code.
long long FileBytes(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

} // namespace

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
        message = StartErrorText(folder, kGStreamerNotStarted);
        return false;
    }
    InitRecordingTrace();
    folder_ = folder;
    const int folderError = folder.empty() ? ENOENT : MakeFolder(folder);
    if (folderError != 0) {
        GST_WARNING("Recording not started: the videos folder %s cannot be used: %s", folder.c_str(),
                    std::strerror(folderError));
        message = StartErrorText(folder, folderError);
        return false;
    }
    seconds_ = seconds;
    partPath_ = RecordingPartPath(folder, seconds);
    // The file is made and held here first, so that a folder that cannot be
    // written (read-only, not ours) is told with the system's own reason, and
    // a file another recording holds is never taken over.
    const CPartFileLock::Result taken = partLock_.Take(partPath_, true);
    const int fileError = errno;
    if (taken == CPartFileLock::Result::InUse) {
        GST_WARNING("Recording not started: %s is being written by another recording", partPath_.c_str());
        message = StartErrorText(folder, EBUSY);
        return false;
    }
    if (taken == CPartFileLock::Result::CannotOpen) {
        GST_WARNING("Recording not started: %s cannot be written: %s", partPath_.c_str(), std::strerror(fileError));
        message = StartErrorText(folder, fileError);
        return false;
    }
    if (DiskAlmostFull()) {
        GST_WARNING("Recording not started: the disk of %s is almost full", folder.c_str());
        unlink(partPath_.c_str());
        partLock_.Release();
        message = StartErrorText(folder, ENOSPC);
        return false;
    }
    firstFrame_ = CPicture();
    cause_ = EndCause::Stopped;
    // The chain's end is noticed by the watch, on this thread.
    pipeline_ = std::make_unique<CRecordingPipeline>(nullptr);
    bool started = pipeline_->Start(partPath_, MakeMicrophoneSource());
    if (!started) {
        // A microphone that cannot be opened leaves a recording without sound.
        GST_INFO("Recording without sound: no microphone could be used");
        pipeline_ = std::make_unique<CRecordingPipeline>(nullptr);
        started = pipeline_->Start(partPath_, nullptr);
    }
    if (!started) {
        const std::string problem = pipeline_->StartProblem();
        pipeline_.reset();
        unlink(partPath_.c_str());
        partLock_.Release();
        GST_WARNING("Recording not started: its chain could not run (writing %s): %s", partPath_.c_str(),
                    problem.empty() ? "no reason given" : problem.c_str());
        message = StartErrorText(folder, problem.empty() ? std::string(kNoReasonKnown) : problem);
        return false;
    }
    GST_INFO("Recording started: writing %s, %s", partPath_.c_str(),
             pipeline_->HasSound() ? "with sound" : "without sound");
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
        pipeline_->WatchSound();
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
    const int frames = pipeline_->FramesHandedOver();
    const int dropped = pipeline_->FramesDropped();
    const bool soundStopped = pipeline_->SoundDropped();
    const std::uint64_t soundEnd = pipeline_->SoundEnd();
    // The watch stops a recording while the disk still has its reserve; on
    // a busy machine the encoder can write through the reserve before the
    // watch looks, and the write that finds no room fails the chain. That is
    // the same full disk, and what was written is kept the same way.
    const bool diskFull = cause_ == EndCause::DiskFull || (!ended && (pipeline_->RanOutOfSpace() || DiskAlmostFull()));
    if (!ended && !empty)
        GST_WARNING("Recording failed: %s", pipeline_->Error().empty() ? "its file was not ended in time"
                                                                         : pipeline_->Error().c_str());
    pipeline_->Close();
    pipeline_.reset();
    if (empty) {
        GST_INFO("Recording ended (%s) before its first picture: no file kept", CauseName(cause_));
        unlink(partPath_.c_str());
        partLock_.Release();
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
    // A part file that could not be named is left behind now: the next
    // start mends it.
    partLock_.Release();
    if (!result.path.empty())
        result.label = result.path.substr(result.path.find_last_of('/') + 1);
    if (result.path.empty())
        GST_WARNING("Recording ended (%s): its file %s could not be kept", CauseName(cause_), partPath_.c_str());
    else
        GST_INFO("Recording ended (%s): %s, %lld bytes, %d pictures (%d dropped)", CauseName(cause_),
                 result.path.c_str(), FileBytes(result.path), frames, dropped);
    if (diskFull)
        result.message = kMsgDiskFull;
    else if (!ended)
        result.message = kMsgWriteFailed;
    else if (cause_ == EndCause::CameraFailed)
        result.message = kMsgCameraFailed;
    // One message at the end, the microphone's note last.
    if (soundStopped && !result.path.empty())
        result.message += (result.message.empty() ? "" : "\n") + SoundStoppedNote(soundEnd);
    if (finished_)
        finished_(result);
}
