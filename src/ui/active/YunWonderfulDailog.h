// The "wonderful days" window (layout "wonderful"): the event window frame over the activity
// table "clientdb_yunWonderful_tbl", with every server function beginning "Wonderful_". Opened
// by name ("opendialog`YunWonderfulDailog"); the bridge then asks for the activity list.
//
// Each activity id names its page and the answer number that page owns; a page that has not
// joined yet opens nothing, so its tab shows the frame alone (time, picture, description).
#pragma once

#include <string>
#include <vector>

#include "ui/active/YunActFrame.h"

namespace ui::active {

class YunWonderfulDailog : public YunActFrame<YunWonderfulDailog> {
public:
    static constexpr const char* BTN_IMAGE = "wonderful_cellbtn";

    YunWonderfulDailog() : YunActFrame("wonderful") {}

    static const Table& table();
};

}  // namespace ui::active
