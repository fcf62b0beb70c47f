#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build, all at once, each for SECONDS, and reports for each
# the executions, the coverage (edges, features) and the corpus size. Exit status 1 when any
# target found something; the input that did it is kept in BUILD/fuzz-findings.
#   fuzz/run.sh BUILD SECONDS [TARGET …]     (targets by name, e.g. openngc; default: all)
set -euo pipefail

build="$(cd "$1" && pwd)"
seconds="$2"
shift 2
fuzz_dir="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$fuzz_dir")"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for program in "$build"/fuzz/fuzz_*; do targets+=("$(basename "$program" | sed 's/^fuzz_//')"); done
fi

# Seeds are made afresh from the real inputs; the corpora grow from run to run.
rm -rf "$build/fuzz-seeds"
"$build/fuzz/zelvaro_fuzz_seeds" "$root/tests/data/openngc/NGC.csv" "$build/fuzz-seeds"
mkdir -p "$build/fuzz-findings" "$build/fuzz-logs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

max_len() {
    case "$1" in
        openngc|frame_header) echo 16384 ;;
        sky_image|progressive_jpeg) echo 65536 ;;
        *) echo 4096 ;;
    esac
}

pids=()
for name in "${targets[@]}"; do
    mkdir -p "$build/fuzz-corpus/$name"
    options=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048
             -max_len="$(max_len "$name")" -artifact_prefix="$build/fuzz-findings/$name-")
    [ -f "$fuzz_dir/dicts/$name.dict" ] && options+=(-dict="$fuzz_dir/dicts/$name.dict")
    "$build/fuzz/fuzz_$name" "${options[@]}" "$build/fuzz-corpus/$name" "$build/fuzz-seeds/$name" \
        >"$build/fuzz-logs/$name.log" 2>&1 &
    pids+=($!)
done

failed=0
printf '%-16s %12s %8s %8s %8s  %s\n' Ziel Ausführungen Kanten Merkmale Korpus Ergebnis
for i in "${!targets[@]}"; do
    name="${targets[$i]}"
    log="$build/fuzz-logs/$name.log"
    result=ok
    wait "${pids[$i]}" || { result="FUND (siehe $log)"; failed=1; }
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1 || true)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
    printf '%-16s %12s %8s %8s %8s  %s\n' "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$result"
done
if [ $failed -ne 0 ]; then
    for name in "${targets[@]}"; do
        log="$build/fuzz-logs/$name.log"
        grep -qE 'ERROR: libFuzzer|SUMMARY: |Verletzt:' "$log" && { echo "--- $name"; tail -40 "$log"; }
    done
fi
exit $failed
