#pragma once
// A small immediate-mode interface for developer tools: a behaviour adds a pass, and each frame
// the pass runs in the draw phase, calling the controls below, which draw at once and answer
// this frame's input. Rectangles are screen pixels from the top-left corner.
//
// Rules:
// - A button answers true in the frame its press is released inside it, when the press began
//   inside it too; one release presses at most one control (the first drawn).
// - A text field takes the focus with a press inside it and keeps it until a press elsewhere;
//   while focused it takes this frame's typed text and Backspace.
// - A pass belongs to its owner and is dropped quietly once the owner is gone.
// - Controls called outside a pass draw nothing and answer false / the text unchanged.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class ImmediateGui : public Service {
  public:
    /// Draw layer: over the game's canvases, under the developer console.
    static constexpr int kLayer = (1 << 24) - 10;

    std::uint64_t AddPass(Ref<Object> owner, std::function<void()> pass);
    void RemovePass(std::uint64_t id);

    /// A labelled button; true when pressed this frame.
    static bool Button(Rect topLeftRect, const std::string& label);
    /// A box with a text, wrapped at words when `wordWrap` is set.
    static void Box(Rect topLeftRect, const std::string& text, Color textColor, bool wordWrap);
    /// An editable one-line text; returns the text after this frame's typing.
    static std::string TextField(Rect topLeftRect, const std::string& text);

    static float ScreenWidth();
    static float ScreenHeight();

    void OnPhase(Phase p) override;

    static ImmediateGui& Get();

  private:
    struct Pass {
        std::uint64_t id = 0;
        Ref<Object> owner;
        std::function<void()> run;
    };
    Rect ToScreen(Rect topLeft) const;
    int NextOrder() { return order_ += 2; }

    std::vector<Pass> passes_;
    std::uint64_t nextId_ = 1;
    bool inPass_ = false;
    int order_ = 0;
    // This frame's input, read before the game's UI.
    std::optional<Vector2> pressedAt_;
    std::optional<Vector2> releasedAt_;
    std::optional<Vector2> releasedFrom_;
    bool releaseTaken_ = false;
    std::optional<Vector2> downAt_;
    std::string typed_;
    bool backspace_ = false;
    std::optional<Rect> focus_;
};

}  // namespace engine
