/*
 * Converts between world units and screen pixels for an orthographic view, and finds the live
 * cameras. All conversions rest on one scale, screen height over twice the orthographic size, so
 * they follow the draw list's current screen size on each call. The camera lookups walk the list
 * kept by WorldRenderer, whose drawing pass uses the sorted result, viewRect, DrawsLayer and
 * MakeView.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/WorldRenderer.h"
#include "engine/core/DrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sprite/Renderer.h"

namespace engine {

namespace {
Vector2 ScreenPixels() {
    Vector2 s = DrawList::Get().screenSize();
    // At least one pixel each way, so aspect and the scale never divide by or become zero on an
    // empty screen.
    return {std::max(s.x, 1.0f), std::max(s.y, 1.0f)};
}
}  // namespace

void Camera::setOrthographicSize(float size) {
    // The negated comparison also catches NaN; a refused size leaves the old one in place.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Log::Warningf("Camera {}: orthographic size {} refused; it must be above 0", name(), size);
        return;
    }
    orthographicSize_ = size;
}

float Camera::aspect() const {
    Vector2 s = ScreenPixels();
    return s.x / s.y;
}

float Camera::pixelsPerUnit() const {
    // A 960 pixel high screen at size 5 gives 960 / 10 = 96 pixels per unit.
    return ScreenPixels().y / (2.0f * orthographicSize_);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 cam = transform()->position();
    Vector2 s = ScreenPixels();
    float ppu = pixelsPerUnit();
    // The camera's position lands on the screen's centre: at 96 pixels per unit on a 540 wide
    // screen, a point 1 unit to its right gets x = 366.
    return {(world.x - cam.x) * ppu + s.x * 0.5f, (world.y - cam.y) * ppu + s.y * 0.5f, world.z - cam.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 cam = transform()->position();
    Vector2 s = ScreenPixels();
    float ppu = pixelsPerUnit();
    return {(screen.x - s.x * 0.5f) / ppu + cam.x, (screen.y - s.y * 0.5f) / ppu + cam.y, cam.z + screen.z};
}

Rect Camera::viewRect() const {
    Vector3 cam = transform()->position();
    float h = orthographicSize_, w = orthographicSize_ * aspect();
    return {cam.x - w, cam.y - h, w * 2.0f, h * 2.0f};
}

bool Camera::DrawsLayer(int layer) const {
    if (layer < 0 || layer > 31) return false;
    // Unsigned, so the shift brings in zeros even for a negative mask such as the default -1.
    return (static_cast<unsigned>(cullingMask_) >> layer) & 1u;
}

RenderView Camera::MakeView(int drawLayer) const {
    RenderView v;
    v.camera = this;
    v.layer = drawLayer;
    Vector3 cam = transform()->position();
    v.cameraPosition = {cam.x, cam.y};
    v.screenSize = ScreenPixels();
    v.pixelsPerUnit = pixelsPerUnit();
    return v;
}

Camera* Camera::main() {
    Camera* found = nullptr;
    Runtime& rt = Runtime::Get();
    WorldRenderer::Get().cameras().Walk([&](ObjectId id) {
        auto* c = static_cast<Camera*>(rt.Lookup(id));
        if (!c) return false;
        // The walk goes on after a match, so the first one found must be kept.
        if (!found && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) found = c;
        return true;
    });
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Runtime& rt = Runtime::Get();
    WorldRenderer::Get().cameras().Walk([&](ObjectId id) {
        auto* c = static_cast<Camera*>(rt.Lookup(id));
        if (!c) return false;
        if (c->isActiveAndEnabled()) out.push_back(c);
        return true;
    });
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return out;
}

}  // namespace engine
