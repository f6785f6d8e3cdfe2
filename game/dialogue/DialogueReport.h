#pragma once
// A developer print-out of the dialogue content: every record of the store with all its fields,
// the start categories, the variables and the row count of every table.
#include <ostream>

class DialogueHandler;
class Dialogue;

/// Writes one record, field by field.
void PrintDialogue(std::ostream& out, const Dialogue& dialogue);
/// Writes the whole store of the handler, its categories and its variables.
void PrintDialogueStore(std::ostream& out, const DialogueHandler& handler);
/// Gives the handler the options the main scene sets on its dialogue handler; false (logged)
/// when the scene cannot be read.
bool UseSceneDialogueOptions(DialogueHandler& handler);
/// Loads every shipped table, converts the main one and prints it all; false when a table did
/// not load (the loader has logged why).
bool PrintShippedDialogues(std::ostream& out);
