// emberlock: attaches to 古剑奇谭贰 (a live process or a recorded memory image) and reads or
// writes its values from the command line.

#include <iostream>
#include <string_view>
#include <vector>

#include "cli/emberlock/commands.hpp"

namespace {

using tw::emberlock::Command;

// One line per command; each command's code is in its own file.
constexpr Command kCommands[] = {
    {"attach", "[--pid PID | --image FILE]", "prints the addresses an attach resolves (JSON)",
     tw::emberlock::RunAttach},
    {"show",
     "[--pid PID | --image FILE] [--catalogs DIR] [--traditional] [--categories] "
     "[--builtin-names] GROUP...",
     "prints what the editor's pages show (JSON)", tw::emberlock::RunShow},
    {"do", "[--pid PID | --image FILE [--write-image OUT]] [--catalogs DIR] STEPS.json",
     "runs the editor's commands in order and prints every write (JSON)", tw::emberlock::RunDo},
    {"lock", "NAME [--target TEXT] [--interval MS] [--pid PID | --image FILE] [--ticks N]",
     "holds one lock until interrupted, printing each write (JSON lines)", tw::emberlock::RunLock},
    {"record", "--pid PID -o FILE [--limit-mib N]",
     "writes a memory image (.gj2img) of a running process", tw::emberlock::RunRecord},
    {"table", "FILE [--dump K [--fields A,B,C,D,E | --all-text] [--separator S] [-o OUT]]",
     "lists the tables of the game's data.table (JSON) or dumps one as the table page does",
     tw::emberlock::RunTable},
    {"catalogs", "--data-table FILE --table CATALOG=K ... -o DIR",
     "writes complete catalog files made from the tables of your own data.table",
     tw::emberlock::RunCatalogs},
};

// The stream is a parameter because requested help goes to standard output and a mistaken call
// gets the same text on standard error. The table is walked twice, so all the syntax lines come
// before the summaries.
void PrintUsage(std::ostream& out) {
    out << "usage: emberlock --version\n"
           "       emberlock --help\n";
    for (const Command& command : kCommands) {
        out << "       emberlock " << command.name << ' ' << command.usage << '\n';
    }
    out << "Reads and writes the values of a running 古剑奇谭贰 (version 1.5.0.0).\n";
    for (const Command& command : kCommands) {
        out << "  " << command.name << ": " << command.summary << '\n';
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // The views point into argv, which lives as long as the program, so nothing is copied. The
    // program's own name is skipped.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // This and --help count only when they stand alone; "--help show" is searched as a command
    // name, matches none and ends in the usage error.
    if (arguments.size() == 1 && arguments[0] == "--version") {
        std::cout << "emberlock 0.1.0\n";
        return tw::emberlock::kExitOk;
    }
    if (arguments.size() == 1 && arguments[0] == "--help") {
        PrintUsage(std::cout);
        return tw::emberlock::kExitOk;
    }
    if (!arguments.empty()) {
        for (const Command& command : kCommands) {
            if (arguments[0] == command.name) {
                // The command gets the arguments after its own name and parses them itself: "lock
                // NAME --ticks 3" passes three. What it returns becomes the process's exit code.
                return command.run(std::span(arguments).subspan(1), std::cout, std::cerr);
            }
        }
    }
    // Reached with no arguments or with a first word that names no command.
    PrintUsage(std::cerr);
    return tw::emberlock::kExitUsage;
}
