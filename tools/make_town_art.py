#!/usr/bin/env python3
"""Draws the town's pictures and writes the templates that show them: one atlas per world with its
buildings (each with an Active, an Inactive, an Etc and a seasonal face) and its background, a small
skeleton per town NPC, the rank badges, the route-selection thumbnails, the go button's texts and
the new-content icon. Flat shapes in warm colours; run from the repository root."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

RES = os.path.join("content", "sc_resources")


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def rect(self, x, y, w, h, c):
        for yy in range(max(0, y), min(self.h, y + h)):
            row = self.px[yy]
            for xx in range(max(0, x), min(self.w, x + w)):
                row[xx] = c

    def tri(self, x0, x1, apex_x, base_y, apex_y, c):
        """A triangle with a horizontal base from x0 to x1 at base_y and its apex above."""
        for yy in range(min(base_y, apex_y), max(base_y, apex_y) + 1):
            t = (yy - apex_y) / float(base_y - apex_y or 1)
            a = int(apex_x + (x0 - apex_x) * t)
            b = int(apex_x + (x1 - apex_x) * t)
            self.rect(a, yy, b - a + 1, 1, c)

    def circle(self, cx, cy, r, c):
        for yy in range(cy - r, cy + r + 1):
            for xx in range(cx - r, cx + r + 1):
                if (xx - cx) ** 2 + (yy - cy) ** 2 <= r * r and 0 <= xx < self.w and 0 <= yy < self.h:
                    self.px[yy][xx] = c

    def blit(self, other, x, y):
        for yy in range(other.h):
            for xx in range(other.w):
                p = other.px[yy][xx]
                if p[3] and 0 <= x + xx < self.w and 0 <= y + yy < self.h:
                    self.px[y + yy][x + xx] = p

    def save(self, path):
        write_png(path, self.w, self.h, self.px)


def shade(c, k):
    return (max(0, min(255, int(c[0] * k))), max(0, min(255, int(c[1] * k))), max(0, min(255, int(c[2] * k))), c[3])


# ---------------------------------------------------------------- a tiny block font for labels

FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["01110", "10000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00001", "01110"],
    " ": ["00000"] * 7,
}


def text(cv, s, x, y, scale, c):
    for ch in s:
        g = FONT.get(ch, FONT[" "])
        for gy, row in enumerate(g):
            for gx, bit in enumerate(row):
                if bit == "1":
                    cv.rect(x + gx * scale, y + gy * scale, scale, scale, c)
        x += 6 * scale


def text_width(s, scale):
    return len(s) * 6 * scale - scale


# ---------------------------------------------------------------- buildings

WALL = {"Pompon": (236, 200, 150, 255), "HeadquartersLobby": (190, 190, 205, 255),
        "Headquarters": (170, 175, 195, 255), "Duskvale": (150, 130, 170, 255)}
ROOF = {"Pompon": (190, 70, 60, 255), "HeadquartersLobby": (70, 90, 140, 255),
        "Headquarters": (60, 70, 120, 255), "Duskvale": (80, 50, 100, 255)}
SKY = {"Pompon": ((150, 205, 240), (250, 230, 200)), "HeadquartersLobby": ((170, 190, 220), (230, 230, 240)),
       "Headquarters": ((140, 160, 200), (220, 220, 235)), "Duskvale": ((80, 60, 120), (230, 150, 120))}

WOOD = (120, 80, 45, 255)
DARK = (50, 40, 40, 255)
LIT = (255, 220, 120, 255)
SHUT = (110, 85, 60, 255)
GREEN = (90, 150, 80, 255)


def house(folder, w=380, h=320, kind="house"):
    """The base, the faces and the dressings of one building, all the same size (pivot bottom)."""
    wall, roof = WALL[folder], ROOF[folder]
    base = Canvas(w, h)
    active, inactive, etc, fest = Canvas(w, h), Canvas(w, h), Canvas(w, h), Canvas(w, h)
    if kind == "sign":
        base.rect(w // 2 - 8, 120, 16, h - 120, WOOD)
        base.rect(w // 2 - 110, 130, 220, 70, shade(WOOD, 1.3))
        base.rect(w // 2 - 104, 136, 208, 58, (230, 205, 160, 255))
        active.tri(w // 2 + 70, w // 2 + 70, w // 2 + 100, 165, 165, DARK)
        active.rect(w // 2 - 80, 160, 150, 10, DARK)
        inactive.rect(w // 2 - 80, 160, 160, 10, shade(DARK, 2))
        etc.rect(w // 2 - 40, h - 20, 80, 20, GREEN)
        fest.circle(w // 2, 120, 14, (230, 80, 120, 255))
        return base, active, inactive, etc, fest
    if kind == "board":
        base.rect(60, 120, 16, h - 120, WOOD)
        base.rect(w - 76, 120, 16, h - 120, WOOD)
        base.rect(50, 90, w - 100, 150, shade(WOOD, 1.2))
        base.rect(60, 100, w - 120, 130, (200, 170, 120, 255))
        base.tri(40, w - 40, w // 2, 90, 40, roof)
        for i in range(4):
            active.rect(80 + i * 60, 115 + (i % 2) * 30, 44, 56, (250, 250, 235, 255))
        inactive.rect(80, 115, 44, 56, (235, 235, 220, 255))
        etc.rect(30, h - 18, 60, 18, GREEN)
        fest.circle(w // 2, 60, 12, (230, 80, 120, 255))
        return base, active, inactive, etc, fest
    top = 120
    base.rect(30, top, w - 60, h - top, wall)
    base.rect(30, top, w - 60, 8, shade(wall, 0.85))
    base.tri(10, w - 10, w // 2, top, 20, roof)
    base.rect(w - 110, 30, 30, 70, shade(wall, 0.7))
    door_x = w // 2 - 30
    base.rect(door_x - 6, h - 110, 72, 110, shade(WOOD, 0.8))
    for wx in (70, w - 130):
        base.rect(wx - 4, top + 40, 68, 68, shade(wall, 0.7))
    # Someone is home: the door stands open and the windows glow.
    active.rect(door_x, h - 104, 60, 104, DARK)
    active.rect(door_x + 40, h - 104, 20, 104, shade(WOOD, 1.1))
    for wx in (70, w - 130):
        active.rect(wx, top + 44, 60, 60, LIT)
        active.rect(wx + 28, top + 44, 4, 60, shade(wall, 0.6))
    inactive.rect(door_x, h - 104, 60, 104, WOOD)
    inactive.rect(door_x + 46, h - 56, 8, 8, DARK)
    for wx in (70, w - 130):
        inactive.rect(wx, top + 44, 60, 60, SHUT)
        inactive.rect(wx, top + 72, 60, 4, shade(SHUT, 0.6))
    etc.rect(40, h - 24, 70, 24, GREEN)
    etc.rect(w - 110, h - 24, 70, 24, GREEN)
    etc.circle(75, h - 24, 16, GREEN)
    etc.circle(w - 75, h - 24, 16, GREEN)
    if kind == "inn":
        etc.rect(w // 2 - 60, top + 10, 120, 28, (240, 220, 170, 255))
        text(etc, "INN", w // 2 - text_width("INN", 4) // 2, top + 10, 4, DARK)
    elif kind == "post":
        etc.rect(w - 90, h - 90, 36, 60, (200, 60, 50, 255))
    elif kind == "forge":
        etc.rect(50, h - 70, 60, 50, (70, 70, 80, 255))
        etc.circle(80, h - 80, 10, (255, 140, 60, 255))
    elif kind == "hall":
        etc.rect(w // 2 - 8, 0, 16, 40, WOOD)
        etc.rect(w // 2 + 8, 0, 50, 26, (200, 170, 60, 255))
    # The festive dressing: garlands of hearts over the eaves.
    for i in range(6):
        fest.circle(50 + i * (w - 100) // 5, top + 4, 10, (230, 80, 120, 255))
    return base, active, inactive, etc, fest


WORLD_BUILDINGS = {
    "Pompon": [("road_sign_start", "sign"), ("road_sign_end", "sign"), ("house_inn", "inn"),
               ("house_post", "post"), ("house_forge", "forge"), ("building_noticeboard", "board"),
               ("china_building_noticeboard", "board")],
    "HeadquartersLobby": [("road_sign_start", "sign"), ("road_sign_end", "sign"), ("house_hall_1", "hall")],
    "Headquarters": [("road_sign_start", "sign"), ("road_sign_end", "sign"), ("house_hall_2", "hall")],
    "Duskvale": [("road_sign_start", "sign"), ("road_sign_end", "sign"), ("house_hall_3", "hall")],
}
BACKGROUNDS = {"Pompon": "bg_town_pompon", "HeadquartersLobby": "bg_town_headquarters_lobby",
               "Headquarters": "bg_town_headquarters", "Duskvale": "bg_town_duskvale"}


def background(folder, w=270, h=480):
    """The still sky: a gradient with the sun, drawn at four times its size."""
    top, bottom = SKY[folder]
    cv = Canvas(w, h)
    for y in range(h):
        t = y / float(h - 1)
        c = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        cv.rect(0, y, w, 1, c)
    cv.circle(w - 50, 70, 22, (255, 245, 200, 255))
    return cv


def hills(folder, w=540, h=300):
    """The far hills, drawn at twice their size; transparent above them."""
    hill = shade(GREEN, 0.9) if folder == "Pompon" else shade(ROOF[folder], 1.4)
    cv = Canvas(w, h)
    # Crowns at both edges so that the tiles, laid end to end, join without a step.
    for i in range(4):
        cv.circle(i * w // 3, 170, 130, hill)
    cv.rect(0, 170, w, h - 170, shade(hill, 0.9))
    cv.rect(0, 120, w, 6, shade(hill, 0.75))
    return cv


def ground(folder, w=540, h=460):
    """The near verge below the street, drawn at twice its size; it runs ahead of the houses."""
    verge = shade(GREEN, 0.75) if folder == "Pompon" else shade(ROOF[folder], 0.8)
    cv = Canvas(w, h)
    cv.rect(0, 24, w, h - 24, verge)
    # A spacing that divides the tile's width keeps the bumps even across the joins.
    for x in range(10, w, 45):
        cv.circle(x, 26, 14, shade(verge, 1.15))
    return cv


def pack(images):
    """Shelf-packs named canvases into one atlas; returns the atlas and each rect (x, y, w, h)."""
    width = 1600
    x = y = shelf = 0
    rects = {}
    for name, cv in images:
        if x + cv.w > width:
            x, y, shelf = 0, y + shelf + 2, 0
        rects[name] = (x, y, cv.w, cv.h)
        x += cv.w + 2
        shelf = max(shelf, cv.h)
    atlas = Canvas(width, y + shelf)
    for name, cv in images:
        rx, ry, _, _ = rects[name]
        atlas.blit(cv, rx, ry)
    return atlas, rects


def obj(name, components=None, children=None, transform=None, active=True, layer=5):
    o = {"name": name, "layer": layer, "active": active}
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def sprite(name, collection, sprite_name, order, scale=2, x=0, y=0, active=True):
    return obj(name, [{"type": "SpriteRenderer", "fields": {
        "sortingLayerName": "UGUI", "sortingOrder": order, "collection": collection,
        "spriteName": sprite_name, "scale": {"x": scale, "y": scale, "z": 1}}}],
        transform={"localPosition": {"x": x, "y": y, "z": 0}}, active=active)


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# The buildings the player taps: the road signs open the route selection, the notice boards the
# board's quests. A clear rectangle over the face takes the tap.
TAPPABLE = {"road_sign_start": ("SignboardController", "ButtonClicked"),
            "road_sign_end": ("SignboardController", "ButtonClicked"),
            "building_noticeboard": ("NoticeBoardController", "OnClick"),
            "china_building_noticeboard": ("NoticeBoardController", "OnClick")}


def tap_components(name):
    return [{"type": TAPPABLE[name][0], "fields": {}}] if name in TAPPABLE else []


def tap_area(name):
    if name not in TAPPABLE:
        return []
    component, method = TAPPABLE[name]
    return [obj("Tap", [{"type": "Image", "fields": {"color": {"r": 1, "g": 1, "b": 1, "a": 0.004},
                                                      "raycastTarget": True}},
                        {"type": "Button", "fields": {"interactable": True, "targetGraphic": ".",
                                                      "onClick": [{"target": ".", "component": component,
                                                                   "method": method}]}}],
                transform={"type": "RectTransform", "anchorMin": {"x": 0.5, "y": 0.5},
                           "anchorMax": {"x": 0.5, "y": 0.5}, "sizeDelta": {"x": 320, "y": 420},
                           "anchoredPosition": {"x": 0, "y": 210}})]


def worlds():
    for folder, buildings in WORLD_BUILDINGS.items():
        images = []
        for name, kind in buildings:
            parts = house(folder, kind=kind)
            for part, cv in zip(("base", "active", "inactive", "etc", "valentines"), parts):
                images.append((name + "_" + part, cv))
        images.append(("background", background(folder)))
        images.append(("hills", hills(folder)))
        images.append(("ground", ground(folder)))
        atlas, rects = pack(images)
        key = "Sprites/Town/" + folder
        atlas.save(os.path.join(RES, key + ".png"))
        sprites = []
        for name, (x, y, w, h) in rects.items():
            sprites.append({"name": name, "rect": [x, y, w, h], "pivot": [0, 0.5] if name in ("background", "hills", "ground") else [0.5, 0]})
        write_json(os.path.join(RES, key + ".json"),
                   {"name": folder, "texture": key, "textureSize": [atlas.w, atlas.h], "pixelsPerUnit": 1,
                    "sprites": sprites})
        for name, _ in buildings:
            # The walls and roof sit on the building itself: its only children are its faces.
            base = sprite("Base", key, name + "_base", 100)["components"][0]
            t = obj(name, [{"type": "BuildingController", "fields": {}}, base] + tap_components(name), [
                sprite("Active", key, name + "_active", 101),
                sprite("Inactive", key, name + "_inactive", 101, active=False),
                sprite("Etc", key, name + "_etc", 102),
                sprite("Valentines", key, name + "_valentines", 103, active=False),
            ])
            # The tap area rides on "Etc": a building hides every other child of its own when made.
            if tap_area(name):
                etc = next(c for c in t["children"] if c["name"] == "Etc")
                etc["children"] = tap_area(name)
            write_json(os.path.join(RES, "Prefabs", "Building", folder, name + ".template"), t)
        # Three layers: the sky stands still, the hills drift at half the houses' pace and the verge
        # below the street runs ahead of them. The background sits 404.5 above the view's centre,
        # so the layers' y undo that to line up with the street.
        def layer(name, speed, tiles):
            return obj(name, [{"type": "UIBackground", "fields": {"speed": speed}}], tiles,
                       transform={"type": "RectTransform", "anchorMin": {"x": 0, "y": 0.5},
                                  "anchorMax": {"x": 0, "y": 0.5}, "pivot": {"x": 0, "y": 0.5},
                                  "sizeDelta": {"x": 1080, "y": 1920}, "anchoredPosition": {"x": 0, "y": 0}})
        sky = [sprite("Sky", key, "background", 0, scale=4, y=-404.5)]
        far = [sprite("Hills %d" % i, key, "hills", 1, x=1080 * i, y=-180) for i in range(6)]
        near = [sprite("Verge %d" % i, key, "ground", 2, x=1080 * i, y=-880) for i in range(10)]
        bg = obj(BACKGROUNDS[folder], None, [layer("Sky", 0, sky), layer("Hills", 0.5, far),
                                             layer("Verge", 1.3, near)],
                 transform={"type": "RectTransform", "anchorMin": {"x": 0, "y": 0.5}, "anchorMax": {"x": 0, "y": 0.5},
                            "pivot": {"x": 0, "y": 0.5}, "sizeDelta": {"x": 1080, "y": 1920},
                            "anchoredPosition": {"x": 0, "y": 0}})
        write_json(os.path.join(RES, "Prefabs", "UI", "Background", BACKGROUNDS[folder] + ".template"), bg)


# ---------------------------------------------------------------- NPC figures

NPCS = {
    "mira": ((120, 170, 220, 255), (250, 215, 185, 255), (120, 70, 40, 255)),
    "pet_biscuit": ((210, 160, 100, 255), (230, 190, 140, 255), (120, 80, 50, 255)),
    "postbox": ((200, 60, 50, 255), (220, 80, 70, 255), (60, 40, 40, 255)),
    "blacksmith": ((90, 90, 100, 255), (220, 180, 150, 255), (40, 30, 30, 255)),
    "alchemist": ((110, 160, 110, 255), (240, 210, 180, 255), (200, 200, 210, 255)),
    "valentine_merchant": ((220, 100, 140, 255), (250, 215, 190, 255), (170, 60, 50, 255)),
    "travelling_merchant_bundle": ((200, 150, 60, 255), (240, 205, 170, 255), (90, 60, 40, 255)),
    "old_tamsin": ((150, 120, 170, 255), (235, 205, 180, 255), (230, 230, 230, 255)),
    "guard_pell": ((80, 100, 150, 255), (230, 195, 165, 255), (60, 50, 40, 255)),
    "captain_roux": ((160, 60, 60, 255), (220, 180, 150, 255), (80, 50, 30, 255)),
    "innkeeper": ((180, 130, 80, 255), (245, 210, 180, 255), (150, 90, 50, 255)),
    "magnolia": ((140, 200, 110, 255), (245, 215, 190, 255), (200, 120, 160, 255)),
    "fleur": ((170, 210, 110, 255), (245, 220, 195, 255), (210, 150, 60, 255)),
    "merchant_odo": ((110, 130, 190, 255), (235, 200, 170, 255), (70, 50, 40, 255)),
    "herald_wren": ((220, 180, 70, 255), (240, 210, 185, 255), (120, 80, 140, 255)),
}

# The service each figure opens; the dateables also carry the staff whose heal meets the knight on
# a route.
ADDONS = {
    "travelling_merchant_bundle": "BundleMerchant", "valentine_merchant": "Merchant",
    "innkeeper": "InnRecovery", "blacksmith": "ArmourUpgrade", "alchemist": "PotionUpgrade",
    "old_tamsin": "VillageElder", "merchant_odo": "Merchant", "herald_wren": "Promotion",
    "pet_biscuit": "Pet",
}
DATEABLES = ("mira", "fleur")


def bob(bone, duration, lift):
    """A bone that rises and settles once over the animation."""
    return [{"bone": bone, "translate": [{"time": 0, "x": 0, "y": 0}, {"time": duration / 2, "x": 0, "y": lift},
                                          {"time": duration, "x": 0, "y": 0}]}]


def reactions(npc):
    """The reaction animations: the dateables' likes and gift, the pet's happy and idle turns."""
    out = []
    if npc in DATEABLES:
        # fleur's figure has only the plain heart variants, so the fallbacks are used for her
        hearts = ("like_heart_normal_3", "like_heart_normal_5") if npc == "fleur" else ("like_heart_3", "like_heart_5")
        for name, d, lift in (("like", 0.8, 8), ("dislike", 0.8, -4), ("gift", 1.0, 10),
                              (hearts[0], 1.0, 12), (hearts[1], 1.2, 16)):
            out.append({"name": name, "duration": d, "bones": bob("head", d, lift)})
    if npc == "pet_biscuit":
        for name, d, lift in (("happy1", 0.6, 6), ("happy2", 0.8, 10), ("happy3", 1.0, 14), ("dislike", 0.6, -4),
                              ("tap1", 0.5, 6), ("tap2", 0.6, 8), ("tap3", 0.7, 10), ("tap4", 0.8, 12), ("tap5", 0.9, 14),
                              ("idle1", 1.6, 2), ("idle2", 1.6, 3), ("idle3", 1.6, 4)):
            out.append({"name": name, "duration": d, "bones": bob("body", d, lift)})
    return out


def figure(npc, colours):
    cloth, skin, hair = colours
    folder = os.path.join(RES, "Skeletons", "NPC", npc)
    body, head, shadow = Canvas(60, 90), Canvas(56, 56), Canvas(80, 14)
    if npc == "postbox":
        body.rect(6, 0, 48, 90, cloth)
        body.rect(14, 20, 32, 6, DARK)
        head.rect(4, 20, 48, 36, shade(cloth, 1.1))
        head.tri(4, 51, 28, 20, 2, shade(cloth, 0.8))
    elif npc == "pet_biscuit":
        body.circle(30, 60, 26, cloth)
        body.rect(10, 76, 10, 14, cloth)
        body.rect(40, 76, 10, 14, cloth)
        head.circle(28, 30, 22, skin)
        head.tri(8, 20, 10, 20, 2, hair)
        head.tri(36, 48, 46, 20, 2, hair)
        head.rect(18, 26, 5, 5, DARK)
        head.rect(33, 26, 5, 5, DARK)
    else:
        body.tri(4, 55, 30, 89, 8, cloth)
        body.rect(18, 0, 24, 20, shade(cloth, 0.9))
        head.circle(28, 30, 22, skin)
        head.rect(6, 4, 44, 14, hair)
        head.rect(18, 28, 5, 5, DARK)
        head.rect(33, 28, 5, 5, DARK)
    shadow.rect(0, 0, 80, 14, (0, 0, 0, 90))
    for name, cv in (("body", body), ("head", head), ("shadow", shadow)):
        cv.save(os.path.join(folder, name + ".png"))
    key = "Skeletons/NPC/" + npc
    data = {
        "name": npc, "size": [80, 150],
        "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 4}, {"name": "head", "parent": "body", "y": 100}],
        "slots": [{"name": "shadow", "bone": "root", "color": "FFFFFF80", "attachment": "shadow"},
                  {"name": "body", "bone": "body", "attachment": "body"},
                  {"name": "head", "bone": "head", "attachment": "head"}],
        "skins": [{"name": "default", "attachments": [
            {"slot": "shadow", "name": "shadow", "image": key + "/shadow", "x": 0, "y": 0, "size": [80, 14]},
            {"slot": "body", "name": "body", "image": key + "/body", "x": 0, "y": 45, "size": [60, 90]},
            {"slot": "head", "name": "head", "image": key + "/head", "x": 0, "y": 0, "size": [56, 56]}]}],
        "animations": [
            {"name": "default", "duration": 0.5},
            {"name": "idle", "duration": 1.6, "bones": [{"bone": "head", "translate": [
                {"time": 0, "x": 0, "y": 0}, {"time": 0.8, "x": 0, "y": 3}, {"time": 1.6, "x": 0, "y": 0}]}]},
            {"name": "walk", "duration": 0.6, "bones": [{"bone": "body", "translate": [
                {"time": 0, "x": 0, "y": 0}, {"time": 0.15, "x": 0, "y": 6}, {"time": 0.3, "x": 0, "y": 0}, {"time": 0.45, "x": 0, "y": 6},
                {"time": 0.6, "x": 0, "y": 0}]}]},
        ],
    }
    data["animations"] += reactions(npc)
    if npc == "valentine_merchant":
        data["skins"].append({"name": "leila_normal", "attachments": data["skins"][0]["attachments"]})
    write_json(os.path.join(RES, "Skeletons", "NPC", npc + ".json"), data)
    components = [{"type": "NPCController", "fields": {}}]
    if npc in ADDONS:
        components.append({"type": ADDONS[npc], "fields": {}})
    # The pet is drawn over the knight (1000), the NPCs under him.
    order = 1005 if npc == "pet_biscuit" else 900
    children = [obj("Figure", [{"type": "SkeletonRenderer", "fields": {"sortingLayerName": "UGUI", "sortingOrder": order}},
                               {"type": "SkeletonAnimation", "fields": {"skeletonData": key, "animationName": "idle",
                                                                         "loop": True}}])]
    if npc in DATEABLES:
        children.append(obj("Staff", [{"type": "SatchelierStaff", "fields": {}}]))
    t = obj(npc, components, children, transform={"localPosition": {"x": 0, "y": 0, "z": 0}})
    write_json(os.path.join(RES, "Prefabs", "NPC", npc + ".template"), t)


# ---------------------------------------------------------------- UI pictures

RANK_COLOURS = {"C": (170, 120, 80, 255), "B": (170, 180, 190, 255), "A": (230, 190, 60, 255), "S": (120, 200, 230, 255)}


def ranks():
    for folder, frame in (("Ranks", (60, 50, 40, 255)), ("ChinaRanks", (150, 30, 30, 255))):
        for letter, colour in RANK_COLOURS.items():
            for n in range(1, 10):
                cv = Canvas(96, 96)
                cv.circle(48, 48, 46, frame)
                cv.circle(48, 48, 40, colour)
                text(cv, letter, 22, 31, 5, frame)
                text(cv, str(n), 56, 31, 5, frame)
                cv.save(os.path.join(RES, "Sprites", "UI", folder, letter + str(n) + ".png"))


def thumbnails():
    catalogue = json.load(open(os.path.join(RES, "Data", "GameDataJSON.json")))
    names = [w["name"] for w in catalogue["worlds"]] + [l["name"] for l in catalogue["levels"]]
    palette = [(120, 180, 110), (110, 150, 200), (200, 150, 90), (160, 110, 170), (200, 110, 100)]
    for i, name in enumerate(names):
        c = palette[i % len(palette)]
        cv = Canvas(320, 160, c + (255,))
        cv.rect(0, 110, 320, 50, shade(c + (255,), 0.7))
        cv.circle(60 + (i * 37) % 200, 110, 40, shade(c + (255,), 0.85))
        cv.circle(260, 40, 18, (255, 245, 200, 255))
        ident = name.lower().replace(" ", "_")
        cv.save(os.path.join(RES, "Sprites", "UI", "Level Select", "Thumbnails", name, "thumbnails_" + ident + ".png"))


GO_TEXTS = {"go_text": "GO!", "go_text_china": "GO!", "go_text_portuguese": "VAI!", "go_text_german": "LOS!",
            "go_text_russian": "GO!", "go_text_spanish": "IR!", "go_text_thai": "GO!"}


def ui():
    for name, label in GO_TEXTS.items():
        scale = 8
        cv = Canvas(text_width(label, scale) + 8, 7 * scale + 8)
        text(cv, label, 6, 6, scale, (90, 50, 20, 255))
        text(cv, label, 4, 4, scale, (255, 250, 235, 255))
        cv.save(os.path.join(RES, "Sprites", "UI", "Town", name + ".png"))
    icon = Canvas(64, 64)
    icon.circle(32, 32, 30, (230, 60, 60, 255))
    text(icon, "!", 20, 11, 6, (255, 255, 255, 255))
    icon.save(os.path.join(RES, "Sprites", "UI", "Town", "new_icon.png"))
    write_json(os.path.join(RES, "Prefabs", "UI", "new_icon.template"),
               obj("new_icon", [{"type": "SpriteRenderer", "fields": {
                   "sortingLayerName": "UGUI", "sortingOrder": 950, "collection": "Sprites/Town/Icons",
                   "spriteName": "new_icon", "scale": {"x": 3, "y": 3, "z": 1}}}]))
    write_json(os.path.join(RES, "Sprites", "Town", "Icons.json"),
               {"name": "Icons", "texture": "Sprites/UI/Town/new_icon", "textureSize": [64, 64], "pixelsPerUnit": 1,
                "sprites": [{"name": "new_icon", "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5]}]})
    for name, colour in (("go_button", (90, 170, 80, 255)), ("go_button_rest", (170, 120, 80, 255)),
                         ("hud_button", (240, 225, 190, 255)), ("hud_bar", (60, 45, 35, 220)),
                         ("slot_frame", (245, 235, 210, 255))):
        cv = Canvas(120, 60, colour)
        cv.rect(0, 0, 120, 4, shade(colour, 1.15))
        cv.rect(0, 56, 120, 4, shade(colour, 0.7))
        cv.save(os.path.join(RES, "Sprites", "UI", "Town", name + ".png"))


def main():
    worlds()
    for npc, colours in NPCS.items():
        figure(npc, colours)
    ranks()
    thumbnails()
    ui()


# ---------------------------------------------------------------- the route selection's popup

def rect(anchor_min, anchor_max, size, pos, pivot=None):
    t = {"type": "RectTransform", "anchorMin": {"x": anchor_min[0], "y": anchor_min[1]},
         "anchorMax": {"x": anchor_max[0], "y": anchor_max[1]}, "sizeDelta": {"x": size[0], "y": size[1]},
         "anchoredPosition": {"x": pos[0], "y": pos[1]}}
    if pivot:
        t["pivot"] = {"x": pivot[0], "y": pivot[1]}
    return t


def image(colour, sprite=None, raycast=True):
    f = {"color": {"r": colour[0], "g": colour[1], "b": colour[2], "a": colour[3]}, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = "Assets/SCResources/" + sprite
    return {"type": "Image", "fields": f}


def localized(o):
    """Marks an object's text as a localization id (the screens localize such texts when they open)."""
    for c in o.get("components", []):
        if c["type"] == "Text" and "_" in c["fields"]["text"] and c["fields"]["text"].islower():
            o["components"].append({"type": "LocalizedText", "fields": {"localizationId": c["fields"]["text"]}})
            break
    for child in o.get("children", []):
        localized(child)
    return o


