/*
 * Takes a label's width from its text bounds and centres components by halving the leftover space.
 */
#include "component/LabelFit.h"

#include "component/K3Label.h"

namespace component {

void fitToText(K3Label& label) {
    label.setWidth(label.gettextBounds().width);
}

// A component 40 wide in a span of 100 gets x 30.
void centreIn(K3Component& component, double width) { component.setX((width - component.width()) * 0.5); }

}  // namespace component
