// Truncated and damaged saves: every read ends, nothing crashes, and a write never changes the
// file's length or lands outside it.

#include <gtest/gtest.h>

#include "save_editor/core/sections/install_sections.hpp"
#include "tests/save_editor/sections/section_fixture.hpp"
#include "tests/support/section_records.hpp"

namespace tw::test {
namespace {

// Reads the three sections and writes them back in place; returns the written bytes.
std::string ReadAndWriteInPlace(const std::string& bytes) {
    OpenSave save;
    InstallSections(save, BuiltInCatalogs(), DisplayScript::Simplified);
    save.file = SaveBytes(bytes);
    save.offsets = LocateSections(save.file);
    for (int k = 0; k < 3; ++k) {
        save.sections[static_cast<std::size_t>(k)]->Clear();
        save.sections[static_cast<std::size_t>(k)]->Read(save);
    }
    save.file = SaveBytes(bytes);
    for (int k = 0; k < 3; ++k) {
        save.sections[static_cast<std::size_t>(k)]->WriteInPlace(save);
    }
    return save.file.Bytes();
}

TEST(DamagedSave, EveryCutReadsAndWritesWithinTheFile) {
    const std::string bytes = BuildSectionsSave();
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
        EXPECT_EQ(ReadAndWriteInPlace(bytes.substr(0, cut)).size(), cut);
    }
}

TEST(DamagedSave, FlippedBytesNeverHangOrResize) {
    const std::string bytes = BuildSectionsSave();
    for (std::size_t at = 0; at < bytes.size(); at += 5) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(0xFF);
        EXPECT_EQ(ReadAndWriteInPlace(damaged).size(), damaged.size());
    }
}

}  // namespace
}  // namespace tw::test
