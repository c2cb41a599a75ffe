#!/usr/bin/env bash
# Builds the fuzz harnesses, writes their seed corpora from the test builders and runs each
# harness for SECONDS on its corpus, one after the other; or replays the corpora.
# Usage: tools/fuzz.sh SECONDS [HARNESS...]   (default: every harness)
#        tools/fuzz.sh replay [HARNESS...]
# FUZZ_PRESET picks the build of the timed runs: `fuzz` (the default: ASan and UBSan, every
# memory error caught at once) or `fuzz-fast` (-O2 and UBSan without ASan or comparison
# tracing, several times the executions per second, for long runs). `replay` runs every input
# of each corpus once under the `fuzz` build, so an input found by a fast run that touches
# memory it must not is caught.
# The inputs in fuzz/regressions/<harness> (each once found a fault) are run with the corpus.
# The corpora grow in build/fuzz/corpus/<harness> (both builds); a crash is kept there as
# crash-* and ends the script with exit 1. Each run's last status line (executions, coverage)
# is printed. FUZZ_OPTIONS adds libFuzzer options to every run (they win over the script's),
# e.g. FUZZ_OPTIONS="-runs=10000000 -max_len=16384" for a run of ten million executions,
# FUZZ_OPTIONS="-runs=10000000 -fork=12" for the same on twelve cores.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:?usage: tools/fuzz.sh SECONDS|replay [HARNESS...]}
shift
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
    harnesses=(save_fuzz achievements_fuzz edits_fuzz data_table_fuzz memory_image_fuzz
               hostile_image_fuzz)
fi
preset=${FUZZ_PRESET:-fuzz}
if [ "$mode" = replay ]; then
    preset=fuzz
elif ! [[ "$mode" =~ ^[0-9]+$ ]]; then
    echo "usage: tools/fuzz.sh SECONDS|replay [HARNESS...]" >&2
    exit 2
fi
case "$preset" in
    fuzz | fuzz-fast) ;;
    *) echo "FUZZ_PRESET must be fuzz or fuzz-fast, not $preset" >&2; exit 2 ;;
esac
cmake --preset "$preset" >/dev/null
cmake --build "build/$preset" --target make_seeds "${harnesses[@]}"
corpus=build/fuzz/corpus
"build/$preset/fuzz/make_seeds" "$corpus"
failed=0
for harness in "${harnesses[@]}"; do
    log="build/$preset/$harness.log"
    # With -fork=N libFuzzer counts a job's hang or out-of-memory and goes on unless told
    # otherwise; here they end the run as they do in a single process.
    options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -ignore_timeouts=0 -ignore_ooms=0
             -artifact_prefix="$corpus/$harness/crash-")
    if [ "$mode" = replay ]; then
        echo "== $harness: every input of $corpus/$harness once ($preset build)"
        options+=(-runs=0)
    else
        echo "== $harness: $mode s ($preset build)"
        options+=(-max_total_time="$mode" -max_len=65536)
    fi
    read -r -a more <<<"${FUZZ_OPTIONS:-}"
    options+=("${more[@]}")
    # Inputs that once found a fault run first, every time (new inputs go to the corpus).
    folders=("$corpus/$harness")
    if [ -d "fuzz/regressions/$harness" ]; then
        folders+=("fuzz/regressions/$harness")
    fi
    if ! "build/$preset/fuzz/$harness" "${options[@]}" "${folders[@]}" >"$log" 2>&1; then
        failed=1
        echo "$harness FOUND A FAULT (log: $log)"
        grep -m 20 -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" || true
    fi
    grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE|INITED|oom/timeout/crash)' "$log" | tail -n 1 || true
    grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$log" || true
done
exit "$failed"
