// The town HUD: its states, buttons by progress, the go button's decisions, snapping and the
// drag past the last house, the stage label and the rank emblem.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/dialogue/DialogueList.h"
#include "game/frame/Global.h"
#include "game/town/RankingController.h"

namespace {

using TownHud = TownFixture;

TEST_F(TownHud, ClosingClearsTheStreetButSparesTheFigureAndTheMovementPoints) {
    figure->AddComponent<engine::SkeletonAnimation>();
    ASSERT_EQ(hud->LocationSatchelier()->gameObject(), figure);
    Build();
    ASSERT_GT(content->childCount(), 2);
    hud->setCurState(UIVillageController::State::IDLE);
    hud->setCurState(UIVillageController::State::CLOSED);
    Step(kFrame);
    ASSERT_EQ(content->childCount(), 2);
    EXPECT_NE(content->Find("TownKnight"), nullptr);
    EXPECT_NE(content->Find("movement points"), nullptr);
    EXPECT_TRUE(NPCController::All().empty());
    EXPECT_EQ(town->npcToBeFocused, -1);
}

TEST_F(TownHud, ButtonsOpenByProgress) {
    auto button = [](const char* name) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
        engine::GameObject::CreateWith<engine::RectTransform>("badge", go);
        return engine::Ref<engine::Button>(go->AddComponent<engine::Button>());
    };
    hud->profileBtn = button("profile");
    hud->questBtn = button("quest");
    hud->cardBtn = button("card");
    hud->inventoryBtn = button("inventory");
    hud->shopBtn = button("shop");
    init->setCurState(InitController::State::Game);
    struct Case {
        int world, stages, level;
        bool newSkill;
        const char* open;  // profile quest card inventory shop, then the card badge
    };
    for (const Case c :
         {Case{0, 5, 20, false, "000000"}, Case{1, 0, 1, false, "000000"}, Case{1, 1, 1, false, "100100"},
          Case{1, 4, 9, false, "100110"}, Case{1, 5, 10, false, "111111"}, Case{1, 5, 15, true, "111110"},
          Case{1, 5, 12, false, "111110"}}) {
        slot->setCurrentWorldIndex(c.world);
        slot->levelSaves[0]->stageSaves.resize(static_cast<std::size_t>(c.stages));
        slot->level = c.level;
        slot->new_skill = c.newSkill;
        hud->EnableBtns(true);
        std::string got;
        for (auto* b : {&hud->profileBtn, &hud->questBtn, &hud->cardBtn, &hud->inventoryBtn, &hud->shopBtn})
            got += (*b)->interactable() ? '1' : '0';
        got +=
            hud->cardBtn->transform()->GetChild(0)->gameObject()->activeSelf() && hud->cardBtn->interactable()
                ? '1'
                : '0';
        EXPECT_EQ(got, c.open) << "world " << c.world << " stages " << c.stages << " level " << c.level;
    }
}

TEST_F(TownHud, TheGoButtonsDecisions) {
    knight->charStats()->setHP(knight->charStats()->MAXHP());
    struct Case {
        const char* name;
        bool allDone, toggle, lobby, lowHp;
        const char* opens;  // the popup asked for, or "" when the knight leaves
    };
    const std::string lobbyID = world->worldID;
    for (const Case c : {Case{"all done, first press", true, false, false, false, "Announcement"},
                         Case{"all done, toggle seen", true, true, false, false, "Level Selection"},
                         Case{"lobby", false, false, true, false, "Level Selection"},
                         Case{"low health", false, false, false, true, "Recovery"},
                         Case{"leave", false, false, false, false, ""}}) {
        slot->levelSaves.resize(1);
        slot->levelSaves[0]->name = "Ruvavoz Iziruv";
        slot->levelSaves[0]->stageCount = c.allDone ? 2 : 3;
        Global::finalLevelToggle = c.toggle;
        world->worldID = c.lobby ? "headquarters_lobby" : lobbyID;
        knight->charStats()->setHP(c.lowHp ? 1.0f : knight->charStats()->MAXHP());
        town->walkingTo = VillageController::WalkingTo::NONE;
        engine::Log::ClearCaptured();
        hud->OnBattleBtn(false);
        if (*c.opens)
            EXPECT_TRUE(engine::Log::Contains(c.opens)) << c.name;
        else
            EXPECT_NE(town->walkingTo, VillageController::WalkingTo::NONE) << c.name;
        EXPECT_EQ(town->walkingTo != VillageController::WalkingTo::NONE, !*c.opens) << c.name;
        DialogueList::setDialogueRunning(false);
        engine::Tweens::KillTarget(town);
    }
    world->worldID = lobbyID;
    Global::finalLevelToggle = false;
}

