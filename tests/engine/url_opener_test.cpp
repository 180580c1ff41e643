// The URL opener: which addresses are opened, the exact argument vector, and the real launcher never
// letting a shell see the address.
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/headless/headless_runner.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Argv = std::vector<std::string>;
using namespace std::string_view_literals;

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUrlLauncher([this](const Argv& argv) {
            launched_.push_back(argv);
            return launcherResult_;
        });
    }
    void TearDown() override { SetUrlLauncher({}); }

    std::vector<Argv> launched_;
    bool launcherResult_ = true;
};

TEST_F(UrlOpenerTest, AcceptedUrlsGoToXdgOpenAsOneArgument) {
    const char* cases[] = {
        "https://example.com/page?x=1&y=2",
        "http://example.com",
        "HTTPS://EXAMPLE.COM/UPPER",
        "hTtP://mixed.example",
        "market://details?id=com.example.game",
        "MARKET://details?id=upper",
        // Shell syntax and spaces are just characters of the address.
        "https://example.com/a;b&c|d$(e)`f` g'h\"i\\j\nk",
    };
    for (const char* url : cases) {
        SCOPED_TRACE(url);
        launched_.clear();
        LogCapture capture;
        EXPECT_TRUE(OpenUrl(url));
        EXPECT_EQ(launched_, (std::vector<Argv>{{"xdg-open", url}}));
        EXPECT_TRUE(capture.Lines().empty());
    }
}

TEST_F(UrlOpenerTest, OtherSchemesAreRefusedWithAWarning) {
    const char* cases[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "data:text/html,<b>hi</b>",
        "mailto:someone@example.com",
        "ftp://example.com",
        "httpx://example.com",
        "example.com/https://",
        "https//example.com",
        "-https://example.com",
        "--help",
        " https://example.com",
        "market",
        "",
    };
    for (const char* url : cases) {
        SCOPED_TRACE(url);
        LogCapture capture;
        EXPECT_FALSE(OpenUrl(url));
        EXPECT_EQ(capture.Lines(), (std::vector<LogLine>{{LogType::Warning,
                                                          fmt::format("Refusing to open URL with unexpected "
                                                                      "scheme: {}",
                                                                      url)}}));
    }
    EXPECT_TRUE(launched_.empty());
}

TEST_F(UrlOpenerTest, UrlWithANulCharacterIsRefused) {
    // Past the NUL the opener would see a different address than the one checked.
    LogCapture capture;
    EXPECT_FALSE(OpenUrl("https://example.com\0file:///etc/passwd"sv));
    EXPECT_TRUE(launched_.empty());
    EXPECT_EQ(capture.Messages(LogType::Warning).size(), 1u);
}

// Application::OpenURL goes through the opener the platform installed: a headless run's opener
// checks and launches as OpenUrl does; a runtime whose platform installed none refuses with a warning.
TEST_F(UrlOpenerTest, TheApplicationOpensThroughThePlatformsOpener) {
    HeadlessRunner runner;
    LogCapture capture;
    EXPECT_TRUE(Application::OpenURL("https://example.com"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(launched_, (std::vector<Argv>{{"xdg-open", "https://example.com"}}));
    Application::SetUrlOpener(nullptr);
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_EQ(launched_.size(), 1u);
    EXPECT_EQ(capture.Messages(LogType::Warning).size(), 2u);
}

TEST_F(UrlOpenerTest, LauncherFailureIsReturned) {
    launcherResult_ = false;
    EXPECT_FALSE(OpenUrl("https://example.com"));
    EXPECT_EQ(launched_.size(), 1u);
}

// The real launcher, with a fake xdg-open first in PATH that writes its arguments to a file.
class UrlOpenerRealLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gremble-url-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        if (const char* path = std::getenv("PATH")) oldPath_ = path;
        AllowSystemUrlOpener(true);  // as a window on a display does
    }
    void TearDown() override {
        AllowSystemUrlOpener(false);
        if (oldPath_) ::setenv("PATH", oldPath_->c_str(), 1);
        else ::unsetenv("PATH");
        fs::remove_all(dir_);
    }

    void InstallFakeOpener() {
        const fs::path script = dir_ / "xdg-open";
        std::ofstream(script) << fmt::format(
            "#!/bin/sh\n"
            "{{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; }} > '{0}/args.part'\n"
            "mv '{0}/args.part' '{0}/args'\n",
            dir_.string());
        fs::permissions(script, fs::perms::owner_all);
        ::setenv("PATH", fmt::format("{}:{}", dir_.string(), oldPath_.value_or("/usr/bin:/bin")).c_str(), 1);
    }

    // What the fake opener wrote, once it has finished; nullopt if it never ran.
    std::optional<std::string> OpenerArgs() const {
        const fs::path args = dir_ / "args";
        for (int i = 0; i < 500 && !fs::exists(args); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!fs::exists(args)) return std::nullopt;
        std::ifstream in(args);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
    std::optional<std::string> oldPath_;
};

TEST_F(UrlOpenerRealLauncherTest, ShellSyntaxInTheUrlIsNeverRun) {
    InstallFakeOpener();
    const std::string url = fmt::format(
        "https://example.com/?a=$(touch {0}/pwned1)&b=`touch {0}/pwned2`;touch {0}/pwned3;c=1|d=2",
        dir_.string());
    LogCapture capture;
    ASSERT_TRUE(OpenUrl(url));
    EXPECT_EQ(OpenerArgs(), "1\n" + url + "\n");
    EXPECT_TRUE(capture.Lines().empty());

    // The opener was reaped through the double fork: no child of ours is left, not even a zombie.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    // A shell would run the commands after the opener's part of the line: give it time to.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (const char* name : {"pwned1", "pwned2", "pwned3"})
        EXPECT_FALSE(fs::exists(dir_ / name)) << name;
}

TEST_F(UrlOpenerRealLauncherTest, MissingOpenerFailsWithAnError) {
    ::setenv("PATH", dir_.c_str(), 1);
    LogCapture capture;
    EXPECT_FALSE(OpenUrl("https://example.com"));
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u);
}

TEST_F(UrlOpenerRealLauncherTest, WithoutAWindowTheAddressIsRecordedAndNothingStarts) {
    InstallFakeOpener();
    AllowSystemUrlOpener(false);
    LogCapture capture;
    EXPECT_TRUE(OpenUrl("market://details?id=com.example.game"));
    EXPECT_EQ(capture.Messages(LogType::Info),
              std::vector<std::string>{"Open URL (recorded, no window): market://details?id=com.example.game"});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // what a started opener would need
    EXPECT_FALSE(fs::exists(dir_ / "args"));
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "no child was started";
}

}  // namespace
}  // namespace engine
