#!/usr/bin/env python3
"""Draws the item screens' pictures and writes their templates: the item cell ("Inventory Slot
Empty"), the bag ("Inventory"), the item panel ("Item Display") and the premium shop.

Pictures: rarity borders (plain and worn) as rounded frames, reaction faces as round faces, and
the premium shop's eight cell pictures as stacks of gems (1-4) and coins (5-8) that grow with the
position; the shop's template shows its rows on them in the catalogue's order.
Run from the repository root: python3 tools/make_items_ui.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
ITEMS = os.path.join(BUNDLE, "Data", "ItemDataJSON.json")
UI = "Assets/SCResources/Sprites/ItemsUI/"
GEM_ITEM, COIN_ITEM = "ITEM-26", "ITEM-10"
# The eight cell pictures, gem stacks (1-4) then coin stacks (5-8), each with its sparkle:
# radius, emission rate and start colour.
CELL_LOOKS = [(0.6, 4, "9FE8FF"), (0.7, 6, "9FE8FF"), (0.8, 8, "C8F4FF"), (1.0, 12, "FFFFFF"),
              (0.6, 4, "FFE08A"), (0.7, 6, "FFE08A"), (0.8, 8, "FFD24A"), (1.0, 12, "FFF4C8")]
FIRST_CELL = {GEM_ITEM: 0, COIN_ITEM: 4}


def canvas(w, h):
    return [[(0, 0, 0, 0) for _ in range(w)] for _ in range(h)]


def blend(px, x, y, colour, cover):
    if cover <= 0 or not (0 <= y < len(px) and 0 <= x < len(px[0])):
        return
    r, g, b, a = px[y][x]
    sa = colour[3] / 255.0 * min(1.0, cover)
    da = a / 255.0
    oa = sa + da * (1 - sa)
    mix = lambda s, d: int(round((s * sa + d * da * (1 - sa)) / oa)) if oa else 0
    px[y][x] = (mix(colour[0], r), mix(colour[1], g), mix(colour[2], b), int(round(oa * 255)))


def shape(px, inside, colour, samples=3):
    h, w = len(px), len(px[0])
    for y in range(h):
        for x in range(w):
            hits = sum(inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples)
                       for i in range(samples) for j in range(samples))
            blend(px, x, y, colour, hits / samples ** 2)


def rounded(cx, cy, hw, hh, r):
    def inside(x, y):
        dx, dy = max(abs(x - cx) - (hw - r), 0), max(abs(y - cy) - (hh - r), 0)
        return dx * dx + dy * dy <= r * r
    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


RARITY = [(120, 180, 90, 255), (80, 140, 230, 255), (200, 110, 230, 255)]


def border(colour, worn):
    s = 96
    px = canvas(s, s)
    outer, inner = rounded(48, 48, 47, 47, 14), rounded(48, 48, 40, 40, 9)
    shape(px, lambda x, y: outer(x, y) and not inner(x, y), colour)
    if worn:  # a gold corner tab marks what is worn
        shape(px, disc(80, 16, 11), (240, 200, 70, 255))
    return s, s, px


def cell_background():
    s = 96
    px = canvas(s, s)
    shape(px, rounded(48, 48, 47, 47, 12), (92, 70, 52, 255))
    shape(px, rounded(48, 48, 40, 40, 8), (120, 94, 70, 255))
    return s, s, px


FACES = [(200, 70, 60, 255), (230, 150, 60, 255), (220, 210, 90, 255), (140, 200, 90, 255), (240, 120, 170, 255)]


def face(i):
    s = 64
    px = canvas(s, s)
    shape(px, disc(32, 32, 29), FACES[i])
    for ex in (22, 42):
        shape(px, disc(ex, 26, 4), (40, 30, 30, 255))
    # The mouth bends from a frown (hated) to a wide smile (loved).
    bend = (i - 2) * 4.5
    shape(px, lambda x, y: 20 <= x <= 44 and abs(y - (42 - bend * (1 - ((x - 32) / 12) ** 2))) <= 2.2,
          (40, 30, 30, 255))
    return s, s, px


def cell_picture(i):
    w, h = 160, 160
    px = canvas(w, h)
    gems = i < 4
    count = 1 + i % 4 * 2
    for k in range(count):
        ang = k / max(1, count) * math.tau
        cx, cy = 80 + math.cos(ang) * 18 * (k > 0), 96 - k * 6 + math.sin(ang) * 6 * (k > 0)
        if gems:
            shape(px, lambda x, y, cx=cx, cy=cy: abs(x - cx) / 26 + abs(y - cy) / 34 <= 1, (90, 200, 230, 255))
            shape(px, lambda x, y, cx=cx, cy=cy: abs(x - cx) / 12 + abs(y - cy + 10) / 14 <= 1, (210, 245, 255, 255))
        else:
            shape(px, disc(cx, cy, 26), (230, 180, 50, 255))
            shape(px, disc(cx, cy, 18), (250, 215, 90, 255))
    return w, h, px


def save_png(name, picture):
    w, h, px = picture
    write_png(os.path.join(BUNDLE, "Sprites", "ItemsUI", name + ".png"), w, h, px)


# ---------------------------------------------------------------- templates


def rect(size=(0, 0), pos=(0, 0), stretch=False):
    t = {"type": "RectTransform", "sizeDelta": {"x": size[0], "y": size[1]},
         "anchoredPosition": {"x": pos[0], "y": pos[1]}}
    if stretch:
        t["anchorMin"], t["anchorMax"] = {"x": 0, "y": 0}, {"x": 1, "y": 1}
    return t


def rgba(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def image(colour, sprite=None, ray=False):
    f = {"color": colour, "raycastTarget": ray}
    if sprite:
        f["sprite"] = UI + sprite if "/" not in sprite else sprite
    return {"type": "Image", "fields": f}


def text(value, size, colour=rgba(1, 1, 1), loc=None):
    comps = [{"type": "Text", "fields": {"text": value, "fontSize": size, "bestFit": True, "minSize": size // 2,
                                         "maxSize": size, "horizontalOverflow": 1, "ellipsis": True,
                                         "alignment": 4, "color": colour, "raycastTarget": False}}]
    if loc:
        comps.append({"type": "LocalizedText", "fields": {"localizationId": loc, "uppercase": False, "text": "."}})
    return comps


def node(name, transform, components=(), children=(), active=True):
    n = {"name": name, "layer": 5, "transform": transform, "components": list(components)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def button(name, pos, size, label_loc, target, component, method, colour=rgba(0.26, 0.5, 0.78)):
    return node(name, rect(size, pos), [
        image(colour, ray=True),
        {"type": "Button", "fields": {"interactable": True,
                                      "onClick": [{"target": target, "component": component, "method": method}]}},
        {"type": "ButtonEventExtension", "fields": {"changeColor": True, "changeScale": True, "idleColor": colour,
                                                    "downColor": rgba(colour["r"] * 0.6, colour["g"] * 0.6,
                                                                      colour["b"] * 0.6),
                                                    "disabledColor": rgba(0.55, 0.55, 0.55),
                                                    "downScale": {"x": 0.92, "y": 0.92, "z": 1}}},
    ], [node("Label", rect((0, 0), (0, 0), True), text("", 44, loc=label_loc))])


def popup_root(name, controller, fields, panel_children, panel_size=(900, 1500)):
    return {
        "name": name, "layer": 5, "transform": rect((0, 0), (0, 0), True),
        "components": [
            {"type": "CanvasGroup", "fields": {"alpha": 1}},
            {"type": "TweenAlpha", "fields": {"tweenInSpeed": 0.3, "tweenOutSpeed": 0.25, "maxAlpha": 1,
                                              "minAlpha": 0}},
            {"type": "PopupAnimation", "fields": {"escapeCloseActivation": True, "showAsOverlay": False}},
            {"type": controller, "fields": fields},
        ],
        "children": [
            node("Dim", rect((0, 0), (0, 0), True), [image(rgba(0, 0, 0, 0.55), ray=True)]),
            node("Panel", rect(panel_size), [image(rgba(0.93, 0.88, 0.78), ray=True)], panel_children),
        ],
    }


def slot_template(at=""):
    """The cell; `at` is its path inside an enclosing template (references start at the root)."""
    return {
        "name": "Inventory Slot Empty", "layer": 5, "transform": rect((190, 190)),
        "components": [
            image(rgba(1, 1, 1), "cell_bg", ray=True),
            {"type": "Button", "fields": {"interactable": True}},
            {"type": "UIInventorySlot", "fields": {
                "sprite": at + "Icon", "quantity": at + "Quantity", "textBg": at + "QuantityPlate",
                "upgradable": at + "Upgradable", "locked": at + "Locked", "likelihood": at + "Reaction",
                "rarityBorder": at + "Rarity", "equippedBorder": at + "RarityWorn", "equippedGO": at + "Worn",
                "maxUpgradeIcon": at + "MaxBadge",
                "itemRarityBorder": [UI + f"border_{i}" for i in range(1, 4)],
                "itemRarityBorderEquipped": [UI + f"border_worn_{i}" for i in range(1, 4)],
                "emojis": [f"{at}Reaction/Face{i}" for i in range(1, 6)],
            }},
        ],
        "children": [
            node("Rarity", rect((190, 190)), [image(rgba(1, 1, 1), "border_1")], active=False),
            node("RarityWorn", rect((190, 190)), [image(rgba(1, 1, 1), "border_worn_1")], active=False),
            node("Icon", rect((150, 150)), [image(rgba(1, 1, 1))]),
            node("QuantityPlate", rect((96, 46), (44, -68)), [image(rgba(0, 0, 0, 0.6))], active=False),
            node("Quantity", rect((96, 46), (44, -68)), text("1", 36), active=False),
            node("Upgradable", rect((44, 44), (-62, 62)), [image(rgba(0.3, 0.85, 0.35))], active=False),
            node("Locked", rect((60, 60)), [image(rgba(0.2, 0.2, 0.2, 0.8))], active=False),
            node("Worn", rect((40, 40), (66, 66)), [image(rgba(0.95, 0.8, 0.3))], active=False),
            node("MaxBadge", rect((50, 30), (-60, -70)), [image(rgba(0.95, 0.6, 0.2))], active=False),
            node("Reaction", rect((64, 64), (62, 62)), [], [
                node(f"Face{i}", rect((64, 64)), [image(rgba(1, 1, 1), f"face_{i}")], active=False)
                for i in range(1, 6)], active=False),
        ],
    }


def inventory_popup():
    return popup_root("Inventory", "UIInventoryController", {
        "slotPrefab": "Panel/Grid/Viewport/Content/Template", "slotContainer": "Panel/Grid/Viewport/Content",
        "closeButton": "Panel/Close", "tutorialBlocker": "TutorialBlocker", "verticalScrollRect": "Panel/Grid",
        "cellSize": 200, "columns": 4,
    }, [
        node("Title", rect((800, 110), (0, 690)), text("", 72, rgba(0.25, 0.18, 0.12), "inventory_title")),
        node("Grid", rect((820, 1240), (0, -20)), [image(rgba(0.8, 0.72, 0.6), ray=True), {"type": "Mask", "fields": {}},
                                                   {"type": "ScrollRect", "fields": {
                                                       "content": "Panel/Grid/Viewport/Content", "horizontal": False,
                                                       "vertical": True, "movementType": 1, "elasticity": 0.1}}], [
            node("Viewport", rect((820, 1240)), [], [
                node("Content", {**rect((820, 1240), (0, 620)), "pivot": {"x": 0.5, "y": 1}}, [], [
                    {**slot_template("Panel/Grid/Viewport/Content/Template/"), "name": "Template",
                     "active": False}])])]),
        button("Close", (0, -700), (320, 100), "btn_close", ".", "UIInventoryController", "OnBtn_Close"),
    ], panel_size=(900, 1560))  # room under the close button


def inventory_template():
    root = inventory_popup()
    root["children"].append(
        node("TutorialBlocker", rect((0, 0), (0, 0), True), [image(rgba(0, 0, 0, 0.5), ray=True)], active=False))
    return root


def particle(name, colour, duration=0.8, loop=False, rate=40, speed=120, size=12, active=False, pos=(0, 0)):
    return node(name, rect((10, 10), pos), [{"type": "ParticleSystem", "fields": {
        "duration": duration, "loop": loop, "playOnAwake": False, "startColor": colour,
        "startLifetimeMin": 0.3, "startLifetimeMax": 0.6, "startSpeed": speed, "startSize": size,
        "maxParticles": 60, "rateOverTime": rate}}], active=active)


def top(r):
    """Anchors a rect at its parent's top edge, keeping its offset."""
    return {**r, "anchorMin": {"x": 0.5, "y": 1}, "anchorMax": {"x": 0.5, "y": 1}}


