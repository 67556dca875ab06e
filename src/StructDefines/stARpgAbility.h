// A creature's abilities (172 bytes): 31 values (HP and MP, the ranges of its attacks and
// defences, hit, restoration, luck, speed, drain, critical values, toughness, penetration,
// damage reduction, rebound, attack rates) and a 48-byte extension carried uninterpreted.
#pragma once

#include "network/StructBase.h"

namespace StructDefines {

// Gives typed access to the ability values by looking each one up by name in the record at the
// time of the call. The accessors keep no copy, so a later read of the record shows in the next
// call. The name in an accessor has to match the one the constructor declares, letter for letter.
class stARpgAbility : public network::StructBase {
public:
    stARpgAbility();

    int nMaxHP() { return GetValue("nMaxHP").toInt(); }
    int nMaxMP() { return GetValue("nMaxMP").toInt(); }
    // The ranges store the maximum first: this one sits at offset 8 and its minimum at 12, after
    // the two values for HP and MP at 0 and 4.
    int nMaxDC() { return GetValue("nMaxDC").toInt(); }
    int nMinDC() { return GetValue("nMinDC").toInt(); }
    int nMaxMC() { return GetValue("nMaxMC").toInt(); }
    int nMinMC() { return GetValue("nMinMC").toInt(); }
    int nMaxSC() { return GetValue("nMaxSC").toInt(); }
    int nMinSC() { return GetValue("nMinSC").toInt(); }
    int nMaxAC() { return GetValue("nMaxAC").toInt(); }
    int nMinAC() { return GetValue("nMinAC").toInt(); }
    int nMaxMAC() { return GetValue("nMaxMAC").toInt(); }
    int nMinMAC() { return GetValue("nMinMAC").toInt(); }
    int nHit() { return GetValue("nHit").toInt(); }
    int nJuck() { return GetValue("nJuck").toInt(); }
    int nRestoreHp() { return GetValue("nRestoreHp").toInt(); }
    int nRestoreMp() { return GetValue("nRestoreMp").toInt(); }
    int nLucky() { return GetValue("nLucky").toInt(); }
    int nCurse() { return GetValue("nCurse").toInt(); }
    int nAtkSpeed() { return GetValue("nAtkSpeed").toInt(); }
    int nAtkVampire() { return GetValue("nAtkVampire").toInt(); }
    int nAtkVamMp() { return GetValue("nAtkVamMp").toInt(); }
    int nCrit() { return GetValue("nCrit").toInt(); }
    int nCritResi() { return GetValue("nCritResi").toInt(); }
    int nAtkCrit() { return GetValue("nAtkCrit").toInt(); }
    int nToughness() { return GetValue("nToughness").toInt(); }
    int nPenetrating() { return GetValue("nPenetrating").toInt(); }
    int nReduceInjuries() { return GetValue("nReduceInjuries").toInt(); }
    int nRebound() { return GetValue("nRebound").toInt(); }
    int nDcRate() { return GetValue("nDcRate").toInt(); }
    int nMcRate() { return GetValue("nMcRate").toInt(); }
    // The last integer, at offset 120. The extension behind it has no accessor here and is reached
    // by its field name.
    int nScRate() { return GetValue("nScRate").toInt(); }
};

}  // namespace StructDefines
