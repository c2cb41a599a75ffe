// The window's commands on the open save with small fake sections: what runs when, the
// questions asked, the prompt sounds, the state rules and the file rules.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.hpp"
#include "common/text/codecs.hpp"
#include "platform/scripted/scripted_process_window_provider.hpp"
#include "save_editor/core/locate_sections.hpp"
#include "save_editor/core/save_operations.hpp"
#include "save_editor/core/size_changes.hpp"
#include "save_editor/ui/save_commands.hpp"
#include "tests/support/save_builder.hpp"
#include "tests/support/scripted_prompt.hpp"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::I32Bytes;
using test::SaveBuilder;

// A section that logs its calls, reads the money, writes it back when edited and, when asked,
// lengthens the header's map code.
class FakeSection final : public SaveSection {
  public:
    // Sections share one log by reference, so entries such as "read2" and "write3" from different
    // sections land in a single list in the order of the calls. The log has to outlive the
    // section.
    FakeSection(int number, std::vector<std::string>& log) : m_number(number), m_log(log) {}

    // Drops the offset alone; the money value, the write switches and the map codes set by a test
    // stay as they are.
    void Clear() override { moneyPos = 0; }
    void UseScript(DisplayScript) override {}
    void Read(OpenSave& save) override {
        Log("read");
        // The offset is copied because the writes need it later, when the bytes held for the read
        // are gone. Zero means that no money was found; the money is then 0 and nothing is read at
        // offset 0.
        moneyPos = save.offsets.moneyPos;
        money = moneyPos ? save.file.ReadI32(moneyPos) : 0;
    }
    void WriteInPlace(OpenSave& save) override {
        // Logged before the check, so the order of the writers can be tested on a save without
        // edits too.
        Log("write");
        if (writeMoney) {
            // A nonzero writeAt replaces the offset from the read, which lets a test aim the write
            // past the end of the file.
            save.file.WriteI32(writeAt ? writeAt : moneyPos, money);
        }
    }
    void WriteResizing(OpenSave& save) override {
        Log("resize");
        // An empty new code means no size change. ApplySizeChange runs only after ResizeText
        // reports success, so a refused text is not followed by a shift of the positions behind
        // it.
        if (!newMapCode.empty() && ResizeText(save, mapCodePos, newMapCode, oldMapCode)) {
            // The change is the new length minus the old one: "Q01" to "Q01_LONGER" is 10 - 3 = 7
            // bytes more, "Q01" to "Q0" one byte less.
            ApplySizeChange(save, mapCodePos,
                            static_cast<FilePos>(newMapCode.size() - oldMapCode.size()));
        }
    }

    std::int32_t moneyPos = 0;
    std::int32_t money = 0;
    bool writeMoney = false;
    FilePos writeAt = 0;
    FilePos mapCodePos = 0;
    // Its length enters the size change, so it has to be the text that the header holds at
    // mapCodePos before the write.
    std::string oldMapCode;
    std::string newMapCode;

  private:
    void Log(const char* what) { m_log.push_back(what + std::to_string(m_number)); }
    int m_number;
    std::vector<std::string>& m_log;
};

class ScriptedChooser final : public SaveFileChooser {
  public:
    // Keeps the arguments for later checks, with the GBK texts turned into UTF-8 to match the
    // literals here. The answer stays set after a call, so the next dialog picks the same file
    // until a test resets it; an empty answer is a cancelled dialog.
    std::optional<fs::path> ChooseFile(const ScreenText& title, const ScreenText& filter,
                                       const fs::path& folder) override {
        titles.push_back(GbkToUtf8(title.bytes));
        filters.push_back(GbkToUtf8(filter.bytes));
        folders.push_back(folder);
        return answer;
    }
    std::optional<fs::path> answer;
    std::vector<std::string> titles;
    std::vector<std::string> filters;
    std::vector<fs::path> folders;
};

