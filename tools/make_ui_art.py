#!/usr/bin/env python3
"""Draws the icons the screens and the catalogue name: buttons, items, armour, NPC portraits,
chests, shops and the sample atlas.

Flat shapes with smoothed edges, one small PNG each; a picture's look follows its name (a
"sword" is a sword, the tier folder picks the metal), so a new catalogue entry gets an icon by
running the script again. Run from the repository root: python3 tools/make_ui_art.py
"""
import colorsys
import json
import math
import os
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_effects_art import Canvas  # noqa: E402
from make_town_art import NPCS as TOWN_LOOKS  # noqa: E402

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
S = 96  # icon size
SS = 3  # samples per pixel side, for smooth edges


def fill(c, inside, colour, box=None):
    """Paints the pixels whose area lies inside `inside(x, y)` (pixel units), blending the edges."""
    x0, y0, x1, y1 = box or (0, 0, c.w, c.h)
    for y in range(max(0, int(y0)), min(c.h, int(math.ceil(y1)))):
        for x in range(max(0, int(x0)), min(c.w, int(math.ceil(x1)))):
            hits = sum(inside(x + (i + 0.5) / SS, y + (j + 0.5) / SS) for i in range(SS) for j in range(SS))
            if hits:
                over(c, x, y, colour, hits / (SS * SS))


def over(c, x, y, colour, cover):
    """Straight-alpha "over": an edge on a clear background keeps its colour, not a dark fringe."""
    sa = (colour[3] if len(colour) == 4 else 255) / 255.0 * cover
    r, g, b, a = c.px[y][x]
    da = a / 255.0
    oa = sa + da * (1.0 - sa)
    if oa <= 0.0:
        return
    mix = [(cs * sa + cd * da * (1.0 - sa)) / oa for cs, cd in zip(colour[:3], (r, g, b))]
    c.px[y][x] = tuple(round(v) for v in mix) + (round(oa * 255),)


def circle(c, cx, cy, r, colour):
    fill(c, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))


def ring(c, cx, cy, r0, r1, colour):
    fill(c, lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1, colour,
         (cx - r1 - 1, cy - r1 - 1, cx + r1 + 1, cy + r1 + 1))


def ellipse(c, cx, cy, rx, ry, colour):
    fill(c, lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, colour,
         (cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1))


def rrect(c, x0, y0, x1, y1, r, colour):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        dx = max(x0 + r - x, 0, x - (x1 - r))
        dy = max(y0 + r - y, 0, y - (y1 - r))
        return dx * dx + dy * dy <= r * r
    fill(c, inside, colour, (x0 - 1, y0 - 1, x1 + 1, y1 + 1))


def polygon(c, pts, colour):
    def inside(x, y):
        hit = False
        for i in range(len(pts)):
            (ax, ay), (bx, by) = pts[i], pts[i - 1]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    fill(c, inside, colour, (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1))


def shade(rgb, k):
    return tuple(max(0, min(255, round(v * k))) for v in rgb)


def hue(name, s=0.55, v=0.85):
    h = (zlib.crc32(name.encode()) % 360) / 360.0
    return tuple(round(t * 255) for t in colorsys.hsv_to_rgb(h, s, v))


# ---------------------------------------------------------------- shapes by kind

def sword(c, metal, grip=(120, 80, 48), big=False):
    w = 9 if big else 7
    polygon(c, [(48 - w, 66), (48 - w, 18), (48, 6), (48 + w, 18), (48 + w, 66)], metal)
    polygon(c, [(48, 10), (48 + w, 18), (48 + w, 66), (48, 66)], shade(metal, 0.8))
    rrect(c, 26, 64, 70, 72, 3, shade(metal, 0.7))
    rrect(c, 44, 72, 52, 88, 2, grip)
    circle(c, 48, 90, 5, shade(metal, 0.7))


