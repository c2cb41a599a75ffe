#pragma once
// The built-in names of the characters that fight on the player's side.

#include <string>
#include <string_view>

namespace tw {

// GBK name of the character whose id text equals idText (compared as text), or "未知人物".
std::string BuiltInCharacterName(std::string_view idText);

}  // namespace tw
