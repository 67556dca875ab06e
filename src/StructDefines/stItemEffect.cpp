/*
 * Maps numeric property codes to the members of an effect record. The value getters share
 * mainValue for codes 1 to 23 and differ in the further codes they accept, so the same code can
 * give an amount in one and 0 in another.
 */
#include "StructDefines/stItemEffect.h"

namespace StructDefines {

const int32_t* stItemEffect::mainValue(int32_t nType) const {
    switch (nType) {
    case 1: return &maxdc;
    case 2: return &maxmc;
    case 3: return &maxsc;
    case 4: return &maxac;
    case 5: return &maxmac;
    case 6: return &lucky;
    case 7: return &maxhp;
    case 8: return &maxmp;
    case 9: return &hit;
    case 10: return &dodge;
    case 11: return &crit;
    case 12: return &critresi;
    case 13: return &atkcrit;
    case 14: return &toughness;
    case 15: return &penetrate;
    case 16: return &reduceinjuries;
    case 17: return &rebound;
    case 18: return &hpresume;
    case 19: return &mpresume;
    case 20: return &atkspeed;
    case 21: return &atkvampire;
    case 22: return &atkvammp;
    case 23: return &lucky2;
    default: return nullptr;
    }
}

// Codes 1 to 5 and 31 to 35 are the same minimums here, whereas getEffectValue gives the maximum
// for 1 to 5: code 1 is mindc here and maxdc there.
int32_t stItemEffect::getminvalue(int32_t nType) const {
    switch (nType) {
    case 1: case 31: return mindc;
    case 2: case 32: return minmc;
    case 3: case 33: return minsc;
    case 4: case 34: return minac;
    case 5: case 35: return minmac;
    default: return 0;
    }
}

int32_t stItemEffect::getEffectValue(int32_t nType) const {
    if (const int32_t* v = mainValue(nType)) return *v;
    switch (nType) {
    case 31: return mindc;
    case 32: return minmc;
    case 33: return minsc;
    case 34: return minac;
    case 35: return minmac;
    default: return 0;
    }
}

int32_t stItemEffect::getsoulEffectValue(int32_t nType) const {
    const int32_t* v = mainValue(nType);
    return v ? *v : 0;
}

// Codes 24 and 25 are answered here alone; getEffectValue and getsoulEffectValue give 0 for them.
int32_t stItemEffect::getmaxvalue(int32_t nType) const {
    if (const int32_t* v = mainValue(nType)) return *v;
    if (nType == 24) return neigong;
    if (nType == 25) return hpjiacheng;
    return 0;
}

// Codes 1 to 3 share one text, and 6 and 17 to 23 yield "0" though getsoulEffectValue has amounts
// for them.
std::string stItemEffect::getsoulEffectString(int32_t nType) const {
    switch (nType) {
    case 1: case 2: case 3: return "gongji";
    case 4: return "wufang";
    case 5: return "mofang";
    case 7: return "shengming";
    case 8: return "fali";
    case 9: return "mingzhong";
    case 10: return "shangbi";
    case 11: return "baoji";
    case 12: return "baokang";
    case 13: return "baoshang";
    case 14: return "rengxing";
    case 15: return "chuantou";
    case 16: return "jianshang";
    default: return "0";
    }
}

}  // namespace StructDefines
