// One recording at a time of what the view shows, into a WebM file in the
// desktop's videos folder named "<seconds since 1970>.webm". The file is
// written under a hidden temporary name and gets its own name only once it
// is complete (or, after a write error, as far as it got).
//
// A recording ends when it is stopped, when the disk is about to be full
// (before it is, so that the file can still be ended properly), when the
// camera fails (a watch the owner gives) and when the program closes; a
// microphone that stops only ends the sound. The owner hears of every end, on
// the user-interface thread, with the file, its first picture and what went
// wrong if anything did (the microphone's stop included); it shows that
// message. A recording that cannot start says where and why.
#pragma once

#include "base/picture.h"
#include "base/view_frame_tap.h"
#include "recording/part_file_lock.h"

#include <wx/event.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CRecordingPipeline;

struct RecordingResult {
    // The finished file; empty when nothing could be kept.
    std::string path;
    // Its name without the folder.
    std::string label;
    // The first picture recorded (empty when none was).
    CPicture firstFrame;
    // What the user is to be told, or empty.
    std::string message;
};

// Its watch (a timer on the user-interface thread) looks every quarter
// second at the camera, the free space and whether the chain has finished.
class CVideoRecorder : public wxEvtHandler, public IViewFrameTap {
public:
    using Finished = std::function<void(const RecordingResult&)>;
    // Why a recording ends.
    enum class EndCause { Stopped, DiskFull, CameraFailed, Closing };

    explicit CVideoRecorder(Finished finished);
    // A recording still running is ended properly first (waiting for it).
    ~CVideoRecorder() override;
    CVideoRecorder(const CVideoRecorder&) = delete;
    CVideoRecorder& operator=(const CVideoRecorder&) = delete;

    // Polled while recording: true when the camera has failed.
    void SetCameraFailedWatch(std::function<bool()> failed) { cameraFailed_ = std::move(failed); }

    // Starts a recording named after seconds in folder. False, with the
    // message to show, when it cannot start.
    bool Start(const std::string& folder, std::uint32_t seconds, std::string& message);
    // Ends the recording; the end is told later, once the file is complete.
    void Stop(EndCause cause = EndCause::Stopped);
    // Ends the recording and waits (a few seconds at most) until its file is
    // complete; the end is told before this returns.
    void StopAndWait();

    // Recording (not yet ending).
    bool IsRecording() const;
    // Recording or still ending the file.
    bool IsBusy() const { return pipeline_ != nullptr; }
    // Whole seconds since the recording started.
    int ElapsedSeconds() const;
    bool HasSound() const;
    int FramesHandedOver() const;
    int FramesDropped() const;

    // IViewFrameTap
    std::uint8_t* ViewFrameBuffer(int width, int height) override;
    void ViewFrameRead() override;

private:
    void OnWatch(wxTimerEvent& event);
    void Finish();
    bool DiskAlmostFull() const;

    Finished finished_;
    std::function<bool()> cameraFailed_;
    std::unique_ptr<CRecordingPipeline> pipeline_;
    std::string folder_;
    std::string partPath_;
    // Held from before the chain makes the part file until the file has its
    // own name: a later start (or another instance on the same folder) then
    // knows it is no recording left behind.
    CPartFileLock partLock_;
    std::string label_;
    std::uint32_t seconds_ = 0;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point stopAsked_;
    EndCause cause_ = EndCause::Stopped;
    CPicture firstFrame_;
    std::uint8_t* reading_ = nullptr;
    int readingWidth_ = 0;
    int readingHeight_ = 0;
    wxTimer watch_;
};
