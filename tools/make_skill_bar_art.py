#!/usr/bin/env python3
"""Draws the skill bar's button icons (charge, shield, the sample potion) in colour and grey, the
loot panel's coin, the experience star and the result screen's level-up banner per language.

Run from the repository root: python3 tools/make_skill_bar_art.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402
from art_helpers import blank, paint  # noqa: E402

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
S = 128


def grey(px):
    out = []
    for row in px:
        line = []
        for r, g, b, a in row:
            v = round(0.3 * r + 0.59 * g + 0.11 * b)
            line.append((v, v, v, a))
        out.append(line)
    return out


def disc(px, colour):
    c = S / 2
    paint(px, lambda x, y: (x - c) ** 2 + (y - c) ** 2 <= (S / 2 - 4) ** 2, (40, 36, 52, 255))
    paint(px, lambda x, y: (S / 2 - 10) ** 2 <= (x - c) ** 2 + (y - c) ** 2 <= (S / 2 - 4) ** 2, colour)


def shield_icon():
    px = blank(S, S)
    disc(px, (110, 170, 230, 255))

    def inside(x, y):
        u, v = (x - S / 2) / 30.0, (y - 34) / 62.0
        return 0 <= v <= 1 and abs(u) <= 1 - max(0, v - 0.45) * 1.8
    paint(px, inside, (190, 200, 215, 255))
    paint(px, lambda x, y: abs(x - S / 2) < 4 and 40 < y < 90, (110, 170, 230, 255))
    return px


def charge_icon():
    px = blank(S, S)
    disc(px, (240, 170, 60, 255))

    def blade(x, y):
        u, v = (x - y) / math.sqrt(2), (x + y - S) / math.sqrt(2)
        return abs(u) < 5 and -40 < v < 30
    paint(px, blade, (220, 225, 235, 255))
    paint(px, lambda x, y: abs((x + y - S) / math.sqrt(2) - 30) < 4 and abs((x - y) / math.sqrt(2)) < 16,
          (200, 150, 70, 255))
    for k in range(3):
        paint(px, lambda x, y, k=k: abs(y - (40 + 16 * k)) < 2.5 and 20 + 6 * k < x < 44 + 6 * k, (255, 220, 120, 255))
    return px


def potion_icon():
    px = blank(S, S)
    disc(px, (210, 80, 90, 255))
    c = S / 2
    paint(px, lambda x, y: (x - c) ** 2 + (y - 78) ** 2 <= 26 ** 2, (220, 60, 70, 255))
    paint(px, lambda x, y: abs(x - c) < 9 and 32 < y < 56, (200, 220, 235, 255))
    paint(px, lambda x, y: abs(x - c) < 12 and 26 < y < 34, (150, 100, 60, 255))
    paint(px, lambda x, y: (x - c + 9) ** 2 + (y - 70) ** 2 <= 6 ** 2, (255, 200, 200, 255))
    return px


def coin_icon():
    n = 64
    px = blank(n, n)
    c = n / 2
    paint(px, lambda x, y: (x - c) ** 2 + (y - c) ** 2 <= 28 ** 2, (230, 180, 50, 255))
    paint(px, lambda x, y: 18 ** 2 <= (x - c) ** 2 + (y - c) ** 2 <= 22 ** 2, (250, 220, 110, 255))
    paint(px, lambda x, y: abs(x - c) < 3 and abs(y - c) < 11, (250, 220, 110, 255))
    return px


def exp_icon():
    # A green star, so the experience row never reads as coins.
    n = 64
    px = blank(n, n)
    c = n / 2
    pts = []
    for k in range(10):
        r = 29 if k % 2 == 0 else 12
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((c + r * math.cos(a), c + 2 + r * math.sin(a)))

    def star(x, y):
        inside = False
        for i in range(len(pts)):
            (x1, y1), (x2, y2) = pts[i], pts[i - 1]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                inside = not inside
        return inside
    paint(px, star, (70, 170, 80, 255))
    paint(px, lambda x, y: (x - c) ** 2 + (y - c - 2) ** 2 <= 6 ** 2, (200, 245, 170, 255))
    return px


def banner(colour):
    w, h = 256, 64
    px = blank(w, h)
    paint(px, lambda x, y: 8 < x < w - 8 and 10 < y < h - 10, colour, ss=1)
    paint(px, lambda x, y: 20 < x < w - 20 and 18 < y < h - 18, (255, 240, 200, 255), ss=1)
    return px


def save(rel, px):
    write_png(os.path.join(BUNDLE, rel + ".png"), len(px[0]), len(px), px)


def main():
    icons = {"btn_skill_icon_01": shield_icon(), "btn_skill_icon_02": charge_icon()}
    for name, px in icons.items():
        save("Sprites/UI/Skills/" + name + "_active", px)
        save("Sprites/UI/Skills/" + name + "_inactive", grey(px))
    # The sample potion "Healing Tonic": the button takes the first word of its name.
    pot = potion_icon()
    save("Sprites/UI/Skills/potion_healing", pot)
    save("Sprites/UI/SkillsGrayscale/potion_healing_inactive", grey(pot))
    save("Prefabs/Item/SpriteRef/misc_coin", coin_icon())
    save("Sprites/UI/Result/misc_exp_icon", exp_icon())
    langs = {"english": (90, 140, 220, 255), "french": (70, 110, 200, 255), "german": (200, 70, 60, 255),
             "portuguese": (60, 150, 90, 255), "russian": (150, 80, 170, 255), "spanish": (220, 140, 40, 255),
             "chinese_simplified": (210, 50, 50, 255)}
    for lang, colour in langs.items():
        save("Sprites/UI/Result/levelup_" + lang, banner(colour))


if __name__ == "__main__":
    main()
