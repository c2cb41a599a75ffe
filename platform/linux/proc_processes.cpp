/*
 * Builds a process list from the numeric folder names under a proc root and the stat file in each
 * of those folders. The ids are collected and sorted first and the processes read afterwards, so
 * one that ends in between is skipped without ending the listing.
 */
#include "platform/linux/proc_processes.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include "common/file_io.hpp"
#include "common/text/codecs.hpp"
#include "platform/linux/proc_stat.hpp"

namespace tw {

namespace {

// The whole name must be a number that fits and is not 0: "1234" is accepted, while "self", "12ab"
// and "0" are not.
std::optional<std::uint32_t> ProcessIdOfEntry(const std::filesystem::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    std::uint32_t processId = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), processId);
    if (error != std::errc() || end != name.data() + name.size() || processId == 0) {
        return std::nullopt;
    }
    return processId;
}

std::vector<std::uint32_t> ProcessIds(const std::filesystem::path& procRoot) {
    std::vector<std::uint32_t> processIds;
    // With an error code the iterator reports trouble without throwing; the loop then stops and
    // keeps the ids found so far.
    std::error_code error;
    std::filesystem::directory_iterator entries(procRoot, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (const std::optional<std::uint32_t> processId = ProcessIdOfEntry(*entries)) {
            processIds.push_back(*processId);
        }
    }
    // Directory order is not guaranteed to be numeric; sorting the numbers puts 9 before 10.
    std::ranges::sort(processIds);
    return processIds;
}

std::optional<ProcessInfo> ReadProcess(const std::filesystem::path& processFolder) {
    const Result<std::string> statText = ReadWholeFile(processFolder / "stat", kMiB);
    if (!statText) {
        return std::nullopt;
    }
    const std::optional<ProcStat> stat = ParseProcStat(*statText);
    if (!stat || stat->processId == 0 || IsFinishedProcess(stat->state)) {
        return std::nullopt;
    }
    std::string cmdline;
    // Only a name that fills the limit can have been cut, so the second file is read just for
    // those. If that read fails, the empty text makes ExecutableName fall back to the kernel's
    // name.
    if (stat->command.size() == kCommandLimit) {
        cmdline = ReadWholeFile(processFolder / "cmdline", kMiB).value_or("");
    }
    return ProcessInfo{stat->parentProcessId, stat->processId,
                       Utf8ToGbk(ExecutableName(stat->command, cmdline))};
}

}  // namespace

std::vector<ProcessInfo> ListProcProcesses(const std::filesystem::path& procRoot) {
    std::vector<ProcessInfo> processes;
    for (const std::uint32_t processId : ProcessIds(procRoot)) {
        if (std::optional<ProcessInfo> process =
                ReadProcess(procRoot / std::to_string(processId))) {
            processes.push_back(std::move(*process));
        }
    }
    return processes;
}

std::string ProcExecutablePath(std::uint32_t processId, const std::filesystem::path& procRoot) {
    std::error_code error;
    const std::filesystem::path target =
        std::filesystem::read_symlink(procRoot / std::to_string(processId) / "exe", error);
    return error ? std::string() : target.string();
}

}  // namespace tw
