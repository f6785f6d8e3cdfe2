/*
 * Draws an image as one command, up to nine sliced parts, or a part cut by the fill amount.
 * Populate builds the base command, adds the sprite's texture and uv, and hands it to
 * PopulateSliced or PopulateFilled by type, or adds it unchanged. Both helpers cut the screen
 * rectangle and the uv together so that the picture isn't distorted by the cut, except for radial
 * fills, which leave the cutting to the command's radial values.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::setSpriteKey(std::string key) {
    if (key.empty()) {
        sprite_.reset();
        return;
    }
    // Only name and texture are filled in: "ui/icons/star" gives the name "star". Size and borders
    // stay 0, so such a sprite is never drawn sliced and SetNativeSize ignores it. The name is
    // taken before key is moved from.
    auto s = std::make_shared<SpriteSource>();
    auto slash = key.find_last_of('/');
    s->name = slash == std::string::npos ? key : key.substr(slash + 1);
    s->texture = std::move(key);
    sprite_ = std::move(s);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_ || sprite_->size.x <= 0.0f || sprite_->size.y <= 0.0f) return;
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(sprite_->size);
}

void Image::Populate(const UiDrawContext& ctx) {
    DrawCommand c = BaseCommand(ctx, sprite_ ? DrawKind::Image : DrawKind::Rect);
    if (c.color.a <= 0.0f || c.screenRect.width <= 0.0f || c.screenRect.height <= 0.0f) return;
    if (sprite_) {
        c.texture = sprite_->texture;
        c.uv = sprite_->uv;
        c.text = sprite_->name.empty() ? gameObject()->name() : sprite_->name;
    }
    // A sliced image without a sprite or borders falls through to the plain draw. A filled one
    // needs no sprite and cuts a plain colour too.
    if (type_ == Type::Sliced && sprite_ && sprite_->hasBorder())
        PopulateSliced(ctx, std::move(c));
    else if (type_ == Type::Filled)
        PopulateFilled(ctx, std::move(c));
    else
        ctx.Add(std::move(c));
}

void Image::PopulateSliced(const UiDrawContext& ctx, DrawCommand base) {
    const SpriteSource& s = *sprite_;
    Vector3 scale = rectTransform()->lossyScale();
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    Rect r = base.screenRect;
    // Borders in screen pixels; a rectangle smaller than its borders shrinks them evenly.
    float l = s.borderLeft * sx, rr = s.borderRight * sx, b = s.borderBottom * sy, t = s.borderTop * sy;
    // Borders of 30 and 30 in a width of 40 get k = 40 / 60 and become 20 each, leaving the middle
    // column empty.
    if (l + rr > r.width && l + rr > 0.0f) {
        float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.height && b + t > 0.0f) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    // The uv cuts use the borders in picture pixels, not the shrunk screen ones, so a small
    // rectangle shows whole corners scaled down. A border of 10 in a size of 100, with uv start
    // 0.25 and width 0.5, cuts at 0.3.
    auto uvAt = [&](float border, float size, float uvStart, float uvSize) {
        return size > 0.0f ? uvStart + uvSize * (border / size) : uvStart;
    };
    float us[4] = {s.uv.x, uvAt(s.borderLeft, s.size.x, s.uv.x, s.uv.width),
                   uvAt(s.size.x - s.borderRight, s.size.x, s.uv.x, s.uv.width), s.uv.xMax()};
    float vs[4] = {s.uv.y, uvAt(s.borderBottom, s.size.y, s.uv.y, s.uv.height),
                   uvAt(s.size.y - s.borderTop, s.size.y, s.uv.y, s.uv.height), s.uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Missing borders and a fully squeezed middle give empty cells, which add no command.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            DrawCommand part = base;
            part.screenRect = Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
            part.uv = Rect(us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]);
            ctx.Add(std::move(part));
        }
}

void Image::PopulateFilled(const UiDrawContext& ctx, DrawCommand c) {
    if (fillAmount_ <= 0.0f) return;
    Rect& r = c.screenRect;
    Rect& uv = c.uv;
    float f = fillAmount_;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            // The offset must be taken before the width shrinks. With f = 0.25 and width 100, x
            // moves by 75 and the last 25 remain.
            if (fillOrigin_ == 1) {
                r.x += r.width * (1.0f - f);
                uv.x += uv.width * (1.0f - f);
            }
            r.width *= f;
            uv.width *= f;
            break;
        case FillMethod::Vertical:
            if (fillOrigin_ == 1) {
                r.y += r.height * (1.0f - f);
                uv.y += uv.height * (1.0f - f);
            }
            r.height *= f;
            uv.height *= f;
            break;
        case FillMethod::Radial90:
        case FillMethod::Radial180: {
            // A corner (90) or an edge midpoint (180) per origin; both start from the same angles.
            static constexpr Vector2 kCorner[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr Vector2 kEdge[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kStart[] = {0.0f, 270.0f, 180.0f, 90.0f};
            const bool quarter = fillMethod_ == FillMethod::Radial90;
            const float span = quarter ? 90.0f : 180.0f;
            int o = std::clamp(fillOrigin_, 0, 3);
            // A full fill is drawn as a plain rectangle, with no radial cut.
            c.radial = f < 1.0f;
            c.radialCenter = quarter ? kCorner[o] : kEdge[o];
            // Clockwise starts at the far end of the span and sweeps back. For Radial90, origin 0
            // and f = 0.5, that is 90 down to 45, against 0 up to 45 the other way.
            c.radialStart = fillClockwise_ ? kStart[o] + span : kStart[o];
            c.radialSweep = (fillClockwise_ ? -span : span) * f;
            break;
        }
        case FillMethod::Radial360: {
            static constexpr float kStart[] = {270.0f, 0.0f, 90.0f, 180.0f};
            int o = std::clamp(fillOrigin_, 0, 3);
            c.radial = f < 1.0f;
            c.radialCenter = {0.5f, 0.5f};
            // A whole turn starts and ends at the same angle, so no span is added for clockwise.
            c.radialStart = kStart[o];
            c.radialSweep = (fillClockwise_ ? -360.0f : 360.0f) * f;
            break;
        }
    }
    ctx.Add(std::move(c));
}

}  // namespace engine
