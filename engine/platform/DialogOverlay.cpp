/*
 * Lays out and draws the front dialog and the busy indicator, and turns pointer and key input into
 * answers for NativeDialogs. The Draw phase records the id of the dialog it drew, and the Input
 * phase answers only a dialog with that id. Both phases take their rectangles from Layout, so the
 * areas that react to a press follow the buttons on screen. Rectangles have y pointing up, so
 * content is placed downwards from the box's top edge.
 */
#include "engine/platform/DialogOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DrawList.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine::platform {
namespace {
const Color kDim(0.0f, 0.0f, 0.0f, 0.55f);
const Color kPanel(0.97f, 0.97f, 0.96f, 1.0f);
const Color kPanelEdge(0.55f, 0.56f, 0.6f, 1.0f);
const Color kTitle(0.1f, 0.1f, 0.12f, 1.0f);
const Color kMessage(0.25f, 0.26f, 0.3f, 1.0f);
const Color kPositive(0.16f, 0.42f, 0.78f, 1.0f);
const Color kOther(0.82f, 0.83f, 0.86f, 1.0f);
const Color kPositiveText(1.0f, 1.0f, 1.0f, 1.0f);
const Color kOtherText(0.12f, 0.12f, 0.15f, 1.0f);

float Width(std::string_view s, float size) {
    return TextMeasurer::Current().LineWidth(s, size, "");
}

/// Breaks `text` into lines no wider than `width`: at spaces, at explicit breaks, and inside a
/// word (or a run of CJK characters) only when it is wider than a line by itself.
std::vector<std::string> Wrap(const std::string& text, float size, float width) {
    std::vector<std::string> lines;
    std::string line;
    // Ends the current line without its trailing spaces. An empty line is stored too, so two
    // breaks in a row leave a blank line.
    auto flush = [&] {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        line.clear();
    };
    std::size_t i = 0;
    // Runs once more at i == size so that the last line is flushed.
    while (i <= text.size()) {
        if (i == text.size()) {
            flush();
            break;
        }
        if (text[i] == '\n') {
            flush();
            ++i;
            continue;
        }
        // The next word with its leading spaces, or one wide character.
        std::size_t start = i;
        while (i < text.size() && text[i] == ' ') ++i;
        // start includes the leading spaces and wordStart does not: piece is used when the word
        // joins a line, word when it begins one.
        std::size_t wordStart = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\n') {
            std::size_t at = i;
            char32_t cp = utf8::Next(text, i);
            if (utf8::IsWide(cp)) {
                // Steps back so that the next round takes the wide character. Two narrow letters
                // followed by a wide one give the two letters first, then the wide one alone.
                if (at > wordStart) i = at;  // a wide character stands alone
                break;
            }
        }
        std::string piece = text.substr(start, i - start);
        std::string word = text.substr(wordStart, i - wordStart);
        // An empty line takes the word even when it is too wide, since the loop below then splits
        // it. Spaces before the first word of a line are dropped.
        if (Width(line + piece, size) <= width || line.empty()) {
            line += line.empty() ? word : piece;
        } else {
            flush();
            line = word;
        }
        // A word wider than the line by itself breaks by character.
        while (Width(line, size) > width && utf8::Length(line) > 1) {
            std::string head;
            std::size_t k = 0;
            while (k < line.size()) {
                std::size_t next = k;
                utf8::Next(line, next);
                // The test on head lets the first character through whatever its width, so each
                // round removes something and the loop ends. With width 100 and five characters of
                // 30, head takes three (90) and the other two stay in line, where later words may
                // join them.
                if (!head.empty() && Width(line.substr(0, next), size) > width) break;
                head = line.substr(0, next);
                k = next;
            }
            lines.push_back(head);
            line = line.substr(head.size());
        }
    }
    return lines;
}

/// The largest size up to `size` (down to a third of it) at which `text` fits `width`.
float FitSize(const std::string& text, float size, float width) {
    // Shrinks in steps of 1 and gives up at about a third, even if the text still does not fit.
    // From 30 the smallest result is 10; from 20 it is 6, because 7 is still above 6.67.
    float s = size;
    while (s > size / 3.0f && Width(text, s) > width) s -= 1.0f;
    return s;
}

