#pragma once

// What the speakers receive: the private sound server's null sink recorded
// from its monitor with parec (tests/with-sound-server.sh), and what can be
// read back from it: where sounds start and end, their pitch and their
// balance between left and right.

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstring>

class Recording {
public:
    static constexpr int Rate = 48000;

    // Starts recording, into a file, which never holds parec up as a pipe
    // left unread would (a test busy elsewhere, opening a window); true
    // once the first samples have come, which is the time the recording's
    // first sample is taken to be.
    bool start()
    {
        if (!file_.open())
            return false;
        logStart_ = QFile(qEnvironmentVariable("MORVANE_SOUND_LOG")).size();
        parec_.setStandardOutputFile(file_.fileName());
        parec_.start("parec", {"-d", qEnvironmentVariable("MORVANE_SOUND_MONITOR"), "--format=s16le",
                               "--rate=48000", "--channels=2", "--raw", "--latency-msec=10"});
        if (!parec_.waitForStarted(10000))
            return false;
        const QDeadlineTimer deadline(10000);
        while (file_.size() == 0 && !deadline.hasExpired())
            QThread::msleep(5);
        clock_.start();
        return file_.size() > 0;
    }
    // Milliseconds since the first samples came.
    qint64 elapsed() const { return clock_.elapsed(); }
    // Lets the recording run this long (the pace of a learner's keys).
    void runFor(int ms) { QThread::msleep(ms); }
    void stop()
    {
        parec_.kill();
        parec_.waitForFinished();
        data_ = file_.readAll();
        frames_ = int(data_.size() / 4);
        QFile log(qEnvironmentVariable("MORVANE_SOUND_LOG"));
        if (log.open(QIODevice::ReadOnly) && log.seek(logStart_)) {
            static const QRegularExpression underrun("underrun of '([^']*)'");
            for (auto found = underrun.globalMatch(QString::fromUtf8(log.readAll())); found.hasNext();)
                if (const QString stream = found.next().captured(1); stream != "silence")
                    underruns_.append(stream);
        }
    }
    // The streams that ran dry while recording, as the sound server tells:
    // the player was late with its samples (on a machine too busy to run
    // its sound thread in time) and the speakers got silence for them.
    // The test's own silence is not among them.
    QStringList underruns() const { return underruns_; }

    int frames() const { return frames_; }
    double left(int frame) const { return sample(frame, 0); }
    double right(int frame) const { return sample(frame, 1); }

    // A sound: from its first frame to the one after its last.
    struct Sound {
        int first;
        int end;
        double ms() const { return (end - first) * 1000.0 / Rate; }
        double startMs() const { return first * 1000.0 / Rate; }
    };
    // The sounds, apart from silence (gaps under `joined` ms joined).
    QVector<Sound> sounds(int joined = 15, double threshold = 0.01) const
    {
        constexpr int Window = Rate / 500; // 2 ms
        QVector<Sound> found;
        for (int at = 0; at + Window <= frames_; at += Window) {
            double loudest = 0;
            for (int i = at; i < at + Window; ++i)
                loudest = std::max({loudest, std::abs(left(i)), std::abs(right(i))});
            if (loudest < threshold)
                continue;
            if (!found.isEmpty() && at - found.back().end < Rate * joined / 1000)
                found.back().end = at + Window;
            else
                found.append({at, at + Window});
        }
        return found;
    }

    // The power of one channel (0 left, 1 right) at a pitch, over frames
    // first to end (Goertzel).
    double power(int channel, int first, int end, double pitch) const
    {
        const double k = 2 * std::cos(2 * M_PI * pitch / Rate);
        double s1 = 0, s2 = 0;
        for (int i = first; i < end; ++i) {
            const double s = sample(i, channel) + k * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        return (s1 * s1 + s2 * s2 - k * s1 * s2) / double(end - first);
    }
    // The strongest pitches of both channels together from `lowest` to
    // `highest` hertz, a quarter of a per cent apart, over frames first to
    // end: up to `count` peaks, strongest first, each at least a tenth of
    // the strongest.
    QVector<double> pitches(int first, int end, double lowest, double highest, int count = 1) const
    {
        QVector<double> candidates, powers;
        for (double pitch = lowest; pitch <= highest; pitch *= 1.0025) {
            candidates.append(pitch);
            powers.append(power(0, first, end, pitch) + power(1, first, end, pitch));
        }
        QVector<int> peaks;
        for (int i = 1; i + 1 < powers.size(); ++i)
            if (powers[i] >= powers[i - 1] && powers[i] > powers[i + 1])
                peaks.append(i);
        std::sort(peaks.begin(), peaks.end(), [&](int a, int b) { return powers[a] > powers[b]; });
        QVector<double> found;
        for (int i : peaks)
            if (found.size() < count && powers[i] >= powers[peaks.front()] / 10)
                found.append(candidates[i]);
        return found;
    }
    // The largest change from one sample to the next over frames first to
    // end, in either channel: a click, where a sound is cut off or starts
    // at full strength, is a jump that no tone makes.
    double largestStep(int first, int end) const
    {
        double largest = 0;
        for (int i = std::max(first, 1); i < end; ++i)
            largest = std::max({largest, std::abs(left(i) - left(i - 1)), std::abs(right(i) - right(i - 1))});
        return largest;
    }
    // The right channel's share of the power over frames first to end.
    double balance(int first, int end) const
    {
        double l = 0, r = 0;
        for (int i = first; i < end; ++i) {
            l += left(i) * left(i);
            r += right(i) * right(i);
        }
        return l + r > 0 ? r / (l + r) : 0.5;
    }

private:
    double sample(int frame, int channel) const
    {
        int16_t value;
        std::memcpy(&value, data_.constData() + (qsizetype(frame) * 2 + channel) * 2, sizeof value);
        return value / 32768.0;
    }

    QTemporaryFile file_;
    QProcess parec_;
    QElapsedTimer clock_;
    QByteArray data_;
    int frames_ = 0;
    qint64 logStart_ = 0;
    QStringList underruns_;
};
