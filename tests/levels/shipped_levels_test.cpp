// The 20 shipped levels played through the real binary at the game's own step: every recorded
// solution wins as its committed report says, a naive run dies in every level, and clean runs keep
// to the levels' length rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_gremble.h"

using replay_test::ReadFile;
using replay_test::RunGremble;

namespace {

// The median in the solutions test averages the two middle times, which relies on this count being
// even, and the spike limit is an integer quarter of it (20 / 4 = 5).
constexpr int kLevels = 20;
const std::string kLevelSolutions = replay_test::kSolutions + "Level/";

class ShippedLevels : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test builds paths on an empty
    // scratch directory.
    void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }

    // Plays level n headless with the script, in a fresh store; the report's JSON.
    nlohmann::json Play(int n, const std::string& script, int& status) {
        const auto report = dir_ / "report.json";
        // One test plays many levels in the same scratch directory, so the store of the previous
        // play has to go before each run.
        std::filesystem::remove_all(dir_ / "data");
        const auto o = RunGremble("--headless --level " + std::to_string(n) + " --inputs " + script + " --report " +
                                      report.string() + " --data-dir " + (dir_ / "data").string(),
                                  dir_);
        status = o.status;
        // The failure is recorded with the game's stderr but does not return, so the caller still
        // receives a value and checks it itself.
        if (o.status == 3) ADD_FAILURE() << o.err;
        // With exceptions turned off, text that is not JSON gives a discarded value, for which
        // is_object() is false. Callers must assert is_object() before they index the result.
        return nlohmann::json::parse(ReadFile(report), nullptr, false);
    }

    // Must stay declared before dir_: members are initialised in declaration order, and dir_ is a
    // reference obtained from this object.
    replay_test::ScratchDir scratch_;
    const std::filesystem::path& dir_ = scratch_.path();
};

// The level's template file, parsed (discarded when it is not JSON).
nlohmann::json LevelFile(int n) {
    return nlohmann::json::parse(
        ReadFile(GREMBLE_SOURCE_DIR "/content/resources/Level/Level_" + std::to_string(n) + ".json"), nullptr, false);
}

// The opening stretch of a level, in world units from the spawn.
constexpr double kOpening = 7;

// Finds the object whose id is "character" and returns the x of its position. The level must be an
// object with an "objects" array, because operator[] on a const json does not handle a missing
// key.
double SpawnX(const nlohmann::json& level) {
    for (const auto& o : level["objects"])
        if (o.value("id", "") == "character") return o["position"][0].get<double>();
    // This failure is not fatal: the caller goes on with a spawn of 0, and the test is already
    // marked as failed.
    ADD_FAILURE() << "no character in the level";
    return 0;
}

// A player who has not looked: right held all the way, jump pressed (for 3 frames) every 0.5 s.
std::string NaiveScript() {
    std::string s = "1 right down\n";
    // Jumps start at frames 30, 60 and so on up to 3570, each released three frames later (30
    // down, 33 up), so the lines come out in rising frame order. The 30 frames stand for 0.5 s,
    // which means 60 frames per second.
    for (int frame = 30; frame < 3600; frame += 30)
        s += std::to_string(frame) + " jump down\n" + std::to_string(frame + 3) + " jump up\n";
    return s;
}

}  // namespace

TEST_F(ShippedLevels, EveryRecordedSolutionWinsAsItsCommittedReportSays) {
    std::vector<double> seconds;
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const std::string base = kLevelSolutions + "Level_" + std::to_string(n);
        int status = -1;
        const auto played = Play(n, base + ".txt", status);
        // An unreadable report ends the whole test here, while the EXPECT checks below let the
        // remaining levels still be played and reported.
        ASSERT_TRUE(played.is_object());
        EXPECT_EQ(status, 0);
        EXPECT_EQ(played["result"], "win") << "at " << played["position"].dump() << ", frame " << played["frames"];
        const auto committed = nlohmann::json::parse(ReadFile(base + ".json"), nullptr, false);
        ASSERT_TRUE(committed.is_object()) << "no report committed beside the solution";
        EXPECT_EQ(committed["level"], "Level/Level_" + std::to_string(n));
        EXPECT_EQ(committed["result"], "win");
        // The whole finish value is compared as JSON, not only its time, so any difference from
        // the recorded run fails.
        EXPECT_EQ(committed["finish"], played["finish"]) << "the level changed: record its solution again";
        // Runs without a finish object are left out here; the size check after the loop notices
        // that they are missing.
        if (played["finish"].is_object()) seconds.push_back(played["finish"]["time"].get<double>());
    }
    // A clean run is short: 8 to 40 s of game time each, the middle one 15 to 25 s.
    for (double s : seconds) {
        EXPECT_GE(s, 8.0);
        EXPECT_LE(s, 40.0);
    }
    // Has to be fatal and come before the median, which indexes the vector by kLevels rather than
    // by its real size.
    ASSERT_EQ(seconds.size(), std::size_t(kLevels));
    std::sort(seconds.begin(), seconds.end());
    // With 20 sorted times this is the mean of indices 9 and 10, the tenth and eleventh values.
    const double median = (seconds[kLevels / 2 - 1] + seconds[kLevels / 2]) / 2;
    EXPECT_GE(median, 15.0);
    EXPECT_LE(median, 25.0);
}

