// Staffs: binding once per chain stage, who casts on whom for each dispatch, the self buffs, the
// ready list, the cast conditions and emptying a staff.
#include <gtest/gtest.h>

#include "game/battle/PlayerController.h"
#include "game/skills/BaseSkillStaff.h"
#include "game/skills/SkillConditions.h"
#include "tests/skills/SkillFixture.h"

namespace {

// Each test hangs a staff under a fixture unit, gives it skillbooks, then raises that unit's
// damage events or calls the staff directly. Results are read from the probe log, from the cast
// record a probe fragment saw, or from what the call returns. Books added through Owned get their
// skillType afterwards, so the event tests call InitSkillbooks before a blow is raised. Blow fixes
// who dealt and who took the damage, apart from which unit owns the staff.
class SkillStaffTest : public SkillFixture {
  protected:
    SatchelierStaff* MakeStaff(FakeUnit* unit) {
        return engine::GameObject::Create("Staff", unit->gameObject())->AddComponent<SatchelierStaff>();
    }
    /// A skillbook added to the staff as the perk set-up adds them.
    template <class T>
    T* Owned(SatchelierStaff* staff, const std::string& name, std::vector<float> waits = {0.0f}) {
        T* book = MakeBook<T>(name, std::move(waits));
        // The qualified call runs the base class version whatever SatchelierStaff overrides, so a
        // test can still set skillType before InitSkillbooks runs.
        staff->BaseSkillStaff::AddSkillbook(book);
        return book;
    }
    DamageInfo Blow(FakeUnit* attacker, FakeUnit* hit) {
        DamageInfo d;
        d.attacker = engine::Ref<engine::Transform>(attacker->transform());
        d.victim = engine::Ref<engine::Transform>(hit->transform());
        d.damage = 7.0f;
        return d;
    }
};

// A and B are typed after they are added and wait for InitSkillbooks, while C is typed first and
// joins through AddSkillbook with no further set-up. A handler bound twice would put extra apply
// and revert pairs in the log.
TEST_F(SkillStaffTest, OneBlowCastsEveryBookOfItsStageAndEachHandlerIsBoundOnce) {
    SatchelierStaff* staff = MakeStaff(caster);
    for (const char* name : {"A", "B"}) {
        auto* book = Owned<BaseSkillbook>(staff, name, {0.0f});
        book->skillType = SkillType::SELF_BIND;
    }
    staff->InitSkillbooks();  // again: still one binding
    auto* third = MakeBook<BaseSkillbook>("C", {0.0f});
    third->skillType = SkillType::SELF_BIND;
    staff->AddSkillbook(third);

    DamageInfo blow = Blow(victim, caster);
    caster->OnReceivedDamageEventHandler.Invoke(blow);
    EXPECT_EQ(LiveEffects(caster), 0) << "instant effects went back at once";
    // The wait of 0 ends each effect as it starts, so a book's revert comes before the next book's
    // apply.
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"apply AEffect0", "revert AEffect0", "apply BEffect0",
                                                    "revert BEffect0", "apply CEffect0", "revert CEffect0"}));
}

