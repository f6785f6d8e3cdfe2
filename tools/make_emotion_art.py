#!/usr/bin/env python3
"""Draws the NPCs' emotion bubbles and writes their templates: a speech bubble with a face or sign
per emotion, a small sparkle that always plays and a burst shown for strong feelings. Run from the
repository root."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

RES = os.path.join("content", "sc_resources")
S = 48
INK = (60, 40, 40, 255)
EMOTIONS = {
    "happy": (255, 220, 90, 255), "sweatdrop": (150, 200, 240, 255), "angry": (235, 90, 70, 255),
    "thanks": (250, 160, 190, 255), "shocked": (255, 250, 240, 255), "speechless": (200, 200, 210, 255),
}


def canvas(w, h):
    return [[(0, 0, 0, 0)] * w for _ in range(h)]


def disc(px, cx, cy, r, c):
    for y in range(len(px)):
        for x in range(len(px[0])):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                px[y][x] = c


def box(px, x0, y0, w, h, c):
    for y in range(max(0, y0), min(len(px), y0 + h)):
        for x in range(max(0, x0), min(len(px[0]), x0 + w)):
            px[y][x] = c


def face(name):
    px = canvas(S, S)
    disc(px, 24, 21, 20, (255, 255, 255, 255))
    box(px, 14, 36, 8, 8, (255, 255, 255, 255))  # the bubble's tail
    disc(px, 24, 21, 14, EMOTIONS[name])
    if name == "happy":
        box(px, 17, 16, 4, 4, INK), box(px, 27, 16, 4, 4, INK), box(px, 17, 26, 14, 3, INK)
    elif name == "sweatdrop":
        box(px, 17, 18, 4, 2, INK), box(px, 27, 18, 4, 2, INK), disc(px, 34, 12, 4, (90, 150, 230, 255))
    elif name == "angry":
        box(px, 15, 14, 7, 2, INK), box(px, 26, 14, 7, 2, INK), box(px, 18, 27, 12, 3, INK)
    elif name == "thanks":
        disc(px, 20, 18, 4, (220, 60, 100, 255)), disc(px, 28, 18, 4, (220, 60, 100, 255))
        box(px, 18, 20, 12, 8, (220, 60, 100, 255))
    elif name == "shocked":
        disc(px, 19, 17, 3, INK), disc(px, 29, 17, 3, INK), disc(px, 24, 27, 4, INK)
    else:
        box(px, 16, 20, 4, 3, INK), box(px, 22, 20, 4, 3, INK), box(px, 28, 20, 4, 3, INK)
    return px


def particles(name, colour, size, rate, active):
    return {"name": name, "active": active, "components": [
        {"type": "ParticleSystem", "fields": {
            "duration": 0.6, "loop": False, "playOnAwake": True,
            "startColor": {"r": colour[0] / 255, "g": colour[1] / 255, "b": colour[2] / 255, "a": 1},
            "startLifetimeMin": 0.3, "startLifetimeMax": 0.6, "startSpeed": 1.2, "startSize": size,
            "maxParticles": 30, "rateOverTime": rate}},
        {"type": "ParticleSystemRenderer", "fields": {"sortingLayerName": "UGUI", "sortingOrder": 910}}]}


def main():
    names = list(EMOTIONS)
    atlas = canvas(S * len(names), S)
    sprites = []
    for i, name in enumerate(names):
        px = face(name)
        for y in range(S):
            atlas[y][i * S:(i + 1) * S] = px[y]
        sprites.append({"name": name, "rect": [i * S, 0, S, S], "pivot": [0.5, 0.0]})
    write_png(os.path.join(RES, "Sprites", "UI", "Emotion", "emotions.png"), S * len(names), S, atlas)
    os.makedirs(os.path.join(RES, "Sprites", "Emotion"), exist_ok=True)
    with open(os.path.join(RES, "Sprites", "Emotion", "Emotions.json"), "w") as f:
        json.dump({"name": "Emotions", "texture": "Sprites/UI/Emotion/emotions", "textureSize": [S * len(names), S],
                   "pixelsPerUnit": 1, "sprites": sprites}, f, indent=1)
        f.write("\n")
    os.makedirs(os.path.join(RES, "Prefabs", "Emotion"), exist_ok=True)
    for name, colour in EMOTIONS.items():
        # The bubble's object is scaled by 50 where it is shown, so its parts are drawn at 1/50.
        t = {"name": "emoticon_" + name, "layer": 5, "active": True,
             "components": [{"type": "UIEmoticonController", "fields": {}}],
             "children": [
                 {"name": "Bubble", "layer": 5, "active": True, "components": [{"type": "SpriteRenderer", "fields": {
                     "sortingLayerName": "UGUI", "sortingOrder": 910, "collection": "Sprites/Emotion/Emotions",
                     "spriteName": name, "scale": {"x": 0.03, "y": 0.03, "z": 1}}}]},
                 particles("Sparkle", colour, 0.08, 20, True),
                 particles("Burst", colour, 0.14, 50, False)]}
        with open(os.path.join(RES, "Prefabs", "Emotion", "emoticon_" + name + ".template"), "w") as f:
            json.dump(t, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
