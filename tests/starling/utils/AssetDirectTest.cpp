// loadSyncTexture polled frame by frame on the fake clock: packages read once and served from the
// cache, container uploads in and out of the one-at-a-time rule, pictures decoded behind a
// transparent placeholder, a package downloaded, bad files never read again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/HttpServer.h"
#include "rt/PlatformProfile.h"
#include "starling/textures/ConcreteTexture.h"
#include "support/Wait.h"
#include "AssetFixture.h"

namespace {

using assetkit::AtlasWriter;
using assetkit::ImageWriter;
using assetkit::VmpkWriter;
using starling::textures::Texture;
using testsupport::solid;
using testsupport::textBytes;

// The straight RGBA colour (0xRRGGBB, alpha dropped) at the middle of a texture.
uint32_t middleColour(const std::shared_ptr<Texture>& t) {
    // Pixels belong to the root texture. rootCoords turns the middle of a sub-texture into a
    // position on that root, so the same code serves whole textures and atlas sprites.
    auto* root = t->root();
    auto uv = t->rootCoords(0.5, 0.5);
    int x = static_cast<int>(uv.x * root->nativeWidth());
    int y = static_cast<int>(uv.y * root->nativeHeight());
    const auto& px = root->pixels();
    // Rows lie one after another with four bytes per pixel: on a root 32 wide, x 5 and y 2 give (2
    // * 32 + 5) * 4 = 276.
    size_t at = (static_cast<size_t>(y) * static_cast<size_t>(root->nativeWidth()) + x) * 4;
    // Reached when the root holds no pixel data there. The value does not fit in 24 bits, so it
    // can never equal an expected colour.
    if (at + 3 >= px.size()) return 0xDEADBEEF;
    return uint32_t{px[at]} << 16 | uint32_t{px[at + 1]} << 8 | px[at + 2];
}

uint8_t middleAlpha(const std::shared_ptr<Texture>& t) {
    auto* root = t->root();
    auto uv = t->rootCoords(0.5, 0.5);
    size_t at = (static_cast<size_t>(uv.y * root->nativeHeight()) *
                     static_cast<size_t>(root->nativeWidth()) +
                 static_cast<size_t>(uv.x * root->nativeWidth())) *
                4;
    // Missing pixel data also reads as 0, the same as a transparent pixel.
    return at + 3 < root->pixels().size() ? root->pixels()[at + 3] : 0;
}

// Builds small packages from generated atlases on top of the shared fixture and polls the asset
// manager the way a view would.
class AssetDirect : public testsupport::AssetFixture {
protected:
    // An atlas of a red and a blue 8 x 8 sprite.
    static AtlasWriter::Result redBlue(const std::string& imagePath) {
        return AtlasWriter::build(AtlasWriter::fromSource(
            R"({"name":"x","imagePath":")" + imagePath +
            R"(","padding":2,"sprites":[{"name":"red","width":8,"height":8,"background":"#ff0000"},)"
            R"({"name":"blue","width":8,"height":8,"background":"#0000ff"}]})"));
    }
    // A member holds its file name, the image bytes and the atlas layout as XML. The container
    // form is uploaded without a picture decode, unlike the PNG form below.
    static VmpkWriter::Member atfMember(const std::string& name) {
        auto a = redBlue(name + ".png");
        return {name + ".atf", ImageWriter::atf(a.image, true), a.xml};
    }
    static VmpkWriter::Member pngMember(const std::string& name) {
        auto a = redBlue(name + ".png");
        return {name + ".png", ImageWriter::png(a.image), a.xml};
    }
    // Polls as a view does, one frame between calls, until a texture comes.
    std::shared_ptr<Texture> poll(const std::string& url, const std::string& atlas,
                                  const std::string& name, bool isAtlas = true, int frames = 60) {
        // Asks before advancing, so a texture available at once costs no frame. A null result
        // means that none came within the given number of frames.
        for (int i = 0; i < frames; ++i) {
            if (auto t = assets->loadSyncTexture(url, atlas, name, false, false, isAtlas)) return t;
            stage->frame();
        }
        return nullptr;
    }
};

TEST_F(AssetDirect, APackageIsReadOnceAndLaterMembersComeFromTheCache) {
    const std::string url = "assets/effect/two.vmpk";
    // Two members, so the package is kept in the cache after the first one is used.
    std::string file = store(url, VmpkWriter::write({{atfMember("a"), atfMember("b")}, true}));
    auto red = assets->loadSyncTexture(url, "a", "red");
    ASSERT_NE(red, nullptr) << "a small container uploads at once";
    EXPECT_EQ(middleColour(red), 0xFF0000u);
    // An atlas is stored under the url, a colon and the atlas name.
    EXPECT_NE(assets->getTextureAtlas(url + ":a"), nullptr);
    EXPECT_TRUE(assets->mutifileMap().contains(url));
    // Later members and sub-textures need no file.
    std::remove(file.c_str());
    auto blue = assets->loadSyncTexture(url, "b", "blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(middleColour(blue), 0x0000FFu);
    auto atlasA = assets->getTextureAtlas(url + ":a");
    // Cleared so that the check below sees a fresh mark; the frame moves the clock on before the
    // cached lookup.
    atlasA->lastusetime = 0;
    stage->frame(500);
    // Pointer equality shows that the sub-texture comes from the stored atlas and not from a
    // second upload.
    EXPECT_EQ(assets->loadSyncTexture(url, "a", "blue"), atlasA->getTexture("blue"));
    EXPECT_NE(atlasA->lastusetime, 0u) << "a cached answer marks the atlas used";
    EXPECT_EQ(assets->loadSyncTexture(url, "a", "green"), nullptr) << "no such sub-texture";

    // A package of one member leaves the cache once its texture exists; the default atlas name
    // is the url's base name, or the texture name when asked.
    const std::string one = "assets/effect/one.vmpk";
    store(one, VmpkWriter::write({{atfMember("one"), atfMember("red")}, false}));
    store("assets/effect/solo.vmpk", VmpkWriter::write({{atfMember("solo")}, false}));
    // The empty atlas name falls back to "one", taken from one.vmpk, and the sprite is "blue".
    EXPECT_NE(assets->loadSyncTexture(one, "", "blue"), nullptr);
    EXPECT_NE(assets->getTextureAtlas(one + ":one"), nullptr);
    // The last argument switches the default to the texture name, so "red" names both the member
    // and the sprite. This call relies on the package still being cached from the one before it.
    EXPECT_NE(assets->loadSyncTexture(one, "", "red", false, false, true, true), nullptr);
    EXPECT_NE(assets->getTextureAtlas(one + ":red"), nullptr);
    EXPECT_TRUE(assets->mutifileMap().contains(one));
    EXPECT_NE(assets->loadSyncTexture("assets/effect/solo.vmpk", "", "red"), nullptr);
    EXPECT_FALSE(assets->mutifileMap().contains("assets/effect/solo.vmpk"));
}

TEST_F(AssetDirect, APngAtlasShowsATransparentPlaceholderThenItsPixels) {
    const std::string url = "assets/effect/pic.vmpk";
    app(url, VmpkWriter::write({{pngMember("pic")}, false}));
    auto red = assets->loadSyncTexture(url, "pic", "red");
    ASSERT_NE(red, nullptr) << "the size is known from the PNG head";
    // The texture exists at the right size before its pixels do, and must be transparent until
    // they arrive.
    EXPECT_EQ(middleAlpha(red), 0);
    EXPECT_EQ(assets->uploadingTex().size(), 1u);
    EXPECT_EQ(assets->loadSyncTexture("assets/effect/other.vmpk", "x", "y"), nullptr)
        << "one decode at a time";
    stage->frames(3);
    EXPECT_TRUE(assets->uploadingTex().empty());
    // The pixels are filled into the object handed out earlier, so a view that kept it shows the
    // picture without asking again.
    EXPECT_EQ(assets->loadSyncTexture(url, "pic", "red"), red) << "the same texture object";
    EXPECT_EQ(middleColour(red), 0xFF0000u);
    EXPECT_EQ(middleAlpha(red), 255);
}

TEST_F(AssetDirect, AJpegTextureIsNullUntilDecodedAndABadFileIsNeverReadAgain) {
    app("assets/pic/photo.jpg", ImageWriter::jpeg(solid(16, 16, "#00ff00")));
    const std::string url = "assets/pic/photo.jpg";
    // With the last argument false, the url is a single picture and not an atlas, so no layout is
    // expected.
    EXPECT_EQ(assets->loadSyncTexture(url, "", "photo", false, false, false), nullptr);
    EXPECT_EQ(assets->uploadingTex().size(), 1u);
    auto t = poll(url, "", "photo", false);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 16);
    // Masks out the green channel and asks for more than 0xF0 rather than exactly 0xFF, because
    // JPEG is lossy.
    EXPECT_GT(middleColour(t) & 0x00FF00u, 0x00F000u);

    // No package, a broken package, a picture that does not decode: the placeholder, for good.
    std::vector<uint8_t> broken = VmpkWriter::package({{"b.atf", {1, 2, 3}, std::nullopt}});
    // Overwrites one byte of a package that was otherwise built normally, so this case fails after
    // the file has been recognised as a package.
    broken[8 + 32] = 0xF0;
    struct Case {
        const char* url;
        std::vector<uint8_t> bytes;
        bool atlas;
    } cases[] = {
        {"assets/bad/notapackage.vmpk", textBytes("plain text"), true},
        {"assets/bad/broken.vmpk", VmpkWriter::file(broken, false), true},
        {"assets/bad/nolayout.vmpk",
         VmpkWriter::write({{{"nolayout.atf", ImageWriter::atf(solid(4, 4, "#ffffff")), {}}}, false}),
         true},
        {"assets/bad/badpng.png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string path = app(c.url, c.bytes);
        // Polling for several frames gives a decode that fails later the time to finish; the empty
        // upload list below shows that it no longer blocks other loads.
        EXPECT_EQ(poll(c.url, "m", "red", c.atlas, 5), nullptr);
        EXPECT_TRUE(assets->uploadingTex().empty());
        // Even a good file in its place is not read again.
        std::remove(path.c_str());
        // The replacement holds the very member and sprite being asked for, so a second read would
        // succeed and be noticed.
        app(c.url, VmpkWriter::write({{atfMember("m")}, false}));
        EXPECT_EQ(poll(c.url, "m", "red", c.atlas, 3), nullptr);
        // The url stays marked as bad by the placeholder stored under its key, as an atlas or as a
        // plain texture depending on how it was requested. Callers still get null.
        if (c.atlas)
            EXPECT_EQ(assets->getTextureAtlas(std::string(c.url) + ":m")->texture(),
                      assets->badtexture());
        else
            EXPECT_EQ(assets->getTexture(std::string(c.url) + ":m"), assets->badtexture());
    }
}

TEST_F(AssetDirect, ALargeContainerUploadHoldsOtherLoadsUnlessForced) {
    // 600 x 600 RGBA8: above the desktop's 1048576-byte threshold.
    const std::string big = "assets/big/big.atf";
    // 600 * 600 * 4 is 1440000 bytes.
    app(big, ImageWriter::atf(solid(600, 600, "#00ff00")));
    store("assets/small/s.vmpk", VmpkWriter::write({{atfMember("s")}, false}));
    EXPECT_EQ(assets->loadSyncTexture(big, "", "big", false, false, false), nullptr);
    ASSERT_EQ(assets->uploadingTex().size(), 1u);
    // The texture is registered under its key as soon as the upload starts, but loadSyncTexture
    // withholds it until it is ready.
    auto stored = assets->getTexture(big + ":big");
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->isReady());
    // The small package is on disk and would load at once, so null here is due to the upload in
    // progress.
    EXPECT_EQ(assets->loadSyncTexture("assets/small/s.vmpk", "s", "red"), nullptr);
    auto forced = assets->loadSyncTexture("assets/small/s.vmpk", "s", "red", true);
    ASSERT_NE(forced, nullptr) << "forced: synchronous and past the rule";
    EXPECT_TRUE(forced->isReady());
    auto shown = poll(big, "", "big", false);
    // The object registered at the start is the one finally returned, not a replacement.
    ASSERT_EQ(shown, stored);
    EXPECT_TRUE(assets->uploadingTex().empty());
    EXPECT_EQ(middleColour(shown), 0x00FF00u);
}

// A texture whose upload is still under way goes: disposed by its removal, or replaced under
// its key. Its url must not hold every later load back.
TEST_F(AssetDirect, ATextureGoneDuringItsUploadNoLongerHoldsOtherLoads) {
    const std::string big = "assets/big/big.atf";
    app(big, ImageWriter::atf(solid(600, 600, "#00ff00")));
    store("assets/small/s.vmpk", VmpkWriter::write({{atfMember("s")}, false}));
    // Two ways for the key to lose its texture: removal with disposal, and another texture added
    // under the same key.
    const std::function<void()> ways[] = {
        [&] { assets->removeTexture(big + ":big", true); },
        [&] { assets->addTexture(big + ":big", Texture::empty(4, 4)); },
    };
    for (const auto& takeAway : ways) {
        EXPECT_EQ(assets->loadSyncTexture(big, "", "big", false, false, false), nullptr);
        ASSERT_EQ(assets->uploadingTex().size(), 1u);
        takeAway();
        // The entry must be dropped at once, with no frame in between.
        EXPECT_TRUE(assets->uploadingTex().empty());
        EXPECT_NE(poll("assets/small/s.vmpk", "s", "red", true, 5), nullptr);
        // Both keys are cleared so the next way starts from the same state; otherwise the stored
        // textures would answer its loads.
        assets->removeTexture(big + ":big", true);
        assets->removeTextureAtlas("assets/small/s.vmpk:s", true);
    }
}

TEST_F(AssetDirect, TheUploadThresholdFollowsThePlatform) {
    // 400 x 400 RGBA8: between the two thresholds.
    struct Case {
        rt::PlatformKind kind;
        bool async;
    } cases[] = {{rt::PlatformKind::Desktop, false}, {rt::PlatformKind::IOS, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(rt::PlatformProfile::kindName(c.kind));
        // The profile is switched before SystemUtil is reset, and both come before the load, whose
        // path depends on the platform.
        rt::PlatformProfile::setCurrent(rt::PlatformProfile(c.kind));
        starling::utils::SystemUtil::reset();
        // A new url for each case, so the second load is not answered by the texture stored for
        // the first.
        const std::string url = "assets/mid/m" + std::to_string(n++) + ".atf";
        app(url, ImageWriter::atf(solid(400, 400, "#ffffff")));
        auto t = assets->loadSyncTexture(url, "", "m", false, false, false);
        // Null from the first call and an entry in the upload list go together: both mean that the
        // upload is still running.
        EXPECT_EQ(t == nullptr, c.async);
        EXPECT_EQ(assets->uploadingTex().empty(), !c.async);
        EXPECT_NE(poll(url, "", "m", false), nullptr);
    }
}

TEST_F(AssetDirect, AMissingPackageIsDownloadedThenShown) {
    devserver::HttpServer http;
    // Written to the folder that the server publishes, not to where the manager looks for local
    // files, so the first load misses and has to download.
    dir.write("cdn/assets/far/far.vmpk", testsupport::bytesText(VmpkWriter::write({{atfMember("far")}, false})));
    http.serveFolder(dir.file("cdn"));
    http.start();
    // Has to be set before the first load, which starts the download from this address.
    AssetManager::szRemoteCDNUrl = http.url("/");
    const std::string url = "assets/far/far.vmpk";
    EXPECT_EQ(assets->loadSyncTexture(url, "far", "blue"), nullptr);
    EXPECT_TRUE(assets->downloadDic().contains(url));
    EXPECT_EQ(assets->loadSyncTexture(url, "far", "blue"), nullptr) << "while downloading";
    std::shared_ptr<Texture> blue;
    // The transfer runs over a real socket, so the wait drives the stage until the texture comes
    // instead of counting a fixed number of frames.
    ASSERT_TRUE(testsupport::waitFor(stage->driver(), [&] {
        blue = assets->loadSyncTexture(url, "far", "blue");
        return blue != nullptr;
    }));
    EXPECT_EQ(middleColour(blue), 0x0000FFu);
    // The number of requests stays at two however many times the package was polled.
    EXPECT_EQ(http.requests().size(), 2u);
    http.stop();
}

TEST_F(AssetDirect, NothingHappensBeforeStarlingRuns) {
    app("assets/effect/e.vmpk", VmpkWriter::write({{atfMember("e")}, false}));
    stage->starling().stop();
    // The file is in place, so null comes from Starling being stopped. The call must also leave no
    // trace: no url noted and no atlas stored, not even a bad one.
    EXPECT_EQ(assets->loadSyncTexture("assets/effect/e.vmpk", "e", "red"), nullptr);
    EXPECT_TRUE(assets->FileUrls().empty());
    EXPECT_EQ(assets->getTextureAtlas("assets/effect/e.vmpk:e"), nullptr);
}

}  // namespace
