#include "memory_editor/core/session/page_cached_memory.hpp"

#include "memory_editor/core/attach/module_copy.hpp"

#include <gtest/gtest.h>

#include "memory_editor/core/process_memory_ops.hpp"
#include "memory_editor/core/session/game_session.hpp"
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

// Every text read asks for its region's end: the decorators of one instant answer each
// region once found, and ask again for an address in no region (it may be mapped by then).
TEST(PageCachedMemoryTest, RegionEndsAreTheMemorysAndEachRegionIsAskedOnce) {
    ImageProcessMemory image(TestImage());
    const std::vector<Address> addresses{0x10000, 0x10800, 0x117FF, 0x11800, 0x11FFF,
                                         0x12800, 0x13000, 0x13FFF, 0x14000};
    CountingMemory counted(image);
    PageCachedMemory pages(counted);
    ModuleCopyMemory module(counted, 7, ModuleInfo{0x10000, 0x1800, "TRGame.vPlugin"});
    for (ProcessMemory* cache : std::initializer_list<ProcessMemory*>{&pages, &module}) {
        counted.calls = 0;
        for (const Address at : addresses) {
            EXPECT_EQ(cache->RegionEnd(7, at), image.RegionEnd(7, at)) << std::hex << at;
        }
        EXPECT_EQ(counted.calls, 5u);  // three regions, two addresses outside them
        for (const Address at : addresses) {
            EXPECT_EQ(cache->RegionEnd(7, at), image.RegionEnd(7, at)) << std::hex << at;
        }
        EXPECT_EQ(counted.calls, 7u);
        EXPECT_EQ(cache->RegionEnd(8, 0x10000), std::nullopt);  // another process
    }
    pages.Clear();
    counted.calls = 0;
    EXPECT_EQ(pages.RegionEnd(7, 0x10000), 0x11800u);
    EXPECT_EQ(counted.calls, 1u);
}

// A snapshot shows the game at one instant: reads repeated in it may be skipped until a write
// starts the next instant; outside snapshots every read is live and there is no instant.
TEST(GameSessionTest, ASnapshotIsOneInstantUntilAWrite) {
    ImageProcessMemory image(TestImage());
    GameAttachment attachment;
    attachment.processId = 7;
    const MemoryEditorSettings settings;
    GameSession session(image, attachment, settings);
    EXPECT_EQ(session.Instant(), std::nullopt);
    std::optional<std::uint64_t> first;
    {
        const GameSession::Snapshot snapshot(session);
        first = session.Instant();
        ASSERT_TRUE(first);
        (void)session.ReadInt32(0x13000);
        {
            const GameSession::Snapshot inner(session);  // the same instant
            EXPECT_EQ(session.Instant(), first);
        }
        EXPECT_EQ(session.Instant(), first);
        EXPECT_TRUE(session.WriteInt32(0x13000, 5));
        EXPECT_NE(session.Instant(), first);
        const std::optional<std::uint64_t> afterWrite = session.Instant();
        EXPECT_FALSE(session.WriteInt32(0x12FFE, 5));  // even a failed write may change bytes
        EXPECT_NE(session.Instant(), afterWrite);
    }
    EXPECT_EQ(session.Instant(), std::nullopt);
    const GameSession::Snapshot later(session);
    EXPECT_NE(session.Instant(), first);
}

// The module is read once; reads inside it come from the copy, reads leaving it from the
// memory, and a write reaches both.
TEST(ModuleCopyMemoryTest, ReadsTheModuleOnceAndAnswersAsTheMemoryDoes) {
    ImageProcessMemory image(TestImage());
    CountingMemory counted(image);  // lends no views: the copy is made
    ModuleCopyMemory module(counted, 7, ModuleInfo{0x10000, 0x1800, "TRGame.vPlugin"});
    ASSERT_TRUE(module.HasCopy());
    EXPECT_EQ(counted.reads, std::vector<Address>{0x10000});
    counted.reads.clear();
    for (const Address at : {0x10000u, 0x10ABCu, 0x117FCu}) {
        EXPECT_EQ(ReadInt32(module, 7, at), ReadInt32(image, 7, at));
    }
    EXPECT_TRUE(counted.reads.empty());
    for (const Address at : {0x117FEu, 0x11800u, 0x12FFEu}) {  // across the end, after, a gap
        EXPECT_EQ(ReadInt32(module, 7, at), ReadInt32(image, 7, at));
    }
    EXPECT_EQ(counted.reads.size(), 3u);
    EXPECT_TRUE(WriteInt32(module, 7, 0x10010, 4321));
    EXPECT_EQ(ReadInt32(module, 7, 0x10010), 4321);
    EXPECT_EQ(ReadInt32(image, 7, 0x10010), 4321);

    // A module too large to be one, or one that cannot be read whole, is not copied.
    EXPECT_FALSE(
        ModuleCopyMemory(counted, 7, ModuleInfo{0x10000, kMaxModuleCopy + 1, "x"}).HasCopy());
    EXPECT_FALSE(ModuleCopyMemory(counted, 7, ModuleInfo{0x10000, 0x2800, "x"}).HasCopy());
}

}  // namespace
}  // namespace tw
