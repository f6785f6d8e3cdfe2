/*
 * Runs registered passes in the draw phase and lets the controls they call draw and answer input
 * at once. The input phase first condenses the frame's pointer events, text and Backspace into
 * members; the draw phase then runs each pass with inPass_ set, and the static controls read those
 * members through Get. Controls keep no state of their own beyond the one focused rectangle, so
 * callers hold the texts and pass them in again each frame.
 */
#include "engine/ui/ImmediateGui.h"

#include <cmath>

#include "engine/core/DrawList.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {
const Color kButton(0.3f, 0.32f, 0.38f, 0.95f);
const Color kBox(0.1f, 0.1f, 0.12f, 0.85f);
const Color kField(0.18f, 0.18f, 0.2f, 1.0f);
const Color kLabel(1.0f, 1.0f, 1.0f, 1.0f);

float TextSize() {
    const Vector2 s = DrawList::Get().screenSize();
    // Three percent of the width or of height / 1.6, whichever is smaller: 1080 x 1920 gives
    // min(1080, 1200) * 0.03 = 32.4, rounded to 32.
    return std::round(std::min(s.x, s.y / 1.6f) * 0.03f);
}

void Add(DrawKind kind, Rect r, Color c, int order, const std::string& text = {}, float size = 0.0f,
         int align = 0) {
    DrawCommand cmd;
    cmd.kind = kind;
    cmd.layer = ImmediateGui::kLayer;
    cmd.order = order;
    cmd.screenRect = r;
    cmd.color = c;
    cmd.text = text;
    cmd.fontSize = size;
    cmd.align = align;
    DrawList::Get().Add(std::move(cmd));
}

/// The text broken at blanks into lines no wider than `width` (a word longer than that stands alone).
std::vector<std::string> Wrap(const std::string& text, float size, float width) {
    std::vector<std::string> lines;
    TextMeasurer& m = TextMeasurer::Current();
    std::size_t start = 0;
    // The test includes the end position so that an empty text, or one ending in a newline, still
    // yields a final empty line.
    while (start <= text.size()) {
        const std::size_t nl = text.find('\n', start);
        const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::string line;
        std::size_t i = 0;
        while (i < para.size()) {
            const std::size_t sp = para.find(' ', i);
            const std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
            const std::string tried = line.empty() ? word : line + " " + word;
            if (!line.empty() && m.LineWidth(tried, size, "") > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = tried;
            }
            if (sp == std::string::npos) break;
            i = sp + 1;
        }
        lines.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}
}  // namespace

std::uint64_t ImmediateGui::AddPass(Ref<Object> owner, std::function<void()> pass) {
    // Ids start at 1 and count up, so 0 is never handed out and a removed pass's id isn't given to
    // a later one.
    const std::uint64_t id = nextId_++;
    passes_.push_back({id, std::move(owner), std::move(pass)});
    return id;
}

