// The town build from a world's layout: sections, buildings, NPCs, the merchants, the timers and
// idle healing.
#include <gtest/gtest.h>

#include <cmath>

#include "TownFixture.h"
#include "engine/assets/Bundle.h"
#include "engine/prefs/Prefs.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/Global.h"
#include "game/items/BundleController.h"
#include "game/town/BuildingController.h"
#include "game/town/Dateable.h"
#include "game/town/GameIdle.h"
#include "game/town/NPCAddOn.h"
#include "game/town/TownContentCheck.h"

namespace {

using TownBuild = TownFixture;

/// Mira's save, made when the slot has none, with a gift every 30 minutes.
std::shared_ptr<NPC::Save> GiftingMira(InitController& init, SaveSlot& slot) {
    // The threshold goes on the character record whether or not a save exists yet, so the tests
    // can count minutes against 30. The character data must hold a record for mira, because the
    // pointer is used directly.
    init.curCharData()->GetNPCDataByPrefabID("mira")->dateable.giftThreshold = 30;
    if (!slot.GetNPCSave(init.curCharData().get(), "mira"))
        slot.AddNPCSave(*init.curCharData()->GetNPCDataByPrefabID("mira"));
    // Looked up again after the add, so the caller holds the slot's own save and a stamp written
    // to it is what the next CheckCanGift reads.
    return slot.GetNPCSave(init.curCharData().get(), "mira");
}

// SetUp completes only 1-1 and 1-2, so the Forge behind 1-3 is skipped in the first build. The
// section list keeps one entry per house of the layout, null for a locked one, while positions
// count built houses only.
TEST_F(TownBuild, OneFramePerBuiltHouseAndSectionsCloseUpOverALockedOne) {
    EXPECT_EQ(Build(), 4) << "the house behind stage 1-3 costs no frame";
    EXPECT_EQ(town->totalHouse, 4);
    ASSERT_EQ(town->sceneSections.size(), 5u);
    EXPECT_FALSE(town->sceneSections[2]) << "the locked Forge has no section";
    ASSERT_TRUE(town->sceneSections[3]);
    // Places run sign 0, inn 1, post 2, end sign 3. With a W of 1000 the post stands at x 2000,
    // although its index in the list is 3, and the content below is 4000 wide.
    EXPECT_FLOAT_EQ(town->sceneSections[3]->localPosition().x, W() * 2) << "the post closes up to place 2";
    EXPECT_EQ(town->firstActiveHouse, 1) << "the town opens past the road sign";
    EXPECT_FLOAT_EQ(content->sizeDelta().x, W() * 4);
    EXPECT_EQ(NPCController::GetNPCType("blacksmith", false), nullptr);

    // Adding the third stage opens the Forge's lock, but the street changes only with a new build,
    // so the old one is cleared first. The fifth house then costs a fifth frame.
    Complete(1, 3);
    Clear();
    EXPECT_EQ(Build(), 5);
    ASSERT_NE(town->GetNPC("blacksmith"), nullptr);
    EXPECT_EQ(town->GetNPC("blacksmith")->roomIndex, 2);
}

TEST_F(TownBuild, NPCsStandInTheirHouseAndTheBuildingShowsWhoIsHome) {
    // The layout is made afresh in SetUp, so this edit does not reach other tests. It drops the
    // postbox, which is not unlockable and would count as someone at home.
    world->townLayout.houses[3].occupants.pop_back();  // the post keeps only its locked captain
    Build();
    NPCController* mira = town->GetNPC("mira");
    ASSERT_NE(mira, nullptr);
    EXPECT_EQ(mira->roomIndex, 1);
    // The position is local to her section, so the inn's own offset of W is not in it. With a W of
    // 1000 she stands at 500 + 150 = 650.
    EXPECT_FLOAT_EQ(mira->transform()->localPosition().x, W() / 2 + 150.0f);
    EXPECT_FLOAT_EQ(mira->transform()->localPosition().y, -10.0f);
    EXPECT_NE(mira->GetComponent<Dateable>(), nullptr);
    EXPECT_NE(std::find(slot->unlockedDateables.begin(), slot->unlockedDateables.end(), "mira"),
              slot->unlockedDateables.end());
    auto* renderer = mira->SkelAnim()->gameObject()->GetComponent<engine::SkeletonRenderer>();
    EXPECT_EQ(renderer->sortingOrder(), 900);
    EXPECT_EQ(town->GetNPC("captain_roux"), nullptr) << "an unlockable waits for its unlock";

    // The post's only occupant is the locked captain: its face is Inactive until he is unlocked.
    auto* post = town->sceneSections[3]->gameObject()->GetComponentInChildren<BuildingController>();
    ASSERT_NE(post, nullptr);
    EXPECT_FALSE(post->active);
    EXPECT_TRUE(post->inactiveStateGO->activeSelf());
    // Adding the name to the slot is what unlocks him; the building takes it into account at the
    // next build.
    slot->unlockedNPCs.push_back("captain_roux");
    Clear();
    Build();
    // Fetched again because the earlier pointer belonged to the street that Clear took down.
    post = town->sceneSections[3]->gameObject()->GetComponentInChildren<BuildingController>();
    EXPECT_TRUE(post->active);
    EXPECT_TRUE(post->activeStateGO->activeSelf());
    EXPECT_FALSE(post->inactiveStateGO->activeSelf());
}

TEST_F(TownBuild, BuildingPathsAndTemplatesThatCannotBeUsed) {
    // The folder comes from the world ID with its underscores removed and each word capitalised,
    // while the building name stays as written.
    EXPECT_EQ(VillageController::BuildingPath("headquarters_lobby", "house_hall_1", false),
              "Prefabs/Building/HeadquartersLobby/house_hall_1");
    EXPECT_EQ(VillageController::BuildingPath("pompon", "building_noticeboard", true),
              "Prefabs/Building/Pompon/china_building_noticeboard");
    // The flag is true here as well, yet the inn gets no prefix, so the flag alone does not decide
    // which name is used.
    EXPECT_EQ(VillageController::BuildingPath("pompon", "house_inn", true),
              "Prefabs/Building/Pompon/house_inn");

    // One name has no prefab and the others are malformed as paths. The second would lead back to
    // the real house_inn if its dots were followed, so it shows that such a name is refused and
    // not resolved.
    for (const char* building : {"house_missing", "../Pompon/house_inn", "/house_inn", "x\\house_inn"}) {
        world->townLayout.houses[1].building = building;
        Clear();
        // Emptied after Clear and before Build, so the message checked below must come from this
        // build and not from an earlier name.
        engine::Log::ClearCaptured();
        Build();
        // The section itself must still exist, since it is dereferenced here; only the building
        // inside it is absent.
        EXPECT_EQ(town->sceneSections[1]->gameObject()->GetComponentInChildren<BuildingController>(), nullptr)
            << building;
        EXPECT_TRUE(engine::Log::Contains("Asset not found")) << building;
        EXPECT_NE(town->GetNPC("mira"), nullptr) << "the house keeps its people: " << building;
    }
}

// Placing this merchant takes stage 3-2, an active offer and a world that allows salesmen. The
// first case meets all three and each later case fails exactly one, so a wrong result points at
// one condition.
TEST_F(TownBuild, TheOfferMerchantNeedsTheStartSignAStageAndAnOffer) {
    auto* bundles = engine::GameObject::Create("Bundles")->AddComponent<BundleController>();
    struct Case {
        bool stage32, offer, noSalesMan;
        bool placed;
    };
    for (const Case c : {Case{true, true, false, true}, Case{false, true, false, false},
                         Case{true, false, false, false}, Case{true, true, true, false}}) {
        // Cuts the save back to route 1, so the 3-2 completed for one case does not carry over
        // into the next. Complete then adds routes 2 and 3 again when the case needs them.
        slot->levelSaves.resize(1);
        if (c.stage32) Complete(3, 2);
        bundles->statusWrapper.activatedBundleID = c.offer ? "BUNDLE-1" : "";
        world->noSalesMan = c.noSalesMan;
        Clear();
        Build();
        NPCController* merchant = town->travellingMerchantNpc.get();
        EXPECT_EQ(merchant != nullptr, c.placed) << c.stage32 << c.offer << c.noSalesMan;
        if (merchant) {
            // He is a child of section 0, the start sign, which has no lock in the fixture layout
            // and so is there in each build.
            EXPECT_EQ(merchant->transform()->parent(), town->sceneSections[0].get());
            EXPECT_EQ(merchant->roomIndex, 0);
            EXPECT_EQ(merchant->gameObject()->name(), "travelling_merchant_bundle");
        }
        // Emptied so that a case which places nobody cannot find the merchant of the case before.
        town->travellingMerchantNpc = {};
    }
}

// The skin and the shop name are derived separately: two spellings of an event may share a skin
// and still open different shops. Completing 3-1 beforehand leaves route 1 at two stages, so the
// Forge stays locked here.
TEST_F(TownBuild, TheEventMerchantWearsTheEventsSkinAndSellsItsShop) {
    Complete(3, 1);
    struct Case {
        const char* event;
        const char* skin;
        const char* shop;
    };
    // The shop is the event name with a capital first letter plus " Shop", so valentine and
    // valentines differ there, though both wear leila_normal.
    for (const Case c : {Case{"valentine", "leila_normal", "Valentine Shop"},
                         Case{"valentines", "leila_normal", "Valentines Shop"},
                         Case{"halloween", "leila_halloween", "Halloween Shop"},
                         Case{"hollows", "leila_hollows", "Hollows Shop"}}) {
        // Set before Build, because the merchant's skin and shop are settled while the town is
        // built.
        Global::specialEvent = c.event;
        Clear();
        Build();
        NPCController* merchant = nullptr;
        // The object is called valentine_merchant for every event in the table, so the search goes
        // by that one name and the skin tells the events apart.
        for (const auto& ref : town->npcs)
            if (ref && ref->gameObject()->name() == "valentine_merchant") merchant = ref.get();
        ASSERT_NE(merchant, nullptr) << c.event;
        EXPECT_EQ(merchant->SkelAnim()->initialSkinName(), c.skin);
        Merchant* shop = merchant->GetComponent<Merchant>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->eventShopName, c.shop) << "the shop its tap opens";
        // Index 4 is the end sign's place in the layout. The locked Forge leaves a null at index 2
        // and does not shift the later entries.
        EXPECT_EQ(merchant->transform()->parent(), town->sceneSections[4].get())
            << "it stands at the end sign";
    }
    // The event is shared by the whole program, so it is cleared before other tests build a town.
    Global::specialEvent.clear();
}

