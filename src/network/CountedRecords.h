// Reading the counted list of records at the end of a received message: `count` records of
// T::kSize bytes each, made one after another over the bytes from their position (each record
// reads itself in place and moves the position past it). The count is checked against the
// bytes received before anything is allocated (network::CountedTail): a negative count or one
// that claims more records than follow throws RangeError 2006 with the position unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "network/CountedTail.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace network {

template <class T>
std::vector<std::shared_ptr<T>> readCountedRecords(const std::shared_ptr<rt::ByteArray>& data,
                                                   int64_t count) {
    std::vector<std::shared_ptr<T>> list;
    if (!data) return list;
    CountedTail::checkRecords(*data, count, static_cast<uint32_t>(T::kSize));
    list.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) list.push_back(std::make_shared<T>(data));
    return list;
}

// The base read of a record from data's position, then the position moved past the record.
// Answers the record's size (0 for no data).
inline int readRecordInPlace(StructBase& record, const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    const uint32_t at = data->position();
    const int n = record.StructBase::read(data);
    data->setPosition(at + static_cast<uint32_t>(n));
    return n;
}

}  // namespace network
