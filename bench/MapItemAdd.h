// A ground item's add message (0x02B8) as the server sends it, for the benchmarks that lay
// items on the map.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "MsgDefines/AvatarMsgs/MapItemEventAdd.h"
#include "rt/ByteArray.h"

namespace benchsupport {

inline std::shared_ptr<MsgDefines::AvatarMsgs::MapItemEventAdd> itemAdd(uint32_t id, int x, int y, int baseId) {
    std::vector<uint8_t> m(8, 0);
    auto le = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) m.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    le(static_cast<uint32_t>(x), 2);
    le(static_cast<uint32_t>(y), 2);
    le(id, 4);
    le(0, 4);
    le(static_cast<uint32_t>(baseId), 4);
    le(1, 4);
    le(0, 4);
    m.push_back(0);
    le(0, 4);
    le(0, 4);
    const uint32_t n = static_cast<uint32_t>(m.size() - 6);
    for (int i = 0; i < 4; ++i) m[static_cast<size_t>(i)] = static_cast<uint8_t>(n >> (8 * i));
    m[6] = 0x02;
    m[7] = 0xB8;
    return std::make_shared<MsgDefines::AvatarMsgs::MapItemEventAdd>(std::make_shared<rt::ByteArray>(m));
}

}  // namespace benchsupport
