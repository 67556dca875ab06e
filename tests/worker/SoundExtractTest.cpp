#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "WorkerHarness.h"
#include "support/ZipFixtures.h"
#include "assetkit/AssetKit.h"
#include "rt/ByteArray.h"
#include "starling/media/Sound.h"

namespace {

// An MP3 clip made by the kit's tone and the lame encoder.
std::string clip(const testsupport::TempDir& dir, const std::string& name, int silenceMs, int toneMs) {
    const std::string wav = dir.file(name + ".wav"), mp3 = dir.file(name + ".mp3");
    std::ostringstream o, e;
    EXPECT_EQ(assetkit::AssetKit::run({"tone", wav, std::to_string(silenceMs), std::to_string(toneMs)}, o, e), 0)
        << e.str();
    const std::string cmd = "lame --quiet -b 128 " + wav + " " + mp3;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return mp3;
}

// All decoded frames of a clip, decoded here on the main thread.
std::vector<uint8_t> decoded(const std::string& mp3) {
    rt::ByteArray bytes(ziptest::readBytes(mp3));
    starling::media::Sound s;
    s.loadCompressedDataFromByteArray(bytes, bytes.length());
    rt::ByteArray out;
    s.extract(out, s.length() * 44.1);
    return std::vector<uint8_t>(out.data(), out.data() + out.size());
}

bool silentFrame(const uint8_t* f) {
    for (int i = 0; i < 8; ++i)
        if (f[i]) return false;
    return true;
}

TEST(SoundExtractTest, LeadingSilenceIsCutAndEverythingElseKept) {
    testsupport::TempDir dir;
    workertest::WorkerHarness w(dir);
    const std::string quiet = clip(dir, "quiet", 100, 300);
    const std::string silent = clip(dir, "silent", 200, 0);
    const std::string junk = dir.write("junk.mp3", "this is no sound at all, just text");
    for (const std::string& path : {quiet, silent, junk}) w.send(rt::Value::newArray({"extractsound", path}));
    ASSERT_TRUE(w.waitForReplies(3));

    // The clip: the frames from the first one with a non-zero byte, which lies near the end of
    // the 100 ms of silence (the encoder spreads the tone's onset a little), to the end.
    const std::vector<uint8_t> all = decoded(quiet);
    ASSERT_TRUE(w.replies[0].data.isBytes());
    const rt::ByteArray& got = *w.replies[0].data.asBytes();
    ASSERT_GT(got.size(), 0u);
    ASSERT_EQ(got.size() % 8, 0u);
    const size_t offset = all.size() - got.size();
    EXPECT_EQ(std::memcmp(got.data(), all.data() + offset, got.size()), 0);
    EXPECT_FALSE(silentFrame(got.data()));
    for (size_t i = 0; i < offset; i += 8) ASSERT_TRUE(silentFrame(all.data() + i)) << i;
    EXPECT_GT(offset / 8, 44100 * 60 / 1000);   // more than 60 ms cut
    EXPECT_LE(offset / 8, 44100 * 120 / 1000);  // and not the tone

    // A clip that is silent throughout comes whole; bytes that do not decode answer null.
    const std::vector<uint8_t> silence = decoded(silent);
    ASSERT_TRUE(w.replies[1].data.isBytes());
    EXPECT_EQ(w.replies[1].data.asBytes()->vector(), silence);
    EXPECT_GT(silence.size(), 0u);
    EXPECT_EQ(w.replies[2].filepath, junk);
    EXPECT_TRUE(w.replies[2].data.isNull());
}

}  // namespace
