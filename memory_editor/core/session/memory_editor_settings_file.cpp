#include "memory_editor/core/session/memory_editor_settings_file.hpp"

#include <algorithm>
#include <charconv>

#include "common/catalog.hpp"
#include "common/text/codecs.hpp"
#include "memory_editor/core/coordinates/coordinate_records.hpp"

namespace tw {

namespace {

// Line 1 holds the ten check boxes and then the radio button.
constexpr std::size_t kLine1Fields = kKeptCheckCount + 1;
// "锁定周期|<ms>|": two fields, never a record (seven) nor a hotkey line (three).
constexpr std::size_t kLockPeriodFields = 2;

const std::string& LockPeriodMarker() {
    static const std::string marker = Utf8ToGbk("锁定周期");
    return marker;
}

// A whole decimal number (spaces around it allowed) within the lock periods: beyond a limit,
// that limit; not a number, nothing.
std::optional<int> LockPeriodValue(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // Trims the spaces at both ends: " 500 " becomes "500". The check above guarantees that a
    // character other than a space exists.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "500ms", "2.5" and "+500" give nothing. This also
    // catches text without digits, where the end stays at the start.
    if (end != text.data() + text.size()) {
        return std::nullopt;
    }
    // An overflowing number still has its digits consumed and so passes the check above. No value
    // is stored for it, which leaves the sign to pick the limit.
    if (error == std::errc::result_out_of_range) {
        return text.front() == '-' ? kShortestLockPeriodMs : kLongestLockPeriodMs;
    }
    if (error != std::errc()) {
        return std::nullopt;
    }
    // 50 becomes 100, 5000 becomes 1000, and 250 stays. Clamping before the cast keeps the value
    // within int.
    return static_cast<int>(
        std::clamp<long long>(value, kShortestLockPeriodMs, kLongestLockPeriodMs));
}

// The lines are views into the text, which must outlive them. Text that ends in CR LF yields one
// more, empty line, and empty text yields a single empty line.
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
        // Further fields are ignored; with fewer than eleven the checks stay unset as a whole,
        // never half filled.
        if (fields.size() >= kLine1Fields) {
            KeptChecks checks;
            for (std::size_t i = 0; i < kKeptCheckCount; ++i) {
                // Only an exact "1" counts as ticked.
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
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = SplitCatalogFields(lines[i]);
        if (fields.size() == kLockPeriodFields && fields[0] == LockPeriodMarker()) {
            // A line without a valid number leaves the period of an earlier line in place.
            if (const std::optional<int> period = LockPeriodValue(fields[1])) {
                file.lockPeriodMs = period;
            }
        }
    }
    // Both readers get the whole text, not the lines split here; HotkeysOf does its own line
    // counting.
    file.savedRecords = SavedCoordinateRecordsOf(text);
    file.hotkeys = HotkeysOf(text);
    return file;
}

std::string FormatMemoryEditorSettings(const KeptChecks& checks, const KeptBoxes& boxes,
                                       const std::vector<std::string>& savedRecords,
                                       const std::vector<HotkeyBinding>& hotkeys,
                                       std::optional<int> lockPeriodMs) {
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
    // An empty table writes no lines, so reading the file back gives no table instead of an empty
    // one.
    text += FormatHotkeyLines(hotkeys);
    if (lockPeriodMs) {
        text += LockPeriodMarker() + "|" + std::to_string(*lockPeriodMs) + "|\r\n";
    }
    return text;
}

}  // namespace tw
