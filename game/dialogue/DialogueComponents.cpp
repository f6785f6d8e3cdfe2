/*
 * Ties the dialogue component types to text names in the engine's registry and, for some of them,
 * ties method names to member functions. One function does it in a single pass and keeps no state
 * of its own. The full headers are needed here because taking the address of a member function
 * requires the complete class.
 */
#include "game/dialogue/DialogueComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/dialogue/CSVConvertor.h"
#include "game/dialogue/CustomDialogue.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/DialogueTables.h"
#include "game/dialogue/GoogleSheetsDownloader.h"
#include "game/dialogue/MemoryController.h"
#include "game/dialogue/UIBondBox.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/dialogue/UIMemoriesController.h"
#include "game/dialogue/UIMemoriesUnlockedController.h"
#include "game/dialogue/ValentineController.h"

void RegisterDialogueComponents(engine::ComponentRegistry& registry) {
    // Nothing checks these strings against the C++ names. Renaming a class or a method leaves its
    // string as it was, so whatever asks by text must go on using the old spelling until both are
    // changed.
    registry.Register<DialogueHandler>("DialogueHandler");
    registry.Register<CustomDialogue>("CustomDialogue");
    registry.Register<DialogueList>("DialogueList");
    registry.Register<UIDialogueController>("UIDialogueController")
        .Method("NextButtonClicked", &UIDialogueController::NextButtonClicked)
        .Method("GiftButtonClicked", &UIDialogueController::GiftButtonClicked)
        .Method("ReceiveButtonClicked", &UIDialogueController::ReceiveButtonClicked)
        .Method("FeedButtonClicked", &UIDialogueController::FeedButtonClicked)
        .Method("GetButtonClicked", &UIDialogueController::GetButtonClicked)
        .Method("GoToScene", &UIDialogueController::GoToScene)
        .Method("NPCInteract", &UIDialogueController::NPCInteract);
    registry.Register<GoogleSheetsDownloader>("GoogleSheetsDownloader");
    registry.Register<CSVConvertor>("CSVConvertor");
    registry.Register<MemoryController>("MemoryController");
    registry.Register<DialogueDB>("DialogueDB");
    registry.Register<VarDB>("VarDB");
    // This table and the seven below are the ones CustomDialogue holds references to; DialogueDB
    // above is the one DialogueHandler converts into its store.
    registry.Register<CustomDialogueDB>("CustomDialogueDB");
    registry.Register<PetDialogueDB>("PetDialogueDB");
    registry.Register<ValentineDialogueDB>("ValentineDialogueDB");
    registry.Register<WintertideDialogueDB>("WintertideDialogueDB");
    registry.Register<HollowsEveDialogueDB>("HollowsEveDialogueDB");
    registry.Register<DefeatedDialogueDB>("DefeatedDialogueDB");
    registry.Register<DeliveryDialogueDB>("DeliveryDialogueDB");
    registry.Register<DeliveryPostDialogueDB>("DeliveryPostDialogueDB");
    registry.Register<UIMemoriesUnlockedController>("UIMemoriesUnlockedController")
        .Method("CloseButtonClicked", &UIMemoriesUnlockedController::CloseButtonClicked)
        .Method("ShareButtonClicked", &UIMemoriesUnlockedController::ShareButtonClicked);
    registry.Register<UIMemoriesController>("UIMemoriesController")
        .Method("CloseButtonClicked", &UIMemoriesController::CloseButtonClicked);
    // UIMemorySlot has no include under its own name; one of the headers above brings it in.
    registry.Register<UIMemorySlot>("UIMemorySlot").Method("ButtonClicked", &UIMemorySlot::ButtonClicked);
    registry.Register<UIBondBox>("UIBondBox").Method("MemoryButtonClicked", &UIBondBox::MemoryButtonClicked);
    registry.Register<ValentineController>("ValentineController")
        .Method("CheckBundle", &ValentineController::CheckBundle);
}
