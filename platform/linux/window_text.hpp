#pragma once
// Turning the texts X11 windows carry (UTF-8, Latin-1) into the GBK window texts the
// program compares.

#include <cstddef>
#include <string>
#include <string_view>

namespace tw {

bool IsValidUtf8(std::string_view text);
std::string Latin1ToUtf8(std::string_view latin1);
// STRING properties are Latin-1 by the X rules, yet many programs store UTF-8 in them; a text
// that is valid UTF-8 is taken as UTF-8, anything else as Latin-1.
std::string LegacyTextToUtf8(std::string_view bytes);

// The longest start of a GBK text that fits in limit bytes without splitting a two-byte
// character.
std::string_view CutGbk(std::string_view gbk, std::size_t limit);

// UTF-8 -> GBK, cut to the window text limit; stops at the first NUL (a property may hold
// several strings).
std::string WindowTextFromUtf8(std::string_view utf8);

}  // namespace tw
