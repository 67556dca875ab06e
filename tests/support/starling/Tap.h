// A player's tap on a control of the headless stage. End-to-end tests press what a player sees
// through these two calls, never a handler or a hidden control:
//
//   ASSERT_TRUE(testsupport::tap(*stage, *button));        // press and release on the button
//   EXPECT_FALSE(testsupport::reachable(*stage, *button));  // a player could not press it
//
// The rule is starling::display::unreachable's (the world check uses it too): a control counts
// as reachable when it and each of its ancestors is visible, it lies on the
// stage, its middle (of the part of its bounds inside the stage) is on the stage, and the
// topmost touchable object at that point is the control or one of its children: anything drawn
// over it that takes touches (a window, a cover, the guide's mask) makes it unreachable. The
// failure message names what was wrong and, for a covered control, what covers it.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "starling/display/DisplayObject.h"
#include "starling/geom/Point.h"
#include "support/starling/HeadlessStage.h"

namespace testsupport {

// Whether a player could tap the control; `at` is a point in the control's own space to aim at
// instead of its middle (the point must lie inside the control and on the stage).
::testing::AssertionResult reachable(HeadlessStage& stage, const starling::display::DisplayObject& control,
                                     std::optional<starling::geom::Point> at = std::nullopt);

// Taps the control where reachable() aims: the mouse goes down and up at that stage point, with
// a frame after each, as HeadlessStage::tap does. Nothing is tapped when the control is not
// reachable, and the result says why.
::testing::AssertionResult tap(HeadlessStage& stage, const starling::display::DisplayObject& control,
                               std::optional<starling::geom::Point> at = std::nullopt);

}  // namespace testsupport
