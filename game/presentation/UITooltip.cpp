/*
 * Sizes and places two kinds of text bubble, keeping those with a top or bottom arrow inside the
 * screen's width. UITooltip is pooled: a disabled one counts as free, GetTooltip hands it out or
 * clones the first, and Display fills and enables it. The pointing variants then move its
 * container away from the target by the arrow and half the bubble. UITooltipChild works in steps:
 * Display stores the arrow side and final position, ShowByScale pops the bubble from them, and
 * BounceContent waits for that pop to end.
 */
#include "game/presentation/UITooltip.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "game/frame/InitController.h"

namespace {
constexpr float kBob = 25.0f;
constexpr float kBobTime = 0.5f;
constexpr float kPopTime = 0.2f;

// The registry exists from the first tooltip's creation until any tooltip is destroyed.
std::unique_ptr<std::vector<engine::Ref<UITooltip>>>& Registry() {
    static std::unique_ptr<std::vector<engine::Ref<UITooltip>>> list;
    // The static initialiser runs once, so the reset hook is registered a single time however
    // often the registry is asked for.
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { Registry().reset(); });
        return true;
    }();
    (void)registered;
    return list;
}

float ScreenWidth() {
    // A width of zero or less from the controller counts as unknown, and the screen service is
    // asked instead.
    if (InitController* init = InitController::Instance()) {
        const float w = init->CurrentScreenSize().x;
        if (w > 0.0f) return w;
    }
    return engine::ScreenService::Get().size().x;
}

engine::RectTransform* RectOf(engine::Component* c) {
    // Gives null both for a null component and for a transform that is not a rectangle, so callers
    // need one test.
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

// A bubble drawn above its neighbours: its own canvas with its own sorting.
void SortAbove(engine::GameObject* go) {
    auto* canvas = go->GetComponent<engine::Canvas>();
    // A canvas left by an earlier call is reused, so repeated displays add no second one.
    if (!canvas) canvas = go->AddComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingLayerName("UGUI");
    canvas->setSortingOrder(10);
}

// Activates only the arrow of index dir (1 top .. 4 right) and puts it on that side.
void PlaceArrows(const engine::Ref<engine::Image> (&arrows)[4], int dir, float width, float height) {
    // The order must match the arrow arrays the callers build: top, bottom, left, right. A bubble
    // of 200 by 80 puts them at (0, 40), (0, -40), (-100, 0) and (100, 0).
    const engine::Vector2 places[4] = {
        {0.0f, height / 2.0f}, {0.0f, -height / 2.0f}, {-width / 2.0f, 0.0f}, {width / 2.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        engine::Image* arrow = arrows[i].get();
        if (!arrow) continue;
        const bool on = i + 1 == dir;
        arrow->gameObject()->SetActive(on);
        if (!on) continue;
        if (auto* rt = RectOf(arrow)) rt->setAnchoredPosition(places[i]);
    }
}
}  // namespace

// ---- UITooltip ----

std::vector<UITooltip*> UITooltip::Registered() {
    std::vector<UITooltip*> out;
    if (auto& list = Registry())
        for (auto& t : *list)
            if (UITooltip* p = t.get()) out.push_back(p);
    return out;
}

// Nothing is reserved here: the tooltip stays free until Display enables it, so fetch and display
// belong together. Returns null when no tooltip is registered or alive. The leftover canvas is
// destroyed immediately, so that SortAbove cannot pick up one that is about to vanish.
UITooltip* UITooltip::GetTooltip() {
    auto& list = Registry();
    if (!list) return nullptr;
    UITooltip* found = nullptr;
    UITooltip* first = nullptr;
    for (auto& ref : *list) {
        UITooltip* t = ref.get();
        if (!t) continue;
        if (!first) first = t;
        if (!t->enabled()) {
            found = t;
            break;
        }
    }
    if (!found) {
        if (!first) return nullptr;
        engine::Transform* home = first->transform()->parent();
        found = engine::Instantiate(first, home ? home->gameObject() : nullptr);
        if (!found) return nullptr;
        found->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        // The source of the clone was in use and therefore enabled; the clone must start disabled
        // to count as free until it is displayed.
        found->setEnabled(false);
    }
    // A tooltip that was shown above its neighbours goes back to the shared canvas.
    if (auto* canvas = found->GetComponent<engine::Canvas>()) engine::Object::DestroyImmediate(canvas);
    return found;
}

void UITooltip::Awake() {
    auto& list = Registry();
    if (!list) list = std::make_unique<std::vector<engine::Ref<UITooltip>>>();
    list->emplace_back(this);
    // The first parent is remembered as home, where Display and OnDisable return the tooltip. It
    // stays empty if that parent is no rectangle, and then the return is skipped.
    if (engine::Transform* p = transform()->parent())
        parentORI = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(p));
    UIObjectBase::Awake();
}

