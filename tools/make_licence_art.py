#!/usr/bin/env python3
"""Dresses the rank licence of the "Ranking" popup: its photo is the knight's own figure (head,
torso and arms from the knight's pictures, posed as the figure's setup pose) on a pale backdrop,
drawn under the rank's cap and suit; the stamp moves onto the photo's corner so it no longer
covers the licence number; the token carousel's buttons get arrows; the bonus icons show a coin, the experience star and a parcel instead
of plain colour; the rank-token card wraps its description and sets its white count on a dark tab;
and the stamp and the corner emblem are a notched ring around a star and a strapped crest, tinted
by the rank. It edits the popup's template in place and writes only the pictures it draws.
Run from the repository root: python3 tools/make_licence_art.py
"""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
TEMPLATE = os.path.join(BUNDLE, "Prefabs", "UI", "Popups", "Ranking.template")
PHOTO = "Sprites/UI/Ranking/license_photo"
STAMP = "Sprites/UI/Ranking/licence_stamp"
EMBLEM = "Sprites/UI/Ranking/licence_emblem"
KEY = "Assets/SCResources/"
PPU = 2  # the knight's pictures are drawn at two pixels per world unit
W, H = 176, 216  # the photo in pixels, inset in the licence's picture frame
TOP = 196  # the photo's top edge, in the figure's world units above its feet


def read_png(path):
    """RGBA rows of a PNG (8-bit RGBA, any filter)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h = struct.unpack(">II", body[:8])
            assert body[8] == 8 and body[9] == 6, "only 8-bit RGBA pictures"
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = w * 4
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(w)])
        prev = line
    return w, h, rows


def over(dst, x, y, c):
    if not (0 <= x < W and 0 <= y < H) or c[3] == 0:
        return
    a = c[3] / 255.0
    r, g, b, da = dst[y][x]
    dst[y][x] = (round(c[0] * a + r * (1 - a)), round(c[1] * a + g * (1 - a)), round(c[2] * a + b * (1 - a)),
                 max(da, c[3]))


def knight_parts():
    """The figure's setup pose: each shown part's picture and its centre in world units."""
    with open(os.path.join(BUNDLE, "Skeletons", "Knight.json")) as f:
        sk = json.load(f)
    bones = {b["name"]: b for b in sk["bones"]}

    def origin(name):
        x = y = 0.0
        while name:
            b = bones[name]
            x, y = x + b.get("x", 0), y + b.get("y", 0)
            name = b.get("parent")
        return x, y

    atts = {a["slot"]: a for a in sk["skins"][0]["attachments"]}
    parts = []
    for slot in sk["slots"]:
        if slot["name"] not in ("arm_back", "torso", "head", "arm_front"):
            continue
        a = atts[slot["attachment"]]
        bx, by = origin(slot["bone"])
        parts.append((a["image"], bx + a.get("x", 0), by + a.get("y", 0)))
    return parts


def photo():
    px = [[(0, 0, 0, 0)] * W for _ in range(H)]
    for y in range(H):
        shade = 1.0 - 0.18 * y / H
        for x in range(W):
            px[y][x] = (round(200 * shade), round(214 * shade), round(226 * shade), 255)
    for image, cx, cy in knight_parts():
        w, h, rows = read_png(os.path.join(BUNDLE, image + ".png"))
        left = round(W / 2 + cx * PPU - w / 2)
        top = round((TOP - cy) * PPU - h / 2)
        for y in range(h):
            for x in range(w):
                over(px, left + x, top + y, rows[y][x])
    for x in range(W):  # a thin dark border, as a print's edge
        for y in (0, 1, H - 2, H - 1):
            px[y][x] = (90, 80, 74, 255)
    for y in range(H):
        for x in (0, 1, W - 2, W - 1):
            px[y][x] = (90, 80, 74, 255)
    write_png(os.path.join(BUNDLE, PHOTO + ".png"), W, H, px)


ARROW = "Sprites/UI/Ranking/arrow_"


def arrows():
    """White chevrons for the token carousel's buttons, pointing left and right."""
    w, h = 48, 72
    for side, flip in (("left", True), ("right", False)):
        px = [[(0, 0, 0, 0)] * w for _ in range(h)]
        for y in range(h):
            for x in range(w):
                # A chevron: two thick strokes meeting at the tip on the right.
                u = x + 0.5 if not flip else w - x - 0.5
                d = abs((y + 0.5) - h / 2)
                tip = 40 - d * 0.75
                if tip - 16 <= u <= tip:
                    px[y][x] = (255, 250, 240, 255)
        write_png(os.path.join(BUNDLE, ARROW + side + ".png"), w, h, px)


def supersampled(w, h, shade):
    """A picture from shade(x, y) -> (grey, alpha) or None, four samples a pixel. Drawn in light
    greys so the card's rank colour tints it."""
    px = []
    for y in range(h):
        row = []
        for x in range(w):
            grey = alpha = 0.0
            for sx, sy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
                hit = shade(x + sx, y + sy)
                if hit:
                    grey += hit[0] * hit[1]
                    alpha += hit[1]
            row.append((round(grey / alpha), round(grey / alpha), round(grey / alpha), round(alpha / 4 * 255))
                       if alpha else (0, 0, 0, 0))
        px.append(row)
    return px


def star_at(x, y, cx, cy, outer, inner):
    dx, dy = x - cx, cy - y
    r = math.hypot(dx, dy)
    a = (math.atan2(dx, dy) + 2 * math.pi) % (2 * math.pi / 5)
    t = abs(a - math.pi / 5) / (math.pi / 5)
    return r <= inner + (outer - inner) * t


