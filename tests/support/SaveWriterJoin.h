#pragma once
// Test runs are seeded, so their saves are written inline on the frame that asks. A test that
// steps a save overlapping a running write holds the writer: writes then go to the real thread,
// and a test that checks such a save joins the writer first, never racing it against game time.
#include "game/frame/MainController.h"

namespace testing_support {

/// Sends the game's saves to the background writer and keeps each there, before it writes, until
/// the writer is let go (writer.Hold(false) or JoinSaveWriter).
inline void HoldSaveWriter(MainController& main) {
    main.writeSavesInline = false;
    main.writer.Hold(true);
}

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
