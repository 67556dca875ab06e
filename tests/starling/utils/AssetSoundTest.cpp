// Music and effects through the recording audio device on the fake clock: rate limits, the
// sample supply of effect plays, the leading-silence cut, volumes and gain pairs, an effect fetched
// from the test server, music paused, resumed and restarted, and samples from the load worker
// equal to those decoded here.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assetkit/ToneWriter.h"
#include "devserver/HttpServer.h"
#include "rt/ByteArray.h"
#include "rt/FileUtil.h"
#include "rt/SampleDataEvent.h"
#include "starling/media/AudioEngine.h"
#include "starling/media/RecordingAudioDevice.h"
#include "starling/media/SoundChannel.h"
#include "support/Wait.h"
#include "worker/LoadWorker.h"
#include "AssetFixture.h"

namespace {

using assetkit::ToneWriter;
using starling::media::AudioEngine;
using starling::media::RecordingAudioDevice;
using starling::utils::K3Sound;

// A sound of these frames: `silent` frames of zero, then `loud` frames at 0.5 on both sides.
std::shared_ptr<K3Sound> pcm(int silent, int loud) {
    // A frame is two 32-bit floats, left then right, so it takes 8 bytes. The byte order is set
    // before the first write because it decides how each float is laid out.
    rt::ByteArray b;
    b.setEndian(rt::Endian::LITTLE);
    for (int i = 0; i < silent; ++i) b.writeFloat(0), b.writeFloat(0);
    for (int i = 0; i < loud; ++i) b.writeFloat(0.5), b.writeFloat(0.5);
    // Writing leaves the position at the end. It goes back to the first frame so that the load
    // finds all silent + loud frames ahead of it.
    b.setPosition(0);
    auto s = std::make_shared<K3Sound>();
    s->loadPCMFromByteArray(b, static_cast<uint32_t>(silent + loud));
    return s;
}

// Gives each test its own recording device behind the process-wide AudioEngine. The base fixture
// comes up first, since the clock is moved through its stage. TearDown goes the other way: the
// worker ends and the engine lets go of the device before the base fixture takes down what they
// used.
class AssetSound : public testsupport::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        AudioEngine::instance().installDevice(device);
        stage->frame(1000);  // well past the start, so the first effect is not too soon
    }
    void TearDown() override {
        worker::LoadWorker::reset();
        AudioEngine::instance().installDevice(nullptr);
        AssetFixture::TearDown();
    }
    // An MP3 tone made by the kit (lame) at a path below the test folder.
    std::string mp3(const std::string& rel, int silenceMs, int toneMs) {
        // The tone is written below the test's folder and the same full path is returned, so a
        // test can decode the file itself. The leading part of the path picks the role: "app/" for
        // a bundled file, "cdn/" for one a test server hands out.
        ToneWriter::Tone tone;
        tone.silenceMs = silenceMs;
        tone.toneMs = toneMs;
        ToneWriter::mp3(tone, dir.file(rel));
        return dir.file(rel);
    }

    std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
};

// Times count from the first play of "a". At 50 ms "b" is refused by the overall limit, at 300 ms
// "a" by its own, at 450 ms "a" is forced through, and at 600 ms "b" may play because the forced
// play is 150 ms back.
TEST_F(AssetSound, EffectRequestsAreRateLimitedOverallAndPerName) {
    assets->addSound("a", pcm(0, 4410));
    assets->addSound("b", pcm(0, 4410));
    ASSERT_NE(assets->PlayEffectSound("a"), nullptr);
    stage->frame(50);
    EXPECT_EQ(assets->PlayEffectSound("b"), nullptr) << "within 100 ms of any effect";
    stage->frame(250);  // 300 ms after a's play
    EXPECT_EQ(assets->PlayEffectSound("a"), nullptr) << "within 500 ms of its own play";
    stage->frame(150);
    EXPECT_NE(assets->PlayEffectSound("a", 0, std::nullopt, true), nullptr) << "forced";
    stage->frame(150);
    EXPECT_NE(assets->PlayEffectSound("b"), nullptr);
    assets->setEffectSoundPower(false, 1);
    // A full second clears both limits, so the null that follows can come from nothing but the
    // switch.
    stage->frame(1000);
    EXPECT_EQ(assets->PlayEffectSound("a"), nullptr) << "effects switched off";
}

