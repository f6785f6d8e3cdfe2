#include "game/devtools/LayoutCheck.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/devtools/TapPlayer.h"

namespace {
// Rounding of layout and scale: a text flush with its panel's edge is inside.
constexpr float kSlack = 1.0f;

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

/// The rectangle the words take on the screen: the box, grown to the drawn size where the text
/// may overflow it.
engine::Rect DrawnRect(engine::Text& text, const engine::RectTransform& rt) {
    engine::Rect box = rt.screenRect();
    const engine::Rect local = rt.rect();
    const float sx = local.width > 0.0f ? box.width / local.width : 1.0f;
    const float sy = local.height > 0.0f ? box.height / local.height : 1.0f;
    const engine::Vector2 c = box.center();
    if (text.horizontalOverflow() == engine::HorizontalWrapMode::Overflow) {
        const float w = std::max(box.width, text.preferredWidth() * sx);
        box.x = c.x - w / 2.0f;
        box.width = w;
    }
    if (text.verticalOverflow() == engine::VerticalWrapMode::Overflow) {
        const float h = std::max(box.height, text.preferredHeight() * sy);
        box.y = c.y - h / 2.0f;
        box.height = h;
    }
    return box;
}

/// A text may stand on a face that overhangs its panel (a title on a banner above the panel's top
/// edge): it is as much inside the panel as when it lies within the panel's own rectangle.
bool InsidePanel(const engine::Rect& drawn, engine::RectTransform& panel) {
    if (Inside(drawn, panel.screenRect())) return true;
    for (engine::Image* face : panel.gameObject()->GetComponentsInChildren<engine::Image>()) {
        if (!face->isActiveAndEnabled() || face->gameObject() == panel.gameObject()) continue;
        if (engine::CanvasGroup::AlphaFor(face->gameObject()) * face->alpha() <= 0.0f) continue;
        auto* rt = dynamic_cast<engine::RectTransform*>(face->gameObject()->transform());
        if (rt && Inside(drawn, rt->screenRect())) return true;
    }
    return false;
}

engine::RectTransform* PanelOf(engine::GameObject* g, engine::GameObject* screen) {
    for (engine::Transform* t = g->transform()->parent(); t; t = t->parent()) {
        if (t->gameObject()->name() == "Panel") return dynamic_cast<engine::RectTransform*>(t);
        if (t->gameObject() == screen) break;
    }
    return nullptr;
}
}  // namespace

std::vector<std::string> CheckLayout(engine::GameObject* screen) {
    std::vector<std::string> faults;
    if (!screen || !screen->activeInHierarchy()) return faults;
    const engine::Vector2 size = engine::Screen::size();
    const engine::Rect canvas{0.0f, 0.0f, size.x, size.y};
    for (engine::Text* text : screen->GetComponentsInChildren<engine::Text>()) {
        if (!text->isActiveAndEnabled() || text->text().empty()) continue;
        engine::GameObject* g = text->gameObject();
        if (engine::CanvasGroup::AlphaFor(g) * text->alpha() <= 0.0f) continue;
        auto* rt = dynamic_cast<engine::RectTransform*>(g->transform());
        if (!rt) continue;
        const engine::Rect drawn = DrawnRect(*text, *rt);
        const std::string what = fmt::format("{} \"{}\"", ObjectPath(g), text->text());
        if (!Inside(drawn, canvas)) {
            faults.push_back(what + ": outside the screen");
            continue;
        }
        if (engine::RectTransform* panel = PanelOf(g, screen); panel && !InsidePanel(drawn, *panel))
            faults.push_back(fmt::format("{}: outside its panel {}", what, ObjectPath(panel->gameObject())));
    }
    return faults;
}
