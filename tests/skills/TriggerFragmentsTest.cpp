// Trigger fragments: which blows cast the further effect, on whom, how often within the window,
// and when each fragment reports done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/skills/CastEffectWhenAttack.h"
#include "tests/skills/FragmentFixture.h"

namespace {

/// Stands in for the further effect: notes whom it was cast on and under whom it was placed.
class CastProbe : public SkillFragment {
  public:
    // Both names are kept as text, so they can still be read after the effect has ended. A cast
    // without a target, or a probe with no unit above it, leaves the name empty.
    struct Cast {
        std::string on, under;
    };
    // The list is shared by all probes, because what runs is a spawned effect that the test holds
    // no pointer to. It outlives a single test, so SetUp and the looping tests clear it.
    static std::vector<Cast>& casts() {
        static std::vector<Cast> c;
        return c;
    }
    // The probe expects to sit two levels below the unit: its parent is the container and the
    // container's parent is the unit. It notes the cast and finishes at once, and the co_return is
    // what makes this body a coroutine.
    engine::Routine Activate(std::shared_ptr<CastSkillInfo> cast) override {
        engine::Transform* container = transform()->parent();
        engine::Transform* unit = container ? container->parent() : nullptr;
        casts().push_back(
            {cast->target ? cast->target->gameObject()->name() : "", unit ? unit->gameObject()->name() : ""});
        co_return;
    }
    void Apply(std::shared_ptr<CastSkillInfo>) override {}
    void Revert() override {}
    std::string_view typeName() const override { return "CastProbe"; }
};

// The fixture gives each test a new template for the further effect, so a test only has to count
// and read the casts that the probe recorded.
class TriggerFragmentsTest : public FragmentFixture {
  protected:
    void SetUp() override {
        FragmentFixture::SetUp();
        // The probe exists only in these tests, so it is registered here under the name its
        // typeName returns, before the first template that uses it is made.
        engine::ComponentRegistry::Current()->Register<CastProbe>("CastProbe");
        CastProbe::casts().clear();
        further = MakeEffect<CastProbe>([](CastProbe&) {}, "Further");
    }
    // Ended effects are switched off rather than destroyed, so this can be asked about an effect
    // that is already done.
    static bool Live(BaseSkillEffect* e) { return e->gameObject()->activeSelf(); }

