/*
 * Turns the settings file's bytes into a SaveEditorSettings and back, and sifts the recorded
 * coordinate rows kept behind the fixed lines. Parser and writer depend on the same line order: a
 * flag moved in one must move in the other, or existing files are read into the wrong controls.
 * The thirteen option flags avoid that by sharing one table of member pointers. Rows pass through
 * both ways as raw bytes, including those that name no position.
 */
#include "save_editor/core/save_editor_settings.hpp"

#include <array>

#include "common/catalog.hpp"
#include "common/text/number.hpp"

namespace tw {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kFirstSectionLine = 6;
constexpr std::size_t kRecordedRowsLine = kSaveEditorSettingsLines + 1;
constexpr std::size_t kSceneRowFields = 7;

// Pieces between CR LF pairs; a final CR LF leaves an empty last piece.
std::vector<std::string_view> SplitAtLineEnds(std::string_view text) {
    // The pieces are views into text, which must outlive them. Text without a CR LF, even empty
    // text, gives one piece; a lone LF stays inside its piece.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find(kLineEnd); end != std::string_view::npos;
         end = text.find(kLineEnd, start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + kLineEnd.size();
    }
    lines.push_back(text.substr(start));
    return lines;
}

bool FlagLine(std::string_view line) {
    return LeadingInt(line.substr(0, 100)) == 1;
}

// The flag lines 19 to 31, in line order.
std::array<bool SaveEditorSettings::*, 13> OptionLines() {
    // The order is the file format: entry k is read from lines[18 + k] and written in the same
    // turn.
    return {&SaveEditorSettings::showMapItemNumbers, &SaveEditorSettings::showLetterNumbers,
            &SaveEditorSettings::showCookingNumbers, &SaveEditorSettings::showChivalryNumbers,
            &SaveEditorSettings::showManualNumbers,  &SaveEditorSettings::showAchievementNumbers,
            &SaveEditorSettings::recordPositions,    &SaveEditorSettings::uniformMadeCount,
            &SaveEditorSettings::uniformKillCount,   &SaveEditorSettings::uniformAchievementCount,
            &SaveEditorSettings::manualSceneEditing, &SaveEditorSettings::homeAfterSceneChange,
            &SaveEditorSettings::highlightGridColumn};
}

}  // namespace

std::optional<SaveEditorSettings> ParseSaveEditorSettings(std::string_view fileBytes) {
    const std::vector<std::string_view> lines = SplitAtLineEnds(fileBytes);
    // A last line without its CR LF still counts, so 31 pieces are enough.
    if (lines.size() <= kSaveEditorSettingsLines - 1) {
        return std::nullopt;
    }
    SaveEditorSettings settings;
    settings.playPromptSounds = FlagLine(lines[0]);
    settings.watchGameHotkeys = FlagLine(lines[1]);
    settings.showPromptWindows = FlagLine(lines[2]);
    settings.traditional = FlagLine(lines[3]);
    settings.saveFolderGbk = std::string(lines[4]);
    for (std::size_t k = 0; k < kSectionSettingCount; ++k) {
        settings.read.sections[k] = FlagLine(lines[kFirstSectionLine - 1 + k]);
    }
    settings.read.refreshAfterResize = FlagLine(lines[17]);
    const auto options = OptionLines();
    for (std::size_t k = 0; k < options.size(); ++k) {
        settings.*options[k] = FlagLine(lines[18 + k]);
    }
    // Lines 32 and on; the empty piece after the final CR LF is no row.
    std::size_t end = lines.size();
    if (end > kSaveEditorSettingsLines && lines.back().empty()) {
        --end;
    }
    for (std::size_t k = kRecordedRowsLine - 1; k < end; ++k) {
        settings.recordedRows.emplace_back(lines[k]);
    }
    return settings;
}

std::string SaveEditorSettingsBytes(const SaveEditorSettings& settings) {
    std::string bytes;
    // Text passed here must hold no CR LF of its own: one inside the folder would push every later
    // setting down a line when the file is read again.
    const auto line = [&bytes](std::string_view text) {
        bytes.append(text);
        bytes.append(kLineEnd);
    };
    const auto flag = [&line](bool on) { line(on ? "1" : "0"); };
    flag(settings.playPromptSounds);
    flag(settings.watchGameHotkeys);
    flag(settings.showPromptWindows);
    flag(settings.traditional);
    line(settings.saveFolderGbk);
    for (bool on : settings.read.sections) {
        flag(on);
    }
    flag(settings.read.refreshAfterResize);
    for (bool SaveEditorSettings::*option : OptionLines()) {
        flag(settings.*option);
    }
    for (const std::string& row : settings.recordedRows) {
        line(row);
    }
    return bytes;
}

std::vector<std::string> RecordedSceneRows(const std::vector<std::string>& recordedRows) {
    std::vector<std::string> rows;
    for (const std::string& row : recordedRows) {
        // Shorter rows are left out of the result only; the caller's list still holds them for the
        // next write.
        if (SplitCatalogFields(row).size() >= kSceneRowFields) {
            rows.push_back(row);
        }
    }
    return rows;
}

std::vector<std::string> SplitRecordedText(std::string_view text) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view row = text.substr(start, end - start);
        // Removing the CR after the split at LF lets both kinds of line end through: "a\r\nb\n"
        // gives "a" and "b". Blank rows in the middle are kept.
        if (!row.empty() && row.back() == '\r') {
            row.remove_suffix(1);
        }
        rows.emplace_back(row);
        start = end + 1;
    }
    return rows;
}

}  // namespace tw
