/*
 * Launches a program with its standard output on a pipe and blocks in the constructor until the
 * first line or the end of the pipe. That line decides Ready(), which callers check before using
 * Pid(), as a failed start leaves the id at 0. The process handles stay open until the destructor
 * ends the child.
 */
#pragma once
// Starts gujian2-demo.exe for a test on Windows, ended (TerminateProcess) when the object goes.

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/process_memory.hpp"

namespace tw::test {

class RunningWindowsDemo {
  public:
    explicit RunningWindowsDemo(const std::string& program, const std::string& arguments = "") {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE readEnd = nullptr;
        HANDLE writeEnd = nullptr;
        if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
            return;
        }
        // The child inherits every inheritable handle, so the read end is taken out and only the
        // write end is passed on.
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::string commandLine = "\"" + program + "\" " + arguments;
        const bool started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                            nullptr, nullptr, &startup, &m_process) != 0;
        // This copy must be closed before reading: while it is open, a child that exits without a
        // line would leave ReadFile waiting forever.
        CloseHandle(writeEnd);
        if (started) {
            // The demo reports once its memory is in place (or ends, closing the pipe).
            std::string line;
            char c = 0;
            DWORD got = 0;
            while (ReadFile(readEnd, &c, 1, &got, nullptr) && got == 1 && c != '\n') {
                line.push_back(c);
            }
            m_ready = line.find("is running") != std::string::npos;
        }
        CloseHandle(readEnd);
    }
    ~RunningWindowsDemo() {
        if (m_process.hProcess != nullptr) {
            TerminateProcess(m_process.hProcess, 0);
            // Termination is asynchronous; waiting keeps the old process out of the next test.
            WaitForSingleObject(m_process.hProcess, 10000);
            CloseHandle(m_process.hProcess);
            CloseHandle(m_process.hThread);
        }
    }
    RunningWindowsDemo(const RunningWindowsDemo&) = delete;
    RunningWindowsDemo& operator=(const RunningWindowsDemo&) = delete;

    bool Ready() const { return m_ready; }
    ProcessId Pid() const { return static_cast<ProcessId>(m_process.dwProcessId); }

  private:
    PROCESS_INFORMATION m_process{};
    bool m_ready = false;
};

}  // namespace tw::test
