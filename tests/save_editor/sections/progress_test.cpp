/*
 * Checks how the progress section reads a synthetic save, takes edits and writes them back. The
 * fixture holds one section per test: Read fills it and returns an OpenSave with the offsets,
 * edits stay pending in the section, and WriteAll applies them to whatever bytes it is given.
 * Expected results are mostly computed from positions the builder recorded, then compared with raw
 * values in the output or with a second section that reads it. Edits must follow Read, since
 * reading clears the section first.
 */
#include "save_editor/core/sections/progress.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "tests/save_editor/sections/section_fixture.hpp"
#include "tests/support/section_records.hpp"

namespace tw::test {
namespace {

// Copying with memcpy allows a position of any alignment. The caller must leave four bytes behind
// pos, as nothing checks it.
float StoredF32(const std::string& bytes, std::int64_t pos) {
    float value = 0;
    std::memcpy(&value, bytes.data() + pos, 4);
    return value;
}
std::int32_t StoredI32(const std::string& bytes, std::int64_t pos) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + pos, 4);
    return value;
}

class ProgressTest : public ::testing::Test {
  protected:
    ProgressTest() : section(BuiltInCatalogs(), DisplayScript::Simplified) {}
    OpenSave Read(const std::string& bytes) { return ReadInto(bytes, section); }
    // The OpenSave from Read holds no bytes, so the caller supplies them: the original for an
    // independent write, or earlier output to write on top of it. Failure is not checked here
    // because some tests expect it; callers look at save.file.
    std::string WriteAll(OpenSave& save, const std::string& bytes) {
        save.file = SaveBytes(bytes);
        section.WriteInPlace(save);
        section.WriteResizing(save);
        return save.file.Bytes();
    }
    ProgressSection section;
};

TEST_F(ProgressTest, ReadsHeaderRecordsAndFixedFields) {
    SectionsSaveOptions options;
    options.header.playTime = 3725.9f;
    Read(BuildSectionsSave(options));
    const SaveHeader& header = section.Header();
    EXPECT_EQ(header.partyCodes, (std::vector<std::string>{"Tusu", "Lansheng"}));
    const PartyMembership& members = section.Membership();
    ASSERT_EQ(members.members.size(), 2u);
    EXPECT_EQ(ToUtf8(members.members[1].name), "方兰生");
    EXPECT_EQ(members.members[1].id, 102);
    // The leader is an index into members, not an id: 101 belongs to the first member, so 0.
    EXPECT_EQ(members.leader, 0);  // stored leader 101
    EXPECT_EQ(header.mapCode, "Q01");
    EXPECT_EQ(section.SelectedScene(), 0);
    EXPECT_EQ(header.mainStory, 10200);
    EXPECT_EQ(header.playthrough, 1);
    EXPECT_EQ(section.VersionShown(), "1.71");
    // 3725.9 seconds are 3600 + 2 * 60 + 5, and the remaining 0.9 is not shown.
    EXPECT_EQ(section.PlayTime().hours, 1);
    EXPECT_EQ(section.PlayTime().minutes, 2);
    EXPECT_EQ(section.PlayTime().seconds, 5);

    ASSERT_EQ(section.BigMap().size(), 3u);
    EXPECT_EQ(ToUtf8(section.BigMap()[0].name), "红叶湖  ");
    EXPECT_EQ(section.BigMap()[2].value, 2);

    ASSERT_EQ(section.Quests().size(), 5u);
    EXPECT_EQ(ToUtf8(section.QuestListText(0)), "【支】心愿=1");
    EXPECT_EQ(ToUtf8(section.QuestListText(1)), "【支】黑曜=3");
    EXPECT_EQ(ToUtf8(section.QuestListText(2)), "【支】妖之恋=0");
    EXPECT_EQ(ToUtf8(section.QuestListText(3)), "【委】扬州菜=2");
    EXPECT_EQ(section.Quests()[3].stateCount, 3);
    EXPECT_EQ(ToUtf8(section.QuestListText(4)), "未知支线=4");
    EXPECT_EQ(section.Quests()[4].stateCount, 10);

    // The story step is stored twice, and the two copies differ here: the header has 10200 while
    // this index follows the record.
    EXPECT_EQ(section.MainStoryIndex(), 1);  // the record holds 10300
    ASSERT_TRUE(section.Position());
    EXPECT_EQ((*section.Position())[0], 31.9012f);
    EXPECT_EQ(section.Money(), 123456);
    EXPECT_EQ(section.Timer(), 30);
    EXPECT_TRUE(section.StarMenu().ticked);
    EXPECT_TRUE(section.CookingMenu().ticked);
    EXPECT_FALSE(section.Finisher().ticked);  // stored 2
    EXPECT_TRUE(section.HomeBuilding().ticked);
    EXPECT_EQ(section.CoordinateRecord(),
              "Q01|Q01|Q01_Q01|31.9012|18.6203|1.72186|" + Gbk("坐标描述") + "|\r\n");
}

