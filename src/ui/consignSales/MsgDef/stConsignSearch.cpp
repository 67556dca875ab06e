/*
 * Declares the search criteria in message order and sets the command number.
 */
#include "ui/consignSales/MsgDef/stConsignSearch.h"

namespace ui::consignSales::MsgDef {

stConsignSearch::stConsignSearch() {
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("wType", TYPE_WORD);
    AddProperty("wSubType", TYPE_WORD);
    AddProperty("btSearchType", TYPE_BYTE);
    AddProperty("dwMinWearLevel", TYPE_DWORD);
    AddProperty("dwMaxWearLevel", TYPE_DWORD);
    AddProperty("dwMinZhuanShenLevel", TYPE_DWORD);
    AddProperty("dwMaxZhuanShenLevel", TYPE_DWORD);
    AddProperty("dwQuality", TYPE_DWORD);
    AddProperty("btBlur", TYPE_BYTE);
    AddProperty("btLevel", TYPE_DWORD);
    // Three raw bytes, where the purchase and sale messages have a single BYTE under the same
    // field name, so a value must be supplied as bytes.
    AddProperty("btConsignType", TYPE_BYTES, 3);
    AddProperty("szSeller", TYPE_STRING, _MAX_NAME_LEN);
    setCmd(value);
}

}  // namespace ui::consignSales::MsgDef
