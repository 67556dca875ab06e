/*
 * Reads a fixed part, then as many 12-byte items as it announces: a dwCount of 3 means 16 + 36 =
 * 52 bytes.
 */
#include "MsgDefines/AvatarMsgs/stCretFeatureEx.h"

#include "network/CountedTail.h"

namespace MsgDefines::AvatarMsgs {

stCretFeatureEx::stCretFeatureEx(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwTmpId", TYPE_DWORD);
    AddProperty("dwCount", TYPE_DWORD);
    read(data);
}

int stCretFeatureEx::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return network::CountedTail::readWithRecords(
        *this, data,
        [](StructBase& m) -> int64_t {
            auto& self = static_cast<stCretFeatureEx&>(m);
            // Copied before the count is returned, so the new id stays even if that count is then
            // refused.
            self.dwTmpId = self.GetValue("dwTmpId").toInt();
            // Read unsigned into 64 bits, so a large count cannot turn negative.
            return self.GetValue("dwCount").toUint();
        },
        FeatureExArr);
}

void stCretFeatureEx::Clear() {
    Struct::Clear();
    FeatureExArr.clear();
}

}  // namespace MsgDefines::AvatarMsgs
