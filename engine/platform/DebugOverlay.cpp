/*
 * Turns the registered options, the pins and the report sheet into a flat list of rows, then uses
 * that one list both to draw and to find what a pointer landed on. In the Input phase HandleInput
 * lays the rows out, matches presses to them and passes a hit to Press, which runs an action,
 * starts editing a property or answers the sheet. In the Draw phase the rows are laid out again,
 * so changes made by input show in the same frame. Rows refer to options by name, and Find looks
 * the name up when it is needed.
 */
#include "engine/platform/DebugOverlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/DrawList.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/UserReports.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine::platform {
namespace {
const Color kPageBack(0.04f, 0.05f, 0.07f, 0.9f);
// Also a marker: OnPhase compares a header row's colour with this one to choose the dark text, so
// a header row in another colour gets the light text.
const Color kHeader(0.55f, 0.8f, 1.0f, 1.0f);
const Color kHeaderText(0.04f, 0.05f, 0.07f, 1.0f);
const Color kOption(0.2f, 0.24f, 0.3f, 1.0f);
const Color kPinned(0.36f, 0.22f, 0.5f, 0.95f);
const Color kText(0.95f, 0.95f, 0.95f, 1.0f);
const Color kSheet(0.12f, 0.12f, 0.16f, 0.97f);
// The sheet's buttons: names no option can have (options are the game's member names).
constexpr const char* kSendRow = "<sheet send>";
constexpr const char* kCancelRow = "<sheet cancel>";

void AddRect(Rect r, Color c, int order) {
    DrawCommand cmd;
    cmd.kind = DrawKind::Rect;
    cmd.layer = DebugOverlay::kLayer;
    cmd.order = order;
    cmd.screenRect = r;
    cmd.color = c;
    DrawList::Get().Add(std::move(cmd));
}

void AddText(const std::string& text, Rect r, float size, Color c, int order) {
    if (text.empty()) return;
    DrawCommand cmd;
    cmd.kind = DrawKind::Text;
    cmd.layer = DebugOverlay::kLayer;
    cmd.order = order;
    cmd.screenRect = r;
    cmd.color = c;
    cmd.text = text;
    cmd.fontSize = size;
    cmd.align = 0;
    DrawList::Get().Add(std::move(cmd));
}
}  // namespace

std::uint64_t DebugOverlay::AddOptionContainer(std::vector<DebugOption> options) {
    const std::uint64_t id = nextId_++;
    containers_.push_back({id, std::move(options)});
    return id;
}

// An unknown id removes nothing. Typing ends only if no other container still has an option of the
// edited name.
void DebugOverlay::RemoveOptionContainer(std::uint64_t id) {
    std::erase_if(containers_, [id](const Container& c) { return c.id == id; });
    if (!editing_.empty() && !Find(editing_)) editing_.clear();
}

// Options of one category end up side by side even when they come from different containers: x in
// A and y in B from the first container, then z in A from the second, give x, z, y. Layout needs
// this grouping, as it starts a heading wherever the category changes.
std::vector<DebugOption> DebugOverlay::Options() const {
    std::vector<DebugOption> all;
    for (const std::string& category : Categories())
        for (const Container& c : containers_)
            for (const DebugOption& o : c.options)
                if (o.category == category) all.push_back(o);
    return all;
}

std::vector<std::string> DebugOverlay::Categories() const {
    std::vector<std::string> categories;
    for (const Container& c : containers_)
        for (const DebugOption& o : c.options)
            if (std::find(categories.begin(), categories.end(), o.category) == categories.end())
                categories.push_back(o.category);
    return categories;
}

// With duplicate names the first registered option wins and the later ones cannot be reached by
// name. The pointer goes into containers_, so it must not be used after containers are added or
// removed.
const DebugOption* DebugOverlay::Find(std::string_view name) const {
    for (const Container& c : containers_)
        for (const DebugOption& o : c.options)
            if (o.name == name) return &o;
    return nullptr;
}

