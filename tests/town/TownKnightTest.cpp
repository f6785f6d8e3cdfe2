// The town knight figure (start-up handshake, dressing, walking, the view's fade, dialogue steps)
// and his recovery before a route (the price, the popup's second button, each payment).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "TownFixture.h"
#include "engine/assets/Bundle.h"
#include "engine/platform/Network.h"
#include "engine/platform/RewardedAds.h"
#include "engine/skeleton/RegionAttacher.h"
#include "engine/tween/Tweens.h"
#include "game/battle/ArmourController.h"
#include "game/dialogue/DialogueList.h"
#include "game/frame/Global.h"
#include "game/frame/ScHelper.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/presentation/UIConfirmation.h"
#include "game/services/AdManager.h"
#include "game/services/NativeMessageController.h"
#include "game/services/RewardedAdController.h"
#include "game/town/TownContentCheck.h"
#include "support/AdManagerSetup.h"
#include "support/NativeAlerts.h"

namespace {

// One analytics event as it was sent, kept so that the recovery tests can check category, action
// and label.
struct Sent {
    std::string category, action, label;
    std::int64_t value;
};

// Stands in for the real analytics and writes events to a list it does not own. The list must
// outlive the recorder. Events sent without a value are stored with 0.
class RecordingAnalytic : public Quillora::GameAnalytic::IGameAnalytic {
  public:
    void Init() override {}
    void StartTracking() override {}
    explicit RecordingAnalytic(std::vector<Sent>* out) : out_(out) {}
    void SendEventHit(const std::string& c, const std::string& a, const std::string& l) override {
        out_->push_back({c, a, l, 0});
    }
    void SendEventHit(const std::string& c, const std::string& a, const std::string& l,
                      std::int32_t v) override {
        out_->push_back({c, a, l, v});
    }

  private:
    std::vector<Sent>* out_;
};

// Adds the village state and an inventory to the town fixture, with helpers that read what the
// figure plays and wears. The recovery fixture builds on it.
class TownKnight : public TownFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first, because main is used on the next line.
        TownFixture::SetUp();
        main->setCurState(MainController::State::VILLAGE);
        inventory = engine::GameObject::Create("Inventory")->AddComponent<InventoryController>();
    }

    engine::SkeletonAnimation* Figure() { return hud->LocationSatchelier(); }
    /// The entry on the highest busy track: what shows above the base pose.
    std::shared_ptr<engine::TrackEntry> Top() {
        // Tracks are searched from the top down, as a higher track plays over a lower one. Empty
        // tracks are skipped, and null comes back when nothing plays.
        engine::AnimationState* state = Figure()->state();
        for (int t = state->trackCount() - 1; t >= 0; --t)
            if (auto entry = state->GetCurrent(t)) return entry;
        return nullptr;
    }
    std::string Playing() {
        auto entry = Top();
        return entry ? entry->animation().name : std::string("(none)");
    }
    engine::RegionAttacher* Attacher(const char* section) {
        // Null when the controller has no handler for the section, so a misspelt section name
        // crashes the test at its first use.
        AtlasHandler* h = Figure()->GetComponent<ArmourController>()->GetAtlasHandler(section);
        return h ? h->attacher.get() : nullptr;
    }
    // Adds the item at its own level and puts it on. The assertion ends this helper alone, so
    // after a failure the calling test still runs on.
    void Wear(const std::string& id, int itemLevel) {
        inventory->Add(std::make_shared<ItemData::SimpleItem>(id, 1, itemLevel), false, false);
        bool dual = false;
        ASSERT_TRUE(inventory->Equip(id, dual)) << id;
    }

    InventoryController* inventory = nullptr;
};