class ScriptedShell final : public SaveFolderShell {
  public:
    fs::path DefaultSaveFolder() override { return "/default/saves"; }
    std::string OpenFolder(const fs::path& folder) override {
        opened.push_back(folder);
        // The empty text reports success: OpenSaveFolder returns true for it.
        return {};
    }
    std::vector<fs::path> opened;
};

class CountingSound final : public SoundOutput {
  public:
    void PlayOnce(std::span<const unsigned char>) override { ++played; }
    int played = 0;
};

// The commands hand their messages over in GBK while the expected texts here are UTF-8, so they
// are converted before comparing.
std::string Utf8Message(const ScriptedPrompt::Question& question) {
    return GbkToUtf8(question.message.bytes);
}

// Gives each test an open save made of fake sections, scripted services and a builder with a small
// valid save. A test sets the settings and the scripted answers first, opens the save, then
// changes the fake sections and runs the command under test.
struct DriverTest : testing::Test {
    // The folder carries the test's name, so files of one test cannot meet those of another.
    fs::path folder = fs::path(testing::TempDir()) /
                      testing::UnitTest::GetInstance()->current_test_info()->name();
    // Declared before the save: members are destroyed in reverse order, so the sections that refer
    // to the log go first.
    std::vector<std::string> log;
    OpenSave save;
    ReadSettings settings;
    ScriptedPrompt prompt;
    ScriptedChooser chooser;
    ScriptedShell shell;
    ScriptedProcessWindowProvider windows;
    CountingSound sound;
    // The services refer to the scripted objects above, so a test can change an answer or add a
    // window at any time and the next command sees it.
    SaveEditorServices services{
        prompt, chooser, shell, windows, sound, DisplayScript::Simplified, true, [] {
            std::tm t{};
            // tm_year counts from 1900 and tm_mon from 0, so 121 and 2 stand for 2021 and March.
            // The fixed day makes the name of the backup predictable.
            t.tm_year = 121;
            t.tm_mon = 2;
            t.tm_mday = 5;
            return t;
        }};
    SaveBuilder builder;

    void SetUp() override {
        // There is no cleanup after a test, so files left by an earlier run are removed here; an
        // old backup would otherwise satisfy the check for a new one.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (int k = 1; k <= kSectionSettingCount; ++k) {
            // Section numbers start at 1 and the array at 0, so section k lives at index k - 1.
            // The number passed in is the one that shows up in the log.
            save.sections[static_cast<std::size_t>(k - 1)] = std::make_unique<FakeSection>(k, log);
        }
        // The achievement file's section logs as number 0, which no ordinary section uses.
        save.achievementFile = std::make_unique<FakeSection>(0, log);
        // The value 4321 in this record is what the fake sections later read as the money.
        builder.Header().HeaderSizeField(100).Record("60RP", I32Bytes(4321));
        // The directory entry needs the record's start, so the record has to be added before the
        // directory is built.
        builder.Directory(
            SaveBuilder::StandardEntries({static_cast<std::int32_t>(builder.RecordStart("60RP"))}));
    }

    // Takes the section number from 1 upwards, as in the log. The cast holds because SetUp() put a
    // FakeSection into every slot.
    FakeSection& Section(int k) {
        return static_cast<FakeSection&>(*save.sections[static_cast<std::size_t>(k - 1)]);
    }

    // The name may contain a subfolder, as in the link test, which creates that folder first.
    fs::path WriteSave(std::string_view name, const std::string& bytes) {
        const fs::path path = folder / name;
        test::WriteTestFile(path, bytes);
        return path;
    }

    // Chooses and reads a save built by `builder`.
    fs::path Open(std::string_view name = "save01.sav") {
        // The answer stays set after this call. A test that wants the next dialog cancelled has to
        // reset it.
        chooser.answer = WriteSave(name, builder.Build());
        ChooseAndLoad(save, settings, services);
        return *chooser.answer;
    }
};

