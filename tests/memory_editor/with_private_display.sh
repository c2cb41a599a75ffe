#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own.
set -euo pipefail
command -v Xvfb >/dev/null || { echo "missing Xvfb (./test installs it)" >&2; exit 1; }
workdir=$(mktemp -d)
cleanup() {
    kill "${xvfb_pid:-}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT
source "$(dirname "$0")/../../tools/private_xvfb.sh"
start_private_xvfb "$workdir"
"$@"
