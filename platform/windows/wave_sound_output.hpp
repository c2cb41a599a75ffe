#pragma once
// Plays in-memory WAVE files through the system's PlaySound.

#include "platform/sound_output.hpp"

namespace tw {

class WaveSoundOutput final : public SoundOutput {
  public:
    void PlayOnce(std::span<const unsigned char> wav) override;
};

}  // namespace tw
