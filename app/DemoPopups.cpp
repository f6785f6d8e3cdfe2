// A developer scene for the popup frame: a placeholder settings popup opens, a confirmation slides
// in over it with the dim behind, the back key steps back through the queue, "Yes" plays the fade
// curtain, and a row of buttons shows the pressed, disabled and selected looks. The confirmation,
// the manager, the curtain and the blocker are the bundle's own templates; only the settings
// popup is a stand-in made here.
#include "app/DemoPopups.h"

#include <memory>
#include <vector>

#include "app/DemoScenes.h"
#include "engine/assets/Bundle.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/registry/Template.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/presentation/BaseTweenAction.h"
#include "game/presentation/ButtonEventExtension.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIScreenFade.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Paths such as "ScreenFade.template" are appended straight to this prefix, so it has to keep its
// closing slash.
constexpr const char* kUi = "Assets/SCResources/Prefabs/UI/";

// The object is created with a RectTransform as its transform, which is what makes the downcast
// valid. The anchors keep their defaults, and position and size are measured against them.
RectTransform* Rect(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return rt;
}

// With the anchors on the parent's corners, the size delta is added to the parent's own size, so
// zero makes the two rectangles equal at any resolution. The position is left alone; both callers
// create the rectangle at zero offset first, and another offset would shift the filled area.
void Stretch(RectTransform* rt) {
    rt->setAnchorMin({0.0f, 0.0f});
    rt->setAnchorMax({1.0f, 1.0f});
    rt->setSizeDelta({0.0f, 0.0f});
}

// The text sits on a child that fills the parent, so one helper serves both the buttons and the
// heading, and the text is centred whatever the parent's size.
engine::Text* Caption(GameObject* parent, const char* s, int size, Color c) {
    RectTransform* rt = Rect("Label", parent, {0.0f, 0.0f}, {0.0f, 0.0f});
    Stretch(rt);
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->setText(s);
    t->setFontSize(size);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    t->setColor(c);
    // The label covers its whole button, so it is taken out of hit testing to leave pointer hits
    // to the button's image.
    t->setRaycastTarget(false);
    return t;
}

/// A button with the trigger and one visual that changes colour and scale per state.
ButtonEventExtensionTrigger* LookButton(const char* name, GameObject* parent, Vector2 pos, const char* label,
                                        Color idle) {
    RectTransform* rt = Rect(name, parent, pos, {300.0f, 120.0f});
    GameObject* g = rt->gameObject();
    g->AddComponent<engine::Image>()->setColor(idle);
    g->AddComponent<engine::Button>();
    auto* look = g->AddComponent<ButtonEventExtension>();
    look->changeColor = look->changeScale = true;
    look->idleColor = idle;
    // Each colour channel drops to 60 percent while the alpha is fixed at 1. An idle colour of
    // 0.78, 0.30, 0.24 becomes 0.468, 0.18, 0.144.
    look->downColor = {idle.r * 0.6f, idle.g * 0.6f, idle.b * 0.6f, 1.0f};
    look->pressedColor = {1.0f, 0.85f, 0.3f, 1.0f};
    look->downScale = {0.9f, 0.9f, 1.0f};
    look->pressedScale = {1.1f, 1.1f, 1.0f};
    auto* trigger = g->AddComponent<ButtonEventExtensionTrigger>();
    Caption(g, label, 44, {1.0f, 1.0f, 1.0f, 1.0f});
    return trigger;
}

/// Drives the demo: registers the popups, opens them in turn and steps back on the back key.
class PopupDemo : public engine::Behaviour {
  public:
    // Stays empty when the manager template fails to load. The methods that use it check for that,
    // so the scene then shows only its static parts.
    engine::Ref<PopupManager> manager;
    // The root built from the settings text. Tour hands its animator to the manager, and the
    // buttons are bound later on the registered panel, not on this object.
    engine::Ref<GameObject> settingsTemplate;
    // The order carries meaning: Tour puts the first into the pressed look, disables the second
    // and selects the third.
    std::vector<ButtonEventExtensionTrigger*> looks;

    // The builder fills in the manager and the settings template after adding this component, so
    // Tour depends on Start running later than AddComponent.
    void Start() override { StartRoutine(Tour(this)); }

