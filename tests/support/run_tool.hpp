#pragma once
// Runs a command-line tool of ours as a separate program and collects what it prints.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tw::test {

struct ToolRun {
    int exitCode = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};

// A path as one shell word.
inline std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Runs `program arguments` through the shell; `arguments` are shell words already quoted.
// `prefix` runs before the program in the same shell (limits, signal dispositions).
inline ToolRun RunTool(const std::string& program, const std::string& arguments,
                       const std::string& prefix = "") {
    char errorsPath[] = "/tmp/tw-tool-errors-XXXXXX";
    const int errorsFile = mkstemp(errorsPath);
    if (errorsFile < 0) {
        return {};
    }
    close(errorsFile);
    const std::string command =
        prefix + Quoted(program) + " " + arguments + " 2>" + Quoted(errorsPath);
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
            run.output.append(buffer, n);
        }
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (FILE* errors = std::fopen(errorsPath, "rb")) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, errors)) {
            run.errors.append(buffer, n);
        }
        std::fclose(errors);
    }
    std::remove(errorsPath);
    return run;
}

}  // namespace tw::test
