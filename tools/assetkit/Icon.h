// Small pictures of things, drawn in the world's palette (Palette.h) with the Canvas: the item
// pictures by kind (weapons, armour by slot, jewellery, potions, scrolls, materials, gems, boxes,
// money) and the symbols of the main screen's buttons (a bag, a figure, a sword over an anvil,
// a gear ...). Each is designed in a box of 64 units and drawn outlined, so that it reads from
// 24 pixels up on a light or a dark ground.
//
// An atlas sprite shows one through its look (WindowArt.h): the kind "icon" draws it alone on a
// clear ground, a button's field "icon" draws it on the button's face.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "assetkit/Canvas.h"

namespace assetkit {

class Icon {
public:
    // Draws the icon `name` into the square of `size` pixels with its top left at (x, y);
    // rt::ArgumentError for a name that is none of names().
    static void draw(Canvas& canvas, std::string_view name, int x, int y, int size);
    // Every icon's name, in a fixed order.
    static const std::vector<std::string_view>& names();
};

}  // namespace assetkit