    void Update() override {
        PopupManager* pm = manager.get();
        if (!pm || !engine::Input::GetKeyDown(engine::Key::Back)) return;
        // A press during a popup's tween is dropped, not remembered, so the queue is not stepped
        // while a popup is still moving.
        if (pm->AnyPopupTweening()) return;
        // With no popup left to step back from, the back key leaves the program.
        if (!pm->AnyPopupInQueue()) {
            engine::Application::Quit();
            return;
        }
        // The flag is up only for the length of this call, which lets the manager tell a back key
        // step from the same call made in Answered. Leaving it set would mark later steps as back
        // key steps too.
        pm->escapeClicked = true;
        pm->OpenPreviousPopup(true, false);
        pm->escapeClicked = false;
    }

    // Reached from Tour shortly after the start and again from each click on "Ask", so it has to
    // cope with being run repeatedly on the same dialog.
    void OpenConfirmation() {
        PopupManager* pm = manager.get();
        if (!pm) return;
        pm->OpenPopup("Confirmation");
        // Looked up only after the popup has been opened. Without an instance the method ends
        // here, with no texts set and no listener added.
        UIConfirmation* dialog = UIConfirmation::Instance();
        if (!dialog) return;
        if (auto* t = dialog->title.get()) t->setText("Leave the town?");
        if (auto* t = dialog->desc.get()) t->setText("Yes plays the curtain; No or the back key steps back.");
        // Removing first keeps a single registration. The back key path in Update does not take
        // the listener off, so opening, stepping back and opening again would otherwise make one
        // choice call Answered twice.
        dialog->choiceSelected.RemoveListener(this, &PopupDemo::Answered);
        dialog->choiceSelected.AddListener(this, &PopupDemo::Answered);
    }

    // Runs once per opened dialog: it unhooks itself, steps back to the popup beneath and only
    // then starts the curtain. Choice 1 is "Yes"; other values just step back.
    void Answered(int choice) {
        if (UIConfirmation* dialog = UIConfirmation::Instance())
            dialog->choiceSelected.RemoveListener(this, &PopupDemo::Answered);
        if (PopupManager* pm = manager.get()) pm->OpenPreviousPopup(true, false);
        if (choice == 1) PlayCurtain();
    }

    // Two fades in a chain: up to 1, and once that completes, back to 0. At 0.6 for each, the
    // whole curtain takes about 1.2 seconds. The "Fade" button and a "Yes" both end up here.
    void PlayCurtain() {
        UIScreenFade* fade = UIScreenFade::Instance();
        if (!fade) return;
        // Done before the fade starts, so that the curtain lies over the popups already open.
        fade->SendToFront();
        // The completion callback runs later, when the curtain may have been destroyed. The
        // reference then tests as empty and the second fade is skipped, where a raw pointer would
        // dangle.
        engine::Ref<UIScreenFade> ref(fade);
        fade->Fade(1.0f, 0.6f, true).OnComplete(fade, [ref] {
            if (ref) ref->Fade(0.0f, 0.6f, true);
        });
    }

  private:
    /// Binds the stand-in's buttons on its registered instance.
    void Wire(PopupManager* pm) {
        // "Settings" must already be registered, because the returned panel is used directly. That
        // is why Tour calls this only after the popup array has been populated.
        engine::Transform* panel = pm->GetPopupPanel("Settings")->transform()->Find("Panel");
        engine::Ref<PopupDemo> self(this);
        // Buttons are found by their names under "Panel", so these strings must match the ones in
        // the settings text. A name that is not found is skipped silently and its button does
        // nothing.
        auto bind = [&](const char* name, void (PopupDemo::*fn)()) {
            engine::Transform* t = panel ? panel->Find(name) : nullptr;
            auto* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
            if (b)
                b->onClick().AddListener(this, [self, fn] {
                    if (self) (self.get()->*fn)();
                });
        };
        bind("Ask", &PopupDemo::OpenConfirmation);
        bind("Fade", &PopupDemo::PlayCurtain);
    }

