/*
 * Reads, checks and writes UTF-8 one character at a time. ReadNext and IsValid both take a
 * sequence's length and its second byte's range from FormOf, so they agree on what is well-formed.
 * They differ on broken input: ReadNext yields kReplacement and leaves the position where reading
 * can go on, while IsValid ends at the first fault. Append goes the other way and picks the length
 * from the character's value alone.
 */
#include "common/text/utf8.hpp"

namespace tw::utf8 {

namespace {

struct SequenceForm {
    int length;                // bytes in the whole sequence, 0 for a byte that starts none
    unsigned char secondLow;   // the second byte's allowed range excludes overlong forms,
    unsigned char secondHigh;  // surrogates and values above U+10FFFF
};

// C0 and C1 could only start overlong forms, so they get length 0 like the continuation bytes 80
// to BF and everything from F5 up.
SequenceForm FormOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        // E0 9F BF would be U+07FF, which fits two bytes, and ED A0 80 would be the surrogate
        // U+D800.
        return {3, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return {4, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
    }
    return {0, 0, 0};
}

}  // namespace

// Needs pos < text.size(), as the lead byte is read unchecked.
char32_t ReadNext(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    const SequenceForm form = FormOf(lead);
    if (form.length == 0) {
        return kReplacement;
    }
    // Keeps the lead's payload bits: for length 3 the mask is 0xFF >> 4 = 0x0F, so E4 gives 4.
    char32_t character = lead & (0xFF >> (form.length + 1));
    for (int i = 1; i < form.length; ++i) {
        if (pos >= text.size()) {
            return kReplacement;
        }
        const auto byte = static_cast<unsigned char>(text[pos]);
        const unsigned char low = i == 1 ? form.secondLow : 0x80;
        const unsigned char high = i == 1 ? form.secondHigh : 0xBF;
        if (byte < low || byte > high) {
            // pos stays on the offending byte, which the next call reads as a lead: E4 41 gives
            // kReplacement, then "A".
            return kReplacement;
        }
        character = character << 6 | (byte & 0x3F);
        ++pos;
    }
    return character;
}

bool IsValid(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            ++pos;
            continue;
        }
        const SequenceForm form = FormOf(lead);
        if (form.length == 0 || text.size() - pos < static_cast<std::size_t>(form.length)) {
            return false;
        }
        for (int i = 1; i < form.length; ++i) {
            const auto byte = static_cast<unsigned char>(text[pos + i]);
            const unsigned char low = i == 1 ? form.secondLow : 0x80;
            const unsigned char high = i == 1 ? form.secondHigh : 0xBF;
            if (byte < low || byte > high) {
                return false;
            }
        }
        pos += static_cast<std::size_t>(form.length);
    }
    return true;
}

void Append(std::string& out, char32_t character) {
    const auto byte = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (character < 0x80) {
        byte(character);
    } else if (character < 0x800) {
        byte(0xC0 | character >> 6);
        byte(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        byte(0xE0 | character >> 12);
        byte(0x80 | (character >> 6 & 0x3F));
        byte(0x80 | (character & 0x3F));
    } else {
        byte(0xF0 | character >> 18);
        byte(0x80 | (character >> 12 & 0x3F));
        byte(0x80 | (character >> 6 & 0x3F));
        byte(0x80 | (character & 0x3F));
    }
}

}  // namespace tw::utf8
