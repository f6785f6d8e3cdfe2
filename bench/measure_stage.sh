#!/usr/bin/env bash
# Stage speed and start-up cost of the release game, headless: game seconds of the seeded run of
# stage 1-5 per CPU second of the whole process (goal: 300x real time), and the CPU of a launch
# that stops after its first frame, as a player starts (goal: 60 ms). Each run has a fresh data
# folder whose settings point every web address of the shipped settings at a closed port on
# loopback; the stage run turns the developer switches on (the stage runner needs them).
#   bench/measure_stage.sh [path/to/satchelier]   (default: the release build of `make run`)
set -euo pipefail

exe=${1:-build/release/app/satchelier}
[ -x "$exe" ] || { echo "no executable at $exe (run: make build-release)" >&2; exit 2; }
content=$(cd "$(dirname "$0")/.." && pwd)/content
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A fresh data folder with the settings above, developer switches on when $1 is "true"; prints
# its path.
fresh() {
    local dir
    dir=$(mktemp -d "$work/data-XXXXXX")
    python3 - "$content/settings.json" "$dir/settings.json" "$1" <<'PY'
import json, sys
def rehost(node):
    out = {}
    for key, value in node.items():
        if isinstance(value, dict):
            child = rehost(value)
            if child: out[key] = child
        elif isinstance(value, str) and value.startswith(("http://", "https://")):
            rest = value.split("://", 1)[1]
            slash = rest.find("/")
            out[key] = "http://127.0.0.1:1" + (rest[slash:] if slash >= 0 else "/")
    return out
over = rehost(json.load(open(sys.argv[1])))
over.setdefault("developer", {})["enabled"] = sys.argv[3] == "true"
json.dump(over, open(sys.argv[2], "w"))
PY
    echo "$dir"
}

# Prints "user system" CPU seconds of one headless run; $1 is the developer switch, the rest the
# game's arguments.
cpu() {
    local dir
    dir=$(fresh "$1")
    shift
    local TIMEFORMAT='%U %S'
    { time "$exe" --headless "$@" --data-dir "$dir" >"$dir/out.txt" 2>"$dir/log.txt"; } 2>&1
    cp "$dir/out.txt" "$work/last-out.txt"
}

read -r u s < <(cpu true --play-stage 1-5 --seed 3)
game=$(grep -m1 '"event":"digest"' "$work/last-out.txt" | sed 's/^{"t":\([0-9.]*\).*/\1/')
awk -v g="$game" -v u="$u" -v s="$s" 'BEGIN {
    c = u + s
    printf "stage 1-5 as shipped, start-up included: %.2f game s in %.3f CPU s: %.0fx real time (goal 300x)\n", g, c, (c > 0 ? g / c : 0)
}'
read -r u s < <(cpu false --frames 1)
awk -v u="$u" -v s="$s" 'BEGIN { printf "launch + one frame: %.0f ms CPU (goal for start-up: 60 ms)\n", 1000 * (u + s) }'
