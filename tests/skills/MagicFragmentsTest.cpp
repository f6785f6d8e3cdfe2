// Magic fragments: what each applies and takes back, the defence and indicator rules, curves cut
// or held by the duration multiplier, the move multiplier's revert phase that only an early stop
// starts, the stop at the result screens, ailment clearing, and the enemy actions.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include "game/battle/AilmentController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/UIBuffIndicatorController.h"
#include "game/battle/UIResultController.h"
#include "game/skills/Barrier.h"
#include "game/skills/Buff_Knockback.h"
#include "game/skills/EnemyBackAway.h"
#include "game/skills/MagicFragment.h"
#include "tests/skills/FragmentFixture.h"

namespace {

// Starts fragments directly on live objects, without the effect template or the pool, and reads
// the stats they change on the knight or on one enemy. Make builds and configures a fragment and
// counts its end in done, On names the unit as both caster and target, and Start runs the
// activation as the fragment's own routine. Many effects are checked straight after Start, before
// a frame is stepped, and their removal just past the duration. Captured base values and the done
// count outlive a single fragment, so SetUp resets the former and the tests reset the latter where
// they reuse it.
class MagicFragmentsTest : public FragmentFixture {
  protected:
    void SetUp() override {
        FragmentFixture::SetUp();
        foe = MakeEnemy(300.0f);
        // These accessors hand out references to values shared by all fragments of the type, so
        // what an earlier test captured would otherwise be restored in this one.
        Buff_Knockback::oriMeleeKnockback() = 1.0f;
        Buff_MoveMulti::oriMoveMulti() = 1.0f;
    }

    // The settings are applied after the component has been added and before Start, so the
    // activation sees them. Without a setter the fragment keeps its defaults.
    template <class F>
    F* Make(const std::function<void(F&)>& set = [](F&) {}) {
        F* f = engine::GameObject::Create("Fragment")->AddComponent<F>();
        set(*f);
        // Counts the ends of all fragments made in a test, not those of one in particular; a test
        // with several of them has to set done back to zero between them.
        f->onActivatedDone.AddListener(nullptr, [this](MagicFragment*) { ++done; });
        return f;
    }
    // A multiplier of 0 is the default and leaves a fragment's timing as configured, as the curve
    // test shows with its third row.
    std::shared_ptr<CastSpellInfo> On(engine::Component* unit, float mtpDuration = 0.0f) {
        auto info = std::make_shared<CastSpellInfo>();
        info->caster = info->target = engine::Ref<engine::Transform>(unit->transform());
        info->mtpDuration = mtpDuration;
        return info;
    }
    template <class F>
    void Start(F* f, std::shared_ptr<CastSpellInfo> info) {
        // The routine belongs to the fragment itself, so StopAllRoutines on the fragment cuts the
        // activation short.
        f->StartRoutine(f->Activate(std::move(info)));
    }
    CharData::Stat& Knight() { return *knight->charStats(); }
    CharData::Stat& Foe() { return *foe.controller->charStats; }