    BaseSkillEffect* further = nullptr;
};

// The fragment looks at the first blow and ignores later ones. If that blow was blocked, it casts
// on the caster, not on the target, and is done. If not, it only waits for its 2 seconds to pass.
TEST_F(TriggerFragmentsTest, CastEffectWhenAttackCastsOnlyWhenItsFirstBlowIsBlocked) {
    for (bool blocked : {true, false}) {
        CastProbe::casts().clear();
        BaseSkillEffect* effect = Run(MakeEffect<CastEffectWhenAttack>([&](CastEffectWhenAttack& f) {
                                          f.skillEffectPrefab = engine::Ref<BaseSkillEffect>(further);
                                          f.duration = 2.0f;
                                      }),
                                      Cast(caster, target));
        DamageInfo first;
        first.attacker = engine::Ref<engine::Transform>(caster->transform());
        first.isVictimShielded = blocked;
        caster->FireAttackOpponent(first);
        DamageInfo second = first;
        // The second blow is blocked in both rounds. In the unblocked round it would cause a cast
        // if the fragment were still watching, so a count of 0 proves that the first blow used up
        // the chance.
        second.isVictimShielded = true;
        caster->FireAttackOpponent(second);
        ASSERT_EQ(CastProbe::casts().size(), blocked ? 1u : 0u) << "only the first blow counts";
        if (blocked) {
            EXPECT_EQ(CastProbe::casts()[0].on, "Caster");
            EXPECT_EQ(CastProbe::casts()[0].under, "Caster");
            Step(kStep);
            EXPECT_FALSE(Live(effect)) << "done right after casting";
        } else {
            // The checks at 1.9 and 2.1 seconds lie on either side of the 2-second window.
            Advance(1.9);
            EXPECT_TRUE(Live(effect)) << "an unblocked blow waits out the window";
            Advance(0.2);
            EXPECT_FALSE(Live(effect));
        }
    }
}

// Two events are needed in order: a blow to the target from a charged knight, then the knight's
// own knockback. The cast lands on the knight as the attacker, not on the unit that was struck.
TEST_F(TriggerFragmentsTest, CastEffectWhenDamagedCastsOnTheChargedKnightKnockedBack) {
    knight->GetCharStat()->chargedCount = 1;
    BaseSkillEffect* prefab = MakeEffect<CastEffectWhenDamaged>([&](CastEffectWhenDamaged& f) {
        f.skillEffectPrefab = engine::Ref<BaseSkillEffect>(further);
        f.duration = 3.0f;
    });
    BaseSkillEffect* effect = Run(prefab, Cast(caster, target));
    target->Hit(30.0f, false, knight->transform());
    EXPECT_TRUE(CastProbe::casts().empty()) << "nothing until the knight's knockback is decided";
    DamageInfo back;
    back.damage = 30.0f;
    // PreKnockback is called directly to stand for the moment the knockback is decided, which is
    // what releases the waiting cast.
    knight->PreKnockback(nullptr, back);
    ASSERT_EQ(CastProbe::casts().size(), 1u);
    EXPECT_EQ(CastProbe::casts()[0].on, knight->gameObject()->name());
    EXPECT_EQ(CastProbe::casts()[0].under, knight->gameObject()->name());
    Step(kStep);
    EXPECT_FALSE(Live(effect)) << "one cast and it is done";
}

TEST_F(TriggerFragmentsTest, CastEffectWhenDamagedIgnoresAnUnchargedAttackerAndAWindowWithoutBlows) {
    knight->GetCharStat()->chargedCount = 0;
    // Every call builds a new template, so the second run cannot be given a pooled fragment that
    // has already examined a blow.
    auto make = [&] {
        return MakeEffect<CastEffectWhenDamaged>([&](CastEffectWhenDamaged& f) {
            f.skillEffectPrefab = engine::Ref<BaseSkillEffect>(further);
            f.duration = 1.0f;
        });
    };
    BaseSkillEffect* hit = Run(make(), Cast(caster, target));
    target->Hit(30.0f, false, knight->transform());
    // The knight is charged only after the first blow. The second blow would qualify by itself,
    // but the fragment has already made its decision on the first.
    knight->GetCharStat()->chargedCount = 1;
    target->Hit(30.0f, false, knight->transform());
    DamageInfo back;
    back.damage = 30.0f;
    knight->PreKnockback(nullptr, back);
    EXPECT_TRUE(CastProbe::casts().empty()) << "only the first blow is examined";

    StatUnit* quiet = MakeStatUnit("Quiet", "Enemy", 150.0f);
    BaseSkillEffect* none = Run(make(), Cast(caster, quiet));
    Advance(1.1);
    EXPECT_FALSE(Live(hit)) << "a window with an examined blow reports at its end";
    EXPECT_TRUE(Live(none)) << "a fresh fragment that saw no blow never reports";
}

// A cast needs a critical blow with triggeredWhenCritical or a dodged one with triggeredWhenDodge.
// In the third row the blow is critical but only dodges are wanted, so nothing is cast. SELF picks
// the caster, OPPONENT the victim of the blow, and the friendly type nobody.
TEST_F(TriggerFragmentsTest, UnitBindTriggerCastsOnCriticalOrDodgeOnTheChosenUnit) {
    struct Case {
        bool crit, dodged, onCrit, onDodge;
        SkillTargetType type;
        const char* on;  // "" for no cast
    } cases[] = {
        {true, false, true, true, SkillTargetType::SELF, "Caster"},
        {false, true, false, true, SkillTargetType::OPPONENT, "Target"},
        {true, false, false, true, SkillTargetType::SELF, ""},
        {false, false, true, true, SkillTargetType::SELF, ""},
        {true, false, true, false, SkillTargetType::FRIENDLY_NOT_IMPLEMENTED, ""},
    };
    for (const Case& c : cases) {
        CastProbe::casts().clear();
        // The caster is also the record's target, so the name Target in the second row can only
        // come from the victim in dmgInfo. The blow is filled in before Run because no further
        // event is fired: the fragment decides from the record alone.
        auto info = Cast(caster, caster);
        info->dmgInfo = std::make_shared<DamageInfo>();
        info->dmgInfo->isCritical = c.crit;
        info->dmgInfo->isDodged = c.dodged;
        info->dmgInfo->victim = engine::Ref<engine::Transform>(target->transform());
        Run(MakeEffect<CastEffectWhenUnitBindTriggered>([&](CastEffectWhenUnitBindTriggered& f) {
                f.skillEffectPrefab = engine::Ref<BaseSkillEffect>(further);
                f.targetType = c.type;
                f.triggeredWhenCritical = c.onCrit;
                f.triggeredWhenDodge = c.onDodge;
            }),
            info);
        const std::string on = CastProbe::casts().empty() ? "" : CastProbe::casts()[0].on;
        EXPECT_EQ(on, c.on) << c.crit << c.dodged << c.onCrit << c.onDodge << static_cast<int>(c.type);
    }
}

// Unlike the fragments that examine one blow, this one answers each blocked blow in its window. It
// casts on the caster because of SELF, but the new effect is placed under the target of the
// original cast.
TEST_F(TriggerFragmentsTest, PassiveCastSkillCastsOncePerBlockedBlowForItsWindow) {
    BaseSkillEffect* effect = Run(MakeEffect<PassiveCastSkill>([&](PassiveCastSkill& f) {
                                      f.skillEffectPrefab = engine::Ref<BaseSkillEffect>(further);
                                      f.targetType = SkillTargetType::SELF;
                                      f.duration = 3.0f;
                                  }),
                                  Cast(caster, target));
    // The blows fall at 0, 0.5, 1.0 and 1.5 seconds, all inside the 3-second window. The third is
    // not blocked, so four blows give three casts.
    for (int i = 0; i < 4; ++i) {
        DamageInfo blow;
        blow.isVictimShielded = i != 2;
        caster->FireReceivedDamage(blow);
        Advance(0.5);
    }
    ASSERT_EQ(CastProbe::casts().size(), 3u);
    EXPECT_EQ(CastProbe::casts()[0].on, "Caster");
    EXPECT_EQ(CastProbe::casts()[0].under, "Target") << "the new effect always sits on the record's target";
    // The loop took 2 seconds, so this brings the total to 3.1, just past the window. The late
    // blow is blocked and would have cast earlier, so an unchanged count shows that the fragment
    // stopped listening.
    Advance(1.1);
    EXPECT_FALSE(Live(effect));
    DamageInfo late;
    late.isVictimShielded = true;
    caster->FireReceivedDamage(late);
    EXPECT_EQ(CastProbe::casts().size(), 3u) << "no casts after the window";
}

}  // namespace
