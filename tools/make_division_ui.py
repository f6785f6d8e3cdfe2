#!/usr/bin/env python3
"""Draws the division screens' pictures and writes their content: the popups "Internet Loader",
"Division Selection", "Division Leaderboard" (with its row template), "Division Donation",
"Division Reward", "Division Reward List" and "Division Quest", the pictures under
"Sprites/UI/Division/" (emblems, icons, ribbons, place and rank-change marks, a few flags and
"Flag/_unknown"), and the division client on the main scene with the popups' keys.

Run from the repository root: python3 tools/make_division_ui.py
Running it again leaves the scene as it is.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_items_ui import (BUNDLE, button, canvas, disc, image, node, particle, popup_root, rect, rgba,  # noqa: E402
                           rounded, shape, slot_template, text, write_template)
from make_quests_ui import DLV, confirmation, scroll_list, skeleton_node, with_child  # noqa: E402
from make_result_screens import flag_animator  # noqa: E402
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
        save(f"emblem_{key}", shield(256, COLOURS[i], i))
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
    crown = canvas(64, 48)
    shape(crown, lambda x, y: 8 <= y <= 40 and (y >= 24 or abs(x - 32) <= (y - 8) or abs(x - 10) <= (y - 8) * 0.5
                                                or abs(x - 54) <= (y - 8) * 0.5) and 6 <= x <= 58, (245, 200, 50, 255))
    save("crown", (64, 48, crown))
    dot = canvas(24, 24)
    shape(dot, disc(12, 12, 11), (255, 255, 255, 255))
    save("dot", (24, 24, dot))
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


# ---------------------------------------------------------------- shared pieces

def colours(scale=1.0, alpha=1.0):
    return [rgba(min(1, c[0] / 255 * scale), min(1, c[1] / 255 * scale), min(1, c[2] / 255 * scale), alpha)
            for c in COLOURS]


def podium_logo(n, at):
    """One counting logo of the podium; `at` is its path from the popup's root."""
    x = {1: 0, 2: -320, 3: 320}[n]
    t = rect((220, 260), (x, 20 if n == 1 else 96))
    if n != 1:
        t["localScale"] = {"x": 0.7, "y": 0.7, "z": 1}
    return node(f"Logo{n}", t, [{"type": "UIDivisionLogo", "fields": {
        "label": at + "/Value", "divisionId": n, "rankIcon": at + "/Place", "auraParticleSystem": at + "/Aura",
        "rankIcons": ["place_1", "place_2", "place_3"]}}], [
        node("Emblem", rect((200, 200), (0, 30)), [image(rgba(1, 1, 1), DIV + f"division_emblem_{KEYS[n - 1]}")]),
        node("Place", rect((64, 64), (0, 41)), [image(rgba(1, 1, 1), DIV + f"place_{n}")]),
        node("Value", rect((240, 60), (0, -100)), text("0", 40, INK)),
        particle("Aura", rgba(1, 0.9, 0.5), loop=True, rate=20, speed=60, size=10),
    ])


def podium(at):
    return node("Podium", rect((960, 380), (0, 380)), [], [podium_logo(n, f"{at}/Logo{n}") for n in (1, 2, 3)])


def filled(name, size, colour, pos=(0, 0), fill=0):
    return node(name, rect(size, pos), [{"type": "Image", "fields": {
        "color": colour, "raycastTarget": False, "type": 2, "fillMethod": 0, "fillAmount": fill}}])


def tip(at):
    return node("Tip", rect((10, 10), (0, 0)), [{"type": "UITooltipChild", "fields": {
        "label": at + "/Content/Label", "content": at + "/Content", "background": at + "/Content",
        "arrowBottom": at + "/Content/ArrowBottom"}}], [
        node("Content", rect((460, 110)), [image(rgba(0.2, 0.15, 0.1, 0.92))], [
            node("Label", rect((440, 100)), text("", 30, rgba(1, 0.95, 0.7))),
            node("ArrowBottom", rect((30, 20), (0, -64)), [image(rgba(0.2, 0.15, 0.1, 0.92))], active=False)])],
        active=False)


# ---------------------------------------------------------------- "Division Donation"

