#pragma once
// One show or hide move of a panel: a tween of the target's local position or scale to an end
// value, on unscaled time. A move with no speed jumps to its end at once, runs its completion
// straight away and announces nothing (so a snapped move plays no slide sound).
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/tween/Ease.h"

struct UIShowHide {
    enum class Type : int { Move = 0, Scale = 1 };

    /// Raised with command when a tweened move starts.
    engine::Event<std::string> onExecute;
    /// Run when the move ends; dropped once completionOwner is gone.
    std::function<void()> onCompleteAction;
    engine::Ref<engine::Object> completionOwner;
    engine::Ref<engine::GameObject> target;
    engine::Vector3 pos{};
    engine::Ease tweenType = engine::Ease::InBack;
    float speed = 0.0f;
    Type type = Type::Move;
    std::string command;

    /// Runs the move.
    void execute();
    /// Puts the target at the end value at once.
    void executeStatic();

    ENGINE_FIELDS(UIShowHide,
                  ENGINE_FIELD(pos) ENGINE_FIELD(tweenType) ENGINE_FIELD(speed) ENGINE_FIELD(type))

  private:
    void Complete() const;
};
