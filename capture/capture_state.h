// Process-wide camera state shared by the user-interface thread and the
// capture streaming thread. Every value is atomic: the streaming thread reads
// them for every frame while the user-interface thread may change them.
#pragma once

struct CaptureSize {
    int width;
    int height;
};

// The width and height of camera frames in the frame buffer. Written by the
// start-up and by the camera's restart sequences, read by the frame sink.
// Width and height are stored together, so a reader never sees half a change.
CaptureSize GetCaptureSize();
void SetCaptureSize(int width, int height);

// Camera frames are dropped until this is set (shortly after the main form's
// first layout); it then stays set for the rest of the run.
bool FramesAccepted();
void SetFramesAccepted(bool accepted);

// Set at start-up when no capture device exists: the view draws the no-camera banner.
bool NoCamera();
void SetNoCamera(bool noCamera);
