#!/usr/bin/env bash
# Runs every fuzz target for a bounded time and prints, for each, the executions, the
# executions per second and the coverage (edges reached of those instrumented).
#
#   run_fuzz.sh BIN_DIR SECONDS [TIMEOUT] [TARGET...]
#
# Each target starts from its seed corpus in tests/fuzz/corpus/<target> and grows a
# working corpus of its own in BIN_DIR/../fuzz-corpus/<target>; the seeds are never
# changed. A finding (crash, sanitizer report, leak, an input slower than TIMEOUT
# seconds, default 1) is left in BIN_DIR/../fuzz-findings/ and fails the run. To keep
# a finding as a regression case, copy it into the target's seed corpus. FUZZ_RUNS, when
# set, also ends each target after that many executions.
set -uo pipefail

bin=$(cd "$1" && pwd)
seconds=$2
timeout=${3:-1}
shift $(($# >= 3 ? 3 : 2))
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(number_text settings calculation metafile cli)

here=$(cd "$(dirname "$0")" && pwd)
work=$(dirname "$bin")
mkdir -p "$work/fuzz-corpus" "$work/fuzz-findings" "$work/fuzz-logs"

# The targets that write files do so in memory where the machine has it: a disk would
# spend most of the time in fsync.
if [[ -z ${TMPDIR:-} && -w /dev/shm ]]; then
    export TMPDIR=/dev/shm
fi

# What fontconfig keeps until the process ends is no leak of ours.
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}

status=0
summary=()
for target in "${targets[@]}"; do
    program=$bin/fuzz_$target
    [[ -x $program ]] || { echo "no $program" >&2; status=1; continue; }
    corpus=$work/fuzz-corpus/$target
    mkdir -p "$corpus"
    log=$work/fuzz-logs/$target.log
    echo "== $target: ${seconds} s"
    # Two cores are shared with builds and other runs: the fuzzer yields to them, unless
    # FUZZ_NICE asks for another priority.
    nice -n "${FUZZ_NICE:-19}" "$program" "$corpus" "$here/corpus/$target" \
        -max_total_time="$seconds" -runs="${FUZZ_RUNS:--1}" -timeout="$timeout" -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$work/fuzz-findings/$target-" >"$log" 2>&1
    code=$?
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    edges=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    instrumented=$(grep -o 'Loaded 1 modules *([0-9]*' "$log" | grep -o '[0-9]*$' | head -n 1)
    share=
    [[ -n $edges && -n $instrumented ]] && share=$(awk -v e="$edges" -v t="$instrumented" \
        'BEGIN { printf "%.1f%%", 100 * e / t }')
    line=$(printf '%-12s %12s executions %8s exec/s  coverage %s of %s edges (%s)' "$target" \
        "${executions:-?}" "${rate:-?}" "${edges:-?}" "${instrumented:-?}" "${share:-?}")
    if [[ $code != 0 ]]; then
        line="$line  FINDING: $(grep -m1 -E 'ERROR|FUZZ FINDING|SUMMARY' "$log")"
        status=1
    fi
    echo "$line"
    summary+=("$line")
done
echo
echo "== summary (logs in $work/fuzz-logs, findings in $work/fuzz-findings)"
printf '%s\n' "${summary[@]}"
exit $status
