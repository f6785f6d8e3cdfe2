#include "engine/sprite/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct Frame {
    Vector2 centre;  // world centre of the quad
    float c, s;      // cosine and sine of its rotation
    Vector2 half;    // half its absolute size
};

Frame FrameOf(const WorldQuad& q) {
    float rad = q.rotation * math::Deg2Rad;
    float c = std::cos(rad), s = std::sin(rad);
    // The offset from the pivot to the centre, in the quad's own axes, then rotated.
    Vector2 local{(0.5f - q.pivot.x) * q.size.x, (0.5f - q.pivot.y) * q.size.y};
    Vector2 centre{q.position.x + local.x * c - local.y * s, q.position.y + local.x * s + local.y * c};
    return {centre, c, s, {std::fabs(q.size.x) * 0.5f, std::fabs(q.size.y) * 0.5f}};
}
}  // namespace

Rect QuadBounds(const WorldQuad& q) {
    Frame f = FrameOf(q);
    float ex = f.half.x * std::fabs(f.c) + f.half.y * std::fabs(f.s);
    float ey = f.half.x * std::fabs(f.s) + f.half.y * std::fabs(f.c);
    return {f.centre.x - ex, f.centre.y - ey, ex * 2.0f, ey * 2.0f};
}

DrawCommand QuadCommand(const RenderView& view, const WorldQuad& q, bool flipX, bool flipY) {
    Frame f = FrameOf(q);
    Vector2 centre = view.ToScreen(f.centre);
    DrawCommand cmd;
    cmd.kind = DrawKind::Image;
    cmd.layer = view.layer;
    float w = f.half.x * 2.0f * view.pixelsPerUnit, h = f.half.y * 2.0f * view.pixelsPerUnit;
    cmd.screenRect = Rect(centre.x - w * 0.5f, centre.y - h * 0.5f, w, h);
    // A negative size mirrors like a flag; a vertical mirror is a horizontal one turned half round,
    // which the draw list can express without a flag of its own.
    bool fx = flipX != (q.size.x < 0.0f);
    bool fy = flipY != (q.size.y < 0.0f);
    cmd.rotation = q.rotation + (fy ? 180.0f : 0.0f);
    cmd.flipX = fx != fy;
    return cmd;
}

}  // namespace engine
