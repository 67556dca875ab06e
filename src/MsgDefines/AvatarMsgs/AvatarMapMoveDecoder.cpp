#include "MsgDefines/AvatarMsgs/AvatarMapMoveDecoder.h"

namespace MsgDefines::AvatarMsgs {

AvatarMapMoveDecoder::AvatarMapMoveDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwTmpId", TYPE_DWORD);
    AddProperty("spacemovetype", TYPE_BYTE);
    AddProperty("dir", TYPE_BYTE);
    AddProperty("ncurx", TYPE_WORD);
    AddProperty("ncury", TYPE_WORD);
    AddProperty("ncurz", TYPE_WORD);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
