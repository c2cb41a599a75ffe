// `ashgrove apply` on a player's save: it never writes what the game cannot read back, never
// edits another entry than the one named, never takes a typo, and never loses the save.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "common/file_io.hpp"
#include "tests/cli/ashgrove_cli.hpp"
#include "tests/support/run_tool.hpp"
#include "tests/support/section_records.hpp"
#include "tests/support/section_records_more.hpp"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
// Gives each test a folder of its own with a freshly built save in it. The member bytes keeps that
// save as first written, so a test can show that a refused apply changed nothing.
class AshgroveSafetyTest : public ::testing::Test {
  protected:
    AshgroveSafetyTest() {
        folder = fs::path(testing::TempDir()) /
                 ("ashgrove_safety_" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Nothing is removed after a test, so files from an earlier run may still be here. They
        // would be counted by Others() and must go first.
        fs::remove_all(folder);
        fs::create_directories(folder);
        options.header.playTime = 3600.0f;
        bytes = BuildSectionsSave(options);
        save = folder / "save01.sav";
        WriteTestFile(save, bytes);
    }
    // Each call overwrites the same edits.json, so only the latest edits exist on disk and
    // Others() has a single name to leave out.
    fs::path Edits(const std::string& json) {
        WriteTestFile(folder / "edits.json", json);
        return folder / "edits.json";
    }
    // The text in more is appended directly after the quoted path, so it must begin with a space,
    // as in " --no-backup". Without that option a successful apply also leaves a backup in the
    // folder.
    ToolRun Apply(const std::string& json, const std::string& more = "") {
        return Ashgrove("apply " + Quoted(save) + " " + Quoted(Edits(json)) + more);
    }
    // Only the standard output is parsed; the exit code is not looked at. Tests that expect a dump
    // to fail call Ashgrove themselves.
    Json Dump(const fs::path& file) { return Parse(Ashgrove("dump " + Quoted(file)).output); }
    // Files in the folder beside the save and the edits.
    int Others() const {
        int n = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // The comparison binds tighter than ?:, so this adds 1 for a name that is neither of
            // the two. After one apply with a backup the result is 1; a subfolder would count as
            // well.
            n += name != "save01.sav" && name != "edits.json" ? 1 : 0;
        }
        return n;
    }
    fs::path folder;
    SectionsSaveOptions options;
    std::string bytes;
    fs::path save;
};

TEST_F(AshgroveSafetyTest, CodesTheHeaderCannotReadBackAreRefused) {
    // 128 characters of two GBK bytes are 256 bytes.
    std::string wide;
    for (int i = 0; i < 128; ++i) {
        wide += "甲";
    }
    // The limit applies to the encoded bytes, not to the characters: wide has only 128 characters
    // but needs 256 bytes, as many as the 256 letters Q. The empty code is refused too.
    for (const std::string& code : {std::string(), std::string(256, 'Q'), wide}) {
        for (const char* key : {"sceneCode", "mapCode"}) {
            const ToolRun run = Apply(Json{{"progress", {{key, code}}}}.dump(), " --no-backup");
            EXPECT_EQ(run.exitCode, 3) << key << " " << code.size();
            EXPECT_NE(run.errors.find(std::string("progress.") + key), std::string::npos)
                << run.errors;
        }
    }
    EXPECT_EQ(Bytes(save), bytes);
    EXPECT_EQ(Others(), 0);

    // 255 bytes is the longest code accepted, one less than the refused 256. ASSERT is used
    // because the dump below is only meaningful after a successful write.
    ASSERT_EQ(
        Apply(Json{{"progress", {{"sceneCode", std::string(255, 'Q')}}}}.dump(), " --no-backup")
            .exitCode,
        0);
    const Json progress = Dump(save).at("progress");
    EXPECT_EQ(progress.at("sceneCode"), std::string(255, 'Q'));
    // Reading this back as 1 shows that another field of the section still parses after the code
    // has changed its length.
    EXPECT_EQ(progress.at("playthrough"), 1);
    EXPECT_EQ(progress.at("version"), Dump(folder / "save01.sav").at("progress").at("version"));
}

