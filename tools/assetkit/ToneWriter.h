// Sound sources for the load worker's sample extraction: a 16-bit stereo 44,100 Hz WAV file of a
// sine tone after a stretch of exact digital silence. The lame encoder turns it into the MP3 clip
// the tests decode (`lame --quiet -b 128 clip.wav clip.mp3`).
#pragma once

#include <cstdint>
#include <vector>

namespace assetkit {

class ToneWriter {
public:
    struct Tone {
        int silenceMs = 0;
        int toneMs = 300;  // 0: silence only
        double hz = 440;
        double amplitude = 0.5;  // of full scale
    };
    static std::vector<uint8_t> wav(const Tone& tone);
};

}  // namespace assetkit