def label(txt, size, colour=(0.25, 0.18, 0.12, 1), align=4):
    return {"type": "Text", "fields": {"text": txt, "fontSize": size, "bestFit": True, "minSize": size // 2,
                                        "maxSize": size, "ellipsis": True, "alignment": align, "raycastTarget": False,
                                        "color": {"r": colour[0], "g": colour[1], "b": colour[2], "a": colour[3]}}}


def button(target, component, method):
    return {"type": "Button", "fields": {"interactable": True, "targetGraphic": ".",
                                         "onClick": [{"target": target, "component": component, "method": method}]}}


def ui_obj(name, transform, components=None, children=None, active=True):
    o = {"name": name, "layer": 5, "active": active, "transform": transform}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def popup_base(name, extra_components, panel_children, panel_size):
    return ui_obj(name, rect((0, 0), (1, 1), (0, 0), (0, 0)), [
        {"type": "CanvasGroup", "fields": {"alpha": 1}},
        {"type": "TweenAlpha", "fields": {"tweenInSpeed": 0.5, "tweenOutSpeed": 0.4, "maxAlpha": 1, "minAlpha": 0}},
        {"type": "PopupAnimation", "fields": {"escapeCloseActivation": True, "showAsOverlay": False}},
    ] + extra_components, [
        ui_obj("Dim", rect((0, 0), (1, 1), (0, 0), (0, 0)), [image((0, 0, 0, 0))]),
        ui_obj("Panel", rect((0.5, 0.5), (0.5, 0.5), panel_size, (0, 0)), [
            image((0.93, 0.88, 0.78, 1)),
            {"type": "TweenPosition", "fields": {"tweenInSpeed": 0.5, "tweenOutSpeed": 0.4, "easeInType": 0,
                                                 "showPosition": {"x": 0, "y": 0, "z": 0},
                                                 "hidePosition": {"x": 0, "y": -3000, "z": 0}}}], panel_children),
    ])