TEST_F(SkillStaffTest, DispatchRecordsNameCasterTargetAndTheUnitHit) {
    // The owner always casts; true names the owner, false the other side of the blow.
    struct Case {
        SkillType type;
        SkillTargetType aim;
        bool ownerHit;  // the owner took the blow, else dealt it
        bool targetIsOwner;
        // Equal to ownerHit in each row: the unit hit is the victim of the blow, whatever the book
        // aims at. In the POST_SELF_BIND row the owner is hit and the target is the attacker.
        bool beingAtkIsOwner;
    } cases[] = {
        {SkillType::SELF_BIND, SkillTargetType::SELF, true, true, true},
        {SkillType::POST_SELF_BIND, SkillTargetType::OPPONENT, true, false, true},
        {SkillType::BEFORE_DMG_BIND, SkillTargetType::OPPONENT, true, false, true},
        {SkillType::ATTACK_BIND, SkillTargetType::OPPONENT, false, false, false},
        {SkillType::PRE_ATTACK_BIND, SkillTargetType::SELF, false, true, false},
    };
    for (const Case& c : cases) {
        SatchelierStaff* staff = MakeStaff(caster);
        auto* book = Owned<BaseSkillbook>(staff, "Book", {5.0f});
        book->skillType = c.type;
        book->targetType = c.aim;
        staff->InitSkillbooks();
        DamageInfo blow = c.ownerHit ? Blow(victim, caster) : Blow(caster, victim);
        // A hit raises both events in order, since the rows mix a book cast before the damage with
        // books cast after it.
        if (c.ownerHit)
            caster->FireBeforeReceivedDamage(blow), caster->FireReceivedDamage(blow);
        else
            caster->FireAttackOpponent(blow);
        std::shared_ptr<CastSkillInfo> seen;
        // The search covers the whole scene, so a record left by an earlier row would be picked up
        // as well; the clean-up at the end of the row prevents that.
        for (BaseSkillEffect* e : engine::FindObjectsOfType<BaseSkillEffect>())
            if (auto* f = e->GetComponent<ProbeFragment>(); f && f->seen) seen = f->seen;
        ASSERT_TRUE(seen) << static_cast<int>(c.type);
        auto side = [&](bool owner) { return (owner ? caster : victim)->transform(); };
        EXPECT_EQ(seen->caster.get(), caster->transform()) << static_cast<int>(c.type);
        EXPECT_EQ(seen->target.get(), side(c.targetIsOwner)) << static_cast<int>(c.type);
        EXPECT_EQ(seen->beingAtkUnit.get(), side(c.beingAtkIsOwner)) << static_cast<int>(c.type);
        ASSERT_TRUE(seen->dmgInfo);
        EXPECT_FLOAT_EQ(seen->dmgInfo->damage, 7.0f);
        staff->RemoveAllSkillbooks();
        staff->ClearSkillEffect();
        engine::Object::Destroy(staff->gameObject());
        StepFrames(1, kFrame);
    }
}

TEST_F(SkillStaffTest, SelfBuffsCastOnTheOwnerOnlyForMeleeBooksAimedAtSelf) {
    SatchelierStaff* staff = MakeStaff(caster);
    // Aimed differs from this book only in its target and Bound only in its kind, so a single log
    // line shows that both conditions count. No revert is logged because the effect lasts five
    // seconds.
    auto* self = Owned<MeleeSkillbook>(staff, "Self", {5.0f});
    self->skillType = SkillType::MELEE;
    auto* aimed = Owned<MeleeSkillbook>(staff, "Aimed", {5.0f});
    aimed->skillType = SkillType::MELEE;
    aimed->targetType = SkillTargetType::OPPONENT;
    auto* bound = Owned<MeleeSkillbook>(staff, "Bound", {5.0f});
    bound->skillType = SkillType::SELF_BIND;
    staff->CastSelfBuffSkill();
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"apply SelfEffect0"}));
    EXPECT_EQ(LiveEffects(caster), 1);
}

TEST_F(SkillStaffTest, TheReadyListSkipsAttackBindsCoolingBooksAndClosedConditions) {
    SatchelierStaff* staff = MakeStaff(caster);
    auto* attack = Owned<BaseSkillbook>(staff, "Attack", {0.0f});
    attack->skillType = SkillType::ATTACK_BIND;
    auto* cooling = Owned<BaseSkillbook>(staff, "Cooling", {0.0f});
    cooling->isCoolDowning = true;
    auto* gated = Owned<BaseSkillbook>(staff, "Gated", {0.0f});
    auto* cond = gated->gameObject()->AddComponent<HpBasedSpellCond>();
    auto* free = Owned<BaseSkillbook>(staff, "Free", {0.0f});
    caster->hp = 10.0f;

    auto info = CastOn(caster, victim);
    // This first scan passes for Gated, as 10 health is below the bound, and that pass starts the
    // scan interval the next query runs into.
    EXPECT_EQ(staff->GetReadySkillbooks(info), (std::vector<BaseSkillbook*>{gated, free}));
    // Asked again within the scan interval, the condition answers no without testing.
    EXPECT_EQ(staff->GetReadySkillbooks(info), (std::vector<BaseSkillbook*>{free}));
    // 49 frames leave the condition closed and 51 open it, which brackets the length of the
    // interval.
    StepFrames(49, kFrame);
    EXPECT_FALSE(cond->canScan);
    StepFrames(2, kFrame);
    EXPECT_EQ(staff->GetReadySkillbooks(info), (std::vector<BaseSkillbook*>{gated, free}));
}

