/*
 * Runs typed or coded lines as commands and keeps a bounded history that also takes in the
 * engine's log. In the Input phase HandleInput edits the typed line and gives it to Run on Return;
 * Run finds the handler, calls it and records the reply. Replies, printed lines and log echoes all
 * go through AddHistory, which Draw shows through the static Layout. The console both writes to
 * the log and listens to it, so its own log lines go through LogQuietly, which keeps Echo from
 * adding them a second time.
 */
#include "engine/platform/DevConsole.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine::platform {
namespace {
const Color kPanel(0.05f, 0.06f, 0.08f, 0.92f);
const Color kInputBack(0.14f, 0.16f, 0.2f, 1.0f);
const Color kPrompt(1.0f, 1.0f, 1.0f, 1.0f);
constexpr int kVisibleLines = 8;
constexpr const char* kEllipsis = "…";

// Used by both Register and Run, so what counts as one word when registering is also what Run cuts
// out of a line.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Returns a view into the same characters, so the caller's string must outlive the result.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

float Width(std::string_view s, float size) {
    return TextMeasurer::Current().LineWidth(s, size, "");
}

/// The start of `text` that fits `width`, ending in an ellipsis when something was cut.
std::string FitEnd(const std::string& text, float size, float width) {
    if (Width(text, size) <= width) return text;
    // Shortens by whole characters until the rest and the ellipsis fit. When nothing fits, the
    // ellipsis alone is returned, even if it is too wide.
    std::string cut = text;
    while (!cut.empty() && Width(cut + kEllipsis, size) > width) utf8::PopBack(cut);
    return cut + kEllipsis;
}

/// The end of `text` that fits `width` after `head`, with an ellipsis where the start was cut:
/// the typed line keeps its newest characters in view.
std::string FitStart(const std::string& head, const std::string& text, const std::string& tail, float size,
                     float width) {
    std::string whole = head + text + tail;
    if (Width(whole, size) <= width) return whole;
    // Drops characters from the front one at a time: with head "> " and tail "_", a long "abcdef"
    // may become "> …def_". If no character fits, only head, ellipsis and tail remain.
    std::string_view rest = text;
    while (!rest.empty()) {
        std::size_t i = 0;
        utf8::Next(rest, i);
        rest.remove_prefix(i);
        whole = head + kEllipsis + std::string(rest) + tail;
        if (Width(whole, size) <= width) return whole;
    }
    return head + kEllipsis + tail;
}

void AddRect(Rect r, Color c) {
    DrawCommand cmd;
    cmd.kind = DrawKind::Rect;
    cmd.layer = DevConsole::kLayer;
    cmd.screenRect = r;
    cmd.color = c;
    DrawList::Get().Add(std::move(cmd));
}

void AddText(const std::string& text, Rect r, float size, Color c) {
    // A history line may be empty; it keeps its place in the layout but draws nothing.
    if (text.empty()) return;
    DrawCommand cmd;
    cmd.kind = DrawKind::Text;
    cmd.layer = DevConsole::kLayer;
    cmd.order = 1;
    cmd.screenRect = r;
    cmd.color = c;
    cmd.text = text;
    cmd.fontSize = size;
    cmd.align = 0;
    DrawList::Get().Add(std::move(cmd));
}
}  // namespace

DevConsole::DevConsole() {
    // The callback holds this, so the destructor has to unsubscribe before the object is gone.
    logSubscription_ = Log::Subscribe([this](const std::string& message, const std::string&, LogType type) {
        Echo(message, static_cast<int>(type));
    });
}

DevConsole::~DevConsole() {
    Log::Unsubscribe(logSubscription_);
}

// Types other than Log and Warning get the error colour, but the error flag is set only for Error
// and Exception.
void DevConsole::Echo(const std::string& message, int type) {
    if (logging_) return;
    const auto t = static_cast<LogType>(type);
    const Color c = t == LogType::Log ? NormalColor() : t == LogType::Warning ? WarningColor() : ErrorColor();
    AddHistory(message, t == LogType::Error || t == LogType::Exception);
    // AddHistory picks a colour from the error flag alone, so it is overwritten here. Trimming
    // removes from the front, so the last entry is still the line just added.
    history_.back().color = c;
}

