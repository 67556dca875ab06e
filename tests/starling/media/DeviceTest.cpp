// The real output on SDL's dummy driver, which pulls frames at the real rate and discards them,
// and decoding inside a worker, which has no audio device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <memory>
#include <thread>

#include "SoundFixtures.h"
#include "rt/ByteArray.h"
#include "rt/Event.h"
#include "rt/FrameDriver.h"
#include "rt/MessageChannel.h"
#include "rt/Worker.h"
#include "rt/WorkerDomain.h"
#include "starling/media/AudioEngine.h"
#include "starling/media/Sound.h"
#include "starling/media/SoundChannel.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/Wait.h"

namespace {

using namespace std::chrono_literals;
using namespace starling::media;

class DeviceTest : public ::testing::Test {
protected:
    rt::FrameDriver driver;
    testsupport::TempDir dir;

    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { AudioEngine::instance().shutdown(); }

    std::shared_ptr<Sound> mp3Sound(int frames) {
        auto bytes = std::make_shared<rt::ByteArray>(soundtest::mp3Of(dir, {44100, 2, frames}));
        auto s = std::make_shared<Sound>();
        s->loadCompressedDataFromByteArray(bytes, bytes->length());
        EXPECT_EQ(bytes->position(), bytes->length());
        return s;
    }

    // Turns the loop with short real sleeps until done() or about 10 s have passed.
    bool waitFor(const std::function<bool()>& done) {
        return testsupport::waitFor(driver, done, 2000, 5ms);
    }
};

TEST_F(DeviceTest, APlayOnTheDummyDriverMovesAndCompletes) {
    auto sound = mp3Sound(4410);  // 100 ms
    EXPECT_DOUBLE_EQ(sound->length(), 100);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    EXPECT_TRUE(AudioEngine::instance().deviceOpen());
    bool complete = false;
    channel->addEventListener(rt::Event::SOUND_COMPLETE, rt::fn([&] { complete = true; }));
    EXPECT_TRUE(waitFor([&] { return complete; }));
    EXPECT_DOUBLE_EQ(channel->position(), 100);
}

TEST_F(DeviceTest, StopEndsAnEndlessLoopAndFreezesItsPosition) {
    auto sound = mp3Sound(4410);
    auto channel = sound->play(0, 2147483647);
    ASSERT_TRUE(channel);
    // Several passes go by: the position stays within one pass.
    bool wrapped = false;
    double last = 0;
    EXPECT_TRUE(waitFor([&] {
        const double p = channel->position();
        wrapped = wrapped || p < last;
        last = p;
        return wrapped;
    }));
    EXPECT_LE(last, 100);
    channel->stop();
    const double at = channel->position();
    std::this_thread::sleep_for(50ms);
    driver.turns(3);
    EXPECT_EQ(channel->position(), at);
    EXPECT_EQ(AudioEngine::instance().activeCount(), 0);
}

TEST_F(DeviceTest, NoDeviceMeansNoChannel) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto sound = mp3Sound(441);
    EXPECT_EQ(sound->play(), nullptr);
    EXPECT_FALSE(AudioEngine::instance().deviceOpen());
}

// ALSA without the device asked for: the library's own complaints on the error output become
// verbose lines, and the console gets the one error line, once, however many sounds try.
TEST_F(DeviceTest, AnAbsentSoundCardIsOneErrorLine) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "vomira-no-such-card", 1);
    testsupport::LogCapture log;
    auto sound = mp3Sound(441);
    EXPECT_EQ(sound->play(), nullptr);
    EXPECT_EQ(sound->play(), nullptr);
    unsetenv("AUDIODEV");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0].rfind("sound: ", 0), 0u) << log.errors()[0];
    bool library = false;
    for (const auto& line : log.verbose()) library |= line.find("ALSA lib") != std::string::npos;
    EXPECT_TRUE(library) << "what ALSA printed is kept, out of the console";
}

// Decodes the MP3 it finds in the shared property "mp3", extracts every frame and sends the
// frame count, the first samples' bytes and whether play() gave a channel.
constexpr const char* kDecodeModule = "test/decodeworker.swf";

class DecodeWorker : public rt::Object {
public:
    void run() {
        auto self = rt::Worker::current();
        auto out = self->getSharedChannel("out");
        rt::Value mp3 = self->getSharedProperty("mp3");
        Sound sound;
        sound.loadCompressedDataFromByteArray(mp3.asBytes(), mp3.asBytes()->length());
        auto samples = std::make_shared<rt::ByteArray>();
        const double frames = sound.extract(*samples, sound.length() * 44100 / 1000);
        rt::Value answer = rt::Value::newObject();
        answer.set("frames", frames);
        answer.set("bytes", rt::Value(samples));
        answer.set("played", sound.play() != nullptr);
        sound.close();
        answer.set("closedLength", sound.length());
        out->send(answer);
    }
};

TEST_F(DeviceTest, AWorkerDecodesAndExtractsButCannotPlay) {
    rt::registerWorkerModule(kDecodeModule, [] {
        auto w = std::make_shared<DecodeWorker>();
        w->run();
        return w;
    });
    const auto mp3 = soundtest::mp3Of(dir, {44100, 2, 3000});
    auto worker = rt::WorkerDomain::createWorker(kDecodeModule);
    auto main = rt::Worker::current();
    auto fromWorker = worker->createMessageChannel(main);
    worker->setSharedProperty("out", rt::Value(fromWorker));
    worker->setSharedProperty("mp3", rt::Value(std::make_shared<rt::ByteArray>(mp3)));
    rt::Value answer;
    fromWorker->addEventListener("channelMessage", rt::fn([&] {
        if (fromWorker->messageAvailable()) answer = fromWorker->receive();
    }));
    worker->start();
    EXPECT_TRUE(waitFor([&] { return !answer.isUndefined(); }));
    EXPECT_EQ(answer["frames"].toNumber(), 3000);
    EXPECT_FALSE(answer["played"].toBoolean());
    EXPECT_EQ(answer["closedLength"].toNumber(), 0);

    // The same samples as decoding here.
    Sound here;
    rt::ByteArray bytes(mp3);
    here.loadCompressedDataFromByteArray(bytes, bytes.length());
    rt::ByteArray local;
    here.extract(local, 3000);
    EXPECT_EQ(answer["bytes"].asBytes()->vector(), local.vector());
    EXPECT_TRUE(rt::WorkerDomain::terminateAll(5000));
}

}  // namespace
