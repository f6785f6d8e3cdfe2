/*
 * Sets a frame's width from its title's preferred width or layout element, plus a margin.
 */
#include "game/frame/LocalizedTitleSize.h"

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

void LocalizedTitleSize::Init() {
    engine::Text* title = rectToFollow.get();
    if (!title) return;
    float width = title->preferredWidth();
    if (auto* element = title->GetComponent<engine::LayoutElement>()) {
        element->setEnabled(width > element->preferredWidth());
        width = element->preferredWidth();
    }
    engine::RectTransform* frame = cachedRectTransform();
    if (!frame) return;
    // Only the width changes; without a layout element, a 240 wide title and the default margin
    // give 340.
    frame->setSizeDelta({width + defaultMargin.x, frame->sizeDelta().y});
}