void UITooltip::OnEnable() {
    if (auto* c = tooltipMainContainer.get()) c->gameObject()->SetActive(true);
    UIObjectBase::OnEnable();
}

void UITooltip::OnDisable() {
    if (auto* c = tooltipMainContainer.get()) c->gameObject()->SetActive(false);
    UIObjectBase::OnDisable();
    InitController* init = InitController::Instance();
    // Outside the game state the container is still hidden, but its tweens and the tooltip's
    // parent are left alone.
    if (!init || !init->isGameState()) return;
    if (auto* c = tooltipMainContainer.get()) engine::Tweens::KillTarget(c);
    if (auto* home = parentORI.get()) transform()->SetParent(home);
}

void UITooltip::OnDestroy() {
    Registry().reset();
}

void UITooltip::Display(const std::string& text, engine::Vector3 position, DisplayDir dir,
                        engine::Transform* parent, bool showBelow) {
    auto* self = RectOf(this);
    if (!self) {
        engine::Log::Warningf("UITooltip '{}' has no rectangle; not shown.", gameObject()->name());
        return;
    }
    // The position is expressed in the given parent's space, so the tooltip moves there to take it
    // and then goes home.
    if (parent) {
        transform()->SetParent(parent);
        self->setAnchoredPosition3D(position);
        if (auto* home = parentORI.get()) transform()->SetParent(home);
    }
    // Read after the return home, because the edge test below needs x as measured there.
    const float x = self->anchoredPosition().x;

    engine::Text* label = content.get();
    if (label) label->setText(text);
    const float width = (label ? label->preferredWidth() : 0.0f) + 2.0f * margin.x;
    const float height = (label ? label->preferredHeight() : 0.0f) + 2.0f * margin.y;

    float shift = 0.0f;
    // Here x runs from 0 at the left edge. With a screen of 1080, width 300 and padding 20, half
    // is 170: x = 100 gives a shift of 70, and x = 1000 gives 910 - 1000 = -90. The label and
    // background take the shift while the arrow stays on the target.
    if (dir == DisplayDir::top || dir == DisplayDir::bottom) {
        const float half = width / 2.0f + padding;
        const float screenWidth = ScreenWidth();
        if (x < half)
            shift = half - x;
        else if (x > screenWidth - half)
            shift = screenWidth - half - x;
    }
    if (auto* rt = RectOf(label)) rt->setLocalPosition({shift, rt->localPosition().y, rt->localPosition().z});
    if (auto* rt = RectOf(background.get())) {
        rt->setSizeDelta({width, height});
        rt->setLocalPosition({shift, rt->localPosition().y, rt->localPosition().z});
    }
    if (showBelow) SortAbove(gameObject());
    const engine::Ref<engine::Image> arrows[4] = {arrowTop, arrowBottom, arrowLeft, arrowRight};
    PlaceArrows(arrows, static_cast<int>(dir), width, height);
    // Enabling comes last: OnEnable shows the finished container, and GetTooltip now treats this
    // tooltip as taken.
    setEnabled(true);
}

void UITooltip::PlaceContainer(engine::Vector2 local, bool tween, bool vertical, float bob) {
    engine::RectTransform* c = tooltipMainContainer.get();
    if (!c) return;
    // The bobbing loop has no end, so one left from an earlier display would go on moving the
    // container away from its new place.
    engine::Tweens::KillTarget(c);
    c->setLocalPosition({local.x, local.y, c->localPosition().z});
    if (!tween) return;
    if (vertical)
        engine::Tweens::LocalMoveY(c, local.y + bob, kBobTime).SetLoops(-1, engine::LoopType::Yoyo);
    else
        engine::Tweens::LocalMoveX(c, local.x + bob, kBobTime).SetLoops(-1, engine::LoopType::Yoyo);
}

