#!/usr/bin/env python3
"""Draws the blacksmith's and the alchemist's pictures and writes their templates: the gem badge
sprites and particles, the upgrade stars and boards, the unknown-perk icon, the set-row frames,
the experience bars, and the popups "Blacksmith" (with its tier chooser) and "Alchemy" (with the
potion selection), and the plain item cell "Inventory Slot" the set rows are made of.
Run from the repository root after tools/make_items_ui.py: python3 tools/make_items3_ui.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_items_ui import (BUNDLE, UI, button, canvas, disc, image, node, particle, popup_root, rect,  # noqa: E402
                           rgba, rounded, save_png, shape, slot_template, text, write_template)

GEMS = {"common": (170, 190, 200, 255), "epic": (180, 90, 230, 255), "rare": (70, 130, 240, 255),
        "legendary": (245, 175, 40, 255)}


def gem(colour):
    s = 64
    px = canvas(s, s)
    shape(px, lambda x, y: abs(x - 32) / 26 + abs(y - 34) / 30 <= 1, colour)
    light = tuple(min(255, c + 70) for c in colour[:3]) + (255,)
    shape(px, lambda x, y: abs(x - 26) / 9 + abs(y - 24) / 10 <= 1, light)
    return s, s, px


def star():
    s = 80
    px = canvas(s, s)
    import math
    pts = [(40 + (34 if i % 2 == 0 else 14) * math.cos(math.pi / 2 + i * math.pi / 5),
            42 - (34 if i % 2 == 0 else 14) * math.sin(math.pi / 2 + i * math.pi / 5)) for i in range(10)]

    def inside(x, y):
        hit = False
        for i in range(10):
            (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % 10]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit
    shape(px, inside, (250, 205, 60, 255))
    return s, s, px


def board(colour):
    w, h = 300, 45
    px = canvas(w, h)
    shape(px, rounded(150, 22, 148, 21, 18), colour)
    shape(px, rounded(150, 22, 140, 14, 12), tuple(min(255, c + 40) for c in colour[:3]) + (255,))
    return w, h, px


def unknown_perk():
    s = 96
    px = canvas(s, s)
    shape(px, disc(48, 48, 44), (200, 160, 50, 255))
    shape(px, disc(48, 48, 36), (120, 90, 40, 255))
    shape(px, lambda x, y: (x - 48) ** 2 + (y - 38) ** 2 <= 196 and not (x - 48) ** 2 + (y - 38) ** 2 <= 64
          and not (y > 38 and x < 48), (250, 230, 160, 255))
    shape(px, lambda x, y: 44 <= x <= 52 and 46 <= y <= 60, (250, 230, 160, 255))
    shape(px, disc(48, 70, 5), (250, 230, 160, 255))
    return s, s, px


def frame(colour):
    w, h = 200, 80
    px = canvas(w, h)
    outer, inner = rounded(100, 40, 98, 38, 14), rounded(100, 40, 90, 30, 9)
    shape(px, lambda x, y: outer(x, y) and not inner(x, y), colour)
    return w, h, px


def bar(colour):
    w, h = 200, 24
    px = canvas(w, h)
    shape(px, rounded(100, 12, 99, 11, 10), colour)
    return w, h, px


def bonus_icon(colour):
    s = 96
    px = canvas(s, s)
    shape(px, lambda x, y: abs(x - 48) + abs(y - 48) <= 42, colour)
    shape(px, disc(48, 48, 16), (255, 250, 230, 255))
    return s, s, px


def heal_icon():
    """A red heart with a white cross: what a potion heals."""
    s = 64
    px = canvas(s, s)

    def heart(scale):
        def inside(x, y):
            u, v = (x - 32) / scale, -(y - 35) / scale
            return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
        return inside
    shape(px, heart(25), (120, 30, 36, 255))
    shape(px, heart(21), (222, 64, 60, 255))
    shape(px, lambda x, y: (x - 25) ** 2 + (y - 24) ** 2 <= 20, (250, 150, 140, 255))
    shape(px, lambda x, y: (abs(x - 32) <= 3 and abs(y - 34) <= 10) or (abs(x - 32) <= 10 and abs(y - 34) <= 3),
          (255, 250, 240, 255))
    return s, s, px


def cooldown_icon():
    """A blue hourglass with gold sand: how soon a potion can be drunk again."""
    s = 64
    px = canvas(s, s)

    def glass(grow):
        return lambda x, y: 12 <= y <= 52 and abs(x - 32) <= 15 * abs(y - 32) / 20 + 2 + grow
    shape(px, glass(3), (40, 62, 120, 255))
    shape(px, glass(0), (205, 228, 250, 255))
    shape(px, lambda x, y: 20 <= y <= 29 and glass(-2)(x, y), (240, 190, 70, 255))
    shape(px, lambda x, y: 43 <= y <= 51 and glass(-2)(x, y), (240, 190, 70, 255))
    shape(px, lambda x, y: abs(x - 32) <= 1.2 and 30 <= y <= 44, (240, 190, 70, 255))
    for cy in (9, 55):
        shape(px, rounded(32, cy, 21, 5, 3), (70, 100, 180, 255))
    return s, s, px


def effect_icon():
    """A green four-pointed sparkle, shown until the potion's own effect icon is set."""
    s = 64
    px = canvas(s, s)

    def sparkle(r):
        return lambda x, y: abs(x - 32) ** 0.5 + abs(y - 32) ** 0.5 <= r ** 0.5
    shape(px, sparkle(30), (40, 110, 50, 255))
    shape(px, sparkle(25), (90, 190, 90, 255))
    shape(px, disc(32, 32, 6), (220, 250, 200, 255))
    return s, s, px


