// Whether a player could tap a control: the one rule the world check and the end-to-end tests
// share before they press anything.
//
// A control is reachable when it and each of its ancestors is visible and not transparent, it
// lies on the stage, its middle (of the part of its bounds inside the stage) is on the stage, and
// the topmost touchable object at that point is the control or one of its children: anything
// drawn over it that takes touches (a window, a cover, the guide's mask) makes it unreachable, as
// does a control that takes no touches itself.
#pragma once

#include <optional>
#include <string>

#include "starling/geom/Point.h"

namespace starling::display {

class DisplayObject;
class Stage;

// Why a player could not tap the control on the stage, or empty when they could; `point` is
// then the stage point a tap aims at. `at` is a point in the control's own space to aim at
// instead of its middle (it must lie inside the control and on the stage).
std::string unreachable(Stage& stage, const DisplayObject& control, geom::Point& point,
                        const std::optional<geom::Point>& at = std::nullopt);

// The control's class, name and stage bounds, to name it in a message.
std::string describeObject(const DisplayObject& o);

}  // namespace starling::display
