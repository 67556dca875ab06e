// Packages asked for asynchronously with the real load worker running: a split folder whose
// "crc2.data" holds the package's CRC is read at once, a stale one is split once (null
// meanwhile), a failed split falls back to reading the package here, and the package reader's
// edge cases.
#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/Deflate.h"
#include "assetkit/VersionListWriter.h"
#include "rt/ByteArray.h"
#include "rt/DynamicObject.h"
#include "rt/Json.h"
#include "support/Wait.h"
#include "worker/LoadWorker.h"
#include "AssetFixture.h"

namespace {

using assetkit::AtlasWriter;
using assetkit::ImageWriter;
using assetkit::VmpkWriter;
using starling::textures::Texture;
using testsupport::bytesText;

uint32_t crcOf(const std::vector<uint8_t>& b) {
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), b.data(), static_cast<uInt>(b.size())));
}

std::string atlasXml(const std::string& imagePath) {
    return "<TextureAtlas imagePath=\"" + imagePath +
           "\"><SubTexture name=\"red\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/></TextureAtlas>";
}

VmpkWriter::Member member(const std::string& name) {
    return {name + ".atf", ImageWriter::atf(testsupport::solid(4, 4, "#ff0000")), atlasXml(name + ".png")};
}

// A split member file as the folder layout has it: texture bytes, the gb2312 layout, then the
// texture's length (big-endian); zlib-packed as a whole when asked.
std::vector<uint8_t> memberFile(const VmpkWriter::Member& m, bool zlib) {
    std::vector<uint8_t> out = m.texture;
    std::vector<uint8_t> layout = testsupport::gbk(m.layout.value_or(""));
    out.insert(out.end(), layout.begin(), layout.end());
    const uint32_t x = static_cast<uint32_t>(m.texture.size());
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(x >> shift));
    return zlib ? assetkit::Deflate::pack(out) : out;
}

// "crc2.data": the CRC as decimal digits behind a big-endian 16-bit length.
std::vector<uint8_t> crcFile(uint32_t crc) {
    std::string digits = std::to_string(crc);
    std::vector<uint8_t> out{static_cast<uint8_t>(digits.size() >> 8),
                             static_cast<uint8_t>(digits.size())};
    out.insert(out.end(), digits.begin(), digits.end());
    return out;
}

class AssetSplit : public testsupport::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        loadWorker = worker::LoadWorker::getMe();
        loadWorker->init();
        ASSERT_TRUE(testsupport::waitFor(stage->driver(), [&] { return loadWorker->isWorking(); }));
    }
    void TearDown() override {
        worker::LoadWorker::reset();
        AssetFixture::TearDown();
    }

    // Packages in the application folder; the listed ones go into the storage folder's file
    // list (written before the manager first reads it).
    struct Package {
        std::string url;
        std::vector<VmpkWriter::Member> members;
        bool listed = true;
        bool trailer = false;
    };
    void install(const std::vector<Package>& packages) {
        auto files = rt::Value::newObject();
        for (const Package& p : packages) {
            std::vector<uint8_t> file = VmpkWriter::write({p.members, p.trailer});
            app(p.url, file);
            if (!p.listed) continue;
            auto entry = rt::Value::newObject();
            entry.asObject()->set("crc", rt::Value(static_cast<double>(crcOf(file))));
            files.asObject()->set(p.url, entry);
            crcs[p.url] = crcOf(file);
        }
        auto list = rt::Value::newObject();
        list.asObject()->set("files", files);
        store("filesversion.json",
              assetkit::VersionListWriter::fileList(rt::JSON::stringify(list), false));
    }
    // A file below the application storage folder (where split folders live).
    void split(const std::string& rel, const std::vector<uint8_t>& bytes) {
        dir.write("storage/" + rel, bytesText(bytes));
    }

    std::shared_ptr<Texture> async(const std::string& url, const std::string& atlas) {
        return assets->loadSyncTexture(url, atlas, "red", false, true);
    }

    std::shared_ptr<worker::LoadWorker> loadWorker;
    std::map<std::string, uint32_t> crcs;
};

