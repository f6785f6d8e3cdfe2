/*
 * Shows short messages from a pool of reusable objects. Each object joins the shared list in Awake
 * and puts itself away disabled; Spawn takes the first disabled one, fills it and enables it. It
 * then runs through Appear, Display and Disappear, each routine starting the next, until PutAway
 * disables it and so makes it available again.
 */
#include "game/presentation/FeedbackController.h"

#include <cctype>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/frame/MainController.h"

namespace {
// Seconds for one fade or one scale step; Appear has two scale steps and so lasts 0.3.
constexpr float kStep = 0.15f;

std::unique_ptr<std::vector<engine::Ref<FeedbackController>>>& Feedbacks() {
    static std::unique_ptr<std::vector<engine::Ref<FeedbackController>>> list;
    static const bool registered = [] {
        // Drops the list on a static reset, so entries from one runtime are not carried into the
        // next; Awake builds a new one when it finds none.
        engine::Runtime::RegisterStaticReset([] { Feedbacks().reset(); });
        return true;
    }();
    (void)registered;
    return list;
}

std::string Upper(std::string s) {
    // The cast matters because toupper is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void FadeLabel(engine::TextMesh* label, float from, float to, bool eased) {
    engine::Ref<engine::TextMesh> ref(label);
    engine::Color c = label->color();
    // Replaces the alpha of the colour passed to Spawn: a colour with alpha 0.5 starts at 0 and
    // still ends at 1.
    c.a = from;
    label->setColor(c);
    // The Ref is captured because the label may be gone before the tween ends.
    engine::Tween t = engine::Tweens::Value(label, from, to, kStep, [ref](float a) {
        if (!ref) return;
        engine::Color col = ref->color();
        col.a = a;
        ref->setColor(col);
    });
    if (eased) t.SetEase(engine::Ease::OutQuart);
}
}  // namespace

engine::TextMesh* FeedbackController::Label() {
    if (!triedLabel_) {
        // Set before the search, so a missing "Value" child is looked for only once and yields
        // null from then on.
        triedLabel_ = true;
        if (engine::Transform* value = transform()->Find("Value"))
            label = engine::Ref<engine::TextMesh>(value->gameObject()->GetComponent<engine::TextMesh>());
    }
    return label.get();
}

int FeedbackController::PoolSize() {
    auto& list = Feedbacks();
    return list ? static_cast<int>(list->size()) : 0;
}

void FeedbackController::Awake() {
    auto& list = Feedbacks();
    if (!list) list = std::make_unique<std::vector<engine::Ref<FeedbackController>>>();
    list->emplace_back(this);
    // Must be stored before PutAway, which reparents the object to it.
    parentOri = engine::Ref<engine::Transform>(transform()->parent());
    Label();
    setCurState(State::Disappear);
    PutAway();
}

void FeedbackController::OnDestroy() {
    Feedbacks().reset();
}

void FeedbackController::Spawn(const std::string& message, engine::Vector3 position, engine::Color colour,
                               bool stayWithCamera) {
    auto& list = Feedbacks();
    if (!list) return;
    FeedbackController* free = nullptr;
    for (auto& ref : *list)
        if (FeedbackController* f = ref.get(); f && !f->enabled()) {
            free = f;
            break;
        }
    // With every object busy the message is dropped, not queued.
    if (!free) return;
    if (engine::TextMesh* l = free->Label()) {
        l->setText(Upper(message));
        l->setColor(colour);
    }
    // Only x is taken from the caller; height and depth are fixed.
    free->transform()->setPosition({position.x, -60.0f, 0.0f});
    if (stayWithCamera)
        if (MainController* mc = MAIN_GAME())
            if (engine::Transform* cam = mc->camTransform()) free->transform()->SetParent(cam);
    free->setCurState(State::Appear);
    free->setEnabled(true);
}

void FeedbackController::setCurState(State state) {
    curState_ = state;
    // Keeps one state routine at a time; an older Disappear could otherwise put away a message
    // that has just been spawned.
    if (!stateRoutine_.empty()) StopRoutine(stateRoutine_);
    switch (state) {
        case State::Appear:
            stateRoutine_ = StartRoutine(State_Appear());
            break;
        case State::Display:
            stateRoutine_ = StartRoutine(State_Display());
            break;
        case State::Disappear:
            stateRoutine_ = StartRoutine(State_Disappear());
            break;
    }
}

engine::Routine FeedbackController::State_Appear() {
    if (engine::TextMesh* l = Label()) {
        engine::Transform* t = l->transform();
        engine::Tweens::KillTarget(t);
        FadeLabel(l, 0.0f, 1.0f, true);
        engine::Tweens::Scale(t, 600.0f, kStep).SetEase(engine::Ease::OutQuart);
        // Both tweens are created now, and the delay makes this one start as the first ends: up to
        // 600 by 0.15 s, back to 300 by 0.3 s.
        engine::Tweens::Scale(t, 300.0f, kStep).SetDelay(kStep);
    }
    co_await engine::WaitForSeconds(2.0f * kStep);
    setCurState(State::Display);
}

engine::Routine FeedbackController::State_Display() {
    co_await engine::WaitForSeconds(tweenSpeed);
    setCurState(State::Disappear);
}

engine::Routine FeedbackController::State_Disappear() {
    if (engine::TextMesh* l = Label()) FadeLabel(l, 1.0f, 0.0f, false);
    // The fade takes 0.15 s, so tweenSpeed has to be at least that for it to finish before the
    // object is moved away.
    co_await engine::WaitForSeconds(tweenSpeed);
    PutAway();
}

void FeedbackController::PutAway() {
    if (engine::TextMesh* l = Label()) {
        // Running scale tweens would overwrite the reset below.
        engine::Tweens::KillTarget(l->transform());
        l->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    }
    engine::Vector3 p = transform()->position();
    transform()->setPosition({p.x, 10000.0f, p.z});
    transform()->SetParent(parentOri.get());
    setEnabled(false);
}
