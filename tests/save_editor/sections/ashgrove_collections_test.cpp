// `ashgrove dump` and `apply` on map items, flag lists, pets and userdata.SAV: run as a program,
// and apply run in the process with a scripted window list for the game-1 guard.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/ashgrove/commands.hpp"
#include "cli/ashgrove/json_value.hpp"
#include "common/file_io.hpp"
#include "platform/scripted/scripted_process_window_provider.hpp"
#include "save_editor/core/save_bytes.hpp"
#include "tests/support/run_tool.hpp"
#include "tests/support/section_records_more.hpp"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using ashgrove::JsonValue;

// Drives the ashgrove tool over saves and achievement files built in a folder per test. Most tests
// run the program, parse its dump as JSON, apply a JSON edit and compare the new dump or the raw
// bytes. An edit matches list entries by position, so an empty object skips one. The last test
// calls Apply in the process instead, because it has to hand in a made-up window list.
ToolRun Ashgrove(const std::string& arguments) {
    return RunTool(TW_ASHGROVE_PATH, arguments);
}

// Bad JSON marks the test as failed with the parser's message but does not stop it; the caller
// goes on with a default value.
JsonValue Parse(const std::string& text) {
    std::string error;
    std::optional<JsonValue> value = ashgrove::ParseJson(text, error);
    EXPECT_TRUE(value) << error;
    return value.value_or(JsonValue{});
}

std::string Bytes(const fs::path& path) {
    return ReadWholeFile(path).value_or("(unreadable)");
}

// Neither new byte is 2, because the writer turns a 2 into 1 and the unchanged round trip below
// would then differ.
const std::vector<TestAchievement> kAchievements{{"EffortLib_101", 1, 0, 5},
                                                 {"EffortLib_102", 0, 1, 6}};

