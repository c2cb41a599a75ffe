/*
 * Tells a save from the achievement file by its exact name, checks the tag against that choice,
 * and writes the info keys into a JSON object. TagRefusal gives the reason to stop as text, with
 * empty text meaning go on, while FileWarnings gathers remarks that are only listed. AddInfoKeys
 * takes those warnings ready made, so FileWarnings has to run first. No state is kept between
 * calls.
 */
#include "cli/ashgrove/info_keys.hpp"

#include <algorithm>
#include <cstdio>

#include "common/file_io.hpp"
#include "common/text/codecs.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/read_warnings.hpp"
#include "save_editor/core/save_bytes.hpp"
#include "save_editor/core/save_operations.hpp"

namespace ashgrove {

namespace {

constexpr std::string_view kSaveTag = "44RP";
constexpr std::string_view kAchievementTag = "41LC";

// Goes through the UTF-8 form and copies it byte for byte, so the result does not depend on the
// Windows code page.
std::string FileName(const std::filesystem::path& path) {
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end());
}

// Changes A to Z alone, whatever the locale: the bytes of multi-byte UTF-8 characters lie outside
// that range and stay as they are.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

// Named userdata.SAV in another case: read as a save, which it is not.
bool NamedLikeAchievementFile(const std::filesystem::path& path) {
    const std::string name = FileName(path);
    return name != tw::kAchievementFileName &&
           Lowered(name) == Lowered(std::string(tw::kAchievementFileName));
}

std::string Tag(const std::string& bytes) {
    return std::string(tw::FileTag(bytes));
}

}  // namespace

bool IsAchievementFile(const std::filesystem::path& path) {
    return FileName(path) == tw::kAchievementFileName;
}

std::vector<std::string> FileWarnings(const std::filesystem::path& path, const std::string& bytes,
                                      bool achievements, const tw::SectionOffsets& offsets) {
    std::vector<std::string> warnings;
    if (NamedLikeAchievementFile(path)) {
        warnings.push_back(
            "the file is read as a save: only a file named exactly userdata.SAV "
            "(in that case) is the achievement file");
    }
    if (!achievements && Tag(bytes) == kSaveTag) {
        for (const tw::ReadWarning& warning : tw::SaveReadWarnings(bytes, offsets)) {
            warnings.push_back(warning.text);
        }
    }
    return warnings;
}

std::string TagRefusal(const std::filesystem::path& path, const std::string& bytes) {
    const std::string tag = Tag(bytes);
    // The name settles which tag is required: userdata.SAV holding 44RP is refused, and so is a
    // file of another name holding 41LC.
    if (IsAchievementFile(path)) {
        return tag == kAchievementTag ? std::string()
                                      : "the file is not the achievement file of game 1 (its tag "
                                        "is not 41LC), so nothing is done";
    }
    if (tag == kSaveTag) {
        return {};
    }
    // Has no full stop, since Report adds one, and so the remark on the name can be joined on
    // below.
    std::string message = "the file is not a game-1 save (its tag is not 44RP), so nothing is done";
    if (NamedLikeAchievementFile(path)) {
        message +=
            "; only a file named exactly userdata.SAV (in that case) is read as the "
            "achievement file";
    }
    return message;
}

void AddInfoKeys(Json& json, const std::string& bytes, bool achievements,
                 const tw::SectionOffsets& offsets, const std::vector<std::string>& warnings) {
    json["size"] = bytes.size();
    json["tag"] = GbkJson(Tag(bytes));
    json["kind"] = achievements ? "achievements" : "save";
    // A reference into the ordered object, which keeps its members in a vector: a new key in json
    // may move them, so the offsets are filled in before warnings is added.
    Json& fields = json["offsets"] = Json::object();
    for (const tw::SectionOffsetField& field : tw::kSectionOffsetFields) {
        fields[std::string(field.name)] = offsets.*field.member;
    }
    json["warnings"] = warnings;
}

void Report(const std::string& message) {
    std::fprintf(stderr, "ashgrove: %s.\n", message.c_str());
}

}  // namespace ashgrove
