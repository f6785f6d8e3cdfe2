/*
 * Turns the living particles of the ParticleSystem on the same object into a world rectangle and
 * into one circle command per particle. Both methods read the particle list afresh on each call
 * and keep no state of their own.
 */
#include "engine/fx/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

bool ParticleSystemRenderer::GetWorldBounds(Rect& out) const {
    Transform* t = transform();
    if (!t) return false;
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    Vector3 o = t->position();
    float half = (ps ? ps->startSize() : 1.0f) * 0.5f;
    // The box starts around the emitter and only grows from there. With the emitter at x 0, start
    // size 1 and a particle of size 1 at x 3, it spans -0.5 to 3.5, a width of 4.
    float x0 = o.x - half, y0 = o.y - half, x1 = o.x + half, y1 = o.y + half;
    if (ps) {
        for (const Particle& p : ps->particles()) {
            float h = std::fabs(p.size) * 0.5f;
            x0 = std::min(x0, p.position.x - h);
            y0 = std::min(y0, p.position.y - h);
            x1 = std::max(x1, p.position.x + h);
            y1 = std::max(y1, p.position.y + h);
        }
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void ParticleSystemRenderer::Render(const RenderView& view, int order, std::vector<DrawCommand>& out) const {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    if (!ps) return;
    for (const Particle& p : ps->particles()) {
        Vector2 c = view.ToScreen(p.position.xy());
        // A size of 0.01 at 50 pixels per unit gives 0.5, which is raised to 1.
        float d = std::max(std::fabs(p.size) * view.pixelsPerUnit, 1.0f);  // never thinner than a pixel
        DrawCommand cmd;
        cmd.kind = DrawKind::Circle;
        cmd.layer = view.layer;
        cmd.order = order;
        cmd.screenRect = {c.x - d * 0.5f, c.y - d * 0.5f, d, d};
        cmd.color = p.color;
        cmd.filled = true;
        out.push_back(std::move(cmd));
    }
}

}  // namespace engine
