/*
 * Estimates the box a text fills in the world and emits it as a text draw command. Box does the
 * measuring for both GetWorldBounds and Render, from the glyph count of the widest line, the
 * number of lines and the absolute scale. Empty text has no box, so it has no bounds and draws
 * nothing.
 */
#include "engine/sprite/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Code points, not bytes, give the width; continuation bytes are skipped.
int CountGlyphs(const std::string& s) {
    // The two UTF-8 bytes of "é" (C3 A9) count once, since A9 & C0 is 80.
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

bool TextMesh::Box(Rect& out, float& lineHeight) const {
    if (text_.empty()) return false;
    Vector3 world = transform()->lossyScale();
    float sx = std::fabs(scale_.x * world.x), sy = std::fabs(scale_.y * world.y);
    int lines = 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
    int widest = 0, current = 0;
    std::size_t start = 0;
    // The <= gives a trailing newline its empty last line, matching the count in lines; start then
    // passes the size and the loop ends.
    while (start <= text_.size()) {
        std::size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        current = CountGlyphs(text_.substr(start, end - start));
        widest = std::max(widest, current);
        start = end + 1;
    }
    lineHeight = fontSize_ * sy;
    float w = static_cast<float>(widest) * fontSize_ * 0.6f * sx;
    float h = static_cast<float>(lines) * lineHeight;
    Vector2 p = transform()->position().xy();
    // The anchor moves the box sideways only; vertically it is centred. "Hi\nHello" at size 32,
    // scale 1 and position (100, 50) is 5 * 32 * 0.6 = 96 wide and 64 high, so a centred box
    // starts at (52, 18).
    float x = anchor_ == Anchor::Left ? p.x : anchor_ == Anchor::Right ? p.x - w : p.x - w * 0.5f;
    out = Rect(x, p.y - h * 0.5f, w, h);
    return true;
}

bool TextMesh::GetWorldBounds(Rect& out) const {
    float lh = 0.0f;
    return Box(out, lh);
}

void TextMesh::Render(const RenderView& view, int order, std::vector<DrawCommand>& out) const {
    Rect box;
    float lineHeight = 0.0f;
    if (!Box(box, lineHeight)) return;
    Vector2 lo = view.ToScreen({box.x, box.y});
    DrawCommand cmd;
    cmd.kind = DrawKind::Text;
    cmd.layer = view.layer;
    cmd.order = order;
    // Only the corner goes through the view's mapping; lengths just scale by pixels per unit.
    cmd.screenRect = Rect(lo.x, lo.y, box.width * view.pixelsPerUnit, box.height * view.pixelsPerUnit);
    cmd.color = color_;
    cmd.rotation = transform()->rotation();
    cmd.text = text_;
    cmd.fontSize = lineHeight * view.pixelsPerUnit;
    cmd.align = anchor_ == Anchor::Left ? 0 : anchor_ == Anchor::Right ? 2 : 1;
    out.push_back(std::move(cmd));
}

}  // namespace engine
