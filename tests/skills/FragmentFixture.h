#pragma once
// Fragment and variant fixtures: the knight beside the main controller (in BATTLE, so skill blows
// land), plus fixture units that answer all three unit interfaces with figures a test sets:
// health, weapon, shield, boss flag, a scripted moment, and the buff list they were given.
// Effects are built on the spot from fragments and spawned through the shared pool.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/registry/ComponentRegistry.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/IUnitWithStatBuffs.h"
#include "game/battle/IUnitWithWeapon.h"
#include "game/frame/Yielders.h"
#include "game/skills/BaseSkillEffect.h"
#include "game/skills/BaseSkillStaff.h"
#include "game/skills/BaseSkillbook.h"
#include "game/skills/SkillFragment.h"
#include "game/skills/SkillHelpers.h"
#include "tests/battle/ExchangeFixture.h"

class StatUnit : public engine::Behaviour,
                 public IUnitWithHealth,
                 public IUnitWithStatBuffs,
                 public IUnitWithWeapon {
  public:
    float hp = 200.0f;
    float maxHp = 200.0f;
    float weapon = 20.0f;
    bool shielded = false;
    bool boss = false;
    bool scripted = false;
    std::vector<DamageInfo> blows;
    std::vector<std::shared_ptr<StatBuffInfo>> buffs;
    std::shared_ptr<CharData::Stat> stats = std::make_shared<CharData::Stat>();

    float GetHp() override { return hp; }
    float GetMaxHp() override { return maxHp; }
    void DecrementHP(DamageInfo& d) override {
        blows.push_back(d);
        hp -= d.damage;
    }
    bool IsEventHappening() override { return scripted; }
    void AddStatBuff(std::shared_ptr<StatBuffInfo> b) override { buffs.push_back(std::move(b)); }
    void RemoveStatBuff(const std::shared_ptr<StatBuffInfo>& b) override {
        auto it = std::find(buffs.begin(), buffs.end(), b);
        if (it != buffs.end()) buffs.erase(it);
    }
    std::shared_ptr<CharData::Stat> GetCharStat() override { return stats; }
    bool HasShielded() override { return shielded; }
    bool IsUnitKnockback() override { return false; }
    bool IsBoss() override { return boss; }
    float GetWeaponDamage() override { return weapon; }
    std::string_view typeName() const override { return "StatUnit"; }

    /// A blow on this unit through its received-damage chain.
    void Hit(float damage, bool returned = false, engine::Transform* from = nullptr) {
        DamageInfo d;
        d.victim = engine::Ref<engine::Transform>(transform());
        d.attacker = engine::Ref<engine::Transform>(from);
        d.damage = d.pureDamage = damage;
        d.isReturnDmg = returned;
        FireReceivedDamage(d);
    }
};

class FragmentFixture : public ExchangeFixture {
  protected:
    static constexpr double kStep = 0.02;

    void SetUp() override {
        ExchangeFixture::SetUp();
        engine::ComponentRegistry::Current()->Register<StatUnit>("StatUnit");
        main->setCurState(MainController::State::BATTLE);
        caster = MakeStatUnit("Caster", "Enemy", 300.0f);
        target = MakeStatUnit("Target", "Enemy", 200.0f);
    }

    /// Steps `seconds` of frames of kStep.
    void Advance(double seconds) { StepFrames(static_cast<int>(seconds / kStep + 0.5), kStep); }

    StatUnit* MakeStatUnit(const std::string& name, const std::string& tag, float x) {
        auto* go = engine::GameObject::Create(name);
        go->setTag(tag);
        go->transform()->setPosition({x, -210.0f, 0.0f});
        return go->AddComponent<StatUnit>();
    }

    /// An inactive effect template (kept out of sight) with fragment F configured by `set`.
    template <class F, class Set>
    BaseSkillEffect* MakeEffect(Set set, const std::string& name = "Effect") {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* effect = go->AddComponent<BaseSkillEffect>();
        set(*go->AddComponent<F>());
        return effect;
    }

    /// A record from `from` onto `to`.
    static std::shared_ptr<CastSkillInfo> Cast(engine::Component* from, engine::Component* to) {
        auto info = std::make_shared<CastSkillInfo>();
        info->caster = engine::Ref<engine::Transform>(from ? from->transform() : nullptr);
        info->target = engine::Ref<engine::Transform>(to ? to->transform() : nullptr);
        return info;
    }

    /// Spawns the template under the record's target and activates it; the live copy.
    static BaseSkillEffect* Run(BaseSkillEffect* prefab, const std::shared_ptr<CastSkillInfo>& info) {
        engine::Transform* t = info->target.get();
        engine::GameObject* copy = engine::ObjectPool::Current()->Spawn(prefab->gameObject());
        ScHelper::AddToTargetSkillEffectTransform(copy->transform(), t, nullptr);
        auto* effect = copy->GetComponent<BaseSkillEffect>();
        effect->StartRoutine(effect->Activate(info));
        return effect;
    }

    StatUnit* caster = nullptr;
    StatUnit* target = nullptr;
};
