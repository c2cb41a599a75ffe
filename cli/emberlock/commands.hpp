#pragma once
// The commands of emberlock. Each lives in its own file as one Run function; main.cpp lists
// them in its command table.

#include <ostream>
#include <span>
#include <string_view>

namespace tw::emberlock {

// Exit codes shared by the commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // e.g. the output file could not be written
inline constexpr int kExitUsage = 2;
inline constexpr int kExitCannotRead = 3;  // the process cannot be read (gone, or refused)
inline constexpr int kExitNotRunning = 4;  // no running game was found

// A command gets the arguments after its name and writes its results to `out` (JSON), its
// explanations to `err`; it returns the exit code.
using CommandRun = int (*)(std::span<const std::string_view> arguments, std::ostream& out,
                           std::ostream& err);

struct Command {
    std::string_view name;
    std::string_view usage;  // the arguments after the name
    std::string_view summary;
    CommandRun run;
};

// record --pid PID -o FILE [--limit-mib N]
int RunRecord(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

// show [--pid PID | --image FILE] [--catalogs DIR] [--traditional] [--categories]
//      [--builtin-names] GROUP...
inline constexpr std::string_view kShowUsage =
    "usage: emberlock show [--pid PID | --image FILE] [--catalogs DIR] [--traditional]\n"
    "                      [--categories] [--builtin-names] GROUP...\n";
int RunShow(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

// do [--pid PID | --image FILE [--write-image OUT]] [--catalogs DIR] STEPS.json
inline constexpr std::string_view kDoUsage =
    "usage: emberlock do [--pid PID | --image FILE [--write-image OUT]] [--catalogs DIR] "
    "STEPS.json\n";
int RunDo(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

// lock NAME [--target TEXT] [--interval MS] [--pid PID | --image FILE] [--ticks N]
inline constexpr std::string_view kLockUsage =
    "usage: emberlock lock NAME [--target TEXT] [--interval MS] [--pid PID | --image FILE] "
    "[--ticks N]\n";
int RunLock(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

// attach [--pid PID | --image FILE]
int RunAttach(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

// table FILE [--dump K [--fields A,B,C,D,E | --all-text] [--separator S] [-o OUT]]
inline constexpr std::string_view kTableUsage =
    "usage: emberlock table FILE [--dump K [--fields A,B,C,D,E | --all-text] [--separator S]\n"
    "                            [-o OUT]]\n";
int RunTable(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

// catalogs --data-table FILE --table CATALOG=K ... -o DIR
inline constexpr std::string_view kCatalogsUsage =
    "usage: emberlock catalogs --data-table FILE --table CATALOG=K ... -o DIR\n"
    "CATALOG: monster, equipment, skill, achievement, scene or chivalry; K: the table number\n"
    "(1-based, in the order emberlock table lists them).\n";
int RunCatalogs(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace tw::emberlock
