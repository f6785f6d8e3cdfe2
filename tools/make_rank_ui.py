#!/usr/bin/env python3
"""Draws the rank ladder's and the idle reward's pictures and writes their content: the licence
card (frames, backgrounds, caps and suits by general rank), the rank bars, the rank tokens, the
popups "Ranking" and "Idle", the rank tokens in the item catalogue, the rank-up sound entry, and
in the main scene the popups' keys, the idle-reward service and the rank controller's settings.

Run from the repository root after tools/make_items3_ui.py: python3 tools/make_rank_ui.py
Running it again leaves the catalogue and the scene as they are.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_items_ui import (BUNDLE, button, canvas, disc, image, node, particle, popup_root, rect,  # noqa: E402
                           rgba, rounded, shape, slot_template, text, write_template)
from png_writer import write_png  # noqa: E402
from art_helpers import find  # noqa: E402

RANK = "Assets/SCResources/Sprites/UI/Ranking/"
SCENE = os.path.join(BUNDLE, "MainSceneRoot", "MainSceneRoot.template")
ITEMS = os.path.join(BUNDLE, "Data", "ItemDataJSON.json")
SOUNDS = os.path.join(BUNDLE, "Sounds", "sounds.json")
# C, B, A, S: bronze, silver, gold, violet.
RANK_COLOURS = [(176, 112, 60), (150, 160, 175), (225, 180, 50), (150, 80, 200)]
INK = rgba(0.25, 0.18, 0.12)
TOKENS = [("ITEM-225", "Rank Token", "rank_token", 40, (205, 120, 50)),
          ("ITEM-226", "Grand Rank Token", "grand_rank_token", 200, (120, 90, 220))]


def save(rel, picture):
    w, h, px = picture
    path = os.path.join(BUNDLE, "Sprites", rel + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, w, h, px)


def lighter(c, by=60):
    return tuple(min(255, v + by) for v in c[:3]) + (255,)


def strip(w, h, colour):
    px = canvas(w, h)
    shape(px, rounded(w / 2, h / 2, w / 2 - 1, h / 2 - 1, min(w, h) / 2 - 1), colour + (255,))
    shape(px, rounded(w / 2, h / 2 - h / 6, w / 2 - 4, h / 6, min(w, h) / 6), lighter(colour))
    return w, h, px


def card_background(colour):
    w, h = 120, 80
    px = canvas(w, h)
    shape(px, rounded(60, 40, 59, 39, 10), lighter(colour, 120))
    for i in range(0, w, 12):
        shape(px, lambda x, y, i=i: abs(x - i - (y % 24) / 2) < 1.2, lighter(colour, 90))
    return w, h, px


def cap(colour):
    s = 96
    px = canvas(s, s)
    shape(px, lambda x, y: (x - 48) ** 2 / 1600 + (y - 56) ** 2 / 900 <= 1 and y <= 56, colour + (255,))
    shape(px, rounded(48, 60, 44, 6, 5), lighter(colour, -40 if sum(colour) > 300 else 40))
    shape(px, disc(48, 36, 7), (250, 235, 170, 255))
    return s, s, px


def suit(colour):
    s = 96
    px = canvas(s, s)
    shape(px, lambda x, y: 18 + (96 - y) * 0.1 <= x <= 78 - (96 - y) * 0.1 and 20 <= y <= 94, colour + (255,))
    shape(px, lambda x, y: abs(x - 48) <= 30 - (y - 20) and 20 <= y <= 44, (245, 240, 230, 255))
    for cy in (56, 70, 84):
        shape(px, disc(48, cy, 3), (250, 220, 110, 255))
    return s, s, px


def token(colour):
    s = 128
    px = canvas(s, s)
    shape(px, disc(64, 64, 60), lighter(colour, -50))
    shape(px, disc(64, 64, 52), colour + (255,))
    shape(px, lambda x, y: abs(x - 64) / 26 + abs(y - 64) / 34 <= 1, lighter(colour, 90))
    shape(px, disc(64, 64, 8), (255, 250, 230, 255))
    return s, s, px


def spark():
    s = 32
    px = canvas(s, s)
    shape(px, lambda x, y: abs(x - 16) * abs(y - 16) <= 10 and abs(x - 16) + abs(y - 16) <= 15, (255, 255, 255, 255))
    return s, s, px


def draw():
    for g, colour in enumerate(RANK_COLOURS, start=1):
        for part, size in [("a", (560, 24)), ("b", (560, 24)), ("c", (24, 340)), ("d", (24, 340))]:
            save(f"UI/Ranking/license_frame_{part}_{g}", strip(*size, colour))
        save(f"UI/Ranking/license_bg_{g}", card_background(colour))
        save(f"UI/Ranking/rank_bar_{g}", strip(200, 24, colour))
        save(f"UI/Ranking/rank_bar_bg_{g}", strip(200, 24, tuple(v // 3 for v in colour)))
        if g >= 2:
            save(f"UI/Ranking/license_cap_{g}", cap(colour))
            save(f"UI/Ranking/license_suit_{g}", suit(colour))
    dot = canvas(24, 24)
    shape(dot, disc(12, 12, 11), (255, 255, 255, 255))
    save("UI/Ranking/dot", (24, 24, dot))
    save("UI/Ranking/spark", spark())
    for _, _, name, _, colour in TOKENS:
        save(f"Items/{name}", token(colour))


# ---------------------------------------------------------------- the "Ranking" popup

def animator(states):
    return {"type": "Animator", "fields": {"controller": {"name": "card", "parameters": [], "layers": [
        {"name": "Base", "defaultState": "idle",
         "states": [{"name": "idle", "length": 1.0, "loop": True}] +
                   [{"name": s, "length": length, "loop": False} for s, length in states],
         "transitions": []}]}}}


def trigger(down, up=None, argument=None):
    call = {"target": ".", "component": "UIRankingController", "method": down}
    if argument is not None:
        call["argument"] = argument
    f = {"onClickDownCalls": [call]}
    if up:
        f["onClickUpCalls"] = [{"target": ".", "component": "UIRankingController", "method": up}]
    return {"type": "ButtonEventExtensionTrigger", "fields": f}


def bonus(name, pos, icon_colour):
    return node(name, rect((250, 90), pos), [image(rgba(0.97, 0.93, 0.85), ray=True), trigger("ShowTooltip", "HideTooltip", name)], [
        node("Icon", rect((56, 56), (-85, 0)), [image(icon_colour)]),
        node("Value", rect((160, 70), (30, 0)), text("", 40, INK))])


def card():
    at = "Panel/Card/"
    frames = {"framesA": at + "FrameTop", "framesB": at + "FrameBottom", "framesC": at + "FrameLeft",
              "framesD": at + "FrameRight"}
    colours = {k: [rgba(*[v / 255 for v in c]) for c in RANK_COLOURS] for k in
               ("stampColor", "emblemColor", "rankTitleColor", "rankColor")}
    fields = {**frames, "background": at + "Background", "stamp": [at + "Stamp"],
              "pictureBackground": at + "Picture", "emblem": at + "Emblem", "rankTitleLabel": at + "RankTitle",
              "rankLabel": at + "RankGroup/Rank", "jobLabel": at + "Job", "nameLabel": at + "Name",
              "codeLabel": at + "Code", "capImage": at + "Picture/Cap", "suitImage": at + "Picture/Suit",
              "rankLabelGroup": at + "RankGroup", "rankTitleParticle": at + "RankTitleSpark",
              "frameASprites": [RANK + f"license_frame_a_{g}" for g in range(1, 5)],
              "frameBSprites": [RANK + f"license_frame_b_{g}" for g in range(1, 5)],
              "frameCSprites": [RANK + f"license_frame_c_{g}" for g in range(1, 5)],
              "frameDSprites": [RANK + f"license_frame_d_{g}" for g in range(1, 5)],
              "backgroundSprite": [RANK + f"license_bg_{g}" for g in range(1, 5)],
              "backgroundColor": [rgba(1, 1, 1)] * 4, "pictureColor": [rgba(0.85, 0.8, 0.72)] * 4,
              "jobColor": [INK] * 4, "nameColor": [INK] * 4, "codeColor": [rgba(0.4, 0.35, 0.3)] * 4, **colours}
    return node("Card", rect((600, 380), (0, 420)), [{"type": "UILicenseController", "fields": fields},
                                                      {"type": "UILicenseObject", "fields": {"particle": at + "RankTitleSpark"}},
                                                      animator([("rank_up_anim", 1.5)])], [
        node("Background", rect((580, 360)), [image(rgba(1, 1, 1), RANK + "license_bg_1")]),
        node("FrameTop", rect((600, 24), (0, 178)), [image(rgba(1, 1, 1), RANK + "license_frame_a_1")]),
        node("FrameBottom", rect((600, 24), (0, -178)), [image(rgba(1, 1, 1), RANK + "license_frame_b_1")]),
        node("FrameLeft", rect((24, 380), (-288, 0)), [image(rgba(1, 1, 1), RANK + "license_frame_c_1")]),
        node("FrameRight", rect((24, 380), (288, 0)), [image(rgba(1, 1, 1), RANK + "license_frame_d_1")]),
        node("Picture", rect((190, 230), (-170, -10)), [image(rgba(0.85, 0.8, 0.72))], [
            node("Suit", rect((150, 150), (0, -30)), [image(rgba(1, 1, 1))], active=False),
            node("Cap", rect((130, 130), (0, 60)), [image(rgba(1, 1, 1))], active=False)]),
        node("RankTitle", rect((300, 50), (110, 130)), text("", 34, INK, "ranking_license_title")),
        node("RankGroup", rect((300, 90), (110, 60)), [animator([("license_rank_label", 0.6)])], [
            node("Rank", rect((300, 90)), text("C-9", 72, INK))]),
        node("RankTitleSpark", rect((10, 10), (110, 60)), [{"type": "ParticleSystem", "fields": {
            "duration": 0.6, "loop": False, "playOnAwake": False, "startColor": rgba(1, 0.95, 0.6),
            "startLifetimeMin": 0.3, "startLifetimeMax": 0.6, "startSpeed": 140, "startSize": 10,
            "maxParticles": 40, "rateOverTime": 60}}]),
        node("Job", rect((300, 44), (110, -10)), text("", 30, INK, "ranking_license_job")),
        node("Name", rect((300, 56), (110, -70)), text("", 40, INK)),
        node("Code", rect((300, 40), (110, -130)), text("", 28, rgba(0.4, 0.35, 0.3))),
        node("Stamp", rect((90, 90), (230, -120)), [image(rgba(0.69, 0.44, 0.24, 0.8), RANK + "dot")]),
        node("Emblem", rect((70, 70), (-250, 140)), [image(rgba(0.69, 0.44, 0.24), RANK + "dot")]),
    ])


def material_card():
    at = "Panel/Carousel/Content/Card/"
    return node("Card", rect((520, 300)), [
        image(rgba(0.97, 0.93, 0.85)),
        {"type": "UIPotionMaterial", "fields": {"icon": at + "Icon", "title": at + "Title", "desc": at + "Desc",
                                                "quantity": at + "Quantity"}}], [
        node("Icon", rect((150, 150), (-160, 20)), [image(rgba(1, 1, 1))]),
        node("Title", rect((300, 60), (90, 80)), text("", 36, INK)),
        node("Desc", rect((300, 110), (90, 0)), text("", 26, rgba(0.35, 0.3, 0.25))),
        node("Quantity", rect((150, 50), (-160, -100)), text("", 34)),
    ], active=False)


def ranking_popup():
    p = "Panel/"
    fields = {
        "blocker": "Blocker", "titleLabel": p + "Title", "percentageLabel": p + "Bar/Percent",
        "leftBtn": p + "Left", "rightBtn": p + "Right", "upgradeBtn": p + "Infuse", "closeBtn": p + "Close",
        "coinGainLabel": p + "Bonus/coin gain/Value", "expGainLabel": p + "Bonus/exp gain/Value",
        "itemGainLabel": p + "Bonus/item gain/Value", "license": p + "Card", "licenseAnimator": p + "Card",
        "bottomButtonParent": p + "Close", "currentBar": p + "Bar/Current", "bar": p + "Bar/Fill",
        "rankBackgroundBar": p + "Bar/Back", "threshold": 0.08, "slidingDotParent": p + "Dots",
        "slidingDot": p + "Dots/Dot", "slidingDotSelected": p + "DotSelected",
        "capSprites": [RANK + f"license_cap_{g}" for g in range(2, 5)],
        "suitSprites": [RANK + f"license_suit_{g}" for g in range(2, 5)],
        "codeLabel": p + "Card/Code", "expImage": p + "Bonus/exp gain/Icon",
        "chinaExpIcon": "Assets/SCResources/Sprites/UI/Result/misc_exp_icon",
        "materialSelection": p + "Carousel/Content/Card", "scrollParent": p + "Carousel/Content",
        "scrollView": p + "Carousel", "potionUpgrades": [p + f"Fx/Infuse{g}" for g in range(1, 5)],
        "expBarSprites": [RANK + f"rank_bar_{g}" for g in range(1, 5)],
        "rankBgBarSprites": [RANK + f"rank_bar_bg_{g}" for g in range(1, 5)],
        "rankColors": [rgba(*[v / 255 for v in c]) for c in RANK_COLOURS], "tooltip": p + "Tip",
    }
    infuse = button("Infuse", (0, -500), (420, 120), "ranking_infuse", ".", "UIRankingController", "OnBtn_Upgrade",
                    rgba(0.7, 0.45, 0.2))
    infuse["components"][1]["fields"]["onClick"] = []
    infuse["components"].append({"type": "ButtonEventExtensionTrigger", "fields": {
        "onClickDownCalls": [{"target": ".", "component": "UIRankingController", "method": "TurnInButtonDown"}],
        "onClickUpCalls": [{"target": ".", "component": "UIRankingController", "method": "TurnInButtonUp"}]}})
    close = button("Close", (0, -650), (300, 100), "btn_close", ".", "UIRankingController", "OnBtn_Close")
    carousel = node("Carousel", rect((520, 300), (0, -210)), [
        {"type": "Mask", "fields": {}},
        {"type": "ScrollRect", "fields": {"content": p + "Carousel/Content", "horizontal": True, "vertical": False,
                                          "movementType": 1, "elasticity": 0.1}},
        trigger("OnStartScroll", "OnStopScroll")], [
        # Wide enough for one card per rank token, side by side.
        node("Content", {**rect((520 * len(TOKENS), 300)), "pivot": {"x": 0, "y": 0.5},
                         "anchoredPosition": {"x": -260, "y": 0}},
             [{"type": "HorizontalLayoutGroup", "fields": {"spacing": 0, "childControlWidth": False,
                                                           "childControlHeight": False}}], [material_card()])])
    tip = node("Tip", rect((10, 10), (0, 0)), [{"type": "UITooltipChild", "fields": {
        "label": p + "Tip/Content/Label", "content": p + "Tip/Content", "background": p + "Tip/Content",
        "arrowBottom": p + "Tip/Content/ArrowBottom"}}], [
        node("Content", rect((460, 110)), [image(rgba(0.2, 0.15, 0.1, 0.92))], [
            node("Label", rect((440, 100)), text("", 30, rgba(1, 0.95, 0.7))),
            node("ArrowBottom", rect((30, 20), (0, -64)), [image(rgba(0.2, 0.15, 0.1, 0.92))], active=False)])])
    children = [
        node("Title", rect((800, 90), (0, 680)), text("", 60, INK)),
        card(),
        node("Bar", rect((700, 70), (0, 170)), [], [
            node("Back", rect((700, 40)), [image(rgba(1, 1, 1), RANK + "rank_bar_bg_1")]),
            node("Fill", rect((700, 40)), [{"type": "Image", "fields": {
                "color": rgba(1, 1, 1), "sprite": RANK + "rank_bar_1", "imageType": 3, "fillMethod": 0,
                "fillAmount": 0, "raycastTarget": False}}]),
            node("Current", rect((700, 40)), [{"type": "Image", "fields": {
                "color": rgba(0.51, 0.51, 0.51, 0.7), "sprite": RANK + "rank_bar_1", "imageType": 3,
                "fillMethod": 0, "fillAmount": 0, "raycastTarget": False}}]),
            node("Percent", rect((300, 60)), text("0%", 40, rgba(1, 1, 1)))]),
        node("BonusTitle", rect((800, 60), (0, 90)), text("", 38, INK, "ranking_bonus_title")),
        node("Bonus", rect((820, 100), (0, 10)), [], [
            bonus("coin gain", (-275, 0), rgba(0.95, 0.75, 0.2)), bonus("exp gain", (0, 0), rgba(0.4, 0.75, 0.95)),
            bonus("item gain", (275, 0), rgba(0.55, 0.85, 0.45))]),
        carousel,
        button("Left", (-350, -210), (90, 140), None, ".", "UIRankingController", "OnBtn_Left", rgba(0.55, 0.4, 0.25)),
        button("Right", (350, -210), (90, 140), None, ".", "UIRankingController", "OnBtn_Right",
               rgba(0.55, 0.4, 0.25)),
        node("Dots", rect((300, 30), (0, -385)), [{"type": "HorizontalLayoutGroup", "fields": {
            "spacing": 20, "childAlignment": 4, "childControlWidth": False, "childControlHeight": False}}], [
            node("Dot", rect((22, 22)), [image(rgba(0.5, 0.42, 0.35), RANK + "dot")])]),
        node("DotSelected", rect((28, 28), (0, -385)), [image(rgba(0.95, 0.75, 0.3), RANK + "dot")]),
        infuse,
        close,
        node("Fx", rect((10, 10), (0, -500)), [], [
            particle(f"Infuse{g}", rgba(*[v / 255 for v in RANK_COLOURS[g - 1]]), rate=80, speed=260, size=14)
            for g in range(1, 5)]),
        tip,
    ]
    for b in children:
        if b["name"] in ("Left", "Right", "Close"):
            b["components"][1]["fields"]["onClick"][0]["target"] = "."
    root = popup_root("Ranking", "UIRankingController", fields, children, panel_size=(900, 1560))
    root["children"].append(node("Blocker", rect((0, 0), (0, 0), True),
                                 [image(rgba(0, 0, 0, 0), ray=True), {"type": "CanvasGroup", "fields": {"alpha": 1}}],
                                 active=False))
    return root


# ---------------------------------------------------------------- the "Idle" popup

def idle_popup():
    p = "Panel/"
    fields = {"holderGO": "Panel", "dim": "Dim", "content": p + "Message", "uiItemCraftReq": p + "Rewards",
              "watchAdsButton": p + "WatchAd"}
    children = [
        node("Title", rect((700, 90), (0, 330)), text("", 58, INK, "idle_title")),
        node("Message", rect((720, 200), (0, 170)), text("", 38, INK)),
        node("Rewards", rect((420, 190), (-90, -40)), [
            {"type": "UIItemCraftReq", "fields": {"container": p + "Rewards", "slotTemplate": p + "Rewards/Template",
                                                  "cellSpacing": 200}}], [
            {**slot_template(p + "Rewards/Template/"), "name": "Template", "transform": rect((180, 180)),
             "active": False}]),
        button("WatchAd", (-170, -300), (300, 110), "idle_watch_ad", ".", "UIGameIdle", "CollectReward",
               rgba(0.55, 0.55, 0.55)),
        button("Collect", (170, -300), (300, 110), "idle_collect", ".", "UIGameIdle", "CollectReward",
               rgba(0.3, 0.6, 0.3)),
    ]
    children[3]["components"][1]["fields"]["onClick"] = []
    root = popup_root("Idle", "UIGameIdle", fields, children, panel_size=(860, 820))
    return root


# ---------------------------------------------------------------- catalogue and scene

def add_tokens():
    with open(ITEMS, encoding="utf-8") as f:
        data = json.load(f)
    have = {i["id"] for i in data["items"]}
    for item_id, name, name_id, _, _ in TOKENS:
        if item_id in have:
            continue
        data["items"].append({
            "id": item_id, "name": name, "nameID": name_id, "desc": name + ".",
            "iconSprite": "Sprites/Items/" + name_id, "buyPrice": 0, "sellPrice": 0, "maxQuantity": 999,
            "rarity": 0, "tier": 1, "itemType": "Item", "armourCode": "", "dropAsItem": False,
            "dropPrefabName": "Default", "minDropAmt": 0, "maxDropAmt": 0, "dropRates": []})
    data["itemIdCount"] = max(data["itemIdCount"], 1 + max(int(t[0].split("-")[1]) for t in TOKENS))
    with open(ITEMS, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def add_sound():
    # One entry a line, as the file is written by hand: appended, the rest left as it is.
    with open(SOUNDS, encoding="utf-8") as f:
        body = f.read()
    if '"SFX_ui_rank_rank_up"' in body:
        return
    head, _, _ = body.rstrip().rpartition("}")
    line = '  "SFX_ui_rank_rank_up": { "file": "ui_rank_rank_up.ogg", "length": 1.2, "category": "SFX" }'
    with open(SOUNDS, "w", encoding="utf-8") as f:
        f.write(head.rstrip() + ",\n" + line + "\n}\n")
    json.loads(open(SOUNDS, encoding="utf-8").read())


def update_scene():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    ranking = find(scene, "RankingController")
    ranking["components"][0]["fields"] = {
        "baseExp": 100, "baseExpInc": 0.1, "doubleExpRate": 0.1,
        "rankingSettings": [{"infuseItem": name, "expAmount": amount} for _, name, _, amount, _ in TOKENS]}
    if not find(scene, "GameIdle"):
        at = scene["children"].index(ranking) + 1
        scene["children"].insert(at, {"name": "GameIdle", "components": [{"type": "GameIdle", "fields": {}}]})
    manager = find(scene, "PopupManager")
    for comp in manager["components"]:
        keys = comp.get("fields", {}).get("popupKeys")
        if keys is None:
            continue
        for name in ("Ranking", "Idle"):
            key = f"Assets/SCResources/Prefabs/UI/Popups/{name}.template"
            if key not in keys:
                keys.append(key)
    with open(SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main():
    draw()
    write_template("Prefabs/UI/Popups/Ranking.template", ranking_popup())
    write_template("Prefabs/UI/Popups/Idle.template", idle_popup())
    add_tokens()
    add_sound()
    update_scene()


if __name__ == "__main__":
    main()