TEST_F(DriverTest, CancellingTheDialogLeavesTheOpenSaveAsItWas) {
    // The flags are set by hand, without a read, to show that a cancelled dialog changes none of
    // them. The chooser's answer is empty from the start.
    save.canSave = save.canRefresh = true;
    save.isAchievementFile = true;
    const CommandOutcome outcome = ChooseAndLoad(save, settings, services);
    EXPECT_FALSE(outcome.promptSound);
    EXPECT_TRUE(save.canSave);
    EXPECT_TRUE(save.canRefresh);
    EXPECT_TRUE(save.isAchievementFile);
    ASSERT_EQ(chooser.titles.size(), 1u);
    EXPECT_EQ(chooser.titles[0], "打开古剑奇谭存档文件");
    EXPECT_EQ(chooser.filters[0], "古剑奇谭存档文件(*.sav)|*.sav");
    EXPECT_EQ(chooser.folders[0], fs::path("/default/saves"));
    EXPECT_TRUE(log.empty());
}

TEST_F(DriverTest, ChoosingASaveBacksItUpAndReadsTheSectionsThatAreOn) {
    SetSectionSetting(settings, SectionSetting::Party, true);  // and inventory
    SetSectionSetting(settings, SectionSetting::PlotDisplay, true);
    const fs::path path = Open();

    // Turning on the party also turns on the inventory, hence sections 2 and 3, and the plot
    // display is section 12. Sections that are off are not called at all.
    EXPECT_EQ(log, (std::vector<std::string>{"read2", "read3", "read12"}));
    EXPECT_TRUE(save.loaded);
    EXPECT_TRUE(save.canSave);
    EXPECT_TRUE(save.canRefresh);
    EXPECT_EQ(save.fileName, "save01.sav");
    EXPECT_EQ(save.folder, folder);
    EXPECT_EQ(Section(2).money, 4321);
    EXPECT_EQ(save.offsets.directoryMarker, builder.DirectoryPosition() + 4);
    EXPECT_EQ(save.file.Size(), 0);  // the bytes are held only during the read
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_TRUE(fs::exists(folder / fs::path(u8"save01.sav2021年3月5日2021年3月5日")));

    // The next dialog starts in the save's folder.
    chooser.answer.reset();
    // This dialog is cancelled, but the chooser still records the folder it was asked to start in.
    ChooseAndLoad(save, settings, services);
    EXPECT_EQ(chooser.folders.back(), folder);
}

// The same file is opened twice. The refused question must leave the save unread and both commands
// off; the accepted one must read it like any other save.
TEST_F(DriverTest, AFileWithAnotherTagIsReadOnlyAfterConfirmation) {
    builder = SaveBuilder("XXXX");
    builder.Record("60RP", I32Bytes(5));
    SetSectionSetting(settings, SectionSetting::Inventory, true);
    prompt.answers = {PromptAnswer::Cancel};
    Open();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(Utf8Message(prompt.asked[0]),
              "此存档可能不是古剑奇谭的存档,确认要读取此存档进行修改!");
    EXPECT_EQ(prompt.asked[0].buttons, PromptButtons::OkCancel);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(save.canSave);
    EXPECT_FALSE(save.canRefresh);

    prompt.answers = {PromptAnswer::Ok};
    Open();
    EXPECT_EQ(log, std::vector<std::string>{"read2"});
    EXPECT_TRUE(save.canSave);
}

// The file carries the tag that is accepted for "userdata.SAV", but under the name in capitals it
// counts as an ordinary save. It therefore gets the ordinary question about a foreign tag.
TEST_F(DriverTest, TheAchievementFileNameIsCaseSensitive) {
    builder = SaveBuilder("41LC");
    prompt.answers = {PromptAnswer::Cancel};
    Open("USERDATA.SAV");
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(Utf8Message(prompt.asked[0]),
              "此存档可能不是古剑奇谭的存档,确认要读取此存档进行修改!");
    EXPECT_FALSE(save.isAchievementFile);
}

