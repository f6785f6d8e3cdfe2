/*
 * Keeps one flag per runtime, which Set writes and Active reads, under a tag type private to this
 * code.
 */
#include "game/frame/SeededRun.h"

#include "engine/core/RuntimeStatic.h"

namespace {
struct SeededTag {};
}  // namespace

namespace SeededRun {

void Set(bool seeded) {
    engine::RuntimeStatic<bool, SeededTag>() = seeded;
}

bool Active() {
    return engine::RuntimeStatic<bool, SeededTag>();
}

}  // namespace SeededRun
