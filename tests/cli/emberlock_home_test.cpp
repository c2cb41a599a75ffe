// emberlock show home, the home.* steps and the home-time lock on a memory image of the
// simulated game.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "cli/emberlock/commands.hpp"
#include "platform/image/memory_image_file.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/cli/emberlock_image_test.hpp"

namespace tw {
namespace {

using Json = nlohmann::json;

using test::CommandResult;

// Tests the home commands: what show prints, which addresses the steps write, and how the time
// lock treats running timers. Do runs the steps on the fixture's image without writing a new one,
// so the checks rest on the writes it reports, which Written turns into one address list per step.
// Those lists are compared with the record addresses of m_game. Bad positions end in a usage
// error, while a monster that is already placed gives only a notice.
class EmberlockHomeTest : public test::EmberlockImageTest {
  protected:
    CommandResult Do(const std::string& steps) {
        return Call(emberlock::RunDo, {"--image", m_image, Steps(steps)});
    }
    // The addresses a `do` run wrote, step by step.
    static std::vector<std::vector<std::uint32_t>> Written(const CommandResult& result) {
        std::vector<std::vector<std::uint32_t>> steps;
        // Named because a range loop over a member of a temporary document would read it after its
        // destruction.
        const Json json = Json::parse(result.out);
        for (const Json& step : json["steps"]) {
            // The list is added before its writes are read, so a step that wrote nothing keeps its
            // place as an empty list.
            steps.emplace_back();
            for (const Json& write : step["writes"]) {
                steps.back().push_back(write["address"].get<std::uint32_t>());
            }
        }
        return steps;
    }
};

TEST_F(EmberlockHomeTest, ShowsEveryActivityPlotGrowthRowAndPlacedMonster) {
    const CommandResult result =
        test::RunEmberlock(emberlock::RunShow, {"--image", m_image, "home"});
    ASSERT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    const Json home = Json::parse(result.out)["home"];
    ASSERT_EQ(home["activities"].size(), 7u);
    // Times are given as hours, minutes and seconds, so [1,2,3] is 3723 seconds.
    EXPECT_EQ(home["activities"][1], Json::parse(R"({"position":1,"name":"房屋建设","found":true,
        "entries":[{"id":10001,"name":"图纸客厅","time":[1,2,3]},
                   {"id":10016,"name":"图纸石室客厅","time":[0,10,0]}]})"));
    EXPECT_EQ(home["activities"][0]["entries"], Json::array());
    // The raw string needs the delimiter j because the name ends in a bracket followed by a quote,
    // which would close a plain raw string early.
    EXPECT_EQ(home["activities"][4]["entries"][1],
              Json::parse(R"j({"id":2001,"name":"鸡窝(尽头)","time":[0,25,0]})j"));
    ASSERT_EQ(home["plots"].size(), 5u);
    EXPECT_EQ(home["plots"][3]["name"], "地块4");
    EXPECT_EQ(home["plots"][0]["entries"][1],
              Json::parse(R"({"id":11201,"name":"萝卜种子","time":[0,0,0]})"));
    EXPECT_EQ(home["growth"].size(), 17u);
    EXPECT_EQ(home["monsters"],
              Json::parse(R"([{"id":500,"name":"小熊"},{"id":44444,"name":"魔偶"}])"));
    EXPECT_EQ(home["timeLock"], false);
}

TEST_F(EmberlockHomeTest, StepsReplaceBlueprintsAndSeedsAndEditTimes) {
    const SimulatedRecords& r = m_game.records;
    // Rows count from 1 while plots, activities and choices count from 0: row 2 is
    // buildingEntries[1], and plot 1 with row 1 is crops[1][0].
    const CommandResult result = Do(R"([
        {"op":"home.choose_blueprint","row":2,"choice":5},
        {"op":"home.choose_seed","plot":1,"row":1,"choice":0},
        {"op":"home.edit_time","activity":2,"row":1,"hours":"0","minutes":"0","seconds":"0"},
        {"op":"home.show","view":1,"activity":4},
        {"op":"home.set_all","view":0,"activity":5,"scope":1,"value":"60"}])");
    ASSERT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    const Json steps = Json::parse(result.out)["steps"];
    EXPECT_EQ(steps[0]["writes"][0]["value"], 10006);
    EXPECT_EQ(steps[1]["writes"][0]["value"], 11200);
    // A time of zero hours, minutes and seconds is stored as 1.0 second, not as 0.
    EXPECT_EQ(steps[2]["writes"][0]["value"], 1.0);
    // The empty list belongs to home.show, which writes nothing. The last step reaches the first
    // two aquaculture records and leaves the third alone.
    EXPECT_EQ(Written(result),
              (std::vector<std::vector<std::uint32_t>>{
                  {r.buildingEntries[1]},
                  {r.crops[1][0]},
                  {r.kitchenRecord + 0x0C},
                  {},
                  {r.aquacultureRecords[0] + 0x10, r.aquacultureRecords[1] + 0x10}}));
}

TEST_F(EmberlockHomeTest, AMonsterAlreadyPlacedIsRefusedWithANotice) {
    const CommandResult result = Do(R"([{"op":"home.replace_monster","row":2,"monster":1},
                                        {"op":"home.pick_monster","row":1}])");
    ASSERT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    // Both steps stay listed with no writes, which shows that the refusal did not stop the run.
    EXPECT_EQ(Written(result), (std::vector<std::vector<std::uint32_t>>{{}, {}}));
    // The notice goes to the error stream, so the JSON on the output stream can still be parsed.
    EXPECT_NE(result.err.find("这个怪物已经摆放在家园中了"), std::string::npos);
}

