// Enemy spell rotations, boss phases, the boss panel and the dialogue flows a boss obeys, on the
// stepped clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/registry/Instantiate.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BossPhaseController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/EnemySpellController.h"
#include "game/battle/UIBossPanel.h"
#include "game/skills/BaseSkillbook.h"
#include "game/skills/SpellBook.h"
#include "tests/battle/BattleFixture.h"

namespace {

using Book = SpellBook::State;

// Each case starts with the long stage entered and the fight on; the cases then build their own
// enemies next to whatever the stage holds.
class EnemySpellsBoss : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        EnterStage(kLongStage);
        UntilFight();
    }

    /// An enemy whose child carries a rotation of n spell books of 1 s cooldown.
    EnemyController* Caster(int n, EnemySpellController** out) {
        auto* go = engine::GameObject::Create("Slime", battle->mainContainer->gameObject());
        go->setTag("Enemy");
        go->AddComponent<engine::SpriteRenderer>();
        auto* enemy = go->AddComponent<EnemyController>();
        // The rotation sits on a child of the enemy and the books on children of the rotation. It
        // starts when Spawn sets the enemy up, so the list has to be filled before that call.
        auto* spells = engine::GameObject::Create("Spells", go)->AddComponent<EnemySpellController>();
        for (int i = 0; i < n; ++i) {
            auto* book = engine::GameObject::Create("Book" + std::to_string(i), spells->gameObject())
                             ->AddComponent<SpellBook>();
            book->coolDown = 1.0f;
            spells->enemySpells.emplace_back(book);
        }
        *out = spells;
        // A fatal assertion cannot be used in a function that returns a value, so a wrong enemy is
        // recorded as a failure and the helper carries on.
        EXPECT_EQ(EnemyController::Spawn("Slime", 0), enemy);
        return enemy;
    }

    // The index is not checked, so it must lie within the number of books given to Caster.
    SpellBook* BookAt(EnemySpellController* s, int i) {
        return s->enemySpells[static_cast<std::size_t>(i)].get();
    }
};

TEST_F(EnemySpellsBoss, TheRotationStartsAtEnableAndWrapsBothWays) {
    EnemySpellController* spells = nullptr;
    Caster(3, &spells);
    EXPECT_EQ(spells->spellCount(), 0) << "started by the enemy's set-up";
    // The first book has already left Available, which means the set-up activated it and did not
    // merely select it.
    EXPECT_NE(BookAt(spells, 0)->CurState(), Book::Available);
    struct Case {
        int set;
        int expected;
    };
    // Leaving the range does not work as a remainder: with three books -1 goes to the last, index
    // 2, and 5 goes to the first, index 0, where 5 modulo 3 would give 2. An index inside the
    // range is kept.
    for (const Case c : {Case{-1, 2}, Case{5, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.set);
        spells->setSpellCount(c.set);
        EXPECT_EQ(spells->spellCount(), c.expected);
        EXPECT_EQ(spells->curSpell(), BookAt(spells, c.expected));
    }

    // The first caster is still out, so Spawn takes this second Slime. With one book the rotation
    // comes back to the same index, 0.
    EnemySpellController* single = nullptr;
    Caster(1, &single);
    single->setSpellCount(3);
    EXPECT_EQ(single->spellCount(), 0);
}

TEST_F(EnemySpellsBoss, EachBookBackToAvailableActivatesTheNextAndAKnockbackHoldsIt) {
    EnemySpellController* spells = nullptr;
    EnemyController* enemy = Caster(2, &spells);
    // The list opens with the index already running, so three observed changes give four entries.
    std::vector<int> order{spells->spellCount()};
    for (int i = 0; i < 3; ++i) {
        // Each wait ends when the index differs from the last one noted. The books cool down for 1
        // s, so the limit of 3 s is reached only if the rotation has stalled.
        StepUntil([&] { return spells->spellCount() != order.back(); }, 3.0);
        order.push_back(spells->spellCount());
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 0, 1}));

    // The book falls due during a knockback: it waits as the pending spell.
    enemy->setCurState(EnemyController::State::Knockback);
    // The index still moves on during the knockback; what is held back is the activation. The next
    // book is therefore current and pending at once, and remains Available.
    const int held = spells->spellCount();
    StepUntil([&] { return spells->spellCount() != held; }, 3.0);
    ASSERT_NE(spells->pendingSpell(), nullptr);
    EXPECT_EQ(spells->pendingSpell()->CurState(), Book::Available);
    // The enemy is put back to Run before the pending spell is called. The call then clears the
    // pending slot and activates the book, with no step of the clock between.
    enemy->setCurState(EnemyController::State::Run);
    spells->CallPendingSpell();
    EXPECT_EQ(spells->pendingSpell(), nullptr);
    EXPECT_NE(spells->curSpell()->CurState(), Book::Available);

    // Off: every book is ended at once.
    enemy->setEnabled(false);
    // Switching off the enemy reaches the rotation on its child object too, and the books are back
    // in Available without waiting for their cooldowns.
    EXPECT_FALSE(spells->enabled());
    EXPECT_EQ(BookAt(spells, 0)->CurState(), Book::Available);
    EXPECT_EQ(BookAt(spells, 1)->CurState(), Book::Available);
}

