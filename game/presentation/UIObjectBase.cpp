/*
 * Turns enabling and disabling a panel into its show and hide moves, with the blocker fades, slide
 * sounds and events that go along. Awake prepares the four moves and sets the hidden pose,
 * OnEnable and OnDisable start a move, and the completion actions lead to OnOpenEvent and
 * OnCloseEvent. The active panel sits in one slot shared by all panels: opening fills it, and the
 * end of the hide move empties it.
 */
#include "game/presentation/UIObjectBase.h"

#include "engine/core/Runtime.h"
#include "engine/sprite/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/MainController.h"
#include "game/presentation/UICentralize.h"

namespace {
constexpr float kBlockerFade = 0.3f;

// The slot is registered for the runtime's static reset on first use. The reset lambda calls
// ActiveSlot again, which is allowed because it runs later and not during this initialisation.
engine::Ref<UIObjectBase>& ActiveSlot() {
    static engine::Ref<UIObjectBase> slot;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { ActiveSlot().reset(); });
        return true;
    }();
    (void)registered;
    return slot;
}
}  // namespace

UIObjectBase* UIObjectBase::activeUI() {
    return ActiveSlot().get();
}
void UIObjectBase::setActiveUI(UIObjectBase* panel) {
    ActiveSlot() = engine::Ref<UIObjectBase>(panel);
}

// Falls back to the panel's own object. Callers compare the result with gameObject(), so a panel
// without a separate container never deactivates itself.
engine::GameObject* UIObjectBase::Container() const {
    engine::GameObject* c = container.get();
    return c ? c : gameObject();
}

void UIObjectBase::Awake() {
    engine::GameObject* c = container.get();
    if (c && c != gameObject() && centralizeUI)
        gameObject()->AddComponent<UICentralize>()->Init(c->transform());
    if (!c) container = engine::Ref<engine::GameObject>(gameObject());
    // Searches direct children and stops at the first one named "Blocker"; if that child has no
    // Image, the reference stays null and ShowBlocker skips it.
    if (!blockerUGUI) {
        for (engine::Transform* child : transform()->children())
            if (child->gameObject()->name() == "Blocker") {
                blockerUGUI = engine::Ref<engine::Image>(child->gameObject()->GetComponent<engine::Image>());
                break;
            }
    }
    // The two arrays pair by index, and the command texts must match those that OnExecuteUI
    // compares.
    UIShowHide* moves[] = {&showUI, &hideUI, &overlayUI, &unoverlayUI};
    const char* commands[] = {"show", "hide", "overlay", "unoverlay"};
    for (int i = 0; i < 4; ++i) {
        moves[i]->target = container;
        moves[i]->command = commands[i];
        moves[i]->completionOwner = engine::Ref<engine::Object>(this);
    }
    showUI.onCompleteAction = [this] { OnOpenEvent(); };
    hideUI.onCompleteAction = [this] { OnCloseEvent(); };

    // No tween runs here, so the end of the hide move is called by hand. That also raises onClose
    // once at creation.
    hideUI.executeStatic();
    OnCloseEvent();
    unoverlayOnClose = false;

    if (auto* s = blocker.get()) s->setAlpha(0.0f);
    if (auto* i = blockerUGUI.get()) i->setAlpha(0.0f);
    if (auto* g = blockerCanvasGroup.get()) g->setAlpha(0.0f);
    if (auto* rt = GetComponent<engine::RectTransform>()) rt->setAnchoredPosition3D({0.0f, 0.0f, 0.0f});
    // Must come last: the OnDisable it leads to sets initiated, and from then on enabling really
    // opens the panel.
    setEnabled(false);
}

void UIObjectBase::Hook(bool on) {
    for (UIShowHide* m : {&hideUI, &showUI, &overlayUI, &unoverlayUI}) {
        // Removing before adding keeps one listener per move, even after two Hook(true) calls in a
        // row.
        m->onExecute.RemoveListener(this, &UIObjectBase::OnExecuteUI);
        if (on) m->onExecute.AddListener(this, &UIObjectBase::OnExecuteUI);
    }
}

