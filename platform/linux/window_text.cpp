/*
 * Converts window texts in two steps: LegacyTextToUtf8 brings bytes of uncertain encoding to
 * UTF-8, and WindowTextFromUtf8 turns UTF-8 into GBK and shortens it with CutGbk.
 */
#include "platform/linux/window_text.hpp"

#include "common/text/codecs.hpp"
#include "common/text/utf8.hpp"
#include "platform/process_window_provider.hpp"

namespace tw {

namespace {

bool IsGbkLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    return utf8::IsValid(text);
}

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string text;
    text.reserve(latin1.size());
    for (const char c : latin1) {
        // A Latin-1 byte equals its code point; the cast keeps bytes from 0x80 up from turning
        // negative.
        utf8::Append(text, static_cast<unsigned char>(c));
    }
    return text;
}

std::string LegacyTextToUtf8(std::string_view bytes) {
    return IsValidUtf8(bytes) ? std::string(bytes) : Latin1ToUtf8(bytes);
}

// With limit 3, the bytes C4 E3 BA C3 keep 2, as the second pair would reach 4. A lead byte at the
// very end counts as one byte.
std::string_view CutGbk(std::string_view gbk, std::size_t limit) {
    std::size_t kept = 0;
    while (kept < gbk.size()) {
        const bool pair =
            IsGbkLeadByte(static_cast<unsigned char>(gbk[kept])) && kept + 1 < gbk.size();
        const std::size_t width = pair ? 2 : 1;
        if (kept + width > limit) {
            break;
        }
        kept += width;
    }
    return gbk.substr(0, kept);
}

std::string WindowTextFromUtf8(std::string_view utf8) {
    const std::string gbk = Utf8ToGbk(utf8.substr(0, utf8.find('\0')));
    return std::string(CutGbk(gbk, kWindowTextLimit));
}

}  // namespace tw
