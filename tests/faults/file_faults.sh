#!/usr/bin/env bash
# File and disk faults on the real programs, one row each: the settings file of korvane in
# a folder that cannot be written, as a folder, as a link, read-only, 100 MB large, on a
# disk that fills while it is saved, and with the program killed in the middle of the
# save; the pictures of korvane-cli on a full disk, in a folder that cannot be written,
# onto a folder, and killed while writing; the report page exported onto a full disk;
# names planted by another user where any writer (settings, the window's export, picture,
# report, a batch's reports) is about to write; owners and modes kept; read-only file
# systems. Every failing save must say which file and why (the error box of korvane, the
# one line of korvane-cli, a batch's record), and leave the earlier file exactly as it was.
#
#   file_faults.sh KORVANE KORVANE_CLI FAULT_PRELOAD
#
# The programs, the robot and the users: see fault_harness.sh.
source "$(dirname "${BASH_SOURCE[0]}")/fault_harness.sh"

# ---- the rows

row_settings_saved() { # the path every other row departs from
    local dir
    dir=$(folder)
    run_korvane "$dir/Korvane.ini" || return
    [[ -z $boxes ]] || fail "a box: $boxes"
    grep -qx 'Pallet Length=48' "$dir/Korvane.ini" || fail "the settings were not written"
}

row_settings_folder_not_writable() {
    local dir sum
    dir=$(folder)
    sum=$(earlier_settings "$dir/Korvane.ini")
    chmod 555 "$dir"
    run_korvane "$dir/Korvane.ini" || return
    # The file could be written; the folder, where its replacement is made, cannot.
    expect_box "$dir/Korvane.ini" "Permission denied: the folder $dir cannot be written, and the file is replaced by a new one made there" ||
        return
    expect_same "$dir/Korvane.ini" "$sum"
}

row_settings_file_read_only() {
    local dir sum
    dir=$(folder)
    sum=$(earlier_settings "$dir/Korvane.ini")
    chmod 444 "$dir/Korvane.ini"
    run_korvane "$dir/Korvane.ini" || return
    expect_box "$dir/Korvane.ini" "Permission denied" || return
    expect_same "$dir/Korvane.ini" "$sum"
}

row_settings_file_is_a_folder() {
    local dir
    dir=$(folder)
    mkdir "$dir/Korvane.ini"
    run_korvane "$dir/Korvane.ini" || return
    expect_box "$dir/Korvane.ini" "It is a folder, not a file" || return
    [[ -d $dir/Korvane.ini && -z $(ls -A "$dir/Korvane.ini") ]] || fail "the folder changed"
}

row_settings_dangling_link() {
    local dir
    dir=$(folder)
    mkdir -p "$work/elsewhere-$row"
    chmod 777 "$work/elsewhere-$row"
    ln -s "$work/elsewhere-$row/Korvane.ini" "$dir/Korvane.ini"
    run_korvane "$dir/Korvane.ini" || return
    expect_box "$dir/Korvane.ini" "It is a symbolic link to $work/elsewhere-$row/Korvane.ini" ||
        return
    [[ ! -e $work/elsewhere-$row/Korvane.ini ]] || fail "a file was made where the link points"
    [[ -L $dir/Korvane.ini ]] || fail "the link is gone"
}

row_settings_link_to_a_file_elsewhere() {
    local dir other sum
    dir=$(folder)
    other=$work/elsewhere-$row
    mkdir -p "$other"
    printf '[Startup]\nPallet Length=70\n' >"$other/precious.ini"
    chmod 666 "$other/precious.ini"
    sum=$(sha256sum <"$other/precious.ini")
    ln -s "$other/precious.ini" "$dir/Korvane.ini"
    run_korvane "$dir/Korvane.ini" || return
    expect_box "$dir/Korvane.ini" "It is a symbolic link to $other/precious.ini" || return
    expect_same "$other/precious.ini" "$sum"
    # Read through the link, all the same: the window showed the file's 70.
}

row_settings_100_mb() {
    local dir sum
    dir=$(folder)
    {
        printf '[Startup]\nPallet Length=60\n'
        head -c 104857600 /dev/zero | tr '\0' 'x' | fold -w 99
    } >"$dir/Korvane.ini"
    own "$dir/Korvane.ini"
    sum=$(sha256sum <"$dir/Korvane.ini")
    local megabytes=$(($(stat -c %s "$dir/Korvane.ini") / 1048576))
    run_korvane "$dir/Korvane.ini" || return
    expect_box "$dir/Korvane.ini" \
        "It is $megabytes MB large, more than a settings file can be (1 MB)" || return
    expect_same "$dir/Korvane.ini" "$sum"
}

