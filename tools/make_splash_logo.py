#!/usr/bin/env python3
"""Draws the game's logos. The start-up and loading screens show "Sprites/UI/logo", a wide one: a
satchel over a ribbon lettered with the game's name in block letters. The splash popup shows a
round leather badge with the satchel over a ribbon that carries its own text (so the name stays
crisp), with three stars under it; its template's logo image is pointed at it. Flat shapes with
soft edges.
Run from the repository root: python3 tools/make_splash_logo.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
PICTURE = "Sprites/UI/Splash/logo"
WIDE = "Sprites/UI/logo"
# Block letters, five cells wide and seven high.
GLYPHS = {
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
}
SIZE = 700
SS = 2  # samples per pixel side at shape edges


class Canvas:
    def __init__(self, w, h=None):
        self.w, self.h = w, h or w
        self.px = [[(0, 0, 0, 0)] * self.w for _ in range(self.h)]

    def fill(self, inside, box, colour):
        x0, x1 = (max(0, min(self.w - 1, int(v))) for v in (box[0], box[2]))
        y0, y1 = (max(0, min(self.h - 1, int(v))) for v in (box[1], box[3]))
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                hits = sum(inside(x + (i + 0.5) / SS, y + (j + 0.5) / SS) for i in range(SS) for j in range(SS))
                if not hits:
                    continue
                a = colour[3] / 255.0 * hits / (SS * SS)
                r, g, b, da = self.px[y][x]
                da /= 255.0
                oa = a + da * (1 - a)
                mix = [(cs * a + cd * da * (1 - a)) / oa for cs, cd in zip(colour[:3], (r, g, b))]
                self.px[y][x] = tuple(round(v) for v in mix) + (round(oa * 255),)

    def circle(self, cx, cy, r, c):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), c)

    def rrect(self, x0, y0, x1, y1, r, c):
        def inside(x, y):
            qx, qy = min(max(x, x0 + r), x1 - r), min(max(y, y0 + r), y1 - r)
            return x0 <= x <= x1 and y0 <= y <= y1 and (x - qx) ** 2 + (y - qy) ** 2 <= r * r
        self.fill(inside, (x0 - 1, y0 - 1, x1 + 1, y1 + 1), c)

    def poly(self, pts, c):
        def inside(x, y):
            hit = False
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= y < by) or (by <= y < ay):
                    if x < ax + (y - ay) * (bx - ax) / (by - ay):
                        hit = not hit
            return hit
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.fill(inside, (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1), c)

    def arc(self, cx, cy, r, width, a0, a1, c):
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            ang = math.degrees(math.atan2(cy - y, x - cx))
            return abs(d - r) <= width / 2 and a0 <= ang <= a1
        self.fill(inside, (cx - r - width, cy - r - width, cx + r + width, cy + r + width), c)


def star(cv, cx, cy, r, c):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.radians(-90 + i * 36)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    cv.poly(pts, c)


DARK, LEATHER, FLAP, GOLD = (84, 54, 38, 255), (150, 94, 56, 255), (118, 72, 44, 255), (232, 188, 78, 255)


def satchel(cv, cx, top, k):
    """The satchel, k times its badge size, its strap's top at `top`."""
    def X(v):
        return cx + (v - 350) * k

    def Y(v):
        return top + (v - 120) * k
    cv.arc(X(350), Y(250), 130 * k, 26 * k, 20, 160, DARK)
    cv.arc(X(350), Y(250), 130 * k, 14 * k, 22, 158, LEATHER)
    cv.rrect(X(210), Y(150), X(490), Y(300), 30 * k, DARK)
    cv.rrect(X(220), Y(160), X(480), Y(290), 24 * k, LEATHER)
    cv.rrect(X(212), Y(146), X(488), Y(236), 28 * k, DARK)
    cv.rrect(X(222), Y(156), X(478), Y(226), 22 * k, FLAP)
    cv.rrect(X(328), Y(196), X(372), Y(256), 8 * k, DARK)
    cv.rrect(X(336), Y(204), X(364), Y(248), 5 * k, GOLD)


def letters(cv, text, cx, cy, cell, colour):
    width = len(text) * 6 * cell - cell
    x = cx - width / 2
    for ch in text:
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    cv.rrect(x + col * cell, cy - 3.5 * cell + row * cell, x + (col + 1) * cell,
                             cy - 3.5 * cell + (row + 1) * cell, 1, colour)
        x += 6 * cell


def draw_wide():
    cv = Canvas(600, 300)
    red = (150, 58, 46, 255)
    satchel(cv, 300, 8, 0.5)
    cv.poly([(4, 150), (70, 150), (70, 270), (4, 270), (34, 210)], red)
    cv.poly([(596, 150), (530, 150), (530, 270), (596, 270), (566, 210)], red)
    cv.rrect(40, 130, 560, 290, 18, DARK)
    cv.rrect(50, 140, 550, 280, 12, (236, 204, 128, 255))
    letters(cv, "SATCHELIER", 300, 210, 8, DARK)
    return cv


def draw():
    cv = Canvas(SIZE)
    c = SIZE / 2
    dark, cream, gold = DARK, (242, 228, 198, 255), GOLD
    cv.circle(c, c, 332, dark)
    cv.circle(c, c, 312, cream)
    cv.arc(c, c, 290, 6, -180, 180, (206, 182, 140, 255))
    satchel(cv, c, 120, 1.0)
    # The ribbon behind the name, with notched ends.
    cv.poly([(20, 290), (110, 290), (110, 410), (20, 410), (60, 350)], (150, 58, 46, 255))
    cv.poly([(680, 290), (590, 290), (590, 410), (680, 410), (640, 350)], (150, 58, 46, 255))
    cv.rrect(70, 268, 630, 432, 18, dark)
    cv.rrect(80, 278, 620, 422, 12, (236, 204, 128, 255))
    for i, x in enumerate((270, 350, 430)):
        star(cv, x, 520 - (12 if i == 1 else 0), 34 if i == 1 else 28, gold)
    return cv


def point_template():
    path = os.path.join(BUNDLE, "Prefabs", "UI", "Splash.template")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    doc = json.loads(text)
    for child in doc.get("children", []):
        if child.get("name") == "Logo":
            for comp in child.get("components", []):
                if comp.get("type") == "Image":
                    comp["fields"]["sprite"] = "Assets/SCResources/" + PICTURE
    indent = 1 if text.startswith('{\n "') else 2
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=indent, ensure_ascii=False) + "\n")


def main():
    cv = draw()
    write_png(os.path.join(BUNDLE, PICTURE + ".png"), SIZE, SIZE, cv.px)
    wide = draw_wide()
    write_png(os.path.join(BUNDLE, WIDE + ".png"), wide.w, wide.h, wide.px)
    point_template()


if __name__ == "__main__":
    main()
