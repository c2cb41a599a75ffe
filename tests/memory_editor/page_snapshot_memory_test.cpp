#include "memory_editor/core/session/page_snapshot_memory.hpp"

#include <gtest/gtest.h>

#include "memory_editor/core/process_memory_ops.hpp"
#include "platform/image/image_process_memory.hpp"
#include "tests/memory_editor/counting_memory.hpp"

namespace tw {
namespace {

constexpr ProcessId kPid = 77;

// Two pages at 0x1000, and 16 bytes at 0x5000 (an image region that ends inside its page).
MemoryImage TwoRegions() {
    MemoryImage image;
    image.processId = kPid;
    std::vector<unsigned char> pages(0x2000);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i] = static_cast<unsigned char>(i);
    }
    image.regions = {{0x1000, 0x04, pages}, {0x5000, 0x04, std::vector<unsigned char>(16, 9)}};
    return image;
}

TEST(PageSnapshotMemoryTest, ReadsWholePagesOnceWhileOn) {
    ImageProcessMemory image(TwoRegions());
    CountingMemory inner(image);
    PageSnapshotMemory snapshot(inner);
    snapshot.SetSnapshot(true);
    const std::int32_t first = ReadInt32(snapshot, kPid, 0x1004);
    EXPECT_EQ(ReadInt32(snapshot, kPid, 0x1004), first);
    EXPECT_EQ(ReadInt32(snapshot, kPid, 0x1FFE), ReadInt32(image, kPid, 0x1FFE));  // two pages
    EXPECT_EQ(inner.reads, (std::vector<Address>{0x1000, 0x2000}));

    // A write goes through and the next read sees it.
    EXPECT_TRUE(WriteInt32(snapshot, kPid, 0x1004, 1234));
    EXPECT_EQ(ReadInt32(snapshot, kPid, 0x1004), 1234);
    // A page that cannot be read whole: the bytes are read as asked.
    EXPECT_EQ(ReadInt32(snapshot, kPid, 0x5004), 0x09090909);
    EXPECT_EQ(ReadInt32(snapshot, kPid, 0x6000), -1);
    // Dropped pages are read again.
    inner.reads.clear();
    snapshot.Drop();
    ReadInt32(snapshot, kPid, 0x1004);
    EXPECT_EQ(inner.reads, (std::vector<Address>{0x1000}));
}

TEST(PageSnapshotMemoryTest, OffEveryReadGoesToTheProcess) {
    ImageProcessMemory image(TwoRegions());
    CountingMemory inner(image);
    PageSnapshotMemory snapshot(inner);
    ReadInt32(snapshot, kPid, 0x1004);
    ReadInt32(snapshot, kPid, 0x1004);
    EXPECT_EQ(inner.reads, (std::vector<Address>{0x1004, 0x1004}));
}

}  // namespace
}  // namespace tw
