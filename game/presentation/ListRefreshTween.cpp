/*
 * Builds the whole show as one tween sequence. With a cover it takes 2.5 s: cover and scroll back
 * until 0.5, list away until 1.0, rebuild, a pause until 1.5, list back until 2.0, uncover until
 * 2.5.
 */
#include "game/presentation/ListRefreshTween.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace ListRefreshTween {

void Play(engine::Object* owner, const char* id, engine::ScrollRect& view, engine::RectTransform& list,
          engine::CanvasGroup* cover, float height, std::function<void()> rebuild,
          std::function<void()> done) {
    // Must come before the new sequence takes the same id; two shows at once would pull the list
    // and scroll position both ways.
    engine::Tweens::Kill(id);
    view.setVertical(false);
    if (cover) cover->gameObject()->SetActive(true);
    engine::ScrollRect* v = &view;
    auto scrollBack = [v] {
        return engine::Tweens::To(
            v, [v] { return v->horizontalNormalizedPosition(); },
            [v](float x) { v->setHorizontalNormalizedPosition(x); }, 0.0f, 0.3f);
    };
    engine::Sequence seq = engine::Tweens::NewSequence(owner);
    seq.SetId(id);
    if (cover) seq.Append(engine::Tweens::Fade(cover, 1.0f, 0.5f));
    seq.Join(scrollBack());
    seq.Append(engine::Tweens::LocalMoveY(&list, 2.0f * height, 0.5f).SetEase(engine::Ease::InBack));
    seq.AppendCallback(owner, std::move(rebuild));
    seq.AppendInterval(0.5f);
    // Scrolled back a second time because the rebuild may have changed the content.
    seq.Append(scrollBack());
    seq.Join(engine::Tweens::LocalMoveY(&list, 0.0f, 0.5f).SetEase(engine::Ease::OutBack));
    if (cover) seq.Append(engine::Tweens::Fade(cover, 0.0f, 0.5f));
    // The completion step runs much later, so it holds references and checks each one in case the
    // view or cover has been destroyed by then.
    engine::Ref<engine::ScrollRect> viewRef(v);
    engine::Ref<engine::CanvasGroup> coverRef(cover);
    seq.OnComplete(owner, [viewRef, coverRef, done = std::move(done)] {
        if (engine::ScrollRect* s = viewRef.get()) s->setVertical(true);
        if (engine::CanvasGroup* c = coverRef.get()) c->gameObject()->SetActive(false);
        if (done) done();
    });
}

}  // namespace ListRefreshTween
