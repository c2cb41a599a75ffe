// Finding a game window with the scripted provider: which windows pass the executable,
// class and title tests, and what the lookups list.

#include "lookup/game_lookup.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "platform/scripted/scripted_process_window_provider.hpp"

namespace tw {
namespace {

// Two ids let a test give a window the right texts but the wrong process.
constexpr std::uint32_t kGamePid = 4100;
constexpr std::uint32_t kOtherPid = 4200;

// The third field is fixed at 7 because no test here depends on it.
WindowInfo Window(WindowHandle handle, std::uint32_t processId, std::string className,
                  std::string title) {
    return WindowInfo{handle, processId, 7, std::move(className), std::move(title)};
}

// GoogleTest builds a new fixture for each test, so each starts with these two processes, no
// windows and fresh listing counts. Windows are then added in the order in which the lookup should
// meet them.
class GameLookupTest : public ::testing::Test {
  protected:
    GameLookupTest() {
        system.AddProcess({1, kGamePid, "GuJian2.exe"});
        system.AddProcess({1, kOtherPid, "explorer.exe"});
    }

    ScriptedProcessWindowProvider system;
};

TEST_F(GameLookupTest, AllCriteriaEmptyGivesZeroWithoutListingAnything) {
    system.AddWindow(Window(0x10, kGamePid, "VVideoClass", "GuJian2_RPG"));

    // 0 means that there was nothing to look for, while -1 means that a search found nothing. The
    // window is added to show that empty criteria do not match it, and the zero counts show that
    // the system is not even asked.
    EXPECT_EQ(FindGameWindow(system, "", "", ""), 0);
    EXPECT_EQ(system.ProcessListings(), 0u);
    EXPECT_EQ(system.WindowListings(), 0u);
}

TEST_F(GameLookupTest, NoWindowsGivesMinusOne) {
    EXPECT_EQ(FindGameWindow(system, kGame1Window), -1);
}

TEST_F(GameLookupTest, EachLookupListsAfresh) {
    system.AddWindow(Window(0x10, kGamePid, "VVideoClass", "GuJian2_RPG"));
    ASSERT_EQ(FindGameWindow(system, kGame2Window), 0x10);

    system.RemoveWindow(0x10);  // the game closed
    EXPECT_EQ(FindGameWindow(system, kGame2Window), -1);
    // One listing of each kind per lookup. A list kept from the first call would still give 0x10
    // after the window had gone.
    EXPECT_EQ(system.ProcessListings(), 2u);
    EXPECT_EQ(system.WindowListings(), 2u);
}

// An executable name used as the criterion, and whether it should find GuJian2.exe.
struct NameCase {
    const char* given;
    bool matches;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase. Failing cases then print their text instead of raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << '"' << c.given << '"';
}

class ExecutableNameTest : public GameLookupTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ExecutableNameTest, ComparesWholeNameIgnoringAsciiCase) {
    system.AddWindow(Window(0x10, kGamePid, "VVideoClass", "GuJian2_RPG"));