TEST_F(TownBuild, GiftTimersRoundHalfMinutesToEven) {
    Build();
    NPCController* mira = town->GetNPC("mira");
    ASSERT_NE(mira, nullptr);
    auto save = GiftingMira(*init, *slot);
    ASSERT_NE(save, nullptr);
    const std::int64_t now = 1'700'000'000'000;
    engine::Clock::SetFixed(now);
    struct Case {
        std::string stamp;
        bool can;
    };
    // Gives a stamp in milliseconds as text: 29.5 minutes is 1,770,000 ms before now. The clock is
    // fixed, so no time slips in between making the stamp and checking it.
    auto minutesAgo = [now](double m) { return std::to_string(now - static_cast<std::int64_t>(m * 60000)); };
    for (const Case& c : {Case{"", true}, Case{minutesAgo(29.4), false}, Case{minutesAgo(29.5), true},
                          Case{minutesAgo(30.5), true}, Case{minutesAgo(31), true}, Case{"soon", true}}) {
        save->lastGiftReceivedUnix = c.stamp;
        EXPECT_EQ(town->CheckCanGift(mira, false), c.can) << "stamp '" << c.stamp << "'";
    }
    // A missing NPC is answered with false and is not dereferenced.
    EXPECT_FALSE(town->CheckCanFeed(nullptr, false));
    engine::Clock::SetReal();
}

