// The redeem box from the settings screen's own template, against the loopback promo-code and
// support scripts: the support words, the forms, the replies, failures, the time-out and the reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/HttpService.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/UserReports.h"
#include "engine/registry/Template.h"
#include "engine/ui/EventHandlers.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIPlayerName.h"
#include "game/presentation/UISettingsController.h"
#include "game/records/DeliveryQuestSet.h"
#include "game/records/NPC.h"
#include "game/records/Shop.h"
#include "game/records/WorldQuests.h"
#include "game/services/NativeMessageController.h"
#include "game/services/UIRedeem.h"
#include "game/services/UserReporting.h"
#include "support/FakeDivisionServer.h"
#include "support/HttpSteps.h"
#include "tests/presentation/PopupFixture.h"

namespace popup_test {
namespace {

using engine::GameObject;
using engine::platform::NativeDialogs;
using testing_support::FakeDivisionServer;
using Failure = FakeDivisionServer::Failure;

// Uses the redeem box as a player would: the settings popup is opened from its template, text is
// typed, confirm is pressed, and the outcome is read from the server's forms, the save slot, the
// inventory and the alert queue. SetUp points both web hosts at the loopback server before the
// controllers are created. Send covers the way from typing to the handled reply, and a scripted
// reply has to be set on the server before it. Afterwards TakeAlert empties the queue and Reopen
// brings back a box that an accepted reply has closed, so several cases can share one fixture.
constexpr const char* kError1002 =
    "Error 1002.\nUnexpected error occurred.\nPlease contact developer for further instructions.";
// Expected when the reply is valid JSON but its result is absent or not an object, as in a reply
// holding only success 1.
constexpr const char* kError1003 =
    "Error 1003.\nUnexpected error occurred.\nPlease contact developer for further instructions.";
// Expected when a refusal carries no error text, and also when success is not an integer, such as
// "1.0".
constexpr const char* kError1004 =
    "Error 1004.\nUnexpected error occurred.\nPlease contact developer for further instructions.";

class RedeemBox : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The port is known only at run time, so the origin is put together here. It ends in a
        // slash, which shows up again in the paths the server records.
        const std::string origin = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
        engine::Settings::Get().Set("webApi.host", origin);
        engine::Settings::Get().Set("webApi.productHost", origin);
        main = GameObject::Create("Main")->AddComponent<MainController>();
        init = GameObject::Create("Init")->AddComponent<InitController>();
        init->StopAllRoutines();
        // Item data is put in place by hand, because the controller's own routines were stopped
        // just above.
        init->_curItemData = ItemData::Load();
        inventory = GameObject::Create("Inventory")->AddComponent<InventoryController>();
        GameObject::Create("Messages")->AddComponent<NativeMessageController>();
        lm = LocalizationManager::Instance();
        lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
        slot = std::make_shared<SaveSlot>();
        // This ID is what the promo form must carry as id and the support form as pid.
        slot->playerID = "P-77";
        main->LoadSaveSlot(slot, nullptr);
        // Taken back from the cache after loading, so the tests change and inspect the very slot
        // the game code works on, whether or not LoadSaveSlot kept the object passed in.
        slot = CachedObject::SAVE_SLOT();
        tpl = engine::Bundle::Current()->LoadTemplate(
            "Assets/SCResources/Prefabs/UI/Popups/Settings Village.template");
        ASSERT_TRUE(tpl && tpl->root());
        Register({tpl->root()});
        pm->OpenPopup("Settings Village");
        screen = UISettingsController::Instance();
        Tick(8);
        ASSERT_NE(screen, nullptr);
        // The redeem button belongs to the settings screen, so that screen has to be open first.
        // The ticks on either side let the opening of each popup play out.
        screen->RedeemButtonClicked();
        Tick(8);
        // Fetched from the popup the screen itself refers to, so the tests run against the
        // template's own wiring.
        box = screen->redeemPopup->GetComponent<UIRedeem>();
        ASSERT_NE(box, nullptr);
    }

