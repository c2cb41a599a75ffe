/*
 * Checks how one detection tick turns the windows on the system into two flags, the first for game
 * 1's editor and the second for game 2's. The autoOpened flag belongs to the caller: a tick that
 * reports an editor sets it, and while it is set later ticks report nothing, so the caller must
 * clear it to arm detection again.
 */
#include "launcher/core/detection.hpp"

#include <gtest/gtest.h>

#include "platform/scripted/scripted_process_window_provider.hpp"

namespace tw {
namespace {

class DetectionTest : public ::testing::Test {
  protected:
    void AddGame1() {
        system.AddProcess({1, 100, "GuJian.exe"});
        system.AddWindow({0x100, 100, 1, "AurogonWindowClass", "GuJian"});
    }
    void AddGame2() {
        system.AddProcess({1, 200, "GuJian2.exe"});
        system.AddWindow({0x200, 200, 1, "VVideoClass", "GuJian2_RPG"});
    }
    ScriptedProcessWindowProvider system;
    bool autoOpened = false;
};

TEST_F(DetectionTest, NoGameOpensNothing) {
    EXPECT_EQ(DetectionTick(system, autoOpened), DetectionOutcome{});
    EXPECT_FALSE(autoOpened);
}

TEST_F(DetectionTest, BothGamesOpenBothEditorsOnceUntilCleared) {
    AddGame1();
    AddGame2();
    EXPECT_EQ(DetectionTick(system, autoOpened), (DetectionOutcome{true, true}));
    EXPECT_TRUE(autoOpened);
    // Both windows are still there, so the empty outcome comes from the flag alone.
    EXPECT_EQ(DetectionTick(system, autoOpened), DetectionOutcome{});
    autoOpened = false;  // the memory editor closed
    EXPECT_EQ(DetectionTick(system, autoOpened), (DetectionOutcome{true, true}));
}

TEST_F(DetectionTest, EachGameOpensItsOwnEditor) {
    AddGame2();
    EXPECT_EQ(DetectionTick(system, autoOpened), (DetectionOutcome{false, true}));
    // A separate provider and flag keep game 2's window and the already set autoOpened out of this
    // case.
    ScriptedProcessWindowProvider onlyGame1;
    onlyGame1.AddProcess({1, 100, "GuJian.exe"});
    onlyGame1.AddWindow({0x100, 100, 1, "AurogonWindowClass", "GuJian"});
    bool opened = false;
    EXPECT_EQ(DetectionTick(onlyGame1, opened), (DetectionOutcome{true, false}));
}

TEST_F(DetectionTest, GameOneTitleTestMatchesAnyTitleContainingGuJian) {
    // The title part is searched, not compared: "GuJian2_RPG" contains "GuJian".
    system.AddProcess({1, 200, "GuJian2.exe"});
    // Process and title are game 2's, yet the second flag stays false: the class decides.
    system.AddWindow({0x200, 200, 1, "AurogonWindowClass", "GuJian2_RPG"});
    EXPECT_EQ(DetectionTick(system, autoOpened), (DetectionOutcome{true, false}));
}

}  // namespace
}  // namespace tw
