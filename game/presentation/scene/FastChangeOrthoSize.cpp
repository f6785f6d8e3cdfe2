/*
 * Writes one size straight to each camera reference that is set, skipping empty ones.
 */
#include "game/presentation/scene/FastChangeOrthoSize.h"

void FastChangeOrthoSize::ChangeOrthoSize() {
    for (auto& c : cameras)
        if (engine::Camera* cam = c.get()) cam->setOrthographicSize(size);
    if (engine::Camera* cam = camera2D.get()) cam->setOrthographicSize(size);
}
