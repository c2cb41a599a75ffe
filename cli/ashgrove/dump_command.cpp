// `ashgrove dump FILE`: everything the sections read, as one JSON object.

#include <cstdio>

#include "cli/ashgrove/collections_json.hpp"
#include "cli/ashgrove/commands.hpp"
#include "cli/ashgrove/info_keys.hpp"
#include "cli/ashgrove/section_dump.hpp"
#include "save_editor/core/save_file.hpp"

namespace ashgrove {

int Dump(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = tw::ReadSaveFile(path);
    if (!bytes) {
        ReportUnreadable(path);
        return kExitUnreadable;
    }
    const tw::Game1Catalogs catalogs = tw::LoadCatalogs({});
    const std::unique_ptr<ReadSave> read = ReadSections(path, *bytes, catalogs);
    tw::JsonWriter json;
    json.BeginObject();
    WriteInfoKeys(json, *bytes, !read->save.loaded, read->save.offsets);
    WriteSections(json, *read);
    WriteCollections(json, *read);
    json.EndObject();
    std::printf("%s\n", json.Text().c_str());
    return kExitDone;
}

}  // namespace ashgrove
