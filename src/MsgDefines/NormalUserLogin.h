// The password login (0x0103, 222 bytes): the common login fields, then the password digest
// szPassMd5 (MD5 of the server's passkey followed by the MD5 of the password's GBK bytes), the
// CRC-32 of the password's UTF-8 bytes and isSaveEncodePass.
#pragma once

#include "MsgDefines/LoginEncoder.h"

namespace MsgDefines {

class NormalUserLogin : public LoginEncoder {
public:
    NormalUserLogin();
};

}  // namespace MsgDefines
