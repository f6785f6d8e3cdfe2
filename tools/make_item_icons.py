#!/usr/bin/env python3
"""Draws an icon of its own for each catalogue item that borrowed another item's picture (the
alchemy materials, which all showed the gold herb, and the vigour draught, which showed the red
herb), points the catalogue's `iconSprite` at it, and leaves the rest of the catalogue as it is.
Flat shapes on a clear ground at 96 x 96, like the other item icons. Nothing is copied.
Run from the repository root, then python3 tools/make_sprite_refs.py for the cells' references:
python3 tools/make_item_icons.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_items_ui import canvas, disc, rounded, shape  # noqa: E402
from png_writer import write_png  # noqa: E402

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
CATALOGUE = os.path.join(BUNDLE, "Data", "ItemDataJSON.json")
FOLDER = "Sprites/Items/"
S = 96


def poly(points):
    def inside(x, y):
        hit = False
        for i in range(len(points)):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % len(points)]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit
    return inside


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def drop(cx, cy, r):
    """A teardrop with its point upwards."""
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r or (
        cy - 2.2 * r <= y <= cy and abs(x - cx) <= r * (y - (cy - 2.2 * r)) / (2.2 * r))


def petals(cx, cy, n, length, width, turn=0.0):
    def inside(x, y):
        dx, dy = x - cx, y - cy
        for i in range(n):
            a = turn + 2 * math.pi * i / n
            u = dx * math.cos(a) + dy * math.sin(a)
            v = -dx * math.sin(a) + dy * math.cos(a)
            if ((u - length / 2) / (length / 2)) ** 2 + (v / width) ** 2 <= 1:
                return True
        return False
    return inside


def crystal(cx, top, bottom, half):
    mid = top + (bottom - top) * 0.35
    return poly([(cx, top), (cx + half, mid), (cx + half * 0.6, bottom), (cx - half * 0.6, bottom), (cx - half, mid)])


def heap(cx, base, half, height):
    return lambda x, y: y <= base and abs(x - cx) <= half and y >= base - height * (1 - ((x - cx) / half) ** 2)


def icon(draw):
    px = canvas(S, S)
    draw(px)
    return px


def vigour_draught(px):
    shape(px, rounded(48, 20, 8, 7, 2), (150, 104, 64, 255))
    shape(px, rounded(48, 32, 9, 8, 2), (205, 225, 235, 255))
    shape(px, rounded(48, 62, 22, 28, 9), (205, 225, 235, 255))
    shape(px, rounded(48, 66, 18, 22, 7), (232, 112, 44, 255))
    shape(px, rounded(40, 56, 3, 10, 3), (255, 200, 150, 255))
    shape(px, lambda x, y: abs(x - 52) <= 8 and abs(y - 68) <= 2.5 or abs(x - 52) <= 2.5 and abs(y - 68) <= 8,
          (255, 236, 200, 255))


def dew_moss(px):
    shape(px, heap(48, 78, 36, 30), (70, 130, 60, 255))
    for cx, cy, r in ((30, 66, 9), (48, 58, 11), (66, 66, 9)):
        shape(px, disc(cx, cy, r), (95, 160, 75, 255))
    for cx, cy in ((36, 40), (58, 34), (70, 48)):
        shape(px, drop(cx, cy, 5), (120, 200, 245, 255))
        shape(px, disc(cx - 1.5, cy - 1, 1.6), (230, 248, 255, 255))


def frost_salt(px):
    shape(px, heap(48, 80, 34, 20), (215, 232, 245, 255))
    for cx, top, half in ((34, 44, 10), (52, 34, 12), (66, 50, 9)):
        shape(px, crystal(cx, top, 78, half), (180, 215, 240, 255))
        shape(px, crystal(cx - half * 0.25, top + 6, 70, half * 0.35), (245, 252, 255, 255))


def ember_dust(px):
    shape(px, heap(48, 80, 34, 24), (150, 60, 40, 255))
    shape(px, heap(48, 80, 24, 16), (220, 100, 40, 255))
    for cx, cy, r in ((34, 44, 3.5), (50, 34, 4.5), (64, 46, 3), (42, 26, 2.5), (60, 24, 2.5)):
        shape(px, disc(cx, cy, r), (255, 200, 70, 255))


def sun_petal(px):
    shape(px, petals(48, 48, 8, 38, 9, math.pi / 8), (240, 150, 40, 255))
    shape(px, petals(48, 48, 8, 32, 8), (250, 200, 60, 255))
    shape(px, disc(48, 48, 10), (255, 240, 170, 255))


def glacier_shard(px):
    shape(px, crystal(48, 8, 88, 22), (110, 180, 230, 255))
    shape(px, crystal(44, 18, 78, 9), (200, 235, 255, 255))
    shape(px, poly([(48, 8), (70, 36), (58, 88), (48, 88)]), (80, 150, 210, 120))


def spark_resin(px):
    shape(px, drop(48, 60, 24), (205, 130, 40, 255))
    shape(px, drop(48, 62, 18), (240, 170, 60, 255))
    shape(px, poly([(50, 44), (40, 62), (48, 62), (44, 78), (58, 56), (50, 56), (54, 44)]), (255, 245, 180, 255))


def heartroot(px):
    for a in (-0.6, 0.0, 0.6):
        shape(px, lambda x, y, a=a: 56 <= y <= 88 and abs(x - 48 - (y - 56) * math.tan(a)) <= 3.2 * (1 - (y - 56) / 40),
              (130, 84, 50, 255))

    def heart(x, y):
        u, v = (x - 48) / 22, -(y - 38) / 22
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    shape(px, heart, (200, 56, 70, 255))
    shape(px, disc(40, 30, 4), (245, 150, 160, 255))
    shape(px, poly([(46, 14), (50, 14), (54, 4), (58, 8)]), (90, 150, 60, 255))


def still_water(px):
    shape(px, rounded(48, 14, 10, 5, 2), (150, 104, 64, 255))
    shape(px, rounded(48, 52, 14, 34, 12), (210, 230, 240, 255))
    shape(px, lambda x, y: rounded(48, 52, 11, 31, 10)(x, y) and y >= 44, (90, 160, 230, 255))
    shape(px, rounded(42, 44, 2.5, 12, 2), (245, 252, 255, 255))


def storm_amber(px):
    shape(px, poly([(48, 10), (80, 36), (68, 84), (28, 84), (16, 36)]), (120, 70, 150, 255))
    shape(px, poly([(48, 20), (70, 40), (62, 76), (34, 76), (26, 40)]), (170, 110, 190, 255))
    shape(px, poly([(52, 24), (38, 52), (48, 52), (42, 74), (60, 46), (50, 46), (56, 24)]), (255, 230, 110, 255))


def moon_lily(px):
    shape(px, petals(48, 50, 6, 36, 10, -math.pi / 2), (230, 232, 248, 255))
    shape(px, petals(48, 50, 6, 28, 6, -math.pi / 2 + math.pi / 6), (200, 205, 235, 255))
    shape(px, disc(48, 50, 9), (250, 230, 140, 255))
    shape(px, lambda x, y: disc(70, 20, 11)(x, y) and not disc(75, 17, 9)(x, y), (240, 230, 170, 255))


def void_frost(px):
    shape(px, crystal(48, 10, 86, 24), (60, 36, 90, 255))
    shape(px, crystal(46, 20, 76, 12), (110, 70, 150, 255))
    for cx, cy, r in ((36, 40, 3), (58, 30, 2.5), (56, 60, 3.5), (40, 68, 2)):
        shape(px, disc(cx, cy, r), (235, 240, 255, 255))


def dragon_ash(px):
    shape(px, heap(48, 82, 38, 30), (95, 92, 98, 255))
    shape(px, heap(44, 82, 26, 20), (130, 126, 132, 255))
    for cx, cy, r in ((36, 66, 4), (54, 60, 5), (62, 72, 3.5), (46, 74, 3)):
        shape(px, disc(cx, cy, r), (230, 80, 40, 255))
        shape(px, disc(cx, cy, r * 0.45), (255, 190, 80, 255))
    shape(px, lambda x, y: abs(x - 52 - 5 * math.sin(y / 6)) <= 2.5 and 18 <= y <= 48, (150, 146, 150, 160))


ICONS = {  # item id -> (picture name, drawing)
    "ITEM-11": ("vigour_draught", vigour_draught),
    "ITEM-212": ("dew_moss", dew_moss),
    "ITEM-213": ("frost_salt", frost_salt),
    "ITEM-214": ("ember_dust", ember_dust),
    "ITEM-215": ("sun_petal", sun_petal),
    "ITEM-216": ("glacier_shard", glacier_shard),
    "ITEM-217": ("spark_resin", spark_resin),
    "ITEM-218": ("heartroot", heartroot),
    "ITEM-219": ("still_water", still_water),
    "ITEM-220": ("storm_amber", storm_amber),
    "ITEM-221": ("moon_lily", moon_lily),
    "ITEM-222": ("void_frost", void_frost),
    "ITEM-223": ("dragon_ash", dragon_ash),
}


def main():
    for name, draw in ICONS.values():
        write_png(os.path.join(BUNDLE, FOLDER + name + ".png"), S, S, icon(draw))
    with open(CATALOGUE, encoding="utf-8") as f:
        catalogue = json.load(f)
    for item in catalogue["items"]:
        if item["id"] in ICONS:
            item["iconSprite"] = FOLDER + ICONS[item["id"]][0]
    with open(CATALOGUE, "w", encoding="utf-8") as f:
        f.write(json.dumps(catalogue, indent=1) + "\n")


if __name__ == "__main__":
    main()