TEST_F(DriverTest, TheAchievementFileIsRefusedWhileGame1Runs) {
    builder = SaveBuilder("41LC");
    // The running game is recognised through this window, so removing the window is enough to lift
    // the refusal further down.
    windows.AddWindow({.handle = 77,
                       .processId = 5,
                       .threadId = 1,
                       .className = "AurogonWindowClass",
                       .title = "GuJian"});
    Open("userdata.SAV");
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(Utf8Message(prompt.asked[0]), "古剑奇谭运行中,不能修改userdata.SAV,先退出游戏再修改");
    EXPECT_FALSE(save.canSave);
    EXPECT_FALSE(save.canRefresh);
    EXPECT_FALSE(save.isAchievementFile);
    EXPECT_TRUE(log.empty());

    windows.RemoveWindow(77);
    prompt.asked.clear();
    // Load() shows no dialog: it reads the file chosen before, so the refused choice must have
    // been remembered in the open save.
    const CommandOutcome outcome = Load(save, settings, services);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_TRUE(outcome.showAchievements);
    EXPECT_TRUE(save.isAchievementFile);
    EXPECT_EQ(log, std::vector<std::string>{"read0"});
}

// The name alone makes it an achievement file; the tag then fails, and the question names the
// achievement save instead of the ordinary one.
TEST_F(DriverTest, AnAchievementFileWithAnotherTagAsksFirst) {
    builder = SaveBuilder("44RP");
    prompt.answers = {PromptAnswer::Cancel};
    Open("userdata.SAV");
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(Utf8Message(prompt.asked[0]),
              "此存档可能不是古剑奇谭的成就存档,确认要读取此存档进行修改!");
    EXPECT_TRUE(log.empty());
}

TEST_F(DriverTest, SavingWithoutEditsChangesNoByteAndDoesNotRewrite) {
    SetAllSectionSettings(settings, true);
    const fs::path path = Open();
    // Comparing the bytes alone could not tell an untouched file from one rewritten with the same
    // content, so the time of the last write is compared as well.
    const auto written = fs::last_write_time(path);
    // Drops the entries of the read, leaving just the calls made by Save().
    log.clear();
    const CommandOutcome outcome = Save(save, settings, services);
    EXPECT_TRUE(outcome.promptSound);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(ReadWholeFile(path).value_or(""), builder.Build());
    EXPECT_EQ(fs::last_write_time(path), written);
    // The in-place writers run first, in ascending order, because they use offsets recorded by the
    // read, which a size change would move. The resizing writers follow, for sections 8, 3 and 1
    // in that order.
    EXPECT_EQ(log,
              (std::vector<std::string>{"write1", "write2", "write3", "write4", "write5", "write6",
                                        "write7", "write8", "write9", "write10", "write11",
                                        "write12", "resize8", "resize3", "resize1"}));
}

TEST_F(DriverTest, AnEditIsWrittenToTheFileAsItIsNow) {
    SetSectionSetting(settings, SectionSetting::Inventory, true);
    const fs::path path = Open();
    // The edit lives in the section alone until Save(), which has to put it into the file's
    // present bytes and not into those of the read.
    Section(2).money = 99;
    Section(2).writeMoney = true;
    MarkEdited(save);
    // Another program changed a byte the editor does not know after the read: it is kept.
    std::string current = builder.Build();
    current[6] = 'Z';
    test::WriteTestFile(path, current);

    const CommandOutcome outcome = Save(save, settings, services);
    EXPECT_TRUE(outcome.written);
    EXPECT_FALSE(save.unsaved);
    const std::string after = ReadWholeFile(path).value_or("");
    EXPECT_EQ(SaveBytes(after).ReadI32(Section(2).moneyPos), 99);
    EXPECT_EQ(after[6], 'Z');
    EXPECT_EQ(after.size(), current.size());
    EXPECT_TRUE(save.canSave);  // an in-place write keeps every offset valid
}