    // Registers both popups, waits for the manager, binds the buttons, opens "Settings" and then
    // lays the confirmation over it. Without a manager it ends at once, so the three sample
    // buttons also keep their idle look.
    static engine::Routine Tour(PopupDemo* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        // The confirmation comes from the bundle; the settings stand-in is made in code.
        engine::Bundle* bundle = engine::Bundle::Current();
        // Held in a local across the wait below because the manager's list refers to an animator
        // inside this template. It is released only once the popup array has been populated.
        auto confirmation =
            bundle ? bundle->LoadTemplate(std::string(kUi) + "Popups/Confirmation.template") : nullptr;
        if (confirmation && confirmation->root())
            pm->popups.emplace_back(confirmation->root()->GetComponent<BasePopupAnimator>());
        else
            engine::Log::Error("Popups demo: the confirmation template cannot be loaded");
        // The settings popup is added separately, so it still opens when the confirmation template
        // is missing.
        if (GameObject* s = self->settingsTemplate.get())
            pm->popups.emplace_back(s->GetComponent<BasePopupAnimator>());
        // Binding and opening both look popups up by name, so neither can come before this has
        // finished.
        co_await pm->PopulatePopupArray();
        confirmation.reset();
        self->Wire(pm);
        pm->OpenPopup("Settings");
        // The size check protects the fixed indices below. The looks are set through the triggers,
        // without any pointer input.
        if (self->looks.size() == 3) {
            self->looks[0]->Down();
            self->looks[1]->setInteractable(false);
            self->looks[2]->Select();
        }
        // A short pause lets the settings popup appear first, so the confirmation is seen arriving
        // over it. Real time keeps the pause the same under a changed time scale.
        co_await engine::WaitForSecondsRealtime(0.25f);
        self->OpenConfirmation();
    }
};

/// The placeholder settings popup: a fade, a slide, a title and two buttons wired up once the
/// popup is registered.
constexpr const char* kSettings = R"({
  "name": "Settings", "layer": 5,
  "transform": {"type": "RectTransform", "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                "sizeDelta": {"x": 0, "y": 0}},
  "components": [{"type": "CanvasGroup"}, {"type": "TweenAlpha"}, {"type": "PopupAnimation"}],
  "children": [{
    "name": "Panel", "layer": 5,
    "transform": {"type": "RectTransform", "sizeDelta": {"x": 900, "y": 1200}},
    "components": [
      {"type": "Image", "fields": {"color": {"r": 0.2, "g": 0.26, "b": 0.4, "a": 1}}},
      {"type": "TweenPosition", "fields": {"hidePosition": {"x": 0, "y": -3000, "z": 0}}}],
    "children": [
      {"name": "Title", "layer": 5,
       "transform": {"type": "RectTransform", "sizeDelta": {"x": 800, "y": 120}, "anchoredPosition": {"x": 0, "y": 480}},
       "components": [{"type": "Text", "fields": {"text": "Settings", "fontSize": 72, "alignment": 4,
                       "color": {"r": 1, "g": 0.95, "b": 0.8, "a": 1}, "raycastTarget": false}}]},
      {"name": "Body", "layer": 5,
       "transform": {"type": "RectTransform", "sizeDelta": {"x": 800, "y": 400}, "anchoredPosition": {"x": 0, "y": 120}},
       "components": [{"type": "Text", "fields": {"text": "A stand-in settings popup.\nAsk opens a confirmation over it;\nFade plays the curtain.",
                       "fontSize": 44, "alignment": 4, "raycastTarget": false}}]},
      {"name": "Ask", "layer": 5,
       "transform": {"type": "RectTransform", "sizeDelta": {"x": 300, "y": 120}, "anchoredPosition": {"x": -180, "y": -350}},
       "components": [
         {"type": "Image", "fields": {"color": {"r": 0.3, "g": 0.62, "b": 0.32, "a": 1}}},
         {"type": "Button", "fields": {"targetGraphic": "."}},
         {"type": "ButtonEventExtensionTrigger"},
         {"type": "ButtonEventExtension", "fields": {"changeColor": true, "changeScale": true,
            "idleColor": {"r": 0.3, "g": 0.62, "b": 0.32, "a": 1}, "downColor": {"r": 0.18, "g": 0.37, "b": 0.19, "a": 1},
            "downScale": {"x": 0.9, "y": 0.9, "z": 1}}}],
       "children": [{"name": "Label", "layer": 5,
         "transform": {"type": "RectTransform", "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}},
         "components": [{"type": "Text", "fields": {"text": "Ask", "fontSize": 44, "alignment": 4, "raycastTarget": false}}]}]},
      {"name": "Fade", "layer": 5,
       "transform": {"type": "RectTransform", "sizeDelta": {"x": 300, "y": 120}, "anchoredPosition": {"x": 180, "y": -350}},
       "components": [
         {"type": "Image", "fields": {"color": {"r": 0.26, "g": 0.5, "b": 0.78, "a": 1}}},
         {"type": "Button", "fields": {"targetGraphic": "."}},
         {"type": "ButtonEventExtensionTrigger"},
         {"type": "ButtonEventExtension", "fields": {"changeColor": true, "changeScale": true,
            "idleColor": {"r": 0.26, "g": 0.5, "b": 0.78, "a": 1}, "downColor": {"r": 0.16, "g": 0.3, "b": 0.47, "a": 1},
            "downScale": {"x": 0.9, "y": 0.9, "z": 1}}}],
       "children": [{"name": "Label", "layer": 5,
         "transform": {"type": "RectTransform", "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}},
         "components": [{"type": "Text", "fields": {"text": "Fade", "fontSize": 44, "alignment": 4, "raycastTarget": false}}]}]}
    ]}]
})";

}  // namespace