def detail_panel(at, name="Detail", pos=(0, -655), size=(820, 1000)):
    """The item detail panel; `at` is its path inside the enclosing template, ending in '/'."""
    stars = [f"{at}Info/Stars/Star{i}" for i in range(5)]
    return node(name, {**rect(size, pos), "anchorMin": {"x": 0.5, "y": 1}, "anchorMax": {"x": 0.5, "y": 1}},
                [image(rgba(0.86, 0.8, 0.7)),
                 {"type": "UIItemDetail", "fields": {
                     "icon": at + "Holder/Icon", "gem": at + "Holder/Gem", "title": at + "Info/Title",
                     "stat": at + "Info/Stat", "desc": at + "Info/Desc", "quantity": at + "Holder/Quantity/Label",
                     "quantityHolder": at + "Holder/Quantity", "itemHolder": at + "Holder", "itemInfo": at + "Info",
                     "alternateY_holder": 263, "alternateY_info": 161, "alternateY_desc": -172, "oriY_desc": -172, "starBoardGO": at + "Info/Stars", "stars": stars,
                     "starBoard": at + "Info/Stars/Gold", "starBoardBW": at + "Info/Stars/Grey",
                     "starAppears": [f"{at}Info/Stars/Appear{i}" for i in range(5)],
                     "goldBoardAppear": at + "Info/Stars/GoldAppear", "upgrade_progress": at + "Holder/Progress",
                     "upgrade_done": at + "Holder/Done", "bonusGO": at + "Info/Bonus",
                     "bonusTitleLabel": at + "Info/Bonus/Title", "bonusDescriptionLabel": at + "Info/Bonus/Desc",
                     "bonusIcon": at + "Info/Bonus/Icon", "bonusIntro": at + "Info/Bonus/Intro",
                     "bonusOutro": at + "Info/Bonus/Outro"}}], [
        node("Holder", rect((300, 300), (0, 263)), [], [
            node("Icon", rect((220, 220)), [image(rgba(1, 1, 1))]),
            node("Gem", rect((48, 48), (-120, 110)), [image(rgba(1, 1, 1, 0))]),
            node("Quantity", rect((110, 56), (100, -100)), [image(rgba(0, 0, 0, 0.6))],
                 [node("Label", rect((110, 56)), text("", 40))], active=False),
            particle("Progress", rgba(1, 0.85, 0.4), duration=1.0),
            particle("Done", rgba(1, 1, 0.7), duration=0.6, rate=80, speed=220)]),
        # The text block hangs from its top edge, just under the icon, so growing it for the bonus
        # block pushes nothing up into the icon.
        node("Info", {**rect((780, 350), (0, 161)), "pivot": {"x": 0.5, "y": 1}}, [], [
            node("Title", top(rect((760, 80), (0, -40))), text("", 50, rgba(0.25, 0.18, 0.12))),
            node("Stat", top(rect((760, 56), (0, -102))), text("", 38, rgba(0.2, 0.45, 0.2))),
            node("Desc", top(rect((740, 110), (0, -172))), [{"type": "Text", "fields": {
                "text": "", "fontSize": 32, "alignment": 4, "color": rgba(0.3, 0.24, 0.18), "raycastTarget": False}}]),
            node("Stars", top(rect((600, 90), (0, -272))), [], [
                node("Grey", rect((600, 90)), [image(rgba(0.55, 0.55, 0.55), "star_board_grey")]),
                node("Gold", rect((600, 90)), [image(rgba(1, 1, 1), "star_board_gold")], active=False),
                *[node(f"Star{i}", rect((80, 80), (-220 + 110 * i, 0)), [image(rgba(1, 1, 1, 0), "star")])
                  for i in range(5)],
                *[particle(f"Appear{i}", rgba(1, 0.9, 0.4), pos=(-220 + 110 * i, 0)) for i in range(5)],
                particle("GoldAppear", rgba(1, 0.8, 0.3), rate=90, speed=200)]),
            node("Bonus", top(rect((760, 220), (0, -442))), [image(rgba(0.98, 0.92, 0.7))], [
                node("Icon", rect((96, 96), (-300, 0)), [image(rgba(1, 1, 1, 0))]),
                node("Title", rect((560, 60), (60, 60)), text("", 40, rgba(0.6, 0.35, 0.05))),
                node("Desc", rect((560, 140), (60, -40)), text("", 30, rgba(0.3, 0.24, 0.18))),
                particle("Intro", rgba(1, 0.9, 0.5), pos=(-300, 0)),
                node("Outro", rect((96, 96), (-300, 0)), [], active=False)], active=False)])])


