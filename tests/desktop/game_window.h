// The real game from its boot in a window of its own virtual display (Xvfb), for the tests that play
// it as a player does: presses and keys through xdotool, what is on screen read from the state file
// the game writes on SIGUSR1 (app/replay/window_state.h) and from the frame beside it. Pictures of
// what the player sees are kept under docs/ (GREMBLE_UPDATE_DOCS=1 rewrites them from a run) and
// checked by the same pixel probes.
//
// A test using the fixture is skipped when Xvfb or xdotool is not installed. Every wait polls the
// game's state with a generous limit, so a loaded machine only makes the tests slower.
#pragma once
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/desktop/screenshot.h"
#include "tests/desktop/pixel_probe.h"
#include "tests/support/xvfb.h"

namespace game_window {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing_support;

inline const fs::path kServices = GREMBLE_SOURCE_DIR "/content/services";
inline const fs::path kDocs = GREMBLE_SOURCE_DIR "/docs";
// How long a wait for the game may take before the test gives up on it.
inline constexpr auto kPatience = 90s;

struct Box {
    float x = 0, y = 0, width = 0, height = 0;
};

// One state file and the frame written with it.
struct Seen {
    std::map<std::string, std::string> lines;
    engine::art::Image frame;

    bool Is(const std::string& key, const std::string& value) const {
        const auto it = lines.find(key);
        return it != lines.end() && it->second == value;
    }
    bool Has(const std::string& key) const { return lines.count(key) != 0; }
    const std::string& operator[](const std::string& key) const {
        static const std::string none;
        const auto it = lines.find(key);
        return it == lines.end() ? none : it->second;
    }
    Box Rect(const std::string& key) const {
        Box b;
        std::istringstream((*this)[key]) >> b.x >> b.y >> b.width >> b.height;
        return b;
    }
    // The banner and MREC placeholders on screen, with their labels.
    std::vector<std::pair<Box, std::string>> Placeholders() const {
        std::vector<std::pair<Box, std::string>> out;
        for (int i = 1; Has("placeholder_" + std::to_string(i)); ++i) {
            Box b;
            std::string label;
            std::istringstream in((*this)["placeholder_" + std::to_string(i)]);
            in >> b.x >> b.y >> b.width >> b.height >> std::ws;
            std::getline(in, label);
            out.emplace_back(b, label);
        }
        return out;
    }
    double CharacterX() const { return std::stod((*this)["character"]); }
    // Nothing of the game's own is in the way of a press: no transition, ad or dialog.
    bool Clear() const { return Is("transition", "0") && Is("full_screen_ad", "0") && Is("consent", "0"); }
};

inline bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The placeholder on screen whose label starts with `label`.
inline std::optional<Box> Shown(const Seen& s, const std::string& label) {
    for (const auto& [b, text] : s.Placeholders())
        if (text.rfind(label, 0) == 0) return b;
    return std::nullopt;
}

struct Probe {
    std::string what;
    int x, y;
    engine::Color color;
};

// A point a few pixels inside the lower-left corner of a rectangle, clear of its centred label.
inline Probe Inside(const std::string& what, const Box& b, engine::Color color) {
    return {what, int(b.x) + 4, int(b.y) + 4, color};
}

// What the tests wait for.
inline bool AdUp(const Seen& s) { return s.Is("full_screen_ad", "1") && s.Has("btn_close"); }
inline bool AdGone(const Seen& s) { return s.Is("full_screen_ad", "0"); }
inline bool ConsentUp(const Seen& s) { return s.Is("consent", "1") && s.Has("btn_accept") && s.Has("btn_decline"); }
inline bool InTheLobby(const Seen& s) { return s.Is("scene", "LobbyScene") && s.Has("btn_play") && s.Clear(); }
inline bool Playing(const Seen& s) { return s.Is("running", "1") && s.Is("failed", "0") && s.Clear(); }
inline bool Dead(const Seen& s) { return s.Is("running", "0"); }
inline bool FailedPanel(const Seen& s) { return s.Is("failed", "1") && s.Has("btn_retry") && s.Clear(); }

// The game from its boot in a window of its own display, with a scratch data directory.
class GameWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
        display_ = StartXvfb(xvfb_);
        ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
        scratch_ = fs::temp_directory_path() / ("gremble_window_" + std::to_string(getpid()));
        fs::remove_all(scratch_);
        fs::create_directories(scratch_ / "data" / "gremble-trap");
    }
    void TearDown() override {
        Stop(game_);
        Stop(xvfb_);
        if (!scratch_.empty()) fs::remove_all(scratch_);
    }

    // A file in the scratch directory.
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path p = scratch_ / name;
        std::ofstream(p) << text;
        return p;
    }
    // The preferences store the game finds at its launch.
    void SeedPreferences(const std::string& json) { Write("data/gremble-trap/preferences.json", json); }

    // Starts the game with the services `profile` and the remote values, plus `extra` arguments; its
    // terminal output goes to `output` (nowhere when empty). The data directory is the scratch one, found
    // through XDG_DATA_HOME as a player's own is.
    void Launch(const std::string& profile, const std::string& remoteValues, const std::vector<std::string>& extra = {},
                const fs::path& output = {}) {
        state_ = scratch_ / "state";
        std::vector<std::string> argv{GREMBLE_BINARY, "--services-profile", (kServices / profile).string(),
                                      "--remote-config-file", Write("remote.json", remoteValues).string(),
                                      "--state-file", state_.string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        game_ = Spawn(argv,
                      {{"DISPLAY", display_},
                       {"SDL_VIDEODRIVER", "x11"},
                       {"SDL_AUDIODRIVER", "dummy"},
                       {"XDG_DATA_HOME", (scratch_ / "data").string()}},
                      true, output.string());
        const std::string id =
            Shell(display_, "timeout 30 xdotool search --sync --onlyvisible --name 'Gremble Trap' | head -n1");
        window_ = id.substr(0, id.find('\n'));
        ASSERT_FALSE(window_.empty()) << "the window did not appear";
        // The game listens for SIGUSR1 only once its first state is written.
        for (auto waited = 0ms; waited < kPatience && !fs::exists(state_); waited += 20ms)
            std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(fs::exists(state_)) << "no first state file";
    }

    Seen Look() {
        Seen s;
        s.lines = RequestState(game_, state_);
        if (!s.lines.empty()) s.frame = LoadPng(state_.string() + ".png");
        return s;
    }

    // Polls the game's state into `s` until `done` holds; `each` sees every state on the way.
    testing::AssertionResult Until(const std::string& what, const std::function<bool(const Seen&)>& done, Seen& s,
                                   const std::function<void(const Seen&)>& each = {}) {
        for (auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < kPatience;) {
            s = Look();
            if (s.lines.empty() || s.frame.width == 0) continue;
            if (each) each(s);
            if (done(s)) return testing::AssertionSuccess();
            std::this_thread::sleep_for(100ms);
        }
        return testing::AssertionFailure() << "the game never showed " << what << "; last in scene '" << s["scene"]
                                           << "'";
    }

    // xdotool counts from the window's top-left corner, the state from its lower-left.
    std::string At(const Seen& s, const std::string& key) const {
        const Box b = s.Rect(key);
        const int x = int(b.x + b.width / 2), y = int(float(s.frame.height) - (b.y + b.height / 2));
        return std::to_string(x) + " " + std::to_string(y);
    }
    void Press(const Seen& s, const std::string& key) {
        ASSERT_TRUE(s.Has(key)) << "no " << key << " on screen";
        Shell(display_, "xdotool mousemove --window " + window_ + " " + At(s, key) + " click 1");
    }
    void Hold(const Seen& s, const std::string& key) {
        ASSERT_TRUE(s.Has(key)) << "no " << key << " on screen";
        Shell(display_, "xdotool mousemove --window " + window_ + " " + At(s, key) + " mousedown 1");
    }
    void Release() { Shell(display_, "xdotool mouseup 1"); }
    // Holds and lets go of a key as a player does: the pointer over the window gives it the keyboard
    // (there is no window manager), then the key goes to the display (xdotool's names: Right, d, space).
    void KeyDown(const std::string& key) {
        Shell(display_, "xdotool mousemove --window " + window_ + " 10 10 keydown " + key);
    }
    void KeyUp(const std::string& key) { Shell(display_, "xdotool keyup " + key); }
    // The window resized to `width` x `height` pixels and moved to the screen's corner, so all of it
    // stays on the display (it keeps its place as it grows); returns once the game draws at that size.
    testing::AssertionResult Resize(int width, int height, Seen& s) {
        Shell(display_, "xdotool windowsize " + window_ + " " + std::to_string(width) + " " + std::to_string(height) +
                            " windowmove " + window_ + " 0 0");
        const std::string size = std::to_string(width) + " " + std::to_string(height);
        return Until("the window at " + size, [&size](const Seen& seen) { return seen.Is("window", size); }, s);
    }

    // Checks `probes` on the frame and on the kept picture docs/<name>.png.
    void Picture(const std::string& name, const Seen& s, const std::vector<Probe>& probes) {
        for (const Probe& p : probes) EXPECT_TRUE(Near(s.frame, p.x, p.y, p.color)) << name << ": " << p.what;
        const fs::path kept = kDocs / (name + ".png");
        if (const char* update = std::getenv("GREMBLE_UPDATE_DOCS"); update && std::string(update) == "1") {
            ASSERT_TRUE(engine::desktop::WritePng(kept.string(), s.frame));
        }
        const engine::art::Image doc = LoadPng(kept.string());
        ASSERT_EQ(doc.width, s.frame.width) << kept;
        ASSERT_EQ(doc.height, s.frame.height) << kept;
        for (const Probe& p : probes) EXPECT_TRUE(Near(doc, p.x, p.y, p.color)) << kept << ": " << p.what;
    }

    // The run's SDK log so far, one entry per line.
    std::vector<nlohmann::json> SdkLog() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(scratch_ / "data" / "gremble-trap" / "services.jsonl");
        for (std::string line; std::getline(in, line);)
            if (auto entry = nlohmann::json::parse(line, nullptr, false); entry.is_object()) out.push_back(std::move(entry));
        return out;
    }
    // The game's clock at the first mediation event `name` of the run's SDK log.
    std::optional<double> EventTime(const std::string& name) const {
        for (const nlohmann::json& entry : SdkLog())
            if (entry.value("sdk", "") == "mediation" && entry.value("name", "") == name) return entry.value("t", 0.0);
        return std::nullopt;
    }
    // Whether the display-ad banner made last (the lobby's latest) has loaded.
    bool LastBannerLoaded() const {
        int view = 0;
        bool loaded = false;
        for (const nlohmann::json& entry : SdkLog()) {
            if (entry.value("sdk", "") != "display_ads") continue;
            const nlohmann::json params = entry.value("params", nlohmann::json::object());
            if (entry.value("name", "") == "CreateBannerView" && params.value("height", 0) == 50) {
                view = params.value("view", 0);
                loaded = false;
            }
            loaded |= entry.value("name", "") == "OnBannerAdLoaded" && view != 0 && params.value("view", 0) == view;
        }
        return loaded;
    }

    // A display-ad view on screen while the game is in a state, by its placeholder's label.
    struct AdView {
        bool (*state)(const Seen&);
        const char* label;
        engine::Color color;
    };
    // Waits for `view` on screen, then checks that each of `keys` is on screen and apart from it (a
    // press there is the player's, not a click on the ad) and keeps the frame as docs/<picture>.png.
    void ClearOfTheView(const AdView& view, std::initializer_list<const char*> keys, const std::string& picture,
                        Seen& s) {
        auto up = [&view](const Seen& seen) { return view.state(seen) && Shown(seen, view.label); };
        ASSERT_TRUE(Until(std::string(view.label) + " on screen", up, s));
        const Box ad = *Shown(s, view.label);
        for (const char* key : keys) {
            EXPECT_TRUE(s.Has(key)) << key;
            EXPECT_FALSE(Overlap(s.Rect(key), ad)) << key << " " << s[key] << " under the view at " << ad.x << " "
                                                   << ad.y << " " << ad.width << " " << ad.height;
        }
        Picture(picture, s, {Inside(view.label, ad, view.color)});
    }

    // From the lobby into level 1, ready to be played.
    void PlayFromLobby(Seen& playing) {
        Seen lobby;
        ASSERT_TRUE(Until("the lobby's Play button", InTheLobby, lobby));
        Press(lobby, "btn_play");
        auto levelOne = [](const Seen& s) { return s.Is("level", "1") && Playing(s); };
        ASSERT_TRUE(Until("level 1 under way", levelOne, playing));
    }

    // Holds the right-hand button from the start of level 1 until the spikes end the attempt.
    void WalkIntoTheSpikes(const Seen& playing) {
        Hold(playing, "btn_right");
        Seen dead;
        const testing::AssertionResult died = Until("the death in the spikes", Dead, dead);
        Release();
        ASSERT_TRUE(died);
    }

    // The same with the right arrow key held, as a player at a keyboard plays.
    void KeyIntoTheSpikes() {
        KeyDown("Right");
        Seen dead;
        const testing::AssertionResult died = Until("the death in the spikes", Dead, dead);
        KeyUp("Right");
        ASSERT_TRUE(died);
    }

    // The character walks right again while the right-hand button is held: play resumed.
    void ExpectTheCharacterMoves(const Seen& playing) {
        const double from = playing.CharacterX();
        Hold(playing, "btn_right");
        Seen moved;
        EXPECT_TRUE(Until("the character walking right", [from](const Seen& s) {
            return s.Has("character") && s.CharacterX() > from + 0.5;
        }, moved));
        Release();
    }

    pid_t xvfb_ = 0, game_ = 0;
    std::string display_, window_;
    fs::path scratch_, state_;
};

}  // namespace game_window
