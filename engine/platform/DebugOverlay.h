#pragma once
// The debug overlay: an option page built from what the game registers (actions become buttons,
// text properties editable fields, grouped by category), options pinned to the screen's right
// edge, the docked console and profiler switches, and a report sheet. The overlay knows nothing
// of the game; the game decides when it exists (the developer setting).
//
// Rules:
// - Options come in containers; removing a container takes its options (and their pins) away.
//   The page lists categories in the order they first appear, options in registration order.
// - Pinning works by category and holds for options registered later in that category too.
// - While the page is open it takes the frame's pointer events and typed text; pinned buttons
//   take only the presses that land on them. A press runs its option when it is released on
//   the same row.
// - The report sheet is modal; it ends once, with sent or not, by its buttons or Answer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine::platform {

/// One entry of the page: an action (`action`) or a text property (`get` and `set`).
struct DebugOption {
    std::string category;
    std::string name;
    std::function<void()> action;
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
    bool isProperty() const { return static_cast<bool>(get); }
};

/// The report sheet on screen: its description and whether a screenshot was taken for it.
struct DebugReportSheet {
    std::string description;
    bool screenshot = false;
    std::function<void(bool sent)> done;
};

/// One drawn row (page, pins or sheet) with what a press on it does.
struct DebugOverlayRow {
    Rect rect;
    std::string text;
    Color color;
    bool header = false;
    std::string option;  // the option a press runs; empty for headers
};

class DebugOverlay : public Service {
  public:
    /// Draw layer: just under the console.
    static constexpr int kLayer = (1 << 24) - 9;

    /// Adds options as one container; the id removes them again.
    std::uint64_t AddOptionContainer(std::vector<DebugOption> options);
    void RemoveOptionContainer(std::uint64_t id);
    /// Every option in page order.
    std::vector<DebugOption> Options() const;
    /// Categories in page order.
    std::vector<std::string> Categories() const;

    /// Runs the action `name`; false (and a log line) when there is no such action.
    bool Invoke(std::string_view name);
    /// Sets the property `name`; false when there is none.
    bool SetProperty(std::string_view name, const std::string& value);
    std::optional<std::string> Property(std::string_view name) const;

    /// Pins or unpins every option of the category.
    void PinCategory(const std::string& category, bool pinned);
    bool IsCategoryPinned(const std::string& category) const;
    /// The pinned options' names in page order.
    std::vector<std::string> PinnedOptions() const;

    /// Opens or closes the page while the overlay is openable.
    static constexpr Key kPageKey = Key::F4;
    /// Whether the page key opens the page (the game's developer setting); off closes it.
    void SetOpenable(bool openable) {
        openable_ = openable;
        if (!openable) ClosePage();
    }
    bool openable() const { return openable_; }
    void OpenPage() { pageOpen_ = true; }
    void ClosePage();
    bool pageOpen() const { return pageOpen_; }

    void SetProfilerDocked(bool docked) { profilerDocked_ = docked; }
    bool profilerDocked() const { return profilerDocked_; }

    /// Opens the report sheet (replacing one on screen, which ends unsent).
    void ShowReportSheet(std::string description, bool takeScreenshot, std::function<void(bool sent)> done);
    const std::optional<DebugReportSheet>& reportSheet() const { return sheet_; }
    /// Ends the sheet on screen as its buttons would; false when none is open.
    bool AnswerReportSheet(bool sent);

    /// What the overlay draws on a screen of `screen` pixels, in draw order.
    std::vector<DebugOverlayRow> Layout(Vector2 screen) const;

    void OnPhase(Phase p) override;

    /// The runtime's overlay, made on first use.
    static DebugOverlay& Get();

  private:
    struct Container {
        std::uint64_t id = 0;
        std::vector<DebugOption> options;
    };
    const DebugOption* Find(std::string_view name) const;
    void HandleInput();
    void Press(const DebugOverlayRow& row);

    std::vector<Container> containers_;
    std::vector<std::string> pinned_;
    std::uint64_t nextId_ = 1;
    bool pageOpen_ = false;
    bool openable_ = false;
    bool profilerDocked_ = false;
    std::optional<DebugReportSheet> sheet_;
    std::optional<Vector2> pressedAt_;
    std::string editing_;  // the property being typed into; empty when none
    std::string edited_;
};

}  // namespace engine::platform
