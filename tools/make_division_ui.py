#!/usr/bin/env python3
"""Draws the division screens' pictures and writes their content: the popups "Internet Loader",
"Division Selection" and "Division Leaderboard" (with its row template), the pictures under
"Sprites/UI/Division/" (emblems, icons, ribbons, place and rank-change marks, a few flags and
"Flag/_unknown"), and the division client on the main scene with the popups' keys.

Run from the repository root: python3 tools/make_division_ui.py
Running it again leaves the scene as it is.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_items_ui import (BUNDLE, button, canvas, disc, image, node, popup_root, rect, rgba, rounded,  # noqa: E402
                           shape, text, write_template)
from png_writer import write_png  # noqa: E402
from art_helpers import find  # noqa: E402

DIV = "Assets/SCResources/Sprites/UI/Division/"
SCENE = os.path.join(BUNDLE, "MainSceneRoot", "MainSceneRoot.template")
INK = rgba(0.25, 0.18, 0.12)
KEYS = ["pyrodash", "neverwhisk", "etherdawn"]
# Each division's colour: ember red, deep teal, dawn violet.
COLOURS = [(214, 84, 44, 255), (38, 140, 150, 255), (136, 92, 200, 255)]
ROW_PANEL = rgba(0.97, 0.93, 0.85)
FLAGS = {  # stripes (horizontal unless marked), simplified
    "fr": ("v", [(40, 70, 160), (245, 245, 245), (210, 50, 50)]),
    "de": ("h", [(30, 30, 30), (210, 40, 40), (245, 200, 40)]),
    "es": ("h", [(200, 40, 40), (245, 200, 40), (200, 40, 40)]),
    "ru": ("h", [(245, 245, 245), (40, 70, 170), (210, 40, 40)]),
    "th": ("h", [(200, 40, 40), (245, 245, 245), (40, 50, 120), (245, 245, 245), (200, 40, 40)]),
    "jp": ("dot", [(245, 245, 245), (200, 30, 50)]),
    "kr": ("dot", [(245, 245, 245), (60, 80, 170)]),
    "br": ("dot", [(40, 150, 70), (245, 210, 40)]),
    "us": ("h", [(190, 40, 50), (245, 245, 245)] * 3 + [(190, 40, 50)]),
    "gb": ("cross", [(30, 50, 120), (210, 40, 50)]),
    "_unknown": ("dot", [(170, 170, 170), (120, 120, 120)]),
}


def save(rel, picture):
    w, h, px = picture
    write_png(os.path.join(BUNDLE, "Sprites", "UI", "Division", rel + ".png"), w, h, px)


# ---------------------------------------------------------------- pictures

def shield(s, colour, mark):
    px = canvas(s, s)
    c = s / 2
    body = lambda x, y: (abs(x - c) <= s * 0.4 and s * 0.1 <= y <= s * 0.55) or \
        ((x - c) ** 2 / (s * 0.4) ** 2 + (y - s * 0.55) ** 2 / (s * 0.38) ** 2 <= 1 and y > s * 0.55)
    shape(px, body, (70, 50, 40, 255))
    inner = lambda x, y: (abs(x - c) <= s * 0.34 and s * 0.15 <= y <= s * 0.55) or \
        ((x - c) ** 2 / (s * 0.34) ** 2 + (y - s * 0.55) ** 2 / (s * 0.32) ** 2 <= 1 and y > s * 0.55)
    shape(px, inner, colour)
    light = (250, 240, 220, 255)
    if mark == 0:  # a flame
        shape(px, lambda x, y: y >= s * 0.3 and abs(x - c) <= (y - s * 0.3) * 0.45 and y <= s * 0.7, light)
    elif mark == 1:  # a ring
        shape(px, lambda x, y: s * 0.1 <= ((x - c) ** 2 + (y - s * 0.5) ** 2) ** 0.5 <= s * 0.17, light)
    else:  # a rising sun
        shape(px, lambda x, y: (x - c) ** 2 + (y - s * 0.62) ** 2 <= (s * 0.16) ** 2 and y <= s * 0.62, light)
        shape(px, rounded(c, s * 0.66, s * 0.22, s * 0.02, 1), light)
    return s, s, px


def icon(s, colour):
    px = canvas(s, s)
    shape(px, disc(s / 2, s / 2, s / 2 - 2), (70, 50, 40, 255))
    shape(px, disc(s / 2, s / 2, s / 2 - 8), colour)
    return s, s, px


def ribbon(colour):
    w, h = 256, 64
    px = canvas(w, h)
    shape(px, rounded(w / 2, h / 2, w / 2 - 2, h / 2 - 4, 10), colour)
    return w, h, px


def medal(colour):
    s = 64
    px = canvas(s, s)
    shape(px, disc(32, 32, 28), (90, 70, 40, 255))
    shape(px, disc(32, 32, 23), colour)
    shape(px, disc(26, 26, 6), (255, 255, 240, 180))
    return s, s, px


def arrow(up, colour):
    s = 40
    px = canvas(s, s)
    if up:
        shape(px, lambda x, y: 8 <= y <= 32 and abs(x - 20) <= (y - 8) * 0.6, colour)
    else:
        shape(px, lambda x, y: 8 <= y <= 32 and abs(x - 20) <= (32 - y) * 0.6, colour)
    return s, s, px


def equal():
    s = 40
    px = canvas(s, s)
    shape(px, rounded(20, 15, 12, 3, 2), (150, 150, 150, 255))
    shape(px, rounded(20, 25, 12, 3, 2), (150, 150, 150, 255))
    return s, s, px


def flag(kind, colours):
    w, h = 64, 44
    px = canvas(w, h)
    if kind == "h":
        n = len(colours)
        for i, c in enumerate(colours):
            shape(px, lambda x, y, i=i: i * h / n <= y < (i + 1) * h / n, c + (255,), 1)
    elif kind == "v":
        n = len(colours)
        for i, c in enumerate(colours):
            shape(px, lambda x, y, i=i: i * w / n <= x < (i + 1) * w / n, c + (255,), 1)
    elif kind == "dot":
        shape(px, lambda x, y: True, colours[0] + (255,), 1)
        shape(px, disc(w / 2, h / 2, 12), colours[1] + (255,))
    else:
        shape(px, lambda x, y: True, colours[0] + (255,), 1)
        shape(px, lambda x, y: abs(x - w / 2) <= 5 or abs(y - h / 2) <= 5, (245, 245, 245, 255), 1)
        shape(px, lambda x, y: abs(x - w / 2) <= 3 or abs(y - h / 2) <= 3, colours[1] + (255,), 1)
    return w, h, px


def spinner():
    s = 96
    px = canvas(s, s)
    shape(px, lambda x, y: 30 <= ((x - 48) ** 2 + (y - 48) ** 2) ** 0.5 <= 42 and not (x > 48 and y < 48),
          (250, 240, 220, 255))
    return s, s, px


def draw():
    for i, key in enumerate(KEYS):
        save(f"division_emblem_{key}", shield(256, COLOURS[i], i))
        save(f"division_emblem_{key}_tiny", shield(64, COLOURS[i], i))
        save(f"icon_division_{key}", icon(128, COLOURS[i]))
        save(f"ribbon_{key}", ribbon(COLOURS[i]))
    for i, c in enumerate([(240, 200, 60, 255), (200, 205, 215, 255), (205, 130, 70, 255)], 1):
        save(f"place_{i}", medal(c))
        save(f"rank_{i}", medal(c))
    save("position_up", arrow(True, (82, 211, 37, 255)))
    save("position_down", arrow(False, (204, 0, 0, 255)))
    save("position_equal", equal())
    for code, (kind, colours) in FLAGS.items():
        save("Flag/" + code, flag(kind, colours))
    save("loader_ring", spinner())


# ---------------------------------------------------------------- popups

def overlay(popup):
    for comp in popup["components"]:
        if comp["type"] == "PopupAnimation":
            comp["fields"]["showAsOverlay"] = True
            comp["fields"]["escapeCloseActivation"] = False
    return popup


def loader_popup():
    children = [
        node("Spinner", rect((96, 96), (0, 30)), [image(rgba(1, 1, 1), DIV + "loader_ring")]),
        node("Label", rect((360, 60), (0, -60)), text("", 36, rgba(1, 1, 1), "div_loading")),
    ]
    popup = popup_root("Internet Loader", "UIInternetLoader", {}, children, panel_size=(420, 260))
    popup["children"][1]["components"] = [image(rgba(0.15, 0.12, 0.1, 0.85), ray=True)]
    return overlay(popup)


def logo(n, x, centre):
    scale = 1.0 if centre else 0.7
    tint = rgba(1, 1, 1) if centre else rgba(0x4E / 255, 0x4E / 255, 0x4E / 255)
    t = rect((300, 300), (x, 220))
    t["localScale"] = {"x": scale, "y": scale, "z": 1}
    return node(f"Logo{n}", t, [
        image(tint, DIV + f"division_emblem_{KEYS[n - 1]}", ray=True),
        {"type": "Button", "fields": {"interactable": True, "onClick": [
            {"target": ".", "component": "UIDivisionSelection", "method": "DivisionIconClicked", "argument": n}]}},
    ])


def selection_popup():
    at = "Panel/"
    ribbons = [node(f"Ribbon{n}", rect((760, 130), (0, 520)),
                    [image(rgba(1, 1, 1, 0), DIV + f"ribbon_{KEYS[n - 1]}")]) for n in (1, 2, 3)]
    plots = [node(f"Plot{n}", rect((300, 300), (x, 220))) for n, x in ((1, -320), (2, 0), (3, 320))]
    logos = [logo(3, -320, False), logo(2, 320, False), logo(1, 0, True)]
    blocker = node("LogoBlocker", rect((960, 360), (0, 220)),
                   [{"type": "Text", "fields": {"text": "", "fontSize": 10, "color": rgba(1, 1, 1, 0),
                                                "raycastTarget": True}}], active=False)
    children = [
        node("Title", rect((600, 90), (-70, 690)), text("", 52, INK, "div_selection_title")),
        *ribbons,
        node("Name", rect((720, 110), (0, 520)), text("", 64, rgba(1, 1, 1))),
        node("Plots", rect((0, 0)), [], plots),
        node("Logos", rect((0, 0)), [], logos),
        blocker,
        node("Tagline", rect((820, 70), (0, -10)), text("", 44, INK)),
        node("Description", rect((820, 360), (0, -250)), text("", 36, rgba(0.35, 0.28, 0.2))),
        button("Join", (0, -560), (400, 120), "div_btn_join", ".", "UIDivisionSelection", "SelectButtonClicked",
               rgba(0.3, 0.6, 0.3)),
        button("Close", (360, 690), (160, 80), "btn_close", ".", "UIDivisionSelection", "CloseButtonClicked",
               rgba(0.6, 0.35, 0.3)),
    ]
    fields = {
        "divisionNameLabel": at + "Name",
        "divisionLogoPlots": [at + "Plots/Plot1", at + "Plots/Plot2", at + "Plots/Plot3"],
        "divisionLogos": [at + "Logos/Logo1", at + "Logos/Logo2", at + "Logos/Logo3"],
        "divisionRibbons": [at + "Ribbon1", at + "Ribbon2", at + "Ribbon3"],
        "taglineLabel": at + "Tagline",
        "descriptionLabel": at + "Description",
        "joinButton": at + "Join",
        "logoBlocker": at + "LogoBlocker",
    }
    popup = popup_root("Division Selection", "UIDivisionSelection", fields, children, panel_size=(960, 1560))
    # The logos' buttons call the screen on the popup's root.
    for child in find(popup, "Logos")["children"]:
        for comp in child["components"]:
            if comp["type"] == "Button":
                comp["fields"]["onClick"][0]["target"] = "."
    return popup


def left_text(value, size, colour):
    comps = text(value, size, colour)
    comps[0]["fields"]["alignment"] = 3
    return comps


def row_template():
    r = "Panel/Scroll/Row/"
    holder = node("Position", rect((100, 60), (395, 0)), [], [
        node("Up", rect((36, 36), (-25, 0)), [image(rgba(1, 1, 1), DIV + "position_up")]),
        node("Down", rect((36, 36), (-25, 0)), [image(rgba(1, 1, 1), DIV + "position_down")]),
        node("Equal", rect((36, 36), (-25, 0)), [image(rgba(1, 1, 1), DIV + "position_equal")]),
        node("Label", rect((60, 50), (20, 0)), text("", 30, INK)),
    ])
    row = node("Row", rect((880, 120)), [image(ROW_PANEL, ray=True), {"type": "UIDivisionLeaderboardSlot", "fields": {
        "indexLabel": r + "Index", "index1Icon": r + "Place1", "index2Icon": r + "Place2",
        "index3Icon": r + "Place3", "nameLabel": r + "Name", "divisionIcon": r + "Emblem",
        "creditLabel": r + "Credit", "flagIcon": r + "Flag", "positionHolder": r + "Position",
        "positionLabel": r + "Position/Label", "positionUpIcon": r + "Position/Up",
        "positionDownIcon": r + "Position/Down", "positionEqualIcon": r + "Position/Equal"}}], [
        node("Place1", rect((64, 64), (-390, 0)), [image(rgba(1, 1, 1), DIV + "place_1")]),
        node("Place2", rect((64, 64), (-390, 0)), [image(rgba(1, 1, 1), DIV + "place_2")]),
        node("Place3", rect((64, 64), (-390, 0)), [image(rgba(1, 1, 1), DIV + "place_3")]),
        node("Index", rect((90, 60), (-390, 0)), text("", 34, INK)),
        node("Emblem", rect((64, 64), (-300, 0)), [image(rgba(1, 1, 1))]),
        node("Name", rect((340, 60), (-80, 0)), left_text("", 36, INK)),
        node("Flag", rect((64, 44), (140, 0)), [image(rgba(1, 1, 1))]),
        node("Credit", rect((150, 60), (260, 0)), text("", 34, rgba(0.45, 0.3, 0.1))),
        holder,
    ], active=False)
    return row


def leaderboard_popup():
    at = "Panel/"
    content = node("Content", {"type": "RectTransform", "sizeDelta": {"x": 0, "y": 0},
                               "anchoredPosition": {"x": 0, "y": 0}, "anchorMin": {"x": 0, "y": 1},
                               "anchorMax": {"x": 1, "y": 1}, "pivot": {"x": 0.5, "y": 1}})
    scroll = node("Scroll", rect((900, 1120), (0, -30)), [
        image(rgba(0.8, 0.72, 0.6), ray=True), {"type": "Mask", "fields": {}},
        {"type": "ScrollRect", "fields": {"content": at + "Scroll/Content", "horizontal": False, "vertical": True,
                                          "movementType": 2, "elasticity": 0.1}},
        {"type": "RecyclingVerticalList", "fields": {"scrollRect": at + "Scroll", "cellTemplate": at + "Scroll/Row",
                                                     "cellHeight": 120, "spacing": 10}},
    ], [content, row_template()])
    children = [
        node("Title", rect((600, 90), (40, 700)), text("", 56, INK, "div_leaderboard_title")),
        node("DivisionIcon", rect((110, 110), (-380, 700)), [image(rgba(1, 1, 1))]),
        button("DivisionTab", (-220, 590), (400, 100), "div_tab_division", ".", "UIDivisionLeaderboard",
               "DivisionTabClicked", rgba(0.26, 0.5, 0.78)),
        button("GlobalTab", (220, 590), (400, 100), "div_tab_world", ".", "UIDivisionLeaderboard",
               "GlobalTabClicked", rgba(0.26, 0.5, 0.78)),
        scroll,
        button("Rewards", (-220, -690), (340, 100), "div_btn_rewards", ".", "UIDivisionLeaderboard",
               "RewardButtonClicked", rgba(0.3, 0.6, 0.3)),
        button("Close", (220, -690), (340, 100), "btn_close", ".", "UIDivisionLeaderboard", "CloseButtonClicked"),
    ]
    fields = {"verticalScrollView": at + "Scroll", "scrollView": at + "Scroll", "content": at + "Scroll/Row",
              "divisionButton": at + "DivisionTab", "globalButton": at + "GlobalTab",
              "divisionIcon": at + "DivisionIcon"}
    return popup_root("Division Leaderboard", "UIDivisionLeaderboard", fields, children, panel_size=(960, 1560))


# ---------------------------------------------------------------- scene

def update_scene():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    changed = False
    if not find(scene, "DivisionController"):
        scene["children"].append({"name": "DivisionController", "components": [{"type": "DivisionController", "fields": {
            "divisionNames": [f"division_{k}" for k in KEYS],
            "divisionTaglines": [f"division_tagline_{k}" for k in KEYS],
            "divisionDescriptions": [f"division_desc_{k}" for k in KEYS]}}]})
        changed = True
    manager = find(scene, "PopupManager")
    for comp in manager["components"]:
        keys = comp.get("fields", {}).get("popupKeys")
        if keys is None:
            continue
        for name in ("Internet Loader", "Division Selection", "Division Leaderboard"):
            key = f"Assets/SCResources/Prefabs/UI/Popups/{name}.template"
            if key not in keys:
                keys.append(key)
                changed = True
    if changed:
        with open(SCENE, "w", encoding="utf-8") as f:
            json.dump(scene, f, ensure_ascii=False, indent=2)
            f.write("\n")


def main():
    draw()
    write_template("Prefabs/UI/Popups/Internet Loader.template", loader_popup())
    write_template("Prefabs/UI/Popups/Division Selection.template", selection_popup())
    write_template("Prefabs/UI/Popups/Division Leaderboard.template", leaderboard_popup())
    update_scene()


if __name__ == "__main__":
    main()