void BuildPopupsDemo() {
    auto* canvasGo = GameObject::CreateWith<RectTransform>("DemoCanvas");
    canvasGo->setTag("MainCanvas");
    canvasGo->AddComponent<engine::Canvas>();
    canvasGo->AddComponent<engine::CanvasScaler>();
    // Created before the other children so that they are drawn over it.
    RectTransform* bg = Rect("Background", canvasGo, {0.0f, 0.0f}, {0.0f, 0.0f});
    Stretch(bg);
    bg->gameObject()->AddComponent<engine::Image>()->setColor({0.35f, 0.52f, 0.36f, 1.0f});
    auto* heading = Rect("Heading", canvasGo, {0.0f, 820.0f}, {1000.0f, 120.0f})->gameObject();
    Caption(heading, "Pressed, disabled, selected", 52, {1.0f, 1.0f, 1.0f, 1.0f});

    auto* demo = canvasGo->AddComponent<PopupDemo>();
    // Buttons 300 wide at a step of 340 leave gaps of 40. They reach from 620 to 740 in height,
    // and the heading above starts at 760.
    demo->looks = {
        LookButton("Pressed", canvasGo, {-340.0f, 680.0f}, "Pressed", {0.78f, 0.30f, 0.24f, 1.0f}),
        LookButton("Disabled", canvasGo, {0.0f, 680.0f}, "Disabled", {0.78f, 0.30f, 0.24f, 1.0f}),
        LookButton("Selected", canvasGo, {340.0f, 680.0f}, "Selected", {0.78f, 0.30f, 0.24f, 1.0f})};

    engine::Bundle* bundle = engine::Bundle::Current();
    // A template that cannot be loaded is logged and gives null, so the rest of the scene is still
    // built. The instances become children of the demo canvas.
    auto instantiate = [&](const char* path) -> GameObject* {
        auto t = bundle ? bundle->LoadTemplate(std::string(kUi) + path) : nullptr;
        if (!t || !t->root()) {
            engine::Log::Errorf("Popups demo: {} cannot be loaded", path);
            return nullptr;
        }
        return engine::Instantiate(t->root(), canvasGo);
    };
    GameObject* managerGo = instantiate("PopupManager.template");
    instantiate("ScreenFade.template");
    instantiate("BlockScreen.template");
    if (managerGo) {
        PopupManager* pm = managerGo->GetComponent<PopupManager>();
        // Has to happen before Tour runs, since Tour populates the array from what the manager
        // holds by then.
        pm->popupKeys.clear();  // the demo registers its own pair
        demo->manager = engine::Ref<PopupManager>(pm);
    }
    demo->settingsTemplate = engine::Ref<GameObject>(engine::BuildTemplateFromText(kSettings, "popups demo"));
}

}  // namespace app
