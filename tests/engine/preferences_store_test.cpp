// The preferences store: values surviving a relaunch, the file's format, bad values, files that are no
// store or cannot be read, unwritable files, leftovers of interrupted saves, where the data directory
// is, and that a save killed at any moment never leaves a torn file.
#include "engine/platform/preferences_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "tests/support/no_free_file_descriptors.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::NoFreeFileDescriptors;

// Runs PreferencesStore against real files in a fresh temporary directory for each test. Most
// tests prepare a file or save a store, then open another store on the same path to act as the
// next launch, and compare the values read, the lines caught by LogCapture and the files left in
// the directory. The default store and the data directory are process-wide state, so the fixture
// resets both after each test. The last test forks child processes and kills them while they save.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream is destroyed at the end of the statement, so the text is flushed and the file
// closed before this returns; a store opened on the next line sees all of it. An existing file is
// truncated first.
void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// "preferences.json.corrupt-20261223-203808", or with "-2", "-3"... when moved within the same second.
bool IsAsideName(std::string_view name) {
    constexpr std::string_view prefix = "preferences.json.corrupt-";
    if (name.substr(0, prefix.size()) != prefix) return false;
    name.remove_prefix(prefix.size());
    // all_of is true for an empty range, so the emptiness check is what makes a missing number
    // fail.
    auto digits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // The stamp is 15 characters: eight digits, a dash at index 8, six digits from index 9. The
    // length test has to come first, because name[8] and substr(9, 6) need those characters to
    // exist.
    if (name.size() < 15 || !digits(name.substr(0, 8)) || name[8] != '-' || !digits(name.substr(9, 6))) return false;
    name.remove_prefix(15);
    // After the stamp comes nothing or a dash and a number: "-2" passes, a lone "-" does not.
    return name.empty() || (name[0] == '-' && digits(name.substr(1)));
}

// Sets or unsets one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the variable changes, since setenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value unsets the variable, while "" sets it to an empty text; the precedence
        // cases below need both.
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that did not exist before is removed again rather than left behind empty.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    // Holds no value if the variable was unset, which differs from holding an empty text.
    std::optional<std::string> old_;
};

class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string;
        // afterwards the same string is the directory's real name.
        std::string pattern = (fs::temp_directory_path() / "gremble-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Dropping the default store and clearing the override with an empty path keeps one test's
        // directory from reaching the next test that calls Default().
        PreferencesStore::ResetDefault();
        PreferencesStore::SetDataDirectory({});
        fs::remove_all(dir_);
    }
    fs::path File() const { return dir_ / "preferences.json"; }

    fs::path dir_;
};

TEST_F(PreferencesStoreTest, ValuesSurviveARelaunchOfTheDefaultStore) {
    // The data directory does not exist yet: the first save creates it.
    PreferencesStore::SetDataDirectory(dir_ / "data");
    PreferencesStore& store = PreferencesStore::Default();
    EXPECT_EQ(store.File(), dir_ / "data" / "preferences.json");
    store.SetInt("level", 7);
    store.SetInt("lowest", INT_MIN);
    store.SetString("name", "Zo\u00eb \"quoted\" ;$()");
    store.SetString("gone", "x");
    // Deleted before the save, so the key must be missing from the file and not just from this
    // store's memory.
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Save());

    // Forgets the store in memory, so the values read below have to come from the file.
    PreferencesStore::ResetDefault();
    // Capturing starts after the save, so the check for no lines at the end covers just loading
    // and reading.
    LogCapture capture;
    PreferencesStore& relaunched = PreferencesStore::Default();
    EXPECT_EQ(relaunched.GetInt("level"), 7);
    EXPECT_EQ(relaunched.GetInt("lowest"), INT_MIN);
    EXPECT_EQ(relaunched.GetString("name"), "Zo\u00eb \"quoted\" ;$()");
    EXPECT_FALSE(relaunched.HasKey("gone"));
    EXPECT_TRUE(capture.Lines().empty());
}