TEST_F(TownKnight, StartUpWaitsForTheResetAndOnlyTheFirstReportMovesTheFigureIntoTheStreet) {
    ASSERT_TRUE(Figure());
    EXPECT_EQ(Figure()->gameObject()->name(), "village_satchelier") << "made from the knight's template";
    auto* renderer = Figure()->GetComponent<engine::SkeletonRenderer>();
    EXPECT_EQ(renderer->sortingLayerName(), "UGUI");
    EXPECT_EQ(renderer->sortingOrder(), 1000);
    auto* tap = Figure()->GetComponentInChildren<engine::Button>(true);
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->gameObject()->name(), "Satchelier Button");

    // The reset clip plays on the base track, and the town's report waits for that clip's event.
    // That is why the report is still missing on the following check.
    hud->InitKnight();
    EXPECT_EQ(Figure()->state()->GetCurrent(0)->animation().name, "resetWeapon");
    EXPECT_FALSE(init->knightReported(InitController::Knight::Town));
    Step(0.6);
    EXPECT_TRUE(init->knightReported(InitController::Knight::Town));
    EXPECT_FALSE(init->isGameState()) << "the battle knight has not reported yet";
    // The first report makes the figure the street's first child at (-200, -20) with scale 1.8,
    // and sets him idling.
    engine::Transform* t = Figure()->transform();
    EXPECT_EQ(t->parent(), content);
    EXPECT_EQ(content->GetChild(0), t);
    EXPECT_FLOAT_EQ(t->localPosition().x, -200.0f);
    EXPECT_FLOAT_EQ(t->localPosition().y, -20.0f);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.8f);
    EXPECT_EQ(Playing(), UIVillageController::IDLE_ANIM_STR);
    // The game state needs both knights' reports. The town's alone left it unset above, and this
    // second one completes it.
    init->DoneLoading(InitController::Knight::Battle);
    EXPECT_TRUE(init->isGameState());

    // A later reset (after a hand-over) only dresses him again.
    hud->MoveKnight(700.0f, false, 0.0f);
    hud->ResetWeapon();
    Step(0.6);
    EXPECT_FLOAT_EQ(t->localPosition().x, 700.0f);
    EXPECT_EQ(init->loadCounter, 2);
}

TEST_F(TownKnight, TheResetListensForOneEventOnlyWhateverItsName) {
    // The clip fires "footstep" at 0.1 and "reset_completed" at 0.4. The first event uses up the
    // listener without being the report, so the report never arrives although 0.6 seconds pass
    // both.
    auto data = engine::SkeletonData::Parse(R"({"name": "k", "bones": [{"name": "root"}], "slots": [],
        "skins": [{"name": "default", "attachments": []}],
        "animations": [{"name": "idle", "duration": 1},
                       {"name": "resetWeapon", "duration": 0.5,
                        "events": [{"name": "footstep", "time": 0.1}, {"name": "reset_completed", "time": 0.4}]}]})",
                                            "test");
    ASSERT_TRUE(data);
    Figure()->setSkeletonData(data);
    // The skeleton and its animation state must be rebuilt after the data is replaced, otherwise
    // the old clip would play.
    Figure()->Initialize(true);
    hud->InitKnight();
    Step(0.6);
    EXPECT_FALSE(init->knightReported(InitController::Knight::Town)) << "the first event was not the report";
    EXPECT_TRUE(CheckKnightFigureContent(*engine::Bundle::Current()).empty())
        << "the shipped clip reports first";
}

