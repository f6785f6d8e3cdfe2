/*
 * Binds the column names of each dialogue sheet to the string members of its row class, and adds
 * the table components that use those rows to a game object. Each Columns function returns a
 * reference to a function-local static array, built on the first call and shared by later ones.
 * The entries pair a name with a pointer to member, so one generic reader can fill any row type. A
 * column therefore has to agree in three places: the member in the row class, the entry here, and
 * the count in the array type and the SheetRow base.
 */
#include "game/dialogue/DialogueTables.h"

#include "engine/core/GameObject.h"

// The count is spelt out in the return type, the static array and the header. An extra entry fails
// to compile, but a missing one can leave a value-initialised column at the end, so change the
// counts together with the list.
const std::array<SheetColumn<CustomDialogueDBRow>, 8>& CustomDialogueDBRow::Columns() {
    static const std::array<SheetColumn<CustomDialogueDBRow>, 8> columns{{
        {"_desc", &CustomDialogueDBRow::_desc},
        {"_type", &CustomDialogueDBRow::_type},
        {"_person", &CustomDialogueDBRow::_person},
        {"_cond", &CustomDialogueDBRow::_cond},
        {"_group_id", &CustomDialogueDBRow::_group_id},
        {"_body", &CustomDialogueDBRow::_body},
        {"_body_id", &CustomDialogueDBRow::_body_id},
        {"_choice_0", &CustomDialogueDBRow::_choice_0},
    }};
    return columns;
}

// Same eight names as the custom table, yet it cannot share that array: a pointer to member
// belongs to one row class.
const std::array<SheetColumn<PetDialogueDBRow>, 8>& PetDialogueDBRow::Columns() {
    static const std::array<SheetColumn<PetDialogueDBRow>, 8> columns{{
        {"_desc", &PetDialogueDBRow::_desc},
        {"_type", &PetDialogueDBRow::_type},
        {"_person", &PetDialogueDBRow::_person},
        {"_cond", &PetDialogueDBRow::_cond},
        {"_group_id", &PetDialogueDBRow::_group_id},
        {"_body", &PetDialogueDBRow::_body},
        {"_body_id", &PetDialogueDBRow::_body_id},
        {"_choice_0", &PetDialogueDBRow::_choice_0},
    }};
    return columns;
}

// Seven columns, as this sheet has no _type; code written for rows with a _type member will not
// compile against this one.
const std::array<SheetColumn<ValentineDialogueDBRow>, 7>& ValentineDialogueDBRow::Columns() {
    static const std::array<SheetColumn<ValentineDialogueDBRow>, 7> columns{{
        {"_desc", &ValentineDialogueDBRow::_desc},
        {"_person", &ValentineDialogueDBRow::_person},
        {"_cond", &ValentineDialogueDBRow::_cond},
        {"_group_id", &ValentineDialogueDBRow::_group_id},
        {"_body", &ValentineDialogueDBRow::_body},
        {"_body_id", &ValentineDialogueDBRow::_body_id},
        {"_choice_0", &ValentineDialogueDBRow::_choice_0},
    }};
    return columns;
}

// Column for column the Valentine layout. A column added to one of these gift sheets does not
// reach the others, as each has its own list.
const std::array<SheetColumn<WintertideDialogueDBRow>, 7>& WintertideDialogueDBRow::Columns() {
    static const std::array<SheetColumn<WintertideDialogueDBRow>, 7> columns{{
        {"_desc", &WintertideDialogueDBRow::_desc},
        {"_person", &WintertideDialogueDBRow::_person},
        {"_cond", &WintertideDialogueDBRow::_cond},
        {"_group_id", &WintertideDialogueDBRow::_group_id},
        {"_body", &WintertideDialogueDBRow::_body},
        {"_body_id", &WintertideDialogueDBRow::_body_id},
        {"_choice_0", &WintertideDialogueDBRow::_choice_0},
    }};
    return columns;
}

// Third copy of the seven-column gift layout, again tied to its own row class.
const std::array<SheetColumn<HollowsEveDialogueDBRow>, 7>& HollowsEveDialogueDBRow::Columns() {
    static const std::array<SheetColumn<HollowsEveDialogueDBRow>, 7> columns{{
        {"_desc", &HollowsEveDialogueDBRow::_desc},
        {"_person", &HollowsEveDialogueDBRow::_person},
        {"_cond", &HollowsEveDialogueDBRow::_cond},
        {"_group_id", &HollowsEveDialogueDBRow::_group_id},
        {"_body", &HollowsEveDialogueDBRow::_body},
        {"_body_id", &HollowsEveDialogueDBRow::_body_id},
        {"_choice_0", &HollowsEveDialogueDBRow::_choice_0},
    }};
    return columns;
}

