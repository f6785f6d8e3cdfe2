/*
 * Fills one set row from an ArmourSet: the cells are built on first use, then every piece is
 * looked up in the catalogue, the save slot and the inventory to derive its marks, the frame and
 * the detail text. A tap goes through OnBtn, which turns the button back into a cell index and
 * opens the item panel on the owned stack. The tutorial hangs on one shared value, the lifted
 * cell: AssignTag picks it, OnBtn refuses other buttons while it is set, and the end of the
 * blocker's fade drops it. slots, items and itemDatas are read with the same index.
 */
#include "game/items/UIBlacksmithSet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/Resources.h"
#include "game/frame/helpers/Helper.h"
#include "game/frame/helpers/HelperScene.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/InventoryController.h"
#include "game/items/UIBlacksmithController.h"
#include "game/items/UIGemController.h"
#include "game/items/UIInventorySlot.h"
#include "game/items/UIItemDisplay.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"

namespace {
// Both the number of cells built and the worn count that makes a set complete; the centring offset
// in MakeSlots is written for this number too.
constexpr int kPieces = 4;
std::string Local(std::string_view id) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
}  // namespace

// Runs on every AssignTag but builds once. If the prefab or the container is missing, slots stays
// empty and the next AssignTag tries again.
void UIBlacksmithSet::MakeSlots() {
    if (!slots.empty()) return;
    engine::GameObject* cellTemplate = Quillora::Resources::Load<engine::GameObject>(
        "Prefabs/UI/Inventory Slot", CachedObjectTag::BLACKSMITH);
    engine::RectTransform* parent = slotContainer.get();
    if (!cellTemplate || !parent) return;
    for (int i = 0; i < kPieces; ++i) {
        engine::GameObject* go = engine::Instantiate(cellTemplate, parent->gameObject());
        UIInventorySlot* cell = go ? go->GetComponent<UIInventorySlot>() : nullptr;
        if (!cell) continue;
        go->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        // Centres the row on its container: with a spacing of 190 the four cells stand at -285,
        // -95, 95 and 285.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(go->transform()))
            rt->setAnchoredPosition({slotSpacing * (static_cast<float>(i) - 1.5f), 0.0f});
        slots.emplace_back(cell);
    }
}

