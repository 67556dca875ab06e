// The game's sound object played through the recording output, so the mixed samples show the
// volume each play was heard at.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/DeepCopy.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Event.h"
#include "rt/FrameDriver.h"
#include "rt/MessageChannel.h"
#include "rt/Value.h"
#include "rt/URLRequest.h"
#include "rt/Worker.h"
#include "starling/media/AudioEngine.h"
#include "starling/media/RecordingAudioDevice.h"
#include "starling/media/SoundTransform.h"
#include "starling/utils/K3Sound.h"

namespace {

using starling::media::AudioEngine;
using starling::media::RecordingAudioDevice;
using starling::media::SoundTransform;
using starling::utils::K3Sound;

// At 44100 frames a second, 441 frames last 10 ms.
constexpr int kFrames = 441;  // 10 ms
constexpr float kLevel = 0.5f;

// A sound of kFrames frames at kLevel on both sides.
std::shared_ptr<K3Sound> flatSound() {
    rt::ByteArray pcm;
    // Set before the writes, because it decides the byte order of each float written.
    pcm.setEndian(rt::Endian::LITTLE);
    // Two floats make one frame, left and right, so 882 are written for 441 frames.
    for (int i = 0; i < 2 * kFrames; ++i) pcm.writeFloat(kLevel);
    // Writing leaves the position at the end; the loader has to start at the first frame.
    pcm.setPosition(0);
    auto s = std::make_shared<K3Sound>();
    s->loadPCMFromByteArray(pcm, kFrames);
    return s;
}

// Every test gets a new recording device and frame driver. The audio engine is one shared
// instance, so the device is taken out again afterwards and does not stay behind for the next
// test.
class K3SoundTest : public ::testing::Test {
protected:
    rt::FrameDriver driver;
    std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();

    void SetUp() override { AudioEngine::instance().installDevice(device); }
    void TearDown() override { AudioEngine::instance().installDevice(nullptr); }

