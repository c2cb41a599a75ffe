// Where the save folder is looked for: the Windows rule, and on Linux the Wine and Proton
// prefixes of a folder tree.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/save_files.hpp"

#ifndef _WIN32
#include <sys/stat.h>

#include "platform/linux/save_folder_search.hpp"
#include "tests/support/save_builder.hpp"
#endif

namespace tw {
namespace {

namespace fs = std::filesystem;

TEST(WindowsSaveFolder, FollowsTheFoldersUnderDriveC) {
    EXPECT_EQ(ComposeWindowsSaveFolder("Player", true, true, "C:\\WINDOWS"),
              "c:\\Documents and Settings\\Player\\Local Settings\\Application Data\\Aurogon "
              "Games\\GuJian\\SaveData");
    EXPECT_EQ(ComposeWindowsSaveFolder("Player", false, true, "C:\\WINDOWS"),
              "c:\\Users\\Player\\AppData\\Local\\Aurogon Games\\GuJian\\SaveData\\");
    EXPECT_EQ(ComposeWindowsSaveFolder("", false, true, "C:\\WINDOWS"),
              "c:\\Users\\\\AppData\\Local\\Aurogon Games\\GuJian\\SaveData\\");
    EXPECT_EQ(ComposeWindowsSaveFolder("Player", false, false, "D:\\WINDOWS"), "D:\\");
}

#ifndef _WIN32

TEST(SteamLibraries, AreReadFromBothVdfLayouts) {
    const std::string current = R"("libraryfolders"
{
	"0"
	{
		"path"		"/home/test/.local/share/Steam"
		"label"		""
		"apps" { "228980" "1" }
	}
	"1"
	{
		"path"		"/mnt/Test \"Games\"/SteamLibrary"
	}
})";
    EXPECT_EQ(ParseSteamLibraryFolders(current),
              (std::vector<fs::path>{"/home/test/.local/share/Steam",
                                     "/mnt/Test \"Games\"/SteamLibrary"}));
    const std::string older = R"("LibraryFolders"
{
	"TimeNextStatsReport"		"1234"
	"1"		"/media/library"
})";
    EXPECT_EQ(ParseSteamLibraryFolders(older), std::vector<fs::path>{"/media/library"});
    EXPECT_TRUE(ParseSteamLibraryFolders("\"unterminated").empty());
}

TEST(LinuxSaveFolder, LooksInWineThenProtonPrefixesThenHome) {
    const fs::path home = fs::path(testing::TempDir()) / "save_folder_home";
    const fs::path library = fs::path(testing::TempDir()) / "save_folder_library";
    fs::remove_all(home);
    fs::remove_all(library);
    const fs::path inside =
        "pfx/drive_c/users/steamuser/AppData/Local/Aurogon Games/GuJian/SaveData";
    const fs::path steam = home / ".local/share/Steam";
    fs::create_directories(steam / "steamapps/compatdata/100");
    fs::create_directories(library / "steamapps/compatdata/200" / inside);
    test::WriteTestFile(steam / "steamapps/libraryfolders.vdf",
                        "\"libraryfolders\" { \"0\" { \"path\" \"" + steam.string() +
                            "\" } \"1\" { \"path\" \"" + library.string() + "\" } }");

    // Nothing exists yet except the Proton prefix in the second library.
    const std::vector<fs::path> libraries = FindSteamLibraries(home);
    ASSERT_EQ(libraries.size(), 2u);
    const std::vector<fs::path> candidates = SaveFolderCandidates(home, "player", libraries);
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0],
              home / ".wine/drive_c/users/player/AppData/Local/Aurogon Games/GuJian/SaveData");
    EXPECT_EQ(candidates[1], fs::weakly_canonical(steam) / "steamapps/compatdata/100" / inside);
    EXPECT_EQ(FindLinuxSaveFolder(home, "player"),
              fs::weakly_canonical(library) / "steamapps/compatdata/200" / inside);

    // The default Wine prefix comes first.
    fs::create_directories(candidates[0]);
    EXPECT_EQ(FindLinuxSaveFolder(home, "player"), candidates[0]);
    // With no prefix at all, the home folder.
    EXPECT_EQ(FindLinuxSaveFolder(library / "nothing", "player"), library / "nothing");
}

TEST(LinuxSaveFolder, ALibraryListThatCannotBeReadIsPassedOver) {
    // A folder, a FIFO and a link to nowhere where the list is expected: the search goes on
    // without it (a stream read that throws would end the program at the file dialog).
    const fs::path home = fs::path(testing::TempDir()) / "save_folder_unreadable";
    fs::remove_all(home);
    const fs::path steam = home / ".local/share/Steam";
    fs::create_directories(steam / "steamapps/libraryfolders.vdf");
    fs::create_directories(steam / "config");
    ASSERT_EQ(mkfifo((steam / "config/libraryfolders.vdf").c_str(), 0600), 0);
    fs::create_directories(home / ".steam");
    fs::create_directory_symlink(home / "nowhere", home / ".steam/steam");
    EXPECT_EQ(FindSteamLibraries(home), std::vector<fs::path>{fs::weakly_canonical(steam)});
    EXPECT_EQ(FindLinuxSaveFolder(home, "player"), home);
}

#endif

}  // namespace
}  // namespace tw
