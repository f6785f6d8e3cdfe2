#!/usr/bin/env python3
"""Writes the route's pooled battle content: projectile templates for every type the sample
enemies and their skills shoot, the "Coin" and "Default" loot pick-ups, the stat bonus, the chest's skeleton with
its looks A and B, the division and event token sprites, trigger volumes on the enemies and the
knight, and enough pooled copies of each in every stage for what its script can need at once
(the same rule as the load-time stage check).

Flat shapes only. Run from the repository root after tools/make_enemy_content.py:
    python3 tools/make_route_loot.py
The output is deterministic; catalogue files keep their one-space layout.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_effects_art import Canvas  # noqa: E402
import make_enemy_content  # noqa: E402
import make_enemy_skills  # noqa: E402
from make_enemy_content import ENEMIES  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
RES = os.path.join(ROOT, "content", "sc_resources")

CELL = 48
# name -> drawing; one 48 x 48 cell each, left to right
SPRITES = ["loot_coin", "loot_bag", "loot_shadow", "projectile_arrow", "projectile_fireball",
           "stat_bonus_orb", "misc_division_token_purple", "misc_division_token_green",
           "misc_division_token_red", "misc_event_token", "misc_event_token_halloween",
           "misc_event_token_christmas", "projectile_soul_beam", "projectile_powder_bomb", "projectile_gust",
           "projectile_dart", "projectile_goo"]
# projectile type -> (template name, sprite, hit sound)
PROJECTILES = {1: ("Arrow", "projectile_arrow", "SFX_collision_hit_physical_default"),
               4: ("Fireball", "projectile_fireball", "SFX_collision_hit_physical_default"),
               18: ("SoulBeam", "projectile_soul_beam", "SFX_collision_hit_physical_default"),
               19: ("PowderBomb", "projectile_powder_bomb", "SFX_collision_hit_physical_default"),
               20: ("Gust", "projectile_gust", "SFX_collision_hit_physical_default"),
               21: ("Dart", "projectile_dart", "SFX_collision_hit_physical_default"),
               22: ("Goo", "projectile_goo", "SFX_collision_hit_physical_default")}
# Sounds the route's pick-ups, blocks and checkpoint play, with their lengths.
SOUNDS = [("SFX_collision_block_projectile_magical", "collision_block_projectile_magical.ogg", 0.4),
          ("SFX_collision_block_projectile_physical", "collision_block_projectile_physical.ogg", 0.4),
          ("SFX_Player_Revived", "player_revived.ogg", 1.0)]


def add_sounds():
    path = os.path.join(RES, "Sounds", "sounds.json")
    with open(path, encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")
    have = json.loads("\n".join(lines))
    extra = ['  "%s": { "file": "%s", "length": %s, "category": "SFX" }' % (k, f, n)
             for k, f, n in SOUNDS if k not in have]
    if not extra:
        return
    # Appended before the closing brace, so other lists' additions merge line by line.
    assert lines[-1] == "}"
    if not lines[-2].endswith(","):
        lines[-2] += ","
    lines = lines[:-1] + [",\n".join(extra), "}"]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def token(c, ox, body, trim):
    c.ellipse(ox + 24, 24, 18, 18, trim)
    c.ellipse(ox + 24, 24, 14, 14, body)
    c.rect(ox + 20, 14, ox + 28, 34, trim)


def draw_atlas():
    c = Canvas(CELL * len(SPRITES), CELL)
    for i, name in enumerate(SPRITES):
        ox = i * CELL
        if name == "loot_coin":
            for dx, dy in ((-8, 6), (8, 6), (0, -2)):
                c.ellipse(ox + 24 + dx, 26 + dy, 11, 8, (170, 120, 20))
                c.ellipse(ox + 24 + dx, 24 + dy, 10, 7, (245, 200, 60))
        elif name == "loot_bag":
            c.ellipse(ox + 24, 30, 16, 14, (150, 105, 60))
            c.rect(ox + 18, 10, ox + 30, 18, (120, 80, 45))
            c.rect(ox + 16, 17, ox + 32, 20, (220, 190, 90))
        elif name == "loot_shadow":
            c.ellipse(ox + 24, 24, 20, 6, (0, 0, 0, 90))
        elif name == "projectile_arrow":
            c.rect(ox + 6, 23, ox + 38, 26, (140, 95, 50))
            for k in range(8):  # the head points left, the way enemy shots fly
                c.rect(ox + 2 + k, 24 - k // 2, ox + 3 + k, 25 + k // 2, (200, 200, 210))
            c.rect(ox + 36, 19, ox + 44, 22, (230, 60, 60))
            c.rect(ox + 36, 27, ox + 44, 30, (230, 60, 60))
        elif name == "projectile_fireball":
            c.ellipse(ox + 28, 24, 16, 10, (250, 120, 30, 160))
            c.ellipse(ox + 20, 24, 11, 11, (255, 170, 40))
            c.ellipse(ox + 18, 24, 6, 6, (255, 240, 160))
        elif name == "projectile_soul_beam":  # a violet streak with a bright core
            c.ellipse(ox + 26, 24, 20, 6, (150, 80, 230, 150))
            c.ellipse(ox + 22, 24, 12, 4, (200, 150, 255))
            c.ellipse(ox + 12, 24, 5, 5, (245, 230, 255))
        elif name == "projectile_powder_bomb":  # a small black bomb, its fuse alight
            c.ellipse(ox + 22, 27, 12, 12, (40, 40, 48))
            c.ellipse(ox + 18, 23, 4, 4, (110, 110, 125))
            c.rect(ox + 30, 13, ox + 33, 19, (150, 110, 60))
            c.ellipse(ox + 33, 12, 3, 3, (255, 200, 60))
        elif name == "projectile_gust":  # three pale streaks of wind, the middle one leading
            for dx, dy, rx in ((4, -9, 14), (0, 0, 18), (6, 9, 12)):
                c.ellipse(ox + 24 + dx, 24 + dy, rx, 3, (225, 245, 240, 200))
                c.ellipse(ox + 20 + dx, 24 + dy, rx // 2, 1, (255, 255, 255))
        elif name == "projectile_dart":  # a thin thorn dart, point to the left
            c.rect(ox + 8, 23, ox + 38, 25, (110, 80, 50))
            for k in range(6):
                c.rect(ox + 3 + k, 24 - k // 3, ox + 4 + k, 24 + k // 3, (220, 220, 200))
            c.rect(ox + 36, 20, ox + 42, 23, (90, 170, 80))
            c.rect(ox + 36, 25, ox + 42, 28, (90, 170, 80))
        elif name == "projectile_goo":  # a green blob trailing drops
            c.ellipse(ox + 18, 24, 10, 9, (90, 190, 70))
            c.ellipse(ox + 15, 21, 3, 3, (190, 240, 170))
            c.ellipse(ox + 31, 26, 4, 3, (90, 190, 70))
            c.ellipse(ox + 39, 27, 2, 2, (90, 190, 70))
        elif name == "stat_bonus_orb":
            c.ellipse(ox + 24, 24, 20, 20, (120, 210, 255, 140))
            c.ellipse(ox + 24, 24, 14, 14, (90, 170, 250))
            c.rect(ox + 22, 14, ox + 26, 34, (255, 255, 255))
            c.rect(ox + 14, 22, ox + 34, 26, (255, 255, 255))
        elif name.startswith("misc_division_token_"):
            body = {"purple": (150, 80, 200), "green": (70, 170, 90), "red": (200, 60, 60)}[name.rsplit("_", 1)[1]]
            token(c, ox, body, (240, 220, 120))
        else:
            body = {"misc_event_token": (90, 140, 220), "misc_event_token_halloween": (240, 130, 30),
                    "misc_event_token_christmas": (40, 150, 70)}[name]
            token(c, ox, body, (250, 250, 250))
    path = os.path.join(RES, "Sprites", "Battle", "LootAtlas.png")
    c.save(path)
    # The tokens a drop shows by name are looked up one picture each.
    for i, name in enumerate(SPRITES):
        if name.startswith("misc_") and name != "misc_division_token_red":
            one = Canvas(64, 64)
            for y in range(CELL):
                for x in range(CELL):
                    one.px[y + 8][x + 8] = c.px[y][i * CELL + x]
            one.save(os.path.join(RES, "Prefabs", "Item", "SpriteRef", name + ".png"))
    sheet = {"name": "Loot", "texture": "Sprites/Battle/LootAtlas", "textureSize": [CELL * len(SPRITES), CELL],
             "pixelsPerUnit": 1,
             "sprites": [{"name": n, "rect": [i * CELL, 0, CELL, CELL], "pivot": [0.5, 0.5]}
                         for i, n in enumerate(SPRITES)]}
    write_json(os.path.join(RES, "Sprites", "Battle", "Loot.json"), sheet, indent=None)


def draw_chest():
    """The lane's chest: a body, a lid that tips open and a shadow; looks A (wood) and B (iron)."""
    out = os.path.join(RES, "Skeletons", "Battle", "Chest")
    os.makedirs(out, exist_ok=True)
    for look, (body, trim) in {"A": ((139, 90, 43), (200, 160, 60)), "B": ((80, 95, 120), (190, 200, 220))}.items():
        b = Canvas(90, 50)
        b.rect(0, 0, 90, 50, trim)
        b.rect(4, 4, 86, 46, body)
        b.rect(40, 10, 50, 24, trim)
        b.save(os.path.join(out, "body_%s.png" % look))
        lid = Canvas(90, 26)
        lid.rect(0, 0, 90, 26, trim)
        lid.rect(4, 4, 86, 24, body)
        lid.save(os.path.join(out, "lid_%s.png" % look))
    s = Canvas(100, 20)
    s.ellipse(50, 10, 48, 9, (0, 0, 0, 255))
    s.save(os.path.join(out, "shadow.png"))

    def tip(name, frm, to, dur):
        return {"name": name, "duration": dur,
                "bones": [{"bone": "lid", "rotate": [{"time": 0, "angle": frm}, {"time": dur, "angle": to}]}]}

    skel = {"name": "Chest", "size": [100, 90],
            "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 25},
                      {"name": "lid", "parent": "body", "x": -45, "y": 25}],
            "slots": [{"name": "shadow", "bone": "root", "color": "000000FF", "attachment": "shadow"},
                      {"name": "body", "bone": "body", "attachment": "body_A"},
                      {"name": "lid", "bone": "lid", "attachment": "lid_A"}],
            "skins": [{"name": "default", "attachments": [
                {"slot": "shadow", "name": "shadow", "image": "Skeletons/Battle/Chest/shadow", "x": 0, "y": 2,
                 "size": [100, 20]}] + [
                {"slot": "body", "name": "body_" + k, "image": "Skeletons/Battle/Chest/body_" + k, "x": 0, "y": 0,
                 "size": [90, 50]} for k in "AB"] + [
                {"slot": "lid", "name": "lid_" + k, "image": "Skeletons/Battle/Chest/lid_" + k, "x": 45, "y": 13,
                 "size": [90, 26]} for k in "AB"]}],
            "animations": [{"name": "default", "duration": 0.1},
                           tip("treasureA_idle_closed", 0, 0, 1.0),
                           tip("treasureA_open", 0, 70, 0.5), tip("treasureA_close", 70, 0, 0.4),
                           tip("treasureB_open", 0, 80, 0.6), tip("treasureB_close", 80, 0, 0.4)]}
    write_json(os.path.join(RES, "Skeletons", "Battle", "Chest.json"), skel, indent=None)


