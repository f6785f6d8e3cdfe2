// Spell books: the state machine and its countdown, the duration factor, binding a skillbook while
// the effect runs, deactivation, the charge and shield counts, stat bonuses, and a book activated
// again while its older effect still runs.
#include <gtest/gtest.h>

#include "game/skills/MagicFragment.h"
#include "game/skills/SpellBook.h"
#include "game/skills/SpellEffect.h"
#include "tests/skills/SkillFixture.h"

namespace {

// The fixture's helpers build the books under the caster, so tests drive them through activation
// and Step and then read states, countdown reports and the probe log.
class SpellBookTest : public SkillFixture {
  protected:
    /// An inactive spell-effect template with one BaseState per duration.
    SpellEffect* MakeSpell(std::vector<float> durations, engine::GameObject* parent = nullptr) {
        // The object is switched off before any component is added, so the whole template is put
        // together while inactive. Without a parent it stays apart from any unit or book.
        auto* go = engine::GameObject::Create("Spell", parent);
        go->SetActive(false);
        auto* effect = go->AddComponent<SpellEffect>();
        // Each duration becomes its own child object with one fragment, so {10, 10} gives an
        // effect with two fragments of ten seconds each.
        for (float d : durations) {
            auto* f = engine::GameObject::Create("State", go)->AddComponent<BaseState>();
            f->duration = d;
        }
        return effect;
    }
    // T must be a component with coolDown and spellEffectPrefab, such as SpellBook_Charge. The
    // book sits under the caster, while its effect template is made without a parent and so is not
    // a child of the book.
    template <class T>
    T* MakeSpellBook(float coolDown, std::vector<float> durations) {
        auto* go = engine::GameObject::Create("SpellBook", caster->gameObject());
        T* book = go->AddComponent<T>();
        book->coolDown = coolDown;
        book->spellEffectPrefab = engine::Ref<SpellEffect>(MakeSpell(std::move(durations)));
        return book;
    }
    // The roles are reversed against the fixture's names: the unit called victim strikes, and the
    // caster is the one struck. This suits bindings that answer damage the caster receives.
    DamageInfo Blow() {
        DamageInfo d;
        d.attacker = engine::Ref<engine::Transform>(victim->transform());
        d.victim = engine::Ref<engine::Transform>(caster->transform());
        return d;
    }
};

// With a cooldown of 2 and an effect of 5 seconds, the book cools from 0 to 2, is available from 2
// to 5, and cools again from 5. Two separate events therefore start a countdown: the activation
// and the end of the effect.
TEST_F(SpellBookTest, TheCountdownRunsFromActivationAndTheEffectsEndRestartsIt) {
    auto* book = MakeSpellBook<SpellBook>(2.0f, {5.0f});
    std::vector<SpellBook::State> states;
    std::vector<float> remaining;
    book->onSpellBookState.AddListener(book, [&](SpellBook* b) { states.push_back(b->CurState()); });
    book->OnCoolDown.AddListener(book, [&](SpellBook*, float r) { remaining.push_back(r); });

    book->ActivateOnSelf(caster->transform(), nullptr);
    EXPECT_EQ(states, (std::vector<SpellBook::State>{SpellBook::State::CoolDown}));
    book->ActivateOnSelf(caster->transform(), nullptr);  // refused while cooling
    book->setCurState(SpellBook::State::CoolDown);       // no change, no restart
    // One of the two seconds has passed, so about 1.0 is left. The tolerance of 0.05 allows for
    // the countdown being reported in frames.
    Step(1.0);
    ASSERT_FALSE(remaining.empty());
    EXPECT_NEAR(remaining.back(), 1.0f, 0.05f);
    // The total is now 2.05 seconds, just past the cooldown. The last report must be exactly 0,
    // not a small remainder from the final frame.
    Step(1.05);
    EXPECT_EQ(book->CurState(), SpellBook::State::Available);
    EXPECT_FLOAT_EQ(remaining.back(), 0.0f);
    EXPECT_TRUE(book->spawnedSpellEffect) << "the effect outlives the cooldown";

    // At 5.05 seconds the effect has just ended, and the new two-second countdown has barely
    // begun.
    Step(3.0);
    EXPECT_FALSE(book->spawnedSpellEffect);
    EXPECT_EQ(book->CurState(), SpellBook::State::CoolDown) << "a full countdown from the effect's end";
    // The three entries are CoolDown, Available and CoolDown. The refused activation and the
    // repeated set to the same state must add none.
    EXPECT_EQ(states.size(), 3u);

    // The effect lasts 9 seconds here, so reaching Available after one frame can only come from
    // the countdown, not from the effect's end.
    auto* instant = MakeSpellBook<SpellBook>(0.0f, {9.0f});
    instant->ActivateOnSelf(caster->transform(), nullptr);
    StepFrames(1, kFrame);
    EXPECT_EQ(instant->CurState(), SpellBook::State::Available) << "a cooldown of 0 ends at the first update";
}

// The factor is 1 plus the stat that belongs to the weapon type: sword and mace take the charge
// stat, 1 + 0.2 = 1.2, the shield 1 + 0.5 = 1.5, and the potion 1 + 0.75 = 1.75. A type without a
// stat keeps 1.
TEST_F(SpellBookTest, TheDurationFactorFollowsThePiecesKind) {
    auto stats = std::make_shared<CharData::Stat>();
    stats->chargeDurationMtp = 0.2f;
    stats->shieldDurationMtp = 0.5f;
    stats->potionDurationMtp = 0.75f;
    struct Case {
        WeaponType type;
        float expected;
    } cases[] = {{WeaponType::SWORD, 1.2f},
                 {WeaponType::MACE, 1.2f},
                 {WeaponType::SHIELD, 1.5f},
                 {WeaponType::POTION, 1.75f},
                 {WeaponType::NONE, 1.0f}};
    for (const Case& c : cases) {
        auto info = std::make_shared<ArmorInfo>();
        info->weaponType = c.type;
        EXPECT_FLOAT_EQ(SpellBook::GetMtpDuration(info, stats), c.expected) << static_cast<int>(c.type);
    }
    // The 0 returned for a missing piece means that no scaling applies, not that durations shrink
    // to nothing.
    EXPECT_FLOAT_EQ(SpellBook::GetMtpDuration(nullptr, stats), 0.0f)
        << "an enemy's book: durations unchanged";
    // A dagger brings its own factor in durationMtp, so 2.0 comes back as it is, even with no
    // stats given.
    auto dagger = std::make_shared<ArmorInfo>();
    dagger->weaponType = WeaponType::DAGGER;
    dagger->durationMtp = 2.0f;
    EXPECT_FLOAT_EQ(SpellBook::GetMtpDuration(dagger, nullptr), 2.0f);
}

// The perk's effect has a duration of 0, so a single blow logs both its apply and its revert. That
// makes two log lines the mark of exactly one cast.
TEST_F(SpellBookTest, ABoundSkillbookFiresOnEveryBlowUntilTheEffectEnds) {
    auto* book = MakeSpellBook<SpellBook>(1.0f, {2.0f});
    auto* skillbook = MakeBook<BaseSkillbook>("Perk", {0.0f}, book->gameObject());
    skillbook->skillType = SkillType::SKILL_SELF_BIND;
    skillbook->targetType = SkillTargetType::OPPONENT;
    skillbook->coolDown = 0.0f;
    book->ActivateOnSelf(caster->transform(), nullptr);

    DamageInfo blow = Blow();
    // The binding answers FireReceivedDamage. Invoking OnReceivedDamageEventHandler directly, as
    // below, must leave the log at two lines.
    caster->FireReceivedDamage(blow);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"apply PerkEffect0", "revert PerkEffect0"}));
    caster->OnReceivedDamageEventHandler.Invoke(blow);  // the plain chain is the staff's
    EXPECT_EQ(ProbeLog().size(), 2u);
    Step(2.1);
    // The log is cleared after the effect's two seconds have passed, so anything found in it later
    // must come from the blow that follows.
    ProbeLog().clear();
    caster->FireReceivedDamage(blow);
    EXPECT_TRUE(ProbeLog().empty()) << "unbound at the effect's end";
}

