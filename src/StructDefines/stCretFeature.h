// A creature's feature block (113 bytes, 33 fields): type and ids, camps, team and clan, its
// appearance (a stSimpleFeature at offset 33), title, the state bit set n_bo_AllFeature (tested
// against the STATE_ flags), VIP level, level and display ids.
#pragma once

#include <cstdint>
#include <memory>

#include "StructDefines/stSimpleFeature.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace StructDefines {

class stCretFeature : public network::StructBase {
public:
    // Bits of n_bo_AllFeature. Some names share a bit: STATE_FireWarn and STATE_DEVILSTRUCT,
    // and the VIP flags reuse 0x80 to 0x40000.
    static constexpr int STATE_Poisoning = 0x1;
    static constexpr int STATE_SpeedSlow = 0x2;
    static constexpr int STATE_Dizzy = 0x4;
    static constexpr int STATE_Petrifaction = 0x8;
    static constexpr int STATE_Mofadun = 0x10;
    static constexpr int STATE_Zuijiu1 = 0x40000000;
    static constexpr int STATE_FireWarn = 0x20;
    static constexpr int STATE_Yinshen = 0x40;
    static constexpr int STATE_FangyuDun = 0x80;
    static constexpr int STATE_ZhanshiJN = 0x10000000;
    static constexpr int STATE_Zhonghun = 0x100;
    static constexpr int STATE_Deter = 0x200;
    static constexpr int STATE_Thorns = 0x400;
    static constexpr int STATE_Bite = 0x800;
    static constexpr int STATE_Godbless = 0x1000;
    static constexpr int STATE_Back = 0x2000;
    static constexpr int STATE_Halo = 0x4000;
    static constexpr int STATE_SUPERMon = 0x8000;
    static constexpr int STATE_ZHANGGONG1 = 0x20000;
    static constexpr int STATE_ZHANGGONG2 = 0x40000;
    static constexpr int STATE_ZHANGGONG3 = 0x80000;
    static constexpr int STATE_ZHANGGONG4 = 0x100000;
    static constexpr int STATE_ZHANGGONG5 = 0x200000;
    static constexpr int STATE_DEVILSTRUCT = 0x20;
    static constexpr int STATE_KORVENTADAREN = 0x8000000;
    static constexpr int STATE_KORVENTADANIU = 0x1000000;
    static constexpr int STATE_KORVENTAZHIZUN = 0x2000000;
    static constexpr int STATE_Zhenbaqizhi = 0x20000000;
    static constexpr int STATE_VIP1 = 0x80;
    static constexpr int STATE_VIP2 = 0x100;
    static constexpr int STATE_VIP3 = 0x200;
    static constexpr int STATE_VIP4 = 0x400;
    static constexpr int STATE_VIP5 = 0x800;
    static constexpr int STATE_VIP6 = 0x1000;
    static constexpr int STATE_VIP7 = 0x2000;
    static constexpr int STATE_VIP8 = 0x4000;
    static constexpr int STATE_VIP9 = 0x8000;
    static constexpr int STATE_VIP10 = 0x10000;
    static constexpr int STATE_VIP11 = 0x20000;
    static constexpr int STATE_VIP12 = 0x40000;
    static constexpr uint32_t STATE_Zuijiu2 = 0x80000000u;

    stCretFeature();

    // Reads the block, then refills Feature from its 15 bytes.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;

    // The appearance, as last read.
    std::shared_ptr<stSimpleFeature> Feature;
};

}  // namespace StructDefines
