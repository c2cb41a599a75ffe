#pragma once
// Plays a complete RIFF/WAVE file held in memory once, without waiting for it to end.

#include <span>

namespace tw {

class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    // The bytes must stay alive until the sound ends (the prompt sounds are static data).
    // A missing or busy audio device means silence, never an error or a wait.
    virtual void PlayOnce(std::span<const unsigned char> wav) = 0;
};

class SilentSoundOutput final : public SoundOutput {
  public:
    void PlayOnce(std::span<const unsigned char>) override {}
};

}  // namespace tw
