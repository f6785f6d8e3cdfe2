#pragma once
// The credits ("Credits" popup): the text scrolls up by itself from below the view, by
// scrollSpeed normalized units per scaled second, and starts again from below once it has left
// at the top. While the player drags the view the automatic scroll waits and the view may be
// dragged vertically; after the drag it goes on from where the view stands. Every opening
// starts from below again.
#include "engine/json/Fields.h"
#include "engine/ui/ScrollRect.h"
#include "game/frame/CachedObject.h"

class UICreditsController : public CachedObject {
  public:
    /// Where the scroll starts: above 1, so the text enters from below the view.
    static constexpr float kStartPos = 1.63f;
    /// Past this the scroll starts again.
    static constexpr float kEndPos = -1.0f;

    engine::Ref<engine::ScrollRect> scrollView;
    float verticalScrollPos = kStartPos;  // normalized, 1 = the content's top at the view's top
    float scrollSpeed = 0.1f;
    bool toScroll = true;

    /// Back to the start position, scrolling by itself.
    void StartScrolling();
    /// The player holds the view: dragging allowed, no automatic scroll.
    void PauseScrolling();
    /// The player let go: automatic scroll from the view's current place.
    void ResumeScrolling();
    /// Stops scrolling and steps back to the previous popup.
    void BackButtonClicked();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string_view typeName() const override { return "UICreditsController"; }

    ENGINE_FIELDS(UICreditsController, ENGINE_FIELD(scrollView) ENGINE_FIELD(verticalScrollPos)
                                           ENGINE_FIELD(scrollSpeed) ENGINE_FIELD(toScroll))

  private:
    void Apply();
};
