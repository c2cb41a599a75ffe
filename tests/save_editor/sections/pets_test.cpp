// The pets section: values in place, the owned kinds and the pruning of pet records.

#include <gtest/gtest.h>

#include "save_editor/core/sections/pets.hpp"
#include "tests/save_editor/sections/section_fixture.hpp"
#include "tests/support/section_records_more.hpp"

namespace tw::test {
namespace {

// Edits pets and owned pet kinds in a synthetic save, writes the edits out and reads the result
// into a fresh section to see what reached the bytes. The struct builds the bytes and reads them
// at once, so a test starts with a filled section and calls Written after its edits. Kinds are
// added and removed by position in the not-owned and owned lists, not by id. Removing a kind can
// also delete pet records, which shortens the file and moves what lies behind them.
struct PetsOnSave {
    explicit PetsOnSave(const CollectionsSaveOptions& options = {})
        : bytes(BuildCollectionsSave(options, &builder)),
          pets(BuiltInCatalogs(), DisplayScript::Simplified),
          save(ReadInto(bytes, pets)) {}
    // Save's order: in-place writes, then the resizing writes.
    std::string Written() {
        // ReadInto hands back an OpenSave with an empty file, so the bytes are put in again here.
        // Each call therefore starts from the unedited save.
        save.file = SaveBytes(bytes);
        pets.WriteInPlace(save);
        pets.WriteResizing(save);
        EXPECT_FALSE(save.file.Failed()) << save.file.Failure();
        return save.file.Bytes();
    }
    // Members initialise in declaration order: the builder must exist before bytes is built
    // through its address, and save comes last because its read needs both bytes and pets.
    SaveBuilder builder;
    std::string bytes;
    PetsSection pets;
    OpenSave save;
};

std::vector<std::int32_t> Ids(const std::vector<PetKindItem>& items) {
    std::vector<std::int32_t> ids;
    for (const PetKindItem& item : items) {
        ids.push_back(item.id);
    }
    return ids;
}

// The index of the owned kind with that id.
int OwnedIndex(const PetsSection& pets, std::int32_t id) {
    // An id that is not owned gives the list's size, which is one past the last valid index.
    const std::vector<std::int32_t> ids = Ids(pets.Owned());
    return static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

TEST(Pets, ReadsRecordsOwnedAndNotOwnedKinds) {
    PetsOnSave s;
    ASSERT_EQ(s.pets.Pets().size(), 3u);
    const Pet& second = s.pets.Pets()[1];
    EXPECT_EQ(second.code, "Summons_1002");
    EXPECT_EQ(ToUtf8(second.name), "炎光");
    EXPECT_EQ(second.Value(2), 1);
    EXPECT_EQ(second.Value(3), 2);
    EXPECT_EQ(second.Value(7), 1002);
    EXPECT_EQ(second.Value(8), 3);
    EXPECT_EQ(Ids(s.pets.Owned()), (std::vector<std::int32_t>{1001, 1002}));
    EXPECT_EQ(Ids(s.pets.NotOwned()), (std::vector<std::int32_t>{1003, 1004, 1005, 1006, 1007}));
    EXPECT_EQ(s.Written(), s.bytes);  // unedited: nothing changes, no pet is pruned
}

TEST(Pets, DropDownsAndCellsAreWrittenInPlace) {
    PetsOnSave s;
    // Choices count from 0 and stored levels from 1, so choice 1 is read back as 2.
    ASSERT_TRUE(s.pets.ChooseLevel(s.save, 0, 1));  // "2级"
    ASSERT_TRUE(s.pets.ChooseKind(s.save, 0, 2));   // the third kind
    // The fraction is cut, not rounded: 250.7 is stored as 250.
    ASSERT_TRUE(s.pets.SetCell(s.save, 0, 4, "250.7"));
    ASSERT_TRUE(s.pets.SetCell(s.save, 0, 2, "258"));
    // There are three pets, so index 3 is just past the end and is refused.
    EXPECT_FALSE(s.pets.SetCell(s.save, 3, 4, "1"));
    EXPECT_TRUE(s.save.unsaved);
    const std::string written = s.Written();
    EXPECT_EQ(written.size(), s.bytes.size());
    PetsSection again(BuiltInCatalogs(), DisplayScript::Simplified);
    ReadInto(written, again);
    const Pet& pet = again.Pets()[0];
    EXPECT_EQ(pet.Value(3), 2);
    EXPECT_EQ(pet.Value(7), 1003);
    EXPECT_EQ(pet.Value(4), 250);
    EXPECT_EQ(pet.Value(2), 2);  // the low byte
}

TEST(Pets, RemovingAKindDeletesItsPetsAndShortensTheList) {
    for (const bool ownedFirst : {false, true}) {
        CollectionsSaveOptions options;
        options.ownedKindsFirst = ownedFirst;
        PetsOnSave s(options);
        const std::int64_t manual = s.builder.RecordStart("44LC");
        s.pets.RemoveKinds(s.save, {OwnedIndex(s.pets, 1001)});
        EXPECT_TRUE(s.pets.ListChanged());
        const std::string written = s.Written();
        // Two pet records of 73 bytes and one 4-byte list entry go: 146 + 4 = 150.
        const std::int64_t removed = 2 * (12 + 61) + 4;
        ASSERT_EQ(static_cast<std::int64_t>(written.size()),
                  static_cast<std::int64_t>(s.bytes.size()) - removed);
        EXPECT_FALSE(s.save.canSave);  // a resizing write needs a fresh read

        PetsSection again(BuiltInCatalogs(), DisplayScript::Simplified);
        const OpenSave reread = ReadInto(written, again);
        ASSERT_EQ(again.Pets().size(), 1u);
        EXPECT_EQ(again.Pets()[0].code, "Summons_1002");
        EXPECT_EQ(Ids(again.Owned()), (std::vector<std::int32_t>{1002}));
        // The directory entry behind the pets moved with them.
        const SaveBytes file(written);
        // The directory lies behind the removed bytes, so the field has moved back by the same
        // amount as the offset stored in it.
        EXPECT_EQ(file.ReadI32(s.builder.DirectoryOffsetFields()[2] - removed), manual - removed);
        // The file's first four bytes hold the directory's position, and the marker sits 4 bytes
        // behind that.
        EXPECT_EQ(file.ReadI32(0), reread.offsets.directoryMarker - 4);
    }
}

TEST(Pets, RemovingEveryKindRemovesTheMarkerAndClearsQPlus5) {
    PetsOnSave s;
    // Both indices refer to the list as it stands before the call; removing 0 does not turn 1 into
    // a miss.
    s.pets.RemoveKinds(s.save, {0, 1});
    const std::string written = s.Written();
    EXPECT_EQ(written.find("40RP"), std::string::npos);
    PetsSection again(BuiltInCatalogs(), DisplayScript::Simplified);
    const OpenSave reread = ReadInto(written, again);
    EXPECT_TRUE(again.Pets().empty());
    EXPECT_EQ(reread.offsets.petsPos, 0);
    // The list's own record stays, emptied, while the marker of the pet records is gone.
    ASSERT_GT(reread.offsets.petListPos, 0);
    const SaveBytes file(written);
    EXPECT_EQ(file.ReadU8(reread.offsets.petListPos), 0);
    EXPECT_EQ(file.ReadI32(reread.offsets.petListPos + 5), 0);
    EXPECT_EQ(Ids(again.NotOwned()).size(), 7u);
}

TEST(Pets, AddingAKindGrowsTheListAndKeepsThePets) {
    PetsOnSave s;
    s.pets.AddKinds(s.save, {0});  // 1003
    const std::string written = s.Written();
    EXPECT_EQ(written.size(), s.bytes.size() + 4);
    PetsSection again(BuiltInCatalogs(), DisplayScript::Simplified);
    ReadInto(written, again);
    EXPECT_EQ(Ids(again.Owned()), (std::vector<std::int32_t>{1001, 1002, 1003}));
    EXPECT_EQ(again.Pets().size(), 3u);
    // The tag is searched for in the written bytes, so the check holds wherever the insertion
    // moved the record.
    EXPECT_EQ(SaveBytes(written).ReadI32(written.find("80MS") + 4 + 13), 77);
}

TEST(Pets, ASaveWithoutOwnedKindsKeepsEveryPet) {
    CollectionsSaveOptions options;
    options.hasOwnedKinds = false;
    PetsOnSave s(options);
    EXPECT_TRUE(s.pets.Owned().empty());
    EXPECT_TRUE(s.pets.NotOwned().empty());
    // Both lists are empty, so index 0 names nothing and the two calls must change nothing. A
    // missing list must not count as owning no kind, or every pet would be pruned.
    s.pets.AddKinds(s.save, {0});
    s.pets.RemoveKinds(s.save, {0});
    EXPECT_EQ(s.Written(), s.bytes);
}

TEST(Pets, CodesWithoutUnderscoreAreNeverDeleted) {
    CollectionsSaveOptions options;
    options.pets = {{"TestPet", 0, 1, 1, 1, 1, 1001, 0}, {}};
    PetsOnSave s(options);
    // Both owned kinds go, yet the pet stays: its code has no underscore and so matches no kind,
    // although the record carries 1001.
    s.pets.RemoveKinds(s.save, {0, 1});
    PetsSection again(BuiltInCatalogs(), DisplayScript::Simplified);
    ReadInto(s.Written(), again);
    ASSERT_EQ(again.Pets().size(), 1u);
    EXPECT_EQ(again.Pets()[0].code, "TestPet");
    EXPECT_EQ(ToUtf8(again.Pets()[0].name), "未知灵兽");
}

TEST(Pets, PruningWithoutADirectoryIsRefused) {
    CollectionsSaveOptions options;
    options.directory = false;
    PetsOnSave s(options);
    s.pets.RemoveKinds(s.save, {0});
    // Written is not used here because it expects the write to succeed.
    s.save.file = SaveBytes(s.bytes);
    s.pets.WriteResizing(s.save);
    EXPECT_TRUE(s.save.file.Failed());
}

}  // namespace
}  // namespace tw::test
