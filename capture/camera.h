// The camera: the list of capture devices, and the chain from the chosen
// device to the frame sink, with the format negotiation and the restarts that
// keep the camera, the process-wide capture size and the view's frame size in
// step. Everything here runs on the user-interface thread; frames arrive on
// the capture framework's streaming thread (CFrameBufferSink).
#pragma once

#include "capture/camera_view.h"
#include "capture/capture_framework.h"
#include "capture/capture_state.h"
#include "base/frame_consumer.h"
#include "capture/frame_buffer_sink.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxWindow;

struct DeviceEntry {
    // Position in the framework's device order, counting unlisted devices too.
    int position = 0;
    std::string name;
    // Tells this device from the others whatever its row (see ICaptureFramework::DeviceKey).
    std::string key;
};

// How CCamera::NegotiateFormat ended.
enum class FormatNegotiation {
    FormatSet,    // the device delivers the chosen format
    NoChain,      // nothing is opened
    NoFormatList, // the device has no format list
    NoMatch,      // no format fits
};

// How a restart of the camera ended.
enum class RestartResult {
    Done,
    // The device did not deliver the width of the quality mode.
    WidthNotDelivered,
    // It did, but the view cannot take frames that large (the chain is then
    // rebuilt at 320x240).
    ViewCannotTakeWidth,
};

// What CCamera::Watch() saw and did.
struct CameraWatch {
    // The device list changed (cameras came or went).
    bool listChanged = false;
    // A camera not listed before is now (plugged in, or back).
    bool cameraAdded = false;
    // The live camera stopped: the message saying which and why; empty otherwise.
    std::string failure;
    // A camera was started (plugged in with none live, standing in for the
    // chosen one, or the chosen one taking over again): its row.
    bool started = false;
    int startedRow = -1;
    // A camera other than the chosen one was started while the chosen one is
    // away: the message saying which, and until when; empty otherwise.
    std::string standIn;
};

class CCamera {
public:
    // consumer receives the frames, view is paused and resized around
    // restarts; frameBuffer is the shared frame buffer (it outlives the camera).
    CCamera(std::unique_ptr<ICaptureFramework> framework, IFrameConsumer* consumer, ICameraView* view,
            std::uint8_t* frameBuffer, std::size_t frameBufferBytes, int width, int height);
    ~CCamera();

    CCamera(const CCamera&) = delete;
    CCamera& operator=(const CCamera&) = delete;

    // --- Device list ---
    // Fills the list; returns the number of rows, or -1 when no device list
    // can be obtained or no capture device exists at all.
    int EnumerateDevices();
    // Binds the device at a position into `device` (left alone when there is
    // none). False for a negative position or when no list can be obtained.
    bool BindDevice(int position, std::unique_ptr<ICaptureDevice>& device);
    int DeviceCount() const { return static_cast<int>(devices_.size()); }
    const DeviceEntry& Device(int row) const { return devices_.at(static_cast<std::size_t>(row)); }
    const std::vector<DeviceEntry>& Devices() const { return devices_; }

    // --- Capture chain ---
    // Builds the chain to the device at `position` at the camera's width
    // (falling back to the other standard width), negotiates the format and
    // runs it. Failures are shown in a message box; the chain then stays idle.
    void OpenDevice(int position);
    // Picks the device's output format for the given size (which it may
    // change).
    FormatNegotiation NegotiateFormat(int& width, int& height);
    // Suspends the view and stops and releases the chain. Safe to repeat.
    void StopCapture();
    // Reopens on the device at `position` at the size of the quality mode and
    // resumes the view, whatever size the device then delivers.
    void RestartWithDevice(int position, bool highQuality);
    // Reopens the device of list row `deviceIdx` at the size of the quality
    // mode. With no device listed it does nothing and answers Done.
    RestartResult RestartSelected(int deviceIdx, bool highQuality);
    void GetSize(int& width, int& height) const;

    // The capture size, frames-accepted and no-camera flags the frame sink
    // and the view go by.
    CCaptureState& State() { return state_; }
    const CCaptureState& State() const { return state_; }