TEST_F(AshgroveSafetyTest, ListEntriesAreMatchedByTheirIdentity) {
    // Each edit stands at index 0 of its own list, while the entries it names stand elsewhere in
    // the save: the item at index 2, Lansheng at index 1 and Sub999 last. Matching by position
    // would change the wrong entries.
    ASSERT_EQ(Apply(R"({"inventory":[{"code":"1408_Item","quantity":99}],
                        "party":[{"code":"Lansheng","attributes":{"3":777}}],
                        "progress":{"quests":[{"name":"Sub999","state":1}]}})",
                    " --no-backup")
                  .exitCode,
              0);
    const Json dump = Dump(save);
    EXPECT_EQ(dump.at("inventory").at(0).at("quantity"), 3);  // the first item is untouched
    EXPECT_EQ(dump.at("inventory").at(2).at("code"), "1408_Item");
    EXPECT_EQ(dump.at("inventory").at(2).at("quantity"), 99);
    // The first party member has an attribute "3" as well; its 30 shows that the edit did not land
    // there.
    EXPECT_EQ(dump.at("party").at(0).at("attributes").at("3"), 30);
    EXPECT_EQ(dump.at("party").at(1).at("code"), "Lansheng");
    EXPECT_EQ(dump.at("party").at(1).at("attributes").at("3"), 777);
    const Json& quests = dump.at("progress").at("quests");
    EXPECT_EQ(quests.at(quests.size() - 1).at("name"), "Sub999");
    EXPECT_EQ(quests.at(quests.size() - 1).at("state"), 1);
    EXPECT_EQ(quests.at(quests.size() - 2).at("state"), 2);  // Sub001 as it was

    const std::string edited = Bytes(save);
    // Backups are left on for the refused applies, so Others() being 0 at the end shows that the
    // refusal comes before a backup is made.
    const ToolRun unknown = Apply(R"({"inventory":[{"code":"1001_Item","quantity":99}]})");
    EXPECT_EQ(unknown.exitCode, 3);
    // The index in the message is the position in the edits, not in the save, so it leads the user
    // to the line to correct.
    EXPECT_NE(unknown.errors.find("inventory[0]: the file holds no entry with code \"1001_Item\""),
              std::string::npos)
        << unknown.errors;
    EXPECT_EQ(Apply(R"({"party":[{"code":"Nobody","attributes":{"3":1}}]})").exitCode, 3);
    EXPECT_EQ(Bytes(save), edited);
    EXPECT_EQ(Others(), 0);
}

TEST_F(AshgroveSafetyTest, ChestsAndListsAreMatchedByKey) {
    CollectionsSaveOptions collections;
    collections.header.playTime = 3600.0f;
    const std::string original = BuildCollectionsSave(collections);
    // This replaces the fixture's save with one that holds chests, letters and cooking. From here
    // on the member bytes no longer describes the file on disk.
    WriteTestFile(save, original);
    ASSERT_EQ(Apply(R"({"mapItems":[{"key":"Chest02_Q01_Q01_cache_Chest","taken":true}],
                        "letters":[{"key":"Mail_148","read":false}],
                        "cooking":[{"key":"Cooking_1038","count":70}]})",
                    " --no-backup")
                  .exitCode,
              0);
    const Json dump = Dump(save);
    // Each edited entry is checked next to one that was not named: chest 0 stays untaken and
    // letter 0 stays read, while the entries at index 1 change.
    EXPECT_EQ(dump.at("mapItems").at(0).at("taken"), false);
    EXPECT_EQ(dump.at("mapItems").at(1).at("taken"), true);
    EXPECT_EQ(dump.at("letters").at(0).at("read"), true);
    EXPECT_EQ(dump.at("letters").at(1).at("read"), false);
    EXPECT_EQ(dump.at("cooking").at(0).at("count"), 5);
    EXPECT_EQ(dump.at("cooking").at(2).at("count"), 70);
    EXPECT_EQ(Apply(R"({"mapItems":[{"key":"NoSuchChest","taken":true}]})").exitCode, 3);
}