TEST_F(EnemySpellsBoss, PhasesStartOneACheckInOrderAndResetWhenSwitchedOn) {
    auto* go = engine::GameObject::Create("Slime", battle->mainContainer->gameObject());
    go->AddComponent<engine::SpriteRenderer>();
    auto* boss = go->AddComponent<EnemyController>();
    // The spawn gives the boss its stats, so it must come before GetMaxHp is read for the
    // thresholds.
    ASSERT_EQ(EnemyController::Spawn("Slime", 0), boss);
    const float max = boss->GetMaxHp();
    auto* phases = engine::GameObject::Create("Phases", go)->AddComponent<BossPhaseController>();
    // The controller stays off while its list is being filled, so that the switch-on below finds
    // the three phases and resets them together.
    phases->setEnabled(false);
    phases->boss = engine::Ref<EnemyController>(boss);
    std::vector<BaseSkillbook*> books;
    for (float share : {0.8f, 0.5f, 0.2f}) {
        auto* book = engine::GameObject::Create("Phase", go)->AddComponent<BaseSkillbook>();
        BossPhaseInfo info;
        info.skillbook = engine::Ref<BaseSkillbook>(book);
        // The threshold is an amount of health, not a share: for a maximum of 100 the three phases
        // would stand at 80, 50 and 20.
        info.bossHealths = share * max;
        phases->bossPhaseInfos.push_back(info);
        books.push_back(book);
    }
    phases->setEnabled(true);
    for (BaseSkillbook* b : books) EXPECT_FALSE(b->enableSkillbook) << "switched off by the reset";
    // A tenth of the health lies below the three thresholds at once. Even so one check starts one
    // phase, so the count of finished phases climbs 1, 2, 3.
    boss->charStats->setHP(0.1f * max);
    std::vector<int> started;
    for (int check = 0; check < 3; ++check) {
        phases->CheckPhases();
        int n = 0;
        // The flag is added up as 0 or 1, which turns the list into a number of phases done.
        for (const BossPhaseInfo& p : phases->bossPhaseInfos) n += p.isDones;
        started.push_back(n);
    }
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3}));
    for (BaseSkillbook* b : books) EXPECT_TRUE(b->enableSkillbook);
    // The health is still at a tenth, so switching the controller off and on must clear the old
    // flags and then start again with the first phase.
    phases->setEnabled(false);
    phases->setEnabled(true);
    // Reset, then its first check at once: only the first phase again.
    EXPECT_TRUE(phases->bossPhaseInfos[0].isDones);
    EXPECT_FALSE(phases->bossPhaseInfos[1].isDones);
    // Two phases are still due, and one scan starts one of them, so reaching the last takes more
    // than a single scan.
    for (int i = 0; i < 4; ++i) Step(kFrame);  // the scan runs on its own while on
    EXPECT_TRUE(phases->bossPhaseInfos[2].isDones);
}

TEST_F(EnemySpellsBoss, TheBossPanelShowsHealthAndClosesTwoSecondsAfterZero) {
    auto* panelGo = engine::GameObject::Create("Boss Panel");
    auto* panel = panelGo->AddComponent<UIBossPanel>();
    panel->hpText =
        engine::Ref<engine::Text>(engine::GameObject::Create("HP", panelGo)->AddComponent<engine::Text>());
    panel->hpBar =
        engine::Ref<engine::Image>(engine::GameObject::Create("Bar", panelGo)->AddComponent<engine::Image>());
    auto* go = engine::GameObject::Create("Slime", battle->mainContainer->gameObject());
    go->AddComponent<engine::SpriteRenderer>();
    auto* boss = go->AddComponent<EnemyController>();
    ASSERT_EQ(EnemyController::Spawn("Slime", 0), boss);
    const float max = boss->GetMaxHp();
    panel->Setup(boss);
    EXPECT_TRUE(panel->enabled());
    // The panel prints whole numbers with the fraction cut off, so the expected text goes through
    // the same cast.
    const std::string maxText = std::to_string(static_cast<int>(max));
    EXPECT_EQ(panel->hpText->text(), maxText + "/" + maxText);
    EXPECT_FLOAT_EQ(panel->hpBar->fillAmount(), 1.0f);
    // The extra 0.7 separates the two displays. With a maximum of 100 the value is 50.7: the text
    // must say 50, cut and not rounded, while the bar keeps the exact 0.507.
    panel->UpdateHP(max / 2.0f + 0.7f, max);
    EXPECT_EQ(panel->hpText->text(), std::to_string(static_cast<int>(max / 2.0f + 0.7f)) + "/" + maxText);
    EXPECT_NEAR(panel->hpBar->fillAmount(), (max / 2.0f + 0.7f) / max, 1e-5f);
    // Reaching zero starts the closing delay. The panel is still on after 1.9 s and off after 2.1
    // s, which brackets the 2 s from both sides.
    panel->UpdateHP(0.0f, max);
    EXPECT_EQ(panel->hpText->text(), "0/" + maxText);
    EXPECT_FLOAT_EQ(panel->hpBar->fillAmount(), 0.0f);
    Step(1.9);
    EXPECT_TRUE(panel->enabled());
    Step(0.2);
    EXPECT_FALSE(panel->enabled());
    panel->UpdateHP(5.0f, max);  // off: nothing changes
    EXPECT_EQ(panel->hpText->text(), "0/" + maxText);
}

