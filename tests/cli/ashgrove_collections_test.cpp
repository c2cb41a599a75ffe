// `ashgrove dump` and `apply` on map items, flag lists, pets and userdata.SAV: run as a program,
// and apply run in the process with a scripted window list for the game-1 guard.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/ashgrove/commands.hpp"
#include "common/file_io.hpp"
#include "platform/scripted/scripted_process_window_provider.hpp"
#include "save_editor/core/save_bytes.hpp"
#include "tests/cli/ashgrove_cli.hpp"
#include "tests/support/run_tool.hpp"
#include "tests/support/section_records_more.hpp"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
// The first entry (1, 0, 5) is dumped as opened, read and count 5, so a 0 in the third place means
// read. The second starts with a 1 there, which lets a test tick its read flag.
const std::vector<TestAchievement> kAchievements{{"EffortLib_101", 1, 0, 5},
                                                 {"EffortLib_102", 0, 1, 6}};

// GoogleTest builds a new fixture for each test, and the folder carries the test's name, so tests
// do not see each other's files. Removing the folder first clears what an earlier run left behind.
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
    // The name is the same on each call, so a new set of edits replaces the previous one. Use a
    // returned path before asking for the next edits.
    fs::path Edits(const std::string& json) {
        WriteTestFile(folder / "edits.json", json);
        return folder / "edits.json";
    }
    // Edits the file in place and returns just the exit code: 0 when the edits were accepted, 3
    // when they were refused.
    int Apply(const fs::path& file, const std::string& json) {
        return Ashgrove("apply " + Quoted(file) + " " + Quoted(Edits(json)) + " --no-backup")
            .exitCode;
    }
    fs::path folder;
    CollectionsSaveOptions options;
};

TEST_F(AshgroveCollectionsTest, DumpShowsEverySectionAsTheListsShowIt) {
    // Takes the builder's defaults instead of the fixture's options, because the lore check below
    // needs the new byte of 2 that those options leave out.
    const Json dump = Parse(Ashgrove("dump " + Quoted(File(BuildCollectionsSave()))).output);
    const Json& chest = dump.at("mapItems").at(0);
    EXPECT_EQ(chest.at("label").get<std::string>(), "乌蒙灵谷=1");
    EXPECT_FALSE(chest.at("taken").get<bool>());
    const Json& letter = dump.at("letters").at(0);
    EXPECT_EQ(letter.at("key").get<std::string>(), "Mail_185");
    EXPECT_FALSE(letter.at("opened").get<bool>());
    EXPECT_TRUE(letter.at("read").get<bool>());
    EXPECT_EQ(dump.at("cooking").at(2).at("count").get<int>(), 9);
    EXPECT_TRUE(dump.at("chivalry").at(0).at("won").get<bool>());
    EXPECT_EQ(dump.at("chivalryValues").at(1).get<int>(), 22);
    EXPECT_FALSE(dump.at("manual").at(0).at("read").get<bool>());
    EXPECT_EQ(dump.at("bestiary").at(0).at("label").get<std::string>(), "【灵】红辣椒");
    EXPECT_EQ(dump.at("bestiary").at(0).at("count").get<int>(), 3);
    EXPECT_TRUE(dump.at("lore").at(1).at("read").get<bool>());  // new byte 2
    EXPECT_EQ(dump.at("plotDisplay").size(), 2u);
    const Json& pets = dump.at("pets");
    EXPECT_EQ(pets.at("records").at(1).at("kind").get<int>(), 1002);
    EXPECT_EQ(pets.at("owned").size(), 2u);
    // A save keeps the achievements key but gives it null. The lookup with at() throws on an
    // absent key, so this checks that the key is there as well.
    EXPECT_TRUE(dump.at("achievements").is_null());

    // With nothing but a header, the sections have to come out as null, neither left out nor
    // printed as empty lists. The separate file name leaves save01.sav alone.
    SaveBuilder bare;
    bare.Header();
    const Json none = Parse(Ashgrove("dump " + Quoted(File(bare.Build(), "bare.sav"))).output);
    for (const char* key : {"mapItems", "letters", "lore", "pets", "chivalryValues"}) {
        EXPECT_TRUE(none.at(key).is_null()) << key;
    }
}

