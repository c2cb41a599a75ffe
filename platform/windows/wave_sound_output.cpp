#include "platform/windows/wave_sound_output.hpp"

#include <windows.h>

#include <mmsystem.h>

namespace tw {

void WaveSoundOutput::PlayOnce(std::span<const unsigned char> wav) {
    // PlaySound with no sound stops the current one; an empty file simply plays nothing.
    if (wav.empty()) {
        return;
    }
    // SND_NODEFAULT: a broken file or a missing device stays silent instead of the system beep.
    PlaySoundA(reinterpret_cast<LPCSTR>(wav.data()), nullptr,
               SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace tw
