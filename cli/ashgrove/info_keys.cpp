#include "cli/ashgrove/info_keys.hpp"

#include <cstdio>

#include "common/text/codecs.hpp"
#include "save_editor/core/open_save.hpp"

namespace ashgrove {

bool IsAchievementFile(const std::filesystem::path& path) {
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end()) == tw::kAchievementFileName;
}

void WriteInfoKeys(tw::JsonWriter& json, const std::string& bytes, bool achievements,
                   const tw::SectionOffsets& offsets) {
    const tw::SaveBytes file(bytes);
    json.Key("size").UInt(bytes.size());
    json.Key("tag").String(tw::GbkToUtf8(file.ReadText(4, 4)));
    json.Key("kind").String(achievements ? "achievements" : "save");
    json.Key("offsets").BeginObject();
    for (const tw::SectionOffsetField& field : tw::kSectionOffsetFields) {
        json.Key(field.name).Int(offsets.*field.member);
    }
    json.EndObject();
}

void ReportUnreadable(const std::filesystem::path& path) {
    const std::u8string shown = path.u8string();
    std::fprintf(stderr, "ashgrove: cannot read %s\n",
                 reinterpret_cast<const char*>(shown.c_str()));
}

}  // namespace ashgrove
