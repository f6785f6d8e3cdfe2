#!/usr/bin/env bash
# Frame time and CPU share of the game idling in the town, in a real window on a virtual
# 1366x768 display (Xvfb). Two runs from a fresh data folder differ only in how long they idle
# after start-up, so their difference is the idle town alone.
#   bench/measure_window.sh [path/to/satchelier]   (default: the release build of `make run`)
set -euo pipefail

exe=${1:-build/release/app/satchelier}
[ -x "$exe" ] || { echo "no executable at $exe (run: make build-release)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 2; }

short=600   # ten seconds: start-up done, the town on screen
long=1800   # twenty more seconds of the idle town
work=$(mktemp -d)
display=""
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display number" >&2; exit 2; }
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# Prints "wall user system" seconds of one run of `frames` frames.
run() {
    local frames=$1 log=$2
    local TIMEFORMAT='%R %U %S'
    { time DISPLAY=$display "$exe" --frames "$frames" --data-dir "$work/data-$frames" >"$log" 2>&1; } 2>&1
}

read -r wall_a user_a sys_a < <(run "$short" "$work/short.log")
read -r wall_b user_b sys_b < <(run "$long" "$work/long.log")

grep -m1 -o 'Renderer: .*' "$work/long.log" || echo "Renderer: (not logged)"
grep -m1 -o 'Window [0-9]*x[0-9]*, canvas [0-9]*x[0-9]*' "$work/long.log" || true
awk -v frames=$((long - short)) -v wa="$wall_a" -v wb="$wall_b" \
    -v ua="$user_a" -v sa="$sys_a" -v ub="$user_b" -v sb="$sys_b" 'BEGIN {
    wall = wb - wa; cpu = (ub + sb) - (ua + sa)
    if (wall <= 0) { print "the runs were too short to measure"; exit 1 }
    printf "idle town: %d frames in %.2f s: %.2f ms a frame (%.1f fps), CPU %.1f %% of a core\n",
           frames, wall, 1000 * wall / frames, frames / wall, 100 * cpu / wall
}'