// A MELEE skillbook needs no blow: activating the book casts it straight away. The cooldown handed
// to its fragments is the book's own plus the record's change, 3.0 + 0.5 = 3.5.
TEST_F(SpellBookTest, AMeleeSkillbookIsCastOnceWithTheSpellsCooldown) {
    auto* book = MakeSpellBook<SpellBook>(3.0f, {2.0f});
    auto* skillbook = MakeBook<MeleeSkillbook>("Self", {5.0f}, book->gameObject());
    skillbook->skillType = SkillType::MELEE;
    // The record is filled by hand so that modCoolDown can be set. Caster and target are the same
    // unit, which makes this a cast on oneself.
    auto spell = std::make_shared<CastSpellInfo>();
    spell->caster = engine::Ref<engine::Transform>(caster->transform());
    spell->target = spell->caster;
    spell->modCoolDown = 0.5f;
    book->Activate(spell);
    EXPECT_FLOAT_EQ(book->CoolDown(), 3.5f);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"apply SelfEffect0"}));
    auto* fragment = engine::FindObjectsOfType<ProbeFragment>().front();
    EXPECT_FLOAT_EQ(fragment->seen->spellbookCoolDown, 3.5f);
    EXPECT_EQ(fragment->seen->target.get(), caster->transform());
}

