/*
 * Prepares a click message with one 2-byte field; it takes no data and reads nothing.
 */
#include "MsgDefines/AvatarMsgs/stClickFunctions.h"

namespace MsgDefines::AvatarMsgs {

stClickFunctions::stClickFunctions() {
    AddProperty("wFunctionIs", TYPE_WORD);
    setCmd(0x02F0);
}

}  // namespace MsgDefines::AvatarMsgs
