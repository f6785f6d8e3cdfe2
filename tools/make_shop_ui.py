#!/usr/bin/env python3
"""Writes the town shop's popups ("Shop" with its cell and refresh-choice popup, "Shop Detail")
and the box reveal screen, with the same template helpers as the other item screens.

Run from the repository root: python3 tools/make_shop_ui.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_items_ui import button, image, node, popup_root, rect, rgba, slot_template, text, write_template  # noqa: E402

INK = rgba(0.25, 0.18, 0.12)


def wrapped(comps):
    """A trade's sentence wraps onto a second line instead of shrinking to one."""
    comps[0]["fields"]["horizontalOverflow"] = 0
    return comps


def shop_popup():
    at = "Panel/Scroll/Content/Template/"
    cell = node("Template", rect((800, 200)), [
        image(rgba(0.98, 0.95, 0.88), ray=True),
        {"type": "Button", "fields": {"interactable": True,
                                      "onClick": [{"target": at[:-1], "component": "UIShopSlot", "method": "OnClick"}]}},
        {"type": "UIShopSlot", "fields": {"dim": at + "Dim", "title": at + "Title", "desc": at + "Desc",
                                          "quantity": at + "Quantity", "itemSlot": at + "Cell"}},
    ], [
        {**slot_template(at + "Cell/"), "name": "Cell", "transform": rect((170, 170), (-300, 0))},
        node("Title", rect((560, 70), (90, 50)), text("", 44, INK)),
        node("Desc", rect((560, 90), (90, -40)), wrapped(text("", 30, INK))),
        node("Quantity", rect((100, 40), (340, -70)), text("", 28, INK)),
        node("Dim", rect((800, 200)), [image(rgba(0.2, 0.2, 0.2, 0.55))], active=False),
    ], active=False)
    confirm = node("Confirmation", rect((760, 520), (0, 3000)), [
        image(rgba(0.98, 0.95, 0.88), ray=True),
        {"type": "UIShopConfirmation", "fields": {
            "descLabel": "Confirmation/Desc", "gemButton": "Confirmation/Gem", "adsButton": "Confirmation/Ad",
            "dim": "ConfirmDim", "gemButtonLabel": "Confirmation/Gem/Label", "adsButtonLabel": "Confirmation/Ad/Label",
            "adsIcon": "Confirmation/Ad/Icon", "adsSprite": "icon_ads"}},
    ], [
        node("Desc", rect((680, 160), (0, 140)), text("", 40, INK, "division_quest_refresh_desc")),
        button("Gem", (-180, -60), (300, 110), None, "Confirmation", "UIShopConfirmation", "GemButtonClicked",
               rgba(0.35, 0.7, 0.85)),
        {**button("Ad", (180, -60), (300, 110), None, "Confirmation", "UIShopConfirmation", "WatchAdsButtonClicked",
                  rgba(0.3, 0.65, 0.35))},
        button("Close", (0, -200), (300, 90), "btn_close", "Confirmation", "UIShopConfirmation", "CloseButtonClicked",
               rgba(0.5, 0.45, 0.4)),
    ], active=False)
    confirm["children"][2]["children"].append(node("Icon", rect((56, 56), (-110, 0)), [image(rgba(1, 1, 1))]))
    root = popup_root("Shop", "UIShopController", {
        "contentHolder": "Panel/Scroll/Content", "content": "Panel/Scroll/Content/Template",
        "scrollView": "Panel/Scroll", "bottomBox": "Panel/Bottom", "refreshButton": "Panel/Bottom/Refresh",
        "refreshButtonLabel": "Panel/Bottom/Refresh/Label", "timerObj": "Panel/EventTimer",
        "timerLabel": "Panel/EventTimer/Label", "backgroundContent": "Panel/Background",
        "animationBlocker": "Panel/AnimationBlocker", "shopConfirmation": "Confirmation",
    }, [
        node("Background", rect((860, 1190), (0, 0)), [image(rgba(0.86, 0.8, 0.7))]),
        node("Title", rect((800, 110), (0, 690)), text("", 72, INK, "shop_title")),
        node("EventTimer", rect((800, 70), (0, 600)), [image(rgba(0.45, 0.25, 0.45))],
             [node("Label", rect((780, 60)), text("", 36))], active=False),
        node("Scroll", {**rect((840, 1150), (0, 648)), "anchorMin": {"x": 0.5, "y": 112 / 1500},
                        "anchorMax": {"x": 0.5, "y": 112 / 1500}}, [image(rgba(0.8, 0.72, 0.6), ray=True), {"type": "Mask", "fields": {}},
                                                   {"type": "ScrollRect", "fields": {
                                                       "content": "Panel/Scroll/Content", "horizontal": False,
                                                       "vertical": True, "movementType": 1, "elasticity": 0.1}}], [
            node("Content", {**rect((840, 1150), (0, 0)), "pivot": {"x": 0.5, "y": 1},
                                   "anchorMin": {"x": 0.5, "y": 1}, "anchorMax": {"x": 0.5, "y": 1}},
                 [{"type": "VerticalLayoutGroup", "fields": {"spacing": 16}}], [cell])]),
        node("AnimationBlocker", rect((840, 1150)), [{"type": "CanvasGroup", "fields": {"alpha": 0}},
                                                    image(rgba(0.93, 0.88, 0.78), ray=True)], active=False),
        node("Bottom", rect((860, 120), (0, -660)), [], [
            button("Refresh", (-200, 0), (360, 100), None, ".", "UIShopController", "OnBtn_Refresh",
                   rgba(0.3, 0.65, 0.35)),
            button("Close", (200, 0), (320, 100), "btn_close", ".", "UIShopController", "OnBtn_Close")]),
    ])
    root["children"] += [node("ConfirmDim", rect((0, 0), (0, 0), True), [
        {"type": "CanvasGroup", "fields": {"alpha": 0}}, image(rgba(0, 0, 0, 0.5), ray=True)], active=False), confirm]
    return root


