// Confined reads: nothing outside the directory is read, whichever way the kernel lets the path be
// walked, and a link swapped while a content file loads never leads out of content/.
#include <atomic>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/content/confined_file.h"
#include "engine/content/resources.h"
#include "engine/render/art/sprite_definition.h"

using namespace engine;
using namespace content_test;
namespace fs = std::filesystem;

namespace {

// Tries to get files from outside a directory read through links, parent steps and special files.
// The fixture puts two files of the same name on disk, one inside the content root and one in a
// folder beside it, differing only in colour, so the colour read tells which file was opened. Some
// tests call ReadBeneath with a chosen way of walking the path; others go through Resources or the
// sprite reader, which have to keep the same limit.
class ConfinedFiles : public ContentTest {
protected:
    // The base constructor has already made root(). The outside folder is its sibling,
    // /tmp/x-outside for /tmp/x, and so not beneath it.
    ConfinedFiles() : outside_(root().parent_path() / (root().filename().string() + "-outside")) {
        fs::create_directories(outside_);
        std::ofstream(outside_ / "Secret.json") << R"({"type": "Test.Palette", "main": [0, 0, 1]})";
        Write("resources/Real/Secret.json", R"({"type": "Test.Palette", "main": [1, 0, 0]})");
    }
    // The base class removes only the content root, so the sibling has to be removed here.
    ~ConfinedFiles() override { fs::remove_all(outside_); }

    // Whether the kernel has openat2; without it the Resolve cases have nothing to show.
    static bool HasOpenat2() {
        const int dir = ::open("/", O_RDONLY | O_DIRECTORY);
        const int fd = OpenBeneath(dir, "etc", O_RDONLY, BeneathMethod::Resolve);
        // Only ENOSYS means the call is absent; another error still shows that the kernel knows
        // it. errno is read before close, which may change it.
        const bool has = fd >= 0 || errno != ENOSYS;
        if (fd >= 0) ::close(fd);
        ::close(dir);
        return has;
    }

    fs::path outside_;
};

using Outcome = ConfinedRead::Outcome;

}  // namespace

TEST_F(ConfinedFiles, LinksOutAreRefusedAndOnlyRegularFilesAreRead) {
    fs::create_directory_symlink(outside_, root() / "resources" / "Out");
    fs::create_symlink(outside_ / "Secret.json", root() / "resources" / "Real" / "Out.json");
    // Opening a pipe to read normally waits for a writer, and there is none here: a plain blocking
    // open would hang the test.
    ASSERT_EQ(::mkfifo((root() / "resources" / "Pipe.json").c_str(), 0600), 0);
    fs::create_directories(root() / "resources" / "Folder.json");

    struct Case {
        const char* entry;
        Outcome outcome;
    };
    // The last path ends at the file inside, yet is refused for its parent step alone.
    const Case cases[] = {
        {"resources/Real/Secret.json", Outcome::Read},    {"resources/Out/Secret.json", Outcome::Refused},
        {"resources/Real/Out.json", Outcome::Refused},    {"resources/Pipe.json", Outcome::NotAFile},
        {"resources/Folder.json", Outcome::NotAFile},     {"resources/None.json", Outcome::Missing},
        {"resources/../resources/Real/Secret.json", Outcome::Refused},
    };
    // Both ways must give the same outcomes, so what a caller sees does not depend on the kernel.
    for (const BeneathMethod method : {BeneathMethod::Best, BeneathMethod::Components}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.entry);
            const ConfinedRead read = ReadBeneath(root(), c.entry, method);
            EXPECT_EQ(read.outcome, c.outcome) << "method " << int(method);
            EXPECT_EQ(read.text.find("[0, 0, 1]"), std::string::npos);
        }
    }
}

TEST_F(ConfinedFiles, WithOpenat2ALinkThatStaysInsideIsFollowed) {
    if (!HasOpenat2()) GTEST_SKIP() << "the kernel has no openat2";
    // The target is relative to the link's own folder, so it leads to resources/Real. Resolve
    // follows it because it stays beneath the root; Components refuses the link itself.
    fs::create_directory_symlink("Real", root() / "resources" / "Alias");
    EXPECT_EQ(ReadBeneath(root(), "resources/Alias/Secret.json", BeneathMethod::Resolve).outcome, Outcome::Read);
    EXPECT_EQ(ReadBeneath(root(), "resources/Alias/Secret.json", BeneathMethod::Components).outcome,
              Outcome::Refused);
}

TEST_F(ConfinedFiles, ALinkSwappedWhileLoadingNeverLeadsOut) {
    // "Swap" flips between a link to Real (inside) and a link to the folder outside, atomically.
    const fs::path swap = root() / "resources" / "Swap", next = root() / "resources" / "Swap.next";
    fs::create_directory_symlink("Real", swap);
    std::atomic<bool> stop{false};
    std::thread flipper([&] {
        for (bool out = true; !stop.load(); out = !out) {
            std::error_code ec;
            // The new link is made under a spare name and renamed over the old one, so "Swap"
            // exists at each moment. The error_code overloads keep a failed step from throwing,
            // which would end the whole process from this thread.
            fs::remove(next, ec);
            fs::create_directory_symlink(out ? outside_ : fs::path("Real"), next, ec);
            fs::rename(next, swap, ec);
        }
    });
    int inside = 0;
    for (int i = 0; i < 500; ++i) {
        LogCapture log;
        // A load that gives nothing is fine, since the link may have pointed outside. What must
        // not happen is a palette with the outside colour.
        if (auto palette = Resources::Load<Palette>("Swap/Secret")) {
            EXPECT_EQ(palette->main, (Color{1, 0, 0, 1})) << "read from outside content/ at try " << i;
            ++inside;
            // Drops the stored asset, so the next try reads the disk again.
            Resources::Store().Unload("Swap/Secret");
        }
    }
    stop.store(true);
    // Destroying a thread that was not joined terminates the program, and the flipper must be
    // finished before the fixture removes its folders.
    flipper.join();
    // The count is reported and not checked, because it depends on timing.
    SUCCEED() << inside << " of 500 loads read the file inside";
}

TEST_F(ConfinedFiles, SpriteDefinitionsLinkedFromOutsideTheArtFolderAreRefused) {
    std::ofstream(outside_ / "theirs.json") << R"({"sprites": [{"name": "theirs"}]})";
    Write("art/ours.json", R"({"sprites": [{"name": "ours"}]})");
    fs::create_symlink(outside_ / "theirs.json", root() / "art" / "theirs.json");
    fs::create_directories(root() / "art" / "folder.json");

    LogCapture log;
    std::vector<art::SpriteDefinition> defs;
    // One refused file makes the result false, but the good definition is still delivered. The
    // folder named like a JSON file adds neither a definition nor an error.
    EXPECT_FALSE(art::ReadSpriteDirectory((root() / "art").string(), defs));
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0].name, "ours");
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{(root() / "art" / "theirs.json").string() +
                                       ": refused: a sprite definition must stay inside the art folder"});
}
