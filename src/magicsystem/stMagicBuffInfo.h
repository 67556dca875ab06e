// One lasting effect running on a creature: the effect id (its row of the effect table's
// "magicLast" section), its picture in the creature's top or bottom effect layer, and its frame
// timing. The creature's overlay code creates, advances and removes it.
#pragma once

#include <cstdint>
#include <memory>

#include "rt/Object.h"
#include "starling/display/Image.h"

namespace magicsystem {

class stMagicBuffInfo : public rt::Object {
public:
    stMagicBuffInfo();

    int32_t nBuffId = 0;
    std::shared_ptr<starling::display::Image> BuffImage;
    bool boBuffDir = false;
    int32_t nBuffMaxFrame = 0;
    int32_t nBuffInterval = 0;
    bool boBuffNoBeaten = false;
    bool boBuffOnce = false;
    int32_t nBuffLastUpdateTime = 0;
    int32_t nBuffFrame = 0;
    bool boBuffRedraw = false;
    bool botobottom = false;

    // The picture loses its texture and leaves its layer; it is kept for reuse.
    void StopBuff();
    // The picture loses its texture, leaves its layer and is destroyed.
    void DisposeBuff();
};

}  // namespace magicsystem
