// The developer's stage runner, as the executable runs it: a seeded run prints the same events
// and digest twice, a route past its bound ends with the watchdog's line and a failure code, and
// the option is refused while the developer setting is off. The road run plays a fresh game from
// start-up through the town's Go and a stage back to the town's save, and every sound it asks for
// is in the sound table with its file shipped. A ring stage whose enemies
// cast their skills logs each cast and the hits of those skills, and replays.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <set>

#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/ScHelperSave.h"
#include "support/BuildPaths.h"
#include "support/EngineFixture.h"
#include "support/GameRun.h"

namespace {

using StageRun = testing_support::GameRun;

StageRun RunGame(const std::string& args, bool developer) {
    return testing_support::RunHeadlessGame(
        SATCHELIER_EXE, args, testing_support::DeveloperSettings(developer), "satchelier-play-stage");
}

StageRun PlayStage(const std::string& extra, bool developer = true) {
    return RunGame("--seed 5 --play-stage 1-1 " + extra, developer);
}

const nlohmann::json* First(const StageRun& run, const std::string& kind) {
    for (const auto& e : run.events)
        if (e.is_object() && e.value("event", "") == kind) return &e;
    return nullptr;
}

std::vector<std::string> Kinds(const StageRun& run) {
    std::vector<std::string> out;
    for (const auto& e : run.events)
        if (e.is_object()) out.push_back(e.value("event", ""));
    return out;
}

bool Has(const StageRun& run, const std::string& kind) {
    const auto kinds = Kinds(run);
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

/// The ids the run's closing audio line names; each must be in the shipped table with its file.
std::vector<std::string> ExpectEverySoundShips(const StageRun& run) {
    const std::string lead = "ids played (";
    const auto line = std::find_if(run.log.begin(), run.log.end(), [&](const std::string& l) {
        return l.find("Audio: ") != std::string::npos;
    });
    if (line == run.log.end()) {
        ADD_FAILURE() << "no audio line; see " << run.dir << "/log.txt";
        return {};
    }
    EXPECT_NE(line->find("none missing"), std::string::npos) << *line;
    const std::size_t from = line->find(lead);
    const std::size_t to = line->rfind("); ");
    if (from == std::string::npos || to == std::string::npos || to < from) {
        ADD_FAILURE() << *line;
        return {};
    }
    std::vector<std::string> ids;
    const std::string list = line->substr(from + lead.size(), to - from - lead.size());
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(", ", at), list.size());
        if (comma > at) ids.push_back(list.substr(at, comma - at));
        at = comma + 2;
    }
    const std::string sounds = testing_support::SourceContentDir() + "/sc_resources/Sounds";
    std::ifstream file(sounds + "/sounds.json");
    const nlohmann::json table = nlohmann::json::parse(file, nullptr, false);
    for (const std::string& id : ids) {
        if (!table.contains(id)) {
            ADD_FAILURE() << id << " is not in the sound table";
            continue;
        }
        const std::string name = table[id].value("file", "");
        EXPECT_TRUE(std::filesystem::exists(sounds + "/" + name))
            << id << " plays " << name << ", not shipped";
    }
    return ids;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(PlayStageRun, ASeededStageReplaysToTheSameDigest) {
    const StageRun a = PlayStage("");
    const StageRun b = PlayStage("");
    ASSERT_FALSE(a.events.empty()) << "see " << a.dir << "/out.txt";
    ASSERT_EQ(a.events.back().value("event", ""), "digest") << "see " << a.dir << "/out.txt";
    EXPECT_EQ(a.code, 0) << "the knight clears the first stage; see " << a.dir << "/out.txt";
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.events.back().value("md5", "a"), b.events.back().value("md5", "b"))
        << "see " << a.dir << " and " << b.dir;
    // What a run shows: the stage starting, the fight's states and the enemies it spawned.
    EXPECT_EQ(a.events.front().value("event", ""), "start");
    EXPECT_TRUE(Has(a, "battle_state"));
    EXPECT_TRUE(Has(a, "spawn"));
    EXPECT_TRUE(Has(a, "script"));
    EXPECT_TRUE(Has(a, "blow"));
    EXPECT_TRUE(Has(a, "kills"));
    EXPECT_EQ(a.events.back().value("result", ""), "ended");
}

// A fixture only for reading the save: its cipher comes from the engine's settings.
using PlayRoadRun = testing_support::EngineFixture;