TEST_F(ProgressTest, UnchangedWriteKeepsEveryByteButThePlayTimeFraction) {
    SaveBuilder builder;
    const std::string bytes = BuildSectionsSave({}, &builder);
    OpenSave save = Read(bytes);
    const std::string written = WriteAll(save, bytes);
    std::string expected = bytes;
    // Play time is written back as whole seconds even when nobody edited it, so these four bytes
    // are the one permitted difference.
    expected.replace(static_cast<std::size_t>(builder.HeaderPositions().playTime), 4,
                     F32Bytes(3600.0f));
    EXPECT_EQ(written, expected);
    EXPECT_FALSE(save.resized);
}

TEST_F(ProgressTest, PlayTimeSplitWritesWholeSeconds) {
    SectionsSaveOptions options;
    options.header.playTime = 3725.9f;
    SaveBuilder builder;
    const std::string bytes = BuildSectionsSave(options, &builder);
    OpenSave save = Read(bytes);
    const auto at = builder.HeaderPositions().playTime;
    EXPECT_EQ(StoredF32(WriteAll(save, bytes), at), 3725.0f);
    // Text behind the leading digits is ignored, so "1x" counts as 1 and the total is 2 * 3600 + 0
    // + 1 = 7201.
    section.SetPlayTimeBoxes("2", "0", "1x");
    EXPECT_EQ(StoredF32(WriteAll(save, bytes), at), 7201.0f);
}

TEST_F(ProgressTest, MissingStoryQuestKeepsOtherQuestsOnTheirRecords) {
    SectionsSaveOptions options;
    options.xinyuan = false;
    options.header.playTime = 3600.0f;
    SaveBuilder builder;
    const std::string bytes = BuildSectionsSave(options, &builder);
    OpenSave save = Read(bytes);
    // With the first story quest absent the later ones move up, so list index 0 must now lead to
    // the "Maoyao" record and not to the place of the missing one.
    ASSERT_EQ(ToUtf8(section.QuestListText(0)), "【支】黑曜=3");
    ASSERT_TRUE(section.SetQuestState(save, 0, 0));
    EXPECT_TRUE(save.unsaved);
    std::string expected = bytes;
    // RecordStart points at the name, and the value follows its 6 characters.
    const auto maoyao = static_cast<std::size_t>(builder.RecordStart("Maoyao") + 6);
    expected.replace(maoyao, 4, I32Bytes(500200));  // "关闭" writes the base
    const std::string written = WriteAll(save, bytes);
    EXPECT_EQ(written.substr(0, 200), expected.substr(0, 200));
    // The window covers 20 bytes before the value and 16 after it, so a write that lands slightly
    // off is caught too.
    EXPECT_EQ(written.substr(maoyao - 20, 40), expected.substr(maoyao - 20, 40));
    EXPECT_EQ(ToUtf8(section.QuestListText(0)), "【支】黑曜=0");
}

TEST_F(ProgressTest, QuestChoicesFollowTheStateCount) {
    Read(BuildSectionsSave());
    const QuestChoices story = section.SelectQuest(0);
    // Three states give "关闭" first, "完成" last and one numbered trigger between them; the state is
    // the index of the choice.
    ASSERT_EQ(story.items.size(), 3u);
    EXPECT_EQ(ToUtf8(story.items[0]), "关闭");
    EXPECT_EQ(ToUtf8(story.items[1]), "触发1");
    EXPECT_EQ(ToUtf8(story.items[2]), "完成");
    EXPECT_EQ(story.current, 1);
    EXPECT_EQ(section.SelectQuest(4).items.size(), 10u);
    // Only five quests exist, so index 9 yields no choices at all.
    EXPECT_TRUE(section.SelectQuest(9).items.empty());
}

