#!/usr/bin/env python3
"""Writes the "Skills" screen and its content: the perk category icons, slot frame and lock (colour
and grey), the "Skills" popup with its category slot template, the perk skillbooks built from the
trigger and heal fragments, the enemy spell books, and in the main scene the popup's key, the perk
categories of both lists, the perk skillbook rows and the magic fragments of the knight's spells.

Run from the repository root: python3 tools/make_skills_content.py
Running it again leaves the scene as it is.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402
from make_skill_bar_art import blank, paint, grey, disc  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
POPUPS = os.path.join(ROOT, "Prefabs", "UI", "Popups")
BOOKS = os.path.join(ROOT, "Skillbooks")
SCENE = os.path.join(ROOT, "MainSceneRoot", "MainSceneRoot.template")
S = 128
INK = {"r": 0.25, "g": 0.18, "b": 0.12, "a": 1}
PAPER = {"r": 0.93, "g": 0.88, "b": 0.78, "a": 1}
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}

# ---------------------------------------------------------------- art


def save(px, rel):
    write_png(os.path.join(ROOT, rel + ".png"), len(px[0]), len(px), px)


def icon(name, ring, draw):
    px = blank(S, S)
    disc(px, ring)
    draw(px)
    save(px, "Sprites/UI/Skills/" + name)
    save(grey(px), "Sprites/UI/SkillsGrayscale/" + name + "_inactive")


def swift(px):
    # Three chevrons: a charge that gathers speed.
    for i, x0 in enumerate((30, 52, 74)):
        paint(px, lambda x, y, x0=x0: abs(y - 64) <= 26 and 0 <= (x - x0) - abs(y - 64) * 0.7 <= 12,
              (240, 200 + i * 15, 90, 255))


def drain(px):
    paint(px, lambda x, y: (x - 64) ** 2 + (y - 74) ** 2 <= 26 ** 2 or (abs(x - 64) <= 26 - (74 - y) * 0.55 and 30 <= y <= 74),
          (200, 40, 60, 255))


def heart_shield(px):
    paint(px, lambda x, y: 0 <= (y - 30) / 66.0 <= 1 and abs(x - 64) / 34.0 <= 1 - max(0, (y - 30) / 66.0 - 0.45) * 1.8,
          (120, 175, 230, 255))
    paint(px, lambda x, y: (x - 56) ** 2 + (y - 56) ** 2 <= 9 ** 2 or (x - 72) ** 2 + (y - 56) ** 2 <= 9 ** 2
          or (abs(x - 64) <= 17 - (y - 58) * 0.9 and 58 <= y <= 78), (230, 70, 90, 255))


def feather(px):
    paint(px, lambda x, y: abs((x - 64) * 0.8 + (y - 64) * 0.6) <= 10 * (1 - abs((x - 64) * 0.6 - (y - 64) * 0.8) / 44.0)
          and abs((x - 64) * 0.6 - (y - 64) * 0.8) <= 44, (150, 230, 170, 255))


def counter(px):
    paint(px, lambda x, y: abs(x - y) <= 6 and 28 <= x <= 100, (230, 230, 240, 255))
    paint(px, lambda x, y: abs(x + y - 128) <= 6 and 28 <= x <= 100, (240, 170, 70, 255))


def frame():
    px = blank(150, 150)
    paint(px, lambda x, y: 62 ** 2 <= (x - 75) ** 2 + (y - 75) ** 2 <= 72 ** 2, (250, 210, 90, 255))
    save(px, "Sprites/UI/Skills/perk_frame")


def lock():
    px = blank(64, 64)
    paint(px, lambda x, y: 14 ** 2 <= (x - 32) ** 2 + (y - 26) ** 2 <= 20 ** 2 and y <= 28, (90, 90, 100, 255))
    paint(px, lambda x, y: 10 <= x <= 54 and 28 <= y <= 58, (120, 110, 90, 255))
    paint(px, lambda x, y: (x - 32) ** 2 + (y - 41) ** 2 <= 5 ** 2, (40, 36, 30, 255))
    save(px, "Sprites/UI/Skills/perk_lock")


ICONS = {
    "perk_swift_charge": ((240, 190, 80, 255), swift),
    "perk_drain_charge": ((200, 60, 80, 255), drain),
    "perk_block_heal": ((110, 170, 230, 255), heart_shield),
    "perk_dodge_heal": ((120, 210, 150, 255), feather),
    "perk_counter": ((240, 150, 70, 255), counter),
}

# ---------------------------------------------------------------- templates


def rect(w, h, x=0, y=0, stretch=False):
    t = {"type": "RectTransform", "sizeDelta": {"x": w, "y": h}, "anchoredPosition": {"x": x, "y": y}}
    if stretch:
        t.update({"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}})
    return t


def node(name, transform, components=(), children=(), active=True):
    return {"name": name, "layer": 5, "active": active, "transform": transform,
            "components": list(components), "children": list(children)}


def image(color=WHITE, sprite=None, raycast=False):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = "Assets/SCResources/" + sprite
    return {"type": "Image", "fields": f}


def text(value, size=44, color=INK, align=4):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "bestFit": True, "minSize": size // 2,
                                       "maxSize": size, "ellipsis": True, "alignment": align, "color": color,
                                       "raycastTarget": False}}


def button(name, w, h, x, y, label, colour, method):
    return node(name, rect(w, h, x, y),
                [image(colour, raycast=True),
                 {"type": "Button", "fields": {"interactable": True, "targetGraphic": ".",
                                               "onClick": [{"target": ".", "component": "UISkillPerk", "method": method}]}}],
                [node("Label", rect(0, 0, stretch=True), [text(label, 40, WHITE)])])


def skills_popup():
    p = "Panel/"
    slot = node("PerkSlot", rect(220, 220), [
        image({"r": 0.8, "g": 0.72, "b": 0.6, "a": 1}, raycast=True),
        {"type": "UISkillPerkSlot", "fields": {"icon": "Panel/PerkSlot/Icon", "frame": "Panel/PerkSlot/Frame",
                                               "lockIcon": "Panel/PerkSlot/Lock"}}], [
        node("Frame", rect(200, 200), [image(sprite="Sprites/UI/Skills/perk_frame")], active=False),
        node("Icon", rect(128, 128), [image(), {"type": "Animator", "fields": {}}]),
        node("Lock", rect(64, 64, 60, -60), [image(sprite="Sprites/UI/Skills/perk_lock")], active=False),
    ], active=False)
    kids = [
        node("Title", rect(860, 80, 0, 780), [text("Charge", 60)]),
        node("Description", rect(860, 110, 0, 690), [text("", 34)]),
        button("ChargeTab", 300, 100, -170, 580, "Charge", {"r": 0.75, "g": 0.5, "b": 0.15, "a": 1},
               "ChargeTabButtonClicked"),
        button("BlockTab", 300, 100, 170, 580, "Block", {"r": 0.26, "g": 0.5, "b": 0.78, "a": 1},
               "BlockTabButtonClicked"),
        node("NewShield", rect(48, 48, 305, 620), [image({"r": 0.9, "g": 0.2, "b": 0.2, "a": 1})], active=False),
        # The knight figure stands 406 above the container's centre, on the backdrop.
        node("Backdrop", rect(700, 420, 0, 300), [image({"r": 0.85, "g": 0.8, "b": 0.7, "a": 1})]),
        node("Container", rect(10, 10, 0, -206)),
        node("Row", rect(860, 260, 0, -60), [image({"r": 0, "g": 0, "b": 0, "a": 0.08}, raycast=True),
                                              {"type": "ScrollRect", "fields": {"content": p + "Row/Content",
                                                                                "horizontal": False, "vertical": False}},
                                              {"type": "ScrollViewSnap", "fields": {}}],
             [node("Content", rect(860, 240), [{"type": "HorizontalLayoutGroup", "fields": {"spacing": 40}}])]),
        node("SubTitle", rect(860, 80, 0, -250), [text("", 48)]),
        node("SubDescription", rect(860, 150, 0, -360), [text("", 34)]),
        button("Close", 320, 120, 0, -600, "Close", {"r": 0.45, "g": 0.35, "b": 0.3, "a": 1}, "CloseButtonClicked"),
        slot,
    ]
    comp = {"type": "UISkillPerk", "fields": {
        "titleLabel": p + "Title", "descriptionLabel": p + "Description", "subSkillTitleLabel": p + "SubTitle",
        "subSkillDescriptionLabel": p + "SubDescription", "subSkillContentHolder": p + "Row/Content",
        "subSkillContent": p + "PerkSlot", "subSkillScrollView": p + "Row", "newShieldIcon": p + "NewShield",
        "chargeButton": p + "ChargeTab", "blockButton": p + "BlockTab"}}
    return node("Skills", rect(0, 0, stretch=True),
                [{"type": "CanvasGroup", "fields": {"alpha": 1}},
                 {"type": "TweenAlpha", "fields": {"tweenInSpeed": 0.4, "tweenOutSpeed": 0.3, "maxAlpha": 1, "minAlpha": 0}},
                 {"type": "PopupAnimation", "fields": {"escapeCloseActivation": False, "showAsOverlay": False}}, comp],
                [node("Panel", rect(960, 1760, 0, 0),
                      [image(PAPER, raycast=True),
                       {"type": "TweenPosition", "fields": {"tweenInSpeed": 0.5, "tweenOutSpeed": 0.4, "easeInType": 0,
                                                            "showPosition": {"x": 0, "y": 0, "z": 0},
                                                            "hidePosition": {"x": 0, "y": -3000, "z": 0}}}],
                      kids)])


def effect_child(name, fragments):
    return {"name": name, "active": False,
            "components": [{"type": "BaseSkillEffect", "fields": {"skillSuccessPercent": 100}}] + fragments}


def skillbook(name, target_type, effect, extra_children=()):
    return {"name": name, "active": True,
            "components": [{"type": "BaseSkillbook", "fields": {"skillId": 0, "skillType": 0, "targetType": target_type,
                                                                "coolDown": 0}}],
            "children": [effect] + list(extra_children)}


def perk_books():
    heal = {"type": "BlockHeal", "fields": {"duration": 0.1, "healPercentages": 30, "healingSource": 5, "healAmount": 0}}
    dodge = {"type": "DodgeHeal", "fields": {"duration": 0.1, "healingSource": 1, "healPercentages": 5}}
    blow = effect_child("CounterBlow", [{"type": "OneTimeDamage", "fields": {"damage": 25,
                                                                             "effectivenessWhenTargetIsShielded": 1}}])
    # Each blow the knight blocks while it listens strikes back at the opponent.
    counter = effect_child("CounterEffect", [{"type": "PassiveCastSkill",
                                              "fields": {"skillEffectPrefab": "CounterBlow", "targetType": 2,
                                                         "duration": 2}}])
    return {
        "perk_block_heal": skillbook("perk_block_heal", 0, effect_child("BlockHealEffect", [heal])),
        "perk_dodge_heal": skillbook("perk_dodge_heal", 0, effect_child("DodgeHealEffect", [dodge])),
        "perk_counter": skillbook("perk_counter", 2, counter, [blow]),
    }


def enemy_spell(name, cool_down, fragments):
    return {"name": name, "active": True,
            "components": [{"type": "SpellBook", "fields": {"coolDown": cool_down, "spellEffectPrefab": "Effect"}}],
            "children": [{"name": "Effect", "active": False,
                          "components": [{"type": "SpellEffect", "fields": {}}] + fragments}]}


def enemy_spells():
    return {
        "enemy_spell_back_away": enemy_spell("enemy_spell_back_away", 6, [
            {"type": "EnemyBackAway", "fields": {"usePlayerUnitX": False, "distanceFromPlayer": 0, "moveMulti": 2}}]),
        "enemy_spell_volley": enemy_spell("enemy_spell_volley", 5, [
            {"type": "EnemyShoot", "fields": {"duration": 1.2,
                                              "projectile": {"type": 4, "attackMulti": 1.5, "knockbackMulti": 1}}}]),
        "enemy_spell_stance": enemy_spell("enemy_spell_stance", 8, [
            {"type": "EnemyStateChange", "fields": {"duration": 2, "state": 0, "canRun": True}},
            {"type": "Barrier", "fields": {"duration": 2, "hit": 2, "absorb": 0.5}}]),
    }

# ---------------------------------------------------------------- the scene


def curve(*points):
    keys = []
    for i, (t, v) in enumerate(points):
        a = points[max(i - 1, 0)]
        b = points[min(i + 1, len(points) - 1)]
        slope = (b[1] - a[1]) / (b[0] - a[0]) if b[0] != a[0] else 0
        keys.append({"time": t, "value": v, "inTangent": slope, "outTangent": slope})
    return {"keys": keys}


def find(node_, path):
    for name in path:
        node_ = next(c for c in node_.get("children", []) if c["name"] == name)
    return node_


def add_fragment(effect, fragment):
    if not any(c["type"] == fragment["type"] for c in effect["components"]):
        effect["components"].append(fragment)


def category(title, ui, icon_name, level, perks, effect=""):
    return {"title": title, "uiType": ui, "description": title.replace("_title", "_desc"),
            "iconPath": "Sprites/UI/Skills/" + icon_name, "effectPath": effect, "unlockLevelCondition": level,
            "skillPerks": [{"perk": p, "armorType": a, "onlyUsableWhenSkillMode": m} for p, a, m in perks]}


def update_scene():
    with open(SCENE) as f:
        scene = json.load(f)
    popup_key = "Assets/SCResources/Prefabs/UI/Popups/Skills.template"

    def walk(n):
        yield n
        for c in n.get("children", []):
            yield from walk(c)

    for n in walk(scene):
        for comp in n.get("components", []):
            fields = comp.get("fields", {})
            if comp["type"] == "PopupManager" and popup_key not in fields.get("popupKeys", []):
                fields.setdefault("popupKeys", []).append(popup_key)
            if comp["type"] == "SkillPerkController":
                fields["chargeSkillPerk"] = [
                    category("perk_life_drain_title", 1, "perk_drain_charge", 5, [(47, 0, True)],
                             "Prefabs/Particles/Skills/Soul Release"),
                    category("perk_swift_charge_title", 1, "perk_swift_charge", 15, [(48, 0, True)],
                             "Prefabs/Particles/Skills/Drill Burst"),
                ]
                fields["blockSkillPerk"] = [
                    category("perk_block_heal_title", 2, "perk_block_heal", 5, [(43, 1, True)],
                             "Prefabs/Particles/Skills/Soul Heal"),
                    category("perk_dodge_heal_title", 2, "perk_dodge_heal", 10, [(44, 1, True)],
                             "Prefabs/Particles/Skills/Soul Heal"),
                    category("perk_counter_title", 2, "perk_counter", 20, [(55, 1, True)],
                             "Prefabs/Particles/Skills/Deflect Spark"),
                ]
            if comp["type"] == "PlayerSkillbooksLibrary":
                rows = fields.setdefault("skillbookInfos", [])
                known = {r["skillPrefabPath"] for r in rows}
                for row in ({"perkName": "Dodge Heal", "category": 2, "perk": 44, "skillPrefabPath": "Skillbooks/perk_dodge_heal"},
                            {"perkName": "Counter", "category": 1, "perk": 55, "skillPrefabPath": "Skillbooks/perk_counter"},
                            {"perkName": "Swift Charge", "category": 0, "perk": 48,
                             "skillPrefabPath": "Skillbooks/perk_knockback_burst"},
                            # A struck knight hands part of the blow back to its giver.
                            {"perkName": "Returned Blow", "category": 1, "perk": 45,
                             "skillPrefabPath": "Skillbooks/perk_returned_blow"}):
                    if row["skillPrefabPath"] not in known or row["perk"] not in {r["perk"] for r in rows}:
                        rows.append(row)
    book = find(scene, ["BATTLE", "Knight", "SpellBook"])
    charge = find(book, ["Charge", "ChargeEffect"])
    add_fragment(charge, {"type": "Buff_MoveMulti", "fields": {
        "duration": 4, "revertDuration": 0.5, "modMoveMultiCurve": curve((0, 0.2), (0.5, 0.8), (1, 0.6)),
        "mtpMoveMultiCurve": curve((0, 1), (1, 1)), "modRevertMoveMultiCurve": curve((0, 0.6), (1, 0)),
        "mtpRevertMoveMultiCurve": curve((0, 1), (1, 1))}})
    add_fragment(charge, {"type": "Buff_Knockback", "fields": {
        "duration": 4, "modAnimCurve": curve((0, 0.5), (1, 1.5)), "mtpAnimCurve": curve((0, 1), (1, 1))}})
    add_fragment(charge, {"type": "Unstoppable", "fields": {"duration": 4}})
    add_fragment(find(book, ["Shield", "ShieldEffect"]), {"type": "Barrier", "fields": {"duration": 3, "hit": 2, "absorb": 0.5}})
    # The potion's heal is instant; the regeneration beside it tops the knight up for a while.
    add_fragment(find(book, ["Potion", "PotionEffect"]), {"type": "Regen", "fields": {"duration": 6, "regenValue": 2,
                                                                                    "regenRate": 0.5}})
    with open(SCENE, "w") as f:
        f.write(json.dumps(scene, indent=2, ensure_ascii=False) + "\n")


def write(path, obj):
    with open(path, "w") as f:
        f.write(json.dumps(obj, indent=2) + "\n")


def main():
    for name, (ring, draw) in ICONS.items():
        icon(name, ring, draw)
    frame()
    lock()
    write(os.path.join(POPUPS, "Skills.template"), skills_popup())
    for name, obj in {**perk_books(), **enemy_spells()}.items():
        write(os.path.join(BOOKS, name + ".template"), obj)
    update_scene()
    print("skills screen, perk and enemy spell books and scene entries written")


if __name__ == "__main__":
    main()