    EXPECT_EQ(FindGameWindow(system, GetParam().given, "", ""), GetParam().matches ? 0x10 : -1);
}

// Only letter case may differ. A missing extension, a missing first letter and a trailing space
// all fail, so the name is neither searched for as a part nor trimmed.
INSTANTIATE_TEST_SUITE_P(
    Names, ExecutableNameTest,
    ::testing::Values(NameCase{"GuJian2.exe", true}, NameCase{"gujian2.exe", true},
                      NameCase{"GUJIAN2.EXE", true}, NameCase{"GuJian2", false},
                      NameCase{"uJian2.exe", false}, NameCase{"GuJian2.exe ", false},
                      NameCase{"GuJian.exe", false}));

TEST_F(GameLookupTest, ExecutableNameAndProcessIdMustBelongToOneProcess) {
    // The window's process exists and a GuJian2.exe exists, but they are different processes.
    system.AddWindow(Window(0x10, kOtherPid, "VVideoClass", "GuJian2_RPG"));
    EXPECT_EQ(FindGameWindow(system, "GuJian2.exe", "VVideoClass", "GuJian2_RPG"), -1);

    system.AddWindow(Window(0x20, kGamePid, "VVideoClass", "GuJian2_RPG"));
    EXPECT_EQ(FindGameWindow(system, "GuJian2.exe", "VVideoClass", "GuJian2_RPG"), 0x20);
}

TEST_F(GameLookupTest, ExecutableAloneFindsTheFirstWindowOfThatProcess) {
    system.AddWindow(Window(0x10, kOtherPid, "Shell_TrayWnd", ""));
    system.AddWindow(Window(0x20, kGamePid, "IME", "Default IME"));
    system.AddWindow(Window(0x30, kGamePid, "VVideoClass", "GuJian2_RPG"));

    // kGame2Process tests no class or title. 0x10 fails on its process, and the IME window 0x20 is
    // taken before the game's own window 0x30, so the result need not be the main window.
    EXPECT_EQ(FindGameWindow(system, kGame2Process), 0x20);
}

TEST_F(GameLookupTest, WindowOfAProcessMissingFromTheListIsSkipped) {
    system.AddWindow(Window(0x10, 9999, "VVideoClass", "GuJian2_RPG"));

    // Process 9999 is not listed, so there is no name to compare and the window is passed over.
    // Without an executable criterion the process does not matter, and the class alone finds it.
    EXPECT_EQ(FindGameWindow(system, "GuJian2.exe", "", ""), -1);
    EXPECT_EQ(FindGameWindow(system, "", "VVideoClass", ""), 0x10);
}

// Serves both class and title tests: windowText goes into the window while the criterion stays
// fixed.
struct TextCase {
    const char* windowText;
    bool matches;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.windowText << '"';
}

class ClassNameTest : public GameLookupTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ClassNameTest, MustEqualExactly) {
    system.AddWindow(Window(0x10, kGamePid, GetParam().windowText, "GuJian2_RPG"));

    EXPECT_EQ(FindGameWindow(system, "", "VVideoClass", ""), GetParam().matches ? 0x10 : -1);
}

// Unlike the executable name, the class is compared with letter case, and neither a shorter nor a
// longer one passes. An empty class on the window is a mismatch; only an empty criterion switches
// the test off.
INSTANTIATE_TEST_SUITE_P(Classes, ClassNameTest,
                         ::testing::Values(TextCase{"VVideoClass", true},
                                           TextCase{"vvideoclass", false},
                                           TextCase{"VVideoClas", false},
                                           TextCase{"VVideoClass2", false}, TextCase{"", false}));

class Game1TitleTest : public GameLookupTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(Game1TitleTest, TitleContainsThePartCaseSensitively) {
    // The window belongs to GuJian2.exe and can still match as game 1, so the executable plays no
    // part in this lookup.
    system.AddWindow(Window(0x10, kGamePid, "AurogonWindowClass", GetParam().windowText));

    EXPECT_EQ(FindGameWindow(system, kGame1Window), GetParam().matches ? 0x10 : -1);
}

INSTANTIATE_TEST_SUITE_P(Titles, Game1TitleTest,
                         ::testing::Values(TextCase{"GuJian", true}, TextCase{"GuJian2_RPG", true},
                                           TextCase{"The GuJian launcher", true},
                                           TextCase{"gujian", false}, TextCase{"GUJIAN", false},
                                           TextCase{"Gu Jian", false}, TextCase{"", false}));

TEST_F(GameLookupTest, Game1NeedsItsClassAsWellAsItsTitle) {
    // An editor with a file named GuJian open passes the title test, so the class has to reject
    // it.
    system.AddWindow(Window(0x10, kGamePid, "Notepad", "GuJian - Notepad"));

    EXPECT_EQ(FindGameWindow(system, kGame1Window), -1);
}

// Here the criterion varies too: titlePart is searched for in a window called title.
struct AnchorCase {
    const char* titlePart;
    const char* title;
    bool matches;
};

void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << '"' << c.titlePart << "\" in \"" << c.title << '"';
}

class ApostropheAnchorTest : public GameLookupTest,
                             public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(ApostropheAnchorTest, ApostrophesMarkTheStartAndEndOfTheTitle) {
    system.AddWindow(Window(0x10, kGamePid, "AurogonWindowClass", GetParam().title));

    EXPECT_EQ(FindGameWindow(system, "", "", GetParam().titlePart), GetParam().matches ? 0x10 : -1);
}