def carousel_arrow(pointing):
    """A rounded wooden tab with a cream chevron, pointing left (-1) or right (+1)."""
    w, h = 90, 140
    px = canvas(w, h)
    shape(px, rounded(45, 70, 44, 69, 20), (96, 68, 42, 255))
    shape(px, rounded(45, 67, 38, 61, 16), (150, 108, 68, 255))
    tip, back = 45 + 13 * pointing, 45 - 11 * pointing

    def near(x, y):
        for (x1, y1), (x2, y2) in (((back, 42), (tip, 67)), ((tip, 67), (back, 92))):
            dx, dy = x2 - x1, y2 - y1
            t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
            if (x - x1 - t * dx) ** 2 + (y - y1 - t * dy) ** 2 <= 49:
                return True
        return False
    shape(px, near, (252, 242, 222, 255))
    return w, h, px


def count_plate():
    w, h = 110, 50
    px = canvas(w, h)
    shape(px, rounded(55, 25, 54, 24, 20), (255, 255, 255, 255))
    return w, h, px


def save_at(rel, picture):
    w, h, px = picture
    from png_writer import write_png
    path = os.path.join(BUNDLE, rel + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, w, h, px)


def gem_particle(rank, colour):
    r, g, b, _ = colour
    return {"name": "glowing gem_" + rank, "layer": 5, "transform": rect((10, 10)),
            "components": [{"type": "ParticleSystem", "fields": {
                "duration": 1.0, "loop": True, "playOnAwake": False,
                "startColor": rgba(r / 255, g / 255, b / 255, 0.9), "startLifetimeMin": 0.4,
                "startLifetimeMax": 0.8, "startSpeed": 30, "startSize": 8, "maxParticles": 30,
                "rateOverTime": 12}}]}


# ---------------------------------------------------------------- the blacksmith

def set_row():
    at = "Panel/Scroll/Content/Row/"
    return node("Row", rect((820, 300)), [
        image(rgba(0.97, 0.93, 0.85)),
        {"type": "UIBlacksmithSet", "fields": {
            "title": at + "Title", "detail": at + "Detail", "gem": at + "Gem", "lockedFrame": at + "Frame",
            "avaiFrame": UI + "set_frame_lit", "unavaiFrame": UI + "set_frame_dim", "slotContainer": at + "Cells",
            "fullSetEffect": at + "FullSet", "slotSpacing": 190}}], [
        node("Frame", rect((820, 300)), [image(rgba(1, 1, 1), "set_frame_dim")]),
        node("Gem", rect((48, 48), (-370, 110)), [image(rgba(1, 1, 1, 0))]),
        node("Title", rect((700, 60), (0, 110)), text("", 44, rgba(0.25, 0.18, 0.12))),
        node("Detail", rect((760, 50), (0, 60)), text("", 32, rgba(0.6, 0.6, 0.6))),
        node("Cells", rect((780, 190), (0, -50))),
        particle("FullSet", rgba(1, 0.85, 0.3), loop=True, rate=16, speed=40, active=False),
    ], active=False)


