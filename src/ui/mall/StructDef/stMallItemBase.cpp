/*
 * Registers the fields of one mall record with the struct base, one after the other; with one byte
 * for each BYTE and BOOL field the widths add up to the 283 of kSize.
 */
#include "ui/mall/StructDef/stMallItemBase.h"

namespace ui::mall::StructDef {

stMallItemBase::stMallItemBase() {
    AddProperty("dwItemid", TYPE_DWORD);
    AddProperty("boBind", TYPE_BOOL);
    AddProperty("dwPrices", TYPE_DWORD);
    AddProperty("dwDiscPrices", TYPE_DWORD);
    AddProperty("btSRPCType", TYPE_BYTE);
    AddProperty("dwSRPCNum", TYPE_DWORD);
    AddProperty("dwKeepTime", TYPE_DWORD);
    AddProperty("btType", TYPE_BYTE);
    AddProperty("btCostType", TYPE_BYTE);
    AddProperty("nMinBuyCount", TYPE_INT);
    AddProperty("szRecommand", TYPE_STRING, 253);
    AddProperty("btHot", TYPE_BYTE);
    AddProperty("btLight", TYPE_BYTE);
}

}  // namespace ui::mall::StructDef
