/*
 * Sets up the level-up fields and reads them; the two 8-byte experience values make up 16 of the
 * 25 field bytes.
 */
#include "MsgDefines/AvatarMsgs/GradeUpDecoder.h"

namespace MsgDefines::AvatarMsgs {

GradeUpDecoder::GradeUpDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwTempId", TYPE_DWORD);
    AddProperty("i64LeftExp", TYPE_INT64);
    AddProperty("i64MaxExp", TYPE_INT64);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("btShow", TYPE_BYTE);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
