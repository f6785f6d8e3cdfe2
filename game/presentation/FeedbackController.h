#pragma once
// A pooled on-screen message. Every message object joins one shared list when it is created and
// is put away (off screen, disabled). Spawn takes the first free one (none free: nothing shows),
// writes the message in upper case and runs Appear (fade and pop, 0.3 s), Display (tweenSpeed)
// and Disappear (fade, tweenSpeed), then puts it away again. Each state runs as its own routine;
// a new state stops the one before, so a message spawned again restarts cleanly. The shared list
// is dropped when any message object is destroyed.
#include <cstdint>
#include <string>

#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/sprite/TextMesh.h"
#include "game/frame/CachedObject.h"

class FeedbackController : public CachedObject {
  public:
    enum class State : std::int32_t { Appear = 0, Display = 1, Disappear = 2 };

    engine::Ref<engine::TextMesh> label;
    engine::Ref<engine::Transform> parentOri;
    float tweenSpeed = 0.3f;

    /// Shows message in colour at x (y -60), following the main camera when stayWithCamera.
    static void Spawn(const std::string& message, engine::Vector3 position, engine::Color colour,
                      bool stayWithCamera);
    /// The number of message objects in the shared list (0 when it does not exist).
    static int PoolSize();

    State curState() const { return curState_; }
    /// Stores the state and starts its routine.
    void setCurState(State state);
    /// Back off screen under the original parent, disabled.
    void PutAway();

    void Awake() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "FeedbackController"; }

    ENGINE_FIELDS(FeedbackController, ENGINE_FIELD(tweenSpeed))

  private:
    engine::Routine State_Appear();
    engine::Routine State_Display();
    engine::Routine State_Disappear();
    engine::TextMesh* Label();

    State curState_ = State::Disappear;
    bool triedLabel_ = false;
    engine::RoutineHandle stateRoutine_;
};