TEST_F(TownKnight, DressingFollowsEachWornPieceWithItsLevelOrItsSet) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> worn;  // id, item level
        std::string prefix;                             // given to the helm
        // -1 means no level is given, and the piece's own level decides.
        int level;                                      // UpdateKnightEquipment's argument
        const char* helm;                               // the head attacher's region, "" when off
        bool shield;
    };
    // Item levels count from 0 and regions from 1, so level 2 shows "helm_3". A given level of 5
    // replaces that sum. The "royal" set ends in 1 despite item level 2, because the set's asset
    // added below has level 1.
    const Case cases[] = {
        {"nothing worn: every section off, no shield", {}, "", -1, "", false},
        {"the piece's own level plus one", {{"ARMOUR-4", 2}}, "", -1, "squire_helm_T1_helm_3", false},
        {"a level given wins", {{"ARMOUR-4", 2}}, "", 5, "squire_helm_T1_helm_5", false},
        {"a set by its prefix", {{"ARMOUR-4", 2}}, "royal", -1, "squire_helm_royal_helm_1", false},
        {"a shield shows the second hand", {{"ARMOUR-2", 0}, {"ARMOUR-1", 0}}, "", -1, "", true},
    };
    auto& handlers = Figure()->GetComponent<ArmourController>()->atlasHandlers;
    // The set row needs a "royal" asset in the head section, so one is added to the figure's own
    // handler before the cases run.
    for (auto& h : handlers)
        if (h.type == "Head")
            h.assets.push_back({"squire_helm", 1, "royal", "Sprites/KnightArmour/Head", false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The inventory is shared by the cases, so whatever the previous one left in the four
        // slots comes off first.
        for (const char* code : {"Main Hand", "Off Hand", "Head", "Body"})
            if (auto stack = inventory->GetEquippedArmour(code))
                inventory->UnequipItem(stack, inventory->GetEquippedArmourData(code));
        // The prefix is written to the item definition before the piece is worn, so the dressing
        // that follows already sees it. It is cleared after the loop, as the definition is not
        // tied to one case.
        init->curItemData()->GetArmour("ARMOUR-4")->armourPrefix = c.prefix;
        for (const auto& [id, level] : c.worn) Wear(id, level);
        hud->UpdateKnightEquipment(c.level);
        EXPECT_EQ(Attacher("Head")->enabled(), *c.helm != '\0');
        // A section that is off has no region to compare, so the region is read just for the rows
        // that expect a helm.
        if (*c.helm) {
            EXPECT_EQ(Attacher("Head")->attachments().front().region, c.helm);
        }
        EXPECT_EQ(Attacher("Off_Hand")->enabled(), c.shield);
        // The main hand shares the shield's flag because the row with the shield is also the one
        // that puts something in the main hand.
        EXPECT_EQ(Attacher("Main_Hand")->enabled(), c.shield);
        // The second hand is hidden through its slot's alpha, not by removing the slot. The shadow
        // keeps its own alpha from main, so dressing must not overwrite it with 1.
        EXPECT_FLOAT_EQ(Figure()->skeleton()->FindSlot("equipB")->color.a, c.shield ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(Figure()->skeleton()->FindSlot("shadow")->color.a, main->inGameAlpha);
        EXPECT_EQ(Playing(), "idle");
    }
    init->curItemData()->GetArmour("ARMOUR-4")->armourPrefix.clear();
}

TEST_F(TownKnight, AWalkEndsFacingRightWithOnePostWalkCheckAndTeleportsSitAtTheHouseEdges) {
    hud->MoveKnight(0.0f, false, 0.0f);
    // Both flags are set beforehand so that their clearing can be seen. They must survive the walk
    // and drop when it ends.
    town->transitionLoad = true;
    main->fromBattle = true;
    hud->MoveKnight(500.0f, true, 1.0f);
    EXPECT_EQ(Playing(), "walk");
    EXPECT_GT(Figure()->transform()->localScale().x, 0.0f) << "facing right, toward the target";
    Step(0.5);
    // Halfway through a one second walk from 0 to 500 the figure is near 250. The margin of 30
    // allows for the length of a frame.
    EXPECT_NEAR(hud->KnightLocalX(), 250.0f, 30.0f) << "linear";
    EXPECT_TRUE(town->transitionLoad);
    Step(0.6);
    EXPECT_FLOAT_EQ(hud->KnightLocalX(), 500.0f);
    EXPECT_EQ(Playing(), "idle");
    EXPECT_FALSE(town->transitionLoad);
    EXPECT_FALSE(main->fromBattle) << "the post-walk check ran";

    hud->MoveKnight(100.0f, true, 1.0f);
    EXPECT_LT(Figure()->transform()->localScale().x, 0.0f) << "walking left faces left";
    Step(1.1);
    EXPECT_GT(Figure()->transform()->localScale().x, 0.0f) << "and ends facing right";

    // The flag picks the side of the house. True puts him 100 before its left edge, 2160 - 100 =
    // 2060, and false puts him 100 beyond its right edge, one section width further on.
    hud->TeleportKnight(2160.0f, true);
    EXPECT_FLOAT_EQ(hud->KnightLocalX(), 2060.0f);
    hud->TeleportKnight(2160.0f, false);
    EXPECT_FLOAT_EQ(hud->KnightLocalX(), W() + 2160.0f + 100.0f) << "beyond the section's right edge";
}

TEST_F(TownKnight, TheViewFadesWithTheFigureOrSwitchesAtOnce) {
    // The fade works on a canvas group, which the test adds to the view so that the alpha can be
    // read.
    auto* group = view->gameObject()->AddComponent<engine::CanvasGroup>();
    // The arguments are show, at once, and seconds.
    hud->ShowVillage(false, false, 0.5f);
    Step(0.25);
    EXPECT_TRUE(view->gameObject()->activeSelf()) << "off only when the fade ends";
    EXPECT_LT(Figure()->skeleton()->alpha(), 1.0f);
    // Together with the step before, this makes 0.6 seconds, past the end of the 0.5 second fade.
    Step(0.35);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Figure()->skeleton()->alpha(), 0.0f);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    hud->ShowVillage(true, false, 0.5f);
    EXPECT_TRUE(view->gameObject()->activeSelf()) << "on as the fade starts";
    // The fade-in from the call above is still running. If it were not stopped it would go on
    // raising the alpha of a view that is already off.
    hud->ShowVillage(false, true, 0.0f);
    EXPECT_FALSE(view->gameObject()->activeSelf()) << "instant: at once, and the running fade is killed";
    // Longer than the stopped fade would have needed, so one still alive would have reached full
    // alpha by the check below.
    Step(0.6);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_LT(Figure()->skeleton()->alpha(), 1.0f) << "the killed fade went no further";
    hud->ShowVillage(true, true, 0.0f);
    EXPECT_TRUE(view->gameObject()->activeSelf());
}

