#!/usr/bin/env python3
"""Writes the knight's figure: its skeleton data, the pictures of its bare look, the equipment
atlases of its four sections and the figure template that wears them.

Every look of the catalogue's armour (each appearance id and tier) gets its regions at the five
appearance levels, named <id>_T<tier>_<part>_<level>; the bare look gets <code>000_T1_<part>_1.
Flat shapes only; a level adds one gold stud per level so the levels can be told apart.
Run from the repository root after changing the armour catalogue: python3 tools/make_knight_art.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
BUNDLE = os.path.join(HERE, "..", "content", "sc_resources")
PPU = 2  # atlas pixels per world unit: the pictures are drawn at twice their world size
LEVELS = range(1, 6)

# ---------------------------------------------------------------- pictures


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = tuple(c[:3]) + ((c[3],) if len(c) > 3 else (255,))

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.put(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c, y_max=None):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            if y_max is not None and y > y_max:
                continue
            for x in range(int(cx - rx), int(cx + rx) + 1):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, c)

    def poly(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= y + 0.5 < y1) or (y1 <= y + 0.5 < y0):
                    xs.append(x0 + (y + 0.5 - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(round(a)), int(round(b))):
                    self.put(x, y, c)

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.px[oy + y][ox + x] = other.px[y][x]

    def save(self, path):
        write_png(path, self.w, self.h, self.px)


def shade(c, f):
    return tuple(max(0, min(255, round(v * f))) for v in c[:3])


GOLD = (236, 196, 64)
SKIN = (236, 196, 160)
DARK = (40, 36, 48)

# Part sizes in world units; the figure's attachments and every region share them.
SIZES = {
    "helm": (56, 56), "chest": (56, 68), "armfront": (18, 50), "armback": (18, 50),
    "blade": (18, 100), "shield": (46, 62), "leg": (20, 66), "shadow": (100, 16),
}


def studs(c, level, y, x0, x1):
    if level <= 0:
        return
    step = (x1 - x0) / (level + 1)
    for i in range(level):
        c.ellipse(x0 + step * (i + 1), y, 3, 3, GOLD)


def draw(part, look, level):
    """One part's picture for a look (None: the bare look) at a level (0: no studs)."""
    w, h = SIZES[part]
    c = Canvas(w * PPU, h * PPU)
    W, H = c.w, c.h
    base = look["colour"] if look else None
    trim = look["trim"] if look else None
    if part == "helm":
        if not look:  # a bare head: face and hair
            c.ellipse(W / 2, H * 0.55, W * 0.40, H * 0.42, SKIN)
            c.ellipse(W / 2, H * 0.38, W * 0.42, H * 0.30, (96, 60, 36), y_max=H * 0.42)
            c.ellipse(W * 0.66, H * 0.55, 4, 5, DARK)
        else:
            c.ellipse(W / 2, H * 0.52, W * 0.46, H * 0.46, shade(base, 0.8))
            c.ellipse(W / 2, H * 0.48, W * 0.42, H * 0.42, base)
            c.rect(W * 0.45, H * 0.46, W * 0.96, H * 0.56, DARK)  # visor slit
            c.rect(W * 0.08, H * 0.70, W * 0.92, H * 0.78, trim)
            if look["crest"]:
                c.ellipse(W * 0.40, H * 0.10, W * 0.18, H * 0.10, trim)
            studs(c, level, H * 0.86, W * 0.12, W * 0.88)
    elif part == "chest":
        col = base or (150, 104, 64)
        c.rect(W * 0.10, H * 0.08, W * 0.90, H * 0.96, shade(col, 0.8))
        c.rect(W * 0.14, H * 0.10, W * 0.86, H * 0.94, col)
        c.ellipse(W * 0.22, H * 0.14, W * 0.20, H * 0.12, shade(col, 1.15))
        c.ellipse(W * 0.78, H * 0.14, W * 0.20, H * 0.12, shade(col, 1.15))
        c.rect(W * 0.14, H * 0.70, W * 0.86, H * 0.78, trim or (90, 60, 30))  # belt
        if look:
            c.ellipse(W / 2, H * 0.40, W * 0.16, H * 0.12, trim)
            studs(c, level, H * 0.88, W * 0.2, W * 0.8)
    elif part in ("armfront", "armback"):
        col = base or (150, 104, 64)
        if part == "armback":
            col = shade(col, 0.8)
        c.rect(W * 0.10, 0, W * 0.90, H * 0.82, col)
        c.rect(W * 0.05, H * 0.72, W * 0.95, H * 0.84, trim or shade(col, 0.7))  # cuff
        c.ellipse(W / 2, H * 0.92, W * 0.42, H * 0.08, SKIN)  # hand
        if look and level:
            c.ellipse(W / 2, H * 0.20, 3, 3, GOLD)
    elif part == "blade":
        metal = look["metal"] if look else (150, 110, 70)  # bare: a wooden practice sword
        c.poly([(W * 0.30, H * 0.72), (W * 0.30, H * 0.08), (W * 0.5, 0), (W * 0.70, H * 0.08),
                (W * 0.70, H * 0.72)], metal)
        c.rect(W * 0.46, H * 0.06, W * 0.54, H * 0.70, shade(metal, 1.15))
        c.rect(0, H * 0.72, W, H * 0.77, trim or (110, 80, 50))  # crossguard
        c.rect(W * 0.38, H * 0.77, W * 0.62, H * 0.94, (80, 50, 30))  # grip
        c.ellipse(W / 2, H * 0.96, W * 0.16, H * 0.03, trim or (110, 80, 50))
        for i in range(level if look else 0):
            c.ellipse(W / 2, H * (0.62 - 0.1 * i), 2.5, 2.5, GOLD)
    elif part == "shield":
        col = base or (130, 96, 60)
        c.poly([(0, 0), (W, 0), (W, H * 0.55), (W / 2, H), (0, H * 0.55)], shade(col, 0.7))
        c.poly([(5, 5), (W - 5, 5), (W - 5, H * 0.53), (W / 2, H - 8), (5, H * 0.53)], col)
        c.ellipse(W / 2, H * 0.36, W * 0.14, H * 0.10, trim or (90, 70, 40))  # boss
        if look:
            studs(c, level, H * 0.12, W * 0.1, W * 0.9)
    elif part == "leg":
        c.rect(W * 0.12, 0, W * 0.88, H * 0.86, (84, 72, 96))
        c.rect(W * 0.02, H * 0.84, W * 0.98, H, (60, 44, 32))  # boot
    elif part == "shadow":
        c.ellipse(W / 2, H / 2, W / 2 - 1, H / 2 - 1, (0, 0, 0, 255))
    return c


