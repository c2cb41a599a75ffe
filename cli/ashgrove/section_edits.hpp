#pragma once
// The edits of "progress", "inventory" and "party" for `ashgrove apply`, made through the
// operations of the editor's pages.

#include <string>
#include <vector>

#include "cli/ashgrove/json_support.hpp"
#include "cli/ashgrove/section_dump.hpp"

namespace ashgrove {

// Applies the edits (already checked against `dump`, the file's dump before any edit) to the
// read save; what cannot be applied is added to errors.
void ApplySectionEdits(ReadSave& read, const Json& edits, const Json& dump,
                       std::vector<std::string>& errors);

// A number of a checked edit as the text a box of the editor takes.
std::string WholeText(const Json& number);

}  // namespace ashgrove
