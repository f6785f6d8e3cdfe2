#pragma once
// A lane in small: the battle controller for its speeds, a knight with his stat block and runner,
// and enemies made on demand, each with health and a runner. Nothing else of the main scene.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/GameRegistration.h"
#include "game/battle/BattleController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/RunnerController.h"
#include "game/frame/InitController.h"
#include "game/playerdata/CharData.h"
#include "support/EngineFixture.h"

class RunnerFixture : public testing_support::EngineFixture {
  protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameComponents();
        init = engine::GameObject::Create("Init")->AddComponent<InitController>();
        init->StopAllRoutines();
        init->_curCharData = CharData::Load();
        battle = engine::GameObject::Create("BATTLE")->AddComponent<BattleController>();
        auto* knightGo = engine::GameObject::Create("Knight");
        knightGo->setTag("Player");
        knight = knightGo->AddComponent<PlayerController>();
        ASSERT_NE(knight->charStats(), nullptr);
        knight->charStats()->setHP(100.0f);
        pRunner = knightGo->AddComponent<RunnerController>();
        knightGo->transform()->setPosition({0.0f, -210.0f, 0.0f});
    }

    /// An enemy with health at x, its runner enabled (running) unless told otherwise.
    EnemyController* MakeEnemy(float x, const std::string& name = "Goblin", bool enable = true) {
        auto* go = engine::GameObject::Create(name);
        go->setTag("Enemy");
        auto* enemy = go->AddComponent<EnemyController>();
        // The knight's block is a set-up one, so health holds.
        enemy->charStats = std::make_shared<CharData::Stat>(*knight->charStats());
        enemy->charStats->setHP(10.0f);
        enemy->initialized = true;
        RunnerController* r = enemy->runner();
        go->transform()->setPosition({x, -210.0f, 0.0f});
        if (enable) r->setEnabled(true);
        return enemy;
    }

    static float X(engine::Component* c) { return c->transform()->position().x; }

    InitController* init = nullptr;
    BattleController* battle = nullptr;
    PlayerController* knight = nullptr;
    RunnerController* pRunner = nullptr;
};
