// emberlock show position and the position.* steps of emberlock do, on simulated images.

#include <gtest/gtest.h>

#include <unistd.h>
#include "common/text/number.hpp"
#include "memory_editor/core/session/value_text.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/emberlock/commands.hpp"
#include "platform/image/image_process_memory.hpp"
#include "platform/image/memory_image_file.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/cli/emberlock_command.hpp"

namespace tw {
namespace {

using json = nlohmann::ordered_json;

// The simulated party stands at the coordinate catalog's first row, in map "q01" (长安).
constexpr float kX = 0.201102f;
constexpr float kY = -3.31662f;
constexpr float kZ = 0.00815825f;

using test::CommandResult;

// Fixture for running show and do on files. SetUp only builds the simulated game, so a test must
// call SaveImage, with that image or a changed one, before Show or Do has a file to read. Do
// leaves its result in m_written, and a later Show of that file tells what the steps changed.
class EmberlockPositionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart. Tests within one
        // process reuse the same three paths, so TearDown has to clear them.
        const std::string stem = (std::filesystem::temp_directory_path() /
                                  ("tallowin-position-" + std::to_string(::getpid())))
                                     .string();
        m_image = stem + ".gj2img";
        m_written = stem + "-out.gj2img";
        m_steps = stem + ".json";
        m_game = BuildSimulatedGame();
    }
    void TearDown() override {
        // std::filesystem::remove returns false for a file that does not exist, so a test that
        // made no steps file or output image also ends cleanly here.
        for (const auto& file : {m_image, m_written, m_steps}) {
            std::filesystem::remove(file);
        }
    }

    // ASSERT_TRUE returns from this helper only. If saving fails, the calling test is marked
    // failed but still goes on to its next line.
    void SaveImage(const MemoryImage& image) { ASSERT_TRUE(SaveMemoryImage(m_image, image)); }

    // Puts the extra options between the image and the group name. The arguments are views, so
    // file and the texts in extra must live until RunShow returns; the callers' temporaries last
    // to the end of the full call.
    CommandResult Show(std::vector<std::string_view> extra, const std::string& file) {
        std::vector<std::string_view> arguments{"--image", file};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        arguments.push_back("position");
        std::ostringstream out;
        std::ostringstream err;
        const int code = emberlock::RunShow(arguments, out, err);
        return {code, out.str(), err.str()};
    }

    CommandResult Do(const json& stepList) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file. A named stream would still be open, perhaps with unwritten text, when RunDo
        // reads the steps.
        std::ofstream(m_steps) << stepList.dump();
        // The three paths are kept as named strings because the argument list holds only views;
        // views of temporaries would dangle before RunDo is called.
        const std::string image = m_image.string();
        const std::string written = m_written.string();
        const std::string steps = m_steps.string();
        const std::vector<std::string_view> arguments{"--image", image, "--write-image", written,
                                                      steps};
        std::ostringstream out;
        std::ostringstream err;
        const int code = emberlock::RunDo(arguments, out, err);
        return {code, out.str(), err.str()};
    }

    std::filesystem::path m_image;
    std::filesystem::path m_written;
    std::filesystem::path m_steps;
    SimulatedGame m_game;
};

// JSON numbers are read as double. A float widened to double and narrowed again is unchanged, so
// the tests can compare coordinates exactly, with no tolerance.
float AsFloat(const json& value) {
    return static_cast<float>(value.get<double>());
}

TEST_F(EmberlockPositionTest, ShowsPositionWalkAndMap) {
    SaveImage(m_game.image);
    const CommandResult result = Show({}, m_image.string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json position = json::parse(result.out).at("position");
    std::vector<std::string> keys;
    // ordered_json keeps the keys in the order of the text, so this comparison checks the printed
    // order as well as the presence of the keys.
    for (const auto& [key, value] : position.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"x", "y", "z", "walkSpeed", "walkSpeedBar", "walkFrequency",
                                        "walkFrequencyBar", "mapCode", "mapName"}));
    EXPECT_EQ(AsFloat(position["x"]), kX);
    EXPECT_EQ(AsFloat(position["y"]), kY);
    EXPECT_EQ(AsFloat(position["z"]), kZ);
    // The speed bar stands 50 above the speed: 5 gives 55 here, -1 gives 49 in the next test, and
    // setting the bar to 80 writes 30. The frequency bar equals its value.
    EXPECT_EQ(position["walkSpeed"], 5);
    EXPECT_EQ(position["walkSpeedBar"], 55);
    EXPECT_EQ(position["walkFrequency"], 1);
    EXPECT_EQ(position["walkFrequencyBar"], 1);
    EXPECT_EQ(position["mapCode"], "q01");
    EXPECT_EQ(position["mapName"], "长安");

    const CommandResult traditional = Show({"--traditional"}, m_image.string());
    EXPECT_EQ(json::parse(traditional.out)["position"]["mapName"], "長安");
}

