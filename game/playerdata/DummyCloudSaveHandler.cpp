/*
 * Answers each cloud request with a default-constructed Result through one shared coroutine, so
 * callers still get their callback.
 */
#include "game/playerdata/DummyCloudSaveHandler.h"

namespace Quillora::CloudSaves {

namespace {
// Takes the callback by value, so the coroutine frame owns it; an empty one is skipped.
engine::Routine Fail(ResultCallback callback) {
    if (callback) callback(Result{});
    co_return;
}
}  // namespace

// Not a coroutine itself: it returns the routine made by Fail, and the callback moves into that.
engine::Routine DummyCloudSaveHandler::LoadCloudSavedFile(std::string, ResultCallback callback) {
    return Fail(std::move(callback));
}
engine::Routine DummyCloudSaveHandler::PreLoadCloudSaveFile(std::vector<std::string>,
                                                            ResultCallback callback) {
    return Fail(std::move(callback));
}
engine::Routine DummyCloudSaveHandler::DeleteCloudSaveFile(std::string, ResultCallback callback) {
    return Fail(std::move(callback));
}
engine::Routine DummyCloudSaveHandler::CreateCloudSaveFile(std::string, std::string, CoverImage, std::string,
                                                           std::int32_t, ResultCallback callback) {
    return Fail(std::move(callback));
}

}  // namespace Quillora::CloudSaves