TEST_F(EnemySpellsBoss, TheShippedBossPanelIsHiddenUntilABossComesAndAfterItFalls) {
    auto tpl =
        engine::Bundle::Current()->LoadTemplate("Assets/SCResources/Prefabs/UI/UI_BOSS_PANEL.template");
    // The rest of the case works on the template's root, so it stops here if the asset did not
    // load.
    ASSERT_TRUE(tpl && tpl->root());
    engine::GameObject* go = engine::Instantiate(tpl->root(), nullptr);
    auto* panel = go->GetComponent<UIBossPanel>();
    ASSERT_NE(panel, nullptr);
    // The Frame child is what gets hidden. The panel's visibility is therefore read from that
    // child's active flag and not from the panel's own object.
    engine::Transform* frame = go->transform()->Find("Frame");
    ASSERT_NE(frame, nullptr);
    Step(0.05);
    EXPECT_FALSE(frame->gameObject()->activeSelf()) << "nothing shows in the town";
    // Setup shows the frame even when it is given no boss, so this case needs no enemy at all.
    panel->Setup(nullptr);
    EXPECT_TRUE(frame->gameObject()->activeSelf());
    // The frame is checked after a short step, as it was at the start, because hiding is given
    // time to take effect.
    panel->Disable();
    Step(0.05);
    EXPECT_FALSE(frame->gameObject()->activeSelf());
}

TEST_F(EnemySpellsBoss, FlowsSetTheBossRulesAndReadTheirNumberSafely) {
    // One row is one dialogue flow, given by its value and action, with the two rule flags and the
    // number the boss must hold afterwards.
    struct Case {
        const char* value;
        const char* action;  // null: none
        bool runAway;
        bool checkHp;
        float perc;
    };
    // The whole text has to be a number: "12.5" gives 12.5, but "40%" gives 0 and not 40, like
    // "half", an empty text or no action. The rule itself is switched on even then. An unknown
    // value such as "shout" touches nothing, so the 7 set before the call survives.
    const Case cases[] = {
        {"runaway", "30", true, false, 30.0f},  {"checkhp", "12.5", false, true, 12.5f},
        {"checkhp", "", false, true, 0.0f},     {"checkhp", nullptr, false, true, 0.0f},
        {"runaway", "half", true, false, 0.0f}, {"runaway", "40%", true, false, 0.0f},
        {"shout", "50", false, false, 7.0f},
    };
    // This boss is never spawned, so Flow has to work on a unit that has not been set up.
    auto* go = engine::GameObject::Create("Slime", battle->mainContainer->gameObject());
    go->AddComponent<engine::SpriteRenderer>();
    auto* boss = go->AddComponent<EnemyController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + (c.action ? c.action : "<none>"));
        // The same boss takes the seven flows, so flags and number go back to known values before
        // each. 7 occurs in no action text, which makes an untouched number recognisable.
        boss->bossCanRunAway = boss->bossCanCheckHP = false;
        boss->bossCheckHPPerc = 7.0f;
        Dialogue::Flow flow;
        flow.target = "Slime";
        flow.value = c.value;
        // The row without an action leaves the field as the flow was created, since a null pointer
        // is not text that could be assigned.
        if (c.action) flow.action = c.action;
        boss->Flow(flow);
        EXPECT_EQ(boss->bossCanRunAway, c.runAway);
        EXPECT_EQ(boss->bossCanCheckHP, c.checkHp);
        EXPECT_FLOAT_EQ(boss->bossCheckHPPerc, c.perc);
    }
}

}  // namespace
