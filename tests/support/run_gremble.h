// Runs the real gremble binary for the tests of the command line and the replays: its exit status,
// stdout and stderr.
#pragma once
#include <stdlib.h>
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

// A fresh temporary directory, removed with everything in it.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gremble-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes `text` to a file of the directory; its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const auto p = path_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// `args` are appended to the binary's path as they are (quote what needs it); `env` goes before it, as
// env(1) takes it ("-u DISPLAY", "GREMBLE_CONTENT_DIR=/tmp/c").
inline Outcome RunGremble(const std::string& args, const std::filesystem::path& scratch, const std::string& env = "") {
    const auto out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    const std::string cmd = "env " + env + " " + std::string(GREMBLE_BINARY) + " " + args + " >" + out.string() +
                            " 2>" + err.string();
    const int raw = std::system(cmd.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = ReadFile(out);
    o.err = ReadFile(err);
    return o;
}

}  // namespace replay_test
