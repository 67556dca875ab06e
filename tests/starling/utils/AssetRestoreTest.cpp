// Textures coming back after a lost graphics context: queued and direct textures reload into the
// same objects from where they are now, and "texturesRestored" follows each catch-up of the
// reloads handled with those started, failed ones included.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rt/Event.h"
#include "starling/textures/ConcreteTexture.h"
#include "AssetFixture.h"

namespace {

using assetkit::ImageWriter;
using assetkit::VmpkWriter;
using starling::textures::Texture;
using testsupport::solid;

// Reads from the root texture's kept pixels, four bytes each in the order red, green, blue, alpha,
// and packs them as 0xAARRGGBB. In a picture 4 wide, (1, 1) starts at byte (1 * 4 + 1) * 4 = 20,
// and solid red gives 0xFFFF0000. Coordinates are those of the whole picture, even for a
// sub-texture.
uint32_t colourAt(const std::shared_ptr<Texture>& t, int x = 1, int y = 1) {
    const auto& px = t->root()->pixels();
    size_t at = (static_cast<size_t>(y) * static_cast<size_t>(t->root()->nativeWidth()) + x) * 4;
    if (at + 3 >= px.size()) return 0xDEADBEEF;  // no pixels
    return uint32_t{px[at + 3]} << 24 | uint32_t{px[at]} << 16 | uint32_t{px[at + 1]} << 8 |
           px[at + 2];
}

// One sub-texture, all, covering the whole 4 x 4 picture.
std::string atlasXml(const std::string& imagePath) {
    return "<TextureAtlas imagePath=\"" + imagePath +
           "\"><SubTexture name=\"all\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/></TextureAtlas>";
}

// Replacing a file between loading and losing the context shows where a reload reads from: the
// colour changes while the texture object must stay the same.
class AssetRestore : public testsupport::AssetFixture {
protected:
    void SetUp() override {
        // The base sets up assets, so it must run before the listener is added.
        AssetFixture::SetUp();
        assets->addEventListener(AssetManager::TEXTURES_RESTORED, rt::fn([this]() {
            counts.emplace_back(assets->numLostTextures(), assets->numRestoredTextures());
            uploadingEmpty.push_back(assets->uploadingTex().empty());
        }));
    }
    std::vector<uint8_t> atfPackage(const std::string& name, const std::string& colour) {
        return VmpkWriter::write(
            {{{name + ".atf", ImageWriter::atf(solid(4, 4, colour), true), atlasXml(name + ".png")}},
             false});
    }
    // The frames let the reloads run. The default suits local files; a reload that has to fail its
    // download first is given more.
    void loseContext(int frames = 6) {
        stage->starling().simulateContextLoss();
        stage->frames(frames);
    }

    // One (lost, restored) pair for each event, taken at the moment it is sent. uploadingEmpty has
    // its entry at the same index.
    std::vector<std::pair<int, int>> counts;
    std::vector<bool> uploadingEmpty;
};

TEST_F(AssetRestore, QueuedTexturesReloadFromWhereTheyAreNowIntoTheSameObjects) {
    app("assets/ui/ui_atf.vmpk", atfPackage("ui_atf", "#ff0000"));
    app("assets/ui/pic.png", ImageWriter::png(solid(4, 4, "#00ff00")));
    assets->enqueue(std::string("assets/ui/ui_atf.vmpk"));
    assets->enqueue(std::string("assets/ui/pic.png"));
    ASSERT_EQ(loadAll().back(), 1.0);
    auto atf = assets->getTexture("ui_atf");
    auto pic = assets->getTexture("pic");
    ASSERT_TRUE(atf && pic);
    EXPECT_EQ(colourAt(atf), 0xFFFF0000u);
    // The package is replaced in the storage folder meanwhile.
    store("assets/ui/ui_atf.vmpk", atfPackage("ui_atf", "#0000ff"));

    loseContext();
    // Compares pointers: whatever already holds the texture goes on drawing without fetching it
    // again.
    EXPECT_EQ(assets->getTexture("ui_atf"), atf);
    EXPECT_EQ(assets->getTexture("pic"), pic);
    EXPECT_EQ(colourAt(atf), 0xFF0000FFu) << "the new content";
    EXPECT_EQ(colourAt(pic), 0xFF00FF00u);
    // After the container at once, then again once the picture has decoded.
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}));
    EXPECT_EQ(uploadingEmpty, (std::vector<bool>{true, true}));

    // A texture whose file is gone (and cannot be downloaded) still counts.
    std::remove(dir.file("app/assets/ui/pic.png").c_str());
    counts.clear();
    loseContext(30);
    // The counts run on from the first loss: 2 and 2 then, plus two textures lost again, make 4
    // and 4. The vanished picture is included in both.
    EXPECT_EQ(counts.back(), (std::pair<int, int>{4, 4}));
}

TEST_F(AssetRestore, DirectTexturesReloadAsTheyFirstLoaded) {
    const std::string atfUrl = "assets/effect/fx.vmpk";
    const std::string pngUrl = "assets/effect/photo.png";
    store(atfUrl, atfPackage("fx", "#ff0000"));
    app(pngUrl, ImageWriter::png(solid(4, 4, "#00ff00")));
    auto fx = assets->loadSyncTexture(atfUrl, "fx", "all");
    ASSERT_NE(fx, nullptr);
    std::shared_ptr<Texture> photo;
    // The picture is decoded over some frames, and loadSyncTexture returns null until it is ready,
    // so the call is repeated, ten times at most.
    for (int i = 0; i < 10 && !photo; ++i) {
        photo = assets->loadSyncTexture(pngUrl, "", "photo", false, false, false);
        stage->frame();
    }
    ASSERT_NE(photo, nullptr);
    // A large upload under way when the context goes.
    app("assets/big/big.atf", ImageWriter::atf(solid(600, 600, "#ffffff")));
    // Null because the 600 x 600 upload has not finished. The load stays pending when the context
    // is lost below.
    EXPECT_EQ(assets->loadSyncTexture("assets/big/big.atf", "", "big", false, false, false), nullptr);
    store(atfUrl, atfPackage("fx", "#0000ff"));

    loseContext();
    // Atlases loaded directly from a package are stored under the package's path, a colon and the
    // member name.
    EXPECT_EQ(assets->getTextureInAtlas(atfUrl + ":fx", "all"), fx);
    EXPECT_EQ(colourAt(fx), 0xFF0000FFu);
    EXPECT_EQ(colourAt(photo), 0xFF00FF00u);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back().first, counts.back().second);
    // fx, photo and the unfinished big texture. An upload cut off by the loss is counted, and must
    // not remain in uploadingTex.
    EXPECT_EQ(counts.back().first, 3);
    EXPECT_TRUE(assets->uploadingTex().empty());
    EXPECT_TRUE(uploadingEmpty.back());
}

}  // namespace
