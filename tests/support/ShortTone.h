// A sound of 441 stereo samples at half volume, for tests that check whether a sound was played
// (a play takes its samples: sampledata is set).
#pragma once

#include <memory>

#include "rt/ByteArray.h"
#include "starling/utils/K3Sound.h"

namespace testsupport {

inline std::shared_ptr<starling::utils::K3Sound> shortTone() {
    rt::ByteArray b;
    b.setEndian(rt::Endian::LITTLE);
    for (int i = 0; i < 441; ++i) b.writeFloat(0.5), b.writeFloat(0.5);
    b.setPosition(0);
    auto s = std::make_shared<starling::utils::K3Sound>();
    s->loadPCMFromByteArray(b, 441);
    return s;
}

}  // namespace testsupport
