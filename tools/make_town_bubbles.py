#!/usr/bin/env python3
"""Draws the town's indicator bubbles and writes the objects that show them: the bubble
backgrounds (at a screen edge and over a target), one icon per kind, the icon outline, and the
"Indicators" group of the town screen (edge holders, the parking place and every bubble). The
group is written as its own template, for the demos, and into the main scene. Run from the
repository root."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

RES = os.path.join("content", "sc_resources")
SPRITES = "Sprites/UI/Indicators/"
SCENE = os.path.join(RES, "MainSceneRoot", "MainSceneRoot.template")

PAPER = (255, 250, 238, 255)
EDGE = (92, 62, 40, 255)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def circle(self, cx, cy, r, c):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, c)

    def round_rect(self, x, y, w, h, r, c):
        self.rect(x + r, y, w - 2 * r, h, c)
        self.rect(x, y + r, w, h - 2 * r, c)
        for cx, cy in ((x + r, y + r), (x + w - r - 1, y + r), (x + r, y + h - r - 1), (x + w - r - 1, y + h - r - 1)):
            self.circle(cx, cy, r, c)

    def tri(self, pts, c):
        (x0, y0), (x1, y1), (x2, y2) = pts
        for y in range(int(min(y0, y1, y2)), int(max(y0, y1, y2)) + 1):
            for x in range(int(min(x0, x1, x2)), int(max(x0, x1, x2)) + 1):
                d1 = (x - x1) * (y0 - y1) - (x0 - x1) * (y - y1)
                d2 = (x - x2) * (y1 - y2) - (x1 - x2) * (y - y2)
                d3 = (x - x0) * (y2 - y0) - (x2 - x0) * (y - y0)
                if not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0)):
                    self.put(x, y, c)

    def save(self, name):
        write_png(os.path.join(RES, SPRITES + name + ".png"), self.w, self.h, self.px)


def bubble_side():
    # Tail on the right: the bubble points at the screen edge it sits on.
    cv = Canvas(190, 150)
    cv.round_rect(0, 0, 160, 150, 34, EDGE)
    cv.tri([(150, 50), (150, 100), (189, 75)], EDGE)
    cv.round_rect(6, 6, 148, 138, 28, PAPER)
    cv.tri([(148, 58), (148, 92), (178, 75)], PAPER)
    cv.save("bubble_side")


def bubble_middle():
    # Tail at the bottom: the bubble points down at its target.
    cv = Canvas(150, 180)
    cv.round_rect(0, 0, 150, 150, 34, EDGE)
    cv.tri([(50, 140), (100, 140), (75, 179)], EDGE)
    cv.round_rect(6, 6, 138, 138, 28, PAPER)
    cv.tri([(58, 140), (92, 140), (75, 168)], PAPER)
    cv.save("bubble_middle")


def icon(name, draw):
    cv = Canvas(96, 96)
    draw(cv)
    cv.save("icon_" + name)


def armour(cv):
    cv.rect(20, 14, 56, 40, (150, 160, 175, 255))
    cv.tri([(20, 54), (76, 54), (48, 88)], (150, 160, 175, 255))
    cv.rect(44, 18, 8, 60, (90, 100, 120, 255))


def alchemy(cv):
    cv.rect(38, 8, 20, 30, (200, 220, 230, 255))
    cv.circle(48, 60, 30, (200, 220, 230, 255))
    cv.circle(48, 64, 24, (120, 200, 110, 255))


def heart(cv, colour=(220, 70, 100, 255)):
    cv.circle(32, 36, 20, colour)
    cv.circle(64, 36, 20, colour)
    cv.tri([(13, 44), (83, 44), (48, 86)], colour)


def gift(cv):
    cv.rect(14, 36, 68, 50, (220, 80, 90, 255))
    cv.rect(10, 26, 76, 16, (240, 110, 110, 255))
    cv.rect(42, 26, 12, 60, (250, 215, 90, 255))
    cv.circle(36, 20, 10, (250, 215, 90, 255))
    cv.circle(60, 20, 10, (250, 215, 90, 255))


def receive(cv):
    heart(cv, (240, 150, 170, 255))
    cv.rect(10, 78, 76, 12, (235, 190, 150, 255))


def merchant(cv):
    cv.circle(48, 58, 32, (190, 140, 70, 255))
    cv.rect(36, 14, 24, 18, (160, 110, 50, 255))
    cv.circle(48, 58, 14, (250, 215, 90, 255))


def road(cv):
    cv.rect(44, 20, 8, 72, (120, 80, 50, 255))
    cv.rect(12, 20, 56, 26, (210, 160, 90, 255))
    cv.tri([(68, 14), (68, 52), (90, 33)], (210, 160, 90, 255))


def idle(cv):
    cv.circle(48, 48, 38, (250, 215, 90, 255))
    cv.circle(48, 48, 30, (240, 190, 60, 255))
    cv.rect(44, 26, 8, 26, (150, 100, 30, 255))
    cv.rect(44, 46, 22, 8, (150, 100, 30, 255))


def stroke(cv):
    cv.circle(48, 48, 47, (255, 255, 255, 255))


def art():
    bubble_side()
    bubble_middle()
    for name, draw in (("armour", armour), ("alchemy", alchemy), ("heart", heart), ("gift", gift),
                       ("receive", receive), ("merchant", merchant), ("road", road), ("idle", idle),
                       ("stroke", stroke)):
        icon(name, draw)


# ---------------------------------------------------------------- objects


def rect(anchor, size, pos, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": {"x": anchor[0], "y": anchor[1]},
            "anchorMax": {"x": anchor[0], "y": anchor[1]}, "sizeDelta": {"x": size[0], "y": size[1]},
            "anchoredPosition": {"x": pos[0], "y": pos[1]}, "pivot": {"x": pivot[0], "y": pivot[1]}}


def stretch():
    t = rect((0, 0), (0, 0), (0, 0))
    t["anchorMax"] = {"x": 1, "y": 1}
    return t


def obj(name, transform, components=None, children=None, active=True):
    o = {"name": name, "layer": 5, "active": active, "transform": transform}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def image(sprite=None, colour=(1, 1, 1, 1), raycast=True):
    f = {"color": {"r": colour[0], "g": colour[1], "b": colour[2], "a": colour[3]}, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = "Assets/SCResources/" + SPRITES + sprite
    return {"type": "Image", "fields": f}


# name, icon, priority, target, extra fields. Armour and Alchemy share a priority on purpose: the
# queue keeps equal ones in request order.
BUBBLES = [
    ("armourIndicator", "Armour Indicator", "armour", 5, "blacksmith", {}),
    ("alchemyIndicator", "Alchemy Indicator", "alchemy", 5, "alchemist", {}),
    ("magnoliaIndicator", "Magnolia Indicator", "heart", 8, "magnolia", {"dateable": True}),
    ("fleurIndicator", "Fleur Indicator", "heart", 8, "fleur", {"dateable": True}),
    ("dahliaIndicator", "Dahlia Indicator", "heart", 8, "dahlia", {"dateable": True}),
    ("camelliaIndicator", "Camellia Indicator", "heart", 8, "camellia", {"dateable": True}),
    ("sennaIndicator", "Senna Indicator", "heart", 8, "senna", {"dateable": True}),
    ("asteriaIndicator", "Asteria Indicator", "heart", 8, "asteria", {"dateable": True}),
    ("travellingMerchantIndicator", "Travelling Merchant Indicator", "merchant", 6, "travelling_merchant_bundle", {}),
    # A room bubble: it points one section past the last house, which the focus clamps to the road sign.
    ("roadSignIndicator", "Road Sign Indicator", "road", 3, "", {"roomIndex": 1, "noMiddle": True}),
]


def bubble(prefix, name, icon_name, priority, target, extra, feedback=False):
    path = prefix + name + "/"
    fields = {
        "content": path + "Content", "bubble": path + "Content/Bubble", "icons": path + "Content/Icons",
        "icon": path + "Content/Icons/Icon", "iconStroke": path + "Content/Icons/Stroke", "priority": priority,
        "sideSprite": SPRITES + "bubble_side", "middleSprite": SPRITES + "bubble_middle",
        "sideIcon": SPRITES + "icon_" + icon_name, "middleIcon": SPRITES + "icon_" + icon_name,
        "middleIcons": [], "noMiddle": extra.get("noMiddle", False), "independent": feedback,
        # Every bubble starts as removed (at an edge, hidden), so the town can request it.
        "screenPosition": 2 if feedback else 1, "target": target, "roomIndex": extra.get("roomIndex", -1),
    }
    if extra.get("dateable"):
        fields["middleIcons"] = [SPRITES + "icon_gift", SPRITES + "icon_receive"]
        fields["middleNoStroke"] = True
    # Handler targets are paths from the template's root.
    click = {"target": prefix + name, "component": "UIIndicator", "method": "IndicatorButtonClicked"}
    content = obj("Content", rect((1, 0.5), (160, 150), (0, 0), (1, 0)), None, [
        obj("Bubble", rect((1, 0), (190, 150), (0, 0), (1, 0)), [image("bubble_side")]),
        obj("Icons", rect((0.5, 0.5), (96, 96), (-15, 0)), None, [
            obj("Stroke", rect((0.5, 0.5), (104, 104), (0, 0)), [image("icon_stroke", (0.36, 0.24, 0.16, 1), False)],
                active=not extra.get("dateable")),
            obj("Icon", rect((0.5, 0.5), (96, 96), (0, 0)), [image("icon_" + icon_name, raycast=False)]),
        ]),
    ])
    return obj(name, rect((1, 0.5), (190, 170), (0, 0), (1, 0.5)), [
        {"type": "UIIndicator", "fields": fields},
        {"type": "Button", "fields": {"interactable": True, "onClick": [click]}},
    ], [content])


def group(prefix):
    """The "Indicators" group; prefix is its path from the template's root ("" for its own)."""
    p = prefix
    holder = lambda name, anchor, pos, pivot: obj(name, rect(anchor, (200, 420), pos, pivot), [
        {"type": "VerticalLayoutGroup", "fields": {"spacing": 20}}])
    fields = {"leftHolder": p + "Left", "rightHolder": p + "Right", "disableHolder": p + "Disabled",
              "feedbackIndicator": p + "Feedback/Offline Bonus Indicator", "maxIndicators": 2}
    bubbles = []
    for field, name, icon_name, priority, target, extra in BUBBLES:
        fields[field] = p + "Disabled/" + name
        bubbles.append(bubble(p + "Disabled/", name, icon_name, priority, target, extra))
    feedback = bubble(p + "Feedback/", "Offline Bonus Indicator", "idle", 0, "", {}, feedback=True)
    # The click of the idle bubble goes to the controller on the group itself.
    feedback["components"][1]["fields"]["onClick"][0]["target"] = p.rstrip("/") or "."
    return obj("Indicators", stretch(), [{"type": "UIIndicatorController", "fields": fields}], [
        holder("Left", (0, 0.72), (0, 0), (0, 0.5)),
        holder("Right", (1, 0.72), (0, 0), (1, 0.5)),
        # Parked bubbles wait far off screen; the holder stays active so they keep their state.
        obj("Disabled", rect((0, 0.5), (10, 10), (-6000, 0)), None, bubbles),
        obj("Feedback", rect((1, 1), (200, 180), (0, -250), (1, 1)), None, [feedback]),
    ])


def write_json(path, data, indent):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=indent, ensure_ascii=False)
        f.write("\n")


def templates():
    own = group("")
    write_json(os.path.join(RES, "Prefabs", "UI", "Indicators.template"), own, 1)
    scene = json.load(open(SCENE))
    canvas = next(c for c in scene["children"] if c["name"] == "MainCanvas")
    made = group("MainCanvas/Indicators/")
    for i, c in enumerate(canvas["children"]):
        if c["name"] == "Indicators":
            canvas["children"][i] = made
            break
    write_json(SCENE, scene, 2)


if __name__ == "__main__":
    art()
    templates()
