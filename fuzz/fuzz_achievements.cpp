// The achievement set as the save slot stores it (achievementListData), in any of its three
// forms or damaged: it is read against a small table, counted on, written back and read again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/AchievementManager.h"
#include "support/FuzzRuntime.h"

namespace {
// Builds a row whose texts all derive from one name, so rows differ only in name, type and group.
AchievementDBRow Row(const char* name, const char* type, const char* group) {
    AchievementDBRow row;
    row._display_name = name;
    row._display_name_id = std::string(name) + "_title";
    row._name = name;
    row._desc_id = std::string(name) + "_desc";
    // The goal is held as text. The 2.5 added to each group later is a fraction and below this 3.
    row._goal_count = "3";
    row._type = type;
    row._group_name = group;
    return row;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    auto* go = engine::GameObject::Create("AchievementManager");
    auto* table = go->AddComponent<AchievementDB>();
    // The rows cover three types, and two of them share the enemy group, so one call by group has
    // two candidates. They are in place before the manager joins the object.
    table->Rows = {Row("enemy_1", "Accumulative", "enemy"), Row("enemy_2", "Accumulative", "enemy"),
                   Row("rank_1", "AlwaysTakeHighest", "rank"),
                   Row("division_1", "AlwaysTakeLowest", "division")};
    auto* manager = go->AddComponent<AchievementManager>();

    auto slot = std::make_shared<SaveSlot>();
    slot->achievementListData = std::string(fuzz_support::AsText(data, size));
    manager->InitData(slot);
    // No row above belongs to the upgrade group, so the last pass asks for a group the table
    // lacks.
    for (const char* group : {"enemy", "rank", "division", "upgrade"})
        manager->AddAchievementCountByGroup(group, 2.5f);
    (void)manager->NewAchievement(3);

    auto again = std::make_shared<SaveSlot>();
    again->achievementListData = AchievementManager::ToJson(manager->achievements);
    (void)manager->ToData(again);

    // Inputs run one after another in the same process, so the object goes before the next one
    // builds its own.
    engine::Object::DestroyImmediate(go);
    fuzz_support::StepFrame();
    return 0;
}
