/*
 * Runs one floating text from the moment it is enabled until it goes back to the pool. Enabling
 * registers the object in a shared list and gives it a sorting order from a shared counter;
 * disabling takes it off the list. Play stores the request, sets the wording, starts the scale and
 * colour tweens that the configuration switches on, and schedules the release. Awake has to run
 * before OnEnable, because the sorting order goes only to the renderers it found.
 */
#include "game/presentation/BaseFloatText.h"

#include <algorithm>

#include "engine/assets/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

namespace {
struct FloatTextStatics {
    std::vector<engine::Ref<BaseFloatText>> floatTexts;
    int currentCount = -1;
};
FloatTextStatics& Statics() {
    static FloatTextStatics s;
    // The static initialiser registers the reset a single time, on first use. The reset assigns
    // new values to the same object, so references handed out by the accessors stay valid.
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { Statics() = FloatTextStatics{}; });
        return true;
    }();
    (void)registered;
    return s;
}
}  // namespace

std::vector<engine::Ref<BaseFloatText>>& BaseFloatText::FloatTexts() {
    return Statics().floatTexts;
}
int& BaseFloatText::currentCount() {
    return Statics().currentCount;
}

void BaseFloatText::Awake() {
    hasText = static_cast<bool>(text);
    hasSprite = static_cast<bool>(sprite);
}

void BaseFloatText::OnEnable() {
    FloatTexts().emplace_back(this);
    int& count = currentCount();
    // From -1 the first text gets 0 and order 100; after 19 the sum 20 wraps to 0, so the
    // twenty-first text gets order 100 again.
    count = (count + 1) % MAX_LAYER_COUNT;
    if (hasText)
        if (engine::TextMesh* t = text.get()) t->setSortingOrder(INIT_LAYER + count);
    if (hasSprite)
        if (engine::SpriteRenderer* s = sprite.get()) s->setSortingOrder(INIT_LAYER + count);
}

void BaseFloatText::OnDisable() {
    auto& list = FloatTexts();
    engine::Ref<BaseFloatText> self(this);
    // Handles that have gone empty are dropped in the same pass, so dead texts do not pile up.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const engine::Ref<BaseFloatText>& r) { return r == self || !r; }),
               list.end());
}

void BaseFloatText::Play(std::shared_ptr<FloatTextInfo> ffInfo) {
    if (!ffInfo || !ffInfo->config) return;
    // The flag is up during ApplyChanges for a new request and lowered at the end of Play, so an
    // override can tell it from a replay of the same one.
    if (ffInfo != floatTextInfo) {
        floatTextInfo = ffInfo;
        floatTextInfoChanged = true;
    }
    if (engine::TextMesh* t = text.get()) t->setText(ffInfo->text);
    ApplyChanges(*ffInfo);
    // The callback keeps a handle, not a pointer, and looks up object and pool when it fires,
    // since either may be gone by then.
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Tweens::DelayedCall(
        this, ffInfo->config->lifeSpan,
        [self] {
            engine::GameObject* go = self.get();
            engine::ObjectPool* pool = engine::ObjectPool::Current();
            if (go && pool) pool->Release(go);
        },
        false);
    floatTextInfoChanged = false;
}

void BaseFloatText::ApplyChanges(const FloatTextInfo& ffInfo) {
    ApplyScaleTweens(ffInfo);
    ApplyColorTweens(ffInfo);
}

float BaseFloatText::StaggeredDelay(const FloatTextInfo& ffInfo, float delay) {
    // With a delay of 0.1, 0.05 per index and damage index 3 the wait is 0.1 + 0.05 * 3 = 0.25
    // seconds; index 0 waits just the plain delay.
    return delay + ffInfo.config->delayTweenForEachIndex * static_cast<float>(ffInfo.damageIndex);
}

void BaseFloatText::ApplyScaleTweens(const FloatTextInfo& ffInfo) {
    const FloatTextConfig& cfg = *ffInfo.config;
    if (cfg.tweenTextScale)
        if (engine::TextMesh* t = text.get()) {
            const FloatTextScaleInfo& s = cfg.fontTextScaleInfo;
            engine::Vector3 start(s.initSize.x, s.initSize.y, 0.0f);
            t->setScale(start);
            // One random factor scales both axes, which keeps the proportions: an initial size of
            // (2, 1) and a factor of 1.5 give a target of (3, 1.5). A factor of 1 leaves nothing
            // to animate, so no tween starts.
            float r = engine::Random::Range(s.toMinMaxSize.x, s.toMinMaxSize.y);
            engine::Vector3 target(start.x * r, start.y * r, 0.0f);
            if (!(target == t->scale())) {
                engine::Ref<engine::TextMesh> ref(t);
                engine::Tweens::To(
                    t, [ref] { return ref->scale(); }, [ref](engine::Vector3 v) { ref->setScale(v); }, target,
                    s.duration)
                    .SetEase(s.Curve())
                    .SetDelay(StaggeredDelay(ffInfo, s.delay));
            }
        }
    if (cfg.tweenGraphicScale)
        if (engine::SpriteRenderer* sp = sprite.get()) {
            const FloatTextScaleInfo& s = cfg.fontGraphicScaleInfo;
            engine::Transform* tr = sp->transform();
            engine::Vector3 start(s.initSize.x, s.initSize.y, 0.0f);
            tr->setLocalScale(start);
            float r = engine::Random::Range(s.toMinMaxSize.x, s.toMinMaxSize.y);
            engine::Vector3 target(start.x * r, start.y * r, 0.0f);
            if (!(target == tr->localScale()))
                engine::Tweens::Scale(tr, target, s.duration)
                    .SetEase(s.Curve())
                    .SetDelay(StaggeredDelay(ffInfo, s.delay));
        }
}

void BaseFloatText::ApplyColorTweens(const FloatTextInfo& ffInfo) {
    const FloatTextConfig& cfg = *ffInfo.config;
    if (cfg.tweenGraphicColor)
        if (engine::SpriteRenderer* sp = sprite.get()) {
            const FloatTextColorInfo& c = cfg.fontGraphicColorInfo;
            sp->setColor(c.fromColor);
            if (!(sp->color() == c.toColor))
                engine::Tweens::ColorTo(sp, c.toColor, c.duration)
                    .SetEase(c.ease)
                    .SetDelay(StaggeredDelay(ffInfo, c.delay));
        }
    if (cfg.tweenTextColor)
        if (engine::TextMesh* t = text.get()) {
            const FloatTextColorInfo& c = cfg.fontTextColorInfo;
            t->setColor(c.fromColor);
            t->setColor2(c.fromColor2);
            engine::Ref<engine::TextMesh> ref(t);
            // Both text colours share this delay but are compared separately, so a tween starts
            // only for the one that has to change.
            float delay = StaggeredDelay(ffInfo, c.delay);
            if (!(t->color() == c.toColor))
                engine::Tweens::To(
                    t, [ref] { return ref->color(); }, [ref](engine::Color v) { ref->setColor(v); },
                    c.toColor, c.duration)
                    .SetEase(c.ease)
                    .SetDelay(delay);
            if (!(t->color2() == c.toColor2))
                engine::Tweens::To(
                    t, [ref] { return ref->color2(); }, [ref](engine::Color v) { ref->setColor2(v); },
                    c.toColor2, c.duration)
                    .SetEase(c.ease)
                    .SetDelay(delay);
        }
}
