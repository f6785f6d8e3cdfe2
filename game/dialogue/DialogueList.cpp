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

bool DialogueList::CheckForDialogue(std::string_view /*locationType*/) {
    // The dialogue store holds no location-bound dialogues yet, so no trigger starts one and every
    // flow that asks goes on at once.
    return false;
}
