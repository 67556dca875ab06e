/*
 * Declares the message head, keeps the message id in it, and packs a message into a compressed
 * frame for the socket. The head is declared in the base constructor, before a derived class adds
 * its body, so the id lies at offsets 6 and 7, where cmd() and send() expect it. The packet
 * readers look at the same offsets in a raw array, without a message object.
 */
#include "network/Struct.h"

#include <cmath>

#include "rt/Convert.h"
#include "starling/utils/BaseFunctions.h"

namespace network {

using starling::utils::BaseFunctions;

std::function<bool(Struct&)> Struct::m_cSendFun;

namespace {

constexpr size_t kFrameHead = 10;  // N, type, flag, U

}  // namespace

Struct::Struct() : socket_(TcpSock::getMe()) {
    // Shared by all messages: the first one declares the five fields, later ones jump to the
    // resulting layout.
    static FieldRun head;
    declareOnce(head, [](StructBase& s) {
        s.AddProperty("_size", TYPE_INT);
        s.AddProperty("_type", TYPE_BYTE);
        s.AddProperty("_flag", TYPE_BYTE);
        // _type and _flag are 0: the declarations zero-fill.
        s.AddProperty("cmd", TYPE_BYTE);
        s.AddProperty("subcmd", TYPE_BYTE);
    });
}

int Struct::cmd() const {
    checkLive();
    const rt::ByteArray& b = bytes();
    // Read straight from the bytes because GetValue would give a TYPE_BYTE field signed. Bytes
    // 0xFF and 0xFE give 255 * 256 + 254 = 65534, which is 0xFFFE.
    return b.getInt(6) * 256 + b.getInt(7);
}

void Struct::setCmd(int id) {
    SetValue("subcmd", id & 0xFF);
    SetValue("cmd", (id >> 8) & 0xFF);
}

void Struct::send() {
    if (m_cSendFun && !m_cSendFun(*this)) return;
    checkLive();
    rt::ByteArray& message = bytes();
    message.setPosition(0);
    // The message holds its socket weakly and does not keep it alive; the locked pointer keeps it
    // until the send is done.
    const std::shared_ptr<TcpSock> sock = socket_.lock();
    if (!sock) return;
    if (message.size() < static_cast<size_t>(_PACKAGE_HEAD_SIZE)) return;

    if (!m_compressArray_) {
        m_compressArray_ = std::make_shared<rt::ByteArray>();
        m_compressArray_->setByteOrder(rt::ByteOrder::LittleEndian);
    }
    rt::ByteArray& frame = *m_compressArray_;
    // cmd, subcmd and the body: the bytes that _size counts. U is their real count, so a
    // message whose _size field was overwritten (read from a received frame) still unpacks.
    const size_t counted = message.size() - static_cast<size_t>(_PACKAGE_HEAD_SIZE);
    frame.setLength(0);
    // The stream goes in behind 10 bytes left free for the frame head, because N is known only
    // after compressing.
    const size_t n = sock->deflater().compress(message.data() + _PACKAGE_HEAD_SIZE, counted,
                                               frame, kFrameHead);
    frame.setPosition(0);
    BaseFunctions::WriteInt(frame, static_cast<int32_t>(n));
    BaseFunctions::WriteByte(frame, 0);
    BaseFunctions::WriteByte(frame, 0x80);
    BaseFunctions::WriteInt(frame, static_cast<int32_t>(counted));
    const size_t length = kFrameHead + n;
    // Rounds up to a multiple of 8: a stream of 23 bytes makes 33 with the head, and (33 + 7) / 8
    // * 8 is 40.
    frame.setLength(static_cast<uint32_t>((length + 7) / 8 * 8));
    frame.setPosition(0);
    sock->Send(m_compressArray_);
    frame.setLength(0);
}

// ---- packet readers ----

int Struct::ReadPackSize(rt::ByteArray& data) {
    data.setByteOrder(rt::ByteOrder::LittleEndian);
    if (data.bytesAvailable() < 4) return 0;
    const int64_t p = data.position();
    const uint32_t v = static_cast<uint32_t>(data.getInt(p)) |
                       static_cast<uint32_t>(data.getInt(p + 1)) << 8 |
                       static_cast<uint32_t>(data.getInt(p + 2)) << 16 |
                       static_cast<uint32_t>(data.getInt(p + 3)) << 24;
    return static_cast<int32_t>(v);
}

int Struct::ReadPackSize(const std::shared_ptr<rt::ByteArray>& data) {
    return ReadPackSize(rt::deref(data));
}

bool Struct::ReadPackCompress(const rt::ByteArray& data) {
    if (data.bytesAvailable() < 6) return false;
    return data.getInt(static_cast<int64_t>(data.position()) + 5) != 0;
}

bool Struct::ReadPackCompress(const std::shared_ptr<rt::ByteArray>& data) {
    return ReadPackCompress(rt::deref(data));
}

int Struct::ReadPackCmd(const rt::ByteArray& data) {
    if (data.bytesAvailable() < 8) return 0;
    const int64_t p = data.position();
    return data.getInt(p + 6) * 256 + data.getInt(p + 7);
}

int Struct::ReadPackCmd(const std::shared_ptr<rt::ByteArray>& data) {
    return ReadPackCmd(rt::deref(data));
}

// ---- 64-bit numbers ----

std::shared_ptr<rt::ByteArray> Struct::writeInt64(double bigInt) {
    // Splits the number at 2^32: 4294967298 gives the high half 1 and the low half 2, stored as 00
    // 00 00 01 00 00 00 02.
    const double high = std::floor(bigInt / 4294967296.0);
    const uint32_t hi = rt::toUint32(high);
    const uint32_t lo = rt::toUint32(bigInt - high * 4294967296.0);
    auto out = std::make_shared<rt::ByteArray>();
    for (int shift = 24; shift >= 0; shift -= 8) out->set(3 - shift / 8, (hi >> shift) & 0xFF);
    for (int shift = 24; shift >= 0; shift -= 8) out->set(7 - shift / 8, (lo >> shift) & 0xFF);
    out->setPosition(0);
    return out;
}

double Struct::readInt64(rt::ByteArray& bytes) {
    // Checked for both halves at once, so a short array throws before the position has moved.
    if (bytes.bytesAvailable() < 8) rt::throwEndOfFile();
    const uint32_t high = bytes.readUnsignedInt();
    const uint32_t low = bytes.readUnsignedInt();
    // A double holds whole numbers exactly up to 2^53; larger results are rounded.
    return static_cast<double>(high) * 4294967296.0 + static_cast<double>(low);
}

double Struct::readInt64(const std::shared_ptr<rt::ByteArray>& bytes) {
    return readInt64(rt::deref(bytes));
}

std::string Struct::lookcmd(int ncmd) {
    return "大包 " + std::to_string((ncmd >> 8) & 0xFF) + " 小包 " +
           std::to_string(ncmd & 0xFF);
}

}  // namespace network
