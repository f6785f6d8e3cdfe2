#pragma once
// The developer console: commands by name, each handed the rest of the typed line, and an overlay
// at the top of the screen to type them in. The console knows no command and no setting of the
// game: the game registers its commands and says whether the console may open at all.
//
// Rules:
// - A line is "name rest": the name is its first word, the handler gets the rest with the blanks
//   around it trimmed. Names match exactly. An unknown name, a refusal or a handler that throws is
//   one log line (and a line of the history); nothing else happens.
// - The open key (`) opens the overlay only while the console is openable; the open key or the
//   back key (Escape) closes it again, and so does the console being made unopenable.
// - While open the overlay takes the whole frame's input (keys, pointer events, typed text), so
//   nothing typed reaches the game. Typed text goes into the line, Backspace deletes the last
//   character, Enter runs the line and clears it.
// - Every command run, from the overlay or from code, goes into the history with its reply.
// - Lines printed by the game come in two kinds: coloured ones, shown as given, and plain ones,
//   which pass through the plain print. The game may replace the plain print (a filter that
//   drops or recolours lines); coloured lines, the console's own error lines and the echo of
//   every engine log line never pass through it.
// - Docked, the console's lines stay on screen without the overlay taking input.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine::platform {

/// What a command answers: whether it accepted the line, and a short text for the history (and,
/// when refused, for the log).
struct ConsoleReply {
    bool ok = true;
    std::string text;

    static ConsoleReply Done(std::string text = {}) { return {true, std::move(text)}; }
    static ConsoleReply Refused(std::string text) { return {false, std::move(text)}; }
};

using ConsoleHandler = std::function<ConsoleReply(std::string_view args)>;

struct ConsoleHistoryLine {
    std::string text;
    bool error = false;
    Color color{0.85f, 0.92f, 0.85f, 1.0f};
};

struct ConsoleLayout {
    Rect panel;  // the console's band across the top of the screen
    Rect input;  // the typed line, at the panel's bottom
    float textSize = 0.0f;
    std::string inputText;           // prompt, typed line (its end when it is too long) and caret
    std::vector<std::string> lines;  // the newest history lines that fit, oldest first
    std::vector<Rect> lineRects;
    std::vector<bool> lineIsError;
    std::vector<Color> lineColors;
};

using ConsolePrint = std::function<void(std::string_view text)>;

class DevConsole : public Service {
  public:
    /// Draw layer: above the game, below the platform's alerts.
    static constexpr int kLayer = (1 << 24) - 8;
    static constexpr Key kOpenKey = Key::Backquote;
    static constexpr std::size_t kHistoryLimit = 64;

    /// The colour of plain lines and of command replies.
    static Color NormalColor() { return {0.85f, 0.92f, 0.85f, 1.0f}; }
    static Color ErrorColor() { return {1.0f, 0.55f, 0.45f, 1.0f}; }
    static Color WarningColor() { return {1.0f, 0.85f, 0.35f, 1.0f}; }

    DevConsole();
    ~DevConsole() override;
    DevConsole(const DevConsole&) = delete;
    DevConsole& operator=(const DevConsole&) = delete;

    /// Adds or replaces the command `name` (one word, not empty), with its help text.
    bool Register(const std::string& name, ConsoleHandler handler, std::string help = {});
    /// The command's help text; empty for an unknown name.
    std::string Help(const std::string& name) const;
    /// Removes the command; false when there was none.
    bool Unregister(const std::string& name);
    bool Has(const std::string& name) const { return commands_.count(name) > 0; }
    /// Registered names, sorted.
    std::vector<std::string> Names() const;

    /// Runs one line as if typed; true when a command took it.
    bool Run(std::string_view line);

    /// A plain line, through the plain print (the normal colour unless it was replaced).
    void Print(std::string_view text);
    /// A line in its own colour; no filter touches it.
    void PrintColored(std::string_view text, Color color);
    /// Replaces the plain print; an empty one restores the normal one.
    void SetPlainPrint(ConsolePrint print) { plainPrint_ = std::move(print); }

    /// Keeps the console's lines on screen without taking input.
    void SetDocked(bool docked) { docked_ = docked; }
    bool docked() const { return docked_; }

    /// Whether the open key opens the overlay (the game's developer setting).
    void SetOpenable(bool openable);
    bool openable() const { return openable_; }
    bool isOpen() const { return open_; }
    void Open();
    void Close();

    /// The line being typed.
    const std::string& typed() const { return typed_; }
    const std::vector<ConsoleHistoryLine>& history() const { return history_; }

    void OnPhase(Phase p) override;

    /// Where the overlay's parts go on a screen of `screen` pixels (origin bottom-left).
    static ConsoleLayout Layout(const std::string& typed, const std::vector<ConsoleHistoryLine>& history,
                                Vector2 screen);

    /// The runtime's console, made on first use when Boot did not add one.
    static DevConsole& Get();

  private:
    void HandleInput();
    void Draw() const;
    void AddHistory(std::string text, bool error);

    void LogQuietly(int level, const std::string& text);
    void Echo(const std::string& message, int type);

    struct Command {
        ConsoleHandler handler;
        std::string help;
    };
    std::unordered_map<std::string, Command> commands_;
    ConsolePrint plainPrint_;
    std::uint64_t logSubscription_ = 0;
    // Set while the console writes its own log line, which its history holds already.
    bool logging_ = false;
    bool docked_ = false;
    std::vector<ConsoleHistoryLine> history_;
    std::string typed_;
    bool openable_ = false;
    bool open_ = false;
};

}  // namespace engine::platform
