// The item detail panel shared by every item list, built from the layout "itemshowpanel": the
// item's icon cell, name in its colour, type, job, sex and level lines (red where the player
// falls short), descriptions, strengthening stars, the attribute lines of equipment, the gain
// lines, a body-training line, the quantity selector and the action row that fits the list the
// item lies in. showitempanel fills, lays out, places and shows it; a touch elsewhere on the
// interface hides it (the shell's touch routing).
//
// The panel keeps its own copy of the shown item (the caller's record is never changed) in its
// own icon cell of type TYPE_RAPE, through which the actions move it. Every action is a request
// to the server; the panel changes no item itself.
//
// Equipment lines (attributeLines): ranges 1 to 5 with the strengthening and soul bonuses added,
// the single values 6 to 25 and the extra properties in two columns, the refined properties in
// two more columns, the two bonus texts and the soul gauge. An equipment record without an
// effect record stops the showing there: it is neither laid out, shown nor placed.
//
// Actions, by button id: 22 wear (to the slot isLRPosition picks), 23 take off and 29 from the
// warehouse (to the first free bag cell), 25 to the warehouse (first free warehouse cell), 26 use
// (one, or several of a batchuse item by the server script "LoopUseItem"), 50 discard (asking
// first for valuable items), 101 split, 93 and 94 the guild-storage buttons. A move with no free
// cell sends nothing and shows the bag-full notice.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/SingletonDialog.h"
#include "starling/geom/Point.h"

namespace component {
class K3Button;
class K3Label;
class K3Panel;
class K3ProgressBar;
}  // namespace component
namespace rt {
class ByteArray;
class Event;
}  // namespace rt

namespace ui::item {

class itembox;

class itemshowpanel : public component::SingletonDialog<itemshowpanel> {
public:
    static constexpr int BTN_WIDTH = 150;
    static constexpr int BTN_HEIGHT = 60;
    static constexpr int BTN_GAP = 30;
    static constexpr int BTN_2GAP = 100;
    // The guild storage's buttons: take a stored item, donate one of the bag.
    static constexpr int kGuildTakeBtn = 93, kGuildDonateBtn = 94;
    // The server's answer route of the body-training line.
    static constexpr const char* kLianTiCall = "LianTiSetEquipTips";

    itemshowpanel();

    void LoadokInit() override;
    // Shows the item st of the list of container type ntype next to point (the stage's middle
    // for none). ibox and lor are accepted and not used.
    void showitempanel(const std::shared_ptr<StructDefines::stItem>& st, int ntype,
                       const std::shared_ptr<itembox>& ibox = nullptr, int lor = 0,
                       const std::optional<starling::geom::Point>& point = std::nullopt, bool isshowButtons = true,
                       int isclubspTips = -1, bool ischatshow = false, int _liantinum = 0, int LiantiB = -1);
    // Shows (a level above 0) or hides the body-training line.
    void showLianTiInfo(int num = 0);
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    // The shown item (none before the first showing) and the panel's own icon cell.
    std::shared_ptr<StructDefines::stItem> getItem() const { return m_cItem; }
    const std::shared_ptr<itembox>& getItemBox() const { return m_cItemBox; }
    // The cell the shown item was opened from (none for a showing without one).
    std::shared_ptr<itembox> getOpener() const { return m_cOpener.lock(); }
    void dispose() override;

    // ---- actions ----
    void showbotton(int itemtype, int ntype, int subtype, bool isequip);
    void showBtns(const std::vector<std::shared_ptr<component::K3Button>>& btns);
    void adjustBtnPanel(int btnCount);
    void setOperation(bool type);
    // The slot a wear sends the item to: its own slot, or of a pair of bracelets or rings the
    // free one, else the one of the lower score (the left at equal scores).
    int isLRPosition(StructDefines::stItem& st);
    // The first worn item in slot type, or none.
    static std::shared_ptr<StructDefines::stItem> getWearEq(int type);
    void onDiscard();
    void sendDiscard();
    void setItemInit(int maxcount);
    // The first bag cell (below the bag's capacity) and the first warehouse cell no stored item
    // holds; -1 when all are taken.
    static int freeBagCell();
    static int freeStoreCell();

    // ---- the layout's parts ----
    std::shared_ptr<component::K3Panel> m_cBtnPanel;
    // wear, take off, strengthen, to warehouse, use, show, from warehouse, discard, put into
    // forging, split: the order of the row.
    std::vector<std::shared_ptr<component::K3Button>> m_cBtnGroup;
    std::shared_ptr<component::K3Button> m_cPutonBtn, m_cTakeoffBtn, m_cStrengBtn, m_cPutwareBtn, m_cUseBtn,
        m_cShowBtn, m_cOffwareBtn, m_cDiscardBtn, m_cEquipPushBtn, m_cSplitBtn;
    std::shared_ptr<component::K3Label> m_cNamelab, m_cJoblab, m_cSexlab, m_cTypelab, m_cLevellab;
    std::shared_ptr<component::K3Panel> m_cStarpanel;
    std::vector<std::shared_ptr<component::K3Panel>> m_cstarArr;
    std::shared_ptr<component::K3Panel> m_cEquippanel;
    std::shared_ptr<component::K3Panel> m_cItempanel;
    std::shared_ptr<component::K3ProgressBar> m_cSoulBar;
    std::shared_ptr<component::K3ProgressBar> m_cSplitBar;

    bool m_bHaveBtn = false;
    bool m_isshowbuttons = true;
    // Knob drag: 0 idle, 1 dragging, 2 stopped at a limit.
    int state = 0;
    std::shared_ptr<rt::ByteArray> curitem64id;

    // The counts of the last equipment lines: range lines, single-value lines, refined lines.
    struct Lines {
        int R = 0, S = 0, X = 0;
        std::string range, left, right, xlLeft, xlRight;
    };
    // The equipment lines of an item; false when it has no effect record.
    static bool attributeLines(StructDefines::stItem& item, Lines& out);

private:
    void __onTouch(rt::Event& e);
    void __onAddandcutevent(rt::Event& e);
    void onSplitBarBtn(rt::Event& e);
    void setisEquip(bool equip);
    void setBaseprop(int typeValue, bool equip);
    void setNowStarMsg(int n, int max);
    void showCanGet();
    void setTipsLocation2(std::optional<starling::geom::Point> point);
    void placeKnob();
    int chosenCount() const;
    void move(int type, int index);
    void sound();
    // A layout part that must be there.
    template <class T>
    std::shared_ptr<T> need(std::shared_ptr<T> c) const;

    std::shared_ptr<StructDefines::stItem> m_cItem;
    std::shared_ptr<itembox> m_cItemBox;
    std::weak_ptr<itembox> m_cOpener;
    // The item the body-training line was asked for.
    std::string m_strLianTiAsked;
};

}  // namespace ui::item
