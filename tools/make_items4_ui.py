#!/usr/bin/env python3
"""Draws the pictures of the merchant's offer, the profile's equipment marks and the bonds page,
and writes the "Bundle" and "Statistics" popups.

Pictures: a round portrait per dateable NPC of the sample (a face in its own colours), a heart,
the equipped / not-equipped marks of the profile's equipment icons.
Run from the repository root: python3 tools/make_items4_ui.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_items_ui import (BUNDLE, button, canvas, disc, image, node, popup_root, rect, rgba, rounded,  # noqa: E402
                           shape, text, write_template)
from png_writer import write_png  # noqa: E402

INK = rgba(0.25, 0.18, 0.12)
PORTRAITS = {  # display name in lower case: skin, hair, dress
    "mira dawnpetal": ((240, 205, 175, 255), (200, 120, 60, 255), (120, 170, 90, 255)),
    "fleur brambleby": ((235, 195, 160, 255), (90, 60, 40, 255), (190, 90, 130, 255)),
    "magnolia": ((245, 215, 190, 255), (230, 220, 200, 255), (120, 110, 190, 255)),
}


def save(rel, picture):
    w, h, px = picture
    write_png(os.path.join(BUNDLE, rel + ".png"), w, h, px)


def portrait(skin, hair, dress):
    w = h = 220
    px = canvas(w, h)
    shape(px, disc(110, 110, 108), (250, 240, 225, 255))
    shape(px, lambda x, y: (x - 110) ** 2 / 80 ** 2 + (y - 205) ** 2 / 60 ** 2 <= 1 and y < 214, dress)
    shape(px, disc(110, 92, 62), hair)
    shape(px, disc(110, 104, 48), skin)
    shape(px, lambda x, y: (x - 110) ** 2 / 62 ** 2 + (y - 62) ** 2 / 30 ** 2 <= 1, hair)
    for ex in (92, 128):
        shape(px, disc(ex, 104, 6), (60, 40, 30, 255))
    shape(px, lambda x, y: (x - 110) ** 2 / 16 ** 2 + (y - 124) ** 2 / 7 ** 2 <= 1 and y > 124, (190, 80, 80, 255))
    return w, h, px


def heart():
    w, h = 80, 72
    px = canvas(w, h)

    def inside(x, y):
        u = (x - 40) / 36.0
        v = (40 - y) / 31.0
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0

    shape(px, inside, (220, 60, 90, 255))
    return w, h, px


def mark(on):
    w = h = 60
    px = canvas(w, h)
    shape(px, rounded(30, 30, 28, 28, 10), (90, 170, 80, 255) if on else (150, 150, 150, 255))
    if on:
        shape(px, lambda x, y: abs((y - 34) - (x - 24)) < 5 and 18 < x < 28 or abs((y - 34) + (x - 24) * 0.8) < 5
              and 22 < x < 44, (255, 255, 255, 255))
    else:
        shape(px, lambda x, y: abs(y - 30) < 4 and 16 < x < 44, (255, 255, 255, 255))
    return w, h, px


# ---------------------------------------------------------------- templates


def with_trigger(b):
    """A button whose look follows its state (pressed, disabled) through the event trigger."""
    b["components"].insert(2, {"type": "ButtonEventExtensionTrigger", "fields": {"cancelOnDrag": True}})
    return b


def bundle_popup():
    at = "Panel/"
    return popup_root("Bundle", "UIBundleController", {
        "itemIcon": at + "Icon", "titleLabel": at + "Title", "descriptionLabel": at + "Desc",
        "leftAmountLabel": at + "Left/Amount", "rightAmountLabel": at + "Right/Amount",
        "purchaseLabel": at + "Buy/Label", "purchaseButton": at + "Buy", "timerLabel": at + "Timer/Value",
        "blocker": "Dim", "freeCoinText": at + "Left/Caption", "freeGemText": at + "Right/Caption",
        "chinaFreeCoinText": at + "Left/RegionalCaption", "chinaFreeGemText": at + "Right/RegionalCaption",
    }, [
        node("Heading", rect((800, 100), (0, 560)), text("", 64, INK, "bundle_title")),
        node("Icon", rect((260, 260), (0, 330)), [image(rgba(1, 1, 1))]),
        node("Title", rect((800, 80), (0, 150)), text("", 52, INK)),
        node("Desc", rect((780, 120), (0, 50)), text("", 34, INK)),
        node("Left", rect((360, 160), (-200, -130)), [image(rgba(0.98, 0.95, 0.88))], [
            node("Caption", rect((320, 60), (0, 40)), text("", 34, INK, "bundle_free_gem")),
            node("RegionalCaption", rect((320, 60), (0, 40)), text("", 34, INK, "bundle_free_gem"), active=False),
            node("Amount", rect((320, 70), (0, -30)), text("", 50, INK))]),
        node("Right", rect((360, 160), (200, -130)), [image(rgba(0.98, 0.95, 0.88))], [
            node("Caption", rect((320, 60), (0, 40)), text("", 34, INK, "bundle_free_coin")),
            node("RegionalCaption", rect((320, 60), (0, 40)), text("", 34, INK, "bundle_free_coin"), active=False),
            node("Amount", rect((320, 70), (0, -30)), text("", 50, INK))]),
        node("Timer", rect((700, 70), (0, -280)), [], [
            node("Caption", rect((300, 60), (-180, 0)), text("", 34, INK, "bundle_ends_in")),
            node("Value", rect((380, 60), (160, 0)), text("", 38, INK))]),
        with_trigger(button("Buy", (0, -420), (420, 120), None, ".", "UIBundleController", "PurchaseButtonClicked",
                            rgba(0.3, 0.65, 0.35))),
        button("Close", (0, -570), (340, 100), "btn_close", ".", "UIBundleController", "CloseButtonClicked"),
    ], panel_size=(900, 1300))


STAT_ROWS = [("levelLabel", "statistics_level"), ("rankLabel", "statistics_rank"),
            ("derezizevaLabel", "statistics_derezizeva"), ("itemCollectedLabel", "statistics_item_collected"),
            ("enemyDefeatedLabel", "statistics_enemy_defeated"), ("questCompletedLabel", "statistics_quest_completed"),
            ("gearsUpgradedLabel", "statistics_gears_upgraded"), ("herbsInfusedLabel", "statistics_herbs_infused"),
            ("highestRelationshipLabel", "statistics_highest_relationship"),
            ("highestDamageLabel", "statistics_highest_damage"), ("highestCriticalLabel", "statistics_highest_critical"),
            ("playTimeLabel", "statistics_play_time"), ("firstPlayLabel", "statistics_first_play"),
            ("totalCoinLabel", "statistics_total_coin")]


def statistics_rows(parent_path):
    """The page's rows of caption and value, and the label fields pointing at them."""
    fields, rows = {}, []
    for i, (field, loc) in enumerate(STAT_ROWS):
        name = field[0].upper() + field[1:-5]
        y = 540 - i * 78
        fields[field] = f"{parent_path}/{name}/Value"
        rows.append(node(name, rect((800, 70), (0, y)), [image(rgba(0.98, 0.95, 0.88) if i % 2 == 0 else
                                                              rgba(0.9, 0.85, 0.74))], [
            node("Caption", rect((460, 60), (-160, 0)), text("", 34, INK, loc)),
            node("Value", rect((300, 60), (230, 0)), text("", 36, INK))]))
    return fields, rows