// Gives each test an empty folder of its own and save options chosen so that an untouched save
// comes back byte for byte. File and Edits write their content and return the path for the command
// line. Edits always uses the same name, so a later call replaces the earlier edits.
class AshgroveCollectionsTest : public ::testing::Test {
  protected:
    AshgroveCollectionsTest() {
        folder = fs::path(testing::TempDir()) /
                 ("ashgrove_collections_" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // No new byte of 2, so that an untouched lore writes back the bytes it read.
        options.lore = {{1, 0, 0}, {0, 1, 0}};
        // Whole seconds: the play-time boxes drop a fraction on every save.
        options.header.playTime = 3600.0f;
    }
    fs::path File(const std::string& bytes, const std::string& name = "save01.sav") {
        WriteTestFile(folder / name, bytes);
        return folder / name;
    }
    fs::path Edits(const std::string& json) {
        WriteTestFile(folder / "edits.json", json);
        return folder / "edits.json";
    }
    // Returns only the exit code: the tests expect 0 for edits that were applied and 3 for edits
    // that were turned down.
    int Apply(const fs::path& file, const std::string& json) {
        return Ashgrove("apply " + Quoted(file) + " " + Quoted(Edits(json)) + " --no-backup")
            .exitCode;
    }
    fs::path folder;
    CollectionsSaveOptions options;
};

TEST_F(AshgroveCollectionsTest, DumpShowsEverySectionAsTheListsShowIt) {
    // This save is built without the fixture's options, so its second lore entry keeps the new
    // byte of 2 that is checked below.
    const JsonValue dump = Parse(Ashgrove("dump " + Quoted(File(BuildCollectionsSave()))).output);
    const JsonValue& chest = dump.Find("mapItems")->items[0];
    EXPECT_EQ(chest.Find("label")->text, "乌蒙灵谷=1");
    EXPECT_FALSE(chest.Find("taken")->boolean);
    const JsonValue& letter = dump.Find("letters")->items[0];
    EXPECT_EQ(letter.Find("key")->text, "Mail_185");
    EXPECT_FALSE(letter.Find("opened")->boolean);
    // Opened and read are separate flags, and a letter can be read without being opened.
    EXPECT_TRUE(letter.Find("read")->boolean);
    EXPECT_EQ(dump.Find("cooking")->items[2].Find("count")->Int(), 9);
    EXPECT_TRUE(dump.Find("chivalry")->items[0].Find("won")->boolean);
    EXPECT_EQ(dump.Find("chivalryValues")->items[1].Int(), 22);
    EXPECT_FALSE(dump.Find("manual")->items[0].Find("read")->boolean);
    EXPECT_EQ(dump.Find("bestiary")->items[0].Find("label")->text, "【灵】红辣椒");
    EXPECT_EQ(dump.Find("bestiary")->items[0].Find("count")->Int(), 3);
    // Lore counts a new byte of 2 as read, unlike the achievement file, where such an entry is
    // unread.
    EXPECT_TRUE(dump.Find("lore")->items[1].Find("read")->boolean);  // new byte 2
    EXPECT_EQ(dump.Find("plotDisplay")->items.size(), 2u);
    const JsonValue& pets = *dump.Find("pets");
    EXPECT_EQ(pets.Find("records")->items[1].Find("kind")->Int(), 1002);
    EXPECT_EQ(pets.Find("owned")->items.size(), 2u);
    EXPECT_TRUE(dump.Find("achievements")->IsNull());

    // A save with nothing but a header shows that an absent section is dumped as null, so a reader
    // can tell it from an empty list.
    SaveBuilder bare;
    bare.Header();
    const JsonValue none = Parse(Ashgrove("dump " + Quoted(File(bare.Build(), "bare.sav"))).output);
    for (const char* key : {"mapItems", "letters", "lore", "pets", "chivalryValues"}) {
        EXPECT_TRUE(none.Find(key)->IsNull()) << key;
    }
}

TEST_F(AshgroveCollectionsTest, ApplyingTheDumpChangesNoByte) {
    // The dump holds all sections, so applying it writes each one back. Equal bytes then prove
    // that reading and writing agree, which needs the fixture's lore and whole-second play time.
    const std::string bytes = BuildCollectionsSave(options);
    const fs::path save = File(bytes);
    WriteTestFile(folder / "dump.json", Ashgrove("dump " + Quoted(save)).output);
    ASSERT_EQ(
        Ashgrove("apply " + Quoted(save) + " " + Quoted(folder / "dump.json") + " --no-backup")
            .exitCode,
        0);
    EXPECT_EQ(Bytes(save), bytes);
}

TEST_F(AshgroveCollectionsTest, ApplyTicksCountsAndPrunesPets) {
    const std::string bytes = BuildCollectionsSave(options);
    const fs::path save = File(bytes);
    // An empty object leaves its entry alone, as for the first cooking, lore and pet entries. The
    // owned list is given as a whole and replaces the old one; a pet record whose kind is missing
    // from it is removed, here the one beside 1002.
    ASSERT_EQ(Apply(save, R"({"mapItems":[{"taken":true}],
        "letters":[{"opened":true},{"read":false}],
        "cooking":[{},{"count":70}], "chivalry":[{"won":false}], "chivalryValues":[5,6],
        "manual":[{"read":true}], "bestiary":[{"opened":false,"count":8}],
        "lore":[{},{"opened":true}], "plotDisplay":[{"read":true},{"read":true}],
        "pets":{"records":[{},{"level":3}],"owned":[1002,1005]}})"),
              0);
    const std::string written = Bytes(save);
    // Losing that pet record shortens the file by 2 * (12 + 61) = 146 bytes. The flags and counts
    // are changed in place and add nothing to the difference.
    EXPECT_EQ(written.size(), bytes.size() - 2 * (12 + 61));
    const JsonValue dump = Parse(Ashgrove("dump " + Quoted(save)).output);
    EXPECT_TRUE(dump.Find("mapItems")->items[0].Find("taken")->boolean);
    EXPECT_TRUE(dump.Find("letters")->items[0].Find("opened")->boolean);
    EXPECT_FALSE(dump.Find("letters")->items[1].Find("read")->boolean);
    EXPECT_EQ(dump.Find("cooking")->items[1].Find("count")->Int(), 70);
    EXPECT_FALSE(dump.Find("chivalry")->items[0].Find("won")->boolean);
    EXPECT_EQ(dump.Find("chivalryValues")->items[0].Int(), 5);
    EXPECT_TRUE(dump.Find("manual")->items[0].Find("read")->boolean);
    EXPECT_EQ(dump.Find("bestiary")->items[0].Find("count")->Int(), 8);
    EXPECT_FALSE(dump.Find("bestiary")->items[0].Find("opened")->boolean);
    EXPECT_TRUE(dump.Find("lore")->items[1].Find("opened")->boolean);
    EXPECT_TRUE(dump.Find("plotDisplay")->items[1].Find("read")->boolean);
    const JsonValue& pets = *dump.Find("pets");
    ASSERT_EQ(pets.Find("records")->items.size(), 1u);
    // The level was set on the record at index 1. After the first record is removed, the same pet
    // stands at index 0.
    EXPECT_EQ(pets.Find("records")->items[0].Find("level")->Int(), 3);
    EXPECT_EQ(pets.Find("owned")->items[1].Int(), 1005);
}