def item_display_popup():
    return popup_root("Item Display", "UIItemDisplay", {
        "container": "Panel", "titleBar": "Panel/TitleBar", "titleLabel": "Panel/TitleBar/Title",
        "uiItemDetail": "Panel/Detail", "uiItemCraftReq": "Panel/Requirements", "btnUpgrade": "Panel/Upgrade",
        "btnEquip": "Panel/Equip", "btnBack": "Panel/Back", "btnGift": "Panel/Gift",
        "giftButtonLabel": "Panel/Gift/Label", "equipButtonLabel": "Panel/Equip/Label", "tutBlocker": "TutBlocker",
        "gradient": "Gradient",
    }, [
        node("TitleBar", rect((860, 120), (0, 620)), [image(rgba(0.45, 0.3, 0.2))], [
            node("Title", rect((800, 110)), text("", 60))]),
        detail_panel("Panel/Detail/", pos=(0, -655), size=(820, 780)),
        node("Requirements", rect((820, 200), (0, -250)), [
            {"type": "UIItemCraftReq", "fields": {"container": "Panel/Requirements",
                                                  "slotTemplate": "Panel/Requirements/Template"}}], [
            {**slot_template("Panel/Requirements/Template/"), "name": "Template",
             "transform": rect((170, 170)), "active": False}]),
        button("Upgrade", (-220, -420), (360, 110), "blacksmith_upgrade_button_title", ".", "UIItemDisplay",
               "OnBtn_Upgrade", rgba(0.3, 0.65, 0.35)),
        button("Equip", (220, -420), (360, 110), "blacksmith_equip_button_title", ".", "UIItemDisplay", "OnBtn_Equip"),
        button("Gift", (0, -420), (420, 110), "dialog_button_gift_text", ".", "UIItemDisplay", "OnBtn_Gift",
               rgba(0.85, 0.4, 0.55)),
        button("Back", (0, -560), (320, 100), "btn_back", ".", "UIItemDisplay", "OnBtn_Back", rgba(0.5, 0.45, 0.4)),
    ], panel_size=(900, 1486))


