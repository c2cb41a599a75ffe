#pragma once
// Where the launcher and an opened editor go on the screen.

namespace tw {

struct LauncherPlacement {
    int placementLeft = 0;  // the launcher's left edge once an editor opens
    int launcherTop = 0;    // the launcher's top edge from its creation on (not clamped)
};

// Left offset of an opened editor from placementLeft.
inline constexpr int kEditorOffsetFromLauncher = 233;

LauncherPlacement ComputeLauncherPlacement(int screenWidth, int screenHeight);

}  // namespace tw
