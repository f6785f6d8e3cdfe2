#pragma once
// The base of an NPC's service (shop, inn, pet...) and the town's own services. The NPC's dialogue
// hands over to Interact; the service's screen hands back through ToIdle, which ends the NPC's
// interaction (and on a route lets the knight run on).
// Rules:
//  - the recovery offer's handlers stay attached only while the offer is open: every exit path
//    detaches ChoiceSelected, and every attachment removes an earlier one first;
//  - a gem heal spends only when the balance covers the price at that moment, after a top-up too;
//    otherwise nothing is spent and the offer stays open.
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/platform/RewardedAds.h"
#include "game/frame/CachedObject.h"
#include "game/services/GameAnalytic.h"

class NPCController;

class NPCAddOn : public CachedObject {
  public:
    /// True when the service opened its screen or otherwise took over.
    virtual bool Interact() = 0;
    /// The service's screen closed.
    virtual void OnCloseUI() { ToIdle(); }
    /// The NPC's interaction ends; on a route the knight goes on with the run.
    virtual void ToIdle();
    /// Runs ToIdle; the town calls it on the NPCs of a house when a screen closes.
    void BackToIdle() { ToIdle(); }
    /// The NPC controller on the same object, looked up once.
    NPCController* npcComp();

  private:
    bool tryGetNpc_ = false;
    engine::Ref<NPCController> npc_;
};

/// The innkeeper: opens the inn.
class InnRecovery : public NPCAddOn {
  public:
    bool Interact() override;
    void ToIdle() override;
    std::string_view typeName() const override { return "InnRecovery"; }
};

/// The blacksmith: opens the forge; the town's knight is redressed when it closes.
class ArmourUpgrade : public NPCAddOn {
  public:
    bool Interact() override;
    void ToIdle() override;
    std::string_view typeName() const override { return "ArmourUpgrade"; }
};

/// The alchemist: opens the alchemy screen when the player owns a potion.
class PotionUpgrade : public NPCAddOn {
  public:
    bool Interact() override;
    void ToIdle() override;
    std::string_view typeName() const override { return "PotionUpgrade"; }
};

/// The cross-promotion NPC.
class Promotion : public NPCAddOn {
  public:
    bool Interact() override;
    std::string_view typeName() const override { return "Promotion"; }
};

/// The village elder: takes over once the first route is done (or the elder is switched off).
class VillageElder : public NPCAddOn {
  public:
    bool Interact() override;
    std::string_view typeName() const override { return "VillageElder"; }
};

/// The heal for gems, a rewarded video or a charge of the alacrity offer that both merchants
/// carry; the two differ in the points the virtual hooks name.
class RecoveryOfferAddOn : public NPCAddOn {
  public:
    int recoveryGemNeeded = 0;
    std::unique_ptr<Quillora::GameAnalytic::IGameAnalytic> gameAnalytic =
        std::make_unique<Quillora::GameAnalytic::DummyGameAnalytic>();

    /// Opens the "Recovery" popup with its buttons by price, charge and ad state.
    void OpenRegen();
    void OpenRegen(bool) { OpenRegen(); }
    /// 1 the gem button, 2 the second button, anything else closes the offer.
    void ChoiceSelected(int choice);
    void RecoveryGemButtonClicked();
    void RecoveryAdsButtonClicked();
    void RecoveryWithGem(int amount);
    void RecoveryWithItem();
    void PurchaseGemFlowCallback(bool result);
    /// The video ended: a completed one heals half the knight's health, rounded down.
    void AdCloseHandler(bool success);
    /// The ad service's video flow ended: the handler above with its result.
    void VideoFlowCompleted();
    virtual void PlayerFullRegen(int amount) = 0;
    /// A charge of the alacrity offer is left to spend.
    bool HasUsableCharge();

  protected:
    /// The merchant's video button checks the ad limit; the bundle merchant's does not.
    virtual bool ChecksAdLimit() const = 0;
    virtual const char* WatchTextId() const = 0;
    /// The merchant asks before spending a charge; the bundle merchant spends it at once.
    virtual void OnChargeChosen() = 0;
    /// The merchant counts the gems of a heal in the save's gem-use counters.
    virtual bool CountsGemUse() const = 0;
    void DetachChoice();
    void AttachChoice();
    void SendEvent(const std::string& category, const std::string& action);
    int MaxHP() const;
};

/// The item merchant: its shop in the town, its recovery offer on a route.
class Merchant : public RecoveryOfferAddOn {
  public:
    int itemDisplayAmt = -1;
    std::string eventShopName;

    bool Interact() override;
    void ToIdle() override;
    void ConfirmSkipYesVideo();
    void PlayerFullRegen(int amount) override;
    std::string_view typeName() const override { return "Merchant"; }

    ENGINE_FIELDS(Merchant, ENGINE_FIELD(itemDisplayAmt) ENGINE_FIELD(eventShopName))

  protected:
    bool ChecksAdLimit() const override { return true; }
    const char* WatchTextId() const override { return "btn_watch"; }
    void OnChargeChosen() override;
    bool CountsGemUse() const override { return true; }
};

/// The travelling merchant: the running offer's bundle, else the travelling shop.
class BundleMerchant : public RecoveryOfferAddOn {
  public:
    int itemDisplayAmt = -1;

    bool Interact() override;
    void ToIdle() override;
    void PlayerFullRegen(int amount) override;
    std::string_view typeName() const override { return "BundleMerchant"; }

    ENGINE_FIELDS(BundleMerchant, ENGINE_FIELD(itemDisplayAmt))

  protected:
    bool ChecksAdLimit() const override { return false; }
    const char* WatchTextId() const override { return "question_selection_button_watch"; }
    void OnChargeChosen() override;
    bool CountsGemUse() const override { return false; }
};