TEST_F(ProgressTest, BigMapCommandsSetZeroForAllOrTheSelectedEntry) {
    const std::string bytes = BuildSectionsSave();
    OpenSave save = Read(bytes);
    section.SetBigMap(BigMapCommand::SelectedRepeat);  // nothing selected: the first
    EXPECT_EQ(section.BigMap()[0].value, 0);
    EXPECT_EQ(section.BigMap()[2].value, 2);
    // SetBigMap is not given the save, so it cannot mark it as unsaved.
    EXPECT_FALSE(save.unsaved);
    section.SetBigMap(BigMapCommand::AllRepeat);
    const std::string written = WriteAll(save, bytes);
    for (const BigMapEntry& entry : section.BigMap()) {
        EXPECT_EQ(StoredI32(written, entry.pos), 0);
    }
}

TEST_F(ProgressTest, CodesThatCouldNotBeReadBackAreNeverWritten) {
    // The header is read with only the low byte of a code's length.
    const std::string bytes = BuildSectionsSave();
    // Both lengths have the low byte 0, since 256 is 0x100. The longer code would be read back as
    // empty and the fields behind it from the wrong place.
    for (const std::string& code : {std::string(), std::string(256, 'Q')}) {
        OpenSave save = Read(bytes);
        section.SetManualSceneEditing(true);
        section.SetSceneCode(code);
        WriteAll(save, bytes);
        EXPECT_TRUE(save.file.Failed()) << code.size();
        EXPECT_NE(save.file.Failure().find("场景代码"), std::string::npos);
    }
    OpenSave save = Read(bytes);
    section.SetManualSceneEditing(true);
    // 255 is the longest length that fits in the low byte, so this code must be written and read
    // back whole.
    section.SetMapCode(std::string(255, 'M'));
    const std::string written = WriteAll(save, bytes);
    ASSERT_FALSE(save.file.Failed()) << save.file.Failure();
    ProgressSection again(BuiltInCatalogs(), DisplayScript::Simplified);
    ReadInto(written, again);
    EXPECT_EQ(again.Header().mapCode, std::string(255, 'M'));
    // These fields show that the header still parses correctly after the code has grown.
    EXPECT_EQ(again.Header().mainStory, 10200);
    EXPECT_EQ(again.Header().playthrough, 1);
}

TEST_F(ProgressTest, StoryQuestStatesNearTheI32LimitsAreExactOrRefused) {
    SectionsSaveOptions options;
    options.xinyuanValue = std::numeric_limits<std::int32_t>::min();
    OpenSave save = Read(BuildSectionsSave(options));
    ASSERT_EQ(section.Quests()[0].key, "Xinyuan");
    // The state is the stored value minus the quest's base, 500100. Here that is -2147983748,
    // which does not fit in 32 bits, so the subtraction has to be done in 64.
    EXPECT_EQ(section.QuestState(0), std::int64_t{-2147483648} - 500100);
    EXPECT_EQ(section.SelectQuest(0).current, -1);  // no choice stands for it
    // Adding the base would give 2147983747, above the 32-bit maximum. The call is refused and the
    // stored value stays as it was.
    EXPECT_FALSE(section.SetQuestState(save, 0, std::numeric_limits<std::int32_t>::max()));
    EXPECT_EQ(section.Quests()[0].value, std::numeric_limits<std::int32_t>::min());
    ASSERT_TRUE(section.SetQuestState(save, 0, 2));
    EXPECT_EQ(section.Quests()[0].value, 500102);
}

