# What the fault tables share (sourced by file_faults.sh and process_faults.sh): a work
# folder, the user the programs run as, the programs' runs and the checks of what they
# said and left, a user who plants names, and the loop that runs every row_ function.
#
#   TABLE.sh KORVANE KORVANE_CLI FAULT_PRELOAD
#
# korvane runs offscreen with the preloaded robot (fault_preload.cpp), which closes its
# window and reports and answers every box. Run as root, the programs run as the user
# nobody, for whom permissions count; a disk that fills is a small tmpfs where one can be
# mounted, and the preloaded failing write (ENOSPC after some bytes) everywhere.
set -uo pipefail

korvane=$1
cli=$2
preload=$3
work=$(mktemp -d)
chmod 755 "$work"
mounts=()
cleanup() {
    for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
    remove_planter
    chmod -R u+w "$work" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

user=()
# Who runs the programs in a row: the user above unless the row says otherwise.
as=()
if [[ $(id -u) == 0 ]]; then
    user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    # The build tree may lie where nobody cannot reach it (a clone under /root): the
    # programs run from copies (korvane-cli with its drawing part beside it).
    mkdir "$work/bin"
    cp "$korvane" "$cli" "$(dirname "$cli")/korvane-cli-draw" "$preload" "$work/bin/"
    korvane=$work/bin/$(basename "$korvane")
    cli=$work/bin/$(basename "$cli")
    preload=$work/bin/$(basename "$preload")
    chmod 755 "$work/bin" "$work/bin"/*
fi
runtime=$work/runtime
# Hands a file or folder to the user the programs run as.
own() {
    if [[ ${#user[@]} -gt 0 ]]; then chown 65534:65534 "$@"; fi
}
mkdir -m 700 "$runtime" "$work/home"
own "$runtime" "$work/home"

passed=0
failed=0
skipped=0
row=
fail() {
    echo "FAIL $row: $*"
    failed=$((failed + 1))
    return 1
}

# A fresh folder for one row, which the programs' user owns.
folder() {
    local dir=$work/$row
    mkdir -p "$dir"
    own "$dir"
    echo "$dir"
}

# Runs korvane on a settings file until the robot has closed it; its boxes are in $boxes.
boxes=
fields=
run_korvane() {
    local settings=$1
    shift
    env HOME="$work/home" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen \
        LC_ALL=C.UTF-8 LD_PRELOAD="$preload" KORVANE_ROBOT=1 "$@" \
        timeout 120 "${as[@]}" "$korvane" --settings "$settings" >"$work/$row.log" 2>&1
    local code=$?
    boxes=$(grep '^BOX: ' "$work/$row.log")
    fields=$(grep '^FIELD: ' "$work/$row.log")
    [[ $code == 0 ]] || fail "korvane ended with $code: $(tail -n 5 "$work/$row.log")"
}

# Runs korvane-cli picture to a file; its status in $code, its error line in $errors.
code=
errors=
run_cli() {
    local output=$1
    shift
    env "$@" HOME="$work/home" XDG_RUNTIME_DIR="$runtime" LD_PRELOAD="$preload" \
        timeout 120 "${as[@]}" "$cli" picture --height 300 --output "$output" \
        >"$work/$row.out" 2>"$work/$row.err"
    code=$?
    errors=$(cat "$work/$row.err")
}

# The box that names the file and gives the reason (a line break shows as " / ").
expect_box() {
    local file=$1 reason=$2
    [[ $boxes == "BOX: Korvane | Unable to write to $file / $reason"* ]] ||
        fail "expected the box 'Unable to write to $file / $reason...', saw '${boxes:-no box}'"
}

expect_cli_error() {
    local file=$1 reason=$2
    expect_cli_line "korvane-cli: $file: $reason"
}

expect_cli_line() {
    local line=$1
    [[ $code == 2 ]] || fail "exit status $code, not 2"
    [[ $errors == "$line"* && $(wc -l <"$work/$row.err") == 1 ]] ||
        fail "expected one line '$line', saw '$errors'"
    [[ ! -s $work/$row.out ]] || fail "standard output is not empty"
}

expect_same() {
    local file=$1 sum=$2
    [[ $(sha256sum <"$file") == "$sum" ]] || fail "$file changed"
}

# Nothing but the named entries in a folder: no temporary left behind.
expect_only() {
    local dir=$1
    shift
    local left
    left=$(cd "$dir" && ls -A | sort | tr '\n' ' ')
    local want
    want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
    [[ $left == "$want" ]] || fail "the folder holds '$left', not '$want'"
}

earlier_settings() {
    printf '; kept by hand\n[Startup]\nPallet Length=60\n' >"$1"
    own "$1"
    sha256sum <"$1"
}

earlier_picture() {
    printf 'the earlier picture' >"$1"
    own "$1"
    sha256sum <"$1"
}

# A small tmpfs of its own (64 kB, soon full; remounted read-only by the rows that want
# one), or nothing where none can be mounted.
small_disk() {
    local dir=$1
    mount -t tmpfs -o size=64k,mode=755 tmpfs "$dir" 2>/dev/null || return 1
    mounts+=("$dir")
    own "$dir"
}
full_disk() { small_disk "$1"; }
fill_up() {
    dd if=/dev/zero of="$1/filler" bs=1k 2>/dev/null
    own "$1/filler"
}

# Starts a program that stops in the middle of writing into `dir`, kills it there with
# SIGKILL, and answers whether it got that far.
kill_while_writing() {
    local dir=$1
    shift
    local marker=$runtime/$row.stalled # where the programs' user may create it
    rm -f "$marker"
    env KORVANE_FAULT_PATH="$dir/" KORVANE_FAULT_AFTER=40 KORVANE_FAULT_STALL="$marker" \
        HOME="$work/home" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen \
        LD_PRELOAD="$preload" KORVANE_ROBOT=1 "${as[@]}" "$@" >"$work/$row.log" 2>&1 &
    local pid=$!
    for _ in $(seq 300); do
        [[ -e $marker ]] && break
        sleep 0.1
    done
    { # the shell's note of the killed job goes with the rest
        kill -9 "$pid"
        wait "$pid"
    } 2>/dev/null
    [[ -e $marker ]] || fail "the write never started"
}

# Exporting the report page: korvane-cli report writes the same bytes through the same
# path as the window's Export Pattern.
run_report() {
    local output=$1
    shift
    env "$@" HOME="$work/home" XDG_RUNTIME_DIR="$runtime" LD_PRELOAD="$preload" \
        timeout 120 "${as[@]}" "$cli" report --output "$output" \
        >"$work/$row.out" 2>"$work/$row.err"
    code=$?
    errors=$(cat "$work/$row.err")
}

# ---- a user who plants names
#
# Made for the run (useradd) where the table runs as root, removed at its end.

planter=
planter_id=
make_planter() {
    [[ $(id -u) == 0 ]] || return 1
    [[ -n $planter ]] && return 0
    command -v useradd >/dev/null || return 1
    local name=kvplant$$
    useradd --no-create-home --user-group --shell /usr/sbin/nologin "$name" 2>/dev/null || return 1
    planter=$name
    planter_id=$(id -u "$name")
}
remove_planter() {
    [[ -n $planter ]] || return 0
    userdel "$planter" 2>/dev/null
    getent group "$planter" >/dev/null && groupdel "$planter" 2>/dev/null
    planter=
}
# As the planter.
by_planter() {
    setpriv --reuid="$planter_id" --regid="$planter_id" --clear-groups -- "$@"
}

# Runs every row_ function, each as its own row, and ends with the table's status.
run_rows() {
    for function in $(declare -F | awk '$3 ~ /^row_/ { print $3 }'); do
        row=${function#row_}
        before=$failed
        as=("${user[@]}")
        boxes=
        errors=
        "$function"
        status=$?
        if [[ $status == 2 ]]; then
            echo "SKIP ${row}: not possible here"
            skipped=$((skipped + 1))
        elif [[ $failed == "$before" && $status == 0 ]]; then
            echo "PASS $row"
            # What the user saw, for the record.
            [[ -n $boxes ]] && echo "     ${boxes//$work/WORK}"
            [[ -n $errors ]] && echo "     ${errors//$work/WORK}"
            passed=$((passed + 1))
        elif [[ $failed == "$before" ]]; then
            fail "ended with status $status"
        fi
    done
    echo "$passed passed, $failed failed, $skipped skipped"
    [[ $failed == 0 ]]
}
