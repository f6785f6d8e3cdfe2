#include "game/services/GameServiceManager.h"

#include "engine/core/Log.h"
#include "engine/platform/GameServices.h"

namespace Quillora::GameServices {

engine::Routine GameServiceManager::Init() {
    state_ = State::Connecting;
    engine::Ref<GameServiceManager> self(this);
    engine::platform::GameServices::Get().SignIn(
        engine::platform::Binding::To(gameObject()), [self](bool ok) {
            if (!self) return;
            self->state_ = ok ? State::Connected : State::Disconnected;
            engine::Log::Infof("Game service sign-in {}", ok ? "succeeded" : "failed");
        });
    // A named condition: GCC 12 destroys a lambda temporary inside co_await twice.
    auto condition1 = [self] { return self && self->state_ == State::Connecting; };
    co_await engine::WaitWhile(condition1);
}

}  // namespace Quillora::GameServices