TEST_F(AssetSound, AnEffectPlaysFromItsSamplesWithTheLeadingSilenceCut) {
    // 10 silent frames, then 4990 loud ones: 40000 bytes of samples from byte 80.
    auto source = pcm(10, 5000);
    assets->addSound("fx", source);
    auto play = assets->PlayEffectSound("fx");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(source->sampledata, nullptr);
    // 5010 frames went in and the 10 silent ones are cut, which leaves 5000 frames of 8 bytes.
    EXPECT_EQ(source->sampledata->length(), 5000u * 8);
    // As a little-endian float 0.5 is 00 00 00 3F, so byte 3 tells a loud first sample from a
    // silent one, where all four bytes are 0.
    EXPECT_NE(source->sampledata->data()[3], 0) << "the first frame is loud";
    std::vector<uint32_t> blocks;
    // The listener notes how many bytes a block holds once it has been filled. It may be added
    // after the play has begun because no block is asked for before the loop below runs.
    play->addEventListener(rt::SampleDataEvent::SAMPLE_DATA, rt::fn([&](rt::SampleDataEvent& e) {
                               blocks.push_back(e.data->length());
                           }));
    int ends = 0;
    play->m_soundchannel->addEventListener(rt::Event::SOUND_COMPLETE, rt::fn([&] { ++ends; }));
    // Four pumps ask for 16384 frames while the effect has 5000, so it runs dry inside the loop.
    // The frame after the loop gives the end of the sound time to be reported.
    for (int i = 0; i < 4; ++i) {
        stage->frame();
        device->pump(4096);
    }
    stage->frame();
    // A full block is 4096 frames of 8 bytes, or 32768. The remaining 904 frames make 7232, and
    // this short block is what ends the sound.
    EXPECT_EQ(blocks, (std::vector<uint32_t>{32768, 7232}));
    // The offset counts bytes, not frames, and stops exactly at the length of the samples.
    EXPECT_EQ(play->offset, 40000);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(play->m_soundchannel->playing());
}

TEST_F(AssetSound, EveryEffectTakesTheEffectVolumeAndAGainPairSetsTheSides) {
    assets->addSound("fx", pcm(0, 44100));
    // Volumes are clamped to the range 0 to 1: 1.5 is kept as 1 and, for the music below, -0.2 as
    // 0.
    assets->setEffectSoundPower(true, 1.5);
    EXPECT_EQ(assets->soundPowerEValue(), 1);
    assets->setBgSound(true, -0.2);
    EXPECT_EQ(assets->soundPowerValue(), 0);
    assets->setEffectSoundPower(true, 0.5);
    auto centred = assets->PlayEffectSound("fx");
    ASSERT_NE(centred, nullptr);
    auto t = centred->m_soundchannel->soundTransform();
    EXPECT_DOUBLE_EQ(t->volume(), 0.5) << "without a gain pair too";
    EXPECT_DOUBLE_EQ(t->leftToLeft(), 1);
    // More than the 500 ms a name has to wait, so the second play of "fx" is not refused.
    stage->frame(600);
    auto panned = assets->PlayEffectSound("fx", 0, starling::geom::Point(0.25, 0.75));
    ASSERT_NE(panned, nullptr);
    t = panned->m_soundchannel->soundTransform();
    EXPECT_DOUBLE_EQ(t->volume(), 0.5);
    EXPECT_DOUBLE_EQ(t->leftToLeft(), 0.25);
    EXPECT_DOUBLE_EQ(t->rightToRight(), 0.75);
    // The centred play has to be silent before mixing, or its samples would add to those of the
    // panned one.
    centred->m_soundchannel->stop();
    stage->frames(2);
    std::vector<float> mixed = device->pump(64);
    // The mix is interleaved, so index 40 is the left side of frame 20 and 41 its right side. The
    // sample 0.5 times the gain times the volume 0.5 gives 0.0625 on the left and 0.1875 on the
    // right.
    EXPECT_NEAR(mixed.at(40), 0.5f * 0.25f * 0.5f, 1e-4);
    EXPECT_NEAR(mixed.at(41), 0.5f * 0.75f * 0.5f, 1e-4);
}

TEST_F(AssetSound, AnEffectOnlyOnTheContentServerPlaysOnceItHasArrived) {
    devserver::HttpServer http;
    mp3("cdn/assets/audio/far.mp3", 0, 300);
    http.serveFolder(dir.file("cdn"));
    http.start();
    // The address is static and shared by all managers, so it has to be set before the first
    // request for a name that is not found locally.
    AssetManager::szRemoteCDNUrl = http.url("/");
    // Null here means "not yet": the sound is already in the store, without samples, and the
    // request to play it is remembered until the file arrives.
    EXPECT_EQ(assets->PlayEffectSound("far"), nullptr);
    auto source = assets->getSound("far");
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(testsupport::waitFor(stage->driver(), [&] { return source->sampledata != nullptr; }));
    // The tone is 300 ms long. A lower bound is enough, as an MP3 does not keep the exact length.
    EXPECT_GT(source->length(), 250);
    // The remembered request started by itself, with no second call to PlayEffectSound.
    EXPECT_EQ(AudioEngine::instance().activeCount(), 1);
    // Later plays come from the samples kept.
    const size_t fetched = http.requests().size();
    // Passes the 500 ms limit for the name, so the play is granted and the request count shows
    // that it needed no new fetch.
    stage->frame(600);
    EXPECT_NE(assets->PlayEffectSound("far"), nullptr);
    EXPECT_EQ(http.requests().size(), fetched);
    http.stop();
}

