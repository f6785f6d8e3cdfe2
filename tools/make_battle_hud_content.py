#!/usr/bin/env python3
"""Puts the battle HUD's content into the main scene template: on the battle panel the auto-battle
button with its tooltip, the projectile warning, and the buff column; under the battle route the
attack-status pop-ups of every kind for both sides; the stat rows' icon colours and the plus
button's release trigger in the stat panel; and the visible parts of every enemy's health bar. Idempotent: objects it owns are replaced by name.

Run from the repository root after tools/make_battle_hud_art.py: python3 tools/make_battle_hud_content.py
"""
import copy
import json
import os

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
SCENE = os.path.join(BUNDLE, "MainSceneRoot", "MainSceneRoot.template")
STAT_PANEL = os.path.join(BUNDLE, "Prefabs", "UI", "Popups", "Stat Panel.template")
UI = "Assets/SCResources/Sprites/UI/Battle/"
HUD = "MainCanvas/BattleHUD"


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def save(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def child(node, name):
    for c in node.get("children", []):
        if c.get("name") == name:
            return c
    raise KeyError(name)


def find(node, path):
    for part in path.split("/"):
        node = child(node, part)
    return node


def put(parent, node):
    """Replaces the child of that name, or appends it."""
    kids = parent.setdefault("children", [])
    for i, c in enumerate(kids):
        if c.get("name") == node["name"]:
            kids[i] = node
            return
    kids.append(node)


def rect(size, pos, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": {"x": anchor[0], "y": anchor[1]},
            "anchorMax": {"x": anchor[0], "y": anchor[1]}, "sizeDelta": {"x": size[0], "y": size[1]},
            "anchoredPosition": {"x": pos[0], "y": pos[1]}}


def ui(name, size, pos, components=(), children=(), anchor=(0.5, 0.5), active=True):
    return {"name": name, "layer": 5, "active": active, "transform": rect(size, pos, anchor),
            "components": list(components), "children": list(children)}


def image(sprite, raycast=False, **extra):
    fields = {"color": {"r": 1, "g": 1, "b": 1, "a": 1}, "raycastTarget": raycast, "sprite": UI + sprite}
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def auto_button():
    return ui("AutoButton", (120, 120), (-100, -380), anchor=(1, 1), active=False, components=[
        image("btn_auto", raycast=True),
        {"type": "Button", "fields": {"targetGraphic": "."}},
        {"type": "ButtonEventExtensionTrigger", "fields": {"cancelOnDrag": True}},
    ])


def auto_tooltip(scene):
    tip = copy.deepcopy(find(scene, "MainCanvas/SkillBar/Hint"))
    tip["name"] = "AutoTooltip"
    # Shown 100 above its place, beside the button; hidden until the first battle's hint.
    tip["transform"] = rect((420, 120), (-360, -480), anchor=(1, 1))
    child(tip, "Content")["transform"]["localScale"] = {"x": 0, "y": 0, "z": 0}
    # The tooltip sizes its background to the text itself, so the background is not stretched too.
    back = child(child(tip, "Content"), "Background")["transform"]
    back["anchorMin"] = back["anchorMax"] = {"x": 0.5, "y": 0.5}
    back["sizeDelta"] = {"x": 420, "y": 120}
    base = HUD + "/AutoTooltip/Content"
    tip["components"][0]["fields"].update(
        {"label": base + "/Label", "content": base, "background": base + "/Background"})
    return tip


def warning():
    base = HUD + "/WarningSlot/Warning/Content"
    no_move = {"pos": {"x": 0, "y": 0, "z": 0}, "speed": 0}
    normal = ui("NormalBG", (120, 120), (0, 0), [image("warning_normal_bg")],
                [ui("Normal", (40, 80), (-8, 0), [image("exclamation_normal")])])
    danger = ui("DangerousBG", (120, 120), (0, 0), [image("warning_danger_bg")], [
        ui("Danger1", (40, 80), (-26, 0), [image("exclamation_danger")]),
        ui("Danger2", (40, 80), (12, 0), [image("exclamation_danger")]),
    ])
    # The panel puts itself at its parent's centre when it is created, so a slot holds the place.
    return ui("WarningSlot", (120, 120), (-70, -150), anchor=(1, 0.5), children=[ui("Warning", (120, 120), (0, 0), components=[{
        "type": "UIProjectileIndicator",
        "fields": {
            "container": base,
            "centralizeUI": False,
            "canSetAsActive": False,
            "playUIShowHideAudio": False,
            "showUI": dict(no_move),
            "hideUI": dict(no_move),
            "type": 0,
            "normalBG": base + "/NormalBG",
            "normal": {"exclamation": base + "/NormalBG/Normal", "shakeWeight": {"x": 0, "y": 0, "z": 24}},
            "dangerousBG": base + "/DangerousBG",
            "dangerous": [
                {"exclamation": base + "/DangerousBG/Danger1", "shakeWeight": {"x": 0, "y": 0, "z": 32}},
                {"exclamation": base + "/DangerousBG/Danger2", "shakeWeight": {"x": 0, "y": 0, "z": -32}},
            ],
        },
    }], children=[ui("Content", (120, 120), (0, 0), children=[normal, danger])])])


def buff_column():
    slots = []
    for i in range(3):
        path = HUD + "/Buffs/Slot%d" % i
        slots.append(ui("Slot%d" % i, (110, 0), (0, 0), components=[
            {"type": "LayoutElement", "fields": {"preferredWidth": 110, "preferredHeight": 0}},
            {"type": "UIBuffIndicator", "fields": {"icon": path + "/Icon", "dim": path + "/Dim"}},
        ], children=[
            ui("Icon", (96, 96), (0, 0), [image("buff_sword_icon")]),
            ui("Dim", (96, 96), (0, 0), [image("buff_dim", type=2, fillMethod=4, fillOrigin=2, fillAmount=0)]),
        ]))
    return ui("Buffs", (110, 420), (80, -330), anchor=(0, 1), components=[
        {"type": "VerticalLayoutGroup", "fields": {"spacing": 0, "childAlignment": 1, "childControlWidth": False,
                                                   "childControlHeight": True, "childForceExpandWidth": False,
                                                   "childForceExpandHeight": False}},
        {"type": "UIBuffIndicatorController",
         "fields": {"indicators": [HUD + "/Buffs/Slot%d" % i for i in range(3)]}},
        {"type": "UIGameController", "fields": {
            "buffIcons": [UI + n for n in ("buff_sword_icon", "buff_shield_icon", "buff_potion_icon")]}},
    ], children=slots)


POPUP_KINDS = [  # component, type, sprite, text
    ("CriticalStatus", 0, "status_crit", None),
    ("MissStatus", 1, "status_miss", None),
    ("BlockStatus", 2, "status_block", None),
    ("DodgeStatus", 3, "status_dodge", None),
    ("DamageStatus", 4, None, "0"),
    ("HealStatus", 5, None, None),
]


def popup(kind, type_id, sprite, text, player, index):
    side = "Knight" if player else "Enemy"
    name = "%s%s%d" % (kind, side, index)
    path = "BATTLE/StatusPopups/" + name
    fields = {"type": type_id, "isPlayerStatus": player}
    comps = [{"type": kind, "fields": fields}]
    children = []
    if sprite:
        comps.append({"type": "SpriteRenderer", "fields": {
            "sortingLayerName": "Effect", "sortingOrder": 20, "collection": "Sprites/Battle/Status",
            "spriteName": sprite}})
        fields["sprite"] = path
    if text is not None:
        children.append({"name": "Text", "active": True, "components": [{"type": "TextMesh", "fields": {
            "sortingLayerName": "Effect", "sortingOrder": 21, "text": text, "fontSize": 36,
            "color": {"r": 1, "g": 0.9, "b": 0.5, "a": 0}}}]})
        fields["text"] = path + "/Text"
    heal = kind == "HealStatus"
    children.append({"name": "Particle", "active": True, "components": [
        {"type": "ParticleSystem", "fields": {
            "duration": 0.8 if heal else 0.3, "loop": False, "playOnAwake": False,
            "startColor": {"r": 0.45, "g": 1, "b": 0.5, "a": 1} if heal else {"r": 1, "g": 0.95, "b": 0.8, "a": 1},
            "startLifetimeMin": 0.4 if heal else 0.2, "startLifetimeMax": 0.8 if heal else 0.35,
            "startSpeed": 70 if heal else 120, "startSize": 9 if heal else 6,
            "maxParticles": 40, "rateOverTime": 45 if heal else 30}},
        {"type": "ParticleSystemRenderer", "fields": {"sortingLayerName": "Effect", "sortingOrder": 19}},
    ]})
    fields["particle"] = path + "/Particle"
    if heal:
        fields["playParticleEffect"] = True
    return {"name": name, "active": True, "transform": {"type": "Transform", "localPosition": {"x": 0, "y": 10000, "z": 0}},
            "components": comps, "children": children}


def status_popups():
    kids = []
    for player in (True, False):
        for kind, type_id, sprite, text in POPUP_KINDS:
            count = 2 if kind in ("HealStatus", "DamageStatus") else 1
            for i in range(count):
                kids.append(popup(kind, type_id, sprite, text, player, i))
    return {"name": "StatusPopups", "active": True, "components": [], "children": kids}


def health_bar(enemy):
    """The frame and the fill under the enemy's bar; the fill's parent is what the bar scales."""
    bar = child(enemy, "Health Bar Slider")
    back = {"name": "Back", "active": True, "transform": {"type": "Transform", "localPosition": {"x": -42, "y": 0, "z": 0}},
            "components": [{"type": "SpriteRenderer", "fields": {
                "sortingLayerName": "Effect", "sortingOrder": 5, "collection": "Sprites/Battle/HealthBarBack",
                "spriteName": "hp_back", "color": {"r": 1, "g": 1, "b": 1, "a": 0}}}], "children": []}
    fill = {"name": "Fill", "active": True, "transform": {"type": "Transform", "localPosition": {"x": 0, "y": 0, "z": 0}},
            "components": [{"type": "SpriteRenderer", "fields": {
                "sortingLayerName": "Effect", "sortingOrder": 6, "collection": "Sprites/Battle/HealthBarFill",
                "spriteName": "hp_fill", "color": {"r": 1, "g": 1, "b": 1, "a": 0}}}], "children": []}
    scaler = {"name": "Bar", "active": True, "transform": {"type": "Transform", "localPosition": {"x": -40, "y": 0, "z": 0}},
              "components": [], "children": [fill]}
    put(bar, back)
    put(bar, scaler)
    path = "Health Bar Slider"
    for comp in bar["components"]:
        if comp["type"] == "SliderController":
            comp["fields"] = {"foreground": path + "/Bar/Fill", "background": path + "/Back",
                              "tweenTarget": path + "/Bar"}


def main():
    scene = load(SCENE)
    hud = find(scene, "MainCanvas/BattleHUD")
    put(hud, auto_button())
    put(hud, auto_tooltip(scene))
    put(hud, warning())
    put(hud, buff_column())
    fields = hud["components"][0]["fields"]
    fields.update({"autoBtn": HUD + "/AutoButton", "exclamationThreshold": 50, "tooltip": HUD + "/AutoTooltip"})
    put(find(scene, "BATTLE"), status_popups())
    save(SCENE, scene)

    enemies = os.path.join(BUNDLE, "Prefabs", "Enemies")
    for name in sorted(os.listdir(enemies)):
        if not name.endswith(".template"):
            continue
        enemy = load(os.path.join(enemies, name))
        try:
            health_bar(enemy)
        except KeyError:
            continue  # an enemy without a bar
        save(os.path.join(enemies, name), enemy)

    panel = load(STAT_PANEL)
    box = find(panel, "Panel/Boxes/StatBox")
    for comp in box["components"]:
        if comp["type"] == "UIStatBox":
            comp["fields"]["colors"] = [UI + "stat_bg_" + s for s in ("str", "agi", "int", "vit")]
    plus = child(box, "plus")
    if not any(c["type"] == "ButtonEventExtensionTrigger" for c in plus["components"]):
        plus["components"].append({"type": "ButtonEventExtensionTrigger", "fields": {"cancelOnDrag": True}})
    save(STAT_PANEL, panel)


if __name__ == "__main__":
    main()
