/*
 * Checks the basic readers for game data: text, pointer lists, ordered maps and byte patterns. The
 * tests that read memory build a MemoryImage from byte vectors at chosen addresses, move it into
 * an ImageProcessMemory and read it back under kPid; an address outside the added regions is
 * unmapped. Many images are damaged, with cyclic links, backward lists or missing regions, because
 * the readers must still end with a bounded answer. CountingMemory wraps an image where the number
 * of reads matters as well as the result.
 */
#include "memory_editor/core/game_data.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/image/image_process_memory.hpp"
#include "tests/memory_editor/counting_memory.hpp"

namespace tw {
namespace {

constexpr ProcessId kPid = 31;

// Carries the process id that the reads pass. It has no regions, so every address is unmapped
// until AddRegion adds some.
MemoryImage EmptyImage() {
    MemoryImage image;
    image.processId = kPid;
    image.exeName = "Test.exe";
    return image;
}

void AddRegion(MemoryImage& image, Address base, std::vector<unsigned char> bytes) {
    image.regions.push_back({base, 0x04, std::move(bytes)});
}

// Copies the value's bytes as the host stores them. The position needs no alignment, but all four
// bytes must lie within the vector.
void Put32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

// Puts the text at the front and zeros behind it, so a text shorter than size ends in a zero. size
// must not be less than the text's length.
std::vector<unsigned char> Bytes(std::string_view text, std::size_t size) {
    std::vector<unsigned char> bytes(size, 0);
    std::memcpy(bytes.data(), text.data(), text.size());
    return bytes;
}

// --- ReadGameText --------------------------------------------------------------------------

TEST(ReadGameText, ReadsAtMostTheTextReadLength) {
    MemoryImage image = EmptyImage();
    const std::string forty(40, 'x');
    AddRegion(image, 0x1000, Bytes(forty, 64));
    // 29 letters, then a three-byte character (U+6D4B) cut after its first byte by the limit.
    AddRegion(image, 0x2000, Bytes(std::string(29, 'y') + "\xE6\xB5\x8B", 64));
    // 测试 in UTF-8, a character GBK cannot hold, then the terminator and more text.
    AddRegion(image, 0x3000,
              Bytes("\xE6\xB5\x8B\xE8\xAF\x95\xF0\x9F\x98\x80"
                    "a\0bc",
                    16));
    ImageProcessMemory memory(std::move(image));

    // Without a length the read takes 30 bytes, so the last 10 of the 40 letters are left off.
    EXPECT_EQ(ReadGameText(memory, kPid, 0x1000), std::string(30, 'x'));
    // Here 50 bytes are allowed, and the zero after the 40th letter ends the text.
    EXPECT_EQ(ReadGameText(memory, kPid, 0x1000, 50), forty);
    EXPECT_EQ(ReadGameText(memory, kPid, 0x2000), std::string(29, 'y') + "?");
    // The two characters take two bytes each in GBK. The four-byte character turns into a single
    // question mark, not one per byte.
    EXPECT_EQ(ReadGameText(memory, kPid, 0x3000, 14), "\xB2\xE2\xCA\xD4?a");
    // Length 0 sets no limit of its own: 0x1010 is 16 letters in, so 40 - 16 = 24 are left.
    EXPECT_EQ(ReadGameText(memory, kPid, 0x1010, 0), std::string(24, 'x')) << "to the region end";
    // The region has 16 bytes. A read of 30 does not fit and gives no text at all, although the
    // text itself ends inside the region.
    EXPECT_EQ(ReadGameText(memory, kPid, 0x3000, 30), "") << "runs past the region";
    EXPECT_EQ(ReadGameText(memory, kPid, 0x9000), "");
}

// --- ReadPointerList -----------------------------------------------------------------------

TEST(ReadPointerList, CountsAndReadsElements) {
    MemoryImage image = EmptyImage();
    std::vector<unsigned char> bytes(0x40, 0);
    Put32(bytes, 0x00, 0x1010);  // first
    Put32(bytes, 0x04, 0x101C);  // end: three elements
    Put32(bytes, 0x10, 11);
    Put32(bytes, 0x14, 22);
    Put32(bytes, 0x18, 33);
    Put32(bytes, 0x20, 0x1030);  // a pair running backwards
    Put32(bytes, 0x24, 0x1010);
    Put32(bytes, 0x3C, 0x1010);  // first, with its end word unmapped
    AddRegion(image, 0x1000, std::move(bytes));
    ImageProcessMemory memory(std::move(image));

    // The address is that of the pair first and end, 4 bytes each: (0x101C - 0x1010) / 4 = 3
    // elements.
    const PointerList list = ReadPointerList(memory, kPid, 0x1000);
    EXPECT_EQ(list.count, 3);
    // Elements are numbered from 1: element 1 is at 0x1010, element 2 at 0x1014 and element 3 at
    // 0x1018.
    EXPECT_EQ(PointerListElement(memory, kPid, list, 1), 11);
    EXPECT_EQ(PointerListElement(memory, kPid, list, 3), 33);
    EXPECT_EQ(PointerListElementAddress(list, 2), 0x1014u);
    // Three broken pairs must give an empty list instead of a nonsense count: an end before the
    // first, an end word at 0x1040 where the region stops, and an address with nothing mapped.
    EXPECT_EQ(ReadPointerList(memory, kPid, 0x1020).count, 0);
    EXPECT_EQ(ReadPointerList(memory, kPid, 0x103C).count, 0);
    EXPECT_EQ(ReadPointerList(memory, kPid, 0x9000).count, 0);
}

// --- WalkMap -------------------------------------------------------------------------------

// Nodes of 0x14 bytes laid out from kNodes; node 0 is the header.
constexpr Address kNodes = 0x10000;
// Index 1 gives 0x10014 and index 3 gives 0x1003C.
constexpr Address NodeAddress(std::size_t index) {
    return kNodes + static_cast<Address>(index) * 0x14;
}

// Lays out the bytes of a map by hand. Links are passed as addresses, and a missing child is given
// as the header's address. A node whose links are never set holds zeros, which are not header
// links, so a test has to link each node its map reaches.
class MapBuilder {
  public:
    // One slot more than the nodes asked for, because the header takes index 0.
    explicit MapBuilder(std::size_t nodeCount) : m_bytes((nodeCount + 1) * 0x14, 0) {
        // An empty map: every link of the header points at the header.
        SetLinks(0, NodeAddress(0), NodeAddress(0), NodeAddress(0));
    }
    // Links of a node; 0 given as an index means "the header".
    void SetLinks(std::size_t node, Address left, Address parent, Address right) {
        Put32(m_bytes, node * 0x14 + kMapNodeLeft, left);
        Put32(m_bytes, node * 0x14 + kMapNodeParent, parent);
        Put32(m_bytes, node * 0x14 + kMapNodeRight, right);
    }
    // Copies the bytes, so the returned memory does not depend on the builder. That is why a
    // temporary such as RightLinkRing() can be used for it.
    ImageProcessMemory Memory() {
        MemoryImage image = EmptyImage();
        AddRegion(image, kNodes, m_bytes);
        return ImageProcessMemory(std::move(image));
    }

