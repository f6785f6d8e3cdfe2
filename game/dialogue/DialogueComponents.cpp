#include "game/dialogue/DialogueComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/dialogue/DialogueHandler.h"

void RegisterDialogueComponents(engine::ComponentRegistry& registry) {
    registry.Register<DialogueHandler>("DialogueHandler");
}
