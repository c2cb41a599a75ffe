// emberlock show party, show levels and the party steps on a memory image of the simulated
// game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/emberlock/commands.hpp"
#include "common/text/codecs.hpp"
#include "memory_editor/core/catalogs/character_names.hpp"
#include "platform/image/image_process_memory.hpp"
#include "platform/image/memory_image_file.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/cli/emberlock_image_test.hpp"
#include "tests/support/game_values.hpp"

namespace tw {
namespace {

using Json = nlohmann::json;

using Result = test::CommandResult;

// Verifies how party members and their level-up tables are shown and edited. Show returns one
// group of the printed JSON from whichever image it is given, so the same helper reads the
// fixture's image, a deliberately damaged one and the result of an edit. Do sends its steps to the
// fixture's image and names a separate output image. Successful edits are checked both in the
// reported writes and by showing that output, and refused ones by its absence.
class EmberlockPartyTest : public test::EmberlockImageTest {
  protected:
    Json Show(const std::string& image, const std::string& group) {
        const Result result = Call(emberlock::RunShow, {"--image", image, group});
        // Expected rather than asserted, since an ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
        return Json::parse(result.out)[group];
    }
    Result Do(const std::string& steps, const std::string& out) {
        return Call(emberlock::RunDo, {"--image", m_image, "--write-image", out, Steps(steps)});
    }
};

TEST_F(EmberlockPartyTest, ShowPartyPrintsEveryCharacterInPartyOrder) {
    const Json party = Show(m_image, "party");
    EXPECT_EQ(party["starPoints"], 12);
    const Json& characters = party["characters"];
    ASSERT_EQ(characters.size(), 4u);
    const Json& first = characters[0];
    EXPECT_EQ(first["id"], "101");
    EXPECT_EQ(first["gameName"], "测试角色甲");
    // The built-in name table is in GBK while JSON text is UTF-8, so the expected name has to be
    // converted before the comparison.
    EXPECT_EQ(first["name"], GbkToUtf8(BuiltInCharacterName("101")));
    ASSERT_EQ(first["attributes"].size(), 68u);
    EXPECT_EQ(first["attributes"][0], 32);
    // Read back as a float because 0.05 has no exact binary form, and its 32-bit and 64-bit values
    // differ.
    EXPECT_FLOAT_EQ(first["attributes"][8].get<float>(), 0.05f);
    // One entry for each of the seven slots, with null for an empty one; 9999 sits in slot 5,
    // which the edit test clears.
    EXPECT_EQ(first["equipment"], Json::parse("[2000,null,null,null,9999,null,null]"));
    EXPECT_EQ(first["hotSpring"],
              Json::parse(R"({"hours":1,"minutes":2,"seconds":3,"incense":3})"));
    EXPECT_EQ(first["skills"][1], Json::parse(R"({"id":100,"name":"辈辈猴普攻"})"));
    ASSERT_EQ(first["stars"].size(), 16u);
    EXPECT_EQ(first["stars"][0], Json::parse(R"({"id":1,"state":3,"element":2,"name":"存影"})"));
    EXPECT_EQ(first["stars"][15]["name"], "星蕴=16");
    EXPECT_EQ(characters[3]["id"], "104");
    // Null means there is no hot spring entry to show, which differs from an entry with no time
    // left, as in the next test.
    EXPECT_TRUE(characters[3]["hotSpring"].is_null());
}

// A damaged hot spring time (not a number) shows as no time left, as the window shows it.
TEST_F(EmberlockPartyTest, AHotSpringTimeThatIsNoNumberShowsAsNoTimeLeft) {
    ImageProcessMemory memory(m_game.image);
    const auto pid = static_cast<ProcessId>(m_game.image.processId);
    // Reads a 32-bit pointer from the game's memory and widens it to Address, so that calls can be
    // nested to follow a chain.
    const auto at = [&](Address address) {
        return static_cast<Address>(test::GameValue<std::uint32_t>(memory, pid, address));
    };
    // Follows three pointers: the one at 0x568 in the character, the one at 0x1C in what it leads
    // to, and the one found there. The remaining time is the float at 0x14 of the result.
    const Address timer = at(at(at(m_game.records.characters[0] + 0x568) + 0x1C));
    // Every ordered comparison with NaN is false, so a plain check for a time below zero would let
    // it through.
    test::SetGameValue(memory, pid, timer + 0x14, std::numeric_limits<float>::quiet_NaN());
    const std::string damaged = (m_folder / "damaged.gj2img").string();
    ASSERT_TRUE(SaveMemoryImage(damaged, memory.Image()));
    // Only the time falls back to zero; the incense count is kept.
    EXPECT_EQ(Show(damaged, "party")["characters"][0]["hotSpring"],
              Json::parse(R"({"hours":0,"minutes":0,"seconds":0,"incense":3})"));
}

TEST_F(EmberlockPartyTest, ShowLevelsPrintsEachCharactersLevelUpTable) {
    const Json characters = Show(m_image, "levels")["characters"];
    ASSERT_EQ(characters.size(), 4u);
    EXPECT_EQ(characters[1]["id"], "102");
    ASSERT_EQ(characters[1]["levels"].size(), 60u);
    EXPECT_EQ(characters[1]["levels"][0], Json::parse("[51,57,57,8,8,8,6,9,10,11,9,9,13,0,0]"));
}

TEST_F(EmberlockPartyTest, PartyStepsWriteTheImage) {
    const std::string out = (m_folder / "after.gj2img").string();
    // Characters count from 0, but rows, slots, levels and columns count from 1. Row 16 is
    // therefore attributes[15], and level 3 with column 15 is levels[2][14].
    const Result result = Do(R"([
        {"op":"party.edit_attribute","character":0,"row":16,"text":"77"},
        {"op":"party.bulk_set","character":1,"item":1,"value":"9999"},
        {"op":"party.star_state","character":0,"row":1,"position":9},
        {"op":"party.star_element","character":1,"row":5,"position":1},
        {"op":"party.star_points","text":"30"},
        {"op":"party.hot_spring_time","character":0,"hours":"1","minutes":"2","seconds":"3"},
        {"op":"party.equip_choose","character":0,"slot":5,"position":0},
        {"op":"party.level_bulk_set","character":2,"level":3,"column":15,"value":"500"}])",
                             out);
    ASSERT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    const Json steps = Json::parse(result.out)["steps"];
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[1]["writes"].size(), 48u);
    // Row 1 of the star grid stands for all 16 stars, so one step makes 16 writes. The stars
    // themselves start at row 2: row 5 in the next step is stars[5 - 2], index 3.
    EXPECT_EQ(steps[2]["writes"].size(), 16u);
    // The time is stored in seconds: 1 * 3600 + 2 * 60 + 3 = 3723.
    EXPECT_EQ(steps[5]["writes"][0]["value"], 3723.0);
    EXPECT_EQ(steps[7]["writes"].size(), 1u);

    const Json party = Show(out, "party");
    EXPECT_EQ(party["starPoints"], 30);
    const Json& first = party["characters"][0];
    EXPECT_EQ(first["attributes"][15], 77);
    for (const Json& star : first["stars"]) {
        EXPECT_EQ(star["state"], 5);
    }
    // Position 0 of the equipment choice empties the slot; slot 5 is index 4, which held 9999
    // before.
    EXPECT_TRUE(first["equipment"][4].is_null());
    const Json& second = party["characters"][1];
    // The bulk value ends up in both a float and an integer attribute, each in its own number
    // form.
    EXPECT_EQ(second["attributes"][48], 9999.0);
    EXPECT_EQ(second["attributes"][49], 9999);
    EXPECT_EQ(second["stars"][3]["element"], 1);
    EXPECT_EQ(second["stars"][3]["state"], 3);
    EXPECT_EQ(Show(out, "levels")["characters"][2]["levels"][2][14], 500);
}

