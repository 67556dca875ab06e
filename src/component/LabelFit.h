// Sizing and placing a label by the text it shows: a label takes exactly its text's width, and a
// component is set in the middle of a span of a given width (its parent's, a cell's, a row's).
#pragma once

namespace component {

class K3Component;
class K3Label;

// The label's width becomes the width of the text it draws (0 for a disposed label).
void fitToText(K3Label& label);
// The component's x puts it in the middle of a span of width starting at 0 (negative when the
// component is wider).
void centreIn(K3Component& component, double width);

}  // namespace component
