#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WorkerHarness.h"
#include "support/ZipFixtures.h"
#include "assetkit/ArchiveWriter.h"
#include "assetkit/AssetKit.h"
#include "worker/ZipScrambler.h"

namespace fs = std::filesystem;

namespace {

// decodeZip works on whole words below the rounded length, written back; nothing past it or
// past the buffer changes.
TEST(ArchiveUnpackTest, DecodeZipRoundsTheLengthAndXorsWholeWords) {
    const uint32_t key = 0x11223344;
    struct Case {
        int32_t length, written;
        size_t changedBytes;
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 4, 4},
                          {7, 4, 4}, {10, 8, 8}, {-5, -4, 0}, {400, 400, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<uint8_t> buf(12, 0xA0);
        int32_t length = c.length;
        worker::decodeZip(buf, length, key);
        EXPECT_EQ(length, c.written);
        for (size_t i = 0; i < buf.size(); ++i) {
            // Little-endian: byte 0 of each word takes the key's lowest byte.
            const uint8_t expect = i < c.changedBytes ? uint8_t(0xA0 ^ (key >> (8 * (i % 4)))) : 0xA0;
            EXPECT_EQ(buf[i], expect) << i;
        }
    }
    // The kit's scrambling is undone for any length, its 1 to 3 tail bytes never touched.
    std::vector<uint8_t> plain;
    for (int i = 0; i < 1003; ++i) plain.push_back(static_cast<uint8_t>(i * 31));
    std::vector<uint8_t> s = assetkit::ArchiveWriter::scramble(plain, "game&1");
    EXPECT_EQ(std::vector<uint8_t>(s.end() - 3, s.end()), std::vector<uint8_t>(plain.end() - 3, plain.end()));
    int32_t length = static_cast<int32_t>(s.size());
    worker::decodeZip(s, length, assetkit::ArchiveWriter::key("game&1"));
    EXPECT_EQ(s, plain);
    // encodeZip: a repeating key of any length.
    std::vector<uint8_t> e = {1, 2, 3, 4, 5};
    const std::vector<uint8_t> k = {0xFF, 0x0F};
    worker::encodeZip(e, 4, k);
    EXPECT_EQ(e, (std::vector<uint8_t>{0xFE, 0x0D, 0xFC, 0x0B, 5}));
}

class ArchiveUnpackFolderTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    workertest::WorkerHarness w{dir};

    // The archive scrambled by the resource kit for the identity, as a file.
    std::string scrambled(const std::vector<uint8_t>& zip, const std::string& identity) {
        const std::string in = dir.file("plain.zip");
        const std::string out = dir.file("scrambled-" + std::to_string(count_++) + ".bin");
        std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(zip.data()),
                                                  static_cast<std::streamsize>(zip.size()));
        std::ostringstream o, e;
        EXPECT_EQ(assetkit::AssetKit::run({"scramble", in, identity, out}, o, e), 0) << e.str();
        return out;
    }
    // Unpacks through the worker and answers the reply's text.
    std::string unpack(const std::string& archive, const std::string& identity, const std::string& folder) {
        const size_t before = w.replies.size();
        w.send(rt::Value::newArray({"extractdecodeCC", archive, identity, folder}));
        if (!w.waitForReplies(before + 1)) {
            ADD_FAILURE() << "no reply in time";
            return {};
        }
        EXPECT_EQ(w.replies.back().filepath, archive);
        return w.replies.back().text();
    }
    // Two length-prefixed UTF-8 texts.
    static std::string record(const std::string& a, const std::string& b) {
        auto utf = [](const std::string& s) {
            return std::string{char(s.size() >> 8), char(s.size() & 0xFF)} + s;
        };
        return utf(a) + utf(b);
    }
    int count_ = 0;
};

// An archive of zip whose size is no multiple of 4 (its last bytes stay scrambled) unpacks in
// full, folders create nothing, and the record names the identity.
TEST_F(ArchiveUnpackFolderTest, ScrambledArchiveUnpacksWithItsRecord) {
    ziptest::Entries entries = {{"a.txt", "alpha"}, {"sub/", ""}, {"sub/b.txt", ziptest::lines(4000)},
                                {"empty/", ""}};
    std::vector<uint8_t> zip;
    for (int pad = 0; zip.empty() || zip.size() % 4 == 0; ++pad) {
        entries[0].second = "alpha" + std::string(pad, '!');
        zip = ziptest::infoZip(dir, entries);
    }
    const std::string archive = scrambled(zip, "com.vomira.game&1.2.3");
    EXPECT_EQ(unpack(archive, "com.vomira.game&1.2.3", dir.file("storage/out")), "null");
    EXPECT_EQ(dir.read("storage/out/a.txt"), entries[0].second);
    EXPECT_EQ(dir.read("storage/out/sub/b.txt"), entries[2].second);
    EXPECT_FALSE(fs::exists(dir.file("storage/out/empty")));
    EXPECT_EQ(dir.read("storage/out/ResZipinfo"), record("com.vomira.game", "1.2.3"));

    // A wrong identity: the first record does not read, nothing is written, and no record.
    EXPECT_EQ(unpack(archive, "com.other&1.2.3", dir.file("storage/wrong")), "null");
    EXPECT_FALSE(fs::exists(dir.file("storage/wrong")));
    // A missing archive, and a target folder outside the storage base: nothing either.
    EXPECT_EQ(unpack(dir.file("storage/none.bin"), "com.vomira.game&1", dir.file("storage/none")), "null");
    EXPECT_FALSE(fs::exists(dir.file("storage/none")));
    EXPECT_EQ(unpack(archive, "com.vomira.game&1.2.3", dir.file("elsewhere")), "null");
    EXPECT_FALSE(fs::exists(dir.file("elsewhere")));
}

// Entry names from the archive never leave the target folder; "\" separates folders.
TEST_F(ArchiveUnpackFolderTest, EntryNamesStayInsideTheTargetFolder) {
    const std::vector<ziptest::PyEntry> entries = {
        {"../up.txt", "no"}, {"/abs.txt", "no"}, {"sub/../../x.txt", "no"}, {"win\\path.txt", "yes"},
        {"ok.txt", "yes"}, {"sub/", ""}};
    // Without "&" the id is empty: its key is the CRC-32 of nothing, 0, so the bytes are plain.
    const std::string archive = scrambled(ziptest::pythonZip(dir, entries), "v2.0");
    EXPECT_EQ(unpack(archive, "v2.0", dir.file("storage/t/u")), "null");
    EXPECT_EQ(dir.read("storage/t/u/ok.txt"), "yes");
    EXPECT_EQ(dir.read("storage/t/u/win/path.txt"), "yes");
    EXPECT_EQ(dir.read("storage/t/u/ResZipinfo"), record("", "v2.0"));
    EXPECT_FALSE(fs::exists(dir.file("storage/t/up.txt")));
    EXPECT_FALSE(fs::exists(dir.file("storage/t/x.txt")));
    EXPECT_FALSE(fs::exists(dir.file("abs.txt")));
    size_t files = 0;
    for (auto it = fs::recursive_directory_iterator(dir.file("storage/t")); it != fs::recursive_directory_iterator(); ++it)
        files += it->is_regular_file();
    EXPECT_EQ(files, 3u);
}

}  // namespace
