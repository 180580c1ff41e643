// tools/check_layers.sh over a small tree of its own, with the shipped layer order: every include that
// points up, sideways or outside the layers fails the check, named by file and line; every include
// that points down passes. And the real tree passes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/run_gremble.h"

namespace {

namespace fs = std::filesystem;

// What one run of the script gave back. The status stays -1 unless the shell exited by itself, so
// a killed run matches neither the 0 nor the 1 that the tests expect.
struct CheckRun {
    int status = -1;
    std::string output;
};

CheckRun Check(const fs::path& root) {
    // The process id keeps test programs running at once from sharing a file. Within one process
    // each call reuses the name, so calls must not overlap.
    const fs::path out = fs::temp_directory_path() / ("gremble_layers_" + std::to_string(::getpid()) + ".txt");
    const int raw = std::system(("bash " + (root / "tools/check_layers.sh").string() + " >" + out.string() + " 2>&1").c_str());
    // std::system returns a wait status, not an exit code: on Linux an exit with 1 arrives as 256,
    // and WEXITSTATUS has a meaning only after WIFEXITED. The output is read here, before the file
    // is removed.
    CheckRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, replay_test::ReadFile(out)};
    fs::remove(out);
    return run;
}

}  // namespace

TEST(LayerCheck, AnIncludeFailsUnlessItPointsDown) {
    const struct {
        const char* file;
        const char* line;
        const char* complaint;  // null: the include is allowed
    } cases[] = {
        {"gameplay/trap/a.cpp", R"(#include "flow/game_controller.h")", "gameplay includes the higher layer flow"},
        {"gameplay/core/b.h", R"(#include "sdk/sdk_manager.h")", "gameplay includes sdk, a layer beside it"},
        {"sdk/c.cpp", R"(  #  include "gameplay/core/level.h")", "sdk includes gameplay, a layer beside it"},
        {"framework/core/d.cpp", R"(#include "framework/ui/tooltips/tooltip.h")",
         "framework/core includes the higher layer framework/ui"},
        {"engine/core/e.h", R"(#include "app/game_setup.h")", "engine includes the higher layer app"},
        {"engine/render/f.cpp", R"(#include "third_party/x.h")", "\"third_party/x.h\" is in no layer"},
        {"flow/g.cpp", R"(#include "gameplay/core/level.h")", nullptr},
        {"flow/h.cpp", R"(#include "sdk/sdk_manager.h")", nullptr},
        {"framework/ui/i.cpp", R"(#include "framework/core/singleton.h")", nullptr},
        {"app/j.cpp", R"(#include "flow/data.h")", nullptr},
        {"engine/k.cpp", R"(#include "engine/core/log.h")", nullptr},
        {"gameplay/l.cpp", R"(#include "local.h")", nullptr},
        {"gameplay/m.cpp", R"(#include <flow/not_ours.h>)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.line);
        // A fresh tree for each case holds a single source file, so a complaint can only come from
        // that case's include.
        replay_test::ScratchDir tree;
        fs::create_directories(tree.path() / "tools");
        for (const char* tool : {"tools/check_layers.sh", "tools/layers.txt"})
            fs::copy_file(fs::path(GREMBLE_SOURCE_DIR) / tool, tree.path() / tool, fs::copy_options::none);
        tree.Write(c.file, std::string("// a file\n") + c.line + "\n");
        const CheckRun run = Check(tree.path());
        if (c.complaint) {
            // Exactly 1, not just any failure: bash itself exits with 127 when it cannot find the
            // script.
            EXPECT_EQ(run.status, 1) << run.output;
            EXPECT_NE(run.output.find(std::string(c.file) + ":2: " + c.complaint), std::string::npos) << run.output;
        } else {
            EXPECT_EQ(run.status, 0) << run.output;
        }
    }
}

TEST(LayerCheck, TheTreePasses) {
    const CheckRun run = Check(GREMBLE_SOURCE_DIR);
    EXPECT_EQ(run.status, 0) << run.output;
}