// The keys are set out of order, and the comparison is on the whole text, so indentation, key
// order and the final newline are all part of the expected format.
TEST_F(PreferencesStoreTest, FileIsIndentedJsonWithSortedKeys) {
    PreferencesStore store(File());
    store.SetString("zeta", "last");
    store.SetInt("alpha", 1);
    store.SetInt("mid", -3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(File()), "{\n  \"alpha\": 1,\n  \"mid\": -3,\n  \"zeta\": \"last\"\n}\n");
}

TEST_F(PreferencesStoreTest, ReadingTheOtherTypeReturnsTheDefault) {
    PreferencesStore store(File());
    store.SetInt("number", 5);
    store.SetString("text", "hello");
    EXPECT_TRUE(store.HasKey("number"));
    EXPECT_TRUE(store.HasKey("text"));
    EXPECT_EQ(store.GetString("number", "fallback"), "fallback");
    // The capture begins after the integer was read as a text, so the one warning expected below
    // can come only from the two integer reads of "text".
    LogCapture capture;
    EXPECT_EQ(store.GetInt("text", 42), 42);
    // A different default shows that each read returns its own fallback, even when the warning is
    // no longer repeated.
    EXPECT_EQ(store.GetInt("text", 43), 43);
    EXPECT_EQ(capture.Messages(LogType::Warning),
              std::vector<std::string>{"Preferences key \"text\" holds a text where an integer is read; reading it as absent"})
        << "a text under an integer read is absent, said once";
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    EXPECT_EQ(store.GetString("missing"), "");

    // Setting a key replaces its type too.
    store.SetString("number", "now text");
    EXPECT_EQ(store.GetInt("number", -1), -1);
    EXPECT_EQ(store.GetString("number"), "now text");
}

TEST_F(PreferencesStoreTest, DeleteAllEmptiesTheStoreAndTheSavedFile) {
    PreferencesStore store(File());
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
    // Looks through a newly opened store, so it is the saved file that is checked and not the
    // emptied memory.
    EXPECT_FALSE(PreferencesStore(File()).HasKey("a"));
}

TEST_F(PreferencesStoreTest, MissingFileIsAnEmptyStoreWithoutWarning) {
    LogCapture capture;
    PreferencesStore store(File());
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_TRUE(capture.Lines().empty());
    // Opening and querying must not create the file; that is left to a save.
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PreferencesStoreTest, LoadsIntegerBoundsAndEmptyTexts) {
    WriteText(File(), R"({"max": 2147483647, "min": -2147483648, "empty": "", "zero": 0})");
    LogCapture capture;
    PreferencesStore store(File());
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    // An empty text is a stored value, so the default is not used; the zero below follows the same
    // rule.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetInt("zero", 5), 0);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(PreferencesStoreTest, FileThatIsNoJsonObjectIsMovedAsideWithoutOverwritingAnEarlierOne) {
    // The first three are not valid JSON: nothing, an object cut off early and plain words. The
    // other three are valid JSON whose top level is an array, a text or null instead of an object.
    const char* cases[] = {
        "", "{\"level\": 3", "not json at all", "[1, 2]", "\"just text\"", "null",
    };
    // The moved-aside files so far, by name, with their contents.
    auto asides = [&] {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename() != "preferences.json")
                found[entry.path().filename().string()] = ReadText(entry.path());
        return found;
    };
    // A multiset compares how many files hold each content, so a file lost or kept twice makes the
    // comparison fail. It grows by one each round: after the third case both sides must hold three
    // texts.
    std::multiset<std::string> written;
    for (const char* content : cases) {
        SCOPED_TRACE(content);
        WriteText(File(), content);
        written.insert(content);
        LogCapture capture;
        PreferencesStore store(File());
        EXPECT_FALSE(store.HasKey("level"));
        // The bad file was moved and not copied, which leaves the name free for the save below.
        EXPECT_FALSE(fs::exists(File()));
        std::multiset<std::string> kept;
        for (const auto& [name, text] : asides()) {
            EXPECT_TRUE(IsAsideName(name)) << name;
            kept.insert(text);
        }
        EXPECT_EQ(kept, written) << "every earlier file is still there";
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].type, LogType::Warning);
        EXPECT_NE(capture.Lines()[0].message.find(File().string()), std::string::npos)
            << capture.Lines()[0].message;

        // The store works normally afterwards, and the next launch reads the new file quietly.
        store.SetInt("level", 4);
        ASSERT_TRUE(store.Save());
        // Drops the warning about the bad file, so that the next check sees just what reopening
        // logs.
        capture.Clear();
        EXPECT_EQ(PreferencesStore(File()).GetInt("level"), 4);
        EXPECT_TRUE(capture.Lines().empty());
        fs::remove(File());
    }
}