void AddRect(Rect r, Color c, bool filled = true) {
    DrawCommand cmd;
    cmd.kind = DrawKind::Rect;
    cmd.layer = DialogOverlay::kLayer;
    cmd.screenRect = r;
    cmd.color = c;
    cmd.filled = filled;
    DrawList::Get().Add(std::move(cmd));
}

void AddText(const std::string& text, Rect r, float size, Color c) {
    if (text.empty()) return;
    DrawCommand cmd;
    cmd.kind = DrawKind::Text;
    cmd.layer = DialogOverlay::kLayer;
    cmd.order = 1;
    cmd.screenRect = r;
    cmd.color = c;
    cmd.text = text;
    cmd.fontSize = size;
    cmd.align = 1;
    DrawList::Get().Add(std::move(cmd));
}

}  // namespace

DialogLayout DialogOverlay::Layout(const PendingDialog& d, Vector2 screen) {
    DialogLayout l;
    l.dim = Rect(0, 0, screen.x, screen.y);
    // All sizes scale with unit, which the height limits on wide screens. A 1080x1920 screen gives
    // min(1080, 1200) = 1080 and a box 907.2 wide; 1920x1080 gives 675 and a box of 567.
    const float unit = std::min(screen.x, screen.y / 1.6f);
    const float boxW = unit * 0.84f, pad = unit * 0.05f, inner = boxW - 2.0f * pad;
    TextMeasurer& m = TextMeasurer::Current();

    // The title never wraps; it shrinks to stay on one line, while the message keeps its size and
    // wraps.
    l.titleSize = FitSize(d.title, std::round(unit * 0.055f), inner);
    const float titleH = d.title.empty() ? 0.0f : m.LineHeight(l.titleSize, "");
    l.messageSize = std::round(unit * 0.042f);
    l.messageLines = d.message.empty() ? std::vector<std::string>{} : Wrap(d.message, l.messageSize, inner);
    const float lineH = m.LineHeight(l.messageSize, "");
    // A message taller than most of the screen is cut: the buttons must stay reachable.
    const auto maxLines = static_cast<std::size_t>(std::max(1.0f, (screen.y * 0.6f) / std::max(1.0f, lineH)));
    if (l.messageLines.size() > maxLines) {
        // With a height of 1920 and lines of 55, 1152 / 55 leaves room for 20 lines. The limit is
        // at least 1, so back() has a line to work on.
        l.messageLines.resize(maxLines);
        l.messageLines.back() += "…";
    }
    // Counted after the cut, so the box height and the line rectangles match the lines that are
    // kept.
    const float messageH = static_cast<float>(l.messageLines.size()) * lineH;
    const float buttonH = std::round(unit * 0.11f);
    const float gap = pad * 0.5f;

    // Added up from top to bottom; the gap counts only when there is both a title and a message to
    // separate.
    float boxH =
        pad + titleH + (titleH > 0.0f && messageH > 0.0f ? gap : 0.0f) + messageH + pad + buttonH + pad;
    l.box = Rect(std::round((screen.x - boxW) * 0.5f), std::round((screen.y - boxH) * 0.5f), std::round(boxW),
                 std::round(boxH));
    // The title and message hang from the top edge, the buttons stand on the bottom one. Their
    // spacing agrees only while these steps use the same terms as boxH.
    float y = l.box.yMax() - pad;
    l.title = Rect(l.box.x + pad, y - titleH, inner, titleH);
    y -= titleH + (titleH > 0.0f && messageH > 0.0f ? gap : 0.0f);
    for (std::size_t i = 0; i < l.messageLines.size(); ++i) {
        // Lowered before use, because a Rect's y is its bottom edge.
        y -= lineH;
        l.messageRects.emplace_back(l.box.x + pad, y, inner, lineH);
    }
    // At least 1, so a dialog without buttons does not divide by zero. With inner 799.2, gap 27
    // and three buttons, each is (799.2 - 54) / 3 = 248.4 wide.
    const auto n = static_cast<float>(std::max<std::size_t>(1, d.buttons.size()));
    const float each = (inner - gap * (n - 1.0f)) / n;
    for (std::size_t i = 0; i < d.buttons.size(); ++i) {
        Rect b(std::round(l.box.x + pad + static_cast<float>(i) * (each + gap)), l.box.y + pad,
               std::round(each), buttonH);
        l.buttons.push_back(b);
        // Fitted per button, so one long label does not shrink the others.
        l.buttonTextSizes.push_back(FitSize(d.buttons[i].text, std::round(unit * 0.045f), each - pad * 0.5f));
    }
    return l;
}