TEST_F(PlayRoadRun, AFreshGameGoesFromTheTownThroughAStageToTheTownsSave) {
    // No developer setting: the road is what a player plays.
    const StageRun a = RunGame("--seed 3 --play-road", false);
    const StageRun b = RunGame("--seed 3 --play-road", false);
    ASSERT_FALSE(a.events.empty()) << "see " << a.dir << "/out.txt";
    EXPECT_EQ(a.code, 0) << "see " << a.dir << "/out.txt";
    EXPECT_EQ(a.events.back().value("event", ""), "digest");
    EXPECT_EQ(a.events.back().value("result", ""), "ended");
    EXPECT_EQ(a.events.back().value("md5", "a"), b.events.back().value("md5", "b"))
        << "see " << a.dir << " and " << b.dir;

    // The town's side: it starts in the town, a player's Go leads to the stage, the save follows.
    const nlohmann::json* road = First(a, "road");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->value("from", ""), "town");
    const auto kinds = Kinds(a);
    const auto go = std::find_if(a.events.begin(), a.events.end(), [](const nlohmann::json& e) {
        return e.value("event", "") == "press" && e.value("on", "") == "go";
    });
    const auto start = std::find(kinds.begin(), kinds.end(), "start");
    const auto saved = std::find(kinds.begin(), kinds.end(), "town_save");
    ASSERT_NE(go, a.events.end());
    ASSERT_NE(start, kinds.end());
    ASSERT_NE(saved, kinds.end());
    EXPECT_LT(go - a.events.begin(), start - kinds.begin());
    EXPECT_LT(start, saved);
    EXPECT_TRUE(Has(a, "kills"));

    // The stage it played stands complete in the slot written to the data folder.
    const nlohmann::json* started = First(a, "start");
    std::ifstream file(a.dir + "/" + SaveSlot::FILE_NAME + "_mess.json", std::ios::binary);
    ASSERT_TRUE(file) << "no save in " << a.dir;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::shared_ptr<SaveSlot> slot = ScHelper::FromEncryptedJson<SaveSlot>(text);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->StageIsComplete(started->value("route", -1), started->value("index", -1)));

    // The result was pressed through as a player does, so the route's experience is kept.
    EXPECT_GT(slot->exp + slot->level, 1) << "see " << a.dir << "/out.txt";
    const bool expSaved = std::any_of(a.events.begin(), a.events.end(), [](const nlohmann::json& e) {
        return e.value("event", "") == "save" &&
               (e.value("field", "") == "exp" || e.value("field", "") == "level");
    });
    EXPECT_TRUE(expSaved) << "no experience or level among the save's changes; see " << a.dir << "/out.txt";
    const bool resultPressed = std::any_of(a.events.begin(), a.events.end(), [](const nlohmann::json& e) {
        return e.value("event", "") == "press" && e.value("on", "") == "result" &&
               e.value("element", "").find("Result Panel") != std::string::npos;
    });
    EXPECT_TRUE(resultPressed) << "the result panel's buttons were not tapped; see " << a.dir << "/out.txt";

    // Heard along the way: the town's and the battle's music, taps, the fight and the result.
    const std::vector<std::string> heard = ExpectEverySoundShips(a);
    for (const char* id : {"music_town_pompon", "music_battle_pompon", "SFX_ui_tap", "SFX_Level_Start",
                           "SFX_player_attack_melee_1", "SFX_ui_result_pre_good"})
        EXPECT_TRUE(Contains(heard, id)) << id << " was not played; see " << a.dir << "/log.txt";
}

