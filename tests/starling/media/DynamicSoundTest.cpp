// Dynamic sounds: samples supplied by a "sampleData" listener, requested on the main loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/Event.h"
#include "rt/FrameDriver.h"
#include "rt/SampleDataEvent.h"
#include "starling/media/AudioEngine.h"
#include "starling/media/RecordingAudioDevice.h"
#include "starling/media/Sound.h"
#include "starling/media/SoundChannel.h"
#include "support/UncaughtCapture.h"

namespace {

using namespace starling::media;

// A source of sample bytes that answers each request with up to `chunk` bytes, the way the
// game feeds effects from decoded samples, and records each request's position.
struct Feeder {
    std::vector<float> samples;  // interleaved
    size_t offsetBytes = 0;
    size_t chunk = 32768;
    std::vector<double> positions;
    std::vector<size_t> sizes;

    void onSampleData(rt::SampleDataEvent& e) {
        positions.push_back(e.position);
        const size_t total = samples.size() * 4;
        const size_t n = std::min(chunk, total - offsetBytes);
        e.data->writeRaw(reinterpret_cast<const uint8_t*>(samples.data()) + offsetBytes, n);
        offsetBytes += n;
        sizes.push_back(n);
    }
};

std::vector<float> numbered(size_t frames) {
    std::vector<float> s;
    for (size_t i = 0; i < frames; ++i) {
        s.push_back(float(i % 1000) / 1000.0f);
        s.push_back(-float(i % 1000) / 1000.0f);
    }
    return s;
}

class DynamicSoundTest : public ::testing::Test {
protected:
    rt::FrameDriver driver;
    std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
    std::shared_ptr<Sound> sound = std::make_shared<Sound>();
    Feeder feeder;
    int completes = 0;

    void SetUp() override {
        AudioEngine::instance().installDevice(device);
        sound->addEventListener(
            rt::SampleDataEvent::SAMPLE_DATA,
            rt::fn([this](rt::SampleDataEvent& e) { feeder.onSampleData(e); }));
    }
    void TearDown() override { AudioEngine::instance().installDevice(nullptr); }

    std::shared_ptr<SoundChannel> play() {
        auto c = sound->play();
        if (c) c->addEventListener(rt::Event::SOUND_COMPLETE, rt::fn([this] { ++completes; }));
        return c;
    }
};

TEST_F(DynamicSoundTest, A40000ByteEffectPlaysAs32768Plus7232BytesAndEnds) {
    feeder.samples = numbered(5000);  // 40000 bytes
    auto channel = play();
    ASSERT_TRUE(channel);
    EXPECT_TRUE(feeder.sizes.empty());  // requests come on the loop, not inside play()
    driver.turn();
    EXPECT_EQ(feeder.sizes, (std::vector<size_t>{32768, 7232}));
    EXPECT_EQ(feeder.positions, (std::vector<double>{0, 4096}));

    device->pump(4096);
    EXPECT_DOUBLE_EQ(channel->position(), 4096 * 1000.0 / 44100);
    driver.turn();
    EXPECT_EQ(completes, 0);
    device->pump(4096);
    driver.turn();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(feeder.sizes.size(), 2u);  // the short block was the last request
    EXPECT_DOUBLE_EQ(channel->position(), 5000 * 1000.0 / 44100);
    auto expected = feeder.samples;
    expected.resize(2 * 8192, 0.0f);
    EXPECT_EQ(device->recording(), expected);
}

TEST_F(DynamicSoundTest, RequestsStayTwoBlocksAheadOfPlayback) {
    feeder.samples = numbered(4096 * 6);
    auto channel = play();
    driver.turn();
    EXPECT_EQ(feeder.sizes.size(), 2u);
    driver.turn();  // nothing played yet: no further request
    EXPECT_EQ(feeder.sizes.size(), 2u);
    device->pump(4096 + 10);  // the first block played out
    driver.turn();
    EXPECT_EQ(feeder.sizes.size(), 3u);
    EXPECT_EQ(feeder.positions.back(), 8192);
    device->pump(8192);
    driver.turn();
    EXPECT_EQ(feeder.sizes.size(), 5u);
    EXPECT_EQ(completes, 0);
    // The three blocks played in order; then the queue ran dry and the voice waited in silence
    // for the next answers rather than skipping ahead.
    const auto& rec = device->recording();
    ASSERT_EQ(rec.size(), 2u * (4106 + 8192));
    EXPECT_TRUE(std::equal(rec.begin(), rec.begin() + 2 * 12288, feeder.samples.begin()));
    EXPECT_TRUE(std::all_of(rec.begin() + 2 * 12288, rec.end(), [](float f) { return f == 0; }));
    EXPECT_DOUBLE_EQ(channel->position(), 12288 * 1000.0 / 44100);
}

TEST_F(DynamicSoundTest, NoSamplesEndsAtOnceAndSoDoesNoListener) {
    feeder.samples = {};
    auto channel = play();
    driver.turn();  // the request answers 0 frames
    driver.turn();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(channel->position(), 0);

    auto silent = std::make_shared<Sound>();
    auto c = silent->play();
    ASSERT_TRUE(c);
    int ends = 0;
    c->addEventListener(rt::Event::SOUND_COMPLETE, rt::fn([&] { ++ends; }));
    driver.turns(2);
    EXPECT_EQ(ends, 1);
}

TEST_F(DynamicSoundTest, ExcessFramesAreCutAndPartialFramesIgnored) {
    feeder.samples = numbered(10000);
    feeder.chunk = 10000 * 8 + 3;  // 10000 frames and three stray bytes in one answer
    play();
    driver.turn();
    device->pump(8192 + 100);
    // 8192 frames taken, the rest dropped; the second request found nothing left and ended it.
    auto expected = numbered(8192);
    expected.resize(2 * (8192 + 100), 0.0f);
    EXPECT_EQ(device->recording(), expected);
    driver.turn();
    EXPECT_EQ(completes, 1);
}

TEST_F(DynamicSoundTest, AListenerThatStopsOrThrowsEndsNothingElse) {
    testsupport::UncaughtCapture uncaught;
    std::shared_ptr<SoundChannel> channel;
    auto stopper = std::make_shared<Sound>();
    stopper->addEventListener(rt::SampleDataEvent::SAMPLE_DATA,
                              rt::fn([&](rt::SampleDataEvent&) { channel->stop(); }));
    channel = stopper->play();

    auto thrower = std::make_shared<Sound>();
    thrower->addEventListener(rt::SampleDataEvent::SAMPLE_DATA,
                              rt::fn([](rt::SampleDataEvent& e) {
                                  e.data->writeRaw(std::vector<uint8_t>(4096 * 8, 0));
                                  throw rt::Error("listener failed");
                              }));
    auto second = thrower->play();

    feeder.samples = numbered(5000);
    auto third = play();
    driver.turns(3);
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(uncaught.messages().size(), 2u);  // both requests of the throwing listener
    EXPECT_TRUE(second->playing());             // what it wrote before throwing is kept
    EXPECT_EQ(feeder.sizes.size(), 2u);
    device->pump(8192 * 2);
    driver.turn();
    EXPECT_EQ(completes, 1);
}

TEST_F(DynamicSoundTest, AnUnheldDynamicSoundLivesUntilItsPlayEnds) {
    feeder.samples = numbered(1000);
    std::weak_ptr<Sound> weak = sound;
    play();
    sound.reset();
    driver.turn();
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(feeder.sizes.size(), 1u);
    device->pump(1000);
    driver.turn();
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