row_settings_disk_fills() { # a real full disk
    local dir sum
    dir=$(folder)
    full_disk "$dir" || return 2
    sum=$(earlier_settings "$dir/Korvane.ini")
    fill_up "$dir"
    run_korvane "$dir/Korvane.ini" || return
    expect_box "$dir/Korvane.ini" "No space left on device" || return
    expect_same "$dir/Korvane.ini" "$sum" || return
    expect_only "$dir" Korvane.ini filler
}

row_settings_disk_fills_midway() { # the first bytes go, then the disk is full
    local dir sum
    dir=$(folder)
    sum=$(earlier_settings "$dir/Korvane.ini")
    run_korvane "$dir/Korvane.ini" KORVANE_FAULT_PATH="$dir/" KORVANE_FAULT_AFTER=40 || return
    expect_box "$dir/Korvane.ini" "No space left on device" || return
    expect_same "$dir/Korvane.ini" "$sum" || return
    expect_only "$dir" Korvane.ini
}

row_settings_killed_while_saving() {
    local dir sum
    dir=$(folder)
    sum=$(earlier_settings "$dir/Korvane.ini")
    kill_while_writing "$dir" "$korvane" --settings "$dir/Korvane.ini" || return
    expect_same "$dir/Korvane.ini" "$sum" || return
    expect_only "$dir" Korvane.ini
}

row_picture_disk_fills() {
    local dir sum
    dir=$(folder)
    full_disk "$dir" || return 2
    sum=$(earlier_picture "$dir/pattern.png")
    fill_up "$dir"
    run_cli "$dir/pattern.png"
    expect_cli_error "$dir/pattern.png" "No space left on device" || return
    expect_same "$dir/pattern.png" "$sum" || return
    expect_only "$dir" pattern.png filler
}

row_picture_disk_fills_midway() {
    local dir sum
    dir=$(folder)
    sum=$(earlier_picture "$dir/pattern.emf")
    run_cli "$dir/pattern.emf" KORVANE_FAULT_PATH="$dir/" KORVANE_FAULT_AFTER=100
    expect_cli_error "$dir/pattern.emf" "No space left on device" || return
    expect_same "$dir/pattern.emf" "$sum" || return
    expect_only "$dir" pattern.emf
}

row_picture_folder_not_writable() {
    local dir sum
    dir=$(folder)
    sum=$(earlier_picture "$dir/pattern.jpg")
    chmod 555 "$dir"
    run_cli "$dir/pattern.jpg"
    expect_cli_error "$dir/pattern.jpg" \
        "Permission denied: the folder $dir cannot be written, and the file is replaced by a new one made there" ||
        return
    expect_same "$dir/pattern.jpg" "$sum"
}

row_picture_onto_a_folder() {
    local dir
    dir=$(folder)
    mkdir "$dir/pattern.svg"
    run_cli "$dir/pattern.svg"
    expect_cli_error "$dir/pattern.svg" "It is a folder, not a file" || return
    [[ -d $dir/pattern.svg ]] || fail "the folder is gone"
}

row_picture_killed_while_writing() {
    local dir sum
    dir=$(folder)
    sum=$(earlier_picture "$dir/pattern.bmp")
    kill_while_writing "$dir" "$cli" picture --output "$dir/pattern.bmp" || return
    expect_same "$dir/pattern.bmp" "$sum" || return
    expect_only "$dir" pattern.bmp
}

row_report_disk_fills() {
    local dir sum
    dir=$(folder)
    full_disk "$dir" || return 2
    sum=$(earlier_picture "$dir/report.jpg")
    fill_up "$dir"
    run_report "$dir/report.jpg"
    # The platform's file-creation error, as the window's error box shows it too.
    expect_cli_line "korvane-cli: Cannot create file \"$dir/report.jpg\". No space left on device" ||
        return
    expect_same "$dir/report.jpg" "$sum" || return
    expect_only "$dir" report.jpg filler
}

row_report_disk_fills_midway() {
    local dir sum
    dir=$(folder)
    sum=$(earlier_picture "$dir/report.wmf")
    run_report "$dir/report.wmf" KORVANE_FAULT_PATH="$dir/" KORVANE_FAULT_AFTER=100
    expect_cli_line "korvane-cli: Cannot create file \"$dir/report.wmf\". No space left on device" ||
        return
    expect_same "$dir/report.wmf" "$sum" || return
    expect_only "$dir" report.wmf
}

# ---- names planted by another user, for every writer
#
# Run by root, as in the issue that found it: another user plants a name where root is
# about to write, in a folder everyone can write to (sticky, as /tmp) or in that user's
# own folder. Links of others in the sticky folder are not followed, whatever they point
# to; a link in its owner's own folder is, but only to a plain file; a named pipe, a
# folder or a device stand-in in the file's place is left alone. The user is made for
# the run (useradd) and removed at its end; without root the rows are skipped.