TEST_F(PreferencesStoreTest, ABadValueIsDroppedWithAWarningAndEveryOtherEntryKept) {
    // The first two are numbers written with a fraction, so even 3.0 is refused as an integer. The
    // last two lie one beyond INT_MAX and one below INT_MIN, to show that they are dropped and not
    // wrapped or clamped.
    const char* badValues[] = {
        "3.0", "1.5", "true", "null", "{\"nested\": 1}", "[1]", "2147483648", "-2147483649",
    };
    for (const char* bad : badValues) {
        SCOPED_TRACE(bad);
        // Doubled braces give literal ones in fmt, and the single {} takes the bad value. Good
        // entries stand on both sides of it, so a loader that stopped at the bad one would lose
        // "name" and "min".
        WriteText(File(), fmt::format(R"({{"level": 7, "bad": {}, "name": "Zo", "min": -2147483648}})", bad));
        LogCapture capture;
        PreferencesStore store(File());
        EXPECT_EQ(store.GetInt("level"), 7);
        EXPECT_EQ(store.GetString("name"), "Zo");
        EXPECT_EQ(store.GetInt("min"), INT_MIN);
        EXPECT_FALSE(store.HasKey("bad"));
        ASSERT_EQ(capture.Messages(LogType::Warning).size(), 1u);
        EXPECT_NE(capture.Messages(LogType::Warning)[0].find("\"bad\""), std::string::npos)
            << capture.Messages(LogType::Warning)[0];
        // A default-made directory_iterator is the end, so the distance is the number of entries:
        // 1 means preferences.json alone.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
            << "the file stays where it is; nothing is moved aside";

        // Saving writes the entries that were kept, so the bad key leaves the file and the next
        // open has nothing to warn about.
        ASSERT_TRUE(store.Save());
        capture.Clear();
        PreferencesStore relaunched(File());
        EXPECT_EQ(relaunched.GetInt("level"), 7);
        EXPECT_FALSE(relaunched.HasKey("bad"));
        EXPECT_TRUE(capture.Lines().empty()) << "the saved file is clean";
    }

    WriteText(File(), R"({"level": 7, "first": 1.5, "second": false})");
    LogCapture capture;
    EXPECT_EQ(PreferencesStore(File()).GetInt("level"), 7);
    EXPECT_EQ(capture.Messages(LogType::Warning).size(), 2u) << "one warning per bad value";
}