TEST_F(DriverTest, UnsavedChangesAreOfferedForSavingBeforeChoosingAgain) {
    SetSectionSetting(settings, SectionSetting::Inventory, true);
    const fs::path path = Open();
    Section(2).money = 7;
    Section(2).writeMoney = true;
    MarkEdited(save);
    prompt.answers = {PromptAnswer::Yes};
    // With the dialog cancelled, no new read follows, so the 7 found in the file can only come
    // from the save made before the dialog.
    chooser.answer.reset();
    ChooseAndLoad(save, settings, services);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(Utf8Message(prompt.asked[0]), "存档已经打开修改过但没有保存，是否保存");
    EXPECT_EQ(prompt.asked[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(SaveBytes(ReadWholeFile(path).value_or("")).ReadI32(Section(2).moneyPos), 7);
}

TEST_F(DriverTest, ACommandThatRunsToItsEndShowsWhatItLeftThenPlaysOneSound) {
    std::vector<int> playedWhenShown;
    // Notes how many sounds had played when the callback ran. A 0 for the first command shows that
    // the result is displayed before its sound.
    services.afterCommand = [&](const CommandOutcome&) { playedWhenShown.push_back(sound.played); };
    SetSectionSetting(settings, SectionSetting::Inventory, true);
    Open();
    EXPECT_EQ(sound.played, 1);
    EXPECT_EQ(playedWhenShown, (std::vector<int>{0}));

    // Writing the unsaved edits before the dialog is part of the read: one sound in all, and
    // none for a cancelled dialog.
    Section(2).money = 7;
    Section(2).writeMoney = true;
    MarkEdited(save);
    prompt.answers = {PromptAnswer::Yes};
    chooser.answer.reset();
    ChooseAndLoad(save, settings, services);
    EXPECT_EQ(sound.played, 1);
    // The cancelled dialog still runs the callback once, with the count left at 1.
    EXPECT_EQ(playedWhenShown, (std::vector<int>{0, 1}));

    Refresh(save, settings, services);
    EXPECT_EQ(sound.played, 2);
    Save(save, settings, services);
    EXPECT_EQ(sound.played, 3);

    // A write that fails is reported without a sound; with sounds off nothing plays.
    save.canSave = false;
    // Save() is refused because canSave was turned off; the count staying at 3 shows that a
    // refusal is silent.
    Save(save, settings, services);
    EXPECT_EQ(sound.played, 3);
    services.promptSounds = false;
    Refresh(save, settings, services);
    EXPECT_EQ(sound.played, 3);
    // Six commands ran: the first read, the cancelled dialog, a refresh, a save, the refused save
    // and the silent refresh. The callback runs for each, whatever the result.
    EXPECT_EQ(playedWhenShown.size(), 6u);
}

TEST_F(DriverTest, AResizingWriteKeepsTheDirectoryAndNeedsAFreshRead) {
    SetSectionSetting(settings, SectionSetting::Progress, true);
    const fs::path path = Open();
    FakeSection& progress = Section(1);
    // The map code lies in the header, before the record and the directory, so its growth moves
    // both.
    progress.mapCodePos = builder.HeaderPositions().mapCode;
    progress.oldMapCode = "Q01";
    progress.newMapCode = "Q01_LONGER";
    MarkEdited(save);
    log.clear();

    EXPECT_TRUE(Save(save, settings, services).written);
    EXPECT_TRUE(save.resized);
    EXPECT_FALSE(save.canSave);
    const SaveBytes after(ReadWholeFile(path).value_or(""));
    // "Q01_LONGER" has 10 characters and "Q01" has 3, so everything behind the code moves by 7
    // bytes.
    EXPECT_EQ(after.Size(), builder.Size() + 7);
    // The number at offset 0 is the position of the directory, which has to follow the move or the
    // directory could not be found again.
    EXPECT_EQ(after.ReadI32(0), builder.DirectoryPosition() + 7);
    EXPECT_EQ(LocateSections(after).directoryMarker, builder.DirectoryPosition() + 4 + 7);
    // The directory entry behind the change moved with its record.
    EXPECT_EQ(after.ReadI32(builder.DirectoryOffsetFields()[0] + 7),
              builder.RecordStart("60RP") + 7);
    EXPECT_EQ(after.ReadText(builder.HeaderPositions().mapCode, 10), "Q01_LONGER");

    // Without "文件大小修改后刷新" the save stays disabled: a second save is refused, unwritten.
    progress.newMapCode.clear();
    const std::string before = after.Bytes();
    // Refused because canSave is off after the resize, not because there is nothing to write; the
    // question counted at the end shows that the user is told.
    EXPECT_FALSE(Save(save, settings, services).written);
    EXPECT_EQ(ReadWholeFile(path).value_or(""), before);
    EXPECT_FALSE(prompt.asked.empty());
}

TEST_F(DriverTest, RefreshAfterResizeReadsTheFileAgain) {
    SetSectionSetting(settings, SectionSetting::Progress, true);
    settings.refreshAfterResize = true;
    Open();
    Section(1).mapCodePos = builder.HeaderPositions().mapCode;
    Section(1).oldMapCode = "Q01";
    // One character shorter than the old code, which covers a file that shrinks.
    Section(1).newMapCode = "Q0";
    log.clear();
    const CommandOutcome outcome = Save(save, settings, services);
    EXPECT_TRUE(outcome.promptSound);
    EXPECT_FALSE(save.resized);  // cleared by the new read
    EXPECT_TRUE(save.canSave);
    // Progress also turns on sections 2 and 3. Section 8 is off, so its resizing writer is missing
    // here, and the three reads come after all the writes.
    EXPECT_EQ(log, (std::vector<std::string>{"write1", "write2", "write3", "resize3", "resize1",
                                             "read1", "read2", "read3"}));
}

TEST_F(DriverTest, AResizingWriteWithoutDirectoryIsRefusedAndWritesNothing) {
    builder = SaveBuilder();
    builder.Header().Record("60RP", I32Bytes(1));  // no block directory
    SetSectionSetting(settings, SectionSetting::Progress, true);
    const fs::path path = Open();
    // The read tells of the damage before anything is edited.
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].buttons, PromptButtons::Ok);
    EXPECT_NE(Utf8Message(prompt.asked[0]).find("存档中没有区块目录"), std::string::npos);
    prompt.asked.clear();
    // Without a directory the longer code cannot be applied, and this failure has to stop the
    // whole save, the money included.
    Section(1).mapCodePos = builder.HeaderPositions().mapCode;
    Section(1).oldMapCode = "Q01";
    Section(1).newMapCode = "Q01_LONGER";
    Section(2).writeMoney = true;  // an in-place write in the same save is not written either
    Section(2).money = 5;
    MarkEdited(save);

    const CommandOutcome outcome = Save(save, settings, services);
    EXPECT_FALSE(outcome.written);
    EXPECT_FALSE(outcome.promptSound);
    EXPECT_EQ(ReadWholeFile(path).value_or(""), builder.Build());
    // The edits are still marked as unsaved, so the user can be asked about them again.
    EXPECT_TRUE(save.unsaved);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_NE(Utf8Message(prompt.asked[0]).find("存档没有写入"), std::string::npos);
    EXPECT_NE(Utf8Message(prompt.asked[0]).find("no block directory"), std::string::npos);
}

