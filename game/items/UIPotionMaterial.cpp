/*
 * Draws a potion material card: icon, texts, owned count and a bar with the potion's progress on
 * one upgrade track. The first UpdateThis binds the card to a track and potion, the second
 * refreshes it with animation, and the third shows a plain item without touching the bars. Two
 * bars share the progress: successRateBarInstant moves at once and successRateBar follows.
 * Progress depends on materialIndex, localPotionData and nextSuccessRate, so these are set before
 * it is called.
 */
#include "game/items/UIPotionMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/helpers/Helper.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/InventoryController.h"
#include "game/items/UIPotionUpgrade.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIGameController.h"

namespace {
// Falls back to the id itself when there is no localization manager.
std::string Local(std::string_view id) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
// The position here is also the index into the save's experiences, so the order must match it.
const char* const kTracks[] = {"healing", "cooldown", "effect"};
}  // namespace

void UIPotionMaterial::Awake() {
    // The icon's rest position, which ResetItem returns to after a shake.
    if (engine::Image* i = icon.get()) originalIconPos = i->transform()->localPosition();
}

void UIPotionMaterial::ShowCount(int owned) {
    // Zero and below both show a red 0; 3 shows a white 3.
    if (engine::Text* q = quantity.get())
        q->setText(owned > 0 ? "<color=#FFFFFFFF>" + invariant::ToText(owned) + "</color>"
                             : std::string("<color=#FF1200FF>0</color>"));
}

// The track's experience divided by what the next level needs: 30 of 120 gives 0.25. A missing
// save, an index outside 0 to 2 or a need of 0 or less gives 0, which also avoids a division by
// zero.
float UIPotionMaterial::Progress() const {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot || !localPotionData || materialIndex < 0 || materialIndex > 2) return 0.0f;
    std::shared_ptr<PotionSave> save = slot->GetPotionSave(localPotionData);
    if (!save || nextSuccessRate <= 0.0f) return 0.0f;
    const float pool = save->experiences[static_cast<std::size_t>(materialIndex)];
    return pool / nextSuccessRate;
}

void UIPotionMaterial::UpdateThis(int trackIndex, const ItemData::Item::UpgradeByItem& material,
                                  ItemData::ItemPtr potion, CachedObjectTag tag) {
    materialIndex = trackIndex;
    localItem = material;
    localPotionData = std::move(potion);
    itemID = material.itemID;
    InventoryController* inventory = INVENTORY();
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    InventoryController::StackPtr owned = inventory ? inventory->GetItem(itemID, false) : nullptr;
    // The icon follows the owned stack's level, or level 0 when none is owned.
    if (ItemData::ItemPtr entry = catalogue ? catalogue->GetItem(itemID) : nullptr)
        if (UIGameController* game = UI_GAME())
            game->ChangeSprite(icon.get(), entry->GetIconSprite(owned ? owned->itemLevel : 0), tag);
    if (engine::Text* t = title.get()) t->setText(Helper::ToUpper(Local(itemID + "_title"), 0));
    if (engine::Text* d = desc.get()) d->setText(Local(itemID + "_desc"));
    ShowCount(owned ? owned->quantity : 0);
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    std::shared_ptr<PotionSave> save =
        slot && localPotionData ? slot->GetPotionSave(localPotionData) : nullptr;
    // With no save or an unknown track the need becomes -1, which Progress turns into an empty
    // bar.
    nextSuccessRate = save && trackIndex >= 0 && trackIndex < 3
                          ? static_cast<float>(save->GetNeededExp(kTracks[trackIndex]))
                          : -1.0f;
    const bool hasSprite = trackIndex >= 0 && static_cast<std::size_t>(trackIndex) < barSprites.size();
    if (engine::Image* under = successRateBarInstant.get()) {
        under->setFillAmount(0.0f);
        if (hasSprite) under->setSpriteKey(barSprites[static_cast<std::size_t>(trackIndex)]);
    }
    if (engine::Image* bar = successRateBar.get()) {
        if (hasSprite) bar->setSpriteKey(barSprites[static_cast<std::size_t>(trackIndex)]);
        // Ends a fill still running from an earlier update, so two tweens don't pull the same bar
        // to different values.
        engine::Tweens::KillTarget(bar);
        engine::Tweens::FillAmount(bar, Progress(), 0.2f);
    }
}

