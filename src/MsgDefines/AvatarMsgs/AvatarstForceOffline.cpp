#include "MsgDefines/AvatarMsgs/AvatarstForceOffline.h"

namespace MsgDefines::AvatarMsgs {

AvatarstForceOffline::AvatarstForceOffline(const std::shared_ptr<rt::ByteArray>& data) {
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
