#pragma once
// Shared pieces of the cloud-save suites: a behaviour that runs routines, a signed-in game
// service, enciphered save texts, and a recorder of handler outcomes with the frame they came in.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "game/playerdata/Crypto.h"
#include "game/playerdata/ICloudSaveHandler.h"
#include "game/playerdata/SaveSlot.h"
#include "game/services/GameServiceManager.h"

namespace cloud_support {

class RoutineHost : public engine::Behaviour {
  public:
    std::string_view typeName() const override { return "RoutineHost"; }
};

/// One callback's outcome and the frame it came in.
struct Outcome {
    std::optional<Quillora::CloudSaves::Result> result;
    int frame = -1;
    Quillora::CloudSaves::ResultCallback Callback() {
        return [this](const Quillora::CloudSaves::Result& r) {
            result = r;
            frame = engine::Time::frameCount();
        };
    }
};

/// The enciphered text of a slot, as the save writer makes it.
inline std::string Enciphered(const SaveSlot& slot) {
    return Crypto::EncryptStringAES(engine::ToJson(slot), Crypto::SavePassword()).value_or("");
}

/// Signs this device in to the game service and waits for the answer.
inline void SignIn(const std::function<void(int)>& step) {
    auto* gsm = Quillora::GameServices::GameServiceManager::Instance();
    gsm->StartRoutine(gsm->Init());
    // The sign-in starts 0.2 s into the start-up routine and answers a few frames later.
    step(20);
}

}  // namespace cloud_support
