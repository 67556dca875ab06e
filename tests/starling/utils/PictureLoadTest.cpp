// A window's late pictures on the headless stage with kit pictures in the application folder: a
// picture is recorded once under its key and shown in the image the window names on arrival,
// sized as the window asks; one arriving after the window was disposed is neither recorded nor
// shown.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetFixture.h"
#include "starling/utils/PictureLoad.h"
#include "starling/utils/SharedPictures.h"

namespace {

using starling::display::Image;
using starling::utils::PictureLoad;

class PictureLoadTest : public testsupport::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        app("assets/icon/picture/p.jpg", assetkit::ImageWriter::jpeg(testsupport::solid(8, 6, "#ff0000")));
    }
    void TearDown() override {
        if (window) PictureLoad::releaseAll(*window, shown);
        AssetFixture::TearDown();
    }
    void load(const std::shared_ptr<Image>& image, PictureLoad::Fit fit) {
        PictureLoad::load(*window, shown, std::string("7"), "p", "assets/icon/picture/",
                          {PictureLoad::into(image), fit});
    }
    // Frames until the picture arrived for the record, within a budget of 3 s.
    void arrive(const PictureLoad::Shown<std::string>& record) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(3000);
        while (!record.contains("7") && std::chrono::steady_clock::now() < end) stage->frame();
    }
    void arrive() { arrive(shown); }
    std::shared_ptr<starling::display::Sprite> window = std::make_shared<starling::display::Sprite>();
    PictureLoad::Shown<std::string> shown;
};

// An image the layout sized already shows the picture when it is asked for again (another page
// of the window): only the windows that fit to the picture size it again.
TEST_F(PictureLoadTest, ThePictureIsRecordedOnceAndSizedAsTheWindowAsks) {
    struct Case {
        PictureLoad::Fit fit;
        double width, height;
    };
    for (const Case c : {Case{PictureLoad::Fit::NewTexture, 3, 2}, Case{PictureLoad::Fit::Picture, 8, 6}}) {
        SCOPED_TRACE(c.fit == PictureLoad::Fit::Picture ? "fit to the picture" : "new texture only");
        const auto image = std::make_shared<Image>();
        load(image, c.fit);
        arrive();
        ASSERT_NE(image->texture(), nullptr);
        EXPECT_EQ(image->width(), 8);
        image->setTempSize(3, 2);
        load(image, c.fit);
        EXPECT_EQ(image->width(), c.width);
        EXPECT_EQ(image->height(), c.height);
        EXPECT_EQ(shown.at("7"), std::vector<std::string>{"p"});
        PictureLoad::release(*window, shown, std::string("7"));
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(assets->getTexture("p"), nullptr);
    }
}

TEST_F(PictureLoadTest, APictureArrivingAfterTheWindowWasDisposedIsNeitherRecordedNorShown) {
    const auto image = std::make_shared<Image>();
    load(image, PictureLoad::Fit::Picture);
    window->dispose();
    // Another window waits for the same picture: its arrival is the one load's end for both.
    const auto other = std::make_shared<starling::display::Sprite>();
    PictureLoad::Shown<std::string> otherShown;
    const auto otherImage = std::make_shared<Image>();
    PictureLoad::load(*other, otherShown, std::string("7"), "p", "assets/icon/picture/",
                      {PictureLoad::into(otherImage), PictureLoad::Fit::Picture});
    arrive(otherShown);
    ASSERT_NE(otherImage->texture(), nullptr);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(image->texture(), nullptr);
    PictureLoad::releaseAll(*window, shown);
    PictureLoad::releaseAll(*other, otherShown);
    EXPECT_EQ(assets->getTexture("p"), nullptr);
    EXPECT_EQ(starling::utils::SharedPictures::users("p"), 0u);
}

}  // namespace