def box(w, h, trigger=True):
    return {"type": "BoxCollider2D", "fields": {"isTrigger": trigger, "size": {"x": w, "y": h}}}


def trigger(name, to):
    return {"from": "", "to": to, "conditions": [{"mode": 0, "parameter": name}], "canTransitionToSelf": True}


# The pop-out, the rest, the flight and the collection of a pick-up.
PICK_UP_ANIMATOR = {
    "name": "PickUp",
    "parameters": [{"name": n, "type": 3} for n in ("item_drop", "item_begin_absorb", "item_pick_up")] +
                  [{"name": "item_drop_variation", "type": 1}],
    "layers": [{"name": "Base", "defaultState": "empty",
                "states": [{"name": "empty", "length": 1.0, "loop": True},
                           {"name": "drop", "length": 0.8, "loop": False},
                           {"name": "absorb", "length": 0.5, "loop": True},
                           {"name": "picked", "length": 0.4, "loop": False}],
                "transitions": [trigger("item_drop", "drop"), trigger("item_begin_absorb", "absorb"),
                                trigger("item_pick_up", "picked")]}]}

KINEMATIC = {"type": "Rigidbody2D", "fields": {"bodyType": 1, "gravityScale": 0}}


def sprite(name, order, child=None):
    return {"type": "SpriteRenderer", "fields": {"sortingOrder": order, "collection": "Sprites/Battle/Loot",
                                                   "spriteName": name}}


