#pragma once
// Composes synthetic game-1 saves from the format's written layouts: the directory position
// at offset 0, the tag, the save header, length-prefixed records (marker texts followed by
// their fields) and the block directory from "1001_Guangji_NotesLib" to "saveHeadInfo".
// Never a copy of a real save; names that are not part of the format are neutral test names.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tw::test {

// The fields of the save header (written at offset 8).
struct SaveHeaderFields {
    std::vector<std::string> partyCodes{"Tusu", "Lansheng"};
    std::vector<std::int32_t> unusedNumbers{7, 8};
    std::string mapCode = "Q01";
    std::string sceneCode = "Q01";
    std::int32_t storyStep = 10200;
    float playTime = 3600.5f;
    std::string unusedText = "TestText";
    std::int32_t playthrough = 1;
    std::string version = "TestVer-1.71";
};

// Positions of the header's fields, as a reader records them.
struct SaveHeaderPositions {
    std::vector<std::int64_t> partyCodes;
    std::int64_t partyListEnd = 0;
    std::int64_t mapCode = 0;
    std::int64_t sceneCode = 0;
    std::int64_t storyStep = 0;
    std::int64_t playTime = 0;
    std::int64_t playthrough = 0;
    std::int64_t version = 0;
};

struct DirectoryEntry {
    std::string name;
    std::int32_t offset = 0;
};

// Little-endian field bytes for record payloads.
std::string I32Bytes(std::int32_t value);
std::string F32Bytes(float value);
// An i32 byte length followed by the text.
std::string LengthPrefixed(std::string_view text);

class SaveBuilder {
  public:
    // Starts a file: 4 bytes for the directory position (filled by Build) and the tag.
    explicit SaveBuilder(std::string_view tag = "44RP");

    // The save header at the current end (offset 8 when called first).
    SaveBuilder& Header(const SaveHeaderFields& fields = {});
    // The header size field: the record "~$#@" followed by its i32 value.
    SaveBuilder& HeaderSizeField(std::int32_t value);
    // A record: the name as a length-prefixed text, then the payload. Remembers where the
    // name starts (RecordStart).
    SaveBuilder& Record(std::string_view name, std::string_view payload = {});
    // Bytes as they are.
    SaveBuilder& Raw(std::string_view bytes);
    // Neutral records ("TestField_xyz" with an i32 value) until the file holds `size` bytes;
    // they never hold a marker text.
    SaveBuilder& FillTo(std::size_t size);
    // The block directory: the entries as given, then a "saveHeadInfo" entry and a tail.
    // Offset 0 will point at the first entry's length field.
    SaveBuilder& Directory(const std::vector<DirectoryEntry>& entries,
                           std::int32_t saveHeadInfoOffset = 0,
                           std::string_view tail = std::string_view("\x05\x00\x00\x00TAIL!", 9));

    // Entries named "1001_Guangji_NotesLib", "TestBlock_2", ... with the given offsets.
    static std::vector<DirectoryEntry> StandardEntries(const std::vector<std::int32_t>& offsets);

    std::int64_t Size() const { return static_cast<std::int64_t>(m_bytes.size()); }
    // Start of the n-th (0-based) record of that name.
    std::int64_t RecordStart(std::string_view name, std::size_t occurrence = 0) const;
    const SaveHeaderPositions& HeaderPositions() const { return m_header; }
    // Offset of the first directory entry's length field (0 without a directory).
    std::int64_t DirectoryPosition() const { return m_directory; }
    // Offsets of the directory entries' offset fields, in order (the "saveHeadInfo" one last).
    const std::vector<std::int64_t>& DirectoryOffsetFields() const { return m_offsetFields; }

    std::string Build() const;

  private:
    std::string m_bytes;
    SaveHeaderPositions m_header;
    std::map<std::string, std::vector<std::int64_t>, std::less<>> m_records;
    std::int64_t m_directory = 0;
    std::vector<std::int64_t> m_offsetFields;
};

// A save holding every marker of the scan, each in a record with fields, filled to about
// `size` bytes, with a block directory whose entries point at the records.
std::string BuildFullSave(std::size_t size = 64 * 1024);

// Writes bytes to a file (for tests that read from disk).
void WriteTestFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tw::test
