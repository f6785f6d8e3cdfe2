#!/usr/bin/env python3
"""Draws the placeholder pictures: the route background, the training dummy and the red division token.

Flat shapes only, so the files stay small; every strip tiles seamlessly over its 576 pixels.
Run from the repository root: python3 tools/make_effects_art.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources", "Sprites")
W = 576  # the background's full width in world units (one pixel per unit)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            if len(c) == 3 or c[3] == 255:
                self.px[y][x] = tuple(c[:3]) + (255,)
            else:  # alpha over what is there
                r, g, b, a = self.px[y][x]
                t = c[3] / 255.0
                na = max(a, c[3])
                self.px[y][x] = (round(r + (c[0] - r) * t), round(g + (c[1] - g) * t), round(b + (c[2] - b) * t), na)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.put(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c, wrap=None):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            for x in range(int(cx - rx), int(cx + rx) + 1):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    if wrap:  # keeps a tiling strip seamless
                        x0, w0 = wrap
                        self.put(x0 + (x - x0) % w0, y, c)
                    else:
                        self.put(x, y, c)

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.px[oy + y][ox + x] = other.px[y][x]

    def save(self, path):
        size = write_png(path, self.w, self.h, self.px)
        print(f"{path}: {size} bytes")


def profile(c, top_of, colour, edge=None):
    """Fills every column from its top (a function of x) to the bottom; an optional edge line."""
    for x in range(c.w):
        t = int(top_of(x))
        for y in range(max(0, t), c.h):
            c.put(x, y, colour)
        if edge:
            for y in range(max(0, t), min(c.h, t + 4)):
                c.put(x, y, edge)


def sky():
    c = Canvas(W, 256)
    top, bottom = (110, 190, 245), (214, 238, 252)
    for y in range(c.h):
        t = y / (c.h - 1)
        col = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        for x in range(c.w):
            c.put(x, y, col)
    return c


def clouds():
    c = Canvas(W, 160)
    for cx, cy, s in ((90, 70, 1.0), (330, 50, 0.8), (480, 100, 0.6)):
        for dx, dy, r in ((0, 0, 40), (-38, 12, 28), (40, 10, 30), (14, -18, 30)):
            c.ellipse(cx + dx * s, cy + dy * s, r * s * 1.4, r * s, (255, 255, 255, 235), wrap=(0, W))
    return c


def mountains():
    c = Canvas(W, 260)
    def tri(x, period, phase):
        u = ((x + phase) % period) / period
        return 1.0 - abs(2.0 * u - 1.0)
    top = lambda x: 250 - 200 * max(tri(x, 288, 40), 0.8 * tri(x, 192, 130))
    profile(c, top, (118, 128, 178))
    for x in range(c.w):  # snow on the upper part of the peaks
        t = int(top(x))
        for y in range(t, min(c.h, 95)):
            c.put(x, y, (238, 242, 250))
    return c


def hills():
    c = Canvas(W, 180)
    top = lambda x: 70 - 35 * math.sin(2 * math.pi * x / 288) - 18 * math.sin(2 * math.pi * x / 192 + 1.0)
    profile(c, top, (96, 170, 80), edge=(70, 140, 60))
    return c


def ground():
    c = Canvas(W, 300)
    top = lambda x: 6 + 4 * math.sin(2 * math.pi * x / 96)
    profile(c, top, (80, 150, 58), edge=(60, 120, 44))
    c.rect(0, 40, W, 300, (186, 140, 88))
    c.rect(0, 40, W, 46, (150, 110, 70))
    for i in range(6):  # stones along the road, one every 96 units
        c.ellipse(48 + 96 * i, 110 + 40 * (i % 2), 18, 8, (150, 120, 90))
        c.ellipse(20 + 96 * i, 210 + 30 * (i % 3), 12, 6, (160, 126, 84))
    return c


def tree():
    c = Canvas(120, 200)
    c.rect(50, 120, 70, 200, (120, 80, 48))
    for cx, cy, r in ((60, 70, 50), (30, 100, 32), (90, 100, 32), (60, 40, 34)):
        c.ellipse(cx, cy, r, r, (52, 130, 60))
    c.ellipse(48, 52, 14, 10, (80, 160, 80))
    return c


def bush():
    c = Canvas(100, 56)
    for cx, cy, r in ((30, 36, 22), (70, 36, 22), (50, 24, 24)):
        c.ellipse(cx, cy, r, r, (64, 148, 64))
    return c


def rock():
    c = Canvas(72, 44)
    c.ellipse(36, 26, 34, 18, (128, 128, 136))
    c.ellipse(28, 20, 14, 7, (168, 168, 176))
    return c


def dummy():
    c = Canvas(112, 84)
    c.ellipse(56, 50, 54, 34, (150, 90, 190))
    c.rect(2, 50, 110, 84, (0, 0, 0, 0))
    c.rect(6, 50, 106, 82, (150, 90, 190))
    c.ellipse(56, 82, 50, 3, (110, 60, 150))
    for ex in (38, 74):
        c.ellipse(ex, 44, 9, 11, (255, 255, 255))
        c.ellipse(ex + 2, 46, 4, 5, (30, 20, 40))
    return c


def token():
    c = Canvas(64, 64)
    c.ellipse(32, 32, 30, 30, (150, 30, 35))
    c.ellipse(32, 32, 24, 24, (205, 55, 55))
    c.rect(26, 18, 38, 46, (250, 215, 120))
    c.rect(18, 26, 46, 38, (250, 215, 120))
    return c


# The background atlas is one row, every picture centred on the row's middle line, so a
# picture's rows read the same whether the atlas is counted from its top or its bottom.
ATLAS_H = 300


def main():
    parts = [("sky", sky()), ("clouds", clouds()), ("mountains", mountains()), ("hills", hills()),
             ("ground", ground()), ("tree", tree()), ("bush", bush()), ("rock", rock())]
    atlas = Canvas(sum(p.w for _, p in parts), ATLAS_H)
    x = 0
    for name, p in parts:
        y = (ATLAS_H - p.h) // 2
        atlas.blit(p, x, y)
        print(f'  "{name}": [{x}, {y}, {p.w}, {p.h}]')
        x += p.w
    atlas.save(os.path.join(ROOT, "Background", "MeadowAtlas.png"))
    dummy().save(os.path.join(ROOT, "Effects", "DummyAtlas.png"))
    prefabs = os.path.join(ROOT, "..", "Prefabs", "Item", "SpriteRef")
    token().save(os.path.join(prefabs, "misc_division_token_red.png"))


if __name__ == "__main__":
    main()
