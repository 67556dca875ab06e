// The stage-ready report (0x0209), a message of the head alone. boisready is set by the
// creature family's handler when the server sends 0x0209, and read by the map view and the
// main game screen; the codec leaves it alone.
#pragma once

#include "network/Struct.h"

namespace MsgDefines {

class AvaterStageReadyEncoder : public network::Struct {
public:
    static constexpr int value = 0x0209;
    static bool boisready;

    AvaterStageReadyEncoder();
};

}  // namespace MsgDefines