TEST_F(TownBuild, AGiftCheckWithNoReadableStampLeavesTheNextGiftTimeAlone) {
    Build();
    NPCController* mira = town->GetNPC("mira");
    ASSERT_NE(mira, nullptr);
    auto save = GiftingMira(*init, *slot);
    ASSERT_NE(save, nullptr);
    // The town is never handed this box, yet a gift check writes its time into it, so the check
    // finds the box by itself.
    auto* box = engine::GameObject::Create("Box")->AddComponent<UIDialogueController>();
    const std::int64_t now = 1'700'000'000'000;
    engine::Clock::SetFixed(now);
    constexpr std::int64_t kShown = 42;  // what the conversation box shows from an earlier check
    for (const char* stamp : {"", "soon"}) {
        // Put back before each stamp, so a write made for one stamp cannot hide behind the other.
        box->canGiftDateTime = kShown;
        save->lastGiftReceivedUnix = stamp;
        EXPECT_TRUE(town->CheckCanGift(mira, false)) << "stamp '" << stamp << "'";
        EXPECT_EQ(box->canGiftDateTime, kShown) << "stamp '" << stamp << "'";
    }
    // A real stamp does move it: the next gift is due one threshold after it.
    save->lastGiftReceivedUnix = std::to_string(now - 10 * 60000);
    EXPECT_FALSE(town->CheckCanGift(mira, false));
    // The stamp is 10 minutes old and the threshold is 30, so 20 minutes remain: now plus
    // 1,200,000 ms.
    EXPECT_EQ(box->canGiftDateTime, now + 20 * 60000);
    engine::Clock::SetReal();
}