def donation_cell(at):
    return node("Cell", rect((560, 330)), [
        {"type": "UIDivisionDonationSlot", "fields": {
            "inventorySlot": at + "Slot", "title": at + "Title", "desc": at + "Desc", "quantity": at + "Quantity"}},
    ], [
        {**slot_template(at + "Slot/"), "name": "Slot", "transform": rect((170, 170), (0, 60))},
        node("Title", rect((520, 56), (0, -60)), text("", 38, INK)),
        node("Desc", rect((520, 60), (0, -112)), text("", 28, rgba(0.35, 0.28, 0.2))),
        node("Quantity", rect((200, 50), (170, 120)), text("", 34, INK)),
    ], active=False)


def donation_popup():
    p = "Panel/"
    cell_at = p + "Carousel/Content/Cell/"
    donate = button("Donate", (0, -560), (420, 120), "div_btn_donate", ".", "UIDivisionDonation", "TurnInButtonDown",
                    rgba(0.3, 0.6, 0.3))
    donate["components"][1]["fields"]["onClick"] = []
    donate["components"].append({"type": "ButtonEventExtensionTrigger", "fields": {
        "onClickDownCalls": [{"target": ".", "component": "UIDivisionDonation", "method": "TurnInButtonDown"}],
        "onClickUpCalls": [{"target": ".", "component": "UIDivisionDonation", "method": "TurnInButtonUp"}]}})
    carousel = node("Carousel", rect((560, 340), (0, -200)), [
        {"type": "Mask", "fields": {}},
        {"type": "ScrollRect", "fields": {"content": p + "Carousel/Content", "horizontal": True, "vertical": False,
                                          "movementType": 1, "elasticity": 0.1}},
        {"type": "ButtonEventExtensionTrigger", "fields": {
            "onClickDownCalls": [{"target": ".", "component": "UIDivisionDonation", "method": "OnStartScroll"}],
            "onClickUpCalls": [{"target": ".", "component": "UIDivisionDonation", "method": "OnStopScroll"}]}}], [
        node("Content", {**rect((560 * 5, 340)), "pivot": {"x": 0, "y": 0.5}, "anchoredPosition": {"x": -280, "y": 0}},
             [{"type": "HorizontalLayoutGroup", "fields": {"spacing": 0, "childControlWidth": False,
                                                           "childControlHeight": False}}],
             [donation_cell(cell_at)])])
    children = [
        node("DivisionIcon", rect((130, 130), (-380, 690)), [image(rgba(1, 1, 1))]),
        node("Title", rect((560, 90), (0, 700)), text("", 60, INK)),
        node("Season", rect((560, 56), (0, 630)), text("", 38, INK)),
        node("Time", rect((560, 56), (0, 630)), text("", 38, rgba(0.25, 0.18, 0.12, 0))),
        podium(p + "Podium"),
        node("DonateIcon", rect((70, 70), (-260, 150)), [image(rgba(1, 1, 1))]),
        node("Credit", rect((320, 70), (-60, 150)), text("0", 48, INK)),
        node("Ranking", rect((300, 60), (260, 150)), text("", 36, INK)),
        node("RankBar", rect((760, 44), (0, 60)), [], [
            filled("Back", (760, 44), rgba(0.3, 0.3, 0.3), fill=1),
            filled("Current1", (760, 44), rgba(0.7, 0.7, 0.7)),
            filled("Current2", (760, 44), rgba(0.6, 0.6, 0.6)),
            filled("Bar1", (760, 44), rgba(1, 1, 1)),
            filled("Bar2", (760, 44), rgba(1, 1, 1))]),
        carousel,
        button("Left", (-350, -200), (90, 140), None, ".", "UIDivisionDonation", "OnBtn_Left", rgba(0.55, 0.4, 0.25)),
        button("Right", (350, -200), (90, 140), None, ".", "UIDivisionDonation", "OnBtn_Right", rgba(0.55, 0.4, 0.25)),
        node("Dots", rect((300, 30), (0, -400)), [{"type": "HorizontalLayoutGroup", "fields": {
            "spacing": 20, "childAlignment": 4, "childControlWidth": False, "childControlHeight": False}}], [
            node("Dot", rect((22, 22)), [image(rgba(0.5, 0.42, 0.35), DIV + "dot")])]),
        node("DotSelected", rect((28, 28), (0, -400)), [image(rgba(0.95, 0.75, 0.3), DIV + "dot")]),
        donate,
        button("Leaderboard", (-230, -700), (420, 90), "div_leaderboard_title", ".", "UIDivisionDonation",
               "LeaderboardButtonClicked", rgba(0.26, 0.5, 0.78)),
        button("Close", (270, -700), (300, 90), "btn_close", ".", "UIDivisionDonation", "OnBtn_Close",
               rgba(0.6, 0.35, 0.3)),
        tip(p + "Tip"),
    ]
    fields = {
        "titleLabel": p + "Title", "percentageLabel": p + "Credit", "seasonLabel": p + "Season",
        "timeLabel": p + "Time", "rankingLabel": p + "Ranking", "leftBtn": p + "Left", "rightBtn": p + "Right",
        "upgradeBtn": p + "Donate", "blocker": "Blocker", "currentBar1": p + "RankBar/Current1",
        "currentBar2": p + "RankBar/Current2", "bar1": p + "RankBar/Bar1", "bar2": p + "RankBar/Bar2",
        "rankBackgroundBar": p + "RankBar/Back", "divisionIcon": p + "DivisionIcon",
        "divisionDonateIcon": p + "DonateIcon",
        "divisionLogos": [p + f"Podium/Logo{n}" for n in (1, 2, 3)],
        "divisionColorCodes": colours(0.35), "divisionBar1ColorCodes": colours(1.0),
        "divisionBar2ColorCodes": colours(1.25), "divisionBackBar1ColorCodes": colours(0.7, 0.8),
        "divisionBackBar2ColorCodes": colours(0.85, 0.8), "materialSelection": cell_at[:-1],
        "scrollView": p + "Carousel", "slidingDotParent": p + "Dots", "slidingDot": p + "Dots/Dot",
        "slidingDotSelected": p + "DotSelected", "tooltip": p + "Tip", "realTimeUpdate": True,
        "timerThreshold": 30,
    }
    for b in children:
        if b["name"] in ("Left", "Right", "Close", "Leaderboard"):
            b["components"][1]["fields"]["onClick"][0]["target"] = "."
    root = popup_root("Division Donation", "UIDivisionDonation", fields, children, panel_size=(960, 1560))
    root["children"].append(node("Blocker", rect((0, 0), (0, 0), True), [image(rgba(0, 0, 0, 0), ray=True)]))
    return root


