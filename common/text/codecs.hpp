#pragma once
// Table-driven GBK (Windows code page 936) and Big5 (Windows code page 950) codecs.
// Texts of files and game data stay bytes; these conversions are used only at the edges
// (the UI's QString and the command-line tools' JSON, both from UTF-8).

#include <string>
#include <string_view>

namespace tw {

// GBK bytes -> UTF-8. A byte pair without a mapping becomes U+FFFD.
std::string GbkToUtf8(std::string_view gbk);
// UTF-8 -> GBK bytes. A character GBK cannot hold becomes "?".
std::string Utf8ToGbk(std::string_view utf8);
// Big5 bytes -> UTF-8. A byte pair without a mapping becomes U+FFFD.
std::string Big5ToUtf8(std::string_view big5);
// UTF-8 -> Big5 bytes. A character Big5 cannot hold becomes "?".
std::string Utf8ToBig5(std::string_view utf8);

// Character-by-character GBK -> Big5: simplified characters become their traditional forms.
std::string GbkToBig5Traditional(std::string_view gbk);
// Character-by-character simplified -> traditional within GBK (result is GBK again).
std::string GbkToGbkTraditional(std::string_view gbk);

}  // namespace tw
