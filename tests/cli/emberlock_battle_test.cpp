// emberlock show battle / maze, the battle.* and maze.* steps and the battle locks, on a
// simulated game's image.

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/emberlock/commands.hpp"
#include "memory_editor/core/battle/battle_record.hpp"
#include "platform/image/memory_image_file.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/cli/emberlock_command.hpp"

namespace tw {
namespace {

using Json = nlohmann::json;

using test::CommandResult;

using Run = int (*)(std::span<const std::string_view>, std::ostream&, std::ostream&);

// Exercises the battle and maze commands on an image that the fixture builds from a simulated
// game. A test calls Show or Do, which put the image path before their own arguments and hand them
// to RunWith; it runs the command in this process and returns its exit code and both streams.
// Arguments travel as views, so their strings must outlive the call. Expected addresses come from
// the records of the game that was last saved. Do leaves its result in a separate image, which has
// to replace the main one before Show can see the edits.
CommandResult RunWith(Run run, std::vector<std::string_view> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = run(arguments, out, err);
    return {code, out.str(), err.str()};
}

// The file names carry the process id, so test processes running at the same time do not overwrite
// each other's files in the shared temporary folder.
class EmberlockBattleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string stem = "tallowin-battle-" + std::to_string(::getpid());
        m_image = std::filesystem::temp_directory_path() / (stem + ".gj2img");
        m_steps = std::filesystem::temp_directory_path() / (stem + ".json");
        m_written = std::filesystem::temp_directory_path() / (stem + "-out.gj2img");
        Save({});
    }
    void TearDown() override {
        std::filesystem::remove(m_image);
        // Removing a file that does not exist is no error, so tests that never wrote steps or an
        // output image tear down the same way.
        std::filesystem::remove(m_steps);
        std::filesystem::remove(m_written);
    }
    // Replaces the game and its file together, so the addresses in game.records keep matching the
    // image on disk. It returns void because ASSERT_TRUE needs a function without a return value.
    void Save(const SimulatorOptions& options) {
        game = BuildSimulatedGame(options);
        ASSERT_TRUE(SaveMemoryImage(m_image, game.image));
    }
    Json Show(std::vector<std::string_view> arguments) {
        // Kept in a named string because the argument list holds only views; a view of the
        // temporary that string() returns would dangle.
        const std::string image = m_image.string();
        std::vector<std::string_view> all{"--image", image};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const CommandResult result = RunWith(emberlock::RunShow, all);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return Json::parse(result.out);
    }
    CommandResult Do(const std::string& steps, bool writeImage = false) {
        // The temporary stream is closed at the end of this statement, so the steps are fully on
        // disk before RunDo opens them. Opening it also truncates the file, which lets a test call
        // Do repeatedly.
        std::ofstream(m_steps) << steps;
        const std::string image = m_image.string();
        const std::string written = m_written.string();
        const std::string stepsFile = m_steps.string();
        std::vector<std::string_view> arguments{"--image", image};
        if (writeImage) {
            arguments.insert(arguments.end(), {"--write-image", written});
        }
        arguments.push_back(stepsFile);
        return RunWith(emberlock::RunDo, arguments);
    }

    SimulatedGame game;
    std::filesystem::path m_image;
    std::filesystem::path m_steps;
    std::filesystem::path m_written;
};

TEST_F(EmberlockBattleTest, ShowBattlePrintsBothSidesRatingChallengesAndLoot) {
    const Json battle = Show({"battle"})["battle"];
    EXPECT_TRUE(battle["inBattle"].get<bool>());
    ASSERT_EQ(battle["our"].size(), 4u);
    const Json& first = battle["our"][0];
    EXPECT_EQ(first["id"], 101);
    EXPECT_EQ(first["name"], "乐无异");
    EXPECT_EQ(battle["our"][3]["combo"], 9);
    ASSERT_EQ(first["attributes"].size(), 135u);
    // The number kind is checked on its own because JSON equality treats 5 and 5.0 as equal, so a
    // value check would not notice a wrong type.
    EXPECT_TRUE(first["attributes"][0].is_number_integer());
    EXPECT_TRUE(first["attributes"][16].is_number_float());  // attribute 17
    EXPECT_EQ(first["attributes"][10], 764);
    ASSERT_EQ(battle["enemy"].size(), 2u);
    EXPECT_EQ(battle["enemy"][1]["name"], "魔偶");
    // The combo count appears for our fighters, as checked above, but not for this enemy.
    EXPECT_FALSE(battle["enemy"][0].contains("combo"));
    ASSERT_EQ(battle["rating"].size(), 14u);
    EXPECT_EQ(battle["rating"][2].get<double>(), 42.5);
    EXPECT_EQ(battle["rating"][0], 350);
    EXPECT_EQ(battle["challenges"], Json::parse(R"([{"id":101,"name":"初出茅庐"}])"));
    EXPECT_EQ(battle["loot"], Json::parse(R"([{"id":1000,"name":"飞镖","count":3},
                                               {"id":8408,"name":"固元四","count":1}])"));
}

