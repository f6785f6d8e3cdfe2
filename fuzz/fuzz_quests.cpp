// The quest catalogue text and the defeat-flow status text as the save slot stores it: a
// selector byte picks which. A catalogue that reads is checked, its triggers tested and its
// world sets drawn from; a status text is loaded over the rules and written back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/DeathFlowComponent.h"
#include "game/quests/DeathFlowController.h"
#include "game/quests/QuestCatalogueCheck.h"
#include "game/quests/QuestData.h"
#include "support/FuzzRuntime.h"

namespace {

void Catalogue(std::string_view text) {
    auto data = QuestData::FromJson(text);
    if (!data) return;
    static const auto game = GameData::Load();
    static const auto items = ItemData::Load();
    if (game && items) (void)CheckQuestCatalogue(*data, *game, *items);
    SaveSlot slot;
    for (const auto* list : {&data->quests, &data->questsNoticeBoard})
        for (const auto& q : *list) {
            (void)q->isTriggered();
            slot.AddQuestSave(*q, true);
        }
    for (const auto& w : data->worldQuests) {
        slot.worldQuestSaves.push_back(std::make_shared<WorldQuests::Save>(w->specialID));
        (void)w->GenerateRandomQuests(QuestListType::NoticeBoard, *data, slot, true);
        (void)WorldQuests::GenerateQuestsViaSave(QuestListType::Normal, *data, slot.worldQuestSaves.back());
    }
}

void Status(std::string_view text) {
    auto* go = engine::GameObject::Create("DeathFlowController");
    go->AddComponent<DeadFlowInnkeeper>()->target = "innkeeper";
    go->AddComponent<DeadFlowPostbox>()->target = "postbox";
    auto* flow = go->AddComponent<DeathFlowController>();
    // Without a main controller the flow reads no slot: the same read as its Load, on the text.
    std::string why;
    const bool read = engine::FromJson(text, flow->deadFlowWrapper, &why);
    flow->InitStatus(!read);
    (void)flow->GetCooldownValue("innkeeper");
    (void)engine::ToJson(flow->deadFlowWrapper);
    engine::Object::DestroyImmediate(go);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    std::string_view text = fuzz_support::AsText(data, size);
    if (fuzz_support::Select(text, 2) == 0)
        Catalogue(text);
    else
        Status(text);
    fuzz_support::StepFrame();
    return 0;
}