// Several cases sit one past the end: blueprint row 3 where two buildings are listed, plot 5 where
// plots run from 0 to 4, and monster row 3 where two are placed. Activity 0 has no entries, so
// even its row 1 is refused.
TEST_F(EmberlockHomeTest, StepsOutsideTheGridOrListsAreRefused) {
    for (
        const std::string steps :
        {R"([{"op":"home.choose_blueprint","row":3,"choice":0}])",
         R"([{"op":"home.choose_blueprint","row":1,"choice":22}])",
         R"([{"op":"home.choose_seed","plot":5,"row":1,"choice":0}])",
         R"([{"op":"home.edit_time","activity":0,"row":1,"hours":"0","minutes":"0","seconds":"1"}])",
         R"([{"op":"home.set_all","scope":2}])",
         R"([{"op":"home.replace_monster","row":1,"monster":0}])",
         R"([{"op":"home.pick_monster","row":3}])"}) {
        EXPECT_EQ(Do(steps).exitCode, emberlock::kExitUsage) << steps;
    }
}

TEST_F(EmberlockHomeTest, TheTimeLockLowersEveryRunningTimerOnce) {
    const CommandResult result = test::RunEmberlock(
        emberlock::RunLock,
        {"home-time", "--image", m_image, "--target", "60", "--ticks", "2", "--interval", "1"});
    ASSERT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    std::vector<std::uint32_t> addresses;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        const Json write = Json::parse(line);
        // Whatever a timer held before, the lock writes the target itself, 60 seconds.
        EXPECT_EQ(write["value"], 60.0);
        addresses.push_back(write["address"].get<std::uint32_t>());
    }
    // The kitchen is lowered; the 45 s coop stays; the second tick writes nothing new.
    const SimulatedRecords& r = m_game.records;
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), r.kitchenRecord + 0x0C),
              addresses.end());
    EXPECT_EQ(std::find(addresses.begin(), addresses.end(), r.aquacultureRecords[2] + 0x10),
              addresses.end());
    // A set drops duplicates, so equal sizes prove that no address was written twice over the two
    // ticks.
    EXPECT_EQ(std::set<std::uint32_t>(addresses.begin(), addresses.end()).size(), addresses.size());
    // A target of 0 is refused by the lock, whereas the edit step above accepts a zero time and
    // stores 1.0.
    EXPECT_EQ(
        test::RunEmberlock(emberlock::RunLock, {"home-time", "--image", m_image, "--target", "0"})
            .exitCode,
        emberlock::kExitUsage);
}

}  // namespace
}  // namespace tw
