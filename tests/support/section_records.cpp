/*
 * Composes the payloads of the bag, map and party records and assembles them into a complete save.
 * The payload functions return plain bytes without the marker name; BuildSectionsSave passes them
 * to the builder, which adds the name and notes its position. Fields follow one another without
 * alignment, so the zero gaps, one-byte counts and bare four-letter tags must keep their exact
 * widths and order. Attribute values come from TestAttributeValue, which lets a test compute what
 * it should read back.
 */
#include "tests/support/section_records.hpp"

namespace tw::test {

namespace {

std::string Zeros(std::size_t n) {
    return std::string(n, '\0');
}

// The explicit length of one keeps a zero value as a real byte.
std::string U8(std::uint8_t value) {
    return std::string(1, static_cast<char>(value));
}

// A single equipment slot or a non-empty list entry: text, 12 bytes, id, 4 bytes.
std::string SlotBody(std::string_view itemCode, std::int32_t id) {
    // For "2102_Item" the text is "Slot_2102_Item_Current", 22 characters, so the body takes 46
    // bytes: 4 + 22 + 12 + 4 + 4.
    return LengthPrefixed("Slot_" + std::string(itemCode) + "_Current") + Zeros(12) + I32Bytes(id) +
           Zeros(4);
}

// Reads the number before the first underscore: "1408_Item" gives 1408. A code without an
// underscore is parsed from its start, and one that does not begin with a number makes std::stol
// throw.
std::int32_t IdOf(std::string_view code) {
    return static_cast<std::int32_t>(std::stol(std::string(code.substr(0, code.find('_')))));
}

// Writes one character in file order. Slots are passed over twice because "95OR" belongs behind
// the accessory list while the other tags go in front of it; within each pass the given order is
// kept. Tags are bare text without a length.
std::string CharacterBody(const TestCharacter& c) {
    std::string bytes = LengthPrefixed(c.code);
    for (const TestSlot& slot : c.slots) {
        if (slot.tag != "95OR") {
            bytes += slot.tag + SlotBody(slot.itemCode, slot.id);
        }
    }
    if (c.hasAccessoryList) {
        // The count includes empty entries. An empty one is just the text "$NULLENTITY", without
        // the id and zero gaps of a filled slot.
        bytes += "85OR" + I32Bytes(static_cast<std::int32_t>(c.accessories.size()));
        for (const std::string& code : c.accessories) {
            bytes += code.empty() ? LengthPrefixed("$NULLENTITY") : SlotBody(code, IdOf(code));
        }
    }
    for (const TestSlot& slot : c.slots) {
        if (slot.tag == "95OR") {
            bytes += slot.tag + SlotBody(slot.itemCode, slot.id);
        }
    }
    // Without a value the whole block is left out, tag included, and the switch and elements are
    // not written either.
    if (c.stars) {
        bytes += "01MT";
        for (const std::int32_t value : *c.stars) {
            bytes += I32Bytes(value) + Zeros(4);
        }
        bytes += U8(c.starSwitch) + Zeros(4) + U8(static_cast<std::uint8_t>(c.elements.size()));
        for (const std::int32_t element : c.elements) {
            bytes += I32Bytes(element);
        }
        bytes += Zeros(4) + U8(2) + "ab";
    }
    // The tag and count are written even for a character without spells. The count is one byte,
    // and the ids follow without gaps, zero ids included.
    bytes += "00SP" + U8(static_cast<std::uint8_t>(c.spells.size()));
    for (const std::int32_t spell : c.spells) {
        bytes += I32Bytes(spell);
    }
    // The attribute block with its three counted lists.
    bytes += Zeros(4) + U8(static_cast<std::uint8_t>(c.k1.size()));
    for (const std::int32_t v : c.k1) {
        bytes += I32Bytes(v);
    }
    bytes += Zeros(4) + U8(static_cast<std::uint8_t>(c.k2.size()));
    for (const std::int32_t v : c.k2) {
        bytes += I32Bytes(v);
    }
    bytes += Zeros(4);
    // Rows 3 to 44 take eight bytes each, value and gap, 336 in total. Row 45 follows as a single
    // byte taken from partyFlag, which is why the loops stop and resume around it.
    for (int row = 3; row <= 44; ++row) {
        bytes += I32Bytes(TestAttributeValue(row)) + Zeros(4);
    }
    bytes += U8(c.partyFlag) + Zeros(4);
    for (int row = 46; row <= 100; ++row) {
        bytes += I32Bytes(TestAttributeValue(row)) + Zeros(4);
    }
    // Row 101 sits between this list's count and its values, unlike the two lists above, where the
    // values follow the count directly.
    bytes += U8(static_cast<std::uint8_t>(c.k3.size())) + I32Bytes(TestAttributeValue(101));
    for (const std::int32_t v : c.k3) {
        bytes += I32Bytes(v);
    }
    for (int row = 102; row <= 104; ++row) {
        bytes += I32Bytes(TestAttributeValue(row)) + Zeros(4);
    }
    // Row 105 is one byte wide, so it cannot share the four-byte loops around it.
    bytes += U8(static_cast<std::uint8_t>(TestAttributeValue(105))) + Zeros(4);
    for (int row = 106; row <= 108; ++row) {
        // Row 108 has no gap behind it: the tag "12OR" must follow its value directly.
        bytes += I32Bytes(TestAttributeValue(row)) + (row < 108 ? Zeros(4) : std::string());
    }
    bytes += "12OR" + I32Bytes(c.actionPoints) + Zeros(4);
    return bytes;
}

}  // namespace

// Row 3 gives 30 and row 108 gives 1080. Rows 45 and 105 are stored as one byte, where 450 or 1050
// would not fit, so they give 1. For row 45 this matches the written byte only while partyFlag is
// 1.
std::int32_t TestAttributeValue(int row) {
    return row == 45 || row == 105 ? 1 : row * 10;
}

std::string KitBagPayload(const std::vector<std::vector<TestItem>>& categories) {
    std::string bytes;
    for (const std::vector<TestItem>& items : categories) {
        bytes += I32Bytes(static_cast<std::int32_t>(items.size()));
        for (std::size_t k = 0; k < items.size(); ++k) {
            // An item with a nine-character code takes 33 bytes: 13 for the text, 4 zeros, 4 for
            // the quantity, 8 zeros and the closing 4.
            bytes +=
                LengthPrefixed(items[k].code) + Zeros(4) + I32Bytes(items[k].quantity) + Zeros(8);
            // The four bytes in front of the next item's code length (or the category's end).
            bytes += k + 1 < items.size() ? Zeros(4) : std::string("TCBK");
        }
        // The zero count has just been written. Categories after this one are dropped, even when
        // they hold items.
        if (items.empty()) {
            break;
        }
    }
    // After a filled last category these zeros stand where another count would be, so the bag ends
    // with a count of zero.
    return bytes + Zeros(4);
}

// The gap comes before each value, not after it: {1, 0, 2} gives the count and three pairs, 28
// bytes.
std::string BigMapPayload(const std::vector<std::int32_t>& values) {
    std::string bytes = I32Bytes(static_cast<std::int32_t>(values.size()));
    for (const std::int32_t value : values) {
        bytes += Zeros(4) + I32Bytes(value);
    }
    return bytes;
}

std::string PartyPayload(const std::vector<TestCharacter>& characters) {
    std::string bytes = I32Bytes(static_cast<std::int32_t>(characters.size()));
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // The separator stands between characters only, so three characters have two. It is plain
        // payload text, so the builder does not list it among its "~$#@" records.
        if (i > 0) {
            bytes += "~$#@";
        }
        bytes += CharacterBody(characters[i]);
    }
    return bytes;
}

