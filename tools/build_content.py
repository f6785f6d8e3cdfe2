#!/usr/bin/env python3
"""Builds the shipped content files from their per-subsystem sources.

content-src/localization/<subsystem>.json holds {id: {language folder: text}}; the step merges
every source (files in name order, ids in file order) into content/localization/<folder>/db.json
for each of the eleven languages, as {"row": [{"id": ..., "value": ...}, ...]}. A text missing
for a language is written in English. With --check nothing is
written: the exit status is 1 when a shipped file differs from what the sources give.
"""
import argparse
import json
import os
import sys

LANGUAGE_FOLDERS = [
    "english", "french", "german", "japan", "korean", "portuguese", "russian", "spanish", "thai",
    "chinese_simplified", "chinese_traditional",
]


def load_sources(src_dir):
    """Returns [(id, {folder: text})] in merge order; raises ValueError on a bad source."""
    rows, seen = [], {}
    if not os.path.isdir(src_dir):
        return rows
    for name in sorted(os.listdir(src_dir)):
        if not name.endswith(".json"):
            continue
        path = os.path.join(src_dir, name)
        with open(path, encoding="utf-8") as f:
            try:
                data = json.load(f, object_pairs_hook=list)
            except json.JSONDecodeError as e:
                raise ValueError(f"{path}: not JSON: {e}")
        if not isinstance(data, list):
            raise ValueError(f"{path}: must be an object of id -> texts")
        for loc_id, texts in data:
            if loc_id.lower() in seen:
                raise ValueError(f"{path}: id '{loc_id}' already comes from {seen[loc_id.lower()]}")
            seen[loc_id.lower()] = name
            if not isinstance(texts, list):
                raise ValueError(f"{path}: '{loc_id}' must map languages to texts")
            by_lang = {}
            for lang, text in texts:
                if lang not in LANGUAGE_FOLDERS:
                    raise ValueError(f"{path}: '{loc_id}' names unknown language '{lang}'")
                if not isinstance(text, str):
                    raise ValueError(f"{path}: '{loc_id}' in {lang} must be a text")
                by_lang[lang] = text
            rows.append((loc_id, by_lang))
    return rows


def render(rows, folder):
    # An untranslated text ships in English, so no language shows a bare id.
    doc = {"row": [{"id": i, "value": t.get(folder) or t.get("english", "")} for i, t in rows]}
    return json.dumps(doc, ensure_ascii=False, indent=2) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here), help="repository root")
    parser.add_argument("--check", action="store_true", help="only report stale shipped files")
    args = parser.parse_args()

    try:
        rows = load_sources(os.path.join(args.root, "content-src", "localization"))
    except ValueError as e:
        print(f"content build: {e}", file=sys.stderr)
        return 2
    stale = []
    for folder in LANGUAGE_FOLDERS:
        path = os.path.join(args.root, "content", "localization", folder, "db.json")
        text = render(rows, folder)
        try:
            with open(path, encoding="utf-8") as f:
                current = f.read()
        except OSError:
            current = None
        if current == text:
            continue
        if args.check:
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        os.replace(tmp, path)
        print(f"wrote {os.path.relpath(path, args.root)}")
    if stale:
        for p in stale:
            print(f"stale: {os.path.relpath(p, args.root)}", file=sys.stderr)
        print("run tools/build_content.py (or make content) to rebuild", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