TEST_F(AshgroveSafetyTest, TyposNullsAndWrongTypesAreRefusedWithTheirPath) {
    struct Case {
        const char* edits;
        const char* message;
    };
    // Each message starts with the full path of the offending value, including the list index. In
    // the inventory case three empty objects come first, so the path has to say inventory[3].
    const Case cases[] = {
        {R"({"progress":{"moneyy":5}})", "progress.moneyy: unknown key"},
        {R"({"party":[{"attributs":{"3":1}}]})", "party[0].attributs: unknown key"},
        {R"({"inventory":[{},{},{},{"qty":5}]})", "inventory[3].qty: unknown key"},
        {R"({"progress":{"money":null}})", "progress.money: null is not a value here"},
        {R"({"progress":{"money":"5"}})", "progress.money: not a whole number"},
        {R"({"progress":{"money":5.5}})", "progress.money: not a whole number"},
        {R"({"progress":{"sceneCode":7}})", "progress.sceneCode: not a text"},
        {R"({"progress":{"playTime":"1"}})", "progress.playTime: not a number"},
        {R"({"inventory":{"quantity":1}})", "inventory: not a list"},
        {R"([1,2])", "the edits: not a JSON object"},
    };
    for (const Case& c : cases) {
        // The applies run without --no-backup and in a row on the same save, so one check after
        // the loop covers them all: the save is unchanged and no backup exists.
        const ToolRun run = Apply(c.edits);
        EXPECT_EQ(run.exitCode, 3) << c.edits;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.edits << "\n" << run.errors;
    }
    EXPECT_EQ(Bytes(save), bytes);
    EXPECT_EQ(Others(), 0);  // no backup for a refused apply
}

TEST_F(AshgroveSafetyTest, ImpossibleValuesAreRefused) {
    // Several values lie just past a limit: 2147483648 and -2147483649 are one outside the i32
    // range, and 256 is one more than a byte holds. The quest state fits an i32 itself, but the
    // stored value is the state plus 500100, and 2147483647 + 500100 = 2147983747 does not fit.
    for (const char* edits : {
             R"({"progress":{"money":-1}})",
             R"({"progress":{"money":2147483648}})",
             R"({"progress":{"playthrough":-1}})",
             R"({"progress":{"starMenu":2}})",
             R"({"inventory":[{"code":"1406_Item","quantity":-5}]})",
             R"({"party":[{"attributes":{"45":256}}]})",
             R"({"party":[{"attributes":{"3":-2147483649}}]})",
             R"({"progress":{"quests":[{"name":"Xinyuan","state":2147483647}]}})",
         }) {
        const ToolRun run = Apply(edits);
        EXPECT_EQ(run.exitCode, 3) << edits << "\n" << run.errors;
    }
    EXPECT_EQ(Bytes(save), bytes);
    EXPECT_EQ(Others(), 0);
    // A value stored out of range applies back unchanged, and a quest value at the i32 limit
    // is written as given.
    ASSERT_EQ(
        Apply(R"({"progress":{"quests":[{"name":"Xinyuan","value":-2147483648}]}})", " --no-backup")
            .exitCode,
        0);
    const Json xinyuan = Dump(save).at("progress").at("quests").at(0);
    EXPECT_EQ(xinyuan.at("value"), -2147483648LL);
    // The state is the stored value minus 500100, here -2147983748. That is below the i32 range,
    // so the dump has to report it in a wider type, and the LL suffix keeps this sum from
    // overflowing.
    EXPECT_EQ(xinyuan.at("state"), -2147483648LL - 500100);
}

