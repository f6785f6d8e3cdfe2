// The bond box (hearts, a locked box, the memory button) and the love-event check against a
// loopback server: replies as a table, a failing server and the time-out on the stepped clock.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpService.h"
#include "engine/ui/RectTransform.h"
#include "frame/MainControllerFixture.h"
#include "game/dialogue/MemoryController.h"
#include "game/dialogue/UIBondBox.h"
#include "game/dialogue/ValentineController.h"
#include "game/frame/Global.h"
#include "game/frame/Misc.h"
#include "support/LoopbackServer.h"

namespace {

// Checks the bond box display and, through the derived LoveEvent fixture, the request that decides
// whether the event merchant stands in town. The box is assembled by hand from bare objects, and
// UpdateThis is then called with an NPC, a love value and an unlocked flag; nothing on the box is
// refreshed between those calls. LoveEvent points the web host setting at a loopback server whose
// handler counts requests, can hold its answer back, and replies with a text the test picks.
// Stepped frames carry that answer to the controller.
class BondBox : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        init = AddInit();
        init->_curCharData = CharData::Load();
        auto* go = engine::GameObject::Create("Box");
        box = go->AddComponent<UIBondBox>();
        box->avatar = engine::Ref<engine::Image>(
            engine::GameObject::Create("Avatar", go)->AddComponent<engine::Image>());
        box->nameLabel =
            engine::Ref<engine::Text>(engine::GameObject::Create("Name", go)->AddComponent<engine::Text>());
        // Hearts are created with a RectTransform because their fill is expressed as its width,
        // which Hearts() reads back.
        for (int i = 0; i < 5; ++i)
            box->heartIcons.emplace_back(engine::GameObject::CreateWith<engine::RectTransform>("Heart", go)
                                             ->AddComponent<engine::Image>());
        box->memoryButton = engine::Ref<engine::Button>(
            engine::GameObject::Create("Memories", go)->AddComponent<engine::Button>());
        mira = init->_curCharData->GetNPCDataByPrefabID("mira");
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // mira without a check.
        ASSERT_NE(mira, nullptr);
    }
    /// Widths of the shown hearts, -1 for a hidden one.
    std::vector<float> Hearts() {
        std::vector<float> out;
        for (auto& h : box->heartIcons)
            out.push_back(h->gameObject()->activeSelf() ? h->rectTransform()->sizeDelta().x : -1.0f);
        return out;
    }
    InitController* init = nullptr;
    UIBondBox* box = nullptr;
    CharData::NPCPtr mira;
};

// A full heart is 80 wide and the last one takes the fraction: love 2.5 gives 80, 80 and 0.5 * 80
// = 40. A whole number leaves no empty extra heart, and anything above five fills just the five
// icons.
TEST_F(BondBox, HeartsFollowTheLoveWithAPartialLastHeart) {
    struct Case {
        float love;
        std::vector<float> hearts;
    } cases[] = {
        {2.5f, {80, 80, 40, -1, -1}}, {3.0f, {80, 80, 80, -1, -1}},  {0.0f, {-1, -1, -1, -1, -1}},
        {7.0f, {80, 80, 80, 80, 80}}, {0.25f, {20, -1, -1, -1, -1}},
    };
    // One box serves all cases, so leftovers would show: 3.0 must widen the heart that 2.5 left at
    // 40, and 0.25 must hide four that 7.0 had shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.love);
        box->UpdateThis(*mira, c.love, true);
        EXPECT_EQ(Hearts(), c.hearts);
    }
}

TEST_F(BondBox, ALockedBoxIsADarkNamelessSilhouette) {
    box->UpdateThis(*mira, 0.0f, false);
    EXPECT_EQ(box->nameLabel->text(), "???");
    const engine::Color c = box->avatar->color();
    // One step of an 8-bit channel is about 0.0039, so this tolerance still tells neighbouring
    // colour values apart.
    EXPECT_NEAR(c.r, 0x10 / 255.0f, 1e-3f);
    EXPECT_NEAR(c.g, 0x04 / 255.0f, 1e-3f);
    EXPECT_NEAR(c.b, 0.0f, 1e-3f);
    EXPECT_EQ(Hearts(), (std::vector<float>{-1, -1, -1, -1, -1}));
    EXPECT_FALSE(box->memoryButton->gameObject()->activeSelf());
    EXPECT_EQ(box->name, mira->displayName) << "kept for the memory button";

    // Updating the same box as unlocked must undo the silhouette, not merely skip it.
    box->UpdateThis(*mira, 1.0f, true);
    EXPECT_NE(box->nameLabel->text(), "???");
    EXPECT_EQ(box->avatar->color().r, 1.0f);
    ASSERT_TRUE(box->avatar->sprite()) << "the portrait ships in the bundle";
}

