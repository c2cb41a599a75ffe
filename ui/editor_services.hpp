#pragma once
// What the windows need from the running program, built once at start-up: the system's lists,
// sound, questions, the folder of the settings files and the memory of other processes.

#include <filesystem>

#include "common/prompt.hpp"
#include "platform/process_memory.hpp"
#include "platform/process_window_provider.hpp"
#include "platform/sound_output.hpp"

namespace tw {

struct EditorServices {
    ProcessWindowProvider& system;
    SoundOutput& sound;
    Prompt& prompt;
    std::filesystem::path settingsFolder;
    ProcessMemory& memory;
};

}  // namespace tw