TEST_F(AshgroveCollectionsTest, ApplyRefusesWhatTheListsCannotDo) {
    const std::string bytes = BuildCollectionsSave(options);
    const fs::path save = File(bytes);
    // Each call breaks one rule: a third letter past the end of the list, a count on a letter, a
    // number where true or false belongs, an owned pet of an unknown kind, and achievements on an
    // ordinary save.
    EXPECT_EQ(Apply(save, R"({"letters":[{},{},{"opened":true}]})"), 3);
    EXPECT_EQ(Apply(save, R"({"letters":[{"count":3}]})"), 3);
    EXPECT_EQ(Apply(save, R"({"lore":[{"opened":1}]})"), 3);
    EXPECT_EQ(Apply(save, R"({"pets":{"owned":[1001,9999]}})"), 3);
    EXPECT_EQ(Apply(save, R"({"achievements":{"score":1}})"), 3);
    // A refused edit must leave the file untouched, so one comparison after all five calls is
    // enough.
    EXPECT_EQ(Bytes(save), bytes);
}

TEST_F(AshgroveCollectionsTest, TheAchievementFileIsDumpedAndApplied) {
    const std::string bytes = BuildAchievementFile(kAchievements, 300);
    const fs::path file = File(bytes, "userdata.SAV");
    const ToolRun info = Ashgrove("info " + Quoted(file));
    EXPECT_EQ(Parse(info.output).Find("kind")->text, "achievements");
    const JsonValue dump = Parse(Ashgrove("dump " + Quoted(file)).output);
    const JsonValue& achievements = *dump.Find("achievements");
    EXPECT_EQ(achievements.Find("score")->Int(), 300);
    ASSERT_EQ(achievements.Find("entries")->items.size(), 2u);
    const JsonValue& first = achievements.Find("entries")->items[0];
    EXPECT_EQ(first.Find("key")->text, "EffortLib_101");
    EXPECT_TRUE(first.Find("opened")->boolean);
    EXPECT_TRUE(first.Find("read")->boolean);
    EXPECT_EQ(first.Find("count")->Int(), 5);
    // The sections of an ordinary save are null here, just as achievements is null in the dump of
    // a save.
    EXPECT_TRUE(dump.Find("progress")->IsNull());

    // The dump applied back changes nothing; then an edit.
    WriteTestFile(folder / "dump.json", Ashgrove("dump " + Quoted(file)).output);
    ASSERT_EQ(
        Ashgrove("apply " + Quoted(file) + " " + Quoted(folder / "dump.json") + " --no-backup")
            .exitCode,
        0);
    EXPECT_EQ(Bytes(file), bytes);
    // The first entry is skipped with an empty object. The second had a new byte of 1 and a count
    // of 6, and becomes read with a count of 40.
    ASSERT_EQ(Apply(file, R"({"achievements":{"entries":[{},{"read":true,"count":40}],
                             "score":1234}})"),
              0);
    const JsonValue after = Parse(Ashgrove("dump " + Quoted(file)).output);
    EXPECT_EQ(after.Find("achievements")->Find("score")->Int(), 1234);
    const JsonValue& second = after.Find("achievements")->Find("entries")->items[1];
    EXPECT_TRUE(second.Find("read")->boolean);
    EXPECT_EQ(second.Find("count")->Int(), 40);
    EXPECT_EQ(Bytes(file).size(), bytes.size());

    // Kept to show that a run with -o changes only the output file and leaves its source alone.
    const std::string edited = Bytes(file);
    // An output of another name is written as the achievement file it was read as.
    ASSERT_EQ(
        Ashgrove("apply " + Quoted(file) + " " + Quoted(Edits(R"({"achievements":{"score":77}})")) +
                 " -o " + Quoted(folder / "copy.SAV") + " --no-backup")
            .exitCode,
        0);
    EXPECT_EQ(Bytes(file), edited);
    EXPECT_EQ(Bytes(folder / "copy.SAV").size(), edited.size());
    // The score is the last 32-bit value of the file, hence the size minus 4.
    EXPECT_EQ(
        SaveBytes(Bytes(folder / "copy.SAV")).ReadI32(static_cast<FilePos>(edited.size()) - 4), 77);
    // A key in an edit is compared with the entry at that position and not used to look one up.
    // The first entry is EffortLib_101, so this is refused, while a dump applied back carries
    // matching keys.
    EXPECT_EQ(Apply(file, R"({"achievements":{"entries":[{"key":"EffortLib_999"}]}})"), 3);
    EXPECT_EQ(Apply(file, R"({"letters":[{"opened":true}]})"), 3);
    EXPECT_EQ(Bytes(file), edited);
}

