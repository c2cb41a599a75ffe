/*
 * Checks the built-in prompt sounds byte by byte, the PCM WAV reader that parses them, and the
 * rule that picks which one is played. Header fields are read both through the reader and straight
 * from fixed offsets, so the two can't agree on a shared mistake. Playback goes to a recording
 * output that keeps sizes, which suffice to tell the sounds apart.
 */
#include "sounds/prompt_sound.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pcm_wav.hpp"

namespace tw {
namespace {

// Little-endian read; the caller must ensure four bytes exist at the offset. The top byte is
// widened first because shifting a promoted int by 24 could reach its sign bit.
std::uint32_t U32At(std::span<const unsigned char> b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

std::string TagAt(std::span<const unsigned char> b, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

TEST(PromptSoundTest, SoundOneHasItsExactFormat) {
    const auto wav = PromptSoundWav(1);
    ASSERT_EQ(wav.size(), 9058u);
    EXPECT_EQ(U32At(wav, 4), 9050u);
    const auto pcm = ReadPcmWav(wav);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->sampleRate, 22050u);
    EXPECT_EQ(U32At(wav, 28), 44100u);  // bytes per second
    EXPECT_EQ(wav[32], 2);              // block align
    EXPECT_EQ(pcm->bitsPerSample, 16);
    EXPECT_EQ(pcm->samples.size(), 8940u);
    // The LIST/INFO chunk follows the samples and ends the file.
    EXPECT_EQ(TagAt(wav, 44 + 8940), "LIST");
    // 44 + 8940 + 8 + 66 = 9058, so this chunk ends exactly at the end of the file.
    EXPECT_EQ(U32At(wav, 44 + 8940 + 4), 66u);
    EXPECT_EQ(TagAt(wav, 44 + 8940 + 8), "INFO");
}

TEST(PromptSoundTest, SoundTwoHasItsExactFormat) {
    const auto wav = PromptSoundWav(2);
    ASSERT_EQ(wav.size(), 2378u);
    EXPECT_EQ(U32At(wav, 4), 2370u);
    const auto pcm = ReadPcmWav(wav);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->sampleRate, 11025u);
    EXPECT_EQ(U32At(wav, 28), 11025u);
    EXPECT_EQ(wav[32], 1);
    EXPECT_EQ(pcm->bitsPerSample, 8);
    EXPECT_EQ(pcm->samples.size(), 2333u);
    // 2333 sample bytes is odd, so RIFF needs one uncounted pad byte: 44 + 2333 + 1 = 2378.
    EXPECT_EQ(wav.back(), 0);  // pad byte
}

TEST(PromptSoundTest, SamplesAreAudibleAndUnclipped) {
    for (int kind : {1, 2}) {
        const auto pcm = ReadPcmWav(PromptSoundWav(kind));
        ASSERT_TRUE(pcm);
        int peak = 0;
        const std::size_t step = pcm->bitsPerSample / 8;
        for (std::size_t i = 0; i + step <= pcm->samples.size(); i += step) {
            // 8-bit samples are unsigned around 128; scaling by 256 lets both formats share the
            // limits below, e.g. 252 gives 31744.
            const int v = step == 2 ? int(std::int16_t(pcm->samples[i] | pcm->samples[i + 1] << 8))
                                    : (int(pcm->samples[i]) - 128) * 256;
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(peak, 3000) << "kind " << kind;
        EXPECT_LT(peak, 32000) << "kind " << kind;
    }
}

class RecordingOutput final : public SoundOutput {
  public:
    void PlayOnce(std::span<const unsigned char> wav) override { played.push_back(wav.size()); }
    std::vector<std::size_t> played;
};

TEST(PromptSoundTest, PlaysByKindOnlyWhenTheBoxIsTicked) {
    RecordingOutput output;
    PlayPromptSound(output, false, 1);
    EXPECT_TRUE(output.played.empty());
    PlayPromptSound(output, true, 1);
    PlayPromptSound(output, true, 2);
    PlayPromptSound(output, true, 7);
    PlayPromptSound(output, true, 0);
    // The unticked call leaves no entry, and kinds 7 and 0 fall back to sound two.
    EXPECT_EQ(output.played, (std::vector<std::size_t>{9058, 2378, 2378, 2378}));
}

TEST(PcmWavTest, RejectsTruncatedAndForeignFiles) {
    const auto wav = PromptSoundWav(1);
    // Stops four bytes before the samples, which start at 44.
    EXPECT_FALSE(ReadPcmWav(wav.first(40)));
    EXPECT_FALSE(ReadPcmWav(wav.first(100)));  // data chunk claims more than is there
    const unsigned char notWav[16] = {'R', 'I', 'F', 'X'};
    EXPECT_FALSE(ReadPcmWav(notWav));
}

}  // namespace
}  // namespace tw
