// Playback through the recording output: the test decides when frames are mixed, so samples,
// positions and ends are exact.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SoundFixtures.h"
#include "rt/Error.h"
#include "rt/Event.h"
#include "rt/FrameDriver.h"
#include "starling/media/AudioEngine.h"
#include "starling/media/RecordingAudioDevice.h"
#include "starling/media/Sound.h"
#include "starling/media/SoundChannel.h"
#include "starling/media/SoundMixer.h"
#include "starling/media/SoundTransform.h"

namespace {

using namespace starling::media;

// 441 frames (10 ms): left rises 0.001 per frame, right is the negative of left.
std::vector<float> ramp(int frames = 441) {
    // Counting from i + 1 leaves no frame at zero, so a played frame can't be mistaken for
    // silence: frame 0 is (0.001, -0.001) and frame 440 is (0.441, -0.441), well inside the
    // clipping range.
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) {
        s.push_back(0.001f * float(i + 1));
        s.push_back(-0.001f * float(i + 1));
    }
    return s;
}

// Takes whole frames from interleaved stereo, hence the factor 2; toFrame is exclusive. Frames 220
// to 441 give 442 floats. The range must lie within s, as nothing checks it.
std::vector<float> slice(const std::vector<float>& s, size_t fromFrame, size_t toFrame) {
    return std::vector<float>(s.begin() + long(2 * fromFrame), s.begin() + long(2 * toFrame));
}

// Two separate steps drive a play: pump() mixes frames and moves positions, while a driver turn
// delivers the completion event. Tests therefore pump first and turn afterwards, and can look at
// the state between the two.
class PlaybackTest : public ::testing::Test {
protected:
    rt::FrameDriver driver;
    std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
    std::vector<std::string> events;

    void SetUp() override { AudioEngine::instance().installDevice(device); }
    // The engine is a single instance that outlives the fixture, so the device is taken out again
    // rather than left installed for whichever test runs next.
    void TearDown() override { AudioEngine::instance().installDevice(nullptr); }

    // The listener captures name by value because it runs in a later turn, long after this call
    // has returned. Attaching it after play() is early enough, since the completion is not sent
    // inside play().
    void watch(const std::shared_ptr<SoundChannel>& c, const std::string& name) {
        c->addEventListener(rt::Event::SOUND_COMPLETE,
                            rt::fn([this, name] { events.push_back(name + " complete"); }));
    }
};

TEST_F(PlaybackTest, PlaysTheSamplesAdvancesThePositionAndCompletesOnALaterTurn) {
    const auto samples = ramp();
    auto sound = soundtest::pcmSound(samples);
    EXPECT_DOUBLE_EQ(sound->length(), 10);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    watch(channel, "a");
    EXPECT_EQ(channel->position(), 0);

    device->pump(220);
    EXPECT_DOUBLE_EQ(channel->position(), 220 * 1000.0 / 44100);
    // 221 frames are left after the first 220, so this pump mixes those and then 79 frames of
    // silence.
    device->pump(300);  // past the end: the rest is silence
    driver.turn();
    EXPECT_EQ(events, std::vector<std::string>{"a complete"});
    // The position stops at the sound's length, 10 ms, and does not count the silent frames: 520
    // frames would read about 11.8 ms.
    EXPECT_DOUBLE_EQ(channel->position(), 10);
    EXPECT_FALSE(channel->playing());

    std::vector<float> expected = samples;
    expected.resize(2 * 520, 0.0f);
    EXPECT_EQ(device->recording(), expected);
    driver.turns(3);
    EXPECT_EQ(events.size(), 1u);  // exactly one end
    EXPECT_EQ(AudioEngine::instance().activeCount(), 0);
}

