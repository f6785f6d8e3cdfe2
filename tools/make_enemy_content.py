#!/usr/bin/env python3
"""Writes the sample enemies: one object template and one skeleton per enemy of the character
catalogue, the figures their stat blocks need in battle, their four sounds, and enough copies of
each enemy in every stage that the stage's script can hold at once.

Run from the repository root after changing an enemy below; the output is deterministic, and the
catalogue files keep their exact layout (one-space indent) so diffs stay small.

The skeleton and template written here are only the base of an enemy: tools/make_enemy_skills.py,
tools/make_battle_hud_content.py and tools/make_enemy_figures.py add its casts, health bar,
collider and drawn parts to the same files. So a shipped enemy's skeleton and template are left as
they are and only a new enemy gets them; `--rewrite` writes them all afresh, after which those
three tools must run again, in that order.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
RES = os.path.join(ROOT, "content", "sc_resources")

# name: behaviour on the lane and the stat figures the battle reads.
ENEMIES = {
    "Slime": dict(ranged=False, size=(70, 50), meleeRange=90, shieldUpChance=0.0,
                  stats={"Melee Knockback": 2, "Melee Knockback Resistance": 0.5,
                         "Ranged Knockback Resistance": 0.5, "Dodge Rate": 0.02, "Item Find": 0}),
    "Thorn Beetle": dict(ranged=False, size=(80, 60), meleeRange=100, shieldUpChance=0.25,
                         shield=True,
                         stats={"Melee Knockback": 3, "Melee Knockback Resistance": 1,
                                "Ranged Knockback Resistance": 1, "Dodge Rate": 0.03, "Item Find": 0}),
    "Goblin Archer": dict(ranged=True, size=(60, 110), meleeRange=80, rangedRange=520,
                          projectile=1, shootCount=2, shootInterval=0.8,
                          stats={"Melee Knockback": 1, "Ranged Knockback": 2,
                                 "Melee Knockback Resistance": 0.5, "Ranged Knockback Resistance": 0.5,
                                 "Dodge Rate": 0.05, "Item Find": 0}),
    "Marsh Wisp": dict(ranged=True, size=(60, 70), meleeRange=80, rangedRange=560,
                       projectile=4, shootCount=1, shootInterval=1.0, useRangedAnimAsInterval=True,
                       stats={"Melee Knockback": 1, "Ranged Knockback": 3,
                              "Melee Knockback Resistance": 0.5, "Ranged Knockback Resistance": 1,
                              "Dodge Rate": 0.08, "Item Find": -9999}),
    "Ember Hound": dict(ranged=False, size=(100, 70), meleeRange=110, shieldUpChance=0.0,
                        attackAnims=["attack", "attack2"], isAttackAnimWithUB=True,
                        stats={"Melee Knockback": 4, "Melee Knockback Resistance": 1.5,
                               "Ranged Knockback Resistance": 1.5, "Dodge Rate": 0.06, "Item Find": 0.1}),
    "Bandit Chief": dict(ranged=False, size=(90, 150), meleeRange=120, boss=True,
                         shieldUpChance=0.2, shield=True, dropItemWhenKnockback=False,
                         stats={"Melee Knockback": 6, "Melee Knockback Resistance": 5,
                                "Ranged Knockback Resistance": 4, "Dodge Rate": 0.05, "Item Find": 0.2}),
    "Ember Drake": dict(ranged=True, size=(160, 140), meleeRange=130, rangedRange=600, boss=True,
                        projectile=4, shootCount=3, shootInterval=0.6,
                        stats={"Melee Knockback": 7, "Ranged Knockback": 5,
                               "Melee Knockback Resistance": 8, "Ranged Knockback Resistance": 6,
                               "Dodge Rate": 0.04, "Item Find": 0.3}),
    # Fights through its spell rotation and phases (tools/make_route_loot.py adds them).
    "Cinder Warden": dict(ranged=False, size=(110, 160), meleeRange=120, boss=True,
                          stats={"Melee Knockback": 5, "Melee Knockback Resistance": 6,
                                 "Ranged Knockback Resistance": 5, "Dodge Rate": 0.03, "Item Find": 0.2}),
}

# Units stand on the lane at the battle's spawn height; their figures are drawn this far lower,
# on the ground line, as the knight's figure is (its "Figure" child in the main scene).
FIGURE_Y = -205

SOUND_KINDS = [("hit", 0.3), ("attack", 0.5), ("ranged_attack", 0.6), ("defeated", 0.9)]


def anim(name, duration, bone_keys=None, events=None):
    a = {"name": name, "duration": duration}
    if events:
        a["events"] = events
    if bone_keys:
        a["bones"] = bone_keys
    return a


def skeleton(name, cfg):
    w, h = cfg["size"]
    body = [{"bone": "body"}]

    def bob(duration, dy, angle=0):
        key = {"bone": "body",
               "translate": [{"time": 0, "x": 0, "y": 0}, {"time": round(duration / 2, 3), "x": 0, "y": dy},
                             {"time": duration, "x": 0, "y": 0}]}
        if angle:
            key["rotate"] = [{"time": 0, "angle": 0}, {"time": round(duration / 2, 3), "angle": angle},
                             {"time": duration, "angle": 0}]
        return [key]

    anims = [
        anim("default", 0.1),
        anim("idle", 1.0, bob(1.0, 3)),
        anim("walk", 0.8, bob(0.8, 6)),
        anim("walkLB", 0.8, bob(0.8, 6)),
        anim("knockback", 0.4, bob(0.4, 4, -12)),
        anim("defeated", 0.6, bob(0.6, -10, -30)),
    ]
    for a in cfg.get("attackAnims", ["attack"]):
        anims.append(anim(a, 0.6, bob(0.6, 2, 18)))
    if cfg["ranged"]:
        anims.append(anim("walkMelee", 0.8, bob(0.8, 6)))
        anims.append(anim("attackShoot", 0.7, bob(0.7, 2, -10),
                          events=[{"name": "shoot", "time": 0.35}]))
    del body
    folder = "Skeletons/Enemies/" + name
    return {
        "name": name,
        "size": [w, h],
        "bones": [{"name": "root", "y": FIGURE_Y}, {"name": "body", "parent": "root", "y": h // 2}],
        "slots": [{"name": "shadow", "bone": "root", "color": "00000066", "attachment": "shadow"},
                  {"name": "body", "bone": "body", "attachment": "body"}],
        "skins": [{"name": "default", "attachments": [
            {"slot": "shadow", "name": "shadow", "image": folder + "/shadow", "x": 0, "y": 4,
             "size": [int(w * 0.9), 14]},
            {"slot": "body", "name": "body", "image": folder + "/body", "x": 0, "y": 0, "size": [w, h]}]}],
        "animations": anims,
    }


def template(name, cfg):
    w, h = cfg["size"]
    fields = {
        "attackType": 1 if cfg["ranged"] else 0,
        "meleeRange": cfg["meleeRange"],
        "rangedRange": cfg.get("rangedRange", 0),
        "defaultProjectile": cfg.get("projectile", 0),
        "shootCount": cfg.get("shootCount", 1),
        "useRangedAnimAsInterval": cfg.get("useRangedAnimAsInterval", False),
        "shootInterval": cfg.get("shootInterval", 1),
        "runAwayDist": 600,
        "runAwaySpeed": 200,
        "isBoss": cfg.get("boss", False),
        "showHPBar": cfg.get("boss", False),
        "hurtAnims": ["knockback"],
        "defeatedAnim": "defeated",
        "attackAnims": cfg.get("attackAnims", ["attack"]),
        "walkMeleeAnim": "walkMelee",
        "rangedAttackAnims": ["attackShoot"],
        "shieldUpChance": cfg.get("shieldUpChance", 0.0),
        "dropItemWhenKnockback": cfg.get("dropItemWhenKnockback", False),
        "isAttackAnimWithUB": cfg.get("isAttackAnimWithUB", False),
        "muteAttack": False,
    }
    children = [
        {"name": "Health Bar Slider",
         "transform": {"type": "Transform", "localPosition": {"x": 0, "y": FIGURE_Y + h + 24, "z": 0}},
         "components": [{"type": "SliderController", "fields": {}}]},
        {"name": "Skill Staff", "components": [{"type": "SatchelierStaff", "fields": {}}]},
    ]
    if cfg["ranged"]:
        children.append({"name": "Shoot Pos",
                         "transform": {"type": "Transform",
                                       "localPosition": {"x": -w // 2, "y": h // 2, "z": 0}}})
        fields["shootPos"] = "Shoot Pos"
    if cfg.get("shield"):
        children.append({"name": "Shield",
                         "transform": {"type": "Transform",
                                       "localPosition": {"x": -w // 2, "y": FIGURE_Y + h // 2, "z": 0}},
                         "components": [{"type": "SpriteRenderer",
                                         "fields": {"sortingLayerName": "Effect", "sortingOrder": 6,
                                                    "color": {"r": 1, "g": 1, "b": 1, "a": 0}}}]})
        fields["shieldSprite"] = "Shield"
    return {
        "name": name,
        "tag": "Enemy",
        "components": [
            # Over the route's ground, which the figure now stands on; a spawn sets the order.
            {"type": "SkeletonRenderer", "fields": {"sortingLayerName": "Effect", "sortingOrder": 5}},
            {"type": "SkeletonAnimation",
             "fields": {"skeletonData": "Skeletons/Enemies/" + name, "animationName": "idle", "loop": True}},
            {"type": "RunnerController", "fields": {}},
            {"type": "EnemyController", "fields": fields},
        ],
        "children": children,
    }


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=2, ensure_ascii=False) + "\n")


def update_stats():
    path = os.path.join(RES, "Data", "CharDataJSON.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    for block in data["enemies"]:
        cfg = ENEMIES.get(block["name"])
        if not cfg:
            sys.exit("enemy %s of the catalogue has no entry here" % block["name"])
        base = block.setdefault("baseStats", [])
        for type_id, value in cfg["stats"].items():
            if type_id == "Item Find":
                # Read from the block's own modifier (the catalogue marks "no loot" there).
                block["modItemFind"] = value
                continue
            for entry in base:
                if entry["typeID"] == type_id:
                    entry["value"] = value
                    break
            else:
                base.append({"typeID": type_id, "value": value,
                             "isPercent": type_id == "Dodge Rate"})
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")
    return [b["name"] for b in data["enemies"]]


def update_sounds(names):
    path = os.path.join(RES, "Sounds", "sounds.json")
    with open(path, encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")
    have = json.loads("\n".join(lines))
    extra = []
    for name in names:
        for kind, length in SOUND_KINDS:
            key = "SFX_enemy_%s_%s" % (name, kind)
            if key in have:
                continue
            file = "enemy_%s_%s.ogg" % (name.lower().replace(" ", "_"), kind)
            extra.append('  "%s": { "file": "%s", "length": %s, "category": "SFX" }' % (key, file, length))
    if not extra:
        return
    # Appended before the closing brace, so other lists' additions merge line by line.
    assert lines[-1] == "}"
    if not lines[-2].endswith(","):
        lines[-2] += ","
    lines = lines[:-1] + [",\n".join(extra), "}"]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def needed_copies(stage):
    """Per enemy name: the most copies the script can hold at once."""
    need = {}
    for area in stage.get("areas", []):
        prev = []
        for spawn in area.get("spawns", []):
            names = spawn.get("enemies") or [] if spawn.get("type") == 0 else []
            for n in set(names):
                held = names.count(n) + (1 if n in prev else 0)
                need[n] = max(need.get(n, 0), held)
            prev = names if spawn.get("type") == 0 else prev
    return need


def update_stages():
    path = os.path.join(RES, "Data", "GameDataJSON.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    changed = False
    stages = []
    for level in data["levels"]:
        stages += level.get("stages", [])
        stages += [c["stage"] for c in level.get("compiledStages", [])]
    for stage in stages:
        assets = stage.setdefault("gameAssets", [])
        for n, count in needed_copies(stage).items():
            entry = next((a for a in assets if a["name"] == n), None)
            if entry is None:
                # Before the non-enemy assets, beside the other enemies.
                at = max([i + 1 for i, a in enumerate(assets) if a["path"].startswith("Prefabs/Enemies/")] or [0])
                assets.insert(at, {"path": "Prefabs/Enemies/" + n, "name": n, "quantity": count})
                changed = True
            elif entry["quantity"] < count:
                entry["quantity"] = count
                changed = True
    if changed:
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def main():
    rewrite = "--rewrite" in sys.argv[1:]
    names = update_stats()
    for name in names:
        cfg = ENEMIES[name]
        for path, build in ((os.path.join(RES, "Skeletons", "Enemies", name + ".json"), skeleton),
                            (os.path.join(RES, "Prefabs", "Enemies", name + ".template"), template)):
            if rewrite or not os.path.exists(path):
                write_json(path, build(name, cfg))
    update_sounds(names)
    update_stages()


if __name__ == "__main__":
    main()