TEST_F(AshgroveSafetyTest, ApplyReportsWhatItWroteAndBacksUpOnlyBeforeWriting) {
    const ToolRun run = Apply(R"({"progress":{"money":7}})");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Json result = Parse(run.output);
    // The path is compared in the text form that PathText gives, since the result carries it as a
    // JSON string.
    EXPECT_EQ(result.at("file"), PathText(save));
    ASSERT_TRUE(result.at("backup").is_string());
    // The backup holds the bytes from before the edit, which shows that it was taken ahead of the
    // write.
    EXPECT_EQ(Bytes(PathFromJson(result.at("backup").get<std::string>())), bytes);
    EXPECT_EQ(result.at("changed"), Json::array({"progress.money"}));
    EXPECT_EQ(Others(), 1);

    // A second apply within the same second keeps the first backup.
    const std::string once = Bytes(save);
    // The save now holds 7, so this backup must equal once and not bytes. Had both runs chosen the
    // same name, the second would have replaced the only copy of the original.
    const ToolRun again = Apply(R"({"progress":{"money":8}})");
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_NE(Parse(again.output).at("backup"), result.at("backup"));
    EXPECT_EQ(Bytes(PathFromJson(result.at("backup").get<std::string>())), bytes);
    EXPECT_EQ(Bytes(PathFromJson(Parse(again.output).at("backup").get<std::string>())), once);

    // A failed write reads as one sentence.
    const ToolRun failed =
        Ashgrove("apply " + Quoted(save) + " " + Quoted(Edits(R"({"progress":{"money":9}})")) +
                 " -o " + Quoted(folder / "missing" / "out.sav") + " --no-backup");
    EXPECT_EQ(failed.exitCode, 3);
    // Guards against a message that wraps another one beginning with the same words, such as
    // "cannot write cannot write".
    EXPECT_EQ(failed.errors.find("cannot write cannot"), std::string::npos) << failed.errors;
    // rfind with position 0 can only match at the very start, so this tests for a prefix.
    EXPECT_EQ(failed.errors.rfind("ashgrove: ", 0), 0u) << failed.errors;
    EXPECT_EQ(failed.errors.back(), '\n');
}

#ifndef _WIN32
// Symbolic links: the Windows C++ runtime (mingw's libstdc++) cannot create them.
TEST_F(AshgroveSafetyTest, ALinkIsWrittenThroughAndStaysALink) {
    fs::create_directories(folder / "real");
    const fs::path target = folder / "real" / "save01.sav";
    fs::rename(save, target);
    // A relative link target is resolved from the folder of the link, so this leads to
    // real/save01.sav beside it.
    fs::create_symlink("real/save01.sav", save);
    const ToolRun run = Apply(R"({"progress":{"money":7}})");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Renaming a new file onto the link's own path would replace the link with a regular file;
    // this check would then fail.
    EXPECT_TRUE(fs::is_symlink(save));
    EXPECT_EQ(Dump(target).at("progress").at("money"), 7);
    const fs::path backup(Parse(run.output).at("backup").get<std::string>());
    // equivalent compares the folders themselves and not their spelling. The backup belongs next
    // to the real file, not next to the link.
    EXPECT_TRUE(fs::equivalent(backup.parent_path(), folder / "real"));
    EXPECT_EQ(Bytes(backup), bytes);
}
#endif

