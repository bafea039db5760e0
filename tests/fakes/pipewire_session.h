// A desktop's sound as PipeWire runs it, private to one test: a session bus,
// the PipeWire daemon and WirePlumber (which links streams to nodes) in a
// runtime folder of their own, with no devices of the machine, and a fake
// microphone node (audiotestsrc ! pipewiresink, media.class Audio/Source, a
// process of its own: fake_pipewire_microphone.c) that the device monitor
// offers as PipeWire offers a real one. This process talks to that daemon
// only while the session lasts; everything is stopped and put back when it
// ends, and the session's processes end with this one should it end first.
//
// GStreamer must be started (with the fake plugins, fake_cameras.h) first:
// the session adds GStreamer's PipeWire plugin to them in this process.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class CPipeWireSession {
public:
    CPipeWireSession() = default;
    ~CPipeWireSession() { Stop(); }
    CPipeWireSession(const CPipeWireSession&) = delete;
    CPipeWireSession& operator=(const CPipeWireSession&) = delete;

    // Starts the daemons and the microphone and waits until the device
    // monitor lists it. False when any of it fails; Problem() says what and
    // shows the daemons' logs.
    bool Start();
    const std::string& Problem() const { return problem_; }

    // Takes the microphone away, as unplugging it does: its node is gone.
    void UnplugMicrophone();

    void Stop();

private:
    struct Daemon {
        std::string name;
        pid_t pid = -1;
        std::string log;
    };
    // Starts program (a name found on PATH, or a path) with the session's
    // environment plus extra ("NAME=value"); it is the newest of daemons_.
    bool StartDaemon(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& extra = {});
    bool WaitForSocket(const std::string& path, const Daemon& daemon);
    bool StartMicrophone();
    bool MicrophoneListed() const;
    bool Fail(const std::string& what);
    void UseSessionEnvironment();
    void PutEnvironmentBack();
    static void EndDaemon(const Daemon& daemon);

    std::string folder_;
    std::string runtime_;
    std::vector<Daemon> daemons_;
    // Its index in daemons_ (-1: none running).
    int microphone_ = -1;
    std::string problem_;
    // The variables this process had before, "NAME=value" or "NAME" when unset.
    std::vector<std::string> savedEnvironment_;
};
