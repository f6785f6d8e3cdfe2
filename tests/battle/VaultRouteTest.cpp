// The vault stage played headless by the developer's stage runner: its archers shoot the knight,
// the warden waits for him, shows his panel, changes phase as his health falls and casts each
// phase's skill, the enemies' casts and their hits are logged, the scripted drop is collected and
// the chest ends the route; a seeded run replays to the same digest.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/Json.h"
#include "game/playerdata/Crypto.h"
#include "game/playerdata/SaveSlot.h"
#include "support/EngineFixture.h"
#include "support/GameRun.h"

namespace {

using VaultRun = testing_support::GameRun;

VaultRun PlayVault() {
    // The vault lies in the second world: the knight comes with the points a player has spent by
    // then. The warden casts right after his own blows, so a phase skill lands only when the
    // knight's knockback has ended; this seed's fight has such a cast.
    return testing_support::RunHeadlessGame(
        SATCHELIER_EXE, "--seed 3 --play-stage \"Misty Marsh/4-5\"", testing_support::DeveloperSettings(true),
        "satchelier-vault", [](const std::string& dir) {
            SaveSlot slot;
            slot.level = 12;
            slot.VIT = 24;
            const auto text = Crypto::EncryptStringAES(engine::ToJson(slot), Crypto::SavePassword());
            if (text)
                std::ofstream(dir + "/" + SaveSlot::FILE_NAME + "_mess.json", std::ios::binary) << *text;
        });
}

bool Any(const VaultRun& run, const std::string& kind,
         const std::function<bool(const nlohmann::json&)>& pick) {
    return std::any_of(run.events.begin(), run.events.end(), [&](const nlohmann::json& e) {
        return e.is_object() && e.value("event", "") == kind && pick(e);
    });
}

// The save is written with the engine running (its records need the runtime).
class VaultRoute : public testing_support::EngineFixture {};

TEST_F(VaultRoute, TheVaultPlaysToItsEndAndReplays) {
    const VaultRun a = PlayVault();
    const VaultRun b = PlayVault();
    ASSERT_FALSE(a.events.empty()) << "see " << a.dir << "/out.txt";
    EXPECT_EQ(a.code, 0) << "see " << a.dir << "/out.txt";
    ASSERT_EQ(a.events.back().value("event", ""), "digest") << "see " << a.dir << "/out.txt";
    EXPECT_EQ(a.events.back().value("result", ""), "ended");
    EXPECT_EQ(a.events.back().value("md5", "a"), b.events.back().value("md5", "b"))
        << "see " << a.dir << " and " << b.dir;

    EXPECT_TRUE(Any(a, "blow", [](const auto& e) {
        return e.value("victim", "") == "Knight" && e.value("ranged", false);
    })) << "the archers' shots reach the knight";
    EXPECT_TRUE(
        Any(a, "spawn", [](const auto& e) { return e.value("enemy", "").rfind("Cinder Warden", 0) == 0; }));
    EXPECT_TRUE(Any(a, "enemy_state", [](const auto& e) {
        return e.value("enemy", "").rfind("Cinder Warden", 0) == 0 && e.value("state", -1) == 3;
    })) << "the warden is defeated";
    EXPECT_TRUE(Any(a, "loot", [](const auto& e) { return !e.value("items", "").empty(); }))
        << "the scripted drop flew to the knight";
    EXPECT_TRUE(Any(a, "battle_state", [](const auto& e) { return e.value("state", -1) >= 3; }))
        << "the chest ends the route with the result";

    // The warden's panel opens, his two phases start in order as his health falls, each switches
    // its skillbook on, and the panel closes after he falls.
    auto at = [&](const std::string& kind, const std::function<bool(const nlohmann::json&)>& pick) {
        const auto it = std::find_if(a.events.begin(), a.events.end(), [&](const nlohmann::json& e) {
            return e.is_object() && e.value("event", "") == kind && pick(e);
        });
        return it == a.events.end() ? -1 : static_cast<int>(it - a.events.begin());
    };
    const int panelOn = at("boss_panel", [](const auto& e) { return e.value("shown", false); });
    const int guard = at("boss_phase", [](const auto& e) { return e.value("phase", "") == "guard"; });
    const int fury = at("boss_phase", [](const auto& e) { return e.value("phase", "") == "fury"; });
    const int guardCast = at("cast", [](const auto& e) { return e.value("skill", "") == "phase_guard"; });
    const int furyCast = at("cast", [](const auto& e) { return e.value("skill", "") == "phase_fury"; });
    ASSERT_GE(panelOn, 0) << "see " << a.dir << "/out.txt";
    ASSERT_GE(guard, 0);
    ASSERT_GE(fury, 0);
    EXPECT_LT(panelOn, guard);
    EXPECT_LT(guard, guardCast) << "a phase's skillbook stays off until its phase";
    EXPECT_LT(guard, fury);
    EXPECT_LT(fury, furyCast);
    EXPECT_GT(a.events[static_cast<std::size_t>(guard)].value("hp", 0.0),
              a.events[static_cast<std::size_t>(fury)].value("hp", 0.0));
    const int lastPanel = [&] {
        int last = -1;
        for (std::size_t i = 0; i < a.events.size(); ++i)
            if (a.events[i].is_object() && a.events[i].value("event", "") == "boss_panel")
                last = static_cast<int>(i);
        return last;
    }();
    ASSERT_GE(lastPanel, 0);
    EXPECT_FALSE(a.events[static_cast<std::size_t>(lastPanel)].value("shown", true))
        << "closed after he falls";

    // The casts of the shooting variants, and hits of those skills on the knight.
    for (const char* kind : {"RangeSkillbook", "MultiRangeSkillbook"})
        EXPECT_TRUE(Any(a, "cast", [&](const auto& e) { return e.value("kind", "") == kind; })) << kind;
    EXPECT_TRUE(Any(a, "skill_hit", [](const auto& e) {
        return e.value("victim", "") == "Knight" && e.value("skill", "") == "triple_volley";
    }));
    EXPECT_TRUE(Any(a, "skill_hit", [](const auto& e) { return e.value("attacker", "") == "Cinder Warden"; }))
        << "a phase skill reaches the knight";
    EXPECT_FALSE(Any(a, "skill_hit", [](const auto& e) {
        return e.value("victim", "") == e.value("attacker", "");
    })) << "no caster strikes himself";
}

}  // namespace