    // --- The device's own settings (device_settings_dialog.cpp) ---
    // The settings the running device offers; nothing without a chain or
    // when it offers none.
    std::unique_ptr<IDeviceControls> OpenDeviceControls();
    // Shows the device's settings window modally over `owner`, changing the
    // running device live. False when there is no capture chain; true
    // otherwise, whether or not the device had anything to show.
    bool ShowDeviceSettings(wxWindow* owner);

    // True while frames are being delivered.
    bool IsRunning() const { return running_; }
    // Running and not failed since: a picture can be taken.
    bool IsLive() const;
    // The first error the running device reported (for example that it was
    // unplugged), or empty; after the camera stopped for it, the error it
    // stopped for, until the next opening.
    std::string StreamError() const;

    // --- Cameras coming, going and failing (polled by the owner) ---
    // Notices a failure of the live camera (it is then stopped, the view
    // resumed, and the reason returned once) and changes of the device list
    // (the list is read again), and keeps the chosen camera running, at the
    // size of `highQuality`, whenever it can:
    //   - the chosen camera (the wanted key) is started when it is plugged
    //     in with no camera live, or when another camera stopped while it is
    //     there; coming back while another camera stands in for it, it takes
    //     over again;
    //   - with the chosen camera gone (its stream said it was unplugged, or
    //     it left the list) and none live, the first other camera stands in;
    //   - a chosen camera that failed while still plugged in is not started
    //     again by itself (it would fail again), nor replaced.
    // Without a chosen camera (the program started with none), the first
    // camera plugged in starts and becomes the chosen one.
    CameraWatch Watch(bool highQuality);
    // The key of the camera the user chose (the DeviceIdx row's); the camera
    // that Watch() keeps running when it can.
    void SetWantedKey(const std::string& key);
    const std::string& WantedKey() const { return wantedKey_; }
    // Row of the camera that was opened last (live or not), or else of the
    // chosen one, or else 0: the camera a change of quality restarts.
    int RowInUse() const;
    // Row of the device with this key; -1 when it is not listed.
    int RowOfKey(const std::string& key) const;
    // Row of the camera that was opened last (live or not); -1 when not listed.
    int OpenRow() const { return RowOfKey(openKey_); }
    // Called after Watch() read a changed device list (for an open Camera
    // Options dialog); an empty function removes it.
    void SetDevicesChangedListener(std::function<void()> listener) { devicesChanged_ = std::move(listener); }

private:
    RestartResult Restart(int position, bool highQuality);
    // The row Watch() starts with no camera running, or -1 for none.
    int RowToStart(const std::string& failedKey, bool failedUnplugged, bool listChanged, bool cameraAdded) const;
    std::string StandInText(int row) const;
    // "<name> stopped sending pictures." and the like, for the opened device.
    std::string FailureText(StreamFailure failure) const;
    void ReportNotSupported(const char* message);
    bool Connect(int width);
    // The last pass of OpenDevice, for a camera without a format of either
    // standard width.
    bool ConnectScaled(int width, int height);
    void SetSizes(int width, int height);

    std::unique_ptr<ICaptureFramework> framework_;
    std::vector<DeviceEntry> devices_;
    IFrameConsumer* const consumer_;
    ICameraView* const view_;
    std::uint8_t* const frameBuffer_;
    const std::size_t frameBufferBytes_;
    int width_;
    int height_;
    CCaptureState state_;

    // The sink must outlive the chain that calls it: device_ goes first.
    std::unique_ptr<CFrameBufferSink> sink_;
    std::unique_ptr<ICaptureDevice> device_;
    bool running_ = false;
    // A chain is being opened or restarted. Its message boxes run the event
    // loop, and with it the owner's watch, which must not restart the chain
    // from inside.
    bool opening_ = false;

    // The device last opened (its key and name), the error it stopped for,
    // and the camera the user chose (its name as last listed).
    std::string openKey_;
    std::string openName_;
    std::string lastError_;
    std::string wantedKey_;
    std::string wantedName_;
    std::function<void()> devicesChanged_;
};
