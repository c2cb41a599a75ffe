// `ashgrove dump` and `ashgrove apply` run as a program on synthetic saves.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/ashgrove/json_value.hpp"
#include "common/file_io.hpp"
#include "tests/support/run_tool.hpp"
#include "tests/support/section_records.hpp"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using ashgrove::JsonValue;

ToolRun Ashgrove(const std::string& arguments) {
    return RunTool(TW_ASHGROVE_PATH, arguments);
}

// A text that does not parse fails the test with the parser's message, but the caller still gets a
// default JsonValue and runs on.
JsonValue Parse(const std::string& text) {
    std::string error;
    std::optional<JsonValue> value = ashgrove::ParseJson(text, error);
    EXPECT_TRUE(value) << error;
    return value.value_or(JsonValue{});
}

// A file that cannot be read yields a fixed text, so a comparison with the expected bytes fails
// visibly and no empty optional is dereferenced.
std::string Bytes(const fs::path& path) {
    return ReadWholeFile(path).value_or("(unreadable)");
}

class AshgroveSectionsTest : public ::testing::Test {
  protected:
    // The folder is named after the running test and emptied first. Files left by an earlier run
    // would otherwise be counted, for example by the test that expects exactly one backup.
    AshgroveSectionsTest() {
        folder = fs::path(testing::TempDir()) /
                 ("ashgrove_sections_" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // A whole number of seconds is needed because apply drops the fraction: with a start value
        // such as 3600.5, applying an unedited dump could not give back the same bytes.
        options.header.playTime = 3600.0f;
    }
    fs::path Save(const std::string& bytes, const std::string& name = "save01.sav") {
        WriteTestFile(folder / name, bytes);
        return folder / name;
    }
    // Each call overwrites the same edits.json, so a command line can carry only one set of edits.
    fs::path Edits(const std::string& json) {
        WriteTestFile(folder / "edits.json", json);
        return folder / "edits.json";
    }
    fs::path folder;
    SectionsSaveOptions options;
};

TEST_F(AshgroveSectionsTest, DumpPrintsInfoKeysAndTheThreeSections) {
    const ToolRun run = Ashgrove("dump " + Quoted(Save(BuildSectionsSave(options))));
    ASSERT_EQ(run.exitCode, 0);
    const JsonValue dump = Parse(run.output);
    EXPECT_EQ(dump.Find("tag")->text, "44RP");
    EXPECT_NE(dump.Find("offsets")->Find("directoryMarker")->Int(), 0);
    const JsonValue& progress = *dump.Find("progress");
    EXPECT_EQ(progress.Find("party")->items[1].text, "Lansheng");
    EXPECT_EQ(progress.Find("playTime")->text, "3600");
    EXPECT_EQ(progress.Find("finisher")->Int(), 2);
    EXPECT_EQ(progress.Find("quests")->items[3].Find("name")->text, "Sub001");
    EXPECT_EQ(progress.Find("position")->items[0].text, "31.9012");
    const JsonValue& item = dump.Find("inventory")->items[0];
    EXPECT_EQ(item.Find("name")->text, "木梅针");
    EXPECT_EQ(item.Find("category")->Int(), 1);
    const JsonValue& tusu = dump.Find("party")->items[0];
    // Attributes and equipment are objects keyed by the row or slot number written as text, not
    // arrays, so they are looked up by "109" and "7".
    EXPECT_EQ(tusu.Find("attributes")->Find("109")->Int(), 12);
    EXPECT_EQ(tusu.Find("equipment")->Find("7")->Int(), 1408);
    EXPECT_EQ(tusu.Find("stars")->Find("elements")->items.size(), 3u);
    // The second character has no star block in the save. The dump keeps the key and prints null,
    // so Find still returns a value here.
    EXPECT_TRUE(dump.Find("party")->items[1].Find("stars")->IsNull());
}

// A save with only a header still has a progress object, with null for the values it cannot
// supply, while inventory and party are null as a whole.
TEST_F(AshgroveSectionsTest, DumpShowsMissingSectionsAsNull) {
    SaveBuilder builder;
    builder.Header();
    const JsonValue dump = Parse(Ashgrove("dump " + Quoted(Save(builder.Build()))).output);
    EXPECT_TRUE(dump.Find("inventory")->IsNull());
    EXPECT_TRUE(dump.Find("party")->IsNull());
    EXPECT_TRUE(dump.Find("progress")->Find("money")->IsNull());
    EXPECT_TRUE(dump.Find("progress")->Find("position")->IsNull());
    const JsonValue achievements = Parse(Ashgrove("dump " + Quoted(Save("\0\0\0\0"
                                                                        "41LC",
                                                                        "userdata.SAV")))
                                             .output);
    EXPECT_TRUE(achievements.Find("progress")->IsNull());
    EXPECT_EQ(Ashgrove("dump " + Quoted(folder / "missing.sav")).exitCode, 2);
}

// The dump is used unedited as the edits file, so what dump prints must be accepted by apply and
// lead back to the same bytes. Without -o the save itself is the target, and without --no-backup a
// copy is left beside it.
TEST_F(AshgroveSectionsTest, ApplyingTheDumpChangesNoByteAndMakesTheBackup) {
    const std::string bytes = BuildSectionsSave(options);
    const fs::path save = Save(bytes);
    WriteTestFile(folder / "dump.json", Ashgrove("dump " + Quoted(save)).output);
    ASSERT_EQ(Ashgrove("apply " + Quoted(save) + " " + Quoted(folder / "dump.json")).exitCode, 0);
    EXPECT_EQ(Bytes(save), bytes);
    int backups = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The 2 at the end of the prefix keeps save01.sav itself out of the count, leaving only
        // names that continue after the extension.
        backups += entry.path().filename().string().starts_with("save01.sav2") ? 1 : 0;
    }
    EXPECT_EQ(backups, 1);
}

