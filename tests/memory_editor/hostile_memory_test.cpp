// Every family's read, and every lock's tick, on hostile game memory: the simulated game with
// one change at a time at each pointer the records hold (found by following every word that
// points into the heap from the attach's pointer addresses): the pointer made to point at its
// own record (a cycle in the map walk or list), at unmapped memory, at a text without a
// terminator that runs into the end of the heap, or followed by a count of 2^31; and each
// record's leading words set to counts of 2^31 and beyond. Each read ends after a bounded
// number of reads of bounded size, a read writes nothing, and a lock writes only to a place it
// has just read.

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/emberlock/family_cli.hpp"
#include "memory_editor/core/memory_editor_core.hpp"
#include "platform/image/image_process_memory.hpp"
#include "simulator/simulated_game.hpp"

namespace tw {
namespace {

// Passes calls on to the image, counting reads and their bytes; beyond the bounds every read
// fails (so a walk that never ends shows as `exceeded`, not as a hang).
class BoundedMemory final : public ProcessMemory {
  public:
    static constexpr std::size_t kMaxReads = 200'000;
    static constexpr std::size_t kMaxBytes = 64u << 20;
    static constexpr std::size_t kMaxOneRead = 16u << 20;

    explicit BoundedMemory(ProcessMemory& inner) : m_inner(inner) {}

    std::size_t reads = 0;
    std::size_t bytes = 0;
    bool exceeded = false;
    std::vector<std::pair<Address, std::size_t>> readRanges;  // kept while `keepRanges`
    bool keepRanges = false;
    std::vector<std::pair<Address, std::size_t>> writes;

    void Reset() {
        reads = bytes = 0;
        exceeded = false;
        readRanges.clear();
        writes.clear();
    }
    bool Read(ProcessId process, Address address, std::span<unsigned char> out) override {
        ++reads;
        bytes += out.size();
        if (reads > kMaxReads || bytes > kMaxBytes || out.size() > kMaxOneRead) {
            exceeded = true;
            return false;
        }
        if (keepRanges) {
            readRanges.emplace_back(address, out.size());
        }
        return m_inner.Read(process, address, out);
    }
    bool Write(ProcessId process, Address address, std::span<const unsigned char> data) override {
        writes.emplace_back(address, data.size());
        return m_inner.Write(process, address, data);
    }
    std::optional<std::uint64_t> RegionEnd(ProcessId process, Address address) override {
        return m_inner.RegionEnd(process, address);
    }
    std::string ProcessExeName(ProcessId process) override {
        return m_inner.ProcessExeName(process);
    }
    std::optional<ModuleInfo> FindModule(ProcessId process, std::string_view name) override {
        return m_inner.FindModule(process, name);
    }
    std::uint32_t MakeWritable(ProcessId process, Address address) override {
        writes.emplace_back(address, 4);
        return m_inner.MakeWritable(process, address);
    }

  private:
    ProcessMemory& m_inner;
};

constexpr Address kHeapEnd = kSimulatedHeapBase + kSimulatedHeapSize;
// The last bytes of the heap: a text with no terminator before unmapped memory.
constexpr Address kUnterminatedText = kHeapEnd - 16;
constexpr std::uint32_t kUnmapped = 0xDEAD0000u;

struct PointerField {
    Address field;   // where the pointer lies
    Address record;  // the record holding it
};

struct Change {
    std::string what;
    Address address;
    std::uint32_t value;
};

class HostileMemoryTest : public ::testing::Test {
  protected:
    HostileMemoryTest()
        : game(BuildSimulatedGame()),
          image(game.image),
          memory(image),
          catalogs(LoadGame2Catalogs({})),
          core(memory, catalogs, feedback) {
        core.settings.popups = false;
        core.AttachToProcess(Process());
        const std::string filler(16, 'A');
        image.Write(Process(), kUnterminatedText,
                    {reinterpret_cast<const unsigned char*>(filler.data()), filler.size()});
    }

    ProcessId Process() const { return static_cast<ProcessId>(game.image.processId); }

    std::optional<std::uint32_t> Word(Address address) {
        std::uint32_t value = 0;
        if (!image.Read(Process(), address, {reinterpret_cast<unsigned char*>(&value), 4})) {
            return std::nullopt;
        }
        return value;
    }
    void SetWord(Address address, std::uint32_t value) {
        image.Write(Process(), address, {reinterpret_cast<const unsigned char*>(&value), 4});
    }
    static bool InHeap(std::uint32_t value) {
        return value >= kSimulatedHeapBase && value < kUnterminatedText;
    }

