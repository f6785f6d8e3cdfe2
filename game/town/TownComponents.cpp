/*
 * Binds type and method names, held as strings, to the town's C++ classes, so a template or
 * message that knows only the text can reach them. Register ties one type to its name, and each
 * chained Method adds one callable name to that same type; routines go through RegisterRoutine
 * instead. The strings are the contract: a C++ method can be renamed while its string stays, but
 * changing a string cuts off whatever still uses the old one. The route selection's classes from
 * the battle folder are bound here too, because the town opens it.
 */
#include "game/town/TownComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "engine/routine/RoutineTable.h"
#include "game/battle/UILevelController.h"
#include "game/battle/UILevelSlot.h"
#include "game/town/BuildingController.h"
#include "game/town/Dateable.h"
#include "game/town/GameIdle.h"
#include "game/town/NPCActor.h"
#include "game/town/NPCAddOn.h"
#include "game/town/NPCController.h"
#include "game/town/NoticeBoardController.h"
#include "game/town/Pet.h"
#include "game/town/RandomMovement.h"
#include "game/town/RandomNPCController.h"
#include "game/town/RankingController.h"
#include "game/town/SignboardController.h"
#include "game/town/ThrowScrollContoller.h"
#include "game/town/TownCamera.h"
#include "game/town/UIAnnouncement.h"
#include "game/town/UIBackgroundController.h"
#include "game/town/UIGameIdle.h"
#include "game/town/UIIndicatorController.h"
#include "game/town/UIInnController.h"
#include "game/town/UILicenseController.h"
#include "game/town/UIRankingController.h"
#include "game/town/UISignboard.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"
#include "game/town/WorldController.h"

