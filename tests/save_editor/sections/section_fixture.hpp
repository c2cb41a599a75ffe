#pragma once
// Reads synthetic saves into sections and writes them back without the window or the disk.

#include <string>

#include "common/text/codecs.hpp"
#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/locate_sections.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/save_section.hpp"

namespace tw::test {

inline const Game1Catalogs& BuiltInCatalogs() {
    static const Game1Catalogs catalogs = LoadCatalogs({});
    return catalogs;
}

// Loads the bytes as Load does: offsets from the marker scan, then the sections' reads in order.
template <typename... Sections>
OpenSave ReadInto(const std::string& bytes, Sections&... sections) {
    OpenSave save;
    save.file = SaveBytes(bytes);
    save.offsets = LocateSections(save.file);
    save.canSave = true;
    (sections.Clear(), ...);
    (sections.Read(save), ...);
    save.file = SaveBytes();
    return save;
}

// Writes as Save does on the given current bytes: in-place writes in order, then the resizing
// writes in the order given (callers pass them from the end of the file towards its start).
template <typename... Sections>
std::string WriteInPlaceOf(OpenSave& save, const std::string& bytes, Sections&... sections) {
    save.file = SaveBytes(bytes);
    (sections.WriteInPlace(save), ...);
    return save.file.Bytes();
}

inline std::string Gbk(std::string_view utf8) {
    return Utf8ToGbk(utf8);
}

}  // namespace tw::test
