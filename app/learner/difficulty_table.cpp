// The difficulty table: results parsed with nlohmann::json, the page written with fmt.
#include "app/learner/difficulty_table.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <limits>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/replay/play_report.h"
#include "app/replay/wrap_words.h"

namespace Learner {
namespace {

// Reads learner results line by line, groups them by level and writes them out as JSON or as a
// markdown section that can replace an older one in a page. ReadTries delivers the levels in order
// with each level's tries sorted by seed, and both writers rely on that order and take their
// medians from MedianAttempts. Throughout, 0 stands for a try, or a median, that did not clear.
// The heading below opens the section and is also what ReplaceSection searches for, so changing it
// makes older sections unfindable.
constexpr const char* kHeading = "## How hard each level is";
// The page's prose is wrapped at this many characters, as the rest of it is.
constexpr std::size_t kPageWidth = 100;

// n for "Level/Level_n", 0 for any other path.
int LevelNumber(const std::string& path) {
    constexpr std::string_view kPrefix = "Level/Level_";
    if (path.rfind(kPrefix, 0) != 0) return 0;
    int n = 0;
    const char* end = path.data() + path.size();
    const auto [p, ec] = std::from_chars(path.data() + kPrefix.size(), end, n);
    // The digits must reach the end of the path: "Level/Level_12" gives 12, but "Level/Level_12b"
    // gives 0, as does a number too large for an int.
    return ec == std::errc() && p == end ? n : 0;
}

std::string Cell(int clearedAt) { return clearedAt > 0 ? std::to_string(clearedAt) : "not cleared"; }

}  // namespace

std::optional<std::vector<LevelTries>> ReadTries(const std::vector<std::filesystem::path>& files, std::string& error) {
    std::map<std::pair<int, std::string>, LevelTries> byLevel;  // numbered levels first, in order
    for (const auto& file : files) {
        std::ifstream in(file);
        if (!in) {
            error = fmt::format("{0}: cannot be read", file.string());
            return std::nullopt;
        }
        std::string line;
        // Blank lines are skipped but still counted, so the number in an error is the line's place
        // in the file.
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty()) continue;
            // With exceptions off, broken JSON comes back as a discarded value, which is not an
            // object and so fails the check below like any other wrong line.
            const auto j = nlohmann::json::parse(line, nullptr, false);
            // Each key is tested with contains before it is read, since operator[] on a constant
            // object requires the key to exist. The type tests make the conversions further down
            // fit.
            const bool ok = j.is_object() && j.contains("level") && j["level"].is_string() && j.contains("seed") &&
                            j["seed"].is_number_unsigned() && j.contains("budget") && j["budget"].is_number_integer() &&
                            j.contains("clearedAt") && (j["clearedAt"].is_null() || j["clearedAt"].is_number_integer()) &&
                            j.contains("furthest") && j["furthest"].is_number();
            if (!ok) {
                error = fmt::format("{0}:{1}: not a learner result", file.string(), number);
                return std::nullopt;
            }
            const std::string level = j["level"];
            const int n = LevelNumber(level);
            // Numbers sort as numbers, so level 2 comes before level 10, which sorting by path
            // would turn round. Paths without a number share the key 1 << 30, which puts them last
            // and leaves the path to order them.
            LevelTries& tries = byLevel[{n > 0 ? n : 1 << 30, level}];
            tries.level = level;
            tries.budget = std::max(tries.budget, j["budget"].get<int>());
            tries.seeds.push_back(j["seed"]);
            tries.clearedAt.push_back(j["clearedAt"].is_null() ? 0 : j["clearedAt"].get<int>());
            tries.furthest.push_back(j["furthest"]);
        }
    }
    std::vector<LevelTries> levels;
    for (auto& [key, tries] : byLevel) {
        // By seed, so the columns line up whatever order the files came in.
        std::vector<std::tuple<unsigned, int, double>> bySeed;
        // Seeds, results and distances are three parallel lists, so they are sorted as one tuple
        // per try and written back together. Seeds 7 and 3 with results 12 and 0 become seeds 3
        // and 7 with results 0 and 12.
        for (std::size_t i = 0; i < tries.seeds.size(); ++i)
            bySeed.emplace_back(tries.seeds[i], tries.clearedAt[i], tries.furthest[i]);
        std::sort(bySeed.begin(), bySeed.end());
        for (std::size_t i = 0; i < bySeed.size(); ++i)
            std::tie(tries.seeds[i], tries.clearedAt[i], tries.furthest[i]) = bySeed[i];
        levels.push_back(std::move(tries));
    }
    return levels;
}