TEST_F(ShippedLevels, ANaiveRunDiesAtEachLevelsOwnTrap) {
    // Past the opening stretch, so the level's own idea, not a spike by the spawn, stops it.
    const auto script = dir_ / "naive.txt";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the first play reads it.
    std::ofstream(script) << NaiveScript();
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        int status = -1;
        const auto played = Play(n, script.string(), status);
        ASSERT_TRUE(played.is_object());
        EXPECT_EQ(played["result"], "death") << "at " << played["position"].dump() << ", frame " << played["frames"];
        EXPECT_EQ(played["deaths"], 1);
        // With a spawn at x = -2, the death has to lie beyond x = 5.
        EXPECT_GT(played["position"]["x"].get<double>(), SpawnX(LevelFile(n)) + kOpening)
            << "the naive run dies in the opening stretch";
    }
}

TEST_F(ShippedLevels, AtMostAQuarterOfTheLevelsOpenWithASpike) {
    std::vector<int> opening;
    for (int n = 1; n <= kLevels; ++n) {
        const auto level = LevelFile(n);
        ASSERT_TRUE(level.is_object()) << "level " << n;
        const double spawn = SpawnX(level);
        for (const auto& o : level["objects"]) {
            bool kills = false;
            for (const auto& c : o.value("components", nlohmann::json::array())) kills |= c["type"] == "Trap.ActionDie";
            // Compares the object's position, not its edge. The difference is signed, so a killing
            // object left of the spawn counts as well. The kill zone is exempt because it lies
            // under the level.
            if (kills && o.value("id", "") != "kill_zone" && o["position"][0].get<double>() - spawn < kOpening) {
                opening.push_back(n);
                // One such object is enough; leaving the loop keeps a level from being counted
                // twice.
                break;
            }
        }
    }
    EXPECT_LE(opening.size(), std::size_t(kLevels / 4)) << ::testing::PrintToString(opening);
}

TEST_F(ShippedLevels, EveryLevelIsClosedByWallsAndAKillZoneBelow) {
    // Walking left from the start meets the left wall and stays there, alive.
    const auto left = dir_ / "left.txt";
    std::ofstream(left) << "1 left down\n";
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        // No report file is asked for, so the result is read from the program's standard output.
        const auto o = RunGremble("--headless --level " + std::to_string(n) + " --inputs " + left.string() +
                                      " --frames 240",
                                  dir_);
        EXPECT_EQ(o.status, 2) << "neither a win nor a death: " << o.out;
        const auto j = nlohmann::json::parse(o.out, nullptr, false);
        ASSERT_TRUE(j.is_object());
        EXPECT_GT(j["position"]["y"].get<double>(), 0) << "still on the ground by the wall";

        // Below everything, from wall to wall, a zone that kills.
        const auto level = LevelFile(n);
        ASSERT_TRUE(level.is_object());
        std::map<std::string, nlohmann::json> byId;
        // Objects without an id all share the empty key and overwrite one another; only the named
        // ones are looked up below.
        for (const auto& o : level["objects"]) byId[o.value("id", "")] = o;
        // Checked before the lookups, since operator[] on the map would quietly add a null entry
        // for a missing id.
        ASSERT_TRUE(byId.count("wall_left") && byId.count("wall_right") && byId.count("kill_zone"));
        const auto& zone = byId["kill_zone"];
        bool kills = false, trigger = false;
        double zoneWidth = 0;
        for (const auto& c : zone["components"]) {
            kills |= c["type"] == "Trap.ActionDie";
            if (c["type"] == "BoxCollider") {
                trigger = c.value("isTrigger", false);
                zoneWidth = c["size"][0].get<double>();
            }
        }
        EXPECT_TRUE(kills && trigger);
        const double zoneX = zone["position"][0].get<double>();
        // The zone's position is taken as its centre: at x = 50 with a width of 200 it spans -50
        // to 150, and both walls' positions must fall within that.
        EXPECT_LE(zoneX - zoneWidth / 2, byId["wall_left"]["position"][0].get<double>());
        EXPECT_GE(zoneX + zoneWidth / 2, byId["wall_right"]["position"][0].get<double>());
        for (const auto& o : level["objects"]) {
            // Only objects placed directly under the level and not made from a template are
            // compared in height with the zone.
            if (!o.contains("template") && o.contains("position") && o.value("id", "") != "kill_zone" &&
                o.value("parent", "") == "@level") {
                EXPECT_GT(o["position"][1].get<double>(), zone["position"][1].get<double>()) << o.value("id", "");
            }
        }
    }
}