def shop_detail_popup():
    return popup_root("Shop Detail", "UIShopDetail", {
        "itemSlot": "Panel/Cell", "itemTitle": "Panel/Name", "priceLabel": "Panel/Price",
        "btnDiamond": "Panel/Gems", "btnTrade": "Panel/Trade", "btnGemAmountLabel": "Panel/Gems/Label",
    }, [
        node("Header", rect((860, 120), (0, 380)), [image(rgba(0.45, 0.3, 0.2))], [
            node("Title", rect((800, 110)), text("", 60, loc="shop_title"))]),
        {**slot_template("Panel/Cell/"), "name": "Cell", "transform": rect((220, 220), (0, 170))},
        node("Name", rect((780, 80), (0, 10)), text("", 52, INK)),
        node("Price", rect((780, 120), (0, -100)), text("", 36, INK)),
        button("Trade", (-200, -260), (340, 110), "btn_buy_trade", ".", "UIShopDetail", "OnBtn_Trade",
               rgba(0.3, 0.65, 0.35)),
        button("Gems", (200, -260), (340, 110), None, ".", "UIShopDetail", "OnBtn_Diamond", rgba(0.35, 0.7, 0.85)),
        button("Back", (0, -400), (300, 90), "btn_back", ".", "UIShopDetail", "OnBtn_Back", rgba(0.5, 0.45, 0.4)),
    ], panel_size=(900, 900))


def treasure_screen():
    particles = [node(f"Glow{i}", rect((10, 10)), [{"type": "ParticleSystem", "fields": {}}], active=False)
                 for i in range(4)] + \
                [node(f"Tap{i}", rect((10, 10)), [{"type": "ParticleSystem", "fields": {}}], active=False)
                 for i in range(4)]
    return {
        "name": "UI_TREASURE", "layer": 5, "transform": {**rect((0, 0), (0, 3000), True)},
        "components": [
            {"type": "Canvas", "fields": {"sortingLayerName": "Popup", "overrideSorting": True, "sortingOrder": 20}},
            {"type": "UITreasureController", "fields": {
                "blocker": "Blocker", "itemDisplay": "Container/Icon", "quantity": "Container/Quantity",
                "container": "Container", "nextButton": "NextButton", "treasureBox": "Container/Box",
                "frontAnim": "Container/Box/Front", "backAnim": "Container/Box/Back",
                "glowParticle": [f"Container/Particles/Glow{i}" for i in range(4)],
                "tapParticle": [f"Container/Particles/Tap{i}" for i in range(4)],
                "tooltipChild": "Container/Label", "particleGO": "Container/Particles"}},
        ],
        "children": [
            node("Blocker", rect((0, 0), (0, 0), True), [image(rgba(0, 0, 0, 0), ray=True)], active=False),
            node("Container", rect((0, 0), (0, 0), True), [], [
                node("Box", rect((300, 300), (0, -260)), [], [
                    node("Back", rect((300, 300)), [{"type": "SkeletonAnimation", "fields": {}},
                                                    {"type": "SkeletonRenderer", "fields": {
                                                        "sortingLayerName": "PopupOverlay"}}]),
                    node("Front", rect((300, 300)), [{"type": "SkeletonAnimation", "fields": {}},
                                                     {"type": "SkeletonRenderer", "fields": {
                                                         "sortingLayerName": "PopupOverlay", "sortingOrder": 2}}]),
                ]),
                node("Icon", rect((96, 96), (0, 290)), [image(rgba(1, 1, 1))]),
                node("Quantity", rect((300, 60), (0, 200)), text("", 40), active=False),
                node("Label", rect((600, 100), (0, 420)), [{"type": "UITooltipChild", "fields": {
                    "label": "Container/Label/Content/Text", "content": "Container/Label/Content",
                    "background": "Container/Label/Content"}}], [
                    node("Content", rect((560, 90)), [image(rgba(0.1, 0.08, 0.06, 0.85))], [
                        node("Text", rect((540, 80)), text("", 40))])]),
                node("Particles", rect((10, 10), (0, -200)), [], particles),
            ], active=False),
            node("NextButton", rect((0, 0), (0, 0), True), [
                image(rgba(0, 0, 0, 0), ray=True),
                {"type": "Button", "fields": {"interactable": True, "onClick": [
                    {"target": ".", "component": "UITreasureController", "method": "NextButtonClicked"}]}}],
                 active=False),
        ],
    }


def main():
    write_template("Prefabs/UI/Popups/Shop.template", shop_popup())
    write_template("Prefabs/UI/Popups/Shop Detail.template", shop_detail_popup())
    write_template("Prefabs/UI/UI_TREASURE.template", treasure_screen())


if __name__ == "__main__":
    main()
