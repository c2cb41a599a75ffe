// Writes that change the file's length: the text resize, the block directory and the header
// size field.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "save_editor/core/locate_sections.hpp"
#include "save_editor/core/size_changes.hpp"
#include "tests/support/save_builder.hpp"

namespace tw {
namespace {

using test::SaveBuilder;

// A save with a header, three records and a directory of three entries pointing at them.
struct Fixture {
    SaveBuilder builder;
    OpenSave save;

    Fixture() {
        builder.Header().HeaderSizeField(500);
        builder.Record("60RP", test::I32Bytes(1000));
        builder.Record("10RP", test::I32Bytes(2));
        builder.Record("80MS", std::string("\x00\x00", 2));
        const auto at = [this](std::string_view name) {
            return static_cast<std::int32_t>(builder.RecordStart(name));
        };
        builder.Directory(SaveBuilder::StandardEntries({at("60RP"), at("10RP"), at("80MS")}), 8);
        save.file = SaveBytes(builder.Build());
        save.offsets = LocateSections(save.file);
        save.canSave = true;
    }

    std::int32_t EntryOffset(std::size_t entry) const {
        return save.file.ReadI32(builder.DirectoryOffsetFields()[entry] + Shift(entry));
    }
    // Entries lie behind every change these tests make.
    FilePos Shift(std::size_t) const { return save.file.Size() - builder.Size(); }
};

TEST(ApplySizeChange, ShiftsEntriesAtAndBehindThePositionOnly) {
    Fixture f;
    const auto money = static_cast<std::int32_t>(f.builder.RecordStart("60RP"));
    const auto party = static_cast<std::int32_t>(f.builder.RecordStart("10RP"));
    const auto pets = static_cast<std::int32_t>(f.builder.RecordStart("80MS"));
    // Insert 3 bytes exactly at the "10RP" record.
    ASSERT_TRUE(f.save.file.InsertBytes(party, "abc"));
    ASSERT_TRUE(ApplySizeChange(f.save, party, 3));

    EXPECT_EQ(f.EntryOffset(0), money);      // below pos: unchanged
    EXPECT_EQ(f.EntryOffset(1), party + 3);  // equal to pos: shifted
    EXPECT_EQ(f.EntryOffset(2), pets + 3);
    EXPECT_EQ(f.EntryOffset(3), 8);  // the "saveHeadInfo" entry is not kept up to date
    EXPECT_EQ(f.save.offsets.directoryMarker, f.builder.DirectoryPosition() + 4 + 3);
    EXPECT_EQ(f.save.file.ReadI32(0), f.builder.DirectoryPosition() + 3);
    EXPECT_TRUE(f.save.resized);
    EXPECT_FALSE(f.save.canSave);
    EXPECT_EQ(LocateSections(f.save.file).directoryMarker, f.save.offsets.directoryMarker);
}

TEST(ApplySizeChange, FollowsADeletion) {
    Fixture f;
    const auto party = static_cast<std::int32_t>(f.builder.RecordStart("10RP"));
    ASSERT_TRUE(f.save.file.DeleteBytes(party - 2, 2));
    ASSERT_TRUE(ApplySizeChange(f.save, party - 2, -2));
    EXPECT_EQ(f.EntryOffset(1), party - 2);
    EXPECT_EQ(f.save.file.ReadI32(0), f.builder.DirectoryPosition() - 2);
}

TEST(ApplySizeChange, IsRefusedWithoutADirectory) {
    Fixture f;
    f.save.offsets.directoryMarker = 0;
    const std::string before = f.save.file.Bytes();
    EXPECT_FALSE(ApplySizeChange(f.save, 20, 4));
    EXPECT_FALSE(ResizeText(f.save, f.builder.HeaderPositions().mapCode, "LONGER", "Q01"));
    EXPECT_EQ(f.save.file.Bytes(), before);
    EXPECT_NE(f.save.file.Failure().find("no block directory"), std::string::npos);
    EXPECT_FALSE(f.save.resized);
    EXPECT_TRUE(f.save.canSave);
}

TEST(ApplySizeChange, StopsAtADirectoryThatRunsOutOfTheFile) {
    SaveBuilder builder;
    builder.Record("60RP", test::I32Bytes(1));
    // A directory whose "saveHeadInfo" entry is missing: the walk reaches the file's end.
    builder.Directory(SaveBuilder::StandardEntries({12}), 0, "");
    std::string bytes = builder.Build();
    bytes.resize(bytes.size() - 16);  // cut off the "saveHeadInfo" entry
    OpenSave save;
    save.file = SaveBytes(bytes);
    save.offsets = LocateSections(save.file);
    ASSERT_NE(save.offsets.directoryMarker, 0);
    EXPECT_FALSE(ApplySizeChange(save, 0, 1));
    EXPECT_TRUE(save.file.Failed());
    // A length field that points far away fails the same way.
    save.file = SaveBytes(bytes);
    save.file.WriteI32(builder.DirectoryPosition(), 0x7FFFFFF0);
    save.offsets = LocateSections(save.file);
    EXPECT_FALSE(ApplySizeChange(save, 0, 1));
}

TEST(ApplySizeChange, DamagedDirectoriesNeitherCrashNorHang) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        Fixture f;
        std::string bytes = f.save.file.Bytes();
        const auto directory = static_cast<std::size_t>(f.builder.DirectoryPosition());
        for (int i = 0; i < 4; ++i) {
            bytes[directory + random() % (bytes.size() - directory)] = static_cast<char>(random());
        }
        if (round % 3 == 0) {
            bytes.resize(directory + random() % (bytes.size() - directory));
        }
        f.save.file = SaveBytes(bytes);
        const bool applied = ApplySizeChange(f.save, static_cast<FilePos>(random() % 200), 3);
        EXPECT_EQ(applied, !f.save.file.Failed());
        EXPECT_EQ(f.save.file.Size(), static_cast<FilePos>(bytes.size()));  // never grown
    }
}

