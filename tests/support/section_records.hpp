#pragma once
// Payload bytes of the progress, inventory and party records for the synthetic save builder,
// composed from the format's written layouts, and a save that holds all three sections.
// Codes are those of the built-in catalogs or neutral test names.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/save_builder.hpp"

namespace tw::test {

struct TestItem {
    std::string code;
    std::int32_t quantity = 0;
};

// The bytes after the marker "KitBag70BK": per category its count and items; a non-empty
// category ends with the text "TCBK" so that the next one starts behind its "BK". An empty
// category ends the bag (later categories read as empty).
std::string KitBagPayload(const std::vector<std::vector<TestItem>>& categories);

// Progress records, each as a builder record (name + payload).
std::string BigMapPayload(const std::vector<std::int32_t>& values);

struct TestSlot {
    std::string tag;       // "35OR", "45OR", "65OR", "75OR", "95OR"
    std::string itemCode;  // for example "2102_Item"
    std::int32_t id = 0;
};

struct TestCharacter {
    std::string code = "Tusu";
    // Single slots in order; an "85OR" list is given by accessories (empty entries as "").
    std::vector<TestSlot> slots;
    std::vector<std::string> accessories;
    bool hasAccessoryList = false;
    // 星蕴 block when set: eleven values, switch and elements.
    std::optional<std::vector<std::int32_t>> stars;
    std::uint8_t starSwitch = 0;
    std::vector<std::int32_t> elements;
    std::vector<std::int32_t> spells;
    std::vector<std::int32_t> k1{5}, k2{}, k3{6, 7};
    // Attribute row 45 "是否在队": 0 for a character outside the party (a guest).
    std::uint8_t partyFlag = 1;
    // Attribute values by grid row (3 … 108); unset rows hold row * 10 (u8 rows: row % 2).
    std::int32_t actionPoints = 12;
};

// The bytes after the marker "10RP": the count and every character record.
std::string PartyPayload(const std::vector<TestCharacter>& characters);
// The value stored for an attribute row by PartyPayload.
std::int32_t TestAttributeValue(int row);

struct SectionsSaveOptions {
    SaveHeaderFields header;
    std::vector<std::int32_t> bigMap{1, 0, 2};
    bool xinyuan = true;
    std::int32_t xinyuanValue = 500101;
    std::int32_t maoyaoValue = 500203;
    std::int32_t yaozhilianValue = 0;
    std::vector<std::pair<std::string, std::int32_t>> sideQuests{{"Sub001", 2}, {"Sub999", 4}};
    std::int32_t mainStory = 10300;
    float position[3] = {31.9012f, 18.6203f, 1.72186f};
    std::vector<std::vector<TestItem>> bag{
        {{"1406_Item", 3}, {"1407_Item", 5}}, {{"1408_Item", 7}}, {{"9999_Test", 1}}};
    std::vector<TestCharacter> party;
    std::int32_t money = 123456;
    std::int32_t leader = 101;
    std::size_t fillTo = 0;
};

// A save with the header, the progress records, the fixed fields, the bag, the party records
// and a block directory whose entries point at the sections.
std::string BuildSectionsSave(const SectionsSaveOptions& options = {},
                              SaveBuilder* builderOut = nullptr);

// Two characters with equipment, 星蕴 and spells, as BuildSectionsSave uses by default.
std::vector<TestCharacter> DefaultParty();

}  // namespace tw::test