TEST_F(DriverTest, AFailedWriteIsReportedAndLeavesTheFileAlone) {
    SetSectionSetting(settings, SectionSetting::Inventory, true);
    const fs::path path = Open();
    Section(2).writeMoney = true;
    // A 32-bit number takes four bytes, so at two bytes before the end half of it would lie
    // outside.
    Section(2).writeAt = builder.Size() - 2;  // runs past the end of the file
    MarkEdited(save);
    EXPECT_FALSE(Save(save, settings, services).written);
    EXPECT_EQ(ReadWholeFile(path).value_or(""), builder.Build());
    EXPECT_TRUE(save.unsaved);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_NE(Utf8Message(prompt.asked[0]).find("outside the file"), std::string::npos);

    // The save was deleted meanwhile: the write reaches no recorded offset and is reported.
    prompt.asked.clear();
    // Back to the recorded offset, so that the missing file is the sole cause of the next failure.
    Section(2).writeAt = 0;
    fs::remove(path);
    EXPECT_FALSE(Save(save, settings, services).written);
    // The save must not bring the deleted file back from what the editor remembers.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(prompt.asked.size(), 1u);
}

TEST_F(DriverTest, AFileThatCannotBeReadIsNeverReplaced) {
    SetSectionSetting(settings, SectionSetting::Inventory, true);
    const fs::path path = Open();
    Section(2).writeMoney = true;
    fs::remove(path);
    // The path exists but cannot be read as a file, which is a different case from a missing save:
    // writing must stop here too instead of replacing what is there.
    fs::create_directory(path);  // something that exists but is no readable file
    EXPECT_FALSE(Save(save, settings, services).written);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(prompt.asked.size(), 1u);
}