def write_templates():
    folder = os.path.join(RES, "Prefabs", "Battle")
    for ptype, (name, spr, sound) in PROJECTILES.items():
        t = {"name": name, "active": True, "layer": 0,
             "components": [{"type": "ProjectileController",
                             "fields": {"type": ptype, "isDangerous": ptype == 4, "bulletParticle": 4,
                                        "hitAudioID": sound, "uAnim": "", "moveMulti": 2,
                                        "projectileOffsetX": 30, "trail": "Trail"}},
                            sprite(spr, 12), box(40, 20), KINEMATIC],
             "children": [{"name": "Trail", "transform": {"type": "Transform",
                                                         "localPosition": {"x": 18, "y": 0, "z": 0}},
                           "components": [{"type": "SpriteRenderer",
                                           "fields": {"sortingOrder": 11, "collection": "Sprites/Battle/Loot",
                                                      "spriteName": "loot_shadow"}}]}]}
        write_json(os.path.join(folder, "Projectiles", name + ".template"), t)
    for kind, spr in (("Coin", "loot_coin"), ("Default", "loot_bag")):
        t = {"name": kind, "active": True,
             "components": [{"type": "ItemController", "fields": {"type": kind}},
                            {"type": "Animator", "fields": {"controller": PICK_UP_ANIMATOR}}, box(60, 60), KINEMATIC],
             "children": [{"name": "Sprite", "components": [sprite(spr, 14)]},
                          {"name": "Shadow",
                           "transform": {"type": "Transform", "localPosition": {"x": 0, "y": -30, "z": 0}},
                           "components": [sprite("loot_shadow", 13)]}]}
        write_json(os.path.join(folder, "Loot", kind + ".template"), t)
    bonus = {"name": "StatBonus", "active": True,
             "components": [{"type": "StatBonusController",
                             "fields": {"spawnPos": {"x": 700, "y": 120, "z": 0},
                                        "moveToPos": {"x": -700, "y": 0, "z": 0}, "moveSpeed": 5}},
                            sprite("stat_bonus_orb", 20), box(90, 90)]}
    write_json(os.path.join(folder, "StatBonus.template"), bonus)