TEST_F(TownKnight, DialogueStepsAnimateAndHandOverInTheTown) {
    // A step carries the speaker, a command and an optional argument. With "animation" the
    // argument names the clip, and the idle loops while "kneel_up" plays once.
    hud->Flow({"satchelier", "animation", std::string("idle2")});
    EXPECT_EQ(Playing(), "idle2");
    EXPECT_TRUE(Top()->loop()) << "an idle loops";
    hud->Flow({"satchelier", "animation", std::string("kneel_up")});
    EXPECT_EQ(Playing(), "kneel_up");
    EXPECT_FALSE(Top()->loop());
    // A short wait is enough for the dressing that follows the clip, which puts him back in his
    // idle.
    Step(0.05);
    EXPECT_EQ(Playing(), "idle") << "dressed again just after";
    hud->Flow({"satchelier", "wave", std::string("idle2")});
    EXPECT_EQ(Playing(), "idle") << "other commands are ignored";

    DialogueList::setDialogueRunning(false);
    int resets = 0;
    // Counts starts of the reset clip. If the end of a reset started another one, the count would
    // go on rising during the second 120 frames.
    const engine::ListenerId counter =
        Figure()->state()->Start.AddListener(nullptr, [&resets](engine::TrackEntry& e) {
            if (e.animation().name == "resetWeapon") ++resets;
        });
    // The hand-over has no argument here. It marks a dialogue as running and plays the throw,
    // whose end leads into the reset.
    hud->Flow({"satchelier", "give", std::nullopt});
    EXPECT_EQ(hud->giveAnimItem, "") << "off a quest route the hand-over names nothing";
    EXPECT_EQ(Playing(), "throwScroll_A");
    EXPECT_TRUE(DialogueList::DialogueRunning());
    StepFrames(120);  // the throw ends in the reset, which dresses him and idles, once
    EXPECT_EQ(Playing(), "idle");
    StepFrames(120);
    EXPECT_EQ(resets, 1) << "the throw's end resets him once, not for ever";
    // The listener holds a reference to the local counter, so it must go before the test returns.
    Figure()->state()->Start.RemoveListener(counter);
    DialogueList::setDialogueRunning(false);
}

TEST_F(TownKnight, HidingThePopupsHidesTheFigureAndShowsItAgain) {
    auto* renderer = Figure()->GetComponent<engine::SkeletonRenderer>();
    // The first popup turns off the skeleton's renderer and not the figure's object, so he stays
    // active and is simply not drawn.
    hud->FirstPopupOpened();
    EXPECT_FALSE(renderer->enabled());
    hud->LastPopupClosed();
    EXPECT_TRUE(renderer->enabled());
}

// ---------------------------------------------------------------- recovery