int MedianAttempts(std::vector<int> clearedAt) {
    if (clearedAt.empty()) return 0;
    // A try that did not clear is worse than any that did.
    for (int& c : clearedAt)
        if (c <= 0) c = std::numeric_limits<int>::max();
    std::sort(clearedAt.begin(), clearedAt.end());
    const std::size_t n = clearedAt.size();
    // For an odd count both indices are the same middle one; for an even count they are the two in
    // the middle. {5, 0, 9} sorts to 5, 9, max and gives 9, and {4, 7} gives 11 / 2 = 5. The sum
    // is taken in long long because either value may be the largest int.
    const long long a = clearedAt[(n - 1) / 2], b = clearedAt[n / 2];
    // The list is sorted, so testing the upper middle is enough: {4, 0} has one clear and one
    // failure in the middle and counts as not cleared.
    if (b == std::numeric_limits<int>::max()) return 0;
    return int((a + b) / 2);
}

std::string FormatTableJson(const std::vector<LevelTries>& levels) {
    std::string out = "{\"levels\": [\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelTries& t = levels[i];
        std::string tries;
        // A try that did not clear is written as null, the same form ReadTries accepts for it.
        for (std::size_t k = 0; k < t.clearedAt.size(); ++k)
            tries += fmt::format("{0}{{\"seed\": {1}, \"clearedAt\": {2}, \"furthest\": {3:.2f}}}", k ? ", " : "",
                                 t.seeds[k], t.clearedAt[k] > 0 ? std::to_string(t.clearedAt[k]) : "null",
                                 t.furthest[k]);
        const int cleared = int(std::count_if(t.clearedAt.begin(), t.clearedAt.end(), [](int c) { return c > 0; }));
        const int median = MedianAttempts(t.clearedAt);
        out += "  {\"level\": ";
        Replay::AppendString(out, t.level);
        out += fmt::format(", \"budget\": {0}, \"tries\": [{1}], \"cleared\": {2}, \"median\": {3}}}{4}\n", t.budget,
                           tries, cleared, median > 0 ? std::to_string(median) : "null",
                           i + 1 < levels.size() ? "," : "");
    }
    return out + "]}\n";
}

std::string FormatTableSection(const std::vector<LevelTries>& levels) {
    std::size_t columns = 0;
    int budget = 0;
    for (const auto& t : levels) {
        // The widest level sets the number of columns, and levels with fewer tries get blank cells
        // below.
        columns = std::max(columns, t.clearedAt.size());
        budget = std::max(budget, t.budget);
    }
    const std::string method = fmt::format(
        "Measured by a learning player (`tools/learner.sh`), which plays each level through the game's own scene "
        "and hold buttons, headless at the game's step, progress being how far right of the spawn it got. A try starts by holding right; after each attempt it keeps "
        "the run that got furthest right so far and changes one to three presses in the second before where that "
        "run ended (a window that widens while it stays stuck), for at most {0} attempts. Each column is one try "
        "from its own seed and gives the attempt that first reached the goal; the median counts a try that did not "
        "clear as worse than any that did.",
        budget);
    std::string out = std::string(kHeading) + "\n\n";
    for (const auto& line : Replay::WrapWords(method, kPageWidth)) out += line + "\n";
    out += "\n| Level |";
    // The rule under the header grows in the same loop as the header, as a markdown table needs
    // the same number of cells in both.
    std::string rule = "|---|";
    for (std::size_t k = 0; k < columns; ++k) {
        out += fmt::format(" Try {0} |", k + 1);
        rule += "---:|";
    }
    out += " Cleared | Median |\n" + rule + "---:|---:|\n";
    for (const auto& t : levels) {
        const int n = LevelNumber(t.level);
        out += "| " + (n > 0 ? std::to_string(n) : t.level) + " |";
        for (std::size_t k = 0; k < columns; ++k) out += " " + (k < t.clearedAt.size() ? Cell(t.clearedAt[k]) : "") + " |";
        const auto cleared = std::count_if(t.clearedAt.begin(), t.clearedAt.end(), [](int c) { return c > 0; });
        // The total is the level's own number of tries, not the number of columns, so blank cells
        // do not count as failures.
        out += fmt::format(" {0} of {1} | {2} |\n", cleared, t.clearedAt.size(), Cell(MedianAttempts(t.clearedAt)));
    }
    return out;
}

std::string ReplaceSection(const std::string& page, const std::string& section) {
    const std::string heading = std::string(kHeading) + "\n";
    // The heading counts only at the start of a line: either the page opens with it or a newline
    // comes before it. The same words inside a sentence are passed over.
    std::size_t begin = page.rfind(heading, 0) == 0 ? 0 : page.find("\n" + heading);
    if (begin == std::string::npos) {
        std::string out = page;
        if (!out.empty() && out.back() != '\n') out += '\n';
        return out + (out.empty() ? "" : "\n") + section;
    }
    if (begin > 0) ++begin;  // past the newline before the heading
    // The search starts on the heading's own newline, so a next heading directly below it is found
    // too. A "### " heading does not match and is replaced as part of the section.
    const std::size_t next = page.find("\n## ", begin + heading.size() - 1);
    // The added newline leaves one blank line between the new section, which ends its last table
    // row with a newline, and the heading that follows.
    const std::string rest = next == std::string::npos ? std::string() : "\n" + page.substr(next + 1);
    return page.substr(0, begin) + section + rest;
}

}  // namespace Learner
