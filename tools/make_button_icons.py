#!/usr/bin/env python3
"""Writes the sprite references of the small icons screens put on their buttons by name (the
quest box's claim and watch buttons): "icon_treasure_box" a small chest and
"icon_ads" a screen with a play mark, both drawn here at the size the buttons show them. Each gets a one-sprite collection beside the
item references, as tools/make_sprite_refs.py makes them. The premium shop's buy button shows
the gem's own picture beside a gem price.
Run from the repository root: python3 tools/make_button_icons.py
"""
import json
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
REFS = "Prefabs/Item/SpriteRef"


def png_size(rel):
    with open(os.path.join(BUNDLE, rel + ".png"), "rb") as f:
        return struct.unpack(">II", f.read(24)[16:24])


SIZE = 40


def chest_icon(path, size=SIZE):
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]
    wood, dark, band, gold = (170, 104, 56, 255), (70, 44, 34, 255), (120, 70, 40, 255), (240, 200, 70, 255)
    for y in range(size):
        for x in range(size):
            if 3 <= x < 37 and 8 <= y < 36:
                px[y][x] = dark
            if 5 <= x < 35 and 10 <= y < 34:
                px[y][x] = wood if y >= 19 else shade(wood)
            if 5 <= x < 35 and 18 <= y < 21:
                px[y][x] = dark
            if (9 <= x < 12 or 28 <= x < 31) and 10 <= y < 34:
                px[y][x] = band
            if 17 <= x < 23 and 16 <= y < 25:
                px[y][x] = gold
    write_png(path, size, size, px)


def shade(c):
    return tuple(min(255, v + 24) for v in c[:3]) + (255,)


def ads_icon(path, size=SIZE):
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]
    k = size / 96.0

    def inside_round_rect(x, y, x0, y0, x1, y1, r):
        cx, cy = min(max(x, x0 + r), x1 - r), min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    def tri(x, y):  # the play mark, pointing right
        return 38 <= x <= 64 and abs(y - 46) <= (64 - x) * 0.55

    for y in range(size):
        for x in range(size):
            fx, fy = (x + 0.5) / k, (y + 0.5) / k
            if 40 <= fx <= 56 and 74 <= fy <= 84 or 28 <= fx <= 68 and 82 <= fy <= 88:
                px[y][x] = (70, 64, 80, 255)  # the stand
            if inside_round_rect(fx, fy, 8, 14, 88, 78, 10):
                px[y][x] = (70, 64, 80, 255)
            if inside_round_rect(fx, fy, 13, 19, 83, 73, 6):
                px[y][x] = (96, 170, 230, 255)
            if tri(fx, fy):
                px[y][x] = (255, 255, 255, 255)
    write_png(path, size, size, px)


def reference(name, picture):
    w, h = png_size(picture)
    atlas = {"name": name, "texture": picture, "textureSize": [w, h], "pixelsPerUnit": 1,
             "sprites": [{"name": name, "rect": [0, 0, w, h], "pivot": [0.5, 0.5]}]}
    with open(os.path.join(BUNDLE, REFS, "Atlas", name + ".json"), "w") as f:
        f.write(json.dumps(atlas, indent=2) + "\n")
    ref = {"name": name, "layer": 5, "transform": {"type": "Transform"},
           "components": [{"type": "SpriteRenderer",
                           "fields": {"collection": REFS + "/Atlas/" + name, "spriteName": name}}]}
    with open(os.path.join(BUNDLE, REFS, name + ".template"), "w") as f:
        f.write(json.dumps(ref, indent=2) + "\n")


def premium_gem_icon():
    path = os.path.join(BUNDLE, "Prefabs", "UI", "Popups", "Premium Shop.template")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    doc = json.loads(text)

    def walk(o):
        if o.get("name") == "GemIcon":
            for c in o.get("components", []):
                if c.get("type") == "Image":
                    c["fields"]["sprite"] = "Assets/SCResources/Sprites/Items/gem"
                    c["fields"]["color"] = {"r": 1, "g": 1, "b": 1, "a": 1.0}
        for ch in o.get("children", []):
            walk(ch)
    walk(doc)
    indent = 1 if text.startswith('{\n "') else 2
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=indent, ensure_ascii=False) + "\n")


def main():
    premium_gem_icon()
    ads_icon(os.path.join(BUNDLE, "Sprites", "UI", "icon_ads.png"))
    reference("icon_ads", "Sprites/UI/icon_ads")
    chest_icon(os.path.join(BUNDLE, "Sprites", "UI", "icon_treasure_box.png"))
    reference("icon_treasure_box", "Sprites/UI/icon_treasure_box")


if __name__ == "__main__":
    main()
