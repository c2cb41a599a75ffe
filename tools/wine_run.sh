#!/usr/bin/env bash
# Runs a Windows program under wine64: ./tools/wine_run.sh PROGRAM.exe [ARGUMENTS...]
# The Wine prefix is WINEPREFIX when set, else wineprefix/ beside the build's CMakeCache.txt
# found upwards from the program. It is created on first use (locked, so parallel tests wait),
# with the null graphics driver: no display is needed, windows still exist for EnumWindows.
set -euo pipefail

wine=$(command -v wine64 || true)
if [ -z "$wine" ] && [ -x /usr/lib/wine/wine64 ]; then
    wine=/usr/lib/wine/wine64
fi
if [ -z "$wine" ]; then
    echo "wine_run.sh: wine64 is not installed (Debian package wine64)" >&2
    exit 127
fi

if [ -z "${WINEPREFIX:-}" ]; then
    folder=$(cd "$(dirname "$1")" && pwd)
    while [ "$folder" != / ] && [ ! -f "$folder/CMakeCache.txt" ]; do
        folder=$(dirname "$folder")
    done
    if [ "$folder" = / ]; then
        echo "wine_run.sh: $1 is not inside a build folder; set WINEPREFIX" >&2
        exit 2
    fi
    export WINEPREFIX="$folder/wineprefix"
fi
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
unset DISPLAY WAYLAND_DISPLAY

mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -f "$WINEPREFIX/.tallowin-ready" ]; then
        "$wine" wineboot --init >/dev/null 2>&1
        "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
        # The prefix's desktop process still runs with the driver it started with (none, as
        # no display is set): without a restart the first test after this finds no windows.
        "$wine" wineboot --shutdown >/dev/null 2>&1 || true
        server=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
        "$server" -k >/dev/null 2>&1 || true
        "$server" -w >/dev/null 2>&1 || true
        touch "$WINEPREFIX/.tallowin-ready"
    fi
) 9>"$WINEPREFIX.lock"

exec "$wine" "$@"
