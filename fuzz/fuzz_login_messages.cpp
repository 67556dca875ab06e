// Reads the input into every message of the login family's table (what the login and game
// servers send during login) and into stCretPing, from position 0 and from a position taken from
// the first byte, and reads every field back. Only
// rt::Error may come out. The role lists either read exactly as many whole records as they
// claim, all within the input, or throw the range error with no record read.
//
// Seeds (fuzz/seeds/fuzz_login_messages/) were made with python3:
//   import struct
//   rec = lambda n, t: (n.ljust(48, b"\0") + struct.pack("<i", 9) + bytes(10) + bytes([1, 2])
//       + bytes(13) + bytes(range(8)) + b"\0" + struct.pack("<iiii", 0, t, 0, 0x0100007f))
//   loginret: struct.pack("<iBBBBiifHHHHii", 30 + 3 * 102, 0, 0, 1, 4, 0, 7, 1.0, 3, 1, 0, 0,
//             0, 3) + rec(b"a", 5) + rec(b"b", 9) + rec(b"c", 9)
//   userlist: struct.pack("<iBBBBii", 10 + 102, 0, 0, 1, 0x30, 0, 1) + rec(b"new", 1)
//   selectret: struct.pack("<iBBBBi", 337, 0, 0, 1, 8, 0) + b"role".ljust(48, b"\0")
//             + bytes([127, 0, 0, 1]) + struct.pack("<Hii", 50064, 0, 2) + bytes(range(8))
//             + b"\0" + bytes(260)
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "MessageFuzz.h"
#include "MsgDefines/stCretPing.h"
#include "MsgDefines/stUpdateUserListDecoder.h"
#include "MsgDefines/stUserLoginRet.h"
#include "StructDefines/stSelectPlayerInfo.h"
#include "network/MessageTables.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"

namespace {

using fuzzsupport::check;
using fuzzsupport::readAll;

// A message without a tail: its read leaves the position where it was.
void fixed(const network::StructClass& c, const std::shared_ptr<rt::ByteArray>& bytes) {
    const uint32_t pos = bytes->position();
    try {
        auto m = c.create(bytes);
        readAll(*m);
    } catch (const rt::RangeError&) {
    }
    check(bytes->position() == pos);
}

template <class T>
void roleList(const std::shared_ptr<rt::ByteArray>& bytes) {
    const uint32_t pos = bytes->position();
    try {
        T m(bytes);
        check(m.ncount >= 0 && static_cast<size_t>(m.ncount) == m.playsers.size());
        const uint64_t end = uint64_t{pos} + static_cast<uint64_t>(m.size()) +
                             uint64_t{StructDefines::stSelectPlayerInfo::kSize} *
                                 static_cast<uint64_t>(m.ncount);
        check(bytes->position() == end);
        if (m.ncount > 0) check(end <= bytes->length());
        for (auto& role : m.playsers) {
            readAll(*role);
            (void)role->feature->GetValue("job").toInt();
        }
        readAll(m);
        m.Clear();
        check(m.playsers.empty());
    } catch (const rt::RangeError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using network::StructClass;
    auto bytes = std::make_shared<rt::ByteArray>(data, size);
    const uint32_t start = size > 0 ? data[0] % 16 : 0;
    for (uint32_t at : {0u, start}) {
        for (const auto& row : network::MessageTables::login().rows()) {
            bytes->setPosition(at);
            if (*row.message == StructClass::of<MsgDefines::stUserLoginRet>()) {
                roleList<MsgDefines::stUserLoginRet>(bytes);
            } else if (*row.message == StructClass::of<MsgDefines::stUpdateUserListDecoder>()) {
                roleList<MsgDefines::stUpdateUserListDecoder>(bytes);
            } else {
                fixed(*row.message, bytes);
            }
        }
        bytes->setPosition(at);
        fixed(StructClass::of<MsgDefines::stCretPing>(), bytes);
    }
    return 0;
}
