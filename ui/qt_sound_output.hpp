#pragma once
// Prompt sounds through Qt Multimedia's default audio output.

#include <memory>

#include "platform/sound_output.hpp"

namespace tw {

// Nothing when the system has no audio output.
std::unique_ptr<SoundOutput> MakeQtSoundOutput();

}  // namespace tw
