#pragma once
// Shared wait objects for routines: one timed wait per distinct duration (compared exactly),
// made on first request and kept for the whole run, so per-frame routines never allocate a wait.
// The waits are immutable; each routine's start time lives in the scheduler.
#include "engine/routine/Routine.h"

class Yielders {
  public:
    /// The shared wait of `seconds` scaled seconds.
    static const engine::WaitForSeconds& Get(float seconds);
    /// The shared end-of-frame wait.
    static const engine::WaitForEndOfFrame& EndOfFrame();
    /// The shared fixed-step wait.
    static const engine::WaitForFixedUpdate& FixedUpdate();
};