    // Sets the text through the input field, which is also what switches the confirm button on and
    // off.
    void Type(const std::string& text) { box->inputText->setText(text); }
    /// Types, presses confirm and steps until the reply was handled.
    void Send(const std::string& text, int frames = 0) {
        Type(text);
        engine::PointerEventData e;
        box->confirmButton->OnPointerClick(e);
        // Zero frames means the usual wait: the frames a reply needs plus one more to handle it.
        // Words that open something locally pass their own count, since no reply comes.
        StepFrames(frames ? frames : testing_support::FramesForAReply() + 1);
    }
    // Expected texts come from the loaded language, so the tests do not repeat the localized
    // wording.
    std::string L(const char* id) { return lm->GetLocalText(id); }
    /// The title and text of the alert on screen ("" when none), answering it.
    std::pair<std::string, std::string> TakeAlert() {
        // One frame lets an alert queued by the reply reach the front. Taking two alerts therefore
        // steps two frames.
        StepFrames(1);
        const auto* alert = NativeDialogs::Get().front();
        if (!alert) return {"", ""};
        // Copied before the alert is answered, because answering removes it from the queue and the
        // pointer must not be used after that.
        std::pair<std::string, std::string> out{alert->title, alert->message};
        NativeDialogs::Get().AnswerFront(0);
        return out;
    }
    int Count(const char* id) {
        int n = 0;
        // One item can be spread over several stacks, so the quantities are added up; null stacks
        // are skipped.
        for (const auto& stack : inventory->GetItems(id))
            if (stack) n += stack->quantity;
        return n;
    }
    /// Lets a closing box finish and opens it again.
    void Reopen() {
        // Ticks before looking, because a closing box is still active while its animation plays
        // and would pass for open. A box that stayed open after a refusal is left as it is.
        Tick(8);
        if (box->gameObject()->activeInHierarchy()) return;
        screen->RedeemButtonClicked();
        Tick(8);
    }
    /// Whether the box is still up once any closing has played.
    bool BoxOpen() {
        Tick(8);
        return box->gameObject()->activeInHierarchy();
    }

    // Constructed with the fixture, so its port is available when SetUp builds the origin.
    FakeDivisionServer server;
    MainController* main = nullptr;
    InitController* init = nullptr;
    InventoryController* inventory = nullptr;
    LocalizationManager* lm = nullptr;
    UISettingsController* screen = nullptr;
    UIRedeem* box = nullptr;
    std::shared_ptr<SaveSlot> slot;
    std::shared_ptr<const engine::TemplateAsset> tpl;
};

TEST_F(RedeemBox, TheConfirmButtonIsPressableExactlyWhileTextIsTyped) {
    auto* trigger = box->confirmButton->GetComponent<ButtonEventExtensionTrigger>();
    // Nothing has been typed yet, so this checks the state set when the box is enabled and not a
    // reaction to a change of text.
    EXPECT_FALSE(trigger->Interactable()) << "an enabled box starts empty";
    Type("x");
    EXPECT_TRUE(trigger->Interactable());
    Type("");
    EXPECT_FALSE(trigger->Interactable());
}