def shield(c, metal, kite=False, round_=False, emblem=(200, 60, 60)):
    if round_:
        circle(c, 48, 48, 40, shade(metal, 0.7))
        circle(c, 48, 48, 33, metal)
        circle(c, 48, 48, 9, shade(metal, 0.6))
        return
    bottom = 92 if kite else 84
    polygon(c, [(12, 10), (84, 10), (84, 44), (48, bottom), (12, 44)], shade(metal, 0.7))
    polygon(c, [(18, 16), (78, 16), (78, 42), (48, bottom - 9), (18, 42)], metal)
    rrect(c, 43, 20, 53, 70, 2, emblem)
    rrect(c, 26, 32, 70, 42, 2, emblem)


def helm(c, metal, visor=False, hood=False, crown=False):
    if crown:
        polygon(c, [(14, 74), (14, 30), (31, 52), (48, 22), (65, 52), (82, 30), (82, 74)], metal)
        rrect(c, 12, 70, 84, 84, 3, shade(metal, 0.75))
        for x, col in ((30, (200, 50, 60)), (48, (60, 110, 210)), (66, (60, 170, 90))):
            circle(c, x, 77, 5, col)
        return
    if hood:
        polygon(c, [(48, 6), (86, 60), (80, 90), (16, 90), (10, 60)], metal)
        ellipse(c, 48, 60, 22, 24, (40, 30, 50))
        return
    ellipse(c, 48, 50, 36, 38, metal)
    c.rect(0, 70, S, S, (0, 0, 0, 0))
    rrect(c, 10, 62, 86, 76, 4, shade(metal, 0.75))
    if visor:
        for y in (38, 48):
            rrect(c, 24, y, 72, y + 5, 2, (30, 30, 40))
    else:
        rrect(c, 44, 20, 52, 64, 2, shade(metal, 0.75))


def torso(c, metal, cloth=False):
    polygon(c, [(28, 12), (68, 12), (90, 30), (80, 46), (72, 40), (72, 88), (24, 88), (24, 40), (16, 46), (6, 30)], metal)
    polygon(c, [(38, 12), (58, 12), (48, 28)], shade(metal, 0.6))
    if cloth:
        rrect(c, 24, 56, 72, 62, 2, shade(metal, 0.7))
    else:
        for y in (40, 54, 68):
            rrect(c, 30, y, 66, y + 4, 2, shade(metal, 0.75))


def herb(c, leaf):
    rrect(c, 46, 50, 50, 90, 2, (70, 120, 50))
    for ang in (-40, 0, 40):
        a = math.radians(ang - 90)
        ex, ey = 48 + 26 * math.cos(a), 50 + 26 * math.sin(a)
        ellipse(c, (48 + ex) / 2, (50 + ey) / 2, 11, 16, leaf) if ang == 0 else \
            ellipse(c, (48 + ex) / 2, (50 + ey) / 2 + 6, 15, 10, leaf)
    circle(c, 48, 30, 7, shade(leaf, 1.25))


def ore(c, speck):
    polygon(c, [(14, 70), (22, 34), (46, 18), (74, 26), (86, 58), (70, 84), (30, 86)], (110, 106, 112))
    polygon(c, [(46, 18), (74, 26), (86, 58), (60, 50)], (140, 136, 142))
    for x, y, r in ((36, 50, 7), (58, 64, 6), (66, 40, 5), (40, 72, 4)):
        circle(c, x, y, r, speck)


def parcel(c):
    rrect(c, 14, 26, 82, 84, 4, (176, 128, 76))
    rrect(c, 14, 26, 82, 38, 4, (150, 106, 60))
    rrect(c, 44, 26, 52, 84, 1, (226, 200, 150))
    circle(c, 48, 56, 9, (180, 40, 40))


def coin(c, cx=48, cy=48, rx=38, ry=38):
    ellipse(c, cx, cy, rx, ry, (196, 146, 40))
    ellipse(c, cx, cy, max(1, rx - 6), max(1, ry - 6), (246, 200, 70))
    if rx > 14:
        rrect(c, cx - 4, cy - ry * 0.45, cx + 4, cy + ry * 0.45, 2, (196, 146, 40))


