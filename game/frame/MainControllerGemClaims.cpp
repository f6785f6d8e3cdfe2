// The beta-save check that follows every state change. A closed-beta save (format "1.0") in the
// town gets a chain of native prompts: reset for gems worth the progress (P) and the gems earned
// (E), or keep the save. The reset stores P + E and the player id in device preferences, deletes
// the cloud copies and wipes the device; the new game's first town arrival grants the gems.
//
// Rules:
// - Prompt buttons are bound to this controller: a button pressed after it is gone does nothing.
// - Backing out of any prompt starts DoClaimGems again, which reopens the first prompt in town.
// - A failed or impossible cloud delete never stops the reset: the new game's higher revision
//   outranks the old cloud copy anyway.
// - A new game is not saved before its first stage is won, so the granted gems (and the old
//   player id) stay in the preferences until a save holding them has been handed to the writer;
//   within the run a flag keeps the grant from repeating.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelper.h"
#include "game/frame/Yielders.h"
#include "game/items/InventoryController.h"
#include "game/items/UIStatistics.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/AchievementManager.h"
#include "game/services/MobileNativeUI.h"
#include "game/services/QMobileNativeMessage.h"

namespace {
using Self = engine::Ref<MainController>;
using Quillora::CloudSaves::Result;

std::string Text(const char* id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}

std::string Text(const char* id, const std::vector<int>& args) {
    LocalizationManager* lm = CachedObject::Lm();
    if (!lm) return id;
    std::vector<std::string> texts;
    for (int a : args) texts.push_back(std::to_string(a));
    return lm->GetLocalText(id, texts);
}

/// A button action that runs only while the controller lives.
std::function<void()> Bound(const Self& self, void (*step)(MainController&)) {
    return [self, step] {
        if (MainController* m = self.get()) step(*m);
    };
}

void Restart(MainController& m) {
    m.StartRoutine(m.DoClaimGems());
}

void Keep(MainController& m) {
    if (std::shared_ptr<SaveSlot> slot = m.saveSlot()) slot->version = "1.1";
    m.SaveGame(false, false);
}

void Reset(MainController& m) {
    m.StartRoutine(m.SetGemsForPlayerToClaimAndDeleteCloudSave());
}

void Step8(MainController& m) {
    Self self(&m);
    QMobileNativeDialog("final_confirm", "final_confirm_msg", "btn_proceed", "btn_back", Bound(self, Keep),
                        Bound(self, Restart));
}

void Step7(MainController& m) {
    Self self(&m);
    QMobileNativeDialog("proceed_wo_reset", "proceed_wo_reset_msg", "btn_proceed", "btn_back",
                        Bound(self, Step8), Bound(self, Restart));
}

void Step6(MainController& m) {
    Self self(&m);
    QMobileNativeDialog("keep_confirm", "keep_confirm_msg", "btn_proceed", "btn_back", Bound(self, Step7),
                        Bound(self, Restart));
}

void Step5(MainController& m) {
    Self self(&m);
    const int total = m.GetProgressGemsCount() + m.GetEarnedGemsCount();
    QMobileNativeDialog("final_confirm", Text("confirm_claim_dlg_msg", {total}), "btn_yes", "btn_no",
                        Bound(self, Reset), Bound(self, Restart));
}

void Step4(MainController& m) {
    Self self(&m);
    const int progress = m.GetProgressGemsCount();
    const int earned = m.GetEarnedGemsCount();
    QMobileNativeDialog("total_gems_compensated", Text("total_gems_compensated_msg", {progress, earned}),
                        "btn_reset", "btn_back", Bound(self, Step5), Bound(self, Restart));
}

void Step3(MainController& m) {
    Self self(&m);
    QMobileNativeDialog("received_gem_confirm", "received_gem_confirm_msg", "btn_proceed", "btn_back",
                        Bound(self, Step4), Bound(self, Restart));
}

void Step2(MainController& m) {
    Self self(&m);
    const int progress = m.GetProgressGemsCount();
    const int earned = m.GetEarnedGemsCount();
    QMobileNativeDialog("android_beta_save_game_detected",
                        Text("android_beta_save_game_detected_msg", {progress, earned}), "btn_reset",
                        "btn_keep", Bound(self, Step3), Bound(self, Step6));
}

void Step1(MainController& m) {
    QMobileNativeMessage("launch_anno", "do_claim_android_gems_msg", "btn_understand",
                         Bound(Self(&m), Step2));
}

/// The last message of the reset: its button raises the pending revision, wipes and restarts.
void ShowClaimSuccessful() {
    QMobileNativeMessage("claim_successful", "delete_save_relaunch_msg", "btn_ok", [] {
        UIStatistics::UpdateSaveSlotRevision(SaveSlot::Load(), 10);
        UIStatistics::DeleteAllDataAndRestart();
    });
}
}  // namespace