void UIObjectBase::OnEnable() {
    if (!initiated) return;
    // Hooked before the move starts, or OnExecuteUI would miss the show command and its sound.
    // OnDisable unhooks last for the same reason.
    Hook(true);
    showUI.execute();
    if (engine::GameObject* c = Container(); c != gameObject()) c->SetActive(true);
    ShowBlocker(true);
    if (canSetAsActive) setActiveUI(this);
}

void UIObjectBase::OnDisable() {
    if (!initiated) {
        initiated = true;
        return;
    }
    if (unoverlayOnClose)
        unoverlayUI.execute();
    else
        hideUI.execute();
    // The flag serves one closing; the next one uses the hide move again unless it is set anew.
    unoverlayOnClose = false;
    onDisable.Invoke();
    ShowBlocker(false);
    Hook(false);
}

void UIObjectBase::OnOpenEvent() {
    onOpen.Invoke();
}

void UIObjectBase::OnCloseEvent() {
    if (engine::GameObject* c = Container(); c != gameObject()) c->SetActive(false);
    onClose.Invoke();
    // If another panel became active while this one was sliding out, the slot is that panel's and
    // stays as it is.
    if (activeUI() == this) setActiveUI(nullptr);
}

void UIObjectBase::OnExecuteUI(std::string command) {
    if (command.empty() || !playUIShowHideAudio) return;
    const char* sound = nullptr;
    if (command == "show" || command == "unoverlay") sound = "ui_slide_in";
    if (command == "hide" || command == "overlay") sound = "ui_slide_out";
    if (!sound) return;
    if (MainController* mc = MainController::Instance()) mc->PlayAudio(sound, true);
}

void UIObjectBase::ShowBlocker(bool show) {
    if (engine::SpriteRenderer* s = blocker.get()) {
        engine::Tweens::Kill(engine::TweenId{std::string("blocker")});
        engine::Ref<engine::SpriteRenderer> ref(s);
        // The sprite fades between fixed ends: with blockerAlpha 0.5, showing runs from 0 to 0.5
        // and hiding from 0.5 to 0.
        const float from = show ? 0.0f : blockerAlpha;
        const float to = show ? blockerAlpha : 0.0f;
        engine::Tweens::Value(this, from, to, kBlockerFade,
                              [ref](float a) {
                                  if (ref) ref->setAlpha(a);
                              })
            .SetId("blocker")
            .SetUnscaled();
    }
    if (engine::Image* img = blockerUGUI.get()) {
        // Ends a fade-out still under way, whose completion would otherwise switch off the image
        // of a panel that has just reopened.
        engine::Tweens::KillTarget(img);
        engine::Ref<engine::Image> ref(img);
        if (show) img->gameObject()->SetActive(true);
        engine::Tween t = engine::Tweens::Fade(img, show ? blockerAlpha : 0.0f, kBlockerFade);
        t.SetUnscaled();
        if (!show)
            t.OnComplete(img, [ref] {
                if (ref) ref->gameObject()->SetActive(false);
            });
    }
    if (engine::CanvasGroup* g = blockerCanvasGroup.get()) {
        engine::Tweens::KillTarget(g);
        engine::Ref<engine::CanvasGroup> ref(g);
        if (show) g->gameObject()->SetActive(true);
        // The group goes to full 1; blockerAlpha applies to the sprite and the image.
        engine::Tween t = engine::Tweens::Fade(g, show ? 1.0f : 0.0f, kBlockerFade);
        t.SetUnscaled();
        if (!show)
            t.OnComplete(g, [ref] {
                if (ref) ref->gameObject()->SetActive(false);
            });
    }
}

// The shift is relative, so the layering inside the panel is kept: orders 2 and 5 become 12 and 15
// with order 10. Calls add up, and -10 undoes this one.
void UIObjectBase::AddOrder(int order) {
    for (engine::SpriteRenderer* s : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        s->setSortingOrder(s->sortingOrder() + order);
    for (engine::TextMesh* t : gameObject()->GetComponentsInChildren<engine::TextMesh>(true))
        t->setSortingOrder(t->sortingOrder() + order);
}
