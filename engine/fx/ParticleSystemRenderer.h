#pragma once
// Draws the particles of the ParticleSystem on its object as filled dots, through every camera
// that sees them, on the renderer's sorting layer and order. Its bounds always include the
// emitter, so a system with no particles yet still comes into view (culling relies on that).
#include "engine/json/Fields.h"
#include "engine/sprite/Renderer.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {
  public:
    bool GetWorldBounds(Rect& out) const override;
    void Render(const RenderView& view, int order, std::vector<DrawCommand>& out) const override;
    std::string_view typeName() const override { return "ParticleSystemRenderer"; }

    ENGINE_FIELDS(ParticleSystemRenderer, ENGINE_FIELD_NAMED("sortingLayerName", sortingLayerName_)
                                              ENGINE_FIELD_NAMED("sortingOrder", sortingOrder_))
};

}  // namespace engine