engine::Routine MainController::DoClaimGems() {
    while (!AbleToClaim(this)) co_await Yielders::Get(0.5f);
    DoClaimAndroidGems();
}

bool MainController::AbleToClaim(MainController* mainController) {
    return mainController && mainController->CurState() == State::VILLAGE;
}

bool MainController::IsOldSaveGame(const std::shared_ptr<SaveSlot>& saveSlot) {
    return saveSlot && saveSlot->version == "1.0";
}

void MainController::DoClaimAndroidGems() {
    if (!IsOldSaveGame(saveSlot())) {
        ClaimGemsOnNewNonBetaSaveFile();
        return;
    }
    Step1(*this);
}

void MainController::ClaimGemsOnNewNonBetaSaveFile() {
    using engine::PlayerPrefs;
    std::shared_ptr<SaveSlot> slot = saveSlot();
    const int gems = PlayerPrefs::GetInt(ScHelper::GEM_REWARD_FOR_BETA_TESTER, 0);
    bool pending = false;
    if (gems > 0 && !betaGemsGranted_) {
        QMobileNativeMessage("reset_success", Text("reset_success_msg", {gems}), "btn_ok");
        AddGem(gems, "");
        betaGemsGranted_ = true;
    }
    if (gems > 0) pending = true;
    const std::string previousId = PlayerPrefs::GetString(ScHelper::PLAYER_ID_FOR_BETA_TESTER, "");
    if (!previousId.empty()) {
        if (slot) slot->prevPlayerID = previousId;
        pending = true;
    }
    if (pending) {
        OnSaveGame.RemoveListener(this, &MainController::OnBetaClaimSaved);
        OnSaveGame.AddListener(this, &MainController::OnBetaClaimSaved);
    }
}

void MainController::OnBetaClaimSaved() {
    OnSaveGame.RemoveListener(this, &MainController::OnBetaClaimSaved);
    engine::PlayerPrefs::SetInt(ScHelper::GEM_REWARD_FOR_BETA_TESTER, 0);
    engine::PlayerPrefs::DeleteKey(ScHelper::PLAYER_ID_FOR_BETA_TESTER);
    engine::PlayerPrefs::Save();
}

engine::Routine MainController::SetGemsForPlayerToClaimAndDeleteCloudSave() {
    using engine::PlayerPrefs;
    std::shared_ptr<SaveSlot> slot = saveSlot();
    PlayerPrefs::SetInt(ScHelper::GEM_REWARD_FOR_BETA_TESTER, GetProgressGemsCount() + GetEarnedGemsCount());
    PlayerPrefs::SetString(ScHelper::PLAYER_ID_FOR_BETA_TESTER, slot ? slot->playerID : std::string());
    PlayerPrefs::Save();

    MobileNativeUI busy;
    busy.ShowPreloader(Text("claiming_gems"), Text("calculating_gems"));
    auto handler = Quillora::CloudSaves::CloudSaveManager::cloudSaveHandler;
    auto deleted = std::make_shared<Result>();
    if (handler && handler->IsConnected()) {
        engine::Routine remove = handler->DeleteCloudSaveFile(ScHelper::CLOUD_SAVE_SLOT_NAME,
                                                              [deleted](const Result& r) { *deleted = r; });
        co_await std::move(remove);
    } else {
        engine::Log::Warning("Gem claim: cloud saves are not connected; only the device is reset");
    }
    busy.HidePreloader();
    if (deleted->isSuccess && handler) {
        busy.ShowPreloader(Text("delete_old_save_file"), Text("delete_old_save_file_msg"));
        engine::Routine removeOld = handler->DeleteCloudSaveFile(ScHelper::MORE_INFO_SLOT_NAME, {});
        co_await std::move(removeOld);
        busy.HidePreloader();
    }
    ShowClaimSuccessful();
}