// Starts with _location where the gift sheets have _desc; the other six columns are the same and
// in the same order.
const std::array<SheetColumn<DefeatedDialogueDBRow>, 7>& DefeatedDialogueDBRow::Columns() {
    static const std::array<SheetColumn<DefeatedDialogueDBRow>, 7> columns{{
        {"_location", &DefeatedDialogueDBRow::_location},
        {"_person", &DefeatedDialogueDBRow::_person},
        {"_cond", &DefeatedDialogueDBRow::_cond},
        {"_group_id", &DefeatedDialogueDBRow::_group_id},
        {"_body", &DefeatedDialogueDBRow::_body},
        {"_body_id", &DefeatedDialogueDBRow::_body_id},
        {"_choice_0", &DefeatedDialogueDBRow::_choice_0},
    }};
    return columns;
}

// With one column the double braces are still wanted: the outer pair is the std::array, the inner
// its element list.
const std::array<SheetColumn<VarDBRow>, 1>& VarDBRow::Columns() {
    static const std::array<SheetColumn<VarDBRow>, 1> columns{{
        {"_value", &VarDBRow::_value},
    }};
    return columns;
}

// The widest departure from the reaction sheets: _location_id and _action appear, _person and
// _group_id do not. DialogueHandler's script functions take such texts as plain strings, so
// nothing is interpreted at this level.
const std::array<SheetColumn<DialogueDBRow>, 8>& DialogueDBRow::Columns() {
    static const std::array<SheetColumn<DialogueDBRow>, 8> columns{{
        {"_desc", &DialogueDBRow::_desc},
        {"_type", &DialogueDBRow::_type},
        {"_location_id", &DialogueDBRow::_location_id},
        {"_cond", &DialogueDBRow::_cond},
        {"_action", &DialogueDBRow::_action},
        {"_body", &DialogueDBRow::_body},
        {"_body_id", &DialogueDBRow::_body_id},
        {"_choice_0", &DialogueDBRow::_choice_0},
    }};
    return columns;
}

// Has neither _cond nor _group_id, so a row is told apart by its item columns and _body_id
// instead.
const std::array<SheetColumn<DeliveryDialogueDBRow>, 6>& DeliveryDialogueDBRow::Columns() {
    static const std::array<SheetColumn<DeliveryDialogueDBRow>, 6> columns{{
        {"_item", &DeliveryDialogueDBRow::_item},
        {"_item_id", &DeliveryDialogueDBRow::_item_id},
        {"_desc", &DeliveryDialogueDBRow::_desc},
        {"_body", &DeliveryDialogueDBRow::_body},
        {"_body_id", &DeliveryDialogueDBRow::_body_id},
        {"_choice_0", &DeliveryDialogueDBRow::_choice_0},
    }};
    return columns;
}

// Here _group_id comes after _body_id, whereas the reaction sheets put it before _body; copying a
// list from one of those would change the order.
const std::array<SheetColumn<DeliveryPostDialogueDBRow>, 5>& DeliveryPostDialogueDBRow::Columns() {
    static const std::array<SheetColumn<DeliveryPostDialogueDBRow>, 5> columns{{
        {"_cond", &DeliveryPostDialogueDBRow::_cond},
        {"_body", &DeliveryPostDialogueDBRow::_body},
        {"_body_id", &DeliveryPostDialogueDBRow::_body_id},
        {"_group_id", &DeliveryPostDialogueDBRow::_group_id},
        {"_choice_0", &DeliveryPostDialogueDBRow::_choice_0},
    }};
    return columns;
}

// A braced list is evaluated from left to right, so the components are added in exactly the order
// written, which plain function arguments would not guarantee. The object is used at once and must
// not be null. The result holds base pointers, losing the row types. A new table has to be added
// to this list as well, or callers that walk the result will miss it.
std::vector<SheetTableBase*> AddEveryDialogueTable(engine::GameObject* go) {
    return {go->AddComponent<DialogueDB>(),           go->AddComponent<VarDB>(),
            go->AddComponent<CustomDialogueDB>(),     go->AddComponent<PetDialogueDB>(),
            go->AddComponent<ValentineDialogueDB>(),  go->AddComponent<WintertideDialogueDB>(),
            go->AddComponent<HollowsEveDialogueDB>(), go->AddComponent<DefeatedDialogueDB>(),
            go->AddComponent<DeliveryDialogueDB>(),   go->AddComponent<DeliveryPostDialogueDB>()};
}
