#!/usr/bin/env python3
"""Draws the box reveal's figures: treasure chests A to D and gift boxes A to D, each as a back
layer (the box's inside and its lid) and a front layer (the box's face), with the skeleton data
the reveal plays: default, jump, invite_to_tap, open, shake and end, and the two effect events.

Flat shapes only. Run from the repository root: python3 tools/make_treasure_art.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

UI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources", "Sprites", "UI")
W, H = 200, 150
LID_H = 56

# body colour, trim colour per look
TREASURE = {"A": ((139, 90, 43), (200, 160, 60)), "B": ((70, 110, 160), (190, 200, 220)),
            "C": ((120, 60, 150), (230, 190, 80)), "D": ((170, 40, 40), (250, 215, 90))}
GIFT = {"a": ((230, 120, 150), (255, 240, 180)), "b": ((110, 180, 140), (250, 250, 250)),
        "c": ((240, 190, 80), (200, 60, 80)), "d": ((120, 140, 220), (250, 200, 220))}


def canvas(w, h):
    return [[(0, 0, 0, 0)] * w for _ in range(h)]


def rect(px, x0, y0, x1, y1, c):
    for y in range(max(0, y0), min(len(px), y1)):
        for x in range(max(0, x0), min(len(px[0]), x1)):
            px[y][x] = c + (255,)


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c)


def draw_face(body, trim, gift):
    px = canvas(W, H - LID_H)
    h = H - LID_H
    rect(px, 0, 0, W, h, shade(body, 0.7))
    rect(px, 6, 6, W - 6, h - 6, body)
    if gift:
        rect(px, W // 2 - 12, 0, W // 2 + 12, h, trim)
    else:
        rect(px, 0, 0, W, 10, trim)
        rect(px, W // 2 - 14, 4, W // 2 + 14, 38, trim)
        rect(px, W // 2 - 5, 14, W // 2 + 5, 30, shade(body, 0.4))
    return px


def draw_lid(body, trim, gift):
    px = canvas(W + 16, LID_H)
    rect(px, 0, 0, W + 16, LID_H, shade(body, 0.75))
    rect(px, 6, 6, W + 10, LID_H - 6, shade(body, 1.1))
    if gift:
        rect(px, (W + 16) // 2 - 12, 0, (W + 16) // 2 + 12, LID_H, trim)
        rect(px, (W + 16) // 2 - 40, 0, (W + 16) // 2 + 40, 10, trim)
    else:
        rect(px, 0, LID_H - 10, W + 16, LID_H, trim)
    return px


def draw_inside(body):
    px = canvas(W - 8, 40)
    rect(px, 0, 0, W - 8, 40, shade(body, 0.35))
    return px


def save(path, px):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, len(px[0]), len(px), px)


def animations(front):
    events_open = [{"name": "treasure_open_fx", "time": 0.2}] if front else []
    events_end = [{"name": "treasure_close_fx", "time": 0.3}] if front else []
    lid = [] if front else [{"bone": "lid", "rotate": [{"time": 0, "angle": 0}, {"time": 0.4, "angle": 28}],
                              "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.4, "x": 40, "y": 70}]}]
    lid_back = [] if front else [{"bone": "lid", "rotate": [{"time": 0, "angle": 28}, {"time": 0.4, "angle": 0}],
                                   "translate": [{"time": 0, "x": 40, "y": 70}, {"time": 0.4, "x": 0, "y": 0}]}]
    return [
        {"name": "default", "duration": 0.5},
        {"name": "jump", "duration": 0.6, "bones": [{"bone": "root", "translate": [
            {"time": 0, "x": 0, "y": 400}, {"time": 0.35, "x": 0, "y": 0}, {"time": 0.45, "x": 0, "y": 24},
            {"time": 0.6, "x": 0, "y": 0}]}]},
        {"name": "invite_to_tap", "duration": 1.0, "bones": [{"bone": "root", "rotate": [
            {"time": 0, "angle": 0}, {"time": 0.25, "angle": 4}, {"time": 0.5, "angle": 0},
            {"time": 0.75, "angle": -4}, {"time": 1.0, "angle": 0}]}]},
        {"name": "open", "duration": 0.4, "events": events_open, "bones": lid},
        {"name": "shake", "duration": 0.3, "bones": [{"bone": "root", "translate": [
            {"time": 0, "x": 0, "y": 0}, {"time": 0.1, "x": -8, "y": 0}, {"time": 0.2, "x": 8, "y": 0},
            {"time": 0.3, "x": 0, "y": 0}]}]},
        {"name": "end", "duration": 0.5, "events": events_end, "bones": lid_back},
    ]


def skeleton(name, folder, front):
    bones = [{"name": "root"}, {"name": "body", "parent": "root"}]
    if front:
        slots = [{"name": "face", "bone": "body", "attachment": "face"}]
        atts = [{"slot": "face", "name": "face", "image": folder + "/face", "x": 0, "y": (H - LID_H) / 2,
                 "size": [W, H - LID_H]}]
    else:
        bones.append({"name": "lid", "parent": "body", "y": H - LID_H})
        slots = [{"name": "inside", "bone": "body", "attachment": "inside"},
                 {"name": "lid", "bone": "lid", "attachment": "lid"}]
        atts = [{"slot": "inside", "name": "inside", "image": folder + "/inside", "x": 0, "y": H - LID_H - 16,
                 "size": [W - 8, 40]},
                {"slot": "lid", "name": "lid", "image": folder + "/lid", "x": 0, "y": LID_H / 2,
                 "size": [W + 16, LID_H]}]
    return {"name": name, "size": [W + 16, H], "bones": bones, "slots": slots,
            "skins": [{"name": "default", "attachments": atts}], "animations": animations(front)}


def build(kind, looks, gift):
    base = os.path.join(UI, kind)
    for look, (body, trim) in looks.items():
        folder_name = ("gift_" if gift else "treasure_") + look
        save(os.path.join(base, folder_name, "face.png"), draw_face(body, trim, gift))
        save(os.path.join(base, folder_name, "lid.png"), draw_lid(body, trim, gift))
        save(os.path.join(base, folder_name, "inside.png"), draw_inside(body))
        image_folder = "Sprites/UI/" + kind + "/" + folder_name
        for front in (True, False):
            layer = "front" if front else "back"
            name = ("gift_%s_%s_SkelData" % (look, layer)) if gift else ("treasure_%s_%s_SkelData" % (layer, look))
            with open(os.path.join(base, name + ".json"), "w") as f:
                json.dump(skeleton(name, image_folder, front), f, indent=1)
                f.write("\n")


def main():
    build("Treasure", TREASURE, False)
    build("Gift", GIFT, True)


if __name__ == "__main__":
    main()
