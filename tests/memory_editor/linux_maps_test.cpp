/*
 * Checks the parser for Linux process maps and the three questions answered from its entries:
 * which mapping holds an address, which Windows protection value its permissions stand for, and
 * which modules are loaded. The tests that parse share one sample text, whose lines each bring in
 * a different case.
 */
#include <gtest/gtest.h>

#include "platform/linux/process_memory_maps.hpp"

namespace tw {
namespace {

// Holds a file mapped in two adjoining pieces, anonymous memory with and without a trailing blank,
// a deleted file, a malformed line and mappings above 4 GiB. The last line has no line break.
constexpr std::string_view kMaps =
    "00400000-00401000 r--p 00000000 08:01 1234       /games/Test Game/TRGame.vPlugin\n"
    "00401000-00480000 r-xp 00001000 08:01 1234       /games/Test Game/TRGame.vPlugin\n"
    "00480000-00500000 rw-p 00000000 00:00 0 \n"
    "00500000-00600000 ---p 00000000 00:00 0\n"
    "00600000-00601000 rw-p 00000000 08:01 99         /tmp/old.dll (deleted)\n"
    "this line is not a mapping\n"
    "7f0000000000-7f0000001000 r-xp 00000000 08:01 77 /usr/lib/libhigh.so\n"
    "7ffd00000000-7ffd00021000 rw-p 00000000 00:00 0  [stack]";

TEST(ProcMaps, ParsesEveryWellFormedLine) {
    const std::vector<MapsEntry> entries = ParseProcMaps(kMaps);
    // Eight lines give seven entries; the malformed one leaves no gap, so libhigh.so is entry 5.
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[0].start, 0x400000u);
    EXPECT_EQ(entries[0].end, 0x401000u);
    EXPECT_EQ(entries[0].permissions, "r--p");
    EXPECT_EQ(entries[0].path, "/games/Test Game/TRGame.vPlugin");
    EXPECT_EQ(entries[2].path, "");
    EXPECT_EQ(entries[5].start, 0x7f0000000000u);
    EXPECT_EQ(entries[6].path, "[stack]");
}

TEST(ProcMaps, FindsTheCommittedMappingHoldingAnAddress) {
    const std::vector<MapsEntry> entries = ParseProcMaps(kMaps);
    ASSERT_NE(FindMapping(entries, 0x401000), nullptr);
    // The end is exclusive: 0x47FFFF is the last byte of this mapping and 0x480000 belongs to the
    // next.
    EXPECT_EQ(FindMapping(entries, 0x47FFFF)->end, 0x480000u);
    EXPECT_EQ(FindMapping(entries, 0x480000)->end, 0x500000u) << "neighbours are not merged";
    EXPECT_EQ(FindMapping(entries, 0x500000), nullptr) << "reserved, not committed";
    EXPECT_EQ(FindMapping(entries, 0x3FFFFF), nullptr);
    EXPECT_EQ(FindMapping(entries, 0x601000), nullptr);
}

TEST(ProcMaps, PermissionsStandForWindowsProtections) {
    // Write access without read gives the same value as read-write, and the shared or private
    // letter makes no difference to rwx.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"---p", 0x01}, {"r--p", 0x02}, {"rw-p", 0x04}, {"-w-p", 0x04},
        {"--xp", 0x10}, {"r-xp", 0x20}, {"rwxp", 0x40}, {"rwxs", 0x40}};
    for (const auto& [permissions, protection] : cases) {
        EXPECT_EQ(ProtectionOfPermissions(permissions), protection) << permissions;
    }
}

TEST(ProcMaps, ModulesAreFileMappingsBelow4GiB) {
    const std::vector<ModuleInfo> modules = ModulesOfMaps(ParseProcMaps(kMaps));
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[0].name, "TRGame.vPlugin");
    EXPECT_EQ(modules[0].base, 0x400000u);
    // Both pieces of the file count, 0x480000 - 0x400000 = 0x80000; the anonymous mapping right
    // behind them does not.
    EXPECT_EQ(modules[0].size, 0x80000u);
    // The kernel's " (deleted)" suffix is not part of the name.
    EXPECT_EQ(modules[1].name, "old.dll");
    EXPECT_EQ(modules[1].base, 0x600000u);
}

}  // namespace
}  // namespace tw
