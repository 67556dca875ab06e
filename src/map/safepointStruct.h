// A safe-point marker of the map view: an image with its cell and name; show() gives it the
// texture "<url>_1" and centres it on the cell.
#pragma once

#include <string>

#include "starling/display/Image.h"

namespace map {

class safepointStruct : public starling::display::Image {
public:
    safepointStruct(int x, int y, std::string s) : nx(x), ny(y), url(std::move(s)) {}

    void show();
    // True while the marker is not on the display.
    bool isShow() const { return parent() == nullptr; }
    void Clear();

    int nx;
    int ny;
    std::string url;
};

}  // namespace map
