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
source "$(dirname "$0")/harness.sh"
start_display

now_ms() { date +%s%3N; }

times=()
for run in $(seq "$runs"); do
    rm -f "$work/Korvane.ini"
    [[ -n $settings ]] && cp "$settings" "$work/Korvane.ini"
    start=$(now_ms)
    launch korvane "$korvane" --settings "$work/Korvane.ini"
    # xdotool's own --sync polls only twice a second; poll faster.
    until xdotool search --onlyvisible --name '^Pallet Korvane$' >/dev/null 2>&1; do
        kill -0 "$app_pid" 2>/dev/null || fail "korvane ended before its window showed"
        sleep 0.005
    done
    shown=$(now_ms)
    times+=($((shown - start)))
    stop_pid "$app_pid"
    app_pid=
    echo "run $run: ${times[-1]} ms"
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "median of $runs: ${sorted[$((runs / 2))]} ms (fastest ${sorted[0]} ms, slowest ${sorted[-1]} ms)"
