#include "Sound.h"

#include "Shape.h"
#include "canvas/Canvas.h"
#include "design/Design.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

Note Tone(double pitch, double pan, double length = Design::MoveToneLength)
{
    return Note{0, length, pitch, pitch, pan, 0, false};
}

// A tone with a little of its second and third harmonics: a plain sine is
// hard to place by ear, and these carry on small speakers.
// From sin and cos of the phase: sin 2φ = 2 sin φ cos φ, sin 3φ = sin φ (3 - 4 sin² φ).
double Voiced(double sine, double cosine)
{
    return sine * (1 + 0.5 * cosine + 0.08 * (3 - 4 * sine * sine)) / 1.33;
}

// A knock: the low pitch falling away fast, with a little noise for its
// edge, from a fixed seed so that it sounds the same every time.
struct Knock {
    uint32_t seed = 12345;
    double noise = 0;
    double operator()(double phase, double seconds)
    {
        seed = seed * 1664525u + 1013904223u;
        noise += 0.2 * ((double(seed >> 8) / double(1u << 24)) * 2 - 1 - noise); // low-passed
        return std::exp(-seconds / 0.012) * (0.8 * std::sin(phase) + 0.6 * noise);
    }
};

} // namespace

double PitchAt(double y, const Canvas &canvas)
{
    const double height = canvas.CanvasHeight();
    const double up = height > 0 ? std::clamp(1 - y / height, 0.0, 1.0) : 0.5;
    return Design::MoveToneLowest * std::exp2(Design::MoveToneOctaves * up);
}

double PanAt(double x, const Canvas &canvas)
{
    const double width = canvas.CanvasWidth();
    return width > 0 ? std::clamp(2 * x / width - 1, -1.0, 1.0) : 0;
}

Notes SoundOf(Happening happening, const SweepState &state, const Canvas &canvas)
{
    const double pitch = PitchAt(state.CenterY, canvas), pan = PanAt(state.CenterX, canvas);
    switch (happening) {
    case Happening::Moved:
    case Happening::Undone:
    case Happening::Redone:
        return {Tone(pitch, pan)};
    case Happening::Refused: {
        Note knock = Tone(Design::KnockPitch, pan, Design::KnockLength);
        knock.to = Design::KnockPitch * 0.7;
        knock.knock = true;
        return {knock};
    }
    case Happening::Cleared: {
        Note sweep = Tone(Design::ClearFrom, pan, Design::ClearLength);
        sweep.to = Design::ClearTo;
        return {sweep};
    }
    case Happening::Switched: {
        // Two notes a little apart, rising to the square, falling to the circle.
        const bool square = state.ShapeMode == SquareMode;
        Note first = Tone(square ? Design::SwitchLow : Design::SwitchHigh, pan, Design::SwitchLength);
        Note second = Tone(square ? Design::SwitchHigh : Design::SwitchLow, pan, Design::SwitchLength);
        second.start = Design::SwitchLength + 2 * Design::SoundRamp;
        second.voice = 1;
        return {first, second};
    }
    default:
        return {};
    }
}

Notes TrailSound(const TrailShape &shape, const SweepState &state, const Canvas &canvas)
{
    Notes notes;
    const int columns = shape.lastColumn() - shape.firstColumn() + 1;
    if (columns <= 0)
        return notes;
    const double each = Design::TrailSoundLength / columns;
    for (int x = shape.firstColumn(); x <= shape.lastColumn(); ++x) {
        const TrailShape::Column column = shape.column(x);
        if (column.empty())
            continue;
        // The top edge is the top of its first unit, the bottom edge the
        // bottom of its last.
        const double top = column.top, bottom = column.bottom + 1;
        const double start = (x - shape.firstColumn()) * each, pan = PanAt(x + 0.5, canvas);
        if (bottom - top <= state.StepSize) {
            const double pitch = PitchAt((top + bottom) / 2, canvas);
            notes.push_back({start, each, pitch, pitch, pan, 0, false});
            continue;
        }
        notes.push_back({start, each, PitchAt(top, canvas), PitchAt(top, canvas), pan, 0, false});
        notes.push_back({start, each, PitchAt(bottom, canvas), PitchAt(bottom, canvas), pan, 1, false});
    }
    return notes;
}

