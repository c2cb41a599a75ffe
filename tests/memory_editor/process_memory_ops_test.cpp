/*
 * Checks the functions that read and write typed values, byte runs and texts in another process,
 * using a small memory image instead of a real one. The image has a data region with known bytes
 * and a text region, and an address outside both provokes the failures. Most checks come in pairs:
 * the result for mapped memory and the answer given when memory is not mapped or the process is
 * another one. Each test works on its own copy of the image, so writes do not carry over.
 */
#include "memory_editor/core/process_memory_ops.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/image/image_process_memory.hpp"

namespace tw {
namespace {

constexpr ProcessId kPid = 900;
constexpr Address kData = 0x00400000;
constexpr Address kText = 0x00500000;
constexpr Address kUnmapped = 0x00300000;

class ValueOperations : public testing::Test {
  protected:
    static MemoryImage Build() {
        MemoryImage image;
        image.processId = kPid;
        image.exeName = "Test.exe";
        image.modules = {{kData, 0x100, "FMODEX.DLL"}};
        std::vector<unsigned char> data(0x100, 0);
        // Little-endian values: an integer 0x12345678 at +0, the float 1.0 at +4 and the 16-bit
        // number -2 at +8. The remaining bytes of the region are zero.
        const unsigned char head[] = {0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x80, 0x3F, 0xFE, 0xFF};
        std::memcpy(data.data(), head, sizeof head);
        // A text without terminator longer than one read piece fills the text region.
        std::vector<unsigned char> text(5000, 'a');
        const char hello[] = "hello";
        // The zero byte at offset 5 ends the first text; from offset 6 on there are 4994 letters
        // and no terminator.
        std::memcpy(text.data(), hello, sizeof hello);  // with its zero byte
        image.regions = {{kData, 0x02, std::move(data)}, {kText, 0x04, std::move(text)}};
        return image;
    }