# ---------------------------------------------------------------- "Division Reward" and its list

def reward_popup():
    p = "Panel/"
    children = [
        node("Banner", rect((640, 110), (0, 700)), [image(rgba(0.85, 0.3, 0.25)), flag_animator()], [
            node("Label", rect((600, 90)), text("", 50, loc="div_reward_title"))]),
        node("DivisionIcon", rect((130, 130), (-380, 560)), [image(rgba(1, 1, 1))]),
        node("Name", rect((560, 80), (0, 580)), text("", 56, INK)),
        node("Season", rect((560, 56), (0, 520)), text("", 38, INK)),
        podium(p + "Podium"),
        node("Bars", rect((760, 44), (0, 130)), [], [
            filled("Back", (760, 44), rgba(0.3, 0.3, 0.3), fill=1),
            filled("Bar1", (760, 44), rgba(1, 1, 1), fill=1),
            filled("Bar2", (760, 20), rgba(1, 1, 1), fill=1)]),
        node("DonateIcon", rect((70, 70), (-260, 50)), [image(rgba(1, 1, 1))]),
        node("Credit", rect((320, 70), (-60, 50)), text("0", 48, INK)),
        node("Ranking", rect((300, 60), (260, 50)), text("", 36, INK)),
        node("Rewards", rect((820, 200), (0, -170)), [
            {"type": "HorizontalLayoutGroup", "fields": {"spacing": 20, "childAlignment": 4}},
            {"type": "UIItemCraftReq", "fields": {"container": p + "Rewards", "slotTemplate": p + "Rewards/Slot"}}],
             [{**slot_template(p + "Rewards/Slot/"), "name": "Slot", "transform": rect((170, 170)), "active": False}]),
        button("Claim", (0, -400), (400, 120), "div_btn_claim", ".", "UIDivisionReward", "ClaimButtonClicked",
               rgba(0.3, 0.6, 0.3)),
        button("List", (-260, -560), (340, 90), "div_btn_rewards", ".", "UIDivisionReward", "RewardListButtonClicked"),
        button("Close", (260, -560), (300, 90), "btn_close", ".", "UIDivisionReward", "CloseButtonClicked",
               rgba(0.6, 0.35, 0.3)),
        particle("Fireworks", rgba(1, 0.8, 0.3), duration=1.5, rate=120, speed=420, size=16, pos=(0, 300)),
    ]
    fields = {
        "itemCraftReq": p + "Rewards", "fireworksParticleSystem": p + "Fireworks", "bannerAnimator": p + "Banner",
        "bar1": p + "Bars/Bar1", "bar2": p + "Bars/Bar2", "rankBackgroundBar": p + "Bars/Back",
        "divisionIcon": p + "DivisionIcon", "claimButton": p + "Claim", "divisionNameLabel": p + "Name",
        "creditLabel": p + "Credit", "seasonLabel": p + "Season", "rankingLabel": p + "Ranking",
        "divisionLogos": [p + f"Podium/Logo{n}" for n in (1, 2, 3)], "divisionDonateIcon": p + "DonateIcon",
        "divisionColorCodes": colours(0.35), "divisionBar1ColorCodes": colours(1.0),
        "divisionBar2ColorCodes": colours(1.25),
    }
    for b in children:
        if b["name"] in ("Claim", "List", "Close"):
            b["components"][1]["fields"]["onClick"][0]["target"] = "."
    return popup_root("Division Reward", "UIDivisionReward", fields, children, panel_size=(960, 1560))