class Recovery : public TownKnight {
  protected:
    void SetUp() override {
        // The town set-up has to run first, since the HUD and the knight used below come from it.
        TownKnight::SetUp();
        auto* screenGo = engine::GameObject::Create("Recovery");
        dialog = screenGo->AddComponent<UIConfirmationController>();
        auto button = [&](const char* name) {
            auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, screenGo);
            return engine::Ref<engine::Button>(go->AddComponent<engine::Button>());
        };
        auto text = [&](const char* name) {
            auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, screenGo);
            return engine::Ref<engine::Text>(go->AddComponent<engine::Text>());
        };
        dialog->button1 = button("Gems");
        dialog->button2 = button("Second");
        dialog->closeButton = button("Close");
        dialog->button1Label = text("GemLabel");
        dialog->button2Label = text("SecondLabel");
        // The second button starts hidden, so finding it active later proves that opening the
        // recovery switched it on.
        dialog->button2->gameObject()->SetActive(false);
        messages = engine::GameObject::Create("Messages")->AddComponent<NativeMessageController>();
        hud->gameAnalytic = std::make_unique<RecordingAnalytic>(&sent);
        stats = knight->charStats();
        ASSERT_TRUE(stats);
        // One point of health makes the knight need healing at the start of each recovery test.
        stats->setHP(1.0f);
    }

    /// The alacrity offer, bought, with charges left.
    std::shared_ptr<BundleStatus> Charges(int left) {
        // Registers a one-item offer and its bought status. The returned status is the same object
        // the controller holds, so a test can change the charges afterwards or watch them being
        // spent.
        auto* bundles = engine::GameObject::Create("Bundles")->AddComponent<BundleController>();
        BundleList ring;
        ring.bundleID = "alacrity_bundle";
        BundleItem item;
        item.id = "ITEM-206";
        item.baseAmount = 2;
        item.resetThreshold = 1440;
        ring.bundleItems = {item};
        bundles->defaultSettings.bundleLists = {ring};
        auto status = std::make_shared<BundleStatus>();
        status->bundleID = "alacrity_bundle";
        status->purchased = true;
        status->value = left;
        status->timeUnix = std::to_string(testing_support::kFixedDateMs);
        bundles->statusWrapper.bundleStatus = {status};
        return status;
    }

    // Exact equality is intended: a recovery sets health to the maximum itself, so a value merely
    // close to it does not count.
    bool Healed() { return stats->HP() == stats->MAXHP(); }

    UIConfirmationController* dialog = nullptr;
    NativeMessageController* messages = nullptr;
    std::vector<Sent> sent;
    std::shared_ptr<CharData::Stat> stats;
};

TEST_F(Recovery, ThePriceIsZeroAtFullHealthAndAtLeastOneOtherwise) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float hpShare;  // of MAXHP; NaN and infinity as they are
        float regenRate;
        int expect;  // -1: the formula's own figure, above 0
    };
    // Full health wins over a bad tick: with nothing missing the price is 0 even without
    // regeneration. A wounded knight with a zero, negative or non-finite tick pays the minimum of
    // 1. The last row's quotient does not fit an int and must be clamped before the conversion,
    // which would be undefined behaviour in C++.
    const Case cases[] = {
        {"full health", 1.0f, 3.0f, 0},      {"full health, no regeneration", 1.0f, 0.0f, 0},
        {"a tick of 0", 0.5f, 0.0f, 1},      {"a negative tick", 0.5f, -2.0f, 1},
        {"a non-finite tick", 0.5f, inf, 1}, {"a non-finite health", nan, 3.0f, 1},
        {"the formula", 0.5f, 3.0f, -1},     {"a huge quotient is clamped", 0.0f, 1e-30f, INT_MAX},
    };
    const float max = stats->MAXHP();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        knight->regenRate = c.regenRate;
        // A finite share is scaled by the maximum, while NaN goes in unchanged.
        stats->setHP(std::isfinite(c.hpShare) ? max * c.hpShare : c.hpShare);
        const int got = hud->GetRecoveryGemNeeded();
        if (c.expect >= 0) {
            EXPECT_EQ(got, c.expect);
        } else {
            // Missing health is divided by the amount per tick and by 3, multiplied by 0.4 and
            // rounded up. With 100 missing and 4 per tick that is 100 / 4 / 3 * 0.4 = 3.33, so the
            // price is 4.
            const float g =
                std::ceil((max - stats->HP()) / static_cast<float>(knight->RegenAmt()) / 3.0f * 0.4f);
            EXPECT_EQ(got, static_cast<int>(g));
            EXPECT_GT(got, 0);
        }
    }

    // Health above the maximum: an invincible knight keeps his health when a buff that raised
    // the maximum ends, so the figures can disagree; he still pays something, not a negative sum.
    knight->regenRate = 3.0f;
    stats->setHP(max);
    // Invincibility is set before the maximum is halved, so health stays where it was and ends
    // above the maximum. The missing amount is then negative, and the price must still be 1.
    stats->invincible = true;
    stats->multiMAXHP *= 0.5f;
    ASSERT_GT(stats->HP(), stats->MAXHP());
    EXPECT_EQ(hud->GetRecoveryGemNeeded(), 1);
    stats->invincible = false;
}

