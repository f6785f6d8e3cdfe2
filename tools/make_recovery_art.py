#!/usr/bin/env python3
"""Writes the video badge of the "Recovery" popup's second button (a play sign on a disc) and
points the popup's ads icon at it. Run from the repository root."""
import json
import os

from png_writer import write_png

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "content", "sc_resources")
KEY = "Sprites/UI/Recovery/icon_video"


def badge(size=48):
    rows = []
    c = (size - 1) / 2
    for y in range(size):
        row = []
        for x in range(size):
            inside = (x - c) ** 2 + (y - c) ** 2 <= (size / 2 - 1) ** 2
            # A right-pointing triangle in the middle third.
            tx, ty = x - size * 0.36, abs(y - c)
            play = 0 <= tx <= size * 0.34 and ty <= (size * 0.34 - tx) * 0.6
            row.append((255, 255, 255, 255) if play and inside else (200, 60, 50, 255) if inside else (0, 0, 0, 0))
        rows.append(row)
    return rows


def main():
    write_png(os.path.join(RES, KEY + ".png"), 48, 48, badge())
    path = os.path.join(RES, "Prefabs", "UI", "Popups", "Recovery.template")
    with open(path) as f:
        tmpl = json.load(f)

    def walk(o):
        for comp in o.get("components", []):
            if comp["type"] == "UIConfirmationController":
                comp["fields"]["adsSprite"] = "Assets/SCResources/" + KEY
        if o["name"] == "AdsIcon":
            # In the button's top left corner, clear of its label.
            o["transform"]["sizeDelta"] = {"x": 44, "y": 44}
            o["transform"]["anchoredPosition"] = {"x": -150, "y": 45}
            for comp in o["components"]:
                if comp["type"] == "Image":
                    comp["fields"]["sprite"] = "Assets/SCResources/" + KEY
        if o["name"] == "Button2":
            # The label keeps a margin and sits below the badge, shrinking to one line rather than
            # running into the button's edges.
            for k in o.get("children", []):
                if k["name"] == "Label":
                    k["transform"]["sizeDelta"] = {"x": -70, "y": -40}
                    k["transform"]["anchoredPosition"] = {"x": 10, "y": -12}
                    for comp in k["components"]:
                        if comp["type"] == "Text":
                            comp["fields"]["horizontalOverflow"] = 0
        for child in o.get("children", []):
            walk(child)

    walk(tmpl)
    panel = next(c for c in tmpl["children"] if c["name"] == "Panel")
    dark = {"r": 0.25, "g": 0.18, "b": 0.12, "a": 1}

    def label(loc, size):
        return [{"type": "Text", "fields": {"text": "", "fontSize": size, "bestFit": True, "minSize": size // 2,
                                            "maxSize": size, "horizontalOverflow": 0, "ellipsis": True,
                                            "alignment": 4, "color": dark, "raycastTarget": False}},
                {"type": "LocalizedText", "fields": {"localizationId": loc, "uppercase": False, "text": "."}}]

    kids = [c for c in panel["children"] if c["name"] != "Title"]
    kids.insert(0, {"name": "Title", "layer": 5,
                    "transform": {"type": "RectTransform", "sizeDelta": {"x": 700, "y": 100},
                                  "anchoredPosition": {"x": 0, "y": 280}},
                    "components": label("recovery_title", 60)})
    panel["children"] = kids
    for c in kids:
        if c["name"] == "Desc":
            c["components"] = [comp for comp in c["components"] if comp["type"] != "LocalizedText"]
            c["components"].append({"type": "LocalizedText",
                                    "fields": {"localizationId": "recovery_desc", "uppercase": False, "text": "."}})
        if c["name"] == "Button1":
            # The gem price: a gem beside the number.
            c["children"] = [k for k in c.get("children", []) if k["name"] != "GemIcon"]
            c["children"].append({"name": "GemIcon", "layer": 5,
                                  "transform": {"type": "RectTransform", "sizeDelta": {"x": 60, "y": 60},
                                                "anchoredPosition": {"x": -80, "y": 0}},
                                  "components": [{"type": "Image", "fields": {
                                      "sprite": "Assets/SCResources/Sprites/Items/gem", "raycastTarget": False}}]})
    with open(path, "w") as f:
        f.write(json.dumps(tmpl, indent=2, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
