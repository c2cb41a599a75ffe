// The JSON reader of `ashgrove apply`.

#include "cli/ashgrove/json_value.hpp"

#include <gtest/gtest.h>

namespace ashgrove {
namespace {

TEST(JsonValue, ReadsNestedValuesEscapesAndNumberTexts) {
    std::string error;
    const std::optional<JsonValue> value = ParseJson(
        R"( {"a":[1,-2.5e3,true,null],"t":"\u6728\"\\\n\ud83d\ude00","n":2147483648} )", error);
    ASSERT_TRUE(value) << error;
    const JsonValue& a = *value->Find("a");
    ASSERT_EQ(a.items.size(), 4u);
    EXPECT_EQ(a.items[0].Int(), 1);
    EXPECT_EQ(a.items[1].text, "-2.5e3");
    EXPECT_FALSE(a.items[1].Int());
    EXPECT_TRUE(a.items[2].boolean);
    EXPECT_TRUE(a.items[3].IsNull());
    EXPECT_EQ(value->Find("t")->text, "木\"\\\n\xF0\x9F\x98\x80");
    EXPECT_FALSE(value->Find("n")->Int());  // beyond the i32 range
    EXPECT_EQ(value->Find("missing"), nullptr);
}

TEST(JsonValue, RefusesMalformedDocuments) {
    for (const std::string_view text : {"", "{", "[1,]", "{\"a\" 1}", "\"open", "01x", "{} []",
                                        "\"\x01\"", "\"\\q\"", "-", "1.", "tru"}) {
        std::string error;
        EXPECT_FALSE(ParseJson(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // Nesting depth is limited: 1000 well-formed levels are refused and 60 are accepted, so the
    // limit lies somewhere between them.
    EXPECT_FALSE(ParseJson(std::string(1000, '[') + std::string(1000, ']'), error));
    EXPECT_TRUE(ParseJson(std::string(60, '[') + std::string(60, ']'), error));
}

}  // namespace
}  // namespace ashgrove