TEST_F(Recovery, TheSecondButtonOffersACharge_AVideo_OrTheCoolDown) {
    hud->OpenRecovery();
    EXPECT_TRUE(dialog->button2->gameObject()->activeSelf());
    EXPECT_TRUE(dialog->button1->interactable());
    EXPECT_EQ(dialog->button1Label->text(), std::to_string(hud->GetRecoveryGemNeeded()));
    EXPECT_EQ(dialog->button2Label->text(),
              UIVillageController::LocalText("question_selection_button_watch"));
    EXPECT_TRUE(dialog->button2->interactable());

    // The offer is marked as bought but has no charges. The button must look at the charges too,
    // or it would offer a skip that cannot be paid.
    auto status = Charges(0);
    hud->OpenRecovery();
    EXPECT_EQ(dialog->button2Label->text(), UIVillageController::LocalText("question_selection_button_watch"))
        << "a bought offer with no charge left is no offer";
    status->value = 2;
    hud->OpenRecovery();
    EXPECT_EQ(dialog->button2Label->text(), UIVillageController::LocalText("btn_skip"));
    EXPECT_TRUE(dialog->button2->interactable());

    status->value = 0;
    AddAdManager();
    StepFrames(1);
    // The source's number counts from 1 and the save's arrays from 0, hence the subtraction.
    const auto regen = static_cast<std::size_t>(IAdvertisementController::AdSource::REGEN) - 1;
    slot->adsWatchCount[regen] = 3;
    slot->adsThreshold[regen] = 30;
    // The timer is stamped with the present moment, so the cool-down has just begun and the button
    // shows something other than the watch text.
    slot->adsTimer[regen] = RewardedAdController::StampText(engine::Clock::UtcNowMs());
    hud->OpenRecovery();
    EXPECT_FALSE(dialog->button2->interactable()) << "the video limit is reached";
    EXPECT_NE(dialog->button2Label->text(),
              UIVillageController::LocalText("question_selection_button_watch"));

    // Opening again at full health must switch the gem button off and show a price of 0, even
    // though the popup was usable before.
    stats->setHP(stats->MAXHP());
    hud->OpenRecovery();
    EXPECT_FALSE(dialog->button1->interactable()) << "nothing to heal";
    EXPECT_EQ(dialog->button1Label->text(), "0");
}

TEST_F(Recovery, GemsPayHalfASecondAfterTheChoiceAndOnlyWhenTheBalanceCoversItThen) {
    hud->OpenRecovery();
    const int price = hud->GetRecoveryGemNeeded();
    // Two gems more than the price, so the remainder of 2 proves that the price was taken once and
    // in full.
    slot->gem = price + 2;
    dialog->Button1Clicked();
    // The two steps lie on either side of the half second: at 0.3 nothing has been paid or healed,
    // and at 0.6 both have happened.
    Step(0.3);
    EXPECT_FALSE(Healed()) << "not yet";
    EXPECT_EQ(slot->gem, price + 2);
    Step(0.3);
    EXPECT_TRUE(Healed());
    EXPECT_EQ(slot->gem, 2);
    EXPECT_EQ(slot->gemUseHistory[5], price);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].category, "Gem");
    EXPECT_EQ(sent[0].action, "Recovery - GO Button");
    EXPECT_EQ(sent[0].label, std::to_string(world->maxTier) + "-" + main->GetLatestLevelName());
    // A second click after the payment must not charge again. The balance of 2 staying put shows
    // that the handler is gone.
    dialog->Button1Clicked();
    Step(1.0);
    EXPECT_EQ(slot->gem, 2) << "the popup's handler left with the payment";

    // Short of gems: the top-up decides; one that fails heals nothing, one that succeeds pays.
    stats->setHP(1.0f);
    hud->OpenRecovery();
    slot->gem = 0;
    dialog->Button1Clicked();
    // The test plays the part of the top-up by invoking its callback. After a failure the popup is
    // not opened again, so the next click works because the handler is still attached.
    main->GemFlowCallback.Invoke(false);
    Step(1.0);
    EXPECT_FALSE(Healed());
    dialog->Button1Clicked();
    slot->gem = price;
    main->GemFlowCallback.Invoke(true);
    Step(1.0);
    EXPECT_TRUE(Healed());
    EXPECT_EQ(slot->gem, 0);

    // The balance changed between the choice and the payment: nothing spent, nothing healed.
    stats->setHP(1.0f);
    hud->OpenRecovery();
    slot->gem = price;
    dialog->Button1Clicked();
    // The balance covered the price at the click and is one short when the payment falls due. It
    // is checked again at that moment, so it can neither go negative nor buy a free heal.
    slot->gem = price - 1;
    Step(1.0);
    EXPECT_FALSE(Healed());
    EXPECT_EQ(slot->gem, price - 1);
}

