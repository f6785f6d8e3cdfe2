#!/usr/bin/env python3
"""Writes the quest and delivery screens: the notice board ("Quest Selection") with its quest box,
"Quest Detail", "Delivery Selection" with its offer box, "Delivery Detail", "Achievement" with its
row, the progress and hand-over overlays; their pictures (badges, rank words and scrolls, the
letter, the scroll and chest parts), the scroll and chest skeletons, and the quest box figures.

Flat shapes only. Run from the repository root: python3 tools/make_quests_ui.py
"""
import json
import os
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_items_ui import BUNDLE, button, image, node, particle, popup_root, rect, rgba, text, write_template  # noqa: E402
from make_result_screens import flag_animator  # noqa: E402
from png_writer import write_png  # noqa: E402

INK = rgba(0.25, 0.18, 0.12)
KEY = "Assets/SCResources/"
ACH = "Sprites/UI/Achievements/"
DLV = "Sprites/UI/Delivery/"
QST = "Sprites/UI/Quest/"

ACHIEVEMENT_GROUPS = ["enemy", "loot", "trade", "upgrade", "infuse", "quest", "deliver", "rank", "divisionrank",
                      "pompon", "shellobay", "griffondell", "valleyofgold", "fracturedforest", "caldemount",
                      "magnolia", "fluer", "camellia", "dahlia", "senna", "asteria"]
RANK_COLOURS = [(150, 110, 70), (120, 140, 170), (210, 170, 60)]
FIGURE_WORLDS = ["Pompon", "Duskvale"]
FIGURE_ENEMIES = ["Slime", "Goblin Archer", "Thorn Beetle", "Marsh Wisp", "Bandit Chief", "Ember Hound"]


# ---------------------------------------------------------------- pictures

def canvas(w, h):
    return [[(0, 0, 0, 0)] * w for _ in range(h)]


def fill(px, inside, c):
    for y in range(len(px)):
        for x in range(len(px[0])):
            if inside(x, y):
                px[y][x] = c + (255,)


def save(rel, px):
    write_png(os.path.join(BUNDLE, rel + ".png"), len(px[0]), len(px), px)


def hue(name):
    h = zlib.crc32(name.encode()) & 0xFFFFFF
    return (80 + (h & 0x7F), 80 + ((h >> 8) & 0x7F), 80 + ((h >> 16) & 0x7F))