TEST_F(AssetSplit, AStaleFolderIsSplitOnceAndACurrentOneIsReadAtOnce) {
    const std::string url = "assets/effect/fx.vmpk";
    install({{url, {member("a"), member("b")}}});
    split("assets/effect/fx/crc2.data", crcFile(12345));

    EXPECT_EQ(async(url, "a"), nullptr) << "split first";
    EXPECT_EQ(loadWorker->loadmap.size(), 1u);
    EXPECT_EQ(async(url, "a"), nullptr) << "while it is split";
    EXPECT_EQ(loadWorker->loadmap.size(), 1u) << "no second request";
    std::shared_ptr<Texture> a;
    ASSERT_TRUE(testsupport::waitFor(stage->driver(), [&] { return (a = async(url, "a")) != nullptr; }));
    EXPECT_EQ(dir.read("storage/assets/effect/fx/crc2.data"), bytesText(crcFile(crcs[url])));
    EXPECT_FALSE(assets->mutifileMap().contains(url)) << "nothing was read here";
    // The other member comes from the folder with no request.
    EXPECT_NE(async(url, "b"), nullptr);
    EXPECT_TRUE(loadWorker->loadmap.empty());
}

TEST_F(AssetSplit, AFailedSplitReadsThePackageHereFromThenOn) {
    const std::string url = "assets/effect/nofolder.vmpk";
    install({{url, {member("n")}}});
    // A file where the folder would go: the split cannot write its members.
    split("assets/effect/nofolder", {'x'});
    EXPECT_EQ(async(url, "n"), nullptr);
    std::shared_ptr<Texture> t;
    ASSERT_TRUE(testsupport::waitFor(stage->driver(), [&] { return (t = async(url, "n")) != nullptr; }));
    EXPECT_TRUE(loadWorker->loadmap.empty());
    assets->removeTextureAtlas(url + ":n");
    EXPECT_NE(async(url, "n"), nullptr) << "read here at once";
    EXPECT_TRUE(loadWorker->loadmap.empty());
}

TEST_F(AssetSplit, ThePackageReadersEdgeCases) {
    const std::vector<uint8_t> json = testsupport::textBytes(R"({"k":"v"})");
    install({{"assets/e/current.vmpk", {member("c")}},
             {"assets/e/unlisted.vmpk", {member("u")}, false},
             {"assets/e/multi.vmpk", {member("m1"), member("m2")}},
             {"assets/e/three.vmpk", {member("only")}}});
    app("assets/e/table.json", VmpkWriter::file(json, true));  // a zlib file with the trailer
    split("assets/e/current/c.atfxxx", memberFile(member("c"), true));
    split("assets/e/current/crc2.data", crcFile(crcs["assets/e/current.vmpk"]));
    split("assets/e/three/only.atfxxx", memberFile(member("only"), false));
    split("assets/e/three/crc2.data", crcFile(crcs["assets/e/three.vmpk"]));
    split("assets/e/three/skip.xxxxxx", {0});

    struct Case {
        const char* what;
        std::function<bool()> check;
    } cases[] = {
        {"a current folder: the member at once, no request",
         [&] { return async("assets/e/current.vmpk", "c") && loadWorker->loadmap.empty(); }},
        {"no file list entry: null, nothing sent",
         [&] {
             for (int i = 0; i < 3; ++i) {
                 if (async("assets/e/unlisted.vmpk", "u")) return false;
                 stage->frame();
             }
             return loadWorker->loadmap.empty();
         }},
        {"a plain file with the trailer: its inflated content",
         [&] {
             assets->loadSyncTexture("assets/e/table.json", "", "t", false, false, false);
             rt::Value v = assets->getObject("assets/e/table.json:table");
             return v.isObject() && v.get("k").toString() == "v";
         }},
        {"a member the cached package lacks: null, the package stays",
         [&] {
             return assets->loadSyncTexture("assets/e/multi.vmpk", "m1", "red") &&
                    !assets->loadSyncTexture("assets/e/multi.vmpk", "zz", "red") &&
                    assets->mutifileMap().contains("assets/e/multi.vmpk");
         }},
        {"three entries, one member: read for any name asynchronously",
         [&] { return async("assets/e/three.vmpk", "other") != nullptr; }},
        {"three entries, one member: not on the synchronous path",
         [&] { return !assets->loadSyncTexture("assets/e/three.vmpk", "other2", "red"); }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.check()) << c.what;
}

}  // namespace
