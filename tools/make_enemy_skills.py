#!/usr/bin/env python3
"""Writes the enemies' skills: one skillbook template per kind under "Skillbooks/" with its effect,
cast animator and cast condition; a copy of each on the skill staff of the enemies that cast it
(there its references reach the enemy's own skeleton); the skeleton animations whose events
those skillbooks wait for; the three skill particle templates and their placeholder pictures.

Run from the repository root after tools/make_enemy_content.py (which rewrites the enemy
templates and skeletons from scratch). The output is deterministic; running it twice changes
nothing.
"""
import copy
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
RES = os.path.join(ROOT, "content", "sc_resources")

# SkillType, SkillTargetType, SkillId, StatType and Projectile.Type numbers used below.
MELEE, RANGE, AREA, ATTACK_BIND = 1, 2, 3, 4
SELF, OPPONENT = 0, 2
STACKABLE, POISON, NON_STACKABLE = 0, 2, 5
DEF, MELEE_KB_RESIST, SOUL_MARKED, POISON_MARKED = 3, 14, 29, 31
ARROW, CANNONBALL_SMALL, WIND, DART, GOO, CULTIST_LEADER = 1, 19, 20, 21, 22, 18
DRILL_PARTICLE, DEFLECT_PROJECTILE, CULTIST_LEADER_SKILL_RELEASE, BLOW_LEAF_WIND = 7, 4, 6, 3


def comp(kind, **fields):
    return {"type": kind, "fields": fields}


def effect(name, *fragments):
    return {"name": name, "active": False, "components": [comp("BaseSkillEffect", skillSuccessPercent=100)]
            + list(fragments)}


def blow(damage, ranged=False, kb_on_death=True):
    return comp("OneTimeDamage", damage=damage, isRangeAtk=ranged, additionalDmgToBoss=0,
                effectivenessWhenTargetIsShielded=0.5, addArtificialKBIfUnitDies=kb_on_death)


def mark(stat, seconds):
    return comp("BuffUnitStat", statBuffInfo={"statType": stat, "statModType": 0, "increValue": 1},
                statBuffDuration=seconds)


def shot(kind, effect_ref="", anim="", atk=1.0, kb=1.0, deflect=False):
    info = {"projectileType": kind, "projectileAtkMtp": atk, "projectileKBMtp": kb,
            "shieldDeflectAble": deflect, "animationName": anim}
    if effect_ref:
        info["skillEffectPrefab"] = effect_ref
    return info


def skeleton_animator(anim, length, trigger=None, by_events=False):
    fields = dict(skeAnim="@caster", initAnimName="", animName=anim, endAnimName="", loopAnim=False,
                  animLength=length, useAnimEventTrigger=by_events)
    if trigger is not None:
        fields["triggerTime"] = trigger
    return comp("SkeletonAnimator", **fields)