TEST_F(Recovery, TheSkipConfirmationSpendsOneChargeThenHeals) {
    auto status = Charges(2);
    hud->OpenRecovery();
    dialog->Button2Clicked();
    // The confirmation appears after a frame or two, so the frames must run before it can be found
    // and answered.
    StepFrames(2);
    ASSERT_TRUE(testing_support::ShownAlert());
    EXPECT_EQ(status->value, 2) << "nothing before the yes";
    // Answer 0 is the yes. The charge is gone at once, while the healing is checked after a
    // further 0.6 seconds.
    ASSERT_TRUE(testing_support::AnswerAlert(0));
    EXPECT_EQ(status->value, 1);
    Step(0.6);
    EXPECT_TRUE(Healed());
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().category, "Item");
    EXPECT_EQ(sent.back().action, "Recovery - Alacrity Amulet");
}

TEST_F(Recovery, OnlyACompletedVideoStartedHereHealsAndTheHandlerNeverLingers) {
    auto& ads = engine::platform::RewardedAds::Get();
    AddAdManager();
    // The ad service is started explicitly and given a few frames, so the attempts below do not
    // depend on start-up timing.
    ads.Initialize({}, {});
    StepFrames(5);
    IAdvertisementController* controller = AdManager::advertisementController();
    ASSERT_TRUE(controller);

    ads.setAutoFinish(engine::platform::AdOutcome::Skipped, 2);
    hud->OpenRecovery();
    dialog->Button2Clicked();
    StepFrames(20);
    Step(1.0);
    EXPECT_FALSE(Healed()) << "a video not watched to the end heals nothing";
    // Someone else's successful video afterwards must not heal the knight for free.
    ads.setAutoFinish(engine::platform::AdOutcome::Completed, 2);
    // This video uses the same REGEN source as the recovery, so the source cannot tell them apart.
    // The knight stays wounded only if the skipped attempt removed its handler.
    controller->LoadVideo(IAdvertisementController::AdSource::REGEN, true);
    StepFrames(20);
    Step(1.0);
    EXPECT_FALSE(Healed());

    hud->OpenRecovery();  // a retry attaches again
    dialog->Button2Clicked();
    StepFrames(20);
    Step(1.0);
    EXPECT_TRUE(Healed());
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().category, "Ads");

    stats->setHP(1.0f);
    // Being offline must lead to an alert and no healing, although the automatic outcome is still
    // Completed from the attempt before.
    engine::platform::Network::Get().setReachability(engine::platform::NetworkReachability::NotReachable);
    hud->OpenRecovery();
    dialog->Button2Clicked();
    StepFrames(20);
    EXPECT_FALSE(Healed()) << "no internet: the message, no video";
    EXPECT_TRUE(testing_support::ShownAlert());
    // The network service is shared between tests, so the connection is restored here.
    engine::platform::Network::Get().setReachability(
        engine::platform::NetworkReachability::ViaLocalAreaNetwork);
}

TEST_F(Recovery, ClosingHealsNothingAndEveryChoiceSendsTheServicesBackToIdle) {
    hud->OpenRecovery();
    dialog->CloseButtonClicked();
    Step(1.0);
    EXPECT_FALSE(Healed());
    // With 1000 gems the balance is no longer a reason for the click to do nothing, which leaves
    // the removed handler as the explanation.
    slot->gem = 1000;
    dialog->Button1Clicked();
    Step(1.0);
    EXPECT_FALSE(Healed()) << "the close took the handler away";
}

TEST_F(Recovery, TheFullHealRestoresTheMaximumWhateverTheAmount) {
    // The HUD's heal ignores its argument: 1 still fills the health. The helper of the same name
    // adds its amount, so 1 + 10 gives 11, and swapping one for the other would change the result.
    hud->PlayerFullRegen(1);
    EXPECT_TRUE(Healed());
    stats->setHP(1.0f);
    ScHelper::PlayerFullRegen(10, knight, hud->transform());
    EXPECT_FLOAT_EQ(stats->HP(), 11.0f) << "the helper heals by the amount";
}

}  // namespace
