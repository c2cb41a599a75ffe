#!/usr/bin/env bash
# Runs a command on a private Xvfb display where an xterm poses as game 1's window
# (class AurogonWindowClass, title GuJian).
set -euo pipefail
for tool in Xvfb xterm; do
    command -v "$tool" >/dev/null || { echo "missing $tool (./test installs it)" >&2; exit 1; }
done
workdir=$(mktemp -d)
cleanup() {
    kill "${xterm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$workdir/display" ] && break
    sleep 0.1
done
[ -s "$workdir/display" ] || { echo "Xvfb did not start" >&2; cat "$workdir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$workdir/display")"
xterm -class AurogonWindowClass -T GuJian -e sleep 600 &
xterm_pid=$!
QT_QPA_PLATFORM=xcb "$@"
