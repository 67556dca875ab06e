#include "network/MessageTables.h"

namespace network {

const MessageTable& MessageTables::cret() {
    static const MessageTable table("MsgProc_Cret", {});
    return table;
}

}  // namespace network
