/*
 * Runs a private PipeWire sound session for one test. Start makes a temporary folder with
 * configuration, forks a session bus, PipeWire and WirePlumber with their output in log files, and
 * points this process's variables at the session. It then loads GStreamer's PipeWire plugin, forks
 * the fake microphone and polls until the device monitor lists it. Each child is kept in daemons_
 * with its log, so Fail can attach every log tail to the problem. UnplugMicrophone ends only the
 * microphone's process; Stop ends the rest newest first, restores the saved variables and removes
 * the folder.
 */
#include "fakes/pipewire_session.h"

#include "support/hang_guard.h"

#include <gst/gst.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// The process's environment, copied into each child with the session's values put over it.
extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kMicrophoneName = "Morfello Test Microphone";
constexpr const char* kMicrophoneNode = "morfello-test-microphone";
constexpr const char* kPipeWirePlugin = "libgstpipewire.so";
// What the microphone's program prints once its node plays.
constexpr const char* kMicrophonePlaying = "playing as ";
// The system plugins the microphone's own process needs.
constexpr const char* kMicrophonePlugins[] = {"libgstaudiotestsrc.so", kPipeWirePlugin};
// What this process and the daemons are pointed at; saved and put back.
constexpr const char* kSessionVariables[] = {"XDG_RUNTIME_DIR", "PIPEWIRE_RUNTIME_DIR", "PIPEWIRE_REMOTE"};
// Time a daemon gets to end when asked, before it is killed.
constexpr int kStopWaitMs = 5000;
// Time a start-up step waits for a socket or for the microphone to be listed.
constexpr int kStartWaitMs = 30000;

// WirePlumber's own configuration with the machine's devices left out: only
// the fake microphone is there. (The session bus is one of our own: WirePlumber
// will not run without one.)
constexpr const char* kNoDevices = "alsa_monitor.enabled = false\n"
                                   "v4l2_monitor.enabled = false\n"
                                   "libcamera_monitor.enabled = false\n";
constexpr const char* kNoBluetooth = "bluez_monitor.enabled = false\n";
// The daemon's graph runs in larger steps than a desktop's (85 ms instead of
// 21): the tests run on machines busy with other work, where a step missed
// loses the microphone's sound of that step.
constexpr const char* kLargeSteps = "context.properties = {\n"
                                    "    default.clock.quantum = 4096\n"
                                    "    default.clock.min-quantum = 4096\n"
                                    "}\n";

// The last 2000 bytes of a log, with "..." in front when cut; a file that cannot be opened reads
// as empty.
std::string ReadTail(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    constexpr std::size_t kMost = 2000;
    return all.size() > kMost ? "..." + all.substr(all.size() - kMost) : all;
}

// The first folder of PATH (or /usr/bin:/bin when PATH is unset) that holds an executable of that
// name; empty folders are skipped, and an empty string means none was found.
std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0)
            return folder + "/" + name;
    return std::string();
}

// WNOHANG gives 0 while the child lives; once it has ended the call reaps it and later calls give
// -1, so an ended child stays not running.
bool Running(pid_t pid)
{
    int status = 0;
    return pid > 0 && waitpid(pid, &status, WNOHANG) == 0;
}

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

} // namespace

// Returns false so callers can end with return Fail(...); each daemon's name, log path and log
// tail follow the message.
bool CPipeWireSession::Fail(const std::string& what)
{
    problem_ = what;
    for (const Daemon& daemon : daemons_)
        problem_ += "\n--- " + daemon.name + " (" + daemon.log + "):\n" + ReadTail(daemon.log);
    return false;
}

