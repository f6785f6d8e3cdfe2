/*
 * Fills one scroll list with either routes or worlds and carries out the player's choice after the
 * popups have closed. OnEnable picks the state, setCurState stores it, Refresh counts the entries
 * and Fill has each needed slot update itself; the slots read the state and difficulty back from
 * this controller. A pressed slot sets buttonSlotClicked here and registers OnLastPopupClosed,
 * which uses the same state to tell a journey from a battle. That state therefore has to outlive
 * the popup's closing, and OnDisable leaves it alone.
 */
#include "game/battle/UILevelController.h"

#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "engine/prefs/Prefs.h"
#include "engine/registry/Instantiate.h"
#include "game/battle/UILevelSlot.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/presentation/PopupManager.h"
#include "game/services/GameServiceManager.h"
#include "game/services/IGameServiceHandler.h"
#include "game/services/NativeMessageController.h"
#include "game/town/UIIndicatorController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// Without a localization manager the id itself is returned, so a label shows its key instead of
// staying blank.
std::string Text(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}

// Changes only the ASCII letters a to z. The bytes of accented or non-Latin UTF-8 letters pass
// through unchanged, so "café" becomes "CAFé".
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// A missing main controller or world counts as not being in the lobby, so the popup then opens on
// ROUTES.
bool InLobby() {
    MainController* main = MainController::Instance();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    return world && world->worldID == "headquarters_lobby";
}

// Changes the height only and keeps the current width; a view without a RectTransform is left as
// it is.
void SetHeight(engine::ScrollRect* view, float height) {
    if (!view) return;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(view->transform()))
        rt->setSizeDelta({rt->sizeDelta().x, height});
}

void ShowAchievements() {
    using Quillora::GameServices::GameServiceManager;
    if (const auto& handler = GameServiceManager::gameServiceHandler) handler->ShowAchsUI();
}
}  // namespace

void UILevelController::OnEnable() {
    Singleton<UILevelController>::OnEnable();
    if (UIVillageController* hud = UIVillageController::Instance()) hud->EnableBtns(false);
    if (UIIndicatorController* bubbles = UIIndicatorController::Instance())
        bubbles->RemoveIndicator("Road Sign Indicator");
    levelIsSelected = false;
    // Clearing the state forces a refill. setCurState ignores an unchanged state, so without this
    // a popup reopened on the same list would keep showing its old entries.
    curState_ = State::NONE;
    const bool lobby = InLobby();
    if (engine::Button* b = btnRoutes.get()) b->gameObject()->SetActive(!lobby);
    if (engine::Button* b = btnAreas.get()) b->gameObject()->SetActive(!lobby);
    if (engine::GameObject* bar = bottomBar.get()) bar->SetActive(!lobby);
    // With the bottom bar hidden in the lobby, the list is 190 units taller: 1230 instead of 1040.
    SetHeight(scrollView.get(), lobby ? 1230.0f : 1040.0f);
    // Added before setCurState below fills the slots, because they load their thumbnails under
    // this tag.
    if (Quillora::Resources* resources = Quillora::Resources::Instance())
        resources->AddTag(CachedObjectTag::LEVEL_SELECT);
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
    UpdateDiffLabel();
    setCurState(lobby ? State::AREAS : State::ROUTES);
}

void UILevelController::OnDisable() {
    if (UIVillageController* hud = UIVillageController::Instance()) hud->EnableBtns(true);
    // The tag is given back only once initialization has completed; a disable before that leaves
    // it in place.
    MainController* main = MainController::Instance();
    if (main && main->InitCompleted())
        if (Quillora::Resources* resources = Quillora::Resources::Instance())
            resources->RemoveTag(CachedObjectTag::LEVEL_SELECT);
}

void UILevelController::setCurState(State state) {
    if (state == curState_) return;
    // Stored before Refresh, since both Refresh and the slots it updates read the state to choose
    // their content.
    curState_ = state;
    Refresh();
}

// Also called directly when the state stays the same but the content changes, as after a
// difficulty switch. In state NONE, or when the world or catalogue is missing, the count stays 0
// and Fill hides every slot.
void UILevelController::Refresh() {
    if (engine::GameObject* t = routeTitleGO.get()) t->SetActive(curState_ == State::ROUTES);
    if (engine::GameObject* t = areaTitleGO.get()) t->SetActive(curState_ == State::AREAS);
    MainController* main = MainController::Instance();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    InitController* init = InitController::Instance();
    const std::shared_ptr<GameData> data = init ? init->CurGameData() : nullptr;
    int count = 0;
    if (curState_ == State::ROUTES) {
        if (engine::Text* t = routeTitle.get()) t->setText(world ? Upper(Text(world->locationID())) : "");
        // The button of the list already on show is disabled, leaving only the other one to press.
        if (engine::Button* b = btnRoutes.get()) b->setInteractable(false);
        if (engine::Button* b = btnAreas.get()) b->setInteractable(true);
        count = world ? static_cast<int>(world->assignedLevels.size()) : 0;
    } else if (curState_ == State::AREAS) {
        if (engine::Button* b = btnRoutes.get()) b->setInteractable(true);
        if (engine::Button* b = btnAreas.get()) b->setInteractable(false);
        count = data ? static_cast<int>(data->worlds.size()) : 0;
    }
    Fill(count);
    ScHelper::FindAndLocalizedTexts(this);
}

