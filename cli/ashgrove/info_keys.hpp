#pragma once
// The keys that `ashgrove info` prints and `ashgrove dump` starts with, and the file checks the
// commands share.

#include <filesystem>
#include <string>
#include <vector>

#include "cli/ashgrove/json_support.hpp"
#include "save_editor/core/section_offsets.hpp"

namespace ashgrove {

// The file is the achievement file: named exactly "userdata.SAV".
bool IsAchievementFile(const std::filesystem::path& path);

// The warnings of a read file: those of the marker scan for a save, and the exact-name rule
// for a file named userdata.SAV in another case.
std::vector<std::string> FileWarnings(const std::filesystem::path& path, const std::string& bytes,
                                      bool achievements, const tw::SectionOffsets& offsets);

// Why `dump` and `apply` refuse the file (a tag that is neither a save's nor, for the
// achievement file, "41LC"); empty when they take it.
std::string TagRefusal(const std::filesystem::path& path, const std::string& bytes);

// "size", "tag", "kind", "offsets" and "warnings" into the object.
void AddInfoKeys(Json& json, const std::string& bytes, bool achievements,
                 const tw::SectionOffsets& offsets, const std::vector<std::string>& warnings);

// A message on standard error, as one sentence.
void Report(const std::string& message);

}  // namespace ashgrove
