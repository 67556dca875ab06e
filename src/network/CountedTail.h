// network::CountedTail: the variable tail of a received message, whose length a count field of
// the message gives: a text of that many bytes, or that many records of a fixed size. The count
// comes from the other side, so it is checked against the bytes received before anything is
// read or allocated: a negative count, or one that claims more than the bytes after the
// position hold, is a malformed message and throws RangeError 2006 with the position unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "network/StructBase.h"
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

    // ---- messages with a tail ----
    // Appends a text to a message built for sending: declares one more field "str", a gb2312
    // text of the text's bytes and one zero byte, on this instance only (the class's layout
    // stays), sets countField to that width and "str" to the text. A second call keeps the field
    // of the first: countField then gives its width, and a text that does not fit it is sent
    // empty.
    static void appendText(StructBase& m, const std::string& text,
                           std::string_view countField = "nSize");
    // Reads m's fixed part from data's position (the codec's read) and moves the position past
    // it, even when data ends sooner.
    static void readFixedPart(StructBase& m, const std::shared_ptr<rt::ByteArray>& data);
    // The fixed part of m, then the gb2312 text of as many bytes as its field countField says,
    // into str (empty until it was read). Answers data's position after the text.
    static int readWithText(StructBase& m, const std::shared_ptr<rt::ByteArray>& data,
                            std::string& str, std::string_view countField = "nCount");
    // The fixed part of m, then as many records R (each R::kSize bytes, made over data one after
    // another) as the count says, into out (empty until they were read). Answers data's
    // position after the records.
    template <class R>
    static int readWithRecords(StructBase& m, const std::shared_ptr<rt::ByteArray>& data,
                               int64_t (*count)(StructBase&), std::vector<std::shared_ptr<R>>& out) {
        out.clear();
        readFixedPart(m, data);
        return readRecords(data, count(m), out);
    }
    // The same with the count in m's signed field countField: a count of 0 or below reads no
    // record.
    template <class R>
    static int readWithSignedCount(StructBase& m, const std::shared_ptr<rt::ByteArray>& data,
                                   std::string_view countField, std::vector<std::shared_ptr<R>>& out) {
        out.clear();
        readFixedPart(m, data);
        const int64_t n = m.GetValue(countField).toInt();
        return readRecords(data, n > 0 ? n : 0, out);
    }
    // `n` records R from data's position into out, checked against the bytes first. Answers
    // data's position after them.
    template <class R>
    static int readRecords(const std::shared_ptr<rt::ByteArray>& data, int64_t n,
                           std::vector<std::shared_ptr<R>>& out) {
        checkRecords(*data, n, R::kSize);
        out.reserve(static_cast<size_t>(n));
        for (int64_t i = 0; i < n; ++i) out.push_back(std::make_shared<R>(data));
        return static_cast<int>(data->position());
    }
    // Clears every record of a list read by readWithRecords and empties the list.
    template <class R>
    static void clearRecords(std::vector<std::shared_ptr<R>>& list) {
        for (auto& r : list) {
            if (r) r->Clear();
        }
        list.clear();
    }
};

}  // namespace network