void UIBlacksmithSet::AssignTag(const ArmourSet& set, int index) {
    MakeSlots();
    activeArmourSet = set;
    // Drops the lift left from an earlier fill before the cells are judged again, so a refilled
    // row starts without a tutorial cell.
    setTutUpgradeSlot(nullptr);
    setIsAvailable = false;
    // A flat bonus (+30 health) reads as itself; only a percentage bonus is scaled to "%".
    std::vector<std::pair<std::string, std::string>> bonus;
    for (const auto& plus : set.statPlus)
        bonus.emplace_back(invariant::ToLower(plus.typeID), plus.isPercent
                                                                ? invariant::ToText(plus.value * 100.0f) + "%"
                                                                : invariant::ToText(plus.value));

    UIBlacksmithController* smith = UIBlacksmithController::Instance();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    InventoryController* inventory = INVENTORY();
    // The tutorial applies while the save has not recorded it as done and the first tier (index 0)
    // is shown.
    const bool tutorial = slot && !slot->tut_upgrade && smith && smith->tierSelected == 0;
    // Reset to four nulls, so a position without a piece or without an owned stack stays null,
    // which OnBtn takes as nothing to open.
    items.assign(kPieces, nullptr);
    itemDatas.assign(kPieces, nullptr);
    wornCount = 0;
    float defence = 0.0f;
    // The click handlers are stored in the cells, so they hold a Ref and check it on each tap
    // instead of capturing a bare this.
    engine::Ref<UIBlacksmithSet> self(this);
    for (int i = 0; i < kPieces; ++i) {
        UIInventorySlot* cell =
            static_cast<std::size_t>(i) < slots.size() ? slots[static_cast<std::size_t>(i)].get() : nullptr;
        if (!cell) continue;
        cell->EmptyThis();
        // Cells are reused between fills; without this a piece that is locked now would keep the
        // handler of the piece shown before.
        cell->onPointerClick = nullptr;
        if (engine::Image* plate = cell->textBg.get()) plate->gameObject()->SetActive(false);
        const std::string id = static_cast<std::size_t>(i) < set.armours.size()
                                   ? set.armours[static_cast<std::size_t>(i)]
                                   : std::string();
        ItemData::ItemPtr piece = catalogue && !id.empty() ? catalogue->GetArmour(id) : nullptr;
        if (!piece) continue;
        itemDatas[static_cast<std::size_t>(i)] = piece;
        std::shared_ptr<ItemData::SimpleItem> owned = slot ? slot->GetItem(id) : nullptr;
        items[static_cast<std::size_t>(i)] = owned;
        // Levels count from 0: with five upgrades the last level is 4, so a piece owned at level 3
        // has a next upgrade and one at level 4 has none.
        const int last = static_cast<int>(piece->upgrades.size()) - 1;
        const ItemData::Item::Upgrade* next =
            owned && owned->itemLevel < last ? piece->GetUpgrade(owned->itemLevel + 1) : nullptr;
        if (owned) {
            cell->UpdateThis(*owned, -1, CachedObjectTag::BLACKSMITH);
            if (auto* q = cell->quantity.get()) q->gameObject()->SetActive(false);
        } else {
            cell->UpdateThis(*piece, 0, CachedObjectTag::BLACKSMITH);
        }
        // Found and owned are separate: itemTypes lists the found ids, while GetItem gives the
        // owned stack. A found piece that is not owned is unlocked and gets a handler, but its tap
        // ends in OnBtn because its stack is null.
        const bool locked =
            !slot || std::find(slot->itemTypes.begin(), slot->itemTypes.end(), id) == slot->itemTypes.end();
        const bool worn = inventory && inventory->IsEquippedID(id);
        const bool upgradable = next && inventory && inventory->RequirementsAreMet(next->craftReqs);
        cell->setIsLocked(locked);
        cell->setIsEquipped(worn);
        cell->setIsUpgradable(upgradable);
        if (!locked)
            cell->onPointerClick = [self](engine::Button* b) {
                if (UIBlacksmithSet* row = self.get()) row->OnBtn(b);
            };
        if (worn) {
            ++wornCount;
            // Keeps the largest row position in which a piece is worn, whatever order the rows are
            // filled in.
            if (smith && index > smith->highestSet) smith->highestSet = index;
        }
        // Sums the defence of owned pieces at their current level, worn or not; the total is shown
        // when the set has no bonus of its own.
        if (owned)
            if (const StatData::ValuePlus* def =
                    piece->GetStatPlus(CharData::Stat::Type::Defense, owned->itemLevel))
                defence += def->value;
        // Takes the first off hand that can be upgraded now; once a cell is lifted, later pieces
        // leave it alone.
        if (tutorial && piece->isOffHand() && !tutUpgradeSlot() && upgradable) setTutUpgradeSlot(cell);
    }
    setIsAvailable = wornCount == kPieces;
    if (engine::Image* frame = lockedFrame.get())
        frame->setSpriteKey(setIsAvailable ? avaiFrame : unavaiFrame);
    if (engine::GameObject* effect = fullSetEffect.get()) effect->SetActive(setIsAvailable);
    if (engine::Text* t = title.get()) t->setText(Helper::ToUpper(Local(set.setID), 0));
    if (engine::Text* d = detail.get()) {
        std::string text;
        if (bonus.empty()) {
            text = Local("blacksmith_def") + invariant::ToText(defence);
        } else {
            // The worn count leads the bonus text until the set is complete: two worn pieces give
            // "[2/4] ", four give no prefix.
            if (!setIsAvailable)
                text = "[" + invariant::ToText(wornCount) + "/" + invariant::ToText(kPieces) + "] ";
            for (std::size_t b = 0; b < bonus.size(); ++b) {
                if (b > 0) text += ", ";
                text += Local(bonus[b].first) + " +" + bonus[b].second;
            }
        }
        d->setText(text);
        d->setColor(setIsAvailable ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : Helper::HexToColor(kGrey));
    }
    if (tutorial && tutUpgradeSlot() && set.name == kNoviceSet && gameObject()->activeInHierarchy())
        StartRoutine(Tut_Upgrade());
}

// Hides the two ways out of the list and fades the blocker in. tutUpgradeIsOn makes OnBtn ignore
// taps for the half second this takes.
engine::Routine UIBlacksmithSet::Tut_Upgrade() {
    tutUpgradeIsOn = true;
    if (UIBlacksmithController* smith = UIBlacksmithController::Instance()) {
        smith->ShowTierBtn(false);
        smith->ShowCloseBtn(false);
        smith->TweenTutBlocker(0.5f);
    }
    co_await engine::WaitForSeconds(0.5f);
    tutUpgradeIsOn = false;
}