def gem(c, col=(70, 140, 230)):
    polygon(c, [(20, 36), (34, 16), (62, 16), (76, 36), (48, 84)], col)
    polygon(c, [(20, 36), (76, 36), (48, 84)], shade(col, 0.75))
    polygon(c, [(34, 16), (48, 36), (62, 16)], shade(col, 1.25))


def ring_item(c, stone):
    ring(c, 48, 58, 20, 30, (214, 170, 60))
    ring(c, 48, 58, 20, 23, (170, 130, 40))
    circle(c, 48, 26, 14, shade(stone, 0.7))
    circle(c, 48, 26, 10, stone)
    circle(c, 44, 22, 3, (255, 255, 255, 200))


def heart(c, col=(236, 96, 140)):
    circle(c, 34, 36, 20, col)
    circle(c, 62, 36, 20, col)
    polygon(c, [(15, 42), (81, 42), (48, 84)], col)
    circle(c, 30, 30, 6, (255, 255, 255, 160))


def pumpkin(c):
    ellipse(c, 48, 56, 34, 28, (236, 130, 40))
    ellipse(c, 48, 56, 12, 28, (250, 160, 70))
    rrect(c, 44, 18, 52, 32, 2, (90, 120, 50))


def biscuit(c):
    polygon(c, [(48, 12), (58, 38), (86, 40), (64, 58), (72, 86), (48, 70), (24, 86), (32, 58), (10, 40), (38, 38)],
            (214, 170, 110))
    circle(c, 48, 48, 8, (245, 245, 255))


def flask(c, liquid):
    rrect(c, 40, 8, 56, 30, 3, (200, 220, 230))
    rrect(c, 38, 4, 58, 12, 3, (150, 110, 70))
    circle(c, 48, 60, 30, (200, 220, 230))
    circle(c, 48, 62, 25, liquid)
    circle(c, 38, 52, 6, (255, 255, 255, 170))


def token(c):
    shield(c, (150, 30, 35), emblem=(250, 215, 120))


def portrait(c, name):
    bg = hue(name, 0.35, 0.9)
    circle(c, 48, 48, 46, bg)
    # The figure the town draws for this NPC lends the portrait its colours, so the conversation
    # shows the NPC the player tapped.
    look = TOWN_LOOKS.get(name[len("icon_"):] if name.startswith("icon_") else name)
    cloth, skin, hair = (tuple(v[:3]) for v in look) if look else (None, None, None)
    if "postbox" in name:
        rrect(c, 26, 24, 70, 86, 8, cloth or (200, 50, 50))
        rrect(c, 34, 40, 62, 46, 2, (40, 20, 20))
        return
    if "pet" in name:
        ellipse(c, 26, 34, 10, 20, hair or (120, 80, 50))
        ellipse(c, 70, 34, 10, 20, hair or (120, 80, 50))
        circle(c, 48, 54, 28, skin or (190, 140, 90))
        for ex in (38, 58):
            circle(c, ex, 50, 4, (30, 20, 20))
        ellipse(c, 48, 64, 7, 5, (50, 30, 30))
        return
    if not look:
        skin = (236, 196, 160) if zlib.crc32(name.encode()) % 2 else (196, 146, 110)
        hair = hue(name[::-1], 0.6, 0.5)
        cloth = hue(name + "coat", 0.5, 0.6)
    ellipse(c, 48, 96, 34, 22, cloth)
    circle(c, 48, 46, 24, skin)
    fill(c, lambda x, y: (x - 48) ** 2 + (y - 40) ** 2 <= 27 ** 2 and y < 36, hair, (20, 12, 76, 40))
    for ex in (39, 57):
        circle(c, ex, 48, 3, (40, 30, 30))
    rrect(c, 42, 58, 54, 61, 1, (170, 90, 80))


