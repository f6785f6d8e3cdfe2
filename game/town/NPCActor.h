#pragma once
// A dialogue actor: a figure that a line's steps may send away, make emote or animate.
#include <cstdint>
#include <string_view>

#include "engine/json/Fields.h"
#include "game/dialogue/Dialogue.h"
#include "game/frame/CachedObject.h"

class NPCController;

class NPCActor : public CachedObject {
  public:
    enum class State : std::int32_t { idle = 0, hide = 1, hide_right = 2 };

    State state = State::idle;

    /// "hide" walks the figure away, "emotion" shows one, "animation" plays one looping.
    void Flow(const Dialogue::Flow& flow);

    std::string_view typeName() const override { return "NPCActor"; }

  private:
    NPCController* Npc();

    bool tryGetNpc_ = false;
    engine::Ref<NPCController> npc_;
};
