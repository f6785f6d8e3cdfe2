// The local save files: the main enciphered file, its backup beside it, and the old XML file that
// is deleted on sight. Every write goes through a temporary file that is synced and renamed over
// the target, so a crash leaves the old text or the new one, never half of either. Readers never
// raise; a text that does not decipher to a record counts as missing.
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/ScHelperSave.h"

std::string SaveSlot::GeneratePathName(std::string_view fileType, bool encrypted) {
    return engine::Application::persistentDataPath() + "/" + FILE_NAME + (encrypted ? "_mess" : "") +
           std::string(fileType);
}

std::string SaveSlot::BackupPathName() {
    std::string main = GeneratePathName(".json", true);
    return main.substr(0, main.size() - 5) + "_prev.json";
}

std::shared_ptr<SaveSlot> SaveSlot::Load() {
    std::error_code ec;
    std::filesystem::remove(GeneratePathName(".xml", false), ec);
    RemoveLeftoverTemporaryFiles();
    return GetLocalSaveSlot();
}

void SaveSlot::RemoveLeftoverTemporaryFiles() {
    // A write killed before its rename leaves its temporary file; no write runs while the slot
    // loads, so every one found now is such a leftover.
    namespace fs = std::filesystem;
    const std::string prefixes[] = {fs::path(GeneratePathName(".json", true)).filename().string() + ".tmp.",
                                    fs::path(BackupPathName()).filename().string() + ".tmp.",
                                    fs::path(GeneratePathName(".json", false)).filename().string() + ".tmp."};
    std::error_code ec;
    for (fs::directory_iterator it(engine::Application::persistentDataPath(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const std::string& prefix : prefixes) {
            if (name.rfind(prefix, 0) != 0) continue;
            std::error_code rm;
            fs::remove(it->path(), rm);
            break;
        }
    }
}

std::shared_ptr<SaveSlot> SaveSlot::GetLocalSaveSlot() {
    std::string path = GeneratePathName(".json", true);
    std::string text;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && engine::ReadFile(path, text)) {
        if (auto rec = ScHelper::FromEncryptedJson<SaveSlot>(text)) return rec;
        engine::Log::Warning("The save file could not be read; trying its backup");
    }
    return ReadFromAlternativePath(path);
}

std::shared_ptr<SaveSlot> SaveSlot::ReadFromAlternativePath(const std::string& encryptionSaveSlotPath) {
    std::string backup = encryptionSaveSlotPath;
    if (backup.size() >= 5 && backup.compare(backup.size() - 5, 5, ".json") == 0)
        backup = backup.substr(0, backup.size() - 5) + "_prev.json";
    else
        backup += "_prev.json";
    std::string text;
    std::error_code ec;
    if (!std::filesystem::exists(backup, ec) || !engine::ReadFile(backup, text)) return nullptr;
    auto rec = ScHelper::FromEncryptedJson<SaveSlot>(text);
    if (!rec) {
        engine::Log::Warning("The save backup could not be read either");
        return nullptr;
    }
    if (!ScHelper::WriteSaveFile(encryptionSaveSlotPath, text))
        engine::Log::Error("The save backup could not be restored over the save file");
    return rec;
}

std::string SaveSlot::GetSaveSlotString() {
    std::string text;
    if (!engine::ReadFile(GeneratePathName(".json", true), text)) return "";
    return text;
}