# Palettes of the sample sets, by the first word of the appearance id.
PALETTES = {
    "squire": dict(colour=(132, 146, 168), trim=(96, 72, 48), metal=(196, 204, 214)),
    "warden": dict(colour=(92, 132, 104), trim=(200, 200, 190), metal=(210, 220, 226)),
    "knight-errant": dict(colour=(196, 198, 210), trim=(176, 40, 48), metal=(230, 232, 240)),
    "dusk": dict(colour=(84, 60, 112), trim=(150, 110, 220), metal=(120, 96, 170)),
    "grotto": dict(colour=(120, 96, 70), trim=(60, 170, 160), metal=(170, 150, 120)),
}


def look_of(sprite):
    for key, pal in PALETTES.items():
        if sprite.startswith(key):
            return dict(pal, crest=("crown" in sprite or "crest" in sprite))
    return dict(colour=(160, 160, 160), trim=(90, 90, 90), metal=(200, 200, 200), crest=False)


# ---------------------------------------------------------------- sections

# Section -> its code and its (slot, part) pairs, in the attacher's order.
SECTIONS = {
    "Head": ("HM", [("head", "helm")]),
    "Body": ("BD", [("torso", "chest"), ("arm_front", "armfront"), ("arm_back", "armback")]),
    "Main_Hand": ("MH", [("weapon", "blade")]),
    "Off_Hand": ("OH", [("equipB", "shield")]),
}
APPEARANCE_SECTION = {0: "Head", 1: "Body", 2: "Main_Hand", 3: "Off_Hand"}