// Needs the full bind first, since itemID and materialIndex are taken over from it. A null
// material or potion keeps the one already stored.
void UIPotionMaterial::UpdateThis(const ItemData::Item::UpgradeByItem* material, ItemData::ItemPtr potion,
                                  bool upgraded) {
    if (material) localItem = *material;
    if (potion) localPotionData = std::move(potion);
    InventoryController* inventory = INVENTORY();
    InventoryController::StackPtr owned = inventory ? inventory->GetItem(itemID, false) : nullptr;
    ShowCount(owned ? owned->quantity : 0);
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    std::shared_ptr<PotionSave> save =
        slot && localPotionData ? slot->GetPotionSave(localPotionData) : nullptr;
    if (save && materialIndex >= 0 && materialIndex < 3)
        nextSuccessRate = static_cast<float>(save->GetNeededExp(kTracks[materialIndex]));
    // Read once here, before the animation, so the delayed steps below finish on the value of this
    // call.
    const float p = Progress();
    engine::Image* under = successRateBarInstant.get();
    engine::Image* bar = successRateBar.get();
    if (under) engine::Tweens::KillTarget(under);
    if (bar) engine::Tweens::KillTarget(bar);
    // No level gained: the under bar reaches the new value in 0.2 s, and the front bar waits 0.7 s
    // and catches up at 0.9 s, so the gain stands out between them.
    if (!upgraded) {
        if (under) engine::Tweens::FillAmount(under, p, 0.2f);
        if (bar) engine::Tweens::FillAmount(bar, p, 0.2f).SetDelay(0.7f);
        return;
    }
    if (under) engine::Tweens::FillAmount(under, 1.0f, 0.2f);
    if (!bar) return;
    // The steps below run later, so each one checks through this reference that the card still
    // exists.
    engine::Ref<UIPotionMaterial> self(this);
    // Level gained: the front bar is full at 0.3 s, the effect plays at 0.5 s, both bars are
    // emptied at 0.7 s, and the front bar fills to p from 1.5 s to 1.7 s. The emptying has to come
    // before that last fill starts, or it would wipe it out.
    engine::Tweens::FillAmount(bar, 1.0f, 0.3f).OnComplete(this, [self, p] {
        UIPotionMaterial* card = self.get();
        if (!card) return;
        engine::Tweens::DelayedCall(
            card, 0.2f,
            [self, p] {
                UIPotionMaterial* c = self.get();
                if (!c) return;
                if (engine::ParticleSystem* fx = c->levelUpEffect.get()) {
                    // Stopped and toggled off and on before playing, so an effect still running
                    // from an earlier level starts over.
                    fx->Stop(true);
                    fx->gameObject()->SetActive(false);
                    fx->gameObject()->SetActive(true);
                    fx->Play(true);
                }
                engine::Tweens::DelayedCall(
                    c, 0.2f,
                    [self] {
                        UIPotionMaterial* k = self.get();
                        if (!k) return;
                        if (engine::Image* u = k->successRateBarInstant.get()) u->setFillAmount(0.0f);
                        if (engine::Image* b = k->successRateBar.get()) b->setFillAmount(0.0f);
                    },
                    false);
                if (engine::Image* b = c->successRateBar.get())
                    engine::Tweens::FillAmount(b, p, 0.2f).SetDelay(1.0f);
            },
            false);
    });
}

// Leaves the track, potion and bars as they were, and takes the icon at level 0 whatever level is
// owned.
void UIPotionMaterial::UpdateThis(const ItemData::Item& item, CachedObjectTag tag) {
    itemID = item.id;
    InventoryController* inventory = INVENTORY();
    InventoryController::StackPtr owned = inventory ? inventory->GetItem(itemID, false) : nullptr;
    if (UIGameController* game = UI_GAME()) game->ChangeSprite(icon.get(), item.GetIconSprite(0), tag);
    if (engine::Text* t = title.get()) t->setText(Helper::ToUpper(Local(itemID + "_title"), 0));
    if (engine::Text* d = desc.get()) d->setText(Local(itemID + "_desc"));
    ShowCount(owned ? owned->quantity : 0);
}

void UIPotionMaterial::ShakeItem() {
    // Puts the icon back at rest first, so a shake begun during another one doesn't start from a
    // shifted position.
    ResetItem();
    if (engine::Image* i = icon.get())
        shake_ = engine::Tweens::PunchLocalPosition(i->transform(), {15.0f, 0.0f, 0.0f}, 0.5f, 10, 1.0f);
}

void UIPotionMaterial::ResetItem() {
    // Killed before the position is set, or the running tween would move the icon away again.
    shake_.Kill();
    if (engine::Image* i = icon.get()) i->transform()->setLocalPosition(originalIconPos);
}
