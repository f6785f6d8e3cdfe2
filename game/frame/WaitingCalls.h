#pragma once
/// @file
/// The calls the game frame and the presentation make once their owners exist. Each line names
/// the caller, the call and where it goes; the caller does the rest of its work already, so the
/// call drops in at the named place. When an owner lands, make its calls and strike its lines
/// here; keep this the only list, not comments at the call sites.
///
/// Start-up routine (InitController::State_Init):
/// - after the cloud saves (170): ScAnalyticsListener::Init on the listener found in the scene.
/// - result screen (300): UIResultController::PopulateUI.
/// - error reporting (340): UserReporting::Init.
///
/// Main controller, enabled in the Game state (MainController::OnEnable):
/// - GameIdle::fromMenu set before the first change; with useCSV, the dialogue-sheet import
///   (MainController::ProcessSheets) changes the state instead of ChangeState(VILLAGE).
///
/// State change (MainController::LoadState and DoneLoading):
/// - DoneLoading: GameIdle::fromMenu cleared.
///
/// Pause, resume and focus (MainController::OnApplicationPause / OnApplicationFocus):
/// - pause, after the play time: MainController::CheckNotification, GameIdle::CheckNotification,
///   then GameIdle::SaveCurrentTime(false).
/// - focus lost: GameIdle::SaveCurrentTime(false). Focus regained, after the notifications are
///   cancelled: GameIdle::CalculateIdleReward(false), then GameIdle::CalculateGirlHate.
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
