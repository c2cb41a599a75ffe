#pragma once
// Runs a command-line tool of ours as a separate program and collects what it prints.

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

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

// Everything the file holds; empty when it cannot be read.
inline std::string ToolErrors(const std::string& path) {
    std::string text;
    if (FILE* errors = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, errors)) {
            text.append(buffer, n);
        }
        std::fclose(errors);
    }
    return text;
}

#ifdef _WIN32

// A path as one word of cmd.exe (Windows paths cannot hold quotes).
inline std::string Quoted(const std::filesystem::path& path) {
    return "\"" + std::filesystem::path(path).make_preferred().string() + "\"";
}

// Runs `program arguments` through cmd.exe; `arguments` are words already quoted. A `prefix`
// (POSIX shell limits and signal dispositions) has no meaning here and must be empty.
inline ToolRun RunTool(const std::string& program, const std::string& arguments,
                       const std::string& prefix = "") {
    if (!prefix.empty()) {
        return {};
    }
    char errorsName[MAX_PATH] = {};
    if (GetTempFileNameA(std::filesystem::temp_directory_path().string().c_str(), "twe", 0,
                         errorsName) == 0) {
        return {};
    }
    const std::filesystem::path errorsPath = errorsName;
    // cmd.exe /c drops the first and the last quote of the line: one more pair keeps ours.
    const std::string command =
        "\"" + Quoted(program) + " " + arguments + " 2>" + Quoted(errorsPath) + "\"";
    ToolRun run;
    // Text mode: the tool's CR LF line ends read as the line feeds the tests expect.
    FILE* pipe = _popen(command.c_str(), "rt");
    if (pipe) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
            run.output.append(buffer, n);
        }
        run.exitCode = _pclose(pipe);
    }
    run.errors = ToolErrors(errorsPath.string());
    std::filesystem::remove(errorsPath);
    return run;
}

#else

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
    run.errors = ToolErrors(errorsPath);
    std::remove(errorsPath);
    return run;
}

#endif

}  // namespace tw::test