def blacksmith_popup():
    root = popup_root("Blacksmith", "UIBlacksmithController", {
        "setContainer": "Panel/Scroll/Content", "setTemplate": "Panel/Scroll/Content/Row",
        "scrollRect": "Panel/Scroll", "scrollSnap": "Panel/Scroll", "btnTier": "Panel/Tier",
        "btnTierLabel": "Panel/Tier/Label", "btnClose": "Panel/Close", "UI_TIER": "TierChooser",
        "tutBlocker": "TutBlocker", "rowHeight": 320,
    }, [
        node("Title", rect((800, 110), (0, 690)), text("", 72, rgba(0.25, 0.18, 0.12), "blacksmith_title")),
        node("Scroll", rect((840, 1200), (0, 0)), [
            image(rgba(0.8, 0.72, 0.6), ray=True), {"type": "Mask", "fields": {}},
            {"type": "ScrollRect", "fields": {"content": "Panel/Scroll/Content", "horizontal": False,
                                              "vertical": True, "movementType": 1, "elasticity": 0.1}},
            {"type": "ScrollViewSnap", "fields": {}}], [
            node("Content", {**rect((840, 1200), (0, 600)), "pivot": {"x": 0.5, "y": 1}}, [], [set_row()])]),
        button("Tier", (-200, -680), (340, 100), None, ".", "UIBlacksmithController", "OnBtn_Tier",
               rgba(0.55, 0.4, 0.25)),
        button("Close", (200, -680), (340, 100), "btn_close", ".", "UIBlacksmithController", "OnBtn_Close"),
    ])
    tiers = [button(f"Tier{i}", (0, 240 - 160 * i), (420, 120), None, "TierChooser", "UIBlacksmithTier",
                    "OnBtn_Tier") for i in range(4)]
    for i, b in enumerate(tiers):
        b["components"][1]["fields"]["onClick"][0]["argument"] = i + 1
        b["children"][0]["components"][0]["fields"]["text"] = f"TIER {i + 1}"
    root["children"] += [
        node("TutBlocker", rect((0, 0), (0, 0), True), [image(rgba(0, 0, 0, 0), ray=True)], active=False),
        node("TierChooser", rect((0, 0), (0, 0), True), [
            {"type": "UIBlacksmithTier", "fields": {"tierBtns": [f"TierChooser/Panel/Tier{i}" for i in range(4)],
                                                   "container": "TierChooser/Panel"}}], [
            node("Blocker", rect((0, 0), (0, 0), True), [
                image(rgba(0, 0, 0, 0.5), ray=True),
                {"type": "Button", "fields": {"interactable": True, "onClick": [
                    {"target": "TierChooser", "component": "UIBlacksmithTier", "method": "OnBtn_Blocker"}]}}]),
            node("Panel", rect((520, 720)), [image(rgba(0.93, 0.88, 0.78), ray=True)], tiers)], active=False),
    ]
    return root


# ---------------------------------------------------------------- the alchemist

def wrapped(comps):
    """A sentence wraps inside its box instead of shrinking to one line."""
    comps[0]["fields"]["horizontalOverflow"] = 0
    return comps


