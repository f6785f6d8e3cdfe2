/*
 * On Awake, copies one sprite key to the image and the button's five looks, skipping whichever
 * reference is empty.
 */
#include "game/presentation/IconHelper.h"

void IconHelper::Awake() {
    selectedSprite = androidSprite;
    if (auto* image = iconImage.get()) image->setSpriteKey(selectedSprite);
    if (auto* ext = iconButtonEventExtension.get()) {
        ext->downSprite = ext->idleSprite = ext->hoverSprite = ext->pressedSprite = ext->disabledSprite =
            selectedSprite;
    }
}