def stamp_and_emblem():
    """The licence's round stamp (a double ring around a star, with a notched edge) and its corner
    emblem (a crest with a crossed parcel strap)."""
    s = 80

    def stamp(x, y):
        r = math.hypot(x - 40, y - 40)
        notch = 38 + 1.5 * math.cos(16 * math.atan2(y - 40, x - 40))
        if r > notch:
            return None
        if r > 33 or 27 < r <= 30:
            return 255, 1.0
        if star_at(x, y, 40, 41, 20, 8.5):
            return 255, 1.0
        return 235, 0.35

    write_png(os.path.join(BUNDLE, STAMP + ".png"), s, s, supersampled(s, s, stamp))
    e = 70

    def crest(x, y):
        # A shield: straight top, sides curving to a point at the bottom.
        u, v = (x - 35) / 29, (y - 6) / 60
        if not (0 <= v <= 1 and abs(u) <= (1 if v < 0.45 else math.sqrt(max(0.0, 1 - ((v - 0.45) / 0.55) ** 2)))):
            return None
        inner = abs(u) <= 0.78 * (1 if v < 0.45 else math.sqrt(max(0.0, 1 - ((v - 0.45) / 0.5) ** 2))) and 0.1 <= v <= 0.9
        if not inner:
            return 255, 1.0
        if abs(x - 35) <= 3.5 or abs(y - 30) <= 3.5:
            return 255, 1.0
        return 200, 1.0

    write_png(os.path.join(BUNDLE, EMBLEM + ".png"), e, e, supersampled(e, e, crest))


def find(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        hit = find(c, name)
        if hit:
            return hit
    return None


def image_fields(o):
    return next(c["fields"] for c in o["components"] if c["type"] == "Image")


def text_fields(o):
    return next(c["fields"] for c in o["components"] if c["type"] == "Text")


def edit_template():
    with open(TEMPLATE, encoding="utf-8") as f:
        text = f.read()
    doc = json.loads(text)
    picture = find(doc, "Picture")
    if not find(picture, "Photo"):
        picture["children"].insert(0, {
            "name": "Photo", "layer": 5,
            "transform": {"type": "RectTransform", "sizeDelta": {"x": W, "y": H}, "anchoredPosition": {"x": 0, "y": 0}},
            "components": [{"type": "Image", "fields": {"color": {"r": 1, "g": 1, "b": 1, "a": 1.0},
                                                        "raycastTarget": False, "sprite": KEY + PHOTO}}]})
    # On the photo's lower corner, clear of the number, the name and the rank.
    find(doc, "Stamp")["transform"]["anchoredPosition"] = {"x": -100, "y": -110}
    find(doc, "Stamp")["transform"]["sizeDelta"] = {"x": 80, "y": 80}
    image_fields(find(doc, "Stamp"))["sprite"] = KEY + STAMP
    image_fields(find(doc, "Emblem"))["sprite"] = KEY + EMBLEM
    # In the corner between the frame and the photo, clear of both.
    find(doc, "Emblem")["transform"]["anchoredPosition"] = {"x": -244, "y": 136}
    find(doc, "Emblem")["transform"]["sizeDelta"] = {"x": 56, "y": 56}
    for name, sprite in (("coin gain", "Sprites/Items/coin"), ("exp gain", "Sprites/UI/Result/misc_exp_icon"),
                         ("item gain", "Sprites/Items/sealed_parcel")):
        icon = image_fields(find(find(doc, name), "Icon"))
        icon["sprite"] = KEY + sprite
        icon["color"] = {"r": 1, "g": 1, "b": 1, "a": 1.0}
    card = find(find(doc, "Carousel"), "Card")
    desc = text_fields(find(card, "Desc"))
    desc["horizontalOverflow"] = 0  # a sentence wraps instead of shrinking onto one line
    desc["minSize"] = 20
    # The count is written in white by the card itself, so it sits on a dark tab.
    if not find(card, "QuantityBack"):
        quantity = find(card, "Quantity")
        at = card["children"].index(quantity)
        card["children"].insert(at, {
            "name": "QuantityBack", "layer": 5,
            "transform": {"type": "RectTransform", "sizeDelta": {"x": 110, "y": 46},
                          "anchoredPosition": dict(quantity["transform"]["anchoredPosition"])},
            "components": [{"type": "Image", "fields": {"color": {"r": 0.42, "g": 0.3, "b": 0.2, "a": 0.95},
                                                        "raycastTarget": False}}]})
    for name, side in (("Left", "left"), ("Right", "right")):
        btn = find(doc, name)
        if not find(btn, "Arrow"):
            btn["children"].append({
                "name": "Arrow", "layer": 5,
                "transform": {"type": "RectTransform", "sizeDelta": {"x": 48, "y": 72},
                              "anchoredPosition": {"x": 0, "y": 0}},
                "components": [{"type": "Image", "fields": {"color": {"r": 1, "g": 1, "b": 1, "a": 1.0},
                                                            "raycastTarget": False, "sprite": KEY + ARROW + side}}]})
    indent = 1 if text.startswith('{\n "') else 2
    with open(TEMPLATE, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=indent, ensure_ascii=False) + "\n")


def main():
    photo()
    arrows()
    stamp_and_emblem()
    edit_template()


if __name__ == "__main__":
    main()
