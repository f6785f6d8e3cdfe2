// The server-time reply and the idle stamps, damaged in any way: the reply is read as the idle
// service reads it, and the same bytes stand as the stored stamps and as the anchor.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/town/GameIdle.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    static GameIdle* idle = engine::GameObject::Create("GameIdle")->AddComponent<GameIdle>();
    const std::string text(fuzz_support::AsText(data, size));
    const auto serverNow = GameIdle::ParseServerTimeReply(text);
    engine::PlayerPrefs::SetString(GameIdle::TIME_KEY_UNIX, text);
    engine::PlayerPrefs::SetString(GameIdle::TIME_KEY_SERVER_UNIX, text);
    (void)GameIdle::GetTimeSpan(false, false);
    (void)idle->GetServerTimeSpan(serverNow.value_or(0), false);
    (void)idle->ComputeReward(idle->loadedTimeDiff);
    GameIdle::StartGameServerTime(text);
    GameIdle::SaveCurrentTime(false);
    idle->GetInfoOnComplete(text);
    return 0;
}
