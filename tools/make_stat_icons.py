#!/usr/bin/env python3
"""Draws the four stat icons of the stat panel after a level-up (strength a sword, agility a
winged boot, intelligence an open book, vitality a heart, each on its own coloured badge) and
gives them to the panel's stat row, in the row's order STR, AGI, INT, VIT.
Run from the repository root: python3 tools/make_stat_icons.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_splash_logo import Canvas  # noqa: E402
from png_writer import write_png  # noqa: E402

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
TEMPLATE = os.path.join(BUNDLE, "Prefabs", "UI", "Popups", "Stat Panel.template")
FOLDER = "Sprites/UI/Result/"
S = 140
WHITE, RIM = (255, 250, 240, 255), (60, 44, 36, 255)


def badge(colour):
    cv = Canvas(S)
    cv.circle(70, 70, 68, RIM)
    cv.circle(70, 70, 62, colour)
    cv.circle(70, 70, 54, tuple(min(255, v + 28) for v in colour[:3]) + (255,))
    return cv


def sword():
    cv = badge((196, 70, 58, 255))
    a = math.radians(45)
    ux, uy = math.cos(a), -math.sin(a)  # along the blade, towards the upper right
    vx, vy = -uy, ux

    def quad(t0, t1, half, c):
        pts = [(70 + ux * t + vx * s, 70 + uy * t + vy * s) for t, s in ((t0, -half), (t1, -half), (t1, half), (t0, half))]
        cv.poly(pts, c)

    cv.poly([(70 + ux * 48, 70 + uy * 48), (70 + ux * 36 + vx * 8, 70 + uy * 36 + vy * 8),
             (70 + ux * 36 - vx * 8, 70 + uy * 36 - vy * 8)], WHITE)
    quad(-14, 37, 8, WHITE)
    quad(-18, -12, 20, (236, 190, 80, 255))
    quad(-38, -18, 5, (120, 76, 48, 255))
    cv.circle(70 - ux * 40, 70 - uy * 40, 7, (236, 190, 80, 255))
    return cv


def boot():
    cv = badge((72, 156, 84, 255))
    cv.poly([(48, 34), (78, 34), (80, 80), (104, 90), (110, 104), (44, 104)], WHITE)
    cv.poly([(44, 96), (110, 96), (110, 106), (44, 106)], (120, 76, 48, 255))
    for i, y in enumerate((44, 56, 68)):  # the wing on the heel
        cv.poly([(46, y), (20 + i * 4, y - 6), (24 + i * 4, y + 4), (46, y + 8)], (236, 240, 250, 255))
    return cv


def book():
    cv = badge((64, 110, 190, 255))
    cv.poly([(70, 46), (112, 38), (112, 96), (70, 104)], WHITE)
    cv.poly([(70, 46), (28, 38), (28, 96), (70, 104)], (236, 232, 222, 255))
    cv.poly([(68, 44), (72, 44), (72, 106), (68, 106)], (120, 76, 48, 255))
    for i in range(4):
        y = 56 + i * 10
        cv.poly([(78, y + 1), (104, y - 4), (104, y - 1), (78, y + 4)], (150, 170, 210, 255))
        cv.poly([(62, y + 1), (36, y - 4), (36, y - 1), (62, y + 4)], (150, 170, 210, 255))
    return cv


def heart():
    cv = badge((214, 84, 120, 255))

    cv.circle(53, 56, 19, WHITE)
    cv.circle(87, 56, 19, WHITE)
    cv.poly([(35.5, 62), (104.5, 62), (70, 104)], WHITE)
    cv.poly([(50, 50), (90, 50), (90, 64), (50, 64)], WHITE)
    cv.circle(50, 52, 6, (255, 214, 226, 255))
    return cv


ICONS = [("stat_str", sword), ("stat_agi", boot), ("stat_int", book), ("stat_vit", heart)]


def main():
    keys = []
    for name, draw in ICONS:
        cv = draw()
        write_png(os.path.join(BUNDLE, FOLDER + name + ".png"), cv.w, cv.h, cv.px)
        keys.append("Assets/SCResources/" + FOLDER + name)
    with open(TEMPLATE, encoding="utf-8") as f:
        text = f.read()
    doc = json.loads(text)

    def walk(o):
        for c in o.get("components", []):
            if c.get("type") == "UIStatBox":
                c["fields"]["colors"] = keys
        for ch in o.get("children", []):
            walk(ch)
    walk(doc)
    indent = 1 if text.startswith('{\n "') else 2
    with open(TEMPLATE, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=indent, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