void UITooltip::DisplayNoArrow(const std::string& text, engine::Vector3 position, engine::Transform* parent) {
    Display(text, position, DisplayDir::none, parent, false);
    if (engine::RectTransform* c = tooltipMainContainer.get()) {
        engine::Vector3 p = c->localPosition();
        // Takes back the vertical offset that an earlier upward or downward pointing display gave
        // the container.
        c->setLocalPosition({p.x, 0.0f, p.z});
    }
}

void UITooltip::DisplayPointUp(const std::string& text, engine::Vector3 position, engine::Transform* parent,
                               bool tween) {
    Display(text, position, DisplayDir::top, parent, false);
    // Must follow Display, which sets the background's size. Height 80 and arrowSize 20 put the
    // container at y = -60, bobbing down to -85 and back.
    const float b = background ? background->rectTransform()->sizeDelta().y : 0.0f;
    PlaceContainer({0.0f, -(b / 2.0f) - arrowSize}, tween, true, -kBob);
}

void UITooltip::DisplayPointDown(const std::string& text, engine::Vector3 position, engine::Transform* parent,
                                 bool tween, bool showBelow) {
    Display(text, position, DisplayDir::bottom, parent, showBelow);
    // The mirror of pointing up: the same sizes give y = 60, bobbing up to 85.
    const float b = background ? background->rectTransform()->sizeDelta().y : 0.0f;
    PlaceContainer({0.0f, arrowSize + b / 2.0f}, tween, true, kBob);
}

void UITooltip::DisplayPointLeft(const std::string& text, engine::Vector3 position, engine::Transform* parent,
                                 bool tween) {
    Display(text, position, DisplayDir::left, parent, false);
    // Sideways the width counts: width 200 and arrowSize 20 give x = 120, bobbing out to 145.
    const float w = background ? background->rectTransform()->sizeDelta().x : 0.0f;
    PlaceContainer({arrowSize + w / 2.0f, 0.0f}, tween, false, kBob);
}

void UITooltip::DisplayPointRight(const std::string& text, engine::Vector3 position,
                                  engine::Transform* parent, bool tween) {
    Display(text, position, DisplayDir::right, parent, false);
    // The same sizes give x = -120, bobbing out to -145.
    const float w = background ? background->rectTransform()->sizeDelta().x : 0.0f;
    PlaceContainer({-(arrowSize + w / 2.0f), 0.0f}, tween, false, -kBob);
}

// ---- UITooltipChild ----

void UITooltipChild::Display(const std::string& text, engine::Vector3 position, DisplayDir dir,
                             bool showBelow) {
    isBouncing = false;
    arrowDirection = dir;
    engine::Text* l = label.get();
    if (l) l->setText(text);
    float width = 2.0f * margin.x;
    float height = 2.0f * margin.y;
    if (l) {
        // Long text cannot widen the bubble past the label's own rectangle: preferred 500,
        // rectangle 320 and a margin of 15 give 350.
        width += std::min(l->preferredWidth(), l->rectTransform()->rect().width);
        height += l->preferredHeight();
    }

    float shift = 0.0f;
    if (dir == DisplayDir::TOP || dir == DisplayDir::BOTTOM) {
        // Unlike in UITooltip, x is 0 at the middle of the screen. With a screen of 1080 the edges
        // are -540 and 540; x = 500, width 200 and PADDING 10 reach 610, so the shift is -70.
        const float half = ScreenWidth() / 2.0f;
        const float left = position.x - (width / 2.0f + PADDING);
        const float right = position.x + (width / 2.0f + PADDING);
        if (left < -half)
            shift = -half - left;
        else if (right > half)
            shift = half - right;
    }
    engine::RectTransform* bubble = content.get();
    if (bubble) bubble->setSizeDelta({width, height});
    if (auto* rt = RectOf(l)) rt->setAnchoredPosition({shift, rt->anchoredPosition().y});
    if (auto* rt = RectOf(background.get())) {
        rt->setAnchoredPosition({shift, rt->anchoredPosition().y});
        // Sized as a rectangle, whatever its anchors: a background stretched over the bubble
        // would otherwise grow by the bubble's size again and hang off the screen.
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    }
    if (showBelow) SortAbove(gameObject());
    if (dir != DisplayDir::NONE) {
        const engine::Ref<engine::Image> arrows[4] = {arrowTop, arrowBottom, arrowLeft, arrowRight};
        PlaceArrows(arrows, static_cast<int>(dir), width, height);
    }
    // Kept because ShowByScale changes the pivot and then has to set the position again; z is
    // flattened to 0.
    finalPosition = {position.x, position.y, 0.0f};
    if (bubble) bubble->setLocalPosition(finalPosition);
}

