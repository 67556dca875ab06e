// Shared pictures on the headless stage with kit pictures in the application folder: a picture
// stays while any user books it, a load whose booking went is released on arrival (unless
// someone else booked it meanwhile), a user that is gone books nothing, and a path from data
// outside the asset root loads nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rt/Object.h"
#include "starling/utils/AssetFixture.h"
#include "starling/utils/SharedPictures.h"

namespace {

using starling::utils::SharedPictures;
using Kind = SharedPictures::Kind;

class SharedPicturesTest : public testsupport::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        for (const char* name : {"p", "q"})
            app(std::string("assets/icon/picture/") + name + ".jpg",
                assetkit::ImageWriter::jpeg(testsupport::solid(8, 8, "#ff0000")));
    }
    static std::string path(const std::string& name) { return "assets/icon/picture/" + name + ".jpg"; }
    // Books the picture and counts the times it was shown to this user.
    void load(const rt::Object& user, const std::string& key, const std::string& name, int& shown) {
        SharedPictures::load(user, key, Kind::Texture, name, path(name), [&shown] { ++shown; });
    }
    void frames(int n = 60) {
        for (int i = 0; i < n; ++i) stage->frame();
    }
    bool held(const std::string& name) const { return assets->getTexture(name) != nullptr; }
};

TEST_F(SharedPicturesTest, APictureStaysWhileAnyUserBooksIt) {
    auto a = std::make_shared<rt::Object>(), b = std::make_shared<rt::Object>();
    int shownA = 0, shownB = 0;
    load(*a, "5", "p", shownA);
    EXPECT_EQ(shownA, 0);
    frames();
    ASSERT_TRUE(held("p"));
    EXPECT_EQ(shownA, 1);
    // A second user (another activity or window) finds it loaded: shown at once and booked.
    load(*b, "1", "p", shownB);
    EXPECT_EQ(shownB, 1);
    EXPECT_EQ(SharedPictures::users("p"), 2u);
    SharedPictures::release(*a, "5");
    EXPECT_TRUE(held("p")) << "the other user still shows it";
    EXPECT_TRUE(SharedPictures::booked(*a, "5").empty());
    EXPECT_EQ(SharedPictures::booked(*b, "1"), std::vector<std::string>{"p"});
    SharedPictures::releaseAll(*b);
    EXPECT_FALSE(held("p"));
}

TEST_F(SharedPicturesTest, ALoadWhoseBookingWentIsReleasedOnArrivalUnlessBookedElsewhere) {
    auto a = std::make_shared<rt::Object>(), b = std::make_shared<rt::Object>();
    int shownA = 0, shownB = 0;
    // The user closed while its picture loads.
    load(*a, "10", "p", shownA);
    SharedPictures::releaseAll(*a);
    frames();
    EXPECT_FALSE(held("p"));
    EXPECT_EQ(shownA, 0);
    // Another user booked the same picture meanwhile: it stays, shown to that user only.
    load(*a, "10", "q", shownA);
    load(*b, "2", "q", shownB);
    SharedPictures::release(*a, "10");
    frames();
    EXPECT_TRUE(held("q"));
    EXPECT_EQ(shownA, 0);
    EXPECT_EQ(shownB, 1);
    // A user that is gone books nothing: its picture goes with the next release of another.
    b.reset();
    EXPECT_EQ(SharedPictures::users("q"), 0u);
    SharedPictures::releaseAll(*a);
    EXPECT_FALSE(held("q"));
}

TEST_F(SharedPicturesTest, APathOutsideTheAssetRootLoadsNothing) {
    auto a = std::make_shared<rt::Object>();
    for (const char* bad : {"../p.jpg", "/tmp/p.jpg", "assets/../../p.jpg"}) {
        SCOPED_TRACE(bad);
        int shown = 0;
        SharedPictures::load(*a, "1", Kind::Texture, "p", bad, [&shown] { ++shown; });
        frames(10);
        EXPECT_FALSE(held("p"));
        EXPECT_EQ(shown, 0);
        SharedPictures::releaseAll(*a);
    }
}

}  // namespace
