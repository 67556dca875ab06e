// The rows of the open-server window's contest lists, one class per contest kind
// (yun_djactivelstcell levels, yun_cbactivelstcell wings, yun_bsactivelstcell stones,
// yun_hzactivelstcell the furnace), made from the window's row templates. This is their shared
// part: the row text, the claim and go buttons, the state marks, the award cells and the
// refresh event of the window's contest list.
//
// A row's awards text is "<row index>-<item>-<item>..." with every item "id=count=binding";
// the status is 0 claimable, 1 claimed, 2 goal not met (dj's status text is "<status>=<count>").
// Awards go into the award panel 103 apart at y 1, each a display-only item cell; a refill
// disposes the earlier cells first. The row listens on list box 91 of the open window for
// "YUNUIEVENTFRESHEVENT_UPDATE" (data p1 status, p2 awards, p3 row key) and refills itself
// when p3 is its own key. A claim calls the row's handler (if any) with the key and then asks
// "jingjihuodong_sys" with "yunOpenserDialog`<reply>,<kind>,<row index>". The go buttons show the
// cover and open the improving window inside a guarded block: a failure shows the alert
// ("system", 213) and takes the cover away.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/K3Panel.h"
#include "rt/Function.h"

namespace rt {
class Event;
}
namespace component {
class K3Button;
class K3Label;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::active {

class YunContestLstCell : public component::K3Panel {
public:
    static constexpr const char* YUNUIEVENTFRESHEVENT_UPDATE = "YUNUIEVENTFRESHEVENT_UPDATE";
    static constexpr int ITEM_GAP = 20;
    static constexpr int kAwardPitch = 103;
    static constexpr int kContestList = 91;

    // The component ids of one kind's row (0: the kind has no such component).
    struct Ids {
        int kind;        // 1 to 4, the contest kind the claim names
        int claimReply;  // the window's reply to the claim
        int claimBtn;
        int goBtn;
        int mark;        // the claimed mark (cb, bs, hz) or the icon panel (dj)
        int awards;      // the award panel
        int text;        // the row's text label (dj count, cb text)
        int itemHolder;  // the panel of the row's own item (bs, hz)
        int itemName;    // that item's name label
    };

    struct RowData {
        std::string index;
        int status = 0;
        std::string count;
    };

    void setInfo(const std::string& status, const std::string& datas, const std::string& _index);
    void updateinfo(rt::Event& e);
    void onClick(rt::Event& e);
    virtual void onopuiClick(rt::Event& e);
    void setGetBtnHanler(const rt::Function& hanlder) { m_fGetBtnHanler = hanlder; }
    const std::string& getIndex() const { return index; }
    virtual void setbtnrecid(int rid, int rid2);
    void clearItems();
    void dispose() override;

    const RowData& data() const { return _data; }
    const std::vector<std::shared_ptr<item::itembox>>& items() const { return m_items; }

    std::shared_ptr<component::K3Button> m_suregetBtn;
    std::shared_ptr<component::K3Button> m_openuiBtn;
    std::shared_ptr<component::K3Component> statuspic;
    std::shared_ptr<component::K3Panel> statuspic1;
    std::shared_ptr<component::K3Label> statuspic2;
    std::shared_ptr<component::K3Panel> statuspic3;
    std::shared_ptr<component::K3Panel> wingIcon;
    std::shared_ptr<item::itembox> m_ibo;

protected:
    YunContestLstCell(const std::shared_ptr<component::K3Component>& tmp, const Ids& ids);

    // What the kind shows of its row besides the awards and the state.
    virtual void showRow(int rowIndex) = 0;
    // The kind's marks and buttons for a status.
    virtual void showStatus(int status);
    // The panel the awards go into.
    virtual const std::shared_ptr<component::K3Panel>& awardPanel() const { return statuspic1; }
    // The row's own item (bs, hz): made on the first fill, then showing the item of the row index.
    void showOwnItem(int rowIndex, int type, const std::vector<int>& ids);
    void guardedOpen(const std::function<void()>& open);
    // The go button of the stone and furnace rows: the divine furnace window.
    void openFurnace();
    // The claimed mark (hidden) and the row's name label (0: none), both with the name glow.
    void initMarks(int mark, int name);

    Ids ids_;
    std::string index;
    RowData _data;
    std::vector<std::shared_ptr<item::itembox>> m_items;
    rt::Function m_fGetBtnHanler;
};

}  // namespace ui::active
