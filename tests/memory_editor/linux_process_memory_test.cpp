/*
 * Exercises the Linux process memory on real mappings: the test's own pages, a forked child and
 * files mapped as modules. The mappings are placed below 4 GiB because an Address holds only 32
 * bits. Reads and writes go through the helpers of process_memory_ops, and the results are
 * compared with the bytes seen through ordinary pointers. Process id -1 means the test process
 * itself, while 0 names none.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "memory_editor/core/process_memory_ops.hpp"
#include "platform/linux/process_memory_linux.hpp"
#include "platform/system_memory.hpp"

namespace tw {
namespace {

// mprotect and munmap work on whole pages, so the layouts below are built in multiples of this
// size.
constexpr std::size_t kPage = 4096;

// Maps `size` bytes at a free address below 4 GiB, where the game's 32-bit addresses lie.
void* MapLow(std::size_t size, int protection, int flags = MAP_PRIVATE | MAP_ANONYMOUS,
             int file = -1) {
    // Tries one address every 16 MiB. MAP_FIXED_NOREPLACE makes mmap fail where something is
    // already mapped; a plain hint could be moved above 4 GiB, and MAP_FIXED would replace the
    // existing mapping.
    for (std::uintptr_t hint = 0x20000000; hint < 0xF0000000; hint += 0x01000000) {
        void* where = mmap(reinterpret_cast<void*>(hint), size, protection,
                           flags | MAP_FIXED_NOREPLACE, file, 0);
        if (where != MAP_FAILED) {
            return where;
        }
    }
    // Failure is reported as null, not as MAP_FAILED, and that is what the callers compare with.
    return nullptr;
}

Address AddressOf(const void* pointer) {
    // The cast drops the upper half of a 64-bit pointer, so it is meant for pointers that come
    // from MapLow.
    return static_cast<Address>(reinterpret_cast<std::uintptr_t>(pointer));
}

// Three pages below 4 GiB: read-write with known bytes, read-only, then unmapped.
class LowPages : public testing::Test {
  protected:
    void SetUp() override {
        m_pages = static_cast<unsigned char*>(MapLow(3 * kPage, PROT_READ | PROT_WRITE));
        ASSERT_NE(m_pages, nullptr);
        // The bytes must be written before the second page turns read-only, or the loop would
        // fault there. Byte i holds i * 7 modulo 256.
        for (std::size_t i = 0; i < 2 * kPage; ++i) {
            m_pages[i] = static_cast<unsigned char>(i * 7);
        }
        ASSERT_EQ(mprotect(m_pages + kPage, kPage, PROT_READ), 0);
        // Mapping three pages and giving the last one back leaves a known hole directly behind the
        // read-only page.
        ASSERT_EQ(munmap(m_pages + 2 * kPage, kPage), 0);
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when there may be no pages to
        // release.
        if (m_pages) {
            // Two pages only: the third was given back in SetUp, and another mapping may have
            // taken its place since.
            munmap(m_pages, 2 * kPage);
        }
    }

    Address Base() const { return AddressOf(m_pages); }

    unsigned char* m_pages = nullptr;
    LinuxProcessMemory m_memory;
};

TEST_F(LowPages, ReadsTheOwnProcessByMinusOneAndByItsId) {
    for (const ProcessId process : {ProcessId{-1}, static_cast<ProcessId>(getpid())}) {
        std::int32_t expected = 0;
        std::memcpy(&expected, m_pages + 8, 4);
        EXPECT_EQ(ReadInt32(m_memory, process, Base() + 8), expected);
        // 4097 * 7 = 28679, which is 7 modulo 256, so the -9 passed in can't be mistaken for the
        // stored byte.
        EXPECT_EQ(ReadByte(m_memory, process, Base() + kPage + 1, -9), (kPage + 1) * 7 % 256);
        EXPECT_EQ(ReadInt32(m_memory, process, Base() + 2 * kPage), -1) << "unmapped";
        // Two of the four bytes are mapped, yet the read fails as a whole instead of returning a
        // partial value.
        EXPECT_EQ(ReadInt32(m_memory, process, Base() + 2 * kPage - 2), -1) << "runs into it";
        // With length 0 the read runs to the end of the region, here the last 16 bytes before the
        // hole.
        EXPECT_EQ(ReadMemoryBytes(m_memory, process, Base() + 2 * kPage - 16, 0).size(), 16u);
    }
    EXPECT_EQ(ReadInt32(m_memory, 0, Base()), -1) << "process id 0 names no process";
}

TEST_F(LowPages, WritesEvenReadOnlyPages) {
    EXPECT_TRUE(WriteInt32(m_memory, -1, Base() + 16, 0x11223344));
    std::int32_t value = 0;
    std::memcpy(&value, m_pages + 16, 4);
    EXPECT_EQ(value, 0x11223344);

    EXPECT_TRUE(WriteFloat(m_memory, -1, Base() + kPage + 4, 2.5f)) << "through /proc/PID/mem";
    float stored = 0;
    std::memcpy(&stored, m_pages + kPage + 4, 4);
    EXPECT_EQ(stored, 2.5f);

    EXPECT_FALSE(WriteInt32(m_memory, -1, Base() + 2 * kPage, 1));
}

TEST_F(LowPages, RegionsAndProtectionsComeFromTheMaps) {
    // The two pages were mapped together, but their different protections split them into two
    // regions in the maps.
    EXPECT_EQ(m_memory.RegionEnd(-1, Base() + 5), std::uint64_t{Base()} + kPage);
    EXPECT_EQ(m_memory.RegionEnd(-1, Base() + kPage), std::uint64_t{Base()} + 2 * kPage);
    EXPECT_EQ(m_memory.RegionEnd(-1, Base() + 2 * kPage), std::nullopt);
    // The result is the Windows-style protection of the page: 0x04 for read-write, 0x02 for
    // read-only and 0 where nothing is mapped.
    EXPECT_EQ(MakeWritable(m_memory, -1, Base()), 0x04u);
    EXPECT_EQ(MakeWritable(m_memory, -1, Base() + kPage), 0x02u);
    EXPECT_EQ(MakeWritable(m_memory, -1, Base() + 2 * kPage), 0u);
}

TEST(LinuxProcessMemory, ReadsAndWritesAForkedChild) {
    // Mapped before the fork so that parent and child have the page at the same address. It is
    // private despite the variable's name, so each process gets its own copy on writing.
    auto* shared = static_cast<unsigned char*>(MapLow(kPage, PROT_READ | PROT_WRITE));
    ASSERT_NE(shared, nullptr);
    // The child sends one byte through this pipe once its text is in place; the parent must not
    // read the child's memory before that.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's private copy gets bytes the parent never wrote.
        std::memcpy(shared, "child bytes", 12);
        const char signal = 'r';
        (void)!write(ready[1], &signal, 1);
        // The child must never return into the test framework, so it sleeps here until the parent
        // kills it.
        for (;;) {
            pause();
        }
    }
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    LinuxProcessMemory memory;
    const auto process = static_cast<ProcessId>(child);
    EXPECT_EQ(ReadTerminatedText(memory, process, AddressOf(shared)), "child bytes");
    EXPECT_TRUE(WriteInt32(memory, process, AddressOf(shared) + 100, 77));
    EXPECT_EQ(ReadInt32(memory, process, AddressOf(shared) + 100), 77);
    // The low byte of 77 would be at this position if the write had reached the parent's page.
    EXPECT_EQ(shared[100], 0) << "the parent's copy is untouched";
    EXPECT_EQ(ProbeMemoryAccess(process), MemoryAccess::Granted);
    kill(child, SIGKILL);
    // Reaping matters for the checks below: until then the killed child remains as a zombie whose
    // process id still exists.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    munmap(shared, kPage);
    EXPECT_EQ(ReadInt32(memory, process, AddressOf(shared)), -1) << "the child has ended";
    EXPECT_EQ(ProbeMemoryAccess(process), MemoryAccess::NoProcess);
}

TEST(LinuxProcessMemory, ModulesAreMappedFilesWithTheirPeSize) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "modules";
    std::filesystem::create_directories(folder);
    // A file with a PE header whose SizeOfImage (0x123000) exceeds what is mapped.
    std::array<unsigned char, 2 * kPage> pe{};
    pe[0] = 'M';
    pe[1] = 'Z';
    // Offset 0x3C of the DOS header holds the position of the PE header, here 0x80.
    pe[0x3C] = 0x80;
    std::memcpy(pe.data() + 0x80, "PE\0\0", 4);
    const std::uint32_t sizeOfImage = 0x123000;
    // SizeOfImage lies 0x50 past the signature: 4 signature bytes, 20 of file header and 56 into
    // the optional header.
    std::memcpy(pe.data() + 0x80 + 0x50, &sizeOfImage, 4);
    // All zeros, so there is no PE header and the module's size has to come from its mapping.
    std::array<unsigned char, 2 * kPage> plain{};
    std::vector<void*> mappings;
    std::vector<int> files;
    for (const auto& [name, bytes] :
         {std::pair{"TestModule.vPlugin", &pe}, std::pair{"plain.bin", &plain}}) {
        const std::filesystem::path path = folder / name;
        // The temporary stream is destroyed at the end of this statement, which flushes the bytes
        // to the file before it is opened and mapped.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        files.push_back(open(path.c_str(), O_RDONLY));
        ASSERT_GE(files.back(), 0);
        mappings.push_back(MapLow(2 * kPage, PROT_READ, MAP_PRIVATE, files.back()));
        ASSERT_NE(mappings.back(), nullptr);
    }
    LinuxProcessMemory memory;
    // The name is matched without regard to case, and the result carries the spelling of the file
    // on disk.
    const std::optional<ModuleInfo> module = memory.FindModule(-1, "testmodule.VPLUGIN");
    ASSERT_TRUE(module);
    EXPECT_EQ(module->base, AddressOf(mappings[0]));
    EXPECT_EQ(module->size, sizeOfImage);
    EXPECT_EQ(module->name, "TestModule.vPlugin");
    EXPECT_EQ(ModuleBase(memory, "PLAIN.BIN", -1), std::int64_t{AddressOf(mappings[1])});
    EXPECT_EQ(memory.FindModule(-1, "plain.bin")->size, 2 * kPage);
    EXPECT_EQ(ModuleBase(memory, "absent.dll", -1), -1);

    const std::vector<ModuleInfo> modules = ListModules(-1);
    // The test program has other files mapped too, so the list is searched for the module instead
    // of being compared whole.
    EXPECT_TRUE(std::ranges::any_of(modules, [&](const ModuleInfo& listed) {
        return listed.name == "TestModule.vPlugin" && listed.size == sizeOfImage;
    }));
    for (std::size_t i = 0; i < mappings.size(); ++i) {
        munmap(mappings[i], 2 * kPage);
        close(files[i]);
    }
    std::filesystem::remove_all(folder);
}

TEST(LinuxProcessMemory, NamesTheOwnExecutable) {
    LinuxProcessMemory memory;
    const std::string expected = std::filesystem::read_symlink("/proc/self/exe").filename();
    EXPECT_EQ(memory.ProcessExeName(-1), expected);
    EXPECT_EQ(memory.ProcessExeName(0), "");
    EXPECT_EQ(ProbeMemoryAccess(-1), MemoryAccess::Granted);
    EXPECT_NE(MemoryAccessAdvice().find("setcap cap_sys_ptrace=eip"), std::string::npos);
    EXPECT_NE(MemoryAccessAdvice().find("kernel.yama.ptrace_scope"), std::string::npos);
}

}  // namespace
}  // namespace tw
