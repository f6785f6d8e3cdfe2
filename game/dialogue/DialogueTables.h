#pragma once
// The dialogue tables: one row class per sheet (one text per column, in column order) and one
// table component per sheet. The reaction tables sit on the reaction service's object, the main
// table and the note table on the dialogue handler's.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/dialogue/SheetTable.h"

namespace engine {
class GameObject;
}

/// A row of CustomDialogueDB: dateable NPCs' and merchants' reactions.
class CustomDialogueDBRow : public SheetRow<CustomDialogueDBRow, 8> {
  public:
    std::string _desc, _type, _person, _cond, _group_id, _body, _body_id, _choice_0;
    static const std::array<SheetColumn<CustomDialogueDBRow>, 8>& Columns();
};

class CustomDialogueDB : public SheetTable<CustomDialogueDBRow> {
  public:
    std::string_view typeName() const override { return "CustomDialogueDB"; }
};

/// A row of PetDialogueDB: pets' lines.
class PetDialogueDBRow : public SheetRow<PetDialogueDBRow, 8> {
  public:
    std::string _desc, _type, _person, _cond, _group_id, _body, _body_id, _choice_0;
    static const std::array<SheetColumn<PetDialogueDBRow>, 8>& Columns();
};

class PetDialogueDB : public SheetTable<PetDialogueDBRow> {
  public:
    std::string_view typeName() const override { return "PetDialogueDB"; }
};

/// A row of ValentineDialogueDB: reactions to Valentine gifts.
class ValentineDialogueDBRow : public SheetRow<ValentineDialogueDBRow, 7> {
  public:
    std::string _desc, _person, _cond, _group_id, _body, _body_id, _choice_0;
    static const std::array<SheetColumn<ValentineDialogueDBRow>, 7>& Columns();
};

class ValentineDialogueDB : public SheetTable<ValentineDialogueDBRow> {
  public:
    std::string_view typeName() const override { return "ValentineDialogueDB"; }
};

/// A row of WintertideDialogueDB: reactions to winter-festival gifts.
class WintertideDialogueDBRow : public SheetRow<WintertideDialogueDBRow, 7> {
  public:
    std::string _desc, _person, _cond, _group_id, _body, _body_id, _choice_0;
    static const std::array<SheetColumn<WintertideDialogueDBRow>, 7>& Columns();
};

class WintertideDialogueDB : public SheetTable<WintertideDialogueDBRow> {
  public:
    std::string_view typeName() const override { return "WintertideDialogueDB"; }
};

/// A row of HollowsEveDialogueDB: reactions to autumn-festival gifts.
class HollowsEveDialogueDBRow : public SheetRow<HollowsEveDialogueDBRow, 7> {
  public:
    std::string _desc, _person, _cond, _group_id, _body, _body_id, _choice_0;
    static const std::array<SheetColumn<HollowsEveDialogueDBRow>, 7>& Columns();
};

class HollowsEveDialogueDB : public SheetTable<HollowsEveDialogueDBRow> {
  public:
    std::string_view typeName() const override { return "HollowsEveDialogueDB"; }
};

/// A row of DefeatedDialogueDB: lines said in town after a defeat.
class DefeatedDialogueDBRow : public SheetRow<DefeatedDialogueDBRow, 7> {
  public:
    std::string _location, _person, _cond, _group_id, _body, _body_id, _choice_0;
    static const std::array<SheetColumn<DefeatedDialogueDBRow>, 7>& Columns();
};

class DefeatedDialogueDB : public SheetTable<DefeatedDialogueDBRow> {
  public:
    std::string_view typeName() const override { return "DefeatedDialogueDB"; }
};

/// A row of VarDB: a note table nothing reads.
class VarDBRow : public SheetRow<VarDBRow, 1> {
  public:
    std::string _value;
    static const std::array<SheetColumn<VarDBRow>, 1>& Columns();
};

class VarDB : public SheetTable<VarDBRow> {
  public:
    std::string_view typeName() const override { return "VarDB"; }
};

/// A row of DialogueDB: the main table of scripted lines.
class DialogueDBRow : public SheetRow<DialogueDBRow, 8> {
  public:
    std::string _desc, _type, _location_id, _cond, _action, _body, _body_id, _choice_0;
    static const std::array<SheetColumn<DialogueDBRow>, 8>& Columns();
};

class DialogueDB : public SheetTable<DialogueDBRow> {
  public:
    std::string_view typeName() const override { return "DialogueDB"; }
};

/// A row of DeliveryDialogueDB: deliveries' own dialogues.
class DeliveryDialogueDBRow : public SheetRow<DeliveryDialogueDBRow, 6> {
  public:
    std::string _item, _item_id, _desc, _body, _body_id, _choice_0;
    static const std::array<SheetColumn<DeliveryDialogueDBRow>, 6>& Columns();
};

class DeliveryDialogueDB : public SheetTable<DeliveryDialogueDBRow> {
  public:
    std::string_view typeName() const override { return "DeliveryDialogueDB"; }
};

/// A row of DeliveryPostDialogueDB: postbox lines after a delivery.
class DeliveryPostDialogueDBRow : public SheetRow<DeliveryPostDialogueDBRow, 5> {
  public:
    std::string _cond, _body, _body_id, _group_id, _choice_0;
    static const std::array<SheetColumn<DeliveryPostDialogueDBRow>, 5>& Columns();
};

class DeliveryPostDialogueDB : public SheetTable<DeliveryPostDialogueDBRow> {
  public:
    std::string_view typeName() const override { return "DeliveryPostDialogueDB"; }
};

/// Adds one component of every dialogue table to the object (each loads its file on Awake), in
/// the order the reports list them.
std::vector<SheetTableBase*> AddEveryDialogueTable(engine::GameObject* go);
