// One message the test server received from a client.
#pragma once

#include <cstddef>
#include <cstdint>

#include "devserver/Frames.h"

namespace devserver {

struct ReceivedMessage {
    // Which connection of the server it came on: 0 for the first one accepted, and so on.
    std::size_t connection = 0;
    std::uint16_t id = 0;
    // The whole message as the client built it, with its 8-byte head rebuilt from the frame:
    // _size (= length - 6), _type 0, _flag 0, cmd, subcmd, then the body.
    Bytes message;

    // The bytes after the 8-byte head.
    ByteView body() const { return messageBody(message); }
};

}  // namespace devserver
