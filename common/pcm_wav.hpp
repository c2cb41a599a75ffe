#pragma once
// Reads the format and the samples of a PCM RIFF/WAVE file held in memory.

#include <cstdint>
#include <optional>
#include <span>

namespace tw {

struct PcmWav {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::span<const unsigned char> samples;
};

// The PCM format and data chunk, or nothing when the bytes are not a PCM WAVE file.
std::optional<PcmWav> ReadPcmWav(std::span<const unsigned char> file);

}  // namespace tw