TEST_F(EmberlockPartyTest, StepsOutsideTheirListsAreRefused) {
    const std::string out = (m_folder / "never.gj2img").string();
    // Most cases go one past the limit, such as star row 18, where the row for all stars and the
    // 16 single ones end at 17. The last gives the row as a string, which is refused although the
    // text field takes one.
    const struct {
        std::string json;
        std::string message;
    } cases[] = {
        {R"([{"op":"party.equip_choose","character":0,"slot":8,"position":0}])",
         "slot must be 1-7"},
        {R"([{"op":"party.restore_base","character":4}])", "character must be 0-3"},
        {R"([{"op":"party.star_state","character":0,"row":18,"position":0}])", "row must be 1-17"},
        {R"([{"op":"party.bulk_set","character":0,"item":2,"value":"1"}])", "item must be 0-1"},
        {R"([{"op":"party.edit_attribute","character":0,"row":"1","text":"1"}])", "field \"row\""},
    };
    for (const auto& c : cases) {
        const Result result = Do(c.json, out);
        EXPECT_NE(result.exitCode, emberlock::kExitOk) << c.json;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // A refused run must not leave an output image. The path is shared by all cases, so a file
        // left by one would also fail those after it.
        EXPECT_FALSE(std::filesystem::exists(out)) << c.json;
    }
}

}  // namespace
}  // namespace tw
