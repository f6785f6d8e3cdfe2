#!/usr/bin/env python3
"""Gives every quest of the catalogue a figure in its quest box, in every world.

A quest box shows the template "Prefabs/Enemy/<world without spaces>/<xID>" (its skeleton plays
"idle"). tools/make_quests_ui.py writes the hunted enemies of two worlds; this script fills in the
rest, leaving every template that already ships as it is:
- a hunt shows the enemy's portrait figure, in the worlds that had none;
- a route quest ("<route>/<stage>") shows a signpost with a pennant, drawn here;
- a gathering or upgrade quest (an item or armour id) shows that item's picture on a shadow;
- a quest kept by a game variable ("met_tamsin") shows the townsperson the variable names;
- the sponsor's quest already shows the travelling merchant.
A delivery's preview, "Prefabs/Enemy/DeliveryQuest/<first enemy of its stage>", shows that enemy's
portrait figure.
Nothing is copied. Run from the repository root: python3 tools/make_quest_figures.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_items_ui import canvas, disc, rounded, shape  # noqa: E402
from png_writer import write_png  # noqa: E402

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
PARTS = "Skeletons/UI/Quest/"
PORTRAITS = "Skeletons/Enemies/Portrait/"
# Quest types of the catalogue.
HUNT, ROUTE, GATHER, UPGRADE, VARIABLE = 0, 1, 2, 3, 4


def read(rel):
    with open(os.path.join(BUNDLE, rel)) as f:
        return json.load(f)


def write(rel, value):
    path = os.path.join(BUNDLE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(value, indent=2) + "\n"
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == text:
                return
    with open(path, "w") as f:
        f.write(text)


def save(name, picture):
    w, h, px = picture
    write_png(os.path.join(BUNDLE, PARTS + name + ".png"), w, h, px)


# ---------------------------------------------------------------- pictures

def shadow():
    w, h = 64, 16
    px = canvas(w, h)
    shape(px, lambda x, y: ((x - 32) / 31) ** 2 + ((y - 8) / 7) ** 2 <= 1, (0, 0, 0, 255))
    return w, h, px


def post():
    w, h = 14, 112
    px = canvas(w, h)
    shape(px, rounded(7, 56, 6, 55, 3), (92, 62, 38, 255))
    shape(px, lambda x, y: 3 <= x <= 6 and 4 <= y <= 108, (128, 90, 56, 255))
    return w, h, px


def board():
    """A wooden arrow-shaped sign pointing down the road, with two painted stripes."""
    w, h = 84, 40
    px = canvas(w, h)

    def arrow(grow):
        return lambda x, y: (2 - grow <= x <= 64 + grow and 3 - grow <= y <= 37 + grow) or \
            (64 <= x <= 82 + grow and abs(y - 20) <= (82 + grow - x) * 17 / 18 + grow)
    shape(px, arrow(0), (96, 64, 38, 255))
    shape(px, arrow(-3), (176, 128, 78, 255))
    for y0 in (13, 25):
        shape(px, rounded(36, y0, 24, 2, 2), (236, 214, 170, 255))
    return w, h, px


def pennant():
    w, h = 40, 26
    px = canvas(w, h)
    shape(px, lambda x, y: 0 <= x <= 38 and abs(y - 13) <= (38 - x) * 12 / 38, (214, 70, 60, 255))
    shape(px, lambda x, y: 0 <= x <= 16 and abs(y - 13) <= 2, (250, 220, 120, 255))
    return w, h, px


# ---------------------------------------------------------------- skeletons

def bob(bone, height, seconds=1.2):
    return {"bone": bone, "translate": [{"time": 0, "x": 0, "y": 0}, {"time": seconds / 2, "x": 0, "y": height},
                                         {"time": seconds, "x": 0, "y": 0}]}


def sway(bone, angle, seconds=1.2):
    return {"bone": bone, "rotate": [{"time": 0, "angle": 0}, {"time": seconds / 2, "angle": angle},
                                      {"time": seconds, "angle": 0}]}


def signpost_skeleton():
    return {
        "name": "route_sign", "size": [90, 130],
        "bones": [{"name": "root"}, {"name": "post", "parent": "root"},
                  {"name": "board", "parent": "post", "y": 84}, {"name": "flag", "parent": "post", "y": 112}],
        "slots": [{"name": "shadow", "bone": "root", "attachment": "shadow", "color": "00000066"},
                  {"name": "post", "bone": "post", "attachment": "post"},
                  {"name": "flag", "bone": "flag", "attachment": "flag"},
                  {"name": "board", "bone": "board", "attachment": "board"}],
        "skins": [{"name": "default", "attachments": [
            {"slot": "shadow", "name": "shadow", "image": PARTS + "shadow", "y": 4, "size": [56, 14]},
            {"slot": "post", "name": "post", "image": PARTS + "sign_post", "y": 58, "size": [12, 112]},
            {"slot": "flag", "name": "flag", "image": PARTS + "sign_pennant", "x": 18, "y": 0, "size": [36, 24]},
            {"slot": "board", "name": "board", "image": PARTS + "sign_board", "x": 10, "y": 0, "size": [80, 38]}]}],
        "animations": [{"name": "default", "duration": 0.1},
                       {"name": "idle", "duration": 1.2, "bones": [sway("board", -3), sway("flag", 8)]}],
    }


def item_skeleton(name, picture):
    """The item's own picture floating over a shadow."""
    return {
        "name": name, "size": [80, 100],
        "bones": [{"name": "root"}, {"name": "item", "parent": "root", "y": 50}],
        "slots": [{"name": "shadow", "bone": "root", "attachment": "shadow", "color": "00000066"},
                  {"name": "item", "bone": "item", "attachment": "item"}],
        "skins": [{"name": "default", "attachments": [
            {"slot": "shadow", "name": "shadow", "image": PARTS + "shadow", "y": 4, "size": [52, 13]},
            {"slot": "item", "name": "item", "image": picture, "size": [76, 76]}]}],
        "animations": [{"name": "default", "duration": 0.1},
                       {"name": "idle", "duration": 1.2, "bones": [{**bob("item", 5), **sway("item", 4)}]}],
    }


