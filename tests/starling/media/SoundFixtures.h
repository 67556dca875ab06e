// Test input for the sound tests: tones as 16-bit WAV files, MP3s encoded from them by the lame
// encoder, and sounds with exactly known samples.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "starling/media/Sound.h"
#include "support/TempDir.h"

namespace soundtest {

struct Tone {
    int rate = 44100;
    int channels = 2;
    int frames = 10000;
    double leftAmplitude = 0.5;   // of full scale; mono uses this one
    double rightAmplitude = 0.5;
    double hz = 440;
};

// A 16-bit PCM WAV file of the tone.
std::string wavFile(const Tone& tone);

// The tone encoded by lame with the given extra options, made in the test's folder.
std::vector<uint8_t> mp3Of(const testsupport::TempDir& dir, const Tone& tone,
                           const std::string& lameOptions = "");

// A sound whose samples are exactly these (interleaved left, right).
std::shared_ptr<starling::media::Sound> pcmSound(const std::vector<float>& samples);

// Root mean square of one channel (0 left, 1 right) of interleaved samples.
double rms(const std::vector<float>& samples, int channel);

}  // namespace soundtest
