#include "support/starling/Tap.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "starling/display/DisplayObjectContainer.h"
#include "starling/display/Stage.h"
#include "starling/geom/Rectangle.h"

namespace testsupport {

namespace {

using starling::display::DisplayObject;

std::string describe(const DisplayObject& o) {
    std::ostringstream s;
    s << o.className();
    if (!o.name().empty()) s << " \"" << o.name() << "\"";
    const auto b = o.getBounds(nullptr);
    s << " at " << b.x << "," << b.y << " " << b.width << "x" << b.height;
    return s.str();
}

bool within(const DisplayObject& hit, const DisplayObject& control) {
    for (const DisplayObject* o = &hit; o; o = o->parent())
        if (o == &control) return true;
    return false;
}

// The stage point a tap on the control aims at, or the reason there is none.
::testing::AssertionResult aim(HeadlessStage& stage, const DisplayObject& control,
                               const std::optional<starling::geom::Point>& at, starling::geom::Point& point) {
    starling::display::Stage& s = stage.stage();
    if (control.isDisposed()) return ::testing::AssertionFailure() << describe(control) << " is disposed";
    for (const DisplayObject* o = &control; o; o = o->parent()) {
        if (!o->visible()) {
            auto f = ::testing::AssertionFailure() << describe(control) << " is hidden";
            if (o != &control) f << " (by its ancestor " << describe(*o) << ")";
            return f;
        }
        if (o->alpha() <= 0) {
            auto f = ::testing::AssertionFailure() << describe(control) << " is transparent";
            if (o != &control) f << " (by its ancestor " << describe(*o) << ")";
            return f;
        }
    }
    if (control.stage() != &s) return ::testing::AssertionFailure() << describe(control) << " is not on the stage";
    const starling::geom::Rectangle onStage(0, 0, s.stageWidth(), s.stageHeight());
    if (at) {
        point = control.localToGlobal(*at);
        if (!control.getBounds(nullptr).contains(point.x, point.y))
            return ::testing::AssertionFailure() << "the point " << point.x << "," << point.y << " lies outside "
                                                 << describe(control);
        if (!onStage.contains(point.x, point.y))
            return ::testing::AssertionFailure() << "the point " << point.x << "," << point.y << " of "
                                                 << describe(control) << " is off the stage";
    } else {
        const auto b = control.getBounds(nullptr).intersection(onStage);
        if (b.width <= 0 || b.height <= 0)
            return ::testing::AssertionFailure() << describe(control) << " is off the stage";
        point = starling::geom::Point(b.x + b.width / 2, b.y + b.height / 2);
    }
    const auto hit = s.hitTest(point);
    if (!hit || !within(*hit, control)) {
        auto f = ::testing::AssertionFailure() << describe(control) << " is covered at " << point.x << "," << point.y;
        if (hit) {
            f << " by " << describe(*hit);
            // Where the cover sits, to tell a window over the control from a part of its own row.
            int depth = 0;
            for (const DisplayObject* o = hit->parent(); o && depth < 3; o = o->parent(), ++depth)
                f << (depth ? ", " : " in ") << describe(*o);
        }
        if (!control.touchable()) f << " (it takes no touches)";
        return f;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult reachable(HeadlessStage& stage, const DisplayObject& control,
                                     std::optional<starling::geom::Point> at) {
    starling::geom::Point point;
    return aim(stage, control, at, point);
}

::testing::AssertionResult tap(HeadlessStage& stage, const DisplayObject& control,
                               std::optional<starling::geom::Point> at) {
    starling::geom::Point point;
    auto ok = aim(stage, control, at, point);
    if (!ok) return ok;
    stage.tap(point.x, point.y);
    return ok;
}

}  // namespace testsupport
