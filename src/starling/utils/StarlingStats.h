// The game's additions to Starling's statistics: the two lines its statistics display shows
// after the draw calls (the count of live textures and the size of the stage timer service's
// last work list), and a debugging walk that traces the display tree and counts its children.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "starling/core/Starling.h"
#include "starling/display/DisplayObject.h"

namespace starling::utils {

class StarlingStats {
public:
    StarlingStats() = delete;

    // Makes the display show Texture::nTextureCount() and nCharCount after its draw calls.
    static void installLines(core::Starling& starling);

    // Traces the stage's tree and answers the number of children of every visible container
    // reached through visible containers (hidden ones are counted, not entered).
    static int getAllChildCount(core::Starling& starling);
    // One step of that walk: a line of tabs (one per entry of deep), the class name, visible and
    // for a container its child count; the counts grow nresult. The walk is iterative.
    static void enumAllChildCount(const std::shared_ptr<display::DisplayObject>& child,
                                  std::vector<int>& nresult, std::vector<int>& deep);
};

}  // namespace starling::utils
