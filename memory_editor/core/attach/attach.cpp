/*
 * Finds the running game, works out where its data lies by scanning a module for byte signatures,
 * and keeps a GameAttachment in step with the game. On each AttachTick, SearchGame looks for the
 * window; an empty attachMarker means not attached, and a window seen in that state leads through
 * ResolveAttachment to CompleteAttach. ResolveAttachment fills a fresh object and leaves the live
 * one alone until CompleteAttach takes the result over. When the window disappears, Detach blanks
 * the state. Addresses are 32-bit values held in 64 bits, which leaves room for an unresolved
 * mark.
 */
#include "memory_editor/core/attach/attach.hpp"

#include <chrono>
#include <vector>

#include "lookup/game_lookup.hpp"
#include "memory_editor/core/attach/module_copy.hpp"
#include "memory_editor/core/game_data.hpp"
#include "memory_editor/core/process_memory_ops.hpp"

namespace tw {

namespace {

constexpr std::string_view kVersionSignature = "50 64 89 25 00 00 00 00 53 56 8B F1 68";
constexpr std::string_view kSignature1 = "50B80100000064892500000000";
constexpr std::string_view kSignature2 = "C204008B401059C20400518D";
constexpr std::string_view kGrowthSignature = "C6 40 14 01 8B 4E 0C C6 41 15 01 F3 0F";
constexpr std::string_view kScan4Signature = "B0 01 89 74 24 0C 89 7E 04 89 5E 0C 88";
constexpr std::string_view kWalkSignature = "89 54 24 28 89 44 24 2C 0F ";
// These are the numbers of matches the two scans ask for. Of the first 23, the code reads up to
// match 17 and starts the second scan at match 7.
constexpr std::int32_t kSignature1Occurrences = 23;
constexpr std::int32_t kSignature2Occurrences = 63;

// A 32-bit address read or found in the game, or kUnresolved for the -1 of a failure.
std::int64_t AsAddress(std::int64_t value) {
    // The test comes before the cast, which would turn -1 into 0xFFFFFFFF and make a failure look
    // like an address. The cast itself keeps addresses in the upper half positive: a read of
    // -2147483648 becomes 0x80000000.
    if (value == -1) {
        return kUnresolved;
    }
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(value));
}

bool Resolved(std::int64_t address) {
    // Zero fails too, so a null pointer read from the game and a field not yet filled count as
    // unresolved.
    return address > 0;
}

// Address at base + offset, computed in 32 bits as the game's addresses are.
Address At(std::int64_t base, std::int64_t offset) {
    // Unsigned addition wraps, which makes negative offsets work: 0x1000 with -0xC is 0x1000 +
    // 0xFFFFFFF4 = 0xFF4.
    return static_cast<Address>(static_cast<std::uint32_t>(base) +
                                static_cast<std::uint32_t>(offset));
}

// probe and probeTarget are both distances from the module base, because the module may load
// anywhere and the pointers inside it move along. With a base of 0x10000000 and a target of
// 0x465300, the value expected at the probe address is 0x10465300.
std::int64_t ProbedScan(ProcessMemory& memory, ProcessId process, std::int64_t moduleBase,
                        std::string_view signature, std::int32_t offset, std::uint32_t probe,
                        std::uint32_t probeTarget) {
    std::vector<Address> matches;
    PatternSearch search;
    search.signature = signature;
    search.start = static_cast<Address>(moduleBase);
    search.occurrence = 1;
    search.offset = offset;
    search.probeAddress = At(moduleBase, probe);
    search.probeValue = static_cast<std::int32_t>(At(moduleBase, probeTarget));
    search.mode = FindPatternMode::ProbeValue;
    return AsAddress(FindPattern(memory, process, search, matches));
}

// The result of FindPattern is dropped because the match list is what counts. It can be shorter
// than asked for, so users of the list check its size before indexing.
std::vector<Address> ScanAll(ProcessMemory& memory, ProcessId process, std::string_view signature,
                             Address start, std::int32_t occurrences) {
    std::vector<Address> matches;
    PatternSearch search;
    search.signature = signature;
    search.start = start;
    search.occurrence = occurrences;
    search.mode = FindPatternMode::Scan;
    FindPattern(memory, process, search, matches);
    return matches;
}

// V(i, d): the value at match i (1-based) + d; unresolved when the scan did not reach match i
// or the read failed.
std::int64_t MatchValue(ProcessMemory& memory, ProcessId process,
                        const std::vector<Address>& matches, std::size_t i, std::uint32_t d) {
    if (i > matches.size()) {
        return kUnresolved;
    }
    return AsAddress(ReadInt32(memory, process, matches[i - 1] + d));
}

std::int64_t Offset(std::int64_t address, std::int64_t offset) {
    // Passing the unresolved mark on keeps a failed read from turning into a small address that
    // looks valid.
    return Resolved(address) ? AsAddress(At(address, offset)) : kUnresolved;
}

void ResolveStaticPointers(GameAttachment& a, ProcessMemory& memory,
                           const std::vector<Address>& m1) {
    const ProcessId p = a.processId;
    // The addresses from the entry list to the compendium are fixed distances from this one, so a
    // failure at match 1 leaves them all unresolved.
    a.collectionsBlockAddress = MatchValue(memory, p, m1, 1, 0x3E);
    a.entryListPointerAddress = Offset(a.collectionsBlockAddress, 0x8);
    a.letterListPointerAddress = Offset(a.collectionsBlockAddress, 0xC);
    a.mazeRatingMapPointerAddress = Offset(a.collectionsBlockAddress, 0x10);
    a.achievementPointerAddress = Offset(a.collectionsBlockAddress, 0x14);
    a.mirrorFlowerListPointerAddress = Offset(a.collectionsBlockAddress, 0x18);
    a.cookingPointerAddress = Offset(a.collectionsBlockAddress, 0x20);
    a.compendiumPointerAddress = Offset(a.collectionsBlockAddress, 0x24);
    // Match numbers are positions in scan order. A short list costs only the fields whose match is
    // missing: with 16 matches the party address and the star address derived from it are
    // unresolved, the others are still tried.
    a.scenePointerAddress = MatchValue(memory, p, m1, 3, 0x57);
    a.battlePointerAddress = MatchValue(memory, p, m1, 5, 0x57);
    a.clockPointerAddress = MatchValue(memory, p, m1, 11, 0x57);
    a.homePointerAddress = MatchValue(memory, p, m1, 14, 0x57);
    a.flightCounterAddress = MatchValue(memory, p, m1, 16, 0x3E);
    a.partyPointerAddress = MatchValue(memory, p, m1, 17, 0x57);
    a.starPointerAddress = Offset(a.partyPointerAddress, -0xC);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Scan 2 from match 7 of signature 1 and the naming of the tables it finds.
void NameDataTables(GameAttachment& a, ProcessMemory& memory, const std::vector<Address>& m1) {
    if (m1.size() < 7) {
        return;  // no start for the scan: the tables stay unnamed
    }
    const ProcessId p = a.processId;
    const std::vector<Address> n = ScanAll(memory, p, kSignature2, m1[6], kSignature2Occurrences);
    // Failed reads are stored as well, so that an index here stays the match number minus one; the
    // tables[3] test after the loop relies on that.
    std::vector<std::int64_t> tables;
    for (const Address match : n) {
        tables.push_back(AsAddress(ReadInt32(memory, p, match + 0x24)));
    }
    for (const std::int64_t table : tables) {
        if (!Resolved(table)) {
            continue;
        }
        // The equipment table is recognised by text at 0x10, the others by text at 0x14, so this
        // test comes first and ends the round on a hit.
        if (Contains(ReadTerminatedText(memory, p, At(table, 0x10)), "equipment")) {
            a.equipmentTable = table;
            continue;
        }
        const std::string name = ReadTerminatedText(memory, p, At(table, 0x14));
        // The first fitting word decides, and a later table with the same word replaces an earlier
        // one.
        if (Contains(name, "skill")) {
            a.skillTable = table;
        } else if (Contains(name, "grow")) {
            a.growthTable = table;
        } else if (Contains(name, "cookLv")) {
            a.cookingLevelTable = table;
        } else if (Contains(name, "lvUp")) {
            bool matched = false;
            for (int k = 1; k <= 4 && !matched; ++k) {
                // The digit picks the slot: "lvUp103" goes to index 2. The name with 107 breaks
                // the sequence and takes index 4.
                if (Contains(name, "lvUp10" + std::to_string(k))) {
                    a.levelUpTables[k - 1] = table;
                    matched = true;
                }
            }
            if (!matched && Contains(name, "lvUp107")) {
                a.levelUpTables[4] = table;
            }
        }
    }
    // Level-up table 5 lies right before table 4 in the game's allocation.
    if (tables.size() >= 4 && Resolved(tables[3]) &&
        Contains(ReadTerminatedText(memory, p, At(tables[3], -0xCC)), "lvUp107")) {
        // The two offsets belong together: a table starting 0xE0 before table 4 has its name at
        // -0xE0 + 0x14 = -0xCC, the place just tested. This overrides whatever the loop stored at
        // index 4.
        a.levelUpTables[4] = AsAddress(At(tables[3], -0xE0));
    }
}

void ShowStatus(GameAttachment& a, const AttachHooks& hooks, std::string text) {
    // The text is stored even without a hook, so the status can also be read from the attachment.
    a.status = std::move(text);
    if (hooks.showStatus) {
        hooks.showStatus(a.status);
    }
}

}  // namespace

GameAttachment ResolveAttachment(ProcessId processId, ProcessMemory& memory,
                                 const std::function<void(int done)>& progress) {
    int done = 0;
    // With the game module found, eight steps are reported; without it three, as the scans are
    // skipped; and none when the process cannot be named. A progress display must not count on
    // reaching eight.
    const auto step = [&] {
        if (progress) {
            progress(++done);
        }
    };
    GameAttachment a;
    a.processId = processId;
    a.attachMarker = processId > 0 ? ProcessExeName(memory, processId) : std::string();
    // The marker doubles as the attached flag for the rest of the code, so returning with it empty
    // is how failure is reported.
    if (a.attachMarker.empty()) {
        // The process cannot be named (gone, or not readable): not attached.
        a.processId = 0;
        return a;
    }
    const ProcessId p = a.processId;
    const std::optional<ModuleInfo> module = memory.FindModule(p, "TRGame.vPlugin");
    a.gameModuleBase = AsAddress(module ? std::int64_t{module->base} : -1);
    // The scans and probes below read the module from one copy of it.
    ModuleCopyMemory game(memory, p, module.value_or(ModuleInfo{}));
    step();
    const std::int64_t b = a.gameModuleBase;
    std::vector<Address> m1;
    if (Resolved(b)) {
        a.versionTextAddress = ProbedScan(game, p, b, kVersionSignature, 13, 0xECEDA, 0x465300);
        step();
        m1 = ScanAll(game, p, kSignature1, static_cast<Address>(b), kSignature1Occurrences);
        step();
    } else {
        a.versionTextAddress = kUnresolved;
    }
    // Both calls also run without a module: the match list is then empty, which leaves the static
    // pointers unresolved and the tables unnamed.
    ResolveStaticPointers(a, game, m1);
    NameDataTables(a, game, m1);
    step();
    if (Resolved(b)) {
        a.growthTimeConstantAddress =
            ProbedScan(game, p, b, kGrowthSignature, 0x45, 0x1140E5, 0x462190);
        step();
        a.scan4Result = ProbedScan(game, p, b, kScan4Signature, 0x21, 0x17D2A2, 0x2F2ED4);
        step();
        a.walkFrequencyAddress = ProbedScan(game, p, b, kWalkSignature, -4, 0x23AD38, 0x2EDBA8);
        step();
    } else {
        a.growthTimeConstantAddress = a.scan4Result = a.walkFrequencyAddress = kUnresolved;
    }
    // Only these two constants are made writable; the scan 4 result and the version text are left
    // as they are.
    for (const std::int64_t constant : {a.growthTimeConstantAddress, a.walkFrequencyAddress}) {
        if (Resolved(constant)) {
            MakeWritable(game, p, static_cast<Address>(constant));
        }
    }
    // Without fmodex.dll there is no ScratchArea: nothing may be laid out at -1 + 0x101A00.
    const std::int64_t fmodex = AsAddress(ModuleBase(game, "fmodex.dll", p));
    a.scratch =
        Resolved(fmodex) ? LayOutScratchArea(At(fmodex, kScratchAreaModuleOffset)) : ScratchArea{};

    a.versionText = Resolved(a.versionTextAddress)
                        ? ReadTerminatedText(game, p, static_cast<Address>(a.versionTextAddress))
                        : std::string();
    step();
    return a;
}

void CompleteAttach(GameAttachment& a, GameAttachment resolved, double seconds,
                    const AttachSettings& settings, const AttachHooks& hooks) {
    // The resolved object started blank, so the window handle and the status shown so far are
    // carried over before it replaces the live one.
    resolved.windowHandle = a.windowHandle;
    resolved.status = a.status;
    if (resolved.attachMarker.empty()) {
        // The marker stays empty, so a later tick that still sees the window tries again.
        a = std::move(resolved);
        return;
    }
    // The party lists are read as the attach has always read them: with the static pointer
    // addresses set and nothing resolved after them yet (data tables, constants, ScratchArea).
    a = resolved;
    a.equipmentTable = a.skillTable = a.growthTable = a.cookingLevelTable = 0;
    a.levelUpTables = {};
    a.growthTimeConstantAddress = a.scan4Result = a.walkFrequencyAddress = 0;
    a.scratch = ScratchArea{};
    a.versionText.clear();
    // The hook sees the reduced copy; the full result goes in only after it returns.
    if (hooks.refreshPartyLists) {
        hooks.refreshPartyLists(a);
    }
    a = std::move(resolved);
    // The version text must match exactly. Any other text, even an empty one, brings the notice
    // and the warning status, but the attachment stays in place.
    if (a.versionText == kSupportedGameVersion) {
        ShowStatus(a, hooks, AttachedStatusText());
        return;
    }
    if (settings.prompt != nullptr) {
        std::string notice = VersionMismatchNoticeText(a.versionText, seconds);
        MemoryEditorNotice(*settings.prompt, settings.promptsOn, settings.script, notice);
    }
    ShowStatus(a, hooks, VersionWarningStatusText());
}

void AttachToProcess(GameAttachment& a, ProcessId processId, ProcessMemory& memory,
                     const AttachSettings& settings, const AttachHooks& hooks) {
    ShowStatus(a, hooks, AttachingStatusText());
    // A steady clock is not moved by changes to the system time. The span covers resolving alone
    // and is passed on for the version notice.
    const auto started = std::chrono::steady_clock::now();
    GameAttachment resolved = ResolveAttachment(processId, memory);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    CompleteAttach(a, std::move(resolved), seconds, settings, hooks);
}

void Detach(GameAttachment& a, const AttachHooks& hooks) {
    // The handle outlives the reset because SearchGame has just stored the latest search result in
    // it. Feature caches are dropped last, when the attachment is already blank.
    const std::int32_t window = a.windowHandle;
    a = GameAttachment{};
    a.windowHandle = window;
    ShowStatus(a, hooks, NotRunningStatusText());
    if (hooks.dropFeatureCaches) {
        hooks.dropFeatureCaches();
    }
}

GameSearch SearchGame(GameAttachment& a, ProcessWindowProvider& system, const AttachHooks& hooks) {
    std::int32_t window = FindGameWindow(system, kGame2Window);
    // The executable name is tried only when no window has the expected class and title, so a game
    // window with another title can still be found.
    if (window == -1) {
        window = FindGameWindow(system, kGame2Process);
    }
    a.windowHandle = window;
    GameSearch found;
    if (window > 0) {
        if (a.attachMarker.empty()) {
            const std::int64_t owner = WindowProcessId(system, static_cast<WindowHandle>(window));
            // An owner that is missing or does not fit a positive 32-bit id becomes 0, which
            // ResolveAttachment treats as not attached. For example, the -1 of WindowProcessId
            // fails owner > 0.
            found.attach = owner > 0 && owner <= INT32_MAX ? static_cast<ProcessId>(owner) : 0;
        } else if (hooks.whileRunning) {
            hooks.whileRunning(a);
        }
    } else if (!a.attachMarker.empty()) {
        // The window is gone while the marker is still set, so this runs once per loss: Detach
        // clears the marker and the next search skips this branch.
        Detach(a, hooks);
        found.event = AttachTickEvent::Detached;
    }
    return found;
}

AttachTickEvent AttachTick(GameAttachment& a, ProcessWindowProvider& system, ProcessMemory& memory,
                           const AttachSettings& settings, const AttachHooks& hooks) {
    // This is read before SearchGame, which can clear the marker through Detach; it records
    // whether the tick began unattached.
    const bool appearing = a.attachMarker.empty();
    const GameSearch found = SearchGame(a, system, hooks);
    if (found.event == AttachTickEvent::Detached || a.windowHandle <= 0 || !appearing) {
        return found.event;
    }
    AttachToProcess(a, found.attach, memory, settings, hooks);
    if (a.attachMarker.empty()) {
        return AttachTickEvent::None;
    }
    // SearchGame skipped this hook because the marker was still empty then, so it is called here
    // to let the features run in the same tick as the attach.
    if (hooks.whileRunning) {
        hooks.whileRunning(a);
    }
    return AttachTickEvent::Attached;
}

}  // namespace tw