def level_selection():
    slot = ui_obj("Slot", rect((0.5, 1), (0.5, 1), (880, 200), (0, 0), pivot=(0.5, 1)), [
        image((1, 1, 1, 1), "Sprites/UI/Town/slot_frame"),
        {"type": "Button", "fields": {"interactable": True, "targetGraphic": "."}},
        {"type": "UILevelSlot", "fields": {
            "title": "Panel/Scroll/Slot/Title", "time": "Panel/Scroll/Slot/Time/Label",
            "requiredText": "Panel/Scroll/Slot/Required/Label", "mapBackground": "Panel/Scroll/Slot/Map",
            "difficultyImage": "Panel/Scroll/Slot/Hard", "timeGO": "Panel/Scroll/Slot/Time",
            "currentAreaGO": "Panel/Scroll/Slot/Here", "requiredGO": "Panel/Scroll/Slot/Required"}}], [
        ui_obj("Map", rect((0, 0.5), (0, 0.5), (320, 160), (180, 0)), [image((1, 1, 1, 1), raycast=False)]),
        ui_obj("Title", rect((0, 1), (0, 1), (500, 70), (610, -50)), [label("", 48, align=3)]),
        ui_obj("Time", rect((0, 0), (0, 0), (500, 60), (610, 50)), None,
               [ui_obj("Label", rect((0, 0), (1, 1), (0, 0), (0, 0)), [label("", 40, align=3)])]),
        ui_obj("Required", rect((0, 0), (0, 0), (500, 80), (610, 65)), None,
               [ui_obj("Label", rect((0, 0), (1, 1), (0, 0), (0, 0)), [label("", 30, (0.55, 0.2, 0.15, 1), 3)])]),
        ui_obj("Hard", rect((1, 1), (1, 1), (60, 60), (-40, -40)), [image((0.8, 0.2, 0.2, 1), raycast=False)]),
        ui_obj("Here", rect((0, 1), (0, 1), (60, 60), (40, -40)), [image((0.3, 0.62, 0.32, 1), raycast=False)]),
    ], active=False)
    panel = [
        ui_obj("RouteTitle", rect((0.5, 1), (0.5, 1), (800, 90), (0, -70)), [label("", 60)]),
        ui_obj("AreaTitle", rect((0.5, 1), (0.5, 1), (800, 90), (0, -70)), [label("route_panel_title_areas", 60)]),
        ui_obj("Scroll", rect((0.5, 1), (0.5, 1), (900, 1040), (0, -650)), [
            image((0.86, 0.8, 0.7, 1)),
            {"type": "Mask", "fields": {}},
            {"type": "ScrollRect", "fields": {"content": "Panel/Scroll/Content", "horizontal": False, "vertical": True}}], [
            ui_obj("Content", rect((0.5, 1), (0.5, 1), (900, 1600), (0, 0), pivot=(0.5, 1)), [
                {"type": "VerticalLayoutGroup", "fields": {"spacing": 16, "childControlHeight": False,
                                                           "childForceExpandHeight": False}}]),
            slot]),
        ui_obj("BottomBar", rect((0.5, 0), (0.5, 0), (900, 150), (0, 110)), None, [
            ui_obj("Routes", rect((0.5, 0.5), (0.5, 0.5), (260, 120), (-300, 0)),
                   [image((0.3, 0.5, 0.7, 1)), button(".", "UILevelController", "OnBtn_Routes")],
                   [ui_obj("Label", rect((0, 0), (1, 1), (0, 0), (0, 0)), [label("route_panel_title_routes", 40, (1, 1, 1, 1))])]),
            ui_obj("Areas", rect((0.5, 0.5), (0.5, 0.5), (260, 120), (-20, 0)),
                   [image((0.3, 0.5, 0.7, 1)), button(".", "UILevelController", "OnBtn_Areas")],
                   [ui_obj("Label", rect((0, 0), (1, 1), (0, 0), (0, 0)), [label("route_panel_title_areas", 40, (1, 1, 1, 1))])]),
            ui_obj("Difficulty", rect((0.5, 0.5), (0.5, 0.5), (260, 120), (280, 0)),
                   [image((0.75, 0.45, 0.2, 1)), button(".", "UILevelController", "OnBtn_Difficulty")],
                   [ui_obj("Label", rect((0, 0), (1, 1), (0, 0), (0, 0)), [label("", 40, (1, 1, 1, 1))])]),
        ]),
        ui_obj("Close", rect((1, 1), (1, 1), (100, 100), (-20, -20)),
               [image((0.6, 0.25, 0.2, 1)), button(".", "UILevelController", "OnBtn_Close")]),
        ui_obj("Share", rect((0, 1), (0, 1), (100, 100), (20, -20)),
               [image((0.3, 0.62, 0.32, 1), "Sprites/UI/icon_google_play"), button(".", "UILevelController", "OnBtn_Share")]),
    ]
    p = popup_base("Level Selection", [{"type": "UILevelController", "fields": {
        "routeTitleGO": "Panel/RouteTitle", "areaTitleGO": "Panel/AreaTitle", "routeTitle": "Panel/RouteTitle",
        "bottomBar": "Panel/BottomBar", "levelSlotTemplate": "Panel/Scroll/Slot", "scrollView": "Panel/Scroll",
        "btnRoutes": "Panel/BottomBar/Routes", "btnAreas": "Panel/BottomBar/Areas", "btnDiff": "Panel/BottomBar/Difficulty",
        "btnDiffLabel": "Panel/BottomBar/Difficulty/Label", "btnClose": "Panel/Close", "btnShare": "Panel/Share"}}],
        panel, (980, 1500))
    write_json(os.path.join(RES, "Prefabs", "UI", "Popups", "Level Selection.template"), localized(p))