// Healing is the seconds since the stored stamp times RegenAmt, capped at full health. A negative
// or unreadable span changes nothing, so health can only stay or rise.
TEST_F(TownBuild, IdleHealingNeverLowersHealth) {
    ASSERT_NE(knight->charStats(), nullptr);
    const float max = knight->charStats()->MAXHP();
    const std::int64_t now = 1'700'000'000'000;
    engine::Clock::SetFixed(now);
    struct Case {
        std::string stamp;
        bool fromMenu;
        bool checkFromMenu;
        float expected;  // from 10 HP
    };
    const float regen = knight->RegenAmt();
    // Two seconds at a regen of 1.5 would give 10 + 3 = 13 HP. When the caller asks for the menu
    // check, healing also needs fromMenu; the third case passes false and heals without it.
    for (const Case& c : {Case{std::to_string(now - 2000), true, true, 10 + 2 * regen},
                          Case{std::to_string(now - 2000), false, true, 10},
                          Case{std::to_string(now - 2000), false, false, 10 + 2 * regen},
                          Case{std::to_string(now + 60000), true, true, 10},  // the clock was set back
                          Case{"0", true, true, max},  // decades heal fully, no overflow
                          Case{"later", true, true, 10}}) {
        // Health, stamp and flag are all set again for each case, since the call before may have
        // changed the health.
        knight->charStats()->setHP(10.0f);
        engine::PlayerPrefs::SetString("LAST_IDLE_TIME_UNIX", c.stamp);
        GameIdle::fromMenu() = c.fromMenu;
        town->CalculateIdleHPRegen(c.checkFromMenu);
        EXPECT_FLOAT_EQ(knight->charStats()->HP(), c.expected) << c.stamp << " " << c.fromMenu;
    }
    engine::Clock::SetReal();
}

TEST_F(TownBuild, TheRoadSignBubbleAndTheGatesOfShowingBubbles) {
    Build();
    // Route 1 gets five saved stages to match the stageCount of 5 set below, so the route is
    // finished when the bubbles are set up.
    Complete(1, 5);
    slot->levelSaves[0]->name = "Floret Lane";
    slot->levelSaves[0]->stageCount = 5;
    struct Case {
        const char* worldID;
        bool roadSign;
    };
    auto* signGo = engine::GameObject::CreateWith<engine::RectTransform>("Road Sign Indicator");
    engine::GameObject::CreateWith<engine::RectTransform>("Content", signGo);
    auto* sign = signGo->AddComponent<UIIndicator>();
    sign->content = engine::Ref<engine::GameObject>(signGo->transform()->Find("Content")->gameObject());
    sign->roomIndex = 9;  // past the last house: no NPC needed
    sign->screenPosition = UIIndicator::ScreenPosition::LEFT;
    bubbles->roadSignIndicator = engine::Ref<UIIndicator>(sign);
    const std::string original = world->worldID;
    for (const Case c :
         {Case{"pompon", true}, Case{"headquarters", false}, Case{"headquarters_lobby", false}}) {
        world->worldID = c.worldID;
        // Emptied first, so IsQueued answers for this world alone and not for a sign queued under
        // the one before.
        bubbles->RemoveAllIndicators();
        town->InitIndicators();
        EXPECT_EQ(bubbles->IsQueued(sign), c.roadSign) << c.worldID;
    }
    // The last case left the sign out of the queue, so the first world ID is restored and the
    // queue filled again for the checks below.
    world->worldID = original;
    bubbles->RemoveAllIndicators();
    town->InitIndicators();

    // Opens every gate at once and shows the sign, which proves that a hidden sign further down is
    // due to the one gate being closed.
    main->setCurState(MainController::State::VILLAGE);
    slot->tut_upgrade = true;
    town->transitionInProcess = false;
    town->ShowIndicators();
    EXPECT_TRUE(sign->Showed());
    // Hides the sign, closes one gate, expects it to stay hidden, then opens the gate again so the
    // next one is tested alone. Without the hiding step the sign would still show from earlier.
    auto gate = [&](auto&& close, auto&& open) {
        sign->ShowIndicator(false, false);
        close();
        town->ShowIndicators();
        EXPECT_FALSE(sign->Showed());
        open();
    };
    gate([&] { slot->tut_upgrade = false; }, [&] { slot->tut_upgrade = true; });
    gate([&] { town->transitionInProcess = true; }, [&] { town->transitionInProcess = false; });
    gate([&] { town->walkingTo = VillageController::WalkingTo::BATTLE; },
         [&] { town->walkingTo = VillageController::WalkingTo::NONE; });
    gate([&] { hud->goOut = true; }, [&] { hud->goOut = false; });
    gate([&] { DialogueList::setDialogueRunning(true); }, [&] { DialogueList::setDialogueRunning(false); });
}

