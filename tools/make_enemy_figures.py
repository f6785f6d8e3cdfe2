#!/usr/bin/env python3
"""Draws the sample enemies' figures: the pictures of each enemy's parts (body, head, limbs or
their equivalent) and, in its skeleton file, the bones, slots and default skin that show them.

Enemies face left, towards the knight; the battle mirrors them when they run away. Every clip the
skeleton already has (the template's clips and the skills' casts, with their events) keeps its
name, duration and events; this script only adds the limbs' motion to it, chosen by the kind of
clip. It also writes each enemy's portrait for the quest boxes and each boss's avatar for the boss
panel. Flat shapes with a darker rim, drawn at twice their world size like the knight's.
Run from the repository root: python3 tools/make_enemy_figures.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
RES = os.path.join(ROOT, "content", "sc_resources")
PPU = 2
FIGURE_Y = -205  # the figure stands on the ground line, below the unit's lane position
OUTLINE = (44, 36, 48)
PORTRAITS = "Skeletons/Enemies/Portrait"


class Canvas:
    """A picture of w x h world units, drawn in world units with y growing downwards."""

    def __init__(self, w, h):
        self.w, self.h = int(w * PPU), int(h * PPU)
        self.px = [[(0, 0, 0, 0)] * self.w for _ in range(self.h)]

    def _put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            a = c[3] if len(c) > 3 else 255
            if a >= 255:
                self.px[y][x] = tuple(c[:3]) + (255,)
                return
            r, g, b, da = self.px[y][x]
            fa, db = a / 255.0, da / 255.0
            oa = fa + db * (1 - fa)
            if oa <= 0:
                return
            mix = [(cs * fa + cd * db * (1 - fa)) / oa for cs, cd in zip(c[:3], (r, g, b))]
            self.px[y][x] = tuple(round(v) for v in mix) + (round(oa * 255),)

    def fill(self, inside, box, c):
        x0, y0, x1, y1 = (int(math.floor(v * PPU)) for v in box)
        for y in range(max(0, y0 - 1), min(self.h, y1 + 2)):
            for x in range(max(0, x0 - 1), min(self.w, x1 + 2)):
                if inside((x + 0.5) / PPU, (y + 0.5) / PPU):
                    self._put(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c, rim=True):
        if rim:
            self.ellipse(cx, cy, rx + 1, ry + 1, OUTLINE, False)
        self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                  (cx - rx, cy - ry, cx + rx, cy + ry), c)

    def rect(self, x0, y0, x1, y1, c, rim=True):
        if rim:
            self.rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, OUTLINE, False)
        self.fill(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, (x0, y0, x1, y1), c)

    def capsule(self, x0, y0, x1, y1, r, c, rim=True):
        """A thick line with round ends, from (x0, y0) to (x1, y1)."""
        if rim:
            self.capsule(x0, y0, x1, y1, r + 1, OUTLINE, False)
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy or 1.0

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
            return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= r * r

        self.fill(inside, (min(x0, x1) - r, min(y0, y1) - r, max(x0, x1) + r, max(y0, y1) + r), c)

    def poly(self, pts, c, rim=False):
        if rim:
            cx = sum(p[0] for p in pts) / len(pts)
            cy = sum(p[1] for p in pts) / len(pts)
            grown = []
            for x, y in pts:
                d = math.hypot(x - cx, y - cy) or 1.0
                grown.append((x + (x - cx) / d * 1.2, y + (y - cy) / d * 1.2))
            self.poly(grown, OUTLINE)

        def inside(x, y):
            hit = False
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= y < by) or (by <= y < ay):
                    if x < ax + (y - ay) * (bx - ax) / (by - ay):
                        hit = not hit
            return hit

        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.fill(inside, (min(xs), min(ys), max(xs), max(ys)), c)

    def save(self, path):
        write_png(path, self.w, self.h, self.px)


def shade(c, f):
    return tuple(max(0, min(255, round(v * f))) for v in c[:3])


def eye(cv, x, y, r=2.2, white=(250, 246, 236)):
    cv.ellipse(x, y, r, r, white, rim=False)
    cv.ellipse(x - r * 0.35, y + 0.2, r * 0.55, r * 0.6, OUTLINE, rim=False)


# ---------------------------------------------------------------- parts
# A part: the bone it hangs on (parent, joint position), where its picture's centre sits from the
# joint, the picture's size in world units, and how to draw it.


class Part:
    def __init__(self, name, parent, joint, offset, size, draw, tint=None):
        self.name, self.parent, self.joint = name, parent, joint
        self.offset, self.size, self.draw, self.tint = offset, size, draw, tint


def shadow_part(w):
    def draw(cv):
        cv.ellipse(w * 0.45, 7, w * 0.45, 6.5, (0, 0, 0, 255), rim=False)
    return Part("shadow", None, None, (0, 4), (int(w * 0.9), 14), draw)


def humanoid(h, look):
    """A standing figure of height h: legs, torso, head, two arms and what the front hand holds."""
    k = h / 110.0
    leg = (int(14 * k), int(40 * k))
    torso = (int(36 * k), int(44 * k))
    head = (int(46 * k), int(42 * k))
    arm = (int(13 * k), int(34 * k))
    hip_y = -h / 2 + leg[1]  # the body bone sits at half the height; legs reach the ground

    def draw_leg(cv):
        w, l = leg
        cv.rect(2, 1, w - 2, l - 7, look["legs"])
        cv.ellipse(w / 2 - 1.5, l - 5, w / 2 - 0.5, 4, look["boots"])

    def draw_leg_back(cv):
        w, l = leg
        cv.rect(2, 1, w - 2, l - 7, shade(look["legs"], 0.8))
        cv.ellipse(w / 2 - 1.5, l - 5, w / 2 - 0.5, 4, shade(look["boots"], 0.8))

    def draw_torso(cv):
        w, t = torso
        cv.poly([(4, 3), (w - 4, 3), (w - 2, t - 3), (2, t - 3)], look["cloth"], rim=True)
        cv.rect(3, t - 11 * k, w - 3, t - 6 * k, look["belt"], rim=False)
        cv.rect(w / 2 - 3 * k, t - 12 * k, w / 2 + 3 * k, t - 5 * k, (214, 176, 70), rim=False)
        if look.get("trim"):
            cv.poly([(w / 2 - 6 * k, 3), (w / 2 + 6 * k, 3), (w / 2, 16 * k)], look["trim"])
        if look.get("glow"):
            cv.capsule(w * 0.35, t * 0.3, w * 0.55, t * 0.55, 1.6 * k, look["glow"], rim=False)
            cv.capsule(w * 0.55, t * 0.55, w * 0.45, t * 0.75, 1.6 * k, look["glow"], rim=False)

    def draw_head(cv):
        w, hh = head
        cx, cy = w / 2, hh / 2 + 2
        if look.get("ears"):
            cv.poly([(cx - 10 * k, cy - 2), (2, cy - 12 * k), (cx - 6 * k, cy + 6 * k)], look["skin"], rim=True)
            cv.poly([(cx + 10 * k, cy - 2), (w - 2, cy - 12 * k), (cx + 6 * k, cy + 6 * k)],
                    shade(look["skin"], 0.85), rim=True)
        r = min(w, hh) * 0.34
        cv.ellipse(cx, cy, r, r * 1.02, look["skin"])
        if look.get("hood"):
            cv.ellipse(cx, cy - r * 0.45, r + 1.5, r * 0.75, look["hood"], rim=False)
            cv.rect(cx - r - 1.5, cy - r * 0.4, cx + r + 1.5, cy - r * 0.1, look["hood"], rim=False)
            cv.poly([(cx + r, cy - r * 0.4), (cx + r + 8 * k, cy + 2 * k), (cx + r - 1, cy)], look["hood"])
        if look.get("beard"):
            cv.poly([(cx - r * 0.95, cy + r * 0.3), (cx + r * 0.35, cy + r * 0.3), (cx - r * 0.35, cy + r * 1.2)],
                    look["beard"], rim=True)
        if look.get("visor"):
            cv.rect(cx - r * 1.02, cy - r * 0.35, cx + r * 0.3, cy + r * 0.05, look["visor"], rim=False)
            cv.ellipse(cx - r * 0.55, cy - r * 0.15, 1.6 * k, 1.6 * k, look["glow"], rim=False)
        else:
            eye(cv, cx - r * 0.55, cy - r * 0.05, 2.0 * k)
            eye(cv, cx - r * 0.05, cy - r * 0.05, 2.0 * k)
            cv.capsule(cx - r * 0.7, cy + r * 0.42, cx - r * 0.25, cy + r * 0.48, 0.8 * k, OUTLINE, rim=False)

    def draw_arm(front):
        def draw(cv):
            w, l = arm
            c = look["cloth"] if front else shade(look["cloth"], 0.8)
            cv.capsule(w / 2, w / 2, w / 2, l - w / 2 - 2, w / 2 - 1.5, c)
            cv.ellipse(w / 2, l - w / 2, w / 2 - 1.5, w / 2 - 1.5, look["skin"] if front else shade(look["skin"], 0.85))
        return draw

    parts = [shadow_part(h * 0.7 if h < 140 else 90),
             Part("arm_back", "torso", (4 * k, torso[1] - 10 * k), (0, -arm[1] / 2 + 4 * k), arm, draw_arm(False)),
             Part("leg_back", "body", (4 * k, hip_y), (0, -leg[1] / 2 + 2), leg, draw_leg_back),
             Part("torso", "body", (0, hip_y), (0, torso[1] / 2 - 4 * k), torso, draw_torso),
             Part("leg_front", "body", (-5 * k, hip_y), (0, -leg[1] / 2 + 2), leg, draw_leg),
             Part("head", "torso", (0, torso[1] - 6 * k), (0, head[1] / 2 - 4 * k), head, draw_head)]
    hold = look["holds"](k)
    parts.append(Part(hold.name, "arm_front", (0, -arm[1] + 8 * k), hold.offset, hold.size, hold.draw))
    parts.append(Part("arm_front", "torso", (-6 * k, torso[1] - 10 * k), (0, -arm[1] / 2 + 4 * k), arm,
                      draw_arm(True)))
    return parts


def bow(k):
    w, l = int(18 * k), int(56 * k)

    def draw(cv):
        cv.capsule(w - 2, 2, 3, l / 2, 1.8 * k, (140, 96, 52))
        cv.capsule(3, l / 2, w - 2, l - 2, 1.8 * k, (140, 96, 52))
        cv.capsule(w - 2, 2, w - 2, l - 2, 0.5, (230, 226, 210), rim=False)
    return Part("weapon", None, None, (-4 * k, 0), (w, l), draw)


def axe(k):
    w, l = int(40 * k), int(70 * k)

    def draw(cv):
        cv.capsule(w * 0.6, 4, w * 0.6, l - 3, 2.2 * k, (120, 84, 50))
        cv.poly([(w * 0.6, 6 * k), (2, 2 * k), (4, 26 * k), (w * 0.6, 20 * k)], (176, 184, 196), rim=True)
        cv.capsule(4, 4 * k, 5, 24 * k, 1.0, (226, 232, 240), rim=False)
    return Part("weapon", None, None, (-12 * k, 14 * k), (w, l), draw)


def lantern_staff(k):
    w, l = int(26 * k), int(96 * k)

    def draw(cv):
        cv.capsule(w / 2, 14 * k, w / 2, l - 3, 2.0 * k, (70, 60, 58))
        cv.rect(w / 2 - 8 * k, 3, w / 2 + 8 * k, 18 * k, (54, 48, 50))
        cv.rect(w / 2 - 5.5 * k, 5.5 * k, w / 2 + 5.5 * k, 15.5 * k, (255, 170, 60), rim=False)
        cv.ellipse(w / 2, 10.5 * k, 3 * k, 3.5 * k, (255, 236, 160), rim=False)
    return Part("weapon", None, None, (-14 * k, 8 * k), (w, l), draw)


def beast(w, h, look):
    """A four-legged figure of w x h: body, head at the front (left), tail, two pairs of legs,
    and wings when the look has them."""
    body = (int(w * 0.66), int(h * 0.5))
    head = (int(w * 0.42), int(h * 0.5))
    leg = (int(max(10, w * 0.11)), int(h * look.get("legs", 0.42)))
    tail = (int(w * 0.34), int(h * 0.36))
    leg_top = -h / 2 + leg[1]
    body_y = leg_top + body[1] * 0.32

    def draw_body(cv):
        bw, bh = body
        cv.ellipse(bw / 2, bh / 2, bw / 2 - 1.5, bh / 2 - 1.5, look["hide"])
        cv.ellipse(bw / 2, bh * 0.68, bw / 2 - 6, bh * 0.22, look["belly"], rim=False)
        for i in range(look.get("spikes", 0)):
            x = bw * (0.25 + 0.5 * i / max(1, look["spikes"] - 1))
            cv.poly([(x - 3, bh * 0.2), (x + 3, bh * 0.2), (x + 1, 1)], look["spike"], rim=True)
        if look.get("shell"):
            cv.ellipse(bw / 2, bh * 0.42, bw / 2 - 2.5, bh * 0.38, look["shell"])
            cv.capsule(bw / 2, bh * 0.08, bw / 2, bh * 0.78, 0.8, OUTLINE, rim=False)
            cv.ellipse(bw * 0.32, bh * 0.3, bw * 0.1, bh * 0.08, shade(look["shell"], 1.25), rim=False)

    def draw_head(cv):
        hw, hh = head
        cv.ellipse(hw * 0.55, hh * 0.48, hw * 0.36, hh * 0.36, look["hide"])
        cv.ellipse(hw * 0.28, hh * 0.62, hw * 0.25, hh * 0.2, look.get("snout", look["belly"]))
        if look.get("horns"):
            cv.poly([(hw * 0.55, hh * 0.18), (hw * 0.72, hh * 0.2), (hw * 0.9, 1.5)], look["spike"], rim=True)
            cv.poly([(hw * 0.72, hh * 0.22), (hw * 0.86, hh * 0.28), (hw - 1, hh * 0.06)], look["spike"], rim=True)
        if look.get("mandible"):
            cv.poly([(hw * 0.2, hh * 0.7), (2, hh * 0.95), (hw * 0.3, hh * 0.82)], look["spike"], rim=True)
            cv.poly([(hw * 0.2, hh * 0.48), (2, hh * 0.3), (hw * 0.3, hh * 0.42)], look["spike"], rim=True)
        if look.get("ears"):
            cv.poly([(hw * 0.62, hh * 0.2), (hw * 0.82, hh * 0.22), (hw * 0.8, 1.5)], shade(look["hide"], 0.8), rim=True)
        eye(cv, hw * 0.42, hh * 0.4, max(2.0, hh * 0.07), look.get("eye", (250, 246, 236)))
        cv.ellipse(hw * 0.12, hh * 0.58, 1.4, 1.2, OUTLINE, rim=False)

    def draw_leg(back):
        def draw(cv):
            lw, lh = leg
            c = shade(look["hide"], 0.75) if back else look["hide"]
            cv.capsule(lw / 2, lw / 2, lw / 2, lh - lw / 2, lw / 2 - 1.5, c)
            cv.ellipse(lw / 2 - 1, lh - lw / 2, lw / 2 - 1, lw / 2 - 2, shade(c, 0.7), rim=False)
        return draw

    def draw_tail(cv):
        tw, th = tail
        cv.capsule(3, th * 0.75, tw * 0.7, th * 0.3, th * 0.12, look["hide"])
        cv.poly([(tw * 0.62, th * 0.3), (tw - 1, 2), (tw * 0.8, th * 0.5)], look.get("tip", look["spike"]), rim=True)

    def draw_wing(back):
        def draw(cv):
            ww, wh = look["wings"]
            c = shade(look["wing"], 0.7) if back else look["wing"]
            cv.poly([(ww * 0.15, wh - 2), (ww * 0.3, 2), (ww - 2, wh * 0.25), (ww * 0.75, wh * 0.55),
                     (ww * 0.55, wh * 0.6), (ww * 0.4, wh - 2)], c, rim=True)
            cv.capsule(ww * 0.3, 3, ww * 0.3, wh - 4, 1.0, shade(c, 0.7), rim=False)
        return draw

    front_x, back_x = -body[0] * 0.28, body[0] * 0.28
    parts = [shadow_part(w)]
    if look.get("wings"):
        parts.append(Part("wing_back", "body", (body[0] * 0.05, body_y + body[1] * 0.35),
                          (look["wings"][0] * 0.3, look["wings"][1] * 0.4), look["wings"], draw_wing(True)))
    parts += [Part("leg_back_b", "body", (back_x + 6, leg_top), (0, -leg[1] / 2 + 3), leg, draw_leg(True)),
              Part("leg_front_b", "body", (front_x + 6, leg_top), (0, -leg[1] / 2 + 3), leg, draw_leg(True)),
              Part("tail", "body", (body[0] * 0.45, body_y + body[1] * 0.05), (tail[0] * 0.4, tail[1] * 0.2), tail,
                   draw_tail),
              Part("torso", "body", (0, body_y), (0, 0), body, draw_body),
              Part("leg_back", "body", (back_x, leg_top), (0, -leg[1] / 2 + 3), leg, draw_leg(False)),
              Part("leg_front", "body", (front_x, leg_top), (0, -leg[1] / 2 + 3), leg, draw_leg(False)),
              Part("head", "torso", (-body[0] * 0.42, body[1] * 0.22), (-head[0] * 0.3, head[1] * 0.1), head,
                   draw_head)]
    if look.get("wings"):
        parts.append(Part("wing_front", "body", (-body[0] * 0.05, body_y + body[1] * 0.4),
                          (look["wings"][0] * 0.3, look["wings"][1] * 0.4), look["wings"], draw_wing(False)))
    return parts


def slime(w, h):
    body = (w, int(h * 0.9))

    def draw_body(cv):
        bw, bh = body
        cv.poly([(3, bh - 3), (bw * 0.15, bh * 0.35), (bw * 0.45, 3), (bw * 0.62, 6), (bw * 0.88, bh * 0.4),
                 (bw - 3, bh - 3)], (118, 190, 92), rim=True)
        cv.ellipse(bw / 2, bh * 0.72, bw / 2 - 3, bh * 0.28, (118, 190, 92), rim=False)
        cv.ellipse(bw * 0.62, bh * 0.8, bw * 0.3, bh * 0.12, (92, 160, 74), rim=False)
        cv.ellipse(bw * 0.62, bh * 0.3, bw * 0.07, bh * 0.12, (206, 240, 186), rim=False)

    def draw_face(cv):
        eye(cv, 8, 8, 4.0)
        eye(cv, 22, 8, 4.0)
        cv.capsule(11, 15, 18, 15, 1.0, OUTLINE, rim=False)

    def draw_drop(cv):
        cv.poly([(2, 16), (8, 2), (14, 16)], (118, 190, 92))
        cv.ellipse(8, 14, 6, 5, (118, 190, 92))

    return [shadow_part(w),
            Part("drop", "body", (w * 0.2, body[1] * 0.3), (0, 6), (16, 18), draw_drop),
            Part("torso", "body", (0, -h / 2), (0, body[1] / 2), body, draw_body),
            Part("head", "torso", (-w * 0.12, h * 0.45), (0, 0), (30, 20), draw_face)]


def wisp(w, h):
    def draw_aura(cv):
        cv.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, (150, 230, 210, 70), rim=False)
        cv.ellipse(w / 2, h / 2, w * 0.36, h * 0.38, (150, 230, 210, 90), rim=False)

    def draw_core(cv):
        cw, ch = 38, 50
        cv.poly([(cw * 0.5, 2), (cw * 0.82, ch * 0.45), (cw - 3, ch * 0.75), (cw * 0.5, ch - 2), (3, ch * 0.75),
                 (cw * 0.18, ch * 0.45)], (110, 210, 190), rim=True)
        cv.ellipse(cw * 0.5, ch * 0.66, cw * 0.3, ch * 0.24, (200, 250, 236), rim=False)

    def draw_face(cv):
        eye(cv, 7, 6, 3.2, (30, 60, 70))
        eye(cv, 18, 6, 3.2, (30, 60, 70))

    def draw_tail(cv):
        cv.poly([(2, 2), (18, 2), (14, 14), (12, 24), (6, 12)], (110, 210, 190, 200), rim=False)

    return [shadow_part(w),
            Part("aura", "body", (0, 0), (0, 0), (w, h), draw_aura),
            Part("tail", "body", (4, -h * 0.2), (2, -10), (20, 26), draw_tail),
            Part("torso", "body", (0, -4), (0, 0), (38, 50), draw_core),
            Part("head", "torso", (-3, -4), (0, 0), (26, 12), draw_face)]


LOOKS = {
    "Slime": lambda w, h: slime(w, h),
    "Marsh Wisp": lambda w, h: wisp(w, h),
    "Goblin Archer": lambda w, h: humanoid(h, dict(
        skin=(134, 176, 88), cloth=(118, 92, 64), legs=(86, 74, 60), boots=(64, 48, 38), belt=(70, 52, 40),
        ears=True, hood=(86, 112, 66), holds=bow)),
    "Bandit Chief": lambda w, h: humanoid(h, dict(
        skin=(226, 178, 140), cloth=(150, 48, 44), legs=(70, 62, 76), boots=(52, 40, 36), belt=(52, 40, 36),
        trim=(232, 204, 120), beard=(96, 60, 40), hood=(54, 46, 58), holds=axe)),
    "Cinder Warden": lambda w, h: humanoid(h, dict(
        skin=(120, 112, 110), cloth=(92, 86, 90), legs=(78, 72, 76), boots=(58, 52, 56), belt=(62, 54, 58),
        glow=(255, 150, 60), visor=(48, 42, 46), holds=lantern_staff)),
    "Thorn Beetle": lambda w, h: beast(w, h, dict(
        hide=(86, 70, 110), belly=(120, 104, 140), shell=(64, 122, 96), spike=(218, 208, 170), mandible=True,
        spikes=3, tip=(218, 208, 170))),
    "Ember Hound": lambda w, h: beast(w, h, dict(
        hide=(196, 92, 48), belly=(232, 176, 110), spike=(255, 200, 80), tip=(255, 196, 70), ears=True,
        eye=(255, 230, 150))),
    "Ember Drake": lambda w, h: beast(w, h, dict(
        hide=(176, 60, 46), belly=(236, 178, 92), spike=(240, 220, 170), tip=(255, 180, 60), horns=True,
        spikes=4, wings=(int(w * 0.36), int(h * 0.4)), wing=(210, 96, 62), eye=(255, 220, 90), legs=0.3)),
}

# ---------------------------------------------------------------- motion


def keys(kind, d, values):
    """Timeline keys spread evenly over d seconds; values are angles or (x, y) offsets."""
    n = len(values) - 1
    out = []
    for i, v in enumerate(values):
        t = round(d * i / n, 3) if n else 0
        out.append({"time": t, "angle": v} if kind == "rotate" else {"time": t, "x": v[0], "y": v[1]})
    return out


def clip_kind(name):
    n = name.lower()
    if n == "default":
        return None
    if n.startswith("idle"):
        return "idle"
    if n.startswith("walk") or n.startswith("run"):
        return "walk"
    if n.startswith("knockback") or "hit" in n:
        return "hit"
    if n.startswith("defeat"):
        return "defeated"
    if "shoot" in n or "throw" in n or "volley" in n or "shot" in n:
        return "shoot"
    return "attack"


def limb_motion(kind, d, bones):
    """The limbs' share of a clip of that kind: a list of bone timelines."""
    tl = []

    def rot(bone, *angles):
        if bone in bones:
            tl.append({"bone": bone, "rotate": keys("rotate", d, list(angles))})

    if kind == "idle":
        rot("head", 0, 3, 0)
        rot("arm_front", 0, -4, 0)
        rot("arm_back", 0, 4, 0)
        rot("tail", 0, 8, 0)
        rot("drop", 0, -10, 0)
        rot("wing_front", 0, 10, 0)
        rot("wing_back", 0, 6, 0)
    elif kind == "walk":
        rot("leg_front", 0, -22, 0, 22, 0)
        rot("leg_back", 0, 22, 0, -22, 0)
        rot("leg_front_b", 0, 18, 0, -18, 0)
        rot("leg_back_b", 0, -18, 0, 18, 0)
        rot("arm_front", 0, 18, 0, -18, 0)
        rot("arm_back", 0, -18, 0, 18, 0)
        rot("tail", 0, 12, 0, -6, 0)
        rot("wing_front", 0, 24, 0, 24, 0)
        rot("wing_back", 0, 18, 0, 18, 0)
        rot("drop", 0, 14, 0, -14, 0)
        rot("head", 0, 4, 0, 4, 0)
    elif kind == "attack":
        rot("arm_front", 0, 70, 90, -50, -30, 0)
        rot("head", 0, 6, 6, -10, -4, 0)
        rot("leg_front", 0, -10, -10, -24, -12, 0)
        rot("leg_front_b", 0, -8, -8, -20, -8, 0)
        rot("tail", 0, 16, 16, -10, 0, 0)
        rot("wing_front", 0, 30, 30, -12, 0, 0)
        rot("wing_back", 0, 20, 20, -8, 0, 0)
    elif kind == "shoot":
        rot("arm_front", 0, -80, -85, -85, -40, 0)
        rot("arm_back", 0, -70, -75, -60, -20, 0)
        rot("head", 0, -8, -12, 4, 0, 0)
        rot("wing_front", 0, 26, 26, -10, 0, 0)
        rot("tail", 0, 10, 10, -8, 0, 0)
    elif kind == "hit":
        rot("head", 0, -16, 0)
        rot("arm_front", 0, 30, 0)
        rot("arm_back", 0, 24, 0)
        rot("tail", 0, -20, 0)
        rot("wing_front", 0, -20, 0)
    elif kind == "defeated":
        rot("head", 0, -20, -30, -30)
        rot("arm_front", 0, 40, 60, 60)
        rot("arm_back", 0, 30, 50, 50)
        rot("leg_front", 0, -20, -30, -30)
        rot("wing_front", 0, -30, -40, -40)
        rot("wing_back", 0, -30, -40, -40)
        rot("tail", 0, -20, -30, -30)
    return tl


