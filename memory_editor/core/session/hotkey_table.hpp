#pragma once
// The hotkeys that switch locks while "监视游戏热键" is ticked, even while the game has the
// focus: a lock's name and its keys in portable text ("Ctrl+Alt+1"; empty: none). The settings
// file keeps them after the coordinate records, one line "热键|<lock>|<keys>|" per lock: three
// fields, so that they are never taken for a record (those have seven).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct HotkeyBinding {
    std::string lock;
    std::string keys;
    friend bool operator==(const HotkeyBinding&, const HotkeyBinding&) = default;
};

// The keys a new settings file starts with: the battle locks on Ctrl+Alt+1 … 8, the others on
// Ctrl+Shift+F5 … F9 (Ctrl+Alt with a function key switches the console under X); the two
// coordinate timers have none.
std::vector<HotkeyBinding> DefaultHotkeys();

// The hotkey lines of a settings file (GBK); nothing when it has none.
std::optional<std::vector<HotkeyBinding>> HotkeysOf(std::string_view settingsText);
// The lines for the file, each ending CR LF.
std::string FormatHotkeyLines(const std::vector<HotkeyBinding>& hotkeys);

// The keys of a lock in the table, empty when it has none.
std::string KeysOf(const std::vector<HotkeyBinding>& hotkeys, std::string_view lock);

}  // namespace tw
