/*
 * Shows one list entry and turns a press on it into a travel or battle choice. UpdateThis stores
 * the index, lets the worlds or routes branch compute the lock and labels, then applies that lock
 * to the button and tint. The press handler reads the same index and lock, so it depends on the
 * last update matching the controller's current list. It records the choice in the save slot or
 * main controller, and the popup controller acts on it once the popups have closed.
 */
#include "game/battle/UILevelSlot.h"

#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "game/battle/UILevelController.h"
#include "game/dialogue/DialogueList.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/town/BundlePath.h"
#include "game/town/RankingController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
std::string Text(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

void Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (engine::GameObject* g = go.get()) g->SetActive(show);
}

// Null until the init controller exists and has its game data; callers check for that.
std::shared_ptr<GameData> Catalogue() {
    InitController* init = InitController::Instance();
    return init ? init->CurGameData() : nullptr;
}
}  // namespace

// The folder keeps the name as given, while the file part is lower-cased with spaces turned to
// underscores. "Dark Forest" gives "Sprites/UI/Level Select/Thumbnails/Dark
// Forest/thumbnails_dark_forest".
std::string UILevelSlot::ThumbnailPath(std::string_view name) {
    std::string id(name);
    for (char& c : id) {
        if (c == ' ') c = '_';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return std::string(THUMBNAILS_PATH_FIRST_STR) + std::string(name) + THUMBNAILS_PRE_STR + id;
}

void UILevelSlot::Awake() {
    // Normal and highlighted are white whatever the template says; pressed and disabled are fixed.
    oriColorBlock = ColorBlock{};
    if (engine::Button* b = GetComponent<engine::Button>()) {
        // Removing before adding leaves a single registration even if Awake runs again, so one
        // press is handled once.
        b->onClick().RemoveListener(this, &UILevelSlot::OnBtn_LevelSlot);
        b->onClick().AddListener(this, &UILevelSlot::OnBtn_LevelSlot);
    }
}

void UILevelSlot::SetThumbnail(const std::string& name) {
    engine::Image* image = mapBackground.get();
    if (!image) return;
    const std::string path = ThumbnailPath(name);
    // The name becomes part of a path, so it is checked before any load. Clearing the sprite
    // matters because slots are reused: the previous entry's picture would otherwise stay under
    // the new title.
    if (!BundlePathIsSafe(name)) {
        engine::Log::Warningf("Asset not found : {}", path);
        image->setSprite(nullptr);
        return;
    }
    // The key is set only after the load succeeds. Loading under LEVEL_SELECT ties the texture to
    // the tag that the controller adds on opening and removes on closing.
    if (Quillora::Resources::Load<engine::TextureAsset>(path, CachedObjectTag::LEVEL_SELECT))
        image->setSpriteKey(Quillora::Resources::KeyOf(path));
    else
        image->setSprite(nullptr);
}

// Has to run after unlocked has been computed, since both the button and the tint follow it.
void UILevelSlot::ApplyButton() {
    engine::Button* b = GetComponent<engine::Button>();
    if (b) b->setInteractable(unlocked);
    ApplyTint();
}

// The lock wins over the pointer, so a locked slot never looks pressed. An unlocked slot needs
// both flags: sliding off while holding returns it to normal, and sliding back on restores the
// pressed tint.
void UILevelSlot::ApplyTint() {
    engine::Image* face = GetComponent<engine::Image>();
    if (!face) return;
    if (!unlocked)
        face->setColor(oriColorBlock.disabled);
    else if (held_ && pointerInside_)
        face->setColor(oriColorBlock.pressed);
    else
        face->setColor(oriColorBlock.normal);
}

void UILevelSlot::OnPointerDown(engine::PointerEventData&) {
    held_ = true;
    // A press implies the pointer is on the slot, so the tint does not depend on an enter event
    // having come first.
    pointerInside_ = true;
    ApplyTint();
}

void UILevelSlot::OnPointerUp(engine::PointerEventData&) {
    held_ = false;
    ApplyTint();
}

void UILevelSlot::OnPointerEnter(engine::PointerEventData&) {
    pointerInside_ = true;
    ApplyTint();
}

void UILevelSlot::OnPointerExit(engine::PointerEventData&) {
    pointerInside_ = false;
    ApplyTint();
}

void UILevelSlot::OnDisable() {
    // A slot hidden under a held finger comes back untinted.
    held_ = pointerInside_ = false;
    ApplyTint();
}

bool UILevelSlot::UpdateThis(int index) {
    // Stored first because both branches read it; entry 1 of the list becomes index 0.
    curIndex = index - 1;
    UILevelController* popup = UILevelController::Instance();
    if (!popup) return false;
    // Only the worlds branch can ask to be hidden; a route entry stays visible even when locked.
    bool shown = true;
    if (popup->CurState() == UILevelController::State::AREAS)
        shown = UpdateThis_Areas();
    else if (popup->CurState() == UILevelController::State::ROUTES)
        UpdateThis_Routes();
    // Runs even when the entry is to be hidden, so the button and tint never keep the lock of an
    // earlier entry.
    ApplyButton();
    return shown;
}

// Returns false for a world that cannot be resolved or is marked hideInUI, and Fill then
// deactivates the slot.
bool UILevelSlot::UpdateThis_Areas() {
    const std::shared_ptr<GameData> data = Catalogue();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    MainController* main = MAIN_GAME();
    GameData::WorldPtr world = data ? data->GetWorldByIndex(curIndex) : nullptr;
    if (!world || !slot || !main) {
        unlocked = false;
        return false;
    }
    RankingController* ranking = RankingController::Instance();
    // Without a ranking controller, the rank is worked out from the save's own rank value.
    const int rank = ranking ? ranking->GeneralRank() : RankingController::GeneralRank(slot->rank);
    // Three conditions must all hold: the world before this one is ready, the rank is above the
    // minimum, and the best item tier reaches maxTier. A minimumRank of 4 needs rank 5. The first
    // world, index 0, asks WorldIsReady about -1.
    unlocked = main->WorldIsReady(curIndex - 1) && rank >= world->minimumRank + 1 &&
               slot->MaxItemTier() >= world->maxTier;
    // Tested after the lock is computed, so a hidden world still has a current value in unlocked.
    if (world->hideInUI) return false;
    if (engine::Text* t = title.get()) t->setText(Upper(Text(world->locationID())));
    if (engine::Text* t = time.get()) t->setText("");
    SetThumbnail(world->name);
    Show(currentAreaGO, curIndex == slot->CurrentWorldIndex());
    if (engine::Image* d = difficultyImage.get()) d->gameObject()->SetActive(false);
    Show(timeGO, false);
    Show(requiredGO, false);
    return true;
}

void UILevelSlot::UpdateThis_Routes() {
    const std::shared_ptr<GameData> data = Catalogue();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    MainController* main = MAIN_GAME();
    UILevelController* popup = UILevelController::Instance();
    const bool hard = popup && popup->IsHard();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    // Starts locked, so the early return below cannot leave a reused slot with the lock state of
    // its previous entry.
    unlocked = false;
    Show(currentAreaGO, false);
    // The range check has to come before the indexing below: with 4 assigned routes only 0 to 3
    // pass.
    if (!world || !slot || curIndex < 0 || curIndex >= static_cast<int>(world->assignedLevels.size())) {
        if (engine::Text* t = title.get()) t->setText("");
        Show(timeGO, false);
        Show(requiredGO, false);
        return;
    }
    const NameAndID& entry = world->assignedLevels[static_cast<std::size_t>(curIndex)];
    const LevelSavePtr record = slot->GetLevelSave(entry.name);
    unlocked = record && record->RouteIsCompleted();
    // Hard mode asks for more than a completed route: the record must also hold at least one
    // compiled stage save.
    if (hard) unlocked = unlocked && !record->compiledStageSaves.empty();
    if (engine::Text* t = title.get()) t->setText(Upper(Text(entry.id)));
    if (engine::Text* t = time.get()) t->setText(record ? record->BestTime(hard) : "--'--\"");
    SetThumbnail(entry.name);
    if (engine::Text* t = requiredText.get()) {
        // Picks the reason shown on a locked entry. A completed route without compiled stage saves
        // is open in normal and locked in hard, where it gets the normal-mode text; a route not
        // yet completed gets the all-routes text in both.
        const bool hardLocked = hard && record && record->RouteIsCompleted() && !unlocked;
        t->setText(Text(hardLocked ? "level_slot_text_complete_normal_mode_unlock"
                                   : "level_slot_text_complete_all_route_unlock"));
    }
    if (engine::Image* d = difficultyImage.get()) d->gameObject()->SetActive(hard);
    Show(timeGO, unlocked);
    Show(requiredGO, !unlocked);
}

void UILevelSlot::OnBtn_LevelSlot() {
    if (!unlocked) return;
    UILevelController* popup = UILevelController::Instance();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    MainController* main = MAIN_GAME();
    if (!popup || !slot || !main) return;
    if (popup->CurState() == UILevelController::State::AREAS) {
        // Choosing the world the player is already in changes nothing and leaves the popup open.
        if (curIndex == slot->CurrentWorldIndex()) return;
        slot->setCurrentWorldIndex(curIndex);
        popup->areaSlotClicked = true;
    } else if (popup->CurState() == UILevelController::State::ROUTES) {
        const std::shared_ptr<GameData> data = Catalogue();
        GameData::WorldPtr world = main->CurrentWorld();
        if (!data || !world || curIndex < 0 || curIndex >= static_cast<int>(world->assignedLevels.size()))
            return;
        // curIndex counts within the current world's routes, while the selection needs an index
        // into the whole catalogue, so the route is looked up by name. A name the catalogue does
        // not know gives a negative index, and the popup stays open.
        const int index = data->GetLevelIndex(world->assignedLevels[static_cast<std::size_t>(curIndex)].name);
        if (index < 0) return;
        popup->levelIsSelected = true;
        // The difficulty is passed as a number: 1 for hard, 0 for normal.
        main->setCurSelectedLevel(SelectedLevel(index, popup->IsHard() ? 1 : 0, true, false));
        popup->areaSlotClicked = false;
    } else {
        DialogueList::setDialogueRunning(true);
        return;
    }
    // Set before the popup is hidden, because OnLastPopupClosed does nothing while this flag is
    // false.
    popup->buttonSlotClicked = true;
    if (PopupManager* popups = PopupManager::Instance()) {
        // The listener is the popup's controller, not this slot. Removing first prevents a second
        // registration, and registering before HidePopup means a close that completes within that
        // call is still noticed.
        popups->lastClosedCallback.RemoveListener(popup, &UILevelController::OnLastPopupClosed);
        popups->lastClosedCallback.AddListener(popup, &UILevelController::OnLastPopupClosed);
        popups->HidePopup(popup->gameObject());
    }
    if (UIVillageController* hud = UIVillageController::Instance()) hud->SlideGoBtnDown(true, 0.2f);
    if (VillageController* town = VillageController::Instance()) town->HideAllIndicators();
    DialogueList::setDialogueRunning(true);
}
