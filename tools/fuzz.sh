#!/usr/bin/env bash
# Builds the fuzz harnesses (the `fuzz` preset), writes their seed corpora from the test
# builders and runs each harness for SECONDS on its corpus, one after the other.
# Usage: tools/fuzz.sh SECONDS [HARNESS...]   (default: every harness)
# The corpora grow in build/fuzz/corpus/<harness>; a crash is kept there as crash-* and ends
# the script with exit 1. Each run's last status line (executions, coverage) is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: tools/fuzz.sh SECONDS [HARNESS...]}
shift
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
    harnesses=(save_fuzz achievements_fuzz edits_fuzz data_table_fuzz memory_image_fuzz
               hostile_image_fuzz)
fi
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target make_seeds "${harnesses[@]}"
corpus=build/fuzz/corpus
build/fuzz/fuzz/make_seeds "$corpus"
failed=0
for harness in "${harnesses[@]}"; do
    echo "== $harness: $seconds s"
    log="build/fuzz/$harness.log"
    if ! build/fuzz/fuzz/"$harness" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
            -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$corpus/$harness/crash-" \
            "$corpus/$harness" >"$log" 2>&1; then
        failed=1
        echo "$harness FOUND A FAULT (log: $log)"
        grep -m 20 -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" || true
    fi
    grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$log" | tail -n 1 || true
    grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$log" || true
done
exit "$failed"