def statistics_popup():
    fields, rows = statistics_rows("Panel")
    children = [node("Title", rect((800, 100), (0, 650)), text("", 64, INK, "statistics_title"))] + rows
    children.append(button("Delete", (-200, -640), (360, 100), "statistics_delete_save", ".", "UIStatistics",
                           "DeleteSaveButtonClicked", rgba(0.8, 0.3, 0.25)))
    children.append(button("Close", (200, -640), (340, 100), "btn_close", ".", "UIStatistics", "CloseButtonClicked"))
    return popup_root("Statistics", "UIStatistics", fields, children, panel_size=(900, 1450))


def settings_statistics_page():
    """The settings screen's statistics inner popup holds the same page, under its own title,
    close and share buttons (the share leads to the redeem box)."""
    path = os.path.join(BUNDLE, "Prefabs/UI/Popups/Settings Village.template")
    with open(path) as f:
        t = json.load(f)
    page = next(c for c in t["children"] if c["name"] == "Statistics")
    page["transform"]["sizeDelta"] = {"x": 900, "y": 1450}
    fields, rows = statistics_rows("Statistics")
    keep = {"Title": (0, 650), "CloseButton": (380, 650), "ShareButton": (200, -640)}
    kids = [k for k in page.get("children", []) if k["name"] in keep]
    for k in kids:
        x, y = keep[k["name"]]
        k["transform"]["anchoredPosition"] = {"x": x, "y": y}
        if k["name"] == "ShareButton":
            k["transform"]["sizeDelta"] = {"x": 340, "y": 100}
    page["children"] = kids + rows + [
        button("Delete", (-200, -640), (360, 100), "statistics_delete_save", "Statistics", "UIStatistics",
               "DeleteSaveButtonClicked", rgba(0.8, 0.3, 0.25))]
    page["components"] = [c for c in page["components"] if c["type"] != "UIStatistics"]
    page["components"].append({"type": "UIStatistics", "fields": fields})
    with open(path, "w") as f:
        f.write(json.dumps(t, indent=2, ensure_ascii=False) + "\n")


