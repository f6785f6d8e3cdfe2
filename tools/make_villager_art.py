#!/usr/bin/env python3
"""Writes the town's ordinary villagers: a strolling villager and a random villager whose figure
holds an old skeleton (with a cane) and a young one, each with the skins
"random_<age>_<gender>_<n>" for n in 1..MAX_INDEX, their templates and their catalogue records.
Run from the repository root; it rewrites only what it owns (and adds its records once)."""
import json
import os

from png_writer import write_png

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "content", "sc_resources")
MAX_INDEX = 3
GENDERS = ("male", "female")
# Cloth colours per skin number; the gender picks the hair.
CLOTH = [(150, 90, 60), (70, 110, 150), (100, 140, 80)]
HAIR = {"male": (90, 60, 40), "female": (170, 100, 50)}
SKIN = (235, 200, 170)
OLD_HAIR = (200, 200, 205)


def canvas(w, h):
    return [[(0, 0, 0, 0)] * w for _ in range(h)]


def rect(cv, x, y, w, h, c):
    for yy in range(max(0, y), min(len(cv), y + h)):
        for xx in range(max(0, x), min(len(cv[0]), x + w)):
            cv[yy][xx] = c + (255,) if len(c) == 3 else c


def circle(cv, cx, cy, r, c):
    for yy in range(len(cv)):
        for xx in range(len(cv[0])):
            if (xx - cx) ** 2 + (yy - cy) ** 2 <= r * r:
                cv[yy][xx] = c + (255,)


def save(cv, path):
    write_png(path, len(cv[0]), len(cv), cv)


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def bob(bone, d, lift, steps=1):
    keys = []
    for i in range(steps):
        t0 = d * i / steps
        keys += [{"time": round(t0, 3), "x": 0, "y": 0}, {"time": round(t0 + d / steps / 2, 3), "x": 0, "y": lift}]
    keys.append({"time": d, "x": 0, "y": 0})
    return {"bone": bone, "translate": keys}


def villager_skeleton(age):
    """One skeleton of an age: shadow, body, head (and a cane for the old), a skin per look."""
    name = "villager_" + age
    key = "Skeletons/NPC/" + name
    folder = os.path.join(RES, "Skeletons", "NPC", name)
    shadow = canvas(80, 14)
    rect(shadow, 0, 0, 80, 14, (0, 0, 0, 90))
    save(shadow, os.path.join(folder, "shadow.png"))
    skins = []
    looks = [("default", "male", 1)] + [(f"random_{age}_{g}_{n}", g, n) for g in GENDERS for n in range(1, MAX_INDEX + 1)]
    for skin, gender, n in looks:
        cloth = CLOTH[(n - 1) % len(CLOTH)]
        body = canvas(60, 90)
        if gender == "female":
            for yy in range(90):  # a dress widening to the hem
                half = 10 + yy * 18 // 90
                rect(body, 30 - half, yy, 2 * half, 1, cloth)
        else:
            rect(body, 14, 0, 32, 60, cloth)
            rect(body, 16, 60, 12, 30, (80, 70, 60))
            rect(body, 32, 60, 12, 30, (80, 70, 60))
        head = canvas(56, 56)
        circle(head, 28, 30, 20, SKIN)
        hair = OLD_HAIR if age == "old" else HAIR[gender]
        rect(head, 8, 6, 40, 12, hair)
        if gender == "female":
            rect(head, 6, 10, 8, 30, hair)
            rect(head, 42, 10, 8, 30, hair)
        rect(head, 19, 28, 4, 4, (40, 30, 30))
        rect(head, 33, 28, 4, 4, (40, 30, 30))
        tag = f"{gender}_{n}"
        save(body, os.path.join(folder, f"body_{tag}.png"))
        save(head, os.path.join(folder, f"head_{tag}.png"))
        attachments = [
            {"slot": "shadow", "name": "shadow", "image": key + "/shadow", "x": 0, "y": 0, "size": [80, 14]},
            {"slot": "body", "name": "body", "image": f"{key}/body_{tag}", "x": 0, "y": 45, "size": [60, 90]},
            {"slot": "head", "name": "head", "image": f"{key}/head_{tag}", "x": 0, "y": 0, "size": [56, 56]},
        ]
        if age == "old":
            attachments.append({"slot": "cane", "name": "cane", "image": key + "/cane", "x": 0, "y": 40, "size": [8, 80]})
        skins.append({"name": skin, "attachments": attachments})
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": 4}, {"name": "head", "parent": "body", "y": 100}]
    slots = [{"name": "shadow", "bone": "root", "color": "FFFFFF80", "attachment": "shadow"},
             {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "head", "bone": "head", "attachment": "head"}]
    animations = [{"name": "default", "duration": 0.5},
                  {"name": "idle", "duration": 1.6, "bones": [bob("head", 1.6, 3)]},
                  {"name": "walk", "duration": 0.6, "bones": [bob("body", 0.6, 6, 2)]}]
    if age == "old":
        cane = canvas(8, 80)
        rect(cane, 2, 0, 4, 80, (110, 80, 50))
        rect(cane, 0, 0, 8, 6, (110, 80, 50))
        save(cane, os.path.join(folder, "cane.png"))
        bones.append({"name": "cane", "parent": "root", "x": 34, "y": 0})
        slots.append({"name": "cane", "bone": "cane", "attachment": "cane"})
        animations += [{"name": "idleCane", "duration": 2.0, "bones": [bob("head", 2.0, 2)]},
                       {"name": "walkCane", "duration": 1.0,
                        "bones": [bob("body", 1.0, 3, 2),
                                  {"bone": "cane", "rotate": [{"time": 0, "angle": -8}, {"time": 0.5, "angle": 8},
                                                              {"time": 1.0, "angle": -8}]}]}]
    write_json(os.path.join(RES, "Skeletons", "NPC", name + ".json"),
               {"name": name, "size": [80, 150], "bones": bones, "slots": slots, "skins": skins,
                "animations": animations})
    return key


