/*
 * Builds small binary save files in memory, so that tests know where the fields they look for
 * begin. Calls append to one growing byte string, and the builder notes the current length as the
 * position of header fields, record names and directory offsets. The first four bytes are reserved
 * at construction and filled in the copy that Build returns, so noted positions are also offsets
 * in the finished file. Records must therefore be added before a directory that refers to them.
 * BuildFullSave runs this whole sequence, and WriteTestFile puts finished bytes on disk.
 */
#include "tests/support/save_builder.hpp"

#include <bit>
#include <fstream>
#include <stdexcept>

namespace tw::test {

// Shifting an unsigned copy gives the same byte order on any host and keeps negative values well
// defined: 1234 (0x04D2) becomes D2 04 00 00, and -1 becomes four FF bytes.
std::string I32Bytes(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// Stores the float's bit pattern, not its rounded value: 1.0f is 0x3F800000 and is written as 00
// 00 80 3F.
std::string F32Bytes(float value) {
    return I32Bytes(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
}

// The length counts bytes and no terminator follows. "Tusu" takes eight bytes, and an empty text
// is four zero bytes.
std::string LengthPrefixed(std::string_view text) {
    return I32Bytes(static_cast<std::int32_t>(text.size())) + std::string(text);
}

SaveBuilder::SaveBuilder(std::string_view tag) : m_bytes(4, '\0') {
    m_bytes += tag;
}

// Text positions are taken after the length field, so they point at the first character. With the
// default fields at offset 8, the count is at 8, "Tusu" at 13 and "Lansheng" at 21, and the list
// ends at 29. Both list counts are single bytes, so a list must stay below 256 entries. Call this
// once per builder: a second call would add to the party positions but overwrite the others.
SaveBuilder& SaveBuilder::Header(const SaveHeaderFields& f) {
    m_bytes += static_cast<char>(f.partyCodes.size());
    for (const std::string& code : f.partyCodes) {
        m_bytes += I32Bytes(static_cast<std::int32_t>(code.size()));
        m_header.partyCodes.push_back(Size());
        m_bytes += code;
    }
    m_header.partyListEnd = Size();
    m_bytes += I32Bytes(0);
    m_bytes += static_cast<char>(f.unusedNumbers.size());
    for (const std::int32_t number : f.unusedNumbers) {
        m_bytes += I32Bytes(number);
    }
    m_bytes += I32Bytes(0);
    m_bytes += I32Bytes(static_cast<std::int32_t>(f.mapCode.size()));
    m_header.mapCode = Size();
    m_bytes += f.mapCode;
    m_bytes += I32Bytes(0);
    m_bytes += I32Bytes(static_cast<std::int32_t>(f.sceneCode.size()));
    m_header.sceneCode = Size();
    m_bytes += f.sceneCode;
    m_bytes += I32Bytes(0);
    m_header.storyStep = Size();
    m_bytes += I32Bytes(f.storyStep);
    m_bytes += I32Bytes(0);
    m_header.playTime = Size();
    m_bytes += F32Bytes(f.playTime);
    m_bytes += I32Bytes(0);
    m_bytes += LengthPrefixed(f.unusedText);
    m_bytes += I32Bytes(0);
    m_header.playthrough = Size();
    m_bytes += I32Bytes(f.playthrough);
    m_bytes += std::string(9, '\0');
    m_bytes += I32Bytes(static_cast<std::int32_t>(f.version.size()));
    m_header.version = Size();
    m_bytes += f.version;
    return *this;
}

// Goes through Record so that RecordStart("~$#@") can find it. The value is written as given and
// is not derived from the header's real length.
SaveBuilder& SaveBuilder::HeaderSizeField(std::int32_t value) {
    return Record("~$#@", I32Bytes(value));
}

SaveBuilder& SaveBuilder::Record(std::string_view name, std::string_view payload) {
    m_bytes += I32Bytes(static_cast<std::int32_t>(name.size()));
    // Noted after the length field, so the position is that of the name's first character, four
    // bytes into the record. Repeated names collect their positions in file order.
    m_records[std::string(name)].push_back(Size());
    m_bytes += name;
    m_bytes += payload;
    return *this;
}

SaveBuilder& SaveBuilder::Raw(std::string_view bytes) {
    m_bytes += bytes;
    return *this;
}

// Adds whole records of 21 bytes (4 + 13 + 4), so the result can pass `size` by up to 20 bytes.
// Nothing is added when the file is already that long. The filler is not entered in the record
// positions.
SaveBuilder& SaveBuilder::FillTo(std::size_t size) {
    // Lower-case names and values below 2^24 can never form or start a marker text.
    for (std::int32_t n = 1; m_bytes.size() < size; ++n) {
        // Three base-26 digits of n, lowest first: n = 1 gives "TestField_baa" and n = 28 gives
        // "TestField_cba". Names repeat after 26^3 = 17576 records.
        std::string name = "TestField_";
        for (std::int32_t rest = n % 17576, i = 0; i < 3; ++i, rest /= 26) {
            name += static_cast<char>('a' + rest % 26);
        }
        m_bytes += LengthPrefixed(name);
        // Unsigned: large fills run n past the point where n * 7919 fits in 32 bits.
        m_bytes += I32Bytes(
            static_cast<std::int32_t>((static_cast<std::uint32_t>(n) * 7919u) & 0x00FFFFFFu));
    }
    return *this;
}

SaveBuilder& SaveBuilder::Directory(const std::vector<DirectoryEntry>& entries,
                                    std::int32_t saveHeadInfoOffset, std::string_view tail) {
    // Taken before anything is appended, because Build stores this position at offset 0.
    m_directory = Size();
    for (const DirectoryEntry& entry : entries) {
        m_bytes += LengthPrefixed(entry.name);
        m_offsetFields.push_back(Size());
        m_bytes += I32Bytes(entry.offset);
    }
    m_bytes += LengthPrefixed("saveHeadInfo");
    m_offsetFields.push_back(Size());
    m_bytes += I32Bytes(saveHeadInfoOffset);
    m_bytes += tail;
    return *this;
}

// The first name is fixed and the others are numbered from their one-based place, so index 1
// becomes "TestBlock_2". An empty list gives no entries.
std::vector<DirectoryEntry> SaveBuilder::StandardEntries(const std::vector<std::int32_t>& offsets) {
    std::vector<DirectoryEntry> entries;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        entries.push_back(
            {i == 0 ? std::string("1001_Guangji_NotesLib") : "TestBlock_" + std::to_string(i + 1),
             offsets[i]});
    }
    return entries;
}

// Names match whole, so "~$#@" does not find a record called "~$#@40LC". An unknown name or too
// high an occurrence throws, which keeps a mistyped name from passing as offset 0.
std::int64_t SaveBuilder::RecordStart(std::string_view name, std::size_t occurrence) const {
    const auto found = m_records.find(name);
    if (found == m_records.end() || occurrence >= found->second.size()) {
        throw std::out_of_range("no such record in the test save");
    }
    return found->second[occurrence];
}

// Works on a copy, so the builder can be extended and built again. Four bytes replace four bytes,
// which leaves the noted positions valid. Without a directory the field stays zero.
std::string SaveBuilder::Build() const {
    std::string bytes = m_bytes;
    bytes.replace(0, 4, I32Bytes(static_cast<std::int32_t>(m_directory)));
    return bytes;
}

std::string BuildFullSave(std::size_t size) {
    SaveBuilder builder;
    builder.Header().HeaderSizeField(1234);
    builder.Record("KitBag70BK", I32Bytes(3) + I32Bytes(0));
    builder.Record("60RP", I32Bytes(123456));
    builder.Record("10RP", I32Bytes(2) + I32Bytes(0));
    builder.Record("A0CS", I32Bytes(5));
    builder.Record("81RP", I32Bytes(4));
    builder.Record("10KC", I32Bytes(6));
    // Sixteen bytes stand before the number 9, the same distance as in ChivalryPayload, where two
    // values and their gaps precede the count.
    builder.Record("80uQ", std::string(16, '\x01') + I32Bytes(9));
    builder.Record("34RP", I32Bytes(101));
    builder.Record("40RP", I32Bytes(2));
    builder.Record("44LC", I32Bytes(8));
    builder.Record("~$#@40LC", I32Bytes(3));
    builder.Record("$#@60LC", I32Bytes(3));
    builder.Record("~$#@34LC", I32Bytes(3));
    builder.Record("90RP", std::string(8, '\x02') + "\x01");
    builder.Record("56RP", "\x01");
    builder.Record("97RP", "\x01");
    builder.Record("58RP", I32Bytes(30));
    builder.Record("83MR", "\x01");
    builder.Record("80MS",
                   std::string("\x02", 1) + I32Bytes(1001) + I32Bytes(1002) + std::string(1, '\0'));
    // Leaves room for the directory, which takes 134 bytes here. The default 65536 fills to at
    // least 65024. The test for 512 keeps the unsigned subtraction from wrapping; a small `size`
    // gets no filler and the records alone may exceed it.
    builder.FillTo(size > 512 ? size - 512 : 0);
    const auto at = [&builder](std::string_view name) {
        return static_cast<std::int32_t>(builder.RecordStart(name));
    };
    builder.Directory(SaveBuilder::StandardEntries(
                          {at("KitBag70BK"), at("60RP"), at("10RP"), at("A0CS"), at("80MS")}),
                      8);
    return builder.Build();
}

// Replaces an existing file. Binary mode keeps 0x0A bytes from being expanded on Windows. A failed
// open also leaves the stream in a failed state, so the one check after writing covers both.
void WriteTestFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write test file " + path.string());
    }
}

}  // namespace tw::test
