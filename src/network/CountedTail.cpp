/*
 * Checks a count taken from a message against the bytes left before using it, and stores such a
 * count in messages to be sent. Reading goes in a fixed order: the fixed part, then the count
 * field it filled, then the check, then the text.
 */
#include "network/CountedTail.h"

#include "rt/Charset.h"
#include "rt/Error.h"

namespace network {

uint32_t CountedTail::available(const rt::ByteArray& data) {
    return data.length() > data.position() ? data.length() - data.position() : 0;
}

void CountedTail::checkRecords(const rt::ByteArray& data, int64_t count, uint32_t recordSize) {
    if (count < 0) rt::throwIndexOutOfBounds();
    if (count == 0) return;
    // Dividing the bytes left avoids the overflow that multiplying count by size could bring: with
    // 10 bytes left and records of 4, 10 / 4 is 2, so a count of 3 throws.
    if (recordSize == 0 || static_cast<uint64_t>(count) > available(data) / recordSize) {
        rt::throwIndexOutOfBounds();
    }
}

std::string CountedTail::readText(rt::ByteArray& data, int64_t count, const std::string& charset) {
    checkRecords(data, count, 1);
    if (count == 0) return {};
    return data.readMultiByte(static_cast<uint32_t>(count), charset);
}

void CountedTail::readFixedPart(StructBase& m, const std::shared_ptr<rt::ByteArray>& data) {
    const uint32_t at = data->position();
    data->setPosition(at + static_cast<uint32_t>(m.StructBase::read(data)));
}

int CountedTail::readWithText(StructBase& m, const std::shared_ptr<rt::ByteArray>& data,
                              std::string& str, std::string_view countField) {
    str.clear();
    readFixedPart(m, data);
    str = readText(*data, m.GetValue(countField).toInt());
    return static_cast<int>(data->position());
}

void CountedTail::appendText(StructBase& m, const std::string& text, std::string_view countField) {
    const size_t n = rt::byteLength(text, "GB2312");
    if (n >= rt::ByteArray::kMaxLength) rt::throwIndexOutOfBounds();
    m.AddProperty("str", StructBase::TYPE_STRING, static_cast<int>(n + 1));
    int width = static_cast<int>(n + 1);
    // A "str" declared by an earlier call keeps its width, so the real width is looked up among
    // the declared fields before it goes into the count.
    for (int i = 0;; ++i) {
        const std::optional<stStructInfo> info = m.GetStructInfo(i);
        if (!info) break;
        if (info->szName == "str") width = info->nLen;
    }
    m.SetValue(countField, width);
    m.SetValue("str", text);
}

}  // namespace network
