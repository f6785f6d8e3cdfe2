#include "game/dialogue/DialogueList.h"

#include "engine/core/Runtime.h"

namespace {
bool& Running() {
    static bool running = false;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { running = false; });
        return true;
    }();
    (void)registered;
    return running;
}
}  // namespace

bool DialogueList::DialogueRunning() {
    return Running();
}

void DialogueList::setDialogueRunning(bool running) {
    Running() = running;
}
