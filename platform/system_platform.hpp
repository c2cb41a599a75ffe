#pragma once
// The implementations of this build's operating system.

#include <memory>

#include "platform/process_window_provider.hpp"
#include "platform/sound_output.hpp"

namespace tw {

std::unique_ptr<ProcessWindowProvider> MakeSystemProcessWindowProvider();
// Windows plays through the system; elsewhere the desktop program supplies its own output,
// so this returns silence there.
std::unique_ptr<SoundOutput> MakeSystemSoundOutput();
// Id of the running program's own process.
std::uint32_t CurrentProcessId();

}  // namespace tw
