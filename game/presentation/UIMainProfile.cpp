/*
 * Switches the profile between its two tabs and ties its cached assets to the time it is open.
 * Both tab buttons go through setCurState, which updates buttons and panels together from
 * curState_. OnEnable and OnDisable do their profile work only in the game state, so the object
 * can be switched on and off during startup without touching panels or cache.
 */
#include "game/presentation/UIMainProfile.h"

#include "game/dialogue/UIProfileBonds.h"
#include "game/frame/CachedObject.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/UIProfileStats.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/presentation/PopupManager.h"
#include "game/town/UIVillageController.h"

namespace {
// A missing InitController counts as not being in the game state.
bool InGameState() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}
}  // namespace

void UIMainProfile::SetButton(engine::Button* button, bool on) {
    if (!button) return;
    // The flag first: the trigger may not have found its button yet.
    button->setInteractable(on);
    if (ButtonEventExtensionTrigger* trigger = ButtonExtensionGeneric::ButtonEventTrigger(button))
        trigger->setInteractable(on);
}

void UIMainProfile::ShowPanel(engine::Component* panel, bool show) {
    if (panel) panel->gameObject()->SetActive(show);
}

void UIMainProfile::setCurState(State state) {
    if (state == curState_) return;
    curState_ = state;
    // Choosing Bonds while on Stats makes btnStats pressable and btnBonds not, then hides the
    // stats panel and shows the bonds panel.
    SetButton(btnStats.get(), state != State::Stats);
    SetButton(btnBonds.get(), state != State::Bonds);
    ShowPanel(profileStats.get(), state == State::Stats);
    ShowPanel(profileBonds.get(), state == State::Bonds);
}

void UIMainProfile::OnEnable() {
    Singleton::OnEnable();
    if (!InGameState()) return;
    // From Bonds, so that selecting Stats always runs even when Stats was left selected.
    curState_ = State::Bonds;
    setCurState(State::Stats);
    // Pairs with the RemoveTag in OnDisable.
    if (auto* cache = Quillora::Resources::Instance()) cache->AddTag(CachedObjectTag::PROFILE);
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UIMainProfile::OnDisable() {
    if (!InGameState()) return;
    if (UIProfileStats* stats = profileStats.get()) stats->RemoveEquipImage();
    // Both panels go dark while curState_ keeps its value, which is why the next opening has to
    // force a real tab change.
    ShowPanel(profileStats.get(), false);
    ShowPanel(profileBonds.get(), false);
    MainController* mc = MAIN_GAME();
    // Closing before the main controller has finished its start leaves the tag in place.
    if (mc && mc->InitCompleted())
        if (auto* cache = Quillora::Resources::Instance()) cache->RemoveTag(CachedObjectTag::PROFILE);
}

void UIMainProfile::OnBtn_Share() {
    if (UIProfileStats* stats = profileStats.get()) stats->InitAgain();
}

void UIMainProfile::OnBtn_Close() {
    // The town controller and the popup manager are each optional; a missing one skips only its
    // own step.
    if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowGoButtonAfterUI();
    if (PopupManager* pm = POPUP_MANAGER()) pm->OpenPreviousPopup(true, false);
}

// The service locator's accessor, beside the class it reads.
UIMainProfile* CachedObject::UI_MAIN_PROFILE() {
    return UIMainProfile::Instance();
}
