/*
 * Gives the dummy and the unwritten controllers their method bodies and the spawner its start. The
 * controllers' routine methods are not coroutines themselves: the dummy's return the routine made
 * by one shared helper, while the unwritten ones throw during the call itself, before the caller
 * holds a routine to step.
 */
#include "game/playerdata/BaseCloudSaveController.h"

namespace {
// The co_return alone makes this a coroutine, so a call yields a real Routine whose body does
// nothing.
engine::Routine EndAtOnce() {
    co_return;
}
}  // namespace

using Quillora::CloudSaves::CoverImage;

engine::Routine UnwrittenCloudSaveController::CreateCloudSaveFile(std::string, std::string, CoverImage, std::string,
                                                                 std::int64_t, Callback) {
    throw NotImplementedException();
}
engine::Routine UnwrittenCloudSaveController::DeleteCloudSaveFile(std::string, Callback) {
    throw NotImplementedException();
}
engine::Routine UnwrittenCloudSaveController::PreLoadCloudSaveFile(std::vector<std::string>, Callback) {
    throw NotImplementedException();
}
engine::Routine UnwrittenCloudSaveController::LoadCloudSavedFile(std::string, Callback) {
    throw NotImplementedException();
}
bool UnwrittenCloudSaveController::HasCloudSaveFile() {
    throw NotImplementedException();
}
bool UnwrittenCloudSaveController::HasCloudSaveFile(const std::string&) {
    throw NotImplementedException();
}
void UnwrittenCloudSaveController::Init() {
    throw NotImplementedException();
}
bool UnwrittenCloudSaveController::IsConnected() {
    throw NotImplementedException();
}
void UnwrittenCloudSaveController::ResetController() {
    throw NotImplementedException();
}

engine::Routine DummyCloudSaveController::CreateCloudSaveFile(std::string, std::string, CoverImage,
                                                              std::string, std::int64_t, Callback) {
    return EndAtOnce();
}
engine::Routine DummyCloudSaveController::DeleteCloudSaveFile(std::string, Callback) {
    return EndAtOnce();
}
engine::Routine DummyCloudSaveController::PreLoadCloudSaveFile(std::vector<std::string>, Callback) {
    return EndAtOnce();
}
engine::Routine DummyCloudSaveController::LoadCloudSavedFile(std::string, Callback) {
    return EndAtOnce();
}

void CloudSaveControllerSpawner::Init() {
    // Without a game object nothing happens. Otherwise the component is already attached when its
    // Init throws, and the exception goes on to the caller.
    engine::GameObject* go = gameObject();
    if (!go) return;
    if (auto* controller = go->AddComponent<GoogleCloudSaveController>()) controller->Init();
}
