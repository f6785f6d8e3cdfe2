#pragma once
// Saves are written on a real thread, so stepping frames does not wait for them: a test that
// checks a save joins the writer first, never races it against stepped game time.
#include "game/frame/MainController.h"

namespace testing_support {

/// Waits until the game's save writer is idle: the running write is on disk. A follow-up save
/// asked for during it starts on the main thread at the next frame, as do failures.
inline void JoinSaveWriter(MainController& main) {
    // Bounded: a flag set with no write behind it must fail the test, not hang it.
    for (int i = 0; i < 100; ++i) {
        main.writer.WaitForWriter();
        if (!main.savingGame) return;
    }
    ADD_FAILURE() << "the save writer stays busy";
}

}  // namespace testing_support
