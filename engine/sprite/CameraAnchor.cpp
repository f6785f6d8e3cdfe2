/*
 * Maps the nine anchor points onto a three by three grid over the camera's view.
 */
#include "engine/sprite/CameraAnchor.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"

namespace engine {

void CameraAnchor::Reposition() {
    Camera* cam = camera_.get();
    if (!cam) cam = Camera::main();
    if (!cam) return;
    Rect v = cam->viewRect();
    int i = static_cast<int>(anchorPoint_);
    // LowerLeft is 6, giving column 0 and row 2, so the enum's order must stay.
    int col = i % 3, row = i / 3;  // row 0 is the top
    float x = v.x + v.width * 0.5f * static_cast<float>(col);
    float y = v.yMax() - v.height * 0.5f * static_cast<float>(row);
    Vector3 p = transform()->position();
    transform()->setPosition({x + offset_.x, y + offset_.y, p.z});
}

}  // namespace engine
