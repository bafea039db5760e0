// The main window's Record Video command: starts and stops the video
// recorder, shows the recording mark in the view meanwhile, and files each
// finished recording in the picture strip (a double click there opens it in
// the desktop's video player). Whatever ended a recording badly is told once.
// Recordings an earlier run left unfinished (a crash, a power cut) are
// mended at start-up and join the strip too.
#pragma once

#include <functional>
#include <memory>
#include <string>

class CGLView;
class CLeftRecordings;
class CMainFormView;
class CVideoRecorder;
struct RecordingResult;
class wxWindow;

class CRecordingControl {
public:
    // owner owns the messages; form() is the main form (null once it went);
    // cameraFailed() tells whether the camera has stopped with an error.
    CRecordingControl(wxWindow& owner, CGLView& view, std::function<CMainFormView*()> form,
                      std::function<bool()> cameraFailed);
    ~CRecordingControl();

    // R and the menu item: starts a recording, or stops the one running.
    void Toggle();
    // The program closes: a running recording is ended properly and waited
    // for; nothing is shown. Recordings left behind that are still being
    // mended stay for the next start.
    void EndForClosing();
    // Once, after the start-up: recordings left behind in the videos folder
    // are mended on a thread of their own, and each joins the strip.
    void RecoverLeftRecordings();
    // Still mending recordings left behind.
    bool IsRecovering() const;

    bool IsRecording() const;
    // A stopped recording still finishing its file: the command waits.
    bool IsEnding() const;
    CVideoRecorder* Recorder() const { return recorder_.get(); }

private:
    void OnFinished(const RecordingResult& result);

    wxWindow& owner_;
    CGLView& view_;
    std::function<CMainFormView*()> form_;
    std::unique_ptr<CVideoRecorder> recorder_;
    std::unique_ptr<CLeftRecordings> leftRecordings_;
    bool closing_ = false;
};
