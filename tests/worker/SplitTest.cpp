#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "WorkerHarness.h"
#include "assetkit/AssetKit.h"
#include "assetkit/VmpkWriter.h"
#include "rt/ByteArray.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Member {
    std::string name;
    std::string texture;
    std::optional<std::string> layout;  // none: layout size 0
    bool raw = false;                   // the unmarked form: bytes to the package's end
};

std::string be32(size_t v) {
    std::string out;
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>(v >> s));
    return out;
}
std::string zlib(const std::string& s) {
    rt::ByteArray b(s.data(), s.size());
    b.compress("zlib");
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}
std::string unzlib(const std::string& s) {
    rt::ByteArray b(s.data(), s.size());
    b.uncompress("zlib");
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

// A texture package file as the resource kit writes it: the package as zlib with its check
// trailer.
std::string package(const std::vector<Member>& members, int version = 1) {
    std::vector<assetkit::VmpkWriter::Member> kit;
    for (const Member& m : members)
        kit.push_back({m.name, std::vector<uint8_t>(m.texture.begin(), m.texture.end()), m.layout, m.raw});
    std::vector<uint8_t> file = assetkit::VmpkWriter::file(
        assetkit::VmpkWriter::package(kit, static_cast<uint8_t>(version)), true);
    return std::string(file.begin(), file.end());
}

class SplitTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    workertest::WorkerHarness w{dir};

    std::string split(const std::string& path, uint32_t crc, const std::string& resolvepath) {
        const size_t before = w.replies.size();
        w.send(rt::Value::newArray({"splitvmpk", path, crc, resolvepath}));
        if (!w.waitForReplies(before + 1)) {
            ADD_FAILURE() << "no reply in time";
            return {};
        }
        EXPECT_EQ(w.replies.back().filepath, path);
        return w.replies.back().text();
    }
    std::string out(const std::string& rel) const { return dir.read("storage/res/ui/" + rel); }
};

const std::vector<Member> kMembers = {
    {"ui_base.png", "PNGDATA-base", std::string("<TextureAtlas imagePath=\"ui_base.png\"/>")},
    {"bare.png", "PNGDATA-bare", std::nullopt},  // layout size 0 after a member with a layout
    {"tex.atf", std::string("ATF\x01\x00", 5) + "texture", std::string("<l/>")},
    {"../../evil.png", "no", std::nullopt},
    {"noext", "NOEXT", std::nullopt},
    {"tail.atf", "RAW-TAIL", std::nullopt, true},
};

// Each member becomes "<key>.atfxxx": marked members the texture, the inflated layout and the
// texture size (big-endian), packed when the texture is "ATF"; the unmarked member everything to
// the package's end and its length, always packed. "crc2.data" records the CRC.
TEST_F(SplitTest, MembersBecomeFilesAndTheCrcIsRecordedLast) {
    const std::string pkg = dir.write("app/res/ui.vmpk", package(kMembers));
    EXPECT_EQ(split("app:/res/ui.vmpk", 4000000001u, "app:/res/ui.vmpk"), "null");
    EXPECT_EQ(out("ui_base.atfxxx"), "PNGDATA-base" + kMembers[0].layout.value() + be32(12));
    EXPECT_EQ(out("bare.atfxxx"), "PNGDATA-bare" + be32(12));
    EXPECT_EQ(unzlib(out("tex.atfxxx")), kMembers[2].texture + "<l/>" + be32(12));
    EXPECT_EQ(out(".atfxxx"), "NOEXT" + be32(5));
    EXPECT_EQ(unzlib(out("tail.atfxxx")), "RAW-TAIL" + be32(8));
    EXPECT_EQ(out("crc2.data"), std::string("\x00\x0a", 2) + "4000000001");
    // The ".." key wrote nothing, neither beside the folder nor above the storage base.
    size_t files = 0;
    for (auto it = fs::recursive_directory_iterator(dir.path()); it != fs::recursive_directory_iterator(); ++it)
        files += it->is_regular_file() && it->path().parent_path() != fs::path(dir.file("app/assets/ui"));
    EXPECT_EQ(files, 7u);  // the package and six outputs (the login layouts apart)
}