TEST_F(ProgressTest, SceneCodeThatGrowsMovesDirectoryAndSizeField) {
    SaveBuilder builder;
    const std::string bytes = BuildSectionsSave({}, &builder);
    OpenSave save = Read(bytes);
    // Kept aside because a resizing write can move the offset held in save.
    const std::int32_t sizePos = save.offsets.headerSizePos;
    EXPECT_FALSE(section.SetSceneCode("Q01Y"));  // manual editing is off
    section.SetManualSceneEditing(true);
    ASSERT_TRUE(section.SetSceneCode("Q01Y"));
    ASSERT_TRUE(section.SetMapCode("Q1"));
    const std::string written = WriteAll(save, bytes);
    ASSERT_FALSE(save.file.Failed()) << save.file.Failure();
    // "Q01" to "Q01Y" adds a byte and "Q01" to "Q1" takes one away.
    ASSERT_EQ(written.size(), bytes.size());  // +1 and −1
    // The total length is unchanged, but each code was resized, so the save still counts as
    // resized and must be read again before the next save.
    EXPECT_TRUE(save.resized);
    EXPECT_FALSE(save.canSave);
    EXPECT_EQ(StoredI32(written, sizePos), 1234);  // +1 −1
    // Read back what was written.
    ProgressSection again(BuiltInCatalogs(), DisplayScript::Simplified);
    ReadInto(written, again);
    EXPECT_EQ(again.Header().mapCode, "Q1");
    EXPECT_EQ(again.Header().sceneCode, "Q01Y");
    EXPECT_EQ(again.Header().mainStory, 10200);

    section.SetSceneCode("Q01YY");
    OpenSave grow = Read(bytes);
    // Read has cleared and refilled the section, so the switch and the code are set anew.
    section.SetManualSceneEditing(true);
    section.SetSceneCode("Q01YY");
    const std::string grown = WriteAll(grow, bytes);
    ASSERT_EQ(grown.size(), bytes.size() + 2);
    EXPECT_EQ(StoredI32(grown, grow.offsets.headerSizePos), 1236);
    // The size field lies behind the scene code and moves by the two added bytes; its value grows
    // by the same two, from 1234 to 1236.
    EXPECT_EQ(grow.offsets.headerSizePos, sizePos + 2);
    EXPECT_EQ(StoredI32(grown, 0), builder.DirectoryPosition() + 2);
    for (const std::int64_t field : builder.DirectoryOffsetFields()) {
        const std::int32_t before = StoredI32(bytes, field);
        // The directory has moved as a whole, so each field is found 2 bytes further on. The
        // offset inside it changes only if it pointed at or behind the scene code.
        const std::int32_t after = StoredI32(grown, field + 2);
        EXPECT_EQ(after, before >= builder.HeaderPositions().sceneCode ? before + 2 : before);
    }
}

TEST_F(ProgressTest, MemberListRebuildWritesCodesCountAndDirectory) {
    SaveBuilder builder;
    const std::string bytes = BuildSectionsSave({}, &builder);
    OpenSave save = Read(bytes);
    PartyMembership& members = section.Membership();
    members.members.push_back({{}, 104, "Qingxue"});
    // Editing the vector directly leaves no trace in the section, so the caller has to raise this
    // flag for the list to be rebuilt.
    members.changed = true;
    const std::string written = WriteAll(save, bytes);
    ASSERT_FALSE(save.file.Failed()) << save.file.Failure();
    // The new entry is a 4-byte length plus the 7 characters of "Qingxue"; the id adds nothing to
    // the header.
    ASSERT_EQ(written.size(), bytes.size() + 11);
    EXPECT_EQ(written[8], 3);
    ProgressSection again(BuiltInCatalogs(), DisplayScript::Simplified);
    ReadInto(written, again);
    EXPECT_EQ(again.Header().partyCodes, (std::vector<std::string>{"Tusu", "Lansheng", "Qingxue"}));
    EXPECT_EQ(again.Header().sceneCode, "Q01");
    EXPECT_EQ(StoredI32(written, save.offsets.headerSizePos), 1234 + 11);
    EXPECT_EQ(StoredI32(written, 0), builder.DirectoryPosition() + 11);
}

TEST_F(ProgressTest, ResizingWithoutDirectoryIsRefused) {
    SaveBuilder builder;
    // This save has records but no directory, so there are no offsets that a change of length
    // could be carried into.
    builder.Header().HeaderSizeField(50).Record("60RP", I32Bytes(9));
    const std::string bytes = builder.Build();
    OpenSave save = Read(bytes);
    section.SetManualSceneEditing(true);
    section.SetSceneCode("Q01Y");
    // The member list is marked for rebuilding as well, so both kinds of resizing edit are pending
    // when the write is refused.
    section.Membership().changed = true;
    WriteAll(save, bytes);
    EXPECT_TRUE(save.file.Failed());
}