TEST_F(SkillStaffTest, ConditionsHoldOnlyStrictlyInsideTheirBounds) {
    auto* book = MakeBook<BaseSkillbook>("Book");
    auto* byHp = book->gameObject()->AddComponent<HpBasedSpellCond>();
    auto* byPercent = book->gameObject()->AddComponent<HpPercentBasedSpellCond>();
    auto* near = book->gameObject()->AddComponent<PlayerNearSpellCond>();
    near->minDist = 50.0f;
    // The knight is neither caster nor target of the record, so the near condition has to find him
    // by itself.
    auto* knightGo = engine::GameObject::Create("Knight");
    knightGo->AddComponent<PlayerController>();
    auto info = CastOn(caster, victim);
    struct Case {
        float hp;
        float knightX;
        bool byHp, byPercent, near;
    } cases[] = {
        {50.0f, 200.0f, false, false, false},  // at each bound: none holds
        {49.9f, 199.0f, true, true, true},
        {100.0f, 50.0f, false, false, false},
        {-1.0f, 51.0f, false, false, true},  // a unit not set up never passes by health
    };
    // No frame passes between rows: health 50 fails and 49.9 then passes at once, so a failed
    // check does not start the scan interval.
    for (const Case& c : cases) {
        caster->hp = c.hp;
        knightGo->transform()->setPosition({c.knightX, -210.0f, 0.0f});
        EXPECT_EQ(byHp->CheckCastSpellCond(info), c.byHp) << c.hp;
        EXPECT_EQ(byPercent->CheckCastSpellCond(info), c.byPercent) << c.hp;
        EXPECT_EQ(near->CheckCastSpellCond(info), c.near) << c.knightX;
    }
    // A caster without health fails.
    auto* rock = engine::GameObject::Create("Rock");
    // A new condition has no earlier pass behind it, so its refusal comes from the rock and not
    // from the scan interval.
    HpBasedSpellCond* fresh =
        MakeBook<BaseSkillbook>("Other")->gameObject()->AddComponent<HpBasedSpellCond>();
    info->caster = engine::Ref<engine::Transform>(rock->transform());
    EXPECT_FALSE(fresh->CheckCastSpellCond(info));
}

TEST_F(SkillStaffTest, RemovingAllSkillbooksLeavesNothingBoundAndNoChild) {
    SatchelierStaff* staff = MakeStaff(caster);
    for (SkillType t : {SkillType::SELF_BIND, SkillType::ATTACK_BIND, SkillType::BEFORE_DMG_BIND}) {
        auto* book = Owned<BaseSkillbook>(staff, "Book", {0.0f});
        book->skillType = t;
    }
    staff->InitSkillbooks();
    staff->RemoveAllSkillbooks();
    // Checked with no frame stepped, so the books must leave the staff during the call itself.
    EXPECT_EQ(staff->transform()->childCount(), 0);
    auto* late = MakeBook<BaseSkillbook>("Late", {0.0f});
    late->skillType = SkillType::SELF_BIND;
    late->transform()->SetParent(staff->transform(), false);  // placed, but never bound
    // The flag marks the staff's book list as changed, so a handler left bound would come upon
    // Late and write to the log.
    staff->ownedSkillBooksChanged = true;

    DamageInfo hit = Blow(victim, caster);
    caster->FireBeforeReceivedDamage(hit);
    caster->FireReceivedDamage(hit);
    DamageInfo dealt = Blow(caster, victim);
    caster->FireAttackOpponent(dealt);
    StepFrames(2, kFrame);
    EXPECT_TRUE(ProbeLog().empty());
}

}  // namespace