BusyLayout DialogOverlay::LayoutBusy(const std::string& message, Vector2 screen) {
    BusyLayout l;
    l.dim = Rect(0, 0, screen.x, screen.y);
    const float unit = std::min(screen.x, screen.y / 1.6f);
    const float boxW = unit * 0.7f, pad = unit * 0.05f, spin = unit * 0.16f;
    l.messageSize = FitSize(message, std::round(unit * 0.042f), boxW - 2.0f * pad);
    const float lineH = message.empty() ? 0.0f : TextMeasurer::Current().LineHeight(l.messageSize, "");
    // Without a message the box holds just the spinner between two pads: for unit 1000 that is 50
    // + 160 + 50 = 260.
    const float boxH = pad + spin + (lineH > 0.0f ? pad * 0.5f + lineH : 0.0f) + pad;
    l.box = Rect(std::round((screen.x - boxW) * 0.5f), std::round((screen.y - boxH) * 0.5f), std::round(boxW),
                 std::round(boxH));
    l.spinner = Rect(l.box.center().x - spin * 0.5f, l.box.yMax() - pad - spin, spin, spin);
    l.message = Rect(l.box.x + pad, l.box.y + pad, boxW - 2.0f * pad, lineH);
    return l;
}

void DialogOverlay::OnPhase(Phase p) {
    if (p == Phase::Input) {
        HandleInput();
        return;
    }
    if (p != Phase::Draw) return;
    NativeDialogs& dialogs = NativeDialogs::Get();
    const PendingDialog* d = dialogs.front();
    // Set after this frame's drawing choice is made, so a dialog that comes to the front later has
    // a different id and takes no input until it has been drawn.
    drawnId_ = d ? d->id : 0;
    if (d) DrawDialog(*d);
    // The busy indicator locks the screen above any alert, as the phone's does.
    if (dialogs.preloaderShown()) DrawBusy();
}

void DialogOverlay::HandleInput() {
    NativeDialogs& dialogs = NativeDialogs::Get();
    const PendingDialog* d = dialogs.front();
    if (!d && !dialogs.preloaderShown()) {
        // With no overlay up, a press that was still held is forgotten, so it cannot complete on a
        // later dialog's button.
        pressedButton_ = -1;
        return;
    }
    InputState& in = Input::state();
    int answer = -1;
    bool back = false;
    // A dialog not yet drawn, or one under the busy indicator, gets no answer, but the input is
    // still swallowed below.
    if (d && d->id == drawnId_ && !dialogs.preloaderShown()) {
        DialogLayout l = Layout(*d, DrawList::Get().screenSize());
        auto hit = [&](Vector2 pos) {
            for (std::size_t i = 0; i < l.buttons.size(); ++i)
                if (l.buttons[i].Contains(pos)) return static_cast<int>(i);
            return -1;
        };
        // Events are taken in order, so a down and an up within one frame still make a press. A
        // down outside the buttons stores -1, and sliding onto a button before the up then does
        // nothing.
        for (const PointerEvent& e : in.pointerEvents()) {
            if (e.action == PointerAction::Down) {
                pressedButton_ = hit(e.screenPosition);
            } else if (e.action == PointerAction::Up) {
                if (pressedButton_ >= 0 && hit(e.screenPosition) == pressedButton_) answer = pressedButton_;
                pressedButton_ = -1;
            }
        }
        if (answer < 0 && in.GetKeyDown(Key::Return)) {
            // The first button answers unless a positive one is found.
            answer = 0;
            for (std::size_t i = 0; i < d->buttons.size(); ++i)
                if (d->buttons[i].role == DialogButtonRole::Positive) {
                    answer = static_cast<int>(i);
                    break;
                }
        }
        // Backspace is a back key too where no text is edited, and the dialog has no field.
        back = answer < 0 && (in.GetKeyDown(Key::Back) || in.GetKeyDown(Key::Backspace));
    }
    // Must follow the reads above, which need the events, and runs whether or not anything was
    // answered.
    in.Swallow();
    // Both answer and back are set only with a dialog in front, so the 0 is never passed on.
    const std::uint64_t id = d ? d->id : 0;
    if (answer >= 0 || back) pressedButton_ = -1;
    // Last: the answer's action may show the next dialog, which `d` would then not point to.
    if (answer >= 0)
        dialogs.Answer(id, static_cast<std::size_t>(answer));
    else if (back)
        dialogs.Cancel(id);
}

