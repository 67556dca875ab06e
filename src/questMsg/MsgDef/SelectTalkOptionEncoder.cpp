#include "questMsg/MsgDef/SelectTalkOptionEncoder.h"

namespace questMsg::MsgDef {

SelectTalkOptionEncoder::SelectTalkOptionEncoder() {
    AddProperty("questType", TYPE_BYTE);
    AddProperty("funcname", TYPE_STRING, kFuncnameLen);
    AddProperty("showone", TYPE_BOOL);
    AddProperty("szinput", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("chooseidx", TYPE_INT);
    AddProperty("dilogngc", TYPE_INT);
    AddProperty("btCostType", TYPE_BYTE);
    setCmd(0x0901);
}

}  // namespace questMsg::MsgDef
