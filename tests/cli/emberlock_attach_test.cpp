/*
 * Runs the attach command inside the test process and checks its exit code, its JSON and its error
 * text. The successful case saves a simulated game as an image file, attaches to that file and
 * compares the output with the addresses the simulator expects. The other cases cover wrong
 * arguments, unreadable or invalid images, no running game, a process that is another program and
 * a process that does not exist. The fixture only names a temporary image path and removes it
 * afterwards; a test that needs the file writes it itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli/emberlock/commands.hpp"
#include "platform/image/memory_image_file.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/cli/emberlock_command.hpp"

namespace tw {
namespace {

using test::CommandResult;

// The arguments are views and own no text. Callers pass temporaries such as m_file.string(), which
// live until the full call expression ends, so the views stay valid while RunAttach works but must
// not be kept longer.
CommandResult RunAttachWith(std::vector<std::string_view> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = emberlock::RunAttach(arguments, out, err);
    return {code, out.str(), err.str()};
}

// Collects the names in the order in which they appear, those of nested objects included. A name
// counts only when its closing quote is directly followed by a colon, so {"a":1,"b":"c"} gives a
// and b but not c.
std::vector<std::string> Keys(const std::string& json) {
    std::vector<std::string> keys;
    const std::regex key("\"([A-Za-z0-9]+)\":");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), key);
         it != std::sregex_iterator(); ++it) {
        keys.push_back((*it)[1]);
    }
    return keys;
}

// Builds the member as the compact JSON prints it, with no spaces and the number in decimal:
// Field("a", 16) gives "a":16.
std::string Field(const std::string& name, std::int64_t value) {
    return "\"" + name + "\":" + std::to_string(value);
}

class EmberlockAttachTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from sharing one file.
        m_file = std::filesystem::temp_directory_path() /
                 ("tallowin-attach-" + std::to_string(::getpid()) + ".gj2img");
    }
    // Removing a path that does not exist is no error, so tests that never write the image need no
    // special case.
    void TearDown() override { std::filesystem::remove(m_file); }
    std::filesystem::path m_file;
};

TEST_F(EmberlockAttachTest, PrintsTheAttachmentOfAnImageAsOneJsonObject) {
    const SimulatedGame game = BuildSimulatedGame();
    ASSERT_TRUE(SaveMemoryImage(m_file, game.image));
    const CommandResult result = RunAttachWith({"--image", m_file.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string& json = result.out;
    // The whole list is compared, so a missing, added or reordered key fails the test.
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"processId",
                                                    "attachMarker",
                                                    "gameModuleBase",
                                                    "versionTextAddress",
                                                    "versionText",
                                                    "status",
                                                    "collectionsBlockAddress",
                                                    "entryListPointerAddress",
                                                    "letterListPointerAddress",
                                                    "mazeRatingMapPointerAddress",
                                                    "achievementPointerAddress",
                                                    "mirrorFlowerListPointerAddress",
                                                    "cookingPointerAddress",
                                                    "compendiumPointerAddress",
                                                    "scenePointerAddress",
                                                    "battlePointerAddress",
                                                    "clockPointerAddress",
                                                    "homePointerAddress",
                                                    "flightCounterAddress",
                                                    "partyPointerAddress",
                                                    "starPointerAddress",
                                                    "equipmentTable",
                                                    "skillTable",
                                                    "growthTable",
                                                    "cookingLevelTable",
                                                    "levelUpTables",
                                                    "growthTimeConstantAddress",
                                                    "scan4Result",
                                                    "walkFrequencyAddress",
                                                    "scratchArea",
                                                    "equipmentRegions"}));
    const SimulatedAttachAddresses& e = game.expected;
    // The process id and marker come from the image and not from a live process, so they are the
    // same on every run.
    EXPECT_TRUE(json.starts_with("{\"processId\":4242,\"attachMarker\":\"GuJian2.exe\","));
    EXPECT_TRUE(json.ends_with("}\n"));
    EXPECT_NE(json.find(Field("gameModuleBase", e.gameModuleBase)), std::string::npos);
    EXPECT_NE(json.find(Field("partyPointerAddress", e.partyPointerAddress)), std::string::npos);
    EXPECT_NE(json.find("\"versionText\":\"GuJian2 v1.5.0.0 (build:26534)\""), std::string::npos);
    EXPECT_NE(json.find("\"status\":\"古剑奇谭贰：永夜初晗凝碧天，已经运行\""), std::string::npos);
    std::string levelUp = "\"levelUpTables\":[";
    for (std::size_t k = 0; k < 5; ++k) {
        // The comma goes before every element but the first, which gives [a,b,c,d,e] without a
        // trailing comma.
        levelUp += (k ? "," : "") + std::to_string(e.levelUpTables[k]);
    }
    EXPECT_NE(json.find(levelUp + "]"), std::string::npos) << json;
    std::string regions = "\"equipmentRegions\":[";
    for (std::size_t k = 0; k < 6; ++k) {
        // The six regions lie 0x9A38 bytes apart, starting 0x3F90 into the scratch area: region 0
        // is at +0x3F90, region 1 at +0xD9C8.
        regions += (k ? "," : "") + std::to_string(e.scratchArea + 0x3F90 + k * 0x9A38);
    }
    // The closing "]}" also pins equipmentRegions as the last member of the object.
    EXPECT_NE(json.find(regions + "]}"), std::string::npos) << json;
}

TEST_F(EmberlockAttachTest, RefusesWrongArgumentsAndUnreadableFiles) {
    // Text that is no number, the process id 0 and an option without its value all count as usage
    // errors.
    EXPECT_EQ(RunAttachWith({"--pid", "abc"}).exitCode, emberlock::kExitUsage);
    EXPECT_EQ(RunAttachWith({"--pid", "0"}).exitCode, emberlock::kExitUsage);
    EXPECT_EQ(RunAttachWith({"--image"}).exitCode, emberlock::kExitUsage);
    // The fixture has only chosen the name so far, so no file exists at this path yet.
    const CommandResult missing = RunAttachWith({"--image", m_file.string()});
    EXPECT_EQ(missing.exitCode, emberlock::kExitUsage);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
#ifndef _WIN32
    // Nothing that is no regular file is read: a device would never end, a FIFO never open.
    const std::filesystem::path fifo = m_file.string() + ".fifo";
    // mkfifo fails when the name already exists, so a FIFO left by an earlier run with the same
    // process id is removed first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/zero"), fifo.string()}) {
        const CommandResult device = RunAttachWith({"--image", path});
        EXPECT_EQ(device.exitCode, emberlock::kExitUsage) << path;
        EXPECT_NE(device.err.find("not a regular file"), std::string::npos) << device.err;
    }
    std::filesystem::remove(fifo);
#endif
    {
        // The block closes the stream before the command runs; until then the text might still sit
        // in the stream's buffer and the file look empty.
        std::ofstream junk(m_file, std::ios::binary);
        junk << "not an image";
    }
    const CommandResult invalid = RunAttachWith({"--image", m_file.string()});
    // A file that can be read but holds no valid image gives kExitFailed, unlike the usage code
    // for a path that cannot be read.
    EXPECT_EQ(invalid.exitCode, emberlock::kExitFailed);
    EXPECT_NE(invalid.err.find("cannot load"), std::string::npos);
}

TEST_F(EmberlockAttachTest, WithoutARunningGameExits4) {
#ifdef _WIN32
    // No game window: the demo's tests run alone.
    const CommandResult result = RunAttachWith({});
#else
    // Without a display no window is listed, so no game can be found whatever runs.
    const char* display = std::getenv("DISPLAY");
    // The value is copied because the pointer from getenv may no longer be valid once the variable
    // is unset. The null check further down keeps an unset variable apart from an empty one, so
    // the environment is restored as it was for later tests.
    const std::string saved = display ? display : "";
    ::unsetenv("DISPLAY");
    const CommandResult result = RunAttachWith({});
    if (display != nullptr) {
        ::setenv("DISPLAY", saved.c_str(), 1);
    }
#endif
    EXPECT_EQ(result.exitCode, emberlock::kExitNotRunning);
    EXPECT_TRUE(result.out.empty());
    EXPECT_NE(result.err.find("not running"), std::string::npos);
}

#ifndef _WIN32
TEST_F(EmberlockAttachTest, AProcessThatIsNotTheGameExits4) {
    // The child gives the command a live process that is not the game. The command may look at it
    // before execlp has taken effect, when it is still a copy of this test, but that is not the
    // game either.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const CommandResult result = RunAttachWith({"--pid", std::to_string(child)});
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child is killed and reaped before the checks, so no sleep process or zombie outlives the
    // test whatever they find.
    EXPECT_EQ(result.exitCode, emberlock::kExitNotRunning) << result.err;
    EXPECT_TRUE(result.out.empty());
    EXPECT_NE(result.err.find("is not 古剑奇谭贰"), std::string::npos) << result.err;
}
#endif

TEST_F(EmberlockAttachTest, ANonexistentProcessCannotBeRead) {
    // Process ids stop well below this on Linux (pid_max is at most 2^22).
    const CommandResult result = RunAttachWith({"--pid", "2000000000"});
    // A process that does not exist has its own exit code, distinct from the one for a live
    // process that is not the game.
    EXPECT_EQ(result.exitCode, emberlock::kExitCannotRead);
    EXPECT_NE(result.err.find("there is no process 2000000000"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace tw
