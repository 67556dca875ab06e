/*
 * Checks textures from raw pixels through regions and atlases to the image that shows them,
 * together with the encoded forms they load from. Sizes are compared both in points and in native
 * pixels, which differ by the texture's scale. Regions share their parent's root, so readiness and
 * disposal are checked through the parent as well. Loading and release can be put off to a later
 * turn or frame, so those tests check the state before and after driving time on. The texture
 * count and the size limit are static and outlast a single test, so tests compare counts with an
 * earlier reading and put the limit back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "rt/Function.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/native/BitmapData.h"
#include "starling/textures/AtfData.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/textures/SubTexture.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"

using namespace starling;
using textures::AtfData;
using textures::Texture;

namespace {

// Builds w * h pixels of one colour, four bytes each in the order red, green, blue, alpha.
std::vector<uint8_t> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, a});
    return px;
}

// Serves as the owner that rt::fn asks for, besides holding the number of calls.
struct Counter : rt::Object {
    int calls = 0;
};

}  // namespace

TEST(Texture, SizesScaleAndLimits) {
    // Scale 2 turns 4 x 2 pixels into 2 x 1 points; only the native size still counts pixels.
    auto t = Texture::fromPixels(4, 2, solid(4, 2, 1, 2, 3), textures::TextureOptions(2));
    EXPECT_DOUBLE_EQ(t->width(), 2);
    EXPECT_DOUBLE_EQ(t->height(), 1);
    EXPECT_DOUBLE_EQ(t->nativeWidth(), 4);
    EXPECT_FALSE(t->frame().has_value());
    EXPECT_DOUBLE_EQ(t->frameWidth(), 2);
    // 4 x 2 pixels need 32 bytes and a 2 x 2 buffer has 16, so the mismatch is refused.
    EXPECT_THROW(Texture::fromPixels(4, 2, solid(2, 2, 0, 0, 0)), rt::ArgumentError);

    // The limit itself is still allowed: 64 passes and 65 throws. The value is shared by all
    // textures, so it is set to 4096 again before the test goes on.
    Texture::setMaxSize(64);
    EXPECT_THROW(Texture::empty(65, 10), rt::ArgumentError);
    EXPECT_NO_THROW(Texture::empty(64, 10));
    Texture::setMaxSize(4096);

    // An empty texture of fractional points keeps its size through a region of a larger root.
    auto e = Texture::empty(10.5, 3, true, false, false, 1);
    EXPECT_DOUBLE_EQ(e->width(), 10.5);
    EXPECT_DOUBLE_EQ(e->root()->nativeWidth(), 11);

    int before = Texture::nTextureCount();
    // The colour has its alpha in the top byte, 0x80, which must arrive as 128 in the fourth byte
    // of the pixel. The second dispose() must not lower the count again.
    auto c = Texture::fromColor(2, 2, 0x80FF0000);
    EXPECT_EQ(Texture::nTextureCount(), before + 1);
    EXPECT_EQ(c->root()->pixels()[3], 128);
    c->dispose();
    c->dispose();
    EXPECT_EQ(Texture::nTextureCount(), before);
    EXPECT_TRUE(c->isDisposed());
}

TEST(Texture, SubTexturesFollowTheirParent) {
    auto parent = Texture::fromPixels(8, 8, solid(8, 8, 0, 0, 0));
    auto sub = Texture::fromTexture(parent, geom::Rectangle(2, 2, 4, 2),
                                    geom::Rectangle(-1, -1, 6, 4));
    EXPECT_DOUBLE_EQ(sub->width(), 4);
    EXPECT_DOUBLE_EQ(sub->frameWidth(), 6);
    EXPECT_EQ(sub->root(), parent.get());
    // (1, 1) is the far corner of the region, not of its frame: (2 + 4) / 8 across and (2 + 2) / 8
    // down.
    auto uv = sub->rootCoords(1, 1);
    EXPECT_DOUBLE_EQ(uv.x, 6.0 / 8);
    EXPECT_DOUBLE_EQ(uv.y, 4.0 / 8);
    // A rotated region swaps its sides.
    auto rot = Texture::fromTexture(parent, geom::Rectangle(0, 0, 2, 6), std::nullopt, true);
    EXPECT_DOUBLE_EQ(rot->width(), 6);
    EXPECT_DOUBLE_EQ(rot->height(), 2);

    // The region has no readiness of its own here: it follows the parent both ways, and disposing
    // of the parent disposes of it too.
    parent->setReady(false);
    EXPECT_FALSE(sub->isReady());
    parent->setReady(true);
    EXPECT_TRUE(sub->isReady());
    parent->dispose();
    EXPECT_TRUE(sub->isDisposed());
}

TEST(TextureAtlas, ReadsRegionsFramesAndNames) {
    // With scale 2 the atlas's pixel values are halved: Walk_1 is 10 pixels wide and gives 5
    // points, frameX -2 gives -1 and frameHeight 18 gives 9.
    auto tex = Texture::fromPixels(64, 32, solid(64, 32, 9, 9, 9), textures::TextureOptions(2));
    auto xml = rt::Xml::parse(R"(<TextureAtlas imagePath="a.png">
        <SubTexture name="walk_2" x="0" y="0" width="20" height="10"/>
        <SubTexture name="Walk_1" x="20" y="0" width="10" height="10"
                    frameX="-2" frameY="-4" frameWidth="16" frameHeight="18"/>
        <SubTexture name="idle" x="30" y="0" width="10" height="20" rotated="true"
                    frameX="-1" frameY="-1" frameWidth="0" frameHeight="30"/>
        <SubTexture name="bad" x="zz" y="" width="4" height="4"/>
    </TextureAtlas>)");
    textures::TextureAtlas atlas(tex, xml);
    auto w1 = atlas.getTexture("Walk_1");
    ASSERT_NE(w1, nullptr);
    EXPECT_DOUBLE_EQ(w1->width(), 5);  // pixels divided by the scale
    ASSERT_TRUE(w1->frame().has_value());
    EXPECT_DOUBLE_EQ(w1->frame()->x, -1);
    EXPECT_DOUBLE_EQ(w1->frameHeight(), 9);
    EXPECT_FALSE(atlas.getTexture("idle")->frame().has_value());  // a frame needs both sizes
    EXPECT_TRUE(atlas.getRotation("idle"));
    // A lookup needs the full name; a shared beginning such as "walk" finds nothing.
    EXPECT_EQ(atlas.getTexture("walk"), nullptr);
    // An attribute that is no number, here "zz", reads as 0 and does not reject the region.
    EXPECT_DOUBLE_EQ(atlas.getRegion("bad")->x, 0);
    // The prefix is matched with its case, so Walk_1 is left out, yet the full list is sorted
    // without regard to case: by byte order Walk_1 would come before "bad".
    EXPECT_EQ(atlas.getNames("w"), std::vector<std::string>{"walk_2"});
    EXPECT_EQ(atlas.getNames(), (std::vector<std::string>{"bad", "idle", "Walk_1", "walk_2"}));

    auto whole = Texture::fromPixels(2, 2, solid(2, 2, 1, 1, 1));
    atlas.addSubTexture("whole", whole);
    // A region added in code is already in points: 3 stays 3 and is not divided by the scale.
    atlas.addRegion("cut", geom::Rectangle(0, 0, 3, 3));
    EXPECT_EQ(atlas.getTexture("whole"), whole);
    EXPECT_DOUBLE_EQ(atlas.getTexture("cut")->width(), 3);
    atlas.removeRegion("cut");
    EXPECT_EQ(atlas.getTexture("cut"), nullptr);
    // Disposal reaches the atlas's own texture and also the one handed in through addSubTexture(),
    // so a caller cannot go on using that one.
    atlas.dispose();
    EXPECT_TRUE(atlas.isDisposed());
    EXPECT_TRUE(whole->isDisposed());
    EXPECT_TRUE(tex->isDisposed());

    EXPECT_THROW(textures::TextureAtlas::parseRegions("<TextureAtlas><SubTexture"), rt::TypeError);
}

TEST(AtfData, RoundTripAndRefusals) {
    auto px = solid(3, 2, 10, 20, 30, 40);
    // Both the plain and the compressed form must give back the same pixels, and both must load
    // through the general fromData().
    for (bool zlib : {false, true}) {
        auto bytes = AtfData::encode(3, 2, px, zlib);
        auto back = AtfData::parse(bytes);
        EXPECT_EQ(back.width, 3);
        EXPECT_EQ(back.height, 2);
        EXPECT_EQ(back.pixels, px);
        auto t = Texture::fromData(bytes);
        EXPECT_DOUBLE_EQ(t->nativeHeight(), 2);
    }
    auto good = AtfData::encode(3, 2, px, false);
    auto packed = AtfData::encode(3, 2, px, true);
    // Takes the bytes by value, so each damaged variant starts from an unchanged valid file.
    auto with = [](std::vector<uint8_t> b, size_t at, uint8_t v) {
        b[at] = v;
        return b;
    };
    // Each entry spoils a valid file or cuts it short. The exclusive-or with 0xFF flips every bit,
    // so the byte surely differs from what the encoder wrote; a fixed value might happen to match
    // it.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> bad = {
        {"empty", {}},
        {"signature only", {'A', 'T', 'F'}},
        {"version", with(good, 3, 2)},
        {"flags", with(good, 4, 0x80)},
        {"zero width", with(with(good, 5, 0), 6, 0)},
        {"huge height", with(good, 12, 0x7F)},
        {"format", with(good, 13, 5)},
        {"short pixels", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"damaged stream", with(packed, packed.size() - 3, packed[packed.size() - 3] ^ 0xFF)},
        {"short stream", std::vector<uint8_t>(packed.begin(), packed.begin() + 16)},
    };
    for (auto& [why, bytes] : bad) EXPECT_THROW(AtfData::parse(bytes), rt::ArgumentError) << why;
    EXPECT_TRUE(AtfData::isAtfData(good));
    rt::ByteArray png(std::vector<uint8_t>{0x89, 'P', 'N', 'G'});
    EXPECT_TRUE(AtfData::isPngData(&png));
    EXPECT_FALSE(AtfData::isVNFData(&png));
}

// Even with the bytes at hand, nothing is reported before fromAtfData() returns. That lets the
// caller add a TEXTURE_READY listener afterwards and still hear the event. One turn brings both
// the callback and the event, and later turns must not repeat the callback.
TEST(Texture, AsyncUploadIsReadyOnALaterTurn) {
    rt::FrameDriver driver;
    auto counter = std::make_shared<Counter>();
    auto bytes = AtfData::encode(2, 2, solid(2, 2, 255, 0, 0), true);
    auto t = Texture::fromAtfData(bytes, 1, false,
                                  rt::fn(counter.get(), [&] { ++counter->calls; }));
    int ready = 0;
    t->addEventListener(events::Event::TEXTURE_READY, rt::fn(counter.get(), [&] { ++ready; }));
    EXPECT_FALSE(t->isReady());
    EXPECT_EQ(counter->calls, 0);
    driver.turn();
    EXPECT_TRUE(t->isReady());
    EXPECT_EQ(counter->calls, 1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(t->root()->pixels()[0], 255);
    driver.turns(3);
    EXPECT_EQ(counter->calls, 1);
}

TEST(Image, TextureSetterRules) {
    auto parent = Texture::fromPixels(16, 16, solid(16, 16, 0, 0, 0));
    // The region is 8 x 4 inside a frame of 12 x 10. The image takes its size from the frame,
    // while texturewidth() reports the region's 8.
    auto trimmed = Texture::fromTexture(parent, geom::Rectangle(0, 0, 8, 4),
                                        geom::Rectangle(-2, -3, 12, 10));
    // Without a texture the image has no area and cannot be hit, but its visible flag stays true,
    // so setting a texture later is enough to show it.
    auto img = std::make_shared<display::Image>(nullptr);
    EXPECT_DOUBLE_EQ(img->width(), 0);
    EXPECT_FALSE(img->hasVisibleArea());
    EXPECT_TRUE(img->visible());
    EXPECT_EQ(img->hitTest({0, 0}), nullptr);
    EXPECT_EQ(img->texturewidth(), 0u);

    img->setTexture(trimmed);
    EXPECT_DOUBLE_EQ(img->width(), 12);  // the untrimmed frame
    EXPECT_DOUBLE_EQ(img->height(), 10);
    EXPECT_EQ(img->texturewidth(), 8u);
    EXPECT_EQ(img->textureframeheight(), 10u);
    // A size set by hand survives setting the same texture again, but a different texture replaces
    // it: 30 becomes 16.
    img->setTempSize(30, 30);
    img->setTexture(trimmed);  // the same texture again changes nothing
    EXPECT_DOUBLE_EQ(img->width(), 30);
    img->setTexture(parent);
    EXPECT_DOUBLE_EQ(img->width(), 16);
    img->setTexture(nullptr);
    EXPECT_DOUBLE_EQ(img->height(), 0);
    EXPECT_TRUE(img->visible());
}

TEST(Texture, DecodesPngThroughSdlImage) {
    testsupport::TempDir dir;
    auto bmp = native::BitmapData::fromRGBA(3, 2, solid(3, 2, 200, 100, 50, 255));
    // A half transparent pixel shows that alpha and colour both survive the trip through the file;
    // 0xFFC86432 below is opaque 200, 100, 50.
    bmp->setPixel32(1, 1, 0x8000FF00);
    std::string path = dir.file("p.png");
    ASSERT_TRUE(testsupport::HeadlessStage::savePng(*bmp, path));
    std::string bytes = dir.read("p.png");
    std::vector<uint8_t> data(bytes.begin(), bytes.end());
    auto t = Texture::fromData(data);
    EXPECT_DOUBLE_EQ(t->nativeWidth(), 3);
    auto back = native::BitmapData::decode(data);
    EXPECT_EQ(back->getPixel32(1, 1), 0x8000FF00u);
    EXPECT_EQ(back->getPixel32(0, 0), 0xFFC86432u);
    std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_THROW(Texture::fromData(junk), rt::ArgumentError);
}

// dispose() marks the texture at once, but while Starling is stopped the texture stays counted
// however many frames pass. The first long frame after start() releases it, and a second dispose()
// must not release it twice.
TEST(Texture, DisposeWhileStoppedReleasesOnceStarted) {
    testsupport::HeadlessStage h(16, 16);
    auto t = Texture::fromPixels(2, 2, solid(2, 2, 1, 1, 1));
    int count = Texture::nTextureCount();
    h.starling().stop();
    t->dispose();
    EXPECT_TRUE(t->isDisposed());
    h.frame(1000);
    h.frame(10);
    EXPECT_EQ(Texture::nTextureCount(), count);  // kept while stopped
    h.starling().start();
    h.frame(1000);
    EXPECT_EQ(Texture::nTextureCount(), count - 1);
    t->dispose();
    h.frame(1000);
    EXPECT_EQ(Texture::nTextureCount(), count - 1);
}
