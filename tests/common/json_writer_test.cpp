/*
 * Builds JSON through chained calls and compares the exact text, covering comma placement, string
 * escapes and the shortest number forms.
 */
#include "common/json_writer.hpp"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(JsonWriterTest, NestsObjectsAndArraysWithCommas) {
    JsonWriter json;
    // No call here asks for a comma, so the writer has to track whether a value is the first in
    // its container, also after a nested one closes. 4294967295 would come out as -1 if it passed
    // through a signed 32-bit integer.
    json.BeginObject()
        .Key("size")
        .Int(1024)
        .Key("offsets")
        .BeginObject()
        .Key("a")
        .UInt(4294967295u)
        .Key("b")
        .Int(-1)
        .EndObject()
        .Key("party")
        .BeginArray()
        .String("Tusu")
        .String("百里屠苏")
        .EndArray()
        .Key("empty")
        .BeginArray()
        .EndArray()
        .Key("none")
        .Null()
        .Key("ok")
        .Bool(true)
        .EndObject();
    EXPECT_EQ(json.Text(),
              R"({"size":1024,"offsets":{"a":4294967295,"b":-1},"party":["Tusu","百里屠苏"],)"
              R"("empty":[],"none":null,"ok":true})");
}

TEST(JsonWriterTest, EscapesQuotesBackslashesAndControls) {
    EXPECT_EQ(JsonQuoted("a\"b\\c\n\x01"), R"("a\"b\\c\n\u0001")");
}

TEST(JsonWriterTest, FloatsReadBackExactly) {
    JsonWriter json;
    json.BeginArray().Float(0.1f).Float(31.9012f).Float(1e-7f).Double(0.5).EndArray();
    // Floats are written with the fewest digits that read back to the same float; 0.1f widened to
    // double would print as 0.10000000149011612.
    EXPECT_EQ(json.Text(), "[0.1,31.9012,1e-07,0.5]");
    JsonWriter special;
    special.BeginArray().Float(std::numeric_limits<float>::infinity()).EndArray();
    // JSON has no literal for infinity, so null takes its place and the text stays parseable.
    EXPECT_EQ(special.Text(), "[null]");
}

}  // namespace
}  // namespace tw