    // Starts a play the way the asset manager does: its loop count and its transform.
    void play(K3Sound& s) {
        // The channel is kept in the sound itself, which is how a later volume change reaches the
        // running play.
        s.m_soundchannel = s.play(0, s.nLoopTime, s.m_soundtransform);
        // A fatal check in a helper leaves the helper but not the test that called it, so the
        // caller goes on even after a failure here.
        ASSERT_TRUE(s.m_soundchannel);
    }
    // The left sample of the next frame mixed.
    float nextLevel() { return device->pump(1).at(0); }
};

TEST_F(K3SoundTest, ANewSoundAutoPlaysAtFullVolumeAndAVolumeSetBeforePlayCountsForThePlay) {
    auto s = flatSound();
    EXPECT_TRUE(s->m_boAutoPlay);
    EXPECT_EQ(s->nLoopTime, 0);
    ASSERT_TRUE(s->m_soundtransform);
    EXPECT_DOUBLE_EQ(s->m_soundtransform->volume(), 1);
    EXPECT_DOUBLE_EQ(s->m_soundtransform->pan(), 0);
    EXPECT_FALSE(s->m_soundchannel);

    s->setSoundPowerValue(0.5);  // not playing: only the transform changes
    EXPECT_DOUBLE_EQ(s->m_soundtransform->volume(), 0.5);
    EXPECT_FALSE(s->m_soundchannel);
    play(*s);
    // The volume set before the play is heard from its first sample: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(nextLevel(), kLevel * 0.5f);
}

TEST_F(K3SoundTest, AVolumeChangeDuringAPlayIsHeardAtOnce) {
    auto s = flatSound();
    play(*s);
    EXPECT_FLOAT_EQ(nextLevel(), kLevel);
    // The play goes on without a restart, and the very next frame already has the new volume.
    s->setSoundPowerValue(0.2);
    EXPECT_FLOAT_EQ(nextLevel(), kLevel * 0.2f);
    s->setSoundPowerValue(0);
    EXPECT_FLOAT_EQ(nextLevel(), 0.0f);
}

TEST_F(K3SoundTest, TheLoopCountRepeatsThePlayAndStopEndsItSilently) {
    auto s = flatSound();
    s->nLoopTime = 3;
    play(*s);
    int completes = 0;
    s->m_soundchannel->addEventListener(rt::Event::SOUND_COMPLETE, rt::fn([&] { ++completes; }));
    // Three passes are 1323 frames, so after 1322 the play is one frame short of its end.
    device->pump(3 * kFrames - 1);
    // Events are delivered when the driver turns, so without this the count would stay 0 whether
    // or not the play had ended.
    driver.turn();
    EXPECT_EQ(completes, 0);
    EXPECT_FLOAT_EQ(device->recording().back(), kLevel);  // still in the third pass
    // The first of these two frames finishes the third pass and the second lies beyond it, so the
    // last recorded sample is silent.
    device->pump(2);
    driver.turn();
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(device->recording().back(), 0.0f);

    auto again = flatSound();
    // The largest 32-bit count, in effect an endless loop; five passes later the sound is still
    // heard.
    again->nLoopTime = 2147483647;  // music
    play(*again);
    again->m_soundchannel->addEventListener(rt::Event::SOUND_COMPLETE,
                                            rt::fn([&] { ++completes; }));
    device->pump(5 * kFrames);
    EXPECT_FLOAT_EQ(nextLevel(), kLevel);
    again->m_soundchannel->stop();
    EXPECT_FLOAT_EQ(nextLevel(), 0.0f);
    driver.turns(2);
    // Both sounds raise the same counter, and the 1 comes from the first of them.
    EXPECT_EQ(completes, 1);  // stop sends no end
    // A volume change on a sound whose play has ended touches only its transform.
    again->setSoundPowerValue(0.3);
    EXPECT_DOUBLE_EQ(again->m_soundtransform->volume(), 0.3);
    EXPECT_EQ(AudioEngine::instance().activeCount(), 0);
}

TEST_F(K3SoundTest, SettingTheVolumeWithoutATransformIsANullReference) {
    K3Sound s;
    // A new sound comes with a transform, so it has to be taken away to reach this case.
    s.m_soundtransform.reset();
    try {
        s.setSoundPowerValue(0.5);
        FAIL() << "no error";
    } catch (const rt::TypeError& e) {
        EXPECT_EQ(e.errorID(), 1009);
    }
}

TEST_F(K3SoundTest, DisposeEmptiesTheSampleBytesOnceAndLeavesThePlayAlone) {
    auto s = flatSound();
    auto bytes = std::make_shared<rt::ByteArray>("samples", 7);
    // These bytes are separate from the samples loaded for playing, which is why emptying them
    // does not silence the play.
    s->sampledata = bytes;
    play(*s);
    s->dispose();
    // dispose empties the shared array itself and then lets go of it, so the other holder sees the
    // length drop to 0.
    EXPECT_EQ(bytes->length(), 0u);
    EXPECT_FALSE(s->sampledata);
    EXPECT_TRUE(s->m_soundchannel->playing());
    EXPECT_FLOAT_EQ(nextLevel(), kLevel);

    bytes->writeUTFBytes("new");  // whoever else holds the array keeps using it
    s->dispose();                 // nothing left to hand back
    EXPECT_EQ(bytes->length(), 3u);
    EXPECT_DOUBLE_EQ(s->m_soundtransform->volume(), 1);
}

TEST_F(K3SoundTest, ACopyUnderTheWorkerAliasKeepsTheStateButNotTheChannel) {
    K3Sound::registerAlias();
    // Registering a second time must do no harm, since more than one place may ask for it.
    K3Sound::registerAlias();
    EXPECT_EQ(rt::registeredAlias(typeid(K3Sound)), "starling.utils.K3Sound");
    EXPECT_TRUE(std::dynamic_pointer_cast<K3Sound>(rt::makeRegistered(K3Sound::kAlias)));

    auto s = flatSound();
    // The fields get values that differ from their defaults wherever a default is checked in these
    // tests, so one lost in the copy would be noticed.
    s->sUrl = "sound/skill_12.mp3";
    s->m_boLoadOK = true;
    s->m_boPlayIng = true;
    s->nLoopTime = 4;
    s->m_boAutoPlay = false;
    s->aroundpt = starling::geom::Point(12.5, -3);
    s->offset = 7;
    s->nlastPosition = 250.5;
    s->sampledata = std::make_shared<rt::ByteArray>("\x01\x02\x03", 3);
    s->m_soundtransform->setPan(-0.25);
    s->setSoundPowerValue(0.4);
    // Gives the source a channel, so that its absence in the copy means it was left out and not
    // that there was none.
    play(*s);

    // As a message to the load worker: the channel copies at send time.
    auto self = rt::Worker::current();
    // The worker sends to itself, so both ends can be tested on one thread.
    auto channel = self->createMessageChannel(self);
    ASSERT_TRUE(channel->send(rt::Value(s)));
    // Changed after sending: the copy must still say 4, which proves that it was taken at send
    // time.
    s->nLoopTime = 5;
    auto copy = channel->receive().instanceAs<K3Sound>();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, s);
    EXPECT_EQ(copy->sUrl, "sound/skill_12.mp3");
    EXPECT_TRUE(copy->m_boLoadOK);
    EXPECT_TRUE(copy->m_boPlayIng);
    EXPECT_EQ(copy->nLoopTime, 4);
    EXPECT_FALSE(copy->m_boAutoPlay);
    ASSERT_TRUE(copy->aroundpt);
    EXPECT_EQ(*copy->aroundpt, starling::geom::Point(12.5, -3));
    EXPECT_EQ(copy->offset, 7);
    EXPECT_DOUBLE_EQ(copy->nlastPosition, 250.5);
    EXPECT_FALSE(copy->m_soundchannel);
    ASSERT_TRUE(copy->sampledata);
    // The bytes and the transform are copied too, so neither side can change the other's
    // afterwards.
    EXPECT_NE(copy->sampledata, s->sampledata);
    EXPECT_EQ(copy->sampledata->length(), 3u);
    EXPECT_EQ(copy->sampledata->get(2), std::optional<uint8_t>(3));
    ASSERT_TRUE(copy->m_soundtransform);
    EXPECT_NE(copy->m_soundtransform, s->m_soundtransform);
    EXPECT_DOUBLE_EQ(copy->m_soundtransform->volume(), 0.4);
    EXPECT_DOUBLE_EQ(copy->m_soundtransform->pan(), -0.25);

