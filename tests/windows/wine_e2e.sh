#!/usr/bin/env bash
# The Windows programs end to end under wine64, with no display (the null graphics driver):
#   tests/windows/wine_e2e.sh BUILD_DIR      (a build of the windows-test preset)
# gujian2-demo.exe hosts the simulated game; emberlock.exe finds it by its window's class and
# title and attaches as it does to the simulator's own image; show basic and show battle read
# the simulator's values from the live process; a do step writes and reads back; lock sprint
# holds the value against the demo's draining; ashgrove.exe applies an edit to a synthetic save.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: wine_e2e.sh BUILD_DIR}" && pwd)
run="$root/tools/wine_run.sh"
export WINEPREFIX="$build/wineprefix"
demo="$build/simulator/demo/windows/gujian2-demo.exe"
emberlock="$build/cli/emberlock/emberlock.exe"
ashgrove="$build/cli/ashgrove/ashgrove.exe"
write_test_save="$build/tests/windows/write_test_save.exe"
work="$build/wine-e2e"
rm -rf "$work"
mkdir -p "$work"
started=$SECONDS

fail() {
    echo "wine e2e: FAILED: $*" >&2
    exit 1
}
step() {
    echo "wine e2e: $* ($((SECONDS - started)) s)"
}
# contains WHAT TEXT PART: PART must occur in TEXT.
contains() {
    grep -qF -- "$3" <<<"$2" || fail "$1: no $3 in $2"
}
# The Windows programs take Windows paths: the Unix root is drive Z:.
windows_path() {
    echo "Z:$1"
}
# field NAME JSON: the value of a key whose value is a number or a flat list.
field() {
    grep -oE "\"$1\":(\[[^]]*\]|-?[0-9.]+)" <<<"$2" | head -n 1
}

demo_job=
stop_demo() {
    if [ -n "$demo_job" ] && kill -0 "$demo_job" 2>/dev/null; then
        kill "$demo_job" 2>/dev/null || true
        wait "$demo_job" 2>/dev/null || true
    fi
}
trap stop_demo EXIT

step "the simulator's own image"
"$run" "$demo" --write-image "$(windows_path "$work/simulated.gj2img")"
image=$(windows_path "$work/simulated.gj2img")
expected_attach=$("$run" "$emberlock" attach --image "$image")
expected_basic=$("$run" "$emberlock" show --image "$image" basic)
expected_battle=$("$run" "$emberlock" show --image "$image" battle)

step "starting gujian2-demo.exe"
"$run" "$demo" >"$work/demo.log" 2>&1 &
demo_job=$!
for _ in $(seq 1 300); do
    grep -q "is running" "$work/demo.log" 2>/dev/null && break
    kill -0 "$demo_job" 2>/dev/null || fail "gujian2-demo.exe ended: $(cat "$work/demo.log")"
    sleep 0.1
done
contains "gujian2-demo.exe" "$(cat "$work/demo.log")" "running GuJian2 with a window"
pid=$(grep -oE 'process [0-9]+' "$work/demo.log" | grep -oE '[0-9]+')

step "emberlock.exe attach finds the demo by its window"
live_attach=$("$run" "$emberlock" attach)
contains "attach" "$live_attach" "{\"processId\":$pid,\"attachMarker\":\"gujian2-demo.exe\","
without_process() {
    sed -E 's/^\{"processId":[0-9]+,"attachMarker":"[^"]*",//' <<<"$1"
}
[ "$(without_process "$live_attach")" = "$(without_process "$expected_attach")" ] ||
    fail "the live attachment differs from the simulator's: $live_attach vs $expected_attach"

step "emberlock.exe show basic"
basic=$("$run" "$emberlock" show --pid "$pid" basic)
for name in money maze flight; do
    [ "$(field "$name" "$basic")" = "$(field "$name" "$expected_basic")" ] ||
        fail "show basic: $name is $(field "$name" "$basic"), not $(field "$name" "$expected_basic")"
done
contains "show basic" "$basic" '"clock":['

step "emberlock.exe show battle"
# The demo's battles last 7 seconds of every 10.
battle=
for _ in $(seq 1 12); do
    battle=$("$run" "$emberlock" show --pid "$pid" battle)
    grep -qF '"inBattle":true' <<<"$battle" && break
    sleep 0.5
done
contains "show battle" "$battle" '"inBattle":true'
for name in challenges loot; do
    part=$(grep -oE "\"$name\":\[[^]]*\]" <<<"$expected_battle")
    [ -n "$part" ] || fail "the simulator's battle has no $name: $expected_battle"
    contains "show battle" "$battle" "$part"
done
enemy_names() {
    grep -oE '"enemy":\[.*' <<<"$1" | grep -oE '"name":"[^"]*"' | tr '\n' ' '
}
[ "$(enemy_names "$battle")" = "$(enemy_names "$expected_battle")" ] ||
    fail "show battle: enemies $(enemy_names "$battle"), not $(enemy_names "$expected_battle")"

step "emberlock.exe do writes the money"
printf '%s' '[{"op":"basic.write_money","gold":"2","silver":"45","copper":"67"}]' \
    >"$work/steps.json"
"$run" "$emberlock" do --pid "$pid" "$(windows_path "$work/steps.json")" >"$work/do.json"
basic=$("$run" "$emberlock" show --pid "$pid" basic)
[ "$(field money "$basic")" = '"money":[2,45,67]' ] || fail "do: the money reads $basic"

step "emberlock.exe lock sprint"
# The lock runs while show reads the value (starting a Wine program takes seconds, in which the
# demo's running party drains 8 a second).
"$run" "$emberlock" lock sprint --pid "$pid" --interval 250 --ticks 60 >"$work/lock.json" &
lock_job=$!
for _ in $(seq 1 100); do
    [ "$(grep -c . "$work/lock.json")" -ge 2 ] && break
    sleep 0.2
done
sprint=$(field sprint "$("$run" "$emberlock" show --pid "$pid" basic)")
kill -0 "$lock_job" 2>/dev/null || fail "lock: ended before show read the value"
wait "$lock_job" || fail "lock: exit code $?"
lock=$(cat "$work/lock.json")
writes=$(grep -c . <<<"$lock")
[ "$writes" -ge 2 ] || fail "lock: $writes writes: $lock"
[ "$(grep -cF '"type":"int32","value":60,"ok":true' <<<"$lock")" = "$writes" ] ||
    fail "lock: not every write put 60: $lock"
# Held: at most one second's drain below 60.
[ "${sprint#\"sprint\":}" -ge 52 ] || fail "lock: the sprint fell to $sprint"
stop_demo

step "ashgrove.exe apply on a synthetic save"
save=$(windows_path "$work/test.sav")
"$run" "$write_test_save" "$save"
printf '%s' '{"progress":{"money":4321}}' >"$work/edits.json"
applied=$("$run" "$ashgrove" apply "$save" "$(windows_path "$work/edits.json")")
contains "ashgrove apply" "$applied" '"changed":['
dump=$("$run" "$ashgrove" dump "$save")
contains "ashgrove dump" "$dump" '"money":4321'
ls "$work" | grep -q '^test\.sav.\+' || fail "ashgrove apply made no backup: $(ls "$work")"

step "passed"