    Enemy foe;
    int done = 0;
};

TEST_F(MagicFragmentsTest, EachFragmentAppliesForItsDurationAndTakesItBack) {
    struct Case {
        const char* name;
        // A factory and not a finished fragment, so each one is created only when its row is
        // reached and none exists while an earlier row is being checked.
        std::function<MagicFragment*()> make;
        bool onKnight;
        std::function<bool(CharData::Stat&)> applied, reverted;
    } cases[] = {
        {"percent attack",
         [&] {
             // A percent buff on attack takes the value as the multiplier itself: 1.5 gives
             // multiATK 1.5, with 1.0 as the resting value.
             return Make<Buff_Stat>([](Buff_Stat& f) {
                 f.statType = CharData::Stat::Type::Attack;
                 f.isPercent = true;
                 f.value = 1.5f;
                 f.duration = 2.0f;
             });
         },
         true, [](CharData::Stat& s) { return s.multiATK == 1.5f; },
         [](CharData::Stat& s) { return s.multiATK == 1.0f; }},
        {"percent defence on the knight adds one",
         [&] {
             // The same 0.2 means different things by unit: on the knight it is added to one and
             // gives 1.2, while in the next row the enemy's multiplier becomes 0.2.
             return Make<Buff_Stat>([](Buff_Stat& f) {
                 f.statType = CharData::Stat::Type::Defense;
                 f.isPercent = true;
                 f.value = 0.2f;
                 f.duration = 2.0f;
             });
         },
         true, [](CharData::Stat& s) { return s.multiDEF == 1.2f; },
         [](CharData::Stat& s) { return s.multiDEF == 1.0f; }},
        {"percent defence on an enemy does not",
         [&] {
             return Make<Buff_Stat>([](Buff_Stat& f) {
                 f.statType = CharData::Stat::Type::Defense;
                 f.isPercent = true;
                 f.value = 0.2f;
                 f.duration = 2.0f;
             });
         },
         false, [](CharData::Stat& s) { return s.multiDEF == 0.2f; },
         [](CharData::Stat& s) { return s.multiDEF == 1.0f; }},
        {"plain attack",
         [&] {
             // Without isPercent the value is added to the modifier. The starting modifier is
             // captured while the table is being built, before any row has run, so the comparison
             // is against the untouched stat.
             return Make<Buff_Stat>([](Buff_Stat& f) {
                 f.statType = CharData::Stat::Type::Attack;
                 f.value = 10.0f;
                 f.duration = 2.0f;
             });
         },
         false, [m = Foe().modATK](CharData::Stat& s) { return s.modATK == m + 10.0f; },
         [m = Foe().modATK](CharData::Stat& s) { return s.modATK == m; }},
        {"barrier",
         [&] {
             return Make<Barrier>([](Barrier& f) {
                 f.hit = 3;
                 f.absorb = 0.5f;
                 f.duration = 2.0f;
             });
         },
         true, [](CharData::Stat& s) { return s.barrier == 3 && s.barrierAbsorb == 0.5f; },
         [](CharData::Stat& s) { return s.barrier == 0 && s.barrierAbsorb == 0.0f; }},
        {"reflect", [&] { return Make<Reflect>([](Reflect& f) { f.duration = 2.0f; }); }, false,
         [](CharData::Stat& s) { return s.reflect; }, [](CharData::Stat& s) { return !s.reflect; }},
        {"undying", [&] { return Make<Undying>([](Undying& f) { f.duration = 2.0f; }); }, true,
         [](CharData::Stat& s) { return s.undying; }, [](CharData::Stat& s) { return !s.undying; }},
        {"unstoppable", [&] { return Make<Unstoppable>([](Unstoppable& f) { f.duration = 2.0f; }); }, true,
         [](CharData::Stat& s) { return s.unstoppable; }, [](CharData::Stat& s) { return !s.unstoppable; }},
        {"regen",
         [&] {
             // Two stats change together, by 4 and by 0.5, and both must return to the values
             // captured before the first row.
             return Make<Regen>([](Regen& f) {
                 f.regenValue = 4.0f;
                 f.regenRate = 0.5f;
                 f.duration = 2.0f;
             });
         },
         true,
         [v = Knight().modHpRegen, r = Knight().modHpRegenRate](CharData::Stat& s) {
             return s.modHpRegen == v + 4.0f && s.modHpRegenRate == r + 0.5f;
         },
         [v = Knight().modHpRegen, r = Knight().modHpRegenRate](CharData::Stat& s) {
             return s.modHpRegen == v && s.modHpRegenRate == r;
         }},
    };
    for (const Case& c : cases) {
        done = 0;
        MagicFragment* f = c.make();
        CharData::Stat& stats = c.onKnight ? Knight() : Foe();
        // The cast gives both branches of the conditional one type; the knight and the enemy
        // controller are different classes.
        Start(f, On(c.onKnight ? static_cast<engine::Component*>(knight) : foe.controller));
        EXPECT_TRUE(c.applied(stats)) << c.name;
        EXPECT_TRUE(f->castSpellInfo) << c.name;
        // 1.9 s is inside the two-second duration and the further 0.2 s passes it, so an early or
        // a late removal shows on one side or the other.
        Advance(1.9);
        EXPECT_TRUE(c.applied(stats)) << c.name << " still on";
        Advance(0.2);
        EXPECT_TRUE(c.reverted(stats)) << c.name;
        EXPECT_EQ(done, 1) << c.name;
        // The checks compare exact values, so taking an added value away twice would show, for
        // example as an attack modifier 10 below its start.
        f->RevertStatus();
        EXPECT_TRUE(c.reverted(stats)) << c.name << ": a second revert does nothing";
    }
}

TEST_F(MagicFragmentsTest, TheKnightSeesAnIndicatorExceptForAMultiplierOfOne) {
    auto* hud = engine::GameObject::Create("Buffs")->AddComponent<UIBuffIndicatorController>();
    auto* slot = engine::GameObject::Create("Slot", hud->gameObject());
    // Starts hidden, so its active state afterwards tells whether the buff claimed it.
    slot->SetActive(false);
    hud->indicators.push_back(engine::Ref<UIBuffIndicator>(slot->AddComponent<UIBuffIndicator>()));
    for (float value : {1.0f, 1.5f}) {
        auto* f = Make<Buff_Stat>([&](Buff_Stat& b) {
            b.statType = CharData::Stat::Type::Attack;
            b.isPercent = true;
            b.value = value;
            b.duration = 10.0f;
        });
        // The multiplier of 1.5 turns the 10 s into 15 s, for the indicator as well as for the
        // buff; the waits of 14.9 and then 0.2 s close in on that moment.
        Start(f, On(knight, 1.5f));
        EXPECT_EQ(slot->activeSelf(), value != 1.0f) << value;
        if (value != 1.0f) {
            EXPECT_FLOAT_EQ(slot->GetComponent<UIBuffIndicator>()->duration, 15.0f)
                << "the multiplied seconds";
            Advance(14.9);
            EXPECT_FLOAT_EQ(Knight().multiATK, 1.5f) << "a stat buff lasts the multiplied duration";
            Advance(0.2);
            EXPECT_NE(Knight().multiATK, 1.5f) << "reverted";
            Advance(0.25);
            EXPECT_FALSE(slot->activeSelf()) << "hidden once its icon has shrunk away after the revert";
        }
        // In the first pass the buff of one has not run out and is taken back here before the next
        // begins; in the second it has already reverted and this changes nothing.
        f->RevertStatus();
    }
}

TEST_F(MagicFragmentsTest, CurvesAreCutOrHeldByTheDurationMultiplier) {
    struct Case {
        // The curve climbs from 0 to 3 and is added to a base of 1. With 1.5 it is stretched over
        // 15 s and has reached 2 when the 10 s end, which gives 3. With 0.5 it is complete after 5
        // s and holds its 3, which gives 4. With 0 it runs over the plain 10 s and also ends at 4.
        float mtp, atEnd;
    } cases[] = {{1.5f, 1.0f + 2.0f}, {0.5f, 1.0f + 3.0f}, {0.0f, 1.0f + 3.0f}};
    for (const Case& c : cases) {
        done = 0;
        auto* f = Make<Empower>([](Empower& e) {
            e.duration = 10.0f;
            e.modAnimCurve = SpellCurve::Line(0.0f, 3.0f);
            e.mtpAnimCurve = SpellCurve::Constant(1.0f);
        });
        Start(f, On(knight, c.mtp));
        // A little before the end, because the value is restored at the end. After 9.9 s the
        // stretched curve stands at 1.98 and the plain one at 2.97, both within the tolerance of
        // 0.05.
        Advance(9.9);
        EXPECT_NEAR(Knight().multiATK, c.atEnd, 0.05f) << c.mtp;
        EXPECT_EQ(done, 0) << "the fragment keeps its own duration";
        // The end comes at 10 s for all three multipliers, unlike the stat buff above, whose
        // duration is itself multiplied.
        Advance(0.2);
        EXPECT_EQ(done, 1);
        EXPECT_FLOAT_EQ(Knight().multiATK, 1.0f) << "restored";
    }
}

TEST_F(MagicFragmentsTest, KnockbackAndMoveSpeedCurvesRestoreTheirCapturedBases) {
    // Set before the start so that the fragment captures a base other than one; a restore to a
    // fixed 1 would then fail.
    Knight().multiMVSPD = 0.8f;
    auto* move = Make<Buff_Movement>([](Buff_Movement& f) {
        f.duration = 1.0f;
        f.modAnimCurve = SpellCurve::Constant(0.5f);
        f.mtpAnimCurve = SpellCurve::Constant(2.0f);
    });
    auto* kb = Make<Buff_Knockback>([](Buff_Knockback& f) {
        f.duration = 1.0f;
        f.modAnimCurve = SpellCurve::Constant(1.0f);
        f.mtpAnimCurve = SpellCurve::Constant(1.0f);
    });
    Start(move, On(knight));
    Start(kb, On(knight));
    Advance(0.5);
    // The curve value is added to the base before multiplying: 2 x (0.5 + 0.8) = 2.6. Multiplying
    // the base alone would give 2.1. For knockback it is 1 x (1 + 1) = 2.
    EXPECT_NEAR(Knight().multiMVSPD, 2.0f * (0.5f + 0.8f), 1e-4f);
    EXPECT_NEAR(Knight().multiMKB, 2.0f, 1e-4f);
    Advance(0.6);
    EXPECT_FLOAT_EQ(Knight().multiMVSPD, 0.8f);
    EXPECT_FLOAT_EQ(Knight().multiMKB, 1.0f);
    // Changed by hand between two runs of the same fragment. The second run still ends at 0.8, so
    // it restores the base from its first start and not the value it found this time.
    Knight().multiMVSPD = 0.3f;
    Start(move, On(knight));
    Advance(1.1);
    EXPECT_FLOAT_EQ(Knight().multiMVSPD, 0.8f) << "the base is captured once per run";
}

TEST_F(MagicFragmentsTest, MoveMultiplierRevertsOnlyWhenStoppedEarlyAndEndsAtTheKnightsNextBlow) {
    auto make = [&] {
        return Make<Buff_MoveMulti>([](Buff_MoveMulti& f) {
            f.duration = 1.0f;
            f.revertDuration = 2.0f;
            // Climbs to 1 over the run, so on a base of 1 the move multiplier ends at 2.
            f.modMoveMultiCurve = SpellCurve::Line(0.0f, 1.0f);
            f.mtpMoveMultiCurve = SpellCurve::Constant(1.0f);
            // A flat 0.5 over two seconds, a figure the forward curve does not end on, so 1.5 can
            // be recognised as the revert phase.
            f.modRevertMoveMultiCurve = SpellCurve::Constant(0.5f);
            f.mtpRevertMoveMultiCurve = SpellCurve::Constant(1.0f);
        });
    };
    auto* normal = make();
    Start(normal, On(knight));
    Advance(1.1);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(knight->moveMulti, 2.0f, 1e-4f) << "a normal end keeps the curve's last value";
    // The revert runs as a tween under a known id; finding none shows that the normal end did not
    // start that phase.
    EXPECT_FALSE(engine::Tweens::IsTweening(std::string(Buff_MoveMulti::REVERT_TWEEN_ID)));

    auto* early = make();
    Start(early, On(knight));
    Advance(0.5);
    // An early stop takes two calls in this order: the first halts the activation so it cannot
    // reach its normal end, the second starts the revert phase.
    early->StopAllRoutines();
    early->RevertStatus();
    Advance(0.5);
    EXPECT_NEAR(knight->moveMulti, 1.5f, 1e-4f) << "the revert curve runs";
    DamageInfo blow;
    // Comes half a second into the two-second revert, so the drop to 1 is caused by the blow and
    // not by the curve having finished.
    knight->FireReceivedDamage(blow);
    EXPECT_FLOAT_EQ(knight->moveMulti, 1.0f) << "the knight's next blow ends it";
    // Passes the time at which the revert would have ended, so a tween still alive would have
    // written its value again.
    Advance(2.0);
    EXPECT_FLOAT_EQ(knight->moveMulti, 1.0f);
}

TEST_F(MagicFragmentsTest, TheResultScreensStopTheCurvesAndPutTheBasesBack) {
    // Stands in the scene before the fragments start; its event is what stops them later.
    auto* result = engine::GameObject::Create("Result")->AddComponent<UIResultController>();
    auto* move = Make<Buff_MoveMulti>([](Buff_MoveMulti& f) {
        f.duration = 5.0f;
        // Base 1 plus 2 gives 3 from the first second on, well away from the 1 that has to come
        // back.
        f.modMoveMultiCurve = SpellCurve::Constant(2.0f);
        f.mtpMoveMultiCurve = SpellCurve::Constant(1.0f);
    });
    auto* kb = Make<Buff_Knockback>([](Buff_Knockback& f) {
        f.duration = 5.0f;
        f.modAnimCurve = SpellCurve::Constant(2.0f);
        f.mtpAnimCurve = SpellCurve::Constant(1.0f);
    });
    Start(move, On(knight));
    Start(kb, On(knight));
    Advance(1.0);
    ASSERT_NEAR(knight->moveMulti, 3.0f, 1e-4f);
    // Raised one second into five, and the values are read without stepping a frame, so the
    // restoring happens inside the event itself.
    result->OnShowResult.Invoke(knight, 0);
    EXPECT_FLOAT_EQ(knight->moveMulti, 1.0f);
    EXPECT_FLOAT_EQ(Knight().multiMKB, 1.0f);
    EXPECT_FALSE(move->isApply);
    Advance(1.0);
    EXPECT_FLOAT_EQ(knight->moveMulti, 1.0f) << "the curves stay stopped";
}

TEST_F(MagicFragmentsTest, ClearAilmentClearsOneNamedTypeAllForNegativeAndNothingForAnUnknownId) {
    AilmentController* ailments = knight->ailment();
    ASSERT_TRUE(ailments);
    // The value carries the ailment type's number. Two ailments are inflicted for every row:
    // naming one leaves one, a negative number leaves none, and 7 leaves both. The row with 7
    // appears twice to show that its message is not repeated.
    struct Case {
        float value;
        std::size_t left;
    } cases[] = {{1.0f, 1u}, {-1.0f, 0u}, {7.0f, 2u}, {7.0f, 2u}};
    // Cleared once before the loop and not per row, because the count below has to cover both
    // casts with the unknown number.
    engine::Log::ClearCaptured();
    for (const Case& c : cases) {
        ailments->ClearAll();
        // Thirty seconds each and no frames stepped, so an ailment that is gone was cleared and
        // did not run out.
        ailments->InflictAilment(Ailment(Ailment::Type::Poison, 30.0f));
        ailments->InflictAilment(Ailment(Ailment::Type::Blind, 30.0f));
        auto* f = Make<Buff_Stat>([&](Buff_Stat& b) {
            b.statType = CharData::Stat::Type::Clear_Ailment;
            b.value = c.value;
        });
        Start(f, On(knight));
        EXPECT_EQ(ailments->curAilments.size(), c.left) << c.value;
    }
    int lines = 0;
    // Adds one for each line that contains the message, as the comparison yields 0 or 1.
    for (const auto& line : engine::Log::Captured())
        lines += line.text.find("clears ailment 7, which is no ailment type") != std::string::npos;
    EXPECT_EQ(lines, 1) << "an unknown id is reported once, not at every cast";
}

TEST_F(MagicFragmentsTest, APercentHealShowsItsShortestFigure) {
    // A share of the maximum is rarely a round float; the text must not show the noise a fixed
    // six-decimal print gives it ("+44.400002"), nor an exponent for a whole figure.
    struct Case {
        // The share times the maximum gives the figure shown: 0.2 x 222 = 44.4, 0.1 x 333 = 33.3
        // and 0.25 x 200 = 50, the last without a decimal point.
        float percent, maxHp;
        const char* shown;
    } cases[] = {{0.2f, 222.0f, "+44.4"}, {0.1f, 333.0f, "+33.3"}, {0.25f, 200.0f, "+50"}};
    for (const Case& c : cases) {
        // The multiplier is set to one first, then the additive part is tuned until MAXHP() gives
        // the row's maximum.
        Knight().multiMAXHP = 1.0f;
        Tune(
            Knight().modMAXHP, [&] { return Knight().MAXHP(); }, c.maxHp);
        // Nearly empty health leaves room for the whole heal, 1 + 44.4 being far below 222, so a
        // cap cannot change the figure.
        Knight().setHP(1.0f);
        texts->texts.clear();
        Start(Make<Heal>([&](Heal& h) {
                  h.healValue = c.percent;
                  h.isPercent = true;
              }),
              On(knight));
        ASSERT_EQ(texts->texts.size(), 1u);
        EXPECT_EQ(texts->texts[0].text, c.shown);
        EXPECT_EQ(texts->texts[0].floatFontType, FloatTextType::HEAL_PLAYER);
    }
}

TEST_F(MagicFragmentsTest, EnemyActionsBackAwayShootAndChangeState) {
    // Places the knight at 0, so the enemy at 300 begins on his right and the first back-away has
    // nothing left to do.
    knight->transform()->setPosition({0.0f, -210.0f, 0.0f});
    auto* away = Make<EnemyBackAway>([](EnemyBackAway& f) { f.moveMulti = 3.0f; });
    Start(away, On(foe.controller));
    EXPECT_EQ(foe.controller->CurState(), EnemyController::State::BackAway);
    EXPECT_FLOAT_EQ(foe.controller->backAwayMulti, 3.0f);
    EXPECT_EQ(done, 1) << "already right of the knight: done in its first step";

    done = 0;
    // Now on the knight's left, so the same fragment has a distance to cover before it is done.
    foe.controller->transform()->setPosition({-100.0f, -210.0f, 0.0f});
    Start(away, On(foe.controller));
    Step(kStep);
    EXPECT_EQ(done, 0) << "still behind the knight";
    // At most 500 frames, or 10 s, so an enemy that never arrives fails the next check instead of
    // hanging the test.
    for (int i = 0; i < 500 && done == 0; ++i) Step(kStep);
    EXPECT_EQ(done, 1) << "done once level with the knight";
    EXPECT_GE(foe.controller->transform()->position().x, knight->transform()->position().x);

    done = 0;
    auto* shoot = Make<EnemyShoot>([](EnemyShoot& f) {
        f.duration = 1.0f;
        f.projectile = Projectile::Attack(Projectile::Type::fireball, 2.0f, 1.0f);
    });
    // The enemy is still in the back-away state from the steps above; the fragment therefore
    // reports at once instead of after its second and sets no projectile.
    Start(shoot, On(foe.controller));
    EXPECT_EQ(done, 1) << "a backing enemy does not shoot";
    EXPECT_FALSE(foe.controller->fixedProjectile);

    done = 0;
    auto* change = Make<EnemyStateChange>([](EnemyStateChange& f) {
        f.duration = 0.5f;
        f.state = EnemyController::State::Run;
        f.canRun = true;
    });
    // Leaves the back-away state, which the second shot below depends on.
    Start(change, On(foe.controller));
    EXPECT_EQ(foe.controller->CurState(), EnemyController::State::Run);
    EXPECT_TRUE(foe.controller->isRunning());
    Advance(0.6);
    EXPECT_EQ(done, 1);

    done = 0;
    // The fragment that was refused before is started again unchanged, so the enemy's state alone
    // makes the difference.
    Start(shoot, On(foe.controller));
    // Fatal, because the projectile is read through this pointer in the next line.
    ASSERT_TRUE(foe.controller->fixedProjectile);
    EXPECT_EQ(foe.controller->fixedProjectile->type, Projectile::Type::fireball);
    EXPECT_FALSE(foe.controller->isRunning()) << "it stands to shoot";
    // The shot holds for its full second: not done at 0.9 s, done by 1.1 s.
    Advance(0.9);
    EXPECT_EQ(done, 0);
    Advance(0.2);
    EXPECT_EQ(done, 1);
}

}  // namespace