void ImmediateGui::RemovePass(std::uint64_t id) {
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

float ImmediateGui::ScreenWidth() {
    return DrawList::Get().screenSize().x;
}

float ImmediateGui::ScreenHeight() {
    return DrawList::Get().screenSize().y;
}

Rect ImmediateGui::ToScreen(Rect r) const {
    // Callers measure y down from the top, while the draw list and pointer positions measure it up
    // from the bottom. On a screen 800 high, y 10 with height 30 becomes 760.
    return Rect(r.x, DrawList::Get().screenSize().y - r.y - r.height, r.width, r.height);
}

bool ImmediateGui::Button(Rect topLeft, const std::string& label) {
    ImmediateGui& g = Get();
    if (!g.inPass_) return false;
    const Rect r = g.ToScreen(topLeft);
    Add(DrawKind::Rect, r, kButton, g.NextOrder());
    Add(DrawKind::Text, r, kLabel, g.NextOrder(), label, TextSize(), 1);
    // Drawing is done before this test, so the button shows whatever the input. releasedFrom_ is
    // empty when the release had no recorded press.
    if (g.releaseTaken_ || !g.releasedAt_ || !g.releasedFrom_) return false;
    if (!r.Contains(*g.releasedAt_) || !r.Contains(*g.releasedFrom_)) return false;
    g.releaseTaken_ = true;
    return true;
}

void ImmediateGui::Box(Rect topLeft, const std::string& text, Color textColor, bool wordWrap) {
    ImmediateGui& g = Get();
    if (!g.inPass_) return;
    const Rect r = g.ToScreen(topLeft);
    Add(DrawKind::Rect, r, kBox, g.NextOrder());
    const float size = TextSize();
    const float lineH = std::ceil(TextMeasurer::Current().LineHeight(size, ""));
    const float pad = 6.0f;
    const std::vector<std::string> lines =
        wordWrap ? Wrap(text, size, r.width - 2.0f * pad) : std::vector<std::string>{text};
    // Lines go down from the top edge and stop before one would cross the bottom. A box from y 100
    // to 200 with lineH 30 places lines at 164, 134 and 104; the next, at 74, is dropped.
    float y = r.yMax() - pad - lineH;
    for (const std::string& line : lines) {
        if (y < r.y) break;
        if (!line.empty())
            Add(DrawKind::Text, Rect(r.x + pad, y, r.width - 2.0f * pad, lineH), textColor, g.NextOrder(),
                line, size);
        y -= lineH;
    }
}

std::string ImmediateGui::TextField(Rect topLeft, const std::string& text) {
    ImmediateGui& g = Get();
    if (!g.inPass_) return text;
    const Rect r = g.ToScreen(topLeft);
    if (g.downAt_) {
        // Fields have no id, so the focused one is known by its x and y; a field that moves loses
        // the focus. Only the holder clears it on a press elsewhere, so a field that has just
        // taken it in this frame keeps it whichever is drawn first.
        if (r.Contains(*g.downAt_))
            g.focus_ = r;
        else if (g.focus_ && g.focus_->x == r.x && g.focus_->y == r.y)
            g.focus_.reset();
    }
    const bool focused = g.focus_ && g.focus_->x == r.x && g.focus_->y == r.y;
    std::string out = text;
    if (focused) {
        // Typing is applied before Backspace, so when both arrive in one frame the last typed
        // character goes.
        out += g.typed_;
        if (g.backspace_ && !out.empty()) utf8::PopBack(out);
    }
    Add(DrawKind::Rect, r, kField, g.NextOrder());
    // The trailing underscore marks the focus on screen only; it isn't part of the returned text.
    Add(DrawKind::Text, Rect(r.x + 6.0f, r.y, r.width - 12.0f, r.height), kLabel, g.NextOrder(),
        focused ? out + "_" : out, TextSize());
    return out;
}

void ImmediateGui::OnPhase(Phase p) {
    if (p == Phase::Input) {
        InputState& in = Input::state();
        // These answers last one frame. pressedAt_ is not reset here, because a press may be
        // released many frames later.
        releasedAt_.reset();
        releasedFrom_.reset();
        downAt_.reset();
        releaseTaken_ = false;
        for (const PointerEvent& e : in.pointerEvents()) {
            if (e.action == PointerAction::Down) {
                pressedAt_ = e.screenPosition;
                downAt_ = e.screenPosition;
            } else if (e.action == PointerAction::Up) {
                releasedAt_ = e.screenPosition;
                releasedFrom_ = pressedAt_;
                pressedAt_.reset();
            }
        }
        typed_.clear();
        for (std::size_t i = 0; i < in.text().size();) {
            std::size_t at = i;
            const char32_t cp = utf8::Next(in.text(), i);
            // Control characters and DEL are left out. The others are copied as their original
            // bytes, from at up to where Next moved i.
            if (cp >= 0x20 && cp != 0x7f) typed_.append(in.text(), at, i - at);
        }
        backspace_ = in.GetKeyDown(Key::Backspace);
        return;
    }
    if (p != Phase::Draw) return;
    std::erase_if(passes_, [](const Pass& pass) { return !pass.owner.get(); });
    // Orders restart each frame and rise from control to control, so later passes have higher
    // orders than earlier ones. A pass added during the loop first runs in the next frame, and one
    // removed during it still runs from the copy.
    order_ = 0;
    // A copy: a pass may add or remove passes.
    const std::vector<Pass> passes = passes_;
    for (const Pass& pass : passes) {
        // An earlier pass in this loop may have destroyed the owner.
        if (!pass.owner.get()) continue;
        inPass_ = true;
        try {
            pass.run();
        } catch (const std::exception& e) {
            Log::Exceptionf("Exception in an interface pass of '{}': {}", pass.owner.get()->name(), e.what());
        }
        // Reached after a caught exception too, so controls called outside a pass stay inert.
        inPass_ = false;
    }
}

ImmediateGui& ImmediateGui::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<ImmediateGui>();
    if (!s) s = &rt.AddService(std::make_unique<ImmediateGui>());
    return *s;
}

}  // namespace engine
