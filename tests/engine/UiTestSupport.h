#pragma once
// A headless screen of 1080 x 1920 with one root canvas at scale 1, so canvas units are pixels
// and the canvas centre is (540, 960); helpers to make rectangles and to tap the screen.
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace ui_test {

/// Records every pointer event it hears as "<object>.<event>".
class PointerProbe : public engine::Behaviour,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
  public:
    std::vector<std::string>* log = nullptr;
    bool lastUpWasDrag = false;
    bool lastUpInside = false;
    void OnPointerEnter(engine::PointerEventData&) override { Rec("Enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Rec("Exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Rec("Down"); }
    void OnPointerUp(engine::PointerEventData& e) override {
        lastUpWasDrag = e.dragging;
        lastUpInside = e.pointerInside;
        Rec("Up");
    }
    void OnPointerClick(engine::PointerEventData&) override { Rec("Click"); }
    void Rec(const char* what) {
        if (log) log->push_back(gameObject()->name() + "." + what);
    }
};

class UiFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvasGo = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas = canvasGo->AddComponent<engine::Canvas>();
        canvasGo->AddComponent<engine::CanvasScaler>();
    }

    /// A rectangle centred at `pos` (canvas units from the parent's centre) of `size`.
    engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                    engine::Vector2 size) {
        auto* g = engine::GameObject::CreateWith<engine::RectTransform>(name, parent ? parent : canvasGo);
        auto* rt = static_cast<engine::RectTransform*>(g->transform());
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }
    /// A rectangle with an image, which makes it a raycast target.
    engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                             engine::Vector2 size) {
        return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<engine::Image>();
    }
    void Pointer(engine::PointerAction a, engine::Vector2 screen) {
        engine::Input::state().InjectPointer(a, screen);
    }
    /// Presses and releases at a screen point in one frame.
    void Tap(engine::Vector2 screen) {
        Pointer(engine::PointerAction::Down, screen);
        Pointer(engine::PointerAction::Up, screen);
        StepFrames(1);
    }

    engine::GameObject* canvasGo = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace ui_test
