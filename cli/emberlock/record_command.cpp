// emberlock record --pid PID -o FILE [--limit-mib N]: writes a memory image of a live process
// (its modules, its visible windows and its readable regions up to the limit), so a game
// state can be shared for a bug report and replayed by the tests.

#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cli/emberlock/commands.hpp"
#include "cli/emberlock/record_image.hpp"
#include "cli/emberlock/whole_number.hpp"
#include "common/json_writer.hpp"
#include "platform/image/memory_image_file.hpp"
#include "platform/system_memory.hpp"
#include "platform/system_platform.hpp"

namespace tw::emberlock {

namespace {

constexpr std::string_view kRecordUsage =
    "usage: emberlock record --pid PID -o FILE [--limit-mib N]\n"
    "Writes a memory image (.gj2img) of the running process: its modules, its windows and its\n"
    "readable memory below 4 GiB, at most N MiB of it (default 512).\n";

// The process and output defaults are placeholders that ParseArguments never returns; only the
// limit may keep its default.
struct RecordArguments {
    ProcessId process = 0;
    std::filesystem::path output;
    std::uint64_t limit = kDefaultRecordLimit;
};

// Accepts only pairs of a name and a value, in any order, and lets a later pair replace an earlier
// one. Every fault gives an empty result without a reason, and RunRecord answers with the usage
// text.
std::optional<RecordArguments> ParseArguments(std::span<const std::string_view> arguments) {
    RecordArguments parsed;
    bool havePid = false;
    bool haveOutput = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view name = arguments[index];
        // A name in last place has no value, so an odd number of arguments is always refused.
        if (index + 1 >= arguments.size()) {
            return std::nullopt;
        }
        const std::string_view value = arguments[++index];
        if (name == "--pid") {
            const std::optional<ProcessId> process = WholeNumber<ProcessId>(value);
            if (!process || *process <= 0) {
                return std::nullopt;
            }
            parsed.process = *process;
            havePid = true;
        } else if (name == "-o") {
            parsed.output = std::filesystem::path(std::string(value));
            // An empty path counts as no output, and the last -o decides: a later empty one
            // cancels an earlier good one.
            haveOutput = !value.empty();
        } else if (name == "--limit-mib") {
            const std::optional<std::uint32_t> mebibytes = WholeNumber<std::uint32_t>(value);
            if (!mebibytes) {
                return std::nullopt;
            }
            // Mebibytes become bytes, so 512 gives 536870912. The value is widened to 64 bits
            // before the shift because 4096 MiB and more would not fit in 32.
            parsed.limit = std::uint64_t{*mebibytes} << 20;
        } else {
            return std::nullopt;
        }
    }
    if (!havePid || !haveOutput) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

// Probes the process, records it into memory, probes again and only then writes the file, so a
// failed recording leaves no image. Standard output gets nothing but the closing JSON summary;
// remarks and errors go to err.
int RunRecord(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    const std::optional<RecordArguments> parsed = ParseArguments(arguments);
    if (!parsed) {
        err << kRecordUsage;
        return kExitUsage;
    }
    // Asking first separates a missing process from a refused one, and only the refusal comes with
    // advice on access.
    switch (ProbeMemoryAccess(parsed->process)) {
        case MemoryAccess::Granted:
            break;
        case MemoryAccess::NoProcess:
            err << "emberlock: no process " << parsed->process << " is running\n";
            return kExitCannotRead;
        case MemoryAccess::Refused:
            err << "emberlock: cannot read process " << parsed->process << ".\n"
                << MemoryAccessAdvice();
            return kExitCannotRead;
    }
    const std::unique_ptr<ProcessMemory> memory = MakeSystemProcessMemory();
    const std::unique_ptr<ProcessWindowProvider> windows = MakeSystemProcessWindowProvider();
    const RecordedImage recorded =
        RecordProcessImage(*memory, *windows, parsed->process, ListMemoryRegions(parsed->process),
                           ListModules(parsed->process), parsed->limit);
    // A process that ended during the recording may have been read only in part, so its image is
    // dropped. The test stands before the empty check so that the end of the process is given as
    // the reason, not a lack of readable memory.
    if (ProbeMemoryAccess(parsed->process) == MemoryAccess::NoProcess) {
        err << "emberlock: process " << parsed->process
            << " ended while it was being read; no image was written.\n";
        return kExitCannotRead;
    }
    if (recorded.image.regions.empty()) {
        err << "emberlock: no memory of process " << parsed->process
            << " below 4 GiB could be read\n";
        return kExitCannotRead;
    }
    // This and the next two conditions are remarks, not failures: the image is still saved and the
    // command can still return kExitOk, although the image lacks the memory they count.
    if (recorded.regionsAbove4GiB > 0) {
        err << "emberlock: " << recorded.regionsAbove4GiB
            << " regions above 4 GiB left out (an image holds 32-bit addresses)\n";
    }
    if (recorded.regionsOverLimit > 0) {
        // The shift undoes the one in ParseArguments, so a given --limit-mib is printed back as
        // typed.
        err << "emberlock: " << recorded.regionsOverLimit << " regions left out to stay within "
            << (parsed->limit >> 20) << " MiB\n";
    }
    if (recorded.unreadableBytes > 0) {
        err << "emberlock: " << recorded.unreadableBytes
            << " bytes listed as readable could not be read and are left out\n";
    }
    // The summary follows only a successful save, so its presence on standard output means the
    // file was written.
    if (const Result<void> saved = SaveMemoryImage(parsed->output, recorded.image); !saved) {
        err << "emberlock: " << saved.error() << '\n';
        return kExitFailed;
    }
    // The left-out counts are included even when zero, so a script finds the same keys on each
    // success and can tell a partial image without reading the remarks on err.
    JsonWriter json;
    json.BeginObject()
        .Key("file")
        .String(parsed->output.string())
        .Key("processId")
        .Int(parsed->process)
        .Key("exeName")
        .String(recorded.image.exeName)
        .Key("modules")
        .UInt(recorded.image.modules.size())
        .Key("windows")
        .UInt(recorded.image.windows.size())
        .Key("regions")
        .UInt(recorded.image.regions.size())
        .Key("bytes")
        .UInt(recorded.bytes)
        .Key("regionsAbove4GiB")
        .UInt(recorded.regionsAbove4GiB)
        .Key("regionsOverLimit")
        .UInt(recorded.regionsOverLimit)
        .Key("unreadableBytes")
        .UInt(recorded.unreadableBytes)
        .EndObject();
    out << json.Text() << '\n';
    return kExitOk;
}

}  // namespace tw::emberlock