# Each skillbook: its component, the extra components on its object (animator, condition), its
# effect children, and the caster animations (name: duration, events) it needs.
# "@book/" marks a reference into the skillbook's own object; "@caster" the caster's skeleton.
BOOKS = {
    "guard_bash": dict(
        book=comp("MeleeSkillbook", skillId=NON_STACKABLE, skillType=ATTACK_BIND, targetType=OPPONENT,
                  coolDown=4),
        children=[effect("GuardBashEffect", blow(14),
                         comp("KnockbackPower", knockbackPower=60, isRange=False,
                              effectivenessWhenTargetIsShielded=0.5))]),
    "burrowing_strike": dict(
        book=comp("DrillSkillbook", skillId=NON_STACKABLE, skillType=MELEE, targetType=SELF, coolDown=8,
                  skeAnim="@caster", initAnimName="drill_in", loopAnimName="drill_loop", loopAnimLenght=1.5,
                  endAnimName="drill_out", particleType=0),
        extra=[comp("PlayerNearSpellCond", scanInterval=1, nearDist=260, minDist=0)],
        children=[effect("BurrowEffect",
                         comp("BuffUnitStat", statBuffInfo={"statType": DEF, "statModType": 0, "increValue": 15},
                              statBuffDuration=2.5))],
        anims={"drill_in": (0.4, []), "drill_loop": (0.5, []), "drill_out": (0.4, [])}),
    "thorn_shot": dict(
        book=comp("RangeSkillbook", skillId=STACKABLE, skillType=RANGE, targetType=SELF, coolDown=5,
                  castSkillAnimator="@book/", projectileType=DART, shieldDeflectAble=True),
        extra=[skeleton_animator("thorn_shot", 0.6, trigger=0.3),
               comp("PlayerNearSpellCond", scanInterval=1, nearDist=520, minDist=150)],
        children=[effect("ThornEffect", blow(10, ranged=True))],
        anims={"thorn_shot": (0.6, [])}),
    "triple_volley": dict(
        book=comp("MultiRangeSkillbook", skillId=STACKABLE, skillType=RANGE, targetType=SELF, coolDown=7,
                  castSkillAnimator="@book/",
                  projectileInfos=[shot(ARROW, atk=0.6, kb=0.5)] * 3),
        extra=[skeleton_animator("volley", 1.2, by_events=True),
               comp("PlayerNearSpellCond", scanInterval=1, nearDist=540, minDist=120)],
        children=[effect("VolleyEffect", blow(6, ranged=True))],
        anims={"volley": (1.2, [("arrow", 0.3), ("arrow", 0.6), ("arrow", 0.9)])}),
    "needle_burst": dict(
        book=comp("RapidFireSkillbook", skillId=STACKABLE, skillType=RANGE, targetType=SELF, coolDown=9,
                  castSkillAnimator="@book/",
                  initProjectileInfo=shot(DART, "@book/NeedleEffect", atk=0.3, kb=0.2),
                  projectileInfo=shot(DART, "@book/NeedleEffect", atk=0.3, kb=0.2),
                  endProjectileInfo=shot(DART, "@book/NeedleEffect", atk=0.5, kb=0.5),
                  initAnimTriggerProjectileName="needle_open", animTriggerProjectileName="needle",
                  endAnimTriggerProjectileName="needle_close"),
        extra=[skeleton_animator("needle_burst", 1.6, trigger=1.0),
               comp("PlayerNearSpellCond", scanInterval=1, nearDist=560, minDist=100)],
        children=[effect("NeedleEffect", blow(4, ranged=True))],
        anims={"needle_burst": (1.6, [("needle_open", 0.1), ("needle", 0.3), ("needle", 0.5), ("needle", 0.7),
                                      ("needle", 0.9), ("needle_close", 1.3)])}),
    "ground_slam": dict(
        book=comp("SplashSkillbook", skillId=STACKABLE, skillType=AREA, targetType=OPPONENT, coolDown=6,
                  castSkillAnimator="@book/", splashRadius=160),
        extra=[skeleton_animator("slam", 0.8, trigger=0.4),
               comp("PlayerNearSpellCond", scanInterval=1, nearDist=160, minDist=0)],
        children=[effect("SlamEffect", blow(18),
                         comp("KnockbackPower", knockbackPower=80, isRange=False,
                              effectivenessWhenTargetIsShielded=0.5))],
        anims={"slam": (0.8, [])}),
    "powder_bombs": dict(
        book=comp("RareRarovShotBombSkillbook", skillId=STACKABLE, skillType=RANGE, targetType=SELF, coolDown=10,
                  animator="@caster",
                  projectileInfos=[shot(CANNONBALL_SMALL, "@book/PowderEffect", "bomb_throw", 0.5, 1, True),
                                   shot(CANNONBALL_SMALL, "@book/PowderEffect", "bomb_throw", 0.5, 1, True)]),
        # Thrown from range while the knight closes in: a throw is cut short by any blow the
        # drake takes, so a cast in melee never leaves its hand.
        extra=[comp("PlayerNearSpellCond", scanInterval=1, nearDist=560, minDist=200)],
        children=[effect("PowderEffect", comp("DamageOverTime", damageRange={"x": 3, "y": 5}, isRangeAtk=True,
                                             interval=1, duration=3, effectivenessWhenTargetIsShielded=0.5,
                                             criticalRate=0.1))],
        anims={"bomb_throw": (0.7, [("throw", 0.35)])}),
    "gust": dict(
        book=comp("BlowWindSkillbook", skillId=STACKABLE, skillType=RANGE, targetType=SELF, coolDown=12,
                  animator="@caster", loopAnimLength=1.5, particleType=BLOW_LEAF_WIND,
                  initProjectileInfo=shot(WIND, "@book/GustEffect", "gust_charge", 0.2, 1.5),
                  projectileInfo=shot(WIND, "@book/GustEffect", "gust_loop", 0.2, 1.0),
                  endProjectileInfo=shot(WIND, "@book/GustEffect", "gust_end", 0.3, 2.0),
                  initAnimTriggerProjectileName="", animTriggerProjectileName="",
                  endAnimTriggerProjectileName=""),
        extra=[comp("PlayerNearSpellCond", scanInterval=1, nearDist=500, minDist=200)],
        children=[effect("GustEffect", comp("KnockbackPower", knockbackPower=50, isRange=True,
                                           effectivenessWhenTargetIsShielded=0.3))],
        anims={"gust_charge": (0.6, [("charge", 0.4)]), "gust_loop": (0.5, [("loop", 0.25)]),
               "gust_end": (0.5, [("end", 0.2)])}),
    "venom_row": dict(
        book=comp("CastPoisonSkillbook", skillId=STACKABLE, skillType=RANGE, targetType=SELF, coolDown=10,
                  skeAnimator="@caster", attackInARow=3, attackInARowIfLowHP=4, lowHP=120,
                  poisonEffect="@book/VenomPoison", markMultiplier=0.5,
                  initProjectileInfo=shot(GOO, "@book/venom_mark", "spit", 0.3, 0.2),
                  projectileInfo=shot(GOO, "@book/venom_mark", "spit", 0.3, 0.2),
                  endProjectileInfo=shot(GOO, "@book/venom_mark", "spit", 0.4, 0.4),
                  initAnimTriggerProjectileName="", animTriggerProjectileName="",
                  endAnimTriggerProjectileName=""),
        extra=[comp("PlayerNearSpellCond", scanInterval=1, nearDist=480, minDist=100)],
        children=[effect("venom_mark", mark(POISON_MARKED, 6)),
                  effect("VenomPoison", comp("DamageOverTime", damageRange={"x": 2, "y": 3}, interval=1,
                                            duration=4, effectivenessWhenTargetIsShielded=0.5))],
        anims={"spit": (0.6, [("spit", 0.3)])}),
    "soul_beam": dict(
        book=comp("ShootLaserSkillbook", skillId=STACKABLE, skillType=RANGE, targetType=SELF, coolDown=14,
                  animator="@caster", loopAnimLength=1.5, soulEaterEffect="@book/SoulBurn",
                  castSoulEffectAnimName="soul_cast",
                  initProjectileInfo=shot(CULTIST_LEADER, "@book/soul_mark_effect", "beam_start", 0.2, 0.2),
                  projectileInfo=shot(CULTIST_LEADER, "@book/soul_mark_effect", "beam_loop", 0.2, 0.2),
                  endProjectileInfo=shot(CULTIST_LEADER, "", "beam_end", 0, 0),
                  initAnimTriggerProjectileName="", animTriggerProjectileName="",
                  endAnimTriggerProjectileName=""),
        extra=[comp("HpPercentBasedSpellCond", scanInterval=1, lowHpPercent=60)],
        children=[effect("soul_mark_effect", mark(SOUL_MARKED, 10)),
                  effect("SoulBurn", comp("DamageOverTime", damageRange={"x": 8, "y": 8}, interval=1,
                                         duration=1, effectivenessWhenTargetIsShielded=1))],
        anims={"beam_start": (0.5, [("start", 0.3)]), "beam_loop": (0.5, [("loop", 0.25)]),
               "beam_end": (0.4, []), "soul_cast": (1.0, [])}),
    # The knight's perks: the perk library sets their kind when it turns a perk into one.
    "perk_life_drain": dict(
        book=comp("BaseSkillbook", skillId=STACKABLE, skillType=0, targetType=OPPONENT, coolDown=3),
        children=[effect("LifeDrainEffect", comp("LifeDrain", lifeDrainPercent=0.2,
                                                effectivenessWhenTargetIsShielded=0.5))]),
    "perk_returned_blow": dict(
        book=comp("BaseSkillbook", skillId=STACKABLE, skillType=0, targetType=OPPONENT, coolDown=0),
        children=[effect("ReturnedBlowEffect", comp("OneTimeDamageInfoBasedDamage", damagePercentBasedOnDmgInfo=0.3,
                                                   returnMeleeAtk=True, returnRangeAtk=False))]),
    "perk_knockback_burst": dict(
        book=comp("BaseSkillbook", skillId=NON_STACKABLE, skillType=0, targetType=OPPONENT, coolDown=4),
        children=[effect("KnockbackBurstEffect", comp("KnockbackPower", knockbackPower=120, isRange=False))]),
}