void UITooltipChild::ShowByScale(bool show, bool tween) {
    engine::RectTransform* bubble = content.get();
    if (!bubble) {
        showed = show;
        return;
    }
    if (tween) {
        // The start scale is forced only when the state changes, so showing a bubble that is
        // already shown does not make it collapse first.
        if (show && !showed) bubble->setLocalScale({0.0f, 0.0f, 0.0f});
        if (!show && showed) bubble->setLocalScale({1.0f, 1.0f, 1.0f});
        if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
        if (show) {
            // The pivot goes to the arrow's side, which holds that edge still while the bubble
            // grows: for TOP, (0.5, 1) fixes the top edge. Without an arrow it grows from its
            // centre.
            engine::Vector2 pivot{0.5f, 0.5f};
            switch (arrowDirection) {
                case DisplayDir::TOP:
                    pivot = {0.5f, 1.0f};
                    break;
                case DisplayDir::BOTTOM:
                    pivot = {0.5f, 0.0f};
                    break;
                case DisplayDir::LEFT:
                    pivot = {0.0f, 0.5f};
                    break;
                case DisplayDir::RIGHT:
                    pivot = {1.0f, 0.5f};
                    break;
                case DisplayDir::NONE:
                    break;
            }
            bubble->setPivot(pivot);
            bubble->setLocalPosition(finalPosition);
        }
        // A pop still running in the other direction would fight the new one over the scale.
        scaleTween.Kill();
        const float to = show ? 1.0f : 0.0f;
        scaleTween = engine::Tweens::Scale(bubble, engine::Vector3{to, to, to}, kPopTime);
    } else {
        const float to = show ? 1.0f : 0.0f;
        bubble->setLocalScale({to, to, to});
    }
    showed = show;
}

void UITooltipChild::BounceContent(float offset) {
    // The bounce waits for a running pop; until it begins, isBouncing stays false.
    if (scaleTween.IsPlaying()) {
        engine::Ref<UITooltipChild> self(this);
        scaleTween.OnComplete(this, [self, offset] {
            if (UITooltipChild* c = self.get()) c->StartBounce(offset);
        });
        return;
    }
    StartBounce(offset);
}

void UITooltipChild::StartBounce(float offset) {
    engine::RectTransform* bubble = content.get();
    if (!bubble) return;
    isBouncing = true;
    // The offset counts from the current height: y = 100 and offset 25 swing between 100 and 125,
    // half a second each way, until killed.
    bounceTween = engine::Tweens::LocalMoveY(bubble, bubble->localPosition().y + offset, kBobTime)
                      .SetLoops(-1, engine::LoopType::Yoyo);
}

void UITooltipChild::KillBounce() {
    isBouncing = false;
    // This stops the pop as well as the bounce. The bubble stays at the height it had reached
    // until Display or a tweened show puts it back at finalPosition. The two handles are killed
    // separately, which also covers a bubble that is gone.
    if (auto* bubble = content.get()) engine::Tweens::KillTarget(bubble);
    scaleTween.Kill();
    bounceTween.Kill();
}

void UITooltipChild::OnDisable() {
    KillBounce();
    // Makes the next tweened show start from scale zero again.
    showed = false;
}

void UITooltipChild::OnDestroy() {
    KillBounce();
}