# A batch whose one row has FILE's name as its id, with its reports in FILE's folder: the
# report goes to FILE. A row's failure is in its record ($errors), and the status is 3.
run_batch_report() {
    local file=$1 name
    name=$(basename "$file")
    printf 'id\n%s\n' "${name%.pdf}" >"$work/$row.csv"
    env HOME="$work/home" XDG_RUNTIME_DIR="$runtime" timeout 120 "${as[@]}" "$cli" batch \
        --jobs 1 --reports "$(dirname "$file")" --input "$work/$row.csv" \
        >"$work/$row.out" 2>"$work/$row.err"
    code=$?
    errors=$(cat "$work/$row.err")
    [[ $code == 0 ]] || errors+=$(cat "$work/$row.out")
}

# Writes with WRITER (settings, export, picture, report, batch) to FILE as root; the
# outcome in $code, $errors and $boxes.
write_as_root() {
    local writer=$1 file=$2
    as=()
    case $writer in
    settings) run_korvane "$file" ;;
    export) run_korvane "$work/$row-own.ini" KORVANE_ROBOT_EXPORT="$file" ;;
    picture) run_cli "$file" ;;
    report) run_report "$file" ;;
    batch) run_batch_report "$file" ;;
    esac
}

# The one message of the writer's that names FILE, with WHY in its reason.
expect_refusal() {
    local writer=$1 file=$2 why=$3 said
    case $writer in
    settings) said=$(grep -F "BOX: Korvane | Unable to write to $file / " <<<"$boxes") ;;
    export) said=$(grep -F "BOX: Korvane | Cannot create file \"$file\". " <<<"$boxes") ;;
    picture)
        [[ $code == 2 ]] || fail "exit status $code, not 2"
        said=$(grep -F "korvane-cli: $file: " <<<"$errors")
        ;;
    report)
        [[ $code == 2 ]] || fail "exit status $code, not 2"
        said=$(grep -F "korvane-cli: Cannot create file \"$file\". " <<<"$errors")
        ;;
    batch) # in the row's record, JSON with its quotes escaped
        [[ $code == 3 ]] || fail "exit status $code, not 3"
        said=$(grep -F "\"error\": \"Cannot create file \\\"$file\\\". " <<<"$errors")
        ;;
    esac
    [[ -n $said && $said == *"$why"* ]] ||
        fail "expected a message naming $file with '$why', saw '${boxes:-}${errors:-}'"
}