# Who casts what (a boss carries two).
STAFFS = {
    "Slime": ["guard_bash", "venom_row"],
    "Thorn Beetle": ["burrowing_strike", "thorn_shot"],
    "Goblin Archer": ["triple_volley"],
    "Marsh Wisp": ["needle_burst", "gust"],
    "Ember Hound": ["ground_slam"],
    "Ember Drake": ["powder_bombs", "ground_slam"],
    "Bandit Chief": ["soul_beam", "guard_bash"],
}


def resolve(value, book_path, caster):
    """Turns the "@" markers into template paths; drops references that cannot be made."""
    if isinstance(value, dict):
        out = {}
        for k, v in value.items():
            r = resolve(v, book_path, caster)
            if r is not None:
                out[k] = r
        return out
    if isinstance(value, list):
        return [resolve(v, book_path, caster) for v in value]
    if isinstance(value, str):
        if value == "@caster":
            return "." if caster else None
        if value.startswith("@book/"):
            rest = value[len("@book/"):]
            if not book_path:
                return rest if rest else "."
            return book_path + ("/" + rest if rest else "")
    return value


def book_object(name, book_path, caster):
    spec = BOOKS[name]
    components = [spec["book"]] + spec.get("extra", [])
    obj = {"name": name, "active": True, "components": copy.deepcopy(components),
           "children": copy.deepcopy(spec.get("children", []))}
    return resolve(obj, book_path, caster)


