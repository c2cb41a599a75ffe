#include "memory_editor/core/session/memory_editor_settings_file.hpp"

#include "common/catalog.hpp"
#include "memory_editor/core/coordinates/coordinate_records.hpp"

namespace tw {

namespace {

// Line 1 holds the ten check boxes and then the radio button.
constexpr std::size_t kLine1Fields = kKeptCheckCount + 1;

std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace

MemoryEditorSettingsFile ParseMemoryEditorSettings(std::string_view text) {
    MemoryEditorSettingsFile file;
    const std::vector<std::string_view> lines = LinesOf(text);
    if (!lines.empty()) {
        const std::vector<std::string_view> fields = SplitCatalogFields(lines[0]);
        if (fields.size() >= kLine1Fields) {
            KeptChecks checks;
            for (std::size_t i = 0; i < kKeptCheckCount; ++i) {
                checks.ticked[i] = fields[i] == "1";
            }
            checks.traditional = fields[kKeptCheckCount] == "1";
            file.checks = checks;
        }
    }
    if (lines.size() >= 2) {
        const std::vector<std::string_view> fields = SplitCatalogFields(lines[1]);
        if (fields.size() >= kKeptBoxCount) {
            KeptBoxes boxes;
            for (std::size_t i = 0; i < kKeptBoxCount; ++i) {
                boxes.texts[i] = std::string(fields[i]);
            }
            file.boxes = std::move(boxes);
        }
    }
    file.savedRecords = SavedCoordinateRecordsOf(text);
    file.hotkeys = HotkeysOf(text);
    return file;
}

std::string FormatMemoryEditorSettings(const KeptChecks& checks, const KeptBoxes& boxes,
                                       const std::vector<std::string>& savedRecords,
                                       const std::vector<HotkeyBinding>& hotkeys) {
    std::string text;
    for (const bool ticked : checks.ticked) {
        text += ticked ? "1|" : "0|";
    }
    text += checks.traditional ? "1|" : "0|";
    text += "\r\n";
    for (const std::string& box : boxes.texts) {
        text += box;
        text += '|';
    }
    text += "\r\n";
    for (const std::string& record : savedRecords) {
        text += record;
        text += "\r\n";
    }
    text += FormatHotkeyLines(hotkeys);
    return text;
}

}  // namespace tw