TEST_F(PlaybackTest, LoopsRepeatFromTheStartPositionAndCountAllPasses) {
    const auto samples = ramp();
    // 5 ms is 220.5 frames, which is cut down to frame 220; 441 - 220 leaves the 221 frames of a
    // pass.
    auto sound = soundtest::pcmSound(samples);
    // From 5 ms (frame 220), three passes of 221 frames; 0 and 1 loops both play once.
    auto channel = sound->play(5, 3);
    watch(channel, "loop");
    // One whole pass and 100 frames of the second. The position is counted from the start of the
    // sound, so it reads frame 320 and not 220 + 321.
    device->pump(221 + 100);
    EXPECT_DOUBLE_EQ(channel->position(), (220 + 100) * 1000.0 / 44100);  // within the pass
    // This makes 763 frames in all against 3 × 221 = 663 of sound, so the last 100 frames recorded
    // must be silent.
    device->pump(2 * 221);
    driver.turn();
    EXPECT_EQ(events, std::vector<std::string>{"loop complete"});
    const auto pass = slice(samples, 220, 441);
    std::vector<float> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), pass.begin(), pass.end());
    expected.resize(2 * (321 + 442), 0.0f);  // then silence
    EXPECT_EQ(device->recording(), expected);

    for (int loops : {0, 1}) {
        device->clearRecording();
        auto once = sound->play(0, loops);
        // Pumping twice the sound's length would show an unwanted second pass as non-zero samples
        // in frames 441 to 882.
        device->pump(2 * 441);
        EXPECT_EQ(slice(device->recording(), 0, 441), samples);
        EXPECT_EQ(slice(device->recording(), 441, 882), std::vector<float>(882, 0.0f));
        once->stop();
    }
}