void DialogOverlay::DrawDialog(const PendingDialog& d) {
    DialogLayout l = Layout(d, DrawList::Get().screenSize());
    AddRect(l.dim, kDim);
    AddRect(l.box, kPanel);
    AddRect(l.box, kPanelEdge, false);
    AddText(d.title, l.title, l.titleSize, kTitle);
    // Layout makes one rectangle per kept line, so the same index fits both lists.
    for (std::size_t i = 0; i < l.messageLines.size(); ++i)
        AddText(l.messageLines[i], l.messageRects[i], l.messageSize, kMessage);
    for (std::size_t i = 0; i < d.buttons.size(); ++i) {
        bool positive = d.buttons[i].role == DialogButtonRole::Positive;
        Color fill = positive ? kPositive : kOther;
        // The pressed button stays darker until the pointer goes up, even if it slides off, since
        // pressedButton_ does not follow moves.
        if (static_cast<int>(i) == pressedButton_) fill = fill * Color(0.8f, 0.8f, 0.8f, 1.0f);
        AddRect(l.buttons[i], fill);
        AddText(d.buttons[i].text, l.buttons[i], l.buttonTextSizes[i], positive ? kPositiveText : kOtherText);
    }
}

void DialogOverlay::DrawBusy() {
    NativeDialogs& dialogs = NativeDialogs::Get();
    BusyLayout l = LayoutBusy(dialogs.preloaderMessage(), DrawList::Get().screenSize());
    AddRect(l.dim, kDim);
    AddRect(l.box, kPanel);
    AddRect(l.box, kPanelEdge, false);
    // Twelve dots round a circle, the brightest one turning once a second.
    constexpr int kDots = 12;
    const float turn = std::fmod(Time::unscaledTime(), 1.0f);
    // Halfway through a second the lead is dot 6. The modulo covers a product that rounds up to
    // 12.
    const int lead = static_cast<int>(turn * kDots) % kDots;
    const Vector2 c = l.spinner.center();
    const float r = l.spinner.width * 0.4f, dot = l.spinner.width * 0.13f;
    for (int i = 0; i < kDots; ++i) {
        // Dot 0 is at the top and the rest follow clockwise: dot 3 is at 0 degrees, on the right.
        float a = (90.0f - 360.0f * static_cast<float>(i) / kDots) * math::Deg2Rad;
        // Adding kDots keeps the value from going negative. With lead 2, dot 5 is (2 - 5 + 12) %
        // 12 = 9 behind and gets alpha 0.37; the lead has 1 and the faintest dot 0.23.
        int behind = (lead - i + kDots) % kDots;
        DrawCommand cmd;
        cmd.kind = DrawKind::Circle;
        cmd.layer = kLayer;
        cmd.order = 1;
        cmd.screenRect =
            Rect(c.x + r * std::cos(a) - dot * 0.5f, c.y + r * std::sin(a) - dot * 0.5f, dot, dot);
        cmd.color = Color(kPositive.r, kPositive.g, kPositive.b, 1.0f - 0.07f * static_cast<float>(behind));
        DrawList::Get().Add(std::move(cmd));
    }
    AddText(dialogs.preloaderMessage(), l.message, l.messageSize, kMessage);
}

}  // namespace engine::platform
