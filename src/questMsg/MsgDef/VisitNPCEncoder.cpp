#include "questMsg/MsgDef/VisitNPCEncoder.h"

namespace questMsg::MsgDef {

VisitNPCEncoder::VisitNPCEncoder() {
    AddProperty("dwtmpid", TYPE_INT);
    AddProperty("xDes", TYPE_WORD);
    AddProperty("yDes", TYPE_WORD);
    setCmd(value);
}

}  // namespace questMsg::MsgDef
