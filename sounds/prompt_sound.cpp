/*
 * Builds two short bell sounds in memory as complete WAV files and hands one of them to a sound
 * output. PlayPromptSound stops at once when the box is unticked; otherwise PromptSoundWav picks
 * an array by kind, and its first call fills both. Each builder writes front to back through one
 * WavWriter: header, samples shaped by Chime, then a tail. The array sizes are fixed constants, so
 * sample count, tail and size have to change together.
 */
#include "sounds/prompt_sound.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace tw {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Writes little-endian values and tags into a fixed-size file image.
template <std::size_t N>
class WavWriter {
  public:
    explicit WavWriter(std::array<unsigned char, N>& bytes) : m_bytes(bytes) {}
    void Tag(std::string_view tag) {
        for (char c : tag) {
            m_bytes[m_at++] = static_cast<unsigned char>(c);
        }
    }
    void U16(std::uint16_t v) {
        m_bytes[m_at++] = static_cast<unsigned char>(v & 0xFF);
        m_bytes[m_at++] = static_cast<unsigned char>(v >> 8);
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v & 0xFFFF));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void Byte(unsigned char v) { m_bytes[m_at++] = v; }
    // RIFF header, PCM format chunk and the data chunk's header.
    void Header(std::uint32_t sampleRate, std::uint16_t bitsPerSample, std::uint32_t dataSize) {
        const std::uint16_t blockAlign = bitsPerSample / 8;
        Tag("RIFF");
        // The RIFF size leaves out its own first 8 bytes but counts whatever follows the data
        // chunk too: 9058 - 8 = 9050 for sound 1.
        U32(static_cast<std::uint32_t>(N - 8));
        Tag("WAVE");
        Tag("fmt ");
        U32(16);
        U16(1);  // PCM
        U16(1);  // mono
        U32(sampleRate);
        U32(sampleRate * blockAlign);
        U16(blockAlign);
        U16(bitsPerSample);
        Tag("data");
        U32(dataSize);
    }
    std::size_t Position() const { return m_at; }

  private:
    std::array<unsigned char, N>& m_bytes;
    // Next byte to write. Element access is unchecked, so the writes together must not pass N.
    std::size_t m_at = 0;
};

// A soft bell: two partials with a quick attack and an exponential fade.
double Chime(double t, double duration, double f1, double f2) {
    // The 4 ms ramp starts at zero, so the sound does not begin with a click.
    const double attack = std::min(1.0, t / 0.004);
    const double fade = std::exp(-5.0 * t / duration);
    return attack * fade * (0.7 * std::sin(2 * kPi * f1 * t) + 0.3 * std::sin(2 * kPi * f2 * t));
}

// 44 header bytes + 4470 * 2 sample bytes + 8 for the LIST tag and size + 66 = 9058.
constexpr std::size_t kSound1Size = 9058;
constexpr std::uint32_t kSound1Samples = 4470;
constexpr std::uint32_t kSound1Rate = 22050;
constexpr std::uint32_t kSound1InfoSize = 66;

// 44 header bytes + 2333 one-byte samples + 1 pad byte = 2378.
constexpr std::size_t kSound2Size = 2378;
constexpr std::uint32_t kSound2Samples = 2333;
constexpr std::uint32_t kSound2Rate = 11025;

std::array<unsigned char, kSound1Size> MakeSound1() {
    std::array<unsigned char, kSound1Size> bytes{};
    WavWriter w(bytes);
    w.Header(kSound1Rate, 16, kSound1Samples * 2);
    const double duration = double(kSound1Samples) / kSound1Rate;
    for (std::uint32_t i = 0; i < kSound1Samples; ++i) {
        const double t = double(i) / kSound1Rate;
        // A rising pair of notes (E6 then A6) gives a "done" feeling.
        const double f = t < duration / 3 ? 1318.5 : 1760.0;
        const double v = 0.45 * Chime(t, duration, f, 2 * f);
        // Chime stays within -1 to 1, so the value stays within about 14745 either way and fits 16
        // bits. The unsigned cast keeps the bit pattern: -1 is written as FF FF.
        w.U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
    }
    // LIST/INFO chunk naming the software that made the sound.
    constexpr std::string_view software = "Tallowin prompt sound 1";
    w.Tag("LIST");
    w.U32(kSound1InfoSize);
    w.Tag("INFO");
    w.Tag("ISFT");
    // INFO, ISFT and the text's own size field take 12 of the 66 bytes, leaving 54: 23 characters
    // and 31 zeros.
    const std::uint32_t textSize = kSound1InfoSize - 12;
    w.U32(textSize);
    w.Tag(software);
    for (std::size_t i = software.size(); i < textSize; ++i) {
        w.Byte(0);
    }
    return bytes;
}

std::array<unsigned char, kSound2Size> MakeSound2() {
    std::array<unsigned char, kSound2Size> bytes{};
    WavWriter w(bytes);
    w.Header(kSound2Rate, 8, kSound2Samples);
    const double duration = double(kSound2Samples) / kSound2Rate;
    for (std::uint32_t i = 0; i < kSound2Samples; ++i) {
        const double t = double(i) / kSound2Rate;
        // A falling pair of notes (A5 then E5) for "switched off".
        const double f = t < duration / 3 ? 880.0 : 659.3;
        const double v = 0.45 * Chime(t, duration, f, 2 * f);
        // 8-bit WAV samples are unsigned with silence at 128, so these run from about 71 to 185.
        w.Byte(static_cast<unsigned char>(128 + std::lround(v * 127)));
    }
    w.Byte(0);  // pad byte after the odd-sized data chunk
    return bytes;
}

}  // namespace

std::span<const unsigned char> PromptSoundWav(int kind) {
    // Static storage keeps the returned span valid after the call, until the program ends.
    static const std::array<unsigned char, kSound1Size> sound1 = MakeSound1();
    static const std::array<unsigned char, kSound2Size> sound2 = MakeSound2();
    if (kind == 1) {
        return sound1;
    }
    return sound2;
}

void PlayPromptSound(SoundOutput& output, bool playBoxTicked, int kind) {
    if (!playBoxTicked) {
        return;
    }
    output.PlayOnce(PromptSoundWav(kind));
}

}  // namespace tw
