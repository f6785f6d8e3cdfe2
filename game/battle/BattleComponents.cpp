/*
 * Makes the battle's classes known to the engine by name. One call fills the component registry
 * with the types, their bases where given and the methods that can be invoked by name, adds the
 * battle's set-up routine to the routine table, and hands the current running game two callbacks
 * that read the knight. Those callbacks look the knight up when they are called, so registration
 * can come before a knight exists.
 */
#include "game/battle/BattleComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "engine/routine/RoutineTable.h"
#include "game/battle/AilmentController.h"
#include "game/battle/ArmourController.h"
#include "game/battle/AttackStatusController.h"
#include "game/battle/BattleController.h"
#include "game/battle/BossPhaseController.h"
#include "game/battle/CheckpointUpgrade.h"
#include "game/battle/EnemyController.h"
#include "game/battle/EnemySpellController.h"
#include "game/battle/ItemController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/ProjectileController.h"
#include "game/battle/ProxyCollider.h"
#include "game/battle/RandAnimManager.h"
#include "game/battle/RunnerController.h"
#include "game/battle/ScPlayerAnimationController.h"
#include "game/battle/SliderController.h"
#include "game/battle/StatBonusController.h"
#include "game/battle/TreasureController.h"
#include "game/battle/UIBattleController.h"
#include "game/battle/UIBattleEnd.h"
#include "game/battle/UIBossPanel.h"
#include "game/battle/UIBuffIndicatorController.h"
#include "game/battle/UICheckpointUpgrade.h"
#include "game/battle/UIProjectileIndicator.h"
#include "game/battle/UIResultController.h"
#include "game/battle/UIResult_Endless.h"
#include "game/battle/UIStatBox.h"
#include "game/records/RunningGame.h"
#include "game/skills/BaseSkillStaff.h"

// The strings are lookup keys, separate from the C++ names: renaming a class or method does not
// change them, and changing a string breaks whatever still looks it up by the old one.
void RegisterBattleComponents(engine::ComponentRegistry& registry) {
    registry.Register<BattleController>("BattleController").Method("Enable", &BattleController::Enable);
    // The routine goes in through a separate call that is not given the registry; only the plain
    // Enable method is chained to the component.
    engine::RegisterRoutine<BattleController>("Setup", &BattleController::Setup);
    registry.Register<PlayerController>("PlayerController");
    // The quest and stat records read the fighting knight through these.
    RunningGame::Current().knightLevel = []() -> std::optional<int> {
        // Looked up on each call, not captured, so a knight created or replaced later is the one
        // read. No knight gives nullopt, which a caller can tell from level 0.
        PlayerController* knight = PlayerController::Instance();
        if (!knight) return std::nullopt;
        return knight->level;
    };
    RunningGame::Current().knightINT = []() -> std::optional<int> {
        PlayerController* knight = PlayerController::Instance();
        // The conditional mixes a shared_ptr with nullptr and so yields a temporary; the const
        // reference extends its life to the end of the callback, which keeps the stat block alive
        // through INT().
        const std::shared_ptr<CharData::Stat>& block = knight ? knight->charStats() : nullptr;
        // Covers both a missing knight and a knight whose stat block is null.
        if (!block) return std::nullopt;
        return block->INT();
    };
    registry.Register<AttackStatusController>("AttackStatusController");
    // Each outcome names its base by the string registered just above, so the two must stay equal.
    registry.Register<BlockStatus>("BlockStatus").Base("AttackStatusController");
    registry.Register<CriticalStatus>("CriticalStatus").Base("AttackStatusController");
    registry.Register<MissStatus>("MissStatus").Base("AttackStatusController");
    registry.Register<DodgeStatus>("DodgeStatus").Base("AttackStatusController");
    registry.Register<DamageStatus>("DamageStatus").Base("AttackStatusController");
    // Play does not fade the heal's text, so FadeIn is exposed as a message of its own.
    registry.Register<HealStatus>("HealStatus")
        .Base("AttackStatusController")
        .Method("FadeIn", &HealStatus::FadeIn);
    registry.Register<UIBattleController>("UIBattleController")
        .Method("OnAutoBtn", &UIBattleController::OnAutoBtn);
    registry.Register<UIProjectileIndicator>("UIProjectileIndicator").Base("UIObjectBase");
    registry.Register<UIBossPanel>("UIBossPanel").Base("UIObjectBase");
    registry.Register<ProjectileController>("ProjectileController");
    registry.Register<ProxyCollider>("ProxyCollider");
    registry.Register<CheckpointUpgrade>("CheckpointUpgrade")
        .Method("Interact", &CheckpointUpgrade::Interact);
    // The handlers are reached by these strings, so a new button needs its method added here too.
    registry.Register<UICheckpointUpgrade>("UICheckpointUpgrade")
        .Method("OnBtn_BuffUp", &UICheckpointUpgrade::OnBtn_BuffUp)
        .Method("OnBtn_RegenHp", &UICheckpointUpgrade::OnBtn_RegenHp)
        .Method("OnBtn_Close", &UICheckpointUpgrade::OnBtn_Close);
    registry.Register<BossPhaseController>("BossPhaseController");
    registry.Register<PlayerAnimationController>("PlayerAnimationController");
    registry.Register<ScPlayerAnimationController>("ScPlayerAnimationController")
        .Base("PlayerAnimationController");
    registry.Register<ArmourController>("ArmourController");
    registry.Register<RandAnimManager>("RandAnimManager");
    registry.Register<TreasureController>("TreasureController");
    registry.Register<RunnerController>("RunnerController");
    registry.Register<StatBonusController>("StatBonusController");
    registry.Register<ItemController>("ItemController");
    registry.Register<EnemyController>("EnemyController");
    registry.Register<UIResultController>("UIResultController");
    registry.Register<UIResult_LevelUp>("UIResult_LevelUp");
    registry.Register<UIResult_StatUp>("UIResult_StatUp");
    registry.Register<UIResult_Others>("UIResult_Others");
    registry.Register<UIResult_Endless>("UIResult_Endless");
    registry.Register<UIBattleEnd>("UIBattleEnd");
    registry.Register<UIStatBox>("UIStatBox");
    registry.Register<AilmentController>("AilmentController");
    registry.Register<SliderController>("SliderController");
    registry.Register<EnemySpellController>("EnemySpellController");
    registry.Register<SatchelierStaff>("SatchelierStaff");
    registry.Register<UIBuffIndicator>("UIBuffIndicator");
    registry.Register<UIBuffIndicatorController>("UIBuffIndicatorController");
}
