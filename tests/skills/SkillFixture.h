#pragma once
// Small skill fixtures: a unit with health and a weapon, a fragment that records what it does and
// waits as told, an animator that triggers when the test says so (or inside Play), and helpers
// that build a skillbook with its effect template under it. Frames are stepped by hand.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/registry/ComponentRegistry.h"
#include "game/GameRegistration.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/IUnitWithWeapon.h"
#include "game/frame/Yielders.h"
#include "game/skills/BaseSkillEffect.h"
#include "game/skills/BaseSkillbook.h"
#include "game/skills/SkillAnimators.h"
#include "game/skills/SkillFragment.h"
#include "support/EngineFixture.h"

/// What the probes did, in order.
inline std::vector<std::string>& ProbeLog() {
    static std::vector<std::string> log;
    return log;
}

class FakeUnit : public engine::Behaviour, public IUnitWithHealth, public IUnitWithWeapon {
  public:
    float hp = 100.0f;
    float maxHp = 100.0f;
    float GetHp() override { return hp; }
    float GetMaxHp() override { return maxHp; }
    void DecrementHP(DamageInfo& d) override { hp -= d.damage; }
    bool IsEventHappening() override { return false; }
    float GetWeaponDamage() override { return 10.0f; }
    std::string_view typeName() const override { return "FakeUnit"; }
};

/// Applies, waits `wait` seconds (0: instant), reverts and reports; `reportTwice` reports again.
class ProbeFragment : public SkillFragment {
  public:
    std::string label = "probe";
    float wait = 0.0f;
    bool reportTwice = false;
    bool applied = false;
    std::shared_ptr<CastSkillInfo> seen;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> cast) override {
        Apply(cast);
        if (wait > 0.0f) co_await Yielders::Get(wait);
        Revert();
    }
    void Apply(std::shared_ptr<CastSkillInfo> cast) override {
        info = cast;
        seen = cast;
        applied = true;
        ProbeLog().push_back("apply " + label);
    }
    void Revert() override {
        if (!applied) return;
        applied = false;
        ProbeLog().push_back("revert " + label);
        OnSkillDone();
        if (reportTwice) OnSkillDone();
    }
    void OnDestroyCleanup() override {
        Revert();
        SkillFragment::OnDestroyCleanup();
    }
    std::string_view typeName() const override { return "ProbeFragment"; }
    ENGINE_FIELDS(ProbeFragment, ENGINE_FIELD(label) ENGINE_FIELD(wait) ENGINE_FIELD(reportTwice))
};

/// Triggers when Trigger is called, or inside Play with triggerInPlay.
class ProbeAnimator : public SkillSystem::BaseAnimator {
  public:
    bool triggerInPlay = false;
    float length = 0.0f;
    int plays = 0;
    void Play() override {
        ++plays;
        if (triggerInPlay) Trigger();
    }
    float GetAnimLength() override { return length; }
    void ResetAnimator() override { ProbeLog().push_back("reset animator"); }
    void Trigger() { OnSkillTriggered(MakeInfo()); }
    std::string_view typeName() const override { return "ProbeAnimator"; }
};

class SkillFixture : public testing_support::EngineFixture {
  protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameComponents();
        engine::ComponentRegistry* reg = engine::ComponentRegistry::Current();
        reg->Register<FakeUnit>("FakeUnit");
        reg->Register<ProbeFragment>("ProbeFragment");
        reg->Register<ProbeAnimator>("ProbeAnimator");
        ProbeLog().clear();
        caster = MakeUnit("Caster", "Enemy", 0.0f);
        victim = MakeUnit("Victim", "Player", -100.0f);
    }
    void TearDown() override {
        ProbeLog().clear();
        EngineFixture::TearDown();
    }

    FakeUnit* MakeUnit(const std::string& name, const std::string& tag, float x) {
        auto* go = engine::GameObject::Create(name);
        go->setTag(tag);
        go->transform()->setPosition({x, -210.0f, 0.0f});
        return go->AddComponent<FakeUnit>();
    }

    /// An inactive effect template under parent with one probe fragment per wait given.
    BaseSkillEffect* MakeEffect(engine::GameObject* parent, std::vector<float> waits,
                                const std::string& name = "Effect") {
        auto* go = engine::GameObject::Create(name, parent);
        go->SetActive(false);
        auto* effect = go->AddComponent<BaseSkillEffect>();
        for (std::size_t i = 0; i < waits.size(); ++i) {
            auto* f = go->AddComponent<ProbeFragment>();
            f->label = name + std::to_string(i);
            f->wait = waits[i];
        }
        return effect;
    }

    /// A skillbook of type T on its own object with an effect template under it.
    template <class T>
    T* MakeBook(const std::string& name, std::vector<float> waits = {0.0f},
                engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        T* book = go->AddComponent<T>();
        MakeEffect(go, std::move(waits), name + "Effect");
        return book;
    }

    std::shared_ptr<CastSkillInfo> CastOn(engine::Component* from, engine::Component* to) {
        auto info = std::make_shared<CastSkillInfo>();
        info->caster = engine::Ref<engine::Transform>(from->transform());
        info->target = engine::Ref<engine::Transform>(to->transform());
        return info;
    }

    /// Live effects under the unit's "SpellEffects".
    static int LiveEffects(engine::Component* unit) {
        engine::Transform* c = unit->transform()->Find("SpellEffects");
        if (!c) return 0;
        int n = 0;
        for (int i = 0; i < c->childCount(); ++i)
            if (c->GetChild(i)->gameObject()->activeSelf()) ++n;
        return n;
    }

    static bool Logged(const std::string& line) {
        for (const auto& l : ProbeLog())
            if (l == line) return true;
        return false;
    }

    FakeUnit* caster = nullptr;
    FakeUnit* victim = nullptr;
};