def badge(name, tier, china=False):
    s = 96
    px = canvas(s, s)
    c = s / 2
    base = hue(name.rsplit("_", 1)[0])
    fill(px, lambda x, y: (x - c) ** 2 + (y - c) ** 2 <= (c - 2) ** 2, tuple(v // 2 for v in base))
    fill(px, lambda x, y: (x - c) ** 2 + (y - c) ** 2 <= (c - 8) ** 2, base)
    for i in range(tier):  # one bar per tier
        x0 = int(c - 22 + i * 16)
        fill(px, lambda x, y, x0=x0: x0 <= x < x0 + 10 and 30 <= y < 66, (250, 240, 210))
    if china:
        fill(px, lambda x, y: 20 <= x < 76 and 74 <= y < 80, (200, 40, 40))
    return px


def unknown_badge():
    s = 96
    px = canvas(s, s)
    c = s / 2
    fill(px, lambda x, y: (x - c) ** 2 + (y - c) ** 2 <= (c - 2) ** 2, (70, 70, 78))
    fill(px, lambda x, y: (x - c) ** 2 + (y - c) ** 2 <= (c - 8) ** 2, (120, 120, 130))
    fill(px, lambda x, y: 42 <= x < 54 and (24 <= y < 58 or 66 <= y < 76), (230, 230, 235))
    return px


def letter():
    px = canvas(120, 84)
    fill(px, lambda x, y: True, (240, 228, 196))
    fill(px, lambda x, y: abs(x - 60) * 0.7 + 0 >= y * 1.0 - 0 and y < 44 and abs(x - 60) * 0.7 < 44 and
         abs(abs(x - 60) * 0.7 - y) < 3, (150, 120, 80))
    fill(px, lambda x, y: (x - 60) ** 2 + (y - 46) ** 2 <= 100, (180, 40, 40))
    return px


def rank_word(i, china):
    px = canvas(120, 56)
    col = RANK_COLOURS[i]
    fill(px, lambda x, y: True, tuple(v // 2 for v in col))
    fill(px, lambda x, y: 4 <= x < 116 and 4 <= y < 52, col)
    for b in range(i + 1):  # the rank as bars
        x0 = 20 + b * 30
        fill(px, lambda x, y, x0=x0: x0 <= x < x0 + 18 and 14 <= y < 42, (250, 245, 230))
    if china:
        fill(px, lambda x, y: 100 <= x < 112 and 8 <= y < 48, (200, 40, 40))
    return px


def rank_scroll(i):
    px = canvas(90, 120)
    col = RANK_COLOURS[i]
    fill(px, lambda x, y: 10 <= x < 80 and 8 <= y < 112, (236, 222, 186))
    fill(px, lambda x, y: (0 <= y < 12 or 108 <= y < 120) and 4 <= x < 86, col)
    fill(px, lambda x, y: (x - 45) ** 2 + (y - 60) ** 2 <= 144, tuple(v // 2 for v in col))
    return px


def scroll_paper(col):
    px = canvas(260, 340)
    fill(px, lambda x, y: 20 <= x < 240 and 20 <= y < 320, (240, 228, 196))
    fill(px, lambda x, y: (0 <= y < 24 or 316 <= y < 340) and 8 <= x < 252, col)
    return px


def seal(col):
    px = canvas(70, 70)
    fill(px, lambda x, y: (x - 35) ** 2 + (y - 35) ** 2 <= 900, col)
    fill(px, lambda x, y: (x - 35) ** 2 + (y - 35) ** 2 <= 300, tuple(min(255, v + 50) for v in col))
    return px


def go_label_china():
    px = canvas(140, 70)
    fill(px, lambda x, y: 10 <= x < 130 and 10 <= y < 60, (250, 245, 230))
    fill(px, lambda x, y: 30 <= x < 110 and 30 <= y < 40, (200, 40, 40))
    return px


# ---------------------------------------------------------------- skeletons

def bone_anim(bone, **tracks):
    return {"bone": bone, **tracks}


def seal_skeleton():
    """The sealing: the scroll rolls shut around the parcel, one animation per tier letter."""
    atts, slots, anims = [], [], []
    for tier, col in zip("ABC", RANK_COLOURS):
        slots += [{"name": "paper" + tier, "bone": "root", "attachment": "paper" + tier},
                  {"name": "seal" + tier, "bone": "seal", "attachment": "seal" + tier}]
        atts += [{"slot": "paper" + tier, "name": "paper" + tier, "image": DLV + "scroll_paper_" + tier,
                  "size": [260, 340]},
                 {"slot": "seal" + tier, "name": "seal" + tier, "image": DLV + "scroll_seal_" + tier,
                  "size": [70, 70]}]
    for tier in "ABC":
        anims.append({"name": "scroll%s_animation" % tier, "duration": 0.9, "bones": [
            bone_anim("root", scale=[{"time": 0, "x": 1, "y": 0.1}, {"time": 0.4, "x": 1, "y": 1},
                                     {"time": 0.9, "x": 1, "y": 0.2}]),
            bone_anim("seal", scale=[{"time": 0, "x": 0, "y": 0}, {"time": 0.6, "x": 0, "y": 0},
                                     {"time": 0.75, "x": 1.3, "y": 1.3}, {"time": 0.9, "x": 1, "y": 1}])],
            "slots": [{"slot": s["name"], "attachment": [{"time": 0, "name": s["attachment"] if s["name"][-1] == tier
                                                          else None}]} for s in slots]})
    return {"name": "scroll_seal", "size": [260, 340],
            "bones": [{"name": "root"}, {"name": "seal", "parent": "root", "y": -120}],
            "slots": slots, "skins": [{"name": "default", "attachments": atts}], "animations": anims}


def handover_skeleton():
    """The hand-over: the scroll jumps in, opens, idles and jumps away, raising the screen's events."""
    slots, atts, anims = [], [], []
    for tier in "ABC":
        slots += [{"name": "paper" + tier, "bone": "body", "attachment": "paper" + tier},
                  {"name": "seal" + tier, "bone": "seal", "attachment": "seal" + tier}]
        atts += [{"slot": "paper" + tier, "name": "paper" + tier, "image": DLV + "scroll_paper_" + tier,
                  "size": [260, 340]},
                 {"slot": "seal" + tier, "name": "seal" + tier, "image": DLV + "scroll_seal_" + tier,
                  "size": [70, 70]}]
    for tier in "ABC":
        show = [{"slot": s["name"], "attachment": [{"time": 0, "name": s["attachment"] if s["name"][-1] == tier
                                                    else None}]} for s in slots]
        anims += [
            {"name": "scroll%s_jump_start" % tier, "duration": 1.2, "slots": show, "bones": [
                bone_anim("root", translate=[{"time": 0, "x": 0, "y": -900}, {"time": 0.35, "x": 0, "y": 40},
                                             {"time": 0.5, "x": 0, "y": 0}]),
                bone_anim("body", scale=[{"time": 0, "x": 1, "y": 0.15}, {"time": 0.5, "x": 1, "y": 0.15},
                                         {"time": 0.8, "x": 1, "y": 1}]),
                bone_anim("seal", scale=[{"time": 0, "x": 1, "y": 1}, {"time": 0.55, "x": 1, "y": 1},
                                         {"time": 0.75, "x": 0, "y": 0}])],
             "events": [{"name": "scroll_open_fx", "time": 0.5}, {"name": "scroll_sympol_disappear", "time": 0.6},
                        {"name": "show_item", "time": 0.8}, {"name": "scroll_play_idle", "time": 1.15}]},
            {"name": "scroll%s_jump_idle" % tier, "duration": 1.0, "slots": show, "bones": [
                bone_anim("root", translate=[{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 10},
                                             {"time": 1.0, "x": 0, "y": 0}]),
                bone_anim("seal", scale=[{"time": 0, "x": 0, "y": 0}])]},
            {"name": "scroll%s_jump_end" % tier, "duration": 0.7, "slots": show, "bones": [
                bone_anim("body", scale=[{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 1, "y": 0.15}]),
                bone_anim("seal", scale=[{"time": 0, "x": 0, "y": 0}]),
                bone_anim("root", translate=[{"time": 0.3, "x": 0, "y": 0}, {"time": 0.7, "x": 0, "y": 1200}])],
             "events": [{"name": "scroll_close_fx", "time": 0.3}]},
        ]
    return {"name": "handover_scroll", "size": [260, 340],
            "bones": [{"name": "root"}, {"name": "body", "parent": "root"},
                      {"name": "seal", "parent": "body", "y": 0}],
            "slots": slots, "skins": [{"name": "default", "attachments": atts}], "animations": anims}


def chest_skeleton():
    """The detail popup's reward chest: default, open_jump and close for the three tier looks."""
    slots, atts, anims = [], [], []
    for look in "ABC":
        folder = "Sprites/UI/Treasure/treasure_" + look
        slots += [{"name": "face" + look, "bone": "root", "attachment": "face" + look},
                  {"name": "lid" + look, "bone": "lid", "attachment": "lid" + look}]
        atts += [{"slot": "face" + look, "name": "face" + look, "image": folder + "/face", "y": 47, "size": [200, 94]},
                 {"slot": "lid" + look, "name": "lid" + look, "image": folder + "/lid", "y": 28, "size": [216, 56]}]
    for look in "ABC":
        show = [{"slot": s["name"], "attachment": [{"time": 0, "name": s["attachment"] if s["name"][-1] == look
                                                    else None}]} for s in slots]
        anims += [
            {"name": "treasure%s_default" % look, "duration": 1.0, "slots": show},
            {"name": "treasure%s_open_jump" % look, "duration": 0.6, "slots": show, "bones": [
                bone_anim("root", translate=[{"time": 0, "x": 0, "y": 0}, {"time": 0.25, "x": 0, "y": 40},
                                             {"time": 0.45, "x": 0, "y": 0}]),
                bone_anim("lid", rotate=[{"time": 0.2, "angle": 0}, {"time": 0.5, "angle": 30}])]},
            {"name": "treasure%s_close" % look, "duration": 0.4, "slots": show, "bones": [
                bone_anim("lid", rotate=[{"time": 0, "angle": 30}, {"time": 0.4, "angle": 0}])]},
        ]
    return {"name": "quest_chest", "size": [216, 150],
            "bones": [{"name": "root"}, {"name": "lid", "parent": "root", "y": 94}],
            "slots": slots, "skins": [{"name": "default", "attachments": atts}], "animations": anims}


def write_json(rel, data):
    path = os.path.join(BUNDLE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- templates

def skeleton_node(name, data_key, size, pos=(0, 0), anim=None, layer="Popup", order=1, active=True):
    fields = {"skeletonData": data_key} if data_key else {}
    if anim:
        fields.update({"animationName": anim, "loop": True})
    return node(name, rect(size, pos), [{"type": "SkeletonAnimation", "fields": fields},
                                        {"type": "SkeletonRenderer", "fields": {"sortingLayerName": layer,
                                                                                "sortingOrder": order}}],
                active=active)


def with_child(n, child):
    n["children"].append(child)
    return n


def confirmation(owner):
    return node("Confirmation", rect((760, 520), (0, 3000)), [
        image(rgba(0.98, 0.95, 0.88), ray=True),
        {"type": "UIShopConfirmation", "fields": {
            "descLabel": "Confirmation/Desc", "gemButton": "Confirmation/Gem", "adsButton": "Confirmation/Ad",
            "dim": "ConfirmDim", "gemButtonLabel": "Confirmation/Gem/Label", "adsButtonLabel": "Confirmation/Ad/Label",
            "adsIcon": "Confirmation/Ad/Icon", "adsSprite": "icon_ads"}},
    ], [
        node("Desc", rect((680, 160), (0, 140)), text("", 40, INK, "board_refresh_desc")),
        button("Gem", (-180, -60), (300, 110), None, "Confirmation", "UIShopConfirmation", "GemButtonClicked",
               rgba(0.35, 0.7, 0.85)),
        with_child(button("Ad", (180, -60), (300, 110), None, "Confirmation", "UIShopConfirmation",
                          "WatchAdsButtonClicked", rgba(0.3, 0.65, 0.35)),
                   node("Icon", rect((56, 56), (-110, 0)), [image(rgba(1, 1, 1))])),
        button("Close", (0, -200), (300, 90), "btn_close", "Confirmation", "UIShopConfirmation",
               "CloseButtonClicked", rgba(0.5, 0.45, 0.4)),
    ], active=False)


def scroll_list(at, size, item):
    return node("Scroll", rect(size, (0, 10)), [
        image(rgba(0.8, 0.72, 0.6), ray=True), {"type": "Mask", "fields": {}},
        {"type": "ScrollRect", "fields": {"content": at + "/Content", "horizontal": False, "vertical": True,
                                          "movementType": 1, "elasticity": 0.1}}], [
        node("Content", {**rect(size, (0, size[1] / 2)), "pivot": {"x": 0.5, "y": 1}},
             [{"type": "VerticalLayoutGroup", "fields": {"spacing": 16}}], [item])])


def quest_box(at, for_popup):
    box = node("Template", rect((800, 220)), [
        image(rgba(0.98, 0.95, 0.88), ray=True),
        {"type": "UIQuestBox", "fields": {
            "title": at + "Title", "desc": at + "Desc", "progress": at + "Bar/Progress",
            "progressBar": at + "Bar/Fill", "removeBtn": at + "Action", "skelAnim": at + "Figure",
            "buttonIcon": at + "Action/Icon", "buttonLabel": at + "Action/Label",
            "treasureBoxIcon": "icon_treasure_box", "watchAdsIcon": "icon_ads"}},
    ], [
        # The landscape card of tools/make_quest_frame.py.
        node("Frame", rect((170, 190), (-300, 0)),
             [image(rgba(1, 1, 1), "Assets/SCResources/Sprites/UI/Quest/quest_frame")]),
        skeleton_node("Figure", "", (150, 150), (-300, -60), "idle", "PopupOverlay" if for_popup else "Popup", 2),
        node("Title", rect((560, 60), (90, 70)), text("", 42, INK)),
        node("Desc", rect((560, 70), (90, 10)), text("", 28, INK)),
        node("Bar", rect((400, 40), (10, -70)), [image(rgba(0.55, 0.5, 0.42))], [
            node("Fill", rect((400, 40)), [{"type": "Image", "fields": {
                "color": rgba(0.4, 0.7, 0.35), "raycastTarget": False, "type": 2, "fillMethod": 0,
                "fillAmount": 0}}]),
            node("Progress", rect((400, 40)), text("", 28))]),
        {**button("Action", (300, -70), (170, 80), None, at[:-1], "UIQuestBox", "BoxClicked",
                  rgba(0.85, 0.55, 0.2)), "active": False},
    ], active=False)
    box["children"][-1]["children"].append(node("Icon", rect((48, 48), (-55, 0)), [image(rgba(1, 1, 1))]))
    box["children"][-1]["children"][0]["transform"] = rect((110, 70), (25, 0))
    return box


def quest_selection():
    at = "Panel/Scroll/Content/Template/"
    root = popup_root("Quest Selection", "UIQuestController", {
        "contentHolder": "Panel/Scroll/Content", "content": "Panel/Scroll/Content/Template",
        "shopConfirmation": "Confirmation", "animationBlocker": "Panel/AnimationBlocker",
        "gradient": "Panel/Gradient", "bottomBox": "Panel/Bottom", "refreshButton": "Panel/Bottom/Refresh",
        "refreshButtonLabel": "Panel/Bottom/Refresh/Label", "questScrollView": "Panel/Scroll",
        "panelTitle": "Panel/Title", "panelTitleLabel": "Panel/Title",
    }, [
        node("Title", rect((800, 110), (0, 690)), text("", 72, INK, "quest_selection_title")),
        scroll_list("Panel/Scroll", (840, 1150), quest_box(at, False)),
        node("Gradient", rect((840, 60), (0, -540)), [image(rgba(0.8, 0.72, 0.6, 0.6))]),
        node("AnimationBlocker", rect((840, 1150)), [{"type": "CanvasGroup", "fields": {"alpha": 0}},
                                                    image(rgba(0.93, 0.88, 0.78), ray=True)], active=False),
        node("Bottom", rect((860, 120), (0, -660)), [], [
            button("Refresh", (-200, 0), (360, 100), None, ".", "UIQuestController", "OnBtn_Refresh",
                   rgba(0.3, 0.65, 0.35)),
            button("Close", (200, 0), (320, 100), "btn_close", ".", "UIQuestController", "OnCloseBtn")]),
    ])
    root["children"] += [node("ConfirmDim", rect((0, 0), (0, 0), True), [
        {"type": "CanvasGroup", "fields": {"alpha": 0}}, image(rgba(0, 0, 0, 0.5), ray=True)], active=False),
        confirmation("UIQuestController")]
    return root


def quest_detail():
    return popup_root("Quest Detail", "UIQuestDetail", {
        "bgAccept": "Panel/BgAccept", "bgClaim": "Panel/BgClaim", "treasureAnim": "Panel/Chest",
        "btnAccept": "Panel/Accept", "btnClaim": "Panel/Claim", "btnBack": "Panel/Back", "title": "Panel/Title",
        "desc": "Panel/Desc", "bannerAnimator": "Panel/Banner", "counterGO": "Panel/Counter",
        "counterLabel": "Panel/Counter/Label", "showHeightOri": 900,
    }, [
        node("BgAccept", rect((860, 860)), [image(rgba(0.96, 0.92, 0.82))]),
        node("BgClaim", rect((860, 860)), [image(rgba(0.98, 0.9, 0.62))], active=False),
        node("Title", rect((780, 90), (0, 360)), text("", 56, INK)),
        node("Desc", rect((760, 140), (0, 250)), text("", 34, INK)),
        node("Banner", rect((520, 90), (0, 150)), [image(rgba(0.85, 0.3, 0.25)),
                                                   flag_animator()], [
            node("Label", rect((500, 80)), text("", 44, loc="quest_detail_completed"))], active=False),
        skeleton_node("Chest", "Skeletons/UI/Quest/quest_chest", (220, 160), (0, -40), "treasureA_default",
                      "Popup", 1),
        node("Counter", rect((400, 60), (0, -170)), [image(rgba(0.55, 0.5, 0.42))], [
            node("Label", rect((380, 56)), text("", 34))], active=False),
        button("Accept", (0, -280), (340, 110), "quest_detail_btn_accept", ".", "UIQuestDetail", "OnBtn_Accept",
               rgba(0.3, 0.65, 0.35)),
        {**button("Claim", (0, -280), (340, 110), "quest_box_btn_claim", ".", "UIQuestDetail", "OnBtn_Claim",
                  rgba(0.85, 0.55, 0.2)), "active": False},
        button("Back", (0, -390), (300, 90), "btn_back", ".", "UIQuestDetail", "OnBtn_Back", rgba(0.5, 0.45, 0.4)),
    ], panel_size=(900, 900))


def delivery_box(at):
    return node("Template", rect((800, 200)), [
        image(rgba(0.98, 0.95, 0.88), ray=True),
        {"type": "UIDeliveryBox", "fields": {
            "subjectIcon": at + "Parcel", "rankWord": at + "RankWord", "rankScroll": at + "RankScroll",
            "title": at + "Title", "completedLabel": at + "Completed", "viewButton": at + "View",
            "rankingWords": [DLV + "rank_word_%d" % i for i in range(3)],
            "chinaRankingWords": [DLV + "china_rank_word_%d" % i for i in range(3)],
            "rankingScrolls": [DLV + "rank_scroll_%d" % i for i in range(3)]}},
    ], [
        node("RankScroll", rect((90, 120), (-330, 0)), [image(rgba(1, 1, 1))]),
        node("Parcel", rect((96, 96), (-210, 0)), [image(rgba(1, 1, 1))]),
        node("Title", rect((420, 60), (60, 40)), text("", 40, INK)),
        node("RankWord", rect((120, 56), (-20, -40)), [image(rgba(1, 1, 1))]),
        node("Completed", rect((240, 60), (270, -40)), text("", 34, rgba(0.3, 0.55, 0.3), "delivery_box_completed"),
             active=False),
        button("View", (290, -40), (180, 80), "delivery_box_btn_view", at[:-1], "UIDeliveryBox", "BoxClicked",
               rgba(0.26, 0.5, 0.78)),
    ], active=False)


def delivery_selection():
    at = "Panel/Scroll/Content/Template/"
    root = popup_root("Delivery Selection", "UIDeliverySelection", {
        "scrollView": "Panel/Scroll", "contentHolder": "Panel/Scroll/Content",
        "content": "Panel/Scroll/Content/Template", "shopConfirmation": "Confirmation",
        "animationBlocker": "Panel/AnimationBlocker", "bottomBox": "Panel/Bottom",
        "refreshButton": "Panel/Bottom/Refresh", "refreshButtonLabel": "Panel/Bottom/Refresh/Label",
        "refreshThreshold": 360,
    }, [
        node("Title", rect((800, 110), (0, 690)), text("", 72, INK, "delivery_selection_title")),
        scroll_list("Panel/Scroll", (840, 1150), delivery_box(at)),
        node("AnimationBlocker", rect((840, 1150)), [{"type": "CanvasGroup", "fields": {"alpha": 0}},
                                                    image(rgba(0.93, 0.88, 0.78), ray=True)], active=False),
        node("Bottom", rect((860, 120), (0, -660)), [], [
            button("Refresh", (-200, 0), (360, 100), None, ".", "UIDeliverySelection", "OnBtn_Refresh",
                   rgba(0.3, 0.65, 0.35))]),
        button("Close", (200, -660), (320, 100), "btn_close", ".", "UIDeliverySelection", "OnBtn_Close"),
    ])
    root["children"] += [node("ConfirmDim", rect((0, 0), (0, 0), True), [
        {"type": "CanvasGroup", "fields": {"alpha": 0}}, image(rgba(0, 0, 0, 0.5), ray=True)], active=False),
        confirmation("UIDeliverySelection")]
    return root


def delivery_detail():
    from make_items_ui import slot_template
    return popup_root("Delivery Detail", "UIDeliveryDetail", {
        "itemIcon": "Panel/Parcel", "gem": "Panel/Gem", "title": "Panel/Title", "desc": "Panel/Desc",
        "uiItemCraftReq": "Panel/Rewards", "btnGO": "Panel/Go", "btnBack": "Panel/Back", "blocker": "Blocker",
        "goButtonTextImage": "Panel/Go/LabelImage", "chinaGoSprite": DLV + "china_go_label",
        "scrollOpen": "Panel/ScrollOpen", "scrollClose": "Panel/ScrollClose", "scrollAnim": "Panel/Seal",
        "scrollBlocker": "Panel/ScrollBlocker", "scrollTier": "A",
    }, [
        node("Title", rect((780, 90), (0, 500)), text("", 56, INK)),
        node("Parcel", rect((160, 160), (0, 320)), [image(rgba(1, 1, 1))]),
        node("Gem", rect((60, 60), (120, 380)), [image(rgba(0.4, 0.75, 0.9))], active=False),
        node("Desc", rect((760, 160), (0, 150)), text("", 34, INK)),
        node("RewardsTitle", rect((760, 60), (0, 30)), text("", 36, INK, "delivery_detail_rewards")),
        node("Rewards", rect((760, 200), (0, -110)), [
            {"type": "HorizontalLayoutGroup", "fields": {"spacing": 20, "childAlignment": 4}},
            {"type": "UIItemCraftReq", "fields": {"container": "Panel/Rewards", "slotTemplate": "Panel/Rewards/Slot"}}],
             [{**slot_template("Panel/Rewards/Slot/"), "name": "Slot", "transform": rect((170, 170)),
               "active": False}]),
        with_child(button("Go", (0, -330), (340, 120), "delivery_detail_btn_go", ".", "UIDeliveryDetail",
                          "OnBtn_GO", rgba(0.3, 0.65, 0.35)),
                   node("LabelImage", rect((140, 70)), [image(rgba(1, 1, 1, 0))])),
        button("Back", (0, -460), (300, 90), "btn_back", ".", "UIDeliveryDetail", "OnBtn_Back",
               rgba(0.5, 0.45, 0.4)),
        node("ScrollBlocker", rect((900, 1200)), [{"type": "CanvasGroup", "fields": {"alpha": 0}},
                                                 image(rgba(0.1, 0.08, 0.06, 0.7), ray=True)], active=False),
        skeleton_node("Seal", "Skeletons/UI/Delivery/scroll_seal", (260, 340), (0, 250), None, "PopupOverlay", 8,
                      active=False),
        particle("ScrollOpen", rgba(1, 0.9, 0.6), 0.6, pos=(0, 300)),
        particle("ScrollClose", rgba(0.9, 0.5, 0.3), 0.8, pos=(0, 250)),
    ], panel_size=(900, 1200))


def achievement_row(at):
    return node("Template", rect((820, 190)), [
        image(rgba(0.98, 0.95, 0.88), ray=True),
        {"type": "UIAchievementSlot", "fields": {
            "title": at + "Title", "desc": at + "Desc", "claimButton": at + "Claim", "progressBar": at + "Bar/Fill",
            "progressLabel": at + "Bar/Label", "achievementIcon": at + "Badge", "claimEffect": at + "ClaimFx",
            "gemEffect": at + "GemFx", "maxParticles": [10, 20, 30], "starEffects": at + "StarFx"}},
    ], [
        node("Badge", rect((120, 120), (-320, 0)), [image(rgba(1, 1, 1))]),
        node("Title", rect((460, 56), (20, 55)), text("", 38, INK)),
        node("Desc", rect((460, 50), (20, 5)), text("", 26, INK)),
        node("Bar", rect((460, 40), (20, -55)), [image(rgba(0.55, 0.5, 0.42))], [
            node("Fill", rect((460, 40)), [{"type": "Image", "fields": {
                "color": rgba(0.9, 0.7, 0.25), "raycastTarget": False, "type": 2, "fillMethod": 0,
                "fillAmount": 0}}]),
            node("Label", rect((460, 40)), text("", 26))]),
        {**button("Claim", (320, 0), (150, 90), None, at[:-1], "UIAchievementSlot", "ClaimButtonClicked",
                  rgba(0.85, 0.55, 0.2)), "active": False},
        particle("ClaimFx", rgba(1, 0.95, 0.6), 0.6, pos=(320, 0)),
        particle("GemFx", rgba(0.4, 0.8, 1), 0.8, pos=(320, 0)),
        particle("StarFx", rgba(1, 1, 0.7), 0.6, pos=(-320, 0)),
    ], active=False)


def achievement_popup():
    at = "Panel/Scroll/Content/Template/"
    return popup_root("Achievement", "UIAchievement", {
        "contentHolder": "Panel/Scroll/Content", "scrollView": "Panel/Scroll",
        "content": "Panel/Scroll/Content/Template",
    }, [
        node("Title", rect((800, 110), (0, 690)), text("", 72, INK, "achievement_title")),
        scroll_list("Panel/Scroll", (860, 1150), achievement_row(at)),
        button("Platform", (-200, -660), (360, 100), "achievement_btn_platform", ".", "UIAchievement",
               "ShareButtonClicked", rgba(0.3, 0.55, 0.8)),
        button("Close", (200, -660), (320, 100), "btn_close", ".", "UIAchievement", "CloseButtonClicked"),
    ])


def progress_overlay():
    return {
        "name": "UI_QUEST_LOADING", "layer": 5, "transform": rect((0, 0), (0, 0), True),
        "components": [
            {"type": "Canvas", "fields": {"sortingLayerName": "ScreenFade", "overrideSorting": True,
                                          "sortingOrder": 1}},
            {"type": "UIQuestLoading", "fields": {"questObj": "Template", "content": "Content",
                                                  "waitDuration": 5}}],
        "children": [
            quest_box("Template/", True),
            node("Content", {**rect((840, 900), (0, 1920)), "pivot": {"x": 0.5, "y": 1}}, [
                image(rgba(0.93, 0.88, 0.78, 0.95), ray=True),
                {"type": "VerticalLayoutGroup", "fields": {"spacing": 12, "paddingTop": 80}},
                {"type": "Button", "fields": {"interactable": True, "onClick": [
                    {"target": ".", "component": "UIQuestLoading", "method": "Continue"}]}}], [
                node("Header", rect((800, 70)), text("", 48, INK, "quest_progress_title"))], active=False),
        ],
    }


def handover_overlay():
    return {
        "name": "UI_DELIVERY_SCROLL", "layer": 5, "transform": rect((0, 0), (0, 0), True),
        "components": [
            {"type": "Canvas", "fields": {"sortingLayerName": "Popup", "overrideSorting": True, "sortingOrder": 30}},
            {"type": "UIDeliveryScrollController", "fields": {
                "blocker": "Blocker", "itemDisplay": "Container/Item", "itemDisplayParent": "Container/ItemRest",
                "quantity": "Container/Quantity", "container": "Container", "scrollAnim": "Container/Scroll",
                "glowParticle": "Container/Glow", "openFx": "Container/OpenFx",
                "symbolDisappearFx": "Container/SymbolFx", "closeFx": "Container/CloseFx",
                "tooltipChild": "Container/Label", "scrollTier": "A"}}],
        "children": [
            node("Blocker", rect((0, 0), (0, 0), True), [{"type": "CanvasGroup", "fields": {"alpha": 0}},
                                                        image(rgba(0, 0, 0, 0.6), ray=True),
                                                        {"type": "Button", "fields": {"interactable": True, "onClick": [
                                                            {"target": ".", "component": "UIDeliveryScrollController",
                                                             "method": "NextButtonClicked"}]}}], active=False),
            node("Container", rect((0, 0), (0, 0), True), [], [
                skeleton_node("Scroll", "Skeletons/UI/Delivery/handover_scroll", (260, 340), (0, 0), None,
                              "PopupOverlay", 1),
                node("ItemRest", rect((10, 10), (0, 0)), []),
                node("Item", rect((96, 96), (0, -195)), [image(rgba(1, 1, 1))]),
                node("Quantity", rect((300, 60), (0, 200)), text("", 40)),
                node("Label", rect((700, 110), (0, -300)), [{"type": "UITooltipChild", "fields": {
                    "label": "Container/Label/Content/Text", "content": "Container/Label/Content",
                    "background": "Container/Label/Content"}}], [
                    node("Content", rect((660, 100)), [image(rgba(0.1, 0.08, 0.06, 0.85))], [
                        node("Text", rect((640, 90)), text("", 38))])]),
                particle("Glow", rgba(1, 0.95, 0.6), 1.0, loop=True, pos=(0, 0)),
                particle("OpenFx", rgba(1, 0.9, 0.5), 0.6, pos=(0, 0)),
                particle("SymbolFx", rgba(0.9, 0.3, 0.3), 0.5, pos=(0, -60)),
                particle("CloseFx", rgba(0.8, 0.7, 0.5), 0.6, pos=(0, 0)),
            ], active=False),
        ],
    }


def figure(skeleton_key):
    return {"name": "Figure", "components": [], "children": [
        {"name": "Skeleton", "components": [
            {"type": "SkeletonAnimation", "fields": {"skeletonData": skeleton_key, "animationName": "idle",
                                                     "loop": True}}]}]}


def main():
    for group in ACHIEVEMENT_GROUPS:
        for tier in (1, 2, 3):
            save(ACH + "achievement_icon_%s_%d" % (group, tier), badge("%s_%d" % (group, tier), tier))
    for group in ("rank", "infuse"):
        for tier in (1, 2, 3):
            save(ACH + "china_achievement_icon_%s_%d" % (group, tier), badge("%s_%d" % (group, tier), tier, True))
    save(ACH + "achievement_icon_unknown", unknown_badge())
    save(DLV + "delivery_letter", letter())
    save(DLV + "china_go_label", go_label_china())
    for i in range(3):
        save(DLV + "rank_word_%d" % i, rank_word(i, False))
        save(DLV + "china_rank_word_%d" % i, rank_word(i, True))
        save(DLV + "rank_scroll_%d" % i, rank_scroll(i))
    for tier, col in zip("ABC", RANK_COLOURS):
        save(DLV + "scroll_paper_" + tier, scroll_paper(col))
        save(DLV + "scroll_seal_" + tier, seal(col))
    write_json("Skeletons/UI/Delivery/scroll_seal.json", seal_skeleton())
    write_json("Skeletons/UI/Delivery/handover_scroll.json", handover_skeleton())
    write_json("Skeletons/UI/Quest/quest_chest.json", chest_skeleton())

    write_template("Prefabs/UI/Popups/Quest Selection.template", quest_selection())
    write_template("Prefabs/UI/Popups/Quest Detail.template", quest_detail())
    write_template("Prefabs/UI/Popups/Delivery Selection.template", delivery_selection())
    detail = delivery_detail()
    # Over the whole popup: it holds taps while the recovery offer is open.
    detail["children"].append(node("Blocker", rect((0, 0), (0, 0), True), [
        {"type": "CanvasGroup", "fields": {"alpha": 0}}, image(rgba(0, 0, 0, 0.4), ray=True)], active=False))
    write_template("Prefabs/UI/Popups/Delivery Detail.template", detail)
    write_template("Prefabs/UI/Popups/Achievement.template", achievement_popup())
    write_template("Prefabs/UI/UI_QUEST_LOADING.template", progress_overlay())
    write_template("Prefabs/UI/UI_DELIVERY_SCROLL.template", handover_overlay())

    for world in FIGURE_WORLDS:
        for enemy in FIGURE_ENEMIES:
            write_template("Prefabs/Enemy/%s/%s.template" % (world, enemy), figure("Skeletons/Enemies/Portrait/" + enemy))
    write_template("Prefabs/NPC/Pompon/travelling_merchant_1.template", figure(merchant_skeleton()))


def merchant_skeleton():
    path = os.path.join(BUNDLE, "Prefabs", "NPC", "travelling_merchant_bundle.template")
    with open(path) as f:
        found = []

        def walk(n):
            for c in n.get("components", []):
                if c["type"] == "SkeletonAnimation" and c.get("fields", {}).get("skeletonData"):
                    found.append(c["fields"]["skeletonData"])
            for ch in n.get("children", []):
                walk(ch)
        walk(json.load(f))
    return found[0] if found else "Skeletons/NPC/merchant_odo"


if __name__ == "__main__":
    main()
