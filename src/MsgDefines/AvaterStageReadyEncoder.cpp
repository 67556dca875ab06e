#include "MsgDefines/AvaterStageReadyEncoder.h"

namespace MsgDefines {

bool AvaterStageReadyEncoder::boisready = false;

AvaterStageReadyEncoder::AvaterStageReadyEncoder() { setCmd(value); }

}  // namespace MsgDefines
