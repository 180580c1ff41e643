// The gremble command line: the option table, the value checks and the combinations refused.
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace App {
namespace {

using Setter = bool (*)(CommandLine& c, std::string_view value, std::string& error);

// Each row of the table pairs an option's name with the function that stores its value, so
// parsing, the duplicate check and the usage text all work from the same rows. ParseCommandLine
// looks a word up with Find, takes a value only when the row's `value` text is not empty, and
// hands it to `set`, which fills one part of a CommandLine or gives a reason. Once all words are
// read, Conflict judges the combination as a whole, so the order of the options does not matter.
struct Option {
    std::string_view name;   // "--frames"
    std::string_view value;  // what the value is, for the usage ("N"); empty for a flag
    std::string_view help;
    Setter set;
};

// The member to set is a template argument, so each flag gets a plain function of its own that
// fits the Setter pointer. The value goes unread because ParseCommandLine refuses one for a flag
// before it calls this.
template <bool CommandLine::*M>
bool Flag(CommandLine& c, std::string_view, std::string&) {
    c.*M = true;
    return true;
}

template <std::string CommandLine::*M>
bool Text(CommandLine& c, std::string_view value, std::string& error) {
    // An empty string in a CommandLine means the option was not given. If "--level=" were stored
    // as it stands, levelRun and Conflict could not tell it from a command without --level.
    if (value.empty()) {
        error = "needs a value that is not empty";
        return false;
    }
    c.*M = std::string(value);
    return true;
}

// A whole number, all of `s`; nothing for anything else (signs, spaces, trailing letters, overflow).
std::optional<long long> WholeNumber(std::string_view s) {
    long long n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // from_chars stops at the first character that does not fit, so the end has to be checked too:
    // "12x" parses as 12 but leaves the "x". A leading minus is part of a number here, "-3" gives
    // -3, so callers test the range themselves.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

// Counts go up to what an int holds: frame counts reach the loop as one.
constexpr long long kMaxCount = std::numeric_limits<int>::max();

template <long long CommandLine::*M>
bool Count(CommandLine& c, std::string_view value, std::string& error) {
    const auto n = WholeNumber(value);
    // Negatives must stay out because -1 in `frames` stands for an option not given. The empty
    // optional is tested before it is read.
    if (!n || *n < 0 || *n > kMaxCount) {
        error = fmt::format("'{0}' is not a whole number from 0 to {1}", value, kMaxCount);
        return false;
    }
    c.*M = *n;
    return true;
}

// A level number from 1, or a resource path (anything that is not a number).
bool LevelName(CommandLine& c, std::string_view value, std::string& error) {
    // Signs count as numeric so that a mistyped number is not taken for a path: "-3" parses but is
    // below 1, and "+5" fails because from_chars takes no plus. "Level/Level_2" has letters and
    // goes through as a path. An empty value skips this test and gets its error from Text.
    const bool numeric = !value.empty() && value.find_first_not_of("+-0123456789") == std::string_view::npos;
    if (numeric) {
        const auto n = WholeNumber(value);
        if (!n || *n < 1) {
            error = fmt::format("'{0}' is not a level number (levels count from 1)", value);
            return false;
        }
    }
    return Text<&CommandLine::level>(c, value, error);
}

// "WxH": a window size, each side a whole number from 64 to 8192 pixels.
bool WindowSize(CommandLine& c, std::string_view value, std::string& error) {
    const auto x = value.find('x');
    // The split is at the first 'x': "540x960" gives 540 and 960, while "540x960x2" leaves "960x2"
    // for the height, which is no whole number. Without an 'x' both sides stay empty and the one
    // check below refuses them.
    const auto w = x == std::string_view::npos ? std::nullopt : WholeNumber(value.substr(0, x));
    const auto h = x == std::string_view::npos ? std::nullopt : WholeNumber(value.substr(x + 1));
    constexpr long long kMin = 64, kMax = 8192;
    if (!w || !h || *w < kMin || *w > kMax || *h < kMin || *h > kMax) {
        error = fmt::format("'{0}' is not a size WxH in pixels, each side from {1} to {2}", value, kMin, kMax);
        return false;
    }
    // Both sides are set together and only after the range check, so the casts lose nothing and
    // Conflict can use windowWidth > 0 alone as the sign that the option was given.
    c.windowWidth = int(*w);
    c.windowHeight = int(*h);
    return true;
}

// The one list of options, in the order the usage shows them.
constexpr Option kOptions[] = {
    {"--help", "", "print this help and exit", Flag<&CommandLine::help>},
    {"--version", "", "print the version and exit", Flag<&CommandLine::version>},
    {"--headless", "", "run without a window (deterministic, 1/60 s a frame)", Flag<&CommandLine::headless>},
    {"--demo", "", "headless: run a demo scene", Flag<&CommandLine::demo>},
    {"--scene", "NAME", "the demo scene: demo, overlay or text", Text<&CommandLine::scene>},
    {"--frames", "N", "frames to run (headless level run: at most, default 3600)", Count<&CommandLine::frames>},
    {"--screenshot", "FILE", "render N frames offscreen, write the last as a PNG", Text<&CommandLine::screenshot>},
    {"--state-file", "FILE", "window: write the game's state there on SIGUSR1 (for tests)",
     Text<&CommandLine::stateFile>},
    {"--from-boot", "", "headless: play the game from its boot scene, --inputs presses it as a player",
     Flag<&CommandLine::fromBoot>},
    {"--level", "N|PATH", "play a level: its number, or its resource path", LevelName},
    {"--inputs", "FILE", "level run: the input script to play (headless, or replayed in the window)",
     Text<&CommandLine::inputs>},
    {"--data-dir", "DIR", "keep the saves and the SDK log in DIR, not the player's own (a screenshot plays on a copy)",
     Text<&CommandLine::dataDir>},
    {"--report", "FILE", "level run: write the JSON report there (else stdout)",
     Text<&CommandLine::report>},
    {"--record", "FILE", "window level run: write the presses as an input script", Text<&CommandLine::record>},
    {"--watch", "", "window level run: reload the level whenever its files change", Flag<&CommandLine::watch>},
    {"--window-size", "WxH", "window level run: the window's size in pixels (default 540x960)", WindowSize},
    {"--gallery", "DIR", "write pictures of every level and a contact sheet into DIR",
     Text<&CommandLine::gallery>},
    {"--services-profile", "FILE", "how the simulated SDKs behave (default content/services/profile.json)",
     Text<&CommandLine::servicesProfile>},
    {"--remote-config-url", "URL", "remote-config values from this http(s) address at every fetch",
     Text<&CommandLine::remoteConfigUrl>},
    {"--remote-config-file", "FILE", "remote-config values from this JSON file at every fetch",
     Text<&CommandLine::remoteConfigFile>},
    {"--analytics-url", "URL", "post analytics and attribution events there in batches", Text<&CommandLine::analyticsUrl>},
    {"--services-log", "", "print every SDK call and event to stderr as it happens", Flag<&CommandLine::servicesLog>},
    {"--verbose", "", "window: print every log line (else warnings and errors only)", Flag<&CommandLine::verbose>},
};

// One entry per form of the command; a long one goes on over lines of its own.
constexpr std::string_view kSynopsis[] = {
    "gremble [--scene NAME] [--state-file FILE] [--data-dir DIR] [--verbose]",
    "gremble --headless [--demo] [--scene NAME] [--frames N]",
    "gremble --screenshot FILE --frames N [--scene NAME | --level N|PATH] [--data-dir DIR]",
    "gremble --headless --level N|PATH [--inputs FILE] [--frames MAX]\n"
    "                [--data-dir DIR] [--report FILE]",
    "gremble --headless --from-boot [--inputs FILE] [--frames N] [--data-dir DIR]\n"
    "                [--report FILE]",
    "gremble --level N|PATH [--inputs FILE] [--record FILE] [--data-dir DIR]\n"
    "                [--report FILE] [--state-file FILE] [--window-size WxH]",
    "gremble --screenshot FILE --level N|PATH [--inputs FILE] [--data-dir DIR] --frames N\n"
    "                [--window-size WxH]",
    "gremble --level N|PATH --watch",
    "gremble --gallery DIR",
    "gremble --help | --version",
};

const Option* Find(std::string_view name) {
    // The short form is turned into the table's own name before the search, so "-h --help" is
    // caught as the same option given twice. The result points into the constant table and stays
    // valid for the whole run.
    if (name == "-h") name = "--help";
    for (const Option& o : kOptions)
        if (o.name == name) return &o;
    return nullptr;
}

// Options that do not go together; empty when the command is whole.
std::string Conflict(const CommandLine& c) {
    // The kind of command is settled first: from boot, level run, gallery, or the plain window and
    // demo modes. Each branch has its own refusals, and the checks after the branches apply to all
    // of them. The first rule that matches gives the message, so the order decides which reason
    // the user sees when several apply.
    if (c.fromBoot) {
        if (!c.headless) return "--from-boot plays headless: add --headless";
        if (!c.level.empty() || !c.record.empty() || c.demo || !c.scene.empty() || !c.screenshot.empty() || c.watch ||
            !c.gallery.empty())
            return "--from-boot goes with --inputs, --frames, --data-dir and --report only";
    } else if (c.levelRun()) {
        // levelRun is also true for an option that only makes sense with a level, so a command of
        // just "--report FILE" arrives here with no level and is told what is missing instead of
        // starting something else.
        if (c.level.empty())
            return "--level is missing: --inputs, --report, --record and --watch go with a level run";
        if (!c.gallery.empty()) return "--gallery takes no other options";
        if (c.demo || !c.scene.empty()) return "--demo and --scene do not go with --level";
        if (c.headless && !c.screenshot.empty()) return "--screenshot renders a window offscreen: leave out --headless";
        if (c.headless && !c.record.empty()) return "--record needs the window: leave out --headless";
        if (c.watch && (c.headless || !c.screenshot.empty() || !c.record.empty() || !c.inputs.empty()))
            return "--watch plays on in the window until it is closed: leave out --headless, --screenshot, "
                   "--record and --inputs";
        // Zero or more means --frames was given, even as "--frames 0"; the default -1 passes.
        if (!c.headless && c.screenshot.empty() && c.frames >= 0)
            return "--frames limits a headless run: add --headless";
        if (c.headless && c.windowWidth > 0) return "--window-size sizes the window: leave out --headless";
    } else if (!c.gallery.empty()) {
        if (c.headless || c.demo || !c.scene.empty() || !c.screenshot.empty() || c.frames >= 0 || !c.stateFile.empty() ||
            !c.dataDir.empty())
            return "--gallery takes no other options";
    } else {
        if (c.headless && !c.screenshot.empty()) return "--screenshot renders a window offscreen: leave out --headless";
        if (c.demo && !c.headless) return "--demo goes with --headless";
    }
    if (!c.stateFile.empty() && (c.headless || !c.screenshot.empty())) return "--state-file goes with the window";
    if (c.windowWidth > 0 && (c.fromBoot || c.level.empty())) return "--window-size goes with a level in the window";
    if (c.verbose && c.headless) return "--verbose goes with the window (a headless run prints its report only)";
    // One test covers both cases: -1 when --frames is absent and an explicit 0, neither of which
    // leaves a last frame to write.
    if (!c.screenshot.empty() && c.frames <= 0) return "--screenshot needs --frames N (N > 0)";
    if (!c.remoteConfigUrl.empty() && !c.remoteConfigFile.empty())
        return "--remote-config-url and --remote-config-file do not go together";
    return {};
}

}  // namespace

bool CommandLine::levelRun() const {
    // This has to come first because a run from boot shares --inputs and --report with level runs.
    // Without it the tests below would count such a run as a level run.
    if (fromBoot) return false;
    return !level.empty() || !inputs.empty() || !report.empty() || !record.empty() || watch;
}

std::optional<CommandLine> ParseCommandLine(std::span<const char* const> args, std::string& error) {
    CommandLine c;
    std::vector<std::string_view> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view word = args[i];
        std::optional<std::string_view> inlineValue;
        // Only the first '=' splits, so "--scene=a=b" is the option --scene with the value "a=b".
        // The optional keeps "--help=" apart from "--help": the first has a value, though an empty
        // one, and is refused for a flag.
        if (const auto eq = word.find('='); word.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = word.substr(eq + 1);
            word = word.substr(0, eq);
        }
        const Option* option = Find(word);
        if (!option) {
            error = fmt::format("unknown option '{0}'", args[i]);
            return std::nullopt;
        }
        // The table's name is compared, not the word typed, so every spelling of an option counts
        // as one.
        if (std::find(seen.begin(), seen.end(), option->name) != seen.end()) {
            error = fmt::format("{0} is given twice", option->name);
            return std::nullopt;
        }
        seen.push_back(option->name);
        std::string_view value;
        if (option->value.empty()) {
            if (inlineValue) {
                error = fmt::format("{0} takes no value", option->name);
                return std::nullopt;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size() && !std::string_view(args[i + 1]).starts_with("--")) {
            // Taking the next word also moves the loop past it, or it would be read again as an
            // option. Only a "--" start is held back, so in "--level -3" the value is "-3" and
            // LevelName explains what is wrong with it.
            value = args[++i];
        } else {
            error = fmt::format("{0} needs {1}", option->name, option->value);
            return std::nullopt;
        }
        // The setter gives only the reason; the option's name is put in front here, so setters
        // need not know which row they serve.
        std::string why;
        if (!option->set(c, value, why)) {
            error = fmt::format("{0}: {1}", option->name, why);
            return std::nullopt;
        }
    }
    // A request for help or the version skips the combination check, so "--help --watch" still
    // works. The loop has finished by then, so an unknown option or a bad value is an error even
    // beside --help.
    if (c.help || c.version) return c;
    if (std::string why = Conflict(c); !why.empty()) {
        error = std::move(why);
        return std::nullopt;
    }
    return c;
}

std::string UsageText() {
    std::string out;
    // The label and the blanks are both seven characters wide, which keeps the forms of the
    // command in one column.
    for (std::size_t i = 0; i < std::size(kSynopsis); ++i)
        out += fmt::format("{0}{1}\n", i == 0 ? "usage: " : "       ", kSynopsis[i]);
    out += "\noptions:\n";
    for (const Option& o : kOptions) {
        const std::string head = o.value.empty() ? std::string(o.name) : fmt::format("{0} {1}", o.name, o.value);
        // Twenty is a minimum width: "--state-file FILE" has 17 characters and gets three blanks,
        // while "--remote-config-file FILE" has 25 and pushes its help text to the right uncut.
        out += fmt::format("  {0:<20} {1}\n", head, o.help);
    }
    out += "\nexit status: 0 win (or done), 1 death, 2 neither, 3 bad arguments or input, no window\n";
    return out;
}

std::string VersionText() { return fmt::format("gremble {0}\n", GREMBLE_VERSION); }

}  // namespace App
