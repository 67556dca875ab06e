// Decodes MP3 data held in memory to the one sample format the sound module works in: 44,100 Hz
// stereo, 32-bit float, interleaved (left, right). Mono is doubled into both channels and other
// rates are resampled by libmpg123. When the data carries an encoder's info tag (as LAME writes
// it), the encoder delay and the padding of the last frame are cut, so the samples are exactly
// those that were encoded.
//
// The decoder touches no audio device and keeps no shared state, so workers may use it.
// Sizes are capped: input larger than maxInputBytes is refused, and output stops after
// maxFrames (10 minutes by default).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace starling::media {

class Mp3Decoder {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr size_t kBytesPerFrame = kChannels * sizeof(float);

    struct Limits {
        size_t maxInputBytes = size_t{32} << 20;
        size_t maxFrames = size_t{10} * 60 * kSampleRate;
    };

    struct Result {
        std::vector<float> samples;  // interleaved left, right
        bool truncated = false;      // output stopped at maxFrames
        size_t frames() const { return samples.size() / kChannels; }
    };

    // The limits that decode() uses by default; shared by all threads.
    static Limits defaultLimits();
    static void setDefaultLimits(const Limits& limits);

    // Throws ArgumentError 2004 when the input is over the cap or holds no decodable MP3 frame.
    // Damage after the first good frames ends the samples there.
    static Result decode(std::span<const uint8_t> bytes);
    static Result decode(std::span<const uint8_t> bytes, const Limits& limits);
};

}  // namespace starling::media
