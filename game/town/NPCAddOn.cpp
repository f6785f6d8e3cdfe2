/*
 * Opens the screen an NPC's service stands for and ends the visit again. Interact opens a popup
 * and reports whether the service took over; the inn, forge and alchemy hide the town's bubbles
 * while their screen is up, and ToIdle puts the figure in its END state and brings them back. In a
 * battle ToIdle also sends the knight on, and the item merchant offers a heal instead of its shop.
 * The shop's name and mode pass through globals, which are set before the popup opens.
 */
#include "game/town/NPCAddOn.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelper.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/items/UIShopController.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/town/NPCController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
bool InBattle() {
    MainController* main = MainController::Instance();
    return main && main->CurState() == MainController::State::BATTLE;
}

/// Opens a popup by name; a missing one is logged and counts as not opened.
bool Open(const std::string& name) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return false;
    try {
        return popups->OpenPopup(name) != nullptr;
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("NPC service: {}", e.what());
        return false;
    }
}

void HideBubbles() {
    if (VillageController* town = VillageController::Instance()) town->HideAllIndicators();
}

void ShowBubbles() {
    if (VillageController* town = VillageController::Instance()) town->ShowIndicators();
}
}  // namespace

// ---------------------------------------------------------------- base

NPCController* NPCAddOn::npcComp() {
    // The flag, not the pointer, marks the lookup as done, so an object without a controller is
    // searched once and then gives null.
    if (!tryGetNpc_) {
        tryGetNpc_ = true;
        npc_ = engine::Ref<NPCController>(GetComponent<NPCController>());
    }
    return npc_.get();
}

void NPCAddOn::ToIdle() {
    // A figure already in END stays as it is, since setCurState ignores a repeat; the knight is
    // still sent on.
    if (NPCController* npc = npcComp()) npc->setCurState(NPCController::State::END);
    if (InBattle())
        if (PlayerController* knight = PlayerController::Instance()) knight->ContinueBattle(true);
}

// ---------------------------------------------------------------- the town's services

bool InnRecovery::Interact() {
    Open("Innkeeper");
    HideBubbles();
    return true;
}

void InnRecovery::ToIdle() {
    NPCAddOn::ToIdle();
    ShowBubbles();
}

bool ArmourUpgrade::Interact() {
    Open("Blacksmith");
    HideBubbles();
    return true;
}

void ArmourUpgrade::ToIdle() {
    NPCAddOn::ToIdle();
    ShowBubbles();
    if (UIVillageController* hud = UIVillageController::Instance()) hud->UpdateKnightEquipment(-1);
}

bool PotionUpgrade::Interact() {
    InventoryController* inventory = InventoryController::INVENTORY();
    const bool hasPotion = inventory && !inventory->GetArmours("Potion").empty();
    // With no potion, or no inventory at all, the visit is over at once: OnCloseUI leads to
    // ToIdle, and false tells the caller that no screen is open.
    if (!hasPotion) {
        OnCloseUI();
        return false;
    }
    Open("Alchemy");
    HideBubbles();
    return true;
}

void PotionUpgrade::ToIdle() {
    NPCAddOn::ToIdle();
    ShowBubbles();
}

bool Promotion::Interact() {
    if (UIVillageController* hud = UIVillageController::Instance()) hud->SlideGoBtnDown(true, 0.2f);
    Open("Promotion");
    return true;
}

// Opens no screen itself. True leaves the figure in its state; false comes only after it has been
// asked back to IDLE, where it can be tapped again.
bool VillageElder::Interact() {
    InitController* init = InitController::Instance();
    if (init && init->disableVillageElder) return true;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Only the first level save decides; an empty list or a null first entry counts as not
    // completed.
    if (slot && !slot->levelSaves.empty() && slot->levelSaves.front() &&
        slot->levelSaves.front()->RouteIsCompleted())
        return true;
    if (NPCController* npc = npcComp()) npc->setCurState(NPCController::State::IDLE);
    return false;
}

// ---------------------------------------------------------------- merchants

bool Merchant::Interact() {
    if (InBattle()) {
        OpenRegen();
        return true;
    }
    InitController* init = InitController::Instance();
    const std::shared_ptr<ItemData> items = init ? init->curItemData() : nullptr;
    // A display amount of exactly 0 means no shop, while the default -1 lets it open; missing item
    // data or an empty craft list also ends the visit.
    if (itemDisplayAmt == 0 || !items || items->itemCrafts.empty()) {
        ToIdle();
        return false;
    }
    Global::useIAPShop = false;
    Global::eventShopName = eventShopName;
    Open("Shop");
    if (UIShopController* shop = UIShopController::Instance()) shop->useIAPShop = false;
    return true;
}

void Merchant::ToIdle() {
    if (Global::showLog) engine::Log::Infof("{} idle", gameObject()->name());
    NPCAddOn::ToIdle();
    Global::eventShopName.clear();
    ShowBubbles();
}

bool BundleMerchant::Interact() {
    if (Global::showLog) engine::Log::Infof("{} interact", gameObject()->name());
    BundleController* bundles = BundleController::Instance();
    const BundleList* offer = bundles ? bundles->GetActivatedBundle() : nullptr;
    // A running offer with items gets its own screen; without one, or with an empty item list, the
    // travelling shop opens instead.
    if (offer && !offer->bundleItems.empty()) {
        Open("Bundle");
        return true;
    }
    Global::useIAPShop = true;
    Global::eventShopName = "Travelling Merchant Shop";
    Open("Shop");
    if (UIShopController* shop = UIShopController::Instance()) {
        shop->useIAPShop = false;
        // An offer between its items' sales still sets how long the shop's stock lasts.
        if (offer) shop->shopRefreshThreshold = offer->duration;
    }
    return true;
}

void BundleMerchant::ToIdle() {
    if (Global::showLog) engine::Log::Infof("{} idle", gameObject()->name());
    NPCAddOn::ToIdle();
    ShowBubbles();
}
