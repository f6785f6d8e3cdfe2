#pragma once
// The save-file side of the game's static helpers: the two text readers, the save-error message,
// the local wipe and the removal of the cloud copies after a support upload. The readers never raise: any
// failure (bad Base64, length prefix, key, block fill, JSON, or a value of the wrong type) gives none, and
// the caller decides what follows.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/routine/Routine.h"
#include "game/playerdata/Crypto.h"

namespace ScHelper {

namespace detail {
template <class T>
std::shared_ptr<T> ParseRecord(std::string_view json) {
    std::string why;
    auto rec = engine::ParseJson<T>(json, &why);
    if (!rec) return nullptr;
    auto out = std::make_shared<T>(std::move(*rec));
    if constexpr (requires(T & t) { t.FixFormat(); }) out->FixFormat();
    return out;
}
}  // namespace detail

/// Deciphers with the save password and parses the JSON into a T; none on any failure.
template <class T>
std::shared_ptr<T> FromEncryptedJson(std::string_view rawData) {
    auto plain = Crypto::DecryptStringAES(rawData, Crypto::SavePassword());
    if (!plain) return nullptr;
    return detail::ParseRecord<T>(*plain);
}

/// As FromEncryptedJson; when that fails, parses rawData itself as plain JSON; else none.
template <class T>
std::shared_ptr<T> FromJson(std::string_view rawData) {
    if (auto rec = FromEncryptedJson<T>(rawData)) return rec;
    return detail::ParseRecord<T>(rawData);
}

/// Replaces a save file (main, backup or old plain file) with a text in its final form through the
/// main controller's one save writer, after any write it is running; without a main controller
/// there is no other writer, and the text is written at once.
bool WriteSaveFile(const std::string& path, const std::string& text);
/// The exact text of the save-error message for an error.
std::string WriteToDiskErrorText(std::string_view errorMessage);
/// Shows the one-button "Save Error" message; its button quits the game.
void ShowWriteToDiskError(std::string_view errorMessage);
/// Quits the game: the save-error message's button.
void ErrorMsgDlg();
/// Wipes the local game (keeping the volume steps, setting the cloud switch) and restarts.
void DeleteLocalSaveSlot(bool isCloudSaveEnabled);
/// The cloud slot names: just "CloudSaveSlot".
std::vector<std::string> GetCloudSaveSlotNames();
/// The support upload's follow-up: unsubscribes itself, then removes the cloud copies.
void Instance_OnUploadCorruptedFileComplete();
/// Deletes the cloud slots "MoreInfoSaveSlot" then "CloudSaveSlot", one after the other; the
/// argument has no effect and nothing on the device is deleted.
engine::Routine DeleteLocalAndCloudSave(bool isCloudSaveEnabled);

}  // namespace ScHelper
