/*
 * Fills a popup with one row per entry of the division client's rewardListSlot, each row holding a
 * title and its item cells. OnEnable leads to the list's Setup, which adds missing rows, hides
 * surplus ones and hands each shown entry to the row's own Setup. The cells a row creates report
 * presses and exits back to that row. Between those events activeLootIndex and lootTip_ remember
 * which cell is pressed and which tooltip is showing.
 */
#include "game/divisions/UIDivisionRewardList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/ui/Image.h"
#include "game/divisions/DivisionController.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UITooltip.h"

namespace {
// Without a localization manager the id itself is returned, so a label still gets some text.
std::string Local(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
constexpr int kWinnerNoteCell = 3;
}  // namespace

void UIDivisionRewardList::OnEnable() {
    Singleton::OnEnable();
    InitController* init = InitController::Instance();
    // Outside the game state nothing is built or localized; only the base class's OnEnable has
    // run.
    if (!init || !init->isGameState()) return;
    Setup();
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UIDivisionRewardList::Setup() {
    DivisionController* client = DivisionController::Instance();
    if (!client) return;
    const std::vector<RewardListReward>& rows = client->rewardListSlot;
    engine::ScrollRect* view = scrollView.get();
    engine::RectTransform* content = view ? view->content() : nullptr;
    UIDivisionRewardListSlot* tpl = slotGO.get();
    // Only the shortfall is created: with 4 rows built and 6 entries, two copies are made. A copy
    // without the row component is still stored, which keeps the count growing so that the loop
    // ends; the pass below skips it.
    while (tpl && content && rewardLists.size() < rows.size()) {
        engine::GameObject* copy = engine::Instantiate(tpl->gameObject(), content->gameObject());
        if (!copy) break;
        copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        copy->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        rewardLists.emplace_back(copy->GetComponent<UIDivisionRewardListSlot>());
    }
    // Rows beyond the entries are hidden, not destroyed, so a longer list can use them again.
    for (std::size_t j = 0; j < rewardLists.size(); ++j) {
        UIDivisionRewardListSlot* view_ = rewardLists[j].get();
        if (!view_) continue;
        const bool shown = j < rows.size();
        view_->gameObject()->SetActive(shown);
        if (shown) view_->Setup(rows[j], j + 1 == rewardLists.size());
    }
}

void UIDivisionRewardList::CloseButtonClicked() {
    if (PopupManager* popups = POPUP_MANAGER()) popups->OpenPreviousPopup(true, false);
}

void UIDivisionRewardListSlot::Setup(const RewardListReward& row, bool lastRow) {
    // The title comes before the early return below, so it is rewritten on each call. With "Rank"
    // as the localized word and "1-10" as the row title it reads "RANK 1-10".
    if (engine::Text* t = title.get()) {
        std::string text = invariant::ToUpper(Local("division_rank")) + " " + invariant::ToUpper(row.title);
        if (lastRow) text += " " + invariant::ToUpper(Local("division_reward_list_last"));
        t->setText(text);
    }
    // Without this return each opening would add another set of cells to the row.
    if (!slots.empty()) return;
    engine::RectTransform* container = slotContainer.get();
    engine::GameObject* cellTemplate = Quillora::Resources::Load<engine::GameObject>(
        "Prefabs/UI/Inventory Slot", CachedObjectTag::BLACKSMITH);
    // slots is still empty at this point, so the next Setup tries again.
    if (!container || !cellTemplate) return;
    for (std::size_t i = 0; i < row.simpleItems.size(); ++i) {
        engine::GameObject* copy = engine::Instantiate(cellTemplate, container->gameObject());
        UIInventorySlot* cell = copy ? copy->GetComponent<UIInventorySlot>() : nullptr;
        if (!cell) continue;
        copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        copy->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        cell->ResetItem();
        cell->UpdateThis(row.simpleItems[i], -1, CachedObjectTag::NONE);
        engine::Ref<UIDivisionRewardListSlot> self(this);
        // The handlers hold a Ref to the row and test it at each event, so they do nothing once it
        // yields null.
        cell->onPointerPressed = [self](engine::Button* source, bool pressed) {
            if (UIDivisionRewardListSlot* s = self.get()) s->OnLootPressed(source, pressed);
        };
        cell->onPointerExit = [self](engine::Button* source) {
            if (UIDivisionRewardListSlot* s = self.get()) s->OnLootExit(source);
        };
        // The index counts the row's items from 0; a negative one, or one past the end, matches no
        // item and leaves the row without a crown.
        if (static_cast<int>(i) == row.divisionRewardIndex) {
            engine::GameObject* crown = engine::GameObject::CreateWith<engine::RectTransform>("crown", copy);
            auto* image = crown->AddComponent<engine::Image>();
            if (!crownSprite.empty()) image->setSpriteKey(crownSprite);
            image->SetNativeSize();
            crown->transform()->setLocalPosition({-55.0f, -57.0f, 0.0f});
            // The crowned amount is marked with a plus, "50" becoming "+50"; OnLootPressed strips
            // it again for the tooltip.
            if (engine::Text* q = cell->quantity.get()) q->setText("+" + q->text());
        }
        // Items whose cell could not be made leave no gap, so positions in slots can run lower
        // than positions in simpleItems.
        slots.emplace_back(cell);
    }
}

// Clearing the reference makes the next press ask UITooltip for a tooltip again.
void UIDivisionRewardListSlot::DropTip() {
    if (UITooltip* tip = lootTip_.get()) tip->gameObject()->SetActive(false);
    lootTip_ = {};
}

void UIDivisionRewardListSlot::OnLootPressed(engine::Button* source, bool pressed) {
    if (!pressed) {
        DropTip();
        activeLootIndex = -1;
        return;
    }
    activeLootIndex = -1;
    // Finds the cell that owns the pressed button. A null source matches none, which leaves the
    // index at -1 and ends the call below.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (UIInventorySlot* cell = slots[i].get(); cell && source && cell->button() == source)
            activeLootIndex = static_cast<int>(i);
    if (activeLootIndex < 0) return;
    UIInventorySlot* cell = slots[static_cast<std::size_t>(activeLootIndex)].get();
    if (!lootTip_.get()) lootTip_ = engine::Ref<UITooltip>(UITooltip::GetTooltip());
    UITooltip* tip = lootTip_.get();
    if (!tip || !cell) return;
    std::string quantity = cell->quantity.get() ? cell->quantity.get()->text() : std::string();
    std::erase(quantity, '+');
    const std::string id = cell->activeItemData ? cell->activeItemData->id : std::string();
    // For an item id "wood" with the quantity "+50", this is the localized "wood_title" followed
    // by ": 50".
    std::string text = Local(id + "_title") + ": " + quantity;
    // The winner note sits on the fourth cell, the usual crown place, whatever the row says.
    if (activeLootIndex == kWinnerNoteCell)
        text += "\n<color=#EC9C00>(" + Local("division_reward_winner_tooltip") + ")</color>";
    tip->DisplayPointDown(text, {93.0f, -20.0f, 0.0f}, cell->transform(), false, false);
}

void UIDivisionRewardListSlot::OnLootExit(engine::Button* source) {
    // The test for a negative index must come before the cast, which would turn -1 into a huge
    // position. Leaving a cell other than the active one keeps the tooltip, but the index is
    // forgotten either way.
    if (activeLootIndex >= 0 && static_cast<std::size_t>(activeLootIndex) < slots.size() && lootTip_.get()) {
        UIInventorySlot* cell = slots[static_cast<std::size_t>(activeLootIndex)].get();
        if (cell && cell->button() == source) DropTip();
    }
    activeLootIndex = -1;
}
