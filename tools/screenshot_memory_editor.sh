#!/usr/bin/env bash
# Takes docs/screenshots/memory-editor-*.png: every page of the memory editor window attached to
# the simulated game, on a private Xvfb display. Needs a test build (./test builds one into
# build/test) and xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/test/tests/memory_editor_ui/memory_editor_shots}
workdir=$(mktemp -d)
cleanup() {
    kill "${xvfb_pid:-}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT
source tools/private_xvfb.sh
start_private_xvfb "$workdir"
mkdir -p docs/screenshots
QT_QPA_PLATFORM=xcb "$program" docs/screenshots
echo "wrote docs/screenshots/memory-editor-*.png"