TEST_F(ProgressTest, FlagsWriteOnlyWhenTheirTickChanges) {
    const std::string bytes = BuildSectionsSave();
    OpenSave save = Read(bytes);
    section.SetFlag(section.StarMenuFlag(), false);
    section.SetFlag(section.HomeBuildingFlag(), false);
    const std::string written = WriteAll(save, bytes);
    // The flags do not share one encoding: an unticked star menu is stored as 1, an unticked home
    // building as 0.
    EXPECT_EQ(written[static_cast<std::size_t>(save.offsets.starMenuPos)], 1);
    EXPECT_EQ(written[static_cast<std::size_t>(save.offsets.homeBuildingPos)], 0);
    // The finisher was not touched, so its 2 must survive although it is shown as unticked.
    // Writing every flag from its tick would lose that value.
    EXPECT_EQ(written[static_cast<std::size_t>(save.offsets.finisherPos)], 2);
    section.SetFlag(section.FinisherFlag(), true);
    EXPECT_EQ(WriteAll(save, bytes)[static_cast<std::size_t>(save.offsets.finisherPos)], 1);
}

TEST_F(ProgressTest, AChangeTakenBackAfterASaveIsWrittenBack) {
    const std::string bytes = BuildSectionsSave();
    OpenSave save = Read(bytes);
    const auto star = static_cast<std::size_t>(save.offsets.starMenuPos);
    section.SetMoney(save, "99");
    section.SetFlag(section.StarMenuFlag(), false);
    const std::string saved = WriteAll(save, bytes);
    ASSERT_EQ(saved[star], 1);
    // The save reads nothing again when the file kept its size: the next write starts from the
    // file as saved.
    section.SetFlag(section.StarMenuFlag(), true);
    // The tick is back to what Read first found, but the saved file holds 1. A comparison with the
    // first read would see no change and leave the 1 in place.
    EXPECT_EQ(WriteAll(save, saved)[star], bytes[star]);
    // Money set back to the value first read is an edit of the saved file.
    save.unsaved = false;
    section.SetMoney(save, "123456");
    EXPECT_TRUE(save.unsaved);
}

TEST_F(ProgressTest, SceneMoneyAndMainStoryOperations) {
    SaveBuilder builder;
    const std::string bytes = BuildSectionsSave({}, &builder);
    OpenSave save = Read(bytes);
    // Entering the amount already held is no edit, so the save stays unmarked.
    section.SetMoney(save, "123456");
    EXPECT_FALSE(save.unsaved);
    section.SetMoney(save, "99");
    EXPECT_TRUE(save.unsaved);
    section.SetHomeBuildingWithScene(true);
    // Cleared first, so that the tick seen after SelectScene can only come from choosing the
    // scene.
    section.SetFlag(section.HomeBuildingFlag(), false);
    ASSERT_TRUE(section.SelectScene(save, 1));
    EXPECT_EQ((*section.Position())[2], 1.72186f);
    EXPECT_TRUE(section.HomeBuilding().ticked);
    ASSERT_TRUE(section.SetMainStory(save, 0));
    const std::string written = WriteAll(save, bytes);
    EXPECT_EQ(StoredI32(written, save.offsets.moneyPos), 99);
    // Choosing a story step must update both copies. Only the record, which held 10300, shows a
    // new number, as the header had 10200 already.
    EXPECT_EQ(StoredI32(written, builder.HeaderPositions().storyStep), 10200);
    EXPECT_EQ(StoredI32(written, builder.RecordStart("mainStory") + 9), 10200);

    // Must be on before the read, because it is the read that appends the save's own position as
    // the last scene row.
    section.SetRecordPositions(true);
    Read(bytes);
    const int scenes = section.SceneCount();
    // A row is the coordinate record without its closing "\r\n", hence two characters less.
    EXPECT_EQ(section.SceneRow(scenes - 1),
              section.CoordinateRecord().substr(0, section.CoordinateRecord().size() - 2));
    EXPECT_TRUE(section.AddRecordedRow("A|B|A_B|1|2|3|test|"));
    // Too few fields: the row is refused, and the count below rises by one only.
    EXPECT_FALSE(section.AddRecordedRow("A|B|"));
    EXPECT_EQ(section.SceneCount(), scenes + 1);
}

}  // namespace
}  // namespace tw::test
