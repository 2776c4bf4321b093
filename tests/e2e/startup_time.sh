#!/usr/bin/env bash
# Start-up time of korvane, measured from outside: from launch until the "Pallet Korvane"
# window is mapped on a virtual X display. The window fills its list before it is first
# shown, so a mapped window already holds the 25 patterns of the defaults. Each run
# starts from a fresh settings file.
#
#   startup_time.sh KORVANE [RUNS] [SETTINGS]
# Prints every run's time and the median, in milliseconds. With SETTINGS, each run starts
# from a copy of that settings file instead.
set -euo pipefail

korvane=$1
runs=${2:-20}
settings=${3:-}
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/xvfb.sh"
start_xvfb "$work"
export LC_ALL=C QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work

now_ms() { date +%s%3N; }

times=()
for run in $(seq "$runs"); do
    rm -f "$work/Korvane.ini"
    [[ -n $settings ]] && cp "$settings" "$work/Korvane.ini"
    start=$(now_ms)
    "$korvane" --settings "$work/Korvane.ini" >"$work/korvane.log" 2>&1 &
    pid=$!
    # xdotool's own --sync polls only twice a second; poll faster.
    until xdotool search --onlyvisible --name '^Pallet Korvane$' >/dev/null 2>&1; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "korvane ended before its window showed:" >&2
            cat "$work/korvane.log" >&2
            exit 1
        fi
        sleep 0.005
    done
    shown=$(now_ms)
    times+=($((shown - start)))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "run $run: ${times[-1]} ms"
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "median of $runs: ${sorted[$((runs / 2))]} ms (fastest ${sorted[0]} ms, slowest ${sorted[-1]} ms)"