def defeated_body(d, h):
    """Topples backwards and stays down, so the figure does not stand up again before it fades."""
    return {"bone": "body",
            "translate": keys("translate", d, [(0, 0), (6, 4), (14, -h * 0.25), (14, -h * 0.3)]),
            "rotate": keys("rotate", d, [0, -20, -75, -85])}


# ---------------------------------------------------------------- files


def build(name):
    path = os.path.join(RES, "Skeletons", "Enemies", name + ".json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    w, h = data["size"]
    parts = LOOKS[name](w, h)
    folder = "Skeletons/Enemies/" + name
    bones = [{"name": "root", "y": FIGURE_Y}, {"name": "body", "parent": "root", "y": h // 2}]
    slots, attachments = [], []
    for p in parts:
        bone = "root"
        if p.parent:
            bone = p.name
            bx, by = p.joint
            bones.append({"name": bone, "parent": p.parent, "x": round(bx, 1), "y": round(by, 1)})
        elif p.name != "shadow":
            bone = "body"
        slot = {"name": p.name, "bone": bone, "attachment": p.name}
        if p.name == "shadow":
            slot["color"] = "00000066"
        slots.append(slot)
        pw, ph = int(p.size[0]), int(p.size[1])
        cv = Canvas(pw, ph)
        p.draw(cv)
        cv.save(os.path.join(RES, folder, p.name + ".png"))
        attachments.append({"slot": p.name, "name": p.name, "image": folder + "/" + p.name,
                            "x": round(p.offset[0], 1), "y": round(p.offset[1], 1), "size": [pw, ph]})
    # A part hung on another part (the head on the torso, the weapon on the arm) needs its
    # parent's bone first.
    by_name = {b["name"]: b for b in bones}
    bones.sort(key=lambda b: depth(b, by_name))
    names = {b["name"] for b in bones}
    for a in data["animations"]:
        kind = clip_kind(a["name"])
        if kind is None:
            continue
        kept = [t for t in a.get("bones", []) if t["bone"] not in names - {"body"}]
        if kind == "defeated":
            kept = [t for t in kept if t["bone"] != "body"] + [defeated_body(a["duration"], h)]
        a["bones"] = kept + limb_motion(kind, a["duration"], names)
    data["bones"], data["slots"] = bones, slots
    data["skins"] = [{"name": "default", "attachments": attachments}]
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=2, ensure_ascii=False) + "\n")
    portrait(name, data)
    boss_avatar(name, parts)


def portrait(name, data):
    """The figure as the quest boxes show it: standing on its object's position (a battle figure
    stands on the ground line below the lane), idling. The quest figures' templates name it."""
    bones = [dict(b) for b in data["bones"]]
    bones[0].pop("y", None)
    anims = [a for a in data["animations"] if a["name"] in ("default", "idle")]
    doc = dict(data, bones=bones, animations=anims)
    with open(os.path.join(RES, PORTRAITS, name + ".json"), "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=2, ensure_ascii=False) + "\n")
    key = PORTRAITS + "/" + name
    for world in sorted(os.listdir(os.path.join(RES, "Prefabs", "Enemy"))):
        path = os.path.join(RES, "Prefabs", "Enemy", world, name + ".template")
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        old = '"skeletonData": "Skeletons/Enemies/%s"' % name
        if old in text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text.replace(old, '"skeletonData": "%s"' % key))


AVATAR = 120  # the boss panel's avatar, in pixels
REFS = "Prefabs/Item/SpriteRef"


def boss_avatar(name, parts):
    """The boss panel's picture of a boss: its head part on a warm backdrop, named by the boss's
    template (battleIconSprite) and looked up, as every icon by name, among the sprite references."""
    template = os.path.join(RES, "Prefabs", "Enemies", name + ".template")
    with open(template, encoding="utf-8") as f:
        text = f.read()
    doc = json.loads(text)
    ctrl = next((c for c in doc["components"] if c["type"] == "EnemyController"), None)
    if not ctrl or not ctrl["fields"].get("isBoss"):
        return
    head = next(p for p in parts if p.name == "head")
    hw, hh = int(head.size[0]), int(head.size[1])
    face = Canvas(hw, hh)
    head.draw(face)
    tile = [[(0, 0, 0, 0)] * AVATAR for _ in range(AVATAR)]
    for y in range(AVATAR):
        for x in range(AVATAR):
            edge = min(x, y, AVATAR - 1 - x, AVATAR - 1 - y)
            tile[y][x] = OUTLINE + (255,) if edge < 4 else (226, 150, 96, 255) if y < AVATAR * 0.7 else (196, 118, 76, 255)
    scale = min(1.0, (AVATAR - 16) / max(face.w, face.h))
    ox, oy = (AVATAR - face.w * scale) / 2, (AVATAR - face.h * scale) / 2 + 4
    for y in range(8, AVATAR - 4):
        for x in range(4, AVATAR - 4):
            sx, sy = int((x - ox) / scale), int((y - oy) / scale)
            if 0 <= sx < face.w and 0 <= sy < face.h:
                c = face.px[sy][sx]
                if c[3]:
                    a = c[3] / 255.0
                    b = tile[y][x]
                    tile[y][x] = tuple(round(c[i] * a + b[i] * (1 - a)) for i in range(3)) + (255,)
    icon = "boss_" + name.lower().replace(" ", "_")
    picture = "Sprites/UI/Battle/" + icon
    write_png(os.path.join(RES, picture + ".png"), AVATAR, AVATAR, tile)
    atlas = {"name": icon, "texture": picture, "textureSize": [AVATAR, AVATAR], "pixelsPerUnit": 1,
             "sprites": [{"name": icon, "rect": [0, 0, AVATAR, AVATAR], "pivot": [0.5, 0.5]}]}
    with open(os.path.join(RES, REFS, "Atlas", icon + ".json"), "w") as f:
        f.write(json.dumps(atlas, indent=2) + "\n")
    ref = {"name": icon, "layer": 5, "transform": {"type": "Transform"},
           "components": [{"type": "SpriteRenderer", "fields": {"collection": REFS + "/Atlas/" + icon,
                                                                 "spriteName": icon}}]}
    with open(os.path.join(RES, REFS, icon + ".template"), "w") as f:
        f.write(json.dumps(ref, indent=2) + "\n")
    if ctrl["fields"].get("battleIconSprite") != icon:
        ctrl["fields"]["battleIconSprite"] = icon
        indent = 1 if text.startswith('{\n "') else 2
        with open(template, "w", encoding="utf-8") as f:
            f.write(json.dumps(doc, indent=indent, ensure_ascii=False) + "\n")


def boss_panel_default():
    """The boss panel's template shows the boss its name text names until a fight sets its own."""
    path = os.path.join(RES, "Prefabs", "UI", "UI_BOSS_PANEL.template")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    doc = json.loads(text)
    frame = next(c for c in doc["children"] if c["name"] == "Frame")
    named = next(c for c in frame["children"] if c["name"] == "Name")
    loc = next((c["fields"].get("localizationId", "") for c in named["components"] if c["type"] == "LocalizedText"), "")
    picture = "Sprites/UI/Battle/" + loc
    if not loc or not os.path.exists(os.path.join(RES, picture + ".png")):
        return
    avatar = next(c for c in frame["children"] if c["name"] == "Avatar")
    image = next(c for c in avatar["components"] if c["type"] == "Image")
    image["fields"]["sprite"] = "Assets/SCResources/" + picture
    image["fields"]["color"] = {"r": 1, "g": 1, "b": 1, "a": 1.0}
    indent = 1 if text.startswith('{\n "') else 2
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=indent, ensure_ascii=False) + "\n")


def depth(bone, by_name):
    n = 0
    while bone.get("parent"):
        bone = by_name[bone["parent"]]
        n += 1
    return n


def main():
    os.makedirs(os.path.join(RES, PORTRAITS), exist_ok=True)
    names = sys.argv[1:] or sorted(LOOKS)
    for name in names:
        build(name)
    boss_panel_default()


if __name__ == "__main__":
    main()
