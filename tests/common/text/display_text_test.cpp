/*
 * Checks how GBK text is prepared for display in the save editor, the memory editor and lists.
 * Simplified output is the input unchanged. Traditional output is Big5 for the save editor and GBK
 * for the other two, so each result carries its encoding and ToUtf8 decodes by that tag. The later
 * tests call the two converters directly and require that a second GBK conversion changes nothing
 * and that malformed bytes survive.
 */
#include "common/text/display_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/text/codecs.hpp"

namespace tw {
namespace {

constexpr DisplayScript kBothScripts[] = {DisplayScript::Simplified, DisplayScript::Traditional};

// Source literals are UTF-8 while the functions under test take GBK, so inputs pass through here
// first.
std::string Gbk(std::string_view utf8) {
    return Utf8ToGbk(utf8);
}

// Every GBK double-byte code, lead 0x81..0xFE by trail 0x40..0x7E, 0x80..0xFE.
std::string AllDoubleByteCodes() {
    // 126 lead bytes by 190 trail bytes give 23940 codes, or 47880 bytes, including pairs to which
    // no character is assigned.
    std::string codes;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            // 0x7F is not a valid trail byte, so a pair with it would not be a double-byte
            // character.
            if (trail != 0x7F) {
                codes.push_back(static_cast<char>(lead));
                codes.push_back(static_cast<char>(trail));
            }
        }
    }
    return codes;
}

TEST(DisplayText, AsciiPassesUnchangedInEveryFormAndScript) {
    // The range starts at NUL, so the conversions must go by length and not stop at a terminator.
    std::string ascii;
    for (int byte = 0; byte < 0x80; ++byte) {
        ascii.push_back(static_cast<char>(byte));
    }
    for (const DisplayScript script : kBothScripts) {
        EXPECT_EQ(SaveEditorDisplayText(script, ascii).bytes, ascii);
        EXPECT_EQ(MemoryEditorDisplayText(script, ascii).bytes, ascii);
        EXPECT_EQ(ListDisplayText(script, ascii).bytes, ascii);
    }
}

TEST(DisplayText, SimplifiedIsAnUnchangedGbkCopy) {
    const std::string text = Gbk("百里屠苏：后发制人 v1.0");
    const ScreenText expected{text, TextEncoding::Gbk};
    EXPECT_EQ(SaveEditorDisplayText(DisplayScript::Simplified, text), expected);
    EXPECT_EQ(MemoryEditorDisplayText(DisplayScript::Simplified, text), expected);
    EXPECT_EQ(ListDisplayText(DisplayScript::Simplified, text), expected);
}

TEST(DisplayText, TraditionalPicksEachFormsTableAndEncoding) {
    const std::string text = Gbk("注意");
    // Both characters of 注意 are the same in either script, so only the encoding differs here: Big5
    // bytes for the save editor, the untouched GBK bytes for the memory editor.
    EXPECT_EQ(SaveEditorDisplayText(DisplayScript::Traditional, text),
              (ScreenText{"\xAA\x60\xB7\x4E", TextEncoding::Big5}));
    EXPECT_EQ(MemoryEditorDisplayText(DisplayScript::Traditional, text),
              (ScreenText{text, TextEncoding::Gbk}));
    const std::string name = Gbk("百里屠苏");
    // Of the four characters only 苏 changes, to 蘇, which GBK can also hold; the encoding therefore
    // stays GBK.
    EXPECT_EQ(MemoryEditorDisplayText(DisplayScript::Traditional, name),
              (ScreenText{Gbk("百里屠蘇"), TextEncoding::Gbk}));
    EXPECT_EQ(ListDisplayText(DisplayScript::Traditional, name),
              (ScreenText{Gbk("百里屠蘇"), TextEncoding::Gbk}));
}

TEST(DisplayText, ToUtf8DecodesWithTheTextsEncoding) {
    // The Big5 result here and the GBK result of the memory editor below decode to the same UTF-8,
    // which works only if each is read with its own encoding.
    EXPECT_EQ(ToUtf8(SaveEditorDisplayText(DisplayScript::Traditional, Gbk("古剑奇谭"))),
              "古劍奇譚");
    EXPECT_EQ(ToUtf8(SaveEditorDisplayText(DisplayScript::Simplified, Gbk("古剑奇谭"))),
              "古剑奇谭");
    EXPECT_EQ(ToUtf8(MemoryEditorDisplayText(DisplayScript::Traditional, Gbk("古剑奇谭"))),
              "古劍奇譚");
}