def item_display_template():
    root = item_display_popup()
    # The backdrop of the upgrade animation and the tutorial's blocker lie over the panel.
    root["children"] += [
        node("Gradient", rect((0, 0), (0, 0), True), [image(rgba(0, 0, 0, 0))], active=False),
        node("TutBlocker", rect((0, 0), (0, 0), True), [image(rgba(0, 0, 0, 0), ray=True)], active=False)]
    return root


def premium_cells():
    """The picture of each row of the premium shop, in the order the rows are drawn: gem packs take
    the gem stacks and coin packs the coin stacks, each the next of its kind. Every group must show
    all its entries, or the order would change from one drawing to the next."""
    with open(ITEMS, encoding="utf-8") as f:
        data = json.load(f)
    crafts = {c["specialID"]: c for c in data["itemCrafts"]}
    shop = next(s for s in data["shops"] if s["isIAP"])
    taken = dict(FIRST_CELL)
    cells = []
    for group in shop["groups"]:
        if group["randomPickAmt"] != len(group["purchasables"]):
            sys.exit(f"premium shop group {group['name']}: picks {group['randomPickAmt']} of "
                     f"{len(group['purchasables'])}, so its rows would move between pictures")
        for entry in group["purchasables"]:
            item = crafts[entry["id"]]["itemId"]
            if item not in taken or taken[item] == FIRST_CELL[item] + 4:
                sys.exit(f"premium shop row {entry['id']}: no cell picture left for {item}")
            cells.append(taken[item])
            taken[item] += 1
    return cells


