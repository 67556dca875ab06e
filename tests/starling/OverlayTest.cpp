#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/Function.h"
#include "rt/MouseEvent.h"
#include "starling/display/Quad.h"
#include "starling/events/Event.h"
#include "starling/native/Bitmap.h"
#include "starling/native/Sprite.h"
#include "support/starling/HeadlessStage.h"

using namespace starling;
using testsupport::HeadlessStage;

namespace {

struct Log : rt::Object {
    std::vector<std::string> lines;
    rt::Function on(const std::string& tag) {
        return rt::fn(this, [this, tag](rt::Event& e) {
            auto* cur = dynamic_cast<native::DisplayObject*>(e.currentTargetPtr());
            lines.push_back(tag + ":" + e.type() + "@" + (cur ? cur->name : "?"));
        });
    }
};

}  // namespace

TEST(Overlay, DrawsAboveTheStageAndTakesTheMouseFirst) {
    HeadlessStage h(40, 40);
    auto under = std::make_shared<display::Quad>(40, 40, 0x0000FF);
    h.root()->addChild(under);

    auto notice = std::make_shared<native::Sprite>();
    notice->name = "notice";
    notice->graphics.beginFill(0xFF0000);
    notice->graphics.drawRoundRect(0, 0, 20, 20, 4);
    notice->x = 10;
    notice->y = 10;
    auto picture = std::make_shared<native::Bitmap>(native::BitmapData::fromRGBA(
        2, 2, std::vector<uint8_t>(16, 255)));
    picture->name = "picture";
    picture->scaleX = picture->scaleY = 5;
    h.nativeStage().addChild(notice);
    h.nativeStage().addChildAt(picture, 0);  // pictures go to the bottom
    auto shot = h.screenshot();
    EXPECT_EQ(shot->getPixel32(15, 15) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shot->getPixel32(2, 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shot->getPixel32(35, 35) & 0xFFFFFF, 0x0000FFu);

    auto log = std::make_shared<Log>();
    for (auto type : {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::CLICK, rt::MouseEvent::MOUSE_OVER})
        notice->addEventListener(type, log->on("n"));
    h.nativeStage().addEventListener(rt::MouseEvent::CLICK, log->on("s"));
    int touches = 0;
    under->addEventListener(events::Event::TOUCH, rt::fn(log.get(), [&] { ++touches; }));
    h.tap(15, 15);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"n:mouseOver@notice", "n:mouseDown@notice",
                                                    "n:click@notice", "s:click@"}));
    EXPECT_EQ(touches, 0);
    h.tap(35, 35);  // outside the overlay: the stage gets it
    EXPECT_GT(touches, 0);
}