def add_enemy_volumes():
    """Every enemy gets a trigger volume, so shots of the knight's can touch it."""
    for name, cfg in ENEMIES.items():
        path = os.path.join(RES, "Prefabs", "Enemies", name + ".template")
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            t = json.load(f)
        if any(c["type"] == "BoxCollider2D" for c in t["components"]):
            continue
        w, h = cfg["size"]
        t["components"].append({"type": "BoxCollider2D",
                                "fields": {"isTrigger": True, "size": {"x": w, "y": h}, "offset": {"x": 0, "y": h / 2}}})
        write_json(path, t)


def add_knight_volume():
    """The battle knight's trigger volume; the only text edit of the scene template, made once."""
    path = os.path.join(RES, "MainSceneRoot", "MainSceneRoot.template")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    anchor = '          "name": "Knight",\n          "tag": "Player",\n          "components": [\n'
    volume = ('            {\n              "type": "BoxCollider2D",\n              "fields": {\n'
              '                "isTrigger": true,\n                "size": {\n                  "x": 70,\n'
              '                  "y": 140\n                },\n                "offset": {\n'
              '                  "x": 0,\n                  "y": 70\n                }\n              }\n'
              '            },\n')
    assert anchor in text, "the knight's entry moved"
    if anchor + volume in text:
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace(anchor, anchor + volume, 1))


