// Usage counts and the recycler on the fake clock, with the texture memory figure set by the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AssetFixture.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"

namespace {

using starling::textures::Texture;
using starling::textures::TextureAtlas;
using starling::utils::VNFFile;

// Drives the recycler by hand. Each check runs one kind of pass, chosen by nRecyleType(), so a
// case sets the memory figure, stores or releases something and then uses runPass to bring the
// wanted pass up at an exact time.
class AssetRecycle : public testsupport::AssetFixture {
protected:
    // The probe reports bytes, so the figure is divided by the manager's own factor. It is set on
    // the class, not on assets, so each case sets the figure it depends on first.
    void memory(double megabytes) {
        AssetManager::setGraphicsMemoryProbe(
            [megabytes] { return megabytes / AssetManager::kMegabytesPerByte; });
    }
    rt::FakeClock& clock() { return stage->driver().clock(); }
    // One recycler check 500 ms after the last.
    void tick() {
        // The same gap that runPass demands before its own check.
        clock().advance(500);
        assets->checkTexturesRecycle();
    }
    // Runs the other passes (500 ms apart) until `type` is next, then that pass at `atMs`.
    void runPass(int type, int64_t atMs) {
        while (assets->nRecyleType() != type) tick();
        // A failed ASSERT here leaves only runPass, not the calling case. Callers must pick atMs
        // late enough for the ticks above, which move the clock on by 500 ms each.
        ASSERT_GE(atMs, clock().peek() + 500);
        clock().set(atMs);
        assets->checkTexturesRecycle();
    }
    // An atlas and its texture stored under name.
    std::shared_ptr<TextureAtlas> storeAtlas(const std::string& name) {
        // Texture and atlas share one name, so freeing the atlas has to clear both stores.
        auto t = Texture::fromColor(4, 4);
        auto atlas = std::make_shared<TextureAtlas>(t);
        assets->addTexture(name, t);
        assets->addTextureAtlas(name, atlas);
        return atlas;
    }
};

// Runs the same steps for the texture counts and the atlas counts, which are kept in separate
// registries.
TEST_F(AssetRecycle, CountsNeverGoBelowZeroAndUnknownNamesAreIgnored) {
    using Add = void (*)(std::string_view);
    using Remove = void (*)(std::string_view, uint32_t);
    // reg is a reference, so it shows the records as add and remove change them.
    struct Case {
        Add add;
        Remove remove;
        const starling::utils::NamedStore<starling::utils::TextureStruct>& reg;
        bool atlas;
    } cases[] = {
        {&AssetManager::AddusingTexture, &AssetManager::RemoveusingTexture,
         AssetManager::usingTextures(), false},
        {&AssetManager::AddusingTextureAtlas, &AssetManager::RemoveusingTextureAtlas,
         AssetManager::usingTextureAtlas(), true},
    };
    memory(10);
    for (const Case& c : cases) {
        // Removing a name that was never added must not create a record for it.
        c.remove("never", 10000);
        EXPECT_FALSE(c.reg.contains("never"));
        c.add("n");
        c.add("n");
        // Two adds and three removes go 2, 1, 0 and then stay at 0. The second argument ends up in
        // deletetime as given.
        for (int i = 0; i < 3; ++i) c.remove("n", 5000);
        ASSERT_TRUE(c.reg.contains("n"));
        EXPECT_EQ(c.reg.find("n")->ncount, 0);
        EXPECT_EQ(c.reg.find("n")->deletetime, 5000u);
        EXPECT_EQ(c.reg.find("n")->isatlas, c.atlas);
        c.add("n");
        EXPECT_EQ(c.reg.find("n")->ncount, 1);
    }
}

// The same release is made at 110 MB, where it frees at once, and at 90 MB, where the atlas must
// survive until a later pass.
TEST_F(AssetRecycle, ReleasingAnAtlasUnderPressureFreesItAtOnceElseAfterItsKeepTime) {
    memory(110);
    storeAtlas("hot");
    AssetManager::AddusingTextureAtlas("hot");
    AssetManager::RemoveusingTextureAtlas("hot");
    EXPECT_EQ(assets->getTextureAtlas("hot"), nullptr);
    EXPECT_EQ(assets->getTexture("hot"), nullptr);
    EXPECT_FALSE(AssetManager::usingTextureAtlas().contains("hot"));

    memory(90);
    // Keeps its own reference, so that isDisposed can still be asked after the manager has let go
    // of the atlas.
    auto atlas = storeAtlas("cool");
    AssetManager::AddusingTextureAtlas("cool");
    const int64_t released = clock().peek();
    AssetManager::RemoveusingTextureAtlas("cool");
    ASSERT_NE(assets->getTextureAtlas("cool"), nullptr);
    runPass(0, released + 8000);
    EXPECT_NE(assets->getTextureAtlas("cool"), nullptr);
    // Still kept 8 s after the release and gone after 10.1 s, so the default keep time lies
    // between the two.
    runPass(0, released + 10100);
    EXPECT_EQ(assets->getTextureAtlas("cool"), nullptr);
    EXPECT_TRUE(atlas->isDisposed());
    EXPECT_FALSE(AssetManager::usingTextureAtlas().contains("cool"));
    // A fresh registration starts a new record.
    AssetManager::AddusingTextureAtlas("cool");
    EXPECT_EQ(AssetManager::usingTextureAtlas().find("cool")->ncount, 1);
}

TEST_F(AssetRecycle, StoredAtlasesAndTexturesGoByTheirLastUseAndTheMemoryInUse) {
    // At 130 MB an atlas goes somewhere between 9 and 11 s unused. At 100 MB it outlives 11 s and
    // is gone at 20.5 s, and 120 MB still gives the longer time, as 19 s is not enough there.
    struct Case {
        double megabytes;
        int64_t unused;
        bool freed;
    } cases[] = {
        {130, 11000, true}, {130, 9000, false}, {100, 11000, false},
        {100, 20500, true}, {120, 19000, false},
    };
    for (const Case& c : cases) {
        memory(c.megabytes);
        const std::string name = "a" + std::to_string(int(c.megabytes)) + "_" + std::to_string(c.unused);
        auto atlas = storeAtlas(name);
        // One past the current time keeps the value above 0, which stands for never used.
        const int64_t used = clock().peek() + 1;
        atlas->lastusetime = uint32_t(used);
        runPass(1, used + c.unused);
        EXPECT_EQ(assets->getTextureAtlas(name) == nullptr, c.freed) << name;
        // Clears an atlas that survived its round, so it cannot affect the next one.
        assets->removeTextureAtlas(name);
    }
    // Textures: the same clock; one never used through a loader (0) is never freed.
    memory(10);
    auto never = Texture::fromColor(2, 2), old = Texture::fromColor(2, 2);
    assets->addTexture("never", never);
    assets->addTexture("old", old);
    old->lastusetime = uint32_t(clock().peek() + 1);
    // The time is worked out before runPass ticks. The texture was marked one millisecond ahead,
    // so it has been unused for 20099 ms when the pass runs.
    runPass(2, clock().peek() + 20100);
    EXPECT_EQ(assets->getTexture("old"), nullptr);
    EXPECT_TRUE(old->isDisposed());
    runPass(2, clock().peek() + 1000000);
    EXPECT_EQ(assets->getTexture("never"), never);
}

TEST_F(AssetRecycle, ThePackagePassStopsAfterThreeMilliseconds) {
    memory(10);
    for (int i = 0; i < 20; ++i) {
        auto vnf = std::make_shared<VNFFile>();
        vnf->url = "pk" + std::to_string(i);
        // Not 0, but long past once the clock has been moved on.
        vnf->lasttime = 1;
        assets->mutifileMap().put(vnf->url, vnf);
    }
    auto fresh = std::make_shared<VNFFile>();
    fresh->url = "fresh";
    while (assets->nRecyleType() != 3) tick();
    // Moved only when pass 3 is next, so the twenty packages are overdue while fresh, stamped
    // after the jump, is not.
    clock().set(clock().peek() + 40000);
    fresh->lasttime = uint32_t(clock().peek());
    assets->mutifileMap().put("fresh", fresh);
    // Every read of the clock takes a millisecond.
    clock().setAutoAdvance(1);
    assets->checkTexturesRecycle();
    clock().setAutoAdvance(0);
    const size_t left = assets->mutifileMap().size();
    // With the clock running during the pass, the time limit cuts it short: some of the 21 entries
    // are gone, but more than fresh is left.
    EXPECT_GT(left, 1u);
    EXPECT_LT(left, 21u);
    EXPECT_FALSE(assets->mutifileMap().contains("pk0"));
    // The clock stands still during this pass, so the time limit is not reached and the remaining
    // old packages go together.
    runPass(3, clock().peek() + 3000);
    EXPECT_EQ(assets->mutifileMap().names(), std::vector<std::string>{"fresh"});
}

// Freeing an atlas also frees its sub-textures' names, so the registries change while the pass is
// walking through them. Fifty entries make a skipped one likely to show.
TEST_F(AssetRecycle, ManyNamesFreedInOnePassWhileTheirAtlasesReportWholeTextures) {
    memory(10);
    for (int i = 0; i < 50; ++i) {
        const std::string name = "n" + std::to_string(i);
        assets->enqueueWithName("ui/" + name + ".png");
        auto atlas = storeAtlas(name);
        // The sub-texture is a texture of its own rather than a region of the atlas picture, so
        // its name must be freed along with the atlas.
        atlas->addSubTexture("w" + std::to_string(i), Texture::fromColor(2, 2));
        assets->enqueueWithName("ui/w" + std::to_string(i) + ".png");
        AssetManager::AddusingTextureAtlas(name);
        AssetManager::RemoveusingTextureAtlas(name);
        AssetManager::AddusingTexture("t" + std::to_string(i));
        // Counted without any stored texture, and released with a time of 0.
        AssetManager::RemoveusingTexture("t" + std::to_string(i), 0);
    }
    runPass(0, clock().peek() + 20000);
    EXPECT_TRUE(assets->getTextureAtlasNames().empty());
    EXPECT_FALSE(assets->itemsMap().contains("n3"));
    EXPECT_FALSE(assets->itemsMap().contains("w3"));
    EXPECT_TRUE(AssetManager::usingTextureAtlas().empty());
    EXPECT_TRUE(AssetManager::usingTextures().empty());
}

TEST_F(AssetRecycle, TheRecyclerRunsOnStarlingsFrames) {
    memory(10);
    storeAtlas("framed");
    AssetManager::AddusingTextureAtlas("framed");
    AssetManager::RemoveusingTextureAtlas("framed");
    // 80 frames of 100 ms make 8 s, short of the keep time. The next 40 bring it to 12 s, which
    // leaves room for the atlas pass to come round again.
    stage->frames(80, 100);
    EXPECT_NE(assets->getTextureAtlas("framed"), nullptr);
    stage->frames(40, 100);
    EXPECT_EQ(assets->getTextureAtlas("framed"), nullptr);
}

}  // namespace
