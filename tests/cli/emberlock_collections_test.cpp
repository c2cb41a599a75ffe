// emberlock show collections and the collections.* steps on a memory image of the simulated
// game.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "cli/emberlock/commands.hpp"
#include "platform/image/memory_image_file.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/cli/emberlock_image_test.hpp"

namespace tw {
namespace {

using Json = nlohmann::json;

using test::CommandResult;

// Covers the collection lists, achievements and compendium through the show and do commands, run
// on the image saved by the base fixture. Reported writes are checked against the record addresses
// of m_game, and a second show on the written image confirms the resulting state. Steps in one run
// share state: an achievement is read before it is edited, and compendium rows are added before
// one is removed. Requests that name something nonexistent end in a usage error, whereas steps
// that merely find no record succeed without writing.
class EmberlockCollectionsTest : public test::EmberlockImageTest {};

TEST_F(EmberlockCollectionsTest, ShowsEveryCollection) {
    const CommandResult result = Call(emberlock::RunShow, {"--image", m_image, "collections"});
    ASSERT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    const Json json = Json::parse(result.out)["collections"];
    EXPECT_EQ(json["letters"]["entries"][0],
              Json::parse(R"({"id":101,"name":"求帮助","ticked":true})"));
    // An id without a known name is shown as a placeholder that ends in the id, here 103.
    EXPECT_EQ(json["letters"]["entries"][2]["name"], "未知书信=103");
    EXPECT_EQ(json["chivalry"]["counter"], 3);
    EXPECT_EQ(json["chivalry"]["entries"][1]["name"], "测试侠义二");
    EXPECT_EQ(json["entries"]["entries"].size(), 2u);
    EXPECT_EQ(json["mirror_flowers"]["entries"][16]["name"], "厌火石柱");
    EXPECT_EQ(json["achievements"]["totalScore"], 10);
    const Json second = json["achievements"]["records"][1];
    // Record numbers count from 1, so index 1 of the array carries record 2.
    EXPECT_EQ(second["record"], 2);
    EXPECT_EQ(second["code"], 689);
    EXPECT_EQ(second["name"], "测试成就689");
    EXPECT_EQ(second["category"], 4);
    EXPECT_EQ(second["maximumCount"], 3);
    EXPECT_EQ(json["compendium"][1],
              Json::parse(R"({"id":44444,"name":"魔偶","category":6,"state":10,"captured":0,)"
                          R"("defeated":1})"));
}

TEST_F(EmberlockCollectionsTest, StepsWriteTheCollectionsAndShowReadsThemBack) {
    const std::string out = (m_folder / "after.gj2img").string();
    // The read step has to come before achievement_choose, which names no achievement itself. With
    // filter 5 the choice lands on the second record, the one that show lists under category 4.
    const CommandResult result =
        Call(emberlock::RunDo, {"--image", m_image, "--write-image", out,
                                Steps(R"([{"op":"collections.bulk","list":"letters","item":3},
                   {"op":"collections.toggle","list":"entries","position":1,"ticked":1},
                   {"op":"collections.chivalry_counter","text":"8"},
                   {"op":"collections.achievements_read","filter":5},
                   {"op":"collections.achievement_choose","field":"achieved","position":1},
                   {"op":"collections.compendium_add","category":0,"positions":[0,1],
                    "capture":"4","defeat":"6"},
                   {"op":"collections.compendium_bulk","item":6},
                   {"op":"collections.compendium_activate","rows":[0]}])")});
    ASSERT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    const Json steps = Json::parse(result.out)["steps"];
    // The bulk item writes one flag for each of the three letters, so index 2 is the third
    // letter's record.
    ASSERT_EQ(steps[0]["writes"].size(), 3u);
    EXPECT_EQ(steps[0]["writes"][2]["address"], m_game.records.letterRecords[2] + 0x0A);
    // The flag is compared as the text of its byte, 01, and not as a number.
    EXPECT_EQ(steps[0]["writes"][2]["value"], "01");
    EXPECT_EQ(steps[1]["writes"].size(), 1u);
    EXPECT_EQ(steps[4]["writes"][0]["address"], m_game.records.achievementRecords[1] + 0x28);
    // A bulk item with nothing to change is still a successful step; it reports an empty list.
    EXPECT_TRUE(steps[6]["writes"].empty());

    const CommandResult shown = Call(emberlock::RunShow, {"--image", out, "collections"});
    ASSERT_EQ(shown.exitCode, emberlock::kExitOk) << shown.err;
    const Json json = Json::parse(shown.out)["collections"];
    EXPECT_EQ(json["entries"]["entries"][1]["ticked"], true);
    EXPECT_EQ(json["chivalry"]["counter"], 8);
    // Position 1 of the choice for this field is stored as 1.
    EXPECT_EQ(json["achievements"]["records"][1]["achieved"], 1);
    // Copied into the region with the two added records; the first row then deleted.
    const Json compendium = json["compendium"];
    // Two records at the start plus two added minus one deleted leaves three. The former second
    // record, 44444, therefore moves to index 0 and the first added one, 500, follows it.
    ASSERT_EQ(compendium.size(), 3u);
    EXPECT_EQ(compendium[0]["id"], 44444);
    EXPECT_EQ(compendium[1], Json::parse(R"({"id":500,"name":"小熊","category":0,"state":1,)"
                                         R"("captured":4,"defeated":6})"));
}

TEST_F(EmberlockCollectionsTest, RefusesListsItemsAndPositionsThatDoNotExist) {
    // The cases cover an unknown list, values and fields that a step does not accept, positions
    // beyond a list and a negative row. Each pass overwrites the same steps file, so the cases do
    // not depend on each other.
    for (const char* steps : {
             R"([{"op":"collections.read","list":"books"}])",
             R"([{"op":"collections.bulk","list":"chivalry","item":2}])",
             R"([{"op":"collections.toggle","list":"letters","ticked":2}])",
             R"([{"op":"collections.achievement_edit","field":"name","text":"1"}])",
             R"([{"op":"collections.achievement_choose","field":"category","position":5}])",
             R"([{"op":"collections.compendium_add","category":4,"positions":[1]}])",
             R"([{"op":"collections.compendium_activate","rows":[-1]}])",
         }) {
        const CommandResult result = Call(emberlock::RunDo, {"--image", m_image, Steps(steps)});
        // The steps are streamed into the message because the loop would otherwise not tell which
        // case failed.
        EXPECT_EQ(result.exitCode, emberlock::kExitUsage) << steps;
    }
}

TEST_F(EmberlockCollectionsTest, AnEmptyCompendiumHasNoRecordToWrite) {
    const CommandResult result =
        Call(emberlock::RunDo,
             {"--image", m_image, Steps(R"([{"op":"collections.compendium_bulk","item":1},
                        {"op":"collections.compendium_state","item":0},
                        {"op":"collections.compendium_counts","capture":"3"}])")});
    // Having no record to act on is not a usage error: the run ends normally and the last two
    // steps just report no writes.
    ASSERT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    const Json steps = Json::parse(result.out)["steps"];
    // One write is enough for the bulk step, however many records the list held; the two steps
    // after it then have nothing to change.
    EXPECT_EQ(steps[0]["writes"].size(), 1u);
    EXPECT_TRUE(steps[1]["writes"].empty());
    EXPECT_TRUE(steps[2]["writes"].empty());
}

}  // namespace
}  // namespace tw
