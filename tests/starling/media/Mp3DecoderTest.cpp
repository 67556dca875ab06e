#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SoundFixtures.h"
#include "rt/Error.h"
#include "starling/media/Mp3Decoder.h"
#include "support/TempDir.h"

namespace {

using starling::media::Mp3Decoder;
using soundtest::Tone;

// lame writes an info tag with its encoder delay (576 frames) and the padding of the last MP3
// frame; libmpg123 cuts both, plus its own decoder delay (529 frames), so the decoded sound has
// exactly the encoded frames: N at 44,100 Hz, and N × 44100 / rate after resampling (a
// fraction of a frame is dropped here; the resampler's rounding is its own).
struct Case {
    const char* name;
    Tone tone;
    size_t expectedFrames;
};

TEST(Mp3Decoder, LameOutputDecodesToTheEncodedFrameCount) {
    const Case cases[] = {
        {"44.1 kHz stereo", {44100, 2, 10000}, 10000},
        {"44.1 kHz mono", {44100, 1, 10000}, 10000},
        {"44.1 kHz one frame", {44100, 2, 1}, 1},
        {"22.05 kHz stereo, doubled", {22050, 2, 10000}, 20000},
        {"32 kHz stereo", {32000, 2, 10000}, 13781},  // 13781.25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const auto mp3 = soundtest::mp3Of(dir, c.tone);
        const auto out = Mp3Decoder::decode(mp3);
        EXPECT_EQ(out.frames(), c.expectedFrames);
        EXPECT_FALSE(out.truncated);
    }
}

TEST(Mp3Decoder, WithoutTheInfoTagEveryMp3FrameDecodesWhole) {
    // Without the tag (lame -t) nothing is cut: each MP3 frame gives 1152 frames, and lame
    // writes enough MP3 frames to cover its encoder delay and the decoder's delay after the
    // N encoded frames: ceil((N + 576 + 529) / 1152) MP3 frames.
    for (int n : {1000, 10000, 20000}) {
        SCOPED_TRACE(n);
        testsupport::TempDir dir;
        const auto out = Mp3Decoder::decode(soundtest::mp3Of(dir, {44100, 2, n}, "-t"));
        EXPECT_EQ(out.frames(), size_t(1152) * ((n + 576 + 529 + 1151) / 1152));
    }
}

TEST(Mp3Decoder, ChannelsKeepTheirSidesAndMonoIsDoubled) {
    testsupport::TempDir dir;
    // A tone on the left only: the amplitude 0.5 sine has an RMS of 0.354.
    const auto left = Mp3Decoder::decode(soundtest::mp3Of(dir, {44100, 2, 20000, 0.5, 0.0}));
    EXPECT_NEAR(soundtest::rms(left.samples, 0), 0.354, 0.02);
    EXPECT_LT(soundtest::rms(left.samples, 1), 0.01);

    const auto mono = Mp3Decoder::decode(soundtest::mp3Of(dir, {44100, 1, 20000, 0.25}));
    EXPECT_NEAR(soundtest::rms(mono.samples, 0), 0.177, 0.02);
    for (size_t i = 0; i < mono.samples.size(); i += 2)
        ASSERT_EQ(mono.samples[i], mono.samples[i + 1]) << "frame " << i / 2;
}

TEST(Mp3Decoder, LeadingId3TagIsSkipped) {
    testsupport::TempDir dir;
    const auto out = Mp3Decoder::decode(
        soundtest::mp3Of(dir, {44100, 2, 5000}, "--add-id3v2 --tt title --ta artist"));
    EXPECT_EQ(out.frames(), 5000u);
}

TEST(Mp3Decoder, OutputStopsAtTheFrameCap) {
    testsupport::TempDir dir;
    const auto mp3 = soundtest::mp3Of(dir, {44100, 2, 20000});
    Mp3Decoder::Limits limits;
    limits.maxFrames = 4410;
    const auto out = Mp3Decoder::decode(mp3, limits);
    EXPECT_EQ(out.frames(), 4410u);
    EXPECT_TRUE(out.truncated);

    limits.maxFrames = 20000;  // exactly the sound: nothing is cut
    EXPECT_FALSE(Mp3Decoder::decode(mp3, limits).truncated);
}

TEST(Mp3Decoder, DataCutShortKeepsTheFramesBeforeTheCut) {
    testsupport::TempDir dir;
    auto mp3 = soundtest::mp3Of(dir, {44100, 2, 44100});
    mp3.resize(mp3.size() / 2);
    const auto out = Mp3Decoder::decode(mp3);
    EXPECT_GT(out.frames(), 15000u);
    EXPECT_LT(out.frames(), 30000u);
}

TEST(Mp3Decoder, BadOrOversizedInputThrowsArgumentError) {
    std::vector<uint8_t> empty;
    std::vector<uint8_t> text(5000, 'x');
    std::vector<uint8_t> wav;
    for (char ch : soundtest::wavFile({})) wav.push_back(uint8_t(ch));
    for (const std::vector<uint8_t>* bytes : {&empty, &text, &wav}) {
        try {
            Mp3Decoder::decode(*bytes);
            ADD_FAILURE() << "decoded " << bytes->size() << " bytes of no MP3";
        } catch (const rt::ArgumentError& e) {
            EXPECT_EQ(e.errorID(), 2004);
        }
    }

    testsupport::TempDir dir;
    const auto mp3 = soundtest::mp3Of(dir, {44100, 2, 1000});
    Mp3Decoder::Limits limits;
    limits.maxInputBytes = mp3.size() - 1;
    EXPECT_THROW(Mp3Decoder::decode(mp3, limits), rt::ArgumentError);
}

}  // namespace
