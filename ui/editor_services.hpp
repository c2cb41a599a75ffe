#pragma once
// What the windows need from the running program: the system's lists, sound, questions and
// the folder of the settings files.

#include <filesystem>

#include "common/prompt.hpp"
#include "platform/process_window_provider.hpp"
#include "platform/sound_output.hpp"

namespace tw {

struct EditorServices {
    ProcessWindowProvider& system;
    SoundOutput& sound;
    Prompt& prompt;
    std::filesystem::path settingsFolder;
};

}  // namespace tw
