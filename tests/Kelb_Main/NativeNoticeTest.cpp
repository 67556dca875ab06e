// The native waiting notice: placed in the middle of the native stage above everything, its text
// centred, its spinner stepping through the frames it could read, and stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "Kelb_Main.h"
#include "assetkit/AssetKit.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"

namespace {

// A spinner frame: a 40 x 40 square of its own colour.
void writeFrame(const testsupport::TempDir& dir, int i, const char* colour) {
    const std::string source = dir.write("kit/loading" + std::to_string(i) + ".json",
                                         std::string("{\"width\":40,\"height\":40,\"background\":\"") + colour + "\"}");
    const std::string png = dir.file("kit/loading" + std::to_string(i) + ".png");
    std::ostringstream o, e;
    ASSERT_EQ(assetkit::AssetKit::run({"picture", source, png}, o, e), 0) << e.str();
    // The kit writes nothing under the application folder: the picture is copied there.
    const std::string to = dir.file("app/assets/res_and/textures");
    std::filesystem::create_directories(to);
    std::filesystem::copy_file(png, to + "/loading" + std::to_string(i) + ".png");
}

TEST(NativeNotice, SitsInTheMiddleAboveEverythingAndStepsThroughItsFrames) {
    testsupport::TempDir dir;
    dir.installRoots();
    writeFrame(dir, 1, "#ff0000");
    writeFrame(dir, 2, "#00ff00");
    writeFrame(dir, 4, "#0000ff");  // frame 3 is missing
    testsupport::HeadlessStage stage(1024, 768);
    auto main = Kelb_Main::getme();
    auto notice = main->mLoadAni;
    stage.frames(2);  // the frames decode on a later turn
    ASSERT_FALSE(notice->mLoadingImage[3]);

    // The 200 x 200 square in the middle, on top, its text centred on (100, 100).
    stage.starling().stage()->setColor(0x808080);
    main->stageNotice("游戏初始化", true);
    EXPECT_EQ(notice->x, 412);
    EXPECT_EQ(notice->y, 284);
    EXPECT_EQ(notice->parent(), &stage.nativeStage());
    EXPECT_EQ(stage.nativeStage().getChildIndex(notice.get()), stage.nativeStage().numChildren() - 1);
    EXPECT_EQ(notice->mText->text(), "游戏初始化");
    EXPECT_NEAR(notice->mText->x + notice->mText->textWidth() / 2, 100, 0.5);

    // Frames 2, (3 is missing: 2 stays), 4, 1.
    auto frameShown = [&] { return notice->mLoadimg->bitmapData(); };
    auto frameOf = [&](size_t i) {
        return std::dynamic_pointer_cast<starling::native::Bitmap>(notice->mLoadingImage[i]->content())->bitmapData();
    };
    stage.frame(100);
    EXPECT_EQ(frameShown(), frameOf(2));
    EXPECT_EQ(notice->mLoadimg->x, 80) << "centred on (100, 100)";
    EXPECT_TRUE(stage.matchesReference("native_notice"));
    stage.frame(100);
    EXPECT_EQ(frameShown(), frameOf(2));
    stage.frame(100);
    EXPECT_EQ(frameShown(), frameOf(4));
    stage.frame(100);
    EXPECT_EQ(frameShown(), frameOf(1));

    // The size is measured before the text: a 200 x 50 notice goes to (412, 359).
    main->stageNotice("", false);
    notice->graphics.clear();
    notice->graphics.beginFill(0x000000, 0.7);
    notice->graphics.drawRect(0, 0, 200, 50);
    notice->mLoadimg->setBitmapData(nullptr);
    notice->mText->setText("");
    notice->mText->x = notice->mText->y = 0;
    main->stageNotice("游戏初始化", true);
    EXPECT_EQ(notice->x, 412);
    EXPECT_EQ(notice->y, 359);

    main->stageNotice("", false);
    EXPECT_EQ(notice->parent(), nullptr);
    EXPECT_FALSE(notice->mTimer->running());
    notice->stop();  // without a parent it only stops
}

}  // namespace
