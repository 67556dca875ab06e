// One tier row of an event window's gift list: the tier's condition text (the server's value
// through the activity's format), its award items (scaled 0.9, 93 apart) and its state. A tap on
// the claim button calls the window's claim handler with the row.
#pragma once

#include <memory>
#include <string>

#include "ui/active/YunActAwardRow.h"

namespace ui::active {

class YunActGiftCell : public YunActAwardRow {
public:
    static constexpr double kItemPitch = 93;
    static constexpr double kItemScale = 0.9;
    // Ids inside the row template.
    struct ComTbl {
        int label = 0;
        int panel = 0;
        int getBtn = 0;
        int gotLabel = 0;
        int cantLabel = 0;
    };

    using YunActAwardRow::YunActAwardRow;

    void setComTbl(const ComTbl& tbl);
    // The row text "<value>-<id>=<count>=<binding>-...", the row number (from 1), the claim
    // handler (called with this row; may be empty) and the condition format.
    void setInfo(const std::string& data, int index, const rt::Function& handler, const std::string& format);
    void showInfo(const std::string& data);
    void setState(int state) { showState(state); }

    std::shared_ptr<component::K3Label> m_cLabel;
    std::string m_sFormat;
};

}  // namespace ui::active