TEST_F(AshgroveCollectionsTest, ApplyingTheDumpChangesNoByte) {
    // The fixture's options matter here: a fractional play time or a lore new byte of 2 would not
    // come back as the same bytes, and the comparison would fail without any edit being made.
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
    // List edits go by position: an empty object skips an entry, so the cooking count of 70 lands
    // on the second one. Entries past the end of a given list, such as the third cooking entry,
    // need not be mentioned. The pets edit addresses the second record by its place before
    // pruning, while the owned list drops 1001 and adds 1005.
    ASSERT_EQ(Apply(save, R"({"mapItems":[{"taken":true}],
        "letters":[{"opened":true},{"read":false}],
        "cooking":[{},{"count":70}], "chivalry":[{"won":false}], "chivalryValues":[5,6],
        "manual":[{"read":true}], "bestiary":[{"opened":false,"count":8}],
        "lore":[{},{"opened":true}], "plotDisplay":[{"read":true},{"read":true}],
        "pets":{"records":[{},{"level":3}],"owned":[1002,1005]}})"),
              0);
    const std::string written = Bytes(save);
    // The file must shrink by exactly 2 * (12 + 61) = 146 bytes. Bytes lost or added by any other
    // edit would show up here even if the dump still read well.
    EXPECT_EQ(written.size(), bytes.size() - 2 * (12 + 61));
    const Json dump = Parse(Ashgrove("dump " + Quoted(save)).output);
    EXPECT_TRUE(dump.at("mapItems").at(0).at("taken").get<bool>());
    EXPECT_TRUE(dump.at("letters").at(0).at("opened").get<bool>());
    EXPECT_FALSE(dump.at("letters").at(1).at("read").get<bool>());
    EXPECT_EQ(dump.at("cooking").at(1).at("count").get<int>(), 70);
    EXPECT_FALSE(dump.at("chivalry").at(0).at("won").get<bool>());
    EXPECT_EQ(dump.at("chivalryValues").at(0).get<int>(), 5);
    EXPECT_TRUE(dump.at("manual").at(0).at("read").get<bool>());
    EXPECT_EQ(dump.at("bestiary").at(0).at("count").get<int>(), 8);
    EXPECT_FALSE(dump.at("bestiary").at(0).at("opened").get<bool>());
    EXPECT_TRUE(dump.at("lore").at(1).at("opened").get<bool>());
    EXPECT_TRUE(dump.at("plotDisplay").at(1).at("read").get<bool>());
    const Json& pets = dump.at("pets");
    // One of the two records is gone, so the one edited at index 1 is now at index 0 and its level
    // 3 shows which one was kept. The size is asserted first because at(0) would throw on an empty
    // list. Owned id 1005 is accepted although just one record remains.
    ASSERT_EQ(pets.at("records").size(), 1u);
    EXPECT_EQ(pets.at("records").at(0).at("level").get<int>(), 3);
    EXPECT_EQ(pets.at("owned").at(1).get<int>(), 1005);
}

TEST_F(AshgroveCollectionsTest, ApplyRefusesWhatTheListsCannotDo) {
    const std::string bytes = BuildCollectionsSave(options);
    const fs::path save = File(bytes);
    // Each edit breaks a different rule: a third letter, a count on a letter, a number where a
    // flag is true or false, an owned pet id of 9999, and achievements in a file whose dump has
    // none.
    EXPECT_EQ(Apply(save, R"({"letters":[{},{},{"opened":true}]})"), 3);
    EXPECT_EQ(Apply(save, R"({"letters":[{"count":3}]})"), 3);
    EXPECT_EQ(Apply(save, R"({"lore":[{"opened":1}]})"), 3);
    EXPECT_EQ(Apply(save, R"({"pets":{"owned":[1001,9999]}})"), 3);
    EXPECT_EQ(Apply(save, R"({"achievements":{"score":1}})"), 3);
    // One comparison after all five runs is enough, since they share the file and a partial write
    // by any of them would remain visible.
    EXPECT_EQ(Bytes(save), bytes);
}

