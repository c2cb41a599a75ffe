#!/usr/bin/env bash
# Sets the memory editor's signature scan of gujian2-demo beside Debian scanmem's byte-array
# scan of a gujian2-demo process for the same bytes, and prints both times and their ratio.
# Builds the `bench` preset's attach_bench and the demo; needs scanmem (apt-get install
# scanmem) and the right to read another process's memory (root, or ptrace_scope 0).
# Usage: tools/scanmem_compare.sh [RUNS]   (best of RUNS scanmem runs, default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
signature="C6 40 14 01 8B 4E 0C C6 41 15 01 F3 0F"
cmake --preset bench >/dev/null
cmake --build build/bench --target attach_bench gujian2-demo >/dev/null
demo_bin=$(find build/bench -name gujian2-demo -type f -perm -u+x | head -n 1)

fifo=$(mktemp -u)
mkfifo "$fifo"
"$demo_bin" >"$fifo" &
demo=$!
trap 'kill "$demo" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r _ <"$fifo"  # the demo reports once its memory is in place

# Milliseconds of one scanmem run with the given commands (best of $runs).
scanmem_ms() {
    local best=""
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        scanmem -p "$demo" -c "$1" >/dev/null 2>&1 </dev/null
        end=$(date +%s%N)
        local ms=$(((end - start) / 1000))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}
startup=$(scanmem_ms "exit")
scan=$(scanmem_ms "option region_scan_level 3;option scan_data_type bytearray;$signature;exit")
ours=$(build/bench/bench/memory_editor/attach_bench --benchmark_filter=BM_SignatureScanLiveDemo \
           --benchmark_format=json 2>/dev/null |
       python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"] * {"ms": 1000, "us": 1, "ns": 0.001}[b["time_unit"]])')
python3 - "$startup" "$scan" "$ours" <<'PY'
import sys
startup, scan, ours = (float(v) for v in sys.argv[1:])
only = max(scan - startup, 0.0)
print(f"scanmem byte-array scan: {scan / 1000:.1f} ms ({startup / 1000:.1f} ms of it starting up)")
print(f"FindPattern on the same demo: {ours / 1000:.2f} ms")
print(f"ratio, scan alone: {only / ours:.1f}x; whole scanmem run: {scan / ours:.1f}x")
PY
