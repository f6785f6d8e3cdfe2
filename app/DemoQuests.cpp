// The quest scenes: start-up's finished state in small (catalogues, a main controller with its
// save slot), the quest controllers, then the screen from its template.
#include "app/DemoQuests.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/DemoScenes.h"
#include "app/DemoSetup.h"
#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/registry/Instantiate.h"
#include "engine/routine/Routine.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIGameController.h"
#include "game/quests/AchievementManager.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestData.h"
#include "game/quests/QuestHandler.h"
#include "game/quests/UIDeliveryDetail.h"
#include "game/quests/UIDeliveryScrollController.h"
#include "game/quests/UIDeliverySelection.h"
#include "game/quests/UIQuestLoading.h"
#include "game/town/UIVillageController.h"

namespace app {
namespace {

using engine::GameObject;

// The shared first step of the five scenes. The save slot gets its values before the quest
// controllers are created, so they find a filled slot from the beginning. The catalogues come
// first because the quest data is stored on the controller they return.
void StartUp() {
    InitController* init = DemoCatalogues();
    // Put in place by hand; the quest progress scene later reads its quests back through this
    // controller.
    init->_curQuestData = QuestData::Load();
    auto* main = GameObject::Create("Main")->AddComponent<MainController>();
    main->gameObject()->AddComponent<InventoryController>();
    main->setCurState(MainController::State::VILLAGE);
    if (std::shared_ptr<SaveSlot> slot = main->saveSlot()) {
        slot->gem = 60;
        slot->coin = 900;
        slot->level = 5;
    }
    auto* ui = GameObject::Create("UIGame")->AddComponent<UIGameController>();
    ui->itemRarityColor = {"", "d8d8d8", "5aa8ff", "ffb030"};
    GameObject::Create("QuestController")->AddComponent<QuestController>();
    GameObject::Create("QuestHandler")->AddComponent<QuestHandler>();
}

/// Loads the language, registers the popups and opens the first, then runs the step.
class Opener : public engine::Behaviour {
  public:
    // May be empty. The routine fetches it again after its waits instead of keeping a pointer,
    // since the manager could be gone by then.
    engine::Ref<PopupManager> manager;
    std::string popup;
    // Both are optional. The first runs when language and popups are ready but nothing is open
    // yet, so it can prepare data the popup will show. The second runs 0.6 seconds after the
    // opening, for steps that need the popup on screen.
    std::function<void()> before, after;
    // The scene builders assign their steps after the component has been added, so this relies on
    // Start running later than AddComponent.
    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine Run(Opener* self) {
        // The language is loaded before the popups are registered, so that their texts can be
        // looked up as they are made.
        if (LocalizationManager* lm = CachedObject::Lm()) co_await lm->LoadLanguage(DemoLanguage());
        if (PopupManager* pm = self->manager.get()) co_await pm->PopulatePopupArray();
        if (self->before) self->before();
        // An empty name means the scene shows its screen by itself, and only the language loading
        // and the two steps are wanted.
        if (PopupManager* pm = self->manager.get(); pm && !self->popup.empty()) pm->OpenPopup(self->popup);
        co_await engine::WaitForSeconds(0.6f);
        if (self->after) self->after();
    }
};

// All the names are registered but only the first is opened: "Quest Selection", "Quest Detail"
// opens the selection and leaves the detail ready for a click. An empty list opens nothing.
Opener* WithPopups(GameObject* canvas, std::vector<const char*> names) {
    PopupManager* pm = DemoPopupManager(canvas, std::vector<std::string>(names.begin(), names.end()));
    auto* opener = canvas->AddComponent<Opener>();
    opener->manager = engine::Ref<PopupManager>(pm);
    if (!names.empty()) opener->popup = names.front();
    return opener;
}

void RefreshBoards() {
    if (QuestController* quests = QuestController::Instance()) quests->RefreshQuestPool(true, false);
}

}  // namespace

void BuildNoticeBoardDemo() {
    StartUp();
    // A fixed seed, set before the board is filled, makes the random draws repeat, so the scene
    // looks the same on each run.
    engine::Random::InitState(11);
    GameObject* canvas = MakeDemoCanvas({0.55f, 0.68f, 0.8f, 1.0f});
    Opener* opener = WithPopups(canvas, {"Quest Selection", "Quest Detail"});
    opener->before = [] {
        RefreshBoards();
        // Set ahead of the opening, so the value is already there when the selection popup comes
        // up.
        Global::questOpenType = 2;
        // One quest of the board is done, to show the claim.
        QuestController* quests = QuestController::Instance();
        std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
        if (!quests || !slot) return;
        // Handles at most the first two quests. Both get an amount of 1, but only the first is
        // marked completed, so a claimable quest stands beside one in progress.
        for (std::size_t i = 0; i < quests->curQuests.size() && i < 2; ++i) {
            auto record = slot->GetQuestSave(*quests->curQuests[i]);
            // A record is added only when the slot has none for the quest, which avoids a second
            // record for the same one.
            if (!record) record = slot->AddQuestSave(*quests->curQuests[i], true);
            if (!record) continue;
            record->qAmt = 1;
            record->completed = i == 0;
        }
    };
}

void BuildQuestProgressDemo() {
    StartUp();
    engine::Random::InitState(12);
    GameObject* canvas = MakeDemoCanvas({0.36f, 0.55f, 0.38f, 1.0f});
    // This screen is placed directly from its template and is not a managed popup, hence the empty
    // name list below.
    DemoTemplate(std::string(kDemoUi) + "UI_QUEST_LOADING.template", canvas);
    Opener* opener = WithPopups(canvas, {});
    opener->before = [] {
        InitController* init = CachedObject::INIT();
        std::shared_ptr<QuestData> data = init ? init->curQuestData() : nullptr;
        QuestHandler* handler = QuestHandler::Instance();
        std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
        if (!data || !handler || !slot) return;
        // Counts the quests taken, not the entries visited, so null entries use up no place. The
        // three get amounts 0, 1 and 2; the third is completed and goes to the other list.
        int n = 0;
        for (const auto& q : data->quests) {
            if (!q || n >= 3) continue;
            auto record = std::make_shared<QuestSave>(q->id, q->listType);
            record->qAmt = n;
            record->completed = n == 2;
            // The progress goes into the save slot and the quest itself into the handler. Both
            // must be filled before Setup is called below.
            slot->questSaves.push_back(record);
            (record->completed ? handler->completedQuests : handler->progressedQuests).push_back(q);
            ++n;
        }
        if (UIQuestLoading* popup = UIQuestLoading::Instance()) {
            // The header was made before the language loaded, as the main scene's is before its own.
            ScHelper::FindAndLocalizedTexts(popup);
            popup->Setup();
        }
    };
}

void BuildDeliveryDetailDemo() {
    StartUp();
    engine::Random::InitState(13);
    GameObject* canvas = MakeDemoCanvas({0.6f, 0.52f, 0.4f, 1.0f});
    Opener* opener = WithPopups(canvas, {"Delivery Selection", "Delivery Detail"});
    // The click on the first slot waits for the later step because the board has to be open before
    // one of its slots can be chosen.
    opener->after = [] {
        if (UIDeliverySelection* board = UIDeliverySelection::Instance()) board->OnBtn_Slot(0);
    };
}

void BuildHandoverScrollDemo() {
    StartUp();
    GameObject* canvas = MakeDemoCanvas({0.3f, 0.4f, 0.5f, 1.0f});
    GameObject::Create("HUD")->AddComponent<UIVillageController>();
    DemoTemplate(std::string(kDemoUi) + "UI_DELIVERY_SCROLL.template", canvas);
    Opener* opener = WithPopups(canvas, {});
    opener->before = [] {
        // The item is named before the scroll is shown, so that it is known when the scroll
        // appears.
        if (UIVillageController* hud = UIVillageController::Instance()) hud->giveAnimItem = "ITEM-7";
        if (UIDeliveryScrollController* scroll = UIDeliveryScrollController::Instance()) scroll->Show(true);
    };
}

void BuildAchievementsDemo() {
    StartUp();
    GameObject* canvas = MakeDemoCanvas({0.45f, 0.4f, 0.55f, 1.0f});
    auto* manager = GameObject::Create("Achievements")->AddComponent<AchievementManager>();
    // The shipped table of the main scene, so each row shows its own goal and texts.
    auto* table = manager->gameObject()->AddComponent<AchievementDB>();
    engine::Bundle* bundle = engine::Bundle::Current();
    // The template stays in this local to the end of the function, which keeps the table found
    // inside it alive while its rows are taken over.
    auto scene =
        bundle ? bundle->LoadTemplate("Assets/SCResources/MainSceneRoot/MainSceneRoot.template") : nullptr;
    engine::Transform* holder =
        scene && scene->root() ? scene->root()->transform()->Find("AchievementManager") : nullptr;
    if (const AchievementDB* shipped =
            holder ? holder->gameObject()->GetComponent<AchievementDB>() : nullptr) {
        table->rowNames = shipped->rowNames;
        table->Rows = shipped->Rows;
    } else {
        engine::Log::Error("Achievements demo: the main scene's achievement table cannot be loaded");
    }
    // Called after the rows have been assigned, so the achievements can be built from the filled
    // table.
    manager->Load(nullptr);
    // Seven of the shipped groups, each in the state a row can show in turn: unearned, claimable,
    // moved on, all claimed.
    const std::vector<std::string> groups = {"enemy",  "loot",  "trade",  "upgrade",
                                             "infuse", "quest", "deliver"};
    // Drops null entries and the groups not listed. The null test comes first, so the group name
    // is read only from a real entry.
    std::erase_if(manager->achievements, [&](const auto& entry) {
        return !entry.second ||
               std::find(groups.begin(), groups.end(), entry.second->groupName) == groups.end();
    });
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Runs 0, 1, 2, 3 and starts again: "enemy" has no tier achieved, "loot" one, "trade" two,
        // "upgrade" three, then "infuse" none.
        const int done = static_cast<int>(g % 4);  // tiers achieved in this group
        int tier = 0;
        for (const auto& m : manager->GetAchievementModelByGroup(groups[g])) {
            if (!m) continue;
            ++tier;
            // With two tiers done, the first is claimed, the second is achieved but unclaimed and
            // the third is still open. With three done, nothing is left to claim.
            m->isAchieved = tier <= done;
            m->isClaimed = tier < done || done == 3;
            // Short of the goal by a share that differs from group to group; a lowest-value goal
            // is missed from above.
            const float goal = m->achievementGoalCount;
            // The share runs through 1/4, 2/4 and 3/4. A goal of 10 at 1/4 is missed by 2.5,
            // giving a count of 7, or 13 where the lowest value counts. The minimum of 1 keeps
            // small goals from being met by rounding: a goal of 1 gives 0.
            const float missBy = std::max(1.0f, goal * static_cast<float>(1 + g % 3) / 4.0f);
            if (m->isAchieved)
                m->achievementCount = goal;
            else if (m->type == AchievementType::AlwaysTakeLowest)
                m->achievementCount = std::ceil(goal + missBy);
            else
                m->achievementCount = std::max(0.0f, std::floor(goal - missBy));
        }
    }
    // Comes last, with the states already set; the popup itself opens later, from the opener's
    // routine.
    WithPopups(canvas, {"Achievement"});
}

}  // namespace app
