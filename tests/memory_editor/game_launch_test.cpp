// Where "F3=运行古剑奇谭贰" finds the game and how it starts it away from Windows.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "memory_editor/core/launch/game_launch.hpp"

namespace tw {
namespace {

namespace fs = std::filesystem;

class GameLaunchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Tests within one
        // process share this path, which works because TearDown removes the whole tree before the
        // next SetUp.
        m_root = fs::path(::testing::TempDir()) / ("game-launch-" + std::to_string(::getpid()));
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // A file stream does not create missing folders, so the parents are made first.
    static void Touch(const fs::path& file, const std::string& text = "MZ") {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Both values go in unescaped, so a test can pass a malformed id and have it reach the parser
    // as written.
    static std::string Manifest(const std::string& appId, const std::string& installDir) {
        return "\"AppState\"\n{\n\t\"appid\"\t\t\"" + appId + "\"\n\t\"name\"\t\t\"x\"\n" +
               "\t\"installdir\"\t\t\"" + installDir + "\"\n}\n";
    }

    fs::path m_root;
};

TEST_F(GameLaunchTest, TheExecutableIsFoundBelowBinWhateverTheCase) {
    // The folder exists but is still empty: the search has to give no result.
    EXPECT_FALSE(FindGameExecutable(m_root));
    Touch(m_root / "BIN" / "gujian2.EXE");
    ASSERT_TRUE(FindGameExecutable(m_root));
    EXPECT_EQ(*FindGameExecutable(m_root), m_root / "BIN" / "gujian2.EXE");
    // A folder of that name is no executable.
    const fs::path other = m_root / "other";
    fs::create_directories(other / "Bin" / "GuJian2.exe");
    EXPECT_FALSE(FindGameExecutable(other));
}

TEST_F(GameLaunchTest, ASteamInstallStartsThroughSteamWithTheLibrarysAppId) {
    const fs::path library = m_root / "Steam Library" / "steamapps";
    const fs::path game = library / "common" / "Gujian 2";
    Touch(game / "Bin" / "GuJian2.exe");
    // Two manifests lie in the same library, so only the installdir value can tell that "Gujian 2"
    // belongs to 777 and not to 1.
    Touch(library / "appmanifest_1.acf", Manifest("1", "Other Game"));
    Touch(library / "appmanifest_777.acf", Manifest("777", "Gujian 2"));
    const fs::path exe = *FindGameExecutable(game);

    // The first flag allows Steam and the second Wine. With both set Steam wins, with only the
    // second Wine runs, and with neither there is no plan.
    const std::optional<GameLaunch> steam = PlanGameLaunch(exe, true, true);
    ASSERT_TRUE(steam);
    EXPECT_EQ(steam->program, "steam");
    EXPECT_EQ(steam->arguments, (std::vector<std::string>{"-applaunch", "777"}));
    // Without Steam, Wine runs the executable, its path one argument with its spaces.
    const std::optional<GameLaunch> wine = PlanGameLaunch(exe, false, true);
    ASSERT_TRUE(wine);
    EXPECT_EQ(wine->program, "wine");
    EXPECT_EQ(wine->arguments, std::vector<std::string>{exe.string()});
    EXPECT_EQ(wine->workingFolder, game / "Bin");
    EXPECT_FALSE(PlanGameLaunch(exe, false, false));
}

TEST_F(GameLaunchTest, AnInstallOutsideSteamOrWithABadManifestUsesWine) {
    const fs::path plain = m_root / "games" / "GuJian2";
    Touch(plain / "Bin" / "GuJian2.exe");
    // Steam is allowed here too, but no steamapps folder lies above the game, so no app id can be
    // found and the plan falls back to Wine.
    EXPECT_EQ(PlanGameLaunch(*FindGameExecutable(plain), true, true)->program, "wine");

    const fs::path library = m_root / "lib" / "steamapps";
    const fs::path game = library / "common" / "GuJian2";
    Touch(game / "Bin" / "GuJian2.exe");
    // An id that is not a number never reaches Steam's command line.
    Touch(library / "appmanifest_9.acf", Manifest("9 -console", "GuJian2"));
    EXPECT_FALSE(SteamAppId(game));
    EXPECT_EQ(PlanGameLaunch(*FindGameExecutable(game), true, true)->program, "wine");
}

}  // namespace
}  // namespace tw