TEST_F(PlaybackTest, StopIsSilentKeepsThePositionAndAFinishedChannelCannotTouchItsReusedVoice) {
    auto sound = soundtest::pcmSound(ramp());
    // With the largest 32-bit int as the loop count the play can't run out during the test, so
    // only stop() ends it.
    auto first = sound->play(0, 2147483647);
    watch(first, "first");
    device->pump(100);
    first->stop();
    const double at = first->position();
    EXPECT_DOUBLE_EQ(at, 100 * 1000.0 / 44100);
    device->pump(100);
    driver.turns(2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(first->position(), at);
    EXPECT_EQ(slice(device->recording(), 100, 200), std::vector<float>(200, 0.0f));

    // Resuming from the kept position starts at the very frame where the play stopped.
    device->clearRecording();
    // The start goes from frames to milliseconds and back. 100 frames is about 2.2676 ms, and if
    // rounding made the way back land just under 100, a plain cut would start at frame 99, with
    // 0.100 as the first left sample in place of 0.101.
    auto resumed = sound->play(at);
    device->pump(3);
    EXPECT_EQ(device->recording(), slice(ramp(), 100, 103));
    resumed->stop();

    // The next play takes the same voice; the stopped channel's calls must not reach it.
    auto second = sound->play();
    // Either call would show if it reached the second play: volume 0 or a stop would both turn the
    // ten frames pumped below into zeros.
    first->setSoundTransform(std::make_shared<SoundTransform>(0));
    first->stop();
    device->clearRecording();
    device->pump(10);
    EXPECT_EQ(device->recording(), slice(ramp(), 0, 10));
    EXPECT_TRUE(second->playing());
}

TEST_F(PlaybackTest, TransformGainsMixTheSidesAsSpecified) {
    // Input frame (0.4, 0.2) through volume and pan, or through explicit gains.
    struct Case {
        const char* name;
        double volume, pan;
        // The first letter is the input side and the second the output side: outL = volume × (0.4
        // × ll + 0.2 × rl) and outR = volume × (0.4 × lr + 0.2 × rr). The last case gives 0.5 ×
        // 0.4 × 0.25 = 0.05 on the left.
        double ll, lr, rl, rr;  // applied after the pan when not negative
        float outL, outR;
    };
    const Case cases[] = {
        {"default", 1, 0, -1, -1, -1, -1, 0.4f, 0.2f},
        {"half volume", 0.5, 0, -1, -1, -1, -1, 0.2f, 0.1f},
        {"pan right 0.5", 1, 0.5, -1, -1, -1, -1, 0.2f, 0.2f},
        {"pan left 0.5", 1, -0.5, -1, -1, -1, -1, 0.4f, 0.1f},
        {"full left", 1, -1, -1, -1, -1, -1, 0.4f, 0.0f},
        {"pan beyond 1 is clamped", 1, 3, -1, -1, -1, -1, 0.0f, 0.2f},
        {"swap sides", 1, 0, 0, 1, 1, 0, 0.2f, 0.4f},
        {"mix to mono", 1, 0, 0.5, 0.5, 0.5, 0.5, 0.3f, 0.3f},
        {"effect gains (x, y) at volume 0.5", 0.5, 0, 0.25, -1, -1, 0.75, 0.05f, 0.075f},
    };
    auto sound = soundtest::pcmSound({0.4f, 0.2f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = std::make_shared<SoundTransform>(c.volume, c.pan);
        // The constructor has already set the gains from the pan, so these setters must come after
        // it to replace them one by one. Zero is a real gain, as in the swapped sides, which is
        // why a negative number marks a gain to leave alone.
        if (c.ll >= 0) t->setLeftToLeft(c.ll);
        if (c.lr >= 0) t->setLeftToRight(c.lr);
        if (c.rl >= 0) t->setRightToLeft(c.rl);
        if (c.rr >= 0) t->setRightToRight(c.rr);
        device->clearRecording();
        auto channel = sound->play(0, 0, t);
        // The sound is one frame long, so a single frame pumped holds the whole result.
        const auto out = device->pump(1);
        EXPECT_FLOAT_EQ(out[0], c.outL);
        EXPECT_FLOAT_EQ(out[1], c.outR);
        channel->stop();
    }
    // pan reads back from the gains.
    EXPECT_DOUBLE_EQ(SoundTransform(1, 0.25).pan(), 0.25);
    EXPECT_DOUBLE_EQ(SoundTransform(1, -0.75).pan(), -0.75);
}

TEST_F(PlaybackTest, ChannelAndMasterTransformsApplyAtOnceAndTheSumIsClipped) {
    // A constant level makes the sums independent of how far each channel has played, though the
    // three start at different times. 100 frames outlast the single-frame pumps below.
    auto sound = soundtest::pcmSound(std::vector<float>(2 * 100, 0.5f));
    auto a = sound->play();
    auto b = sound->play();
    EXPECT_EQ(device->pump(1), (std::vector<float>{1.0f, 1.0f}));
    auto c = sound->play();
    EXPECT_EQ(device->pump(1), (std::vector<float>{1.0f, 1.0f}));  // 1.5 clipped

    // The channel's copy: changing the transform afterwards changes nothing until set again.
    auto t = a->soundTransform();
    t->setVolume(0);
    EXPECT_EQ(device->pump(1), (std::vector<float>{1.0f, 1.0f}));
    a->setSoundTransform(t);
    b->setSoundTransform(t);
    // With a and b at volume 0 only c is heard, at 0.5.
    EXPECT_EQ(device->pump(1), (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(a->soundTransform()->volume(), 0);

    SoundMixer::setSoundTransform(std::make_shared<SoundTransform>(0.5, 1));
    // The master transform works on the mix: full right pan takes the left side to 0, and volume
    // 0.5 halves the remaining 0.5 on the right to 0.25.
    EXPECT_EQ(device->pump(1), (std::vector<float>{0.0f, 0.25f}));
    EXPECT_DOUBLE_EQ(SoundMixer::soundTransform()->pan(), 1);
    EXPECT_THROW(a->setSoundTransform(nullptr), rt::TypeError);

    // The playback mode is kept as set; only the three modes are taken.
    EXPECT_EQ(SoundMixer::audioPlaybackMode(), "media");
    SoundMixer::setAudioPlaybackMode(SoundMixer::AMBIENT);
    EXPECT_THROW(SoundMixer::setAudioPlaybackMode("loud"), rt::ArgumentError);
    // The rejected mode has not replaced the one set before it.
    EXPECT_EQ(SoundMixer::audioPlaybackMode(), "ambient");

    SoundMixer::stopAll();
    EXPECT_EQ(AudioEngine::instance().activeCount(), 0);
    EXPECT_EQ(device->pump(1), (std::vector<float>{0.0f, 0.0f}));
    driver.turn();
    EXPECT_TRUE(events.empty());
}

TEST_F(PlaybackTest, ThirtyTwoChannelsAtMostAndNoneWithoutADevice) {
    auto sound = soundtest::pcmSound(ramp());
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < 32; ++i) channels.push_back(sound->play());
    // A fatal check, because channels 7 and 0 are dereferenced further down.
    for (auto& c : channels) ASSERT_TRUE(c);
    // A 33rd play gets null; it does not take over a channel that is still playing.
    EXPECT_EQ(sound->play(), nullptr);
    // The voice is free as soon as stop() returns: the next play succeeds with no turn in between.
    channels[7]->stop();
    EXPECT_TRUE(sound->play());

    auto absent = std::make_shared<RecordingAudioDevice>();
    absent->setUnavailable(true);
    AudioEngine::instance().installDevice(absent);
    EXPECT_EQ(sound->play(), nullptr);
    EXPECT_EQ(channels[0]->position(), 0);  // stopped by the change of device
}

TEST_F(PlaybackTest, StartAtOrPastTheEndCompletesOnTheNextTurnWithoutPlaying) {
    auto sound = soundtest::pcmSound(ramp());
    // 10 ms is frame 441, one past the last frame. Nothing is pumped in this test, so the turn
    // alone has to end the play.
    auto channel = sound->play(10);
    watch(channel, "late");
    EXPECT_TRUE(events.empty());  // never inside the call
    driver.turn();
    EXPECT_EQ(events, std::vector<std::string>{"late complete"});
    EXPECT_DOUBLE_EQ(channel->position(), 10);
}

TEST_F(PlaybackTest, ACompletionHandlerMayPlayAgainAndDroppedChannelsStillComplete) {
    // As music loops: each end starts the next pass from the handler.
    auto sound = soundtest::pcmSound(ramp());
    int passes = 0;
    std::shared_ptr<SoundChannel> current;
    std::function<void()> next = [&] {
        // The first call and the first two ends count to 3, so only two plays are started. The
        // loop below runs five rounds, which leaves spare ones in which a surplus end would raise
        // the count.
        if (++passes == 3) return;
        // From the second call on this runs inside the handler of the channel that current still
        // holds, so the assignment drops the test's reference to that channel while its event is
        // being delivered.
        current = sound->play();
        current->addEventListener(rt::Event::SOUND_COMPLETE, rt::fn([&] { next(); }));
    };
    next();
    for (int i = 0; i < 5; ++i) {
        device->pump(441);
        driver.turn();
    }
    EXPECT_EQ(passes, 3);

    // A play nobody holds still ends with its event.
    int ends = 0;
    // The returned pointer is a temporary that dies with this statement, so from here on the test
    // holds no reference to the channel.
    sound->play()->addEventListener(rt::Event::SOUND_COMPLETE, rt::fn([&] { ++ends; }));
    device->pump(441);
    driver.turn();
    EXPECT_EQ(ends, 1);
}

TEST_F(PlaybackTest, ExtractWritesLittleEndianFloatPairsAndContinuesWhereItEnded) {
    const auto samples = ramp();
    auto sound = soundtest::pcmSound(samples);
    rt::ByteArray out;  // big-endian by default: extract writes little-endian regardless
    // One byte in front shows that extract writes from the current position and keeps what is
    // there: 100 frames of 8 bytes then end at 801.
    out.writeByte(0x7f);
    EXPECT_EQ(sound->extract(out, 100), 100);
    EXPECT_EQ(out.length(), 1u + 800);
    EXPECT_EQ(out.position(), 801u);
    // Asking for more than is left is no error; the return value is the 441 - 100 = 341 frames
    // written, and 0 once the end is reached.
    EXPECT_EQ(sound->extract(out, 1000), 341);  // the rest
    EXPECT_EQ(sound->extract(out, 10), 0);
    ASSERT_EQ(out.length(), 1u + 441 * 8);
    EXPECT_EQ(std::memcmp(out.data() + 1, samples.data(), 441 * 8), 0);

    rt::ByteArray from5ms;
    // A start position in milliseconds moves the read point, even after the calls above ran to the
    // end. 5 ms cuts to frame 220, which is float 440 in samples.
    EXPECT_EQ(sound->extract(from5ms, 2, 5), 2);  // frame 220
    EXPECT_EQ(std::memcmp(from5ms.data(), samples.data() + 440, 16), 0);
    EXPECT_EQ(sound->extract(from5ms, 1), 1);  // continues at frame 222
    EXPECT_EQ(std::memcmp(from5ms.data() + 16, samples.data() + 444, 8), 0);
    // A start far past the end writes nothing and returns 0 without throwing.
    EXPECT_EQ(sound->extract(from5ms, 5, 1e9), 0);

    // length × 44100 / 1000, as game code counts frames, covers every frame.
    rt::ByteArray all;
    // The explicit 0 is needed, as a call without a start would go on from the last read point.
    // The count is 10 × 44100 / 1000 = 441, and a rounding loss would show as 440.
    EXPECT_EQ(sound->extract(all, sound->length() * 44100 / 1000, 0), 441);

    // A sound with nothing loaded has length 0 and no frames to extract, and neither call throws.
    Sound empty;
    EXPECT_EQ(empty.extract(from5ms, 10), 0);
    EXPECT_EQ(empty.length(), 0);
}

}  // namespace