def pack(pictures):
    """Shelf-packs (name, canvas) pairs; returns the atlas canvas and each name's pixel rect."""
    width, x, y, shelf = 1024, 0, 0, 0
    rects = []
    for name, pic in pictures:
        if x + pic.w > width:
            x, y, shelf = 0, y + shelf + 2, 0
        rects.append((name, [x, y, pic.w, pic.h]))
        x += pic.w + 2
        shelf = max(shelf, pic.h)
    height = 1
    while height < y + shelf:
        height *= 2
    atlas = Canvas(width, height)
    for (name, pic), (_, r) in zip(pictures, rects):
        atlas.blit(pic, r[0], r[1])
    return atlas, rects


def write_atlas(name, pictures):
    atlas, rects = pack(pictures)
    key = f"Sprites/KnightArmour/{name}"
    atlas.save(os.path.join(BUNDLE, key + ".png"))
    data = {
        "name": f"KnightArmour{name}",
        "texture": key,
        "textureSize": [atlas.w, atlas.h],
        "pixelsPerUnit": PPU,
        "sprites": [{"name": n, "rect": r} for n, r in rects],
    }
    with open(os.path.join(BUNDLE, key + ".json"), "w") as f:
        f.write(json.dumps(data, indent=2) + "\n")
    return key


def looks_by_section():
    with open(os.path.join(BUNDLE, "Data", "ItemDataJSON.json")) as f:
        items = json.load(f)
    out = {s: [] for s in SECTIONS}
    for armour in items.get("armours", []):
        for ap in armour.get("apperancesChange") or []:
            section = APPEARANCE_SECTION.get(ap.get("type"))
            look = (ap.get("sprite"), max(int(ap.get("tier", 1)), 1))
            if section and look not in out[section]:
                out[section].append(look)
    return out


# ---------------------------------------------------------------- skeleton


def rot(*keys):
    return [{"time": t, "angle": a} for t, a in keys]


def move(*keys):
    return [{"time": t, "x": x, "y": y} for t, x, y in keys]


def bone(name, rotate=None, translate=None):
    b = {"bone": name}
    if rotate:
        b["rotate"] = rot(*rotate)
    if translate:
        b["translate"] = move(*translate)
    return b


def anim(name, duration, bones=(), events=()):
    a = {"name": name, "duration": duration}
    if events:
        a["events"] = [{"name": n, "time": t} for n, t in events]
    if bones:
        a["bones"] = list(bones)
    return a


def legs(d, swing, bob):
    h, q = d / 2, d / 4
    return [
        bone("leg_front", rotate=[(0, swing), (h, -swing), (d, swing)]),
        bone("leg_back", rotate=[(0, -swing), (h, swing), (d, -swing)]),
        bone("hip", translate=[(0, 0, 0), (q, 0, bob), (h, 0, 0), (h + q, 0, bob), (d, 0, 0)]),
    ]


def arms(d, swing):
    h = d / 2
    return [
        bone("arm_front", rotate=[(0, -swing), (h, swing), (d, -swing)]),
        bone("arm_back", rotate=[(0, swing), (h, -swing), (d, swing)]),
    ]


def swing(name, d, back, through, hit):
    """An upper-body blow: wind up, strike at `hit`, and back to rest by the end."""
    return anim(name, d, [bone("arm_front", rotate=[(0, 0), (d * 0.3, back), (hit, through), (d, 0)]),
                          bone("torso", rotate=[(0, 0), (hit, -8), (d, 0)])], [("hit", hit)])


def shield_arm(keys):
    """The shield arm's keys, with the hand turning against the arm so the shield stays upright."""
    return [bone("arm_back", rotate=keys), bone("hand_back", rotate=[(t, -a) for t, a in keys])]


def hold(name, d, arm_front=None, arm_back=None, torso=None):
    """An upper-body pose reached over the first third and held."""
    out = []
    for b, a in (("arm_front", arm_front), ("torso", torso)):
        if a is not None:
            out.append(bone(b, rotate=[(0, 0), (d / 3, a), (d, a)]))
    if arm_back is not None:
        out += shield_arm([(0, 0), (d / 3, arm_back), (d, arm_back)])
    return anim(name, d, out)


def release(name, d, arm_front=None, arm_back=None, torso=None):
    """An upper-body pose let go of: from the held angle back to rest."""
    out = []
    for b, a in (("arm_front", arm_front), ("torso", torso)):
        if a is not None:
            out.append(bone(b, rotate=[(0, a), (d, 0)]))
    if arm_back is not None:
        out += shield_arm([(0, arm_back), (d, 0)])
    return anim(name, d, out)