def material_card():
    at = "Panel/Upgrade/Carousel/Content/Card/"
    return node("Card", rect((520, 380)), [
        image(rgba(0.97, 0.93, 0.85)),
        {"type": "UIPotionMaterial", "fields": {
            "icon": at + "Icon", "title": at + "Title", "desc": at + "Desc", "quantity": at + "Quantity",
            "successRateBar": at + "Bar/Fill", "successRateBarInstant": at + "Bar/Under",
            "levelUpEffect": at + "LevelUp",
            "barSprites": [UI + "bar_healing", UI + "bar_cooldown", UI + "bar_effect"]}}], [
        node("Icon", rect((150, 150), (-150, 60)), [image(rgba(1, 1, 1))]),
        node("Title", rect((300, 60), (90, 110)), text("", 36, rgba(0.25, 0.18, 0.12))),
        node("Desc", rect((300, 110), (90, 30)), wrapped(text("", 28, rgba(0.35, 0.3, 0.25)))),
        node("CountPlate", rect((110, 50), (-150, -40)), [image(rgba(0.25, 0.18, 0.12, 0.85), "count_plate")]),
        node("Quantity", rect((150, 50), (-150, -40)), text("", 34)),
        node("Bar", rect((440, 30), (0, -130)), [image(rgba(0.3, 0.25, 0.2))], [
            node("Under", rect((440, 30)), [{"type": "Image", "fields": {
                "color": rgba(1, 1, 1, 0.5), "sprite": UI + "bar_healing", "imageType": 3, "fillMethod": 0,
                "fillAmount": 0, "raycastTarget": False}}]),
            node("Fill", rect((440, 30)), [{"type": "Image", "fields": {
                "color": rgba(1, 1, 1), "sprite": UI + "bar_healing", "imageType": 3, "fillMethod": 0,
                "fillAmount": 0, "raycastTarget": False}}])]),
        particle("LevelUp", rgba(1, 0.9, 0.5), rate=80, speed=200),
    ], active=False)


def stat_frame(name, pos, label_path, icon):
    return node(name, rect((240, 130), pos), [image(rgba(1, 1, 1), "stat_frame_dim")], [
        node("Icon", rect((60, 60), (0, 26)), [image(rgba(1, 1, 1), icon)]),
        node(label_path, rect((220, 56), (0, -32)), text("", 38, rgba(0.25, 0.18, 0.12)))])


def arrow_button(name, pos, pointing, method):
    b = button(name, pos, (90, 140), None, ".", "UIPotionUpgrade", method, rgba(1, 1, 1))
    b["components"][0]["fields"]["sprite"] = UI + ("carousel_next" if pointing > 0 else "carousel_prev")
    b["components"][2]["fields"]["downColor"] = rgba(0.7, 0.7, 0.7)
    return b


def change_tip(name, pos):
    return node(name, rect((10, 10), pos), [{"type": "UITooltipChild", "fields": {
        "label": f"Panel/Upgrade/Card/{name}/Content/Label", "content": f"Panel/Upgrade/Card/{name}/Content",
        "background": f"Panel/Upgrade/Card/{name}/Content"}}], [
        node("Content", rect((200, 70)), [image(rgba(0.2, 0.15, 0.1, 0.9))], [
            node("Label", rect((190, 60)), text("", 32, rgba(1, 0.95, 0.6)))])])


