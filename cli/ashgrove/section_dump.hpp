#pragma once
// The sections of a read save as the JSON of `ashgrove dump`, and the reading they share with
// `ashgrove apply`.

#include <memory>
#include <string>

#include "cli/ashgrove/json_support.hpp"
#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/install_sections.hpp"

namespace ashgrove {

// A save read with every section, as the editor reads it with every setting on; or the
// achievement file read by its reader.
struct ReadSave {
    tw::OpenSave save;
    tw::InstalledSections sections;
};

// Reads the bytes into the sections (the achievement reader for the achievement file), in the
// simplified script; the bytes stay in `save.file` for the dump's info keys.
std::unique_ptr<ReadSave> ReadSections(const std::filesystem::path& path, std::string bytes,
                                       const tw::Game1Catalogs& catalogs);

// "progress", "inventory" and "party" into the object; a section whose marker is missing is
// null, and so is the inventory when its items are left out.
void AddSections(Json& json, const ReadSave& read, bool inventoryItems = true);

// The whole dump of a read file: the info keys, the sections and the collections (the
// inventory's items only when asked for).
Json DumpJson(const std::filesystem::path& path, const ReadSave& read, bool inventoryItems = true);

// The dump as `ashgrove dump` prints it: the text of DumpJson, with the inventory written item
// by item, since a bag of many thousand items would otherwise be held as a JSON tree several
// times the size of the file.
std::string DumpText(const std::filesystem::path& path, const ReadSave& read);

}  // namespace ashgrove
