// The sound module: the lesson's sounds played through Qt Multimedia's
// QAudioSink to the desktop's sound server.
#include "SoundOutput.h"
#include "design/Design.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// How much the server holds ahead: room for a busy machine's pauses (with
// 30 ms, the trail broke up while both cores were busy; with 80, now and
// then), and no more, since a new sound waits behind it. Dropping what it
// holds when a new sound comes (QAudioSink::reset) lost sounds and cut the
// old one dead.
constexpr int AheadMs = 100;
// How long a key's sound waits for a later key's to take its place.
constexpr int GatherMs = 2;

// What the sink reads: the latest sound's samples, then silence, so that
// the stream never runs dry (the server waits for a full buffer again after
// running dry, and a short tone never filled it).
class Samples final : public QIODevice {
public:
    Samples() { open(QIODevice::ReadOnly); }

    // In place of what still sounds, which fades out over the first
    // samples of the new one instead of stopping dead (a click).
    void replace(std::vector<float> samples)
    {
        const QMutexLocker lock(&mutex_);
        const std::size_t fade = std::min(samples_.size() - at_, std::size_t(Design::SoundRamp * Design::SoundSampleRate / 1000) * 2);
        if (samples.size() < fade)
            samples.resize(fade, 0.0f);
        for (std::size_t i = 0; i < fade; ++i)
            samples[i] += samples_[at_ + i] * float(1 - double(i) / double(fade));
        samples_ = std::move(samples);
        at_ = 0;
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return std::numeric_limits<qint32>::max(); }

protected:
    qint64 readData(char *data, qint64 size) override
    {
        const QMutexLocker lock(&mutex_);
        const std::size_t asked = std::size_t(size) / (2 * sizeof(float)) * 2;
        const std::size_t given = std::min(samples_.size() - at_, asked);
        if (given > 0) // no samples yet: data() may be null
            std::memcpy(data, samples_.data() + at_, given * sizeof(float));
        std::memset(data + given * sizeof(float), 0, (asked - given) * sizeof(float));
        at_ += given;
        return qint64(asked * sizeof(float));
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QMutex mutex_;
    std::vector<float> samples_;
    std::size_t at_ = 0;
};

// The sink plays on a thread of its own, which must never wait: the samples
// are made on another (the trail's three seconds take a while).
class AudioOutput final : public SoundOutput {
public:
    AudioOutput()
    {
        player_.moveToThread(&playing_);
        maker_.moveToThread(&making_);
        playing_.start(QThread::TimeCriticalPriority);
        making_.start();
        QMetaObject::invokeMethod(&player_, [this] {
            QAudioFormat format;
            format.setSampleRate(Design::SoundSampleRate);
            format.setChannelCount(2);
            format.setSampleFormat(QAudioFormat::Float);
            sink_ = new QAudioSink(QMediaDevices::defaultAudioOutput(), format, &player_);
            sink_->setBufferSize(format.bytesForDuration(AheadMs * 1000));
            sink_->start(&samples_);
        }, Qt::BlockingQueuedConnection);
    }
    ~AudioOutput() override
    {
        making_.quit();
        making_.wait();
        QMetaObject::invokeMethod(&player_, [this] { delete sink_; }, Qt::BlockingQueuedConnection);
        playing_.quit();
        playing_.wait();
    }

    // A key hands its sound over and, at most once in GatherMs, wakes the
    // maker's thread, which then makes only the latest: in a storm of keys
    // the window's thread pays for no more than a handover a key (waking
    // the thread for every key made a move with sound on 2.6 x one without),
    // and the last sound is always the last key's.
    void play(Notes notes) override
    {
        {
            const QMutexLocker lock(&waiting_);
            next_ = std::move(notes);
            if (asked_)
                return;
            asked_ = true;
        }
        QMetaObject::invokeMethod(&maker_, [this] {
            QTimer::singleShot(GatherMs, &maker_, [this] {
                Notes notes;
                {
                    const QMutexLocker lock(&waiting_);
                    notes = std::move(next_);
                    asked_ = false;
                }
                samples_.replace(SamplesOf(notes));
            });
        });
    }
    void stop() override { play({}); }

private:
    QThread playing_;
    QThread making_;
    QObject player_;
    QObject maker_;
    Samples samples_;
    QAudioSink *sink_ = nullptr;
    QMutex waiting_;
    Notes next_;        // the latest sound, not yet made
    bool asked_ = false; // the maker's thread is asked to make it
};

} // namespace

extern "C" Q_DECL_EXPORT SoundOutput *morvane_sound_output()
{
    return QMediaDevices::defaultAudioOutput().isNull() ? nullptr : new AudioOutput;
}
