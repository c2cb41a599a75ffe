/*
 * Walks the chunks of a RIFF/WAVE file until it has a PCM format and the data chunk that follows
 * it. The samples returned are a view into the caller's bytes, so that buffer must outlive the
 * result.
 */
#include "common/pcm_wav.hpp"

#include <string_view>

namespace tw {

namespace {

// Little-endian; the caller must have made sure that four bytes exist at the position.
std::uint32_t U32At(std::span<const unsigned char> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t U16At(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool TagAt(std::span<const unsigned char> b, std::size_t at, std::string_view tag) {
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (b[at + i] != static_cast<unsigned char>(tag[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<PcmWav> ReadPcmWav(std::span<const unsigned char> file) {
    constexpr std::size_t kChunkHeader = 8;
    if (file.size() < 12 || !TagAt(file, 0, "RIFF") || !TagAt(file, 8, "WAVE")) {
        return std::nullopt;
    }
    PcmWav wav;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + kChunkHeader <= file.size()) {
        const std::uint32_t size = U32At(file, at + 4);
        const std::size_t body = at + kChunkHeader;
        // The loop condition keeps body within the file, so the subtraction cannot wrap.
        if (size > file.size() - body) {
            return std::nullopt;
        }
        if (TagAt(file, at, "fmt ") && size >= 16) {
            if (U16At(file, body) != 1) {
                return std::nullopt;  // not PCM
            }
            wav.channels = U16At(file, body + 2);
            wav.sampleRate = U32At(file, body + 4);
            wav.bitsPerSample = U16At(file, body + 14);
            haveFormat = true;
        } else if (TagAt(file, at, "data") && haveFormat) {
            wav.samples = file.subspan(body, size);
            return wav;
        }
        // A 5-byte chunk at 12 has its body at 20, so the next header is at 20 + 5 + 1 = 26.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

}  // namespace tw