// The cases fit a plain search in the title with an apostrophe added at each end. 'GuJian' is not
// in 'GuJian2_RPG', but 'GuJian without its last mark is. Two marks alone ask for an empty title,
// which an empty criterion cannot do because it means no title test. In the last case Jian' is
// found in the middle of 'Gu Jian's', so a closing mark does not strictly mean the end.
INSTANTIATE_TEST_SUITE_P(Anchors, ApostropheAnchorTest,
                         ::testing::Values(AnchorCase{"'GuJian'", "GuJian", true},
                                           AnchorCase{"'GuJian'", "GuJian2_RPG", false},
                                           AnchorCase{"'GuJian'", "My GuJian", false},
                                           AnchorCase{"'GuJian", "GuJian2_RPG", true},
                                           AnchorCase{"'GuJian", "My GuJian", false},
                                           AnchorCase{"_RPG'", "GuJian2_RPG", true},
                                           AnchorCase{"_RPG'", "GuJian2_RPG (1)", false},
                                           AnchorCase{"''", "", true},
                                           AnchorCase{"''", "GuJian", false},
                                           // An apostrophe inside the title is just a character.
                                           AnchorCase{"Jian'", "Gu Jian's", true}));

TEST_F(GameLookupTest, FirstMatchingWindowWins) {
    system.AddWindow(Window(0x10, kOtherPid, "VVideoClass", "Other"));
    system.AddWindow(Window(0x20, kGamePid, "VVideoClass", "GuJian2_RPG"));
    system.AddWindow(Window(0x30, kGamePid, "VVideoClass", "GuJian2_RPG"));

    // 0x10 fits by class only. 0x20 and 0x30 both fit fully, so list order decides.
    EXPECT_EQ(FindGameWindow(system, kGame2Window), 0x20);
}

TEST_F(GameLookupTest, HiddenWindowNeverMatches) {
    system.AddWindow(Window(0x10, kGamePid, "VVideoClass", "GuJian2_RPG"),
                     WindowVisibility::Hidden);
    // Even the lookup by process alone skips a hidden window. The visible twin added below shows
    // that nothing but visibility was in the way.
    EXPECT_EQ(FindGameWindow(system, kGame2Window), -1);
    EXPECT_EQ(FindGameWindow(system, kGame2Process), -1);

    system.AddWindow(Window(0x20, kGamePid, "VVideoClass", "GuJian2_RPG"));
    EXPECT_EQ(FindGameWindow(system, kGame2Window), 0x20);
}

TEST_F(GameLookupTest, WindowProcessIdIsMinusOneOnlyWhenTheSystemGivesZero) {
    system.AddWindow(Window(0x10, kGamePid, "VVideoClass", "GuJian2_RPG"));
    system.AddWindow(Window(0x20, 0, "Ghost", ""));
    system.AddWindow(Window(0x30, 0xFFFFFFFF, "Big", ""));

    EXPECT_EQ(WindowProcessId(system, 0x10), kGamePid);
    EXPECT_EQ(WindowProcessId(system, 0x20), -1);
    EXPECT_EQ(WindowProcessId(system, 0x99), -1);  // no such window
    // The result is wider than the 32-bit id, so the largest id comes back as 4294967295 and is
    // not confused with the -1 that means no process.
    EXPECT_EQ(WindowProcessId(system, 0x30), 0xFFFFFFFFll);
}

TEST_F(GameLookupTest, ProcessImagePathIsEmptyWhenUnknown) {
    system.SetExecutablePath(kGamePid, "C:\\Games\\GuJian2\\Bin\\GuJian2.exe");

    EXPECT_EQ(ProcessImagePath(system, kGamePid), "C:\\Games\\GuJian2\\Bin\\GuJian2.exe");
    // explorer.exe is a listed process without a path, so an empty string does not mean that the
    // process is absent.
    EXPECT_EQ(ProcessImagePath(system, kOtherPid), "");
}

}  // namespace
}  // namespace tw
