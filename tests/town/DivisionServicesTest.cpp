// The division NPCs' services stay closed until the division is unlocked (and joined, and for the
// shop in the lobby), handing the NPC back at once; the quest board's blocker fades out and hides.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/divisions/DivisionAddOns.h"
#include "game/divisions/UIDivisionQuest.h"
#include "game/frame/Global.h"
#include "game/playerdata/LevelSave.h"
#include "game/town/NPCController.h"
#include "tests/town/TownFixture.h"

namespace {

class DivisionServices : public TownFixture {
  protected:
    template <class T>
    T* Service(const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<NPCController>();
        return go->AddComponent<T>();
    }
    void Unlock(int stages) {
        auto route = std::make_shared<LevelSave>("Rovu Ruvoduz");
        route->stageCount = stages;
        for (int i = 0; i < stages; ++i)
            route->stageSaves.push_back(std::make_shared<StageSave>(10.0f, false));
        slot->levelSaves.push_back(route);
    }
};

TEST_F(DivisionServices, ClosedServicesHandTheNpcBackAtOnce) {
    auto* quest = Service<DivisionQuest>("division_board");
    auto* shop = Service<DivisionMerchant>("division_trader");
    auto* desk = Service<DivisionOverall>("division_desk");
    struct Case {
        int stages;
        int divisionID;
    };
    for (const Case& c : {Case{0, 2}, Case{4, 2}, Case{5, -1}}) {
        slot->levelSaves.clear();
        Unlock(c.stages);
        slot->divisionID = c.divisionID;
        for (NPCAddOn* service : {static_cast<NPCAddOn*>(quest), static_cast<NPCAddOn*>(shop)}) {
            service->npcComp()->setCurState(NPCController::State::INTERACTED);
            EXPECT_FALSE(service->Interact()) << c.stages << " stages, division " << c.divisionID;
            EXPECT_NE(service->npcComp()->CurState(), NPCController::State::INTERACTED) << "handed back";
        }
    }
    EXPECT_TRUE(DivisionAddOn::DivisionUnlocked());
    EXPECT_FALSE(DivisionAddOn::DivisionJoined());
    slot->divisionID = 0;
    EXPECT_TRUE(DivisionAddOn::DivisionJoined()) << "division 0 is a division";

    Global::eventShopName = "Heart Shop";
    EXPECT_FALSE(shop->Interact()) << "the division shop opens only in the lobby";
    EXPECT_EQ(Global::eventShopName, "");
    desk->npcComp()->setCurState(NPCController::State::INTERACTED);
    EXPECT_FALSE(desk->Interact());
    EXPECT_NE(desk->npcComp()->CurState(), NPCController::State::INTERACTED);
}

TEST_F(DivisionServices, TheBoardsBlockerFadesOutAndHidesEvenWithTheGamePaused) {
    auto* board = engine::GameObject::Create("Division Quest")->AddComponent<UIDivisionQuest>();
    auto* blocker = engine::GameObject::CreateWith<engine::RectTransform>("Blocker", board->gameObject());
    board->blocker = engine::Ref<engine::Image>(blocker->AddComponent<engine::Image>());
    board->blocker->setAlpha(0.6f);
    engine::Time::setTimeScale(0.0f);
    board->HideBlocker();
    Step(0.15);
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_LT(board->blocker->color().a, 0.6f);
    Step(0.2);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_FLOAT_EQ(board->blocker->color().a, 0.0f);
    engine::Time::setTimeScale(1.0f);
}

}  // namespace