  private:
    std::vector<unsigned char> m_bytes;
};

// Three nodes whose right links run in a circle (1 -> 2 -> 3 -> 1), none with a left child.
MapBuilder RightLinkRing() {
    const Address h = NodeAddress(0);
    MapBuilder ring(3);
    ring.SetLinks(0, NodeAddress(1), NodeAddress(1), NodeAddress(1));
    ring.SetLinks(1, h, h, NodeAddress(2));
    ring.SetLinks(2, h, NodeAddress(1), NodeAddress(3));
    ring.SetLinks(3, h, NodeAddress(2), NodeAddress(1));
    return ring;
}

TEST(WalkMap, AnEmptyMapGivesNoNodes) {
    MapBuilder map(0);
    ImageProcessMemory memory = map.Memory();
    EXPECT_TRUE(WalkMap(memory, kPid, NodeAddress(0)).empty());
}

TEST(WalkMap, ListsNodesInKeyOrder) {
    //        2
    //      1   4
    //         3 5
    const Address h = NodeAddress(0);
    MapBuilder map(5);
    // The header's links name the smallest node (1), the root (2) and the largest (5). Children
    // that do not exist point at the header.
    map.SetLinks(0, NodeAddress(1), NodeAddress(2), NodeAddress(5));
    map.SetLinks(2, NodeAddress(1), h, NodeAddress(4));
    map.SetLinks(1, h, NodeAddress(2), h);
    map.SetLinks(4, NodeAddress(3), NodeAddress(2), NodeAddress(5));
    map.SetLinks(3, h, NodeAddress(4), h);
    map.SetLinks(5, h, NodeAddress(4), h);
    ImageProcessMemory memory = map.Memory();
    // Nodes are numbered in key order. After 2 comes the leftmost node of its right branch, which
    // is 3, and not its right child 4.
    EXPECT_EQ(WalkMap(memory, kPid, h),
              (std::vector<Address>{NodeAddress(1), NodeAddress(2), NodeAddress(3), NodeAddress(4),
                                    NodeAddress(5)}));
}

TEST(WalkMap, StopsRunsOfFailedReads) {
    // The root's left link leads nowhere: its reads all give -1.
    const Address h = NodeAddress(0);
    MapBuilder map(1);
    map.SetLinks(0, NodeAddress(1), NodeAddress(1), NodeAddress(1));
    map.SetLinks(1, 0x00900000, h, h);
    ImageProcessMemory memory = map.Memory();
    const std::vector<Address> nodes = WalkMap(memory, kPid, h);
    // back() below needs at least one entry. The exact list is left open: failed reads may add
    // entries, but there are no more than 8 in all, and node 1 comes last because its left branch
    // is visited before it.
    ASSERT_FALSE(nodes.empty());
    EXPECT_LE(nodes.size(), 8u);
    EXPECT_EQ(nodes.back(), NodeAddress(1));
}

TEST(WalkMap, IsBoundedOnCycles) {
    // Left links that run in a circle of three nodes never reach a node without a left child.
    const Address h = NodeAddress(0);
    MapBuilder map(3);
    map.SetLinks(0, NodeAddress(1), NodeAddress(1), NodeAddress(1));
    map.SetLinks(1, NodeAddress(2), h, h);
    map.SetLinks(2, NodeAddress(3), NodeAddress(1), h);
    map.SetLinks(3, NodeAddress(1), NodeAddress(2), h);
    ImageProcessMemory memory = map.Memory();
    EXPECT_LE(WalkMap(memory, kPid, h).size(), kMaxMapNodes);

    // Right links in a circle collect nodes over and over, up to the limit.
    ImageProcessMemory ringMemory = RightLinkRing().Memory();
    // No node in the ring has a left child, so each step yields another node and nothing but the
    // limit ends the walk.
    EXPECT_EQ(WalkMap(ringMemory, kPid, h).size(), kMaxMapNodes);
}

TEST(WalkMap, CollectsAtMost15000Nodes) {
    // A chain of right children longer than the limit.
    const std::size_t count = kMaxMapNodes + 10;
    const Address h = NodeAddress(0);
    MapBuilder map(count);
    map.SetLinks(0, NodeAddress(1), NodeAddress(1), NodeAddress(count));
    // Node n has parent n - 1 and right child n + 1, with the header standing in at both ends. In
    // key order that is 1, 2, 3 and so on, so the last node collected is number kMaxMapNodes and
    // the final 10 are left out.
    for (std::size_t node = 1; node <= count; ++node) {
        map.SetLinks(node, h, node == 1 ? h : NodeAddress(node - 1),
                     node == count ? h : NodeAddress(node + 1));
    }
    ImageProcessMemory memory = map.Memory();
    const std::vector<Address> nodes = WalkMap(memory, kPid, h);
    ASSERT_EQ(nodes.size(), kMaxMapNodes);
    EXPECT_EQ(nodes.back(), NodeAddress(kMaxMapNodes));
}

TEST(WalkMap, LeavesALeftLoopAsTheVisitLimitWouldWithoutWalkingToIt) {
    // Node 1 has no left child and is collected; its right child 2 starts a run of left links
    // that circles 2 -> 3 -> 4 -> 2 for ever: the walk's answer is node 1 alone.
    const Address h = NodeAddress(0);
    MapBuilder map(4);
    map.SetLinks(0, NodeAddress(1), NodeAddress(1), NodeAddress(1));
    map.SetLinks(1, h, h, NodeAddress(2));
    map.SetLinks(2, NodeAddress(3), NodeAddress(1), h);
    map.SetLinks(3, NodeAddress(4), NodeAddress(2), h);
    map.SetLinks(4, NodeAddress(2), NodeAddress(3), h);
    ImageProcessMemory image = map.Memory();
    // The result alone could not tell an early exit from circling up to the visit limit, so the
    // reads are counted too.
    CountingMemory memory(image);
    EXPECT_EQ(WalkMap(memory, kPid, h), std::vector<Address>{NodeAddress(1)});
    EXPECT_LT(memory.reads.size(), 50u) << "a loop is not walked to the visit limit";
}

TEST(WalkMap, StopsAtTheNodesTheCallerTakes) {
    // A ring of right links gives nodes for ever; a caller that takes n nodes reads for n.
    const Address h = NodeAddress(0);
    ImageProcessMemory image = RightLinkRing().Memory();
    CountingMemory memory(image);
    const std::vector<Address> all = WalkMap(memory, kPid, h);
    // The full walk is the reference for the limited ones. Its size is asserted so that begin() +
    // limit below stays in range.
    ASSERT_EQ(all.size(), kMaxMapNodes);
    for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{4}}) {
        memory.reads.clear();
        const std::vector<Address> taken = WalkMap(memory, kPid, h, limit);
        EXPECT_EQ(taken, std::vector<Address>(all.begin(), all.begin() + limit)) << limit;
        // This allows 1, 3 and 9 reads for limits 0, 1 and 4. The log is cleared before each walk
        // so that its reads are counted alone.
        EXPECT_LE(memory.reads.size(), 2 * limit + 1) << limit;
    }
}

