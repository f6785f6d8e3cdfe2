// The option page's options, the console's keyword filter and commands, and the diagnostics:
// the battle line, the item dump, the dialogue stepper and the purchase driver.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/platform/DevConsole.h"
#include "engine/prefs/Prefs.h"
#include "frame/MainControllerFixture.h"
#include "game/devtools/DebugOptions.h"
#include "game/devtools/DeveloperMode.h"
#include "game/devtools/DialogueTest.h"
#include "game/devtools/SatchelierCommands.h"
#include "game/devtools/ScConsole.h"
#include "game/devtools/TestComponents.h"
#include "game/frame/Global.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/ScHelper.h"
#include "game/items/InventoryController.h"
#include "game/records/DamageInfo.h"
#include "game/services/BaseNotificationsController.h"
#include "game/services/DummyIapController.h"

namespace {

using engine::platform::DevConsole;

// Gives each test a game with the developer setting on, the commands and options registered, the
// catalogues loaded, and a save slot and an inventory in use. Tests invoke options by name through
// the overlay and then look for the effect in slot, inventory, init or Global.
class DeveloperTools : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        // Must come before the two registrations: run with the setting off, they leave the page
        // empty and GET_ITEM unknown.
        engine::Settings::Get().Set(kDeveloperEnabledKey, true);
        RegisterDeveloperCommands();
        RegisterDebugOptions();
        AddInit()->_curItemData = ItemData::Load();
        init->_curCharData = CharData::Load();
        slot = SlotWithStages(1);
        UseSlot(slot);
        inventory = engine::GameObject::Create("Inventory")->AddComponent<InventoryController>();
    }
    void TearDown() override {
        // The settings object is shared by the whole process, so a value left on could reach tests
        // that expect a plain game.
        engine::Settings::Get().Set(kDeveloperEnabledKey, false);
        MainControllerFixture::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the calling test, so the checks after a missing
    // option still run and may fail as well.
    static void Option(const char* name) { ASSERT_TRUE(engine::platform::DebugOverlay::Get().Invoke(name)); }
    // A missing stack counts as 0, so callers can compare quantities before the first item has
    // been added.
    int Quantity(const std::string& id) {
        InventoryController::StackPtr s = inventory->GetItem(id, false);
        return s ? s->quantity : 0;
    }

    // The same slot that was handed to UseSlot, so tests can both prepare the save here and read
    // what an option did to it.
    std::shared_ptr<SaveSlot> slot;
    InventoryController* inventory = nullptr;
};