    // The records reachable from the attach's pointer addresses, and the pointers they hold.
    void FindRecords(std::vector<Address>& records, std::vector<PointerField>& pointers) {
        const SimulatedAttachAddresses& a = game.expected;
        std::deque<Address> queue;
        std::set<Address> seen;
        for (const Address start :
             {a.collectionsBlockAddress, a.entryListPointerAddress, a.letterListPointerAddress,
              a.mazeRatingMapPointerAddress, a.achievementPointerAddress,
              a.mirrorFlowerListPointerAddress, a.cookingPointerAddress, a.compendiumPointerAddress,
              a.scenePointerAddress, a.battlePointerAddress, a.clockPointerAddress,
              a.homePointerAddress, a.partyPointerAddress, a.starPointerAddress}) {
            if (const std::optional<std::uint32_t> value = Word(start); value && InHeap(*value)) {
                pointers.push_back({start, start});
                if (seen.insert(*value).second) {
                    queue.push_back(*value);
                }
            }
        }
        constexpr std::size_t kRecordLimit = 150;
        constexpr Address kRecordWindow = 0x40;
        while (!queue.empty() && records.size() < kRecordLimit) {
            const Address record = queue.front();
            queue.pop_front();
            records.push_back(record);
            for (Address field = record; field < record + kRecordWindow; field += 4) {
                const std::optional<std::uint32_t> value = Word(field);
                if (value && InHeap(*value)) {
                    pointers.push_back({field, record});
                    if (seen.insert(*value).second) {
                        queue.push_back(*value);
                    }
                }
            }
        }
    }

    std::vector<Change> HostileChanges() {
        std::vector<Address> records;
        std::vector<PointerField> pointers;
        FindRecords(records, pointers);
        std::vector<Change> changes;
        for (const PointerField& p : pointers) {
            const auto record = static_cast<std::uint32_t>(p.record);
            changes.push_back({"cycle", p.field, record});
            changes.push_back({"unmapped", p.field, kUnmapped});
            changes.push_back({"unterminated text", p.field, kUnterminatedText});
            changes.push_back({"count 2^31 after a pointer", p.field + 4, 0x80000000u});
        }
        for (const Address record : records) {
            for (Address field = record; field < record + 0x10; field += 4) {
                changes.push_back({"count 2^31", field, 0x80000000u});
                changes.push_back({"count 2^32 - 1", field, 0xFFFFFFFFu});
            }
        }
        return changes;
    }

    SimulatedGame game;
    ImageProcessMemory image;
    BoundedMemory memory;
    Game2Catalogs catalogs;
    SilentFeedback feedback;
    MemoryEditorCore core;
};

std::string Hex(Address address) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(address));
    return text;
}

TEST_F(HostileMemoryTest, EveryReadEndsBoundedAndWritesNothing) {
    ASSERT_TRUE(core.attachment.IsAttached());
    const std::vector<emberlock::ShowGroup> groups = emberlock::AllShowGroups();
    const std::vector<Change> changes = HostileChanges();
    ASSERT_GT(changes.size(), 100u);
    int failures = 0;
    for (const Change& change : changes) {
        const std::optional<std::uint32_t> before = Word(change.address);
        ASSERT_TRUE(before);
        SetWord(change.address, change.value);
        for (const emberlock::ShowGroup& group : groups) {
            memory.Reset();
            {
                const GameSession::Snapshot snapshot(core.session);
                (void)group.run(core).dump(-1, ' ', false,
                                           nlohmann::json::error_handler_t::replace);
            }
            const bool sound = !memory.exceeded && memory.writes.empty();
            if (!sound && ++failures <= 20) {
                ADD_FAILURE() << group.name << " with " << change.what << " at "
                              << Hex(change.address) << ": " << memory.reads << " reads, "
                              << memory.bytes << " bytes"
                              << (memory.exceeded ? " (beyond the bounds)" : "") << ", "
                              << memory.writes.size() << " writes";
            }
        }
        SetWord(change.address, *before);
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(HostileMemoryTest, EveryLockTickEndsBoundedAndWritesOnlyWhereItRead) {
    ASSERT_TRUE(core.attachment.IsAttached());
    const std::vector<Change> changes = HostileChanges();
    int failures = 0;
    memory.keepRanges = true;
    for (Lock* lock : core.families.Locks()) {
        for (const Change& change : changes) {
            const std::optional<std::uint32_t> before = Word(change.address);
            SetWord(change.address, change.value);
            memory.Reset();
            LockTick(*lock, core.session);
            bool sound = !memory.exceeded;
            for (const auto& [address, size] : memory.writes) {
                bool read = false;
                for (const auto& [from, length] : memory.readRanges) {
                    read = read || (address >= from && address + size <= from + length);
                }
                sound = sound && read;
            }
            if (!sound && ++failures <= 20) {
                ADD_FAILURE() << "lock " << lock->Name() << " with " << change.what << " at "
                              << Hex(change.address) << ": " << memory.reads << " reads"
                              << (memory.exceeded ? " (beyond the bounds)" : "") << ", "
                              << memory.writes.size() << " writes";
            }
            SetWord(change.address, *before);
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace tw