// --- PatternBytes --------------------------------------------------------------------------

TEST(PatternBytes, BlanksDoNotMatter) {
    const ByteRun expected{0xC6, 0x40, 0x14, 0x01, 0x8B, 0x4E, 0x0C,
                           0xC6, 0x41, 0x15, 0x01, 0xF3, 0x0F};
    EXPECT_EQ(PatternBytes("C6 40 14 01 8B 4E 0C C6 41 15 01 F3 0F"), expected);
    EXPECT_EQ(PatternBytes("C64014018B4E0CC6411501F30F"), expected);
    // Upper and lower case mix freely, tabs and line ends count as blanks, and bytes may be run
    // together as in 8b4e.
    EXPECT_EQ(PatternBytes("c6 40\t14 01 8b4e 0c c6 41 15 01 f3 0f\n"), expected);
}

TEST(PatternBytes, MalformedSignaturesGiveNothing) {
    EXPECT_TRUE(PatternBytes("").empty());
    // One bad spot spoils the whole pattern: the valid C6 in front is not returned either. An
    // empty result is the sign of a malformed signature.
    EXPECT_TRUE(PatternBytes("C6 4").empty()) << "odd digit count";
    EXPECT_TRUE(PatternBytes("C6 ?? 14").empty()) << "no wildcards";
    EXPECT_TRUE(PatternBytes("0xC6").empty());
}