#ifndef _WIN32
// POSIX permission bits: Windows files have only a read-only attribute.
TEST_F(AshgroveSafetyTest, PermissionsAreKeptAndAReadOnlySaveIsRefused) {
    // The mode is 0640. A newly created file usually gets other bits from the umask, so keeping
    // these takes a deliberate step when the save is replaced.
    fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(Apply(R"({"progress":{"money":7}})", " --no-backup").exitCode, 0);
    EXPECT_EQ(fs::status(save).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const std::string edited = Bytes(save);
    // The folder stays writable, and a rename onto the save needs no write permission on the save
    // itself. The refusal therefore has to come from looking at these bits, not from a failing
    // write.
    fs::permissions(save, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const ToolRun run = Apply(R"({"progress":{"money":8}})", " --no-backup");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.errors.find("read-only"), std::string::npos) << run.errors;
    EXPECT_EQ(Bytes(save), edited);
    EXPECT_EQ(fs::status(save).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}
#else
TEST_F(AshgroveSafetyTest, AReadOnlySaveIsRefusedAndStaysReadOnly) {
    fs::permissions(save, fs::perms::owner_write, fs::perm_options::remove);
    const ToolRun run = Apply(R"({"progress":{"money":8}})", " --no-backup");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.errors.find("read-only"), std::string::npos) << run.errors;
    EXPECT_EQ(Bytes(save), bytes);
    EXPECT_EQ(fs::status(save).permissions() & fs::perms::owner_write, fs::perms::none);
    // Windows does not delete a file that has the read-only attribute, so write permission is
    // given back for the next run's remove_all.
    fs::permissions(save, fs::perms::owner_write, fs::perm_options::add);
}
#endif

TEST_F(AshgroveSafetyTest, ADamagedFileIsWrittenOnlyWithForce) {
    // Cut short before its block directory: every section before the cut still reads.
    SaveBuilder builder;
    // The save is built again from the same options only to fill builder, which then knows where
    // the directory starts. The cut relies on both builds having the same layout.
    BuildSectionsSave(options, &builder);
    // Keeps the bytes from 0 up to the directory position, without the directory's first byte.
    const std::string cut = bytes.substr(0, static_cast<std::size_t>(builder.DirectoryPosition()));
    WriteTestFile(save, cut);
    const Json info = Parse(Ashgrove("info " + Quoted(save)).output);
    // ASSERT stops the test here if the list is empty, since at(0) below would throw.
    ASSERT_EQ(info.at("warnings").size(), 1u);
    EXPECT_EQ(info.at("warnings").at(0),
              "no block directory: the file may be cut short or damaged");
    EXPECT_EQ(Dump(save).at("warnings"), info.at("warnings"));

    // Neither --force nor --no-backup is given, so the checks below also show that a refusal for
    // damage leaves no backup behind.
    const ToolRun refused = Apply(R"({"progress":{"money":7}})");
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_NE(refused.errors.find("--force"), std::string::npos) << refused.errors;
    EXPECT_EQ(Bytes(save), cut);
    EXPECT_EQ(Others(), 0);
    EXPECT_EQ(Apply(R"({"progress":{"money":7}})", " --force --no-backup").exitCode, 0);
    EXPECT_EQ(Dump(save).at("progress").at("money"), 7);
}

TEST_F(AshgroveSafetyTest, FilesOfAnotherTagAreDescribedButNeitherDumpedNorApplied) {
    std::string foreign = bytes;
    // The tag takes bytes 4 to 7. Four characters replace four, so the length and every other
    // offset stay as they were, and only the tag can cause the refusals.
    foreign.replace(4, 4, "XXXX");
    WriteTestFile(save, foreign);
    EXPECT_EQ(Ashgrove("info " + Quoted(save)).exitCode, 0);
    EXPECT_EQ(Ashgrove("dump " + Quoted(save)).exitCode, 3);
    // Even edits that change nothing are refused, so the tag alone decides.
    EXPECT_EQ(Apply("{}").exitCode, 3);

    // userdata.sav in another case is a save by the exact-name rule, and is told so.
    const fs::path lower = folder / "userdata.sav";
    // The content is an achievement file, yet the kind is expected to be "save": the name decides,
    // and it is compared with its case.
    WriteTestFile(lower, BuildAchievementFile({{"EffortLib_101", 1, 0, 5}}, 300));
    const Json info = Parse(Ashgrove("info " + Quoted(lower)).output);
    EXPECT_EQ(info.at("kind"), "save");
    EXPECT_NE(info.at("warnings").dump().find("exactly userdata.SAV"), std::string::npos);
    const ToolRun dump = Ashgrove("dump " + Quoted(lower));
    // The dump fails, and its message names the exact spelling needed, so the user learns that
    // renaming the file is the remedy.
    EXPECT_EQ(dump.exitCode, 3);
    EXPECT_NE(dump.errors.find("exactly userdata.SAV"), std::string::npos) << dump.errors;
}

}  // namespace
}  // namespace tw::test