TEST_F(RedeemBox, SupportWordsOpenTheirFunctionsAndAnythingElseIsSentAsTyped) {
    struct Case {
        const char* typed;
        bool developer;
        const char* script;  // the script reached, or "" for none
        const char* code;    // the promo code sent
    };
    // Support words match in any letter case and with a full stop at the end. A leading blank
    // breaks the match, so " refund" goes out as a promo code with its blank kept. The reset word
    // sends nothing in either row, even when the developer switch is off.
    const Case cases[] = {
        {"REFUND", false, "getrefund", ""},
        {"Refund.", false, "getrefund", ""},
        {"sos", false, "getrefund", ""},
        {"Satchelier.", false, "getrefund", ""},
        {" refund", false, "claim", " refund"},
        {"MiXeD-Code", false, "claim", "MiXeD-Code"},
        {"a&b=c%d e", false, "claim", "a&b=c%d e"},
        {"tickoven", false, "", ""},
        {"TickOven", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set for every case, so the developer flag of one row cannot carry over into the next.
        engine::Settings::Get().Set("developer.enabled", c.developer);
        // The server keeps the forms of earlier cases, so each case is judged by how many were
        // added.
        const std::size_t before = server.Forms().size();
        Send(c.typed);
        const auto forms = server.Forms();
        // Taken for every case, including those that do not check it, so no alert is left over for
        // the next row.
        const std::string alert = TakeAlert().first;
        if (std::string(c.script).empty()) {
            EXPECT_EQ(forms.size(), before);
            EXPECT_EQ(alert, c.developer ? "Reset Time" : "") << "the reset word works for developers only";
            continue;
        }
        ASSERT_EQ(forms.size(), before + 1);
        EXPECT_EQ(forms.back().script, c.script);
        if (std::string(c.script) == "claim") {
            EXPECT_EQ(forms.back().path, "/staging/code/claim.php") << "the code travels only in the form";
            EXPECT_EQ(forms.back().Names(), (std::vector<std::string>{"id", "code"}));
            EXPECT_EQ(forms.back().Get("id"), "P-77");
            // The code "a&b=c%d e" shows that the form is escaped properly: sent raw, its
            // ampersand and equals sign would split the field and its percent sign would be read
            // as an escape.
            EXPECT_EQ(forms.back().Get("code"), c.code);
        }
        Reopen();
    }
}

TEST_F(RedeemBox, TheSupportFormCarriesTheSavesFieldsInOrder) {
    // The single-number fields set below all differ from one another, so two that were swapped in
    // the form would be noticed.
    slot->playerProfile = std::make_shared<PlayerProfile>();
    slot->playerProfile->name = "Ada";
    slot->divisionPlayerID = 12;
    slot->divisionID = 2;
    slot->level = 9;
    slot->rank = 3;
    slot->totalCoin = 400;
    slot->totalGem = 50;
    slot->purchaseHistory = {1, 0, 2, 0, 0, 0, 0, 3};
    slot->ringHistory = {0, 1, 0, 1};
    slot->gemUseHistory = {5, 6, 7};
    Send("refund");
    const auto forms = server.FormsOf("getrefund");
    ASSERT_EQ(forms.size(), 1u);
    // The origin already ends in a slash and the server reports the path as received, hence the
    // two at the front.
    EXPECT_EQ(forms[0].path, "//quillora/live/satchelier/getrefund.php");
    // Compared as a whole, so a missing, extra or altered field fails. The ph and rh lists are
    // joined with commas, while gh is whatever the slot's own method returns.
    const FakeDivisionServer::Fields expected{{"pid", "P-77"},
                                              {"pn", "Ada"},
                                              {"dpid", "12"},
                                              {"did", "2"},
                                              {"l", "9"},
                                              {"r", "3"},
                                              {"tc", "400"},
                                              {"tg", "50"},
                                              {"ph", "1,0,2,0,0,0,0,3"},
                                              {"rh", "0,1,0,1"},
                                              {"gh", slot->GetGemUseHistory()}};
    EXPECT_EQ(forms[0].fields, expected);
    EXPECT_EQ(TakeAlert(), std::make_pair(std::string("Code"), std::string("SUP-1234")));
    EXPECT_FALSE(BoxOpen()) << "an accepted support reply closes the box";
}

TEST_F(RedeemBox, PromoRepliesGrantWhatTheyMayAndShowTheirMessage) {
    struct Case {
        const char* name;
        std::string reply;
        // Amounts the reply must add, not totals, because the slot and the inventory carry over
        // between cases.
        int gems, coins, item5, item3;
        std::string title, text;
        bool closes;
    };
    const std::string ok = L("redeem_successful_title"), okText = L("redeem_successful_desc");
    const std::string no = L("redeem_failed_title");
    // Numbers may arrive as text or as JSON numbers. In "ITEM-5[3],ITEM-3" the brackets give three
    // of the first, and no brackets means one. An entry with a bad or out-of-range quantity is
    // skipped on its own: "ITEM-5[x],ITEM-3" still gives one ITEM-3. Once success is 1 and result
    // is an object, the player sees the success text and the box closes, even if nothing could be
    // granted.
    const Case cases[] = {
        {"gems", R"({"success":1,"result":{"type":"gem","value":"25"}})", 25, 0, 0, 0, ok, okText, true},
        {"coins as a number", R"({"success":"1","result":{"type":"coin","value":500}})", 0, 500, 0, 0, ok,
         okText, true},
        {"items", R"({"success":1,"result":{"type":"item","value":"ITEM-5[3],ITEM-3,ITEM-39999[2]"}})", 0, 0,
         3, 1, ok, okText, true},
        {"a bad quantity skips its entry",
         R"({"success":1,"result":{"type":"item","value":"ITEM-5[x],ITEM-3"}})", 0, 0, 0, 1, ok, okText,
         true},
        {"a quantity out of range",
         R"({"success":1,"result":{"type":"item","value":"ITEM-5[0],ITEM-3[2000000]"}})", 0, 0, 0, 0, ok,
         okText, true},
        {"gems out of range", R"({"success":1,"result":{"type":"gem","value":"1000001"}})", 0, 0, 0, 0, ok,
         okText, true},
        {"negative coins", R"({"success":1,"result":{"type":"coin","value":"-5"}})", 0, 0, 0, 0, ok, okText,
         true},
        {"no type", R"({"success":1,"result":{"value":"5"}})", 0, 0, 0, 0, ok, okText, true},
        {"refused with error", R"({"success":0,"result":{"error":"Code used."}})", 0, 0, 0, 0, no,
         "Code used.", false},
        {"refused without error", R"({"success":0,"result":{}})", 0, 0, 0, 0, no, kError1004, false},
        {"success no integer", R"({"success":"1.0","result":{"type":"gem","value":"5"}})", 0, 0, 0, 0, no,
         kError1004, false},
        {"no result", R"({"success":1})", 0, 0, 0, 0, no, kError1003, false},
        {"result no object", R"({"success":1,"result":"gem"})", 0, 0, 0, 0, no, kError1003, false},
        {"a web page", "<html><body>Not here</body></html>", 0, 0, 0, 0, no, kError1002, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int gem = slot->gem, coin = slot->coin;
        const int five = Count("ITEM-5"), three = Count("ITEM-3");
        // Has to be in place before Send, which presses confirm and waits for the answer in one
        // go.
        server.Fail("claim", Failure::Reply, c.reply);
        Send("CODE");
        EXPECT_EQ(slot->gem - gem, c.gems);
        EXPECT_EQ(slot->coin - coin, c.coins);
        EXPECT_EQ(Count("ITEM-5") - five, c.item5);
        EXPECT_EQ(Count("ITEM-3") - three, c.item3);
        EXPECT_EQ(TakeAlert(), std::make_pair(c.title, c.text));
        // A refusal leaves the box open and, by the next check, unblocked, so another code can be
        // tried straight away.
        EXPECT_EQ(BoxOpen(), !c.closes);
        EXPECT_FALSE(box->blocked());
        Reopen();
    }
}

TEST_F(RedeemBox, AResetCodeResetsAndOnlyTheAcceptedMessageShows) {
    auto shop = std::make_shared<Shop::Save>();
    shop->refreshedTimeUnix = "5";
    slot->shopSaves.push_back(shop);
    // The reset word arrives as an item value, and the blanks around it must not stop it from
    // being recognised.
    server.Fail("claim", Failure::Reply, R"({"success":1,"result":{"type":"item","value":"  ResetTime "}})");
    Send("CODE");
    // Only a change from "5" is checked here; the exact stamps belong to the test that calls
    // ResetTime directly.
    EXPECT_NE(shop->refreshedTimeUnix, "5");
    EXPECT_EQ(TakeAlert().first, L("redeem_successful_title"));
    EXPECT_EQ(TakeAlert().first, "") << "the reset message of the same frame was replaced";
}

TEST_F(RedeemBox, TransportFailuresAndTheTimeOutShowTheErrorAndFreeTheBox) {
    // An HTTP error gives the general error text, not one of the numbered messages, which are for
    // replies that arrived but could not be used.
    server.Fail("claim", Failure::HttpError, "broken");
    Send("CODE");
    EXPECT_EQ(TakeAlert(), std::make_pair(std::string("Error"), std::string("There's an error")));
    EXPECT_FALSE(box->blocked());

    server.Fail("getrefund", Failure::Silence);
    engine::net::HttpService::Find()->SetDeliveryWaitLimit(std::chrono::milliseconds(0));
    // Pressed by hand and not through Send, because Send would step the frames of a reply that
    // never comes, and the box has to be inspected in between.
    Type("sos");
    engine::PointerEventData e;
    box->confirmButton->OnPointerClick(e);
    StepFrames(5);
    EXPECT_TRUE(box->blocked());
    box->confirmButton->OnPointerClick(e);
    StepFrames(2);
    EXPECT_EQ(engine::net::HttpService::Find()->pendingCount(), 1u) << "a blocked box sends nothing more";
    // After 29 seconds the box is still waiting, and 1.5 more pass the limit, so the time-out lies
    // at about 30 seconds.
    Step(29.0);
    EXPECT_TRUE(box->blocked());
    Step(1.5);
    EXPECT_FALSE(box->blocked());
    EXPECT_EQ(TakeAlert(), std::make_pair(std::string("Error"), std::string("There's an error")));
    // Lets go of the request the server is still holding, once nothing depends on its silence any
    // more.
    server.ReleaseSilent();
}

TEST_F(RedeemBox, TheResetClearsSixAdEntriesInPlaceAndStampsEveryTimer) {
    // All three ad lists start at full length with values other than the cleared ones, so an entry
    // that was missed would show.
    slot->adsTimer = {"1", "2", "3", "4", "5", "6"};
    slot->adsThreshold = {1, 2, 3, 4, 5, 6};
    slot->adsWatchCount = {1, 1, 1, 1, 1, 1};
    auto shop = std::make_shared<Shop::Save>();
    auto offers = std::make_shared<DeliveryQuestSet::Save>();
    auto board = std::make_shared<WorldQuests::Save>();
    auto npc = std::make_shared<NPC::Save>();
    slot->shopSaves = {shop};
    slot->deliveryQuestSaves = {offers};
    slot->worldQuestSaves = {board};
    slot->npcSaves = {npc};
    auto* bundles = GameObject::Create("Bundles")->AddComponent<BundleController>();
    BundleList offer;
    offer.bundleID = UIRedeem::SKIP_ADS_RING_ID;
    offer.bundleItems.push_back(BundleItem{});
    // A threshold in minutes. The reset must date the offer 90 * 60000 = 5400000 ms back, as if
    // the whole wait had already passed.
    offer.bundleItems[0].resetThreshold = 90;
    bundles->defaultSettings.bundleLists = {offer};
    // Load comes after the offer has been put in the defaults, so that the status looked up below
    // exists for its ID.
    bundles->Load();
    box->ResetTime();
    // Read after the call with no frame stepped in between; otherwise the exact comparisons below
    // could miss by some milliseconds.
    const std::string now = std::to_string(engine::Clock::UtcNowMs());
    EXPECT_EQ(slot->adsTimer, std::vector<std::string>(6));
    EXPECT_EQ(slot->adsThreshold, std::vector<std::int32_t>(6, 0));
    EXPECT_EQ(slot->adsWatchCount, std::vector<std::int32_t>(6, 0));
    // An NPC save holds five separate stamps, and each has to be set along with the three refresh
    // times.
    for (const std::string* stamp :
         {&shop->refreshedTimeUnix, &offers->refreshedTimeUnix, &board->refreshedTimeUnix,
          &npc->lastReceivedUnix, &npc->lastGiftReceivedUnix, &npc->lastInteractedUnix,
          &npc->lastFoodReceivedUnix, &npc->lastGetReceivedUnix})
        EXPECT_EQ(*stamp, now);
    EXPECT_EQ(bundles->GetBundleStatusByID(UIRedeem::SKIP_ADS_RING_ID)->timeUnix,
              std::to_string(engine::Clock::UtcNowMs() - 90 * 60000));

    // Short arrays grow to one entry per source; without the offer the reset goes on, logged.
    slot->adsTimer = {"1"};
    bundles->defaultSettings.bundleLists.clear();
    // Emptied so that the count below covers only the second reset, the one without the offer.
    engine::Log::ClearCaptured();
    box->ResetTime();
    EXPECT_EQ(slot->adsTimer.size(), 6u);
    EXPECT_EQ(engine::Log::Count("please check the code in UIRedeem"), 1);
}

TEST_F(RedeemBox, RenameOpensTheNameEntryForTheRedeemBox) {
    auto names =
        engine::Bundle::Current()->LoadTemplate("Assets/SCResources/Prefabs/UI/Popups/Player Name.template");
    ASSERT_TRUE(names && names->root());
    // The name entry is a popup of its own and has to be registered before the word can open it.
    Register({names->root()});
    Tick(2);
    Send("Rename", 8);
    auto* entry = UIPlayerName::Instance();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->fromRedeem);
    EXPECT_EQ(entry->currentType, UIPlayerName::KeyInType::REGISTRATION);
    // The word is handled inside the game, so neither script may receive it as a code.
    EXPECT_TRUE(server.Forms().empty());
}

TEST_F(RedeemBox, TheBugReportWordOpensTheForm) {
    auto* reporting = GameObject::Create("Reports")->AddComponent<UserReporting::UserReporting>();
    auto* root = GameObject::Create("FormRoot");
    // Starts inactive, so finding it active later proves that the word opened the form.
    root->SetActive(false);
    auto* form = root->AddComponent<UserReportingScript>();
    // The script sits on the same object it uses as its root, so showing the form means activating
    // that object.
    form->userReportingRoot = engine::Ref<GameObject>(root);
    reporting->userReportingScript = engine::Ref<UserReportingScript>(form);
    Send("QUORBE", 2);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(server.Forms().empty());
}

}  // namespace
}  // namespace popup_test
