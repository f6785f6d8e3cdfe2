// Input field edits and focus, toggles, sliders and scroll positions.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

using namespace engine;

namespace {

// Drives input fields, toggles, sliders and scroll views through injected input and direct
// setters, and checks both the resulting state and the notifications raised. Typing and key
// helpers inject input and then run one frame, so their effects can be read as soon as they
// return. Typing reaches a field only while it has focus, which the tests give it by tapping it
// first. Listeners append to vectors, so the expectations cover the order and number of events as
// well as their values.
class UiWidgetsTest : public ui_test::UiFixture {
  protected:
    InputField* MakeField() {
        Image* img = MakeImage("Field", nullptr, {0, 0}, {400, 100});
        auto* f = img->gameObject()->AddComponent<InputField>();
        f->setTextComponent(
            MakeRect("Text", img->gameObject(), {0, 0}, {400, 100})->gameObject()->AddComponent<Text>());
        // The listeners write to the fixture's own vectors, so several fields made in one test
        // would share the same record.
        f->onValueChanged().AddListener(nullptr, [this](const std::string& s) { changes.push_back(s); });
        f->onEndEdit().AddListener(nullptr, [this](const std::string& s) { ends.push_back(s); });
        return f;
    }
    void Type(const std::string& s) {
        Input::state().InjectText(s);
        StepFrames(1);
    }
    // This method hides the type of the same name, hence the qualified parameter. Calls such as
    // Key(Key::Backspace) still compile, because a name before :: is looked up among types and
    // namespaces only.
    void Key(engine::Key k) {
        Input::state().InjectKeyDown(k);
        StepFrames(1);
        // Released only after the frame has run, so that frame sees the press on its own.
        Input::state().InjectKeyUp(k);
    }
    std::vector<std::string> changes, ends;
};

TEST_F(UiWidgetsTest, InputFieldKeepsItsCharacterLimitAndReportsOnlyRealChanges) {
    InputField* f = MakeField();
    f->setCharacterLimit(5);
    Tap({540, 960});
    ASSERT_TRUE(f->isFocused());
    Type("ab\xc3\xa9");  // the limit counts characters, not bytes
    Type("defg");
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, "\xa9de" would be read as one escape.
    EXPECT_EQ(f->text(),
              "ab\xc3\xa9"
              "de");
    // One notification per accepted character, even when several arrive in one frame; "f" and "g"
    // exceed the limit and raise none.
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "ab\xc3\xa9",
                                                 "ab\xc3\xa9"
                                                 "d",
                                                 "ab\xc3\xa9"
                                                 "de"}));
    EXPECT_EQ(f->textComponent()->text(), f->text());

    changes.clear();
    Type("x");                 // at the limit: nothing changes, nothing is raised
    f->setText(f->text());     // the same text: nothing raised
    f->setText("0123456789");  // cut to the limit, raised once
    Key(Key::Backspace);
    // Four actions leave two entries: "01234" from the cut text and "0123" from the backspace,
    // which removes the last character.
    EXPECT_EQ(changes, (std::vector<std::string>{"01234", "0123"}));

    Key(Key::Return);
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"0123"}));
    Type("zz");  // not focused: typing goes nowhere
    EXPECT_EQ(f->text(), "0123");
}

TEST_F(UiWidgetsTest, InputFieldFocusFollowsPressesAndInteractable) {
    InputField* f = MakeField();
    int selects = 0, deselects = 0;
    f->onSelect().AddListener(nullptr, [&](const std::string&) { ++selects; });
    f->onDeselect().AddListener(nullptr, [&](const std::string&) { ++deselects; });
    MakeImage("Elsewhere", nullptr, {0, 400}, {200, 200});
    Tap({540, 960});
    EXPECT_TRUE(f->isFocused());
    EXPECT_EQ(EventSystem::Get().currentSelectedGameObject(), f->gameObject());
    // The centre of "Elsewhere", 400 above the field. It is a plain image with no control on it,
    // and pressing it still takes the focus away.
    Tap({540, 1360});
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(deselects, 1);
    // Losing focus ends the edit even though nothing was typed.
    EXPECT_EQ(ends.size(), 1u);

    f->setInteractable(false);
    Tap({540, 960});
    EXPECT_FALSE(f->isFocused());
}

TEST_F(UiWidgetsTest, ToggleAndSliderFollowPresses) {
    Image* tImg = MakeImage("Toggle", nullptr, {0, 300}, {100, 100});
    auto* toggle = tImg->gameObject()->AddComponent<Toggle>();
    Image* check = MakeImage("Check", tImg->gameObject(), {0, 0}, {50, 50});
    toggle->setGraphic(check);
    std::vector<bool> seen;
    toggle->onValueChanged().AddListener(nullptr, [&](bool on) { seen.push_back(on); });
    // The toggle starts on, so this first tap switches it off and hides the check mark.
    Tap({540, 1260});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    toggle->SetIsOnWithoutNotify(true);
    // Still a single entry: the silent setter changed the state without adding a "true".
    EXPECT_EQ(seen, (std::vector<bool>{false}));

    Image* sImg = MakeImage("Slider", nullptr, {0, -300}, {400, 40});
    auto* slider = sImg->gameObject()->AddComponent<Slider>();
    RectTransform* fill = MakeRect("Fill", sImg->gameObject(), {0, 0}, {0, 0});
    slider->setFillRect(fill);
    slider->setMaxValue(10.0f);
    slider->setWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged().AddListener(nullptr, [&](float v) { values.push_back(v); });
    Tap({540 - 200 + 100, 660});             // a quarter along the slider (the fill's parent is the slider)
    // The slider spans x 340..740, so the tap at 440 gives 0.25 x 10 = 2.5. The half goes up to 3;
    // rounding halves to even would give 2.
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);  // 2.5 rounded to a whole number
    // The fill follows the rounded value, 3 / 10, and not the pressed position of 0.25.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.3f);
    slider->setValue(42.0f);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // The second entry is the clamped 10, not the 42 that was asked for.
    EXPECT_EQ(values, (std::vector<float>{3.0f, 10.0f}));
}

TEST_F(UiWidgetsTest, ScrollPositionMapsToTheContentAndMayLeaveZeroToOne) {
    RectTransform* view = MakeRect("View", nullptr, {0, 0}, {400, 400});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view->gameObject(), {0, 0}, {400, 1400});
    content->setPivot({0.5f, 1.0f});
    scroll->setContent(content);
    scroll->setMovementType(ScrollRect::MovementType::Unrestricted);
    std::vector<Vector2> seen;
    scroll->onValueChanged().AddListener(nullptr, [&](Vector2 p) { seen.push_back(p); });

    scroll->setVerticalNormalizedPosition(1.0f);  // top of the content at the top of the view
    // The pivot is on the content's top edge and the position counts from the view's centre, so
    // aligning the tops means half the view's height, 200.
    EXPECT_NEAR(content->anchoredPosition().y, 200.0f, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    scroll->setVerticalNormalizedPosition(0.0f);
    // The content is 1000 taller than the view, so going from 1 to 0 moves it up by 1000, from 200
    // to 1200.
    EXPECT_NEAR(content->anchoredPosition().y, 1200.0f, 0.01f);
    scroll->setVerticalNormalizedPosition(1.63f);  // above the top, kept as set
    StepFrames(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.63f, 1e-4f);
    // One notification for each of the three setter calls; the frame in between added none. The
    // count is taken before clamping starts to move the content.
    EXPECT_EQ(seen.size(), 3u);

    // Clamped movement pulls an out-of-range position back at the next late update.
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    StepFrames(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
}

}  // namespace
