#include "launcher/core/placement.hpp"

namespace tw {

namespace {
// Launcher plus editor side by side, and the height they are centred by.
constexpr int kPairWidth = 1030;
constexpr int kPairHeight = 574;
constexpr int kTopLift = 25;
}  // namespace

LauncherPlacement ComputeLauncherPlacement(int screenWidth, int screenHeight) {
    LauncherPlacement placement;
    // Integer division truncates toward zero, as the placement rule wants.
    placement.placementLeft = (screenWidth - kPairWidth) / 2;
    if (placement.placementLeft < 0) {
        placement.placementLeft = 0;
    }
    placement.launcherTop = (screenHeight - kPairHeight) / 2 - kTopLift;
    return placement;
}

}  // namespace tw
