// `ashgrove info FILE` run as a program on synthetic saves.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "save_editor/core/locate_sections.hpp"
#include "tests/support/run_tool.hpp"
#include "tests/support/save_builder.hpp"

namespace tw {
namespace {

namespace fs = std::filesystem;

using test::Quoted;
using test::RunTool;
using test::ToolRun;

ToolRun Ashgrove(const std::string& arguments) {
    return RunTool(TW_ASHGROVE_PATH, arguments);
}

TEST(AshgroveInfo, PrintsSizeTagKindAndEveryOffset) {
    const fs::path folder = fs::path(testing::TempDir()) / "ashgrove_info";
    fs::create_directories(folder);
    test::SaveBuilder builder;
    // 77 is an arbitrary header size the test picks so that it can expect the same number back as
    // headerSizeValue.
    builder.Header().HeaderSizeField(77).Record("60RP", test::I32Bytes(5));
    // The length is given because the bytes contain zeros: built from the bare literal, the string
    // would stop after \x01\x09 and the record would be four bytes short.
    builder.Record("80MS", std::string("\x01\x09\x00\x00\x00\x00", 6));
    builder.Directory(test::SaveBuilder::StandardEntries({12}));
    const std::string bytes = builder.Build();
    test::WriteTestFile(folder / "save01.sav", bytes);

    nlohmann::ordered_json expected = {{"size", bytes.size()}, {"tag", "44RP"}, {"kind", "save"}};
    // ordered_json keeps its members in a vector, so adding a key to expected may move this
    // object. The reference is therefore used only in the loop, before "warnings" is added.
    nlohmann::ordered_json& offsets = expected["offsets"] = nlohmann::ordered_json::object();
    const auto start = [&builder](std::string_view name) { return builder.RecordStart(name); };
    for (const SectionOffsetField& field : kSectionOffsetFields) {
        // Fields that none of the conditions below names are expected as 0.
        std::int64_t value = 0;
        if (field.name == "headerSizePos")
            value = start("~$#@") + 4;
        if (field.name == "headerSizeValue")
            value = 77;
        if (field.name == "moneyPos")
            value = start("60RP") + 4;
        if (field.name == "petListPos")
            value = start("80MS") + 4;
        if (field.name == "petListEndA" || field.name == "petListEndB")
            value = start("80MS") + 9;
        if (field.name == "directoryMarker")
            value = builder.DirectoryPosition() + 4;
        offsets[std::string(field.name)] = value;
    }
    // The directory stands where the field at offset 0 says: no warnings.
    expected["warnings"] = nlohmann::ordered_json::array();

    const ToolRun run = Ashgrove("info " + Quoted(folder / "save01.sav"));
    EXPECT_EQ(run.exitCode, 0);
    // The text is compared, not parsed JSON, so the order of the keys counts too; a plain
    // nlohmann::json would sort them.
    EXPECT_EQ(run.output, expected.dump() + "\n");
}

TEST(AshgroveInfo, NamesTheAchievementFileAndFailsOnUnreadableFiles) {
    const fs::path folder = fs::path(testing::TempDir()) / "ashgrove_info_kinds";
    fs::create_directories(folder);
    // The literal is split because \0 followed directly by 41 would be read as the single octal
    // escape \041. The length 8 keeps the leading zeros, which would otherwise end the string at
    // once.
    test::WriteTestFile(folder / "userdata.SAV", std::string("\0\0\0\0"
                                                             "41LC",
                                                             8));
    ToolRun run = Ashgrove("info " + Quoted(folder / "userdata.SAV"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find(R"("size":8,"tag":"41LC","kind":"achievements")"), std::string::npos);

    // Two bytes end before offset 4, where the tag stands, so the tag is reported empty and the
    // run still succeeds.
    test::WriteTestFile(folder / "short.sav", "ab");
    run = Ashgrove("info " + Quoted(folder / "short.sav"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find(R"("size":2,"tag":"","kind":"save")"), std::string::npos);

    // A missing file, a folder and a missing argument share exit code 2.
    EXPECT_EQ(Ashgrove("info " + Quoted(folder / "missing.sav")).exitCode, 2);
    EXPECT_EQ(Ashgrove("info " + Quoted(folder)).exitCode, 2);  // a folder
    EXPECT_EQ(Ashgrove("info").exitCode, 2);
    EXPECT_EQ(Ashgrove("--version").exitCode, 0);
}

}  // namespace
}  // namespace tw
