// The hit roll and the melee exchange: what is drawn and in which order, the minimum of one on a
// hit, the block and mute multipliers, the chains and blows of one contact, the knockbacks it
// hands out, and the floating texts with the save's highest-damage records.
#include <gtest/gtest.h>

#include "game/battle/AilmentController.h"
#include "game/battle/RunnerManager.h"
#include "tests/battle/ExchangeFixture.h"

namespace {

// Sets accuracy, dodge and critical values on both sides, then either asks for a single hit roll
// or runs a whole contact through RunnerManager. Random results are made certain by extreme values
// or by peeking at the coming draws and tuning just above or below them, so any change in the
// number or order of draws breaks these tests.
class MeleeExchangeTest : public ExchangeFixture {
  protected:
    /// The damage the enemy's block deals the knight's with no crit, before any multiplier.
    float EnemyBaseDamage(Enemy& e) {
        auto k = knight->ProcessedCharStats();
        return e.unit->stats->GetHitDamageInfo(*k, *e.unit->stats, false, false, false).damage;
    }
};

TEST_F(MeleeExchangeTest, TheRollDrawsAccuracyThenDodgeThenCritical) {
    Enemy e = MakeEnemy();
    auto k = knight->ProcessedCharStats();
    CharData::Stat& foe = *e.unit->stats;

    // A miss draws once and carries nothing.
    TuneBlock(foe, 0.0f, 0.0f, 0.0f);
    // A copy of the generator from before the roll; the number of draws is measured against it.
    std::mt19937 before = engine::Runtime::Get().random();
    HitDamageInfo miss = main->GetHitDamageInfo(*k, foe, 1.0f, false, false);
    EXPECT_EQ(DrawsSince(before), 1);
    EXPECT_FALSE(miss.accuracyPass);
    EXPECT_FLOAT_EQ(miss.damage, 0.0f);

    // A hit draws three: r2 against the dodge chance, r3 against the critical rate.
    for (bool dodged : {true, false}) {
        for (bool crit : {true, false}) {
            SCOPED_TRACE(testing::Message() << "dodged " << dodged << " crit " << crit);
            // Shows the values the coming roll will draw without using them up: r[0] for accuracy,
            // r[1] for the dodge, r[2] for the critical.
            const std::vector<float> r = Peek(3);
            const float accuracy = 1.5f;
            // A margin of 0.001 on either side of the third draw decides the critical: a rate just
            // above the draw succeeds, one just below it fails.
            TuneBlock(foe, accuracy, 0.0f, crit ? r[2] + 0.001f : r[2] - 0.001f);
            // The dodge chance is the knight's dodge less the enemy's accuracy, so the accuracy is
            // added in. With r[1] = 0.4 the dodge is set to 1.901 or 1.899, a chance of 0.401 or
            // 0.399 against a draw of 0.4.
            TuneKnight(0.0f, accuracy + (dodged ? r[1] + 0.001f : r[1] - 0.001f), 0.0f);
            // Fetched again after the tuning, so the roll works with the new dodge.
            k = knight->ProcessedCharStats();
            // Taken last, so that neither the peek nor the tuning can enter the count.
            before = engine::Runtime::Get().random();
            HitDamageInfo hit = main->GetHitDamageInfo(*k, foe, 1.0f, false, false);
            EXPECT_EQ(DrawsSince(before), 3);
            EXPECT_TRUE(hit.accuracyPass);
            EXPECT_EQ(hit.isDodged, dodged);
            EXPECT_EQ(hit.isCritical, crit);
            EXPECT_GE(hit.damage, 1.0f);
        }
    }
}

TEST_F(MeleeExchangeTest, AHitCarriesAtLeastOneWhateverTheMultiplierOrMute) {
    Enemy e = MakeEnemy();
    CharData::Stat& foe = *e.unit->stats;
    // An accuracy of 2 and a critical rate of -1 lie beyond what a draw can reach, so the roll
    // hits without a critical and the damage is the same each time.
    TuneBlock(foe, 2.0f, 0.0f, -1.0f);
    TuneKnight(0.0f, 0.0f, 0.0f);
    auto k = knight->ProcessedCharStats();
    const float full = EnemyBaseDamage(e);
    // Above 2, the halved row stays over the minimum of one and really tests the multiplier.
    ASSERT_GT(full, 2.0f);
    struct Case {
        float multi;
        int mute;
        float expected;
    };
    for (const Case& c : {Case{1.0f, 0, full}, Case{0.5f, 0, std::max(full * 0.5f, 1.0f)},
                          Case{0.0f, 0, 1.0f}, Case{1.0f, 1, 1.0f}}) {
        SCOPED_TRACE(c.multi);
        foe.muteAttackCount = c.mute;
        HitDamageInfo hit = main->GetHitDamageInfo(*k, foe, c.multi, false, false);
        EXPECT_FLOAT_EQ(hit.damage, c.expected);
        // Comparing the value with its own maximum against one holds only if it is at least one,
        // give or take float rounding.
        EXPECT_FLOAT_EQ(hit.pureDamage, std::max(hit.pureDamage, 1.0f));
    }
}

TEST_F(MeleeExchangeTest, OneContactRunsTheChainsInOrderAndEveryBlowOfTheWeapon) {
    Enemy e = MakeEnemy();
    LogChains(e);
    TuneKnight(2.0f, 0.0f, -1.0f);
    TuneBlock(*e.unit->stats, 2.0f, 0.0f, -1.0f);
    knight->weaponInfo.weaponType = WeaponType::SWORD;
    // Three blows must show up as three enemy.hit entries, while the enemy's attack and the
    // knight's received event stay at one per contact.
    knight->weaponInfo.hitCount = 3;
    RunnerManager::Collided(*pRunner, *e.runner);
    EXPECT_EQ(log, (std::vector<std::string>{"knight.before", "knight.received", "enemy.attack", "enemy.hit",
                                             "enemy.hit", "enemy.hit", "knight.preKnockback"}));
    // Asserted, because the loop below would pass without checking anything if no blow had been
    // recorded.
    ASSERT_EQ(e.unit->blows.size(), 3u);
    for (const DamageInfo& blow : e.unit->blows) {
        EXPECT_EQ(blow.attacker.get(), knight->transform());
        EXPECT_EQ(blow.victim.get(), e.controller->transform());
        EXPECT_TRUE(blow.accuracyPass);
    }
    EXPECT_EQ(e.controller->CurState(), EnemyController::State::Knockback);
    EXPECT_EQ(SoundsPlayed().front(), "SFX_collision_hit_physical_default");
}

TEST_F(MeleeExchangeTest, ADodgedBlowFiresNoAttackChainOfTheEnemy) {
    Enemy e = MakeEnemy();
    LogChains(e);
    TuneKnight(2.0f, 5.0f, -1.0f);  // the enemy's accuracy is far below the knight's dodge
    TuneBlock(*e.unit->stats, 0.5f, 0.0f, -1.0f);
    // Peeked right before the contact: the enemy's roll comes first there, so r[0] is its accuracy
    // draw. An accuracy 0.001 above it just hits, and the knight's dodge of 5 then outweighs it.
    const std::vector<float> r = Peek(1);
    TuneBlock(*e.unit->stats, r[0] + 0.001f, 0.0f, -1.0f);  // so it hits, and is dodged
    RunnerManager::Collided(*pRunner, *e.runner);
    EXPECT_EQ(std::count(log.begin(), log.end(), "enemy.attack"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "knight.received"), 1);
}

TEST_F(MeleeExchangeTest, TheEnemysKnockbackFollowsTheBlowsAndItsShield) {
    // amount = max(base - MKBR, 0) with K the knight's melee knockback; the runner's multiplier
    // shows it (0.1 for the nudge below 0.01).
    struct Case {
        const char* name;
        int hitCount;
        float enemyDodge;
        bool buffShield;
        // The knockback strength handed to the enemy's runner, with the knight's melee knockback
        // tuned to 4 and the enemy's resistance to 0.
        float expected;
        bool knockedBack;
    };
    // The full 4 needs at least one blow that lands; with all of them dodged, or none struck, half
    // remains, 2. A buff shield brings the amount down to 0, which shows as the 0.1 nudge and
    // leaves the enemy's state alone.
    const Case cases[] = {
        {"every blow lands", 2, 0.0f, false, 4.0f, true},
        {"no blow counts as all dodged", 0, 0.0f, false, 2.0f, true},
        {"all dodged", 2, 9.0f, false, 2.0f, true},
        {"buff shield", 2, 0.0f, true, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy e = MakeEnemy();
        auto& ks = *knight->charStats();
        // Takes the modifier, a way to read the finished stat and the value that stat must reach,
        // so the test need not know the knight's base.
        Tune(
            ks.modMKB, [&] { return ks.MKB(); }, 4.0f);
        TuneKnight(2.0f, 0.0f, -1.0f);
        CharData::Stat& foe = *e.unit->stats;
        TuneBlock(foe, 0.0f, c.enemyDodge, -1.0f);  // the enemy misses: the knight keeps running
        Tune(
            foe.modMKBR, [&] { return foe.MKBR(); }, 0.0f);
        foe.shieldedCount = c.buffShield ? 1 : 0;
        e.unit->buffShield = c.buffShield;
        knight->weaponInfo.weaponType = WeaponType::SWORD;
        knight->weaponInfo.hitCount = c.hitCount;
        // Kept from before the contact, so the shield row can show that health was still lost.
        const float hp = foe.HP();
        RunnerManager::Collided(*pRunner, *e.runner);
        EXPECT_NEAR(e.runner->knockbackMulti2, c.expected, 1e-4f);
        EXPECT_EQ(e.controller->CurState() == EnemyController::State::Knockback, c.knockedBack);
        if (c.buffShield) {
            EXPECT_LT(foe.HP(), hp) << "a buff shield stops the knockback, not the blows";
        }
        // Takes this row's enemy out of the battle before the next one is made; the frame lets the
        // removal happen.
        engine::Object::Destroy(e.controller->gameObject());
        Step(kFrame);
    }
}

TEST_F(MeleeExchangeTest, ABlockingKnightTakesTheReducedDamageButAtLeastOne) {
    Enemy e = MakeEnemy();
    TuneKnight(0.0f, 0.0f, 0.0f);
    TuneBlock(*e.unit->stats, 2.0f, 0.0f, -1.0f);
    auto& ks = *knight->charStats();
    ks.shieldedCount = 1;
    // Written as a difference so that base and modifier together make 0.75, whatever the base is.
    // A quarter of the damage gets through: 20 would become 5, and 2 would become 0.5 and be
    // raised to 1.
    ks.modBlockReductionRate = 0.75f - ks.blockReductionRate;
    ks.statsChanged = true;
    const float full = EnemyBaseDamage(e);
    DamageInfo seen;
    // Copies the whole blow, because the reference is only good during the call and the checks
    // come after the contact.
    knight->OnReceivedDamageEventHandler.AddListener(nullptr, [&](DamageInfo& d) { seen = d; });
    RunnerManager::Collided(*pRunner, *e.runner);
    EXPECT_FLOAT_EQ(seen.damage, std::max(full * 0.25f, 1.0f));
    EXPECT_TRUE(seen.isVictimShielded);
}

TEST_F(MeleeExchangeTest, FloatingTextsAndTheHighestDamageRecords) {
    Enemy e = MakeEnemy();
    auto slot = CachedObject::SAVE_SLOT();
    // The records start between the knight's two showing blows: his 3 must not lower them and his
    // 12.6 must raise them to 13. The enemy's 40 would give itself away if it were counted.
    slot->highestDamage = 5;
    slot->highestCritical = 5;
    CharData::Stat& foe = *e.unit->stats;
    auto k = knight->ProcessedCharStats();
    engine::Ref<engine::Transform> kt(knight->transform()), et(e.controller->transform());
    struct Case {
        const char* name;
        bool toKnight;
        bool hit, dodged, crit;
        float damage;
        std::vector<FloatTextType> types;
        std::string text;
    };
    // The shown numbers are rounded: 12.6 becomes 13, and the tie 2.5 goes to the even 2. A heal
    // of 0.4 would round to nothing but is shown as at least +1.
    const Case cases[] = {
        {"knight misses", false, false, false, false, 0.0f, {FloatTextType::MISS_PLAYER}, ""},
        {"enemy dodges", false, true, true, false, 8.0f, {FloatTextType::DODGE_ENEMY}, ""},
        {"knight crits", false, true, false, true, 12.6f, {FloatTextType::CRITICAL_ENEMY}, "13"},
        {"knight hits", false, true, false, false, 3.0f, {FloatTextType::NORMAL_ENEMY_TWEEN}, "3"},
        {"zero shows nothing", false, true, false, false, 0.0f, {}, ""},
        {"enemy crits", true, true, false, true, 40.0f, {FloatTextType::CRITICAL_PLAYER}, "40"},
        {"enemy hits", true, true, false, false, 2.5f, {FloatTextType::NORMAL_TWEEN}, "2"},
        {"knight heals", true, true, false, false, -0.4f, {FloatTextType::HEAL_PLAYER}, "+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        texts->texts.clear();
        DamageInfo d;
        d.victim = c.toKnight ? kt : et;
        d.attacker = c.toKnight ? et : kt;
        d.accuracyPass = c.hit;
        d.isDodged = c.dodged;
        d.isCritical = c.crit;
        d.damage = c.damage;
        // The stats passed are the victim's, and the flag is true when that victim is the enemy;
        // the two have to agree.
        main->ShowBattleDamageVisual(c.toKnight ? *k : foe, !c.toKnight, d);
        std::vector<FloatTextType> types;
        for (const auto& t : texts->texts) types.push_back(t.floatFontType);
        EXPECT_EQ(types, c.types);
        // The zero damage row leaves the list empty, and taking the front of an empty list is
        // undefined.
        if (!texts->texts.empty()) {
            EXPECT_EQ(texts->texts.front().text, c.text);
        }
    }
    EXPECT_EQ(slot->highestDamage, 13) << "only the knight's blows against enemies count";
    EXPECT_EQ(slot->highestCritical, 13);

    // A blocking knight gets the pair shown together.
    texts->texts.clear();
    knight->charStats()->shieldedCount = 1;
    knight->charStats()->statsChanged = true;
    DamageInfo blocked;
    blocked.victim = kt;
    blocked.attacker = et;
    blocked.accuracyPass = true;
    blocked.damage = 4.0f;
    // The processed stats are fetched anew because k was taken before the shield went up.
    main->ShowBattleDamageVisual(*knight->ProcessedCharStats(), false, blocked);
    ASSERT_EQ(texts->texts.size(), 2u);
    EXPECT_EQ(texts->texts[0].floatFontType, FloatTextType::BLOCK_PLAYER_1);
    EXPECT_EQ(texts->texts[1].floatFontType, FloatTextType::BLOCK_PLAYER_2);
    EXPECT_TRUE(texts->texts[0].isPlayer);
    EXPECT_FALSE(texts->texts[1].isPlayer);
}

}  // namespace

TEST_F(MeleeExchangeTest, TheStunOfAChargeIntoARaisedShieldRunsOut) {
    // Before ailments expired this stun held the knight's charge and shield for the whole route.
    Enemy e = MakeEnemy();
    // With accuracy at 0 on both sides no blow lands, so the stun can only come from the charge
    // meeting the shield.
    TuneKnight(0.0f, 0.0f, -1.0f);
    TuneBlock(*e.unit->stats, 0.0f, 0.0f, -1.0f);
    e.controller->setCurState(EnemyController::State::ShieldUp);
    knight->setIsCharged(true);
    RunnerManager::Collided(*pRunner, *e.runner);
    AilmentController* a = knight->ailment();
    ASSERT_TRUE(a->HasAilment(Ailment::Type::Stun));
    EXPECT_FLOAT_EQ(a->stopMoveTime(), 1.0f);
    EXPECT_FALSE(knight->IsCharged());
    // The two steps bracket the stun of one second: it still holds at 0.5 and is over at 0.5 + 0.6
    // = 1.1.
    Step(0.5);
    EXPECT_GT(a->stopMoveTime(), 0.0f);
    Step(0.6);
    EXPECT_FALSE(a->HasAilment(Ailment::Type::Stun));
    EXPECT_EQ(a->stopMoveTime(), 0.0f) << "charge and shield are usable again";
}
