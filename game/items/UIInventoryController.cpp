#include "game/items/UIInventoryController.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/InventoryController.h"
#include "game/items/UIInventorySlot.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/town/UIVillageController.h"

namespace {
constexpr const char* kGiftCategories[] = {"Valentine", "Halloween", "Christmas", "Item"};
constexpr const char* kWhiteLily = "ITEM-2";
}  // namespace

bool UIInventoryController::GiftOrFeedMode() {
    UIDialogueController* box = UIDialogueController::Instance();
    return box && (box->giftClicked || box->feedClicked);
}

int UIInventoryController::GiftReaction(std::string_view itemId) const {
    if (!GiftOrFeedMode()) return -1;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    InitController* init = INIT();
    if (!slot || !init) return -1;
    std::shared_ptr<NPC::Save> npc = slot->GetNPCSave(init->curCharData().get(), Global::npcInteracted);
    if (!npc) return -1;
    for (const NPC::Save::Gift& gift : npc->giftGivenList)
        if (gift.giftID == itemId) return gift.likeliness;
    return -1;
}

int UIInventoryController::TotalCount() const {
    const int count = static_cast<int>(items.size());
    return count < kMinCells ? kMinCells : count;
}

void UIInventoryController::Init() {
    isTutorialState = false;
    items.clear();
    InventoryController* inventory = INVENTORY();
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    auto isItem = [&](const std::shared_ptr<ItemData::SimpleItem>& s) {
        return s && catalogue && catalogue->GetItem(s->id) != nullptr;
    };
    const bool giftMode = GiftOrFeedMode();
    if (inventory && catalogue) {
        if (giftMode) {
            for (const char* category : kGiftCategories)
                for (const auto& s : inventory->GetItemsByCategory(category))
                    if (isItem(s)) items.push_back(s);
        } else {
            for (const std::string& category : catalogue->itemTypes)
                for (const auto& s : inventory->GetItemsByCategory(category)) {
                    if (!isItem(s)) continue;
                    // Accessories lead the bag, the latest one first.
                    if (category == "Accessory")
                        items.insert(items.begin(), s);
                    else
                        items.push_back(s);
                }
        }
    }
    hasWhiteLily = false;
    for (const auto& s : items)
        if (s->id == kWhiteLily) hasWhiteLily = true;

    if (giftMode) {
        DialogueHandler* dialogue = DialogueHandler::Find();
        std::shared_ptr<GameVar> var = dialogue ? dialogue->GetGameVars("dating_tutorial") : nullptr;
        int step = 0;
        if (var) {
            const std::string& v = var->value;
            std::from_chars(v.data(), v.data() + v.size(), step);
        }
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        isTutorialState = step == 3 && slot && !slot->tut_dating_gift_given;
    }
    if (auto* blocker = tutorialBlocker.get()) blocker->gameObject()->SetActive(isTutorialState);
    if (auto* close = closeButton.get()) close->setInteractable(!isTutorialState);
    BuildCells();
    StartRoutine(WaitForCells());
}

void UIInventoryController::ClearCells() {
    for (auto& cell : slots)
        if (UIInventorySlot* c = cell.get()) engine::Object::Destroy(c->gameObject());
    slots.clear();
}

void UIInventoryController::BuildCells() {
    engine::RectTransform* grid = slotContainer.get();
    const UIInventorySlot* cellTemplate = slotPrefab.get();
    if (!grid || !cellTemplate) return;
    const int total = TotalCount();
    while (static_cast<int>(slots.size()) < total) {
        UIInventorySlot* cell = engine::Instantiate(cellTemplate, grid->gameObject());
        if (!cell) break;
        const int i = static_cast<int>(slots.size());
        const int cols = columns > 0 ? columns : 1;
        const float x = (static_cast<float>(i % cols) - (static_cast<float>(cols) - 1.0f) * 0.5f) * cellSize;
        const float y = -static_cast<float>(i / cols) * cellSize - cellSize * 0.5f;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(cell->transform()))
            rt->setAnchoredPosition({x, y});
        cell->gameObject()->SetActive(true);
        slots.emplace_back(cell);
    }
    const int rows = (total + columns - 1) / (columns > 0 ? columns : 1);
    grid->setSizeDelta({grid->sizeDelta().x, static_cast<float>(rows) * cellSize});
}

engine::Routine UIInventoryController::WaitForCells() {
    while (static_cast<int>(slots.size()) < kMinCells) {
        co_await engine::WaitForEndOfFrame{};
        co_await engine::WaitForEndOfFrame{};
        BuildCells();
    }
    UpdateItems();
}

void UIInventoryController::UpdateItems() {
    UpdateSlots();
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UIInventoryController::UpdateSlots() {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (UIInventorySlot* cell = slots[i].get()) cell->ScrollCellIndex(static_cast<int>(i));
}

void UIInventoryController::LiftTutorialCell(UIInventorySlot* cell, std::string_view itemId) {
    if (!cell) return;
    const bool chosen = hasWhiteLily ? itemId == kWhiteLily : cell->index == 0;
    if (!chosen) return;
    engine::Canvas* canvas = cell->GetComponent<engine::Canvas>();
    if (!canvas) canvas = cell->gameObject()->AddComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingLayerName("Popup");
    canvas->setSortingOrder(2);
}

void UIInventoryController::OnBtn_Close() {
    if (UIDialogueController* box = UIDialogueController::Instance()) box->ResetGiftStatus();
    if (PopupManager* popups = PopupManager::Instance()) popups->HidePopup(gameObject());
    if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowGoButtonAfterUI();
}

void UIInventoryController::OnBtn_Slot(engine::Button* button) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        UIInventorySlot* cell = slots[i].get();
        if (!cell || cell->button() != button) continue;
        if (i < items.size()) cell->OnClick(button);
        return;
    }
}

void UIInventoryController::OnEnable() {
    Singleton::OnEnable();
    if (auto* cache = Quillora::Resources::Instance()) cache->AddTag(CachedObjectTag::INVENTORY);
    InitController* init = INIT();
    if (!init || !init->isGameState()) return;
    ClearCells();
    hasWhiteLily = false;
    Init();
}

void UIInventoryController::OnDisable() {
    MainController* main = MAIN_GAME();
    if (main && main->InitCompleted())
        if (auto* cache = Quillora::Resources::Instance()) cache->RemoveTag(CachedObjectTag::INVENTORY);
}
