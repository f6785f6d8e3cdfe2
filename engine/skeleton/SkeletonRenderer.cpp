/*
 * Turns the posed figure into a list of world-space quads, then serves both bounds and draw
 * commands from that list. Each slot's quad is found by carrying its centre and two edge vectors
 * through the bone and then the object's transform. When no slot yields a quad, one labelled box
 * takes their place. The list is kept for the current draw pass, so the two public calls share one
 * computation.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/WorldRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

// Appends to the list, so it expects an empty one. It returns false only when the object has no
// SkeletonAnimation; a true result means at least one part, which GetWorldBounds relies on.
bool SkeletonRenderer::Parts(std::vector<Part>& out) const {
    auto* anim = GetComponent<SkeletonAnimation>();
    if (!anim) return false;
    Transform* t = transform();
    auto world = [t](Vector2 p) { return t->TransformPoint({p.x, p.y, 0.0f}).xy(); };
    Skeleton* sk = anim->skeleton();
    if (sk) {
        for (const Skeleton::Slot& slot : sk->slots()) {
            const AttachmentData* att = sk->AttachmentOf(slot);
            // A region sits where the slot's attachment (else its setup one) sits, at its own size.
            const AttachmentData* place =
                att ? att : sk->GetAttachment(slot.data->name, slot.data->attachment);
            // Past this line a slot without a region has an attachment, so att can be read
            // wherever region is null.
            if (!att && !slot.region) continue;
            Vector2 position = place ? place->position : Vector2{};
            float rotation = place ? place->rotation : 0.0f;
            Vector2 size = slot.region ? slot.region->size() : att->size;
            const BoneWorld& bone = sk->boneWorld(slot.data->bone);
            float r = rotation * math::Deg2Rad;
            // The full width and height as vectors, turned by the attachment's own rotation. A
            // size of 60 by 90 at 90 degrees gives ax (0, 60) and ay (-90, 0).
            Vector2 ax{std::cos(r) * size.x, std::sin(r) * size.x};
            Vector2 ay{-std::sin(r) * size.y, std::cos(r) * size.y};
            Vector2 centre = bone.Apply(position);
            Vector2 c = world(centre);
            // Mapping the edge's end and subtracting the mapped centre cancels the object's
            // translation, leaving the edge's world direction and length.
            Vector2 wx =
                world(centre + Vector2{bone.a * ax.x + bone.b * ax.y, bone.c * ax.x + bone.d * ax.y}) - c;
            Vector2 wy =
                world(centre + Vector2{bone.a * ay.x + bone.b * ay.y, bone.c * ay.x + bone.d * ay.y}) - c;
            // A mirrored chain (one negative scale) shows as a negative height in the quad's frame.
            float det = wx.x * wy.y - wx.y * wy.x;
            Part p;
            p.quad.position = c;
            p.quad.rotation = std::atan2(wx.y, wx.x) / math::Deg2Rad;
            // With wx (60, 0) and wy (0, -90) the determinant is -5400, so the height becomes -90
            // while the angle, taken from wx alone, stays 0.
            p.quad.size = {wx.magnitude(), det < 0.0f ? -wy.magnitude() : wy.magnitude()};
            if (slot.region) {
                // The picture carries the region's colours; only the tints apply.
                p.color = sk->color() * slot.color;
                p.image = slot.region->atlas->texture();
                p.uv = slot.region->sprite->uv;
                p.label = slot.region->name();
            } else {
                p.color = sk->color() * slot.color * att->color;
                p.image = att->image;
                p.label = att->name;
            }
            out.push_back(std::move(p));
        }
        if (!out.empty()) return true;
    }
    std::shared_ptr<const SkeletonData> data = anim->skeletonData();
    Vector3 scale = t->lossyScale();
    Vector2 size = data ? data->size() : Vector2{100.0f, 100.0f};
    Part box;
    box.quad.position = t->position().xy();
    // World units times the object's scale: 120 by 180 at scale 2 gives a box of 240 by 360.
    box.quad.size = {size.x * scale.x, size.y * scale.y};
    box.quad.pivot = {0.5f, 0.0f};  // figures stand on their position
    box.quad.rotation = t->rotation();
    box.color = sk ? sk->color() : Color::white();
    box.label = data ? data->name() : anim->skeletonDataKey();
    if (AnimationState* st = anim->state())
        if (auto e = st->GetCurrent(0)) box.label += ": " + e->animation().name;
    out.push_back(std::move(box));
    return true;
}

const std::vector<SkeletonRenderer::Part>* SkeletonRenderer::PartsNow() const {
    const std::uint64_t pass = WorldRenderer::Get().drawPass();
    // Pass 0 is recomputed on each call. Without that test it would match the initial partsPass_
    // and return a list that was never filled. Within one nonzero pass, later pose changes do not
    // show, and the returned pointer refers to storage the next recompute overwrites.
    if (pass == 0 || pass != partsPass_) {
        parts_.clear();  // keeps its storage
        partsOk_ = Parts(parts_);
        partsPass_ = pass;
    }
    return partsOk_ ? &parts_ : nullptr;
}

bool SkeletonRenderer::GetWorldBounds(Rect& out) const {
    const std::vector<Part>* kept = PartsNow();
    if (!kept) return false;
    const std::vector<Part>& parts = *kept;
    out = QuadBounds(parts.front().quad);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        Rect b = QuadBounds(parts[i].quad);
        float x0 = std::min(out.xMin(), b.xMin()), y0 = std::min(out.yMin(), b.yMin());
        float x1 = std::max(out.xMax(), b.xMax()), y1 = std::max(out.yMax(), b.yMax());
        // Rect takes a corner and a size, so the extremes are turned back into lengths: spans 0 to
        // 60 and 40 to 100 give x 0, width 100.
        out = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    return true;
}

void SkeletonRenderer::Render(const RenderView& view, int order, std::vector<DrawCommand>& out) const {
    const std::vector<Part>* parts = PartsNow();
    if (!parts) return;
    for (const Part& p : *parts) {
        DrawCommand cmd = QuadCommand(view, p.quad, false, false);
        // All parts share one order value, so only their sequence in the output carries the slot
        // order.
        cmd.order = order;
        cmd.color = p.color;
        cmd.texture = p.image;
        cmd.uv = p.uv;
        cmd.text = p.label;
        out.push_back(std::move(cmd));
    }
}

}  // namespace engine
