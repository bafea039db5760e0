// A scripted capture framework: cameras that connect at chosen widths and
// offer chosen formats, and a log of everything the camera asked of them.
#pragma once

#include "capture/capture_framework.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct ScriptedCamera {
    std::string name;
    std::vector<int> connectableWidths = {320, 640};
    bool hasFormatList = true;
    std::vector<VideoFormat> formats = {{"YUY2", 320, 240}, {"YUY2", 640, 480}};
    // Run() fails this way (no first picture); None: it runs.
    StreamFailure startFailure = StreamFailure::None;
};

class CScriptedCaptureFramework : public ICaptureFramework {
public:
    explicit CScriptedCaptureFramework(std::vector<ScriptedCamera> cameras) : cameras_(std::move(cameras)) {}

    bool listFails = false;

    // One line per request, e.g. "bind 1", "connect 1 640 ok", "connect 1 320 refused",
    // "format 1 YUY2 640x480", "run 1", "stop 1". Shared with the devices it binds.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    bool ListDevices(std::vector<std::string>& names) override;
    bool BindDevice(int position, std::unique_ptr<ICaptureDevice>& device) override;
    std::string DeviceKey(int position) const override;
    bool PollDeviceChanges() override;

    // The running device at `position` fails this way from now on.
    void FailDevice(int position, StreamFailure failure) { (*failures_)[position] = failure; }
    // Cameras attached or removed: the next PollDeviceChanges() says so.
    void SetCameras(std::vector<ScriptedCamera> cameras);

    // How many log lines start with the given text.
    int Count(const std::string& prefix) const;

private:
    std::vector<ScriptedCamera> cameras_;
    std::shared_ptr<std::map<int, StreamFailure>> failures_ = std::make_shared<std::map<int, StreamFailure>>();
    bool changed_ = false;
};
