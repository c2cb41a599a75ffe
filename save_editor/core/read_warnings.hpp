#pragma once
// What a read of a save can tell about damage: a file cut short or damaged still reads, with
// sections missing, so the reader is told before anything is written back.

#include <string>
#include <vector>

#include <string_view>

#include "save_editor/core/section_offsets.hpp"

namespace tw {

struct ReadWarning {
    std::string text;   // English, for the command-line tool (UTF-8)
    std::string shown;  // Chinese, for the window's notice (UTF-8)
};

// The warnings of a save's bytes read by the marker scan (none for a sound save).
std::vector<ReadWarning> SaveReadWarnings(std::string_view bytes, const SectionOffsets& offsets);

}  // namespace tw
