/*
 * Records the end state of a run as prefixed text lines that can be compared between runs.
 * TakeStateOutOption runs first, on the raw arguments: it stores the path and starts the log
 * capture that WriteObservableStateIfAsked later reads. The writer then puts out log, save, tree,
 * drawn interface and developer layer lines in that fixed order. With no path stored, it does
 * nothing.
 */
#include "app/ObservableState.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/DrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/platform/DevConsole.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"

namespace app {
namespace {

// Empty means no state file was asked for; both public functions test this.
std::string g_statePath;

// The search resumes after the inserted text, so a replacement that contains the searched text
// cannot loop forever. An empty search text would match at every position and never finish, hence
// the early return.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    if (what.empty()) return text;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Writes the object and then its children, depth first, indented two spaces a level, so depth 2
// gets four. Inactive objects are kept and marked; components without a type name are left out.
void WriteTree(std::ostream& out, const engine::GameObject& go, int depth) {
    out << "tree: " << std::string(static_cast<std::size_t>(depth) * 2, ' ') << go.name()
        << (go.activeSelf() ? "" : " (inactive)");
    for (const engine::Component* c : go.components()) {
        const std::string_view type = c->typeName();
        if (!type.empty()) out << ' ' << type;
    }
    out << '\n';
    for (const engine::Transform* child : go.transform()->children())
        WriteTree(out, *child->gameObject(), depth + 1);
}

/// One line per canvas and per graphic it draws, "x y w h" of its screen rectangle (from the
/// bottom left), a tab, its object's name and, for a text, a tab and what it says. Screen tests
/// read placement from these.
void WriteDrawnUi(std::ostream& out, const engine::GameObject& go) {
    // Unlike the tree, this drops an inactive object together with everything below it.
    if (!go.activeInHierarchy()) return;
    if (const auto* rt = dynamic_cast<const engine::RectTransform*>(go.transform())) {
        const engine::Rect r = rt->screenRect();
        const std::string place =
            fmt::format("{:.0f} {:.0f} {:.0f} {:.0f}\t{}", r.x, r.y, r.width, r.height, go.name());
        if (go.GetComponent<engine::Canvas>()) out << "canvas: " << place << '\n';
        for (const engine::Component* c : go.components()) {
            const auto* g = dynamic_cast<const engine::Graphic*>(c);
            // A graphic's own alpha is multiplied by its canvas groups' alpha, so 1.0 inside a
            // group at 0 counts as not drawn.
            if (!g || !g->enabled() || g->alpha() * engine::CanvasGroup::AlphaFor(&go) <= 0.0f) continue;
            out << "ui: " << place;
            // Line breaks become spaces to keep one graphic on one line.
            if (const auto* t = dynamic_cast<const engine::Text*>(g))
                out << '\t' << Replaced(t->text(), "\n", " ");
            out << '\n';
        }
    }
    for (const engine::Transform* child : go.transform()->children()) WriteDrawnUi(out, *child->gameObject());
}

}  // namespace

// Compacts argv in place: kept never passes i, so no unread argument is overwritten. For example,
// "app --state-out f --demo town" goes from argc 5 to 3, with "--demo" at index 1. An option in
// last place has no value and stays for the later parsing.
void TakeStateOutOption(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--state-out") == 0 && i + 1 < argc) {
            g_statePath = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--start-date") == 0 && i + 1 < argc) {
            const char* text = argv[++i];
            std::int64_t ms = 0;
            const auto [end, ec] = std::from_chars(text, text + std::strlen(text), ms);
            // from_chars stops at the first non-digit, so "12x" yields 12 without an error and
            // only the end check rejects it. Overflow is reported through ec. A rejected value is
            // still removed from the arguments.
            if (ec != std::errc() || *end != '\0' || ms < 0) {
                std::fprintf(stderr,
                             "satchelier: --start-date needs Unix milliseconds; the real date is used\n");
                continue;
            }
            // The date moves with the engine's unscaled clock from here, so a replay sees the same dates.
            engine::Clock::SetFixed(ms, 0);
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    if (!g_statePath.empty()) engine::Log::StartCapture();
}

void WriteObservableStateIfAsked() {
    if (g_statePath.empty()) return;
    std::ofstream out(g_statePath, std::ios::trunc);
    if (!out) {
        engine::Log::Errorf("Cannot write the state file {}", g_statePath);
        return;
    }
    const std::string dataDir = engine::Application::persistentDataPath();
    for (const engine::LogLine& line : engine::Log::Captured())
        out << "log: " << static_cast<int>(line.level) << ' ' << Replaced(line.text, dataDir, "<data>")
            << '\n';

    MainController* main = CachedObject::MAIN_GAME();
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    if (slot) {
        // The JSON is dumped indented, one field a line, so a changed field shows up as its own
        // differing line.
        const std::string text = engine::ToJsonValue(*slot).dump(1);
        std::size_t start = 0;
        // Each piece runs up to the next break: "a\nb" writes "a", moves start to 2, finds no
        // further break, writes "b" and leaves. A trailing break adds no empty line, because start
        // then equals the size.
        for (auto end = text.find('\n'); start < text.size(); end = text.find('\n', start)) {
            out << "save: " << text.substr(start, end == std::string::npos ? std::string::npos : end - start)
                << '\n';
            if (end == std::string::npos) break;
            start = end + 1;
        }
    } else {
        out << "save: none\n";
    }

    // Only parentless objects start a walk, since the recursion reaches the rest; starting from a
    // child too would print it twice.
    for (const engine::GameObject* go : engine::Runtime::Get().AllGameObjects())
        if (!go->isInert() && !go->transform()->parent()) WriteTree(out, *go, 0);
    for (const engine::GameObject* go : engine::Runtime::Get().AllGameObjects())
        if (!go->isInert() && !go->transform()->parent()) WriteDrawnUi(out, *go);
    // The developer layers (immediate controls, debug overlay, console) draw no objects: their
    // last frame's rectangles and texts, "x y w h", a tab, "r g b a" and, for a text, a tab and it.
    for (const engine::DrawCommand& c : engine::DrawList::Get().commands()) {
        // Both end layers are included; commands outside the range are skipped.
        if (c.layer < engine::ImmediateGui::kLayer || c.layer > engine::platform::DevConsole::kLayer)
            continue;
        if (c.kind != engine::DrawKind::Rect && c.kind != engine::DrawKind::Text) continue;
        out << fmt::format("dev: {:.0f} {:.0f} {:.0f} {:.0f}\t{:.2f} {:.2f} {:.2f} {:.2f}", c.screenRect.x,
                           c.screenRect.y, c.screenRect.width, c.screenRect.height, c.color.r, c.color.g,
                           c.color.b, c.color.a);
        if (c.kind == engine::DrawKind::Text) out << '\t' << Replaced(c.text, "\n", " ");
        out << '\n';
    }
    // Flushing here brings out a failed buffered write while it can still be logged; the
    // destructor would drop it silently.
    if (!out.flush()) engine::Log::Errorf("Cannot write the state file {}", g_statePath);
}

}  // namespace app
