#pragma once
// Starts gujian2-demo for an end-to-end test or a benchmark (Linux).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_memory.hpp"

namespace tw::test {

// gujian2-demo as a child process, stopped (SIGTERM) when this object goes away. Ready()
// once the demo has reported that its memory is in place.
class RunningDemo {
  public:
    RunningDemo(const char* program, std::vector<std::string> arguments) {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv{const_cast<char*>(program)};
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execv(program, argv.data());
            _exit(127);
        }
        close(out[1]);
        // The demo reports once its memory is in place.
        FILE* lines = fdopen(out[0], "r");
        char line[256];
        m_ready = lines != nullptr && std::fgets(line, sizeof line, lines) != nullptr &&
                  std::string_view(line).find("is running") != std::string_view::npos;
        if (lines != nullptr) {
            std::fclose(lines);
        }
    }
    ~RunningDemo() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
    }
    bool Ready() const { return m_ready; }
    ProcessId Pid() const { return static_cast<ProcessId>(m_pid); }

  private:
    pid_t m_pid = -1;
    bool m_ready = false;
};

}  // namespace tw::test
