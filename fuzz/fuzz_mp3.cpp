// Decodes the input as MP3, directly and through Sound, with small caps. Bad input must throw
// ArgumentError 2004 and leave the sound and the array as they were; good input must give whole
// frames of finite samples within the frame cap, and extract must give them back.
//
// Seeds (fuzz/seeds/fuzz_mp3/) were made with lame 3.100 from a short sine:
//   mk() { python3 -c "import math,struct,wave; w=wave.open('w.wav','wb'); w.setnchannels($2);
//     w.setsampwidth(2); w.setframerate($1); w.writeframes(b''.join(
//     struct.pack('<h',int(16000*math.sin(i/10)))*$2 for i in range($3)))"; }
//   mk 44100 1 2000; lame --quiet w.wav tone.mp3; lame --quiet -t w.wav notag.mp3
//   lame --quiet --add-id3v2 --tt seed w.wav id3.mp3
//   mk 22050 2 1000; lame --quiet w.wav low.mp3
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "starling/media/Mp3Decoder.h"
#include "starling/media/Sound.h"

using starling::media::Mp3Decoder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool capped = [] {
        Mp3Decoder::Limits limits;
        limits.maxInputBytes = 256 * 1024;
        limits.maxFrames = 5 * Mp3Decoder::kSampleRate;
        Mp3Decoder::setDefaultLimits(limits);
        return true;
    }();
    (void)capped;
    const Mp3Decoder::Limits limits = Mp3Decoder::defaultLimits();

    bool decoded = false;
    size_t frames = 0;
    try {
        const auto out = Mp3Decoder::decode({data, size});
        if (out.samples.size() % 2 != 0 || out.frames() > limits.maxFrames) std::abort();
        for (float f : out.samples)
            if (!std::isfinite(f)) std::abort();
        decoded = true;
        frames = out.frames();
    } catch (const rt::ArgumentError& e) {
        if (e.errorID() != 2004) std::abort();
    }

    starling::media::Sound sound;
    rt::ByteArray bytes(data, size);
    try {
        sound.loadCompressedDataFromByteArray(bytes, bytes.length());
    } catch (const rt::ArgumentError&) {
        if (decoded || sound.length() != 0 || bytes.position() != 0) std::abort();
        return 0;
    }
    if (!decoded || sound.frames() != frames || bytes.position() != size) std::abort();
    rt::ByteArray out;
    if (sound.extract(out, sound.length() * 44100 / 1000, 0) != double(frames)) std::abort();
    if (std::memcmp(out.data(), sound.samples()->data(), frames * 8) != 0) std::abort();
    return 0;
}
