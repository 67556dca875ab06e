#include "MsgDefines/SelectAvaterEncoder.h"

namespace MsgDefines {

SelectAvaterEncoder::SelectAvaterEncoder() {
    AddProperty("nselectidx", TYPE_INT);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("btmapsubline", TYPE_BYTE);
    setCmd(value);
}

}  // namespace MsgDefines