TEST(TraditionalConversion, GameWordsComeOutRight) {
    struct Case {
        std::string_view simplified;
        std::string_view gbkTraditional;
        std::string_view big5Traditional;  // differs where Big5 lacks OpenCC's standard form
    };
    const Case cases[] = {
        {"百里屠苏", "百里屠蘇", "百里屠蘇"},  // 里 stays 里 in names
        {"古剑奇谭", "古劍奇譚", "古劍奇譚"},
        {"青玉坛", "青玉壇", "青玉壇"},
        {"昆仑山", "崑崙山", "崑崙山"},
        {"御剑飞行", "御劍飛行", "御劍飛行"},
        {"沈夜", "沈夜", "沈夜"},
        {"后来发现", "後來發現", "後來發現"},
        {"巨大", "巨大", "巨大"},  // reviewed choice
        {"喂，你在哪里", "喂，你在哪里", "喂，你在哪里"},
        {"为什么", "爲什麼", "為什麼"},  // Big5 has only the Taiwan form 為
        {"众人", "衆人", "眾人"},
        {"注意：存档", "注意：存檔", "注意：存檔"},
    };
    for (const Case& c : cases) {
        const std::string gbk = Gbk(c.simplified);
        // Both results are decoded to UTF-8 before comparing, since GBK and Big5 give the same
        // character different bytes.
        EXPECT_EQ(GbkToUtf8(GbkToGbkTraditional(gbk)), c.gbkTraditional) << c.simplified;
        EXPECT_EQ(Big5ToUtf8(GbkToBig5Traditional(gbk)), c.big5Traditional) << c.simplified;
    }
}

TEST(TraditionalConversion, GbkCharactersWithoutABig5FormBecomeAFullWidthQuestionMark) {
    // The replacement A1 48 is the two-byte ？, so the text keeps its byte length. The literal is
    // split because "\x48a" would be read as one hexadecimal escape.
    EXPECT_EQ(GbkToBig5Traditional(Gbk("丂a")),
              "\xA1\x48"
              "a");
}

TEST(TraditionalConversion, ConvertingTwiceChangesNothing) {
    const std::string_view samples[] = {
        "百里屠苏与风晴雪", "乐无异、闻人羽、夏夷则、阿阮", "干将莫邪", "头发里的发簪",
        "後發劍蘇乾隻裏",  // already traditional
        "麽苧緼藴輼醖",    // traditional forms that OpenCC also lists as simplified keys
    };
    for (const std::string_view sample : samples) {
        const std::string once = GbkToGbkTraditional(Gbk(sample));
        // A second pass sees its own output as input, so a traditional form that is also listed as
        // a simplified key must not be mapped again.
        EXPECT_EQ(GbkToGbkTraditional(once), once) << sample;
    }
    // Comparing two passes would miss damage done by the first one, so text that is already
    // traditional is also compared with itself.
    EXPECT_EQ(GbkToUtf8(GbkToGbkTraditional(Gbk("後發劍蘇乾隻裏麽苧"))), "後發劍蘇乾隻裏麽苧");

    const std::string once = GbkToGbkTraditional(AllDoubleByteCodes());
    // Each two-byte code must stay two bytes, so the total length cannot change even for
    // unassigned pairs.
    ASSERT_EQ(once.size(), AllDoubleByteCodes().size());
    EXPECT_EQ(GbkToGbkTraditional(once), once);
}

TEST(TraditionalConversion, BytesOutsideDoubleByteCharactersPassUnchanged) {
    // 0xCB is the lead byte of 苏 (CB D5), so these texts check that a lead byte alone neither
    // swallows its neighbour nor turns into a replacement mark.
    const std::string_view texts[] = {
        "\x80",  // single bytes that start no character
        "\xFF",     "a\x80z\xFF",
        "\xB0",  // a lead byte at the very end
        "ok\xCB",
        "\xCB\x30",  // a lead byte before a byte that cannot follow it
        "\xCB\x7F", "\xCB\xFF",   "\xCB\x0A\xCB",
    };
    for (const std::string_view text : texts) {
        EXPECT_EQ(GbkToGbkTraditional(text), text);
        EXPECT_EQ(GbkToBig5Traditional(text), text);
    }
    // The character before an invalid pair still converts: 苏 -> 蘇.
    EXPECT_EQ(GbkToGbkTraditional(Gbk("苏") + "\xCB\x30"), Gbk("蘇") + "\xCB\x30");
}

}  // namespace
}  // namespace tw
