/*
 * Lays out the ability record in wire order. The 31 four-byte integers take offsets 0 to 123, and
 * the 48-byte extension follows at 124, which gives the 172 bytes.
 */
#include "StructDefines/stARpgAbility.h"

namespace StructDefines {

// The order of these calls is the layout: moving, adding or removing one shifts the offset of each
// later field. In the five ranges the maximum comes before the minimum.
stARpgAbility::stARpgAbility() {
    AddProperty("nMaxHP", TYPE_INT);
    AddProperty("nMaxMP", TYPE_INT);
    AddProperty("nMaxDC", TYPE_INT);
    AddProperty("nMinDC", TYPE_INT);
    AddProperty("nMaxMC", TYPE_INT);
    AddProperty("nMinMC", TYPE_INT);
    AddProperty("nMaxSC", TYPE_INT);
    AddProperty("nMinSC", TYPE_INT);
    AddProperty("nMaxAC", TYPE_INT);
    AddProperty("nMinAC", TYPE_INT);
    AddProperty("nMaxMAC", TYPE_INT);
    AddProperty("nMinMAC", TYPE_INT);
    AddProperty("nHit", TYPE_INT);
    AddProperty("nJuck", TYPE_INT);
    AddProperty("nRestoreHp", TYPE_INT);
    AddProperty("nRestoreMp", TYPE_INT);
    AddProperty("nLucky", TYPE_INT);
    AddProperty("nCurse", TYPE_INT);
    AddProperty("nAtkSpeed", TYPE_INT);
    AddProperty("nAtkVampire", TYPE_INT);
    AddProperty("nAtkVamMp", TYPE_INT);
    AddProperty("nCrit", TYPE_INT);
    AddProperty("nCritResi", TYPE_INT);
    AddProperty("nAtkCrit", TYPE_INT);
    AddProperty("nToughness", TYPE_INT);
    AddProperty("nPenetrating", TYPE_INT);
    AddProperty("nReduceInjuries", TYPE_INT);
    AddProperty("nRebound", TYPE_INT);
    AddProperty("nDcRate", TYPE_INT);
    AddProperty("nMcRate", TYPE_INT);
    AddProperty("nScRate", TYPE_INT);
    AddProperty("ExtensionProperty", TYPE_BYTES, 48);
}

}  // namespace StructDefines
