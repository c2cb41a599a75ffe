#include "common/text/codecs.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace tw {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// Every lead byte 0x81..0xFE with every trail byte 0x40..0x7E, 0x80..0xFE.
template <typename Visit>
void ForEachDoubleByteCode(Visit visit) {
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail != 0x7F) {
                visit(Bytes({lead, trail}));
            }
        }
    }
}

TEST(GbkCodec, KnownCodesFollowCodePage936) {
    struct Case {
        std::string gbk;
        std::string_view utf8;
    };
    const Case cases[] = {
        {Bytes({0xA1, 0xA4}), "·"},  // U+00B7, not U+30FB
        {Bytes({0xA1, 0xAA}), "—"},  // U+2014
        {Bytes({0xA8, 0x44}), "―"},  // U+2015
        {Bytes({0x80}), "€"},        // the single-byte euro sign of code page 936
        {Bytes({0xB0, 0xD9, 0xC0, 0xEF, 0xCD, 0xC0, 0xCB, 0xD5}), "百里屠苏"},
        {Bytes({0x81, 0x40}), "丂"},
        {Bytes({0xA3, 0xBF}), "？"},
        {"Ab1 ~", "Ab1 ~"},
        {std::string("a\0b", 3), std::string_view("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8);
        EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
    }
}

TEST(GbkCodec, RoundTripsEveryMappedCode) {
    int mapped = 0;
    ForEachDoubleByteCode([&](const std::string& code) {
        const std::string utf8 = GbkToUtf8(code);
        if (utf8 != kReplacement) {
            ++mapped;
            EXPECT_EQ(Utf8ToGbk(utf8), code) << utf8;
        }
    });
    // Code page 936 without its user-defined areas (which Windows maps to private use).
    EXPECT_EQ(mapped, 21791);
}

TEST(GbkCodec, BytesWithoutACharacterDecodeToReplacement) {
    struct Case {
        std::string gbk;
        std::string utf8;
    };
    const Case cases[] = {
        {Bytes({0xFF}), kReplacement},
        {Bytes({0xB0}), kReplacement},              // lead byte at the end
        {Bytes({0xB0, 0x30}), kReplacement + "0"},  // trail byte missing
        {Bytes({0xB0, 0x7F}), kReplacement + "\x7F"},
        {Bytes({0xB0, 0xFF, 0xB0, 0xA1}), kReplacement + kReplacement + "啊"},
        {Bytes({0xAA, 0xA1}), kReplacement},  // user-defined area
        {Bytes({0xA2, 0xA0}), kReplacement},  // unassigned code
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8);
    }
}

TEST(Utf8Encoders, WriteQuestionMarksForWhatTheyCannotHold) {
    struct Case {
        std::string utf8;
        std::string gbk;
        std::string big5;
    };
    const Case cases[] = {
        {"한", "?", "?"},                  // no Hangul in either
        {"😀", "?", "?"},                   // outside the BMP
        {"丂", Bytes({0x81, 0x40}), "?"},  // GBK only
        {"\xE4\xB8", "?", "?"},            // truncated sequence: one mark
        {"\xE4\xB8"
         "A",
         "?A", "?A"},
        {"\xC0\xAF", "??", "??"},              // overlong encodings are ill-formed
        {"\xED\xA0\x80", "???", "???"},        // so are surrogates
        {"\xF4\x90\x80\x80", "????", "????"},  // and values above U+10FFFF
        {"\xFF"
         "a",
         "?a", "?a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk);
        EXPECT_EQ(Utf8ToBig5(c.utf8), c.big5);
    }
}

TEST(Big5Codec, KnownCodesFollowCodePage950) {
    struct Case {
        std::string big5;
        std::string_view utf8;
    };
    const Case cases[] = {
        {Bytes({0xAA, 0x60, 0xB7, 0x4E}), "注意"},
        {Bytes({0xA1, 0x48}), "？"},
        {Bytes({0xA3, 0xE1}), "€"},
        {Bytes({0xA4, 0x40}), "一"},
        {Bytes({0xF9, 0xD5}), "龘"},
        {Bytes({0xF9, 0xFE}), "▓"},  // one of the ETEN extensions of code page 950
        {"Ab1", "Ab1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Big5ToUtf8(c.big5), c.utf8);
        EXPECT_EQ(Utf8ToBig5(c.utf8), c.big5) << c.utf8;
    }
    EXPECT_EQ(Big5ToUtf8(Bytes({0x80})), kReplacement);
    EXPECT_EQ(Big5ToUtf8(Bytes({0xA4, 0x80})), kReplacement);  // gap between trail ranges
    // Windows keeps C6A1..C8FE for user-defined characters (some Big5 variants put kana there).
    EXPECT_EQ(Big5ToUtf8(Bytes({0xC6, 0xA1})), kReplacement);
    EXPECT_EQ(Big5ToUtf8(Bytes({0xC7, 0xFC})), kReplacement);
    EXPECT_EQ(Utf8ToBig5("ア"), "?");
}

TEST(Big5Codec, RoundTripsEveryMappedCode) {
    // Big5 holds ten characters twice; each encodes to the code Windows prefers.
    const std::map<std::string, std::string> preferredCodes = {
        {Bytes({0xF9, 0xF9}), Bytes({0xA2, 0xA4})}, {Bytes({0xF9, 0xFA}), Bytes({0xA2, 0x7E})},
        {Bytes({0xF9, 0xFB}), Bytes({0xA2, 0xA1})}, {Bytes({0xF9, 0xFC}), Bytes({0xA2, 0xA2})},
        {Bytes({0xF9, 0xFD}), Bytes({0xA2, 0xA3})}, {Bytes({0xF9, 0xE9}), Bytes({0xA2, 0xA5})},
        {Bytes({0xF9, 0xEA}), Bytes({0xA2, 0xA6})}, {Bytes({0xF9, 0xEB}), Bytes({0xA2, 0xA7})},
        {Bytes({0xA2, 0xCC}), Bytes({0xA4, 0x51})},  // 十: the ideograph, not the numeral
        {Bytes({0xA2, 0xCE}), Bytes({0xA4, 0xCA})},  // 卅
    };
    int mapped = 0;
    int duplicates = 0;
    ForEachDoubleByteCode([&](const std::string& code) {
        const std::string utf8 = Big5ToUtf8(code);
        if (utf8 == kReplacement) {
            return;
        }
        ++mapped;
        const std::string encoded = Utf8ToBig5(utf8);
        if (encoded != code) {
            ++duplicates;
            const auto preferred = preferredCodes.find(code);
            ASSERT_NE(preferred, preferredCodes.end()) << utf8;
            EXPECT_EQ(encoded, preferred->second) << utf8;
        }
    });
    EXPECT_EQ(mapped, 13503);  // code page 950 without its user-defined areas
    EXPECT_EQ(duplicates, 10);
}

}  // namespace
}  // namespace tw