TEST(PlayStageRun, EnemySkillCastsAndTheirHitsAreLoggedAndReplay) {
    // A ring stage no world lists: archers' volleys, wisps' needle bursts, the chief's bash.
    const StageRun a = RunGame("--seed 5 --play-stage \"Lantern Ring/12-2\"", true);
    const StageRun b = RunGame("--seed 5 --play-stage \"Lantern Ring/12-2\"", true);
    ASSERT_FALSE(a.events.empty()) << "see " << a.dir << "/out.txt";
    // The knight falls here: the defeat's result panel lies over the curtain and takes the taps.
    EXPECT_EQ(a.code, 0) << a.events.back().value("result", "") << "; see " << a.dir << "/out.txt";
    ASSERT_EQ(a.events.back().value("event", ""), "digest");
    EXPECT_EQ(a.events.back().value("md5", "a"), b.events.back().value("md5", "b"))
        << "see " << a.dir << " and " << b.dir;

    std::set<std::string> kinds;
    std::set<std::pair<std::string, std::string>> cast;  // caster, skill
    int hits = 0;
    for (const auto& e : a.events) {
        if (!e.is_object()) continue;
        const std::string kind = e.value("event", "");
        if (kind == "cast") {
            kinds.insert(e.value("kind", ""));
            const std::string enemy = e.value("enemy", "");
            cast.emplace(enemy.substr(0, enemy.find('#')), e.value("skill", ""));
        } else if (kind == "skill_hit") {
            ++hits;
            EXPECT_EQ(e.value("victim", ""), "Knight") << e.dump();
            EXPECT_TRUE(cast.count({e.value("attacker", ""), e.value("skill", "")}))
                << "a hit follows its skill's cast: " << e.dump();
        }
    }
    EXPECT_TRUE(kinds.count("MultiRangeSkillbook")) << "see " << a.dir << "/out.txt";
    EXPECT_TRUE(kinds.count("RapidFireSkillbook"));
    EXPECT_GT(hits, 0);
    ExpectEverySoundShips(a);
}

// The drake's powder bombs fly from a pooled template of their own kind and land on the knight.
TEST(PlayStageRun, TheDrakesPowderBombsLand) {
    const StageRun run = RunGame("--seed 5 --play-stage 10-4", true);
    ASSERT_FALSE(run.events.empty()) << "see " << run.dir << "/out.txt";
    int hits = 0;
    for (const auto& e : run.events)
        if (e.is_object() && e.value("event", "") == "skill_hit" && e.value("skill", "") == "powder_bombs")
            ++hits;
    EXPECT_GT(hits, 0) << "see " << run.dir << "/out.txt";
}

TEST(PlayStageRun, ARoutePastItsBoundEndsWithTheWatchdog) {
    const StageRun run = PlayStage("--seconds 8");
    EXPECT_EQ(run.code, 3) << "see " << run.dir << "/out.txt";
    const auto dogAt = std::find_if(run.events.begin(), run.events.end(), [](const nlohmann::json& e) {
        return e.value("event", "") == "watchdog";
    });
    ASSERT_NE(dogAt, run.events.end()) << "see " << run.dir << "/out.txt";
    const nlohmann::json& dog = *dogAt;
    EXPECT_EQ(dog.value("areaCount", -9), 0);
    EXPECT_GE(dog.value("batchCount", -9), 0);
    EXPECT_FALSE(dog.value("waitsFor", "").empty());
    EXPECT_EQ(run.events.back().value("result", ""), "watchdog");
}

TEST(PlayStageRun, FinalAndHardRunsAreFoundByTheirNames) {
    for (const std::string name : {"Floret Lane FINAL", "Floret Lane/Floret Lane HARD"}) {
        // A short bound: only the run's start matters here.
        const StageRun run = RunGame("--seed 5 --seconds 3 --play-stage \"" + name + "\"", true);
        const nlohmann::json* start = First(run, "start");
        ASSERT_NE(start, nullptr) << name << ": see " << run.dir << "/out.txt";
        EXPECT_EQ(start->value("stage", ""), name);
        EXPECT_NE(run.events.back().value("result", ""), "no stage") << name;
    }
}

TEST(PlayStageRun, AnUnknownStageIsRefusedBeforeStartUp) {
    const StageRun run = RunGame("--seed 5 --play-stage 99-9", true);
    EXPECT_EQ(run.code, 2) << "see " << run.dir;
    ASSERT_FALSE(run.events.empty()) << "see " << run.dir << "/out.txt";
    EXPECT_EQ(run.events.back().value("result", ""), "no stage");
    const bool started = std::any_of(run.log.begin(), run.log.end(), [](const std::string& line) {
        return line.find("Scene FirstScene loaded") != std::string::npos;
    });
    EXPECT_FALSE(started) << "the game started up before the name was checked; see " << run.dir << "/log.txt";
}

TEST(PlayStageRun, IsRefusedWithoutTheDeveloperSetting) {
    const StageRun run = PlayStage("--seconds 8", false);
    EXPECT_NE(run.code, 0);
    EXPECT_TRUE(run.events.empty());
}

}  // namespace
