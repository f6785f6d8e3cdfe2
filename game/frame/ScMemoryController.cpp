/*
 * Frees cached and unreferenced assets at scene set-up and on request. Both set-up events end in
 * OnSetup, which resets the cache first and then unloads only if the world name differs from the
 * stored one. Requests go through EmergencyUnloadMemory, which keeps a single routine handle and
 * either logs the figures or awaits ClearMemories. The cleaningMemory flag is shared by that
 * clearing run, which sets it, and the delayed call that releases it.
 */
#include "game/frame/ScMemoryController.h"

#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperMemory.h"
#include "game/frame/Yielders.h"
#include "game/town/VillageController.h"

engine::Routine ScMemoryController::RegisterListeners() {
    // Set before the first wait, so a warning is already acted on while the town and battle
    // controllers do not exist yet.
    listeningLowMemory_ = true;
    while (!VillageController::Instance()) co_await engine::NextFrame{};
    if (VillageController* village = VillageController::Instance()) {
        // Removing before adding keeps one subscription if registration runs again; otherwise one
        // set-up would call the handler twice.
        village->OnSetupVillage.RemoveListener(this, &ScMemoryController::OnSetupVillage);
        village->OnSetupVillage.AddListener(this, &ScMemoryController::OnSetupVillage);
    }
    while (!BattleController::Instance()) co_await engine::NextFrame{};
    if (BattleController* battle = BattleController::Instance()) {
        battle->OnSetupBattle.RemoveListener(this, &ScMemoryController::OnSetupBattle);
        battle->OnSetupBattle.AddListener(this, &ScMemoryController::OnSetupBattle);
    }
}

void ScMemoryController::RemoveListeners() {
    listeningLowMemory_ = false;
    if (VillageController* village = VillageController::Instance())
        village->OnSetupVillage.RemoveListener(this, &ScMemoryController::OnSetupVillage);
    if (BattleController* battle = BattleController::Instance())
        battle->OnSetupBattle.RemoveListener(this, &ScMemoryController::OnSetupBattle);
}

void ScMemoryController::OnLowMemory() {
    if (listeningLowMemory_) EmergencyUnloadMemory("");
}

void ScMemoryController::OnSetupVillage(VillageController&) {
    OnSetup();
}

void ScMemoryController::OnSetupBattle(BattleController&) {
    OnSetup();
}

void ScMemoryController::OnSetup() {
    Quillora::Resources::InitCachedObjects();
    TryUnloadAssets();
}

void ScMemoryController::TryUnloadAssets() {
    MainController* main = CachedObject::MAIN_GAME();
    if (!main) return;
    GameData::WorldPtr world = main->CurrentWorld();
    // With no current world the stored name is kept, so the next set-up still compares with the
    // last world that was seen.
    if (!world || world->name == loadedCurrentWorldName) return;
    loadedCurrentWorldName = world->name;
    Quillora::Resources::UnloadUnusedAssets();
}

void ScMemoryController::EmergencyUnloadMemory(const std::string& booleanStr) {
    MainController* main = CachedObject::MAIN_GAME();
    if (!main || main->CurState() == MainController::State::BATTLE) return;
    if (emergency_.isRunning()) StopRoutine(emergency_);
    emergency_ = StartRoutine(CoEmergencyUnloadMemory(booleanStr == "true"));
}

engine::Routine ScMemoryController::CoEmergencyUnloadMemory(bool byPassCheck) {
    if (byPassCheck) {
        co_await ClearMemories();
        co_return;
    }
    const int effective = ScHelper::GetEffectiveMemory(engine::SystemInfo::systemMemorySize());
    const int current = ScHelper::GetCurrentMemory();
    // The casts keep the fraction: 512 of 2048 gives 0.25, where integer division would give 0. An
    // effective size of 0 yields a rate of 0 instead of a division by zero.
    const float rate = effective != 0 ? static_cast<float>(current) / static_cast<float>(effective) : 0.0f;
    engine::Log::Infof("Effective Memory is {}", effective);
    engine::Log::Infof("currentMemory Memory is {}", current);
    engine::Log::Infof("memoryFilledRate Memory is {}", rate);
}

engine::Routine ScMemoryController::ClearMemories() {
    if (cleaningMemory) co_return;
    // Taken before the wait below, so a second run started during it returns at once.
    cleaningMemory = true;
    if (Quillora::Resources* cache = Quillora::Resources::Instance()) cache->TryDeallocObjects();
    co_await Yielders::Get(0.1f);
    Quillora::Resources::UnloadUnusedAssets();
    // The controller may be destroyed within the 30 seconds, so the call goes through a Ref and
    // checks it before touching the flag.
    engine::Ref<ScMemoryController> self(this);
    engine::Tweens::DelayedCall(this, 30.0f, [self] {
        if (ScMemoryController* guard = self.get()) guard->cleaningMemory = false;
    });
}