// Zeroes the four bytes at offset 0x2C of every character listed by the simulated game. The
// coordinates then print as null, while the walk values and the map are still printed, so one
// missing part does not fail the whole group.
TEST_F(EmberlockPositionTest, WithoutAPositionTheCoordinatesAreNull) {
    ImageProcessMemory memory(m_game.image);
    const std::uint32_t none = 0;
    for (const Address character : m_game.records.characters) {
        memory.Write(m_game.image.processId, character + 0x2C,
                     std::span(reinterpret_cast<const unsigned char*>(&none), 4));
    }
    // The changed image is taken back from memory, since the writes went through that object.
    SaveImage(memory.Image());
    const CommandResult result = Show({}, m_image.string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json position = json::parse(result.out)["position"];
    EXPECT_TRUE(position["x"].is_null());
    EXPECT_TRUE(position["z"].is_null());
    EXPECT_EQ(position["walkSpeed"], -1);  // the read at -1 fails
    EXPECT_EQ(position["walkSpeedBar"], 49);
    EXPECT_EQ(position["mapName"], "长安");
}

TEST_F(EmberlockPositionTest, StepsWriteTheCoordinatesAndBars) {
    SaveImage(m_game.image);
    // The three coordinates are floats next to each other: x here, y at x + 4 and z at x + 8.
    // Coordinate k therefore lies at x + 4 * (k - 1).
    const Address x = m_game.records.positionValues[0];
    // The eight steps share one run, and later ones depend on earlier ones. The record takes x
    // 12.5 and the lowered z left by the first two steps, "previous" goes to the catalog row, and
    // "next" moves from there to the new record.
    const CommandResult result = Do(json::array({
        {{"op", "position.write"}, {"k", 1}, {"value", 12.5}},
        {{"op", "position.step"}, {"k", 3}, {"sign", -1}, {"step", "2"}},
        {{"op", "position.walk_speed_bar"}, {"position", 80}},
        {{"op", "position.walk_frequency_bar"}, {"position", 3}},
        {{"op", "position.record"}, {"description", "测试地点甲"}},
        {{"op", "position.teleport"}, {"mode", "previous"}},  // no selection: entry 0
        {{"op", "position.teleport"}, {"mode", "next"}},      // the new record
        {{"op", "position.restore"}, {"x", "1"}},             // y and z boxes empty
    }));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json steps = json::parse(result.out)["steps"];
    // This must stop the test on failure: the lambda below indexes a const json array, where an
    // index past the end is undefined.
    ASSERT_EQ(steps.size(), 8u);
    // Gathers one step's writes as address and value pairs, in the order printed. The index counts
    // from 0, while the command's error messages count steps from 1.
    const auto writes = [&](std::size_t step) {
        std::vector<std::pair<Address, float>> found;
        for (const json& write : steps[step]["writes"]) {
            EXPECT_EQ(write["type"], "float");
            EXPECT_TRUE(write["ok"].get<bool>());
            found.emplace_back(write["address"].get<Address>(), AsFloat(write["value"]));
        }
        return found;
    };
    using Writes = std::vector<std::pair<Address, float>>;
    // The step is subtracted in double and narrowed afterwards, so the expected value must be made
    // the same way. 0.00815825 - 2 is about -1.991842; the record's text keeps -1.99184, so
    // recordedZ is a slightly different float from z.
    const float z = static_cast<float>(static_cast<double>(kZ) - 2);
    // A saved record keeps the boxes' texts, six significant digits.
    const float recordedZ = LeadingFloat(FloatText(z));
    EXPECT_EQ(writes(0), (Writes{{x, 12.5f}}));
    EXPECT_EQ(writes(1), (Writes{{x + 8, z}}));
    EXPECT_EQ(writes(2), (Writes{{m_game.records.walkSpeedValues[0], 30.0f}}));
    EXPECT_EQ(writes(3), (Writes{{m_game.expected.walkFrequencyAddress, 3.0f}}));
    // Recording changes the coordinate list, not the game's memory, so the step has an empty list
    // of writes.
    EXPECT_TRUE(writes(4).empty());
    EXPECT_EQ(writes(5), (Writes{{x, kX}, {x + 4, kY}, {x + 8, kZ}}));
    // Only z shows the loss from the record's text: 12.5 and -3.31662 already fit in six
    // significant digits.
    EXPECT_EQ(writes(6), (Writes{{x, 12.5f}, {x + 4, kY}, {x + 8, recordedZ}}));
    // A coordinate with an empty box is skipped rather than written as 0, so y and z keep what the
    // teleport before left. The check of z in the written image below relies on this.
    EXPECT_EQ(writes(7), (Writes{{x, 1.0f}}));

    const CommandResult shown = Show({}, m_written.string());
    const json position = json::parse(shown.out)["position"];
    EXPECT_EQ(AsFloat(position["x"]), 1.0f);
    EXPECT_EQ(AsFloat(position["z"]), recordedZ);
    EXPECT_EQ(position["walkSpeed"], 30);
    EXPECT_EQ(position["walkFrequencyBar"], 3);
}

// The cases are well formed and fail only when their step runs. A valid write stands before each
// of them, so the output can show that a stopped run still prints the steps already done.
TEST_F(EmberlockPositionTest, RefusesStepsThatCannotRun) {
    SaveImage(m_game.image);
    struct Case {
        json step;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {{{"op", "position.write"}, {"k", 4}, {"value", 1}}, "k must be 1"},
             {{{"op", "position.step"}, {"k", 1}, {"sign", 2}, {"step", "1"}}, "sign must be"},
             {{{"op", "position.walk_speed_bar"}, {"position", 101}}, "0 to 100"},
             {{{"op", "position.walk_frequency_bar"}, {"position", 10}}, "0 to 9"},
             {{{"op", "position.teleport"}, {"mode", "chosen"}}, "needs its index"},
             {{{"op", "position.teleport"}, {"mode", "next"}, {"index", 1}}, "has no entry 1"},
             {{{"op", "position.fill_list"}, {"following", "yes"}}, "on or off"},
         }) {
        const CommandResult result =
            Do(json::array({{{"op", "position.write"}, {"k", 1}, {"value", 2}}, c.step}));
        EXPECT_EQ(result.exitCode, 2) << c.step;
        EXPECT_NE(result.err.find("step 2"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // The step before ran and is printed.
        EXPECT_EQ(json::parse(result.out)["steps"][0]["writes"].size(), 1u) << c.step;
    }

    // A field the step does not have is refused before anything runs.
    const CommandResult unknown = Do(json::array(
        {{{"op", "position.write"}, {"k", 1}, {"value", 2}}, {{"op", "position.record"}}}));
    // The exit code is the same as for a step refused while running; the empty output is what
    // tells that the valid first step did not run.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("lacks the field \"description\""), std::string::npos);
}

TEST_F(EmberlockPositionTest, MapFollowingListsTheCurrentMapsEntries) {
    SaveImage(m_game.image);
    // The catalog's only row belongs to map "q01r26": under map "q01" the list is empty.
    const CommandResult empty = Do(json::array({
        {{"op", "position.fill_list"}, {"following", "on"}},
        {{"op", "position.teleport"}, {"mode", "chosen"}, {"index", 0}},
    }));
    // Filling the list with no entries is not an error in itself. The run stops only at step 2,
    // when the teleport asks for entry 0.
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_NE(empty.err.find("step 2 (position.teleport): the coordinate list has no entry 0"),
              std::string::npos)
        << empty.err;

    // A record made while following carries the map code and is the list's one entry.
    const CommandResult following = Do(json::array({
        {{"op", "position.fill_list"}, {"following", "on"}},
        {{"op", "position.record"}, {"description", "测试地点甲"}},
        {{"op", "position.fill_list"}, {"following", "on"}},
        {{"op", "position.teleport"}, {"mode", "chosen"}, {"index", 0}},
        {{"op", "position.teleport"}, {"mode", "next"}, {"index", 1}},
    }));
    // Step 5 names index 1 in a list whose only entry is 0, which proves that the catalog row is
    // not listed. The three writes of step 4, at index 3, show that entry 0 could be reached.
    EXPECT_EQ(following.exitCode, 2);
    EXPECT_NE(following.err.find("step 5"), std::string::npos) << following.err;
    EXPECT_EQ(json::parse(following.out)["steps"][3]["writes"].size(), 3u);

    // Without map following the catalog row and the record (made without a map code) are
    // listed.
    const CommandResult off = Do(json::array({
        {{"op", "position.record"}, {"description", "测试地点甲"}},
        {{"op", "position.fill_list"}, {"following", "off"}},
        {{"op", "position.teleport"}, {"mode", "chosen"}, {"index", 1}},
    }));
    // The catalog row comes first, as entry 0, so the record is entry 1. Reaching it with three
    // writes shows that both are listed.
    EXPECT_EQ(off.exitCode, 0) << off.err;
    EXPECT_EQ(json::parse(off.out)["steps"][2]["writes"].size(), 3u);
}

}  // namespace
}  // namespace tw