def reward_row(at):
    return node("Row", rect((880, 250)), [
        image(ROW_PANEL, ray=True),
        {"type": "UIDivisionRewardListSlot", "fields": {
            "title": at + "Title", "slotContainer": at + "Cells", "crownSprite": DIV + "crown"}}], [
        node("Title", rect((840, 56), (0, 90)), left_text("", 36, INK)),
        node("Cells", rect((860, 170), (0, -30)), [{"type": "HorizontalLayoutGroup", "fields": {
            "spacing": 8, "childAlignment": 4, "childControlWidth": False, "childControlHeight": False}}]),
    ], active=False)


def reward_list_popup():
    p = "Panel/"
    children = [
        node("Title", rect((700, 90), (0, 700)), text("", 56, INK, "div_reward_list_title")),
        scroll_list(p + "Scroll", (900, 1200), reward_row(p + "Scroll/Content/Row/")),
        button("Close", (0, -700), (300, 90), "btn_close", ".", "UIDivisionRewardList", "CloseButtonClicked",
               rgba(0.6, 0.35, 0.3)),
    ]
    children[-1]["components"][1]["fields"]["onClick"][0]["target"] = "."
    return popup_root("Division Reward List", "UIDivisionRewardList",
                      {"scrollView": p + "Scroll", "slotGO": p + "Scroll/Content/Row"}, children,
                      panel_size=(960, 1560))


# ---------------------------------------------------------------- "Division Quest"

def quest_slot(at):
    return node("Slot", rect((820, 220)), [
        image(rgba(0.98, 0.95, 0.88), ray=True),
        {"type": "UIDivisionQuestSlot", "fields": {
            "title": at + "Title", "viewButton": at + "Engage", "rankWord": at + "RankWord",
            "rankingWords": ["Assets/SCResources/" + DLV + "rank_word_%d" % i for i in range(3)],
            "skelAnim": at + "Figure"}},
    ], [
        skeleton_node("Figure", "", (150, 150), (-320, -70), "idle", "PopupOverlay", 2),
        node("Title", rect((480, 60), (40, 50)), text("", 40, INK)),
        node("RankWord", rect((120, 56), (-60, -40)), [image(rgba(1, 1, 1))]),
        button("Engage", (280, -40), (200, 90), "div_quest_btn_engage", at[:-1], "UIDivisionQuestSlot",
               "EngageButtonClicked", rgba(0.85, 0.45, 0.2)),
    ], active=False)


