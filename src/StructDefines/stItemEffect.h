// The effect-table record of one effect id: the amounts of each property the effect grants,
// read by property code.
#pragma once

#include <cstdint>
#include <string>

#include "rt/Object.h"

namespace StructDefines {

class stItemEffect : public rt::Object {
public:
    stItemEffect() = default;

    // Each answers 0 (or "0") for a code it does not know.
    int32_t getminvalue(int32_t nType) const;
    int32_t getEffectValue(int32_t nType) const;
    int32_t getsoulEffectValue(int32_t nType) const;
    std::string getsoulEffectString(int32_t nType) const;
    int32_t getmaxvalue(int32_t nType) const;

    int32_t effectid = 0;
    int32_t effectid1 = 0;
    int32_t maxhp = 0;
    int32_t maxmp = 0;
    int32_t maxdc = 0;
    int32_t mindc = 0;
    int32_t maxmc = 0;
    int32_t minmc = 0;
    int32_t maxsc = 0;
    int32_t minsc = 0;
    int32_t maxac = 0;
    int32_t minac = 0;
    int32_t maxmac = 0;
    int32_t minmac = 0;
    int32_t hit = 0;
    int32_t dodge = 0;
    int32_t hpresume = 0;
    int32_t mpresume = 0;
    int32_t lucky = 0;
    int32_t lucky2 = 0;
    int32_t curse = 0;
    int32_t atkspeed = 0;
    int32_t atkvampire = 0;
    int32_t atkvammp = 0;
    int32_t crit = 0;
    int32_t critresi = 0;
    int32_t atkcrit = 0;
    int32_t toughness = 0;
    int32_t penetrate = 0;
    int32_t reduceinjuries = 0;
    int32_t rebound = 0;
    int32_t neigong = 0;
    int32_t hpjiacheng = 0;

private:
    // The member of codes 1 to 23 (the maximum of the attack and defence pairs), or null.
    const int32_t* mainValue(int32_t nType) const;
};

}  // namespace StructDefines
