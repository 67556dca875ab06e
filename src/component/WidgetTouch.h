// The press-cancel rule of the pressable widgets (button, tab button, check box): a "moved"
// touch cancels the press when, inside a touch sheet, its step since the previous touch event
// (in the parent's space) is more than 10 on either axis, so that a scroll in any direction
// cancels; elsewhere when its stage point lies more than 10 beyond the widget's stage bounds.
#pragma once

namespace starling::events {
class Touch;
}

namespace component {

class K3Component;

bool widgetPressCancelled(const K3Component& widget, const starling::events::Touch& touch);

}  // namespace component
