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
source "$(dirname "$0")/../../tools/private_xvfb.sh"
start_private_xvfb "$workdir"
xterm -class AurogonWindowClass -T GuJian -e sleep 600 &
xterm_pid=$!
QT_QPA_PLATFORM=xcb "$@"
