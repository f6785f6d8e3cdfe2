#pragma once
// Draws the world: in the Draw phase, for each camera in drawing order, every renderer the camera
// sees goes to the draw list on that camera's layer (kWorldLayerBase + the camera's place in the
// order, below the canvases' layers from 1000 up). Inside one camera, renderers sort by sorting
// layer, then order, then depth (larger z is farther and draws first), then creation. The same
// pass keeps each renderer's visibility and sends the visibility notices (see Renderer.h).
//
// Sorting layers are one list for renderers and canvases alike, which the game sets once, bottom
// first; "Default" is always present (at the bottom unless the list places it). An unknown name
// draws on "Default" and logs once. Until the game sets its own, the list holds the UI's layers.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class Camera;
class Renderer;
class Transform;

class WorldRenderer : public Service {
  public:
    static constexpr int kWorldLayerBase = 100;

    void OnPhase(Phase p) override;

    /// Sets the sorting layers, bottom first.
    void SetSortingLayers(std::vector<std::string> names);
    const std::vector<std::string>& sortingLayers() const { return layers_; }
    /// The layer's place from the bottom; unknown names log once and count as "Default".
    int SortingLayerIndex(std::string_view name);
    /// The draw order a renderer's layer and order come to inside its camera.
    int DrawOrder(const Renderer& r);

    /// The runtime's world renderer; added on first use when Boot did not add it.
    static WorldRenderer& Get();

    void OnBehaviourLive(Behaviour& b, bool live) override;
    /// Live cameras and renderers, in creation order (kept on enable and disable).
    BehaviourList& cameras() { return cameras_; }
    BehaviourList& renderers() { return renderers_; }
    /// Numbers the stretches of drawing in which no game code runs: the world pass up to its
    /// visibility notices, then the rest of the frame's drawing; 0 outside drawing. A renderer may
    /// keep what it worked out for the stretch it is in (its bounds, then its draw commands).
    std::uint64_t drawPass() const { return drawing_ ? pass_ : 0; }

  private:
    void Draw();
    bool UnderCanvas(const Transform* t);
    BehaviourList cameras_, renderers_;
    std::vector<std::string> layers_{"Default", "UI", "UGUI", "ScreenFade"};
    std::set<std::string, std::less<>> unknownLogged_;
    std::vector<ObjectId> visible_;  // renderers seen last frame, in creation order
    // A frame's working lists, kept so drawing allocates nothing once they have grown. A renderer
    // under a canvas (its transform says so) is left to the canvas, which draws it among its UI.
    struct Item {
        Renderer* renderer;
        Rect bounds;
        int order;
        float z;
        bool onCanvas;
        bool seen;
    };
    std::vector<Item> items_;
    std::vector<std::size_t> seen_;
    std::vector<Camera*> drawCameras_;
    std::vector<DrawCommand> commands_;
    std::vector<ObjectId> nowVisible_, exits_;
    std::vector<bool> wasVisible_;
    std::uint64_t pass_ = 0;
    bool drawing_ = false;
    struct CanvasMemo {
        const Transform* transform = nullptr;
        std::uint64_t pass = 0;
        bool under = false;
    };
    std::array<CanvasMemo, 1024> canvasMemo_{};  // by transform address, for one pass
};

}  // namespace engine