def chest(c, body=(150, 96, 50), band=(210, 170, 70)):
    rrect(c, 10, 44, 86, 86, 3, body)
    rrect(c, 10, 22, 86, 48, 10, shade(body, 1.15))
    for x in (22, 70):
        rrect(c, x - 4, 22, x + 4, 86, 1, band)
    rrect(c, 40, 40, 56, 58, 2, band)
    rrect(c, 45, 46, 51, 54, 1, (60, 40, 20))


def shop(c, awning):
    rrect(c, 14, 40, 82, 88, 2, (200, 170, 130))
    rrect(c, 34, 56, 62, 88, 2, (120, 80, 50))
    for i in range(5):
        col = awning if i % 2 == 0 else (245, 240, 230)
        polygon(c, [(10 + i * 15.2, 22), (25.2 + i * 15.2, 22), (25.2 + i * 15.2, 40), (10 + i * 15.2, 40)], col)
    polygon(c, [(6, 22), (90, 22), (80, 10), (16, 10)], shade(awning, 0.8))


def gear(c, col=(250, 250, 252)):
    def inside(x, y):
        dx, dy = x - 48, y - 48
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        tooth = 0.5 + 0.5 * math.cos(8 * a)
        outer = 30 + (12 if tooth > 0.45 else 0)
        return 14 <= r <= outer
    fill(c, inside, col)


def gamepad(c, body, accent):
    rrect(c, 8, 30, 88, 70, 18, body)
    ellipse(c, 22, 66, 14, 16, body)
    ellipse(c, 74, 66, 14, 16, body)
    rrect(c, 18, 45, 38, 51, 2, accent)
    rrect(c, 25, 38, 31, 58, 2, accent)
    circle(c, 66, 42, 5, accent)
    circle(c, 76, 52, 5, accent)


def stun(c):
    for i, (x, y) in enumerate(((30, 36), (64, 30), (50, 66))):
        pts = []
        for k in range(10):
            r = 18 if k % 2 == 0 else 8
            a = math.radians(-90 + 36 * k)
            pts.append((x + r * math.cos(a), y + r * math.sin(a)))
        polygon(c, pts, (250, 210, 60) if i != 1 else (255, 235, 120))


def linen(c):
    """A folded scrap of cloth: a dark hem round it, a folded-back corner and a line of stitches."""
    edge, cloth, fold = (150, 130, 104), (236, 226, 200), (212, 198, 166)
    polygon(c, [(14, 26), (74, 16), (84, 70), (22, 80)], edge)
    polygon(c, [(18, 29), (71, 20), (80, 67), (25, 76)], cloth)
    polygon(c, [(58, 22), (71, 20), (75, 40)], fold)
    polygon(c, [(18, 56), (80, 46), (81, 52), (19, 62)], fold)
    for k in range(6):
        x = 26 + k * 9
        rrect(c, x, 68 - k * 1.3, x + 5, 70 - k * 1.3, 1, (170, 80, 70))


# ---------------------------------------------------------------- what to draw for a key

TIER_METAL = {"T1": (150, 120, 90), "T2": (150, 170, 190), "T3": (214, 200, 150), "T4": (120, 96, 160)}
ITEM_LOOKS = {
    "red_herb": lambda c: herb(c, (210, 60, 60)), "blue_herb": lambda c: herb(c, (70, 110, 210)),
    "gold_herb": lambda c: herb(c, (230, 180, 50)), "linen_scrap": linen,
    "iron_ore": lambda c: ore(c, (170, 110, 90)), "silver_ore": lambda c: ore(c, (230, 236, 245)),
    "sealed_parcel": parcel, "coin": coin, "gem": gem, "division_token": token,
    "heart_candy": heart, "healing_tonic": lambda c: flask(c, (220, 50, 60)),
    "pumpkin_tart": pumpkin, "frost_biscuit": biscuit,
}


