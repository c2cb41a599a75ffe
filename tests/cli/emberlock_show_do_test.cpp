// emberlock show, do and lock on a memory image of the simulated game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/emberlock/commands.hpp"
#include "platform/image/memory_image_file.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/cli/emberlock_image_test.hpp"

namespace tw {
namespace {

using test::CommandResult;

// The base fixture supplies m_image, m_folder, Call and Steps; the tests pass what Steps returns
// to RunDo as its steps argument.
class EmberlockShowDoTest : public test::EmberlockImageTest {};

TEST_F(EmberlockShowDoTest, ShowPrintsTheGroupsAsked) {
    const CommandResult result = Call(emberlock::RunShow, {"--image", m_image, "basic"});
    ASSERT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    // The whole text is compared, so the key order, the spacing and the final newline are part of
    // what is fixed here.
    EXPECT_EQ(result.out,
              "{\"basic\":{\"clock\":[1,2,5],\"money\":[123,45,67],\"maze\":[0,30,0],"
              "\"sprint\":45,\"flight\":37}}\n");
    // A group name must match exactly: "basics" is refused although it begins with a known group.
    // Naming no group at all is a usage error too.
    EXPECT_EQ(Call(emberlock::RunShow, {"--image", m_image, "basics"}).exitCode,
              emberlock::kExitUsage);
    EXPECT_EQ(Call(emberlock::RunShow, {"--image", m_image}).exitCode, emberlock::kExitUsage);
}

// Runs four steps and compares the full output. Money is one number in copper: 2 * 10000 + 45 *
// 100 + 67 = 24567. The first sprint tick raises 45 to 60; the second finds 60 and writes nothing.
// One hour gives 3600.0, to which the seconds text "0.5" adds nothing. Hours as a number and
// minutes as a text are both accepted.
TEST_F(EmberlockShowDoTest, DoListsEveryWriteAndWritesTheImage) {
    const std::string out = (m_folder / "after.gj2img").string();
    const CommandResult result =
        Call(emberlock::RunDo,
             {"--image", m_image, "--write-image", out,
              Steps(R"([{"op":"basic.write_money","gold":"2","silver":"45","copper":"67"},
                   {"op":"basic.lock_tick","lock":"sprint"},
                   {"op":"basic.lock_tick","lock":"sprint"},
                   {"op":"basic.write_time","hours":1,"minutes":"0","seconds":"0.5"}])")});
    ASSERT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    // The addresses are taken from a newly built game. This works only as long as
    // BuildSimulatedGame gives the same layout on each call as the one saved in m_image.
    const SimulatedGame game = BuildSimulatedGame();
    const std::string money = std::to_string(game.records.moneyValue);
    const std::string sprint = std::to_string(game.records.sprintValue);
    const std::string clock = std::to_string(game.records.clockValue);
    EXPECT_EQ(result.out, "{\"steps\":[{\"writes\":[{\"address\":" + money +
                              ",\"type\":\"int32\",\"value\":24567,\"ok\":true}]},"
                              "{\"writes\":[{\"address\":" +
                              sprint +
                              ",\"type\":\"int32\",\"value\":60,\"ok\":true}]},"
                              "{\"writes\":[]},"
                              "{\"writes\":[{\"address\":" +
                              clock + ",\"type\":\"float\",\"value\":3600.0,\"ok\":true}]}]}\n");
    // Shows the written image, to prove that the listed writes also reached the file.
    const CommandResult shown = Call(emberlock::RunShow, {"--image", out, "basic"});
    EXPECT_NE(shown.out.find("\"money\":[2,45,67]"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("\"sprint\":60"), std::string::npos) << shown.out;
}

// Steps are checked in two stages. Faults in the form of the list are found before the first step
// runs, so nothing is printed. A value that only the step itself can judge stops the run at that
// step, after the earlier output. Neither stage leaves an output image.
TEST_F(EmberlockShowDoTest, MalformedStepsAreRefusedBeforeAnythingRuns) {
    const std::string out = (m_folder / "never.gj2img").string();
    const struct {
        std::string json;
        std::string message;
    } cases[] = {
        {R"({"op":"basic.read"})", "is not a JSON array of steps"},
        {R"([{"op":"basic.read"},{"op":"basic.nothing"}])", "step 2 (basic.nothing) unknown op"},
        {R"([{"op":"basic.write_sprint","text":"1","txt":"2"}])", "unknown field \"txt\""},
        {R"([{"op":"basic.write_sprint"}])", "lacks the field \"text\""},
        {R"([{"op":"basic.write_sprint","text":[1]}])", "field \"text\" must be a text"},
        {R"([{"op":"basic.read"}, 5])", "step 2 is not an object"},
        {R"([{"op":"basic.read"},)", "is not a JSON array of steps"},
    };
    for (const auto& c : cases) {
        const CommandResult result =
            Call(emberlock::RunDo, {"--image", m_image, "--write-image", out, Steps(c.json)});
        EXPECT_EQ(result.exitCode, emberlock::kExitUsage) << c.json;
        // Some cases have a valid first step and a bad second one. Empty output for these shows
        // that the whole list is checked before step 1 runs.
        EXPECT_TRUE(result.out.empty()) << c.json;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.json;
    }
    // A step that cannot run stops the run; what ran before is listed, no image is written.
    const CommandResult refused = Call(
        emberlock::RunDo,
        {"--image", m_image, "--write-image", out, Steps(R"([{"op":"basic.write_sprint","text":"7"},
                                          {"op":"basic.lock_tick","lock":"speed"}])")});
    // "speed" is a text, as the field demands, so it passes the check of the form and is refused
    // only when step 2 runs. By then step 1 has written 7, which is still listed.
    EXPECT_EQ(refused.exitCode, emberlock::kExitUsage);
    EXPECT_NE(refused.out.find("\"value\":7"), std::string::npos) << refused.out;
    EXPECT_NE(refused.err.find("step 2 (basic.lock_tick): lock must be"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(EmberlockShowDoTest, LockTicksPrintEachWrite) {
    const CommandResult held =
        Call(emberlock::RunLock, {"sprint", "--image", m_image, "--ticks", "3", "--interval", "1"});
    ASSERT_EQ(held.exitCode, emberlock::kExitOk) << held.err;
    const std::string sprint = std::to_string(BuildSimulatedGame().records.sprintValue);
    // Three ticks print one line: the first writes 60, and the other two find the value already
    // there. Comparing the whole output rules out further lines.
    EXPECT_EQ(held.out,
              "{\"address\":" + sprint + ",\"type\":\"int32\",\"value\":60,\"ok\":true}\n");

    const CommandResult maze = Call(
        emberlock::RunLock, {"maze", "--image", m_image, "--target", "0:1:30", "--ticks", "1"});
    // The target is hours, minutes and seconds: 0 * 3600 + 1 * 60 + 30 = 90 seconds, written as a
    // float.
    EXPECT_NE(maze.out.find("\"type\":\"float\",\"value\":90.0"), std::string::npos) << maze.out;

    // The sprint lock takes no target, so --target is a usage error for it, unlike for maze.
    EXPECT_EQ(Call(emberlock::RunLock, {"sprint", "--image", m_image, "--target", "1"}).exitCode,
              emberlock::kExitUsage);
    const CommandResult unknown = Call(emberlock::RunLock, {"speed", "--image", m_image});
    EXPECT_EQ(unknown.exitCode, emberlock::kExitUsage);
    EXPECT_NE(unknown.err.find("locks: maze, sprint, flight"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace tw