#ifndef _WIN32
// Symbolic links: the Windows C++ runtime (mingw's libstdc++) cannot create them.
TEST_F(DriverTest, ASaveChosenThroughALinkIsWrittenToItsTarget) {
    SetSectionSetting(settings, SectionSetting::Inventory, true);
    fs::create_directories(folder / "real");
    const fs::path target = WriteSave("real/save01.sav", builder.Build());
    // The target is relative, so it is resolved from the folder that holds the link.
    fs::create_symlink("real/save01.sav", folder / "link.sav");
    chooser.answer = folder / "link.sav";
    ChooseAndLoad(save, settings, services);
    Section(2).money = 99;
    Section(2).writeMoney = true;
    MarkEdited(save);
    EXPECT_TRUE(Save(save, settings, services).written);
    // Replacing a file by renaming another over it would replace the link itself when given the
    // link's path, so the link has to be followed before writing.
    EXPECT_TRUE(fs::is_symlink(folder / "link.sav"));
    EXPECT_EQ(SaveBytes(ReadWholeFile(target).value_or("")).ReadI32(Section(2).moneyPos), 99);
    // The backup made on choosing lies beside the target.
    EXPECT_TRUE(fs::exists(folder / "real" / fs::path(u8"save01.sav2021年3月5日2021年3月5日")));
}
#endif

TEST_F(DriverTest, AReadOnlySaveIsReportedAndLeftAlone) {
    SetSectionSetting(settings, SectionSetting::Inventory, true);
    const fs::path path = Open();
    // On POSIX systems a rename over a file depends on the rights of its folder, not of the file.
    // A read-only save could be replaced that way, so the refusal has to come from an explicit
    // check.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Section(2).money = 99;
    Section(2).writeMoney = true;
    MarkEdited(save);
    EXPECT_FALSE(Save(save, settings, services).written);
    EXPECT_EQ(ReadWholeFile(path).value_or(""), builder.Build());
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_NE(Utf8Message(prompt.asked[0]).find("read-only"), std::string::npos);
    // Windows cannot delete a read-only file: the next run starts by removing the folder.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(DriverTest, TheAchievementFileIsWrittenByItsOwnWriter) {
    builder = SaveBuilder("41LC");
    SetAllSectionSettings(settings, true);
    Open("userdata.SAV");
    log.clear();
    Save(save, settings, services);
    // All sections are switched on, yet just number 0 is called: for the achievement file the
    // ordinary writers are left out.
    EXPECT_EQ(log, (std::vector<std::string>{"write0", "resize0"}));
}

// The first call has no folder and fills in the default, which stays in the open save; the second
// shows that a folder already set is used as it is.
TEST_F(DriverTest, OpenFolderStartsAtTheDefaultFolderWhenNoneIsSet) {
    EXPECT_TRUE(OpenSaveFolder(save, shell));
    EXPECT_EQ(save.folder, fs::path("/default/saves"));
    save.folder = folder;
    EXPECT_TRUE(OpenSaveFolder(save, shell));
    EXPECT_EQ(shell.opened, (std::vector<fs::path>{"/default/saves", folder}));
}

}  // namespace
}  // namespace tw