// The result says whether an action was found, not whether it succeeded: one that throws a
// std::exception is logged and still gives true.
bool DebugOverlay::Invoke(std::string_view name) {
    const DebugOption* o = Find(name);
    if (!o || !o->action) {
        Log::Warningf("Debug overlay: no action '{}'", name);
        return false;
    }
    // A copy: the action may remove its own container.
    std::function<void()> action = o->action;
    try {
        action();
    } catch (const std::exception& e) {
        Log::Exceptionf("Exception in the debug option '{}': {}", name, e.what());
    }
    return true;
}

// Unlike Invoke, a missing property is not logged. A setter that throws a std::exception still
// counts as found and gives true.
bool DebugOverlay::SetProperty(std::string_view name, const std::string& value) {
    const DebugOption* o = Find(name);
    if (!o || !o->set) return false;
    std::function<void(const std::string&)> set = o->set;
    try {
        set(value);
    } catch (const std::exception& e) {
        Log::Exceptionf("Exception in the debug option '{}': {}", name, e.what());
    }
    return true;
}

std::optional<std::string> DebugOverlay::Property(std::string_view name) const {
    const DebugOption* o = Find(name);
    if (!o || !o->get) return std::nullopt;
    return o->get();
}

void DebugOverlay::PinCategory(const std::string& category, bool pinned) {
    // Erasing first keeps a category in the list at most once, however often it is pinned.
    std::erase(pinned_, category);
    if (pinned) pinned_.push_back(category);
}

bool DebugOverlay::IsCategoryPinned(const std::string& category) const {
    return std::find(pinned_.begin(), pinned_.end(), category) != pinned_.end();
}

std::vector<std::string> DebugOverlay::PinnedOptions() const {
    std::vector<std::string> names;
    for (const DebugOption& o : Options())
        if (IsCategoryPinned(o.category)) names.push_back(o.name);
    return names;
}

void DebugOverlay::ClosePage() {
    pageOpen_ = false;
    // Unsaved text is dropped with the page. Left set, editing_ would let a pinned button keep
    // HandleInput taking the typed text after the page is gone.
    editing_.clear();
}

void DebugOverlay::ShowReportSheet(std::string description, bool takeScreenshot,
                                   std::function<void(bool sent)> done) {
    // The sheet being replaced gets its answer, false, before the new one takes its place.
    if (sheet_) AnswerReportSheet(false);
    if (takeScreenshot) UserReports::Get().TakeScreenshot(0, 0);
    sheet_ = DebugReportSheet{std::move(description), takeScreenshot, std::move(done)};
}

bool DebugOverlay::AnswerReportSheet(bool sent) {
    if (!sheet_) return false;
    // The callback is moved out and the sheet cleared before the call, so the callback can open a
    // new sheet without having it wiped here, and a nested answer finds no sheet.
    std::function<void(bool)> done = std::move(sheet_->done);
    sheet_.reset();
    if (done) done(sent);
    return true;
}

