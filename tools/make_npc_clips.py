#!/usr/bin/env python3
"""Gives each townsperson's figure every clip the character catalogue asks of it (the idle, the
walk, the reaction when tapped and the end pose), adding the ones its skeleton lacks: a talk is a
nod of the head over a small bob of the body. It only adds clips, so the figures' pictures and
existing clips stay as their own generators wrote them.
Run from the repository root: python3 tools/make_npc_clips.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
RES = os.path.join(ROOT, "content", "sc_resources")


def talk(bones):
    tl = []
    if "head" in bones:
        tl.append({"bone": "head", "rotate": [{"time": 0, "angle": 0}, {"time": 0.2, "angle": -6},
                                              {"time": 0.4, "angle": 2}, {"time": 0.6, "angle": -4},
                                              {"time": 0.8, "angle": 0}]})
    if "body" in bones:
        tl.append({"bone": "body", "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.4, "x": 0, "y": 2},
                                                 {"time": 0.8, "x": 0, "y": 0}]})
    return {"name": "talk", "duration": 0.8, "bones": tl}


MAKERS = {"talk": talk}


def skeletons_of(template):
    found = []

    def walk(o):
        for c in o.get("components", []):
            key = c.get("fields", {}).get("skeletonData") if c.get("type") == "SkeletonAnimation" else None
            if key:
                found.append(key)
        for ch in o.get("children", []):
            walk(ch)

    with open(template, encoding="utf-8") as f:
        walk(json.load(f))
    return found


def main():
    with open(os.path.join(RES, "Data", "CharDataJSON.json"), encoding="utf-8") as f:
        chars = json.load(f)
    wanted = {}
    for npc in chars["npcs"]:
        template = os.path.join(RES, "Prefabs", "NPC", npc["prefabPath"] + ".template")
        if not os.path.exists(template):
            continue
        clips = {v["anim"] for v in npc["prefabSettings"].values() if isinstance(v, dict) and v.get("anim")}
        for key in skeletons_of(template):
            wanted.setdefault(key, set()).update(clips)
    for key, clips in sorted(wanted.items()):
        path = os.path.join(RES, key + ".json")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        data = json.loads(text)
        have = {a["name"] for a in data["animations"]}
        bones = {b["name"] for b in data["bones"]}
        added = [MAKERS[c](bones) for c in sorted(clips - have) if c in MAKERS]
        if not added:
            continue
        data["animations"] += added
        indent = 1 if text.startswith("{\n \"") else 2
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(data, indent=indent, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