// The cases share one fixture and run from top to bottom. Only the play mode and the captured log
// are reset between them, so any other value a case depends on has to be set in its before step.
TEST_F(DeveloperTools, OptionsChangeTheGameAsTheyName) {
    struct Case {
        const char* name;
        // May be empty; the loop tests it before the call.
        std::function<void()> before;
        // Invoked in this order, which matters where a later option overrides an earlier one, as
        // NormalMode does after BuffAttack.
        std::vector<const char*> options;
        std::function<void()> check;
    };
    // The order is attack, defense, dodge; the expected vectors below follow it.
    auto flags = [] { return std::vector<bool>{Global::buffAttack, Global::buffDefense, Global::buffDodge}; };
    // The coin and gem cases show a price of 100 that is taken only when the balance covers it: 99
    // stays 99, 100 coins become 0 and 250 gems become 150.
    const Case cases[] = {
        {"99 coins stay", [this] { slot->coin = 99; }, {"UseCoin"}, [this] { EXPECT_EQ(slot->coin, 99); }},
        {"100 coins go", [this] { slot->coin = 100; }, {"UseCoin"}, [this] { EXPECT_EQ(slot->coin, 0); }},
        {"99 gems stay", [this] { slot->gem = 99; }, {"UseGem"}, [this] { EXPECT_EQ(slot->gem, 99); }},
        {"250 gems", [this] { slot->gem = 250; }, {"UseGem"}, [this] { EXPECT_EQ(slot->gem, 150); }},
        {"god mode",
         {},
         {"GodMode"},
         [&] {
             // God mode raises attack and defense and leaves dodge alone.
             EXPECT_EQ(flags(), (std::vector<bool>{true, true, false}));
         }},
        {"dodge mode",
         {},
         {"DodgeMode"},
         [&] {
             // Dodge mode trades the defense buff for the dodge buff.
             EXPECT_EQ(flags(), (std::vector<bool>{true, false, true}));
         }},
        {"both god mode",
         {},
         {"GodMode", "BothGodMode"},
         [&] {
             // The second mode replaces the first: the buffs that GodMode raised are gone, and
             // only playMode tells that this mode is on.
             EXPECT_EQ(flags(), (std::vector<bool>{false, false, false}));
             EXPECT_EQ(Global::playMode(), PlayMode::BOTH_GOD_MODE);
         }},
        {"a buff on a mode",
         {},
         {"GodMode", "BuffDodge"},
         [&] {
             // A single buff option adds to what the mode has set instead of replacing it.
             EXPECT_EQ(flags(), (std::vector<bool>{true, true, true}));
         }},
        {"normal clears",
         {},
         {"BuffAttack", "NormalMode"},
         [&] {
             EXPECT_EQ(flags(), (std::vector<bool>{false, false, false}));
         }},
        {"halloween", {}, {"SetHalloweenEvent"}, [] { EXPECT_EQ(Global::localCustomEvent, "halloween"); }},
        {"cleared",
         {},
         {"SetValentineEvent", "ClearEvents"},
         [] { EXPECT_EQ(Global::localCustomEvent, "none"); }},
        {"no override",
         {},
         {"SetChristmasEvent", "NullEvents"},
         [] { EXPECT_EQ(Global::localCustomEvent, ""); }},
        {"ads fail",
         {},
         {"ToggleAdsFail"},
         [] {
             // The option is a toggle, so true here relies on the flag having been false before
             // the case.
             EXPECT_TRUE(Global::adsAlwaysFail);
             EXPECT_TRUE(engine::Log::Contains("Ads Always Fail: True"));
         }},
        {"dont save", {}, {"TurnOnDontSave"}, [this] { EXPECT_TRUE(init->dontSave); }},
        {"refresh count",
         [this] { slot->refreshListCount = 30; },
         {"ResetRefreshCount"},
         [this] { EXPECT_EQ(slot->refreshListCount, 0); }},
        {"first purchase",
         [this] {
             // All three fields get values other than their defaults, so the check notices if the
             // option forgets one of them.
             slot->purchasedGem = true;
             slot->firstPurchasedId = "satchelier.gems1";
             slot->firstPurchasedAmount = 60;
         },
         {"ResetFirstPurchase"},
         [this] {
             EXPECT_FALSE(slot->purchasedGem);
             EXPECT_EQ(slot->firstPurchasedId, "");
             EXPECT_EQ(slot->firstPurchasedAmount, 0);
         }},
        {"gift items",
         {},
         {"GetGiftItems"},
         [this] {
             // Walks the whole catalogue instead of a fixed list, so new items are covered by
             // their type. Currencies are passed over before any quantity is read.
             for (const auto& item : init->curItemData()->items) {
                 if (InventoryController::IsCurrency(item->Simple(1))) continue;
                 // Valentine and Item types must come in at 1000 each and herbs not at all; other
                 // types are left unchecked.
                 if (item->itemType == "Valentine" || item->itemType == "Item") {
                     EXPECT_EQ(Quantity(item->id), 1000) << item->id;
                 } else if (item->itemType == "Herb") {
                     EXPECT_EQ(Quantity(item->id), 0) << item->id;
                 }
             }
         }},
        {"item with amount",
         [this] { slot->gem = 5; },
         {"CheckItemWithAmount"},
         [this] { EXPECT_EQ(slot->gem, 6); }},
        {"speed-up",
         {},
         {"SpeedupMode"},
         [] {
             // Game time and tween time are scaled together. This case stands last, so no other
             // case in the table runs at triple speed.
             EXPECT_EQ(engine::Time::timeScale(), 3.0f);
             EXPECT_EQ(engine::Time::tweenTimeScale(), 3.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the mode of one case would still hold in the next.
        Global::setPlayMode(PlayMode::NORMAL);
        // Contains searches everything captured so far, so lines from earlier cases have to go
        // first.
        engine::Log::ClearCaptured();
        if (c.before) c.before();
        for (const char* o : c.options) Option(o);
        c.check();
    }
}

TEST_F(DeveloperTools, TestNotificationsKeepTheirIdAndCancelTheKeptOne) {
    engine::GameObject::Create("Notifications")->AddComponent<AndroidNotificationsController>();
    Option("CancelNotification");
    EXPECT_TRUE(engine::Log::Contains("Notification is being canceled. Id:0")) << "before any, id 0";
    Option("TestNotifications");
    // Copied now, because the next notification puts its own id into the same field.
    const int id = DebugOptions::Instance().notificationId;
    EXPECT_TRUE(engine::Log::Contains(
        fmt::format("Notification generated Id:{}, it will be rang after 15 seconds", id)));
    Option("TestNotifications30Seconds");
    EXPECT_NE(DebugOptions::Instance().notificationId, id);
    Option("CancelAllNotification");
    EXPECT_TRUE(engine::Log::Contains("Cancel all notifications."));
}

TEST_F(DeveloperTools, GiftTimersResetOnlyForDateableNpcs) {
    const CharData* chars = init->curCharData().get();
    std::vector<std::pair<CharData::NPCPtr, std::string>> before;
    // Keeps each gift time from before the option, so characters that must not change can be
    // compared with their old value. Characters without a save are left out.
    for (const auto& npc : chars->npcs) {
        std::shared_ptr<NPC::Save> save = slot->GetNPCSave(chars, npc->prefabID);
        if (save) before.emplace_back(npc, save->lastGiftReceivedUnix);
    }
    // With nothing collected the loop below would pass without checking anything.
    ASSERT_FALSE(before.empty());
    Option("ResetGiftTimer");
    // Read after the option ran and then compared to the millisecond, so the test needs a clock
    // that stands still between the two.
    const std::int64_t now = engine::Clock::UtcNowMs();
    int dateable = 0;
    for (const auto& [npc, old] : before) {
        std::shared_ptr<NPC::Save> save = slot->GetNPCSave(chars, npc->prefabID);
        if (npc->dateable.isDateable) {
            ++dateable;
            // The threshold is in minutes and the stored time in milliseconds: a threshold of 5
            // gives a time 300000 before now. The wait is then exactly over, whatever its length.
            EXPECT_EQ(save->lastGiftReceivedUnix,
                      std::to_string(now - npc->dateable.giftThreshold * 60000LL));
            EXPECT_EQ(save->lastReceivedUnix, std::to_string(now - npc->dateable.receiveThreshold * 60000LL));
        } else {
            EXPECT_EQ(save->lastGiftReceivedUnix, old) << npc->prefabID;
        }
    }
    // Makes sure that the branch for dateable characters was taken at least once.
    EXPECT_GT(dateable, 0);
}

TEST_F(DeveloperTools, StagingCountsAcrossARestartOnlyWithTheDeveloperSetting) {
    Option("EnterStaging");
    // The default is the opposite of the expected value, here and for ExitStaging below, so a
    // preference that was never written fails the check.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IS_STAGING", 0), 1);
    // The order matters: the loop ends with the setting on again, as it was when the options were
    // registered.
    for (bool developer : {false, true}) {
        engine::Settings::Get().Set(kDeveloperEnabledKey, developer);
        // Cleared by hand to stand for a fresh start, so that a true value can only come from
        // LoadSettings reading the stored preference.
        Global::isStaging = false;
        Global::LoadSettings();
        EXPECT_EQ(Global::isStaging, developer);
    }
    Option("ExitStaging");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IS_STAGING", 1), 0);
}

TEST_F(DeveloperTools, TheLocalizationFieldAnnouncesThenLogsTheTrimmedIdsText) {
    LocalizationManager* lm = LocalizationManager::Instance();
    lm->StartRoutine(lm->LoadLanguage(SystemLanguage::English));
    // The language is loaded by a routine, which gets a frame to run before its texts are looked
    // up.
    StepFrames(1);
    auto& overlay = engine::platform::DebugOverlay::Get();
    EXPECT_EQ(overlay.Property("LocalizedTextId"), "Test String Value");
    std::vector<std::string> seen;
    // The listener reads the property at the moment of the event, so the recorded string shows
    // whether the old or the new value was in place.
    DebugOptions::Instance().PropertyChanged.AddListener(
        nullptr, [&](DebugOptions* sender, std::string name) {
            seen.push_back(name + "=" + sender->LocalizedTextId());
        });
    ASSERT_TRUE(overlay.SetProperty("LocalizedTextId", "  btn_yes "));
    EXPECT_EQ(seen, (std::vector<std::string>{"LocalizedTextId=Test String Value"}))
        << "raised before the store";
    // The lookup drops the spaces around the id and finds the text of btn_yes, while the property
    // keeps the string just as it was typed.
    EXPECT_TRUE(engine::Log::Contains("Yes"));
    EXPECT_EQ(overlay.Property("LocalizedTextId"), "  btn_yes ");
}

TEST_F(DeveloperTools, ThePageExistsOnlyWithTheDeveloperSetting) {
    auto& overlay = engine::platform::DebugOverlay::Get();
    EXPECT_TRUE(overlay.openable());
    // Pins the order of the categories at both ends.
    EXPECT_EQ(overlay.Categories().front(), "Life");
    EXPECT_EQ(overlay.Categories().back(), "Localization");
    engine::Settings::Get().Set(kDeveloperEnabledKey, false);
    // The same calls that filled the page in SetUp empty it when the setting is off, and the
    // console loses its commands too.
    RegisterDebugOptions();
    RegisterDeveloperCommands();
    EXPECT_FALSE(overlay.openable());
    EXPECT_TRUE(overlay.Options().empty());
    EXPECT_FALSE(DevConsole::Get().Has("GET_ITEM"));
}

TEST_F(DeveloperTools, TheErrorOptionThrowsACheckedExceptionTheEngineReports) {
    std::vector<engine::LogType> types;
    // Collects only the type of each reported line, since the type is what tells the two options
    // apart.
    engine::Log::Subscribe(
        [&](const std::string&, const std::string&, engine::LogType t) { types.push_back(t); });
    Option("TryTriggerErrorReporters");
    Option("TryTriggerErrorReporters2");
    // Exactly one line per option is expected; an additional one would shift the indexes used
    // below.
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0], engine::LogType::Exception);
    EXPECT_EQ(types[1], engine::LogType::Error) << "a platform error line is no exception";
}

// ---------------------------------------------------------------- console

class ConsoleCommands : public DeveloperTools {
  protected:
    // The base SetUp registers the commands before the console component is added.
    void SetUp() override {
        DeveloperTools::SetUp();
        engine::GameObject::Create("Console")->AddComponent<ScConsole>();
    }
    /// The lines a command printed, with their colours.
    std::vector<engine::platform::ConsoleHistoryLine> Run(const std::string& line) {
        // The history also holds the lines of earlier commands, so its size is noted first. With 4
        // lines before, the echo takes index 4 and the result starts at index 5. The command must
        // add at least its echo, or the range would begin past the end.
        const std::size_t before = DevConsole::Get().history().size();
        DevConsole::Get().Run(line);
        const auto& h = DevConsole::Get().history();
        // The first new line is the echo of the typed command.
        return {h.begin() + static_cast<std::ptrdiff_t>(before) + 1, h.end()};
    }
    // Drops the colours, for checks that care only about the wording and order of the lines.
    static std::vector<std::string> Texts(const std::vector<engine::platform::ConsoleHistoryLine>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(l.text);
        return out;
    }
};

TEST_F(ConsoleCommands, TheKeywordFilterKeepsMatchingPlainLinesInGreen) {
    struct Case {
        const char* name;
        const char* filter;
        std::vector<std::string> keywords;
        std::vector<std::string> plain;  // the plain lines TESTING leaves
        // Whether the lines that pass are expected in green; without keywords they keep the
        // console's normal colour.
        bool green;
    };
    // One matching keyword is enough for a line to stay: with wolf and blacksmith set, the two
    // enemy lines contain neither and disappear. A repeated keyword is stored once, and WOLF
    // matches nothing because case counts.
    const Case cases[] = {
        {"no keywords",
         "SHOW_ALL",
         {},
         {"player acquired potion from blacksmith", "player hit 32 damage to wolf",
          "enemy hit 32 damage to player", "enemy hit 32 damage to player"},
         false},
        {"several",
         "ONLY_SHOW wolf, blacksmith",
         {"wolf", "blacksmith"},
         {"player acquired potion from blacksmith", "player hit 32 damage to wolf"},
         true},
        {"duplicates", "ONLY_SHOW wolf, wolf", {"wolf"}, {"player hit 32 damage to wolf"}, true},
        {"exact case", "ONLY_SHOW WOLF", {"WOLF"}, {}, true},
    };
    // Each filter command replaces the keywords of the one before, so the cases need no reset in
    // between.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto status = Run(c.filter);
        ASSERT_EQ(status.size(), 1u);
        EXPECT_EQ(status[0].color, ScConsole::kYellow);
        EXPECT_EQ(ScConsole::keywords(), c.keywords);
        auto lines = Run("TESTING");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().text, "Testing done") << "the yellow status line always shows";
        EXPECT_EQ(lines.back().color, ScConsole::kYellow);
        // Taken off so that only the lines subject to the filter are compared with the expected
        // ones.
        lines.pop_back();
        EXPECT_EQ(Texts(lines), c.plain);
        for (const auto& l : lines)
            EXPECT_EQ(l.color, c.green ? ScConsole::kGreen : DevConsole::NormalColor());
    }
    EXPECT_EQ(Texts(Run("ONLY_SHOW BATTLE, player")),
              (std::vector<std::string>{"Only show BATTLE, player from now on."}));
    // The test ends without a filter, since the keywords belong to the class and not to one
    // console object.
    EXPECT_EQ(Texts(Run("SHOW_ALL")), (std::vector<std::string>{"Show all log"}));
}