// Three things must hold together: a memory whose targetID is the NPC's prefab id, a status with
// that memory's id, and an unlocked box. The test adds them one at a time and then takes the last
// away.
TEST_F(BondBox, TheMemoryButtonNeedsAnUnlockedMemoryOfThatNpc) {
    auto* memories = engine::GameObject::Create("Memories")->AddComponent<MemoryController>();
    MemoryList first;
    first.memoryID = "mira_memory_1";
    first.targetID = "mira";
    // Replaces the whole list, so this is the only memory that can turn the button on.
    memories->defaultSettings->memoryLists = {first};
    box->UpdateThis(*mira, 2.0f, true);
    EXPECT_FALSE(box->memoryButton->gameObject()->activeSelf());
    MemoryStatus unlocked;
    unlocked.memoryID = "mira_memory_1";
    memories->AddMemoryStatus(unlocked);
    box->UpdateThis(*mira, 2.0f, true);
    EXPECT_TRUE(box->memoryButton->gameObject()->activeSelf());
    box->UpdateThis(*mira, 2.0f, false);
    EXPECT_FALSE(box->memoryButton->gameObject()->activeSelf()) << "locked boxes have no memories";
}

// ---------------------------------------------------------------- love event

TEST(LoveEventReply, OnlyATrueLoveInTheResultCounts) {
    // Accepted are the boolean true and the strings "true" and "True", and only inside "result".
    // The number 1, the string "1" and a "love" at the top level count as no, as does text that is
    // not JSON or is empty, which must not throw either.
    struct Case {
        const char* reply;
        bool on;
    } cases[] = {
        {R"({"result":{"love":true}})", true},
        {R"({"result":{"love":"True"}})", true},
        {R"({"result":{"love":"true"}})", true},
        {R"({"result":{"love":false}})", false},
        {R"({"result":{"love":"false"}})", false},
        {R"({"result":{"love":"1"}})", false},
        {R"({"result":{"love":1}})", false},
        {R"({"result":{}})", false},
        {R"({"love":true})", false},
        {R"([1,2])", false},
        {"<html>busy</html>", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ValentineController::LoveEventOn(c.reply), c.on) << c.reply;
}

class LoveEvent : public BondBox {
  protected:
    void SetUp() override {
        BondBox::SetUp();
        server.server().Get("/quillora/live/satchelier/getservice.php",
                            [this](const httplib::Request&, httplib::Response& res) {
                                // Counted before the handler may block, so a test sees that the
                                // request arrived even when no answer follows. The handler runs on
                                // the server's thread, hence the atomics.
                                ++hits;
                                if (silent) server.WaitForRelease();
                                res.set_content(reply, "application/json");
                            });
        // Settings are shared by the whole process, so the old host is kept for TearDown to put
        // back.
        oldHost = engine::Settings::Get().GetString("webApi.host", "");
        engine::Settings::Get().Set("webApi.host", server.Url("/"));
        checker = engine::GameObject::Create("Valentine")->AddComponent<ValentineController>();
    }
    void TearDown() override {
        // Lets go of a handler that may still be held before anything else is taken down.
        server.Release();
        engine::Settings::Get().Set("webApi.host", oldHost);
        MainControllerFixture::TearDown();
    }
    bool MerchantInTown() { return engine::GameObject::Find("valentine_merchant") != nullptr; }

    testing_support::LoopbackServer server;
    std::atomic<int> hits{0};
    std::atomic<bool> silent{false};
    // The default answer is yes, so a merchant appears unless a test changes the reply or the
    // answer comes too late.
    std::string reply = R"({"result":{"love":true}})";
    ValentineController* checker = nullptr;
    std::string oldHost;
};

TEST_F(LoveEvent, AYesPlacesTheEventMerchant) {
    // Confirms that the request really goes to the loopback server before one is sent.
    EXPECT_NE(ValentineController::RequestUrl().find("127.0.0.1"), std::string::npos);
    checker->CheckBundle();
    StepUntil([&] { return MerchantInTown(); }, 3.0);
    EXPECT_TRUE(MerchantInTown());
    EXPECT_EQ(hits.load(), 1);
}

TEST_F(LoveEvent, ANoOrABrokenReplyPlacesNobody) {
    for (const char* text : {R"({"result":{"love":"false"}})", "not json at all"}) {
        SCOPED_TRACE(text);
        reply = text;
        // The counter runs on across both replies, so each round waits for it to rise above its
        // own starting value.
        const int before = hits.load();
        checker->CheckBundle();
        StepUntil([&] { return hits.load() > before; }, 3.0);
        // The count rises when the request arrives, before the reply is handled; the extra frames
        // give a wrongly placed merchant time to appear.
        StepFrames(10);
        EXPECT_FALSE(MerchantInTown());
    }
}

TEST_F(LoveEvent, ASilentServerTimesOutOnTheSteppedClock) {
    silent = true;
    rt().GetService<engine::net::HttpService>()->SetDeliveryWaitLimit(std::chrono::milliseconds(0));
    checker->CheckBundle();
    // Makes sure the request is held at the server before the clock is read, so the wait measured
    // is for the answer.
    ASSERT_TRUE(server.WaitForBlockedHandler());
    const float start = engine::Time::unscaledTime();
    StepUntil([&] { return engine::Log::Contains("Love event check failed"); }, 10.0);
    const float waited = engine::Time::unscaledTime() - start;
    // A time-out of 5 seconds fits these bounds, while 4.5 or 7 would not. If the log line never
    // comes, stepping ends at 10 and the upper bound fails.
    EXPECT_GE(waited, 4.9f);
    EXPECT_LT(waited, 6.0f);
    // The held handler now sends its yes, and that late answer must not place the merchant any
    // more.
    server.Release();
    StepFrames(10);
    EXPECT_FALSE(MerchantInTown());
}

}  // namespace
