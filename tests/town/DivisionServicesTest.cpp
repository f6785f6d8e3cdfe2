// The division NPCs' services stay closed until the division is unlocked (and joined, and for the
// shop in the lobby), handing the NPC back at once; the desk routes by the server's player record;
// the quest board's blocker fades out and hides.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/divisions/DivisionAddOns.h"
#include "game/divisions/DivisionController.h"
#include "game/divisions/UIDivisionQuest.h"
#include "game/frame/Global.h"
#include "game/playerdata/LevelSave.h"
#include "game/services/NativeMessageController.h"
#include "game/town/NPCController.h"
#include "support/NativeAlerts.h"
#include "tests/town/TownFixture.h"

namespace {

// Builds service NPCs on top of the town scene and sets how far the division's route has come. The
// tests change the slot directly and then read the NPC's state, the save and the captured log.
class DivisionServices : public TownFixture {
  protected:
    // The NPCController goes on first, so it is already there when the service component is added;
    // the tests reach it through npcComp().
    template <class T>
    T* Service(const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<NPCController>();
        return go->AddComponent<T>();
    }
    // Matches any part of any line captured since the last ClearCaptured, so a test that repeats a
    // step has to clear the log first or an old line will satisfy the check.
    bool Logged(const std::string& part) {
        for (const auto& line : engine::Log::Captured())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Appends a route whose stage count and stage saves agree. It does not replace an earlier one,
    // so callers empty levelSaves first when they want a different number of stages.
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
    // The first two cases have a division but too few stages: four is one short of the five that
    // unlock it. The third has the five stages but no division (-1), so it is refused for not
    // having joined.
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
    // The last case is still in the slot here: five stages and division -1, which is unlocked but
    // not joined.
    EXPECT_TRUE(DivisionAddOn::DivisionUnlocked());
    EXPECT_FALSE(DivisionAddOn::DivisionJoined());
    slot->divisionID = 0;
    EXPECT_TRUE(DivisionAddOn::DivisionJoined()) << "division 0 is a division";

    // Unlocked and joined by now, so this refusal can come only from the place. The shop name is
    // set beforehand so that the check below shows the refused call changed it.
    Global::eventShopName = "Heart Shop";
    EXPECT_FALSE(shop->Interact()) << "the division shop opens only in the lobby";
    EXPECT_EQ(Global::eventShopName, "");
    slot->levelSaves.clear();
    desk->npcComp()->setCurState(NPCController::State::INTERACTED);
    EXPECT_FALSE(desk->Interact()) << "the desk too waits for the division's route";
    EXPECT_NE(desk->npcComp()->CurState(), NPCController::State::INTERACTED);
}

// Adds the client, the message controller and a desk that is already being talked to, with the
// route unlocked so that the desk does not turn the player away for that reason.
class DivisionDesk : public DivisionServices {
  protected:
    void SetUp() override {
        DivisionServices::SetUp();
        Unlock(5);
        client = engine::GameObject::Create("Division")->AddComponent<DivisionController>();
        messages = engine::GameObject::Create("Messages")->AddComponent<NativeMessageController>();
        desk = Service<DivisionOverall>("division_desk");
        Talk();
    }
    // Marked as the town marks the NPC being talked to; entering the talking state itself would
    // start a request of its own.
    void Talk() { NPCController::setInteractedNPC(desk->npcComp()); }
    // Means something only after Talk(): without that mark the desk's NPC is not the interacted
    // one, and this would be true from the start.
    bool HandedBack() { return NPCController::interactedNPC() != desk->npcComp(); }

