#pragma once
// The re-roll show of a scrolling list (the shop's stock, the notice and delivery boards): the
// list is covered, scrolled back to its start and dropped out of sight, rebuilt while it is away,
// then brought back and uncovered. Scrolling is off for the whole show so a drag cannot fight the
// tweens; every step is bound to the screen that plays it and ends with it.
#include <functional>

namespace engine {
class CanvasGroup;
class Object;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace ListRefreshTween {

/// Plays the show under `id`, killing one of that id still running, bound to `owner`: the list
/// drops by twice `height`, `rebuild` runs while it is away, and `done` runs once scrolling is
/// back on and the cover (optional) is hidden.
void Play(engine::Object* owner, const char* id, engine::ScrollRect& view, engine::RectTransform& list,
          engine::CanvasGroup* cover, float height, std::function<void()> rebuild,
          std::function<void()> done = {});

}  // namespace ListRefreshTween
