#pragma once
// The map items, flag lists, pets and achievements as the JSON of `ashgrove dump`, and their
// edits for `ashgrove apply`.

#include <string>
#include <vector>

#include "cli/ashgrove/json_support.hpp"
#include "cli/ashgrove/section_dump.hpp"
#include "save_editor/core/read_settings.hpp"

namespace ashgrove {

// The JSON keys of the seven flag lists, in the order of tw::FlagListId.
inline constexpr const char* kFlagListKeys[] = {"letters",  "cooking", "chivalry",   "manual",
                                                "bestiary", "lore",    "plotDisplay"};

// "mapItems", the seven lists, "chivalryValues" and "pets" of a save; "achievements" of the
// achievement file (null for a save, and the others null for the achievement file).
void AddCollections(Json& json, const ReadSave& read);

// Applies the edits of those keys (already checked against `dump`) to a read save through the
// editor's operations; what cannot be applied is added to errors.
void ApplyCollectionEdits(ReadSave& read, const Json& edits, const Json& dump,
                          std::vector<std::string>& errors);

// Applies "achievements" to a read achievement file.
void ApplyAchievementEdits(ReadSave& read, const Json& edits, const Json& dump,
                           std::vector<std::string>& errors);

}  // namespace ashgrove