namespace {

// The trap kinds a level file uses, read from its trap components and what they act on.
std::set<std::string> TrapKinds(const nlohmann::json& level) {
    std::map<std::string, nlohmann::json> byId;
    for (const auto& o : level["objects"]) byId[o.value("id", "")] = o;
    auto has = [&](const std::string& ref, const char* type) {
        // Cuts the object id out of a reference: "@character/Core.Jump" gives "character". Without
        // a slash the rest of the string is taken. The reference must not be empty, as substr(1)
        // would throw.
        const auto it = byId.find(ref.substr(1, ref.find('/') - 1));
        if (it == byId.end()) return false;
        for (const auto& c : it->second.value("components", nlohmann::json::array()))
            if (c["type"] == type) return true;
        // A piece placed from a template need not list the component itself, so the matching
        // prefab name counts too.
        return it->second.value("template", "") == std::string("Prefabs/") + type;
    };
    std::set<std::string> kinds;
    for (const auto& o : level["objects"]) {
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            const std::string type = c["type"];
            const std::string container = c.value("container", "");
            if (type == "Trap.ActionMoveX" || type == "Trap.ActionMoveY" || type == "Trap.ActionMoveXY") {
                // What is moved decides before the direction does: a goal pushed sideways is "goal
                // moves", not "shoving wall".
                if (has(container, "Goal"))
                    kinds.insert("goal moves");
                else if (has(container, "Trap.FallingObject"))
                    kinds.insert("falling block");
                else
                    kinds.insert(type == "Trap.ActionMoveX" ? "shoving wall" : "floor drop or slide");
            }
            // rfind with position 0 tests for a prefix, so every action type starting with
            // Trap.ActionScale matches.
            if (type.rfind("Trap.ActionScale", 0) == 0) kinds.insert("grows or shrinks");
            if (type == "Trap.ActionRotate") kinds.insert("rotating piece");
            if (type == "Trap.ActionTeleport") kinds.insert("teleporter");
            if (type == "Trap.ActionReverseInput") kinds.insert("reverse zone");
            if (type == "Trap.FallingObject") kinds.insert("falling block");
            if (type == "Core.TriggerOnStay") kinds.insert("stay zone");
            // Each level must have a kill zone, so counting it would make "spikes" appear
            // everywhere.
            if (type == "Trap.ActionDie" && o.value("id", "") != "kill_zone") kinds.insert("spikes");
            if (type == "Core.Trigger") {
                // what a trigger starts: a bump when it fires from below, a vanishing piece unless
                // it only hides a reverse zone's cue
                bool reverses = false, hides = false, platform = false;
                // All actions are read before anything is decided, because a reversing action may
                // come after the deactivating one in the list.
                for (const auto& a : c["actions"]) {
                    const std::string ref = a;
                    reverses |= ref.find("Trap.ActionReverseInput") != std::string::npos;
                    hides |= ref.find("Trap.ActionDeactivate") != std::string::npos;
                    platform |= ref.find("Trap.ActionPlatform") != std::string::npos;
                }
                if (platform && c.value("isPlatform", false)) kinds.insert("hidden piece with bump");
                if (hides && !reverses) kinds.insert("deactivated piece");
            }
        }
    }
    return kinds;
}

}  // namespace

TEST_F(ShippedLevels, EveryTrapKindIsUsedInAtLeastTwoLevels) {
    std::map<std::string, std::vector<int>> levelsOf;
    for (int n = 1; n <= kLevels; ++n) {
        const auto level = LevelFile(n);
        ASSERT_TRUE(level.is_object()) << "level " << n;
        // TrapKinds returns a set, so a level adds its number once per kind however many such
        // traps it holds.
        for (const auto& kind : TrapKinds(level)) levelsOf[kind].push_back(n);
    }
    // These names must match the strings in TrapKinds exactly. An unknown or unused kind gets an
    // empty list from operator[] and fails with a count of 0.
    for (const char* kind : {"floor drop or slide", "shoving wall", "grows or shrinks", "hidden piece with bump",
                             "rotating piece", "teleporter", "reverse zone", "falling block", "spikes", "stay zone",
                             "goal moves", "deactivated piece"}) {
        SCOPED_TRACE(kind);
        EXPECT_GE(levelsOf[kind].size(), 2u);
    }
    // The last level combines the most.
    std::size_t most = 0;
    for (int n = 1; n < kLevels; ++n) {
        const auto level = LevelFile(n);
        most = std::max(most, TrapKinds(level).size());
    }
    const auto last = LevelFile(kLevels);
    // Strictly greater: if the richest of levels 1 to 19 uses 6 kinds, the last needs at least 7.
    EXPECT_GT(TrapKinds(last).size(), most);
}
