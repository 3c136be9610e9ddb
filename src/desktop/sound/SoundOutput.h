#pragma once

#include "sweep/Sound.h"

// What plays the lesson's sounds. The sound module (morvane-sound) makes
// it, and the program loads that module only when a learner first turns
// sound on: Qt Multimedia and the sound server's library are not mapped
// into the process before, so that start-up and memory are as without sound.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays the notes in place of whatever still sounds, which fades out at
    // once, so that the last sound heard is always the last key's. The
    // samples are made off the interface thread.
    virtual void play(Notes notes) = 0;
    // Silence, at once.
    virtual void stop() = 0;
};

// The module's one entry: a new output on the default sound device, or null
// where there is none.
using MakeSoundOutput = SoundOutput *(*)();
inline constexpr char MakeSoundOutputName[] = "morvane_sound_output";
