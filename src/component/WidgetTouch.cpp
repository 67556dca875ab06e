/*
 * Decides whether a moving touch has strayed far enough to drop a press, by its movement inside a
 * touch sheet and by its position elsewhere.
 */
#include "component/WidgetTouch.h"

#include <cmath>

#include "component/K3Component.h"
#include "starling/display/Stage.h"
#include "starling/events/Touch.h"

namespace component {

namespace {
constexpr double kCancelDistance = 10;
}

bool widgetPressCancelled(const K3Component& widget, const starling::events::Touch& touch) {
    if (widget.isInTouchSheet()) {
        const auto m = touch.getMovement(widget.parent());
        return std::abs(m.x) > kCancelDistance || std::abs(m.y) > kCancelDistance;
    }
    const auto b = widget.getBounds(widget.stage());
    const double gx = touch.globalX(), gy = touch.globalY();
    // With b.x = 100, a touch at gx 90 keeps the press and one at 89 cancels it.
    return gx < b.x - kCancelDistance || gy < b.y - kCancelDistance || gx > b.right() + kCancelDistance ||
           gy > b.bottom() + kCancelDistance;
}

}  // namespace component
