// The guide's screen mask: one shared sprite of four black quads around a rectangular hole,
// covering the stage everywhere else at alpha 0.3. Forced guide steps and the new-function
// display put it on the scene's guide layer; touches outside the hole land on it.
#pragma once

#include <memory>

#include "starling/display/Quad.h"
#include "starling/display/Sprite.h"

namespace ui {

class guideCavens {
public:
    // The mask with its hole at (x, y), w × h, in stage coordinates: the quads above, left,
    // right and below the hole, each sized anew (a hole past the stage's edge gives a quad of no
    // or negative size, which reaches only off the stage). The same sprite every time.
    static std::shared_ptr<starling::display::Sprite> getCavens(int x, int y, int w, int h);

    static inline std::shared_ptr<starling::display::Sprite> sp_g;
    static inline std::shared_ptr<starling::display::Quad> qaud_u;
    static inline std::shared_ptr<starling::display::Quad> qaud_l;
    static inline std::shared_ptr<starling::display::Quad> qaud_r;
    static inline std::shared_ptr<starling::display::Quad> qaud_b;
};

}  // namespace ui