TEST_F(AshgroveCollectionsTest, ApplyOnTheAchievementFileIsRefusedWhileGame1Runs) {
    const std::string bytes = BuildAchievementFile(kAchievements, 300);
    const fs::path file = File(bytes, "userdata.SAV");
    ScriptedProcessWindowProvider windows;
    // The class name and title are what make this window count as game 1. Its handle, 9, is used
    // below to take it away again.
    windows.AddWindow({.handle = 9,
                       .processId = 4,
                       .threadId = 1,
                       .className = "AurogonWindowClass",
                       .title = "GuJian"});
    ashgrove::ApplyOptions apply;
    apply.file = file;
    apply.edits = Edits(R"({"achievements":{"score":1}})");
    apply.backup = false;
    apply.windows = &windows;
    // Capturing has to start before Apply prints; GetCapturedStderr then ends it and returns the
    // text.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ashgrove::Apply(apply), ashgrove::kExitRefused);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "古剑奇谭运行中,不能修改userdata.SAV,先退出游戏再修改"),
              std::string::npos);
    EXPECT_EQ(Bytes(file), bytes);

    // Only the window list changes between the two calls, so the success that follows shows that
    // the running game was the sole reason for the refusal.
    windows.RemoveWindow(9);
    EXPECT_EQ(ashgrove::Apply(apply), ashgrove::kExitDone);
    EXPECT_NE(Bytes(file), bytes);

    // Another tag is refused.
    fs::create_directories(folder / "other");
    // The four bytes at offset 4 are the file's tag. With the window gone and the file name right,
    // the changed tag alone causes the refusal.
    WriteTestFile(folder / "other" / "userdata.SAV",
                  BuildAchievementFile({}, 1).replace(4, 4, "XXXX"));
    apply.file = folder / "other" / "userdata.SAV";
    EXPECT_EQ(ashgrove::Apply(apply), ashgrove::kExitRefused);
}

}  // namespace
}  // namespace tw::test