void UIBlacksmithSet::OnBtn(engine::Button* source) {
    if (tutUpgradeIsOn) return;
    UIInventorySlot* tut = tutUpgradeSlot();
    // While a cell is lifted, the row answers to that cell's button and no other.
    if (tut && tut->button() != source) return;
    int at = -1;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (UIInventorySlot* cell = slots[i].get(); cell && cell->button() == source)
            at = static_cast<int>(i);
    // Stays -1 when the button belongs to none of the cells; the size check covers a row that was
    // not filled yet.
    if (at < 0 || static_cast<std::size_t>(at) >= items.size()) return;
    std::shared_ptr<ItemData::SimpleItem> stack = items[static_cast<std::size_t>(at)];
    ItemData::ItemPtr piece = itemDatas[static_cast<std::size_t>(at)];
    if (!stack || !piece) return;
    if (UIBlacksmithController* smith = UIBlacksmithController::Instance()) {
        engine::Ref<UIBlacksmithSet> self(this);
        // The lift is dropped after the fade, not before, so the cell stays above the blocker
        // while that is still visible. The row may be gone by then, hence the Ref check.
        smith->TweenTutBlocker(0.0f).OnComplete(this, [self] {
            UIBlacksmithSet* row = self.get();
            if (!row) return;
            row->SetTutUpgradeSlotNull();
        });
    }
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    try {
        popups->OpenPopup("Item Display");
    } catch (const std::exception&) {
        return;  // logged by the popup manager
    }
    // If a popup other than the item panel is still reported as showing, it is hidden so that the
    // panel is not left behind it.
    if (engine::GameObject* showing = popups->GetShowingPopup(false);
        showing && showing->name() != "Item Display")
        popups->HidePopup(showing);
    if (UIItemDisplay* panel = UIItemDisplay::Instance()) {
        // A piece with a single level has nothing to upgrade and opens for equipping. A piece with
        // several levels opens as an upgrade even at its last one.
        const bool single = piece->upgrades.size() == 1 && stack->itemLevel == 0;
        panel->Open(stack, single ? UIItemDisplay::Type::EQUIP : UIItemDisplay::Type::UPGRADE,
                    CachedObjectTag::BLACKSMITH);
    }
}

void UIBlacksmithSet::SetTutUpgradeSlotNull() {
    if (UIBlacksmithController* smith = UIBlacksmithController::Instance())
        if (engine::Image* blocker = smith->tutBlocker.get()) blocker->gameObject()->SetActive(false);
    setTutUpgradeSlot(nullptr);
}

// Moves the lift from the old cell to the new one. Setting the same cell again changes nothing.
void UIBlacksmithSet::setTutUpgradeSlot(UIInventorySlot* cell) {
    if (cell == tutUpgradeSlot_.get()) return;
    if (UIInventorySlot* old = tutUpgradeSlot_.get())
        if (engine::Canvas* canvas = old->GetComponent<engine::Canvas>())
            engine::Object::DestroyImmediate(canvas);
    tutUpgradeSlot_ = engine::Ref<UIInventorySlot>(cell);
    if (!cell) return;
    engine::Canvas* canvas = cell->GetComponent<engine::Canvas>();
    if (!canvas) canvas = cell->gameObject()->AddComponent<engine::Canvas>();
    // Without the override the canvas would follow its parent's sorting, and the layer and order
    // set below would have no effect.
    canvas->setOverrideSorting(true);
    canvas->setSortingLayerName("Popup");
    canvas->setSortingOrder(2);
}

void UIBlacksmithSet::OnCloseItemDisplayUI() {
    if (UIBlacksmithController* smith = UIBlacksmithController::Instance()) {
        // Rebuilds the tier already shown, because an upgrade or equip in the panel changes marks,
        // worn counts and defence across the rows.
        smith->Setup(smith->tierSelected);
        smith->ShowTierBtn(true);
        smith->ShowCloseBtn(true);
    }
}

// Reuses a badge already on the image and adds one otherwise; the result is kept for later calls.
// Returns null while no gem image is set, so callers must check.
UIGemController* UIBlacksmithSet::gemControl() {
    if (!gemControl_) {
        engine::Image* image = gem.get();
        if (!image) return nullptr;
        UIGemController* badge = image->GetComponent<UIGemController>();
        if (!badge) badge = image->gameObject()->AddComponent<UIGemController>();
        gemControl_ = engine::Ref<UIGemController>(badge);
    }
    return gemControl_.get();
}