bool CPipeWireSession::Start()
{
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp replaces the six X's in place, so pattern becomes the folder's name.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/morfello-pipewire-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return Fail("no folder for the PipeWire session: " + std::string(std::strerror(errno)));
    folder_ = pattern;
    runtime_ = folder_ + "/run";
    std::error_code error;
    fs::create_directories(runtime_, error);
    chmod(runtime_.c_str(), 0700);
    fs::create_directories(folder_ + "/config/wireplumber/main.lua.d", error);
    fs::create_directories(folder_ + "/config/wireplumber/bluetooth.lua.d", error);
    fs::create_directories(folder_ + "/config/pipewire/pipewire.conf.d", error);
    fs::create_directories(folder_ + "/state", error);
    // The daemons read these through XDG_CONFIG_HOME, which StartDaemon sets to folder_/config.
    std::ofstream(folder_ + "/config/pipewire/pipewire.conf.d/60-large-steps.conf") << kLargeSteps;
    std::ofstream(folder_ + "/config/wireplumber/main.lua.d/60-no-devices.lua") << kNoDevices;
    std::ofstream(folder_ + "/config/wireplumber/bluetooth.lua.d/60-no-bluetooth.lua") << kNoBluetooth;

    const std::string bus = runtime_ + "/bus";
    // The bus and PipeWire must have made their sockets before the next daemon starts; WirePlumber
    // is not waited for here, only through the microphone's listing below.
    if (!StartDaemon("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--address=unix:path=" + bus}) ||
        !WaitForSocket(bus, daemons_.back()))
        return false;
    if (!StartDaemon("pipewire", {}) || !WaitForSocket(runtime_ + "/pipewire-0", daemons_.back()))
        return false;
    if (!StartDaemon("wireplumber", {}))
        return false;

    // From here on, this process's PipeWire clients, the plugin and the device monitor, use the
    // session's runtime folder.
    UseSessionEnvironment();
    GError* loadError = nullptr;
    const std::string plugin = std::string(MORFELLO_GST_SYSTEM_PLUGIN_DIR) + "/" + kPipeWirePlugin;
    GstPlugin* loaded = gst_plugin_load_file(plugin.c_str(), &loadError);
    if (!loaded) {
        const std::string why = loadError ? loadError->message : "no reason given";
        g_clear_error(&loadError);
        return Fail("GStreamer's PipeWire plugin " + plugin + " could not be loaded (" + why +
                    "); scripts/install-deps.sh installs gstreamer1.0-pipewire");
    }
    gst_object_unref(loaded);
    if (!StartMicrophone())
        return false;

    // The device monitor is asked only once the microphone's node is made
    // (its program says so when it plays), not while the daemons start up.
    const std::string microphoneLog = daemons_[static_cast<std::size_t>(microphone_)].log;
    // The wait also ends at once if any daemon dies, so a crash is reported below rather than
    // after the whole wait.
    const bool listed = WaitWithHangGuard(
        [&] {
            for (const Daemon& daemon : daemons_)
                if (!Running(daemon.pid))
                    return true;
            return ReadTail(microphoneLog).find(kMicrophonePlaying) != std::string::npos && MicrophoneListed();
        },
        kStartWaitMs, Pause);
    for (const Daemon& daemon : daemons_)
        if (!Running(daemon.pid))
            return Fail(daemon.name + " ended by itself");
    if (!listed)
        return Fail(std::string("the device monitor never listed the fake microphone \"") + kMicrophoneName + "\"");
    return true;
}

