#!/usr/bin/env python3
"""Writes the item icons' sprite references from the item catalogue.

Screens show an item's icon by its sprite name (the last part of the catalogue's `iconSprite`,
with "_<level + 1>" for worn pieces), looked up as the template
"Prefabs/Item/SpriteRef/<name>": a sprite renderer showing that picture. Each picture gets a
one-sprite collection beside the references ("Prefabs/Item/SpriteRef/Atlas/<picture>"), and each
worn piece one reference per upgrade level, all showing its one picture. Nothing is copied.
Run from the repository root: python3 tools/make_sprite_refs.py
"""
import json
import os
import struct

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
REFS = "Prefabs/Item/SpriteRef"
WORN = ("Main Hand", "Off Hand", "Body", "Head")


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


def main():
    with open(os.path.join(BUNDLE, "Data/ItemDataJSON.json")) as f:
        catalogue = json.load(f)
    refs = {}  # sprite name -> picture key
    for section in ("items", "armours"):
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
