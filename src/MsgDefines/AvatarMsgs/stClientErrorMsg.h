// The client's own error report (0x02F7, 62 bytes and the text): the kind of error, then nSize
// and nSize bytes of gb2312 text. A received frame's text goes into the static szError.
#pragma once

#include <memory>
#include <string>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class stClientErrorMsg : public network::Struct {
public:
    static constexpr int value = 0x02F7;
    // The text of the last received report.
    static std::string szError;

    explicit stClientErrorMsg(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Builds a report of the kind and text, sends it and clears it.
    static void sendClientError(const std::string& type, const std::string& text);

    // Appends the text for sending, as ChatMessageEnDecoder::setString does.
    void setString(const std::string& text);
    // Reads the fixed part, then the text into szError; answers the position after it.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
};

}  // namespace MsgDefines::AvatarMsgs