def announcement():
    # The closed-beta note shows one platform's label; the end-of-content note replaces both with
    # the description. The panel's background follows the text's block (RectResizer).
    white = (1, 1, 1, 1)
    panel = [
        ui_obj("Title", rect((0.5, 1), (0.5, 1), (780, 90), (0, -80)), [label("announcement_title", 60)]),
        ui_obj("Text", rect((0.5, 0.5), (0.5, 0.5), (780, 380), (0, 60)), None, [
            ui_obj("Android", rect((0, 0), (1, 1), (0, 0), (0, 0)), [label("announcement_beta_android", 42)]),
            ui_obj("Ios", rect((0, 0), (1, 1), (0, 0), (0, 0)), [label("announcement_beta_ios", 42)], active=False),
            ui_obj("Desc", rect((0, 0), (1, 1), (0, 0), (0, 0)), [label("announcement_desc", 42)], active=False),
        ]),
        ui_obj("Follow", rect((0.5, 0), (0.5, 0), (780, 60), (0, 300)), [label("announcement_follow", 36)]),
        ui_obj("MicroBlog", rect((0.5, 0), (0.5, 0), (300, 100), (-170, 220)),
               [image((0.25, 0.55, 0.85, 1)), button(".", "UIAnnouncement", "TwitterButtonClicked")],
               [ui_obj("Label", rect((0, 0), (1, 1), (0, 0), (0, 0)), [label("social_panel_twitter", 36, white)])]),
        ui_obj("Social", rect((0.5, 0), (0.5, 0), (300, 100), (170, 220)),
               [image((0.25, 0.35, 0.65, 1)), button(".", "UIAnnouncement", "FacebookButtonClicked")],
               [ui_obj("Label", rect((0, 0), (1, 1), (0, 0), (0, 0)), [label("social_panel_facebook", 36, white)])]),
        ui_obj("Close", rect((0.5, 0), (0.5, 0), (360, 120), (0, 90)),
               [image((0.3, 0.62, 0.32, 1)), button(".", "UIAnnouncement", "CloseButtonClicked")],
               [ui_obj("Label", rect((0, 0), (1, 1), (0, 0), (0, 0)), [label("btn_ok", 48, white)])]),
    ]
    p = popup_base("Announcement", [{"type": "UIAnnouncement", "fields": {
        "androidLabel": "Panel/Text/Android", "iosLabel": "Panel/Text/Ios", "descriptionLabel": "Panel/Text/Desc",
        "twitterButton": "Panel/MicroBlog", "facebookButton": "Panel/Social", "background": "Panel"}}],
        panel, (900, 980))
    # The panel grows with the text block it holds, keeping room for the title and the buttons.
    p["children"][1]["components"].append({"type": "RectResizer", "fields": {
        "rectToFollow": "Panel/Text", "defaultMargin": {"x": 120, "y": 600}}})
    write_json(os.path.join(RES, "Prefabs", "UI", "Popups", "Announcement.template"), localized(p))


if __name__ == "__main__":
    main()
    level_selection()
    announcement()
