// The bundle's templates of the popup frame: the manager registers its popups from their keys,
// the dialogs answer through their editor-bound buttons, and the curtain and blocker are wired.
#include <gtest/gtest.h>

#include "engine/assets/Bundle.h"
#include "engine/registry/Instantiate.h"
#include "engine/ui/EventHandlers.h"
#include "game/frame/CachedObject.h"
#include "game/presentation/UIBlockScreen.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIScreenFade.h"
#include "tests/presentation/PopupFixture.h"

using engine::GameObject;

namespace popup_test {
namespace {

// Each test gets one fresh canvas, and every template is instantiated under it. References between
// a popup's parts therefore come from the template's own data, and the tests check that wiring.
class PopupScene : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // A template that fails to load is recorded as a failure, but the helper still returns, with
    // null. Callers therefore check the result with an ASSERT before they use it.
    GameObject* Make(const std::string& path) {
        auto t = engine::Bundle::Current()->LoadTemplate("Assets/SCResources/Prefabs/UI/" + path);
        EXPECT_TRUE(t && t->root()) << path;
        return t && t->root() ? engine::Instantiate(t->root(), canvas) : nullptr;
    }
    // Calls the button's handler directly with a default event, so the result depends on what the
    // template bound to the button and not on where a pointer is.
    static void Click(engine::Button* b) {
        engine::PointerEventData e;
        b->OnPointerClick(e);
    }
    GameObject* canvas = nullptr;
};

TEST_F(PopupScene, ManagerRegistersTheDialogsAndTheConfirmationAnswersThroughItsButtons) {
    GameObject* go = Make("PopupManager.template");
    ASSERT_NE(go, nullptr);
    PopupManager* pm = CachedObject::POPUP_MANAGER();
    ASSERT_EQ(pm, go->GetComponent<PopupManager>());
    ASSERT_TRUE(pm->dimAnimator && pm->topBlocker);
    // Registration is a routine spread over frames. It is started by hand and given three frames,
    // because OpenPopup and GetPopupAnimator look popups up by the names it registers.
    pm->StartRoutine(pm->PopulatePopupArray());
    StepFrames(3);
    ASSERT_EQ(pm->popups.size(), 2u);
    for (const char* name : {"Confirmation", "Recovery"}) {
        SCOPED_TRACE(name);
        BasePopupAnimator* a = pm->GetPopupAnimator(name);
        EXPECT_FALSE(a->gameObject()->activeSelf());
        EXPECT_EQ(a->itemsToTween.size(), 2u) << "a fade on the root and a slide of the panel";
    }

    pm->OpenPopup("Confirmation");
    UIConfirmation* dialog = UIConfirmation::Instance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->title && dialog->desc && dialog->button1 && dialog->button2 && dialog->button1Label);
    std::vector<int> answers;
    // The listener writes to a local vector by reference, so the vector has to outlive every click
    // below.
    dialog->choiceSelected.AddListener(nullptr, [&](int c) { answers.push_back(c); });
    StepFrames(40);  // the show ends; the buttons take clicks
    Click(dialog->button1.get());
    Click(dialog->button2.get());
    // The close button is reached by its path in the template. It counts as a third answer, after
    // button1 and button2.
    engine::Transform* close = dialog->transform()->Find("Panel/CloseButton");
    ASSERT_NE(close, nullptr);
    Click(close->gameObject()->GetComponent<engine::Button>());
    // The three clicks come with no frame between them, so the order of the answers is the order
    // of the clicks.
    EXPECT_EQ(answers, (std::vector<int>{1, 2, 3}));
}

TEST_F(PopupScene, RecoveryDialogRefitsItsPanelToTheDescription) {
    GameObject* go = Make("PopupManager.template");
    ASSERT_NE(go, nullptr);
    PopupManager* pm = go->GetComponent<PopupManager>();
    pm->StartRoutine(pm->PopulatePopupArray());
    StepFrames(3);
    pm->OpenPopup("Recovery");
    UIConfirmationController* dialog = UIConfirmationController::Instance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->closeButton && dialog->adsIcon);
    // Find returns a plain Transform. The cast holds because both nodes are UI nodes with a
    // RectTransform.
    auto* desc = static_cast<engine::RectTransform*>(dialog->transform()->Find("Panel/Desc"));
    auto* panel = static_cast<engine::RectTransform*>(dialog->transform()->Find("Panel"));
    desc->setSizeDelta({600.0f, 500.0f});  // the opener's longer text
    // The panel is refitted over the following frames, not inside setSizeDelta. With a description
    // of 600 by 500 it settles at 700 by 960, which is 100 wider and 460 taller than the text.
    StepFrames(4);
    EXPECT_EQ(panel->rect().width, 700.0f);
    EXPECT_EQ(panel->rect().height, 960.0f);
}

TEST_F(PopupScene, CurtainAndBlockerComeWired) {
    ASSERT_NE(Make("ScreenFade.template"), nullptr);
    ASSERT_NE(Make("BlockScreen.template"), nullptr);
    UIScreenFade* fade = UIScreenFade::Instance();
    ASSERT_NE(fade, nullptr);
    ASSERT_TRUE(fade->canvasGroup && fade->canvas);
    // The curtain starts with its content off, so the checks after the fade can only pass if Fade
    // switched it on.
    EXPECT_FALSE(fade->content->activeSelf());
    fade->Fade(1.0f, 0.5f, true);
    StepFrames(40);
    EXPECT_TRUE(fade->content->activeSelf());
    EXPECT_EQ(fade->canvasGroup->alpha(), 1.0f);

    UIBlockScreen* block = UIBlockScreen::Instance();
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->blockScreenGO->activeSelf());
    // No frame is stepped after this call: the blocker has to be up as soon as BlockScreen
    // returns, or input could slip in before the next frame.
    block->BlockScreen(true);
    EXPECT_TRUE(block->blockScreenGO->activeSelf());
}

}  // namespace
}  // namespace popup_test
