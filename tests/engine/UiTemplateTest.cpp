// UI objects built from a template: rectangle, graphic and control fields survive the load and
// the copy, and references inside the template point into each copy.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/registry/Instantiate.h"
#include "engine/registry/Template.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Builds a button template from JSON text, instantiates it twice under the fixture's canvas and
// inspects the second copy. Two copies are needed so that a reference left pointing at the
// template or at the sibling copy shows up as a wrong pointer. A final tap then shows that the
// copy also works as a live control.
class UiTemplateTest : public ui_test::UiFixture {};

TEST_F(UiTemplateTest, ButtonTemplateCopiesCarryTheirFieldsAndInnerReferences) {
    const char* json = R"({
      "name": "OkButton",
      "transform": {"type": "RectTransform", "sizeDelta": {"x": 300, "y": 120},
                    "anchoredPosition": {"x": 0, "y": -200}},
      "components": [
        {"type": "Image", "fields": {"color": {"r": 1, "g": 0.5, "b": 0, "a": 1}, "sprite": "Assets/SCResources/Sprites/UI/btn"}},
        {"type": "Button", "fields": {"interactable": true, "targetGraphic": "."}}
      ],
      "children": [
        {"name": "Label", "transform": {"type": "RectTransform", "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                         "sizeDelta": {"x": 0, "y": 0}},
         "components": [{"type": "Text", "fields": {"text": "OK", "fontSize": 40, "alignment": 4, "raycastTarget": false}}]}
      ]
    })";
    std::string error;
    GameObject* tmpl = BuildTemplateFromText(json, "test", &error);
    ASSERT_NE(tmpl, nullptr) << error;

    GameObject* a = Instantiate(tmpl, canvasGo);
    GameObject* b = Instantiate(tmpl, canvasGo);
    ASSERT_TRUE(a && b);
    // A checked cast, because the transform's type comes from the JSON and is itself under test.
    auto* rt = dynamic_cast<RectTransform*>(b->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->rect().size(), Vector2(300, 120));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, -200));
    auto* img = b->GetComponent<Image>();
    EXPECT_EQ(img->color(), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(img->spriteKey(), "Assets/SCResources/Sprites/UI/btn");
    auto* button = b->GetComponent<Button>();
    // The template writes this reference as ".", the button's own object, which has to resolve to
    // the Image beside the Button.
    EXPECT_EQ(button->targetGraphic(), img);  // remapped into this copy, not the template or the other copy
    auto* label = b->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->text(), "OK");
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    // The label has a zero sizeDelta and anchors on opposite corners, so its size comes entirely
    // from its parent in the copy.
    EXPECT_EQ(label->rectTransform()->rect().size(), Vector2(300, 120));

    int clicks = 0;
    button->onClick().AddListener(nullptr, [&] { ++clicks; });
    // Both copies sit at the same place, 200 below the canvas centre. The listener is on the
    // second one only, so the count also proves which copy took the press.
    Tap({540, 960 - 200});  // the later copy lies on top
    EXPECT_EQ(clicks, 1);
}

}  // namespace
