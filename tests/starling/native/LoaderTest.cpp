// The picture loader: decoding reports on a later turn, bad bytes give "ioError", a cancel
// silences the pending decode, and a pending decode keeps its loader alive.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "rt/FrameDriver.h"
#include "rt/IOErrorEvent.h"
#include "starling/native/Bitmap.h"
#include "starling/native/Loader.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"

namespace {

using starling::native::Bitmap;
using starling::native::BitmapData;
using starling::native::Loader;

// Gets real PNG bytes by saving a one-colour picture and reading the file back. The folder object
// lasts only for this call, so the result is a copy held in memory.
std::vector<uint8_t> pngOf(int w, int h, uint32_t argb) {
    testsupport::TempDir dir;
    BitmapData data(w, h, true, argb);
    const std::string path = dir.file("p.png");
    EXPECT_TRUE(testsupport::HeadlessStage::savePng(data, path));
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts what a loader reports. The listeners capture this object's address, so it must stay in
// place and outlive any event the loader can still send.
struct Events {
    int complete = 0;
    std::vector<std::string> errors;
    void listen(Loader& loader) {
        loader.contentLoaderInfo()->addEventListener("complete", rt::fn([this] { ++complete; }));
        loader.contentLoaderInfo()->addEventListener("ioError", rt::fn([this](rt::IOErrorEvent& e) {
            errors.push_back(e.text);
        }));
    }
};

TEST(Loader, DecodesOnALaterTurnIntoABitmapChild) {
    rt::FrameDriver driver;
    auto loader = std::make_shared<Loader>();
    Events ev;
    ev.listen(*loader);
    std::vector<uint8_t> png = pngOf(3, 2, 0xFF00FF00);
    loader->loadBytes(png);
    png.clear();  // the bytes were read during the call
    EXPECT_EQ(ev.complete, 0);
    EXPECT_EQ(loader->content(), nullptr);
    driver.turn();
    ASSERT_EQ(ev.complete, 1);
    auto bitmap = std::dynamic_pointer_cast<Bitmap>(loader->content());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(loader->numChildren(), 1);
    EXPECT_EQ(loader->contentLoaderInfo()->width(), 3);
    EXPECT_EQ(loader->contentLoaderInfo()->contentType(), "image/png");
    // The last pixel of the 3 x 2 picture, so a decode with the wrong size or a short row would
    // show here.
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(2, 1), 0xFF00FF00u);
    EXPECT_EQ(loader->contentLoaderInfo()->loader(), loader.get());

    // The local pointer keeps the bitmap reachable after the loader lets go of it, which is how
    // its disposed data can be checked.
    loader->unloadAndStop();
    EXPECT_EQ(loader->content(), nullptr);
    EXPECT_EQ(loader->numChildren(), 0);
    EXPECT_TRUE(bitmap->bitmapData()->isDisposed());
    driver.turns(2);
    EXPECT_EQ(ev.complete, 1);
}

TEST(Loader, BadBytesGiveOneIOErrorAndACancelGivesNothing) {
    rt::FrameDriver driver;
    auto loader = std::make_shared<Loader>();
    Events ev;
    ev.listen(*loader);
    // Starts like the PNG signature but breaks off after four bytes, so the data matches no known
    // type.
    loader->loadBytes(std::vector<uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3});
    driver.turns(2);
    EXPECT_EQ(ev.errors, std::vector<std::string>{Loader::kUnknownType});
    EXPECT_EQ(ev.complete, 0);

    // A good picture and a bad byte are each cancelled before a turn runs, once with each unload
    // method. Left alone, the first would add a "complete" and the second an "ioError".
    loader->loadBytes(pngOf(1, 1, 0xFFFFFFFF));
    loader->unloadAndStop();
    loader->loadBytes(std::vector<uint8_t>{1});
    loader->unload();
    driver.turns(2);
    EXPECT_EQ(ev.complete, 0);
    // Still the one error from the first load.
    EXPECT_EQ(ev.errors.size(), 1u);
}

TEST(Loader, APendingDecodeKeepsItsLoaderAlive) {
    rt::FrameDriver driver;
    // Declared outside the block below because the event arrives after the test has dropped its
    // loader.
    Events ev;
    std::weak_ptr<Loader> weak;
    {
        auto loader = std::make_shared<Loader>();
        ev.listen(*loader);
        loader->loadBytes(pngOf(1, 1, 0xFF0000FF));
        // A weak pointer watches without owning. Once the block ends the test holds no strong
        // reference, so only the pending decode can keep the loader alive.
        weak = loader;
    }
    EXPECT_FALSE(weak.expired());
    driver.turn();
    EXPECT_EQ(ev.complete, 1);
    // Delivering the result also releases that last reference, so a loader nobody holds does not
    // linger.
    EXPECT_TRUE(weak.expired());
}

}  // namespace
