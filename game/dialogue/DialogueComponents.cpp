#include "game/dialogue/DialogueComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/UIDialogueController.h"

void RegisterDialogueComponents(engine::ComponentRegistry& registry) {
    registry.Register<DialogueHandler>("DialogueHandler");
    registry.Register<UIDialogueController>("UIDialogueController");
}
