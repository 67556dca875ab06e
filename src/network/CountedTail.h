// network::CountedTail: the variable tail of a received message, whose length a count field of
// the message gives: a text of that many bytes, or that many records of a fixed size. The count
// comes from the other side, so it is checked against the bytes received before anything is
// read or allocated: a negative count, or one that claims more than the bytes after the
// position hold, is a malformed message and throws RangeError 2006 with the position unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rt/ByteArray.h"

namespace network {

class CountedTail {
public:
    // The bytes after data's position (0 when the position lies at or past the end).
    static uint32_t available(const rt::ByteArray& data);
    // Throws RangeError 2006 unless `count` records of `recordSize` bytes follow the position.
    static void checkRecords(const rt::ByteArray& data, int64_t count, uint32_t recordSize);
    // `count` bytes of text in the charset from the position, which moves past them; the text
    // ends at the first zero byte. A count of 0 gives the empty text.
    static std::string readText(rt::ByteArray& data, int64_t count,
                                const std::string& charset = "gb2312");
};

}  // namespace network