TEST_F(AshgroveSectionsTest, ApplyRunsTheEditsAndResizingWrites) {
    const std::string bytes = BuildSectionsSave(options);
    const fs::path save = Save(bytes);
    const fs::path out = folder / "out.sav";
    // Array elements are matched by position: the single inventory object edits the first item,
    // and the second party object edits the second character. Keys that are left out ask for no
    // change. 7201.75 shows that seconds are cut, not rounded, as rounding would give 7202.
    const std::string edits = R"({"progress":{"party":["Qingxue","Tusu"],"sceneCode":"Q01YY",
        "money":7,"leader":104,"bigMap":[0],"quests":[{"value":500102}],"position":[1.5,2,-3.25],
        "playTime":7201.75},
        "inventory":[{"quantity":99}],
        "party":[{"spells":[1001,1002,0,1003,1004,1010],"stars":{"elements":[5]}},
                 {"attributes":{"3":999}}]})";
    ASSERT_EQ(Ashgrove("apply " + Quoted(save) + " " + Quoted(Edits(edits)) + " -o " + Quoted(out) +
                       " --no-backup")
                  .exitCode,
              0);
    EXPECT_EQ(Bytes(save), bytes);  // -o leaves the file as it was
    // The sixth spell adds one 4-byte cell. The member list goes from Tusu and Lansheng (4 + 8
    // letters) to Qingxue and Tusu (7 + 4), which is one byte less. The remaining 2 bytes come
    // from the longer scene code.
    EXPECT_EQ(Bytes(out).size(), bytes.size() + 2 + 4 - 1);
    const JsonValue dump = Parse(Ashgrove("dump " + Quoted(out)).output);
    const JsonValue& progress = *dump.Find("progress");
    EXPECT_EQ(progress.Find("party")->items[0].text, "Qingxue");
    EXPECT_EQ(progress.Find("sceneCode")->text, "Q01YY");
    EXPECT_EQ(progress.Find("money")->Int(), 7);
    EXPECT_EQ(progress.Find("leader")->Int(), 104);
    EXPECT_EQ(progress.Find("bigMap")->items[0].Int(), 0);
    EXPECT_EQ(progress.Find("quests")->items[0].Find("value")->Int(), 500102);
    EXPECT_EQ(progress.Find("position")->items[2].text, "-3.25");
    EXPECT_EQ(progress.Find("playTime")->text, "7201");  // the boxes hold whole seconds
    EXPECT_EQ(dump.Find("inventory")->items[0].Find("quantity")->Int(), 99);
    const JsonValue& party = *dump.Find("party");
    EXPECT_EQ(party.items[0].Find("spells")->items.size(), 6u);
    EXPECT_EQ(party.items[0].Find("stars")->Find("elements")->items[0].Int(), 5);
    EXPECT_EQ(party.items[1].Find("attributes")->Find("3")->Int(), 999);
    // The third record is Qingxue, whom the edits touch only through the member list. Joining sets
    // the party flag in row 45, and row 102 is 0 for the member at index 0.
    EXPECT_EQ(party.items[2].Find("attributes")->Find("45")->Int(), 1);
    EXPECT_EQ(party.items[2].Find("attributes")->Find("102")->Int(), 0);
}

TEST_F(AshgroveSectionsTest, ApplyRefusesWhatItCannotDoAndWritesNothing) {
    const std::string bytes = BuildSectionsSave(options);
    const fs::path save = Save(bytes);
    // These calls share one save, so a single comparison after the last of them shows that no
    // refusal wrote to it.
    const auto apply = [&](const std::string& edits) {
        return Ashgrove("apply " + Quoted(save) + " " + Quoted(Edits(edits)) + " --no-backup")
            .exitCode;
    };
    EXPECT_EQ(apply(R"({"progress":{"bigMap":[5]}})"), 3);
    EXPECT_EQ(apply(R"({"progress":{"party":["Nobody"]}})"), 3);
    // Slot 4 of the first character is empty, so there is no item code there to overwrite.
    EXPECT_EQ(apply(R"({"party":[{"equipment":{"4":2065}}]})"), 3);
    EXPECT_EQ(apply(R"({"progress":{"mainStory":1}})"), 3);
    // Exit code 2 stands for input that cannot be read, such as broken JSON or an absent file.
    // Code 3 stands for readable input that is refused.
    EXPECT_EQ(apply(R"({"progress":)"), 2);
    EXPECT_EQ(Ashgrove("apply " + Quoted(folder / "none.sav") + " " + Quoted(Edits("{}"))).exitCode,
              2);
    EXPECT_EQ(Bytes(save), bytes);

    // The edits are empty here, so the refusal can only come from the save's own tag.
    SaveBuilder foreign("XXXX");
    foreign.Header();
    const fs::path other = Save(foreign.Build(), "other.sav");
    EXPECT_EQ(Ashgrove("apply " + Quoted(other) + " " + Quoted(Edits("{}"))).exitCode, 3);

    // Without a directory the map code edit is refused, and the file must keep its bytes.
    SaveBuilder noDirectory;
    noDirectory.Header().HeaderSizeField(60);
    const std::string plain = noDirectory.Build();
    const fs::path flat = Save(plain, "flat.sav");
    EXPECT_EQ(Ashgrove("apply " + Quoted(flat) + " " +
                       Quoted(Edits(R"({"progress":{"mapCode":"Q011"}})")) + " --no-backup")
                  .exitCode,
              3);
    EXPECT_EQ(Bytes(flat), plain);
}

}  // namespace
}  // namespace tw::test