    // A sound without the optional parts copies as one without them.
    auto bare = rt::deepCopy(rt::Value(std::make_shared<K3Sound>())).instanceAs<K3Sound>();
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->aroundpt);
    EXPECT_FALSE(bare->sampledata);
    EXPECT_EQ(bare->sUrl, "");
    EXPECT_TRUE(bare->m_boAutoPlay);
}

TEST_F(K3SoundTest, ATransformThatArrivesAsAPlainObjectIsRebuilt) {
    SoundTransform sent(0.6, 0.5);
    auto plain = std::make_shared<rt::DynamicObject>();
    // Copies the transform's fields by name into an untyped object, which leaves the values but
    // not the class.
    rt::forEachField(sent, [&](std::string_view name, const rt::Value& v) { plain->set(name, v); });
    K3Sound s;
    ASSERT_TRUE(s.assignField("m_soundtransform", rt::Value(plain)));
    ASSERT_TRUE(s.m_soundtransform);
    EXPECT_DOUBLE_EQ(s.m_soundtransform->volume(), 0.6);
    EXPECT_DOUBLE_EQ(s.m_soundtransform->pan(), 0.5);
    // True means that the name was recognised; a null value clears the transform.
    EXPECT_TRUE(s.assignField("m_soundtransform", rt::Value::null()));
    EXPECT_FALSE(s.m_soundtransform);
    // "volume" belongs to the transform and is not a field of the sound, so the name is refused.
    EXPECT_FALSE(s.assignField("volume", rt::Value(1)));
}

}  // namespace

namespace {

TEST(K3SoundLoad, AnAddressGivenAtConstructionStartsLoading) {
    auto request = std::make_shared<rt::URLRequest>("http://127.0.0.1:9/effect.mp3");
    auto s = std::make_shared<K3Sound>(request);
    // Checked right after construction, so the result does not depend on any reply from the
    // address.
    EXPECT_TRUE(s->isLoading());
    EXPECT_TRUE(s->m_boAutoPlay);
    ASSERT_TRUE(s->m_soundtransform);
    EXPECT_EQ(s->m_soundtransform->volume(), 1.0);
    // Closing ends the load, so the test does not leave a request running behind it.
    s->close();
    EXPECT_FALSE(s->isLoading());
    EXPECT_FALSE(K3Sound().isLoading());
}

}  // namespace
