// The converted store's variables travel to and from the save slot through the main controller.
#include <gtest/gtest.h>

#include "frame/MainControllerFixture.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueTables.h"

namespace {

class DialogueSaveCopy : public MainControllerFixture {};

TEST_F(DialogueSaveCopy, SavedValuesReplaceTheConvertedOnesAndChangesAreWrittenBack) {
    // The handler shares its object with DialogueDB, and Find has to return this handler before
    // the slot is filled.
    auto* go = engine::GameObject::Create("DialogueHandler", AddInit()->gameObject());
    go->AddComponent<DialogueDB>();
    DialogueHandler* handler = go->AddComponent<DialogueHandler>();
    ASSERT_EQ(DialogueHandler::Find(), handler);
    auto slot = SlotWithStages(0);
    slot->SetGameVarValue("dating_tutorial", "1");
    // The store has no variable of this name, so its survival at the end shows that the write-back
    // updates the slot and does not rebuild it.
    slot->SetGameVarValue("retired_var", "9");
    UseSlot(slot);
    // Init comes after the slot is in use, because the next two checks expect it to have copied
    // both ways.
    main->Init();

    EXPECT_EQ(handler->dialogueData.GetVarValue("dating_tutorial").value_or(""), "1");
    EXPECT_EQ(slot->GetGameVarValue("rank", "?"), "0")
        << "a variable the slot lacked is added with its value";
    // The edit goes through the returned pointer into the store's own variable.
    handler->GetGameVars("met_tamsin")->value = "1";
    main->UpdateSaveVarValues();
    EXPECT_EQ(slot->GetGameVarValue("met_tamsin", "?"), "1");
    EXPECT_EQ(slot->GetGameVarValue("retired_var", "?"), "9") << "saved variables the store lacks are kept";
}

}  // namespace