// The flag covers only the time inside Write, so it relies on subscribers being called before
// Write returns.
void DevConsole::LogQuietly(int level, const std::string& text) {
    logging_ = true;
    Log::Write(static_cast<LogLevel>(level), text);
    logging_ = false;
}

// A replacement print that lets a line through should use PrintColored; calling Print from it
// would call the replacement again.
void DevConsole::Print(std::string_view text) {
    if (plainPrint_) {
        // A copy: the print may replace itself.
        ConsolePrint print = plainPrint_;
        print(text);
        return;
    }
    PrintColored(text, NormalColor());
}

void DevConsole::PrintColored(std::string_view text, Color color) {
    AddHistory(std::string(text), false);
    history_.back().color = color;
}

std::string DevConsole::Help(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? std::string() : it->second.help;
}

bool DevConsole::Register(const std::string& name, ConsoleHandler handler, std::string help) {
    // Run ends the name at the first blank, so a name containing one could never be found.
    const bool oneWord = !name.empty() && std::none_of(name.begin(), name.end(), IsBlank);
    if (!oneWord || !handler) {
        Log::Errorf("Console: the command '{}' is not one word with a handler; not registered", name);
        return false;
    }
    commands_[name] = Command{std::move(handler), std::move(help)};
    return true;
}

bool DevConsole::Unregister(const std::string& name) {
    return commands_.erase(name) > 0;
}

std::vector<std::string> DevConsole::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, handler] : commands_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// For "  give gold 5 " the name is "give" and the arguments are "gold 5". The arguments are a view
// into the caller's text, which must stay alive and unchanged until the handler returns. A blank
// line gives false and leaves no trace in the history.
bool DevConsole::Run(std::string_view line) {
    line = Trim(line);
    if (line.empty()) return false;
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    const std::string name(line.substr(0, end));
    const std::string_view args = Trim(line.substr(end));
    // Recorded before the handler runs, so anything the handler prints appears between the command
    // and its reply.
    AddHistory("> " + std::string(line), false);
    auto it = commands_.find(name);
    if (it == commands_.end()) {
        LogQuietly(static_cast<int>(LogLevel::Warning), "Console: no command '" + name + "'");
        AddHistory("no command '" + name + "'", true);
        return false;
    }
    // A copy: the handler may unregister itself (or every command) while it runs.
    ConsoleHandler handler = it->second.handler;
    ConsoleReply reply;
    // An exception of any type becomes a refusal, so it takes the same path as a command that says
    // no; a std::exception also adds its message.
    try {
        reply = handler(args);
    } catch (const std::exception& e) {
        reply = ConsoleReply::Refused(std::string("failed: ") + e.what());
    } catch (...) {
        reply = ConsoleReply::Refused("failed");
    }
    if (!reply.ok) {
        LogQuietly(static_cast<int>(LogLevel::Warning), "Console: " + name + " refused: " + reply.text);
        AddHistory(reply.text.empty() ? "refused" : reply.text, true);
        return false;
    }
    // A command that succeeds without text leaves only its own line in the history.
    if (!reply.text.empty()) {
        LogQuietly(static_cast<int>(LogLevel::Info), "Console: " + name + ": " + reply.text);
        AddHistory(reply.text, false);
    }
    return true;
}

void DevConsole::SetOpenable(bool openable) {
    openable_ = openable;
    if (!openable_) Close();
}

void DevConsole::Open() {
    // Checked here too, so code calling Open cannot get round the setting.
    if (!openable_) {
        Log::Warning("Console: not available (the developer setting is off)");
        return;
    }
    open_ = true;
}

void DevConsole::Close() {
    open_ = false;
    // A half-typed line is dropped, so the overlay opens empty next time.
    typed_.clear();
}

void DevConsole::AddHistory(std::string text, bool error) {
    history_.push_back({std::move(text), error, error ? ErrorColor() : NormalColor()});
    // Trimmed after each addition, so at most one line goes at a time: the 65th pushes out the
    // oldest.
    if (history_.size() > kHistoryLimit)
        history_.erase(history_.begin(),
                       history_.begin() + static_cast<std::ptrdiff_t>(history_.size() - kHistoryLimit));
}

