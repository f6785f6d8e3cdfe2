#!/usr/bin/env python3
"""Draws the memory pictures and writes the "Memories" and "Memories Unlocked" popups, puts one
bond box under the profile's bonds container and adds the memory manager and the two popups to the
main scene.

Pictures: one keepsake scene per memory of Data/MemorySettings, at Sprites/UI/Memories/<iconPath>.
Run from the repository root: python3 tools/make_memories_ui.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art_helpers import find  # noqa: E402
from make_items_ui import (BUNDLE, button, canvas, disc, image, node, particle, rect, rgba, rounded,  # noqa: E402
                           shape, text, write_template)
from make_items4_ui import bond_box  # noqa: E402
from png_writer import write_png  # noqa: E402

SCENE = os.path.join(BUNDLE, "MainSceneRoot", "MainSceneRoot.template")
SETTINGS = os.path.join(BUNDLE, "Data", "MemorySettings.json")
PROFILE = os.path.join(BUNDLE, "Prefabs/UI/Popups/Profile.template")
INK = rgba(0.25, 0.18, 0.12)
# sky, ground, the keepsake's colour
SCENES = {
    "mira_picnic": ((150, 200, 240), (110, 170, 90), (220, 80, 80)),
    "five_star_mira": ((40, 50, 100), (60, 90, 70), (250, 210, 90)),
    "hollows_eve_mira": ((60, 40, 80), (70, 60, 50), (240, 140, 40)),
    "fleur_posies": ((190, 220, 245), (120, 180, 100), (240, 150, 200)),
    "valentine_fleur": ((250, 210, 220), (150, 190, 120), (220, 50, 90)),
    "wintertide_fleur": ((200, 220, 240), (240, 245, 250), (90, 150, 220)),
}


def picture(sky, ground, keepsake):
    w = h = 512
    px = canvas(w, h)
    shape(px, rounded(256, 256, 250, 250, 30), sky + (255,))
    shape(px, lambda x, y: y > 330 + 20 * math.sin(x / 60.0) and rounded(256, 256, 250, 250, 30)(x, y),
          ground + (255,))
    shape(px, disc(400, 110, 50), (255, 245, 200, 255))
    # the keepsake: a heart-shaped token on the ground
    def heart(x, y):
        u = (x - 256) / 90.0
        v = (300 - y) / 80.0
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    shape(px, heart, keepsake + (255,))
    return w, h, px


def draw():
    with open(SETTINGS) as f:
        settings = json.load(f)
    for memory in settings["memoryLists"]:
        for item in memory["memoryItems"]:
            colours = SCENES.get(item["iconPath"], ((180, 180, 200), (120, 160, 110), (200, 90, 120)))
            w, h, px = picture(*colours)
            write_png(os.path.join(BUNDLE, "Sprites/UI/Memories", item["iconPath"] + ".png"), w, h, px)


def popup_shell(name, controller, fields, children):
    return {
        "name": name, "layer": 5, "transform": rect((0, 0), (0, 0), True),
        "components": [
            {"type": "CanvasGroup", "fields": {"alpha": 1}},
            {"type": "TweenAlpha", "fields": {"tweenInSpeed": 0.3, "tweenOutSpeed": 0.25, "maxAlpha": 1,
                                              "minAlpha": 0}},
            {"type": "PopupAnimation", "fields": {"escapeCloseActivation": True, "showAsOverlay": False}},
            {"type": controller, "fields": fields},
        ],
        "children": children,
    }


def memories_popup():
    slot = "Panel/SlotTemplate/"
    slot_node = node("SlotTemplate", rect((620, 620)), [
        image(rgba(0.98, 0.95, 0.88), ray=True),
        {"type": "Button", "fields": {"interactable": True, "onClick": [
            {"target": "Panel/SlotTemplate", "component": "UIMemorySlot", "method": "ButtonClicked"}]}},
        {"type": "UIMemorySlot", "fields": {"icon": slot + "Icon"}},
    ], [node("Icon", rect((580, 580)), [image(rgba(1, 1, 1))])], active=False)
    panel = node("Panel", rect((900, 1500)), [image(rgba(0.93, 0.88, 0.78), ray=True)], [
        node("Title", rect((800, 90), (0, 680)), text("", 60, INK, loc="memories_title")),
        node("Scroll", rect((840, 1260), (0, -20)), [
            image(rgba(0.86, 0.8, 0.7), ray=True), {"type": "Mask", "fields": {}},
            {"type": "ScrollRect", "fields": {"content": "Panel/Scroll/Content", "horizontal": False,
                                              "vertical": True, "movementType": 1, "elasticity": 0.1}},
        ], [node("Content", {**rect((840, 1300), (0, 630)), "pivot": {"x": 0.5, "y": 1}},
                 [{"type": "VerticalLayoutGroup", "fields": {"spacing": 24, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}}])]),
        slot_node,
        button("Close", (330, -690), (200, 90), "btn_close", "", "UIMemoriesController", "CloseButtonClicked",
               rgba(0.8, 0.3, 0.25)),
    ])
    return popup_shell("Memories", "UIMemoriesController",
                       {"scrollView": "Panel/Scroll", "content": "Panel/SlotTemplate"},
                       [node("Dim", rect((0, 0), (0, 0), True), [image(rgba(0, 0, 0, 0.55), ray=True)]), panel])


def unlocked_popup():
    top = node("Top", rect((900, 900), (0, 195)), [], [
        node("Frame", rect((700, 700), (0, 120)), [image(rgba(0.98, 0.95, 0.88))]),
        node("Picture", rect((640, 640), (0, 120)), [image(rgba(1, 1, 1))]),
        node("Title", rect((880, 90), (0, -300)), text("", 56, rgba(1, 0.96, 0.85))),
        particle("Sparkle", rgba(1, 0.9, 0.5), duration=1.2, rate=60, speed=260, size=16, pos=(0, 120)),
    ])
    bottom = node("Bottom", rect((900, 400), (0, -356)), [], [
        node("Date", rect((880, 70), (0, 60)), text("", 40, rgba(1, 0.96, 0.85))),
        button("Share", (-170, -80), (300, 110), "memories_share", "", "UIMemoriesUnlockedController",
               "ShareButtonClicked", rgba(0.3, 0.6, 0.4)),
        button("Close", (170, -80), (300, 110), "btn_close", "", "UIMemoriesUnlockedController",
               "CloseButtonClicked", rgba(0.8, 0.3, 0.25)),
    ])
    return popup_shell("Memories Unlocked", "UIMemoriesUnlockedController", {
        "blocker": "Blocker", "icon": "Card/Top/Picture", "titleLabel": "Card/Top/Title",
        "dateLabel": "Card/Bottom/Date", "topGO": "Card/Top", "bottomGO": "Card/Bottom",
        "particleSystem": "Card/Top/Sparkle",
    }, [
        node("Blocker", rect((0, 0), (0, 0), True), [image(rgba(0.05, 0.03, 0.12, 0.7), ray=True)]),
        node("Card", rect((900, 1500)), [], [top, bottom]),
    ])


def prefix_refs(n, at):
    """Makes a box's references start at the enclosing template's root."""
    for comp in n.get("components", []):
        fields = comp.get("fields", {})
        if comp["type"] == "UIBondBox":
            for k, v in list(fields.items()):
                if isinstance(v, str) and v:
                    fields[k] = at + v
                elif isinstance(v, list):
                    fields[k] = [at + x for x in v]
        for call in fields.get("onClick", []):
            if call.get("component") == "UIBondBox":
                call["target"] = at.rstrip("/")
    for c in n.get("children", []):
        prefix_refs(c, at)


def update_profile():
    with open(PROFILE) as f:
        t = json.load(f)
    bonds = find(t, "Bonds")
    bonds["components"][0]["fields"] = {"bondBoxContainer": "Panel/Bonds/Boxes"}
    boxes = find(bonds, "Boxes")
    box = bond_box()
    box["active"] = True
    prefix_refs(box, "Panel/Bonds/Boxes/BondBox/")
    boxes["children"] = [box]
    with open(PROFILE, "w") as f:
        f.write(json.dumps(t, indent=2, ensure_ascii=False) + "\n")


def update_scene():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    if not find(scene, "MemoryController"):
        at = scene["children"].index(find(scene, "DialogueList")) + 1
        scene["children"].insert(at, {"name": "MemoryController", "components": [
            {"type": "MemoryController", "fields": {"settingsAsset": "Data/MemorySettings"}}]})
    manager = find(scene, "PopupManager")
    for comp in manager["components"]:
        keys = comp.get("fields", {}).get("popupKeys")
        if keys is None:
            continue
        for name in ("Memories", "Memories Unlocked"):
            key = f"Assets/SCResources/Prefabs/UI/Popups/{name}.template"
            if key not in keys:
                keys.append(key)
    with open(SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main():
    draw()
    write_template("Prefabs/UI/Popups/Memories.template", memories_popup())
    write_template("Prefabs/UI/Popups/Memories Unlocked.template", unlocked_popup())
    update_profile()
    update_scene()


if __name__ == "__main__":
    main()
