#include "game/dialogue/DialogueHandler.h"

#include <string>

#include "game/frame/InitController.h"

std::shared_ptr<GameVar> DialogueHandler::GetGameVars(std::string_view name) {
    for (const auto& var : dialogueData.gameVars)
        if (var && var->id == name) return var;
    return std::make_shared<GameVar>(std::string(name), "-1");
}

DialogueHandler* DialogueHandler::Find() {
    InitController* init = InitController::Instance();
    return init ? init->GetComponentInChildren<DialogueHandler>(true) : nullptr;
}
