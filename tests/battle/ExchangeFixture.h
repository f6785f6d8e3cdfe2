#pragma once
// The knight on his lane beside the main controller, with a recording animation queue, and
// fixture enemies made on demand: a test unit that answers the three unit interfaces (added
// first, so the exchange reaches it), an enemy controller with a catalogue block, and a runner.
// Figures are tuned to exact values so each roll's outcome is known from the generator's next
// draws, which a copy of the generator tells in advance.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Runtime.h"
#include "game/battle/EnemyController.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/IUnitWithStatBuffs.h"
#include "game/battle/IUnitWithWeapon.h"
#include "game/battle/RunnerController.h"
#include "game/battle/ScPlayerAnimationController.h"
#include "game/presentation/BaseFloatFontFactory.h"
#include "tests/frame/MainControllerFixture.h"

/// An animation queue that only records what it is asked to play.
class RecordingQueue : public ScPlayerAnimationController {
  public:
    std::vector<std::string> names;
    void AddAnimationInfoQueue(std::shared_ptr<Quillora::AnimInfo> info) override {
        names.push_back(info->animName);
    }
};

/// A floating-text factory that records each request.
class RecordingFloatTexts : public BaseFloatFontFactory {
  public:
    std::vector<FloatTextInfo> texts;
    void Spawn(std::shared_ptr<FloatTextInfo> info) override { texts.push_back(*info); }
};

/// A fighting unit for the enemy's side: a shared log, its own block, blows applied unless dodged.
class FixtureEnemy : public engine::Behaviour,
                     public IUnitWithHealth,
                     public IUnitWithStatBuffs,
                     public IUnitWithWeapon {
  public:
    std::shared_ptr<CharData::Stat> stats;
    std::vector<std::string>* log = nullptr;
    std::vector<DamageInfo> blows;
    bool buffShield = false;

    float GetHp() override { return stats->HP(); }
    float GetMaxHp() override { return stats->MAXHP(); }
    void DecrementHP(DamageInfo& d) override {
        blows.push_back(d);
        if (log) log->push_back("enemy.hit");
        if (!d.isDodged) stats->Attacked(d.damage, 0);
    }
    bool IsEventHappening() override { return false; }
    void AddStatBuff(std::shared_ptr<StatBuffInfo>) override {}
    void RemoveStatBuff(const std::shared_ptr<StatBuffInfo>&) override {}
    std::shared_ptr<CharData::Stat> GetCharStat() override { return stats; }
    bool HasShielded() override { return buffShield; }
    bool IsUnitKnockback() override { return false; }
    bool IsBoss() override { return false; }
    float GetWeaponDamage() override { return stats->ATK(); }
    std::string_view typeName() const override { return "FixtureEnemy"; }
};

class ExchangeFixture : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        GiveKnightHealth();
        knight->gameObject()->setTag("Player");
        pRunner = knight->gameObject()->AddComponent<RunnerController>();
        queue = engine::GameObject::Create("Queue", knight->gameObject())->AddComponent<RecordingQueue>();
        knight->pAnimController = engine::Ref<ScPlayerAnimationController>(queue);
        texts = engine::GameObject::Create("Texts")->AddComponent<RecordingFloatTexts>();
        UseSlot(std::make_shared<SaveSlot>());
        Step(kFrame);
    }

    /// Sets one derived figure to exactly `value` through its modifier.
    static void Tune(float& mod, const std::function<float()>& figure, float value) {
        mod += value - figure();
    }

    /// The knight's live block with fixed accuracy, dodge and critical rate.
    void TuneKnight(float accuracy, float dodge, float crit) {
        auto& s = *knight->charStats();
        s.multiACCURACY = s.multiDODGE = s.multiCRITRATE = 1.0f;
        Tune(
            s.modACCURACY, [&] { return s.ACCURACY(); }, accuracy);
        Tune(
            s.modDODGE, [&] { return s.DODGE(); }, dodge);
        Tune(
            s.modCRITRATE, [&] { return s.CRITRATE(); }, crit);
        s.statsChanged = true;
    }
    static void TuneBlock(CharData::Stat& s, float accuracy, float dodge, float crit) {
        s.multiACCURACY = s.multiDODGE = s.multiCRITRATE = 1.0f;
        Tune(
            s.modACCURACY, [&] { return s.ACCURACY(); }, accuracy);
        Tune(
            s.modDODGE, [&] { return s.DODGE(); }, dodge);
        Tune(
            s.modCRITRATE, [&] { return s.CRITRATE(); }, crit);
    }

    struct Enemy {
        FixtureEnemy* unit = nullptr;
        EnemyController* controller = nullptr;
        RunnerController* runner = nullptr;
    };

    /// A fixture enemy at x with a copy of the catalogue's first enemy block, 500 health.
    Enemy MakeEnemy(float x = 50.0f) {
        auto* go = engine::GameObject::Create("Foe");
        go->setTag("Enemy");
        Enemy e;
        e.unit = go->AddComponent<FixtureEnemy>();
        e.unit->log = &log;
        e.controller = go->AddComponent<EnemyController>();
        auto block = init->curCharData()->enemies.front()->Clone();
        block->Init(false);
        // Sturdy and strong, so blows neither end it nor glance off the knight's defence.
        block->modMAXHP += 1000.0f;
        block->modATK += 40.0f;
        block->setHP(500.0f);
        e.unit->stats = block;
        e.controller->charStats = block;
        e.controller->initialized = true;  // made here, not spawned: count it as set up
        e.runner = e.controller->runner();
        go->transform()->setPosition({x, -210.0f, 0.0f});
        e.runner->setEnabled(true);
        return e;
    }

    /// Records the knight's chains and the enemy's attack chain in the shared log.
    void LogChains(Enemy& e) {
        knight->OnBeforeReceivedDamageEventHandler.AddListener(
            nullptr, [this](DamageInfo&) { log.push_back("knight.before"); });
        knight->OnReceivedDamageEventHandler.AddListener(
            nullptr, [this](DamageInfo&) { log.push_back("knight.received"); });
        knight->OnAttackOpponentEventHandler.AddListener(
            nullptr, [this](DamageInfo&) { log.push_back("knight.attack"); });
        knight->OnPreKnockback.AddListener(nullptr, [this] { log.push_back("knight.preKnockback"); });
        e.unit->OnAttackOpponentEventHandler.AddListener(
            nullptr, [this](DamageInfo&) { log.push_back("enemy.attack"); });
    }

    /// The generator's next n uniform draws, without taking them.
    static std::vector<float> Peek(int n) {
        std::mt19937 copy = engine::Runtime::Get().random();
        std::vector<float> out;
        for (int i = 0; i < n; ++i)
            out.push_back(static_cast<float>(static_cast<double>(copy()) / 4294967295.0));
        return out;
    }
    /// How many draws were taken since `before` was copied (up to 16).
    static int DrawsSince(std::mt19937 before) {
        const std::mt19937& now = engine::Runtime::Get().random();
        for (int i = 0; i <= 16; ++i) {
            if (before == now) return i;
            before();
        }
        return -1;
    }

    std::vector<std::string> SoundsPlayed() {
        auto& device = dynamic_cast<engine::HeadlessAudioBackend&>(engine::AudioManager::Get().backend());
        std::vector<std::string> out;
        for (const auto& c : device.calls())
            if (c.op == engine::AudioOp::PlaySound) out.push_back(c.id);
        return out;
    }

    RunnerController* pRunner = nullptr;
    RecordingQueue* queue = nullptr;
    RecordingFloatTexts* texts = nullptr;
    std::vector<std::string> log;
};
