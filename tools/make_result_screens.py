#!/usr/bin/env python3
"""Writes the result popups ("Result Panel", "Stat Panel", "Loot Panel") and adds to the main scene
the battle canvas's skill bar, the result popups' keys, the popup manager's "Main Blocker", the
knight's skill staff, the perk categories and the perk skillbook table.

Run from the repository root after the art: python3 tools/make_result_screens.py
Running it again leaves the scene as it is.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
POPUPS = os.path.join(ROOT, "Prefabs", "UI", "Popups")
SCENE = os.path.join(ROOT, "MainSceneRoot", "MainSceneRoot.template")
INK = {"r": 0.25, "g": 0.18, "b": 0.12, "a": 1}
PAPER = {"r": 0.93, "g": 0.88, "b": 0.78, "a": 1}
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}


def rect(w, h, x=0, y=0, stretch=False):
    t = {"type": "RectTransform", "sizeDelta": {"x": w, "y": h}, "anchoredPosition": {"x": x, "y": y}}
    if stretch:
        t.update({"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}})
    return t


def node(name, transform, components=(), children=(), active=True):
    return {"name": name, "layer": 5, "active": active, "transform": transform,
            "components": list(components), "children": list(children)}


def flag_animator():
    """The banner's scale-in: its x scale grows from 0 past full size and settles, then the
    animator rests in "idle", which leaves the scale alone."""
    keys = [{"time": 0, "x": 0, "y": 1}, {"time": 0.7, "x": 1.08, "y": 1}, {"time": 1, "x": 1, "y": 1}]
    return {"type": "Animator", "fields": {"controller": {"name": "flag", "parameters": [], "layers": [
        {"name": "Base", "defaultState": "idle",
         "states": [{"name": "idle", "length": 1.0, "loop": True},
                    {"name": "flag_scale_animation", "length": 0.45, "loop": False, "scaleKeys": keys}],
         "transitions": [{"from": "flag_scale_animation", "to": "idle", "hasExitTime": True, "exitTime": 1.0}]}]}}}


def image(color=WHITE, sprite=None, raycast=False, **extra):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = "Assets/SCResources/" + sprite
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(value, size=44, color=INK, align=4):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "bestFit": True, "minSize": size // 2,
                                       "maxSize": size, "ellipsis": True, "alignment": align, "color": color,
                                       "raycastTarget": False}}


def button(*_):
    # The panels bind their own buttons when they wake; the template only makes them pressable.
    return {"type": "Button", "fields": {"targetGraphic": "."}}


def labelled_button(name, w, h, x, y, label, colour, click=None):
    comps = [image(colour, raycast=True)]
    if click:
        comps.append(click)
    else:
        comps.append({"type": "Button", "fields": {"targetGraphic": "."}})
    return node(name, rect(w, h, x, y), comps, [node("Label", rect(0, 0, stretch=True), [text(label, 40, WHITE)])])


def popup(name, panel_children, component, w=960, h=1300, y=0):
    tween = {"type": "TweenPosition", "fields": {"tweenInSpeed": 0.5, "tweenOutSpeed": 0.4, "easeInType": 0,
                                                 "showPosition": {"x": 0, "y": 0, "z": 0},
                                                 "hidePosition": {"x": 0, "y": -3000, "z": 0}}}
    if y == 0:
        panel = node("Panel", rect(w, h), [image(PAPER, raycast=True), tween], panel_children)
    else:
        # The full result slides the panel's moving part to zero, so a panel shown lower carries its
        # paper in a frame below that point.
        panel = node("Panel", rect(w, h), [tween], [node("Frame", rect(w, h, 0, y), [image(PAPER, raycast=True)],
                                                         panel_children)])
    return node(name, rect(0, 0, stretch=True),
                [{"type": "CanvasGroup", "fields": {"alpha": 1}},
                 {"type": "TweenAlpha", "fields": {"tweenInSpeed": 0.4, "tweenOutSpeed": 0.3, "maxAlpha": 1, "minAlpha": 0}},
                 {"type": "PopupAnimation", "fields": {"escapeCloseActivation": False, "showAsOverlay": False}},
                 component],
                [panel])


def tooltip(name, x, y, path):
    # References name objects from the template's root, so they carry the tooltip's whole path.
    return node(name, rect(420, 120, x, y),
                [{"type": "UITooltipChild", "fields": {"label": path + "/Content/Label", "content": path + "/Content",
                                                       "background": path + "/Content/Background"}}],
                [node("Content", rect(420, 120),
                      [], [node("Background", rect(0, 0, stretch=True), [image({"r": 1, "g": 0.97, "b": 0.85, "a": 1})]),
                           node("Label", rect(-30, -20, stretch=True), [text("", 34)])])],
                active=True)


def result_panel():
    p = "Panel/"
    kids = [
        node("Level", rect(600, 90, 0, -220), [text("Lv 1", 64)]),
        # The figure stands clear of the banner above and the bar below; the level sits under the figures.
        node("Statue", rect(400, 400, 0, 280), [], [node("Knight", rect(300, 300, 0, -130))]),
        node("Exp", rect(820, 80, 0, 115), [], [
            node("Icon", rect(64, 64, -440, 0), [image(sprite="Sprites/UI/Result/misc_exp_icon")]),
            node("Back", rect(760, 44, 20, 0), [image({"r": 0.35, "g": 0.3, "b": 0.25, "a": 1})]),
            node("Fill", rect(760, 44, 20, 0), [image({"r": 0.35, "g": 0.75, "b": 0.35, "a": 1}, type=2, fillMethod=0,
                                                     fillOrigin=0, fillAmount=0)]),
            node("Max", rect(200, 60, 0, 0), [text("MAX", 44, WHITE)], active=False),
            node("Bonus", rect(300, 60, 300, 60), [text("Bonus!", 36)], active=False),
        ]),
        node("Time", rect(800, 70, 0, -40), [], [node("Title", rect(400, 70, -200, 0), [text("Time", 40, align=3)]),
                                                 node("Value", rect(400, 70, 200, 0), [text("00'00\"", 40, align=5)])]),
        node("AccExp", rect(800, 70, 0, -120), [], [node("Title", rect(400, 70, -200, 0), [text("EXP", 40, align=3)]),
                                                    node("Value", rect(400, 70, 200, 0), [text("0", 40, align=5)])]),
        node("StageCompleted", rect(800, 140, 0, 565), [], [
            node("Banner", rect(760, 120, 0, 0), [image(sprite="Sprites/UI/Result/levelup_english"),
                                                  flag_animator()]),
            node("Text", rect(700, 100, 0, 0), [text("Stage Completed", 52), flag_animator()])],
            active=False),
        labelled_button("Next", 360, 130, 0, -500, "Next", {"r": 0.3, "g": 0.55, "b": 0.3, "a": 1},
                        button("MainCanvas/PopupManager/Result Panel", "UIResult_LevelUp", "OnBtnNext")),
        labelled_button("Add", 360, 130, 0, -500, "Add Stats", {"r": 0.75, "g": 0.5, "b": 0.15, "a": 1},
                        button("MainCanvas/PopupManager/Result Panel", "UIResult_LevelUp", "OnBtnAdd")),
    ]
    comp = {"type": "UIResult_LevelUp", "fields": {
        "expBar": p + "Exp/Fill", "skelAnimContainer": p + "Statue/Knight", "levelLabel": p + "Level",
        "totalTime": p + "Time/Value", "totalExp": p + "AccExp/Value", "maxLabel": p + "Exp/Max",
        "bonusLabel": p + "Exp/Bonus", "btnNext": p + "Next", "btnAdd": p + "Add", "timeGO": p + "Time",
        "accExpGO": p + "AccExp", "expGO": p + "Exp", "statue": p + "Statue", "expImage": p + "Exp/Icon",
        "chineseSimpliedExpIcon": "Assets/SCResources/Sprites/UI/Result/misc_exp_icon",
        "germanExpIcon": "Assets/SCResources/Sprites/UI/Result/misc_exp_icon",
        "russianExpIcon": "Assets/SCResources/Sprites/UI/Result/misc_exp_icon",
        "normalExpIcon": "Assets/SCResources/Sprites/UI/Result/misc_exp_icon",
        "levelUpMaterial": p + "StageCompleted/Banner",
        "levelUpPortugesePath": "Sprites/UI/Result/levelup_portuguese",
        "levelUpChineseSimplifiedPath": "Sprites/UI/Result/levelup_chinese_simplified",
        "levelUpFrenchPath": "Sprites/UI/Result/levelup_french", "levelUpGermanPath": "Sprites/UI/Result/levelup_german",
        "levelUpRussianPath": "Sprites/UI/Result/levelup_russian", "levelUpSpanishPath": "Sprites/UI/Result/levelup_spanish",
        "levelUpEnglishPath": "Sprites/UI/Result/levelup_english", "stageCompleted": p + "StageCompleted",
        "stage_text": p + "StageCompleted/Text", "stage_banner": p + "StageCompleted/Banner"}}
    return popup("Result Panel", kids, comp)


def stat_box():
    # One icon per stat, in the row's order (tools/make_stat_icons.py draws them).
    colours = ["Assets/SCResources/Sprites/UI/Result/stat_" + s for s in ("str", "agi", "int", "vit")]
    return node("StatBox", rect(180, 420), [
        {"type": "UIStatBox", "fields": {"plusBtn": "plus", "iconBtn": "icon", "title": "title", "value": "current/Label",
                                         "valueReq": "required", "iconBg": "icon", "colors": colours}}], [
        node("icon", rect(140, 140, 0, 120), [image(raycast=True), {"type": "Button", "fields": {"targetGraphic": "."}}]),
        node("title", rect(180, 60, 0, 20), [text("STR", 36)]),
        node("current", rect(180, 70, 0, -40), [], [node("Label", rect(0, 0, stretch=True), [text("0", 44)])]),
        node("required", rect(180, 50, 0, -100), [text("1 pt", 30)]),
        node("plus", rect(110, 110, 0, -170), [image({"r": 0.3, "g": 0.6, "b": 0.3, "a": 1}, raycast=True),
                                               {"type": "Button", "fields": {"targetGraphic": "."}}],
             [node("Label", rect(0, 0, stretch=True), [text("+", 64, WHITE)])]),
    ], active=False)


def stat_panel():
    p = "Panel/"
    kids = [
        node("Banner", rect(700, 90, 0, 560), [text("Level Up!", 60)]),
        node("PointTitle", rect(500, 60, -120, 460), [text("Points", 40, align=5)]),
        node("Points", rect(160, 70, 220, 460), [text("0", 52)]),
        node("Boxes", rect(800, 440, 0, 120), [], [
            node("Selected", rect(190, 440, 0, 0), [image({"r": 1, "g": 0.85, "b": 0.4, "a": 0.5})]),
            stat_box(),
        ]),
        node("BlackCover", rect(0, 0, stretch=True), [image({"r": 0, "g": 0, "b": 0, "a": 0})]),
        node("StatTitle", rect(800, 70, 0, -180), [text("", 48)]),
        node("StatDesc", rect(800, 160, 0, -290), [text("", 34)]),
        node("InfoPos", rect(10, 10, 0, -290)),
        labelled_button("Reset", 300, 120, -220, -520, "Reset", {"r": 0.6, "g": 0.3, "b": 0.25, "a": 1},
                        button("MainCanvas/PopupManager/Stat Panel", "UIResult_StatUp", "OnBtnReset")),
        labelled_button("OK", 300, 120, 220, -520, "OK", {"r": 0.3, "g": 0.55, "b": 0.3, "a": 1},
                        button("MainCanvas/PopupManager/Stat Panel", "UIResult_StatUp", "OnBtnOK")),
        tooltip("Tooltip", -286, -370, "Panel/Tooltip"),
    ]
    comp = {"type": "UIResult_StatUp", "fields": {
        "pointTitle": p + "PointTitle", "pointDisplay": p + "Points", "statTitle": p + "StatTitle",
        "statDesc": p + "StatDesc", "valueEnough": {"r": 0.2, "g": 0.45, "b": 0.2, "a": 1},
        "valueNotEnough": {"r": 0.75, "g": 0.2, "b": 0.2, "a": 1}, "statBoxPrefab": p + "Boxes/StatBox",
        "statBoxContainer": p + "Boxes", "statSelected": p + "Boxes/Selected", "statBoxOffset": {"x": 193, "y": 0, "z": 0},
        "btnOK": p + "OK", "btnReset": p + "Reset", "statsInfoPos": p + "InfoPos", "blackcover": p + "BlackCover",
        "banner": p + "Banner", "statsTooltip2": p + "Tooltip"}}
    return popup("Stat Panel", kids, comp)


def loot_panel():
    p = "Panel/Frame/"
    # The bag's cell look: its background, the icon and a dark plate under the white count.
    slot = node("LootSlot", rect(150, 150), [
        image(sprite="Sprites/ItemsUI/cell_bg", raycast=True), {"type": "Button", "fields": {"targetGraphic": "."}},
        {"type": "UIInventorySlot", "fields": {"sprite": p + "LootSlot/Icon", "quantity": p + "LootSlot/Quantity",
                                               "textBg": p + "LootSlot/QuantityPlate"}}], [
        node("Icon", rect(110, 110, 0, 8), [image()]),
        node("QuantityPlate", rect(84, 40, 28, -48), [image({"r": 0, "g": 0, "b": 0, "a": 0.6})], active=False),
        node("Quantity", rect(84, 40, 28, -48), [text("", 30, WHITE, 4)], active=False)], active=False)
    kids = [
        node("Title", rect(700, 70, 0, 110), [text("Loot", 48)]),
        node("Scroll", rect(900, 170, 0, -20), [image({"r": 0, "g": 0, "b": 0, "a": 0.1}, raycast=True),
                                                {"type": "ScrollRect", "fields": {"content": p + "Scroll/Content",
                                                                                  "horizontal": True, "vertical": False}}],
             [node("Content", rect(900, 170), [{"type": "HorizontalLayoutGroup", "fields": {
                 # Cells keep their own size and stand clear of the scroll's edges, in one row from the left.
                 "spacing": 12, "padding.left": 20, "padding.right": 20, "childAlignment": 3,
                 "childControlWidth": False, "childControlHeight": False,
                 "childForceExpandWidth": False, "childForceExpandHeight": False}}])]),
        slot,
    ]
    comp = {"type": "UIResult_Others", "fields": {"lootPrefab": p + "LootSlot", "spawnContainer": p + "Scroll/Content",
                                                  "scrollView": p + "Scroll"}}
    return popup("Loot Panel", kids, comp, w=960, h=300, y=-800)


def skill_bar():
    kids = []
    for i, x in enumerate((-280, 0, 280)):
        b = "MainCanvas/SkillBar/skill_%d" % i
        kids.append(node("skill_%d" % i, rect(200, 200, x, 0), [
            image({"r": 0, "g": 0, "b": 0, "a": 0}, raycast=True),
            button("MainCanvas/SkillBar", "UISkillController", "OnSkillBtn", b)], [
            node("icon", rect(180, 180), [image()]),
            node("hide", rect(180, 180), [image({"r": 0, "g": 0, "b": 0, "a": 0})]),
            node("cover", rect(180, 180), [image({"r": 0, "g": 0, "b": 0, "a": 0}, type=2, fillMethod=4,
                                                 fillOrigin=2, fillAmount=0)]),
            node("label", rect(180, 80), [text("", 56, WHITE)], active=False),
            node("ready", rect(200, 200), [image({"r": 1, "g": 0.95, "b": 0.6, "a": 0.25}),
                                           {"type": "Animator", "fields": {}}], active=False),
            node("shine", rect(200, 200), [image({"r": 1, "g": 1, "b": 1, "a": 0.15}),
                                           {"type": "Animator", "fields": {}}], active=False)]))
    kids.append(node("Blocker", rect(900, 220), [image({"r": 0, "g": 0, "b": 0, "a": 0}, raycast=True)], active=False))
    kids.append(tooltip("Hint", 0, 70, "MainCanvas/SkillBar/Hint"))
    btn = []
    for i in range(3):
        b = "MainCanvas/SkillBar/skill_%d/" % i
        btn.append({"btn": b[:-1], "enableOnStart": i == 0, "label": b + "label", "mainSprite": b + "icon",
                    "cover": b + "cover", "hide": b + "hide",
                    "activeSprite": "Assets/SCResources/Sprites/UI/Skills/btn_skill_icon_0%d_active" % (2 if i == 0 else 1),
                    "inactiveSprite": "Assets/SCResources/Sprites/UI/Skills/btn_skill_icon_0%d_inactive" % (2 if i == 0 else 1),
                    "skillReady": b + "ready", "skillActive": b + "shine"})
    btn[2]["activeSprite"] = "Assets/SCResources/Sprites/UI/Skills/potion_healing"
    btn[2]["inactiveSprite"] = "Assets/SCResources/Sprites/UI/SkillsGrayscale/potion_healing_inactive"
    t = rect(900, 220, 0, 180)
    t.update({"anchorMin": {"x": 0.5, "y": 0}, "anchorMax": {"x": 0.5, "y": 0}})
    return node("SkillBar", t, [{"type": "CanvasGroup", "fields": {"alpha": 1}},
                                {"type": "UISkillController", "fields": {
                                    "skill_0": btn[0], "skill_1": btn[1], "skill_2": btn[2],
                                    "blocker": "MainCanvas/SkillBar/Blocker", "skillTooltip": "MainCanvas/SkillBar/Hint"}}],
                kids)


def perk_objects():
    charge = [{"title": "perk_life_drain_title", "uiType": 1, "description": "perk_life_drain_desc",
               "iconPath": "Sprites/UI/Skills/btn_skill_icon_02_active", "effectPath": "", "unlockLevelCondition": 5,
               "skillPerks": [{"perk": 47, "armorType": 0, "onlyUsableWhenSkillMode": False}]}]
    block = [{"title": "perk_block_heal_title", "uiType": 2, "description": "perk_block_heal_desc",
              "iconPath": "Sprites/UI/Skills/btn_skill_icon_01_active", "effectPath": "", "unlockLevelCondition": 5,
              "skillPerks": [{"perk": 43, "armorType": 1, "onlyUsableWhenSkillMode": False}]}]
    rows = [{"perkName": "Life Drain", "category": 0, "perk": 47, "skillPrefabPath": "Skillbooks/perk_life_drain"},
            {"perkName": "Block Heal", "category": 2, "perk": 43, "skillPrefabPath": "Skillbooks/perk_block_heal"}]
    return [{"name": "SkillPerkController", "active": True,
             "components": [{"type": "SkillPerkController", "fields": {"chargeSkillPerk": charge, "blockSkillPerk": block}}],
             "children": []},
            {"name": "PlayerSkillbooksLibrary", "active": True,
             "components": [{"type": "PlayerSkillbooksLibrary", "fields": {"skillbookInfos": rows}}], "children": []}]


def find(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def add_child(parent, child, after=None):
    names = [c["name"] for c in parent.get("children", [])]
    if child["name"] in names:
        parent["children"][names.index(child["name"])] = child
        return
    if after in names:
        parent["children"].insert(names.index(after) + 1, child)
    else:
        parent.setdefault("children", []).append(child)


def main():
    for p in (result_panel(), stat_panel(), loot_panel()):
        with open(os.path.join(POPUPS, p["name"] + ".template"), "w") as f:
            f.write(json.dumps(p, indent=2) + "\n")
    with open(SCENE) as f:
        scene = json.load(f)
    canvas = find(scene, "MainCanvas")
    add_child(canvas, skill_bar(), after="BattleHUD")
    for c in canvas["components"]:
        if c["type"] == "UIVillageController":
            c["fields"]["skillUI"] = "MainCanvas/SkillBar"
    manager = find(scene, "PopupManager")
    keys = manager["components"][0]["fields"]["popupKeys"]
    for name in ("Result Panel", "Stat Panel", "Loot Panel"):
        key = "Assets/SCResources/Prefabs/UI/Popups/%s.template" % name
        if key not in keys:
            keys.append(key)
    add_child(manager, node("Main Blocker", rect(0, 0, stretch=True),
                            [image({"r": 0, "g": 0, "b": 0, "a": 0}, raycast=True)], active=False), after="Dim")
    knight = find(scene, "Knight")
    add_child(knight, {"name": "Staff", "active": True, "components": [{"type": "SatchelierStaff", "fields": {}}],
                       "children": []})
    for o in perk_objects():
        add_child(scene, o, after="QuestController")
    with open(SCENE, "w") as f:
        f.write(json.dumps(scene, indent=2) + "\n")


if __name__ == "__main__":
    main()
