// Runs the real gremble binary for the replay tests: its exit status, stdout and stderr.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace replay_test {

inline const std::string kScripts = GREMBLE_SOURCE_DIR "/tests/replay/scripts/";
// Every level's recorded solution: content/solutions/<level path>.txt.
inline const std::string kSolutions = GREMBLE_SOURCE_DIR "/content/solutions/";

struct Outcome {
    int status = -1;
    std::string out, err;
};

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// `args` are appended to the binary's path as they are (quote what needs it).
inline Outcome RunGremble(const std::string& args, const std::filesystem::path& scratch) {
    const auto out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    const std::string cmd = std::string(GREMBLE_BINARY) + " " + args + " >" + out.string() + " 2>" + err.string();
    const int raw = std::system(cmd.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = ReadFile(out);
    o.err = ReadFile(err);
    return o;
}

}  // namespace replay_test
