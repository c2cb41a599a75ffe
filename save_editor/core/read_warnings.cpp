/*
 * Compares what the marker scan found with the file's own first field and returns at most one
 * warning, since a missing directory leaves no position to compare.
 */
#include "save_editor/core/read_warnings.hpp"

#include <cstdint>

namespace tw {

namespace {

// The file's first field (little-endian), 0 when the file is shorter.
std::int32_t FirstField(std::string_view bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i) {
        // Going through unsigned char stops bytes of 0x80 or more from sign-extending into the
        // higher bytes.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::vector<ReadWarning> SaveReadWarnings(std::string_view bytes, const SectionOffsets& offsets) {
    std::vector<ReadWarning> warnings;
    if (offsets.directoryMarker == 0) {
        warnings.push_back({"no block directory: the file may be cut short or damaged",
                            "存档中没有区块目录：文件可能不完整或已损坏"});
    } else if (FirstField(bytes) != offsets.directoryMarker - 4) {
        // With the marker at 5000, the first field must hold 4996.
        warnings.push_back(
            {"the block directory is not where the file's first field says: the file may be "
             "damaged",
             "存档开头记录的区块目录位置不对：文件可能已损坏"});
    }
    return warnings;
}

}  // namespace tw
