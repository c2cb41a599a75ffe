/*
 * Builds the OpenedGame a command works on and attaches its core. OpenGame loads the catalogs,
 * makes the feedback and the memory, constructs the core from those three and applies the
 * settings, all before attaching. It then attaches in one of three ways: to the process recorded
 * in an image, to the given process id, or to the game found by its window. Every failure prints
 * its reason and returns an exit code at once, so a command must not use the core unless it got
 * kExitOk.
 */
#include "cli/emberlock/opened_game.hpp"

#include <filesystem>
#include <ostream>

#include "cli/emberlock/commands.hpp"
#include "common/file_io.hpp"
#include "lookup/game_lookup.hpp"
#include "common/text/codecs.hpp"
#include "platform/image/memory_image_file.hpp"
#include "platform/system_memory.hpp"
#include "platform/system_platform.hpp"

namespace tw::emberlock {

namespace {

// Probes the process again to choose the message. Granted is possible here, because OpenGame also
// calls this when access is allowed but the attach did not succeed. The exit code is the same in
// all cases.
int CannotRead(ProcessId process, std::ostream& err) {
    switch (ProbeMemoryAccess(process)) {
        case MemoryAccess::NoProcess:
            err << "emberlock: there is no process " << process << ".\n";
            break;
        case MemoryAccess::Refused:
            err << "emberlock: the system refuses to let this program read process " << process
                << ".\n"
                << MemoryAccessAdvice();
            break;
        case MemoryAccess::Granted:
            err << "emberlock: process " << process << " could not be read.\n";
            break;
    }
    return kExitCannotRead;
}

int NotTheGame(std::string_view what, std::ostream& err) {
    err << "emberlock: " << what << " is not 古剑奇谭贰: it has no module TRGame.vPlugin.\n";
    return kExitNotRunning;
}

int LoadCatalogs(const GameOptions& options, OpenedGame& game, std::ostream& err) {
    if (!options.catalogs) {
        game.catalogs = LoadGame2Catalogs({});
        return kExitOk;
    }
    const std::filesystem::path folder(*options.catalogs);
    std::error_code error;
    // The error_code form returns false instead of throwing when the path is missing or cannot be
    // examined, so both end in this message.
    if (!std::filesystem::is_directory(folder, error)) {
        err << "emberlock: the catalog folder " << *options.catalogs << " is not a folder.\n";
        return kExitUsage;
    }
    game.catalogs = LoadGame2CatalogsFrom(folder);
    // A rejected catalog file is only reported; the command goes on with the built-in one in its
    // place.
    for (const Game2CatalogSource& source : game.catalogs.Sources()) {
        if (!source.rejectedReason.empty()) {
            err << "emberlock: " << Game2CatalogInfoOf(source.kind).fileName
                << " in the catalog folder is not used (" << source.rejectedReason
                << "); the built-in catalog is.\n";
        }
    }
    return kExitOk;
}

// Fills process, image and memory only once the file is read and decoded, so a failure leaves all
// three as they were. A file that cannot be read gives kExitUsage, one that cannot be decoded
// gives kExitFailed.
int OpenImage(const std::string& file, OpenedGame& game, std::ostream& err) {
    // A file that is no readable regular file (a device, a FIFO) is refused before any read.
    const Result<std::string> bytes = ReadWholeFile(std::filesystem::path(file), kImageFileLimit);
    if (!bytes) {
        err << "emberlock: " << bytes.error() << ".\n";
        return kExitUsage;
    }
    Result<MemoryImage> image = DecodeMemoryImage(*bytes);
    if (!image) {
        err << "emberlock: cannot load " << file << ": " << image.error() << ".\n";
        return kExitFailed;
    }
    game.process = static_cast<ProcessId>(image->processId);
    auto memory = std::make_unique<ImageProcessMemory>(std::move(*image));
    // The typed pointer is taken before ownership moves to game.memory, which knows the object
    // only as a ProcessMemory. It stays valid because moving a unique_ptr does not move the
    // object.
    game.image = memory.get();
    game.memory = std::move(memory);
    return kExitOk;
}

}  // namespace

bool CliFeedback::Notice(std::string_view gbkText) {
    m_err << "emberlock: notice: " << GbkToUtf8(gbkText) << '\n';
    return true;
}

void CliFeedback::Output(std::string_view gbkText) {
    m_err << GbkToUtf8(gbkText) << '\n';
}

bool OpenedGame::ProcessGone() const {
    // The image test comes first because a recorded process id may now belong to an unrelated live
    // process. A refused probe does not count as gone; only NoProcess does.
    return image == nullptr && process > 0 && ProbeMemoryAccess(process) == MemoryAccess::NoProcess;
}

int ProcessEnded(ProcessId process, std::ostream& err) {
    err << "emberlock: process " << process << " ended while it was being read.\n";
    return kExitCannotRead;
}

int OpenGame(const GameOptions& options, OpenedGame& game, std::ostream& err) {
    if (const int code = LoadCatalogs(options, game, err); code != kExitOk) {
        return code;
    }
    game.feedback = std::make_unique<CliFeedback>(err);
    std::unique_ptr<ProcessWindowProvider> system;
    if (options.image) {
        if (const int code = OpenImage(*options.image, game, err); code != kExitOk) {
            return code;
        }
    } else {
        game.memory = MakeSystemProcessMemory();
    }
    // The core is built from the memory, catalogs and feedback, so all three must be in place by
    // now.
    game.core = std::make_unique<MemoryEditorCore>(*game.memory, game.catalogs, *game.feedback);
    MemoryEditorSettings& settings = game.core->settings;
    settings.script = options.traditional ? DisplayScript::Traditional : DisplayScript::Simplified;
    // As in the window, category labels come only with the built-in names.
    settings.categoryLabels = options.categories;
    // --categories alone therefore turns the built-in names on too.
    settings.builtInNames = options.builtinNames || options.categories;
    settings.popups = false;
    MemoryEditorCore& core = *game.core;

    // An image returns from this branch and skips the access probes, which ask about live
    // processes.
    if (options.image) {
        core.AttachToProcess(game.process);
        if (!core.attachment.IsAttached()) {
            err << "emberlock: the image's process " << game.process
                << " has no executable name.\n";
            return kExitCannotRead;
        }
        if (core.attachment.gameModuleBase == kUnresolved) {
            return NotTheGame("the image's process", err);
        }
        return kExitOk;
    }
    if (options.pid) {
        game.process = *options.pid;
        // Probing before the attach lets a missing or refused process be reported as such.
        if (ProbeMemoryAccess(game.process) != MemoryAccess::Granted) {
            return CannotRead(game.process, err);
        }
        core.AttachToProcess(game.process);
    } else {
        system = MakeSystemProcessWindowProvider();
        core.AttachTick(*system);
        if (core.attachment.windowHandle <= 0) {
            err << "emberlock: 古剑奇谭贰 is not running (no window of class VVideoClass titled "
                   "GuJian2_RPG, none of GuJian2.exe).\n";
            return kExitNotRunning;
        }
        const std::int64_t owner =
            WindowProcessId(*system, static_cast<WindowHandle>(core.attachment.windowHandle));
        // An owner outside 1 to INT32_MAX becomes 0, so the narrowing cast cannot wrap round to
        // some other process's id.
        game.process = owner > 0 && owner <= INT32_MAX ? static_cast<ProcessId>(owner) : 0;
        if (ProbeMemoryAccess(game.process) != MemoryAccess::Granted) {
            return CannotRead(game.process, err);
        }
    }
    // The process can end between the probe and this point. This is tested first, since an ended
    // process would otherwise be reported as unreadable or as not the game.
    if (game.ProcessGone()) {
        return ProcessEnded(game.process, err);
    }
    if (!core.attachment.IsAttached()) {
        return CannotRead(game.process, err);
    }
    if (core.attachment.gameModuleBase == kUnresolved) {
        return NotTheGame("process " + std::to_string(game.process), err);
    }
    return kExitOk;
}

}  // namespace tw::emberlock
