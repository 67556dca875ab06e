// Runs a sequence of byte-array operations chosen by the input over a payload from the input.
// Layout: byte 0 is the number k of program bytes, then k program bytes (an operation byte,
// whose next byte serves as its argument), then the payload the array starts with.
// Checks: a failing read leaves the position unchanged, bytesAvailable stays consistent, and
// GBK text decoded without replacement characters encodes back to the same text.
//
// Seeds (fuzz/seeds/fuzz_bytearray/) were made with python3, for example:
//   open('reads', 'wb').write(bytes([12, 16, 0, 4, 0, 5, 0, 8, 0, 12, 0, 13, 5]) +
//                             bytes(range(1, 9)) + b'\x00\x03abc' + b'hello')
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rt/ByteArray.h"

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

void checkGbkRoundTrip(const std::string& text) {
    if (text.find(kReplacement) != std::string::npos) return;
    std::vector<uint8_t> bytes = rt::encodeText(text, rt::Charset::Cp936);
    if (rt::decodeTextAll(bytes.data(), bytes.size(), rt::Charset::Cp936) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t k = std::min<size_t>(data[0], size - 1);
    const uint8_t* prog = data + 1;
    rt::ByteArray a(data + 1 + k, size - 1 - k);
    rt::ByteArray other;
    for (size_t i = 0; i < k; ++i) {
        uint8_t op = prog[i];
        uint8_t arg = i + 1 < k ? prog[i + 1] : 0;
        uint32_t before = a.position();
        bool read = true;
        try {
            switch (op % 26) {
            case 0: a.readByte(); break;
            case 1: a.readUnsignedByte(); break;
            case 2: a.readBoolean(); break;
            case 3: a.readShort(); break;
            case 4: a.readUnsignedShort(); break;
            case 5: a.readInt(); break;
            case 6: a.readUnsignedInt(); break;
            case 7: a.readFloat(); break;
            case 8: a.readDouble(); break;
            case 9: a.readInt64(); break;
            case 10: checkGbkRoundTrip(a.readMultiByte(arg, "gb2312")); break;
            case 11: a.readMultiByte(arg, "utf-8"); break;
            case 12: a.readUTF(); break;
            case 13: a.readUTFBytes(arg); break;
            case 14: a.readBytes(other, arg % 8, arg % 16); break;
            case 15: a.readMultiByte(arg, op & 0x80 ? "iso-8859-1" : "us-ascii"); break;
            default: read = false; break;
            }
            switch (op % 26) {
            case 16: a.setPosition(arg); break;
            case 17: a.setEndian(a.endian() == rt::Endian::BIG ? rt::Endian::LITTLE : rt::Endian::BIG); break;
            case 18: (void)a.getInt(arg), (void)a.getNumber(int64_t{arg} - 8); break;
            case 19: (void)a.toString(); break;
            case 20: a.setLength(a.length() + arg / 4); break;
            case 21: a.setLength(a.length() > arg ? a.length() - arg : 0); break;
            case 22:  // doubles the array at most, so keep it small
                if (a.length() < 4096) a.writeBytes(a, arg % (a.length() + 1));
                break;
            case 23: a.set(arg, int32_t{arg} * 7); break;
            case 24: a.writeMultiByte(other.toString(), "gbk"); break;
            case 25: a.writeUTF(a.toString().substr(0, arg)); break;
            default: break;
            }
        } catch (const rt::EOFError& e) {
            if (!read || a.position() != before || e.errorID() != 2030) std::abort();
        } catch (const rt::Error&) {
        }
        uint32_t expectAvailable = a.position() < a.length() ? a.length() - a.position() : 0;
        if (a.bytesAvailable() != expectAvailable) std::abort();
    }
    return 0;
}
