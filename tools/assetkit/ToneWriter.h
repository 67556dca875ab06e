// Sound sources: a 16-bit stereo 44,100 Hz WAV file of a sine tone after a stretch of exact
// digital silence, and the MP3 clip the lame encoder makes of it
// (`lame --quiet -b 128 clip.wav clip.mp3`): effects and music for the asset manager and the load
// worker's sample extraction.
#pragma once

#include <cstdint>
#include <string>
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
    // The tone as an MP3 file at path, encoded by the lame program from its WAV (written beside
    // it and removed); the file's bytes. rt::IOError when lame fails.
    static std::vector<uint8_t> mp3(const Tone& tone, const std::string& path);
};

}  // namespace assetkit
