// A tile image of the map view: a 256-pixel image with the tile's name, "map_<file id>_nyx_<row>_
// <column>", and its file under the application storage folder.
#pragma once

#include <string>

#include "starling/display/Image.h"

namespace map {

class gamemapimage : public starling::display::Image {
public:
    gamemapimage() { gameimage(); }
    // Untouchable.
    void gameimage() { setTouchable(false); }
    void dispose() override {
        Image::dispose();
        MapFile.clear();
        FullMapFileName.clear();
    }

    std::string MapFile;
    std::string FullMapFileName;
};

}  // namespace map
