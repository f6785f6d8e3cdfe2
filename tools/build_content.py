#!/usr/bin/env python3
"""Builds the shipped content files from their per-subsystem sources.

content-src/localization/<subsystem>.json holds {id: {language folder: text}}; the step merges
every source (files in name order, ids in file order) into content/localization/<folder>/db.json
for each of the eleven languages, as {"row": [{"id": ..., "value": ...}, ...]}. A text missing
for a language is written in English.

content-src/dialogue/<Table>.json holds {"rows": [{"id": ..., "<column>": text, ...}, ...]}, every
row naming exactly its table's columns; the step writes the bundle's text asset
content/sc_resources/Dialogue/<Table>.json as {"rowNames": [ids...], "rows": [[cells...]...]},
cells in column order, which is what the game loads. With --check nothing is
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


# The column order of every table's row class in the game; a source row must name exactly these.
DIALOGUE_TABLES = {
    "DialogueDB": ["_desc", "_type", "_location_id", "_cond", "_action", "_body", "_body_id", "_choice_0"],
    "CustomDialogueDB": ["_desc", "_type", "_person", "_cond", "_group_id", "_body", "_body_id", "_choice_0"],
    "PetDialogueDB": ["_desc", "_type", "_person", "_cond", "_group_id", "_body", "_body_id", "_choice_0"],
    "ValentineDialogueDB": ["_desc", "_person", "_cond", "_group_id", "_body", "_body_id", "_choice_0"],
    "WintertideDialogueDB": ["_desc", "_person", "_cond", "_group_id", "_body", "_body_id", "_choice_0"],
    "HollowsEveDialogueDB": ["_desc", "_person", "_cond", "_group_id", "_body", "_body_id", "_choice_0"],
    "DefeatedDialogueDB": ["_location", "_person", "_cond", "_group_id", "_body", "_body_id", "_choice_0"],
    "VarDB": ["_value"],
    "DeliveryDialogueDB": ["_item", "_item_id", "_desc", "_body", "_body_id", "_choice_0"],
    "DeliveryPostDialogueDB": ["_cond", "_body", "_body_id", "_group_id", "_choice_0"],
}


def load_dialogue_table(path, table):
    """Returns (row ids, rows of cells); raises ValueError on a bad source."""
    columns = DIALOGUE_TABLES[table]
    with open(path, encoding="utf-8") as f:
        try:
            data = json.load(f)
        except json.JSONDecodeError as e:
            raise ValueError(f"{path}: not JSON: {e}")
    if not isinstance(data, dict) or not isinstance(data.get("rows"), list):
        raise ValueError(f"{path}: must be an object with a \"rows\" list")
    ids, cells, seen = [], [], set()
    for n, row in enumerate(data["rows"]):
        if not isinstance(row, dict) or not isinstance(row.get("id"), str) or not row["id"]:
            raise ValueError(f"{path}: row {n} needs a text \"id\"")
        rid = row["id"]
        if rid in seen:
            raise ValueError(f"{path}: row id '{rid}' comes twice")
        seen.add(rid)
        keys = set(row) - {"id"}
        if keys != set(columns):
            missing = sorted(set(columns) - keys)
            extra = sorted(keys - set(columns))
            raise ValueError(f"{path}: row '{rid}' must name the columns {columns} (missing {missing}, unknown {extra})")
        for c in columns:
            if not isinstance(row[c], str):
                raise ValueError(f"{path}: row '{rid}' column {c} must be a text")
        ids.append(rid)
        cells.append([row[c] for c in columns])
    return ids, cells


def render_dialogue_table(ids, cells):
    # One row per line keeps the shipped file readable and its diffs small.
    dump = lambda v: json.dumps(v, ensure_ascii=False)
    lines = ["{", '  "rowNames": [']
    lines += ["    " + dump(i) + ("," if n + 1 < len(ids) else "") for n, i in enumerate(ids)]
    lines += ["  ],", '  "rows": [']
    lines += ["    " + dump(r) + ("," if n + 1 < len(cells) else "") for n, r in enumerate(cells)]
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


def dialogue_outputs(root):
    """[(shipped path, text)] for every table source; raises ValueError on a bad source."""
    src_dir = os.path.join(root, "content-src", "dialogue")
    out = []
    if not os.path.isdir(src_dir):
        return out
    for name in sorted(os.listdir(src_dir)):
        if not name.endswith(".json"):
            continue
        table = name[: -len(".json")]
        if table not in DIALOGUE_TABLES:
            raise ValueError(f"{os.path.join(src_dir, name)}: no dialogue table is called {table}")
        ids, cells = load_dialogue_table(os.path.join(src_dir, name), table)
        path = os.path.join(root, "content", "sc_resources", "Dialogue", name)
        out.append((path, render_dialogue_table(ids, cells)))
    return out


def orphan_tables(root, outputs):
    """Shipped table files whose source is gone."""
    shipped = os.path.join(root, "content", "sc_resources", "Dialogue")
    made = {os.path.normpath(p) for p, _ in outputs}
    if not os.path.isdir(shipped):
        return []
    return [os.path.join(shipped, n) for n in sorted(os.listdir(shipped))
            if n.endswith(".json") and os.path.normpath(os.path.join(shipped, n)) not in made]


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
        outputs = [(os.path.join(args.root, "content", "localization", folder, "db.json"), render(rows, folder))
                   for folder in LANGUAGE_FOLDERS]
        outputs += dialogue_outputs(args.root)
    except ValueError as e:
        print(f"content build: {e}", file=sys.stderr)
        return 2
    stale = []
    for path, text in outputs:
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
    # A table whose source was deleted must not keep shipping.
    for path in orphan_tables(args.root, outputs):
        if args.check:
            stale.append(path)
        else:
            os.remove(path)
            print(f"removed {os.path.relpath(path, args.root)}")
    if stale:
        for p in stale:
            print(f"stale: {os.path.relpath(p, args.root)}", file=sys.stderr)
        print("run tools/build_content.py (or make content) to rebuild", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