TEST_F(ConsoleCommands, EachCommandHasItsHelpAndGetReadsTheProcessedStats) {
    GiveKnightHealth();
    DevConsole& console = DevConsole::Get();
    EXPECT_EQ(console.Help("GET_ITEM"), "Get item by name. E.g. Sage (Case Sensitive)");
    EXPECT_EQ(console.Help("setkb"), "mtpTimer modTimer mtpkb");
    // This help text is built from the available stats, so it is compared with the helper's result
    // and not with a fixed string.
    EXPECT_EQ(console.Help("GET"), ScHelper::GetAvailablePropFields());
    EXPECT_EQ(console.Help("GET").rfind("Here are the available stats\n", 0), 0u);

    // The expected text is taken from the same helper the game offers, so the check does not
    // depend on the knight's numbers.
    auto hp = Run("GET HP");
    ASSERT_EQ(hp.size(), 1u);
    EXPECT_EQ(hp[0].text, "PLAYER HP " + ScHelper::GetPlayerStat("HP"));
    EXPECT_EQ(hp[0].color, DevConsole::NormalColor()) << "a plain line";
    // LEVEL is a plain field of the processed stats, so this covers a second kind of name beside
    // HP.
    auto field = Run("GET LEVEL");
    ASSERT_EQ(field.size(), 1u);
    EXPECT_EQ(field[0].text, "PLAYER LEVEL " + std::to_string(knight->ProcessedCharStats()->LEVEL));
    // An unknown name still answers with one line, in red and naming what was asked for.
    auto unknown = Run("GET Nothing");
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].color, ScConsole::kRed);
    EXPECT_NE(unknown[0].text.find("Nothing"), std::string::npos);
    EXPECT_EQ(Texts(Run("setkb 0.3 0.5 2")),
              (std::vector<std::string>{"Change to mtpTimer=0.3 modTimer=0.5 mtpkb=2"}));
}

