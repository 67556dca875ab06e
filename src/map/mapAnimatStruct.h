// A map-gate animation of the map view: an image over a gate's cell playing the frames
// "<strUrl>1" to "<strUrl><MAXCOUNT>" of the texture package "assets/<plat>/map/ani/mapani.vmpk",
// one every 100 ms on the stage timer service. A missing frame is skipped (the count still
// advances); a gate without a frame prefix never starts.
#pragma once

#include <string>

#include "starling/core/StageTimerData.h"
#include "starling/display/Image.h"

namespace map {

class mapAnimatStruct : public starling::display::Image {
public:
    static constexpr int kFrameMs = 100;

    mapAnimatStruct(int id, int x, int y, int Did, int dx, int dy, bool b, std::string texstr, int max);

    // The texture package of the frames.
    static std::string packagePath();

    void showainmation();
    bool isPaly() const;
    // Stops and drops the picture; a later showainmation starts again at the first frame. The
    // image itself lives as long as its map (the map change and leaving dispose it).
    void Clear();
    // The next frame.
    void __onTime(starling::core::StageTimerData& e);

    int Smapid;
    int Dmapid;
    int nSX;
    int nSY;
    int nDX;
    int nDY;
    bool clientshow;
    std::string strUrl;
    int count = 1;
    int MAXCOUNT;
};

}  // namespace map
