// `ashgrove info FILE` and `ashgrove dump FILE`: what the file holds, as one JSON object.

#include <cstdio>

#include "cli/ashgrove/commands.hpp"
#include "cli/ashgrove/info_keys.hpp"
#include "cli/ashgrove/section_dump.hpp"
#include "save_editor/core/locate_sections.hpp"
#include "save_editor/core/save_file.hpp"

namespace ashgrove {

int Info(const std::filesystem::path& path) {
    const tw::Result<std::string> bytes = tw::ReadSaveFile(path);
    if (!bytes) {
        Report(bytes.error());
        return kExitUnreadable;
    }
    // The achievement file is not scanned (the editor never scans it): its offsets are 0.
    const bool achievements = IsAchievementFile(path);
    const tw::SectionOffsets offsets =
        achievements ? tw::SectionOffsets{} : tw::LocateSections(tw::SaveBytes(*bytes));
    Json json = Json::object();
    AddInfoKeys(json, *bytes, achievements, offsets,
                FileWarnings(path, *bytes, achievements, offsets));
    std::printf("%s\n", Printed(json).c_str());
    return kExitDone;
}

int Dump(const std::filesystem::path& path) {
    tw::Result<std::string> bytes = tw::ReadSaveFile(path);
    if (!bytes) {
        Report(bytes.error());
        return kExitUnreadable;
    }
    if (const std::string refusal = TagRefusal(path, *bytes); !refusal.empty()) {
        Report(refusal);
        return kExitRefused;
    }
    const tw::Game1Catalogs catalogs = tw::LoadCatalogs({});
    const std::unique_ptr<ReadSave> read = ReadSections(path, std::move(*bytes), catalogs);
    std::printf("%s\n", DumpText(path, *read).c_str());
    return kExitDone;
}

}  // namespace ashgrove