void DevConsole::OnPhase(Phase p) {
    if (p == Phase::Input)
        HandleInput();
    else if (p == Phase::Draw && (open_ || docked_))
        Draw();
}

void DevConsole::HandleInput() {
    InputState& in = Input::state();
    if (!open_) {
        if (openable_ && in.GetKeyDown(kOpenKey)) {
            Open();
            in.Swallow();  // the key's own character is not part of the line
        }
        return;
    }
    // Backspace also reads as the back key where no field is focused; here it edits the line.
    const bool backspace = in.GetKeyDown(Key::Backspace);
    // Keys and text are read before Swallow below takes the frame's input away.
    const bool close = in.GetKeyDown(kOpenKey) || (in.GetKeyDown(Key::Back) && !backspace);
    const bool enter = in.GetKeyDown(Key::Return);
    for (std::size_t i = 0; i < in.text().size();) {
        std::size_t at = i;
        const char32_t cp = utf8::Next(in.text(), i);
        // The open key's character is skipped along with control characters, so closing with that
        // key does not type it.
        if (cp < 0x20 || cp == 0x7f || cp == U'`') continue;
        typed_.append(in.text(), at, i - at);
    }
    if (backspace && !typed_.empty()) utf8::PopBack(typed_);
    in.Swallow();
    // Closing wins over Return in the same frame: the line is discarded, not run.
    if (close) {
        Close();
        return;
    }
    if (enter) {
        // Run works on views into its argument, and a command may call Close, which clears typed_;
        // the local copy stays intact.
        const std::string line = typed_;
        typed_.clear();
        Run(line);
    }
}

ConsoleLayout DevConsole::Layout(const std::string& typed, const std::vector<ConsoleHistoryLine>& history,
                                 Vector2 screen) {
    ConsoleLayout l;
    const float unit = std::min(screen.x, screen.y / 1.6f);
    TextMeasurer& m = TextMeasurer::Current();
    l.textSize = std::round(unit * 0.032f);
    const float lineH = std::ceil(m.LineHeight(l.textSize, ""));
    const float pad = std::round(unit * 0.02f);
    // Eight history lines, the typed line and three pads. With line height 40 and pad 20 that is
    // 420, so on a screen 1600 high the panel starts at y 1180 and the typed line at 1200.
    const float panelH = pad + static_cast<float>(kVisibleLines) * lineH + pad + lineH + pad;
    l.panel = Rect(0.0f, std::round(screen.y - panelH), screen.x, std::round(panelH));
    const float inner = screen.x - 2.0f * pad;
    l.input = Rect(pad, l.panel.y + pad, inner, lineH);
    l.inputText = FitStart("> ", typed, "_", l.textSize, inner);
    const std::size_t shown = std::min<std::size_t>(history.size(), kVisibleLines);
    // Newest at the bottom, just above the typed line.
    for (std::size_t k = 0; k < shown; ++k) {
        // Takes the last entries, oldest first: of 20 lines with 8 shown, k runs over entries 12
        // to 19. The newest has offset 0 and sits just above the typed line.
        const ConsoleHistoryLine& h = history[history.size() - shown + k];
        const float y = l.input.yMax() + pad + static_cast<float>(shown - 1 - k) * lineH;
        l.lines.push_back(FitEnd(h.text, l.textSize, inner));
        l.lineRects.emplace_back(pad, y, inner, lineH);
        l.lineIsError.push_back(h.error);
        l.lineColors.push_back(h.color);
    }
    return l;
}

void DevConsole::Draw() const {
    const ConsoleLayout l = Layout(typed_, history_, DrawList::Get().screenSize());
    AddRect(l.panel, kPanel);
    // When only docked, the typed line is left out, though the panel keeps its space.
    if (open_) {
        AddRect(l.input, kInputBack);
        AddText(l.inputText, l.input, l.textSize, kPrompt);
    }
    for (std::size_t i = 0; i < l.lines.size(); ++i)
        AddText(l.lines[i], l.lineRects[i], l.textSize, l.lineColors[i]);
}

DevConsole& DevConsole::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<DevConsole>();
    if (!s) s = &rt.AddService(std::make_unique<DevConsole>());
    return *s;
}

}  // namespace engine::platform