def add_chest_figure():
    """The battle's chest gets its skeleton as a child; made once."""
    path = os.path.join(RES, "MainSceneRoot", "MainSceneRoot.template")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    anchor = ('          "name": "Treasure",\n          "components": [\n            {\n'
              '              "type": "TreasureController",\n              "fields": {}\n            }\n'
              '          ]\n')
    figure = ('          ],\n          "children": [\n            {\n              "name": "Figure",\n'
              '              "components": [\n                {\n                  "type": "SkeletonRenderer",\n'
              '                  "fields": {\n                    "sortingOrder": 6\n                  }\n'
              '                },\n                {\n                  "type": "SkeletonAnimation",\n'
              '                  "fields": {\n                    "skeletonData": "Skeletons/Battle/Chest",\n'
              '                    "animationName": "treasureA_idle_closed",\n'
              '                    "loop": false\n                  }\n                }\n'
              '              ]\n            }\n          ]\n')
    if anchor not in text:
        assert "Skeletons/Battle/Chest" in text, "the chest's entry moved"
        return
    text = text.replace(anchor, anchor[: -len('          ]\n')] + figure, 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def skill_shots(enemy):
    """Projectiles the skills on an enemy's staff can have in flight at once, by type: each
    projectile line of a skillbook, or each shot event of its cast animations when there are more."""
    out = {}
    for book in make_enemy_skills.STAFFS.get(enemy, []):
        spec = make_enemy_skills.BOOKS[book]
        kinds = []

        def collect(value):
            if isinstance(value, dict):
                for k, v in value.items():
                    if k == "projectileType" and v:
                        kinds.append(v)
                    collect(v)
            elif isinstance(value, list):
                for v in value:
                    collect(v)
        collect(spec["book"]["fields"])
        events = sum(len(ev) for _, ev in spec.get("anims", {}).values())
        for p in set(kinds):
            out[p] = out.get(p, 0) + max(kinds.count(p), events)
    return out


def needs(stage, chars):
    """The pooled copies the script can need at once, as the load-time check counts them, and a
    pool of every projectile the skills of the stage's enemies shoot."""
    shots, coins, drops, bonuses = {}, 0, 0, 0
    enemies = {e["name"]: e for e in chars["enemies"]}
    for asset in stage.get("gameAssets", []):
        if asset["path"].startswith("Prefabs/Enemies/"):
            for p, k in skill_shots(asset["name"]).items():
                shots[p] = max(shots.get(p, 0), k)
    for area in stage.get("areas", []):
        in_area = 0
        for spawn in area.get("spawns", []):
            t = spawn.get("type")
            if t == 0:
                per = {}
                for n in spawn.get("enemies") or []:
                    cfg = ENEMIES.get(n)
                    if cfg and cfg["ranged"] and cfg.get("projectile", 0):
                        p = cfg["projectile"]
                        per[p] = per.get(p, 0) + max(cfg.get("shootCount", 1), 1)
                    for p, k in SPELL_SHOTS.get(n, {}).items():
                        per[p] = per.get(p, 0) + k
                    for p, k in skill_shots(n).items():
                        per[p] = per.get(p, 0) + k
                for p, k in per.items():
                    shots[p] = max(shots.get(p, 0), k)
                coins = max(coins, sum(1 for n in spawn.get("enemies") or []
                                       if enemies.get(n, {}).get("coin", 0) > 0))
            elif t == 3 and not spawn.get("isOnce", False):
                drops = max(drops, len(spawn.get("itemDrops") or []))
            elif t == 4:
                in_area += 1
                bonuses = max(bonuses, in_area)
    return shots, coins, drops, bonuses


def update_stages():
    path = os.path.join(RES, "Data", "GameDataJSON.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    with open(os.path.join(RES, "Data", "CharDataJSON.json"), encoding="utf-8") as f:
        chars = json.load(f)
    stages = []
    for level in data["levels"]:
        stages += level.get("stages", [])
        stages += [c["stage"] for c in level.get("compiledStages", [])]
    for stage in stages:
        shots, coins, drops, bonuses = needs(stage, chars)
        assets = stage.setdefault("gameAssets", [])
        wanted = []
        for p, k in sorted(shots.items()):
            name = PROJECTILES[p][0]
            # Two more than a batch's cycle: a volley of the skill staff may fly beside it.
            wanted.append(("Prefabs/Battle/Projectiles/" + name, name, k + 2))
        if coins:
            wanted.append(("Prefabs/Battle/Loot/Coin", "Coin", coins + 1))
        # Enemies drop items too: one common pick-up more than the largest scripted drop.
        if drops or coins:
            wanted.append(("Prefabs/Battle/Loot/Default", "Default", drops + 2))
        if bonuses:
            wanted.append(("Prefabs/Battle/StatBonus", "StatBonus", bonuses))
        for p, n, q in wanted:
            entry = next((a for a in assets if a["path"] == p), None)
            if entry is None:
                assets.append({"path": p, "name": n, "quantity": q})
            elif entry["quantity"] < q:
                entry["quantity"] = q
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


BOSS = "Cinder Warden"
BOSS_HP = 320
ENEMY_SPELL_BOOKS = ["enemy_spell_back_away", "enemy_spell_volley", "enemy_spell_stance"]
# Shots an enemy's spells fire at once, by projectile type (the volley book's fireball).
SPELL_SHOTS = {BOSS: {4: 1}}


def cast_anim(name, duration, arrows):
    """A casting pose: the body leans back and up at half time; arrows name the shot events."""
    half = round(duration / 2, 3)
    a = {"name": name, "duration": duration}
    if arrows:
        a["events"] = [{"name": "arrow", "time": t} for t in arrows]
    a["bones"] = [{"bone": "body",
                   "translate": [{"time": 0, "x": 0, "y": 0}, {"time": half, "x": -4, "y": 6},
                                 {"time": duration, "x": 0, "y": 0}],
                   "rotate": [{"time": 0, "angle": 0}, {"time": half, "angle": 14}, {"time": duration, "angle": 0}]}]
    return a


def add_boss():
    """The warden: its stat block, figure and sounds, a rotation of two spell books (plain timed
    states until its magic comes) and two phases that switch on skillbooks of its staff."""
    path = os.path.join(RES, "Data", "CharDataJSON.json")
    with open(path, encoding="utf-8") as f:
        chars = json.load(f)
    if not any(e["name"] == BOSS for e in chars["enemies"]):
        chars["enemies"].append({
            "name": BOSS, "displayName": BOSS, "attackType": 0, "exp": 70, "coin": 50, "LEVEL": 1,
            "isPlayer": False, "stats": [],
            "baseStats": [{"typeID": "Attack", "value": 12, "isPercent": False},
                          {"typeID": "Max HP", "value": BOSS_HP, "isPercent": False},
                          {"typeID": "Defense", "value": 4, "isPercent": False},
                          {"typeID": "Movement Speed", "value": 1.2, "isPercent": False},
                          {"typeID": "Accuracy", "value": 0.9, "isPercent": True},
                          {"typeID": "Critical Rate", "value": 0.03, "isPercent": True},
                          {"typeID": "Critical Damage", "value": 1.3, "isPercent": False},
                          {"typeID": "Armour Break Point", "value": 2, "isPercent": False},
                          {"typeID": "Melee Knockback", "value": 5, "isPercent": False},
                          {"typeID": "Melee Knockback Resistance", "value": 6, "isPercent": False},
                          {"typeID": "Ranged Knockback Resistance", "value": 5, "isPercent": False},
                          {"typeID": "Dodge Rate", "value": 0.03, "isPercent": True}],
            "modItemFind": 0.2})
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(chars, indent=1, ensure_ascii=False) + "\n")
    cfg = ENEMIES[BOSS]
    skel = make_enemy_content.skeleton(BOSS, cfg)
    make_enemy_content.update_sounds([BOSS])
    t = make_enemy_content.template(BOSS, cfg)
    books = []
    for name, state in (("Ward", 2.0), ("Blaze", 3.0)):
        books.append({"name": name, "components": [
            {"type": "SpellBook", "fields": {"coolDown": 1.5, "spellEffectPrefab": "Spells/%s/%sEffect" % (name, name)}}],
            "children": [{"name": name + "Effect", "active": False, "components": [
                {"type": "SpellEffect", "fields": {}}, {"type": "BaseState", "fields": {"duration": state}}]}]})
    # Its magic: the enemy spell books of the skill content, their effects found from the warden.
    for extra in ENEMY_SPELL_BOOKS:
        with open(os.path.join(RES, "Skillbooks", extra + ".template"), encoding="utf-8") as f:
            book = json.load(f)
        for comp in book["components"]:
            if comp["type"] == "SpellBook":
                comp["fields"]["spellEffectPrefab"] = "Spells/%s/%s" % (extra, comp["fields"]["spellEffectPrefab"])
        books.append(book)
    t["children"].append({"name": "Spells", "components": [
        {"type": "EnemySpellController", "fields": {
            "enemySpells": ["Spells/Ward", "Spells/Blaze"] + ["Spells/" + b for b in ENEMY_SPELL_BOOKS]}}],
        "children": books})
    staff = next(c for c in t["children"] if c["name"] == "Skill Staff")
    # Each phase switches on a skillbook of its staff that shoots at the knight it faces: a thorn
    # shot in the guard phase, a volley of three arrows in the fury phase.
    def phase(name, book, anim, effect, dmg):
        return {"name": name, "active": True, "components": [
            book, {"type": "SkeletonAnimator", "fields": anim}],
            "children": [{"name": effect, "active": False, "components": [
                {"type": "BaseSkillEffect", "fields": {"skillSuccessPercent": 100}},
                {"type": "OneTimeDamage", "fields": {"damage": dmg, "isRangeAtk": True, "additionalDmgToBoss": 0,
                                                     "effectivenessWhenTargetIsShielded": 0.5,
                                                     "addArtificialKBIfUnitDies": True}}]}]}
    arrow = {"projectileType": 1, "projectileAtkMtp": 0.6, "projectileKBMtp": 0.5, "shieldDeflectAble": False,
             "animationName": ""}
    staff["children"] = [
        phase("phase_guard",
              {"type": "RangeSkillbook", "fields": {"skillId": 0, "skillType": 2, "targetType": 0, "coolDown": 5,
                                                    "castSkillAnimator": "Skill Staff/phase_guard",
                                                    "projectileType": 21, "shieldDeflectAble": True}},
              {"skeAnim": ".", "initAnimName": "", "animName": "thorn_shot", "endAnimName": "", "loopAnim": False,
               "animLength": 0.6, "useAnimEventTrigger": False, "triggerTime": 0.3},
              "ThornEffect", 10),
        phase("phase_fury",
              {"type": "MultiRangeSkillbook", "fields": {"skillId": 0, "skillType": 2, "targetType": 0, "coolDown": 7,
                                                         "castSkillAnimator": "Skill Staff/phase_fury",
                                                         "projectileInfos": [dict(arrow) for _ in range(3)]}},
              {"skeAnim": ".", "initAnimName": "", "animName": "volley", "endAnimName": "", "loopAnim": False,
               "animLength": 1.2, "useAnimEventTrigger": True},
              "VolleyEffect", 6)]
    skel["animations"] += [cast_anim("thorn_shot", 0.6, []), cast_anim("volley", 1.2, [0.3, 0.6, 0.9])]
    make_enemy_content.write_json(os.path.join(RES, "Skeletons", "Enemies", BOSS + ".json"), skel)
    t["components"].append({"type": "BossPhaseController", "fields": {
        "boss": ".", "scanInterval": 0.1,
        "bossPhaseInfos": [{"phaseName": "guard", "skillbook": "Skill Staff/phase_guard", "bossHealths": BOSS_HP * 0.6},
                           {"phaseName": "fury", "skillbook": "Skill Staff/phase_fury", "bossHealths": BOSS_HP * 0.3}]}})
    make_enemy_content.write_json(os.path.join(RES, "Prefabs", "Enemies", BOSS + ".template"), t)


VAULT_ROUTE, VAULT_STAGE = "Misty Marsh", "4-5"


def add_stage():
    """The vault, the last stage of its route: ranged enemies, a scripted drop, a stat bonus, the warden and a chest of look B."""
    path = os.path.join(RES, "Data", "GameDataJSON.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    route = next(level for level in data["levels"] if level["name"] == VAULT_ROUTE)
    if any(st["name"] == VAULT_STAGE for st in route["stages"]):
        return
    inc = {"normal": True, "compiled": True}
    stage = {"specialID": "S-04-5", "name": VAULT_STAGE, "levelIndex": data["levels"].index(route),
             "index": len(route["stages"]), "minEXP": 12,
             "bgName": "bg_pompon", "isEndless": False,
             "areas": [
                 {"name": "Vault Gate", "spawns": [
                     {"type": 0, "includeIn": inc, "enemies": ["Goblin Archer", "Goblin Archer"]},
                     {"type": 2, "includeIn": inc, "delay": 1.0},
                     {"type": 3, "includeIn": inc, "itemDrops": [{"itemId": "ITEM-1", "quantity": 1},
                                                                {"itemId": "ITEM-10", "quantity": 5}]},
                     {"type": 4, "includeIn": inc, "statBonuses": [
                         {"typeID": "Attack", "value": 2, "isPercent": False, "plusType": 0, "duration": 20.0}]}]},
                 {"name": "Ember Hall", "spawns": [
                     {"type": 0, "includeIn": inc, "enemies": ["Thorn Beetle", "Goblin Archer"]},
                     {"type": 2, "includeIn": inc, "delay": 1.0},
                     {"type": 0, "includeIn": inc, "enemies": [BOSS], "bossCanRunAway": False,
                      "bossRunAwayOnHPPerc": 0.3},
                     {"type": 6, "includeIn": inc, "treasureID": "TB-1", "treasureVisual": "B"}]}],
             "gameAssets": [{"path": "Prefabs/Enemies/Goblin Archer", "name": "Goblin Archer", "quantity": 3},
                            {"path": "Prefabs/Enemies/Thorn Beetle", "name": "Thorn Beetle", "quantity": 1},
                            {"path": "Prefabs/Enemies/" + BOSS, "name": BOSS, "quantity": 1},
                            {"path": "Prefabs/Battle/Checkpoint", "name": "Checkpoint", "quantity": 1}]}
    route["stages"].append(stage)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def rect(name, pos, size, components, children=None, anchor=(0.5, 0.5)):
    node = {"name": name, "layer": 5, "active": True,
            "transform": {"type": "RectTransform", "anchorMin": {"x": anchor[0], "y": anchor[1]},
                          "anchorMax": {"x": anchor[0], "y": anchor[1]},
                          "sizeDelta": {"x": size[0], "y": size[1]},
                          "anchoredPosition": {"x": pos[0], "y": pos[1]}},
            "components": components}
    if children:
        node["children"] = children
    return node


def image(r, g, b, a=1.0, **extra):
    fields = {"color": {"r": r, "g": g, "b": b, "a": a}, "raycastTarget": extra.pop("raycast", False)}
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size, colour=(1, 1, 1), loc=None, align=4):
    out = [{"type": "Text", "fields": {"text": value, "fontSize": size, "bestFit": True, "minSize": size // 2,
                                       "maxSize": size, "ellipsis": True, "alignment": align,
                                       "raycastTarget": False,
                                       "color": {"r": colour[0], "g": colour[1], "b": colour[2], "a": 1}}}]
    if loc:
        out.append({"type": "LocalizedText", "fields": {"localizationId": loc}})
    return out


def button(name, pos, label_id, method, colour, cost=None):
    children = [rect("Label", (0, 22 if cost else 0), (420, 70), text(label_id, 44, loc=label_id))]
    if cost:
        children.append(rect("Cost", (0, -36), (300, 56), text("0", 40, (1, 0.9, 0.45))))
    return rect(name, pos, (460, 150),
                [image(*colour, raycast=True),
                 {"type": "Button", "fields": {"interactable": True, "targetGraphic": ".",
                                               "onClick": [{"target": "..", "component": "UICheckpointUpgrade",
                                                            "method": method}]}}],
                children)


def write_ui():
    """The checkpoint screen and the boss health panel."""
    ui = os.path.join(RES, "Prefabs", "UI")
    panel = rect("Panel", (0, 0), (760, 960), [image(0.95, 0.9, 0.78, raycast=True)], [
        rect("Title", (0, 380), (680, 110), text("checkpoint_title", 60, (0.3, 0.2, 0.12), "checkpoint_title")),
        rect("Offer", (0, 270), (680, 90), text("checkpoint_offer", 36, (0.35, 0.26, 0.16), "checkpoint_offer")),
        button("BuffUp", (0, 100), "checkpoint_buff_up", "OnBtn_BuffUp", (0.3, 0.5, 0.8), cost=True),
        button("RegenHp", (0, -90), "checkpoint_regen_hp", "OnBtn_RegenHp", (0.3, 0.62, 0.32), cost=True),
        button("Close", (0, -330), "checkpoint_close", "OnBtn_Close", (0.6, 0.35, 0.3))])
    # The buttons call the screen on the root, two levels up.
    for child in panel["children"][2:]:
        child["components"][1]["fields"]["onClick"][0]["target"] = "."
    screen = rect("Checkpoint Screen", (0, 0), (0, 0),
                  [image(0, 0, 0, 0.55, raycast=True),
                   {"type": "UICheckpointUpgrade", "fields": {"buffUpCost": 100, "regenHpCost": 150,
                                                              "buffUpCostText": "Panel/BuffUp/Cost",
                                                              "regenHpCostText": "Panel/RegenHp/Cost"}}],
                  [panel])
    screen["transform"].update({"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}})
    write_json(os.path.join(ui, "UI_CHECKPOINT.template"), screen)

    frame = rect("Frame", (0, -150), (760, 150), [image(0.12, 0.1, 0.14, 0.85)],
                 [rect("Avatar", (-300, 0), (120, 120), [image(0.85, 0.45, 0.2)]),
                  rect("Name", (70, 45), (560, 50),
                       text("boss_cinder_warden", 36, (1, 0.85, 0.6), "boss_cinder_warden")),
                  rect("Bar", (70, -20), (560, 56), [image(0.3, 0.08, 0.08)], [
                      rect("Fill", (0, 0), (560, 56), [image(0.85, 0.15, 0.15, type=2, fillMethod=0, fillAmount=1)]),
                      rect("HP", (0, 0), (540, 50), text("0/0", 36))])],
                 anchor=(0.5, 1.0))
    # A screen-wide holder, so the frame hangs from the top of whatever canvas holds it. The panel's
    # show and hide put the frame at its own place (a move with no end given would pull it up to
    # the top edge, half off the screen); closing switches it off.
    stay = {"pos": {"x": 0, "y": -150, "z": 0}, "speed": 0}
    boss = rect("Boss Panel", (0, 0), (0, 0),
                [{"type": "UIBossPanel", "fields": {"avatar": "Frame/Avatar", "hpText": "Frame/Bar/HP",
                                                    "hpBar": "Frame/Bar/Fill", "container": "Frame",
                                                    "centralizeUI": False, "showUI": dict(stay),
                                                    "hideUI": dict(stay)}}], [frame])
    boss["transform"].update({"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}})
    write_json(os.path.join(ui, "UI_BOSS_PANEL.template"), boss)


def write_json(path, value, indent=2):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=indent)
        f.write("\n")
    print(path)


def main():
    draw_atlas()
    draw_chest()
    write_templates()
    add_enemy_volumes()
    add_knight_volume()
    add_chest_figure()
    add_boss()
    add_stage()
    write_ui()
    add_sounds()
    add_enemy_volumes()
    update_stages()


if __name__ == "__main__":
    main()
