/*
 * Routes the start and visibility callbacks of both cullers through one template, which sets the
 * component's enabled flag.
 */
#include "game/presentation/effects/SkeletonCuller.h"

#include "engine/core/GameObject.h"

namespace {
template <class T>
void Switch(engine::Ref<T>& ref, const CachedObject& self, bool on) {
    // Writes the found component back through the reference, so later calls skip the search.
    if (!ref) ref = engine::Ref<T>(self.GetComponent<T>());
    if (T* c = ref.get()) c->setEnabled(on);
}
}  // namespace

void SkeletonCuller::Start() {
    Switch(skeleton, *this, false);
}
void SkeletonCuller::OnBecameVisible() {
    Switch(skeleton, *this, true);
}
void SkeletonCuller::OnBecameInvisible() {
    Switch(skeleton, *this, false);
}

void AnimatorCuller::Start() {
    Switch(thisAnimator, *this, false);
}
void AnimatorCuller::OnBecameVisible() {
    Switch(thisAnimator, *this, true);
}
void AnimatorCuller::OnBecameInvisible() {
    Switch(thisAnimator, *this, false);
}
