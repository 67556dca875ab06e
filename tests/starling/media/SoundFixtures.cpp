/*
 * Builds sound input for the tests in memory and on disk. A sine tone is computed sample by sample
 * and wrapped in a WAV header; for MP3 data that WAV is saved in the test's folder, converted by
 * the external lame program and read back as bytes. Exact samples skip the encoder and reach the
 * sound through a byte array.
 */
#include "SoundFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "rt/ByteArray.h"

namespace soundtest {

namespace {

// Low byte first whatever the host's byte order, as RIFF requires: 0x1234 is stored as 34 12.
void put16(std::string& s, uint32_t v) {
    s += char(v & 0xff);
    s += char((v >> 8) & 0xff);
}
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xffff);
    put16(s, v >> 16);
}

}  // namespace

std::string wavFile(const Tone& t) {
    std::string data;
    for (int i = 0; i < t.frames; ++i) {
        const double phase = std::sin(2 * std::numbers::pi * t.hz * i / t.rate);
        for (int c = 0; c < t.channels; ++c) {
            const double amp = c == 0 ? t.leftAmplitude : t.rightAmplitude;
            const auto v = static_cast<int16_t>(std::lround(amp * 32767 * phase));
            put16(data, static_cast<uint16_t>(v));
        }
    }
    std::string wav = "RIFF";
    // Counts everything after the first 8 bytes: 44 header bytes less 8, plus the data. The
    // default tone has 10000 * 2 * 2 = 40000 data bytes, so 40036.
    put32(wav, 36 + uint32_t(data.size()));
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, t.channels);
    put32(wav, t.rate);
    put32(wav, t.rate * t.channels * 2);
    put16(wav, t.channels * 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, uint32_t(data.size()));
    return wav + data;
}

std::vector<uint8_t> mp3Of(const testsupport::TempDir& dir, const Tone& tone,
                           const std::string& lameOptions) {
    const std::string wav = dir.write("tone.wav", wavFile(tone));
    const std::string mp3 = dir.file("tone.mp3");
    // The options stay outside the quotes so that the shell splits them into separate arguments.
    const std::string cmd = "lame --quiet " + lameOptions + " '" + wav + "' '" + mp3 + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const std::string bytes = dir.read("tone.mp3");
    EXPECT_FALSE(bytes.empty()) << "lame made no output";
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::shared_ptr<starling::media::Sound> pcmSound(const std::vector<float>& samples) {
    rt::ByteArray bytes;
    for (float f : samples) bytes.writeFloat(f);
    // Writing leaves the position at the end, and the load reads from the position onward.
    bytes.setPosition(0);
    auto s = std::make_shared<starling::media::Sound>();
    s->loadPCMFromByteArray(bytes, uint32_t(samples.size() / 2));
    return s;
}

double rms(const std::vector<float>& samples, int channel) {
    double sum = 0;
    size_t n = 0;
    // Counting the samples visited lets an empty channel give 0 instead of dividing by zero.
    for (size_t i = size_t(channel); i < samples.size(); i += 2, ++n)
        sum += samples[i] * samples[i];
    return n ? std::sqrt(sum / double(n)) : 0;
}

}  // namespace soundtest
