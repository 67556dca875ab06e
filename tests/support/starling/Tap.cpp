/*
 * Both calls ask starling::display::unreachable for a stage point and a reason, an empty reason
 * meaning that the point can be pressed, and tap() then presses the very point the check filled
 * in.
 */
#include "support/starling/Tap.h"

#include <string>

#include "starling/display/Reach.h"
#include "starling/display/Stage.h"

namespace testsupport {

::testing::AssertionResult reachable(HeadlessStage& stage, const starling::display::DisplayObject& control,
                                     std::optional<starling::geom::Point> at) {
    starling::geom::Point point;
    const std::string why = starling::display::unreachable(stage.stage(), control, point, at);
    if (why.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why;
}

::testing::AssertionResult tap(HeadlessStage& stage, const starling::display::DisplayObject& control,
                               std::optional<starling::geom::Point> at) {
    starling::geom::Point point;
    const std::string why = starling::display::unreachable(stage.stage(), control, point, at);
    // Leaving here means that no mouse event is injected and no frame runs.
    if (!why.empty()) return ::testing::AssertionFailure() << why;
    stage.tap(point.x, point.y);
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