def bond_box():
    hearts = [node(f"Heart{i}", {**rect((64, 58), (-160 + i * 64, 0)), "pivot": {"x": 0, "y": 0.5}},
                   [image(rgba(1, 1, 1), "Assets/SCResources/Sprites/UI/Bonds/heart")]) for i in range(5)]
    return node("BondBox", rect((370, 400)), [
        image(rgba(0.98, 0.95, 0.88)),
        {"type": "UIBondBox", "fields": {
            "avatar": "Avatar", "nameLabel": "Name", "heartIcons": [f"Hearts/Heart{i}" for i in range(5)],
            "heartIconWidth": 64, "connectorCenter": "ConnectorCenter", "connectorLeft": "ConnectorLeft",
            "connectorRight": "ConnectorRight", "memoryButton": "Memories"}},
    ], [
        node("ConnectorCenter", rect((20, 12), (-190, 0)), [image(rgba(0.7, 0.55, 0.4))]),
        node("ConnectorLeft", rect((10, 40), (-195, 30)), [image(rgba(0.7, 0.55, 0.4))]),
        node("ConnectorRight", rect((10, 40), (-195, -30)), [image(rgba(0.7, 0.55, 0.4))]),
        node("Avatar", rect((200, 200), (0, 85)), [image(rgba(1, 1, 1))]),
        node("Name", rect((350, 56), (0, -45)), text("", 38, INK)),
        node("Hearts", rect((350, 60), (0, -105)), [], hearts),
        {**button("Memories", (0, -165), (280, 56), "bonds_memories", "", "UIBondBox", "MemoryButtonClicked",
                  rgba(0.75, 0.45, 0.6)), "active": False},
    ], active=False)


def find(n, name):
    if n.get("name") == name:
        return n
    for c in n.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def profile_bonds_and_figure():
    """The profile popup's bonds grid and the stats tab's figure, potion and equipment marks."""
    path = os.path.join(BUNDLE, "Prefabs/UI/Popups/Profile.template")
    with open(path) as f:
        t = json.load(f)
    bonds = find(t, "Bonds")
    # The box itself goes under the container (tools/make_memories_ui.py, run after this).
    bonds["components"][0]["fields"] = {"bondBoxContainer": "Panel/Bonds/Boxes"}
    boxes = find(bonds, "Boxes")
    boxes["components"] = [{"type": "GridLayoutGroup", "fields": {
        "cellSize": {"x": 370, "y": 400}, "spacing": {"x": 20, "y": 20}, "constraint": 1, "constraintCount": 2}}]
    stats = find(t, "Stats")
    fields = stats["components"][0].setdefault("fields", {})
    fields.update({
        "skelAnimContainer": "Panel/Stats/Figure", "figureTemplate": "Prefabs/Player/pProfileSkelAnim",
        "curPotionTitle": "Panel/Stats/Potion/Title", "curPotionHealing": "Panel/Stats/Potion/potion_stats_red/Value",
        "curPotionCooldown": "Panel/Stats/Potion/potion_stats_blue/Value",
        "curPotionEffect": "Panel/Stats/Potion/potion_stats_green/Value",
        "spellEffectIcon": "Panel/Stats/Potion/potion_stats_green/Icon",
        "itemEquipSprite": "Sprites/UI/Profile/equip_on", "itemNotEquipSprite": "Sprites/UI/Profile/equip_off",
    })
    kids = stats.setdefault("children", [])
    kids[:] = [k for k in kids if k.get("name") not in ("Figure", "Potion")]
    # Feet in the empty middle column, below the health bar and above the equipment icons.
    kids.append(node("Figure", rect((300, 300), (0, -165)), []))
    # One line between the equipment icons and the buttons: name, healing, cooldown, effect.
    kids.append(node("Potion", rect((800, 70), (0, -542)), [image(rgba(0.98, 0.95, 0.88))], [
        node("Title", rect((230, 60), (-280, 0)), text("", 30, INK)),
        node("potion_stats_red", rect((160, 56), (-80, 0)), [image(rgba(0.9, 0.5, 0.5), ray=True)], [
            node("Value", rect((150, 52)), text("", 30, INK))]),
        node("potion_stats_blue", rect((160, 56), (90, 0)), [image(rgba(0.5, 0.65, 0.9), ray=True)], [
            node("Value", rect((150, 52)), text("", 30, INK))]),
        node("potion_stats_green", rect((200, 56), (280, 0)), [image(rgba(0.55, 0.8, 0.5), ray=True)], [
            node("Icon", rect((44, 44), (-70, 0)), [image(rgba(1, 1, 1, 0))]),
            node("Value", rect((140, 52), (20, 0)), text("", 30, INK))]),
    ]))
    equipment = find(stats, "Equipment")
    icons, marks = [], []
    for slot in ("MainHand", "OffHand", "Head", "Body"):
        icons.append(f"Panel/Stats/Equipment/{slot}/Icon")
        marks.append(f"Panel/Stats/Equipment/{slot}")
    if equipment:
        fields["itemIcons"] = icons
        fields["itemEquipStatus"] = marks
    with open(path, "w") as f:
        f.write(json.dumps(t, indent=2, ensure_ascii=False) + "\n")


def main():
    for name, colours in PORTRAITS.items():
        save(f"Sprites/UI/Bonds/bonds_{name}", portrait(*colours))
    save("Sprites/UI/Bonds/heart", heart())
    save("Sprites/UI/Profile/equip_on", mark(True))
    save("Sprites/UI/Profile/equip_off", mark(False))
    write_template("Prefabs/UI/Popups/Bundle.template", bundle_popup())
    write_template("Prefabs/UI/Popups/Statistics.template", statistics_popup())
    profile_bonds_and_figure()
    settings_statistics_page()


if __name__ == "__main__":
    main()