def draw_key(rel):
    """The picture for a bundle path such as "Sprites/Items/red_herb"."""
    parts = rel.split("/")
    name = parts[-1]
    c = Canvas(S, S)
    if name in ITEM_LOOKS:
        ITEM_LOOKS[name](c)
    elif name.endswith("_ring"):
        ring_item(c, hue(name, 0.7, 0.9))
    elif name.startswith("effect_"):
        circle(c, 48, 48, 42, (240, 140, 50))
        sword(c, (255, 250, 240))
    elif "Armours" in parts:
        metal = TIER_METAL.get(parts[-2], (160, 160, 170))
        if any(k in name for k in ("sword", "blade", "edge")):
            sword(c, metal, big="great" in name)
        elif any(k in name for k in ("buckler", "shield", "ward", "crest")):
            shield(c, metal, kite="kite" in name, round_="buckler" in name, emblem=hue(name, 0.7, 0.8))
        elif any(k in name for k in ("helm", "visor", "hood", "crown")):
            helm(c, metal, visor="visor" in name, hood="hood" in name, crown="crown" in name)
        else:
            torso(c, metal, cloth="coat" in name)
    elif "NPC" in parts:
        portrait(c, name)
    elif name.startswith("chest"):
        chest(c, band=(120, 200, 240) if "gem" in name else hue(name, 0.5, 0.85))
    elif name.startswith("shop"):
        shop(c, hue(name, 0.65, 0.8))
    elif name == "icon_settings":
        gear(c)
    elif name == "icon_google_play":
        gamepad(c, (250, 250, 252), (40, 150, 90))
    elif name == "icon_game_center":
        gamepad(c, (250, 250, 252), (150, 80, 190))
    elif name == "icon_stun":
        stun(c)
    else:
        raise SystemExit(f"no look for {rel}: add one to tools/make_ui_art.py")
    return c


def sample_atlas():
    """The sample collection's atlas: four coin frames, a chest and a banner (Sprites/Sample.json)."""
    a = Canvas(256, 256)
    for i, rx in enumerate((28, 20, 8, 20)):
        f = Canvas(64, 64)
        coin(f, 32, 32, rx, 28)
        a.blit(f, 64 * i, 0)
    ch = Canvas(128, 96)
    rrect(ch, 8, 40, 120, 94, 4, (150, 96, 50))
    rrect(ch, 8, 12, 120, 46, 14, (172, 110, 58))
    for x in (26, 102):
        rrect(ch, x - 5, 12, x + 5, 94, 1, (210, 170, 70))
    rrect(ch, 54, 36, 74, 60, 2, (210, 170, 70))
    a.blit(ch, 0, 64)
    b = Canvas(128, 192)
    rrect(b, 60, 0, 68, 192, 2, (120, 80, 48))
    polygon(b, [(14, 12), (114, 12), (114, 150), (64, 124), (14, 150)], (180, 40, 50))
    circle(b, 64, 66, 22, (240, 200, 80))
    a.blit(b, 128, 64)
    return a


def referenced_keys():
    """Every picture path the catalogue names (items, armour, chests, shops, NPC portraits)."""
    keys = set()
    def walk(o):
        if isinstance(o, dict):
            for k, v in o.items():
                if k in ("iconSprite", "iconSpritePath", "maxUpgradeIconPath", "effectIconPath") and v:
                    keys.add(v)
                walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)
    for name in ("ItemDataJSON.json", "CharDataJSON.json"):
        with open(os.path.join(BUNDLE, "Data", name), encoding="utf-8") as f:
            walk(json.load(f))
    return keys | {"Sprites/UI/icon_settings", "Sprites/UI/icon_google_play", "Sprites/UI/icon_game_center"}


def main():
    # Named keys ("Sprites/Items/linen_scrap") redraw only those pictures.
    if len(sys.argv) > 1:
        for rel in sys.argv[1:]:
            draw_key(rel).save(os.path.join(BUNDLE, rel + ".png"))
        return
    for rel in sorted(referenced_keys()):
        draw_key(rel).save(os.path.join(BUNDLE, rel + ".png"))
    sample_atlas().save(os.path.join(BUNDLE, "Sprites", "SampleAtlas.png"))


if __name__ == "__main__":
    main()
