#pragma once
// UTF-8 reading and writing for the code page codecs.

#include <cstddef>
#include <string>
#include <string_view>

namespace tw::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Reads the character at `pos` and moves `pos` past it. An ill-formed sequence yields
// kReplacement and moves past its longest well-formed start (at least one byte), so each
// broken sequence counts as one character.
char32_t ReadNext(std::string_view text, std::size_t& pos);

void Append(std::string& out, char32_t character);

// True when the whole text is well-formed UTF-8 (no overlong forms, surrogates or values
// above U+10FFFF, no cut sequence).
bool IsValid(std::string_view text);

}  // namespace tw::utf8
