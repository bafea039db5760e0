// Fake microphones through the real GStreamer device monitor (the plugin of
// fake_microphone_plugin.c, loaded by UseFakeCameraPlugins()). Without a
// description there is no microphone at all.
#pragma once

#include <string>

// For example "name=Desk Microphone,default=1"; empty for none.
void SetFakeMicrophones(const std::string& description);
