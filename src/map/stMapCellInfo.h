// One cell record of a map data file: its 16-bit flag word.
#pragma once

#include <memory>

#include "network/StructBase.h"

namespace map {

class stMapCellInfo : public network::StructBase {
public:
    static constexpr int kSize = 2;

    explicit stMapCellInfo(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Takes the next two bytes of data and moves its position past them; answers the new
    // position, or 0 (nothing read) for null data.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // The flag word, read signed.
    int chFlag() { return GetValue("chFlag").toInt(); }
};

}  // namespace map
