// ashgrove: inspects and edits game-1 saves and userdata.SAV from the command line.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

#include "cli/ashgrove/commands.hpp"
#include "platform/system_platform.hpp"

namespace {

// Printed through data(), which works because the view covers a whole literal with its ending
// zero.
constexpr std::string_view kUsage =
    "usage: ashgrove --version\n"
    "       ashgrove info FILE\n"
    "       ashgrove dump FILE\n"
    "       ashgrove apply FILE EDITS.json [-o OUT] [--no-backup] [--force]\n"
    "Inspects and edits saves of 古剑奇谭 (game version 1.71) and its userdata.SAV.\n"
    "  info FILE   prints the file's size, tag, kind, section offsets and warnings as JSON\n"
    "  dump FILE   prints info and every section as JSON (userdata.SAV: its achievements)\n"
    "  apply FILE EDITS.json   checks and applies the values of EDITS (shaped like dump),\n"
    "              makes a backup and writes the file (or OUT); prints what it did as JSON\n"
    "    --no-backup  writes without a backup\n"
    "    --force      writes a file whose read gave warnings (it may be damaged)\n"
    "Exit status: 0 on success; 2 when a file cannot be read (missing, not a regular file,\n"
    "too large, edits that are not JSON) or the command is unknown; 3 when apply or dump\n"
    "refuses (wrong tag, an edit that cannot be made, a damaged file without --force, no\n"
    "backup, a failed write, userdata.SAV while game 1 runs).\n";

// Status 3 is not among these: main passes on whatever the commands return.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 2;

// Argument `index` as a path: Windows passes narrow arguments in the ANSI code page, so the
// wide command line is used there; elsewhere arguments are UTF-8.
std::filesystem::path PathArgument(char* argv[], int index) {
#ifdef _WIN32
    int count = 0;
    // Splits the process's own command line, so the program's name is at 0 and the index counts as
    // it does in argv.
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        // The path copies its characters before LocalFree releases the block that holds the list;
        // an index beyond the list gives an empty path.
        std::filesystem::path path =
            index < count ? std::filesystem::path(wide[index]) : std::filesystem::path();
        LocalFree(wide);
        return path;
    }
#endif
    // The char8_t type tells the path that the bytes are UTF-8. On Windows this is reached only
    // when the command line could not be split.
    return std::filesystem::path(reinterpret_cast<const char8_t*>(argv[index]));
}

// FILE EDITS.json [-o OUT] [--no-backup] [--force], or nothing when the arguments do not fit.
std::optional<ashgrove::ApplyOptions> ApplyArguments(int argc, char* argv[]) {
    ashgrove::ApplyOptions options;
    // The caller has checked that argc is at least 4, so both arguments exist.
    options.file = PathArgument(argv, 2);
    options.edits = PathArgument(argv, 3);
    for (int i = 4; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--no-backup") {
            options.backup = false;
        } else if (argument == "--force") {
            options.force = true;
        } else if (argument == "-o" && i + 1 < argc && !options.output) {
            // Steps past the value, so whatever follows -o is taken as the path, even --force. A
            // second -o, or one with nothing after it, fails the condition above and the arguments
            // are refused.
            options.output = PathArgument(argv, ++i);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Empty when no command was given, which matches none of the cases and ends at the usage text.
    const std::string_view command = argc >= 2 ? argv[1] : "";
    if (argc == 2 && command == "--version") {
        std::printf("ashgrove 0.1.0\n");
        return kExitOk;
    }
    if (argc == 2 && command == "--help") {
        std::fputs(kUsage.data(), stdout);
        return kExitOk;
    }
    if (argc == 3 && command == "info") {
        return ashgrove::Info(PathArgument(argv, 2));
    }
    if (argc == 3 && command == "dump") {
        return ashgrove::Dump(PathArgument(argv, 2));
    }
    if (argc >= 4 && command == "apply") {
        // Arguments that do not fit leave this block without a return and reach the usage text
        // with status 2.
        if (std::optional<ashgrove::ApplyOptions> options = ApplyArguments(argc, argv)) {
            const std::unique_ptr<tw::ProcessWindowProvider> windows =
                tw::MakeSystemProcessWindowProvider();
            // The options get a plain pointer, so the provider stays owned here and must live
            // until Apply has returned.
            options->windows = windows.get();
            return ashgrove::Apply(*options);
        }
    }
    // Goes to standard error, unlike --help, so a script reading standard output does not take it
    // for a result.
    std::fputs(kUsage.data(), stderr);
    return kExitFailure;
}
