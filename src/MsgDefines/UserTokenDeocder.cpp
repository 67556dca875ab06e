#include "MsgDefines/UserTokenDeocder.h"

namespace MsgDefines {

UserTokenDeocder::UserTokenDeocder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("tokencheck", TYPE_INT);
    AddProperty("logintoken", TYPE_BYTES, 24);
    read(data);
}

}  // namespace MsgDefines