TEST_F(EmberlockBattleTest, ShowBattleNamesFollowTheDisplaySettings) {
    const Json battle = Show({"--categories", "--traditional", "battle"})["battle"];
    EXPECT_EQ(battle["enemy"][0]["name"], "【獸】小熊");
    // Without the two options the same item prints as 飞镖; with them it gains its category in front
    // and changes to traditional characters.
    EXPECT_EQ(battle["loot"][0]["name"], "【攻擊】飛鏢");
}

TEST_F(EmberlockBattleTest, OutsideABattleOnlyTheFlagIsShown) {
    Save({.inBattle = false});
    // Comparing the whole document also proves that no empty fighter, rating or loot lists are
    // printed.
    EXPECT_EQ(Show({"battle"}), Json::parse(R"({"battle":{"inBattle":false}})"));
}

TEST_F(EmberlockBattleTest, ShowMazeListsEveryMazeWithItsEightRows) {
    const Json maze = Show({"maze"})["maze"];
    ASSERT_EQ(maze.size(), 2u);
    EXPECT_EQ(maze[1]["name"], "测试迷宫二");
    ASSERT_EQ(maze[1]["cells"].size(), 8u);
    // Index 1 is row 2 of the second maze; the next test overwrites its third value, 4, with 44.
    EXPECT_EQ(maze[1]["cells"][1], Json::parse("[9, 2, 4]"));
}

TEST_F(EmberlockBattleTest, StepsWriteCellsMazesAndBulkValues) {
    // Views, fighters and mazes count from 0, while rows and columns count from 1. A value may be
    // a number or a string: both forms are used here and both run.
    const CommandResult result = Do(R"([
        {"op": "battle.write_cell", "view": 1, "fighter": 1, "row": 1, "text": "5"},
        {"op": "battle.bulk_set", "view": 2, "item": 0, "value": 3},
        {"op": "maze.write_cell", "maze": 1, "row": 2, "column": 3, "text": "44"},
        {"op": "maze.set_column", "maze": 0, "item": 0, "value": "7"},
        {"op": "battle.lock_tick", "lock": 7, "target": "50"}
    ])",
                                    /*writeImage=*/true);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Json steps = Json::parse(result.out)["steps"];
    const Address enemy = game.records.enemyCombatants[1];
    EXPECT_EQ(steps[0]["writes"],
              Json::parse(R"([{"address":)" + std::to_string(AttributeAddress(enemy, 1)) +
                          R"(,"type":"int32","value":5,"ok":true}])"));
    // The bulk step reaches each of the 14 rating rows, one write per row.
    EXPECT_EQ(steps[1]["writes"].size(), 14u);
    const Address maze = game.records.mazeRatingRecords[1];
    // The cells start at 0x10, with three 4-byte values to a row. Row 2 adds (2 - 1) * 12 and
    // column 3 adds (3 - 1) * 4, so the write lands 16 + 12 + 8 = 36 bytes into the record.
    EXPECT_EQ(steps[2]["writes"][0]["address"], maze + 0x10 + 12 + 8);
    EXPECT_EQ(steps[3]["writes"].size(), 8u);
    // Enemy levels 45 and 70: only the first is below 50.
    EXPECT_EQ(steps[4]["writes"].size(), 1u);

    // Show reads m_image, so the written image has to take its place first. Both lie in the same
    // folder, and the rename replaces the old file.
    std::filesystem::rename(m_written, m_image);
    const Json shown = Show({"battle", "maze"});
    EXPECT_EQ(shown["battle"]["enemy"][1]["attributes"][0], 5);
    // The float row took the integer 3's bits.
    EXPECT_EQ(static_cast<float>(shown["battle"]["rating"][2].get<double>()),
              std::bit_cast<float>(std::int32_t{3}));
    EXPECT_EQ(shown["maze"][1]["cells"][1][2], 44);
    EXPECT_EQ(shown["maze"][0]["cells"][7][0], 7);
}