def obj(name, components=None, children=None, active=True):
    o = {"name": name, "layer": 5, "active": active, "transform": {"localPosition": {"x": 0, "y": 0, "z": 0}},
         "components": components or []}
    if children:
        o["children"] = children
    return o


def skeleton_child(name, key, skin="default", active=True):
    return obj(name, [{"type": "SkeletonRenderer", "fields": {"sortingLayerName": "UGUI", "sortingOrder": 900}},
                      {"type": "SkeletonAnimation", "fields": {"skeletonData": key, "initialSkinName": skin,
                                                                "animationName": "idle", "loop": True}}],
               active=active)


def templates(old_key, young_key):
    write_json(os.path.join(RES, "Prefabs", "NPC", "villager_stroller.template"),
               obj("villager_stroller", [{"type": "NPCController", "fields": {}}],
                   [skeleton_child("Figure", young_key, "random_young_male_2")]))
    write_json(os.path.join(RES, "Prefabs", "NPC", "villager_random.template"),
               obj("villager_random",
                   [{"type": "NPCController", "fields": {}},
                    {"type": "RandomNPCController",
                     "fields": {"oldSkel": "Old", "youngSkel": "Young",
                                "genders": list(GENDERS), "maxIndex": MAX_INDEX}}],
                   [skeleton_child("Old", old_key, active=False), skeleton_child("Young", young_key)]))


def record(prefab, display, randomize):
    anim = lambda a, loop: {"anim": a, "loop": loop, "playDefault": True}  # noqa: E731
    return {"tag": "general", "specialID": "NPC-" + prefab, "displayName": display, "idIsCorrect": True,
            "prefabID": prefab, "prefabPath": prefab, "npcType": "villager", "isPet": False, "randomize": randomize,
            "prefabSettings": {"dialogueColor": {"r": 1, "g": 1, "b": 1, "a": 1}, "iconSpritePath": "",
                               "idleAnim": anim("idle", 1), "interactedAnim": anim("idle", 1),
                               "walkAnim": anim("walk", 1), "endAnim": anim("idle", 1)}}


def catalogue():
    path = os.path.join(RES, "Data", "CharDataJSON.json")
    with open(path) as f:
        data = json.load(f)
    have = {n.get("prefabID") for n in data["npcs"]}
    for r in (record("villager_stroller", "Strolling Villager", {"isRandom": False, "category": "", "skin": ""}),
              record("villager_random", "Villager", {"isRandom": True, "category": "", "skin": ""})):
        if r["prefabID"] not in have:
            data["npcs"].append(r)
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def layout():
    """The first town gets both villagers, strolling on their own."""
    path = os.path.join(RES, "Data", "GameDataJSON.json")
    with open(path) as f:
        data = json.load(f)
    placed = {"Square": ("villager_stroller", 4), "Post Office": ("villager_random", 1)}
    for house in data["worlds"][0]["townLayout"]["houses"]:
        if house["name"] not in placed:
            continue
        name, pos = placed[house["name"]]
        if all(o["name"] != name for o in house["occupants"]):
            house["occupants"].append({"name": name, "posIndex": pos, "independent": True})
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def main():
    old_key = villager_skeleton("old")
    young_key = villager_skeleton("young")
    templates(old_key, young_key)
    catalogue()
    layout()


if __name__ == "__main__":
    main()
