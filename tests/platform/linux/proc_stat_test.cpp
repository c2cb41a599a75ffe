// Reading /proc/PID/stat and /proc/PID/cmdline texts.

#include "platform/linux/proc_stat.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace tw {
namespace {

using namespace std::string_literals;

struct StatCase {
    const char* text;
    std::uint32_t processId;
    const char* command;
    char state;
    std::uint32_t parentProcessId;
};

// Shows the stat text in failure messages, so the failing case can be recognised.
void PrintTo(const StatCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ProcStatTest : public ::testing::TestWithParam<StatCase> {};

// The parser needs only the id, the name, the state and the parent id, so a text may end right
// after the parent id, as "7 (GuJian2.exe) Z 6" does.
TEST_P(ProcStatTest, ReadsTheFieldsAroundTheName) {
    const std::optional<ProcStat> stat = ParseProcStat(GetParam().text);

    ASSERT_TRUE(stat.has_value());
    EXPECT_EQ(stat->processId, GetParam().processId);
    EXPECT_EQ(stat->command, GetParam().command);
    EXPECT_EQ(stat->state, GetParam().state);
    EXPECT_EQ(stat->parentProcessId, GetParam().parentProcessId);
}

// In the evil case the name runs from the first "(" to the last ")", giving "evil) S 5 ", so the
// state is D and the parent 7. Stopping at the first ")" would give S and 5. Parent id 0 is valid,
// and so is an empty name.
INSTANTIATE_TEST_SUITE_P(
    Names, ProcStatTest,
    ::testing::Values(StatCase{"1234 (bash) S 1000 1234 1234 34816 0 4194304\n", 1234, "bash", 'S',
                               1000},
                      StatCase{"88 (Web Content) R 10 88 1 0 -1", 88, "Web Content", 'R', 10},
                      StatCase{"99 (x (y)) S 1 99", 99, "x (y)", 'S', 1},
                      // A name can imitate the fields after it; only the last ")" ends it.
                      StatCase{"42 (evil) S 5 ) D 7 42 0", 42, "evil) S 5 ", 'D', 7},
                      StatCase{"100 () S 1 100", 100, "", 'S', 1},
                      StatCase{"2 (kthreadd) S 0 0 0", 2, "kthreadd", 'S', 0},
                      StatCase{"7 (GuJian2.exe) Z 6", 7, "GuJian2.exe", 'Z', 6}));

class MalformedProcStatTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedProcStatTest, IsRejected) {
    EXPECT_FALSE(ParseProcStat(GetParam()).has_value());
}

// Covers a missing bracket, state or parent id, ids that are not plain digits, and a missing space
// after the name. 99999999999 is above 4294967295, the largest 32-bit id, and must be refused, not
// wrapped to another process's id.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedProcStatTest,
                         ::testing::Values("", "garbage", "12 (bash", "12 (bash) S", "12 (bash) S ",
                                           "x (bash) S 1", "12 (bash) S abc", "12 (bash) S -1",
                                           "12 (bash)S 1", "99999999999 (bash) S 1"));

// The letter case counts: X and x both mean dead, while T and t are stopped processes that still
// exist.
TEST(FinishedProcessTest, ZombiesAndDeadProcessesAreFinished) {
    for (const char state : {'Z', 'X', 'x'}) {
        EXPECT_TRUE(IsFinishedProcess(state)) << state;
    }
    for (const char state : {'R', 'S', 'D', 'T', 't', 'I'}) {
        EXPECT_FALSE(IsFinishedProcess(state)) << state;
    }
}

// The texts are std::string because a command line holds NUL bytes between its arguments; a plain
// char pointer would lose all after the first.
struct NameCase {
    const char* description;
    std::string command;
    std::string cmdline;
    std::string expected;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.description;
}

class ExecutableNameTest : public ::testing::TestWithParam<NameCase> {};

// The name from stat wins unless it may have been cut, which means it is 15 bytes long. Then the
// last path part of argv[0] replaces it, provided that part starts with the cut name.
TEST_P(ExecutableNameTest, UsesArgvZeroOnlyToCompleteACutName) {
    EXPECT_EQ(ExecutableName(GetParam().command, GetParam().cmdline), GetParam().expected);
}

// Both slashes separate folders, since Wine programs carry Windows paths. A rewritten argv[0] such
// as /usr/bin/python3 does not start with ExampleLauncher, so the cut name stays. The name bash is
// a prefix of bash-static, but at 4 bytes it was never cut, so it stays too.
INSTANTIATE_TEST_SUITE_P(
    Names, ExecutableNameTest,
    ::testing::Values(
        NameCase{"wine game, name not cut", "GuJian2.exe",
                 "C:\\Games\\GuJian2\\Bin\\GuJian2.exe\0"s, "GuJian2.exe"},
        NameCase{"wine program, name cut", "ExampleLauncher",
                 "C:\\Tools\\ExampleLauncher.exe\0-window\0"s, "ExampleLauncher.exe"},
        NameCase{"mixed separators", "ExampleLauncher",
                 "Z:/home/player/Tools\\ExampleLauncher.exe\0"s, "ExampleLauncher.exe"},
        NameCase{"linux program, name cut", "gnome-terminal-",
                 "/usr/libexec/gnome-terminal-server\0"s, "gnome-terminal-server"},
        NameCase{"argv[0] without folder", "gnome-terminal-", "gnome-terminal-server\0"s,
                 "gnome-terminal-server"},
        NameCase{"rewritten argv[0]", "ExampleLauncher", "/usr/bin/python3\0launcher.py\0"s,
                 "ExampleLauncher"},
        NameCase{"no command line", "kworker/0:1H-kb", "", "kworker/0:1H-kb"},
        NameCase{"short name keeps priority", "bash", "/usr/bin/bash-static\0"s, "bash"},
        NameCase{"argv[0] ends in a separator", "ExampleLauncher", "C:\\Games\\\0"s,
                 "ExampleLauncher"}),
    [](const ::testing::TestParamInfo<NameCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so "no command
        // line" becomes "no_command_line". Descriptions must still differ after this, because
        // duplicate names are refused.
        std::string name = info.param.description;
        for (char& c : name) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

}  // namespace
}  // namespace tw