// Creates no component itself. The types go into the registry passed in, but the RegisterRoutine
// calls are not handed it, so a routine's name is bound apart from its class's methods.
void RegisterTownComponents(engine::ComponentRegistry& registry) {
    // Enable is a plain method and is chained here; Setup and CloseBetaFlow run as routines and
    // need the separate calls below.
    registry.Register<VillageController>("VillageController").Method("Enable", &VillageController::Enable);
    engine::RegisterRoutine<VillageController>("Setup", &VillageController::Setup);
    engine::RegisterRoutine<VillageController>("CloseBetaFlow", &VillageController::CloseBetaFlow);
    // The names need not match the C++ side: "OnBattleBtn" leads to OnBattleBtnClicked, so a
    // search for the method's name alone does not find the buttons that use it.
    registry.Register<UIVillageController>("UIVillageController")
        .Method("OnSettingBtn", &UIVillageController::OnSettingBtn)
        .Method("OnBattleBtn", &UIVillageController::OnBattleBtnClicked)
        .Method("OnProfileBtn", &UIVillageController::OnProfileBtn)
        .Method("OnQuestBtn", &UIVillageController::OnQuestBtn)
        .Method("OnCardBtn", &UIVillageController::OnCardBtn)
        .Method("OnInventoryBtn", &UIVillageController::OnInventoryBtn)
        .Method("OnShopBtn", &UIVillageController::OnShopBtn)
        .Method("EmblemButtonClicked", &UIVillageController::EmblemButtonClicked)
        .Method("GemResourceBarClicked", &UIVillageController::GemResourceBarClicked)
        .Method("GoldResourceBarClicked", &UIVillageController::GoldResourceBarClicked);
    // No method name is bound, so Upgrade and setCurrentItemIndex cannot be called by name through
    // this entry; other code needs the C++ class.
    registry.Register<RankingController>("RankingController");
    registry.Register<GameIdle>("GameIdle");
    registry.Register<UILicenseController>("UILicenseController");
    registry.Register<UILicenseObject>("UILicenseObject")
        .Method("UpdateDetails", &UILicenseObject::UpdateDetails)
        .Method("PlayParticle", &UILicenseObject::PlayParticle);
    // The name "ShowTooltip" leads to ShowTooltipByName, while "HideTooltip" is the same on both
    // sides.
    registry.Register<UIRankingController>("UIRankingController")
        .Method("OnBtn_Upgrade", &UIRankingController::OnBtn_Upgrade)
        .Method("TurnInButtonDown", &UIRankingController::TurnInButtonDown)
        .Method("TurnInButtonUp", &UIRankingController::TurnInButtonUp)
        .Method("OnBtn_Left", &UIRankingController::OnBtn_Left)
        .Method("OnBtn_Right", &UIRankingController::OnBtn_Right)
        .Method("OnStartScroll", &UIRankingController::OnStartScroll)
        .Method("OnStopScroll", &UIRankingController::OnStopScroll)
        .Method("ShowTooltip", &UIRankingController::ShowTooltipByName)
        .Method("HideTooltip", &UIRankingController::HideTooltip)
        .Method("OnBtn_Close", &UIRankingController::OnBtn_Close);
    // InitPanel and ContinueTurnIn are bound as routines, so neither name is among the Method
    // entries above.
    engine::RegisterRoutine<UIRankingController>("InitPanel", &UIRankingController::InitPanel);
    engine::RegisterRoutine<UIRankingController>("ContinueTurnIn", &UIRankingController::ContinueTurnIn);
    registry.Register<UIGameIdle>("UIGameIdle").Method("CollectReward", &UIGameIdle::CollectReward);
    registry.Register<NPCController>("NPCController").Method("NPCClicked", &NPCController::NPCClicked);
    // The types from here down to BuildingController are bound by type name alone; calling one of
    // their methods by name would first need a Method entry here.
    registry.Register<UIEmoticonController>("UIEmoticonController");
    registry.Register<Pet>("Pet");
    registry.Register<InnRecovery>("InnRecovery");
    registry.Register<ArmourUpgrade>("ArmourUpgrade");
    registry.Register<PotionUpgrade>("PotionUpgrade");
    registry.Register<Promotion>("Promotion");
    registry.Register<VillageElder>("VillageElder");
    registry.Register<Merchant>("Merchant");
    registry.Register<BundleMerchant>("BundleMerchant");
    registry.Register<BuildingController>("BuildingController");
    // Enable is also bound on VillageController; a method name belongs to the type it is chained
    // to, so the two do not collide.
    registry.Register<WorldController>("WorldController").Method("Enable", &WorldController::Enable);
    registry.Register<Dateable>("Dateable");
    registry.Register<RandomMovement>("RandomMovement");
    registry.Register<UIIndicatorController>("UIIndicatorController")
        .Method("FeedbackBubbleClicked", &UIIndicatorController::FeedbackBubbleClicked)
        .Method("ValuePackBubbleClicked", &UIIndicatorController::ValuePackBubbleClicked);
    registry.Register<UIIndicator>("UIIndicator")
        .Method("IndicatorButtonClicked", &UIIndicator::IndicatorButtonClicked)
        .Method("LoopPunch", &UIIndicator::LoopPunch);
    registry.Register<RandomNPCController>("RandomNPCController");
    registry.Register<NPCActor>("NPCActor");
    // TownCamera fits itself in Awake and LateUpdate, which override the component's own virtual
    // methods, so no method name is needed.
    registry.Register<TownCamera>("TownCamera");
    registry.Register<UIBackground>("UIBackground");
    registry.Register<UIBackgroundController>("UIBackgroundController");
    // This binding is what lets a button that knows only the name "ButtonClicked" open the "Level
    // Selection" popup.
    registry.Register<SignboardController>("SignboardController")
        .Method("ButtonClicked", &SignboardController::ButtonClicked);
    registry.Register<NoticeBoardController>("NoticeBoardController")
        .Method("OnClick", &NoticeBoardController::OnClick);
    registry.Register<UIAnnouncement>("UIAnnouncement")
        .Method("TwitterButtonClicked", &UIAnnouncement::TwitterButtonClicked)
        .Method("FacebookButtonClicked", &UIAnnouncement::FacebookButtonClicked)
        .Method("CloseButtonClicked", &UIAnnouncement::CloseButtonClicked);
    registry.Register<UISignboard>("UISignboard");
    // The route selection the town opens.
    registry.Register<UILevelController>("UILevelController")
        .Method("OnBtn_Routes", &UILevelController::OnBtn_Routes)
        .Method("OnBtn_Areas", &UILevelController::OnBtn_Areas)
        .Method("OnBtn_Difficulty", &UILevelController::OnBtn_Difficulty)
        .Method("OnBtn_Share", &UILevelController::OnBtn_Share)
        .Method("OnBtn_Close", &UILevelController::OnBtn_Close);
    // A slot is a type of its own, so its tap is bound to UILevelSlot and not to the
    // UILevelController chain above.
    registry.Register<UILevelSlot>("UILevelSlot").Method("OnBtn_LevelSlot", &UILevelSlot::OnBtn_LevelSlot);
    // The inn, the promotion and the older recovery panel; the thrown delivery scroll.
    registry.Register<UIInnController>("UIInnController")
        .Method("UpgradeRecoveryRateButtonClicked", &UIInnController::UpgradeRecoveryRateButtonClicked)
        .Method("ResetStatButtonClicked", &UIInnController::ResetStatButtonClicked)
        .Method("RegenHpButtonClicked", &UIInnController::RegenHpButtonClicked)
        .Method("CloseButtonClicked", &UIInnController::CloseButtonClicked);
    // "ButtonClicked" and "CloseButtonClicked" also appear on other types here. Each chain must
    // point at its own class's methods, so check the class name after copying an entry.
    registry.Register<UIPromotionController>("UIPromotionController")
        .Method("ButtonClicked", &UIPromotionController::ButtonClicked)
        .Method("CloseButtonClicked", &UIPromotionController::CloseButtonClicked);
    registry.Register<UIRecoveryController>("UIRecoveryController")
        .Method("ShowRecoveryPanel", &UIRecoveryController::ShowRecoveryPanel);
    registry.Register<ThrowScrollContoller>("ThrowScrollContoller")
        .Method("KeepItem", &ThrowScrollContoller::KeepItem);
}
