// The title menu: off when created; enabled in the game state it shows the title screen, puts the
// knight to sleep and lets the back key quit; disabled it hides the title again.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "frame/StartupFixture.h"
#include "game/battle/PlayerController.h"
#include "game/frame/MainController.h"
#include "game/frame/MenuController.h"
#include "game/presentation/UIMenuController.h"

namespace {

class TitleMenu : public StartupFixture {};

TEST_F(TitleMenu, ShowsTheTitleInTheGameStateAndTheBackKeyQuits) {
    InitController* init = StartUp();
    auto* main = init->gameObject()->AddComponent<MainController>();
    auto* knight = engine::GameObject::Create("Knight")->AddComponent<PlayerController>();
    ASSERT_TRUE(StepUntil([&] { return init->isGameState(); }));
    knight->setCurState(PlayerController::State::WALK);

    auto* titleGo = engine::GameObject::Create("Title");
    titleGo->SetActive(false);
    titleGo->AddComponent<UIMenuController>();
    auto* menu = engine::GameObject::Create("Menu")->AddComponent<MenuController>();
    EXPECT_FALSE(menu->enabled());

    menu->Enable(true);
    EXPECT_TRUE(titleGo->activeSelf());
    EXPECT_EQ(knight->CurState(), PlayerController::State::SLEEP);
    main->onKeyDown.Invoke(engine::Key::Return);
    EXPECT_FALSE(rt().quitRequested());
    main->onKeyDown.Invoke(engine::Key::Back);
    EXPECT_TRUE(rt().quitRequested());

    menu->Enable(false);
    EXPECT_FALSE(titleGo->activeSelf());
}

}  // namespace