TEST_F(TownHud, DragsSnapHouseByHouseAndADragPastTheEndOpensTheRoutes) {
    Build();
    town->currentFocusIndex = 1;
    hud->MoveScrollView(1.0f / 3.0f, false, 0.0f);
    struct Case {
        float moved;  // normalized, positive to the right
        int focus;
    };
    for (const Case c : {Case{0.0199f, 1}, Case{0.02f, 2}, Case{-0.02f, 0}}) {
        town->currentFocusIndex = 1;
        hud->MoveScrollView(1.0f / 3.0f, false, 0.0f);
        hud->ScrollViewBeginDrag();
        hud->MoveScrollView(1.0f / 3.0f + c.moved, false, 0.0f);
        hud->ScrollViewEndDrag();
        EXPECT_EQ(town->currentFocusIndex, c.focus) << c.moved;
        Step(0.5);
    }
    // Past the last house by the fixed 1080 reference width: the routes open once the drag ends.
    engine::Log::ClearCaptured();
    town->currentFocusIndex = 3;
    hud->MoveScrollView(1.0f, false, 0.0f);
    hud->ScrollViewBeginDrag();
    content->setAnchoredPosition({-(content->sizeDelta().x - 1080.0f + 270.0f), 0.0f});
    hud->ScrollViewOnValueChanged({});
    EXPECT_TRUE(hud->goOut);
    hud->ScrollViewEndDrag();
    EXPECT_FALSE(hud->goOut);
    EXPECT_TRUE(engine::Log::Contains("Level Selection"));

    // No drag-out while a focus scroll runs.
    hud->MoveScrollView(0.0f, true, 0.4f);
    hud->ScrollViewBeginDrag();
    content->setAnchoredPosition({-(content->sizeDelta().x), 0.0f});
    hud->ScrollViewOnValueChanged({});
    EXPECT_FALSE(hud->goOut);
}

TEST_F(TownHud, StageLabelsAndRouteNames) {
    EXPECT_EQ(UIVillageController::StageLabel("5-2"), "5 <color=#996633FF>II</color>");
    EXPECT_EQ(UIVillageController::StageLabel("dock road hard"), "DOCK ROAD HARD");
    EXPECT_EQ(UIVillageController::StageLabel("5-x"), "5-X");
    EXPECT_EQ(hud->GetRouteName(world->assignedLevels, "nowhere"), "");
}

TEST_F(TownHud, TheEmblemFollowsTheRankAndWaitsOutARankStep) {
    auto* ranking = engine::GameObject::Create("Ranking")->AddComponent<RankingController>();
    auto* iconGo = engine::GameObject::CreateWith<engine::RectTransform>("Emblem");
    hud->emblemIcon = engine::Ref<engine::Image>(iconGo->AddComponent<engine::Image>());
    auto key = [&] { return hud->emblemIcon->sprite() ? hud->emblemIcon->sprite()->texture : std::string(); };
    slot->rank = 3;
    hud->UpdateEmblemIcon();
    EXPECT_EQ(key(), "Assets/SCResources/Sprites/UI/Ranks/C7");
    slot->rank = 99;  // read within the ladder
    hud->UpdateEmblemIcon();
    EXPECT_EQ(key(), "Assets/SCResources/Sprites/UI/Ranks/S1");

    slot->rank = 10;
    ranking->rankUpgraded = true;
    hud->UpdateEmblemIcon();
    EXPECT_EQ(key(), "Assets/SCResources/Sprites/UI/Ranks/S1") << "the new rank shows after its animation";
    Step(1.7);
    EXPECT_EQ(key(), "Assets/SCResources/Sprites/UI/Ranks/B9");

    slot->rank = 11;
    ranking->subRankUpgraded = true;
    hud->UpdateEmblemIcon();
    Step(1.0);
    EXPECT_EQ(key(), "Assets/SCResources/Sprites/UI/Ranks/B9") << "a sub-rank step keeps the old face";
}

}  // namespace