LYING = [bone("hip", translate=[(0, 0, -46)]), bone("torso", rotate=[(0, 84)]),
         bone("leg_front", rotate=[(0, 84)]), bone("leg_back", rotate=[(0, 80)]),
         bone("arm_front", rotate=[(0, 100)]), bone("arm_back", rotate=[(0, 120)])]


def fall(name, d, down):
    """Full body from standing to lying (down) or back up."""
    out = []
    for b in LYING:
        end = b.get("rotate", [{"angle": 0}])[0]["angle"]
        keys = [(0, 0), (d, end)] if down else [(0, end), (d, 0)]
        if "rotate" in b:
            out.append(bone(b["bone"], rotate=keys))
        else:
            y = b["translate"][0]["y"]
            out.append(bone(b["bone"], translate=[(0, 0, 0), (d, 0, y)] if down else [(0, 0, y), (d, 0, 0)]))
    return anim(name, d, out)


def skeleton():
    s = SIZES
    bones = [
        {"name": "root"},
        {"name": "hip", "parent": "root", "y": 66},
        {"name": "leg_back", "parent": "hip", "x": -8},
        {"name": "leg_front", "parent": "hip", "x": 8},
        {"name": "torso", "parent": "hip", "y": 2},
        {"name": "head", "parent": "torso", "y": 62},
        {"name": "arm_back", "parent": "torso", "x": -14, "y": 54},
        {"name": "hand_back", "parent": "arm_back", "y": -44},
        {"name": "arm_front", "parent": "torso", "x": 14, "y": 54},
        {"name": "hand_front", "parent": "arm_front", "y": -44},
        {"name": "weapon", "parent": "hand_front", "rotation": -50},
    ]
    slots = [
        {"name": "shadow", "bone": "root", "color": "00000066", "attachment": "shadow"},
        {"name": "arm_back", "bone": "arm_back", "attachment": "arm_back"},
        {"name": "leg_back", "bone": "leg_back", "color": "C8C8C8", "attachment": "leg_back"},
        {"name": "torso", "bone": "torso", "attachment": "torso"},
        {"name": "leg_front", "bone": "leg_front", "attachment": "leg_front"},
        {"name": "head", "bone": "head", "attachment": "head"},
        {"name": "equipB", "bone": "hand_back", "attachment": "equipB"},
        {"name": "weapon", "bone": "weapon", "attachment": "weapon"},
        {"name": "arm_front", "bone": "arm_front", "attachment": "arm_front"},
    ]

    def att(slot, image, x, y, size):
        return {"slot": slot, "name": slot, "image": f"Skeletons/Knight/{image}", "x": x, "y": y, "size": list(size)}

    attachments = [
        att("shadow", "shadow", 0, 4, s["shadow"]),
        att("arm_back", "arm_back", 0, -20, s["armback"]),
        att("leg_back", "leg", 0, -30, s["leg"]),
        att("torso", "torso", 0, 30, s["chest"]),
        att("leg_front", "leg", 0, -30, s["leg"]),
        att("head", "head", 2, 24, s["helm"]),
        att("equipB", "shield", 8, 0, s["shield"]),
        att("weapon", "weapon", 0, 40, s["blade"]),
        att("arm_front", "arm_front", 0, -20, s["armfront"]),
    ]
    run_d, walk_d = 0.6, 1.0
    animations = [
        anim("default", 0.1),
        anim("idle", 1.2, [bone("hip", translate=[(0, 0, 0), (0.6, 0, -2), (1.2, 0, 0)]),
                           bone("arm_front", rotate=[(0, 0), (0.6, 4), (1.2, 0)]),
                           bone("arm_back", rotate=[(0, 0), (0.6, -4), (1.2, 0)])]),
        anim("idle2", 1.0, [bone("hip", translate=[(0, 0, 0), (0.5, 0, -3), (1.0, 0, 0)]),
                            bone("arm_front", rotate=[(0, 30), (0.5, 26), (1.0, 30)]),
                            bone("arm_back", rotate=[(0, 40), (1.0, 40)]),
                            bone("leg_front", rotate=[(0, -10)]), bone("leg_back", rotate=[(0, 10)])]),
        anim("walk", walk_d, legs(walk_d, 20, 3) + arms(walk_d, 14)),
        anim("run", run_d, legs(run_d, 34, 5) + arms(run_d, 30) + [bone("torso", rotate=[(0, -8)])],
             [("footstep", 0.15), ("footstep", 0.45)]),
        anim("runShieldUp", run_d, legs(run_d, 34, 5) + shield_arm([(0, 80)]) + [bone("torso", rotate=[(0, -8)])]),
        # The legs alone, under whatever the arms do.
        anim("walkLB", run_d, legs(run_d, 30, 4), [("footstep", 0.15), ("footstep", 0.45)]),
        anim("knockback", 0.5, [bone("hip", translate=[(0, 0, 0), (0.15, -14, 4), (0.5, 0, 0)]),
                                bone("torso", rotate=[(0, 0), (0.15, 18), (0.5, 0)]),
                                bone("arm_front", rotate=[(0, 0), (0.15, 50), (0.5, 0)]),
                                bone("arm_back", rotate=[(0, 0), (0.15, 40), (0.5, 0)])]),
        anim("knockbackShieldup", 0.5, [bone("hip", translate=[(0, 0, 0), (0.15, -10, 2), (0.5, 0, 0)]),
                                        bone("torso", rotate=[(0, 0), (0.15, 10), (0.5, 0)]),
                                        *shield_arm([(0, 80), (0.15, 70), (0.5, 80)])]),
        swing("attack_sword_A", 0.5, 150, 20, 0.3),
        swing("attack_sword_B", 0.5, 40, 95, 0.25),
        swing("attack_dagger_A", 0.35, 60, 100, 0.15),
        swing("attack_dagger_B", 0.35, 120, 40, 0.2),
        swing("attack_hammer_A", 0.7, 170, 10, 0.45),
        swing("attack_hammer_B", 0.7, 160, 30, 0.45),
        swing("attack_mace_A", 0.6, 150, 30, 0.35),
        swing("attack_mace_B", 0.6, 110, 70, 0.35),
        hold("charge_A", 0.6, arm_front=95, arm_back=-30, torso=-14),
        release("charge_B", 0.4, arm_front=95, arm_back=-30, torso=-14),
        hold("charge_shield_up_A", 0.6, arm_front=95, arm_back=85, torso=-14),
        release("charge_shield_up_B", 0.4, arm_front=95, arm_back=85, torso=-14),
        hold("walkShieldupUB_A", 0.3, arm_back=85),
        release("walkShieldupUB_B", 0.3, arm_back=85),
        anim("walkShieldupBlockUB", 0.4, [*shield_arm([(0, 85), (0.1, 60), (0.4, 85)]),
                                          bone("torso", rotate=[(0, 0), (0.1, 8), (0.4, 0)])]),
        fall("defeatedDown", 0.8, True),
        anim("defeatedLoop", 1.6, LYING),
        fall("defeatedUp", 1.0, False),
        anim("victoryDown", 0.6, [bone("arm_front", rotate=[(0, 160), (0.6, 0)])]),
        anim("victoryLoop", 1.2, [bone("arm_front", rotate=[(0, 160), (0.6, 150), (1.2, 160)]),
                                  bone("hip", translate=[(0, 0, 0), (0.3, 0, 8), (0.6, 0, 0)])]),
        anim("victoryUp", 0.5, [bone("arm_front", rotate=[(0, 0), (0.5, 160)])]),
        anim("sleepLoop", 2.0, LYING + [bone("head", rotate=[(0, 0), (1.0, 6), (2.0, 0)])], [("snore", 0.0)]),
        fall("sleepUp", 1.0, False),
        anim("throwScroll_A", 1.2, [bone("arm_front", rotate=[(0, 0), (0.4, -40), (0.55, 130), (1.2, 0)])],
             [("throw_scroll", 0.55), ("reset_completed", 1.2)]),
        # Its first event must be reset_completed: the knight's reset handler stops at the first.
        anim("resetWeapon", 0.5, [bone("arm_front", rotate=[(0, 0)])], [("reset_completed", 0.5)]),
        # A dialogue's knee: down and back up; the town dresses the figure again after it.
        anim("kneel_up", 1.0, [bone("hip", translate=[(0, 0, 0), (0.4, 0, -14), (1.0, 0, 0)]),
                               bone("leg_front", rotate=[(0, 0), (0.4, 60), (1.0, 0)])]),
        # The equip screen's poses: the new piece is held up to the viewer. No potion pose.
        anim("showMainHand", 0.8, [bone("arm_front", rotate=[(0, 0), (0.3, 150), (0.8, 140)])]),
        anim("showOffHand", 0.8, [*shield_arm([(0, 0), (0.3, 90), (0.8, 85)])]),
        anim("showDualHand", 0.8, [bone("arm_front", rotate=[(0, 0), (0.3, 160), (0.8, 150)]),
                                   bone("arm_back", rotate=[(0, 0), (0.3, 150), (0.8, 140)])]),
        anim("showHelmet", 0.8, [bone("head", rotate=[(0, 0), (0.3, 10), (0.8, 0)]),
                                 bone("hip", translate=[(0, 0, 0), (0.3, 0, 6), (0.8, 0, 0)])]),
        anim("showArmour", 0.8, [bone("torso", rotate=[(0, 0), (0.3, -10), (0.8, 0)]),
                                 bone("hip", translate=[(0, 0, 0), (0.3, 0, 8), (0.8, 0, 0)])]),
        # The skills screen's previews: a lunge with the blade forward, and the shield raised.
        anim("Charge_UI", 1.0, [bone("hip", translate=[(0, 0, 0), (0.3, -10, -4), (0.5, 26, 0), (1.0, 0, 0)]),
                                bone("torso", rotate=[(0, 0), (0.3, 6), (0.5, -16), (1.0, 0)]),
                                bone("arm_front", rotate=[(0, 0), (0.3, 40), (0.5, 95), (1.0, 0)]),
                                bone("arm_back", rotate=[(0, 0), (0.5, -30), (1.0, 0)])]),
        anim("ShieldUp_UI", 1.0, [*shield_arm([(0, 0), (0.25, 90), (0.75, 85), (1.0, 0)]),
                                  bone("hip", translate=[(0, 0, 0), (0.25, 0, -6), (0.75, 0, -6), (1.0, 0, 0)]),
                                  bone("torso", rotate=[(0, 0), (0.25, 8), (1.0, 0)])]),
    ]
    return {
        "name": "Knight",
        "size": [120, 190],
        "bones": bones,
        "slots": slots,
        "skins": [{"name": "default", "attachments": attachments}],
        "animations": animations,
    }


