#!/usr/bin/env bash
# korvane-cli's calculating commands load no Qt library, and none of COIN-OR's unless a
# best layer needs the integer program's solver, as the dynamic loader tells every object
# it maps (LD_DEBUG=files, libraries opened later included); a best layer that only the
# linear program proves opens the solver and is proven; a command that draws still draws,
# through the drawing part.
#
#   qt_free.sh KORVANE_CLI
set -euo pipefail

cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The objects the loader maps while the command runs.
loaded() {
    LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" "$cli" "$@" >"$work/out" </dev/null
    cat "$work"/ld.* | sed -n 's/.*file=\([^ ]*\).*/\1/p' | sort -u
    rm -f "$work"/ld.*
}

for command in "patterns" "patterns --format json" "best" "pallets" \
    "batch --input $work/catalogue.csv"; do
    printf 'id,pallet_length,pallet_width\na,48,40\n' >"$work/catalogue.csv"
    # shellcheck disable=SC2086
    libraries=$(loaded $command)
    [[ -s $work/out ]] || fail "'$command' wrote nothing"
    if grep -i 'qt' <<<"$libraries"; then
        fail "'$command' loaded Qt"
    fi
    if [[ $command != best ]] && grep -iE 'cbc|clp|coin|integer-program' <<<"$libraries"; then
        fail "'$command' loaded the integer program's solver"
    fi
done

libraries=$(loaded best --pallet-length 63 --pallet-width 101 --unit-length 17 --unit-width 6 \
    --format json)
grep -q 'korvane-integer-program.so' <<<"$libraries" && grep -q 'libCbc' <<<"$libraries" ||
    fail "a best layer that needs the linear program did not open the solver: $libraries"
grep -q '"proven": true' "$work/out" || fail "63 x 101 with 17 x 6 not proven: $(cat "$work/out")"

# Without the solver beside it the search goes on without the integer program and says why.
mkdir "$work/alone"
cp "$cli" "$work/alone/"
"$work/alone/korvane-cli" best --pallet-length 63 --pallet-width 101 --unit-length 17 \
    --unit-width 6 --time-limit 0.2 --format json >"$work/out" 2>"$work/err" ||
    fail "best without the solver failed: $(cat "$work/err")"
grep -q '"count": 61' "$work/out" || fail "best without the solver: $(cat "$work/out")"
grep -q "integer program's solver cannot be loaded (korvane-integer-program.so is neither in" \
    "$work/err" || fail "best without the solver said: $(cat "$work/err")"

"$cli" picture --output "$work/pattern.png" || fail "picture did not draw"
[[ $(head -c 4 "$work/pattern.png" | od -An -c | tr -d ' ') == '211PNG' ]] ||
    fail "picture wrote no PNG"
echo "PASS: patterns, best, pallets and batch load no Qt, the solver only when needed; picture draws"