// The folder of a split is named by the resolve path without "app:" and ".vmpk", inside the
// storage base; a stale folder goes first, a current one is rewritten in place.
TEST_F(SplitTest, TheFolderIsCheckedAndRenewed) {
    dir.write("app/res/ui.vmpk", package({{"a.png", "A1", std::nullopt}}));
    // A current "crc2.data": nothing is deleted, the members are written again.
    dir.write("storage/res/ui/crc2.data", std::string("\x00\x01", 2) + "7");
    dir.write("storage/res/ui/extra.txt", "kept");
    EXPECT_EQ(split("app:/res/ui.vmpk", 7, "app:/res/ui.vmpk"), "null");
    EXPECT_EQ(out("extra.txt"), "kept");
    EXPECT_EQ(out("a.atfxxx"), "A1" + be32(2));
    // A different CRC: the folder is removed first.
    EXPECT_EQ(split("app:/res/ui.vmpk", 8, "app:/res/ui.vmpk"), "null");
    EXPECT_FALSE(fs::exists(dir.file("storage/res/ui/extra.txt")));
    EXPECT_EQ(out("crc2.data"), std::string("\x00\x01", 2) + "8");
    // The older layout ("crc.data") is removed whatever it holds.
    dir.write("storage/res/ui/crc.data", "old");
    dir.write("storage/res/ui/old.txt", "old");
    EXPECT_EQ(split("app:/res/ui.vmpk", 8, "app:/res/ui.vmpk"), "null");
    EXPECT_FALSE(fs::exists(dir.file("storage/res/ui/old.txt")));
    EXPECT_FALSE(fs::exists(dir.file("storage/res/ui/crc.data")));

    // "app:/x.vmpk" gives the folder part "/x/".
    dir.write("app/x.vmpk", package({{"m.png", "M", std::nullopt}}));
    EXPECT_EQ(split("app:/x.vmpk", 1, "app:/x.vmpk"), "null");
    EXPECT_EQ(dir.read("storage/x/m.atfxxx"), "M" + be32(1));
}

// Every failure is answered "splitfailed", with nothing written outside the storage base.
TEST_F(SplitTest, FailuresAnswerSplitfailed) {
    // The version-2 package from a description, through the kit's command line.
    dir.write("src/a.png", "A");
    dir.write("src/v2.json", R"({"version": 2, "members": [{"name": "a.png", "texture": "a.png"}]})");
    std::ostringstream o, e;
    ASSERT_EQ(assetkit::AssetKit::run({"vmpk", dir.file("src/v2.json"), dir.file("src/v2.vmpk")}, o, e), 0)
        << e.str();
    dir.write("app/res/v2.vmpk", dir.read("src/v2.vmpk"));
    ASSERT_EQ(unzlib(dir.read("app/res/v2.vmpk"))[3], 2);
    dir.write("app/res/text.vmpk", "this is neither zlib nor a package");
    dir.write("app/res/ok.vmpk", package({{"a.png", "A", std::nullopt}}));
    std::string cut = package({{"a.png", "A", std::nullopt}, {"b.png", "B", std::nullopt}});
    dir.write("app/res/cut.vmpk", zlib(unzlib(cut.substr(0, cut.size() - 16)).substr(0, 8 + 72 + 5)));  // members cut off
    struct Case {
        const char* what;
        std::string path, resolvepath;
        const char* untouched;  // a folder that must not exist afterwards
    };
    const Case cases[] = {
        {"missing package", "app:/res/none.vmpk", "app:/res/none.vmpk", "storage/res/none"},
        {"not a package", "app:/res/text.vmpk", "app:/res/text.vmpk", "storage/res/text"},
        {"version 2", "app:/res/v2.vmpk", "app:/res/v2.vmpk", "storage/res/v2/crc2.data"},
        {"member past the end", "app:/res/cut.vmpk", "app:/res/cut.vmpk", "storage/res/cut/crc2.data"},
        {"folder leaving the base", "app:/res/ok.vmpk", "app:/../escape.vmpk", "escape"},
        {"the base itself", "app:/res/ok.vmpk", "app:/.vmpk", "storage/crc2.data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(split(c.path, 3, c.resolvepath), "splitfailed");
        EXPECT_FALSE(fs::exists(dir.file(c.untouched)));
    }
    EXPECT_FALSE(fs::exists(dir.file("escape.atfxxx")));
}

}  // namespace
