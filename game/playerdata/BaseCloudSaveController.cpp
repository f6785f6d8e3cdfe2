#include "game/playerdata/BaseCloudSaveController.h"

namespace {
engine::Routine EndAtOnce() {
    co_return;
}
}  // namespace

using Quillora::CloudSaves::CoverImage;

#define LEGACY_UNWRITTEN(Class)                                                                   \
    engine::Routine Class::CreateCloudSaveFile(std::string, std::string, CoverImage, std::string, \
                                               std::int64_t, Callback) {                          \
        throw NotImplementedException();                                                          \
    }                                                                                             \
    engine::Routine Class::DeleteCloudSaveFile(std::string, Callback) {                           \
        throw NotImplementedException();                                                          \
    }                                                                                             \
    engine::Routine Class::PreLoadCloudSaveFile(std::vector<std::string>, Callback) {             \
        throw NotImplementedException();                                                          \
    }                                                                                             \
    engine::Routine Class::LoadCloudSavedFile(std::string, Callback) {                            \
        throw NotImplementedException();                                                          \
    }                                                                                             \
    bool Class::HasCloudSaveFile() {                                                              \
        throw NotImplementedException();                                                          \
    }                                                                                             \
    bool Class::HasCloudSaveFile(const std::string&) {                                            \
        throw NotImplementedException();                                                          \
    }                                                                                             \
    void Class::Init() {                                                                          \
        throw NotImplementedException();                                                          \
    }                                                                                             \
    bool Class::IsConnected() {                                                                   \
        throw NotImplementedException();                                                          \
    }                                                                                             \
    void Class::ResetController() {                                                               \
        throw NotImplementedException();                                                          \
    }

LEGACY_UNWRITTEN(GoogleCloudSaveController)
LEGACY_UNWRITTEN(AppleCloudController)
#undef LEGACY_UNWRITTEN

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
    engine::GameObject* go = gameObject();
    if (!go) return;
    if (auto* controller = go->AddComponent<GoogleCloudSaveController>()) controller->Init();
}
