// One place row of an event window's rank list: the place number, the place's award items
// (unscaled, 105 apart), the holder's name and the row's state. The name is the player's own
// text: it is escaped before it enters the label's rich text, so markup in a name shows as
// written; "null" (nobody holds the place) shows the text "system" 242. A tap on the claim
// button calls the window's claim handler with the row.
#pragma once

#include <memory>
#include <string>

#include "ui/active/YunActAwardRow.h"

namespace ui::active {

class YunActRankCell : public YunActAwardRow {
public:
    static constexpr int ITEM_GAP = 22;
    static constexpr double kItemPitch = 105;
    // Ids inside the row template.
    struct ComTbl {
        int rank = 0;
        int name = 0;
        int panel = 0;
        int getBtn = 0;
        int gotLabel = 0;
        int cantLabel = 0;
    };

    using YunActAwardRow::YunActAwardRow;

    void setComTbl(const ComTbl& tbl);
    // The row text "<place>-<id>=<count>=<binding>-..." and the claim handler (may be empty).
    void setInfo(const std::string& data, const rt::Function& handler);
    void showInfo(const std::string& data);
    // "<x>=<state>=<name>" (the name is the rest, "=" included); no state part reads 0, no name
    // part gives an empty name.
    void setState(const std::string& text);

    std::shared_ptr<component::K3Label> m_cRank;
    std::shared_ptr<component::K3Label> m_cName;
};

}  // namespace ui::active