std::vector<DebugOverlayRow> DebugOverlay::Layout(Vector2 screen) const {
    std::vector<DebugOverlayRow> rows;
    // Sizes follow the narrower of the width and the height over 1.6. A screen of 1000 by 1600
    // gives unit 1000, text size 26 and pad 15.
    const float unit = std::min(screen.x, screen.y / 1.6f);
    const float size = std::round(unit * 0.026f);
    const float lineH = std::ceil(TextMeasurer::Current().LineHeight(size, "")) + 4.0f;
    const float pad = std::round(unit * 0.015f);
    const std::vector<DebugOption> options = Options();
    const std::vector<std::string> pins = PinnedOptions();
    // The pins reserve 30% of the width at the right edge, and the page is narrowed by that much
    // so the two do not overlap.
    const float pinW = pins.empty() ? 0.0f : std::round(screen.x * 0.3f);

    if (pageOpen_) {
        const float areaW = screen.x - pinW - pad;
        rows.push_back({Rect(0.0f, 0.0f, areaW, screen.y), "", kPageBack, true, ""});
        // Columns fill top to bottom; as many as the options need.
        const float top = screen.y - pad;
        // At least one row per column, since the count is a divisor below. With height 1600, pad
        // 15 and a line height of 30, 1570 / 30 gives 52 rows.
        const int perColumn = std::max(1, static_cast<int>((screen.y - 2.0f * pad) / lineH));
        // A null option marks a category heading. The pointers go into the local options copy,
        // which must stay alive and unchanged until the rows are built.
        std::vector<std::pair<std::string, const DebugOption*>> entries;
        std::string category;
        for (const DebugOption& o : options) {
            if (o.category != category) {
                category = o.category;
                entries.emplace_back(category, nullptr);
            }
            entries.emplace_back(o.name, &o);
        }
        // Division rounded up: 120 entries at 52 per column give 171 / 52 = 3 columns. Entry 60
        // then lands in column 1, row 8. With no entries the count is still 1, which keeps the
        // width division valid.
        const int columns = std::max(1, static_cast<int>((entries.size() + perColumn - 1) / perColumn));
        const float colW = (areaW - pad * static_cast<float>(columns + 1)) / static_cast<float>(columns);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int col = static_cast<int>(i) / perColumn, row = static_cast<int>(i) % perColumn;
            // The origin is at the bottom left, so rows go down by subtracting from the top.
            const Rect r(pad + static_cast<float>(col) * (colW + pad),
                         top - static_cast<float>(row + 1) * lineH, colW, lineH - 2.0f);
            const DebugOption* o = entries[i].second;
            if (!o) {
                rows.push_back({r, entries[i].first, kHeader, true, ""});
                continue;
            }
            std::string text = o->name;
            if (o->isProperty()) {
                const bool typing = editing_ == o->name;
                // While being typed into, the field shows the unsaved text with a caret instead of
                // the property's current value.
                text += ": " + (typing ? edited_ + "_" : o->get());
            }
            rows.push_back({r, text, IsCategoryPinned(o->category) ? kPinned : kOption, false, o->name});
        }
    }
    for (std::size_t i = 0; i < pins.size(); ++i) {
        // The pins start at three quarters of the screen's height and run downwards.
        const Rect r(screen.x - pinW, screen.y * 0.75f - static_cast<float>(i + 1) * lineH, pinW - pad,
                     lineH - 2.0f);
        rows.push_back({r, pins[i], kPinned, false, pins[i]});
    }
    if (profilerDocked_) {
        const double ms = Time::unscaledDeltaTime() * 1000.0;
        rows.push_back({Rect(pad, pad, std::round(screen.x * 0.4f), lineH),
                        fmt::format("frame {} : {:.1f} ms", Time::frameCount(), ms), kSheet, true, ""});
    }
    // Added last, so the sheet is drawn over the other rows and its buttons are found first by the
    // hit test.
    if (sheet_) {
        const float w = std::round(screen.x * 0.8f), h = lineH * 5.0f;
        const Rect box((screen.x - w) / 2.0f, (screen.y - h) / 2.0f, w, h);
        rows.push_back({box, "Report: " + sheet_->description, kSheet, true, ""});
        rows.push_back(
            {Rect(box.x + pad, box.y + pad, w / 2.0f - 2.0f * pad, lineH), "Send", kOption, false, kSendRow});
        rows.push_back({Rect(box.x + w / 2.0f + pad, box.y + pad, w / 2.0f - 2.0f * pad, lineH), "Cancel",
                        kOption, false, kCancelRow});
    }
    return rows;
}

// Handles the sheet's buttons before the name lookup, as they are not registered options. A
// property only opens for typing here, starting from its current value; its setter waits for
// Return.
void DebugOverlay::Press(const DebugOverlayRow& row) {
    if (row.option == kSendRow) {
        AnswerReportSheet(true);
        return;
    }
    if (row.option == kCancelRow) {
        AnswerReportSheet(false);
        return;
    }
    const DebugOption* o = Find(row.option);
    if (!o) return;
    if (o->isProperty()) {
        editing_ = o->name;
        edited_ = o->get();
        return;
    }
    // Pressing an action abandons any unsaved property text.
    editing_.clear();
    Invoke(row.option);
}