// Three characters with different shapes. The first has slots, an accessory list with an empty
// entry, stars and a zero spell id; the second has neither slots nor stars and swaps which counted
// lists are empty; the third has no spells and otherwise keeps the defaults.
std::vector<TestCharacter> DefaultParty() {
    TestCharacter first;
    first.code = "Tusu";
    first.slots = {
        {"35OR", "2102_Item", 2102}, {"45OR", "1406_Item", 1406}, {"95OR", "1407_Item", 1407}};
    first.hasAccessoryList = true;
    first.accessories = {"", "1408_Item"};
    first.stars = std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    first.starSwitch = 1;
    first.elements = {1, 2, 7};
    first.spells = {1001, 1002, 0, 1003, 1004};
    TestCharacter second;
    second.code = "Lansheng";
    second.spells = {1001};
    second.k1 = {};
    second.k2 = {9, 9};
    second.k3 = {};
    second.actionPoints = 30;
    TestCharacter third;
    third.code = "Qingxue";
    third.spells = {};
    return {first, second, third};
}

// An empty party option selects DefaultParty, so this function cannot produce a save without
// characters. Leaving out the "Xinyuan" record moves the records behind it forward.
std::string BuildSectionsSave(const SectionsSaveOptions& o, SaveBuilder* builderOut) {
    SaveBuilder builder;
    builder.Header(o.header).HeaderSizeField(1234);
    builder.Record("bigMap", BigMapPayload(o.bigMap));
    if (o.xinyuan) {
        builder.Record("Xinyuan", I32Bytes(o.xinyuanValue));
    }
    builder.Record("Maoyao", I32Bytes(o.maoyaoValue));
    builder.Record("Yaozhilian", I32Bytes(o.yaozhilianValue));
    for (const auto& [name, state] : o.sideQuests) {
        builder.Record(name, I32Bytes(state));
    }
    builder.Record("mainStory", I32Bytes(o.mainStory));
    builder.Record("00RG",
                   F32Bytes(o.position[0]) + F32Bytes(o.position[1]) + F32Bytes(o.position[2]));
    builder.Record("60RP", I32Bytes(o.money));
    builder.Record("34RP", I32Bytes(o.leader));
    builder.Record("90RP", Zeros(8) + U8(0));
    builder.Record("56RP", U8(0));
    builder.Record("97RP", U8(2));
    builder.Record("58RP", I32Bytes(30));
    builder.Record("83MR", U8(1));
    builder.Record("KitBag70BK", KitBagPayload(o.bag));
    builder.Record("10RP", PartyPayload(o.party.empty() ? DefaultParty() : o.party));
    // The filler comes after the sections, so fillTo does not change their offsets. Zero adds
    // none.
    builder.FillTo(o.fillTo > 512 ? o.fillTo - 512 : 0);
    const auto at = [&builder](std::string_view name) {
        return static_cast<std::int32_t>(builder.RecordStart(name));
    };
    // "~$#@" resolves to the header size record, the one builder record with exactly that name.
    builder.Directory(
        SaveBuilder::StandardEntries({at("~$#@"), at("bigMap"), at("KitBag70BK"), at("10RP")}), 8);
    // The copy holds the positions that match the returned bytes, for tests that compare them with
    // what a reader finds.
    if (builderOut != nullptr) {
        *builderOut = builder;
    }
    return builder.Build();
}

}  // namespace tw::test
