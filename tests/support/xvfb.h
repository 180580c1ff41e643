// Helpers for the tests that drive the real window under Xvfb: whether a tool is installed, starting a
// program with extra environment, a virtual display, shell commands on it (xdotool), the game's state
// file on request (and polled until it shows what a test waits for), and waiting for the game to end.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

inline bool OnPath(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The child dies with the test: a test that fails half-way never leaves a game or a display server
// behind, which would keep the test runner waiting on the output they inherited. With `quiet` its
// output (stdout and stderr) goes to the file `output`, or nowhere.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                   bool quiet = false, const std::string& output = {}) {
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (quiet) {
            const int sink = output.empty() ? open("/dev/null", O_WRONLY) : open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(sink, STDOUT_FILENO);
            dup2(sink, STDERR_FILENO);
        }
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

inline void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Starts Xvfb on a free display with a screen of `screen` ("WxH"); the display name (":N"), or empty
// when it did not start.
inline std::string StartXvfb(pid_t& xvfb, const std::string& screen = "1024x1024") {
    int fds[2];
    if (pipe(fds) != 0) return {};
    xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen + "x24", "-nolisten", "tcp"}, {}, true);
    close(fds[1]);
    char buf[32] = {};
    const ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n <= 0) return {};
    const std::string text(buf, std::size_t(n));
    return ":" + text.substr(0, text.find('\n'));
}

// Runs a shell command with DISPLAY set; its standard output.
inline std::string Shell(const std::string& display, const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(("DISPLAY=" + display + " " + cmd).c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

// The id of the game's window once it shows on `display` (waiting up to 20 s), or empty.
inline std::string WaitForGameWindow(const std::string& display) {
    const std::string id = Shell(display, "timeout 20 xdotool search --sync --onlyvisible --name 'Gremble Trap' | head -n1");
    return id.substr(0, id.find('\n'));
}

// Asks the game for its state file (SIGUSR1) and reads the fresh one: "key rest-of-line" pairs,
// empty when none came within two seconds.
inline std::map<std::string, std::string> RequestState(pid_t game, const std::filesystem::path& file) {
    using namespace std::chrono_literals;
    std::filesystem::remove(file);
    kill(game, SIGUSR1);
    for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i) std::this_thread::sleep_for(10ms);
    std::map<std::string, std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        if (space != std::string::npos) out[line.substr(0, space)] = line.substr(space + 1);
    }
    return out;
}

// Asks for the state (RequestState) until `ready` holds of a fresh one or `limit` has passed: the
// last state read, which the test then asserts on (empty when none came). A wait for the game to
// show something, never a guess at how long it takes.
template <class Ready>
std::map<std::string, std::string> StateWhen(pid_t game, const std::filesystem::path& file, Ready ready,
                                             std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::map<std::string, std::string> s;
    for (const auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < limit;) {
        s = RequestState(game, file);
        if (!s.empty() && ready(s)) break;
    }
    return s;
}

// A StateWhen test: `key` reads the same in two states of different frames (the character has come
// to rest, the view has settled).
class Unchanged {
public:
    explicit Unchanged(std::string key) : key_(std::move(key)) {}
    bool operator()(const std::map<std::string, std::string>& s) {
        const auto value = s.find(key_), frame = s.find("frame");
        if (value == s.end() || frame == s.end()) return false;
        const bool still = frame->second != lastFrame_ && value->second == last_;
        last_ = value->second;
        lastFrame_ = frame->second;
        return still;
    }

private:
    std::string key_, last_, lastFrame_;
};

// The process's exit status, or -1 when it did not end within `limit` (it is stopped then) or was
// killed by a signal.
inline int WaitExit(pid_t pid, std::chrono::milliseconds limit) {
    using namespace std::chrono_literals;
    for (auto waited = 0ms; waited < limit; waited += 20ms) {
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) == pid) return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::this_thread::sleep_for(20ms);
    }
    Stop(pid);
    return -1;
}

}  // namespace testing_support
