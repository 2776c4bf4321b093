#!/usr/bin/env bash
# Builds the Debian package from a built tree with CPack and checks it as a user and Debian
# would: lintian finds no error or warning; the desktop entry and the AppStream data pass
# their validators; unpacked with dpkg -x, the package holds both programs, which run
# (korvane --version without a display, its window under Xvfb with the package's icon),
# the icon in every size, the manual pages without warnings and a bash completion whose
# every offer the program accepts. As root, and when
# no korvane package is installed already, it is also installed with dpkg -i and removed
# with dpkg -r.
#
#   package_test.sh BUILD_DIR VERSION
set -euo pipefail

build=$1
version=$2
work=$(mktemp -d)
installed=
app_pid=
xvfb_pid=
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    if [[ -n $installed ]]; then
        dpkg_locked -r korvane >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# dpkg, waiting up to a minute while apt or another dpkg holds its lock.
dpkg_locked() {
    local status=0
    for _ in $(seq 60); do
        status=0
        dpkg "$@" 2>"$work/dpkg.err" || status=$?
        grep -q 'lock' "$work/dpkg.err" || break
        sleep 1
    done
    cat "$work/dpkg.err" >&2
    return "$status"
}

echo "== cpack"
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/out/*.deb)
((${#debs[@]} == 1)) || fail "cpack made ${#debs[@]} packages, not one"
deb=${debs[0]}
[[ $(basename "$deb") == "korvane_${version}_amd64.deb" ]] || fail "package named $(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == korvane && $(field Version) == "$version" ]] ||
    fail "control names $(field Package) $(field Version)"
[[ $(field Section) == science ]] || fail "section $(field Section)"
[[ $(field Maintainer) =~ ^.+\ \<.+@.+\>$ ]] || fail "maintainer '$(field Maintainer)'"
# dpkg-shlibdeps found the libraries' packages; the fonts are named by hand.
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 libstdc++6 coinor-libcbc3 \
    coinor-libclp1 fonts-liberation2 hicolor-icon-theme; do
    [[ ", $(field Depends)," == *", $dependency"[\ ,]* ]] ||
        fail "Depends lacks $dependency: $(field Depends)"
done

echo "== lintian"
# Kept at the info level: the hardening tags for binding and fortified functions, and the
# compiler's .comment section; the build flags are CMake's, not dpkg-buildflags'.
status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
((status == 0)) && ! grep -qE '^[EW]: ' "$work/lintian.log" ||
    fail "lintian reports errors or warnings"

echo "== dpkg -x"
root=$work/root
dpkg -x "$deb" "$root"
usr=$root/usr
id=io.korvane.Korvane
for file in bin/korvane bin/korvane-cli share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
    share/bash-completion/completions/korvane-cli share/doc/korvane/copyright \
    share/doc/korvane/changelog.gz share/man/man1/korvane.1.gz share/man/man1/korvane-cli.1.gz; do
    [[ -s $usr/$file ]] || fail "the package lacks /usr/$file"
done
for size in 16 22 24 32 48 64 128 256 512; do
    png=$usr/share/icons/hicolor/${size}x$size/apps/$id.png
    [[ $(identify -format '%wx%h' "$png" 2>/dev/null) == "${size}x$size" ]] ||
        fail "no ${size}x$size icon"
done

# The programs use the system's Qt: nothing to point the loader at, and no run path.
for program in korvane korvane-cli; do
    [[ $(readelf -d "$usr/bin/$program") != *PATH* ]] || fail "$program has a run path"
done
[[ $(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/korvane" --version) == "korvane $version" ]] ||
    fail "korvane --version without a display"
# (Output is taken whole before it is searched: grep -q would end the pipe early.)
[[ $(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/korvane" --help) == *"--settings <file>"* ]] ||
    fail "korvane --help does not name --settings"
[[ $("$usr/bin/korvane-cli" --version) == "korvane-cli $version" ]] || fail "korvane-cli --version"
count=$("$usr/bin/korvane-cli" patterns --format json | grep -c '"number"') ||
    fail "korvane-cli patterns failed"
[[ $count == 25 ]] || fail "korvane-cli patterns listed $count patterns, not 25"
# A best layer only the linear program proves: the search opens the integer program's
# solver from ../libexec/korvane.
lp_case=(--pallet-length 63 --pallet-width 101 --unit-length 17 --unit-width 6)
[[ -s $usr/libexec/korvane/korvane-integer-program.so ]] || fail "the package lacks the solver"
best=$("$usr/bin/korvane-cli" best "${lp_case[@]}" --format json 2>"$work/best.err") ||
    fail "korvane-cli best failed: $(cat "$work/best.err")"
[[ ! -s $work/best.err && $best == *'"proven": true'* ]] ||
    fail "korvane-cli best did not prove it with the packaged solver: $best $(cat "$work/best.err")"

# The window finds its icon through the desktop id, in the installed icon theme.
source "$(dirname "$0")/../e2e/xvfb.sh"
start_xvfb "$work" || fail "no X display"
XDG_DATA_DIRS=$usr/share:/usr/share QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work \
    "$usr/bin/korvane" --settings "$work/Korvane.ini" >"$work/korvane.log" 2>&1 &
app_pid=$!
window=$(wait_window '^Pallet Korvane$') ||
    fail "the unpacked korvane showed no window: $(cat "$work/korvane.log")"
[[ $(xprop -id "$window" _NET_WM_ICON) == *"Icon ("* ]] || fail "the window has no icon"
kill "$app_pid" "$xvfb_pid"
wait "$app_pid" "$xvfb_pid" 2>/dev/null || true
app_pid= xvfb_pid=

echo "== validators"
desktop=$usr/share/applications/$id.desktop
desktop-file-validate "$desktop" | tee "$work/desktop.log"
# A hint is kept: the entry is in both the Office and the Science menu on purpose.
if grep -qvE ': hint: .*more than one main category' "$work/desktop.log"; then
    fail "desktop-file-validate: $(cat "$work/desktop.log")"
fi
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x $usr/bin/${exec_line%% *} ]] || fail "Exec=$exec_line is not in the package"
[[ $(sed -n 's/^Icon=//p' "$desktop") == "$id" ]] || fail "Icon= is not $id"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate"

echo "== manual pages"
pages=("$usr"/share/man/man1/*.1.gz)
# One page for every command korvane-cli lists, besides korvane(1) and korvane-cli(1).
commands=$("$usr/bin/korvane-cli" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')
for command in $commands; do
    [[ -s $usr/share/man/man1/korvane-cli-$command.1.gz ]] || fail "no page for '$command'"
done
for page in "${pages[@]}"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$(basename "$page"): $warnings"
done
# Generated from --help: the page names every option the program documents.
page=$(zcat "$usr/share/man/man1/korvane-cli-patterns.1.gz" | sed 's/\\-/-/g')
for option in $("$usr/bin/korvane-cli" patterns --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    [[ $page == *"$option"* ]] || fail "korvane-cli-patterns(1) lacks $option"
done

echo "== bash completion"
# shellcheck source=/dev/null
source "$usr/share/bash-completion/completions/korvane-cli"
complete_line() { # the words typed so far, the last being completed
    COMP_WORDS=("$usr/bin/korvane-cli" "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _korvane_cli
}
complete_line ""
[[ " ${COMPREPLY[*]} " == *" patterns picture best "* ]] || fail "commands offered: ${COMPREPLY[*]}"
complete_line patterns --pallet-l
[[ ${COMPREPLY[*]} == --pallet-length ]] || fail "offered for --pallet-l: ${COMPREPLY[*]}"
complete_line patterns --types multiblock,pi
[[ ${COMPREPLY[*]} == multiblock,pinwheel ]] || fail "offered for --types: ${COMPREPLY[*]}"
# Every value offered is one the command takes.
for command in $commands; do
    help=$("$usr/bin/korvane-cli" "$command" --help)
    quick=()
    grep -qE -- "^ +--time-limit [A-Z]" <<<"$help" && quick=(--time-limit 0.1)
    for option in --format --sort --types --pallet --units; do
        grep -qE -- "^ +$option [A-Z]" <<<"$help" || continue
        complete_line "$command" "$option" ""
        for value in "${COMPREPLY[@]}"; do
            "$usr/bin/korvane-cli" "$command" "$option" "$value" "${quick[@]}" </dev/null >/dev/null 2>&1 ||
                fail "korvane-cli $command refuses $option $value, which completion offers"
        done
    done
done

if [[ $(id -u) == 0 ]]; then
    if [[ $(dpkg-query -W -f='${Status}' korvane 2>/dev/null) == "install ok installed" ]]; then
        echo "== dpkg -i skipped: a korvane package is installed here already"
    else
        echo "== dpkg -i"
        installed=yes
        dpkg_locked -i "$deb" >/dev/null || fail "dpkg -i failed"
        [[ $(/usr/bin/korvane-cli --version) == "korvane-cli $version" ]] ||
            fail "the installed korvane-cli does not run"
        [[ $(man -w korvane-cli) == /usr/share/man/man1/korvane-cli.1.gz ]] ||
            fail "man does not find korvane-cli(1)"
        dpkg_locked -r korvane >/dev/null || fail "dpkg -r failed"
        installed=
        for file in /usr/bin/korvane /usr/bin/korvane-cli /usr/share/applications/$id.desktop; do
            [[ ! -e $file ]] || fail "$file is left after dpkg -r"
        done
    fi
fi
echo "PASS"
