#pragma once
// What the records' and catalogues' operations read of the running game. That code sits below
// the game's controllers and may not name them, so the controllers' libraries hand these answers
// in when they register with a runtime (the frame core the start-up data, battle the knight).
// The answers go with the runtime, so a case that never registers reads the fallbacks, as it
// would with no controller loaded.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class SaveSlot;
class GameData;
class CharData;

class RunningGame {
  public:
    /// The main controller's live save slot; empty (or nullptr) without one.
    std::function<std::shared_ptr<SaveSlot>()> saveSlot;
    /// The game catalogue start-up loaded; empty (or nullptr) before it.
    std::function<std::shared_ptr<GameData>()> gameData;
    /// The character catalogue start-up loaded; empty (or nullptr) before it.
    std::function<std::shared_ptr<CharData>()> charData;
    /// The live knight's level; empty while no knight is in play.
    std::function<std::optional<int>()> knightLevel;
    /// The live knight's intelligence; empty while no knight is in play.
    std::function<std::optional<int>()> knightINT;
    /// The name of the world the main controller is in; empty before one.
    std::function<std::string()> currentWorld;
    /// Writes a save file through the main controller's writer; no answer before one.
    std::function<std::optional<bool>(const std::string& path, const std::string& text)> writeSaveFile;

    /// The current runtime's answers.
    static RunningGame& Current();

    /// Each answer, or its fallback while it is not handed in.
    static std::shared_ptr<SaveSlot> SaveSlotNow();
    static std::shared_ptr<GameData> GameDataNow();
    static std::shared_ptr<CharData> CharDataNow();
    static std::optional<int> KnightLevelNow();
    static std::optional<int> KnightINTNow();
};
