/*
 * Checks how a screen size gives the position that centres the launcher together with an editor
 * beside it.
 */
#include "launcher/core/placement.hpp"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(PlacementTest, CentresTheLauncherAndEditorPair) {
    struct Case {
        int width, height, left, top;
    };
    // For 1366x768, left is (1366 - 1030) / 2 = 168 and top is (768 - 574) / 2 - 25 = 72. Left
    // stops at 0 on narrow screens, but top may go negative.
    for (const Case& c :
         {Case{1366, 768, 168, 72}, Case{800, 600, 0, -12}, Case{1920, 1080, 445, 228},
          Case{1031, 575, 0, -25}, Case{1280, 800, 125, 88}}) {
        const LauncherPlacement p = ComputeLauncherPlacement(c.width, c.height);
        EXPECT_EQ(p.placementLeft, c.left) << c.width << "x" << c.height;
        EXPECT_EQ(p.launcherTop, c.top) << c.width << "x" << c.height;
    }
}

TEST(PlacementTest, TopTruncatesTowardZero) {
    // (575 - 574) / 2 is 0, not 1; (573 - 574) / 2 is 0, not -1.
    EXPECT_EQ(ComputeLauncherPlacement(1030, 573).launcherTop, -25);
    EXPECT_EQ(ComputeLauncherPlacement(1029, 600).placementLeft, 0);
}

}  // namespace
}  // namespace tw
