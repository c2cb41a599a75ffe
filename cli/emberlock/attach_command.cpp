// emberlock attach [--pid PID | --image FILE]: attaches as the memory editor does and prints
// the resolved addresses as one JSON object.

#include <charconv>
#include <memory>

#include "cli/emberlock/commands.hpp"
#include "common/file_io.hpp"
#include "common/json_writer.hpp"
#include "common/lookup/game_lookup.hpp"
#include "common/text/codecs.hpp"
#include "memory_editor/core/attach/attach.hpp"
#include "platform/image/image_process_memory.hpp"
#include "platform/image/memory_image_file.hpp"
#include "platform/system_memory.hpp"
#include "platform/system_platform.hpp"

namespace tw::emberlock {

namespace {

constexpr std::string_view kAttachUsage = "usage: emberlock attach [--pid PID | --image FILE]\n";

// The attachment keeps its texts in GBK and JSON needs UTF-8, so the marker, version and status
// are converted. Addresses are written as decimal integers just as they are held, so an unresolved
// one shows as -1. The key names are what readers of the output depend on.
std::string AttachmentJson(const GameAttachment& a) {
    JsonWriter json;
    json.BeginObject();
    json.Key("processId").Int(a.processId);
    json.Key("attachMarker").String(GbkToUtf8(a.attachMarker));
    json.Key("gameModuleBase").Int(a.gameModuleBase);
    json.Key("versionTextAddress").Int(a.versionTextAddress);
    json.Key("versionText").String(GbkToUtf8(a.versionText));
    json.Key("status").String(GbkToUtf8(a.status));
    json.Key("collectionsBlockAddress").Int(a.collectionsBlockAddress);
    json.Key("entryListPointerAddress").Int(a.entryListPointerAddress);
    json.Key("letterListPointerAddress").Int(a.letterListPointerAddress);
    json.Key("mazeRatingMapPointerAddress").Int(a.mazeRatingMapPointerAddress);
    json.Key("achievementPointerAddress").Int(a.achievementPointerAddress);
    json.Key("mirrorFlowerListPointerAddress").Int(a.mirrorFlowerListPointerAddress);
    json.Key("cookingPointerAddress").Int(a.cookingPointerAddress);
    json.Key("compendiumPointerAddress").Int(a.compendiumPointerAddress);
    json.Key("scenePointerAddress").Int(a.scenePointerAddress);
    json.Key("battlePointerAddress").Int(a.battlePointerAddress);
    json.Key("clockPointerAddress").Int(a.clockPointerAddress);
    json.Key("homePointerAddress").Int(a.homePointerAddress);
    json.Key("flightCounterAddress").Int(a.flightCounterAddress);
    json.Key("partyPointerAddress").Int(a.partyPointerAddress);
    json.Key("starPointerAddress").Int(a.starPointerAddress);
    json.Key("equipmentTable").Int(a.equipmentTable);
    json.Key("skillTable").Int(a.skillTable);
    json.Key("growthTable").Int(a.growthTable);
    json.Key("cookingLevelTable").Int(a.cookingLevelTable);
    json.Key("levelUpTables").BeginArray();
    // The array follows the container's order and length, so a reader tells the tables apart by
    // position alone.
    for (const std::int64_t table : a.levelUpTables) {
        json.Int(table);
    }
    json.EndArray();
    json.Key("growthTimeConstantAddress").Int(a.growthTimeConstantAddress);
    json.Key("scan4Result").Int(a.scan4Result);
    json.Key("walkFrequencyAddress").Int(a.walkFrequencyAddress);
    // Only the start of the scratch area goes under this key; the regions belonging to it follow
    // as an array of their own.
    json.Key("scratchArea").Int(a.scratch.start);
    json.Key("equipmentRegions").BeginArray();
    for (const std::int64_t region : a.scratch.equipmentRegions) {
        json.Int(region);
    }
    json.EndArray();
    json.EndObject();
    return json.Text();
}

// Explains why a live process could not be attached; the exit code.
int CannotRead(ProcessId process, std::ostream& err) {
    // Probes again instead of taking a reason from the caller, so it serves both a refused probe
    // and an attachment that failed later. Granted here means that access is allowed but attaching
    // still did not work. The exit code is the same in all three cases.
    switch (ProbeMemoryAccess(process)) {
        case MemoryAccess::NoProcess:
            err << "emberlock: there is no process " << process << "\n";
            break;
        case MemoryAccess::Refused:
            err << "emberlock: the system refuses to let this program read process " << process
                << ".\n"
                << MemoryAccessAdvice();
            break;
        case MemoryAccess::Granted:
            err << "emberlock: process " << process << " could not be read\n";
            break;
    }
    return kExitCannotRead;
}

// The callers get here only after a successful attachment and send their messages to err, so out
// holds either one complete JSON line or nothing.
int Print(const GameAttachment& a, std::ostream& out) {
    out << AttachmentJson(a) << '\n';
    return kExitOk;
}

int AttachImage(std::string_view file, std::ostream& out, std::ostream& err) {
    // A file that is no readable regular file (a device, a FIFO) is refused before any read.
    const Result<std::string> bytes = ReadWholeFile(std::filesystem::path(file), kImageFileLimit);
    // A file that cannot be read ends with the usage code, while one that is read but does not
    // decode ends with the failure code below, so scripts can tell the two apart.
    if (!bytes) {
        err << "emberlock: " << bytes.error() << ".\n";
        return kExitUsage;
    }
    std::string error;
    std::optional<MemoryImage> image = DecodeMemoryImage(*bytes, &error);
    if (!image) {
        err << "emberlock: cannot load " << file << ": " << error << "\n";
        return kExitFailed;
    }
    // The id has to be copied before the next line moves the image into the memory object.
    const auto process = static_cast<ProcessId>(image->processId);
    ImageProcessMemory memory(std::move(*image));
    GameAttachment a;
    // The same attach routine as for a live process, given memory that answers from the image. Its
    // outcome is read from the attachment itself through IsAttached.
    AttachToProcess(a, process, memory, {}, {});
    if (!a.IsAttached()) {
        err << "emberlock: the image's process " << process << " has no executable name\n";
        return kExitCannotRead;
    }
    return Print(a, out);
}

int AttachProcess(ProcessId process, std::ostream& out, std::ostream& err) {
    // Probing first means that a missing process or a refusal is explained before any attaching is
    // tried.
    if (ProbeMemoryAccess(process) != MemoryAccess::Granted) {
        return CannotRead(process, err);
    }
    std::unique_ptr<ProcessMemory> memory = MakeSystemProcessMemory();
    GameAttachment a;
    AttachToProcess(a, process, *memory, {}, {});
    // Attaching can still fail after a granted probe, for example when the process ends in
    // between; the new probe in CannotRead then reports that it is gone.
    if (!a.IsAttached()) {
        return CannotRead(process, err);
    }
    return Print(a, out);
}

int AttachRunningGame(std::ostream& out, std::ostream& err) {
    std::unique_ptr<ProcessWindowProvider> system = MakeSystemProcessWindowProvider();
    std::unique_ptr<ProcessMemory> memory = MakeSystemProcessMemory();
    GameAttachment a;
    AttachTick(a, *system, *memory, {}, {});
    // Without a window there is no process to probe, so this case has its own message and exit
    // code and must be ruled out before the owner is looked up.
    if (a.windowHandle <= 0) {
        err << "emberlock: 古剑奇谭贰 is not running (no window of class VVideoClass titled "
               "GuJian2_RPG, none of GuJian2.exe)\n";
        return kExitNotRunning;
    }
    // Reading may be refused while the process is still listed and named (Linux ptrace rules):
    // then every address would be -1, so the user learns how to grant access instead.
    const std::int64_t owner = WindowProcessId(*system, static_cast<WindowHandle>(a.windowHandle));
    const auto process = static_cast<ProcessId>(owner);
    if (!a.IsAttached() || ProbeMemoryAccess(process) != MemoryAccess::Granted) {
        return CannotRead(process, err);
    }
    return Print(a, out);
}

}  // namespace

int RunAttach(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    // No arguments means looking for the running game. Otherwise exactly one option with its value
    // is accepted, so --pid and --image cannot be combined.
    if (arguments.empty()) {
        return AttachRunningGame(out, err);
    }
    if (arguments.size() == 2 && arguments[0] == "--image") {
        return AttachImage(arguments[1], out, err);
    }
    if (arguments.size() == 2 && arguments[0] == "--pid") {
        ProcessId process = 0;
        const std::string_view text = arguments[1];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), process);
        // The number must use up the whole text: "12x" parses as 12 but stops at the x and is
        // refused. Empty text and numbers too large for the type come back as errors, and 0 is
        // ruled out by the last test.
        if (error == std::errc() && end == text.data() + text.size() && process > 0) {
            return AttachProcess(process, out, err);
        }
        err << "emberlock: not a process id: " << text << "\n";
    }
    // A bad process id also falls through to here, so it prints its own message and then the usage
    // line.
    err << kAttachUsage;
    return kExitUsage;
}

}  // namespace tw::emberlock
