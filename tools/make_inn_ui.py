#!/usr/bin/env python3
"""Draws the inn's, the promotion's and the thrown scroll's pictures and writes their content:
the popups "Innkeeper" and "Promotion", the thrown delivery scroll "Prefabs/Delivery/Scroll" with
its figure (skeleton "Skeletons/Delivery/thrown_scroll") and the item shine
"satchelier_fx/UI_particle/item_shine_scroll_item", the pet figure's sorting, and the two popups'
keys in the main scene.

Run from the repository root after tools/make_rank_ui.py: python3 tools/make_inn_ui.py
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

INN = "Assets/SCResources/Sprites/UI/Inn/"
SCENE = os.path.join(BUNDLE, "MainSceneRoot", "MainSceneRoot.template")
PET = os.path.join(BUNDLE, "Prefabs", "NPC", "pet_biscuit.template")
INK = rgba(0.25, 0.18, 0.12)


def save(rel, picture):
    w, h, px = picture
    path = os.path.join(BUNDLE, "Sprites", rel + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, w, h, px)


# ---------------------------------------------------------------- pictures

def bed():
    w, h = 128, 96
    px = canvas(w, h)
    shape(px, rounded(64, 62, 58, 22, 8), (150, 95, 60, 255))
    shape(px, rounded(64, 52, 54, 14, 6), (235, 225, 205, 255))
    shape(px, rounded(30, 40, 18, 10, 6), (250, 250, 245, 255))
    shape(px, rounded(78, 48, 34, 12, 5), (120, 150, 210, 255))
    return w, h, px


def hourglass():
    s = 96
    px = canvas(s, s)
    shape(px, rounded(48, 12, 30, 6, 3), (140, 90, 50, 255))
    shape(px, rounded(48, 84, 30, 6, 3), (140, 90, 50, 255))
    shape(px, lambda x, y: 18 <= y <= 78 and abs(x - 48) <= 4 + abs(y - 48) * 0.8, (210, 230, 245, 255))
    shape(px, lambda x, y: 56 <= y <= 78 and abs(x - 48) <= abs(y - 48) * 0.8, (230, 190, 90, 255))
    return s, s, px


def stew():
    s = 96
    px = canvas(s, s)
    shape(px, lambda x, y: (x - 48) ** 2 / 1600 + (y - 52) ** 2 / 900 <= 1 and y >= 50, (120, 80, 50, 255))
    shape(px, rounded(48, 50, 40, 6, 4), (200, 110, 60, 255))
    for cx in (36, 48, 60):
        shape(px, lambda x, y, cx=cx: abs(x - cx - 3 * ((y // 6) % 2)) <= 2 and 16 <= y <= 40, (240, 240, 240, 160))
    return s, s, px


def lantern():
    s = 160
    px = canvas(s, s)
    shape(px, rounded(80, 24, 30, 8, 4), (90, 70, 50, 255))
    shape(px, rounded(80, 86, 40, 54, 12), (245, 200, 90, 255))
    shape(px, disc(80, 86, 22), (255, 245, 200, 255))
    shape(px, rounded(80, 146, 36, 8, 4), (90, 70, 50, 255))
    return s, s, px


def scroll_paper():
    w, h = 90, 110
    px = canvas(w, h)
    shape(px, rounded(45, 55, 36, 46, 6), (245, 232, 200, 255))
    shape(px, rounded(45, 12, 42, 9, 8), (215, 190, 140, 255))
    shape(px, rounded(45, 98, 42, 9, 8), (215, 190, 140, 255))
    for y in (40, 55, 70):
        shape(px, rounded(45, y, 24, 2, 1), (170, 140, 100, 255))
    return w, h, px


def scroll_rolled():
    w, h = 90, 40
    px = canvas(w, h)
    shape(px, rounded(45, 20, 42, 16, 14), (225, 200, 150, 255))
    shape(px, disc(45, 20, 8), (180, 50, 50, 255))
    return w, h, px


def draw():
    save("UI/Inn/inn_bed", bed())
    save("UI/Inn/inn_hourglass", hourglass())
    save("UI/Inn/inn_stew", stew())
    save("UI/Inn/promotion_lantern", lantern())
    save("Delivery/thrown_scroll_open", scroll_paper())
    save("Delivery/thrown_scroll_rolled", scroll_rolled())


# ---------------------------------------------------------------- the thrown scroll

def scroll_skeleton():
    def spin(name, duration, turns, events=None):
        a = {"name": name, "duration": duration,
             "slots": [{"slot": "rolled", "attachment": [{"time": 0, "name": "rolled"}]},
                       {"slot": "open", "attachment": [{"time": 0, "name": None}]}],
             "bones": [{"bone": "body", "rotate": [{"time": 0, "angle": 0}, {"time": duration, "angle": -360 * turns}]}]}
        if events:
            a["events"] = events
        return a

    def unroll(name, duration, opening, events=None):
        first, last = ("rolled", "open") if opening else ("open", "rolled")
        a = {"name": name, "duration": duration,
             "slots": [{"slot": "rolled", "attachment": [{"time": 0, "name": "rolled" if first == "rolled" else None},
                                                         {"time": duration / 2, "name": "rolled" if last == "rolled" else None}]},
                       {"slot": "open", "attachment": [{"time": 0, "name": "open" if first == "open" else None},
                                                       {"time": duration / 2, "name": "open" if last == "open" else None}]}],
             "bones": [{"bone": "body", "scale": [{"time": 0, "x": 1, "y": 0.4 if opening else 1},
                                                  {"time": duration, "x": 1, "y": 1 if opening else 0.4}]}]}
        if events:
            a["events"] = events
        return a

    return {
        "name": "thrown_scroll", "size": [90, 110],
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
        "slots": [{"name": "rolled", "bone": "body", "attachment": "rolled"},
                  {"name": "open", "bone": "body"}],
        "skins": [{"name": "default", "attachments": [
            {"slot": "rolled", "name": "rolled", "image": "Sprites/Delivery/thrown_scroll_rolled", "size": [90, 40]},
            {"slot": "open", "name": "open", "image": "Sprites/Delivery/thrown_scroll_open", "size": [90, 110]}]}],
        "animations": [
            spin("scrollA_show_spin", 0.5, 2),
            unroll("scrollA_show", 0.6, True, [{"name": "show_item", "time": 0.4}]),
            unroll("scrollA_return", 0.5, False),
            spin("scrollA_return_spin", 0.5, 2),
        ],
    }


def shine(name, colour, rate, size):
    return {"name": name, "layer": 5, "transform": rect((10, 10)), "components": [
        {"type": "ParticleSystem", "fields": {
            "duration": 1.0, "loop": True, "playOnAwake": True, "startColor": colour, "startLifetimeMin": 0.4,
            "startLifetimeMax": 0.8, "startSpeed": 60, "startSize": size, "maxParticles": 40, "rateOverTime": rate}}]}


def scroll_template():
    figure = node("ScrollFigure", rect((90, 110)), [
        {"type": "SkeletonAnimation", "fields": {"skeletonData": "Skeletons/Delivery/thrown_scroll",
                                                 "animationName": "scrollA_show_spin", "loop": False}},
        {"type": "SkeletonRenderer", "fields": {"sortingLayerName": "UGUI", "sortingOrder": 1010}}],
        [shine("Glow", rgba(1, 0.9, 0.55, 0.8), 16, 10)], active=False)
    return {"name": "Scroll", "layer": 5, "transform": rect((10, 10)),
            "components": [{"type": "ThrowScrollContoller", "fields": {"scrollGO": "ScrollFigure"}}],
            "children": [figure]}


# ---------------------------------------------------------------- the "Innkeeper" popup

COIN = "Assets/SCResources/Sprites/Items/coin"
GEM = "Assets/SCResources/Sprites/Items/gem"


def inn_row(name, y, title_loc, icon, price_icon, btn_loc, method, colour):
    p = f"Panel/{name}/"
    return node(name, rect((820, 250), (0, y)), [image(rgba(0.97, 0.93, 0.85), ray=True)], [
        node("Icon", rect((130, 100), (-320, 20)), [image(rgba(1, 1, 1), INN + icon)]),
        node("Title", rect((520, 60), (40, 80)), text("", 40, INK, title_loc)),
        node("PriceIcon", rect((48, 48), (-200, -70)), [image(rgba(1, 1, 1), price_icon)]),
        node("Price", rect((260, 60), (-40, -70)), text("", 40, INK)),
        button("Buy", (270, -60), (250, 100), btn_loc, ".", "UIInnController", method, colour),
    ]), p


def innkeeper_popup():
    regen, rp = inn_row("Regen", 390, "innkeeper_regen_title", "inn_bed", COIN,
                        "innkeeper_btn_upgrade", "UpgradeRecoveryRateButtonClicked", rgba(0.3, 0.6, 0.3))
    regen["children"].insert(2, node("Now", rect((250, 50), (-120, 20)), text("", 32, rgba(0.4, 0.3, 0.2))))
    regen["children"].insert(3, node("Next", rect((250, 50), (150, 20)), text("", 32, rgba(0.2, 0.5, 0.2))))
    regen["components"].append({"type": "Animator", "fields": {"controller": {"name": "inn_upgrade", "parameters": [],
        "layers": [{"name": "Base", "defaultState": "idle",
                    "states": [{"name": "idle", "length": 1.0, "loop": True},
                               {"name": "innkeeper_upgrade_scale_anim", "length": 0.4, "loop": False}],
                    "transitions": []}]}}})
    reset, sp = inn_row("Reset", 110, "innkeeper_reset_title", "inn_hourglass", GEM,
                        "innkeeper_btn_reset", "ResetStatButtonClicked", rgba(0.26, 0.5, 0.78))
    heal, hp = inn_row("Heal", -170, "innkeeper_heal_title", "inn_stew", GEM,
                       "innkeeper_btn_heal", "RegenHpButtonClicked", rgba(0.75, 0.35, 0.3))
    fields = {"regenRateGemLabel": rp + "Price", "leftRegenLabel": rp + "Now", "rightRegenLabel": rp + "Next",
              "resetStatGemLabel": sp + "Price", "regenHpGemLabel": hp + "Price", "regenButton": rp + "Buy",
              "resetStatButton": sp + "Buy", "regenHpButton": hp + "Buy", "upgradeAnimation": "Panel/Regen"}
    children = [
        node("Title", rect((700, 90), (0, 590)), text("", 60, INK, "innkeeper_title")),
        regen, reset, heal,
        button("Close", (0, -480), (300, 100), "btn_close", ".", "UIInnController", "CloseButtonClicked"),
    ]
    return popup_root("Innkeeper", "UIInnController", fields, children, panel_size=(900, 1300))


# ---------------------------------------------------------------- the "Promotion" popup

def promotion_popup():
    children = [
        node("Title", rect((700, 90), (0, 400)), text("", 56, INK, "promotion_title")),
        node("Picture", rect((220, 220), (0, 190)), [image(rgba(1, 1, 1), INN + "promotion_lantern")]),
        node("Label", rect((720, 220), (0, -40)), text("", 38, INK)),
        button("Visit", (-170, -330), (300, 110), "promotion_btn_visit", ".", "UIPromotionController",
               "ButtonClicked", rgba(0.3, 0.6, 0.3)),
        button("Close", (170, -330), (300, 110), "btn_close", ".", "UIPromotionController", "CloseButtonClicked"),
    ]
    return popup_root("Promotion", "UIPromotionController", {"label": "Panel/Label"}, children,
                      panel_size=(860, 980))


# ---------------------------------------------------------------- scene and pet


def update_scene():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    manager = find(scene, "PopupManager")
    changed = False
    for comp in manager["components"]:
        keys = comp.get("fields", {}).get("popupKeys")
        if keys is None:
            continue
        for name in ("Innkeeper", "Promotion"):
            key = f"Assets/SCResources/Prefabs/UI/Popups/{name}.template"
            if key not in keys:
                keys.append(key)
                changed = True
    if changed:
        with open(SCENE, "w", encoding="utf-8") as f:
            json.dump(scene, f, ensure_ascii=False, indent=2)
            f.write("\n")


def update_pet():
    # The pet draws over the knight (1000) and the other NPCs (900).
    with open(PET, encoding="utf-8") as f:
        pet = json.load(f)
    for child in pet.get("children", []):
        for comp in child.get("components", []):
            if comp["type"] == "SkeletonRenderer":
                comp["fields"]["sortingOrder"] = 1005
    with open(PET, "w", encoding="utf-8") as f:
        json.dump(pet, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    draw()
    path = os.path.join(BUNDLE, "Skeletons", "Delivery", "thrown_scroll.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scroll_skeleton(), f, indent=1)
        f.write("\n")
    write_template("Prefabs/Delivery/Scroll.template", scroll_template())
    write_template("satchelier_fx/UI_particle/item_shine_scroll_item.template",
                   shine("item_shine_scroll_item", rgba(1, 0.95, 0.6), 30, 14))
    write_template("Prefabs/UI/Popups/Innkeeper.template", innkeeper_popup())
    write_template("Prefabs/UI/Popups/Promotion.template", promotion_popup())
    update_scene()
    update_pet()


if __name__ == "__main__":
    main()
