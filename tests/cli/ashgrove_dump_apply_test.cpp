// `ashgrove dump` and `ashgrove apply` run as a program on synthetic saves.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/file_io.hpp"
#include "tests/cli/ashgrove_cli.hpp"
#include "tests/support/run_tool.hpp"
#include "tests/support/section_records.hpp"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
// Each test gets an emptied folder of its own name. The whole-second play time lets an unedited
// save come back byte for byte, as the play-time boxes drop fractions.
class AshgroveSectionsTest : public ::testing::Test {
  protected:
    AshgroveSectionsTest() {
        folder = fs::path(testing::TempDir()) /
                 ("ashgrove_sections_" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        options.header.playTime = 3600.0f;
    }
    fs::path Save(const std::string& bytes, const std::string& name = "save01.sav") {
        WriteTestFile(folder / name, bytes);
        return folder / name;
    }
    // Overwrites the same edits.json on each call, so just the latest edits exist on disk.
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
    const Json dump = Parse(run.output);
    EXPECT_EQ(dump.at("tag").get<std::string>(), "44RP");
    EXPECT_NE(dump.at("offsets").at("directoryMarker").get<int>(), 0);
    const Json& progress = dump.at("progress");
    EXPECT_EQ(progress.at("party").at(1).get<std::string>(), "Lansheng");
    // Compares the printed text instead of the number, because 3600 and 3600.0 are equal as values
    // and a lost decimal part would go unnoticed.
    EXPECT_EQ(progress.at("playTime").dump(), "3600.0");
    EXPECT_EQ(progress.at("finisher").get<int>(), 2);
    EXPECT_EQ(progress.at("quests").at(3).at("name").get<std::string>(), "Sub001");
    EXPECT_EQ(progress.at("position").at(0).dump(), "31.9012");  // the shortest exact text
    const Json& item = dump.at("inventory").at(0);
    EXPECT_EQ(item.at("name").get<std::string>(), "木梅针");
    EXPECT_EQ(item.at("category").get<int>(), 1);
    const Json& tusu = dump.at("party").at(0);
    EXPECT_EQ(tusu.at("attributes").at("109").get<int>(), 12);
    EXPECT_EQ(tusu.at("equipment").at("7").get<int>(), 1408);
    EXPECT_EQ(tusu.at("stars").at("elements").size(), 3u);
    // A member without star data gets null instead of an empty object.
    EXPECT_TRUE(dump.at("party").at(1).at("stars").is_null());
}

TEST_F(AshgroveSectionsTest, DumpShowsMissingSectionsAsNull) {
    SaveBuilder builder;
    builder.Header();
    const Json dump = Parse(Ashgrove("dump " + Quoted(Save(builder.Build()))).output);
    EXPECT_TRUE(dump.at("inventory").is_null());
    EXPECT_TRUE(dump.at("party").is_null());
    // Progress itself stays an object even when the save has only a header; it is its single
    // values that become null, unlike inventory and party, which are null as a whole.
    EXPECT_TRUE(dump.at("progress").at("money").is_null());
    EXPECT_TRUE(dump.at("progress").at("position").is_null());
    // The literal is split on purpose: written as one, the last \0 would take in the digits 41 and
    // become the single character \041. The length of 8 is needed because a string built from the
    // bare literal would end at its first zero byte.
    const Json achievements = Parse(Ashgrove("dump " + Quoted(Save(std::string("\0\0\0\0"
                                                                               "41LC",
                                                                               8),
                                                                   "userdata.SAV")))
                                        .output);
    EXPECT_TRUE(achievements.at("progress").is_null());
    // Exit code 2 stands for input that cannot be read, as opposed to 3 for a refused edit.
    EXPECT_EQ(Ashgrove("dump " + Quoted(folder / "missing.sav")).exitCode, 2);
}

TEST_F(AshgroveSectionsTest, ApplyingTheDumpChangesNoByteAndWritesNothing) {
    const std::string bytes = BuildSectionsSave(options);
    const fs::path save = Save(bytes);
    WriteTestFile(folder / "dump.json", Ashgrove("dump " + Quoted(save)).output);
    // Runs without --no-backup, so that a needless write would also leave a backup for the folder
    // count below to find.
    const ToolRun run = Ashgrove("apply " + Quoted(save) + " " + Quoted(folder / "dump.json"));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(Bytes(save), bytes);
    EXPECT_EQ(run.output, "{\"file\":null,\"backup\":null,\"changed\":[]}\n");
    // Nothing to write: no backup either.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);
}

TEST_F(AshgroveSectionsTest, ApplyRunsTheEditsAndResizingWrites) {
    const std::string bytes = BuildSectionsSave(options);
    const fs::path save = Save(bytes);
    const fs::path out = folder / "out.sav";
    // Mixes values of fixed width with names, codes and lists whose length can change, so one run
    // covers both overwriting in place and moving what follows.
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
    // The net growth is 5 bytes. The dump below has to find the inventory and the party in the
    // resized file, so stale offsets would show there.
    EXPECT_EQ(Bytes(out).size(), bytes.size() + 2 + 4 - 1);
    const Json dump = Parse(Ashgrove("dump " + Quoted(out)).output);
    const Json& progress = dump.at("progress");
    EXPECT_EQ(progress.at("party").at(0).get<std::string>(), "Qingxue");
    EXPECT_EQ(progress.at("sceneCode").get<std::string>(), "Q01YY");
    EXPECT_EQ(progress.at("money").get<int>(), 7);
    EXPECT_EQ(progress.at("leader").get<int>(), 104);
    EXPECT_EQ(progress.at("bigMap").at(0).get<int>(), 0);
    EXPECT_EQ(progress.at("quests").at(0).at("value").get<int>(), 500102);
    // -3.25 has an exact float form, so comparing for equality is sound here.
    EXPECT_EQ(progress.at("position").at(2).get<float>(), -3.25f);
    EXPECT_EQ(progress.at("playTime").get<float>(), 7201.0f);  // the boxes hold whole seconds
    EXPECT_EQ(dump.at("inventory").at(0).at("quantity").get<int>(), 99);
    const Json& party = dump.at("party");
    // The 0 in the middle of the list counts as an entry: six ids in, six out.
    EXPECT_EQ(party.at(0).at("spells").size(), 6u);
    EXPECT_EQ(party.at(0).at("stars").at("elements").at(0).get<int>(), 5);
    EXPECT_EQ(party.at(1).at("attributes").at("3").get<int>(), 999);
    EXPECT_EQ(party.at(2).at("attributes").at("45").get<int>(), 1);
    EXPECT_EQ(party.at(2).at("attributes").at("102").get<int>(), 0);
}

TEST_F(AshgroveSectionsTest, ApplyRefusesWhatItCannotDoAndWritesNothing) {
    const std::string bytes = BuildSectionsSave(options);
    const fs::path save = Save(bytes);
    // The save is reused for each refusal, and the single comparison after them proves that none
    // of them wrote to it.
    const auto apply = [&](const std::string& edits) {
        return Ashgrove("apply " + Quoted(save) + " " + Quoted(Edits(edits)) + " --no-backup")
            .exitCode;
    };
    EXPECT_EQ(apply(R"({"progress":{"bigMap":[5]}})"), 3);
    EXPECT_EQ(apply(R"({"progress":{"party":["Nobody"]}})"), 3);
    EXPECT_EQ(apply(R"({"party":[{"equipment":{"4":2065}}]})"), 3);
    EXPECT_EQ(apply(R"({"progress":{"mainStory":1}})"), 3);
    // The JSON breaks off after the colon, so this fails as unreadable input with 2, before any
    // edit could be refused with 3.
    EXPECT_EQ(apply(R"({"progress":)"), 2);
    EXPECT_EQ(Ashgrove("apply " + Quoted(folder / "none.sav") + " " + Quoted(Edits("{}"))).exitCode,
              2);
    EXPECT_EQ(Bytes(save), bytes);

    // The edits are empty, so the refusal can only come from the file and its foreign tag.
    SaveBuilder foreign("XXXX");
    foreign.Header();
    const fs::path other = Save(foreign.Build(), "other.sav");
    EXPECT_EQ(Ashgrove("apply " + Quoted(other) + " " + Quoted(Edits("{}"))).exitCode, 3);

    // This save keeps the builder's default tag, so unlike the case above the refusal does not
    // come from the tag. The edit is well-formed JSON, hence 3 and not 2, and the file must stay
    // as it was built.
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
