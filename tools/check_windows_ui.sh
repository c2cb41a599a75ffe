#!/usr/bin/env bash
# Compiles the window code that only a Windows build of the Qt program uses (the lock hotkeys,
# the shell's open, the sound output's Windows branch) with the mingw-w64 compiler against
# the Windows headers, syntax and types only: Qt for mingw is not packaged for Debian, so
# the Qt headers are the system's own (the same API). Catches a misspelt Win32 call or type
# that no Linux build sees.
set -euo pipefail
cd "$(dirname "$0")/.."
qt=$(pkg-config --variable=includedir Qt6Core 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)
status=0
for source in memory_editor/ui/global_hotkeys_windows.cpp memory_editor/ui/qt_program_starter.cpp \
              ui/desktop_sound_output.cpp; do
    if ! x86_64-w64-mingw32-g++-posix -std=c++20 -fsyntax-only -Wall -Wextra -Werror \
            -Wno-attributes -I. -I"$qt" -I"$qt/QtCore" -I"$qt/QtGui" -I"$qt/QtWidgets" \
            "$source"; then
        echo "$source does not compile for Windows"
        status=1
    fi
done
exit "$status"
