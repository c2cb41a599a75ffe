#include "memory_editor/core/session/page_cached_memory.hpp"

#include <gtest/gtest.h>

#include "memory_editor/core/process_memory_ops.hpp"
#include "platform/image/image_process_memory.hpp"
#include "tests/memory_editor/counting_memory.hpp"

namespace tw {
namespace {

// Two regions that are not page-aligned: [0x10000, 0x11800) and [0x11800, 0x12000), then a
// gap, then [0x13000, 0x14000).
MemoryImage TestImage() {
    MemoryImage image;
    image.processId = 7;
    for (const auto& [base, size] : {std::pair<Address, std::uint32_t>{0x10000, 0x1800},
                                     {0x11800, 0x800},
                                     {0x13000, 0x1000}}) {
        ImageRegion region;
        region.base = base;
        region.protection = 4;
        region.bytes.resize(size);
        for (std::uint32_t i = 0; i < size; ++i) {
            region.bytes[i] = static_cast<unsigned char>((base + i) * 7);
        }
        image.regions.push_back(std::move(region));
    }
    return image;
}

TEST(PageCachedMemoryTest, AnswersAsTheMemoryDoesWithOneReadPerPage) {
    ImageProcessMemory image(TestImage());
    CountingMemory counted(image);
    PageCachedMemory cache(counted);
    for (const Address at : {0x10000u, 0x10004u, 0x10FFEu, 0x11FFCu, 0x12000u, 0x12FFEu, 0x13FFEu,
                             0x14000u, 0x0FFFEu}) {
        EXPECT_EQ(ReadInt32(cache, 7, at), ReadInt32(image, 7, at)) << std::hex << at;
    }
    counted.reads.clear();
    for (Address at = 0x13000; at < 0x14000; at += 4) {
        EXPECT_EQ(ReadInt32(cache, 7, at), ReadInt32(image, 7, at));
    }
    EXPECT_TRUE(counted.reads.empty());           // that page was read whole before
    EXPECT_EQ(ReadInt32(cache, 8, 0x13000), -1);  // another process: the memory answers
}

TEST(PageCachedMemoryTest, AWriteIsSeenByTheNextRead) {
    ImageProcessMemory image(TestImage());
    PageCachedMemory cache(image);
    EXPECT_NE(ReadInt32(cache, 7, 0x13010), 1234);
    EXPECT_TRUE(WriteInt32(cache, 7, 0x13010, 1234));
    EXPECT_EQ(ReadInt32(cache, 7, 0x13010), 1234);
    EXPECT_EQ(ReadInt32(image, 7, 0x13010), 1234);
    EXPECT_FALSE(WriteInt32(cache, 7, 0x12ffe, 1));  // across the gap
}

}  // namespace
}  // namespace tw
