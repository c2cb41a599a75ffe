#pragma once
// The keys that `ashgrove info` prints and `ashgrove dump` starts with.

#include <filesystem>
#include <string>

#include "common/json_writer.hpp"
#include "save_editor/core/section_offsets.hpp"

namespace ashgrove {

// The file is the achievement file: named exactly "userdata.SAV".
bool IsAchievementFile(const std::filesystem::path& path);

// "size", "tag", "kind" and "offsets" into the open object.
void WriteInfoKeys(tw::JsonWriter& json, const std::string& bytes, bool achievements,
                   const tw::SectionOffsets& offsets);

// The message of a file that cannot be read, on standard error.
void ReportUnreadable(const std::filesystem::path& path);

}  // namespace ashgrove
