#pragma once
// The sound output of the desktop program on this system.

#include <memory>

#include "platform/sound_output.hpp"

namespace tw {

// Windows plays through the system. Elsewhere Qt Multimedia plays when it was built in and
// an audio output exists; otherwise the program stays silent.
std::unique_ptr<SoundOutput> MakeDesktopSoundOutput();

}  // namespace tw