def write_json(path, data):
    text = json.dumps(data, indent=2) + "\n"
    old = open(path).read() if os.path.exists(path) else None
    if old != text:
        with open(path, "w") as f:
            f.write(text)
        print("wrote", os.path.relpath(path, ROOT))


def write_books():
    folder = os.path.join(RES, "Skillbooks")
    for name in BOOKS:
        write_json(os.path.join(folder, name + ".template"), book_object(name, "", False))


def place_on_staffs():
    for enemy, books in STAFFS.items():
        path = os.path.join(RES, "Prefabs", "Enemies", enemy + ".template")
        data = json.load(open(path))
        staff = next(c for c in data["children"] if c["name"] == "Skill Staff")
        staff["children"] = [book_object(b, "Skill Staff/" + b, True) for b in books]
        write_json(path, data)


def add_animations():
    for enemy, books in STAFFS.items():
        path = os.path.join(RES, "Skeletons", "Enemies", enemy + ".json")
        data = json.load(open(path))
        skill_anims = {n for spec in BOOKS.values() for n in spec.get("anims", {})}
        anims = [a for a in data["animations"] if a["name"] not in skill_anims]
        for b in books:
            for anim, (duration, events) in sorted(BOOKS[b].get("anims", {}).items()):
                if any(a["name"] == anim for a in anims):
                    continue
                half = round(duration / 2, 3)
                entry = {"name": anim, "duration": duration}
                if events:
                    entry["events"] = [{"name": n, "time": t} for n, t in events]
                entry["bones"] = [{"bone": "body",
                                   "translate": [{"time": 0, "x": 0, "y": 0}, {"time": half, "x": -4, "y": 6},
                                                 {"time": duration, "x": 0, "y": 0}],
                                   "rotate": [{"time": 0, "angle": 0}, {"time": half, "angle": 14},
                                              {"time": duration, "angle": 0}]}]
                anims.append(entry)
        data["animations"] = anims
        write_json(path, data)