TEST_F(AssetSound, MusicPausesResumesAndRestartsNearItsEnd) {
    mp3("app/assets/audio/bg.mp3", 0, 3000);
    auto m = assets->PlayBGSound("bg");
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->m_boLoadOK) << "a local file loads at once";
    ASSERT_NE(m->m_soundchannel, nullptr);
    // Without a loop count the music repeats up to the largest 32-bit int, in practice without
    // end.
    EXPECT_EQ(m->nLoopTime, 2147483647);
    device->pump(44100);  // one second
    const double at = m->m_soundchannel->position();
    EXPECT_NEAR(at, 1000, 30);

    // Switching music off drops the channel but first stores its position in nlastPosition, which
    // the next PlayBGSound starts from.
    assets->setBgSound(false, 0.8);
    EXPECT_EQ(m->m_soundchannel, nullptr);
    EXPECT_NEAR(m->nlastPosition, at, 1);
    EXPECT_EQ(assets->PlayBGSound("bg"), nullptr) << "music is off";
    assets->setBgSound(true, 0.8);
    ASSERT_EQ(assets->PlayBGSound("bg"), m);
    ASSERT_NE(m->m_soundchannel, nullptr);
    EXPECT_NEAR(m->m_soundchannel->position(), at, 30) << "resumed where it was";
    EXPECT_DOUBLE_EQ(m->m_soundtransform->volume(), 0.8);
    // Resuming uses the stored position up. Otherwise a later start would jump back to it.
    EXPECT_EQ(m->nlastPosition, 0);
    assets->stopoutBGsound();
    EXPECT_EQ(m->m_soundchannel, nullptr) << "music stopped";
    assets->PlayBGSound("bg");
    ASSERT_NE(m->m_soundchannel, nullptr);
    EXPECT_LT(m->m_soundchannel->position(), 30) << "from the start: no position was kept";

    // Paused with less than 1000 ms left: it starts from the beginning.
    device->pump(static_cast<int>((m->length() - 600 - m->m_soundchannel->position()) * 44.1));
    // The pump above leaves about 600 ms to play, at 44.1 frames per millisecond. Unlike
    // stopoutBGsound, changeOutSound keeps the position, here near 2400 of 3000 ms, which is
    // inside the last second.
    assets->changeOutSound();
    EXPECT_GT(m->nlastPosition, m->length() - 1000);
    assets->PlayBGSound("bg");
    ASSERT_NE(m->m_soundchannel, nullptr);
    EXPECT_LT(m->m_soundchannel->position(), 30);
}

TEST_F(AssetSound, MusicPlayedOnceIsNotStartedAgainAfterItsEnd) {
    mp3("app/assets/audio/once.mp3", 0, 500);
    auto m = assets->PlayBGSound("once", 1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nLoopTime, 1);
    ASSERT_NE(m->m_soundchannel, nullptr);
    auto channel = m->m_soundchannel;
    // Runs the whole length and 4410 frames, or 100 ms, beyond it, so the end is certainly passed.
    device->pump(static_cast<int>(m->length() * 44.1) + 4410);
    stage->frames(2);
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(m->m_soundchannel, channel) << "the finished channel stays";
    // The finished channel marks the music as already played: the call returns the sound but opens
    // no new channel, and the engine stays idle. StopSound clears that mark.
    EXPECT_EQ(assets->PlayBGSound("once"), m);
    EXPECT_EQ(m->m_soundchannel, channel);
    EXPECT_EQ(AudioEngine::instance().activeCount(), 0);
    assets->StopSound("once");
    EXPECT_EQ(m->m_soundchannel, nullptr);
    assets->PlayBGSound("once");
    EXPECT_NE(m->m_soundchannel, nullptr) << "after StopSound it plays again";
}

TEST_F(AssetSound, SamplesFromTheLoadWorkerEqualThoseDecodedHere) {
    // The 100 ms of silence at the start make the worker's cut and the local one part of the
    // comparison.
    const std::string file = mp3("app/assets/audio/w.mp3", 100, 300);
    auto loadWorker = worker::LoadWorker::getMe();
    loadWorker->init();
    // The worker must have reported itself ready, or the request would not go through it.
    ASSERT_TRUE(testsupport::waitFor(stage->driver(), [&] { return loadWorker->isWorking(); }));
    EXPECT_EQ(assets->PlayEffectSound("w"), nullptr) << "the worker decodes first";
    auto source = assets->getSound("w");
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(testsupport::waitFor(stage->driver(), [&] { return source->sampledata != nullptr; }));
    EXPECT_EQ(AudioEngine::instance().activeCount(), 1) << "the play starts on the answer";

    // A separate sound, decoded from the same file without the asset manager, so that nothing the
    // worker produced can leak into the expected samples.
    auto here = std::make_shared<K3Sound>();
    rt::ByteArray bytes(rt::readFileBytes(file, 1 << 24));
    here->loadCompressedDataFromByteArray(bytes, bytes.length());
    auto mine = AssetManager::effectSamples(*here);
    // Two empty arrays would also compare equal, so the samples are first shown to exist.
    EXPECT_GT(mine->length(), 0u);
    EXPECT_TRUE(mine->vector() == source->sampledata->vector());
}

}  // namespace