TEST_F(SpellBookTest, DeactivateRevertsTheEffectUnbindsAndIsAvailableAtOnce) {
    auto* book = MakeSpellBook<SpellBook>(5.0f, {10.0f, 10.0f});
    auto* skillbook = MakeBook<BaseSkillbook>("Perk", {0.0f}, book->gameObject());
    skillbook->skillType = SkillType::SKILL_ATTACK_BIND;
    book->ActivateOnSelf(caster->transform(), nullptr);
    // The pointer is taken before Deactivate, because the checks below look at the effect after
    // the book has let it go. It stays usable since the effect is pooled, not destroyed.
    SpellEffect* effect = book->spawnedSpellEffect.get();
    ASSERT_TRUE(effect);
    // A countdown does not report -1, so the starting value tells a missing report from a real
    // report of 0.
    float reported = -1.0f;
    book->OnCoolDown.AddListener(book, [&](SpellBook*, float r) { reported = r; });

    book->Deactivate();
    EXPECT_EQ(book->CurState(), SpellBook::State::Available);
    EXPECT_FLOAT_EQ(reported, 0.0f);
    EXPECT_FALSE(effect->gameObject()->activeSelf()) << "back in the pool";
    // A fragment holds castSpellInfo while it runs, so an empty one shows that it was reverted.
    for (const auto& f : effect->MagicFragments()) EXPECT_FALSE(f->castSpellInfo) << "reverted";
    // SKILL_ATTACK_BIND answers blows the caster deals, so here the caster is the attacker, unlike
    // in Blow().
    DamageInfo dealt;
    dealt.attacker = engine::Ref<engine::Transform>(caster->transform());
    dealt.victim = engine::Ref<engine::Transform>(victim->transform());
    caster->FireAttackOpponent(dealt);
    EXPECT_TRUE(ProbeLog().empty());
    // Twenty seconds is past both the 5-second cooldown and the 10-second fragments, the moments
    // at which routines left running would have reported.
    Step(20.0);
    EXPECT_EQ(book->CurState(), SpellBook::State::Available) << "the stopped routines never report";
}

// The count can only be set while an effect runs, and values below zero are held at 0. Reaching 0
// does not end the effect, which keeps to its own duration.
TEST_F(SpellBookTest, ChargeAndShieldCountsStayAtOrAboveZero) {
    auto* charge = MakeSpellBook<SpellBook_Charge>(1.0f, {3.0f});
    charge->setEffect(3);
    EXPECT_EQ(charge->effect(), 0) << "dropped while no effect runs";
    charge->ActivateOnSelf(caster->transform(), nullptr);
    charge->setEffect(1);
    charge->setEffect(charge->effect() - 1);
    EXPECT_EQ(charge->effect(), 0);
    EXPECT_TRUE(charge->spawnedSpellEffect) << "the effect runs on after the last charged blow";

    auto* shield = MakeSpellBook<SpellBook_Shield>(1.0f, {3.0f});
    int used = 0;
    shield->onShieldUsed.AddListener(shield, [&](SpellBook_Shield*) { ++used; });
    shield->ActivateOnSelf(caster->transform(), nullptr);
    // The count is 0 after activation, so this passes -1. The stored value stays 0, yet the notice
    // still fires because the value passed in differed from the stored one. Passing 0 afterwards
    // is no change and stays silent.
    shield->setEffect(shield->effect() - 1);
    EXPECT_EQ(shield->effect(), 0);
    EXPECT_EQ(used, 1) << "a block at 0 still tells the knight";
    shield->setEffect(0);
    EXPECT_EQ(used, 1) << "no change, no notice";
}

