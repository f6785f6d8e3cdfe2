/*
 * Maps the save-handler calls onto plain string reads and writes of the platform's key-value
 * store. The store is touched during the call itself; the routine handed back carries a finished
 * Result and just delays the callback to the end of the frame. No state is kept here, so each call
 * looks at the store afresh.
 */
#include "game/playerdata/OrvexMobileProAppleCloudSaveHandler.h"

#include "engine/platform/CloudKeyValueStore.h"

namespace Quillora::CloudSaves::AppleCloudSave {

namespace {
using engine::platform::CloudKeyValueStore;

/// Answers after the end of the frame, as the store's own notifications do.
engine::Routine AnswerAtEndOfFrame(ResultCallback callback, Result result) {
    co_await engine::WaitForEndOfFrame{};
    // Callback and result are by-value parameters, so they live in the coroutine's frame and
    // outlast the caller's variables across the wait.
    if (callback) callback(result);
}
}  // namespace

bool OrvexMobileProAppleCloudSaveHandler::IsConnected() {
    return !CloudKeyValueStore::Get().identityToken().empty();
}

bool OrvexMobileProAppleCloudSaveHandler::HasCloudSaveFile(const std::string& name) {
    // The lookup yields an optional: an absent key and an empty value both count as no save.
    auto value = CloudKeyValueStore::Get().GetString(name);
    return value && !value->empty();
}

engine::Routine OrvexMobileProAppleCloudSaveHandler::PreLoadCloudSaveFile(std::vector<std::string>,
                                                                          ResultCallback callback) {
    return AnswerAtEndOfFrame(std::move(callback), Result{true, ""});
}

engine::Routine OrvexMobileProAppleCloudSaveHandler::LoadCloudSavedFile(std::string name,
                                                                        ResultCallback callback) {
    // The value is read before the wait, so a write later in the same frame does not change what
    // the callback gets.
    return AnswerAtEndOfFrame(std::move(callback),
                              Result{true, CloudKeyValueStore::Get().GetString(name).value_or("")});
}

engine::Routine OrvexMobileProAppleCloudSaveHandler::CreateCloudSaveFile(std::string name, std::string,
                                                                         CoverImage, std::string text,
                                                                         std::int32_t,
                                                                         ResultCallback callback) {
    CloudKeyValueStore::Get().SetString(name, text);
    return AnswerAtEndOfFrame(std::move(callback), Result{true, text});
}

engine::Routine OrvexMobileProAppleCloudSaveHandler::DeleteCloudSaveFile(std::string name,
                                                                         ResultCallback callback) {
    CloudKeyValueStore::Get().SetString(name, "");
    return AnswerAtEndOfFrame(std::move(callback), Result{true, ""});
}

}  // namespace Quillora::CloudSaves::AppleCloudSave