def quest_popup():
    p = "Panel/"
    root = popup_root("Division Quest", "UIDivisionQuest", {
        "scrollView": p + "Scroll", "content": p + "Scroll/Content/Slot", "shopConfirmation": "Confirmation",
        "animationBlocker": p + "AnimationBlocker", "bottomBox": p + "Bottom",
        "refreshButton": p + "Bottom/Refresh", "refreshButtonLabel": p + "Bottom/Refresh/Label",
        "blocker": "Blocker", "refreshThreshold": 360,
    }, [
        node("Title", rect((800, 110), (0, 690)), text("", 72, INK, "div_quest_title")),
        scroll_list(p + "Scroll", (860, 1150), quest_slot(p + "Scroll/Content/Slot/")),
        node("AnimationBlocker", rect((860, 1150)), [{"type": "CanvasGroup", "fields": {"alpha": 0}},
                                                    image(rgba(0.93, 0.88, 0.78), ray=True)], active=False),
        node("Bottom", rect((860, 120), (0, -660)), [], [
            button("Refresh", (-200, 0), (360, 100), None, ".", "UIDivisionQuest", "OnBtn_Refresh",
                   rgba(0.3, 0.65, 0.35))]),
        button("Close", (200, -660), (320, 100), "btn_close", ".", "UIDivisionQuest", "OnBtn_Close"),
    ])
    root["children"] += [
        node("Blocker", rect((0, 0), (0, 0), True), [image(rgba(0, 0, 0, 0), ray=True)], active=False),
        node("ConfirmDim", rect((0, 0), (0, 0), True), [
            {"type": "CanvasGroup", "fields": {"alpha": 0}}, image(rgba(0, 0, 0, 0.5), ray=True)], active=False),
        confirmation("UIDivisionQuest")]
    return root


# ---------------------------------------------------------------- scene

POPUPS = ("Internet Loader", "Division Selection", "Division Leaderboard", "Division Donation", "Division Reward",
          "Division Reward List", "Division Quest")

# The season reward table: rank bands with their stacks; the fourth stack is the winners' share.
REWARD_ROWS = [
    ("1", [("ITEM-26", 300), ("ITEM-10", 20000), ("ITEM-5", 3), ("ITEM-26", 150)]),
    ("2 - 10", [("ITEM-26", 200), ("ITEM-10", 12000), ("ITEM-5", 2), ("ITEM-26", 100)]),
    ("11 - 50", [("ITEM-26", 120), ("ITEM-10", 8000), ("ITEM-4", 2), ("ITEM-26", 60)]),
    ("51 - 200", [("ITEM-26", 60), ("ITEM-10", 4000), ("ITEM-3", 2), ("ITEM-26", 30)]),
    ("201", [("ITEM-26", 20), ("ITEM-10", 1500), ("ITEM-2", 1), ("ITEM-26", 10)]),
]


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
    client = find(scene, "DivisionController")
    for comp in client["components"]:
        if comp["type"] == "DivisionController" and "rewardListSlot" not in comp["fields"]:
            comp["fields"]["rewardListSlot"] = [
                {"title": title, "simpleItems": [{"id": i, "quantity": q} for i, q in stacks], "divisionRewardIndex": 3}
                for title, stacks in REWARD_ROWS]
            changed = True
    manager = find(scene, "PopupManager")
    for comp in manager["components"]:
        keys = comp.get("fields", {}).get("popupKeys")
        if keys is None:
            continue
        for name in POPUPS:
            key = f"Assets/SCResources/Prefabs/UI/Popups/{name}.template"
            if key not in keys:
                keys.append(key)
                changed = True
    if changed:
        with open(SCENE, "w", encoding="utf-8") as f:
            json.dump(scene, f, ensure_ascii=False, indent=2)
            f.write("\n")


def delivery_previews():
    """The division quest board's enemy previews, one per first enemy of the delivery stages."""
    for enemy in ("Slime",):
        with open(os.path.join(BUNDLE, "Prefabs", "Enemy", "Pompon", enemy + ".template"), encoding="utf-8") as f:
            write_template(f"Prefabs/Enemy/DeliveryQuest/{enemy}.template", json.load(f))


def main():
    draw()
    delivery_previews()
    write_template("Prefabs/UI/Popups/Internet Loader.template", loader_popup())
    write_template("Prefabs/UI/Popups/Division Selection.template", selection_popup())
    write_template("Prefabs/UI/Popups/Division Leaderboard.template", leaderboard_popup())
    write_template("Prefabs/UI/Popups/Division Donation.template", donation_popup())
    write_template("Prefabs/UI/Popups/Division Reward.template", reward_popup())
    write_template("Prefabs/UI/Popups/Division Reward List.template", reward_list_popup())
    write_template("Prefabs/UI/Popups/Division Quest.template", quest_popup())
    update_scene()


if __name__ == "__main__":
    main()
