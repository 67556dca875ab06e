#include "MsgDefines/stCretPing.h"

namespace MsgDefines {

stCretPing::stCretPing(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("boAct", TYPE_BOOL);
    setCmd(value);
    read(data);
}

}  // namespace MsgDefines
