#include "game/quests/QuestComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/quests/UIDeliveryScrollController.h"
#include "game/quests/AchievementManager.h"
#include "game/quests/AchsListener.h"
#include "game/quests/QuestHandler.h"
#include "game/quests/UIQuestLoading.h"

void RegisterQuestComponents(engine::ComponentRegistry& registry) {
    registry.Register<QuestHandler>("QuestHandler");
    registry.Register<UIQuestLoading>("UIQuestLoading");
    registry.Register<AchievementManager>("AchievementManager");
    registry.Register<UIDeliveryScrollController>("UIDeliveryScrollController");
    registry.Register<AchievementDB>("AchievementDB");
    registry.Register<AchsListener>("AchsListener");
}
