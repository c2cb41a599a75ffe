#pragma once
// Payload bytes of the map-item, flag-list and pet records and of the achievement file for
// the synthetic save builder, composed from the format's written layouts, and a save that holds
// all of those sections. Keys are those of the built-in catalogs or neutral test names.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/save_builder.hpp"

namespace tw::test {

struct TestChest {
    std::string key = "Chest01_Q01_Q01_cache_Chest";
    std::uint8_t taken = 0;
    std::string tag = "4SCL";
};

// The bytes after the marker "A0CS": the unused i32, then each chest record followed by four
// zero bytes.
std::string MapItemsPayload(const std::vector<TestChest>& chests);

struct TestLetter {
    std::string key = "Mail_185";
    std::uint8_t opened = 0;
    std::uint8_t read = 0;
};
struct TestRecipe {
    std::string key = "Cooking_1036";
    std::uint8_t opened = 0;
    std::int32_t count = 0;
};
struct TestChivalry {
    std::string key = "Quest_1";
    std::uint8_t won = 0;
    std::uint8_t opened = 0;
    std::uint8_t stateA = 0;
    std::uint8_t stateB = 0;
    std::uint8_t fresh = 1;  // the new flag
};
struct TestManual {
    std::string key = "New_Manual_0";
    std::uint8_t fresh = 1;
    std::uint8_t opened = 0;
};
// A bestiary, lore or plot-display entry (count only in the bestiary).
struct TestMarked {
    std::uint8_t opened = 0;
    std::uint8_t fresh = 1;
    std::int32_t count = 0;
};
struct TestPet {
    std::string code = "Summons_1001";
    std::uint8_t unknown = 0;
    std::int32_t level = 1;
    std::int32_t spirit = 10;
    std::int32_t growth = 20;
    std::int32_t mood = 30;
    std::int32_t kind = 1001;
    std::int32_t feedings = 0;
};

// Payloads after each list's marker ("81RP", "10KC", "80uQ", "44LC", "40RP", "80MS").
std::string LettersPayload(const std::vector<TestLetter>& letters);
std::string CookingPayload(const std::vector<TestRecipe>& recipes);
std::string ChivalryPayload(std::int32_t first, std::int32_t second,
                            const std::vector<TestChivalry>& entries);
std::string ManualPayload(const std::vector<TestManual>& entries);
std::string PetsPayload(const std::vector<TestPet>& pets);
// The owned kinds: the count byte, the ids, then eight bytes of following data (the i32s 77
// and 88).
std::string OwnedKindsPayload(const std::vector<std::int32_t>& ids);

struct CollectionsSaveOptions {
    SaveHeaderFields header;
    std::vector<TestChest> chests{{}, {"Chest02_Q01_Q01_cache_Chest", 1, "4SCL"}};
    std::vector<TestLetter> letters{{"Mail_185", 0, 1}, {"Mail_148", 1, 1}};
    std::vector<TestRecipe> recipes{
        {"Cooking_1036", 1, 5}, {"Cooking_1037", 0, 7}, {"Cooking_1038", 0, 9}};
    std::int32_t chivalryFirst = 11;
    std::int32_t chivalrySecond = 22;
    std::vector<TestChivalry> chivalry{{"Quest_1", 1, 1, 2, 3, 0}, {"Quest_2", 0, 0, 4, 5, 1}};
    std::vector<TestManual> manual{{"New_Manual_0", 1, 0}, {"New_Manual_1", 0, 1}};
    std::vector<TestMarked> bestiary{{1, 0, 3}, {0, 0, 0}};
    std::vector<TestMarked> lore{{1, 0, 0}, {0, 2, 0}, {0, 1, 0}};
    std::vector<TestMarked> plotDisplay{{1, 0, 0}, {0, 1, 0}};
    bool hasPets = true;
    std::vector<TestPet> pets{{},
                              {"Summons_1002", 1, 2, 11, 21, 31, 1002, 3},
                              {"Summons_1001", 0, 3, 12, 22, 32, 1001, 4}};
    bool hasOwnedKinds = true;
    std::vector<std::int32_t> owned{1001, 1002};
    // "80MS" in front of "40RP" (otherwise behind it).
    bool ownedKindsFirst = false;
    // Without it the save has no block directory (directoryMarker 0).
    bool directory = true;
    // Neutral records in front of the sections until the file holds about this many bytes.
    std::size_t fillTo = 0;
};

// A save with the header, every section above and a block directory whose entries point at the
// sections (some behind the pets).
std::string BuildCollectionsSave(const CollectionsSaveOptions& options = {},
                                 SaveBuilder* builderOut = nullptr);

struct TestAchievement {
    std::string key = "EffortLib_101";
    std::uint8_t opened = 0;
    std::uint8_t fresh = 1;
    std::int32_t count = 0;
};

// An achievement file: the tag "41LC", the records, some data and, when `score` is set, the
// marker "51LC" with the score.
std::string BuildAchievementFile(const std::vector<TestAchievement>& entries,
                                 std::optional<std::int32_t> score = 500);

}  // namespace tw::test