def figure(skeleton_key):
    return {"name": "Figure", "components": [], "children": [
        {"name": "Skeleton", "components": [
            {"type": "SkeletonAnimation", "fields": {"skeletonData": skeleton_key, "animationName": "idle",
                                                     "loop": True}}]}]}


def townsperson(variable, npcs):
    """The townsperson whose skeleton shares a word with the variable ("met_tamsin": old_tamsin)."""
    words = set(variable.lower().split("_"))
    for npc in npcs:
        if words & set(npc.split("_")):
            return "Skeletons/NPC/" + npc
    sys.exit("make_quest_figures: no townsperson for the quest variable '%s'" % variable)


def main():
    save("shadow", shadow())
    save("sign_post", post())
    save("sign_board", board())
    save("sign_pennant", pennant())
    write(PARTS + "route_sign.json", signpost_skeleton())

    items = read("Data/ItemDataJSON.json")
    pictures = {e["id"]: e.get("iconSprite", "") for s in ("items", "armours") for e in items.get(s, [])}
    npcs = sorted(f[:-5] for f in os.listdir(os.path.join(BUNDLE, "Skeletons/NPC")) if f.endswith(".json"))
    quests = read("Data/QuestDataJSON.json")
    worlds = [w["name"].replace(" ", "") for w in read("Data/GameDataJSON.json")["worlds"]]
    for quest in quests["quests"] + quests["questsNoticeBoard"]:
        kind, target = quest["type"], quest["xID"]
        if not target:
            continue  # the sponsor's quest shows the travelling merchant
        if kind == HUNT:
            skeleton = PORTRAITS + target
        elif kind == ROUTE:
            skeleton = PARTS + "route_sign"
        elif kind in (GATHER, UPGRADE):
            picture = pictures.get(target)
            if not picture:
                sys.exit("make_quest_figures: quest '%s' names no item with a picture" % quest["id"])
            skeleton = PARTS + "item_" + picture.rsplit("/", 1)[-1]
            write(skeleton + ".json", item_skeleton(skeleton.rsplit("/", 1)[-1], picture))
        elif kind == VARIABLE:
            skeleton = townsperson(target, npcs)
        else:
            continue
        if not os.path.exists(os.path.join(BUNDLE, skeleton + ".json")):
            sys.exit("make_quest_figures: quest '%s' would show the missing skeleton %s" % (quest["id"], skeleton))
        for world in worlds:
            rel = "Prefabs/Enemy/%s/%s.template" % (world, target)
            if not os.path.exists(os.path.join(BUNDLE, rel)):
                write(rel, figure(skeleton))

    for route in read("Data/GameDataJSON.json")["levels"]:
        for stage in route.get("stages", []):
            if not stage.get("delivery"):
                continue
            try:
                enemy = stage["areas"][0]["spawns"][0]["enemies"][0]
            except (IndexError, KeyError):
                continue  # a delivery with no foe shows no preview
            if not os.path.exists(os.path.join(BUNDLE, PORTRAITS + enemy + ".json")):
                sys.exit("make_quest_figures: delivery '%s' starts with %s, who has no portrait" % (
                    stage["specialID"], enemy))
            write("Prefabs/Enemy/DeliveryQuest/%s.template" % enemy, figure(PORTRAITS + enemy))


if __name__ == "__main__":
    main()
