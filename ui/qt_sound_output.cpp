/*
 * Plays a WAV held in memory on the audio device that was the default when the output was made.
 * Each call builds its own sink and buffer and returns while the sound is still playing. Data that
 * cannot be read, sample sizes other than 8 or 16 bits and formats the device does not support are
 * passed over in silence.
 */
#include "ui/qt_sound_output.hpp"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include "common/pcm_wav.hpp"

namespace tw {

namespace {

class QtSoundOutput final : public SoundOutput {
  public:
    explicit QtSoundOutput(QAudioDevice device) : m_device(std::move(device)) {}

    void PlayOnce(std::span<const unsigned char> wav) override {
        const std::optional<PcmWav> pcm = ReadPcmWav(wav);
        if (!pcm || (pcm->bitsPerSample != 8 && pcm->bitsPerSample != 16)) {
            return;
        }
        QAudioFormat format;
        format.setSampleRate(static_cast<int>(pcm->sampleRate));
        format.setChannelCount(pcm->channels);
        format.setSampleFormat(pcm->bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        if (!m_device.isFormatSupported(format)) {
            return;
        }
        // The sink and its buffer delete themselves once the sound has played out.
        auto* sink = new QAudioSink(m_device, format);
        auto* buffer = new QBuffer(sink);
        // setData copies the samples, because pcm is gone once PlayOnce returns and the sink still
        // reads from the buffer.
        buffer->setData(reinterpret_cast<const char*>(pcm->samples.data()),
                        static_cast<qsizetype>(pcm->samples.size()));
        buffer->open(QIODevice::ReadOnly);
        QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
            // Idle means the buffer has run out. The sink is emitting this signal, so it must be
            // deleted later, not here; the buffer goes with it as its child.
            if (state == QAudio::IdleState || state == QAudio::StoppedState) {
                sink->stop();
                sink->deleteLater();
            }
        });
        sink->start(buffer);
    }

  private:
    QAudioDevice m_device;
};

}  // namespace

std::unique_ptr<SoundOutput> MakeQtSoundOutput() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        return nullptr;
    }
    return std::make_unique<QtSoundOutput>(device);
}

}  // namespace tw
