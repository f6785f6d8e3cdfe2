#pragma once
// The dialogue handler: keeper of the dialogue data, of which the frame uses the game variables
// (the save copies them in and out, the main controller writes "rank"). It sits among the
// start-up controller's children. The variables are shared records: a caller that changes one
// changes the store.
#include <memory>
#include <string_view>
#include <vector>

#include "game/dialogue/GameVar.h"
#include "game/frame/CachedObject.h"

class DialogueData {
  public:
    std::vector<std::shared_ptr<GameVar>> gameVars;
};

class DialogueHandler : public CachedObject {
  public:
    DialogueData dialogueData;

    /// The stored variable with that id; a new detached variable valued "-1" when there is none.
    std::shared_ptr<GameVar> GetGameVars(std::string_view name);
    /// The first handler among the start-up controller's children; nullptr when none.
    static DialogueHandler* Find();

    std::string_view typeName() const override { return "DialogueHandler"; }
};