def alchemy_popup():
    up = "Panel/Upgrade/"
    pools = {}
    children_pools = []
    for pool, colour in [("healingReds", rgba(1, 0.35, 0.3)), ("cooldownBlues", rgba(0.35, 0.6, 1)),
                         ("effectGreens", rgba(0.4, 0.9, 0.4)), ("potionUpgrades", rgba(1, 0.9, 0.5)),
                         ("potionUpgradesCritical", rgba(1, 0.6, 1)), ("failedSmokes", rgba(0.7, 0.7, 0.7)),
                         ("downgradeBlues", rgba(0.5, 0.7, 1))]:
        names = [f"{pool}{i}" for i in range(2)]
        pools[pool] = [up + "Fx/" + n for n in names]
        children_pools += [particle(n, colour, pos=(0, 360)) for n in names]
    fields = {
        "title": up + "Card/Title", "icon": up + "Card/Icon", "healingText": up + "Card/potion_stats_red/Value",
        "cooldownText": up + "Card/potion_stats_blue/Value", "effectText": up + "Card/potion_stats_green/Value",
        "effectIcon": up + "Card/potion_stats_green/Icon", "healingFrame": up + "Card/potion_stats_red",
        "cooldownFrame": up + "Card/potion_stats_blue", "effectFrame": up + "Card/potion_stats_green",
        "frame": UI + "stat_frame_lit", "frameBW": UI + "stat_frame_dim",
        "matTemplate": up + "Carousel/Content/Card", "matContainer": up + "Carousel/Content",
        "scrollRect": up + "Carousel", "matSpacing": 40,
        "leftBtn": up + "Left", "rightBtn": up + "Right", "selectBtn": up + "Select", "upgradeBtn": up + "Infuse",
        "closeBtn": up + "Close", "slidingDot": up + "Dots/Dot", "slidingDotSelected": up + "Dots/Selected",
        "slidingDotDist": 44, "tooltip": up + "Card/StatTip", "healTooltip": up + "Card/HealTip",
        "cooldownTooltip": up + "Card/CooldownTip", "effectTooltip": up + "Card/EffectTip", **pools,
    }
    infuse = button("Infuse", (0, -470), (420, 120), "alchemy_infuse_button", ".", "UIPotionUpgrade", "OnBtn_Close",
                    rgba(0.45, 0.3, 0.7))
    infuse["components"][1]["fields"]["onClick"] = []
    infuse["components"].append({"type": "ButtonEventExtensionTrigger", "fields": {
        "onClickDownCalls": [{"target": "Panel/Upgrade", "component": "UIPotionUpgrade", "method": "InfuseButtonDown"}],
        "onClickUpCalls": [{"target": "Panel/Upgrade", "component": "UIPotionUpgrade", "method": "InfuseButtonUp"}]}})
    cells = [{**slot_template(f"Panel/Select/Cells/Potion{i}/"), "name": f"Potion{i}",
              "transform": rect((190, 190), (-200 + 200 * i, 0))} for i in range(3)]
    select = node("Select", rect((760, 520), (0, -200)), [
        image(rgba(0.93, 0.88, 0.78), ray=True),
        {"type": "UIPotionSelect", "fields": {"dim": "Panel/SelectDim",
                                              "potionButtons": [f"Panel/Select/Cells/Potion{i}" for i in range(3)]}}], [
        node("Title", rect((700, 80), (0, 200)), text("", 50, rgba(0.25, 0.18, 0.12), "alchemy_select_title")),
        node("Cells", rect((700, 200), (0, 20)), [], cells),
        button("Close", (0, -190), (300, 90), "btn_close", ".", "UIPotionUpgrade", "SelectCloseButtonClicked")],
        active=False)
    for b in [select["children"][2]]:
        b["components"][1]["fields"]["onClick"][0]["target"] = "Panel/Upgrade"
    upgrade = node("Upgrade", rect((900, 1500)), [{"type": "UIPotionUpgrade", "fields": fields}], [
        node("Card", rect((840, 560), (0, 380)), [image(rgba(0.97, 0.93, 0.85))], [
            node("Title", rect((760, 80), (0, 230)), text("", 54, rgba(0.25, 0.18, 0.12))),
            node("Icon", rect((200, 200), (0, 80)), [image(rgba(1, 1, 1))]),
            stat_frame("potion_stats_red", (-270, -140), "Value", "potion_stat_heal"),
            stat_frame("potion_stats_blue", (0, -140), "Value", "potion_stat_cooldown"),
            stat_frame("potion_stats_green", (270, -140), "Value", "potion_stat_effect"),
            change_tip("HealTip", (-270, -40)), change_tip("CooldownTip", (0, -40)),
            change_tip("EffectTip", (270, -40)), change_tip("StatTip", (0, 0))]),
        node("Carousel", rect((520, 400), (0, -110)), [
            {"type": "Mask", "fields": {}},
            {"type": "ScrollRect", "fields": {"content": up + "Carousel/Content", "horizontal": True,
                                              "vertical": False, "movementType": 1, "elasticity": 0.1}}], [
            node("Content", {**rect((520, 400)), "pivot": {"x": 0, "y": 0.5}, "anchoredPosition": {"x": -260, "y": 0}},
                 [], [material_card()])]),
        arrow_button("Left", (-350, -110), -1, "OnBtn_Left"),
        arrow_button("Right", (350, -110), 1, "OnBtn_Right"),
        node("Dots", rect((400, 30), (0, -335)), [], [
            node("Dot", rect((22, 22)), [image(rgba(0.5, 0.42, 0.35), "dot")]),
            node("Selected", rect((28, 28)), [image(rgba(0.95, 0.75, 0.3), "dot")])]),
        infuse,
        button("Select", (-260, -630), (300, 100), "alchemy_select_button", ".", "UIPotionUpgrade", "OnBtn_Select",
               rgba(0.55, 0.4, 0.25)),
        button("Close", (260, -630), (300, 100), "btn_close", ".", "UIPotionUpgrade", "OnBtn_Close"),
        node("Fx", rect((10, 10)), [], children_pools),
    ])
    root = popup_root("Alchemy", "UIPotionUpgradeHandler", {
        "POTION_SELECT": "Panel/Select", "POTION_UPGRADE": "Panel/Upgrade", "luckyMaterial": "Panel/Lucky",
        "luckyNormalPath": "Sprites/ItemsUI/lucky_normal",
    }, [node("Lucky", rect((160, 80), (330, 690)), [image(rgba(1, 1, 1), "lucky_normal")]), upgrade], panel_size=(900, 1500))
    panel = root["children"][1]
    panel["children"].append(node("SelectDim", rect((900, 1500)), [image(rgba(0, 0, 0, 0.6), ray=True)], active=False))
    panel["children"].append(select)
    return root


