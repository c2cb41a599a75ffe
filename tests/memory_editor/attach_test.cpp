/*
 * Attaches to a simulated game whose memory image comes with the addresses that should be found in
 * it, so results can be compared field by field. AttachToProcess fills a GameAttachment from
 * modules and signature matches and reports through hooks. AttachTick adds the window lookup: it
 * attaches when the game appears, stays quiet while it runs and clears the attachment when the
 * window goes. Recorder supplies the hooks and counts their calls, and CountingMemory sits in
 * front of the image to log what is accessed.
 */
#include "memory_editor/core/attach/attach.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/text/codecs.hpp"
#include "platform/image/image_process_memory.hpp"
#include "platform/scripted/scripted_process_window_provider.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/memory_editor/counting_memory.hpp"
#include "tests/memory_editor/expect_attachment.hpp"
#include "tests/support/scripted_prompt.hpp"

namespace tw {
namespace {

// Collects what the attach code reports. The hooks capture this object, so it must outlive every
// use of them.
struct Recorder {
    std::vector<std::string> statuses;  // UTF-8
    int partyRefreshes = 0;
    int runningTicks = 0;
    int cacheDrops = 0;
    // With expected given, the party hook also checks the attachment at the moment of the call,
    // which pins its place in the order of work. The pointed-to addresses must then live as long
    // as the hooks.
    AttachHooks Hooks(const SimulatedAttachAddresses* expected = nullptr) {
        AttachHooks hooks;
        // Statuses arrive in GBK and are converted so that they compare with the UTF-8 literals
        // below.
        hooks.showStatus = [this](const std::string& text) { statuses.push_back(GbkToUtf8(text)); };
        hooks.refreshPartyLists = [this, expected](const GameAttachment& a) {
            ++partyRefreshes;
            if (expected != nullptr) {  // pointers are set, tables not yet named
                EXPECT_EQ(a.partyPointerAddress, expected->partyPointerAddress);
                EXPECT_EQ(a.mazeRatingMapPointerAddress, expected->mazeRatingMapPointerAddress);
                EXPECT_EQ(a.equipmentTable, 0);
            }
        };
        hooks.whileRunning = [this](const GameAttachment&) { ++runningTicks; };
        hooks.dropFeatureCaches = [this] { ++cacheDrops; };
        return hooks;
    }
};

// An attach shows kWaiting first, then kRunning or, when the version check fails, kWarning.
// kNotRunning follows once the window has gone.
const char* const kWaiting = "古剑奇谭贰：永夜初晗凝碧天，已经运行，稍等";
const char* const kRunning = "古剑奇谭贰：永夜初晗凝碧天，已经运行";
const char* const kWarning = "古剑奇谭贰：永夜初晗凝碧天，已经运行，但版本可能不对，谨慎修改";
const char* const kNotRunning = "古剑奇谭贰：永夜初晗凝碧天，没有运行，先运行游戏";

TEST(AttachTest, ResolvesEveryAddressTheSimulatorLaidOut) {
    const SimulatedGame game = BuildSimulatedGame();
    ImageProcessMemory memory(game.image);
    ScriptedPrompt prompt;
    Recorder recorder;
    GameAttachment a;
    AttachToProcess(a, 4242, memory, {&prompt, true, DisplayScript::Simplified},
                    recorder.Hooks(&game.expected));
    EXPECT_EQ(a.processId, 4242);
    EXPECT_EQ(a.attachMarker, "GuJian2.exe");
    ExpectSimulatedAddresses(a, game.expected);
    EXPECT_EQ(a.versionText, "GuJian2 v1.5.0.0 (build:26534)");
    EXPECT_EQ(recorder.statuses, (std::vector<std::string>{kWaiting, kRunning}));
    EXPECT_EQ(GbkToUtf8(a.status), kRunning);
    EXPECT_EQ(recorder.partyRefreshes, 1);
    // A matching version asks nothing, even with prompts switched on.
    EXPECT_TRUE(prompt.asked.empty());
    // The two code constants were made writable.
    for (const std::int64_t constant : {a.growthTimeConstantAddress, a.walkFrequencyAddress}) {
        // Protection is stored per region, so the region holding the constant is found first, with
        // its base included and its end excluded. The assertion below stops the test before a
        // missing region would be dereferenced.
        const auto& regions = memory.Image().regions;
        const auto region = std::ranges::find_if(regions, [&](const ImageRegion& r) {
            return constant >= r.base && constant < r.base + std::int64_t(r.bytes.size());
        });
        ASSERT_NE(region, regions.end());
        EXPECT_EQ(region->protection, 0x04u);
    }
}

TEST(AttachTest, LaysOutTheScratchAreaWithTheWrittenCounts) {
    // Only distances from area.start are checked, so the start address itself does not matter.
    const ScratchArea area = LayOutScratchArea(0x11101A00);
    EXPECT_EQ(area.cookingRegion - area.start, 0);
    EXPECT_EQ(area.compendiumRegion - area.start, 0x10C);
    EXPECT_EQ(area.challengeRegion - area.start, 0x2614);
    EXPECT_EQ(area.lootRegion - area.start, 0x2B00);
    EXPECT_EQ(area.equipmentRegions[0] - area.start, 0x3F90);
    EXPECT_EQ(area.equipmentRegions[1] - area.start, 0x3F90 + 0x9A38);
    // The equipment regions follow each other without gaps: 0x3F90 + 5 * 0x9A38 = 0x342A8, and one
    // more region of 0x9A38 ends at 0x3DCE0. Changing one size shifts everything after it.
    EXPECT_EQ(area.equipmentRegions[5] - area.start, 0x342A8);
    EXPECT_EQ(area.equipmentRegions[5] + kEquipmentRegionSize - area.start, 0x3DCE0);
}

TEST(AttachTest, AnotherVersionWarnsOnceAndKeepsTheAddresses) {
    SimulatorOptions options;
    options.versionText = "GuJian2 v1.4.0.0 (build:20000)";
    const SimulatedGame game = BuildSimulatedGame(options);
    // Switching prompts off silences only the dialog. The warning status and the resolved
    // addresses must be the same in both runs.
    for (const bool promptsOn : {true, false}) {
        ImageProcessMemory memory(game.image);
        ScriptedPrompt prompt;
        Recorder recorder;
        GameAttachment a;
        AttachToProcess(a, 4242, memory, {&prompt, promptsOn, DisplayScript::Simplified},
                        recorder.Hooks());
        ExpectSimulatedAddresses(a, game.expected);
        EXPECT_EQ(recorder.statuses, (std::vector<std::string>{kWaiting, kWarning}));
        if (!promptsOn) {
            EXPECT_TRUE(prompt.asked.empty());
            continue;
        }
        ASSERT_EQ(prompt.asked.size(), 1u);
        EXPECT_EQ(prompt.asked[0].buttons, PromptButtons::OkCancel);
        const std::string message = ToUtf8(prompt.asked[0].message);
        // The search time differs from run to run, so only the text before and after the number is
        // compared.
        EXPECT_TRUE(
            message.starts_with("支持游戏版本为：GuJian2 v1.5.0.0 (build:26534)简体中文版\r\n"
                                "当前游戏版本为：GuJian2 v1.4.0.0 (build:20000)\r\n"
                                "修改前确认读出的数据准确再修改\r\n\r\n查找所用时间为"))
            << message;
        EXPECT_TRUE(message.ends_with("秒\r\n")) << message;
    }
}

TEST(AttachTest, NoticeShowsTheSecondsAsAPlainNumber) {
    EXPECT_TRUE(
        GbkToUtf8(VersionMismatchNoticeText("x", 0.25)).ends_with("查找所用时间为0.25秒\r\n"));
    // A whole number of seconds appears without a decimal point or trailing zeros.
    EXPECT_TRUE(GbkToUtf8(VersionMismatchNoticeText("x", 3)).ends_with("查找所用时间为3秒\r\n"));
}

// Breaks signature 1 from match `from` (1-based) on, as another game version would.
SimulatedGame GameWithSignature1Matches(std::size_t kept) {
    SimulatedGame game = BuildSimulatedGame();
    // The index counts from zero, so kept = 11 leaves matches 1 to 11 and breaks 12 to 23. With 23
    // or more the image stays unchanged.
    for (std::size_t i = kept; i < 23; ++i) {
        const Address match = game.records.signature1Matches[i];
        for (ImageRegion& region : game.image.regions) {
            if (match >= region.base && match < region.base + region.bytes.size()) {
                // Overwriting the first byte is enough to hide a match from the scan. The address
                // minus the region's base gives the index into its bytes.
                region.bytes[match - region.base] = 0x90;
            }
        }
    }
    return game;
}

TEST(AttachTest, FewerSignatureMatchesLeaveTheirAddressesUnresolved) {
    {
        const SimulatedGame game = GameWithSignature1Matches(11);
        ImageProcessMemory image(game.image);
        CountingMemory memory(image);
        GameAttachment a;
        // Neither a prompt nor any hook is passed, so attaching has to cope with all of them being
        // absent.
        AttachToProcess(a, 4242, memory, {}, {});
        EXPECT_EQ(a.clockPointerAddress, game.expected.clockPointerAddress);    // match 11
        EXPECT_EQ(a.battlePointerAddress, game.expected.battlePointerAddress);  // match 5
        EXPECT_EQ(a.homePointerAddress, kUnresolved);                           // match 14
        EXPECT_EQ(a.flightCounterAddress, kUnresolved);
        EXPECT_EQ(a.partyPointerAddress, kUnresolved);
        EXPECT_EQ(a.starPointerAddress, kUnresolved);
        EXPECT_EQ(a.equipmentTable, game.expected.equipmentTable);  // scan 2 still has match 7
        // Nothing was read at an address derived from -1.
        for (const std::uint32_t offset : {0x3Eu, 0x57u, 0x24u}) {
            // The sum is 32 bits wide and wraps: 0xFFFFFFFF + 0x3E gives 0x3D. A read there would
            // mean that an offset had been added to an unresolved address.
            EXPECT_EQ(std::ranges::count(memory.reads, 0xFFFFFFFFu + offset), 0);
        }
        EXPECT_EQ(GbkToUtf8(a.status), kRunning);  // the version text is still found
    }
    {
        // With 6 kept, match 7 is gone, and scan 2 starts from it. The tables therefore keep their
        // initial 0, whereas an address whose own match is missing becomes kUnresolved. Code that
        // uses these fields has to expect both values.
        const SimulatedGame game = GameWithSignature1Matches(6);
        ImageProcessMemory memory(game.image);
        GameAttachment a;
        AttachToProcess(a, 4242, memory, {}, {});
        EXPECT_EQ(a.collectionsBlockAddress, game.expected.collectionsBlockAddress);
        EXPECT_EQ(a.clockPointerAddress, kUnresolved);
        EXPECT_EQ(a.equipmentTable, 0);  // scan 2 has no start: no table is named
        EXPECT_EQ(a.levelUpTables, (std::array<std::int64_t, 5>{}));
    }
}

TEST(AttachTest, MissingModulesGiveUnresolvedAddressesAndNoScratchArea) {
    SimulatedGame game = BuildSimulatedGame();
    // The modules are dropped only from the list and the memory regions stay, so what fails is
    // finding a module's base.
    std::erase_if(game.image.modules, [](const ImageModule& m) {
        return m.name == "TRGame.vPlugin" || m.name == "fmodex.dll";
    });
    ImageProcessMemory image(game.image);
    CountingMemory memory(image);
    ScriptedPrompt prompt;
    Recorder recorder;
    GameAttachment a;
    AttachToProcess(a, 4242, memory, {&prompt, true, DisplayScript::Simplified}, recorder.Hooks());
    // The process id is set even though these addresses are not, so an attached process does not
    // imply usable addresses. Each one has to be checked against kUnresolved.
    EXPECT_EQ(a.processId, 4242);
    EXPECT_EQ(a.gameModuleBase, kUnresolved);
    EXPECT_EQ(a.versionTextAddress, kUnresolved);
    EXPECT_EQ(a.partyPointerAddress, kUnresolved);
    EXPECT_EQ(a.walkFrequencyAddress, kUnresolved);
    EXPECT_EQ(a.scratch, ScratchArea{});
    EXPECT_TRUE(memory.reads.empty());   // no scan from -1
    EXPECT_TRUE(memory.writes.empty());  // nothing made writable
    EXPECT_EQ(prompt.asked.size(), 1u);  // the version check fails
    EXPECT_EQ(GbkToUtf8(a.status), kWarning);
}

TEST(AttachTickTest, AttachesOnceWhileTheWindowStaysAndDetachesWhenItGoes) {
    const SimulatedGame game = BuildSimulatedGame();
    ImageProcessMemory memory(game.image);
    ScriptedProcessWindowProvider system;
    system.AddProcess({1, 4242, "GuJian2.exe"});
    system.AddWindow({0xA0B2C, 4242, 4243, "VVideoClass", "GuJian2_RPG"});
    ScriptedPrompt prompt;
    Recorder recorder;
    const AttachHooks hooks = recorder.Hooks();
    const AttachSettings settings{&prompt, true, DisplayScript::Simplified};
    GameAttachment a;

    EXPECT_EQ(AttachTick(a, system, memory, settings, hooks), AttachTickEvent::Attached);
    // The handle is kept from the lookup, so it must equal the one given to the provider above.
    EXPECT_EQ(a.windowHandle, 0xA0B2C);
    ExpectSimulatedAddresses(a, game.expected);
    EXPECT_EQ(recorder.statuses, (std::vector<std::string>{kWaiting, kRunning}));
    EXPECT_EQ(AttachTick(a, system, memory, settings, hooks), AttachTickEvent::None);
    EXPECT_EQ(recorder.statuses.size(), 2u);
    EXPECT_EQ(recorder.partyRefreshes, 1);
    // whileRunning fires on the attaching tick and again on the quiet one, while the party refresh
    // belongs to attaching and stays at 1.
    EXPECT_EQ(recorder.runningTicks, 2);

    system.RemoveWindow(0xA0B2C);
    EXPECT_EQ(AttachTick(a, system, memory, settings, hooks), AttachTickEvent::Detached);
    EXPECT_EQ(recorder.statuses.back(), kNotRunning);
    EXPECT_EQ(recorder.cacheDrops, 1);
    EXPECT_EQ(a.processId, 0);
    EXPECT_TRUE(a.attachMarker.empty());
    // A default-constructed set of addresses is the expected state after detaching, so nothing
    // from the old process can be used on the next one.
    ExpectSimulatedAddresses(a, SimulatedAttachAddresses{});
    EXPECT_EQ(a.scratch, ScratchArea{});
    EXPECT_EQ(AttachTick(a, system, memory, settings, hooks), AttachTickEvent::None);
    // Waiting, running and not running make three. The detached message is shown on the change,
    // not on each tick without the game.
    EXPECT_EQ(recorder.statuses.size(), 3u);
    EXPECT_TRUE(prompt.asked.empty());
}

TEST(AttachTickTest, FindsTheGameByExecutableNameWhenTheClassDiffers) {
    // Under Wine the window's class is not VVideoClass; the process name still finds it.
    const SimulatedGame game = BuildSimulatedGame();
    ImageProcessMemory memory(game.image);
    ScriptedProcessWindowProvider system;
    system.AddProcess({1, 4242, "GuJian2.exe"});
    system.AddWindow({0x3400007, 4242, 0, "gujian2.exe", "GuJian2_RPG"});
    GameAttachment a;
    // Empty settings and hooks are enough for a full attach through the tick as well.
    EXPECT_EQ(AttachTick(a, system, memory, {}, {}), AttachTickEvent::Attached);
    EXPECT_EQ(a.windowHandle, 0x3400007);
    ExpectSimulatedAddresses(a, game.expected);
}

TEST(AttachTickTest, WithoutTheGameNothingIsTouched) {
    const SimulatedGame game = BuildSimulatedGame();
    ImageProcessMemory image(game.image);
    CountingMemory memory(image);
    ScriptedProcessWindowProvider system;
    system.AddProcess({1, 77, "Other.exe"});
    // The class is game 2's, but title and process are not, so neither the window lookup nor the
    // process lookup accepts it.
    system.AddWindow({0x100, 77, 0, "VVideoClass", "Another"});
    Recorder recorder;
    GameAttachment a;
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_EQ(AttachTick(a, system, memory, {}, recorder.Hooks()), AttachTickEvent::None);
    }
    // Memory is not consulted at all until a window has been found.
    EXPECT_EQ(memory.calls, 0u);
    EXPECT_TRUE(recorder.statuses.empty());
    // The handle holds the lookup's -1 for not found, while the process id stays at 0.
    EXPECT_EQ(a.windowHandle, -1);
    EXPECT_EQ(a.processId, 0);
}

TEST(AttachTickTest, AnUnnamedProcessStaysUnattachedAndIsTriedAgain) {
    SimulatedGame game = BuildSimulatedGame();
    // The image still yields a window, but its process has no executable name.
    game.image.exeName.clear();
    ImageProcessMemory image(game.image);
    CountingMemory memory(image);
    ImageProcessWindowProvider system(game.image);
    Recorder recorder;
    GameAttachment a;
    // The waiting status shows that the window was found, yet the attach stops before its first
    // read. Since processId stays 0, the next tick starts over and shows the waiting status a
    // second time.
    EXPECT_EQ(AttachTick(a, system, memory, {}, recorder.Hooks()), AttachTickEvent::None);
    EXPECT_EQ(a.processId, 0);
    EXPECT_EQ(recorder.statuses, (std::vector<std::string>{kWaiting}));
    EXPECT_TRUE(memory.reads.empty());
    EXPECT_EQ(AttachTick(a, system, memory, {}, recorder.Hooks()), AttachTickEvent::None);
    EXPECT_EQ(recorder.statuses.size(), 2u);
    EXPECT_EQ(recorder.partyRefreshes, 0);
}

TEST(AttachTickTest, ClosingTheEditorStopsEveryOperation) {
    const SimulatedGame game = BuildSimulatedGame();
    ImageProcessMemory memory(game.image);
    ImageProcessWindowProvider system(game.image);
    GameAttachment a;
    ASSERT_EQ(AttachTick(a, system, memory, {}, {}), AttachTickEvent::Attached);
    // Takes only the attachment, with no memory or hooks, so closing reports no status. The game's
    // window is still present here, unlike in a detach by tick.
    CloseAttachment(a);
    EXPECT_FALSE(a.IsAttached());
}

}  // namespace
}  // namespace tw
