#pragma once
// Conversion of stored GBK texts into the display script an editor's user chose.

#include <string>
#include <string_view>

namespace tw {

enum class DisplayScript { Simplified, Traditional };

// How the bytes of a text on its way to the screen are encoded.
enum class TextEncoding { Gbk, Big5 };

// Bytes ready for the screen, with the codec the UI must decode them with.
struct ScreenText {
    std::string bytes;
    TextEncoding encoding = TextEncoding::Gbk;
    friend bool operator==(const ScreenText&, const ScreenText&) = default;
};

// The save editor's DisplayText: Big5 traditional text when traditional, else an unchanged copy.
ScreenText SaveEditorDisplayText(DisplayScript script, std::string_view gbk);
// The memory editor's DisplayText: traditional characters within GBK when traditional.
ScreenText MemoryEditorDisplayText(DisplayScript script, std::string_view gbk);
// The save editor's ListDisplayText: traditional characters within GBK when traditional.
ScreenText ListDisplayText(DisplayScript script, std::string_view gbk);

// UTF-8 of a screen text, for the UI and the command-line tools.
std::string ToUtf8(const ScreenText& text);

}  // namespace tw
