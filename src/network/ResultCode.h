// The result byte of an answer (an error code, 0 for success) read as the families define it:
// unsigned, 0 to 255. The codec reads byte fields signed; the bytes on the wire are the same.
#pragma once

#include <string_view>

#include "network/StructBase.h"

namespace network {

inline int resultCode(StructBase& msg, std::string_view field) { return msg.GetInt(field) & 0xFF; }

}  // namespace network