// --- FindPattern ---------------------------------------------------------------------------

constexpr Address kModule = 0x00400000;
constexpr std::string_view kSignature = "C6 40 14 01 8B 4E 0C C6 41 15 01 F3 0F";
// Has to equal the number of bytes in kSignature, since offsets and expected addresses are worked
// out from it.
constexpr std::size_t kSignatureLength = 13;
// The distance between the starts of two windows after a miss: 19999 - 13 = 19986 bytes.
constexpr Address kMissAdvance = 19999 - kSignatureLength;

// Copies all 13 bytes without a range check, so at + 13 must not exceed the vector's size.
void PlaceSignature(std::vector<unsigned char>& bytes, std::size_t at) {
    const ByteRun signature = PatternBytes(kSignature);
    std::memcpy(bytes.data() + at, signature.data(), signature.size());
}

// m_matches starts with the marker 0xAAAA, which tells a list FindPattern left alone from one it
// filled. The filler byte 0x90 does not occur in the signature, so the two placed occurrences are
// the only ones.
class FindPatternTest : public testing::Test {
  protected:
    // A 128 KiB module with occurrences at 0x100 and 0x5000, a value behind the second one
    // and a pointer at 0x200.
    static MemoryImage Module() {
        MemoryImage image = EmptyImage();
        std::vector<unsigned char> bytes(0x20000, 0x90);
        PlaceSignature(bytes, 0x100);
        PlaceSignature(bytes, 0x5000);
        Put32(bytes, 0x200, 0x12345678);
        Put32(bytes, 0x5000 + kSignatureLength, 0xCAFEF00D);
        AddRegion(image, kModule, std::move(bytes));
        return image;
    }