TEST(ResizeText, GrowsAndShrinksALengthPrefixedText) {
    Fixture f;
    const FilePos map = f.builder.HeaderPositions().mapCode;
    ASSERT_TRUE(ResizeText(f.save, map, "Q01LONG", "Q01"));
    ASSERT_TRUE(ApplySizeChange(f.save, map, 4));
    EXPECT_EQ(f.save.file.ReadI32(map - 4), 7);
    EXPECT_EQ(f.save.file.Bytes().substr(static_cast<std::size_t>(map), 7), "Q01LONG");
    ASSERT_TRUE(ResizeText(f.save, map, "Q01", "Q01LONG"));
    ASSERT_TRUE(ApplySizeChange(f.save, map, -4));
    // Back to the original bytes except the directory position, which is rewritten to the
    // same value.
    EXPECT_EQ(f.save.file.Bytes(), f.builder.Build());
}

TEST(ApplyHeaderChange, MovesTheSizeFieldWithTheHeader) {
    Fixture f;
    const std::int32_t fieldPos = f.save.offsets.headerSizePos;
    ASSERT_TRUE(f.save.file.InsertBytes(10, "xy"));
    ASSERT_TRUE(ApplyHeaderChange(f.save, 2));
    EXPECT_EQ(f.save.offsets.headerSizePos, fieldPos + 2);
    EXPECT_EQ(f.save.offsets.headerSizeValue, 502);
    EXPECT_EQ(f.save.file.ReadI32(fieldPos + 2), 502);

    OpenSave none;
    none.file = SaveBytes(std::string(16, '\0'));
    EXPECT_TRUE(ApplyHeaderChange(none, 5));
    EXPECT_EQ(none.file.Bytes(), std::string(16, '\0'));
}

}  // namespace
}  // namespace tw
