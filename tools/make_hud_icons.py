#!/usr/bin/env python3
"""Gives the town's bottom bar real buttons: each of its five buttons (profile, quests, licence
card, bag, gem shop) shows a drawn icon with a short localized caption under it, instead of a
grey box with an English word across it. It draws the icons and edits the main scene's template
in place (the buttons' names, their red badges and everything else stay as they are).
Nothing is copied. Run from the repository root: python3 tools/make_hud_icons.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_items_ui import canvas, disc, rounded, shape  # noqa: E402
from png_writer import write_png  # noqa: E402

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
TEMPLATE = os.path.join(BUNDLE, "MainSceneRoot", "MainSceneRoot.template")
KEY = "Assets/SCResources/"
FOLDER = "Sprites/UI/Town/"
S = 64
INK = (70, 50, 36, 255)


def poly(points):
    def inside(x, y):
        hit = False
        for i in range(len(points)):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % len(points)]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit
    return inside


def profile(px):
    """The knight's head and shoulders."""
    shape(px, rounded(32, 54, 22, 12, 10), (150, 100, 62, 255))
    shape(px, disc(32, 26, 15), (240, 200, 165, 255))
    shape(px, lambda x, y: disc(32, 24, 16)(x, y) and y <= 20, (120, 80, 46, 255))
    for ex in (26, 38):
        shape(px, disc(ex, 28, 2), INK)


def quests(px):
    """A rolled scroll with writing."""
    shape(px, rounded(32, 34, 20, 22, 4), (245, 230, 195, 255))
    for cy in (12, 56):
        shape(px, rounded(32, cy, 24, 5, 5), (200, 160, 100, 255))
    for i, w in enumerate((14, 12, 15, 9)):
        shape(px, rounded(30 - (14 - w) / 2, 24 + 7 * i, w, 1.6, 1.5), (150, 110, 80, 255))
    shape(px, disc(46, 48, 5), (210, 60, 50, 255))


def card(px):
    """The licence card: a photo and two lines."""
    shape(px, rounded(32, 32, 28, 20, 4), (120, 140, 170, 255))
    shape(px, rounded(32, 32, 25, 17, 3), (240, 245, 250, 255))
    shape(px, rounded(19, 32, 8, 11, 1), (170, 185, 205, 255))
    shape(px, disc(19, 29, 4), (240, 200, 165, 255))
    for cy, w in ((24, 14), (32, 11), (40, 13)):
        shape(px, rounded(42 - (14 - w) / 2, cy, w / 2 + 3, 1.8, 1.5), (110, 120, 140, 255))


def bag(px):
    """A satchel with its flap and buckle."""
    shape(px, lambda x, y: 14 <= y <= 22 and (abs(math.hypot(x - 32, y - 22) - 14) <= 3), (110, 70, 40, 255))
    shape(px, rounded(32, 40, 24, 18, 6), (150, 96, 56, 255))
    shape(px, rounded(32, 30, 24, 9, 5), (120, 76, 44, 255))
    shape(px, rounded(32, 38, 5, 5, 1.5), (235, 195, 80, 255))
    shape(px, rounded(32, 38, 2, 2, 1), (120, 76, 44, 255))


def gem_shop(px):
    """A faceted gem."""
    shape(px, poly([(14, 24), (24, 12), (40, 12), (50, 24), (32, 54)]), (60, 150, 220, 255))
    shape(px, poly([(14, 24), (50, 24), (32, 54)]), (90, 185, 240, 255))
    shape(px, poly([(24, 12), (32, 24), (40, 12)]), (170, 225, 255, 255))
    shape(px, poly([(22, 24), (32, 24), (32, 48)]), (140, 215, 250, 255))


# button name -> (picture, drawing, caption's localization id)
BUTTONS = {
    "Profile": ("hud_icon_profile", profile, "hud_btn_profile"),
    "Quest": ("hud_icon_quests", quests, "hud_btn_quests"),
    "Card": ("hud_icon_card", card, "hud_btn_card"),
    "Inventory": ("hud_icon_bag", bag, "hud_btn_bag"),
    "Shop": ("hud_icon_shop", gem_shop, "hud_btn_shop"),
}


def find(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        hit = find(c, name)
        if hit:
            return hit
    return None


def rect(size, pos):
    return {"type": "RectTransform", "sizeDelta": {"x": size[0], "y": size[1]},
            "anchoredPosition": {"x": pos[0], "y": pos[1]}}


def edit_template():
    with open(TEMPLATE, encoding="utf-8") as f:
        doc = json.load(f)
    bar = find(doc, "BottomBar")
    for name, (picture, _, loc) in BUTTONS.items():
        button = find(bar, name)
        label = find(button, "Label")
        # The caption takes the button's lower strip, the icon the space above it.
        label["transform"] = rect((168, 32), (0, -22))
        text = next(c for c in label["components"] if c["type"] == "Text")
        text["fields"].update({"text": "", "fontSize": 24, "maxSize": 24, "minSize": 17})
        if not any(c["type"] == "LocalizedText" for c in label["components"]):
            label["components"].append({"type": "LocalizedText", "fields": {
                "localizationId": loc, "uppercase": False, "text": "."}})
        if find(button, "Icon"):
            find(button, "Icon")["transform"] = rect((54, 54), (0, 20))
        else:
            at = button["children"].index(label)
            button["children"].insert(at, {
                "name": "Icon", "layer": 5, "active": True, "transform": rect((54, 54), (0, 20)),
                "components": [{"type": "Image", "fields": {"sprite": KEY + FOLDER + picture, "raycastTarget": False,
                                                            "color": {"r": 1, "g": 1, "b": 1, "a": 1}}}]})
    with open(TEMPLATE, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=2, ensure_ascii=False) + "\n")


def main():
    for picture, draw, _ in BUTTONS.values():
        px = canvas(S, S)
        draw(px)
        write_png(os.path.join(BUNDLE, FOLDER + picture + ".png"), S, S, px)
    edit_template()


if __name__ == "__main__":
    main()
