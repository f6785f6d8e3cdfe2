/*
 * Fills the component registry with the item side of the game: the two non-UI controllers, the
 * screens and the slots and panels they are built from. One function does it all, going type by
 * type: Register ties a C++ class to a text name, and the Method calls chained on its result tie
 * further text names to member functions of that same class. The function keeps no state of its
 * own, and everything it sets up lands in the registry passed in. Types without a Method chain are
 * registered by name alone.
 */
#include "game/items/ItemComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/items/UIBlacksmithController.h"
#include "game/items/UIBlacksmithSet.h"
#include "game/items/UIBundleController.h"
#include "game/items/UIGemController.h"
#include "game/items/UIInventoryController.h"
#include "game/items/UIInventorySlot.h"
#include "game/items/UIItemAcquired.h"
#include "game/items/UIItemController.h"
#include "game/items/UIItemCraftReq.h"
#include "game/items/UIItemDetail.h"
#include "game/items/UIItemDisplay.h"
#include "game/items/UIItemEquip.h"
#include "game/items/UIItemEquippedAnim.h"
#include "game/items/UIPotionMaterial.h"
#include "game/items/UIPotionSelect.h"
#include "game/items/UIPotionUpgrade.h"
#include "game/items/UIPotionUpgradeHandler.h"
#include "game/items/UIPremiumShopController.h"
#include "game/items/UIPremiumShopSlot.h"
#include "game/items/UIShopConfirmation.h"
#include "game/items/UIShopController.h"
#include "game/items/UIShopDetail.h"
#include "game/items/UIShopSlot.h"
#include "game/items/UIStatistics.h"
#include "game/items/UITreasureController.h"