std::vector<float> SamplesOf(const Notes &notes)
{
    constexpr double Rate = Design::SoundSampleRate;
    const auto frame = [](double ms) { return long(std::lround(ms * Rate / 1000)); };
    long frames = 0;
    for (const Note &note : notes)
        frames = std::max(frames, frame(note.start + note.length));
    std::vector<float> samples(std::size_t(frames) * 2, 0.0f);

    // Each voice in turn, so that a note that follows on from the last of
    // its voice goes on from its phase, with no rise or fall between them.
    int voices = 0;
    for (const Note &note : notes)
        voices = std::max(voices, note.voice + 1);
    const long ramp = std::max(1L, frame(Design::SoundRamp));
    const auto follows = [&](const Note *before, const Note &after) {
        return before && frame(before->start + before->length) == frame(after.start);
    };
    for (int voice = 0; voice < voices; ++voice) {
        double phase = 0;
        const Note *last = nullptr;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const Note &note = notes[i];
            if (note.voice != voice)
                continue;
            const Note *next = nullptr;
            for (std::size_t j = i + 1; j < notes.size() && !next; ++j)
                if (notes[j].voice == voice)
                    next = &notes[j];
            const long first = frame(note.start), end = frame(note.start + note.length);
            const bool joined = follows(last, note);
            const bool goesOn = next && follows(&note, *next);
            last = &note;
            if (!joined)
                phase = 0;
            // Equal power across the stereo field.
            const double angle = (std::clamp(note.pan, -1.0, 1.0) + 1) * Pi / 4;
            const double left = std::cos(angle) * Design::SoundLevel, right = std::sin(angle) * Design::SoundLevel;
            const long count = std::max(1L, end - first);
            const double glide = std::pow(note.to / note.from, 1.0 / double(count));
            double pitch = note.from;
            Knock knock;
            // A steady pitch turns a phasor a fixed angle each sample instead of
            // asking for three sines (a key's tone is made in a tenth of the
            // time, which a storm of keys with sound on needs).
            const bool steady = !note.knock && note.from == note.to;
            const double turn = 2 * Pi * note.from / Rate, turnCos = std::cos(turn), turnSin = std::sin(turn);
            double c = std::cos(phase), s = std::sin(phase);
            for (long at = first; at < end; ++at) {
                const long in = at - first, out = end - 1 - at;
                double level = 1;
                if (!joined && in < ramp)
                    level = 0.5 - 0.5 * std::cos(Pi * double(in) / double(ramp));
                if (!goesOn && out < ramp)
                    level = std::min(level, 0.5 - 0.5 * std::cos(Pi * double(out) / double(ramp)));
                double value;
                if (steady) {
                    // sin φ, sin 2φ and sin 3φ from the phasor (cos φ, sin φ).
                    value = level * Voiced(s, c);
                    const double turned = c * turnCos - s * turnSin;
                    s = s * turnCos + c * turnSin;
                    c = turned;
                } else {
                    value = level * (note.knock ? knock(phase, double(in) / Rate) : Voiced(std::sin(phase), std::cos(phase)));
                    phase = std::fmod(phase + 2 * Pi * pitch / Rate, 2 * Pi);
                    pitch *= glide;
                }
                samples[std::size_t(at) * 2] += float(value * left);
                samples[std::size_t(at) * 2 + 1] += float(value * right);
            }
            if (steady)
                phase = std::fmod(phase + double(end - first) * turn, 2 * Pi);
        }
    }
    for (float &sample : samples)
        sample = std::clamp(sample, -1.0f, 1.0f);
    return samples;
}
