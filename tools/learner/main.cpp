// gremble_learner: the learning player (app/learner/learner.h) as a command; tools/learner.sh runs it
// over the levels in parallel and writes the table.
//
//   gremble_learner --level N|PATH [--seed S] [--attempts A] [--best FILE]
//       one try: prints its result as one line of JSON; --best writes the winning run (else the one
//       that got furthest) as an input script, for `gremble --level N --inputs FILE`
//   gremble_learner --table OUT.json [--page README.md] RESULT_FILE...
//       gathers tries into the table: JSON to OUT.json, the markdown section into the page
// Exit status 0, or 3 for bad arguments or input.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/learner/difficulty_table.h"
#include "app/learner/learner.h"
#include "app/replay/play_report.h"

namespace {

constexpr int kBadInput = Replay::kBadInput;
constexpr const char* kMemoryFolder = "/dev/shm";

int Fail(const std::string& message) {
    std::fprintf(stderr, "gremble_learner: %s\n", message.c_str());
    return kBadInput;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out.flush());
}

// A whole positive number, or nothing.
std::optional<long long> Positive(const std::string& s) {
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < 1 || v > 1000000) return std::nullopt;
    return v;
}

int RunTry(const std::string& level, const std::string& seed, const std::string& attempts, const std::string& best) {
    Learner::LearnOptions options;
    options.level = Replay::ParseLevel(level);
    const auto s = Positive(seed), a = Positive(attempts);
    if (!s || !a) return Fail("--seed and --attempts take a whole number from 1 to 1000000");
    options.seed = std::uint32_t(*s);
    options.attempts = int(*a);
    // Attempts save in memory where the machine has a folder for it (learner.h).
    std::error_code ec;
    if (std::filesystem::is_directory(kMemoryFolder, ec) && ::access(kMemoryFolder, W_OK) == 0)
        options.scratch = kMemoryFolder;
    std::string error;
    const auto result = Learner::Learn(options, error);
    if (!result) return Fail(error);
    if (!best.empty() && !WriteFile(best, Replay::FormatInputScript(result->best)))
        return Fail("cannot write '" + best + "'");
    std::printf("%s\n", Learner::FormatResult(*result).c_str());
    return 0;
}

int RunTable(const std::string& json, const std::string& page, const std::vector<std::filesystem::path>& files) {
    std::string error;
    const auto levels = Learner::ReadTries(files, error);
    if (!levels) return Fail(error);
    if (!WriteFile(json, Learner::FormatTableJson(*levels))) return Fail("cannot write '" + json + "'");
    if (page.empty()) return 0;
    std::ifstream in(page, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!WriteFile(page, Learner::ReplaceSection(text.str(), Learner::FormatTableSection(*levels))))
        return Fail("cannot write '" + page + "'");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string level, seed = "1", attempts = "300", best, table, page;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string* value = arg == "--level"      ? &level
                             : arg == "--seed"     ? &seed
                             : arg == "--attempts" ? &attempts
                             : arg == "--best"     ? &best
                             : arg == "--table"    ? &table
                             : arg == "--page"     ? &page
                                                   : nullptr;
        if (value) {
            if (i + 1 >= argc) return Fail(arg + " needs a value");
            *value = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            return Fail("unknown option " + arg);
        } else {
            files.emplace_back(arg);
        }
    }
    if (level.empty() == table.empty()) return Fail("give either --level or --table (see the file's opening)");
    if (!level.empty()) {
        if (!files.empty()) return Fail("a try takes no files");
        return RunTry(level, seed, attempts, best);
    }
    return RunTable(table, page, files);
}