void DebugOverlay::HandleInput() {
    InputState& in = Input::state();
    if (openable_ && in.GetKeyDown(kPageKey)) {
        pageOpen_ ? ClosePage() : OpenPage();
        in.Swallow();
        return;
    }
    // The docked profiler line is not checked, because it has nothing to press.
    if (!pageOpen_ && pinned_.empty() && !sheet_) return;
    // Laid out once for the whole frame: a press that changes the options or the page does not
    // move the rows for the frame's remaining events.
    const std::vector<DebugOverlayRow> rows = Layout(DrawList::Get().screenSize());
    auto hit = [&rows](Vector2 p) -> const DebugOverlayRow* {
        // Searches from the last row drawn to the first, so the topmost button wins. Rows without
        // an option are skipped, which lets a point on the sheet's body reach a button beneath it;
        // the sheet check on release stops that button from running.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if (!it->option.empty() && it->rect.Contains(p)) return &*it;
        return nullptr;
    };
    bool take = pageOpen_ || sheet_.has_value();
    for (const PointerEvent& e : in.pointerEvents()) {
        const DebugOverlayRow* row = hit(e.screenPosition);
        if (row) take = true;
        if (e.action == PointerAction::Down) {
            // Kept in a member because the release may come in a later frame.
            pressedAt_ = e.screenPosition;
        } else if (e.action == PointerAction::Up && pressedAt_) {
            const DebugOverlayRow* down = hit(*pressedAt_);
            pressedAt_.reset();
            // Compares option names, not rows, so pressing an option on the page and releasing on
            // its pinned button counts as the same one. While a sheet is open only its two buttons
            // pass.
            if (row && down && row->option == down->option &&
                (!sheet_ || row->option == kSendRow || row->option == kCancelRow)) {
                const DebugOverlayRow pressed = *row;
                Press(pressed);
            }
        }
    }
    // Runs after the pointer events, so a press that starts editing also receives this frame's
    // text.
    if (!editing_.empty()) {
        for (std::size_t i = 0; i < in.text().size();) {
            std::size_t at = i;
            const char32_t cp = utf8::Next(in.text(), i);
            // Control characters are left out, as Backspace and Return are handled as keys below.
            // The original bytes from at to i are copied, so a character of several bytes stays
            // whole.
            if (cp >= 0x20 && cp != 0x7f) edited_.append(in.text(), at, i - at);
        }
        if (in.GetKeyDown(Key::Backspace) && !edited_.empty()) utf8::PopBack(edited_);
        if (in.GetKeyDown(Key::Return)) {
            // Copied because clearing editing_ would empty the name before the setter is looked
            // up.
            const std::string name = editing_, value = edited_;
            editing_.clear();
            SetProperty(name, value);
        }
        take = true;
    }
    if (take) in.Swallow();
}

void DebugOverlay::OnPhase(Phase p) {
    if (p == Phase::Input) {
        HandleInput();
    } else if (p == Phase::Draw) {
        if (!pageOpen_ && pinned_.empty() && !profilerDocked_ && !sheet_) return;
        const std::vector<DebugOverlayRow> rows = Layout(DrawList::Get().screenSize());
        // Repeats the formula in Layout, since rows carry no font size. Change both together, or
        // the text no longer matches the line height.
        const float size = std::round(
            std::min(DrawList::Get().screenSize().x, DrawList::Get().screenSize().y / 1.6f) * 0.026f);
        // Each row takes one number for its rect and the next for its text, so a later row covers
        // both parts of an earlier one.
        int order = 0;
        for (const DebugOverlayRow& row : rows) {
            AddRect(row.rect, row.color, order++);
            const Rect inner(row.rect.x + 4.0f, row.rect.y, row.rect.width - 8.0f, row.rect.height);
            // A header taller than 60 pixels, such as the sheet's box, gets its text in a band at
            // its top edge instead of across the whole rect, leaving the space below to the
            // buttons.
            if (!row.text.empty())
                AddText(row.text,
                        row.header && row.rect.height > 60.0f
                            ? Rect(inner.x, inner.yMax() - size * 1.6f, inner.width, size * 1.6f)
                            : inner,
                        size, row.header && row.color == kHeader ? kHeaderText : kText, order++);
        }
    }
}

DebugOverlay& DebugOverlay::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<DebugOverlay>();
    if (!s) s = &rt.AddService(std::make_unique<DebugOverlay>());
    return *s;
}

}  // namespace engine::platform
