// network::Struct: the base of every message exchanged with the game server. Its constructor
// declares the 8-byte message head before the derived message declares its body:
//
//   offset 0  _size   TYPE_INT   the message's size minus 6 (kept by the declarations)
//   offset 4  _type   TYPE_BYTE  0
//   offset 5  _flag   TYPE_BYTE  0
//   offset 6  cmd     TYPE_BYTE  high byte of the message id (the family)
//   offset 7  subcmd  TYPE_BYTE  low byte of the message id
//
// Declaring a message: derive from Struct, declare the body in the constructor, and either set
// the id (an encoder) or read the bytes it was given (a decoder). The message pool knows every
// such class without registration:
//
//   class HeartbeatCheckDecoder : public network::Struct {
//   public:
//       static constexpr int value = 0xFFFE;
//       explicit HeartbeatCheckDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr) {
//           AddProperty("isneedACK", TYPE_BYTE);
//           AddProperty("checknum", TYPE_BYTE);
//           read(data);
//       }
//   };
//   auto m = network::StructBase::getMsg<HeartbeatCheckDecoder>(bytes);  // pooled or new
//   ... m->GetValue("checknum") ...
//   network::StructBase::putMsg(m);
//
// send() turns the message into one compressed frame for the game-server socket:
//   N (LE32, the zlib length), 0, 0x80, U (LE32, the message's _size),
//   the zlib stream of the message from offset 6, zero bytes up to a multiple of 8.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "network/StructBase.h"
#include "network/TcpSock.h"
#include "rt/ByteArray.h"

namespace network {

class Struct : public StructBase {
public:
    // The width of account and name text fields.
    static constexpr int _MAX_NAME_LEN = 48;
    // A send hook: when set, send() asks it first and sends nothing when it answers false.
    static std::function<bool(Struct&)> m_cSendFun;

    Struct();

    // The message id: cmd × 256 + subcmd, both unsigned.
    int cmd() const;
    // Sets subcmd to the low 8 bits and cmd to bits 8 to 15 of the id.
    void setCmd(int id);

    // Compresses the message into one frame and hands it to the socket taken at construction.
    // A veto of the hook or a missing socket drops it silently; so does a socket that refuses
    // it. The message is not cleared.
    virtual void send();

    // The socket the message is sent through (none when it was set so).
    std::shared_ptr<TcpSock> socket() const { return socket_.lock(); }
    void setSocket(const std::shared_ptr<TcpSock>& socket) { socket_ = socket; }

    // ---- packet readers: they never move the read position ----
    // The signed LE32 at the position (the head's size field); 0 when fewer than 4 bytes follow.
    // Sets data little-endian.
    static int ReadPackSize(rt::ByteArray& data);
    static int ReadPackSize(const std::shared_ptr<rt::ByteArray>& data);
    // Whether the byte at position + 5 (the flag) is not 0; false when fewer than 6 bytes follow.
    static bool ReadPackCompress(const rt::ByteArray& data);
    static bool ReadPackCompress(const std::shared_ptr<rt::ByteArray>& data);
    // The id from the bytes at position + 6 and + 7; 0 when fewer than 8 bytes follow.
    static int ReadPackCmd(const rt::ByteArray& data);
    static int ReadPackCmd(const std::shared_ptr<rt::ByteArray>& data);

    // ---- 64-bit numbers ----
    // A new 8-byte array of a whole number 0 to 2^64 - 1: the high and then the low 32-bit
    // half, each most significant byte first; position 0.
    static std::shared_ptr<rt::ByteArray> writeInt64(double bigInt);
    // Two unsigned 32-bit integers in the array's byte order from its position (which moves on
    // by 8), the first the high half: high × 2^32 + low.
    static double readInt64(rt::ByteArray& bytes);
    static double readInt64(const std::shared_ptr<rt::ByteArray>& bytes);

    // "大包 <family> 小包 <sub-command>", both decimal.
    static std::string lookcmd(int ncmd);

private:
    std::shared_ptr<rt::ByteArray> m_compressArray_;  // the frame being built; empty between sends
    std::weak_ptr<TcpSock> socket_;
};

}  // namespace network