TEST_F(TownBuild, TheShippedTownsAreWholeAndBrokenReferencesAreNamed) {
    // SetUp put the fixture's street into its own game data, so the shipped towns are checked on a
    // separate load.
    const std::shared_ptr<GameData> shipped = GameData::Load();
    ASSERT_NE(engine::Bundle::Current(), nullptr);
    // Comparing with an empty list, and not just its size, makes a failure print the problems
    // themselves.
    EXPECT_EQ(CheckTownContent(*shipped, *init->curCharData(), *engine::Bundle::Current()),
              std::vector<std::string>{});

    // Four references are broken, one in the background and three in the same house. Each must
    // give one message, in the order background, lock, building, occupant.
    TownLayout& layout = shipped->worlds.at(0)->townLayout;
    layout.background = "bg_missing";
    layout.houses[1].levelToUnlock = "one-3";
    layout.houses[1].building = "house_missing";
    layout.houses[1].occupants.at(0).name = "nobody";
    const auto problems = CheckTownContent(*shipped, *init->curCharData(), *engine::Bundle::Current());
    // Stops the test on a wrong count, because the four entries are indexed next.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("bg_missing"), std::string::npos);
    EXPECT_NE(problems[1].find("'one-3'"), std::string::npos);
    EXPECT_NE(problems[2].find("Prefabs/Building/Pompon/house_missing"), std::string::npos);
    EXPECT_NE(problems[3].find("'nobody', who has no character record"), std::string::npos);
}

TEST_F(TownBuild, ACheckpointMustBringEveryFigureItsRollCanSeat) {
    const std::shared_ptr<GameData> shipped = GameData::Load();
    GameData::StagePtr stage = shipped->levels.at(0)->stages.at(0);
    // Points into the stage's own areas. It stays valid because the test changes only the asset
    // list and this batch's own list of figures.
    Spawn* checkpoint = nullptr;
    for (auto& area : stage->areas)
        for (Spawn& batch : area.spawns)
            if (batch.type == Spawn::Type::Checkpoint) checkpoint = &batch;
    ASSERT_NE(checkpoint, nullptr) << "the first stage has its checkpoint";
    // Mira can still be rolled here but her prefab is no longer among the stage's assets, which is
    // the first problem expected.
    std::erase_if(stage->gameAssets, [](const GameAsset& a) { return a.name == "mira"; });
    // Added at the end of the list, so the complaint about nobody comes after the one about mira.
    checkpoint->checkpoints.push_back({"nobody", 0.5f});
    const auto problems = CheckTownContent(*shipped, *init->curCharData(), *engine::Bundle::Current());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("seat 'mira'"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("Prefabs/NPC/mira"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("seat 'nobody'"), std::string::npos) << problems[1];
}

TEST_F(TownBuild, UnlockTextsReadWithoutThrowing) {
    // This local slot hides the fixture's. It holds route 1 with one stage, so of the numbered
    // texts only 1-1 is met.
    SaveSlot slot;
    auto level = std::make_shared<LevelSave>("Route 1");
    level->stageSaves.push_back(std::make_shared<StageSave>());
    slot.levelSaves.push_back(level);
    struct Case {
        const char* text;
        bool unlocked;
    };
    // Numbers count from 1, so 0-0 names no stage. Text with a part missing, with letters or with
    // a number too large for an int keeps the house locked and must not throw.
    for (const Case c :
         {Case{"", true}, Case{"1-1", true}, Case{"1-2", false}, Case{"1", false}, Case{"a-b", false},
          Case{"1-", false}, Case{"99999999999-1", false}, Case{"0-0", false}}) {
        TownLayout::House house;
        house.levelToUnlock = c.text;
        EXPECT_EQ(house.IsUnlocked(slot), c.unlocked) << "'" << c.text << "'";
    }
}

TEST_F(TownBuild, TheKnightIsDrawnAfterTheHousesOfEveryBuild) {
    figure->AddComponent<engine::SkeletonAnimation>();
    // The second round shows that the knight is moved to the end again after the street has been
    // cleared and rebuilt.
    for (int visit = 0; visit < 2; ++visit) {
        Build();
        // The content starts with two children, the figure and the movement points, so more than
        // three means that houses were really added before the order is checked.
        ASSERT_GT(content->childCount(), 3);
        EXPECT_EQ(content->GetChild(content->childCount() - 1), figure->transform()) << visit;
        Clear();
    }
}

}  // namespace
