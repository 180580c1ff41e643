// The URL opener: the scheme check and the real launcher, a double fork that execs the opener with an
// argument vector and leaves no child behind.
#include "engine/platform/url_opener.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {
namespace {

UrlLauncher& CustomLauncher() {
    static UrlLauncher launcher;
    return launcher;
}

bool& SystemOpenerAllowed() {
    static bool allowed = false;
    return allowed;
}

bool HasAllowedScheme(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme;
    for (char c : url.substr(0, colon)) scheme += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return scheme == "market" || scheme == "http" || scheme == "https";
}

bool IsExecutableFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The PATH search execvp would do, done before forking: between fork and exec the child of a threaded
// process may only call async-signal-safe functions, and execvp's search is not one of them.
std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
    const char* env = std::getenv("PATH");
    std::string_view path = env ? env : "/bin:/usr/bin";
    for (;;) {
        size_t colon = path.find(':');
        std::string_view dir = path.substr(0, colon);
        std::string candidate = fmt::format("{}/{}", dir.empty() ? "." : dir, name);
        if (IsExecutableFile(candidate)) return candidate;
        if (colon == std::string_view::npos) return {};
        path.remove_prefix(colon + 1);
    }
}

[[noreturn]] void ReportAndExit(int pipeFd, int err) {
    [[maybe_unused]] ssize_t written = ::write(pipeFd, &err, sizeof err);
    ::_exit(127);
}

// In the grandchild: a session and signal state of its own, so the opener (and a browser it may become)
// neither dies with the game's terminal nor inherits signals the game ignores or blocks.
void DetachSignalsAndSession() {
    ::setsid();
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &defaults, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Double fork: the intermediate child exits at once and is reaped here, so the opener is adopted by
// init and never lingers as our zombie. A close-on-exec pipe carries the exec error back, if any;
// it reaches end-of-file as soon as the exec succeeds.
bool LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::string program = FindProgram(argv[0]);
    if (program.empty()) {
        Log::Error(fmt::format("Cannot open URL: {} was not found", argv[0]));
        return false;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
        Log::Error(fmt::format("Cannot open URL: pipe failed: {}", std::strerror(errno)));
        return false;
    }
    pid_t child = ::fork();
    if (child < 0) {
        int err = errno;
        ::close(errorPipe[0]);
        ::close(errorPipe[1]);
        Log::Error(fmt::format("Cannot open URL: fork failed: {}", std::strerror(err)));
        return false;
    }
    if (child == 0) {
        ::close(errorPipe[0]);
        pid_t grandchild = ::fork();
        if (grandchild < 0) ReportAndExit(errorPipe[1], errno);
        if (grandchild == 0) {
            DetachSignalsAndSession();
            ::execv(program.c_str(), args.data());
            ReportAndExit(errorPipe[1], errno);
        }
        ::_exit(0);
    }
    ::close(errorPipe[1]);
    int childError = 0;
    ssize_t n;
    do n = ::read(errorPipe[0], &childError, sizeof childError);
    while (n < 0 && errno == EINTR);
    ::close(errorPipe[0]);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
    if (n != ssize_t(sizeof childError)) return true;
    Log::Error(fmt::format("Cannot open URL: starting {} failed: {}", program, std::strerror(childError)));
    return false;
}

}  // namespace

bool OpenUrl(std::string_view url) {
    // An exec argument ends at the first NUL, so the opener would get a different address than checked.
    if (url.find('\0') != std::string_view::npos) {
        Log::Warning("Refusing to open URL containing a NUL character");
        return false;
    }
    if (!HasAllowedScheme(url)) {
        Log::Warning(fmt::format("Refusing to open URL with unexpected scheme: {}", url));
        return false;
    }
    std::vector<std::string> argv{"xdg-open", std::string(url)};
    if (const UrlLauncher& custom = CustomLauncher()) return custom(argv);
    if (!SystemOpenerAllowed()) {
        Log::Info(fmt::format("Open URL (recorded, no window): {}", url));
        return true;
    }
    return LaunchDetached(argv);
}

void AllowSystemUrlOpener(bool allow) { SystemOpenerAllowed() = allow; }

void SetUrlLauncher(UrlLauncher launcher) { CustomLauncher() = std::move(launcher); }

}  // namespace engine
