#!/usr/bin/env python3
"""Draws the picture frame of the quest boxes (the notice board and the progress shown after a
route): a small landscape card, sky over a hill and the grass the quest's figure stands on, with
a note pinned in its corner, so a quest that has no figure (an errand, a walk, a greeting) still
shows a picture. It points the boxes' frame images of both templates at it.
Run from the repository root: python3 tools/make_quest_frame.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_splash_logo import Canvas  # noqa: E402
from png_writer import write_png  # noqa: E402

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
PICTURE = "Sprites/UI/Quest/quest_frame"
TEMPLATES = ["Prefabs/UI/Popups/Quest Selection.template", "Prefabs/UI/UI_QUEST_LOADING.template"]
W, H = 170, 190
GROUND = 140  # the figures stand 35 units above the frame's foot (the figure sits at -60 of 190)


def draw():
    cv = Canvas(W, H)
    cv.rrect(0, 0, W - 1, H - 1, 10, (120, 96, 70, 255))

    def card(x, y):  # inside the card's rounded inner edge
        qx, qy = min(max(x, 11), W - 12), min(max(y, 11), H - 12)
        return 4 <= x <= W - 5 and 4 <= y <= H - 5 and (x - qx) ** 2 + (y - qy) ** 2 <= 49

    def paint(inside, c):
        cv.fill(lambda x, y: card(x, y) and inside(x, y), (0, 0, W, H), c)

    paint(lambda x, y: True, (196, 222, 232, 255))
    paint(lambda x, y: y < 60, (178, 210, 228, 255))
    cv.circle(128, 40, 14, (250, 236, 170, 255))
    paint(lambda x, y: (x - 60) ** 2 + (y - GROUND - 70) ** 2 <= 100 ** 2, (150, 184, 120, 255))
    paint(lambda x, y: (x - 165) ** 2 + (y - GROUND - 70) ** 2 <= 85 ** 2, (132, 172, 106, 255))
    paint(lambda x, y: y >= GROUND, (118, 160, 90, 255))
    paint(lambda x, y: GROUND <= y < GROUND + 4, (96, 138, 72, 255))
    # The note pinned in the upper-left corner, small enough to stay clear of a tall figure.
    cv.poly([(10, 12), (36, 9), (38, 36), (12, 39)], (236, 222, 190, 255))
    for i in range(3):
        y = 19 + i * 6
        cv.poly([(15, y + 1), (32, y - 1), (33, y + 1), (16, y + 3)], (170, 150, 120, 255))
    cv.circle(23, 12, 3, (196, 70, 58, 255))
    return cv


def point_templates():
    for rel in TEMPLATES:
        path = os.path.join(BUNDLE, rel)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        doc = json.loads(text)

        def walk(o, parent=""):
            if o.get("name") == "Frame" and parent == "Template":
                for c in o.get("components", []):
                    if c.get("type") == "Image":
                        c["fields"]["sprite"] = "Assets/SCResources/" + PICTURE
                        c["fields"]["color"] = {"r": 1, "g": 1, "b": 1, "a": 1.0}
            for ch in o.get("children", []):
                walk(ch, o.get("name", ""))
        walk(doc)
        indent = 1 if text.startswith('{\n "') else 2
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(doc, indent=indent, ensure_ascii=False) + "\n")


def main():
    cv = draw()
    write_png(os.path.join(BUNDLE, PICTURE + ".png"), W, H, cv.px)
    point_templates()


if __name__ == "__main__":
    main()
