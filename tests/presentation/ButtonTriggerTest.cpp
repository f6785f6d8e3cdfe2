// The button trigger's states, sounds and events, and the looks its visuals compute.
#include <gtest/gtest.h>

#include "engine/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "game/frame/MainController.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "tests/presentation/PopupFixture.h"

using engine::GameObject;
using State = ButtonEventExtensionTrigger::State;

namespace popup_test {
namespace {

// Feeds pointer events straight into a button trigger and checks its state, the sounds it plays,
// the events it raises and the colour and scale of its visual. Make builds a button with the
// visual on a child object and counts the down and up events in the fixture. The button, the
// visual, the counters and the pointer event are shared members, so a second Make redirects the
// pointers to the new button while the counts run on. Time matters only where a sound has to end
// or a scale is animated; the other reactions are checked directly after the call.
class ButtonTrigger : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        engine::SoundTable table;
        // The ids are registered before any button exists, so the Playing checks ask about sounds
        // the audio manager knows.
        for (const char* id : {"SFX_ui_tap", "SFX_ui_tap_unavailable", "SFX_ui_slide_in", "SFX_ui_slide_out"})
            table.Add({id, "", 0.2f, "SFX"});
        engine::AudioManager::Get().SetSoundTable(table);
        GameObject::Create("Main")->AddComponent<MainController>();
    }
    // The object stays inactive until all its settings are in place, so the components wake up
    // with them. That is why a button made with false is DISABLED and grey as soon as this
    // returns.
    ButtonEventExtensionTrigger* Make(bool interactable, bool toggle = false, bool cancelOnDrag = false) {
        GameObject* b = GameObject::CreateWith<engine::RectTransform>("Button");
        b->SetActive(false);
        b->AddComponent<engine::Image>();
        button = b->AddComponent<engine::Button>();
        button->setInteractable(interactable);
        GameObject* face = GameObject::CreateWith<engine::RectTransform>("Face", b);
        face->AddComponent<engine::Image>();
        visual = face->AddComponent<ButtonEventExtension>();
        visual->changeColor = true;
        auto* t = b->AddComponent<ButtonEventExtensionTrigger>();
        t->toggle = toggle;
        t->cancelOnDrag = cancelOnDrag;
        t->onClickDown.AddListener(nullptr, [this] { ++downs; });
        t->onClickUp.AddListener(nullptr, [this] { ++ups; });
        b->SetActive(true);
        return t;
    }
    bool Playing(const char* id) { return engine::AudioManager::Get().IsPlaying(id); }
    // Reads the child's image, which the visual colours, and not the image on the button itself.
    engine::Color FaceColor() { return visual->GetComponent<engine::Image>()->color(); }

    engine::Button* button = nullptr;
    ButtonEventExtension* visual = nullptr;
    int downs = 0, ups = 0;
    engine::PointerEventData e;
};