# ---- particles ----

PARTICLES = {
    # type: (template name, colour, picture drawer)
    DRILL_PARTICLE: ("Drill Burst", (0.75, 0.55, 0.3), "drill"),
    DEFLECT_PROJECTILE: ("Deflect Spark", (0.6, 0.85, 1.0), "spark"),
    CULTIST_LEADER_SKILL_RELEASE: ("Soul Release", (0.7, 0.4, 1.0), "soul"),
}


def draw(kind, size=48):
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]
    c = size / 2 - 0.5
    for y in range(size):
        for x in range(size):
            dx, dy = x - c, y - c
            r = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            if kind == "drill":  # a ring of rock chips
                on = 12 < r < 22 and int((a + math.pi) / (math.pi / 5)) % 2 == 0
                col = (150, 110, 60)
            elif kind == "spark":  # a four-pointed star
                on = abs(dx) * abs(dy) < 18 and r < 22
                col = (150, 220, 255)
            else:  # a violet flame ring
                on = 8 < r < 10 + 10 * abs(math.sin(a * 3))
                col = (170, 100, 250)
            if on:
                px[y][x] = col + (255,)
    return px


def write_particles():
    sprites = os.path.join(RES, "Sprites", "Effects", "Skills")
    os.makedirs(sprites, exist_ok=True)
    # One atlas of 48-pixel cells and its sprite collection.
    pictures = [draw(kind) for (_, _, kind) in PARTICLES.values()]
    atlas = [sum((pic[y] for pic in pictures), []) for y in range(48)]
    png = os.path.join(sprites, "SkillParticlesAtlas.png")
    old = open(png, "rb").read() if os.path.exists(png) else None
    size = write_png(png, 48 * len(pictures), 48, atlas)
    if old != open(png, "rb").read():
        print("wrote", os.path.relpath(png, ROOT), size, "bytes")
    cells = []
    for i, (name, _, _) in enumerate(PARTICLES.values()):
        cells.append({"name": name.replace(" ", "_").lower(), "rect": [48 * i, 0, 48, 48], "pivot": [0.5, 0.5]})
    collection = {"name": "SkillParticles", "texture": "Sprites/Effects/Skills/SkillParticlesAtlas",
                  "textureSize": [48 * len(pictures), 48], "pixelsPerUnit": 1, "sprites": cells}
    write_json(os.path.join(sprites, "SkillParticles.json"), collection)
    for ptype, (name, colour, kind) in PARTICLES.items():
        template = {
            "name": name, "active": True,
            "components": [comp("ParticleSystem", duration=0.5, loop=False, playOnAwake=True,
                                startColor={"r": colour[0], "g": colour[1], "b": colour[2], "a": 1},
                                startLifetimeMin=0.2, startLifetimeMax=0.4, startSpeed=140, startSize=8,
                                maxParticles=40, rateOverTime=80),
                           comp("ParticleSystemRenderer", sortingLayerName="Effect", sortingOrder=14),
                           # A burst outlives its particles and the Skills screen's 1.4 s preview,
                           # then goes back to the pool.
                           comp("TimedObject", duration=1.5, destroyWhenGoBackToVillage=False)],
            "children": [{"name": "Picture", "active": True,
                          "components": [comp("SpriteRenderer", sortingOrder=13,
                                              collection="Sprites/Effects/Skills/SkillParticles",
                                              spriteName=name.replace(" ", "_").lower())]}],
        }
        write_json(os.path.join(RES, "Prefabs", "Particles", "Skills", name + ".template"), template)


def particle_rows():
    """The particle factory's rows for these kinds."""
    return [{"particleTemplatePath": "Prefabs/Particles/Skills/" + name, "particleType": ptype}
            for ptype, (name, _, _) in PARTICLES.items()]


def main():
    os.makedirs(os.path.join(RES, "Skillbooks"), exist_ok=True)
    os.makedirs(os.path.join(RES, "Prefabs", "Particles", "Skills"), exist_ok=True)
    write_books()
    place_on_staffs()
    add_animations()
    write_particles()


if __name__ == "__main__":
    main()