# plant_NAME: plants a name of that kind at $target (or beside it, moving $target); sets the
# reason expected ($why, and $settings_why for the settings file, which is never written
# through any link) and $unchanged, a check that what was planted and what it points to
# are as they were.
plant_others_link_to_a_root_only_file() {
    printf 'root only' >"$safe/secret"
    chmod 600 "$safe/secret"
    by_planter ln -s "$safe/secret" "$target"
    why="a symbolic link to $safe/secret that belongs to $planter"
    settings_why="It is a symbolic link to $safe/secret"
    unchanged() {
        [[ -L $target && $(readlink "$target") == "$safe/secret" ]] || fail "the link changed"
        [[ $(cat "$safe/secret") == "root only" ]] || fail "the root-only file changed"
        [[ $(stat -c '%a %U' "$safe/secret") == "600 root" ]] || fail "its mode or owner changed"
    }
}
plant_others_dangling_link() {
    by_planter ln -s "$safe/made-by-the-link" "$target"
    why="a symbolic link to $safe/made-by-the-link that belongs to $planter"
    settings_why="It is a symbolic link to $safe/made-by-the-link"
    unchanged() {
        [[ -L $target ]] || fail "the link is gone"
        [[ ! -e $safe/made-by-the-link ]] || fail "a file was made where the link points"
    }
}
plant_link_to_a_named_pipe_in_its_owners_folder() {
    # The planter's own folder: the planter's link there may be followed, but what it
    # leads to is no file.
    home=$work/$row-home
    mkdir "$home"
    chown "$planter_id:$planter_id" "$home"
    by_planter mkfifo "$home/pipe"
    target=$home/out.${target##*.}
    by_planter ln -s "$home/pipe" "$target"
    why="It leads to $home/pipe, which is a named pipe (FIFO), not a plain file"
    settings_why="It is not a plain file" # seen through the link when it is read
    unchanged() {
        [[ -L $target && -p $home/pipe ]] || fail "the link or the pipe changed"
    }
}
plant_link_to_a_device_in_its_owners_folder() {
    home=$work/$row-home
    mkdir "$home"
    chown "$planter_id:$planter_id" "$home"
    # A node of the test's own with the numbers of /dev/null: /dev itself is never at risk.
    mknod "$home/null" c 1 3 2>/dev/null || return 2
    target=$home/out.${target##*.}
    by_planter ln -s "$home/null" "$target"
    why="It leads to $home/null, which is a device, not a plain file"
    settings_why="It is not a plain file"
    unchanged() {
        [[ -L $target && -c $home/null ]] || fail "the link or the device changed"
    }
}
plant_named_pipe() {
    by_planter mkfifo "$target"
    why="It is a named pipe (FIFO), not a plain file"
    settings_why="It is not a plain file"
    unchanged() { [[ -p $target ]] || fail "the pipe was replaced"; }
}
plant_folder() {
    by_planter mkdir "$target"
    why="It is a folder, not a file"
    settings_why=$why
    unchanged() { [[ -d $target && -z $(ls -A "$target") ]] || fail "the folder changed"; }
}

planted_row() {
    local writer=$1 plant=$2 extension
    make_planter || return 2
    case $writer in
    settings) extension=ini ;;
    export) extension=jpg ;;
    picture) extension=png ;;
    report) extension=wmf ;;
    batch) extension=pdf ;;
    esac
    local sticky=$work/$row-sticky
    safe=$work/$row-safe
    mkdir "$sticky" "$safe"
    chmod 1777 "$sticky"
    target=$sticky/out.$extension
    "plant_$plant" || return
    local before
    before=$(cd "$(dirname "$target")" && ls -A | sort | tr '\n' ' ')
    write_as_root "$writer" "$target" || return
    if [[ $writer == settings ]]; then
        expect_refusal "$writer" "$target" "$settings_why" || return
    else
        expect_refusal "$writer" "$target" "$why" || return
    fi
    unchanged || return
    [[ $(cd "$(dirname "$target")" && ls -A | sort | tr '\n' ' ') == "$before" ]] ||
        fail "the folder holds something new: $(ls -A "$(dirname "$target")")"
}

for writer in settings export picture report batch; do
    for plant in others_link_to_a_root_only_file others_dangling_link \
        link_to_a_named_pipe_in_its_owners_folder link_to_a_device_in_its_owners_folder \
        named_pipe folder; do
        eval "row_planted_${plant}_for_${writer}() { planted_row $writer $plant; }"
    done
done

# A file root replaces for another user stays that user's, with its mode: a picture
# written over the user's read-only one, and the user's settings file.
owned_row() {
    local writer=$1 file mode=$2
    make_planter || return 2
    local home=$work/$row-home
    mkdir "$home"
    chown "$planter_id:$planter_id" "$home"
    case $writer in
    settings) file=$home/Korvane.ini ;;
    export) file=$home/report.jpg ;;
    picture) file=$home/pattern.png ;;
    report) file=$home/report.wmf ;;
    batch) file=$home/report.pdf ;;
    esac
    printf '[Options]\nRemember Settings=1\n' >"$file"
    chown "$planter_id:$planter_id" "$file"
    chmod "$mode" "$file"
    local sum
    sum=$(sha256sum <"$file")
    write_as_root "$writer" "$file" || return
    [[ -z $boxes && -z $errors ]] || fail "it failed: $boxes$errors"
    [[ $(sha256sum <"$file") != "$sum" ]] || fail "the file was not written"
    [[ $(stat -c '%U:%G %a' "$file") == "$planter:$planter $mode" ]] ||
        fail "the file is $(stat -c '%U:%G %a' "$file") now, not $planter:$planter $mode"
}
for writer in settings export picture report batch; do
    eval "row_keeps_owner_and_mode_for_${writer}() { owned_row $writer 444; }"
done
row_keeps_a_private_mode_for_picture() { owned_row picture 600; }

# A file system mounted read-only says so (not "Permission denied", as root or not).
row_settings_read_only_file_system() {
    local dir sum
    dir=$(folder)
    small_disk "$dir" || return 2
    sum=$(earlier_settings "$dir/Korvane.ini")
    mount -o remount,ro "$dir" || return 2
    run_korvane "$dir/Korvane.ini" || return
    expect_box "$dir/Korvane.ini" "Read-only file system" || return
    expect_same "$dir/Korvane.ini" "$sum"
}
row_picture_read_only_file_system() {
    local dir
    dir=$(folder)
    small_disk "$dir" || return 2
    mount -o remount,ro "$dir" || return 2
    run_cli "$dir/pattern.png"
    expect_cli_error "$dir/pattern.png" "Read-only file system: the folder $dir cannot be written"
}

run_rows