TEST_F(EmberlockBattleTest, AddStepsAppendCandidatesByIdAndCount) {
    const CommandResult result = Do(R"([
        {"op": "battle.add_selected", "view": 4, "selected": [689], "count": "1"},
        {"op": "battle.add_all", "view": 5, "count": 7}
    ])");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Json steps = Json::parse(result.out)["steps"];
    // Relocation of the single challenge (one copy, two fields), then 689 and the end field.
    EXPECT_EQ(steps[0]["writes"].size(), 5u);
    // The three relocation writes take indexes 0 to 2, so the new id is at 3 and the end field at
    // 4.
    EXPECT_EQ(steps[0]["writes"][3]["value"], 689);
    // Two loot items already fill the list of the two candidates: relocated, nothing added.
    EXPECT_EQ(steps[1]["writes"].size(), 8u);
}

TEST_F(EmberlockBattleTest, StepsThatCannotRunAreRefused) {
    struct Case {
        const char* steps;
        const char* message;
    };
    // Limits are probed one past the end: fighter 4 of 4 and maze 2 of 2 because those count from
    // 0, row 15 of 14 because rows count from 1.
    const Case cases[] = {
        {R"([{"op": "battle.write_cell", "view": 0, "fighter": 4, "row": 1, "text": "1"}])",
         "fighter 4: the selector holds 4 fighters"},
        {R"([{"op": "battle.write_cell", "view": 2, "fighter": 0, "row": 1, "text": "1"}])",
         "only views 0 and 1 take a fighter"},
        {R"([{"op": "battle.write_cell", "view": 2, "row": 15, "text": "1"}])",
         "row 15: the grid has 14 rows"},
        {R"([{"op": "battle.lock_tick", "lock": 5, "target": "1"}])", "locks 4-6 take no target"},
        {R"([{"op": "battle.add_selected", "view": 4, "selected": [7], "count": "1"}])",
         "id 7 is not in the candidate list"},
        {R"([{"op": "maze.write_cell", "maze": 2, "row": 1, "column": 1, "text": "1"}])",
         "maze 2: the list holds 2 mazes"},
    };
    for (const Case& c : cases) {
        const CommandResult result = Do(c.steps);
        EXPECT_EQ(result.exitCode, 2) << c.steps;
        // The message is matched too, so a step refused for some other reason does not pass.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // A step refused while running is still listed in valid JSON, with an empty list of
        // writes.
        EXPECT_EQ(Json::parse(result.out)["steps"][0]["writes"], Json::array()) << c.steps;
    }
    // The value is missing here, and the run prints no JSON at all, unlike the refusals above.
    const CommandResult unknown = Do(R"([{"op": "battle.bulk_set", "view": 0, "item": 0}])");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
}

TEST_F(EmberlockBattleTest, LockTargetsAreTheTextsOfTheLockBoxes) {
    const std::string image = m_image.string();
    const CommandResult capped = RunWith(
        emberlock::RunLock, {"battle-1", "--target", "100", "--image", image, "--ticks", "2"});
    ASSERT_EQ(capped.exitCode, 0) << capped.err;
    // Two enemies capped at 100 on the first tick; the second tick writes nothing.
    std::istringstream lines(capped.out);
    std::vector<Json> writes;
    // getline yields no empty entry after the final line end, so each string handed to the parser
    // is a whole JSON object.
    for (std::string line; std::getline(lines, line);) {
        writes.push_back(Json::parse(line));
    }
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[1]["value"], 100);

    // Lock 4 takes no target, the same rule that the battle.lock_tick step enforces above.
    const CommandResult refused =
        RunWith(emberlock::RunLock, {"battle-4", "--target", "1", "--image", image});
    EXPECT_EQ(refused.exitCode, 2);
}

}  // namespace
}  // namespace tw
