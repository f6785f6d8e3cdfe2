#pragma once
// The division quest board, so far its blocker: the town's recovery flows hide it again after a
// heal or a close, once the board is back in front.
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "game/frame/Singleton.h"

class UIDivisionQuest : public Singleton<UIDivisionQuest> {
  public:
    /// The board's full-screen blocker.
    engine::Ref<engine::Image> blocker;

    /// Stops the blocker's tweens, fades it out over 0.3 s and then hides it.
    void HideBlocker();

    std::string_view typeName() const override { return "UIDivisionQuest"; }
    ENGINE_FIELDS(UIDivisionQuest, ENGINE_FIELD(blocker))
};