// The buffs last 1, 2 and 3 seconds, and the book stays Activated until the longest is over. The
// checks fall at 2.5 seconds (still Activated), 3.1 (cooling) and 4.2 (past the one-second
// cooldown).
TEST_F(SpellBookTest, AStatBonusActivationRunsOneBuffPerBonusAndCoolsWhenAllEnded) {
    auto* book =
        engine::GameObject::Create("Bonus", caster->gameObject())->AddComponent<SpellBook_StatBonus>();
    book->coolDown = 1.0f;
    auto* go = engine::GameObject::Create("BonusSpell");
    go->SetActive(false);
    auto* effect = go->AddComponent<SpellEffect_StatBonus>();
    // The template holds a single buff, and the activation makes one fragment from it for each
    // bonus, which is why three are expected below.
    effect->buffStat =
        engine::Ref<Buff_Stat>(engine::GameObject::Create("Buff", go)->AddComponent<Buff_Stat>());
    book->spellEffectPrefab = engine::Ref<SpellEffect>(effect);

    std::vector<StatData::ValuePlus> bonuses = {{"Attack", 5.0f, PlusType::Addition, 1.0f},
                                                {"Defense", 3.0f, PlusType::Addition, 2.0f},
                                                {"Accuracy", 1.5f, PlusType::Multiply, 3.0f}};
    book->ActivateOnSelf(caster->transform(), bonuses);
    // Unlike a plain SpellBook, which cools from the moment of activation, this one enters
    // Activated first and begins its countdown after the buffs.
    EXPECT_EQ(book->CurState(), SpellBook::State::Activated);
    SpellEffect* spawned = book->spawnedSpellEffect.get();
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->MagicFragments().size(), 3u);
    EXPECT_EQ(spawned->transform()->parent(), book->transform()) << "made under the book, not pooled";
    Step(2.5);
    EXPECT_EQ(book->CurState(), SpellBook::State::Activated);
    Step(0.6);
    EXPECT_EQ(book->CurState(), SpellBook::State::CoolDown);
    Step(1.1);
    EXPECT_EQ(book->CurState(), SpellBook::State::Available);
}

// The first effect runs from 0 to 3 seconds and the second from 1.5 to 4.5, so they overlap. The
// end of the older one must touch neither the newer effect nor its binding.
TEST_F(SpellBookTest, AnOlderEffectEndingReleasesItselfAndLeavesTheNewerRunning) {
    auto* book = MakeSpellBook<SpellBook>(1.0f, {3.0f});
    auto* skillbook = MakeBook<BaseSkillbook>("Perk", {0.0f}, book->gameObject());
    skillbook->skillType = SkillType::SKILL_SELF_BIND;
    skillbook->coolDown = 0.0f;
    book->ActivateOnSelf(caster->transform(), nullptr);
    SpellEffect* older = book->spawnedSpellEffect.get();
    Step(1.5);
    // The book must be available here, or the second activation would be refused and
    // spawnedSpellEffect would still be the older effect.
    ASSERT_EQ(book->CurState(), SpellBook::State::Available);
    book->ActivateOnSelf(caster->transform(), nullptr);
    SpellEffect* newer = book->spawnedSpellEffect.get();
    ASSERT_NE(older, newer);

    Step(1.6);  // the older one's three seconds are over
    EXPECT_FALSE(older->gameObject()->activeSelf()) << "the effect that ended went back";
    EXPECT_TRUE(newer->gameObject()->activeSelf());
    EXPECT_EQ(book->spawnedSpellEffect.get(), newer);
    for (const auto& f : newer->MagicFragments())
        EXPECT_TRUE(f->castSpellInfo) << "still running, not reverted";
    // The perk is bound again by the second activation. If the older effect's end removed that
    // binding, this blow would log nothing.
    DamageInfo blow = Blow();
    caster->FireReceivedDamage(blow);
    EXPECT_TRUE(Logged("apply PerkEffect0")) << "the newer activation keeps its binding";

    // The total is 4.6 seconds, just past the newer effect's end at 4.5. Now the book's reference
    // is empty and the perk no longer answers.
    Step(1.5);
    EXPECT_FALSE(newer->gameObject()->activeSelf());
    EXPECT_FALSE(book->spawnedSpellEffect);
    ProbeLog().clear();
    caster->FireReceivedDamage(blow);
    EXPECT_TRUE(ProbeLog().empty());
}

}  // namespace
