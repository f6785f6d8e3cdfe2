/*
 * Ties the quest subsystem's component classes to the text names by which the engine's registry
 * knows them. Each entry pairs a class with a name, and some entries also expose methods by name
 * or name a base. The includes are needed because the registration takes the real types and the
 * addresses of their methods.
 */
#include "game/quests/QuestComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/quests/AchievementManager.h"
#include "game/quests/AchsListener.h"
#include "game/quests/DeathFlowComponent.h"
#include "game/quests/DeathFlowController.h"
#include "game/quests/DeliveryController.h"
#include "game/quests/DeliveryQuest.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestHandler.h"
#include "game/quests/UIAchievement.h"
#include "game/quests/UIDeliveryBox.h"
#include "game/quests/UIDeliveryDetail.h"
#include "game/quests/UIDeliveryScrollController.h"
#include "game/quests/UIDeliverySelection.h"
#include "game/quests/UIQuestBox.h"
#include "game/quests/UIQuestComplete.h"
#include "game/quests/UIQuestController.h"
#include "game/quests/UIQuestDetail.h"
#include "game/quests/UIQuestLoading.h"
#include "game/quests/UIQuestRewards.h"

// Each string repeats its class name exactly. Renaming a class makes the compiler complain about
// the template argument but not about the string, so the text name must be changed with care:
// anything that asks for the component by the old name would no longer find it.
void RegisterQuestComponents(engine::ComponentRegistry& registry) {
    registry.Register<QuestHandler>("QuestHandler");
    // A method is exposed by pairing a text name with a member pointer. The compiler checks the
    // pointer but not that the text matches it.
    registry.Register<UIQuestLoading>("UIQuestLoading").Method("Continue", &UIQuestLoading::Continue);
    registry.Register<AchievementManager>("AchievementManager");
    registry.Register<UIDeliveryScrollController>("UIDeliveryScrollController")
        .Method("NextButtonClicked", &UIDeliveryScrollController::NextButtonClicked);
    registry.Register<AchievementDB>("AchievementDB");
    registry.Register<AchsListener>("AchsListener");
    registry.Register<QuestController>("QuestController");
    registry.Register<DeathFlowController>("DeathFlowController");
    // The rule classes below are spelled DeadFlow while their controller is DeathFlow. Both the
    // types and the strings keep that spelling, so a search for one form misses the other.
    registry.Register<DeadFlowInnkeeper>("DeadFlowInnkeeper");
    registry.Register<DeadFlowBlacksmith>("DeadFlowBlacksmith");
    registry.Register<DeadFlowAlchemist>("DeadFlowAlchemist");
    registry.Register<DeadFlowBundle>("DeadFlowBundle");
    registry.Register<DeadFlowEvent>("DeadFlowEvent");
    registry.Register<DeadFlowMagnolia>("DeadFlowMagnolia");
    registry.Register<DeadFlowFleur>("DeadFlowFleur");
    registry.Register<DeadFlowCamellia>("DeadFlowCamellia");
    registry.Register<DeadFlowDahlia>("DeadFlowDahlia");
    registry.Register<DeadFlowSenna>("DeadFlowSenna");
    registry.Register<DeadFlowAsteria>("DeadFlowAsteria");
    registry.Register<DeadFlowPostbox>("DeadFlowPostbox");
    registry.Register<DeliveryController>("DeliveryController");
    registry.Register<DeliveryQuest>("DeliveryQuest");
    registry.Register<UIDeliverySelection>("UIDeliverySelection")
        .Method("OnBtn_Close", &UIDeliverySelection::OnBtn_Close)
        .Method("OnBtn_Refresh", &UIDeliverySelection::OnBtn_Refresh);
    registry.Register<UIQuestBox>("UIQuestBox").Method("BoxClicked", &UIQuestBox::BoxClicked);
    // Several screens here expose a method of the same name, such as OnBtn_Refresh or OnBtn_Back.
    // Each is attached to its own class's entry, so the equal names do not collide within an
    // entry.
    registry.Register<UIQuestController>("UIQuestController")
        .Method("OnCloseBtn", &UIQuestController::OnCloseBtn)
        .Method("OnBtn_Refresh", &UIQuestController::OnBtn_Refresh);
    registry.Register<UIQuestDetail>("UIQuestDetail")
        .Method("OnBtn_Accept", &UIQuestDetail::OnBtn_Accept)
        .Method("OnBtn_Claim", &UIQuestDetail::OnBtn_Claim)
        .Method("OnBtn_Back", &UIQuestDetail::OnBtn_Back);
    registry.Register<UIDeliveryBox>("UIDeliveryBox").Method("BoxClicked", &UIDeliveryBox::BoxClicked);
    registry.Register<UIDeliveryDetail>("UIDeliveryDetail")
        .Method("OnBtn_GO", &UIDeliveryDetail::OnBtn_GO)
        .Method("OnBtn_Back", &UIDeliveryDetail::OnBtn_Back);
    registry.Register<UIAchievement>("UIAchievement")
        .Method("CloseButtonClicked", &UIAchievement::CloseButtonClicked)
        .Method("ShareButtonClicked", &UIAchievement::ShareButtonClicked);
    registry.Register<UIAchievementSlot>("UIAchievementSlot")
        .Method("ClaimButtonClicked", &UIAchievementSlot::ClaimButtonClicked);
    // The base is given as text, so the compiler does not check it against the class's real base.
    // UIObjectBase itself is not registered in this function.
    registry.Register<UIQuestRewards>("UIQuestRewards").Base("UIObjectBase");
    registry.Register<UIQuestComplete>("UIQuestComplete")
        .Base("UIObjectBase")
        .Method("OnTap", &UIQuestComplete::OnTap);
}
