/*
 * Binds the player-data component types and the methods callable on them to string names in the
 * registry it is given. Each name is tied to a type and member pointers here, so renaming a string
 * changes what a lookup by the old name can find.
 */
#include "game/playerdata/PlayerDataComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/playerdata/ClassStatDB.h"
#include "game/playerdata/SaveFileController.h"
#include "game/playerdata/ScCloudUploader.h"
#include "game/playerdata/UISaveFile.h"

void RegisterPlayerDataComponents(engine::ComponentRegistry& registry) {
    registry.Register<ScCloudUploader>("ScCloudUploader");
    registry.Register<ClassStatDB>("ClassStatDB");
    // Of the four methods bound here, only GetSaveSlot takes an argument, the file name.
    registry.Register<SaveFileController>("SaveFileController")
        .Method("SendSaveSlotToQuillora", &SaveFileController::SendSaveSlotToQuillora)
        .Method("GetFileList", &SaveFileController::GetFileList)
        .Method("GetSaveSlot", &SaveFileController::GetSaveSlot)
        .Method("GetAdvanceSaveSlot", &SaveFileController::GetAdvanceSaveSlot);
    registry.Register<UISaveFile>("UISaveFile")
        .Method("ButtonClicked", &UISaveFile::ButtonClicked)
        .Method("CloseButtonClicked", &UISaveFile::CloseButtonClicked);
    registry.Register<UISaveFileSlot>("UISaveFileSlot")
        .Method("ButtonClicked", &UISaveFileSlot::ButtonClicked);
}