def premium_popup():
    order = premium_cells()
    cells = [UI + f"premium_cell_{i + 1}" for i in order]
    at = "Panel/Scroll/Content/Template/"
    cell = node("Template", rect((250, 330)), [
        image(rgba(0.98, 0.95, 0.88), ray=True),
        {"type": "UIPremiumShopSlot", "fields": {
            "icon": at + "Icon", "quantity": at + "Quantity", "priceLabel": at + "Buy/Price",
            "buttonIcon": at + "Buy/GemIcon", "purchaseButton": at + "Buy", "blinkEffect": at + "Blink",
            "discountBackground": at + "Discount", "discountLabel": at + "Discount/Label"}},
    ], [
        node("Icon", rect((160, 160), (0, 60)), [image(rgba(1, 1, 1))]),
        node("Blink", rect((10, 10), (0, 60)), [{"type": "ParticleSystem", "fields": {}}]),
        node("Quantity", rect((230, 60), (0, -50)), text("", 40, rgba(0.25, 0.18, 0.12))),
        node("Buy", rect((220, 80), (0, -120)), [
            image(rgba(0.3, 0.65, 0.35), ray=True),
            {"type": "Button", "fields": {"interactable": True,
                                          "onClick": [{"target": at[:-1], "component": "UIPremiumShopSlot",
                                                       "method": "OnClick"}]}}], [
            node("Price", rect((180, 70)), text("", 36)),
            node("GemIcon", rect((40, 40), (70, 0)), [image(rgba(1, 1, 1), "Assets/SCResources/Sprites/Items/gem")],
                 active=False)]),
        node("Discount", rect((110, 50), (80, 140)), [image(rgba(0.85, 0.2, 0.2))], [
            node("Label", rect((110, 50)), text("", 30))], active=False),
    ], active=False)
    return popup_root("Premium Shop", "UIPremiumShopController", {
        "scrollView": "Panel/Scroll", "contentParent": "Panel/Scroll/Content", "content": "Panel/Scroll/Content/Template",
        "itemSprite": cells, "blinkRadius": [CELL_LOOKS[i][0] for i in order],
        "blinkEmissionRate": [CELL_LOOKS[i][1] for i in order],
        "blinkColor": [CELL_LOOKS[i][2] for i in order],
        "firstTimePurchaseHolder": "Panel/FirstPurchase", "animationBlocker": "Panel/AnimationBlocker",
    }, [
        node("Title", rect((800, 110), (0, 690)), text("", 72, rgba(0.25, 0.18, 0.12), "premium_shop_title")),
        node("Scroll", rect((840, 1200), (0, 0)), [image(rgba(0.8, 0.72, 0.6), ray=True), {"type": "Mask", "fields": {}},
                                                   {"type": "ScrollRect", "fields": {
                                                       "content": "Panel/Scroll/Content", "horizontal": False,
                                                       "vertical": True, "movementType": 1, "elasticity": 0.1}}], [
            node("Content", rect((840, 1200)), [{"type": "GridLayoutGroup", "fields": {
                "cellSize": {"x": 250, "y": 330}, "spacing": {"x": 20, "y": 20}, "constraint": 1,
                "constraintCount": 3}}], [cell])]),
        node("FirstPurchase", rect((700, 160), (0, 560)), [image(rgba(0.9, 0.8, 0.5))], active=False),
        node("AnimationBlocker", rect((840, 1200)), [{"type": "CanvasGroup", "fields": {"alpha": 0}},
                                                    image(rgba(0.93, 0.88, 0.78), ray=True)], active=False),
        button("Refresh", (-200, -680), (340, 100), "shop_refresh_button", ".", "UIPremiumShopController",
               "OnBtn_Refresh", rgba(0.3, 0.65, 0.35)),
        button("Close", (200, -680), (340, 100), "btn_close", ".", "UIPremiumShopController", "OnBtn_Close"),
    ])


def write_template(rel, tmpl):
    path = os.path.join(BUNDLE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(tmpl, indent=2) + "\n")


def main():
    for i, colour in enumerate(RARITY, 1):
        save_png(f"border_{i}", border(colour, False))
        save_png(f"border_worn_{i}", border(colour, True))
    for i in range(5):
        save_png(f"face_{i + 1}", face(i))
    save_png("cell_bg", cell_background())
    for i in range(8):
        save_png(f"premium_cell_{i + 1}", cell_picture(i))
    write_template("Prefabs/UI/Inventory Slot Empty.template", slot_template())
    write_template("Prefabs/UI/Popups/Inventory.template", inventory_template())
    write_template("Prefabs/UI/Popups/Item Display.template", item_display_template())
    write_template("Prefabs/UI/Popups/Premium Shop.template", premium_popup())


if __name__ == "__main__":
    main()
