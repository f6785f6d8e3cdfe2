#!/usr/bin/env python3
"""Writes the item icons' sprite references from the item catalogue (its chests included).

Screens show an item's icon by its sprite name (the last part of the catalogue's `iconSprite`,
with "_<level + 1>" for worn pieces), looked up as the template
"Prefabs/Item/SpriteRef/<name>": a sprite renderer showing that picture. Each picture gets a
one-sprite collection beside the references ("Prefabs/Item/SpriteRef/Atlas/<picture>"), and each
worn piece one reference per upgrade level, all showing its one picture. The pictures already
kept among the references (the currency and token icons) and the experience icon ("misc_exp")
get references too; the experience icon, a blue star, is drawn here. Nothing is copied.
Run from the repository root: python3 tools/make_sprite_refs.py
"""
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
REFS = "Prefabs/Item/SpriteRef"
WORN = ("Main Hand", "Off Hand", "Body", "Head")
EXP_ICON = "Prefabs/Item/SpriteRef/misc_exp"


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def write(rel, value):
    path = os.path.join(BUNDLE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(value, indent=2) + "\n"
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == text:
                return
    with open(path, "w") as f:
        f.write(text)


def draw_experience_icon(path, size=64):
    """A five-pointed blue star with a pale rim."""
    cx = cy = (size - 1) / 2.0
    outer, inner = size * 0.47, size * 0.2

    def inside(x, y, grow):
        # Point-in-star by the angle's sector: the edge runs between an outer and an inner point.
        dx, dy = x - cx, cy - y
        r = math.hypot(dx, dy)
        a = (math.atan2(dx, dy) + 2 * math.pi) % (2 * math.pi / 5)
        half = math.pi / 5
        t = abs(a - half) / half  # 1 at an outer point, 0 at an inner one
        edge = inner + (outer - inner) * t
        return r <= edge + grow

    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if inside(x, y, -2.5):
                row.append((70, 140, 235, 255))
            elif inside(x, y, 0.0):
                row.append((225, 240, 255, 255))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    write_png(path, size, size, rows)


def main():
    with open(os.path.join(BUNDLE, "Data/ItemDataJSON.json")) as f:
        catalogue = json.load(f)
    refs = {}  # sprite name -> picture key
    for section in ("items", "armours", "treasureBoxes"):
        for entry in catalogue.get(section, []):
            picture = entry.get("iconSprite", "")
            if not picture or not os.path.exists(os.path.join(BUNDLE, picture + ".png")):
                continue
            name = picture.rsplit("/", 1)[-1]
            if section == "armours" and entry.get("armourCode") in WORN:
                for level in range(max(1, len(entry.get("upgrades", [])))):
                    refs.setdefault(f"{name}_{level + 1}", picture)
            else:
                refs.setdefault(name, picture)
    exp_icon = os.path.join(BUNDLE, EXP_ICON + ".png")
    if not os.path.exists(exp_icon):
        draw_experience_icon(exp_icon)
    for file in sorted(os.listdir(os.path.join(BUNDLE, REFS))):
        if file.endswith(".png"):
            refs.setdefault(file[:-4], f"{REFS}/{file[:-4]}")
    for picture in sorted(set(refs.values())):
        w, h = png_size(os.path.join(BUNDLE, picture + ".png"))
        name = picture.rsplit("/", 1)[-1]
        write(f"{REFS}/Atlas/{name}.json", {
            "name": name, "texture": picture, "textureSize": [w, h], "pixelsPerUnit": 1,
            "sprites": [{"name": name, "rect": [0, 0, w, h], "pivot": [0.5, 0.5]}]})
    for ref, picture in sorted(refs.items()):
        name = picture.rsplit("/", 1)[-1]
        write(f"{REFS}/{ref}.template", {
            "name": ref, "layer": 5, "transform": {"type": "Transform"},
            "components": [{"type": "SpriteRenderer",
                            "fields": {"collection": f"{REFS}/Atlas/{name}", "spriteName": name}}]})


if __name__ == "__main__":
    main()
