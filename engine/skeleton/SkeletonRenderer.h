#pragma once
// Draws the figure of the SkeletonAnimation on its object: each slot's attachment (or the atlas
// region shown in its place) in slot order,
// coloured by the figure's tint, the slot's colour and the attachment's own. A figure with
// nothing attached (or not built) draws a placeholder box of the data's size, labelled with its
// name and the animation on track 0, so a figure without pictures still shows where it is.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sprite/Renderer.h"

namespace engine {

class SkeletonAnimation;

class SkeletonRenderer : public Renderer {
  public:
    bool GetWorldBounds(Rect& out) const override;
    void Render(const RenderView& view, int order, std::vector<DrawCommand>& out) const override;
    std::string_view typeName() const override { return "SkeletonRenderer"; }

    ENGINE_FIELDS(SkeletonRenderer, ENGINE_FIELDS_BASE(Renderer))

  private:
    struct Part {
        WorldQuad quad;
        Color color;
        std::string image;
        Rect uv{0, 0, 1, 1};
        std::string label;
    };
    /// What the figure shows now, in drawing order; false when there is no figure data at all.
    bool Parts(std::vector<Part>& out) const;
    /// The parts, worked out once per stretch of drawing (WorldRenderer::drawPass) and kept for its
    /// bounds and draw calls; null when there is no figure data.
    const std::vector<Part>* PartsNow() const;
    mutable std::vector<Part> parts_;
    mutable std::uint64_t partsPass_ = 0;
    mutable bool partsOk_ = false;
};

}  // namespace engine
