#!/usr/bin/env python3
"""Draws the travelling merchant's offer pictures (the first bundle item's iconPath) for the offers
that have no item of their own to show: Sprites/UI/Bundles/<offer id>.png, 96 x 96, in the flat
style of the item icons. Run from the repository root; it rewrites only those files."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

SIZE = 96
OUT = os.path.join("content", "sc_resources", "Sprites", "UI", "Bundles")

GOLD, GOLD_DARK, GOLD_LIGHT = (226, 178, 52, 255), (158, 112, 28, 255), (250, 222, 120, 255)
GEM, GEM_DARK, GEM_LIGHT = (70, 150, 230, 255), (36, 82, 160, 255), (180, 224, 255, 255)
SACK, SACK_DARK = (170, 116, 70, 255), (110, 70, 40, 255)
WOOD, WOOD_DARK = (150, 92, 52, 255), (92, 54, 30, 255)
PAGE, PAGE_DARK = (246, 236, 206, 255), (190, 170, 130, 255)
GREEN, GREEN_DARK = (96, 184, 92, 255), (46, 112, 52, 255)
INK = (60, 44, 32, 255)


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]

    def shape(self, inside, fill, edge=None):
        """Fills every pixel whose centre is inside; with edge, the shape's rim gets that colour."""
        mask = [[inside(x + 0.5, y + 0.5) for x in range(SIZE)] for y in range(SIZE)]
        for y in range(SIZE):
            for x in range(SIZE):
                if not mask[y][x]:
                    continue
                rim = edge and any(
                    not (0 <= x + dx < SIZE and 0 <= y + dy < SIZE and mask[y + dy][x + dx])
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (2, 0), (-2, 0), (0, 2), (0, -2)))
                self.px[y][x] = edge if rim else fill

    def circle(self, cx, cy, r, fill, edge=None):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, fill, edge)

    def rect(self, x0, y0, x1, y1, fill, edge=None):
        self.shape(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, fill, edge)

    def polygon(self, points, fill, edge=None):
        def inside(x, y):
            hit = False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return hit
        self.shape(inside, fill, edge)

    def save(self, name):
        path = os.path.join(OUT, name + ".png")
        write_png(path, SIZE, SIZE, self.px)
        return path


def coin(c, cx, cy, r=11):
    c.circle(cx, cy, r, GOLD, GOLD_DARK)
    c.circle(cx - r * 0.3, cy - r * 0.3, r * 0.25, GOLD_LIGHT)


def gem(c, cx, cy, s=1.0):
    top = [(cx - 16 * s, cy - 4 * s), (cx - 8 * s, cy - 14 * s), (cx + 8 * s, cy - 14 * s), (cx + 16 * s, cy - 4 * s)]
    c.polygon(top + [(cx, cy + 18 * s)], GEM, GEM_DARK)
    c.polygon([(cx - 6 * s, cy - 10 * s), (cx + 2 * s, cy - 10 * s), (cx - 4 * s, cy - 2 * s)], GEM_LIGHT)


def star(c, cx, cy, r_out, r_in, fill, edge):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    c.polygon(pts, fill, edge)


def shop_sack():
    """Gems and coins spilling from a sack: the shop offer."""
    c = Canvas()
    c.polygon([(24, 40), (72, 40), (84, 86), (12, 86)], SACK, SACK_DARK)
    c.rect(32, 30, 64, 42, SACK, SACK_DARK)
    c.rect(30, 40, 66, 44, SACK_DARK)
    for cx, cy in ((30, 82), (48, 84), (66, 82), (39, 72), (57, 72)):
        coin(c, cx, cy)
    gem(c, 48, 26, 1.05)
    return c.save("bundle_shop")


def experience_book():
    """An open book under a golden star: the experience offer."""
    c = Canvas()
    c.polygon([(8, 54), (47, 62), (47, 90), (8, 82)], PAGE, PAGE_DARK)
    c.polygon([(88, 54), (49, 62), (49, 90), (88, 82)], PAGE, PAGE_DARK)
    c.rect(46, 60, 50, 90, WOOD_DARK)
    for i in range(3):
        y = 67 + i * 6
        c.rect(16, y, 40, y + 1, INK)
        c.rect(56, y, 80, y + 1, INK)
    star(c, 48, 30, 24, 10, GOLD, GOLD_DARK)
    c.circle(42, 24, 3, GOLD_LIGHT)
    gem(c, 80, 26, 0.55)
    return c.save("experience_bundle")


def repeatable_chest():
    """A small chest of gems and coins with a turning arrow: the offer that comes back."""
    c = Canvas()
    c.rect(14, 46, 72, 84, WOOD, WOOD_DARK)
    c.rect(14, 34, 72, 48, WOOD, WOOD_DARK)
    c.rect(39, 34, 47, 84, GOLD, GOLD_DARK)
    c.rect(40, 50, 46, 58, GOLD_DARK)
    gem(c, 30, 28, 0.7)
    coin(c, 58, 28, 9)
    # The arrow: most of a ring and its head, bottom right.
    cx, cy, r_out, r_in = 74, 70, 18, 11

    def ring(x, y):
        d = (x - cx) ** 2 + (y - cy) ** 2
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return r_in * r_in <= d <= r_out * r_out and not (300 <= a <= 360)

    c.shape(ring, GREEN, GREEN_DARK)
    c.polygon([(cx + 8, cy - 4), (cx + 26, cy - 4), (cx + 17, cy + 8)], GREEN, GREEN_DARK)
    return c.save("bundle_shop_repeatable")


def main():
    for path in (shop_sack(), experience_book(), repeatable_chest()):
        print("wrote", path)


if __name__ == "__main__":
    main()
