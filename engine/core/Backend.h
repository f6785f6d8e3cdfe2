#pragma once
// What the loop needs of a platform: events in, a picture out. The headless backend does nothing
// visible; the SDL backend opens the window.
namespace engine {

class Backend {
public:
    virtual ~Backend() = default;
    /// Reads platform events into the engine's input state.
    virtual void PollInput() = 0;
    /// Draws the frame.
    virtual void Draw() = 0;
    virtual bool headless() const = 0;
};

}  // namespace engine