def lucky():
    w, h = 160, 80
    px = canvas(w, h)
    shape(px, rounded(80, 40, 78, 38, 16), (60, 160, 80, 255))
    for i in range(3):
        shape(px, disc(40 + 40 * i, 40, 14), (250, 230, 120, 255))
    return w, h, px


def inset_button_labels(tree):
    """Keeps each button's label clear of the button's edges (longer translations fit inside)."""
    if any(c["type"] == "Button" for c in tree.get("components", [])):
        for child in tree.get("children", []):
            if child["name"] == "Label" and "anchorMin" in child["transform"]:
                child["transform"]["sizeDelta"]["x"] = -30
    for child in tree.get("children", []):
        inset_button_labels(child)
    return tree


def main():
    for rank, colour in GEMS.items():
        save_png("gem_" + rank, gem(colour))
        write_template(f"Prefabs/Particles/Gem/glowing gem_{rank}.template", gem_particle(rank, colour))
    save_png("star", star())
    save_png("star_board_gold", board((230, 180, 50, 255)))
    save_png("star_board_grey", board((130, 130, 130, 255)))
    save_at("Sprites/UI/Perks/Gold/unknown_perk_icon", unknown_perk())
    save_png("set_frame_lit", frame((240, 190, 60, 255)))
    save_png("set_frame_dim", frame((150, 140, 130, 255)))
    save_png("stat_frame_lit", frame((240, 190, 60, 255)))
    save_png("stat_frame_dim", frame((170, 160, 150, 255)))
    save_png("bar_healing", bar((220, 70, 60, 255)))
    save_png("bar_cooldown", bar((70, 120, 230, 255)))
    save_png("bar_effect", bar((80, 190, 90, 255)))
    dot = canvas(24, 24)
    shape(dot, disc(12, 12, 11), (255, 255, 255, 255))
    save_png("dot", (24, 24, dot))
    save_png("lucky_normal", lucky())
    save_png("potion_stat_heal", heal_icon())
    save_png("potion_stat_cooldown", cooldown_icon())
    save_png("potion_stat_effect", effect_icon())
    save_png("carousel_prev", carousel_arrow(-1))
    save_png("carousel_next", carousel_arrow(1))
    save_png("count_plate", count_plate())
    for name, colour in [("bonus_blade", (200, 90, 60, 255)), ("bonus_ward", (70, 140, 220, 255)),
                         ("bonus_cap", (120, 180, 90, 255))]:
        save_png(name, bonus_icon(colour))
    cell = slot_template()
    cell["name"] = "Inventory Slot"
    write_template("Prefabs/UI/Inventory Slot.template", cell)
    write_template("Prefabs/UI/Popups/Blacksmith.template", inset_button_labels(blacksmith_popup()))
    write_template("Prefabs/UI/Popups/Alchemy.template", inset_button_labels(alchemy_popup()))


if __name__ == "__main__":
    main()