    // Leaves the offset and both probe fields at their defaults; tests set them where they matter.
    PatternSearch Search(std::int32_t occurrence, FindPatternMode mode) const {
        PatternSearch search;
        search.signature = kSignature;
        search.start = kModule;
        search.occurrence = occurrence;
        search.mode = mode;
        return search;
    }

    ImageProcessMemory m_memory{Module()};
    std::vector<Address> m_matches{0xAAAA};
};

TEST_F(FindPatternTest, FindsTheWantedOccurrenceWithItsOffset) {
    PatternSearch search = Search(2, FindPatternMode::Scan);
    search.offset = kSignatureLength;
    // Occurrences count from 1. The offset is added to the answer and to both matches: 0x400000 +
    // 0x5000 + 13 = 0x40500D.
    EXPECT_EQ(FindPattern(m_memory, kPid, search, m_matches), kModule + 0x5000 + kSignatureLength);
    EXPECT_EQ(m_matches, (std::vector<Address>{kModule + 0x100 + kSignatureLength,
                                               kModule + 0x5000 + kSignatureLength}));

    search.mode = FindPatternMode::ProbeValue;
    // The value is taken as signed. 0xCAFEF00D has its top bit set, so the answer is -889262067.
    EXPECT_EQ(FindPattern(m_memory, kPid, search, m_matches), 0xCAFEF00D - (std::int64_t{1} << 32))
        << "mode 2 gives the 32-bit value at the found address";
}

TEST_F(FindPatternTest, AMissingOccurrenceGivesMinusOneAndKeepsTheMatches) {
    // The third of two occurrences does not exist. The answer is -1, yet the two found on the way
    // replace the marker.
    EXPECT_EQ(FindPattern(m_memory, kPid, Search(3, FindPatternMode::ProbeAddress), m_matches), -1);
    EXPECT_EQ(m_matches, (std::vector<Address>{kModule + 0x100, kModule + 0x5000}));
}

TEST_F(FindPatternTest, AProbeHitAnswersWithoutScanning) {
    PatternSearch search = Search(1, FindPatternMode::ProbeAddress);
    search.probeAddress = kModule + 0x200;
    search.probeValue = 0x12345678;
    // The word at the probe address equals probeValue, so that address is the answer and the
    // marker in m_matches survives.
    EXPECT_EQ(FindPattern(m_memory, kPid, search, m_matches), kModule + 0x200);
    EXPECT_EQ(m_matches, std::vector<Address>{0xAAAA});

    search.mode = FindPatternMode::ProbeValue;
    // The same probe hit, but this mode answers with the word instead of its address.
    EXPECT_EQ(FindPattern(m_memory, kPid, search, m_matches), 0x12345678);
    EXPECT_EQ(m_matches, std::vector<Address>{0xAAAA});

    // The probe would still hit, but this mode ignores it. This step has to come last, because the
    // scan overwrites the marker that the checks above rely on.
    search.mode = FindPatternMode::Scan;
    EXPECT_EQ(FindPattern(m_memory, kPid, search, m_matches), kModule + 0x100) << "mode 3 scans";
    EXPECT_EQ(m_matches, std::vector<Address>{kModule + 0x100});
}

