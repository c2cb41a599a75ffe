/*
 * Checks the binary form of a MemoryImage: its exact bytes, the round trip through a file, and the
 * refusal of damaged input. SmallImage() is the shared sample, and the offsets used for corruption
 * are worked out by hand from its encoding, so changing its strings, entry counts or region sizes
 * means changing those constants too. The same soundness rules are tested in both directions, on
 * decoding altered bytes and on encoding an image whose regions are out of order.
 */
#include "platform/image/memory_image_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/file_io.hpp"

namespace tw {
namespace {

MemoryImage SmallImage() {
    MemoryImage image;
    image.processId = 77;
    image.exeName = "Test.exe";
    image.modules = {{0x10000, 0x3000, "module.dll"}};
    image.windows = {{0x500, 77, 9, true, "TestClass", "测试"}, {0x600, 77, 9, false, "", ""}};
    // Sound, but at the limits: the second region starts exactly where the first ends (0x10000 +
    // 4), and the last ends exactly at 4 GiB (0xFFFFFFFE + 2).
    image.regions = {
        {0x10000, 0x02, {1, 2, 3, 4}}, {0x10004, 0x04, {5}}, {0xFFFFFFFE, 0x40, {6, 7}}};
    return image;
}

// The sizes are compared with ASSERT, which leaves this helper on a mismatch, so the loops never
// index past the shorter list.
void ExpectSameImage(const MemoryImage& a, const MemoryImage& b) {
    EXPECT_EQ(a.processId, b.processId);
    EXPECT_EQ(a.exeName, b.exeName);
    ASSERT_EQ(a.modules.size(), b.modules.size());
    for (std::size_t i = 0; i < a.modules.size(); ++i) {
        EXPECT_EQ(a.modules[i].base, b.modules[i].base);
        EXPECT_EQ(a.modules[i].size, b.modules[i].size);
        EXPECT_EQ(a.modules[i].name, b.modules[i].name);
    }
    ASSERT_EQ(a.windows.size(), b.windows.size());
    for (std::size_t i = 0; i < a.windows.size(); ++i) {
        EXPECT_EQ(a.windows[i].handle, b.windows[i].handle);
        EXPECT_EQ(a.windows[i].processId, b.windows[i].processId);
        EXPECT_EQ(a.windows[i].threadId, b.windows[i].threadId);
        EXPECT_EQ(a.windows[i].visible, b.windows[i].visible);
        EXPECT_EQ(a.windows[i].className, b.windows[i].className);
        EXPECT_EQ(a.windows[i].title, b.windows[i].title);
    }
    ASSERT_EQ(a.regions.size(), b.regions.size());
    for (std::size_t i = 0; i < a.regions.size(); ++i) {
        EXPECT_EQ(a.regions[i].base, b.regions[i].base);
        EXPECT_EQ(a.regions[i].protection, b.regions[i].protection);
        EXPECT_EQ(a.regions[i].bytes, b.regions[i].bytes);
    }
}

TEST(MemoryImageFile, EncodesTheDocumentedLayout) {
    MemoryImage image;
    image.processId = 0x01020304;
    image.exeName = "A";
    image.regions = {{0x100, 4, {0xAB}}};
    // The explicit lengths keep the NUL bytes, which would otherwise end the literal. Numbers are
    // little-endian u32: 0x01020304 becomes 04 03 02 01. After the name come zero modules, zero
    // windows and one region, written as base, size, protection and then its bytes.
    const std::string expected = std::string("GJ2IMG01") + std::string("\x04\x03\x02\x01", 4) +
                                 std::string("\x01\0\0\0", 4) + "A" + std::string(4, '\0') +
                                 std::string(4, '\0') + std::string("\x01\0\0\0", 4) +
                                 std::string("\0\x01\0\0", 4) + std::string("\x01\0\0\0", 4) +
                                 std::string("\x04\0\0\0", 4) + "\xAB";
    const Result<std::string> encoded = EncodeMemoryImage(image);
    ASSERT_TRUE(encoded) << encoded.error();
    EXPECT_EQ(*encoded, expected);
}

TEST(MemoryImageFile, RoundTripsThroughAFile) {
    const std::filesystem::path path =
        std::filesystem::path(testing::TempDir()) / "round_trip.gj2img";
    const Result<void> saved = SaveMemoryImage(path, SmallImage());
    ASSERT_TRUE(saved) << saved.error();
    const Result<MemoryImage> loaded = LoadMemoryImage(path);
    ASSERT_TRUE(loaded) << loaded.error();
    ExpectSameImage(*loaded, SmallImage());
    std::filesystem::remove(path);
}

TEST(MemoryImageFile, RejectsEveryTruncation) {
    const std::string bytes = *EncodeMemoryImage(SmallImage());
    // Runs from the empty input up to one byte short of the whole, so a cut inside any field,
    // count, string or region must be noticed and must give an error text.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const Result<MemoryImage> decoded =
            DecodeMemoryImage(std::string_view(bytes).substr(0, length));
        EXPECT_FALSE(decoded) << "prefix of " << length << " bytes";
        EXPECT_FALSE(decoded.error().empty());
    }
    EXPECT_FALSE(DecodeMemoryImage(bytes + "x")) << "trailing bytes";
}

struct CorruptCase {
    const char* name;
    std::size_t offset;  // where the u32 is overwritten
    std::uint32_t value;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const CorruptCase& c, std::ostream* out) {
    *out << c.name;
}

class CorruptImage : public testing::TestWithParam<CorruptCase> {};

// Offsets within the encoding of SmallImage().
constexpr std::size_t kModuleCountAt = 8 + 4 + 4 + 8;
// Skips the module count (4), base, size and name length (12), and the 10 letters of "module.dll":
// 24 + 26 = 50.
constexpr std::size_t kWindowCountAt = kModuleCountAt + 4 + 12 + 10;
// The flag follows the window count and three u32 fields: handle, process id and thread id.
constexpr std::size_t kFirstVisibleAt = kWindowCountAt + 4 + 12;
// A window takes six u32 fields (24 bytes) plus its texts. The first adds 9 for "TestClass" and 6
// for the title in UTF-8, the second has empty texts: 50 + 4 + 39 + 24 = 117.
constexpr std::size_t kRegionCountAt = kWindowCountAt + 4 + (24 + 9 + 6) + 24;
// Skips the region count, the 12-byte header of the first region and its 4 bytes, which gives 137;
// the third region then starts at 150.
constexpr std::size_t kSecondRegionAt = kRegionCountAt + 4 + 12 + 4;
constexpr std::size_t kThirdRegionAt = kSecondRegionAt + 12 + 1;

TEST_P(CorruptImage, IsRejected) {
    std::string bytes = *EncodeMemoryImage(SmallImage());
    const CorruptCase& c = GetParam();
    // Keeps the patch inside the string if the sample shrinks and the offsets go stale.
    ASSERT_LE(c.offset + 4, bytes.size());
    for (int i = 0; i < 4; ++i) {
        // Stores the value in the byte order of the format, lowest byte first: 0x10003 becomes 03
        // 00 01 00.
        bytes[c.offset + i] = static_cast<char>((c.value >> (8 * i)) & 0xFF);
    }
    const Result<MemoryImage> decoded = DecodeMemoryImage(bytes);
    EXPECT_FALSE(decoded);
    EXPECT_FALSE(decoded.error().empty());
}

// Each case breaks one u32 of a sound encoding. The name length 0xFFFFFFF0 is read at offset 12,
// so the name would end at 16 + 0xFFFFFFF0, which is 0 in 32-bit arithmetic; a wrapped sum must
// not pass as in range. Base 0x10003 falls on the last byte of the first region, and base
// 0xFFFFFFFF with two bytes ends one past 4 GiB.
INSTANTIATE_TEST_SUITE_P(
    MemoryImageFile, CorruptImage,
    testing::Values(CorruptCase{"BadMagic", 0, 0x58585858},
                    CorruptCase{"HugeExeNameLength", 12, 0xFFFFFFF0},
                    CorruptCase{"HugeModuleCount", kModuleCountAt, 0x7FFFFFFF},
                    CorruptCase{"HugeWindowCount", kWindowCountAt, 0x10000000},
                    CorruptCase{"VisibleFlagTwo", kFirstVisibleAt, 2},
                    CorruptCase{"HugeRegionCount", kRegionCountAt, 0xFFFFFFFF},
                    CorruptCase{"OverlappingRegion", kSecondRegionAt, 0x10003},
                    CorruptCase{"UnsortedRegion", kThirdRegionAt, 0x100},
                    CorruptCase{"RegionBeyond4GiB", kThirdRegionAt, 0xFFFFFFFF},
                    CorruptCase{"EmptyRegion", kSecondRegionAt + 4, 0}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST(MemoryImageFile, RefusesToEncodeUnsoundRegions) {
    MemoryImage image = SmallImage();
    // Puts the region at 0xFFFFFFFE first, so the bases no longer ascend.
    std::swap(image.regions[0], image.regions[2]);
    const Result<std::string> encoded = EncodeMemoryImage(image);
    EXPECT_FALSE(encoded);
    EXPECT_FALSE(encoded.error().empty());
    EXPECT_FALSE(CheckMemoryImage(image));
    const Result<void> saved =
        SaveMemoryImage(std::filesystem::path(testing::TempDir()) / "x.gj2img", image);
    EXPECT_FALSE(saved);
    // Saving passes on the encoder's error text unchanged.
    EXPECT_EQ(saved.error(), encoded.error());
}

TEST(MemoryImageFile, ReportsAMissingFile) {
    const Result<MemoryImage> loaded = LoadMemoryImage("/nonexistent/folder/image.gj2img");
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(loaded.error().empty());
}

}  // namespace
}  // namespace tw
