/*
 * Gives record code static access to answers held as callbacks in one per-runtime object, with a
 * fallback for each callback not set.
 */
#include "game/records/RunningGame.h"

#include "engine/core/RuntimeStatic.h"

namespace {
struct RunningGameTag {};

// Calling an empty std::function throws, hence the test; T{} yields a null pointer or an empty
// optional here.
template <class T, class F>
T Ask(const F& answer) {
    return answer ? answer() : T{};
}
}  // namespace

RunningGame& RunningGame::Current() {
    return engine::RuntimeStatic<RunningGame, RunningGameTag>();
}

std::shared_ptr<SaveSlot> RunningGame::SaveSlotNow() {
    return Ask<std::shared_ptr<SaveSlot>>(Current().saveSlot);
}
std::shared_ptr<GameData> RunningGame::GameDataNow() {
    return Ask<std::shared_ptr<GameData>>(Current().gameData);
}
std::shared_ptr<CharData> RunningGame::CharDataNow() {
    return Ask<std::shared_ptr<CharData>>(Current().charData);
}
std::optional<int> RunningGame::KnightLevelNow() {
    return Ask<std::optional<int>>(Current().knightLevel);
}
std::optional<int> RunningGame::KnightINTNow() {
    return Ask<std::optional<int>>(Current().knightINT);
}