    ImageProcessMemory m_memory{Build()};
};

// A fallback value counts only when the flag after it is true; otherwise a failed read gives -1,
// just like a real -1. ReadByte has no such flag and returns its fallback directly.
TEST_F(ValueOperations, ReadsGiveTheValueOrTheWrittenFailureAnswer) {
    EXPECT_EQ(ReadInt32(m_memory, kPid, kData), 0x12345678);
    EXPECT_EQ(ReadInt32(m_memory, kPid, kUnmapped), -1);
    EXPECT_EQ(ReadInt32(m_memory, kPid, kUnmapped, 7, true), 7);
    EXPECT_EQ(ReadInt32(m_memory, kPid, kUnmapped, 7, false), -1);
    EXPECT_EQ(ReadInt32(m_memory, kPid + 1, kData), -1) << "another process";

    EXPECT_EQ(ReadFloat(m_memory, kPid, kData + 4), 1.0f);
    EXPECT_EQ(ReadFloat(m_memory, kPid, kUnmapped), -1.0f);
    EXPECT_EQ(ReadFloat(m_memory, kPid, kUnmapped, 2.5f, true), 2.5f);

    EXPECT_EQ(ReadInt16(m_memory, kPid, kData + 8), -2);
    EXPECT_EQ(ReadInt16(m_memory, kPid, kUnmapped), -1);
    EXPECT_EQ(ReadInt16(m_memory, kPid, kUnmapped, 300, true), 300);
    // The region ends at +0x100, so only the first of the two bytes exists; no half-read value may
    // come back.
    EXPECT_EQ(ReadInt16(m_memory, kPid, kData + 0xFF), -1) << "second byte unmapped";

    // The byte comes back as 255 and not as -1, so a fallback of -1 or 12345 can be told from real
    // bytes.
    EXPECT_EQ(ReadByte(m_memory, kPid, kData + 9, 0), 0xFF);
    EXPECT_EQ(ReadByte(m_memory, kPid, kUnmapped, 0), 0);
    EXPECT_EQ(ReadByte(m_memory, kPid, kUnmapped, -1), -1);
    EXPECT_EQ(ReadByte(m_memory, kPid, kUnmapped, 12345), 12345);
}

TEST_F(ValueOperations, WritesStoreLittleEndianValuesAndFailUnmapped) {
    EXPECT_TRUE(WriteInt32(m_memory, kPid, kData + 0x10, -2));
    EXPECT_EQ(ReadInt32(m_memory, kPid, kData + 0x10), -2);
    // -2 is stored as FE FF FF FF, lowest byte first.
    EXPECT_EQ(ReadByte(m_memory, kPid, kData + 0x10, 0), 0xFE);
    EXPECT_TRUE(WriteFloat(m_memory, kPid, kData + 0x14, -3.5f));
    EXPECT_EQ(ReadFloat(m_memory, kPid, kData + 0x14), -3.5f);
    EXPECT_FALSE(WriteInt32(m_memory, kPid, kUnmapped, 1));
    // Only two of the four bytes fit before the end of the region.
    EXPECT_FALSE(WriteFloat(m_memory, kPid, kData + 0xFE, 1.0f));
}

TEST_F(ValueOperations, ReadMemoryBytesOfLengthZeroReadsToTheRegionEnd) {
    EXPECT_EQ(ReadMemoryBytes(m_memory, kPid, kData, 2), (ByteRun{0x78, 0x56}));
    // 0x100 - 0xF0 leaves 0x10 bytes.
    EXPECT_EQ(ReadMemoryBytes(m_memory, kPid, kData + 0xF0, 0).size(), 0x10u);
    EXPECT_TRUE(ReadMemoryBytes(m_memory, kPid, kUnmapped, 0).empty());
    // A run that is only partly mapped gives nothing rather than a shortened run, so callers can
    // rely on the length.
    EXPECT_TRUE(ReadMemoryBytes(m_memory, kPid, kData + 0xF0, 0x20).empty()) << "partly unmapped";
}

TEST_F(ValueOperations, WriteMemoryBytesWritesTheRunOrItsFirstBytes) {
    const ByteRun run{1, 2, 3, 4};
    EXPECT_TRUE(WriteMemoryBytes(m_memory, kPid, kData + 0x20, run));
    EXPECT_EQ(ReadMemoryBytes(m_memory, kPid, kData + 0x20, 4), run);
    // With a length of 2 only 1 and 2 are written, and the zeros behind them stay.
    EXPECT_TRUE(WriteMemoryBytes(m_memory, kPid, kData + 0x30, run, 2));
    EXPECT_EQ(ReadMemoryBytes(m_memory, kPid, kData + 0x30, 4), (ByteRun{1, 2, 0, 0}));
    EXPECT_FALSE(WriteMemoryBytes(m_memory, kPid, kData + 0x40, run, 5)) << "beyond the run";
    // The refused write left nothing behind, not even the four bytes that the run does have.
    EXPECT_EQ(ReadInt32(m_memory, kPid, kData + 0x40), 0);
    EXPECT_FALSE(WriteMemoryBytes(m_memory, kPid, kUnmapped, run));
}

TEST_F(ValueOperations, ReadTerminatedTextStopsAtZeroOrTheRegionEnd) {
    EXPECT_EQ(ReadTerminatedText(m_memory, kPid, kText), "hello");
    // Longer than one read piece, so the pieces have to be joined; here the end of the region ends
    // the text, not a zero.
    EXPECT_EQ(ReadTerminatedText(m_memory, kPid, kText + 6), std::string(5000 - 6, 'a'));
    EXPECT_EQ(ReadTerminatedText(m_memory, kPid, kText + 4999), "a");
    EXPECT_EQ(ReadTerminatedText(m_memory, kPid, kUnmapped), "");
}

// The name asked for is turned to upper case before it is compared with the image's "FMODEX.DLL".
// The 64-bit result leaves room for -1 as "not found" beside the addresses.
TEST_F(ValueOperations, ModuleBaseComparesNamesInUpperCase) {
    EXPECT_EQ(ModuleBase(m_memory, "fmodex.dll", kPid), std::int64_t{kData});
    EXPECT_EQ(ModuleBase(m_memory, "TRGame.vPlugin", kPid), -1);
    EXPECT_EQ(ModuleBase(m_memory, "fmodex.dll", kPid + 1), -1);
    EXPECT_EQ(ProcessExeName(m_memory, kPid), "Test.exe");
    EXPECT_EQ(ProcessExeName(m_memory, 0), "");
}

TEST_F(ValueOperations, MakeWritableReturnsThePreviousProtectionOrZero) {
    // 0x02 is the protection that the data region was built with; 0 is kept for failure.
    EXPECT_EQ(MakeWritable(m_memory, kPid, kData + 8), 0x02u);
    EXPECT_EQ(MakeWritable(m_memory, kPid, kUnmapped), 0u);
}

}  // namespace
}  // namespace tw