void RegisterItemComponents(engine::ComponentRegistry& registry) {
    registry.Register<InventoryController>("InventoryController");
    // Each chain ends at its semicolon, so a Method line belongs to the Register call above it.
    // The compiler checks the member pointer but not the quoted text: renaming NextButtonClicked
    // in C++ forces a change to the pointer, while a string left behind still compiles.
    registry.Register<UITreasureController>("UITreasureController")
        .Method("NextButtonClicked", &UITreasureController::NextButtonClicked);
    registry.Register<BundleController>("BundleController");
    registry.Register<UIBundleController>("UIBundleController")
        .Method("PurchaseButtonClicked", &UIBundleController::PurchaseButtonClicked)
        .Method("CloseButtonClicked", &UIBundleController::CloseButtonClicked);
    registry.Register<UIInventorySlot>("UIInventorySlot");
    // OnBtn_Close is bound for several types in this function. The name identifies a handler only
    // together with its component, so it can be repeated across chains.
    registry.Register<UIInventoryController>("UIInventoryController")
        .Method("OnBtn_Close", &UIInventoryController::OnBtn_Close);
    registry.Register<UIItemDisplay>("UIItemDisplay")
        .Method("OnBtn_Upgrade", &UIItemDisplay::OnBtn_Upgrade)
        .Method("OnBtn_Equip", &UIItemDisplay::OnBtn_Equip)
        .Method("OnBtn_Gift", &UIItemDisplay::OnBtn_Gift)
        .Method("OnBtn_Back", &UIItemDisplay::OnBtn_Back)
        .Method("OnBtn_Close", &UIItemDisplay::OnBtn_Close);
    registry.Register<UIItemAcquired>("UIItemAcquired");
    registry.Register<UIItemEquippedAnim>("UIItemEquippedAnim");
    registry.Register<UIPremiumShopController>("UIPremiumShopController")
        .Method("OnBtn_Refresh", &UIPremiumShopController::OnBtn_Refresh)
        .Method("OnBtn_RefreshCharge", &UIPremiumShopController::OnBtn_RefreshCharge)
        .Method("OnBtn_Close", &UIPremiumShopController::OnBtn_Close);
    registry.Register<UIPremiumShopSlot>("UIPremiumShopSlot").Method("OnClick", &UIPremiumShopSlot::OnClick);
    registry.Register<UIGemController>("UIGemController");
    registry.Register<UIItemCraftReq>("UIItemCraftReq");
    registry.Register<UIItemDetail>("UIItemDetail");
    registry.Register<UIBlacksmithSet>("UIBlacksmithSet");
    // OnBtn_Tier here takes no argument and opens the tier chooser. UIBlacksmithTier below binds
    // the same name to a different function, which takes the index of the tier button.
    registry.Register<UIBlacksmithController>("UIBlacksmithController")
        .Method("OnBtn_Tier", &UIBlacksmithController::OnBtn_Tier)
        .Method("OnBtn_Close", &UIBlacksmithController::OnBtn_Close);
    // This class has no include named after it, because it is implemented beside
    // UIBlacksmithController. Both registrations are needed for tier selection: the controller
    // enables this component, and this component reports the chosen tier back to the controller.
    registry.Register<UIBlacksmithTier>("UIBlacksmithTier")
        .Method("OnBtn_Tier", &UIBlacksmithTier::OnBtn_Tier)
        .Method("OnBtn_Blocker", &UIBlacksmithTier::OnBtn_Blocker);
    registry.Register<UIPotionMaterial>("UIPotionMaterial");
    registry.Register<UIPotionSelect>("UIPotionSelect")
        .Method("TierButtonClicked", &UIPotionSelect::TierButtonClicked);
    registry.Register<UIPotionUpgradeHandler>("UIPotionUpgradeHandler");
    // InfuseButtonDown and InfuseButtonUp are bound separately, as are OnStartScroll and
    // OnStopScroll, so the start and the end of an interaction arrive as two calls. Keep both
    // halves of a pair when editing this chain.
    registry.Register<UIPotionUpgrade>("UIPotionUpgrade")
        .Method("InfuseButtonDown", &UIPotionUpgrade::InfuseButtonDown)
        .Method("InfuseButtonUp", &UIPotionUpgrade::InfuseButtonUp)
        .Method("OnBtn_Left", &UIPotionUpgrade::OnBtn_Left)
        .Method("OnBtn_Right", &UIPotionUpgrade::OnBtn_Right)
        .Method("OnBtn_Select", &UIPotionUpgrade::OnBtn_Select)
        .Method("SelectCloseButtonClicked", &UIPotionUpgrade::SelectCloseButtonClicked)
        .Method("OnPotionButtonClicked", &UIPotionUpgrade::OnPotionButtonClicked)
        .Method("OnStartScroll", &UIPotionUpgrade::OnStartScroll)
        .Method("OnStopScroll", &UIPotionUpgrade::OnStopScroll)
        .Method("HideTooltip", &UIPotionUpgrade::HideTooltip)
        .Method("OnBtn_Close", &UIPotionUpgrade::OnBtn_Close);
    registry.Register<UIItemController>("UIItemController");
    registry.Register<UIItemEquip>("UIItemEquip")
        .Method("OnBtn_Close", &UIItemEquip::OnBtn_Close)
        .Method("OnBtn_Equip", &UIItemEquip::OnBtn_Equip);
    registry.Register<UIShopController>("UIShopController")
        .Method("OnBtn_Refresh", &UIShopController::OnBtn_Refresh)
        .Method("OnBtn_Close", &UIShopController::OnBtn_Close);
    registry.Register<UIStatistics>("UIStatistics")
        .Method("DeleteSaveButtonClicked", &UIStatistics::DeleteSaveButtonClicked)
        .Method("CloseButtonClicked", &UIStatistics::CloseButtonClicked);
    registry.Register<UIShopSlot>("UIShopSlot").Method("OnClick", &UIShopSlot::OnClick);
    registry.Register<UIShopConfirmation>("UIShopConfirmation")
        .Method("GemButtonClicked", &UIShopConfirmation::GemButtonClicked)
        .Method("WatchAdsButtonClicked", &UIShopConfirmation::WatchAdsButtonClicked)
        .Method("CloseButtonClicked", &UIShopConfirmation::CloseButtonClicked)
        .Method("ClearListener", &UIShopConfirmation::ClearListener);
    // OnBtn_Back takes a flag, so it is bound through a lambda instead of a member pointer. The
    // lambda ignores the Variant it receives and passes false every time, so a caller using the
    // registered name cannot choose the flag. Spelling out std::function fixes the signature that
    // Method is given.
    registry.Register<UIShopDetail>("UIShopDetail")
        .Method("OnBtn_Trade", &UIShopDetail::OnBtn_Trade)
        .Method("OnBtn_Diamond", &UIShopDetail::OnBtn_Diamond)
        .Method("OnBtn_Back", std::function<void(UIShopDetail&, const engine::Variant&)>(
                                  [](UIShopDetail& d, const engine::Variant&) { d.OnBtn_Back(false); }));
}