// Slots are added but never removed, so the list keeps its longest length so far. With 5 slots and
// a count of 3, slots 0 to 2 are updated and 3 and 4 are deactivated; a later count of 8 creates 3
// more.
void UILevelController::Fill(int count) {
    engine::ScrollRect* view = scrollView.get();
    engine::RectTransform* content = view ? view->content() : nullptr;
    UILevelSlot* tmpl = levelSlotTemplate.get();
    while (content && tmpl && static_cast<int>(levelSlots.size()) < count) {
        UILevelSlot* slot = engine::Instantiate(tmpl, content->gameObject());
        // A failed copy adds nothing to levelSlots, so without this exit the loop condition would
        // never change.
        if (!slot) break;
        slot->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* rt = dynamic_cast<engine::RectTransform*>(slot->transform()))
            rt->setAnchoredPosition({0.0f, 0.0f});
        levelSlots.emplace_back(slot);
    }
    for (std::size_t i = 0; i < levelSlots.size(); ++i) {
        UILevelSlot* slot = levelSlots[i].get();
        if (!slot) continue;
        if (static_cast<int>(i) >= count) {
            slot->gameObject()->SetActive(false);
            continue;
        }
        slot->gameObject()->SetActive(true);
        // Slots take a 1-based index. A false result hides the slot again, which leaves out single
        // entries such as worlds marked hideInUI without shifting the others.
        if (!slot->UpdateThis(static_cast<int>(i) + 1)) slot->gameObject()->SetActive(false);
    }
}

void UILevelController::OnLastPopupClosed() {
    // Unregisters itself first, so one choice is acted on once and not again at later popup
    // closings.
    if (PopupManager* popups = PopupManager::Instance())
        popups->lastClosedCallback.RemoveListener(this, &UILevelController::OnLastPopupClosed);
    // OnBtn_Close clears this flag, so leaving by the close button starts neither a walk nor a
    // battle.
    if (!buttonSlotClicked) return;
    if (curState_ == State::AREAS) {
        if (VillageController* town = VillageController::Instance()) town->WalkToNextVillage();
    } else if (curState_ == State::ROUTES) {
        if (UIVillageController* hud = UIVillageController::Instance()) hud->OnBattleBtn(false);
    }
}

void UILevelController::UpdateDiffLabel() {
    if (engine::Text* label = btnDiffLabel.get())
        label->setText(Text(isHard ? "route_panel_btn_diff_hard" : "route_panel_btn_diff_normal"));
}

void UILevelController::OnBtn_Difficulty() {
    isHard = !isHard;
    UpdateDiffLabel();
    // Refresh is called directly because setCurState would return early for an unchanged state,
    // and locks, best times and requirement texts depend on the difficulty.
    Refresh();
}

void UILevelController::OnBtn_Close() {
    buttonSlotClicked = false;
    if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowGoButtonAfterUI();
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
}

void UILevelController::OnBtn_Share() {
    using Quillora::GameServices::GameServiceManager;
    const auto& handler = GameServiceManager::gameServiceHandler;
    if (handler && handler->IsConnected()) {
        handler->ShowAchsUI();
        return;
    }
    // Signing in needs a connection, so when offline the button does nothing instead of offering
    // it.
    if (!engine::platform::Network::Get().reachable()) return;
    NativeMessageController* messages = NativeMessageController::Instance();
    if (!messages) return;
    NativeMessageInfo info;
    info.type = UINativeMessage::NativeMessageType::DIALOG;
    info.title = Text("activate_google_play_title");
    info.description = Text("activate_google_play_msg");
    info.labels = {Text("btn_login"), Text("btn_no")};
    // The callback captures nothing from this popup, so it can still run after the popup is gone.
    // It looks the handler up again when the player accepts, and the achievements open only from
    // Init's own callback.
    info.yesCallback = [] {
        engine::PlayerPrefs::SetInt(GameServiceManager::DEFAULT_STATE_PREF, 1);
        if (const auto& h = GameServiceManager::gameServiceHandler)
            h->Init(true, [](bool) { ShowAchievements(); });
    };
    messages->Show(std::move(info));
}
