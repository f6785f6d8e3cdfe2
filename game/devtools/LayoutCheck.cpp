/*
 * Measures the texts and buttons of an open screen and describes what is out of place. CheckLayout
 * takes each visible text through the same steps: its drawn size, what masks leave of it, then the
 * test against the screen and against its panel. LayoutShape and CheckButtonsApart work on the
 * plain screen rectangles instead. Nothing is stored between calls, so a result holds only for the
 * frame it was taken in.
 */
#include "game/devtools/LayoutCheck.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/devtools/TapPlayer.h"

namespace {
// Rounding of layout and scale: a text flush with its panel's edge is inside.
constexpr float kSlack = 1.0f;

// Each edge may stand out by up to kSlack: against an outer rectangle from 0 to 100, an inner one
// from -1 to 101 still counts as inside.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

/// The rectangle the words take on the screen: the box, grown to the drawn size where the text
/// may overflow it.
engine::Rect DrawnRect(engine::Text& text, const engine::RectTransform& rt) {
    engine::Rect box = rt.screenRect();
    const engine::Rect local = rt.rect();
    // The preferred size is in the text's own units and the box in screen units, so this ratio
    // converts one to the other. With a local width of 100 drawn 200 wide from x 0, a preferred
    // width of 150 becomes 300, and the rectangle runs from -50 to 250. A box with no width or
    // height uses a ratio of 1 instead of dividing by zero.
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
        // The panel's own image is passed over because its rectangle was tested above. The words
        // must fit within one face as a whole; two faces are not joined.
        if (!face->isActiveAndEnabled() || face->gameObject() == panel.gameObject()) continue;
        if (engine::CanvasGroup::AlphaFor(face->gameObject()) * face->alpha() <= 0.0f) continue;
        auto* rt = dynamic_cast<engine::RectTransform*>(face->gameObject()->transform());
        if (rt && Inside(drawn, rt->screenRect())) return true;
    }
    return false;
}

/// What a player sees of the words: a mask above them (a scroll list's viewport, a carousel's
/// window) clips them to its rectangle; none when they are clipped away entirely.
std::optional<engine::Rect> Clipped(engine::Rect drawn, engine::GameObject* g) {
    // The walk starts at the parent and goes on to the root, and each active mask narrows what the
    // last one left. Words from 50 to 150 under a mask from 0 to 100 keep 50 to 100; words that
    // only touch the mask's edge count as hidden.
    for (engine::Transform* t = g->transform()->parent(); t; t = t->parent()) {
        auto* mask = t->gameObject()->GetComponent<engine::Mask>();
        auto* rt = dynamic_cast<engine::RectTransform*>(t);
        if (!mask || !mask->isActiveAndEnabled() || !rt) continue;
        const engine::Rect m = rt->screenRect();
        const float x0 = std::max(drawn.xMin(), m.xMin()), x1 = std::min(drawn.xMax(), m.xMax());
        const float y0 = std::max(drawn.yMin(), m.yMin()), y1 = std::min(drawn.yMax(), m.yMax());
        if (x1 <= x0 || y1 <= y0) return std::nullopt;
        drawn = engine::Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return drawn;
}

// The screen object is itself tested by name before the walk stops there. A null result means that
// the text has no panel to be held against.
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
        const std::optional<engine::Rect> seen = Clipped(DrawnRect(*text, *rt), g);
        if (!seen) continue;
        const engine::Rect drawn = *seen;
        const std::string what = fmt::format("{} \"{}\"", ObjectPath(g), text->text());
        // This test comes first and ends the work on the text, so one text gives at most one line
        // even when it has left its panel as well.
        if (!Inside(drawn, canvas)) {
            faults.push_back(what + ": outside the screen");
            continue;
        }
        if (engine::RectTransform* panel = PanelOf(g, screen); panel && !InsidePanel(drawn, *panel))
            faults.push_back(fmt::format("{}: outside its panel {}", what, ObjectPath(panel->gameObject())));
    }
    return faults;
}

// Positions and sizes are rounded to whole units and alpha to two places, so a drift from 10.2 to
// 10.4 leaves the shape as it was. Fully transparent texts are included, which lets a fade count
// as movement too.
std::string LayoutShape(engine::GameObject* screen) {
    std::string shape;
    if (!screen || !screen->activeInHierarchy()) return shape;
    for (engine::Text* text : screen->GetComponentsInChildren<engine::Text>()) {
        if (!text->isActiveAndEnabled() || text->text().empty()) continue;
        engine::GameObject* g = text->gameObject();
        auto* rt = dynamic_cast<engine::RectTransform*>(g->transform());
        if (!rt) continue;
        const engine::Rect r = rt->screenRect();
        shape += fmt::format("{:.0f},{:.0f},{:.0f},{:.0f},{:.2f};", r.x, r.y, r.width, r.height,
                             engine::CanvasGroup::AlphaFor(g) * text->alpha());
    }
    return shape;
}

std::vector<std::string> CheckButtonsApart(const std::vector<engine::GameObject*>& buttons) {
    std::vector<std::string> faults;
    std::vector<std::pair<engine::GameObject*, engine::Rect>> shown;
    for (engine::GameObject* b : buttons) {
        if (!b || !b->activeInHierarchy()) continue;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(b->transform()))
            shown.emplace_back(b, rt->screenRect());
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const engine::Rect& a = shown[i].second;
            const engine::Rect& b = shown[j].second;
            // The overlap is negative when the two stand apart. Buttons from 0 to 100 and from 99
            // to 199 share 1, which the slack allows; if the second began at 90 they would share
            // 10 and, with enough shared height, be reported.
            const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
            const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
            if (w > kSlack && h > kSlack)
                faults.push_back(
                    fmt::format("{} overlaps {}", ObjectPath(shown[i].first), ObjectPath(shown[j].first)));
        }
    return faults;
}
