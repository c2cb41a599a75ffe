#!/usr/bin/env bash
# Takes docs/launcher.png: the launcher of a Release build on a private Xvfb display.
# Needs xvfb and imagemagick (Debian).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/app/tallowin}
workdir=$(mktemp -d)
cleanup() {
    kill "${app_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT
source tools/private_xvfb.sh
start_private_xvfb "$workdir"
# A private configuration folder keeps the shot independent of the user's settings.
cp "$program" "$workdir/tallowin"
QT_QPA_PLATFORM=xcb "$workdir/tallowin" &
app_pid=$!
sleep 3
import -window root "$workdir/screen.png"
# The launcher is 438 × 568 at the left placement of a 1366 × 768 screen, top 72.
convert "$workdir/screen.png" -crop 438x568+464+72 +repage docs/launcher.png
echo "wrote docs/launcher.png"