def compact(obj, indent=0):
    """JSON with one line per key, bone timeline or attachment, so the file reads by hand."""
    pad = "  " * indent
    if isinstance(obj, dict):
        if all(not isinstance(v, (dict, list)) or (isinstance(v, list) and all(not isinstance(i, (dict, list)) for i in v))
               for v in obj.values()) or "bone" in obj:
            return json.dumps(obj, separators=(", ", ": "))
        items = [f'{pad}  {json.dumps(k)}: {compact(v, indent + 1)}' for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + f"\n{pad}}}"
    if isinstance(obj, list):
        if all(not isinstance(i, (dict, list)) for i in obj):
            return json.dumps(obj)
        items = [f"{pad}  {compact(v, indent + 1)}" for v in obj]
        return "[\n" + ",\n".join(items) + f"\n{pad}]"
    return json.dumps(obj)


# ---------------------------------------------------------------- template


def figure_template(looks, atlas_keys, default_key):
    """The figure object: skeleton, renderer, animation queue, armour sections."""
    handlers = []
    children = []
    for section, (code, pairs) in SECTIONS.items():
        children.append({
            "name": section,
            "components": [{
                "type": "RegionAttacher",
                "fields": {
                    "atlasAsset": default_key,
                    "sectionName": section,
                    "attachments": [{"slot": slot, "region": f"{code}000_T1_{part}_1"} for slot, part in pairs],
                },
            }],
        })
        handlers.append({
            "type": section,
            "notReady": False,
            "attacher": section,
            "parts": [part for _, part in pairs],
            "assets": [{"id": sprite, "tier": tier, "pathPrefix": "", "assetFile": atlas_keys[section],
                        "useImagesPrefix": False} for sprite, tier in looks[section]],
        })
    return {
        "name": "pSkelAnim",
        "components": [
            {"type": "SkeletonRenderer", "fields": {"sortingOrder": 10}},
            {"type": "SkeletonAnimation", "fields": {"skeletonData": "Skeletons/Knight", "animationName": "idle",
                                                     "loop": True}},
            {"type": "ScPlayerAnimationController", "fields": {}},
            {"type": "ArmourController", "fields": {
                "defaultAsset": {"id": "DEF", "tier": 1, "pathPrefix": "", "assetFile": default_key,
                                 "useImagesPrefix": False},
                "atlasHandlers": handlers,
            }},
        ],
        "children": children,
    }


# Attack animations per weapon type (WeaponType numbers): the knight cycles his weapon's list.
ATTACKS = [
    (1, ["attack_sword_A", "attack_sword_B"]),
    (2, ["attack_dagger_A", "attack_dagger_B"]),
    (3, ["attack_hammer_A", "attack_hammer_B"]),
    (4, ["attack_mace_A", "attack_mace_B"]),
]


def dress_main_scene(tmpl):
    """The battle knight of the main scene wears the same figure and carries the attack table."""
    path = os.path.join(BUNDLE, "MainSceneRoot", "MainSceneRoot.template")
    with open(path) as f:
        text = f.read()
    root = json.loads(text)

    def child(obj, name):
        for c in obj.get("children", []):
            if c.get("name") == name:
                return c
        raise SystemExit(f"main scene template: no {name}")

    knight = child(child(root, "BATTLE"), "Knight")
    figure = child(knight, "Figure")
    # Keep what the figure has (its renderer's order, its starting pose); add what it lacks.
    have = {c["type"] for c in figure["components"]}
    figure["components"] = [c for c in figure["components"]] + [c for c in tmpl["components"] if c["type"] not in have]
    figure["children"] = tmpl["children"]
    for comp in knight["components"]:
        if comp["type"] == "PlayerController":
            comp["fields"]["pAnimController"] = "BATTLE/Knight/Figure"
            comp["fields"]["attackAnimsInfos"] = [{"weaponType": t, "attackAnims": a} for t, a in ATTACKS]
    # The attachers' paths inside the main scene start at its root.
    armour = next(c for c in figure["components"] if c["type"] == "ArmourController")
    for h in armour["fields"]["atlasHandlers"]:
        h["attacher"] = "BATTLE/Knight/Figure/" + h["attacher"].split("/")[-1]
    with open(path, "w") as f:
        f.write(json.dumps(root, indent=2, ensure_ascii=False) + "\n")


def main():
    looks = looks_by_section()
    sk = skeleton()
    with open(os.path.join(BUNDLE, "Skeletons", "Knight.json"), "w") as f:
        f.write(compact(sk) + "\n")
    pics = os.path.join(BUNDLE, "Skeletons", "Knight")
    for name, part in (("shadow", "shadow"), ("leg", "leg"), ("torso", "chest"), ("head", "helm"),
                       ("arm_front", "armfront"), ("arm_back", "armback"), ("weapon", "blade"),
                       ("shield", "shield")):
        draw(part, None, 0).save(os.path.join(pics, name + ".png"))

    atlas_keys = {}
    for section, (code, pairs) in SECTIONS.items():
        pictures = []
        for sprite, tier in looks[section]:
            look = look_of(sprite)
            for level in LEVELS:
                for _, part in pairs:
                    pictures.append((f"{sprite}_T{tier}_{part}_{level}", draw(part, look, level)))
        atlas_keys[section] = write_atlas(section, pictures)
    default_pictures = [(f"{code}000_T1_{part}_1", draw(part, None, 0))
                        for code, pairs in SECTIONS.values() for _, part in pairs]
    default_key = write_atlas("Default", default_pictures)

    tmpl = figure_template(looks, atlas_keys, default_key)
    path = os.path.join(BUNDLE, "Prefabs", "Player", "pSkelAnim.template")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(tmpl, indent=2) + "\n")
    dress_main_scene(json.loads(json.dumps(tmpl)))
    print("knight figure, atlases and template written")


if __name__ == "__main__":
    main()
