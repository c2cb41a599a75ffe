#pragma once
// Runs one emberlock command in this process and keeps what it printed.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/emberlock/commands.hpp"

namespace tw::test {

struct CommandResult {
    int exitCode = 0;
    std::string out;
    std::string err;
};

inline CommandResult RunEmberlock(emberlock::CommandRun run,
                                  const std::vector<std::string>& arguments) {
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::ostringstream out;
    std::ostringstream err;
    const int code = run(views, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace tw::test
