#!/usr/bin/env python3
"""Draws the battle HUD's pictures: the buff icons (sword, shield, potion) and their dim, the
projectile warning's backgrounds and exclamation marks, the auto-battle button, the stat rows'
icon backgrounds, the world atlas of the attack-status pop-ups (block, critical, miss, dodge) and
the two parts of the enemies' health bar (its frame and its fill, each pinned at its left end).

Run from the repository root: python3 tools/make_battle_hud_art.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402
from art_helpers import blank, paint  # noqa: E402

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources", "Sprites")


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                hit = not hit
        return hit
    return inside


S = 96


def badge(rim):
    px = blank(S, S)
    paint(px, disc(S / 2, S / 2, S / 2 - 2), (34, 30, 44, 255))
    paint(px, ring(S / 2, S / 2, S / 2 - 9, S / 2 - 2), rim)
    return px


def sword():
    px = badge((236, 120, 80, 255))
    c = S / 2
    blade = polygon([(c - 6, 66), (c - 6, 26), (c, 16), (c + 6, 26), (c + 6, 66)])
    paint(px, blade, (220, 226, 236, 255))
    paint(px, rounded(c - 20, 64, c + 20, 71, 3), (214, 170, 70, 255))
    paint(px, rounded(c - 4, 70, c + 4, 84, 2), (120, 80, 50, 255))
    return px


def shield():
    px = badge((110, 170, 230, 255))

    def inside(x, y):
        u, v = (x - S / 2) / 26.0, (y - 20) / 58.0
        return 0 <= v <= 1 and abs(u) <= 1 - max(0, v - 0.45) * 1.8
    paint(px, inside, (120, 176, 232, 255))
    paint(px, rounded(S / 2 - 4, 26, S / 2 + 4, 66, 2), (236, 240, 250, 255))
    return px


def potion():
    px = badge((120, 210, 120, 255))
    c = S / 2
    paint(px, disc(c, 58, 20), (220, 80, 110, 255))
    paint(px, rounded(c - 7, 22, c + 7, 42, 2), (200, 210, 225, 255))
    paint(px, rounded(c - 10, 18, c + 10, 25, 2), (150, 100, 70, 255))
    paint(px, disc(c - 7, 52, 5), (255, 190, 200, 200))
    return px


def dim():
    px = blank(S, S)
    paint(px, disc(S / 2, S / 2, S / 2 - 2), (0, 0, 0, 150))
    return px


def warning_bg(colour):
    """A tab pointing right, from the screen's edge towards the shot."""
    px = blank(120, 120)
    paint(px, polygon([(6, 18), (84, 18), (114, 60), (84, 102), (6, 102)]), (30, 24, 30, 200))
    paint(px, polygon([(12, 24), (80, 24), (106, 60), (80, 96), (12, 96)]), colour)
    return px


def exclamation(colour):
    px = blank(40, 80)
    paint(px, polygon([(10, 4), (30, 4), (25, 54), (15, 54)]), colour)
    paint(px, disc(20, 68, 8), colour)
    return px


def auto_button():
    px = blank(120, 120)
    paint(px, disc(60, 60, 56), (40, 36, 52, 255))
    paint(px, ring(60, 60, 48, 56), (240, 200, 90, 255))

    def arc(x, y):
        d = math.hypot(x - 60, y - 60)
        ang = math.degrees(math.atan2(y - 60, x - 60)) % 360
        return 24 <= d <= 33 and not (60 <= ang <= 100 or 240 <= ang <= 280)
    paint(px, arc, (240, 240, 240, 255))
    paint(px, polygon([(78, 28), (98, 40), (76, 50)]), (240, 240, 240, 255))
    paint(px, polygon([(42, 92), (22, 80), (44, 70)]), (240, 240, 240, 255))
    return px


def stat_bg(colour):
    px = blank(S, S)
    paint(px, rounded(2, 2, S - 2, S - 2, 18), (30, 26, 36, 255))
    paint(px, rounded(8, 8, S - 8, S - 8, 14), colour)
    return px


