/*
 * Turns lock hotkeys into GBK settings lines and back, and supplies the starting table.
 * FormatHotkeyLines writes the marker and two fields that HotkeysOf later looks for, so both go
 * through Marker() and must keep the same layout. KeysOf then searches the resulting table by lock
 * name.
 */
#include "memory_editor/core/session/hotkey_table.hpp"

#include "common/catalog.hpp"
#include "common/text/codecs.hpp"

namespace tw {

namespace {
constexpr std::size_t kHotkeyFields = 3;
const std::string& Marker() {
    static const std::string marker = Utf8ToGbk("热键");
    return marker;
}
}  // namespace

std::vector<HotkeyBinding> DefaultHotkeys() {
    std::vector<HotkeyBinding> keys;
    for (int i = 1; i <= 8; ++i) {
        keys.push_back({"battle-" + std::to_string(i), "Ctrl+Alt+" + std::to_string(i)});
    }
    keys.push_back({"sprint", "Ctrl+Shift+F5"});
    keys.push_back({"flight", "Ctrl+Shift+F6"});
    keys.push_back({"maze", "Ctrl+Shift+F7"});
    keys.push_back({"home-time", "Ctrl+Shift+F8"});
    keys.push_back({"cooldown", "Ctrl+Shift+F9"});
    return keys;
}

std::optional<std::vector<HotkeyBinding>> HotkeysOf(std::string_view settingsText) {
    std::optional<std::vector<HotkeyBinding>> hotkeys;
    std::size_t start = 0;
    std::size_t lineNumber = 0;
    // The <= lets an empty last line through: there find returns npos and the loop breaks.
    while (start <= settingsText.size()) {
        const std::size_t end = settingsText.find("\r\n", start);
        const std::string_view line = settingsText.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const std::vector<std::string_view> fields = SplitCatalogFields(line);
        if (++lineNumber >= 3 && fields.size() == kHotkeyFields && fields[0] == Marker() &&
            !fields[1].empty()) {
            // The table comes into being with its first valid line, which keeps "no hotkey lines"
            // apart from a table.
            if (!hotkeys) {
                hotkeys.emplace();
            }
            hotkeys->push_back({std::string(fields[1]), std::string(fields[2])});
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 2;
    }
    return hotkeys;
}

std::string FormatHotkeyLines(const std::vector<HotkeyBinding>& hotkeys) {
    std::string text;
    for (const HotkeyBinding& binding : hotkeys) {
        text += Marker() + "|" + binding.lock + "|" + binding.keys + "|\r\n";
    }
    return text;
}

std::string KeysOf(const std::vector<HotkeyBinding>& hotkeys, std::string_view lock) {
    // With duplicate names the first binding wins.
    for (const HotkeyBinding& binding : hotkeys) {
        if (binding.lock == lock) {
            return binding.keys;
        }
    }
    return {};
}

}  // namespace tw