TEST_F(FindPatternTest, AProbeMissOrAFailedProbeReadScans) {
    PatternSearch search = Search(1, FindPatternMode::ProbeValue);
    search.probeAddress = kModule + 0x200;
    search.probeValue = 5;
    // 0x12345678 is not 5, so the scan runs, and this mode returns the word at the first
    // occurrence: the bytes C6 40 14 01, which make 0x011440C6.
    EXPECT_EQ(FindPattern(m_memory, kPid, search, m_matches),
              ReadInt32(m_memory, kPid, kModule + 0x100));

    search.mode = FindPatternMode::ProbeAddress;
    search.probeAddress = 0x00100000;  // unmapped: its read gives no value, not -1
    // If a failed read counted as -1, it would equal this value and the unmapped address would be
    // returned as a hit.
    search.probeValue = -1;
    EXPECT_EQ(FindPattern(m_memory, kPid, search, m_matches), kModule + 0x100);
}

TEST(FindPattern, FindsASignatureAcrossAWindowBorder) {
    // The first window ends inside the signature: the next one, starting 19999 - 13 bytes on,
    // finds it. The module is held whole, or in two touching regions (then the windows that
    // span both are read rather than viewed).
    for (const std::size_t at : {std::size_t{29987}, std::size_t{29988}, std::size_t{29995}}) {
        // The signature ends at offset 30000, 30001 or 30008. In all three cases it begins after
        // the second window's start at 19986.
        for (const bool split : {false, true}) {
            MemoryImage image = EmptyImage();
            std::vector<unsigned char> bytes(0x20000, 0);
            PlaceSignature(bytes, at);
            if (split) {
                // The seam at 25000 lies between the second window's start at 19986 and the
                // signature, so that window needs bytes from both regions.
                AddRegion(image, kModule, {bytes.begin(), bytes.begin() + 25000});
                AddRegion(image, kModule + 25000, {bytes.begin() + 25000, bytes.end()});
            } else {
                AddRegion(image, kModule, std::move(bytes));
            }
            ImageProcessMemory memory(std::move(image));
            std::vector<Address> matches;
            // The three zeros are the offset and the two probe fields, which play no part in a
            // plain scan from the module's start.
            PatternSearch search{kSignature, kModule, 1, 0, 0, 0, FindPatternMode::Scan};
            EXPECT_EQ(FindPattern(memory, kPid, search, matches), kModule + at)
                << "at " << at << (split ? " split" : "");
        }
    }
}

TEST(FindPattern, SearchesExactly1500Windows) {
    // Every window before the last misses (unmapped); the last window and the one after it
    // each hold an occurrence at their start.
    const Address lastWindow = kModule + 1499 * kMissAdvance;
    // Window n starts at kModule + n * 19986 with n from 0 to 1499, so this is where a 1501st
    // window would begin. A signature placed there must not be found.
    const Address afterLast = kModule + 1500 * kMissAdvance;
    for (const auto& [where, expected] : {std::pair{lastWindow, std::int64_t{lastWindow}},
                                          std::pair{afterLast, std::int64_t{-1}}}) {
        MemoryImage image = EmptyImage();
        std::vector<unsigned char> bytes(30000, 0);
        PlaceSignature(bytes, 0);
        AddRegion(image, where, std::move(bytes));
        ImageProcessMemory memory(std::move(image));
        std::vector<Address> matches;
        PatternSearch search{kSignature, kModule, 1, 0, 0, 0, FindPatternMode::Scan};
        EXPECT_EQ(FindPattern(memory, kPid, search, matches), expected);
    }
}

TEST(FindPattern, AMalformedSignatureFindsNothing) {
    MemoryImage image = EmptyImage();
    // The memory is mapped and all zero: if the single digit were read as the byte 00, the very
    // first address would match.
    AddRegion(image, kModule, std::vector<unsigned char>(40000, 0));
    ImageProcessMemory memory(std::move(image));
    std::vector<Address> matches{1};
    PatternSearch search{"0", kModule, 1, 0, 0, 0, FindPatternMode::Scan};
    EXPECT_EQ(FindPattern(memory, kPid, search, matches), -1);
    // Unlike a probe hit, a malformed signature empties the list, so the entry put in beforehand
    // is gone.
    EXPECT_TRUE(matches.empty());
}

}  // namespace
}  // namespace tw