def status_atlas():
    """Four 64 x 64 cells side by side: block, crit, miss, dodge."""
    w, h = 256, 64
    px = blank(w, h)

    def at(i, f):
        return lambda x, y: f(x - 64 * i, y)

    def shield_shape(x, y):
        u, v = (x - 32) / 22.0, (y - 8) / 50.0
        return 0 <= v <= 1 and abs(u) <= 1 - max(0, v - 0.45) * 1.8
    paint(px, at(0, shield_shape), (150, 200, 250, 255))
    star = [(32 + (26 if k % 2 == 0 else 11) * math.cos(math.pi * k / 6 - math.pi / 2),
             32 + (26 if k % 2 == 0 else 11) * math.sin(math.pi * k / 6 - math.pi / 2)) for k in range(12)]
    paint(px, at(1, polygon(star)), (255, 170, 40, 255))
    paint(px, at(1, disc(32, 32, 8)), (255, 240, 160, 255))
    for i, colour in ((2, (200, 200, 210, 230)), (3, (110, 210, 250, 230))):
        for k, (y0, x0) in enumerate(((18, 8), (30, 14), (42, 8))):
            paint(px, at(i, rounded(x0, y0, x0 + 42 - 6 * k, y0 + 6, 3)), colour)
    return px, w, h


def save(px, rel):
    write_png(os.path.join(SPRITES, rel + ".png"), len(px[0]), len(px), px)


def main():
    ui = os.path.join("UI", "Battle")
    save(sword(), os.path.join(ui, "buff_sword_icon"))
    save(shield(), os.path.join(ui, "buff_shield_icon"))
    save(potion(), os.path.join(ui, "buff_potion_icon"))
    save(dim(), os.path.join(ui, "buff_dim"))
    save(warning_bg((240, 200, 70, 255)), os.path.join(ui, "warning_normal_bg"))
    save(warning_bg((220, 60, 50, 255)), os.path.join(ui, "warning_danger_bg"))
    save(exclamation((40, 30, 20, 255)), os.path.join(ui, "exclamation_normal"))
    save(exclamation((255, 240, 220, 255)), os.path.join(ui, "exclamation_danger"))
    save(auto_button(), os.path.join(ui, "btn_auto"))
    for name, colour in (("str", (214, 84, 70, 255)), ("agi", (96, 186, 96, 255)),
                         ("int", (90, 140, 222, 255)), ("vit", (232, 160, 60, 255))):
        save(stat_bg(colour), os.path.join(ui, "stat_bg_" + name))

    px, w, h = status_atlas()
    save(px, os.path.join("Battle", "StatusAtlas"))
    names = ["status_block", "status_crit", "status_miss", "status_dodge"]
    sheet = {"name": "Status", "texture": "Sprites/Battle/StatusAtlas", "textureSize": [w, h], "pixelsPerUnit": 1,
             "sprites": [{"name": n, "rect": [64 * i, 0, 64, 64], "pivot": [0.5, 0.5]} for i, n in enumerate(names)]}
    with open(os.path.join(SPRITES, "Battle", "Status.json"), "w") as f:
        json.dump(sheet, f)

    for name, (w, h), colour in (("HealthBarBack", (84, 14), (40, 16, 16, 230)),
                                 ("HealthBarFill", (80, 10), (214, 52, 44, 255))):
        px = blank(w, h)
        paint(px, rounded(0, 0, w, h, 3), colour)
        save(px, os.path.join("Battle", name + "Atlas"))
        sprite = {"name": "hp_" + name[9:].lower(), "rect": [0, 0, w, h], "pivot": [0, 0.5]}
        sheet = {"name": name, "texture": "Sprites/Battle/%sAtlas" % name, "textureSize": [w, h],
                 "pixelsPerUnit": 1, "sprites": [sprite]}
        with open(os.path.join(SPRITES, "Battle", name + ".json"), "w") as f:
            json.dump(sheet, f)


if __name__ == "__main__":
    main()
