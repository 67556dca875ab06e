/*
 * Checks how sounds take in compressed and raw bytes, and how a transform keeps its gains when
 * copied. The sound tests load good data first and then offer bad data to the same object, so a
 * refused load can be seen to leave the earlier sound in place. The transform test passes the
 * fields through a visitor into a fresh transform, then repeats the trip with the runtime's deep
 * copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SoundFixtures.h"
#include "rt/ByteArray.h"
#include "rt/DeepCopy.h"
#include "rt/Error.h"
#include "rt/Value.h"
#include "starling/media/Sound.h"
#include "starling/media/SoundTransform.h"
#include "support/TempDir.h"

namespace {

using namespace starling::media;

TEST(Sound, AFailedLoadKeepsTheEarlierSoundAndTheArrayPosition) {
    testsupport::TempDir dir;
    // 4410 frames at 44100 per second last 100 ms, the length expected below.
    const auto mp3 = soundtest::mp3Of(dir, {44100, 2, 4410});
    rt::ByteArray bytes;
    bytes.writeUTFBytes("head");  // the data starts at the array's position
    bytes.writeRaw(mp3.data(), mp3.size());
    bytes.setPosition(4);
    Sound sound;
    sound.loadCompressedDataFromByteArray(bytes, 0xffffffffu);  // longer than what is there
    EXPECT_DOUBLE_EQ(sound.length(), 100);
    EXPECT_EQ(bytes.position(), bytes.length());

    // An MPEG frame starts with eleven set bits in a row, which repeated 0x55 bytes never contain,
    // so there is no frame to find.
    rt::ByteArray junk(std::vector<uint8_t>(3000, 0x55));
    // A position other than 0 tells "left alone" apart from "rewound to the start".
    junk.setPosition(10);
    EXPECT_THROW(sound.loadCompressedDataFromByteArray(junk, junk.length()), rt::ArgumentError);
    EXPECT_EQ(junk.position(), 10u);
    EXPECT_DOUBLE_EQ(sound.length(), 100);
    EXPECT_THROW(sound.loadCompressedDataFromByteArray(nullptr, 10), rt::TypeError);
}

TEST(Sound, PcmLoadsInTheArraysByteOrderAndRefusesOtherFormats) {
    rt::ByteArray shorts;
    // Set before the writes, because the byte order governs how writeShort lays out each value.
    shorts.setEndian(rt::Endian::LITTLE);
    for (int v : {16384, -32768, 0}) shorts.writeShort(v);
    shorts.setPosition(0);
    Sound mono;
    mono.loadPCMFromByteArray(shorts, 100, "short", false);  // only 3 frames are there
    ASSERT_EQ(mono.frames(), 3u);
    // Shorts are divided by 32768, so 16384 becomes 0.5 and -32768 becomes -1. Each mono value
    // fills both left and right, giving 6 samples for 3 frames.
    EXPECT_EQ(*mono.samples(), (std::vector<float>{0.5f, 0.5f, -1.0f, -1.0f, 0.0f, 0.0f}));

    // 64 bytes are enough for one frame of either format, so the refusals below come from the
    // format or the rate and not from a lack of data.
    rt::ByteArray any(std::vector<uint8_t>(64, 0));
    EXPECT_THROW(mono.loadPCMFromByteArray(any, 1, "double"), rt::ArgumentError);
    EXPECT_THROW(mono.loadPCMFromByteArray(any, 1, "float", true, 22050), rt::ArgumentError);
    EXPECT_EQ(mono.frames(), 3u);
}

// Reads fields in order into a plain object.
class Collect : public rt::FieldVisitor {
public:
    // A list and not a map, because the fields must be assigned in the order they were visited.
    std::vector<std::pair<std::string, double>> fields;
    void field(std::string_view name, const rt::Value& v) override {
        fields.emplace_back(std::string(name), v.toNumber());
    }
};

TEST(SoundTransform, FieldsRebuildTheSameGainsWhenAssignedInOrder) {
    SoundTransform t(0.7, 0);
    t.setLeftToLeft(0.2);
    t.setRightToLeft(0.4);
    t.setRightToRight(0.9);
    Collect c;
    t.describeFields(c);
    SoundTransform copy;
    for (auto& [name, value] : c.fields) EXPECT_TRUE(copy.assignField(name, rt::Value(value)));
    EXPECT_FALSE(copy.assignField("loudness", rt::Value(1)));
    const auto a = t.gains();
    const auto b = copy.gains();
    EXPECT_FLOAT_EQ(a.ll, b.ll);
    EXPECT_FLOAT_EQ(a.lr, b.lr);
    EXPECT_FLOAT_EQ(a.rl, b.rl);
    EXPECT_FLOAT_EQ(a.rr, b.rr);
    // Volume times the matrix entry: 0.7 * 0.2 = 0.14. The right-to-left gain further down is 0.7
    // * 0.4 = 0.28 in the same way.
    EXPECT_FLOAT_EQ(b.ll, 0.14f);

    // The same through the runtime's copy, as a transform travels to a worker.
    rt::registerClass<SoundTransform>("flash.media.SoundTransform");
    const auto copied = rt::deepCopy(rt::Value(t.clone())).instanceAs<SoundTransform>();
    ASSERT_TRUE(copied);
    EXPECT_FLOAT_EQ(copied->gains().rl, 0.28f);
    EXPECT_DOUBLE_EQ(copied->pan(), t.pan());

    SoundTransform odd(std::nan(""), 0);  // a volume that is no number mixes as silence
    EXPECT_EQ(odd.gains().ll, 0.0f);
}

}  // namespace