TEST_F(PreferencesStoreTest, AFileThatCannotBeReadIsLeftInPlaceAndNeverSavedOver) {
    const std::string progress = R"({"level": 12})";
    struct Case {
        const char* name;
        std::function<void()> setUp;
        // Makes the store while the file cannot be read.
        std::function<std::unique_ptr<PreferencesStore>()> open;
    };
    const Case cases[] = {
        {"too many open files", [&] { WriteText(File(), progress); },
         [&] {
             // The limit lasts until this lambda returns, so the store's constructor runs without
             // a free descriptor, while the checks afterwards can open files again.
             NoFreeFileDescriptors limit;
             return std::make_unique<PreferencesStore>(File());
         }},
        // A directory opens but cannot be read.
        {"a directory in its place", [&] { fs::create_directory(File()); },
         [&] { return std::make_unique<PreferencesStore>(File()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        LogCapture capture;
        std::unique_ptr<PreferencesStore> store = c.open();
        // The store starts empty but remembers that the file exists and was not read. That sets it
        // apart from a missing file, where saving is allowed.
        EXPECT_TRUE(store->FileUnreadable());
        EXPECT_FALSE(store->HasKey("level"));
        ASSERT_EQ(capture.Messages(LogType::Warning).size(), 1u);
        EXPECT_NE(capture.Messages(LogType::Warning)[0].find("could not be read"), std::string::npos);

        // What a first launch writes must not replace the player's file.
        store->SetInt("level", 1);
        EXPECT_FALSE(store->Save());
        // A second attempt must be refused as well, but without a second error.
        EXPECT_FALSE(store->Save());
        EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u) << "the refusal is said once";
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
            << "nothing moved aside, no temporary file";
        // The directory case has no text to compare, so just the regular file is read back.
        if (fs::is_regular_file(File())) {
            EXPECT_EQ(ReadText(File()), progress);
            EXPECT_EQ(PreferencesStore(File()).GetInt("level"), 12) << "the next launch reads it as it was";
        }
        // Removes a file or a directory alike; create_directory in the second case needs the name
        // to be free.
        fs::remove_all(File());
    }
}

TEST_F(PreferencesStoreTest, TemporaryFilesOfInterruptedSavesAreRemovedAtOpen) {
    // A process that has ended, so its id names no running process.
    pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    // _exit ends the child without running the exit handlers and static destructors it inherited
    // from the test process.
    if (ended == 0) ::_exit(0);
    // Reaping matters here: until it is waited for, an ended child stays a zombie and its id still
    // exists.
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);

    const std::string base = "preferences.json.tmp.";
    // A leftover carrying our own id also counts as stale: this process is only now opening the
    // store, so it cannot be in the middle of that save.
    const std::string stale[] = {base + std::to_string(ended), base + std::to_string(::getpid())};
    // Process 1 is running for as long as the system is up, which makes its id a dependable
    // example of a live one.
    const std::string kept[] = {
        base + "1",                                     // a running process may be saving right now
        base + "12ab",                                  // not a process id
        "other.json.tmp." + std::to_string(ended),      // another file's
    };
    for (const auto& name : stale) WriteText(dir_ / name, "{\"level\": 1");
    for (const auto& name : kept) WriteText(dir_ / name, "x");
    WriteText(File(), R"({"level": 5})");

    LogCapture capture;
    EXPECT_EQ(PreferencesStore(File()).GetInt("level"), 5);
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(PreferencesStoreTest, FailedSaveReturnsFalseLogsAnErrorAndLeavesNoTemporaryFile) {
    struct Case {
        const char* name;
        fs::path file;
        // Runs after the store was made, to break the save.
        std::function<void()> breakIt;
    };
    // In the first case the store opens while "blocker" does not exist, then a plain file takes
    // that name and the directory cannot be created. In the second a directory sits where the file
    // should go, and a file cannot replace it.
    const Case cases[] = {
        {"directory is a plain file", dir_ / "blocker" / "preferences.json",
         [&] { WriteText(dir_ / "blocker", "in the way"); }},
        {"target is a non-empty directory", File(),
         [&] {
             fs::create_directory(File());
             WriteText(File() / "inside", "x");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferencesStore store(c.file);
        store.SetInt("level", 1);
        // Has to come after the store is made. With the directory already in place the store would
        // be marked unreadable and refuse to save, which is the earlier test's case.
        c.breakIt();
        LogCapture capture;
        EXPECT_FALSE(store.Save());
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].type, LogType::Error);
        for (const auto& entry : fs::directory_iterator(dir_))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        // Clears what this case left in the way, so the next one starts in an empty directory.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
    }
}

TEST_F(PreferencesStoreTest, DataDirectoryPrecedence) {
    struct Case {
        const char* name;
        const char* dataDirOverride;
        const char* grembleDataDir;
        const char* xdgDataHome;
        const char* home;
        fs::path expected;
    };
    // The override and GREMBLE_DATA_DIR are used exactly as given, while the other two get a
    // folder appended: "/xdg" becomes "/xdg/gremble-trap", and "/home/p" becomes
    // "/home/p/.local/share/gremble-trap".
    const Case cases[] = {
        {"override wins", "/over", "/gremble", "/xdg", "/home/p", "/over"},
        {"GREMBLE_DATA_DIR next", nullptr, "/gremble", "/xdg", "/home/p", "/gremble"},
        {"then XDG_DATA_HOME", nullptr, nullptr, "/xdg", "/home/p", "/xdg/gremble-trap"},
        {"empty GREMBLE_DATA_DIR counts as unset", nullptr, "", "/xdg", "/home/p", "/xdg/gremble-trap"},
        {"then HOME", nullptr, nullptr, nullptr, "/home/p", "/home/p/.local/share/gremble-trap"},
        {"empty XDG_DATA_HOME counts as unset", nullptr, nullptr, "", "/home/p",
         "/home/p/.local/share/gremble-trap"},
        {"relative XDG_DATA_HOME is ignored", nullptr, nullptr, "rel/xdg", "/home/p",
         "/home/p/.local/share/gremble-trap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made inside the loop, so the real environment is back before the next case, even HOME.
        ScopedEnv gremble("GREMBLE_DATA_DIR", c.grembleDataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        // An empty path means no override, so the environment variables decide.
        PreferencesStore::SetDataDirectory(c.dataDirOverride ? fs::path(c.dataDirOverride) : fs::path());
        EXPECT_EQ(PreferencesStore::DataDirectory(), c.expected);
    }
}

TEST_F(PreferencesStoreTest, DefaultStoreUsesTheDataDirectory) {
    // Takes effect because TearDown cleared any override, which would win over this variable.
    ScopedEnv gremble("GREMBLE_DATA_DIR", dir_.c_str());
    EXPECT_EQ(PreferencesStore::Default().File(), dir_ / "preferences.json");
}

// A child process saves two large contents in turn, as fast as it can; it is killed at random moments,
// and each time the file must hold exactly one of the two contents, never a mix, a prefix or nothing.
TEST_F(PreferencesStoreTest, SaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    // Hundreds of keys and about 100 KB, so a save takes many microseconds of writing.
    auto fill = [](PreferencesStore& store, char tag) {
        // 400 texts of 200 characters make 80,000 bytes before keys and numbers. 'A' is 65 and 'B'
        // is 66, so the numbers run from 65000 and from 66000: all have five digits, both files
        // have the same length, and only comparing the text tells them apart.
        for (int i = 0; i < 400; ++i) {
            store.SetString(fmt::format("text{:03}", i), std::string(200, tag));
            store.SetInt(fmt::format("number{:03}", i), tag * 1000 + i);
        }
    };
    // Both stores open before anything is saved, so each starts empty and holds just its own
    // content.
    PreferencesStore contentA(File());
    PreferencesStore contentB(File());
    fill(contentA, 'A');
    fill(contentB, 'B');
    // Real saves provide the two texts to compare with. A is saved last, so the file holds A when
    // the first child starts by saving B.
    ASSERT_TRUE(contentB.Save());
    const std::string textB = ReadText(File());
    ASSERT_TRUE(contentA.Save());
    const std::string textA = ReadText(File());

    // Printed with a failure, so the same delays can be tried again, though the moment a kill
    // lands still depends on scheduling.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(fmt::format("seed {}", seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(1, 3000);
    for (int round = 0; round < 200; ++round) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(started[0]);
            ::alarm(30);  // never outlives a parent that stopped before killing it
            // Even rounds save B and odd ones A, so successive saves always change the file. The
            // byte is sent once, after the first save.
            for (int i = 0;; ++i) {
                (i % 2 ? contentA : contentB).Save();
                if (i == 0) {
                    [[maybe_unused]] ssize_t n = ::write(started[1], "s", 1);
                }
            }
        }
        ::close(started[1]);
        // Wait for the first save to end, so every kill lands in the saving loop, not in its start-up.
        char byte;
        // The parent has closed its own writing end, so if the child dies early this returns 0
        // instead of blocking forever.
        ssize_t got = ::read(started[0], &byte, 1);
        ::close(started[0]);
        ::usleep(useconds_t(delayMicros(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Checked after the kill and the wait, so a failure here leaves no child running.
        ASSERT_EQ(got, 1) << "the saving child died before its first save";

        // The child has been reaped, so nothing writes to the file while it is read.
        const std::string text = ReadText(File());
        ASSERT_TRUE(text == textA || text == textB)
            << "after kill " << round << " the file holds " << text.size() << " bytes, expected "
            << textA.size();
    }
}

}  // namespace
}  // namespace engine
