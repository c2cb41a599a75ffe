// emberlock show bags, items and cooking, the bags.*, items.* and cooking.* steps and the
// cooldown lock on a memory image of the simulated game.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/emberlock/commands.hpp"
#include "platform/image/memory_image_file.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/cli/emberlock_image_test.hpp"

namespace tw {
namespace {

using Json = nlohmann::json;

using test::CommandResult;

// Checks the bag, item and cooking commands end to end: each test runs a command in this process
// through Call on the image the base fixture has saved, then compares the exit code and the
// printed text or JSON. Edits are proved twice, first by the writes that the do run reports and
// then by a show run on the image it wrote out. The steps of one do run act in order on the same
// memory, so a later step can address what an earlier one added.
class EmberlockBagsItemsTest : public test::EmberlockImageTest {};

TEST_F(EmberlockBagsItemsTest, ShowsBagsItemsAndCooking) {
    const CommandResult result =
        Call(emberlock::RunShow, {"--image", m_image, "bags", "items", "cooking"});
    // Asserted rather than expected because Json::parse throws on empty output, which would hide
    // the message in err.
    ASSERT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    const Json json = Json::parse(result.out);
    ASSERT_EQ(json["bags"].size(), 6u);
    EXPECT_EQ(json["bags"][0]["pieces"].size(), 6u);
    // The whole object is compared, so a missing or an extra key fails as well as a wrong value.
    EXPECT_EQ(json["bags"][0]["pieces"][1],
              Json::parse(R"({"id":2000,"name":"测试装备2000","elements":[20,21,22,23,24],)"
                          R"("stone":0})"));
    EXPECT_EQ(json["bags"][5]["pieces"][0]["id"], 9999);
    EXPECT_EQ(json["items"]["bags"][0]["stacks"][1],
              Json::parse(R"({"id":1000,"name":"测试物品1000","count":99})"));
    EXPECT_EQ(json["items"]["bags"][8]["label"], "灵石");
    EXPECT_EQ(json["items"]["cooldowns"][0], 12.5);
    EXPECT_EQ(json["items"]["cooldowns"][10], nullptr);
    // The array counts from 0 while the lock's targets count from 1, so index 11 is the entry that
    // the lock test calls 12.
    EXPECT_EQ(json["items"]["cooldowns"][11], 120);
    EXPECT_EQ(json["cooking"],
              Json::parse(R"({"level":2,"experience":350,"kitchenLevel":2,"nextThreshold":900,)"
                          R"("learned":[{"id":1400,"name":"茯苓饼"}]})"));
}

TEST_F(EmberlockBagsItemsTest, AddsAndDeletesPiecesAndReadsThemBack) {
    const std::string out = (m_folder / "after.gj2img").string();
    // Candidate 0 is named twice to add two pieces, and the activation deletes one. Six pieces
    // become 6 + 2 - 1 = 7, which is why the third step can edit position 6, the last one.
    const CommandResult result =
        Call(emberlock::RunDo, {"--image", m_image, "--write-image", out,
                                Steps(R"([{"op":"bags.add","slot":0,"candidates":[0,0]},
                   {"op":"bags.activate","slot":0,"positions":[0],"free_delete":1},
                   {"op":"bags.edit_element","slot":0,"position":6,"element":3,"text":"88"},
                   {"op":"items.edit_count","kind":0,"row":1,"text":"5"},
                   {"op":"cooking.learn","category":0,"positions":[0,1]},
                   {"op":"items.cooldown_write","entry":1,"text":"12.5"}])")});
    ASSERT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    const Json steps = Json::parse(result.out)["steps"];
    EXPECT_FALSE(steps[0]["writes"].empty());
    EXPECT_EQ(steps[2]["writes"].size(), 1u);
    // Learning 1502 next to the learned 1400; the shown slot typed back unchanged writes
    // nothing.
    EXPECT_FALSE(steps[4]["writes"].empty());
    EXPECT_TRUE(steps[5]["writes"].empty());

    const CommandResult shown = Call(emberlock::RunShow, {"--image", out, "bags", "items"});
    ASSERT_EQ(shown.exitCode, emberlock::kExitOk) << shown.err;
    const Json json = Json::parse(shown.out);
    const Json pieces = json["bags"][0]["pieces"];
    ASSERT_EQ(pieces.size(), 7u);
    EXPECT_EQ(pieces[6]["id"], 2000);
    // Elements count from 1 in the step, so element 3 is index 2 here; the added piece's other
    // elements read 0.
    EXPECT_EQ(pieces[6]["elements"], Json::parse("[0,0,88,0,0]"));
    EXPECT_EQ(json["items"]["bags"][0]["stacks"][0]["count"], 5);
}

TEST_F(EmberlockBagsItemsTest, RefusesPositionsTheListsDoNotHave) {
    const CommandResult result =
        Call(emberlock::RunDo,
             {"--image", m_image, Steps(R"([{"op":"bags.select_piece","slot":1,"position":0}])")});
    EXPECT_EQ(result.exitCode, emberlock::kExitUsage);
    // The same operation runs in the test above with an array; here the candidates come as a
    // string, and that alone makes it a usage error.
    EXPECT_EQ(Call(emberlock::RunDo,
                   {"--image", m_image, Steps(R"([{"op":"bags.add","slot":0,"candidates":"0"}])")})
                  .exitCode,
              emberlock::kExitUsage);
}

TEST_F(EmberlockBagsItemsTest, CooldownLockHoldsTheTickedEntries) {
    const CommandResult result = Call(
        emberlock::RunLock,
        {"cooldown", "--image", m_image, "--target", "1,12", "--ticks", "2", "--interval", "1"});
    ASSERT_EQ(result.exitCode, emberlock::kExitOk) << result.err;
    const std::string slot1 = std::to_string(m_game.records.cooldownBlock);
    // Entries are 4 bytes apart and count from 1, so entry 12 lies (12 - 1) * 4 = 44 bytes into
    // the block.
    const std::string slot12 = std::to_string(m_game.records.cooldownBlock + 44);
    // Raw text is compared to pin the key order, the 0.0 form and the line ends. Two ticks give
    // just one line per entry, so a value already held is not written again.
    EXPECT_EQ(result.out, "{\"address\":" + slot1 +
                              ",\"type\":\"float\",\"value\":0.0,\"ok\":true}\n"
                              "{\"address\":" +
                              slot12 + ",\"type\":\"int32\",\"value\":500,\"ok\":true}\n");
    EXPECT_EQ(Call(emberlock::RunLock, {"cooldown", "--image", m_image, "--target", "13"}).exitCode,
              emberlock::kExitUsage);
}

}  // namespace
}  // namespace tw
