// The blow's record and the six-stage chains every unit fires: one record shared in a fixed stage
// order, so a change made early is seen by every later listener, and a clone stands apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/IUnitWithHealth.h"
#include "game/battle/IUnitWithWeapon.h"
#include "support/EngineFixture.h"

namespace {

/// A unit with only the chains, recording which stage saw which damage.
class ChainUnit final : public IUnitWithHealth, public IUnitWithWeapon {
  public:
    // The interfaces demand these overrides. Nothing in the cases depends on their results, since
    // the chains are fired directly with a hand-made record.
    float GetHp() override { return 0.0f; }
    float GetMaxHp() override { return 0.0f; }
    void DecrementHP(DamageInfo&) override {}
    bool IsEventHappening() override { return false; }
    float GetWeaponDamage() override { return 0.0f; }
};

class CombatRecordsTest : public testing_support::EngineFixture {};

TEST_F(CombatRecordsTest, ACloneIsIndependentAndOnlyBlockableStartsTrue) {
    DamageInfo blow;
    EXPECT_TRUE(blow.blockable);
    EXPECT_FALSE(blow.accuracyPass || blow.isCritical || blow.isDodged || blow.isReturnDmg ||
                 blow.isRangeAtk);
    // Both fields are set before Clone, so the copy must carry them. Writing 3 to the copy
    // afterwards has to leave the source at 12, which rules out a shared record.
    blow.damage = 12.0f;
    blow.isCritical = true;
    auto copy = blow.Clone();
    copy->damage = 3.0f;
    EXPECT_FLOAT_EQ(blow.damage, 12.0f);
    EXPECT_TRUE(copy->isCritical);
}

// One unit serves the three chains. The damage is written next to the stage number, so a single
// string proves both the order and the value that stage saw.
TEST_F(CombatRecordsTest, EveryChainRunsItsSixStagesInOrderOverOneRecord) {
    ChainUnit unit;
    std::vector<std::string> seen;
    using Stage = engine::Event<DamageInfo&>;
    // The name is captured by value because the parameter is gone when the listener runs; seen is
    // captured by reference and outlives the listeners' use. The cast to int turns 20.0 into the
    // plain text "20".
    auto record = [&](Stage& stage, std::string name) {
        stage.AddListener(nullptr, [&seen, name](DamageInfo& d) {
            seen.push_back(name + ":" + std::to_string(int(d.damage)));
        });
    };
    // The stages are listed in the order in which they must run, and fire is a plain function
    // pointer, which the lambdas below convert to because they capture nothing.
    struct Chain {
        std::vector<Stage*> stages;
        void (*fire)(ChainUnit&, DamageInfo&);
    };
    const Chain chains[] = {
        {{&unit.OnPreReceivedDamageEventHandler, &unit.OnReceivedDamageEventHandler,
          &unit.OnPostReceivedDamageEventHandler, &unit.OnSkillPreReceivedDamageEventHandler,
          &unit.OnSkillReceivedDamageEventHandler, &unit.OnSkillPostReceivedDamageEventHandler},
         [](ChainUnit& u, DamageInfo& d) { u.FireReceivedDamage(d); }},
        {{&unit.OnPreBeforeReceivedDamageEventHandler, &unit.OnBeforeReceivedDamageEventHandler,
          &unit.OnPostBeforeReceivedDamageEventHandler, &unit.OnSkillPreBeforeReceivedDamageEventHandler,
          &unit.OnSkillBeforeReceivedDamageEventHandler, &unit.OnSkillPostBeforeReceivedDamageEventHandler},
         [](ChainUnit& u, DamageInfo& d) { u.FireBeforeReceivedDamage(d); }},
        {{&unit.OnPreAttackOpponentEventHandler, &unit.OnAttackOpponentEventHandler,
          &unit.OnPostAttackOpponentEventHandler, &unit.OnSkillPreAttackOpponentEventHandler,
          &unit.OnSkillAttackOpponentEventHandler, &unit.OnSkillPostAttackOpponentEventHandler},
         [](ChainUnit& u, DamageInfo& d) { u.FireAttackOpponent(d); }},
    };
    for (const Chain& chain : chains) {
        // Listeners stay on the unit between rounds, but the chains have separate events, so
        // emptying the list is enough to start the next one.
        seen.clear();
        // Added last stage first, so only the fixed order can put them right.
        for (int i = 5; i >= 1; --i) record(*chain.stages[static_cast<std::size_t>(i)], std::to_string(i));
        // The halving listener joins stage 0 ahead of that stage's recorder, and listeners of one
        // stage run in the order they were added. So 40 is already 20 when "0:20" is written; the
        // other way round it would read "0:40".
        chain.stages[0]->AddListener(nullptr, [](DamageInfo& d) { d.damage /= 2.0f; });
        record(*chain.stages[0], "0");
        DamageInfo blow;
        blow.damage = 40.0f;
        chain.fire(unit, blow);
        EXPECT_EQ(seen, (std::vector<std::string>{"0:20", "1:20", "2:20", "3:20", "4:20", "5:20"}));
        EXPECT_FLOAT_EQ(blow.damage, 20.0f) << "the caller's record carries the change";
    }
}

}  // namespace
