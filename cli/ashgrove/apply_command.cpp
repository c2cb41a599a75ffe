// `ashgrove apply FILE EDITS.json [-o OUT] [--no-backup] [--force]`: every value of EDITS
// (shaped like the output of dump, any subset) that differs from the file's is checked and
// applied through the operations of the editor's pages; then the file is written once.

#include <cstdio>

#include "cli/ashgrove/collections_json.hpp"
#include "cli/ashgrove/commands.hpp"
#include "cli/ashgrove/edit_check.hpp"
#include "cli/ashgrove/info_keys.hpp"
#include "cli/ashgrove/section_dump.hpp"
#include "cli/ashgrove/section_edits.hpp"
#include "common/file_io.hpp"
#include "lookup/game_lookup.hpp"
#include "save_editor/core/backup.hpp"
#include "save_editor/core/save_file.hpp"
#include "save_editor/core/save_operations.hpp"
#include "save_editor/core/sections/flag_list_members.hpp"

namespace ashgrove {

namespace {

// Carries out one apply in memory first and touches the disk last. The file and the edits are
// read, the file's sections are loaded and dumped as a baseline, and the edits are checked against
// that dump before they change the loaded save. The save is then turned into new bytes, which are
// read back to find what really changed. Only after that come the backup and the single write, so
// a refusal at any earlier step leaves the target as it was.
constexpr std::string_view kGameRunning =
    "game 1 is running, so userdata.SAV is not changed (古剑奇谭运行中,不能修改userdata.SAV,"
    "先退出游戏再修改)";
// The keys of a dump that describe the file rather than hold its values.
constexpr std::string_view kInfoKeys[] = {"size", "tag", "kind", "offsets", "warnings"};

int Refuse(const std::string& message) {
    Report(message);
    return kExitRefused;
}

// Needs at least one error, since front() is used. The first error comes last, with the refusal:
// for three errors the output is "also" the second, "also" the third, then the first.
int RefuseEdits(const std::vector<std::string>& errors) {
    for (std::size_t i = 1; i < errors.size(); ++i) {
        Report("also " + errors[i]);
    }
    return Refuse(errors.front() + " (the edits are refused and nothing is written)");
}

bool IsInfoKey(std::string_view key) {
    for (const std::string_view info : kInfoKeys) {
        if (key == info) {
            return true;
        }
    }
    return false;
}

// The paths of the values that differ between two dumps of a file, in document order.
void AddChanges(const Json& before, const Json& after, const std::string& path,
                std::vector<std::string>& changes) {
    // Walks the keys of the later dump, so a key that only the earlier one has adds no path.
    if (before.is_object() && after.is_object()) {
        for (const auto& [key, value] : after.items()) {
            // Info keys are skipped only at the top level, where the path is still empty; a nested
            // key of the same name is compared.
            if (path.empty() && IsInfoKey(key)) {
                continue;
            }
            const std::string at = path.empty() ? key : path + "." + key;
            if (before.contains(key)) {
                AddChanges(before[key], value, at, changes);
            } else {
                changes.push_back(at);
            }
        }
    } else if (before.is_array() && after.is_array() && before.size() == after.size() &&
               !before.empty() && before.front().is_object()) {
        // Lists of objects with equal lengths are compared element by element, giving paths such
        // as "pets[2]" plus the key inside. A list of plain values, or one whose length changed,
        // is reported as one path for the whole list.
        for (std::size_t i = 0; i < after.size(); ++i) {
            AddChanges(before[i], after[i], path + "[" + std::to_string(i) + "]", changes);
        }
    } else if (before != after) {
        changes.push_back(path);
    }
}

// The sections a save's write runs: the three the header and party edits touch (as the
// editor always writes them), and those of the other keys the edits give.
tw::ReadSettings WrittenSections(const Json& edits) {
    tw::ReadSettings settings;
    for (const tw::SectionSetting setting :
         {tw::SectionSetting::Progress, tw::SectionSetting::Inventory, tw::SectionSetting::Party}) {
        tw::SetSectionSetting(settings, setting, true);
    }
    // A key set to null counts as not given, so it does not cause its section to be written.
    const auto given = [&edits](std::string_view key) {
        const auto found = edits.find(key);
        return found != edits.end() && !found->is_null();
    };
    if (given("mapItems")) {
        tw::SetSectionSetting(settings, tw::SectionSetting::MapItems, true);
    }
    for (const tw::FlagListMember& member : tw::FlagListMembers()) {
        // The key table is indexed by the numeric value of the member's id, so its order must
        // follow those ids.
        if (given(kFlagListKeys[static_cast<std::size_t>(member.id)])) {
            tw::SetSectionSetting(settings, member.setting, true);
        }
    }
    if (given("chivalryValues")) {
        tw::SetSectionSetting(settings, tw::SectionSetting::Chivalry, true);
    }
    if (given("pets")) {
        tw::SetSectionSetting(settings, tw::SectionSetting::Pets, true);
    }
    return settings;
}

// The backup of the file that the write replaces: the file itself, or an output that exists.
tw::Result<std::optional<std::filesystem::path>> BackUp(const std::filesystem::path& target,
                                                        const std::string& targetBytes,
                                                        bool sameAsFile) {
    // Without -o the backup takes the bytes that Apply already read, which are the ones the edits
    // were checked against, rather than reading the file again.
    std::string bytes = targetBytes;
    if (!sameAsFile) {
        std::error_code error;
        // symlink_status does not follow links, so a link whose target is missing still counts as
        // an existing output and goes on to the read below.
        if (!std::filesystem::exists(std::filesystem::symlink_status(target, error))) {
            return std::optional<std::filesystem::path>();  // nothing is replaced
        }
        tw::Result<std::string> existing = tw::ReadSaveFile(target);
        // An existing output that cannot be read ends the command instead of being replaced
        // without a copy.
        if (!existing) {
            return tw::Failure{existing.error()};
        }
        bytes = std::move(*existing);
    }
    tw::Result<std::filesystem::path> backup =
        tw::WriteBackup(target, bytes, tw::CurrentLocalTime());
    if (!backup) {
        return tw::Failure{backup.error()};
    }
    return std::optional<std::filesystem::path>(*backup);
}

Json PathJson(const std::optional<std::filesystem::path>& path) {
    return path ? Json(tw::PathText(*path)) : Json(nullptr);
}

}  // namespace

// Returns kExitUnreadable when the file or the edits cannot be read or parsed, kExitRefused for
// every later stop, and kExitDone otherwise, even if nothing had to be written.
int Apply(const ApplyOptions& options) {
    const tw::Result<std::string> bytes = tw::ReadSaveFile(options.file);
    if (!bytes) {
        Report(bytes.error());
        return kExitUnreadable;
    }
    const tw::Result<std::string> editsText = tw::ReadWholeFile(options.edits, tw::kEditsFileLimit);
    if (!editsText) {
        Report(editsText.error());
        return kExitUnreadable;
    }
    Json edits;
    try {
        edits = Json::parse(*editsText);
    } catch (const Json::exception& error) {
        Report("the edits are not JSON: " + std::string(error.what()));
        return kExitUnreadable;
    }
    const bool achievements = IsAchievementFile(options.file);
    // The check applies to the achievement file alone, and only if the caller supplied a window
    // list; with a null one it is skipped.
    if (achievements && options.windows != nullptr &&
        tw::FindGameWindow(*options.windows, tw::kGame1Window) > 0) {
        return Refuse(std::string(kGameRunning));
    }
    if (const std::string refusal = TagRefusal(options.file, *bytes); !refusal.empty()) {
        return Refuse(refusal);
    }

    const tw::Game1Catalogs catalogs = tw::LoadCatalogs({});
    const std::unique_ptr<ReadSave> read = ReadSections(options.file, *bytes, catalogs);
    // Taken before any edit is applied, because the apply functions below change *read. It serves
    // both the check of the edits and the list of changes.
    const Json before = DumpJson(options.file, *read);
    if (!before["warnings"].empty() && !options.force) {
        return Refuse("the file may be damaged (" + before["warnings"][0].get<std::string>() +
                      "), so nothing is written; --force writes it anyway");
    }
    // The whole document is checked before anything is applied, so errors found here are reported
    // without a half-edited save.
    std::vector<std::string> errors = CheckEdits(edits, before);
    if (!errors.empty()) {
        return RefuseEdits(errors);
    }
    if (achievements) {
        ApplyAchievementEdits(*read, edits, before, errors);
    } else {
        // Both calls add to the same error list before it is looked at, so one run reports the
        // problems of sections and collections together. A partly edited save is simply dropped,
        // as it exists only in memory.
        ApplySectionEdits(*read, edits, before, errors);
        ApplyCollectionEdits(*read, edits, before, errors);
    }
    if (!errors.empty()) {
        return RefuseEdits(errors);
    }
    const tw::Result<std::string> written = tw::WriteSections(
        read->save, achievements ? tw::ReadSettings{} : WrittenSections(edits), *bytes);
    if (!written) {
        return Refuse("the file cannot be written as edited (" + written.error() +
                      "), so nothing is written");
    }

    // The changes come from reading the new bytes back, not from the edits: a value equal to the
    // file's is not listed, while one that changed as a result of another edit is.
    const std::unique_ptr<ReadSave> reread = ReadSections(options.file, *written, catalogs);
    std::vector<std::string> changes;
    AddChanges(before, DumpJson(options.file, *reread), "", changes);

    const std::filesystem::path target = options.output.value_or(options.file);
    // With -o the output is written even when no byte differs, so that it exists afterwards. In
    // place, identical bytes mean no write and no backup.
    const bool write = options.output.has_value() || *written != *bytes;
    std::optional<std::filesystem::path> backup;
    if (write && options.backup) {
        tw::Result<std::optional<std::filesystem::path>> made =
            BackUp(target, *bytes, !options.output.has_value());
        // The backup comes before the write, and its failure stops the command while the target is
        // still untouched.
        if (!made) {
            return Refuse("no backup could be made (" + made.error() +
                          "), so nothing is written; --no-backup writes without one");
        }
        backup = *made;
    }
    if (write) {
        if (const tw::Result<void> done = tw::WriteFileAtomically(target, *written); !done) {
            return Refuse(done.error() + " (nothing is written)");
        }
    }
    // An in-place run that changes nothing prints null for both "file" and "backup".
    Json result = {{"file", PathJson(write ? std::optional(target) : std::nullopt)},
                   {"backup", PathJson(backup)},
                   {"changed", changes}};
    std::printf("%s\n", Printed(result).c_str());
    return kExitDone;
}

}  // namespace ashgrove
