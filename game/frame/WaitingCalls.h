#pragma once
/// @file
/// The calls the game frame and the presentation make once their owners exist. Each line names
/// the caller, the call and where it goes; the caller does the rest of its work already, so the
/// call drops in at the named place. When an owner lands, make its calls and strike its lines
/// here; keep this the only list, not comments at the call sites.
///
/// The frame's hook lists (game/frame/FrameHooks.h): register these from the owner's library,
/// on the named list at the named rank.
/// - StartUp 300: UIResultController::PopulateUI.
///
/// Premium shop and bag (UIPremiumShopController, UIInventoryController): enabled in the game
/// state, UIVillageController::EnableBtns(false); disabled, EnableBtns(true).
///
/// Item panel (UIItemDisplay): the give button, after spending the unit, hands it to the talked-to
/// NPC (NPCController::GetNPC(Global::npcInteracted)->ReceivedGift(id), or ReceiveFood(id) for a
/// feed); the equip button redresses the town figure (UIVillageController::UpdateKnightEquipment(-1))
/// and the battle figure (PlayerController::UpdateEquipmentVisual(-1)).
///
/// Name entry (UIPlayerName, pet completion): CustomDialogue::CheckPetDialogue(id, -1, -1, true).
