/*
 * Finds the first reason why a tap would miss a control and words it as a message. The checks go
 * from state to geometry: disposal, visibility along the parent chain, being on this stage, then
 * the aim point, and last a hit test at that point. An empty string means the hit was the control
 * or something below it.
 */
#include "starling/display/Reach.h"

#include <sstream>

#include "starling/display/DisplayObject.h"
#include "starling/display/Stage.h"
#include "starling/geom/Rectangle.h"

namespace starling::display {

namespace {

bool within(const DisplayObject& hit, const DisplayObject& control) {
    for (const DisplayObject* o = &hit; o; o = o->parent())
        if (o == &control) return true;
    return false;
}

}  // namespace

std::string describeObject(const DisplayObject& o) {
    std::ostringstream s;
    s << o.className();
    if (!o.name().empty()) s << " \"" << o.name() << "\"";
    const auto b = o.getBounds(nullptr);
    s << " at " << b.x << "," << b.y << " " << b.width << "x" << b.height;
    return s.str();
}

std::string unreachable(Stage& stage, const DisplayObject& control, geom::Point& point,
                        const std::optional<geom::Point>& at) {
    if (control.isDisposed()) return describeObject(control) + " is disposed";
    // The walk starts at the control, so its own state is reported before an ancestor's and the
    // nearest cause wins.
    for (const DisplayObject* o = &control; o; o = o->parent()) {
        const char* why = !o->visible() ? " is hidden" : o->alpha() <= 0 ? " is transparent" : nullptr;
        if (!why) continue;
        std::string f = describeObject(control) + why;
        if (o != &control) f += " (by its ancestor " + describeObject(*o) + ")";
        return f;
    }
    if (control.stage() != &stage) return describeObject(control) + " is not on the stage";
    const geom::Rectangle onStage(0, 0, stage.stageWidth(), stage.stageHeight());
    std::ostringstream f;
    if (at) {
        // Written before the checks, so point can hold a rejected position when a reason is
        // returned.
        point = control.localToGlobal(*at);
        if (!control.getBounds(nullptr).contains(point.x, point.y)) {
            f << "the point " << point.x << "," << point.y << " lies outside " << describeObject(control);
            return f.str();
        }
        if (!onStage.contains(point.x, point.y)) {
            f << "the point " << point.x << "," << point.y << " of " << describeObject(control) << " is off the stage";
            return f.str();
        }
    } else {
        // A control at x -40 and 100 wide shows 0 to 60 on a wider stage, so the tap aims at x 30,
        // not at its full middle, 10.
        const auto b = control.getBounds(nullptr).intersection(onStage);
        if (b.width <= 0 || b.height <= 0) return describeObject(control) + " is off the stage";
        point = geom::Point(b.x + b.width / 2, b.y + b.height / 2);
    }
    // The stage answers with itself where no child is hit, so the message can name the stage as
    // the cover.
    const auto hit = stage.hitTest(point);
    if (hit && within(*hit, control)) return {};
    f << describeObject(control) << " is covered at " << point.x << "," << point.y;
    if (hit) {
        f << " by " << describeObject(*hit);
        // Where the cover sits, to tell a window over the control from a part of its own row.
        int depth = 0;
        for (const DisplayObject* o = hit->parent(); o && depth < 3; o = o->parent(), ++depth)
            f << (depth ? ", " : " in ") << describeObject(*o);
    }
    if (!control.touchable()) f << " (it takes no touches)";
    return f.str();
}

}  // namespace starling::display
