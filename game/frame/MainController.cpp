#include "game/frame/MainController.h"

// The main controller's own lifecycle: enabled in start-up's Game state it starts play (the
// knight's first or loaded profile, the first change to the town, or the developer's sheet
// import first), and its destruction drops the save event's handlers. Also the small texts it
// offers every screen.
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/battle/PlayerController.h"
#include "game/devtools/DeveloperMode.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/Misc.h"
#include "game/frame/helpers/Helper.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/quests/QuestController.h"
#include "game/town/GameIdle.h"

void MainController::OnEnable() {
    Singleton<MainController>::OnEnable();
    if (GameData::WorldPtr world = CurrentWorld()) PlayMusic(world->townTheme, false);
    if (PlayerController* knight = PlayerController::Instance()) {
        if (IsNewSlot()) {
            knight->InitNew();
            SaveGame(false, false);
        } else {
            knight->InitOld();
        }
    }
    Init();
    InitController* init = InitController::Instance();
    if (!init || !init->isGameState()) return;
    GameIdle::fromMenu() = true;
    // The sheet import is a developer tool: for players the scene's switch changes nothing.
    if (init->useCSV && DeveloperModeEnabled())
        StartSheetDownload();
    else
        ChangeState(State::VILLAGE);
    if (QuestController* board = QuestController::Instance()) board->RefreshQuestPool(true, false);
    init->ResetStartGameTime();
    setBgmVolumeIndex(BgmVolumeIndex());
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->popupOpenedCallback.RemoveListener(this, &MainController::ShowPopupSFX);
        popups->popupOpenedCallback.AddListener(this, &MainController::ShowPopupSFX);
        popups->popupClosedCallback.RemoveListener(this, &MainController::HidePopupSFX);
        popups->popupClosedCallback.AddListener(this, &MainController::HidePopupSFX);
    }
}

void MainController::OnDestroy() {
    OnSaveGame.RemoveAllListeners();
    Singleton<MainController>::OnDestroy();
}

void MainController::Init() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (slot) {
        if (DialogueHandler* dialogue = DialogueHandler::Find())
            for (const auto& var : dialogue->dialogueData.gameVars)
                if (var) var->value = slot->GetGameVarValue(var->id, var->value);
        spokenDialogues = slot->spokenDialogues;
    }
    if (engine::Transform* cam = camTransform()) cam->setLocalPosition(GetCamOriPosition());
}

std::string MainController::TimeToString(float time) {
    const long long total = static_cast<long long>(std::floor(static_cast<double>(time)));
    const int minutes = static_cast<int>((total / 60) % 60);
    const int seconds = static_cast<int>(total % 60);
    return Misc::DoubleDigit(minutes) + "'" + Misc::DoubleDigit(seconds) + "\"";
}

std::string MainController::GetDamageText(float damage) {
    if (damage < 0.0f) return "+" + std::to_string(Helper::Int(std::fabs(damage)));
    return std::to_string(Helper::Int(damage));
}

void MainController::UploadRefreshError(const std::string& extraString) {
    if (uploadAnalytic) return;
    uploadAnalytic = true;
    // The analytics sink the controller holds ignores every event.
    if (Global::showLog) engine::Log::Infof("Bug, Shop Refresh, {}", extraString);
}

// The service locator's accessor, beside the class it reads.
MainController* CachedObject::MAIN_GAME() {
    return MainController::Instance();
}
