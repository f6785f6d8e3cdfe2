/*
 * Maps one world unit to one pixel: a 1080-high screen gives size 540, centred on half its width
 * and height.
 */
#include "game/town/TownCamera.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

void TownCamera::Fit() {
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    const engine::Vector2 screen = engine::Screen::size();
    camera->setOrthographicSize(screen.y * 0.5f);
    transform()->setPosition({screen.x * 0.5f, screen.y * 0.5f, -10.0f});
}
