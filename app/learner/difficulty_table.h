// The difficulty table: the learning player's tries (learner.h, one JSON line each) gathered by level,
// with each level's median attempts to clear, written as JSON for tools and as the section "How hard
// each level is" of a markdown page.
//
// A try that did not clear counts as worse than any that did, so the median of three tries is "not
// cleared" once two of them failed. Levels are listed by number; a test level (number 0) after them,
// by path.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Learner {

struct LevelTries {
    std::string level;         // the resource path
    std::vector<int> clearedAt;  // per try, by seed; 0: not cleared
    std::vector<unsigned> seeds;
    std::vector<double> furthest;  // per try: how far right of the spawn its best run got, in units
    int budget = 0;
};

// The tries of every file (lines of FormatResult's JSON), grouped by level. Nothing, with `error`
// ("<file>:<line>: <why>"), for a line that is not such a result.
std::optional<std::vector<LevelTries>> ReadTries(const std::vector<std::filesystem::path>& files, std::string& error);

// The median attempts to clear, 0 when the median try did not clear.
int MedianAttempts(std::vector<int> clearedAt);

std::string FormatTableJson(const std::vector<LevelTries>& levels);
// The section, from its "## How hard each level is" heading to its table's last line.
std::string FormatTableSection(const std::vector<LevelTries>& levels);
// `page` with its section of the same heading (up to the next "## " heading) replaced by `section`,
// or with `section` appended when it has none.
std::string ReplaceSection(const std::string& page, const std::string& section);

}  // namespace Learner
