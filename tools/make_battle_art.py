#!/usr/bin/env python3
"""Draws the battle's placeholder pictures: the checkpoint marker at a route's end.

Flat shapes only, with the drawing helpers of make_effects_art.py.
Run from the repository root: python3 tools/make_battle_art.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_effects_art import ROOT, Canvas  # noqa: E402


def checkpoint():
    """A wooden post with a pennant, 80 x 150, standing on its bottom edge."""
    c = Canvas(80, 150)
    wood, dark = (150, 100, 55), (105, 68, 36)
    c.rect(18, 10, 28, 150, wood)
    c.rect(18, 10, 20, 150, dark)
    c.ellipse(23, 9, 7, 7, (235, 200, 70))
    for y in range(16, 56):  # the pennant narrows to a point on the right
        reach = 28 + int((1 - abs(y - 36) / 20) * 48)
        c.rect(28, y, reach, y + 1, (210, 50, 55))
    c.rect(28, 34, 70, 38, (245, 245, 240))
    c.ellipse(23, 148, 20, 4, (0, 0, 0, 70))
    return c


def main():
    checkpoint().save(os.path.join(ROOT, "Battle", "CheckpointAtlas.png"))
    sheet = {"name": "Checkpoint", "texture": "Sprites/Battle/CheckpointAtlas", "textureSize": [80, 150],
             "pixelsPerUnit": 1, "sprites": [{"name": "checkpoint", "rect": [0, 0, 80, 150], "pivot": [0.5, 0]}]}
    path = os.path.join(ROOT, "Battle", "Checkpoint.json")
    with open(path, "w") as f:
        json.dump(sheet, f)
        f.write("\n")
    print(path)


if __name__ == "__main__":
    main()
