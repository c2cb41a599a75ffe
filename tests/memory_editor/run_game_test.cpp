// "F3=运行古剑奇谭贰": the checks before a start, and what is started.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "memory_editor/core/launch/run_game.hpp"
#include "tests/memory_editor/simulated_editor.hpp"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Records what would be started instead of starting it, so the tests need neither Wine nor the
// game. The calls are recorded even when succeeds is false, so a failed attempt can still be seen.
struct RecordingStarter final : ProgramStarter {
    // The programs that Available reports as found; empty means that none is installed.
    std::vector<std::string> onPath;
    std::vector<fs::path> opened;
    std::vector<GameLaunch> started;
    bool succeeds = true;

    bool Available(std::string_view program) override {
        return std::ranges::find(onPath, program) != onPath.end();
    }
    bool OpenWithShell(const fs::path& file) override {
        opened.push_back(file);
        return succeeds;
    }
    bool Start(const GameLaunch& launch) override {
        started.push_back(launch);
        return succeeds;
    }
};

class RunGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        m_folder = fs::path(::testing::TempDir()) / ("run-game-" + std::to_string(::getpid()));
        fs::create_directories(m_folder / "Bin");
        // Two bytes are enough, because the recording starter never runs the file.
        std::ofstream(m_folder / "Bin" / "GuJian2.exe") << "MZ";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
    RecordingStarter m_starter;
};

// The folder holds the game and Wine is available, so only the attached session can be what stops
// the start.
TEST_F(RunGameTest, AnAttachedGameIsNotStartedAgain) {
    SimulatedEditor editor;
    m_starter.onPath = {"wine"};
    RunGame(editor.core.session, editor.feedback, {m_folder}, m_starter);
    EXPECT_EQ(editor.feedback.notices, std::vector<std::string>{"游戏已经运行"});
    EXPECT_TRUE(m_starter.started.empty());
    EXPECT_TRUE(editor.feedback.sounds.empty());
}

TEST_F(RunGameTest, WithoutTheExecutableTheUserIsToldWhereToPutTheTool) {
    SimulatedEditor editor({}, /*attach=*/false);
    // The folder "elsewhere" is never created, so the search for Bin/GuJian2.exe finds nothing and
    // the shell is not asked.
    RunGame(editor.core.session, editor.feedback, {m_folder / "elsewhere"}, m_starter,
            LaunchStyle::WindowsShell);
    EXPECT_EQ(editor.feedback.notices, std::vector<std::string>{"请复制本工具到安装BIN同级目录中"});
    EXPECT_TRUE(m_starter.opened.empty());
}

TEST_F(RunGameTest, StartsTheFirstFolderThatHoldsTheGame) {
    SimulatedEditor editor({}, /*attach=*/false);
    // The folders are tried in order: the first lacks the executable and is passed over without a
    // notice, and the second supplies the path.
    RunGame(editor.core.session, editor.feedback, {m_folder / "elsewhere", m_folder}, m_starter,
            LaunchStyle::WindowsShell);
    EXPECT_EQ(m_starter.opened, std::vector<fs::path>{m_folder / "Bin" / "GuJian2.exe"});
    EXPECT_EQ(editor.feedback.sounds, std::vector<int>{1});

    m_starter.onPath = {"wine"};
    // The other launch style goes through Start with a program and not through the shell. The
    // editor is reused, so the empty notice list below covers both starts.
    RunGame(editor.core.session, editor.feedback, {m_folder}, m_starter, LaunchStyle::SteamOrWine);
    ASSERT_EQ(m_starter.started.size(), 1u);
    EXPECT_EQ(m_starter.started[0].program, "wine");
    EXPECT_TRUE(editor.feedback.notices.empty());
}

TEST_F(RunGameTest, NoWayToStartItOrAFailedStartIsSaid) {
    SimulatedEditor editor({}, /*attach=*/false);
    // No program is on the path, so the start is given up with a notice and without the success
    // sound.
    RunGame(editor.core.session, editor.feedback, {m_folder}, m_starter, LaunchStyle::SteamOrWine);
    EXPECT_EQ(editor.feedback.notices,
              std::vector<std::string>{"没有找到Wine或Steam，不能运行游戏"});
    EXPECT_TRUE(editor.feedback.sounds.empty());
    m_starter.onPath = {"wine"};
    m_starter.succeeds = false;
    RunGame(editor.core.session, editor.feedback, {m_folder}, m_starter, LaunchStyle::SteamOrWine);
    // The notice of the first attempt is still in the list, so only the last one is compared. It
    // differs from the earlier one because Wine was found but the start failed.
    EXPECT_EQ(editor.feedback.notices.back(), "游戏没有启动");
}

}  // namespace
}  // namespace tw