TEST_F(ConsoleCommands, GetItemReadsItsNameAndQuantity) {
    struct Case {
        const char* line;
        // The change in quantity, not the total, because all cases add to the same stack.
        int added;
        bool found;
    };
    // The quantity may follow a small or a capital x, with or without a space, and defaults to 1.
    // The item name must match in case, so "gold herb" adds nothing and logs that it cannot be
    // found.
    const Case cases[] = {
        {"GET_ITEM Gold Herb x3", 3, true}, {"GET_ITEM Gold Herb X 4", 4, true},
        {"GET_ITEM Gold Herb", 1, true},    {"GET_ITEM Gold Herb x1", 1, true},
        {"GET_ITEM gold herb", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::Log::ClearCaptured();
        const int before = Quantity("ITEM-3");
        DevConsole::Get().Run(c.line);
        EXPECT_EQ(Quantity("ITEM-3") - before, c.added);
        EXPECT_EQ(engine::Log::Contains("cannot be found."), !c.found);
    }
    EXPECT_TRUE(Run("GET_ITEM Gold Herb xmany").back().error) << "a quantity that is no integer";
    // The sum of the cases above, 3 + 4 + 1 + 1; the line with the unreadable quantity has added
    // nothing.
    EXPECT_EQ(Quantity("ITEM-3"), 9);
}

// ---------------------------------------------------------------- diagnostics

TEST_F(DeveloperTools, TheBattleLinePrintsOnlyWhileShowLogIsSet) {
    // Two clone suffixes, because the printed name must lose both: the lines below end in plain
    // "Wolf".
    auto* wolf = engine::GameObject::Create("Wolf(Clone)(Clone)");
    DamageInfo blow;
    blow.attacker = engine::Ref<engine::Transform>(knight->transform());
    blow.victim = engine::Ref<engine::Transform>(wolf->transform());
    blow.damage = 12.5f;
    // Comparing the size shows that nothing at all was printed, whatever the history held before.
    const std::size_t before = DevConsole::Get().history().size();
    ScHelper::ShowConsoleLog(blow);
    EXPECT_EQ(DevConsole::Get().history().size(), before) << "showLog is off";
    Global::showLog = true;
    struct Case {
        // Goes into accuracyPass and chooses between "deal" and "miss"; a miss still prints its
        // damage.
        bool hit;
        bool critical;
        const char* line;
    };
    const Case cases[] = {
        {false, false, "BATTLE:Knight miss normal dmg 12.5 to Wolf"},
        {true, true, "BATTLE:Knight deal critical dmg 12.5 to Wolf"},
    };
    for (const Case& c : cases) {
        blow.accuracyPass = c.hit;
        blow.isCritical = c.critical;
        ScHelper::ShowConsoleLog(blow);
        EXPECT_EQ(DevConsole::Get().history().back().text, c.line);
    }
    // The flag is global, so it is switched off again for the tests that follow.
    Global::showLog = false;
}

TEST_F(DeveloperTools, TheItemDumpIsOneTextInCatalogueOrder) {
    ScHelper::ShowAllItemNames();
    const auto lines = engine::Log::Captured();
    ASSERT_FALSE(lines.empty());
    // The dump is the last captured line, and one line holds the whole list.
    const std::string& text = lines.back().text;
    // Finding the text at position 0 makes this a prefix check: one "id,name" pair per line,
    // starting with the first items of the catalogue.
    EXPECT_EQ(text.rfind("ITEM-1,Red Herb\nITEM-2,Blue Herb\n", 0), 0u);
    EXPECT_NE(text.find("ITEM-26,Gem\n"), std::string::npos);
}

TEST_F(DeveloperTools, TheStepperFollowsItsChoices) {
    auto* tester = engine::GameObject::Create("DialogueTest")->AddComponent<DialogueTest>();
    auto d = std::make_shared<Dialogue>();
    d->subject = "Magnolia";
    d->_body = "Hello there.";
    tester->setDialogue(d);
    // Setting a dialogue builds the content at once, with a colon after the subject; a reply
    // chosen later is shown without the colon.
    EXPECT_EQ(tester->dContent, "Magnolia:\nHello there.");
    tester->dBoxIsOpen = true;
    struct Case {
        const char* name;
        Dialogue::Choice::cType type;
        const char* result;  // null: no usable result
        bool open;
        const char* content;
    };
    // Without a usable result, or with a body of "None", the box closes and the text stays. A
    // reply replaces the text and keeps the box open. A choice of the battle type keeps both as
    // they were, even with a result.
    const Case cases[] = {
        {"no result", Dialogue::Choice::cType::dialogue, nullptr, false, "Magnolia:\nHello there."},
        {"a reply", Dialogue::Choice::cType::dialogue, "Fine, thanks.", true, "Magnolia\nFine, thanks."},
        {"none in any case", Dialogue::Choice::cType::dialogue, "None", false, "Magnolia:\nHello there."},
        {"other type", Dialogue::Choice::cType::battle, "x", true, "Magnolia:\nHello there."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an open box with freshly built text; clearing the content in
        // between keeps the reply of an earlier case from being taken for this one's.
        tester->setDialogue(nullptr);
        tester->dContent.clear();
        tester->setDialogue(d);
        tester->dBoxIsOpen = true;
        Dialogue::Choice choice;
        choice.type = c.type;
        // A null result leaves the choice's list empty, which is the case where there is nothing
        // to show.
        if (c.result) {
            auto r = std::make_shared<Dialogue::Result>();
            r->canUse = true;
            r->body = c.result;
            choice.results.push_back(r);
        }
        tester->ChooseChoice(choice);
        EXPECT_EQ(tester->dBoxIsOpen, c.open);
        EXPECT_EQ(tester->dContent, c.content);
        // The dialogue is let go after every choice, even when the box stays open to show the
        // reply.
        EXPECT_EQ(tester->dialogue(), nullptr);
    }
}

TEST_F(DeveloperTools, ThePurchaseDriverLogsTheResult) {
    auto* store = engine::GameObject::Create("Store")->AddComponent<DummyIapController>();
    // The store gets its items before the driver is given the store, so the purchase below finds a
    // configured one.
    store->Construct(Quillora::InAppPurchases::InAppPurchaseItemConfig::FromSettings());
    auto* driver = engine::GameObject::Create("Driver")->AddComponent<TestStoreIap>();
    driver->Construct(store);
    driver->PurchaseItem("satchelier.gems1");
    // The result is looked for only after some frames, which give the purchase time to finish.
    StepFrames(20);
    EXPECT_TRUE(engine::Log::Contains("Purchase result is True"));
}

}  // namespace
