#!/usr/bin/env python3
"""Gives the result panel's fixed labels (the stage-completed banner, the time and bonus titles,
the next and add-stats buttons) localization ids, so they read in the player's language; their
texts live in content-src/localization/battle.json. It edits the panel's template in place and
changes nothing else. Run from the repository root, then python3 tools/build_content.py:
python3 tools/make_result_labels.py
"""
import json
import os

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sc_resources")
TEMPLATE = os.path.join(BUNDLE, "Prefabs", "UI", "Popups", "Result Panel.template")
LABELS = {  # path under the panel -> localization id
    "StageCompleted/Text": "result_stage_completed",
    "Time/Title": "result_time",
    "Exp/Bonus": "result_bonus",
    "Next/Label": "result_btn_next",
    "Add/Label": "result_btn_add_stats",
}


def at(node, path):
    for name in path.split("/"):
        node = next(c for c in node.get("children", []) if c["name"] == name)
    return node


def main():
    with open(TEMPLATE, encoding="utf-8") as f:
        doc = json.load(f)
    panel = at(doc, "Panel")
    for path, loc in LABELS.items():
        label = at(panel, path)
        found = [c for c in label["components"] if c["type"] == "LocalizedText"]
        if found:
            found[0]["fields"]["localizationId"] = loc
        else:
            label["components"].append({"type": "LocalizedText", "fields": {
                "localizationId": loc, "uppercase": False, "text": "."}})
    with open(TEMPLATE, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=2, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