bool CPipeWireSession::StartDaemon(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::vector<std::string>& extra)
{
    // A name with a slash is used as the path; any other name is looked up on PATH.
    const std::string path = program.find('/') == std::string::npos ? FindProgram(program) : program;
    if (path.empty())
        return Fail(program + " is not installed: scripts/install-deps.sh installs pipewire, wireplumber and "
                              "gstreamer1.0-pipewire");
    Daemon daemon;
    // find_last_of gives npos for a bare name, and npos + 1 wraps to 0, which keeps the whole
    // name; "/a/b/prog" gives "prog".
    daemon.name = program.substr(program.find_last_of('/') + 1);
    daemon.log = folder_ + "/" + daemon.name + ".log";

    // Its environment: this process's, pointed at the session's folders.
    std::vector<std::string> overrides = {
        "XDG_RUNTIME_DIR=" + runtime_,
        "PIPEWIRE_RUNTIME_DIR=" + runtime_,
        "XDG_CONFIG_HOME=" + folder_ + "/config",
        "XDG_STATE_HOME=" + folder_ + "/state",
        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + runtime_ + "/bus",
    };
    overrides.insert(overrides.end(), extra.begin(), extra.end());
    std::vector<std::string> environment;
    // A variable of this process is kept unless an override sets it or it is PIPEWIRE_REMOTE; an
    // override matches on its "NAME=" prefix, so XDG_RUNTIME_DIR=... replaces XDG_RUNTIME_DIR but
    // not XDG_RUNTIME_DIR_X.
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool replaced = name == "PIPEWIRE_REMOTE";
        for (const std::string& override : overrides)
            replaced = replaced || override.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            environment.push_back(text);
    }
    environment.insert(environment.end(), overrides.begin(), overrides.end());
    // envp and argv point into environment and args, which must outlive execve; they do, because
    // all of them live until this function returns.
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {daemon.name};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : args)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Both descriptors close on exec; the copies that dup2 makes as 0, 1 and 2 do not, so the
    // child keeps only those.
    const int log = open(daemon.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int none = open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Taken before fork so the child can tell whether its parent has already ended.
    const pid_t parent = getpid();
    daemon.pid = fork();
    if (daemon.pid == 0) {
        // It ends with the test, should the test end without stopping it (a
        // crash, a hang killed by the test runner).
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Had the parent ended before prctl, no signal would ever come, so the child leaves at
        // once.
        if (getppid() != parent)
            _exit(127);
        dup2(none, 0);
        dup2(log, 1);
        dup2(log, 2);
        execve(path.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    const int forkError = errno;
    close(log);
    close(none);
    if (daemon.pid < 0)
        return Fail(program + " could not be started: " + std::strerror(forkError));
    // Only a started child is kept, and it is the newest entry, which StartMicrophone relies on.
    daemons_.push_back(daemon);
    return true;
}

bool CPipeWireSession::WaitForSocket(const std::string& path, const Daemon& daemon)
{
    // The wait ends early if the daemon dies, and that case is reported before a timeout.
    struct stat info {};
    const bool there = WaitWithHangGuard(
        [&] { return stat(path.c_str(), &info) == 0 || !Running(daemon.pid); }, kStartWaitMs, Pause);
    if (!Running(daemon.pid))
        return Fail(daemon.name + " ended by itself");
    if (!there)
        return Fail(daemon.name + " never made its socket " + path);
    return true;
}

void CPipeWireSession::UseSessionEnvironment()
{
    // Each entry is "NAME=value", or a bare "NAME" for a variable that was unset, so that
    // PutEnvironmentBack can unset it again.
    savedEnvironment_.clear();
    for (const char* name : kSessionVariables) {
        const char* value = std::getenv(name);
        savedEnvironment_.push_back(value ? std::string(name) + "=" + value : std::string(name));
    }
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    setenv("PIPEWIRE_RUNTIME_DIR", runtime_.c_str(), 1);
    // Removed, as it is from the daemons' environments in StartDaemon, so that it cannot point
    // this process's clients elsewhere.
    unsetenv("PIPEWIRE_REMOTE");
}

void CPipeWireSession::PutEnvironmentBack()
{
    for (const std::string& entry : savedEnvironment_) {
        const auto equals = entry.find('=');
        if (equals == std::string::npos)
            unsetenv(entry.c_str());
        else
            setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
    // Cleared so that a second call, as Stop followed by the destructor makes, changes nothing.
    savedEnvironment_.clear();
}

bool CPipeWireSession::StartMicrophone()
{
    // GStreamer in the microphone's process sees the two plugins it needs,
    // with a registry of its own.
    const std::string plugins = folder_ + "/microphone-plugins";
    // Errors are ignored here, such as a link that is already there.
    std::error_code error;
    fs::create_directories(plugins, error);
    for (const char* name : kMicrophonePlugins)
        fs::create_symlink(fs::path(MORFELLO_GST_SYSTEM_PLUGIN_DIR) / name, fs::path(plugins) / name, error);
    const std::string registry = folder_ + "/microphone-registry.bin";
    // Empty plugin paths and a registry file of its own keep the process to the two linked plugins
    // and away from this process's registry cache.
    const std::vector<std::string> gstreamer = {
        "GST_PLUGIN_SYSTEM_PATH=" + plugins, "GST_PLUGIN_SYSTEM_PATH_1_0=" + plugins,
        "GST_PLUGIN_PATH=",                  "GST_PLUGIN_PATH_1_0=",
        "GST_REGISTRY=" + registry,          "GST_REGISTRY_1_0=" + registry,
    };
    if (!StartDaemon(MORFELLO_FAKE_PIPEWIRE_MICROPHONE, {kMicrophoneNode, kMicrophoneName}, gstreamer))
        return false;
    // The index of the entry StartDaemon just appended.
    microphone_ = static_cast<int>(daemons_.size()) - 1;
    return true;
}

// A new monitor is made on each call, so every poll probes afresh; only Audio/Source devices are
// listed, matched by display name.
bool CPipeWireSession::MicrophoneListed() const
{
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Audio/Source", nullptr);
    GList* devices = gst_device_monitor_get_devices(monitor);
    bool found = false;
    for (GList* item = devices; item; item = item->next) {
        gchar* name = gst_device_get_display_name(GST_DEVICE(item->data));
        found = found || (name && std::strcmp(name, kMicrophoneName) == 0);
        g_free(name);
    }
    g_list_free_full(devices, gst_object_unref);
    gst_object_unref(monitor);
    return found;
}

// Asks with SIGTERM, polls for up to kStopWaitMs, then sends SIGKILL and waits blocking so that
// the child is reaped.
void CPipeWireSession::EndDaemon(const Daemon& daemon)
{
    kill(daemon.pid, SIGTERM);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopWaitMs);
    while (Running(daemon.pid) && std::chrono::steady_clock::now() < giveUp)
        Pause();
    if (Running(daemon.pid)) {
        kill(daemon.pid, SIGKILL);
        int status = 0;
        waitpid(daemon.pid, &status, 0);
    }
}

void CPipeWireSession::UnplugMicrophone()
{
    if (microphone_ < 0)
        return;
    EndDaemon(daemons_[static_cast<std::size_t>(microphone_)]);
    // Erased so that Stop does not end it again; later entries shift down, so microphone_ is reset
    // rather than kept.
    daemons_.erase(daemons_.begin() + microphone_);
    microphone_ = -1;
}

void CPipeWireSession::Stop()
{
    // The microphone goes first, before the daemons it talks to.
    UnplugMicrophone();
    // Last started, first stopped: WirePlumber, PipeWire, the bus.
    for (auto daemon = daemons_.rbegin(); daemon != daemons_.rend(); ++daemon)
        EndDaemon(*daemon);
    daemons_.clear();
    PutEnvironmentBack();
    if (!folder_.empty()) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        folder_.clear();
    }
}