TEST_F(ButtonTrigger, SwitchedOffPressSoundsUnavailableAndStillRaisesBothEvents) {
    ButtonEventExtensionTrigger* t = Make(false);
    EXPECT_EQ(t->buttonState, State::DISABLED);
    EXPECT_EQ(FaceColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    // Pressed without entering first. With cancelOnDrag off, the release outside still counts, so
    // both counters reach one.
    t->OnPointerDown(e);
    EXPECT_TRUE(Playing("SFX_ui_tap_unavailable"));
    EXPECT_FALSE(Playing("SFX_ui_tap"));
    EXPECT_EQ(t->buttonState, State::MOUSE_DOWN);
    t->OnPointerUp(e);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // The release goes back to DISABLED and not to IDLE, since the button is still switched off.
    EXPECT_EQ(t->buttonState, State::DISABLED);
}

TEST_F(ButtonTrigger, InteractablePressSoundsTapUnlessEffectsAreOff) {
    ButtonEventExtensionTrigger* t = Make(true);
    t->OnPointerDown(e);
    EXPECT_TRUE(Playing("SFX_ui_tap"));
    // Three seconds let the first tap sound run out; otherwise the last check would still hear it.
    StepFrames(30, 0.1);
    engine::PlayerPrefs::SetInt("qzt_sfx_on", 0);
    t->OnPointerDown(e);
    EXPECT_FALSE(Playing("SFX_ui_tap"));
}

// With cancelOnDrag on, a release counts only when it is inside and not dragging. With it off,
// even a dragged release outside raises the event, as the last case shows.
TEST_F(ButtonTrigger, CancelOnDragDropsReleasesOutsideOrDragging) {
    struct Case {
        bool cancel, inside, drag;
        int ups;
    };
    for (Case c : {Case{true, true, false, 1}, Case{true, false, false, 0}, Case{true, true, true, 0},
                   Case{false, false, true, 1}}) {
        // The counter belongs to the fixture and would otherwise carry over from the case before.
        ups = 0;
        ButtonEventExtensionTrigger* t = Make(true, false, c.cancel);
        // Entering is what tells the trigger that the pointer is inside. Each case has a new
        // button, so no earlier entry is remembered.
        if (c.inside) t->OnPointerEnter(e);
        t->OnPointerDown(e);
        e.dragging = c.drag;
        t->OnPointerUp(e);
        // The event is shared too, so the flag is cleared before the next case enters and presses.
        e.dragging = false;
        // Bools are printed as words, so the case released outside reads "truefalsefalse".
        EXPECT_EQ(ups, c.ups) << c.cancel << c.inside << c.drag;
    }
}

// The selection goes from off to on, stays on through the release outside, and goes off with the
// third press.
TEST_F(ButtonTrigger, ToggleFlipsOnlyOnReleasesInside) {
    ButtonEventExtensionTrigger* t = Make(true, true);
    t->OnPointerEnter(e);
    t->OnPointerDown(e);
    t->OnPointerUp(e);
    EXPECT_TRUE(t->Selected());
    EXPECT_EQ(t->buttonState, State::SELECTED);
    t->OnPointerExit(e);
    t->OnPointerDown(e);
    t->OnPointerUp(e);  // outside: keeps the pressed look and the selection
    EXPECT_TRUE(t->Selected());
    EXPECT_EQ(t->buttonState, State::MOUSE_DOWN);
    // A full press inside also clears the pressed look left by the release outside: the state goes
    // from MOUSE_DOWN to IDLE.
    t->OnPointerEnter(e);
    t->OnPointerDown(e);
    t->OnPointerUp(e);
    EXPECT_FALSE(t->Selected());
    EXPECT_EQ(t->buttonState, State::IDLE);
}

// The selection is a flag of its own beside the state. After switching off and on the state is
// IDLE while Selected() is still true, so neither can be worked out from the other.
TEST_F(ButtonTrigger, InteractableSwitchKeepsTheSelection) {
    ButtonEventExtensionTrigger* t = Make(true);
    t->Select();
    t->setInteractable(false);
    EXPECT_EQ(t->buttonState, State::DISABLED);
    EXPECT_FALSE(button->interactable());
    t->Deselect();  // switched off: the selection stays
    EXPECT_TRUE(t->Selected());
    t->setInteractable(true);
    EXPECT_EQ(t->buttonState, State::IDLE);
    EXPECT_TRUE(t->Selected());
    EXPECT_EQ(ButtonExtensionGeneric::ButtonEventTrigger(button), t);
}

TEST_F(ButtonTrigger, PressedWhileSelectedOffsetsThePressedScale) {
    ButtonEventExtensionTrigger* t = Make(true);
    visual->changeScale = true;
    // Without animation the scale is in place as soon as Down returns, so no frame is stepped.
    visual->toAnimate = false;
    visual->downScale = {0.9f, 0.9f, 1.0f};
    visual->pressedScale = {1.1f, 1.1f, 1.0f};
    t->Select();
    t->Down();
    engine::Vector3 s = visual->transform()->localScale();
    // The down scale counts as an offset from one: 1.1 + (0.9 - 1.0) = 1.0. Multiplying the two
    // would give 0.99 and fail.
    EXPECT_FLOAT_EQ(s.x, 1.0f);
    EXPECT_FLOAT_EQ(s.y, 1.0f);
    EXPECT_FLOAT_EQ(s.z, 1.0f);
    // An unset hover colour falls back to the captured default.
    visual->GetComponent<engine::Image>()->setColor({1.0f, 0.0f, 0.0f, 1.0f});
    // All zeros count as unset. The face was painted red just before, so a hover that did nothing
    // would leave it red and be noticed.
    visual->hoverColor = {0.0f, 0.0f, 0.0f, 0.0f};
    visual->OnHover(true);
    EXPECT_EQ(FaceColor(), visual->defaultColor);
}

TEST_F(ButtonTrigger, AnimatedScaleFollowsTheGameClock) {
    ButtonEventExtensionTrigger* t = Make(true);
    visual->changeScale = true;
    visual->downScale = {0.5f, 0.5f, 1.0f};
    t->Down();
    // Unlike the popup slides, this animation stands still at time scale zero. Once time runs
    // again, two frames of 0.1 s are enough to reach the down scale.
    engine::Time::setTimeScale(0.0f);
    StepFrames(3, 0.1);
    EXPECT_FLOAT_EQ(visual->transform()->localScale().x, 1.0f);
    engine::Time::setTimeScale(1.0f);
    StepFrames(2, 0.1);
    EXPECT_FLOAT_EQ(visual->transform()->localScale().x, 0.5f);
}

}  // namespace
}  // namespace popup_test