    DivisionController* client = nullptr;
    NativeMessageController* messages = nullptr;
    DivisionOverall* desk = nullptr;
};

TEST_F(DivisionDesk, RoutesByTheSavedIdsAndTheServersRecordAfterAPauseProofDelay) {
    struct Case {
        const char* what;
        int savedPlayer, savedDivision;
        const char* reply;
        const char* screen;
        int player, division;
    };
    // In the third case the save holds 12 and 2 and the reply says "12" and "3": the player is the
    // same, so only the division changes, to 3, and numbers sent as strings are read too. In the
    // fourth, "r":1 leads to the reward screen and the reply's 13 and 3 are not copied. An id of
    // -1 on either side leads to the selection screen.
    const Case cases[] = {
        {"the server forgot the player", 12, 2,
         R"({"success":1,"result":{"info":{"spid":-1,"did":2,"r":0}}})", "Division Selection", -1, 2},
        {"a save with no ids keeps them", -1, -1,
         R"({"success":1,"result":{"info":{"spid":12,"did":2,"r":0}}})", "Division Selection", -1, -1},
        {"a new division is copied", 12, 2,
         R"({"success":"1","result":{"info":{"spid":"12","did":"3","r":0}}})", "Division Donation", 12, 3},
        {"a pending reward keeps the ids", 12, 2,
         R"({"success":1,"result":{"info":{"spid":13,"did":3,"r":1}}})", "Division Reward", 12, 2},
        {"no player record keeps the ids", 12, 2, R"({"success":1,"result":{}})", "Division Donation", 12, 2},
    };
    // With the time scale at zero, scaled time stands still, so the screens can open only if the
    // desk's delay runs on unscaled time. It is set back to 1 at the end of the test.
    engine::Time::setTimeScale(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::ClearCaptured();
        slot->divisionPlayerID = c.savedPlayer;
        slot->divisionID = c.savedDivision;
        // Reset for each case, so that the reward announced in one reply does not carry over into
        // the next.
        slot->divisionReward = -1;
        Talk();
        // The handler gets the parsed reply directly; no request is sent in this test.
        desk->OnCompleteGetPlayerInfo(client->GetServerResult(c.reply));
        // The two steps bracket the 0.3 s delay: 0.25 s is too early, 0.35 s is past it. All the
        // screen names begin with "Division ", so the first check rules out each of them.
        Step(0.25);
        EXPECT_FALSE(Logged("Division ")) << "no screen before 0.3 s";
        Step(0.1);
        EXPECT_TRUE(Logged(c.screen));
        EXPECT_EQ(slot->divisionPlayerID, c.player);
        EXPECT_EQ(slot->divisionID, c.division);
        EXPECT_TRUE(HandedBack()) << "the screen is missing here, so the town is given back";
    }
    engine::Time::setTimeScale(1.0f);
}

TEST_F(DivisionDesk, RefusalsAndFailuresShowTheirMessageAndLeaveTheSaveAlone) {
    struct Case {
        const char* what;
        const char* reply;  // none: a transport failure
        const char* title;
        const char* description;
    };
    // A null title or description is not compared; for those cases it is enough that some alert is
    // shown.
    const Case cases[] = {
        {"the server's own words", R"({"success":-1,"result":{"title":"Closed","description":"Back soon"}})",
         "Closed", "Back soon"},
        {"an error text", R"({"success":0,"result":{"error":"bad player"}})", nullptr, "bad player"},
        {"not a reply", "<html>", nullptr, nullptr},
        {"a transport failure", nullptr, nullptr, "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slot->divisionPlayerID = 12;
        slot->divisionID = 2;
        Talk();
        // Subscribed as the desk subscribes itself before its request.
        client->onError.AddListener(desk, &DivisionOverall::OnErrorGetInfo);
        client->onComplete.AddListener(desk, &DivisionOverall::OnCompleteGetPlayerInfo);
        // Only one of the two events fires, though the desk listens to both. The check after the
        // loop needs the handler of the event that did not fire to be gone as well.
        if (c.reply)
            client->onComplete.Invoke(client->GetServerResult(c.reply));
        else
            client->onError.Invoke(std::string("timed out"));
        Step(kFrame);
        // An assertion that stops the test, since the lines below read through this pointer.
        ASSERT_NE(testing_support::ShownAlert(), nullptr);
        if (c.title) {
            EXPECT_EQ(testing_support::ShownAlert()->title, c.title);
        }
        if (c.description) {
            EXPECT_EQ(testing_support::ShownAlert()->message, c.description);
        }
        // The alert has to be answered before the town is checked: the button press and the frame
        // after it come ahead of HandedBack().
        testing_support::AnswerAlert(0);
        Step(kFrame);
        EXPECT_TRUE(HandedBack());
        EXPECT_EQ(slot->divisionPlayerID, 12);
        EXPECT_EQ(slot->divisionID, 2);
    }
    // Both handlers came off: a later reply for another screen does not route the desk.
    engine::Log::ClearCaptured();
    client->onComplete.Invoke(
        client->GetServerResult(R"({"success":1,"result":{"info":{"spid":1,"did":1}}})"));
    // A desk still listening would open its screen after 0.3 s, so half a second is long enough to
    // notice it.
    Step(0.5);
    EXPECT_FALSE(Logged("Division Donation"));
}

TEST_F(DivisionDesk, TalkingToTheUnlockedDeskAsksTheServer) {
    // No server: the request fails at once, without reaching outside the machine.
    const std::string url = engine::Settings::Get().GetString("division_server_url");
    engine::Settings::Get().Set("division_server_url", std::string());
    EXPECT_TRUE(desk->Interact()) << "a request was started";
    Step(kFrame);
    EXPECT_TRUE(Logged("no division server is set"));
    EXPECT_TRUE(HandedBack()) << "the failed request gives the town back";
    EXPECT_NE(testing_support::ShownAlert(), nullptr);
    // The settings are shared with whatever runs next in this process, so the old value goes back.
    engine::Settings::Get().Set("division_server_url", url);
}

TEST_F(DivisionServices, TheBoardsBlockerFadesOutAndHidesEvenWithTheGamePaused) {
    auto* board = engine::GameObject::Create("Division Quest")->AddComponent<UIDivisionQuest>();
    auto* blocker = engine::GameObject::CreateWith<engine::RectTransform>("Blocker", board->gameObject());
    board->blocker = engine::Ref<engine::Image>(blocker->AddComponent<engine::Image>());
    board->blocker->setAlpha(0.6f);
    engine::Time::setTimeScale(0.0f);
    board->HideBlocker();
    // The fade has to be under way at 0.15 s, with the blocker still active, and finished at 0.35
    // s in total. With the time scale at zero, those seconds count only on unscaled time.
    Step(0.15);
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_LT(board->blocker->color().a, 0.6f);
    Step(0.2);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_FLOAT_EQ(board->blocker->color().a, 0.0f);
    engine::Time::setTimeScale(1.0f);
}

}  // namespace
