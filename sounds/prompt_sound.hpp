#pragma once
// The two prompt sounds: complete RIFF/WAVE files made by the program itself.

#include <span>

#include "platform/sound_output.hpp"

namespace tw {

// Sound 1 (after a completed operation, or a lock switched on): 9058 bytes, 16-bit PCM mono
// at 22050 samples/s, with a LIST/INFO chunk. Sound 2 (a lock switched off): 2378 bytes,
// 8-bit PCM mono at 11025 samples/s.
std::span<const unsigned char> PromptSoundWav(int kind);

// Plays sound 1 for kind 1 and sound 2 for any other kind, once, when the editor's
// "播放提示音乐" box is ticked; nothing otherwise.
void PlayPromptSound(SoundOutput& output, bool playBoxTicked, int kind);

}  // namespace tw
