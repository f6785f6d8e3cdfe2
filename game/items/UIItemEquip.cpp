/*
 * Shows one stack's detail for as long as the component is enabled. Open stores the stack and
 * enables the component, and OnEnable then draws the detail and decides whether the close button
 * may be seen. Closing only disables the component, and OnDisable takes the close listener off
 * again.
 */
#include "game/items/UIItemEquip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/frame/MainController.h"
#include "game/items/UIItemEquippedAnim.h"
#include "game/playerdata/LevelSave.h"
#include "game/playerdata/SaveSlot.h"

void UIItemEquip::Open(std::shared_ptr<ItemData::SimpleItem> item) {
    if (!item) {
        engine::Log::Warning("Item is null, cannot open Item Display UI");
        return;
    }
    // Stored before enabling, because OnEnable reads activeItem and draws nothing when it is null.
    activeItem = std::move(item);
    setEnabled(true);
}

void UIItemEquip::OnEnable() {
    UIObjectBase::OnEnable();
    // Removed before it is added, so enabling twice leaves one registration.
    onClose.RemoveListener(this, &UIItemEquip::Close);
    onClose.AddListener(this, &UIItemEquip::Close);
    if (!initiated || !activeItem) return;
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    ItemData::ItemPtr entry = catalogue ? catalogue->GetItemAll(activeItem->id) : nullptr;
    if (entry)
        if (UIItemDetail* detail = uiItemDetail.get())
            detail->UpdateThis(*entry, activeItem->itemLevel, activeItem->quantity, false,
                               CachedObjectTag::NONE);
    // A first route not yet finished keeps the player in the prompt during a battle.
    MainController* main = MAIN_GAME();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    const bool inBattle = main && main->CurState() == MainController::State::BATTLE;
    const bool firstRouteDone =
        slot && !slot->levelSaves.empty() && slot->levelSaves[0] && slot->levelSaves[0]->RouteIsCompleted();
    // Hidden only in a battle with the first route not completed; a missing slot or an empty
    // levelSaves counts as not completed.
    if (engine::Button* close = btnClose.get()) close->gameObject()->SetActive(!inBattle || firstRouteDone);
}

void UIItemEquip::OnBtn(engine::Button* source) {
    if (!source || source != btnClose.get()) return;
    UIItemEquippedAnim* anim = UIItemEquippedAnim::Instance();
    // A press is dropped while the equip animation is on screen.
    if (anim && anim->enabled() && anim->gameObject()->activeInHierarchy()) return;
    Close();
}

void UIItemEquip::Close() {
    setEnabled(false);
}

void UIItemEquip::OnDisable() {
    UIObjectBase::OnDisable();
    engine::Vector3 at = transform()->localPosition();
    // Only x goes back to 0; y and z keep their values.
    transform()->setLocalPosition({0.0f, at.y, at.z});
    onClose.RemoveListener(this, &UIItemEquip::Close);
}
