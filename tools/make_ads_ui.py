"""Draws the rewarded-ad cooldown icon: a sand glass in a round badge (64 x 64)."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from png_writer import write_png  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "sc_resources", "Sprites", "UI", "Ads")


def cooldown_icon(size=64):
    c = (size - 1) / 2.0
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - c, y - c
            d = (dx * dx + dy * dy) ** 0.5
            px = (0, 0, 0, 0)
            if d <= c:
                px = (58, 70, 92, 255) if d > c - 4 else (96, 112, 140, 255)
                half = abs(dy)
                if 10 <= y <= size - 11 and abs(dx) <= 2 + half * 0.55 and half >= 3 or (
                    10 <= y <= size - 11 and abs(dx) <= 3
                ):
                    sand = (y > c and abs(dx) <= half * 0.45) or (y < c and half > 12 and abs(dx) <= half * 0.3)
                    px = (236, 196, 92, 255) if sand else (228, 232, 240, 255)
                if y in (9, 10, size - 11, size - 10) and abs(dx) <= 16:
                    px = (150, 98, 52, 255)
            row.append(px)
        rows.append(row)
    return rows


if __name__ == "__main__":
    write_png(os.path.join(OUT, "ad_cooldown.png"), 64, 64, cooldown_icon())
