#pragma once
// Runs a command-line tool of ours as a separate program and collects what it prints.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace tw::test {

struct ToolRun {
    int exitCode = -1;
    std::string output;  // standard output; standard error is discarded
};

// A path as one shell word.
inline std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Runs `program arguments` through the shell; `arguments` are shell words already quoted.
inline ToolRun RunTool(const std::string& program, const std::string& arguments) {
    const std::string command = Quoted(program) + " " + arguments + " 2>/dev/null";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        run.output.append(buffer, n);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace tw::test