void MainController::DoClaimIOSGems() {
    if (!IsOldSaveGame(saveSlot())) {
        ClaimGemsOnNewNonBetaSaveFile();
        return;
    }
    Self self(this);
    QMobileNativeMessage("launch_anno", "launch_anno_msg", "btn_understand", [self] {
        MainController* m = self.get();
        if (!m) return;
        QMobileNativeMessage(Text("reset_gem_compensate"),
                             Text("reset_gem_compensate_msg", {m->GetProgressGemsCount()}),
                             Text("btn_proceed"), [self] {
                                 MainController* m2 = self.get();
                                 if (!m2) return;
                                 const int total = m2->GetProgressGemsCount() + m2->GetEarnedGemsCount();
                                 QMobileNativeMessage(Text("reset_claim"), Text("reset_claim_msg", {total}),
                                                      "btn_ok", Bound(self, Reset));
                             });
    });
}

int MainController::GetProgressGemsCount() {
    int gems = 0;
    AchievementManager* achievements = AchievementManager::Instance();
    if (!achievements) engine::Log::Warning("Gem claim: no achievement manager; achievements count nothing");
    auto achieved = [achievements](const char* name) {
        AchievementManager::ModelPtr model = achievements ? achievements->GetAchievementModel(name) : nullptr;
        return model && model->isAchieved;
    };
    static constexpr std::pair<const char*, int> kAchievementGems[] = {
        {"rank_1", 50}, {"pompon_3", 100}, {"shellobay_3", 150}, {"griffondell_3", 200}};
    for (const auto& [name, value] : kAchievementGems) {
        if (!achieved(name)) continue;
        gems += value;
        engine::Log::Infof("Get {} gem", name);
    }
    std::shared_ptr<SaveSlot> slot = saveSlot();
    if (slot && slot->level >= 50) {
        gems += 100;
        engine::Log::Info("Get level gem");
    }

    // Full sets: four or more pieces of one set at item level 4.
    InventoryController* inventory = InventoryController::Instance();
    InitController* init = InitController::Instance();
    std::shared_ptr<ItemData> catalogue = init ? init->curItemData() : nullptr;
    if (!inventory || !catalogue) {
        engine::Log::Warning("Gem claim: no inventory or item catalogue; armour sets count nothing");
        return gems;
    }
    std::vector<std::string> order;
    std::map<std::string, int> perSet;
    for (const auto& stack : inventory->GetArmours()) {
        if (!stack || stack->itemLevel != 4) continue;
        ItemData::ItemPtr armour = catalogue->GetArmour(stack->id);
        // A piece of no set belongs to no set bonus.
        if (!armour || armour->setTag.empty()) continue;
        if (perSet[armour->setTag]++ == 0) order.push_back(armour->setTag);
    }
    for (const std::string& tag : order) {
        if (perSet[tag] < 4) continue;
        gems += 50;
        engine::Log::Infof("Armour {} Get gem 50", tag);
    }
    return gems;
}

int MainController::GetEarnedGemsCount() {
    std::shared_ptr<SaveSlot> slot = saveSlot();
    const int total = slot ? slot->totalGem : 0;
    engine::Log::Infof("Total gem claims is {}", total);
    return total;
}
