# Sourced by the end-to-end scripts, right after they have read their arguments. Makes the
# run's folder $work and traps the cleanup, which ends the program under test, runs the
# script's own cleanup hooks, stops Xvfb and removes $work whatever state the run stopped
# in. Then:
#   start_display [WxH]    a virtual display (xvfb.sh) and the environment of every run
#   launch NAME PROGRAM... PROGRAM in the background, its output in $work/NAME.log
#   start_korvane          korvane ($korvane) on $work/Korvane.ini, its window in $window
#   fail MESSAGE           the message, the program's log and the hooks' diagnostics; exit 1
#   wait_window, wait_gone, focus_main, visible_windows, first_row, await_exit,
#   file_exit, await_printed_pdf   see each below.
#   start_cups             the private CUPS scheduler (tests/printing/private_cups.sh)
# A script adds to on_cleanup and on_fail the names of functions to run at those times.

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

work=$(mktemp -d)
xvfb_pid=
app_pid=
app_name=
app_title=
on_cleanup=()
on_fail=()

# Ends a child process: politely, then for good after five seconds.
stop_pid() {
    local pid=$1
    [[ -n $pid ]] || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# Runs as the EXIT trap, under whatever options the script set: no step may end it early,
# or a program that had already ended would leave Xvfb and the scheduler running. The
# script's exit status stays the one it exited with.
cleanup() {
    set +e
    stop_pid "$app_pid"
    app_pid=
    local hook
    for hook in "${on_cleanup[@]}"; do
        "$hook"
    done
    stop_pid "$xvfb_pid"
    xvfb_pid=
    rm -rf "$work"
    return 0
}
trap cleanup EXIT
trap 'exit 143' TERM INT

fail() {
    echo "FAIL: $*" >&2
    if [[ -n $app_name && -s $work/$app_name.log ]]; then
        sed "s/^/$app_name: /" "$work/$app_name.log" >&2
    fi
    local hook
    for hook in "${on_fail[@]}"; do
        "$hook" >&2
    done
    exit 1
}

# Returns start_private_cups's status, 77 where the run cannot print: call it before set -e.
# The cleanup stops the scheduler, and a failure shows its log's errors.
start_cups() {
    source "$(dirname "${BASH_SOURCE[0]}")/../printing/private_cups.sh"
    on_cleanup+=(stop_private_cups)
    on_fail+=(cups_log_tail)
    start_private_cups
}

start_display() {
    start_xvfb "$work" "$@" || fail "no X display"
    export LC_ALL=C QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
}

# launch NAME PROGRAM [ARGUMENT...]: sets app_pid; app_title names the program in the
# messages about how it ended, NAME unless the script says otherwise.
launch() {
    app_name=$1
    app_title=$1
    shift
    "$@" >"$work/$app_name.log" 2>&1 &
    app_pid=$!
}

start_korvane() {
    launch korvane "$korvane" --settings "$work/Korvane.ini"
    window=$(wait_window '^Pallet Korvane$') || fail "no window named 'Pallet Korvane' appeared"
    xdotool windowfocus --sync "$window"
    sleep 0.5
}

# wait_window REGEX [SECONDS]: waits up to SECONDS (30) for a visible window whose name
# matches and prints its id.
wait_window() {
    timeout "${2:-30}" xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

# wait_gone REGEX: waits up to 30 seconds until no visible window's name matches.
wait_gone() {
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

focus_main() {
    xdotool windowfocus --sync "$window"
    sleep 0.3
}

visible_windows() {
    xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l
}

# The colour in the middle of the main window's first list row: the selection's colour
# while the row is selected, the list's background once it has emptied. The window's
# picture stays in $work/shot.png.
first_row() {
    import -window "$window" "$work/shot.png"
    convert "$work/shot.png" -format '%[pixel:p{200,166}]' info:
}

# await_exit SECONDS MESSAGE [CONTEXT]: once the program was asked to end, waits up to
# SECONDS for it and fails with MESSAGE unless it ended, then fails unless it ended with
# status 0. CONTEXT ends both messages.
await_exit() {
    local seconds=$1 message=$2 context=${3:-} status=0
    for _ in $(seq $((seconds * 5))); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$app_pid" 2>/dev/null && fail "$message$context"
    wait "$app_pid" || status=$?
    app_pid=
    [[ $status == 0 ]] || fail "$app_title ended with status $status$context"
}

# File > Exit from the focused main window, through the menu's access keys.
file_exit() {
    xdotool key alt+f
    sleep 0.5
    xdotool key x
    await_exit 10 "File > Exit did not end the program" "$@"
}

# await_printed_pdf FIND_TEST...: waits up to four minutes for the private CUPS queue
# (tests/printing/private_cups.sh) to finish its jobs and for a whole PDF in its output
# folder that passes find's tests, and prints its path.
await_printed_pdf() {
    local pdf
    for _ in $(seq 960); do
        pdf=$(find "$KORVANE_CUPS_OUT" -maxdepth 1 "$@" 2>/dev/null | head -n 1 || true)
        if [[ -n $pdf && -z $(lpstat -W not-completed -o "$KORVANE_CUPS_QUEUE" 2>/dev/null) ]] &&
            pdfinfo "$pdf" >/dev/null 2>&1; then
            echo "$pdf"
            return 0
        fi
        sleep 0.25
    done
    return 1
}
