/*
 * Answers process and window queries from lists the caller filled in beforehand, without asking
 * the operating system. Processes, windows and executable paths are three independent stores, so
 * removing a process leaves its windows and path in place. The two list calls return copies and
 * each raises its own counter; the owner and path lookups raise neither.
 */
#include "platform/scripted/scripted_process_window_provider.hpp"

#include <utility>

namespace tw {

void ScriptedProcessWindowProvider::AddProcess(const ProcessInfo& process) {
    m_processes.push_back(process);
}

void ScriptedProcessWindowProvider::RemoveProcess(std::uint32_t processId) {
    // AddProcess accepts duplicates, so this drops every entry with the id; an unknown id changes
    // nothing.
    std::erase_if(m_processes,
                  [&](const ProcessInfo& process) { return process.processId == processId; });
}

void ScriptedProcessWindowProvider::AddWindow(const WindowInfo& window,
                                              WindowVisibility visibility) {
    m_windows.push_back({window, visibility});
}

void ScriptedProcessWindowProvider::RemoveWindow(WindowHandle window) {
    std::erase_if(m_windows,
                  [&](const ScriptedWindow& scripted) { return scripted.info.handle == window; });
}

void ScriptedProcessWindowProvider::SetExecutablePath(std::uint32_t processId, std::string path) {
    // A second call for the same id replaces the path, and the id needs no entry in m_processes.
    m_executablePaths[processId] = std::move(path);
}

std::vector<ProcessInfo> ScriptedProcessWindowProvider::ListProcesses() {
    ++m_processListings;
    return m_processes;
}

std::vector<WindowInfo> ScriptedProcessWindowProvider::ListVisibleWindows() {
    ++m_windowListings;
    std::vector<WindowInfo> visible;
    for (const ScriptedWindow& scripted : m_windows) {
        if (scripted.visibility == WindowVisibility::Visible) {
            visible.push_back(scripted.info);
        }
    }
    return visible;
}

std::uint32_t ScriptedProcessWindowProvider::WindowOwner(WindowHandle window) {
    for (const ScriptedWindow& scripted : m_windows) {
        // With duplicate handles the window added first decides the owner.
        if (scripted.info.handle == window) {
            return scripted.info.processId;
        }
    }
    return 0;
}

std::string ScriptedProcessWindowProvider::ExecutablePath(std::uint32_t processId) {
    const auto found = m_executablePaths.find(processId);
    return found == m_executablePaths.end() ? std::string() : found->second;
}

}  // namespace tw