TEST_F(AshgroveCollectionsTest, TheAchievementFileIsDumpedAndApplied) {
    const std::string bytes = BuildAchievementFile(kAchievements, 300);
    const fs::path file = File(bytes, "userdata.SAV");
    const ToolRun info = Ashgrove("info " + Quoted(file));
    EXPECT_EQ(Parse(info.output).at("kind").get<std::string>(), "achievements");
    const Json dump = Parse(Ashgrove("dump " + Quoted(file)).output);
    const Json& achievements = dump.at("achievements");
    EXPECT_EQ(achievements.at("score").get<int>(), 300);
    ASSERT_EQ(achievements.at("entries").size(), 2u);
    const Json& first = achievements.at("entries").at(0);
    EXPECT_EQ(first.at("key").get<std::string>(), "EffortLib_101");
    EXPECT_TRUE(first.at("opened").get<bool>());
    EXPECT_TRUE(first.at("read").get<bool>());
    EXPECT_EQ(first.at("count").get<int>(), 5);
    // The counterpart of a save's dump: here the achievements are filled and progress is null.
    EXPECT_TRUE(dump.at("progress").is_null());

    // The dump applied back changes nothing; then an edit.
    WriteTestFile(folder / "dump.json", Ashgrove("dump " + Quoted(file)).output);
    ASSERT_EQ(
        Ashgrove("apply " + Quoted(file) + " " + Quoted(folder / "dump.json") + " --no-backup")
            .exitCode,
        0);
    EXPECT_EQ(Bytes(file), bytes);
    // Runs on the file the round trip left unchanged, so the values checked below come from this
    // edit alone. The empty object leaves the first entry as it is.
    ASSERT_EQ(Apply(file, R"({"achievements":{"entries":[{},{"read":true,"count":40}],
                             "score":1234}})"),
              0);
    const Json after = Parse(Ashgrove("dump " + Quoted(file)).output);
    EXPECT_EQ(after.at("achievements").at("score").get<int>(), 1234);
    const Json& second = after.at("achievements").at("entries").at(1);
    EXPECT_TRUE(second.at("read").get<bool>());
    EXPECT_EQ(second.at("count").get<int>(), 40);
    // Flags, counts and the score are overwritten at their old width, so the length stays the
    // same.
    EXPECT_EQ(Bytes(file).size(), bytes.size());

    // Snapshot taken after the accepted edit. Neither the run with -o nor the refused edits
    // further down may change the input from this state.
    const std::string edited = Bytes(file);
    // An output of another name is written as the achievement file it was read as.
    ASSERT_EQ(
        Ashgrove("apply " + Quoted(file) + " " + Quoted(Edits(R"({"achievements":{"score":77}})")) +
                 " -o " + Quoted(folder / "copy.SAV") + " --no-backup")
            .exitCode,
        0);
    EXPECT_EQ(Bytes(file), edited);
    EXPECT_EQ(Bytes(folder / "copy.SAV").size(), edited.size());
    // Reads the score straight from the last four bytes of the copy, so the check does not depend
    // on dump and apply agreeing with each other.
    EXPECT_EQ(
        SaveBytes(Bytes(folder / "copy.SAV")).ReadI32(static_cast<FilePos>(edited.size()) - 4), 77);
    // A key identifies an entry and cannot be changed. The dump applied above carried the matching
    // keys and was accepted, while EffortLib_999 does not match EffortLib_101 at that position.
    EXPECT_EQ(Apply(file, R"({"achievements":{"entries":[{"key":"EffortLib_999"}]}})"), 3);
    EXPECT_EQ(Apply(file, R"({"letters":[{"opened":true}]})"), 3);
    EXPECT_EQ(Bytes(file), edited);
}

TEST_F(AshgroveCollectionsTest, ApplyOnTheAchievementFileIsRefusedWhileGame1Runs) {
    const std::string bytes = BuildAchievementFile(kAchievements, 300);
    const fs::path file = File(bytes, "userdata.SAV");
    // A scripted window list can only be handed over inside this process, which is why this test
    // calls Apply directly instead of running the tool. The options hold a pointer to it, so it
    // has to outlive them.
    ScriptedProcessWindowProvider windows;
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
    // The capture has to start before the call, and fetching the text ends it, so the later calls
    // write to the real stderr.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ashgrove::Apply(apply), ashgrove::kExitRefused);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "古剑奇谭运行中,不能修改userdata.SAV,先退出游戏再修改"),
              std::string::npos);
    EXPECT_EQ(Bytes(file), bytes);

    // The same options succeed once the window is gone, which shows that the window alone caused
    // the refusal.
    windows.RemoveWindow(9);
    EXPECT_EQ(ashgrove::Apply(apply), ashgrove::kExitDone);
    EXPECT_NE(Bytes(file), bytes);

    // Another tag is refused.
    fs::create_directories(folder / "other");
    // Overwrites bytes 4 to 7, where the tag stands, and keeps the file name, so the tag is the
    // difference being tested. The window is already removed, so the guard cannot be what refuses
    // it.
    WriteTestFile(folder / "other" / "userdata.SAV",
                  BuildAchievementFile({}, 1).replace(4, 4, "XXXX"));
    apply.file = folder / "other" / "userdata.SAV";
    EXPECT_EQ(ashgrove::Apply(apply), ashgrove::kExitRefused);
}

}  // namespace
}  // namespace tw::test
