// The divine furnace window, built from the layout "godfurnace": four furnace systems on the tabs
// of tab control 31 (system = tab + 1), each raising one piece of equipment level by level. The
// server decides every level and cost; the window shows its replies, asks for an upgrade (at most
// one per press gap, see ui/PressGap.h), marks the systems that can be upgraded now, shows the
// help text of the open tab and lists the fragments of the open system's track, the steps done
// marked as received.
//
// A data reply shows the piece of the current level (the one worn in the system's equipment
// position 10 to 13 when there is one) and the piece of the next level with their property lines,
// the costs needed and owned (owned amounts below the need in 0xff3300), and at the maximum
// level (next id 0) the maximum-level panel with the worn or current piece alone. Tabs 2 and 3
// show a panel sliding in with the five materials 53 to 57 at the shop catalogue's prices; a buy
// button calls "goumai_sys,<item><variant>" with no arguments and no route (variant 1 for money,
// 2 for bound money, from the catalogue entry's currency). Labels 91 and 43 show the money and
// bound money; the recharge button closes the window and opens the recharge window.
//
// Server script calls, each with the reply route "godfurnaceDialog`<n>":
//   "shuxingxitong_minabandakai" with "godfurnaceDialog`<s>,<s>": the data of system s, answered
//     by reply s ("<s>+<steps done>+<id>+<next id>+<need>+<owned>[+<need 2>+<owned 2>]+<count>";
//     systems 3 and 4 have no second cost);
//   "shuxingxitong_shengji" with the same text: one upgrade, answered as the data;
//   "shuxingxitong_huoqukeshengji" with "godfurnaceDialog`5": reply 5 lists the systems that can
//     be upgraded now ("5+<s>+<s>...");
//   closing asks "shuxingxitong_huoqukeshengji" with "control`13" for the main screen's marker.
// Replies 3 and 4 also ask "shifouyoujianglingqu" with "control`21,1" (the main screen's dots).
//
// Reply fields are read by their leading digits (1 to 5) or as numbers (the others); a missing
// or unreadable field is 0. A reply of fewer than 8 fields takes the count from its last field.
// The count is how many entries of the system's track the reply shows: the track itself stays
// as the text table gave it (a count of 0 or less shows none; a count beyond the track shows the
// whole track), so a smaller count never loses entries for a later reply.
//
// The tracks are the texts ("godfun", 0 to 5): comma-separated item ids, sorted ascending; tab 0
// reads number 3, 4 or 5 by the main player's job (1 to 3; other jobs: an empty track), tab 1
// number 1, tab 2 number 0, tab 3 number 2.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/SingletonDialog.h"
#include "ui/PressGap.h"
#include "ui/item/itembox.h"

namespace ui::godfurnace {

class godfurnaceDialog : public component::SingletonDialog<godfurnaceDialog> {
public:
    // The label ids of the five purchase rows in pairs (name label, price label).
    static constexpr std::array<int, 10> BUY_LABEL = {48, 76, 52, 77, 57, 78, 62, 79, 69, 80};
    static constexpr int kTab = 31;
    static constexpr int kUpBtn = 33;
    static constexpr int kMoveBtn = 27;
    static constexpr int kBuyPanel = 26;
    static constexpr int kList = 107;
    static constexpr int kRowTemplate = 34;
    static constexpr int kRowHeight = 112;
    static constexpr int kHelpBtn = 99;
    static constexpr int kHelpPanel = 100;
    static constexpr int kHelpLabel = 101;
    static constexpr int kTitleLabel = 114;
    static constexpr int kClosedTab5 = 117;
    static constexpr int kClosedTab6 = 119;
    // The upgrade markers of systems 1 to 4.
    static constexpr std::array<int, 4> kMarkers = {85, 86, 112, 113};

    godfurnaceDialog();

    // 1 when stra > strb, -1 when stra < strb, else 0.
    static int sortOnID(int stra, int strb);

    void LoadokInit() override;
    // Switches to tab ntype (0 to 3) and asks for its system's data; another value changes only
    // m_nNowType and asks for the current system again.
    void changePanelData(int ntype);
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    // Whether an upgrade press counts now (the press gap).
    bool isBtnCanClick() { return m_pressGap.isBtnCanClick(); }
    // The help text ("uidescript", type) in panel 100, sized to it.
    void setdescription(int type);
    // The close button: asks for the main screen's marker, hides the item detail panel and
    // closes the window behind the cover.
    void onClose() override;
    void dispose() override;

    // ---- the level display ----
    // Redraws the display of a reply: the current and the next piece with their property lines,
    // the cost rows (a second one when Addp_need is above 0), the maximum-level state when
    // nextID is 0. The upgrade effect and its sound (with effect sounds on) mark a reply whose id
    // is the next id the previous level offered; the fragment list and the current piece are
    // redrawn only when another system or another level is shown.
    void setProp(int ydhs, int id, int nextID, int exp, int ALLexp, std::span<const int> hs, int ntype,
                 double Addp_need, double Addp_has);
    // Shows (b) or leaves the maximum-level state: panel 94, panel 19 centred, 18 and 20 hidden.
    void isMaxprop(bool b);
    // The property lines of a piece: each of the properties 1 to 22 the effect record grants
    // (its minimum or maximum at least 1) as "<font size='22'>" and its name, the ranges 1 to 5
    // as "min - max" with the strengthening and soul additions of the worn piece of the same
    // sub-type, the others as the value (÷ 100 with two decimals and "%" except 6 to 8 and 13).
    // Empty without an item, its base or its effect record.
    std::string setBaseitemProp(const StructDefines::stItem* st) const;

    // ---- the fragment list ----
    // Redraws the list for n steps done over the track hs: the steps done and up to six more,
    // the done ones marked, scrolled so that the last three done steps lead.
    void setylCount(int n, std::span<const int> hs);
    // Fills the list with the entries of arr up to index Allcount (ntype is not used); an entry
    // of 0 makes no row and takes no step number.
    void initDatapanel(int ntype, std::span<const int> arr, int Allcount);

    // ---- purchase and money ----
    // The purchase rows: the item, its layout ids and its purchase function (the variant digit
    // follows it directly).
    struct BuyRow {
        int item;
        int nameLabel;
        int itemPanel;
        int currencyPanel;
        int priceLabel;
        int button;
        const char* function;
    };
    static constexpr std::array<BuyRow, 5> kBuyRows = {{{53, 48, 47, 75, 76, 50, "goumai_sys,53"},
                                                        {54, 52, 55, 81, 77, 54, "goumai_sys,54"},
                                                        {55, 57, 60, 82, 78, 59, "goumai_sys,55"},
                                                        {56, 62, 65, 83, 79, 64, "goumai_sys,56"},
                                                        {57, 69, 68, 84, 80, 67, "goumai_sys,57"}}};
    static constexpr int kMoneyLabel = 91;
    static constexpr int kBindMoneyLabel = 43;
    static constexpr int kRechargeBtn = 39;
    // Styles the name and price labels of the rows.
    void initBuyLabels();
    // Fills the rows from the shop's catalogue (once per window) and binds the buy buttons.
    void showbuyItems();
    // Labels 91 and 43: the main player's money and bound money.
    void showmoney();
    // The purchase variant of row 1 to 5 (costtypestr1 ... costtypestr5).
    int& costtypeOf(size_t row);

    // ---- state ----
    int m_nSystemType = 1;
    int m_nNowType = 0;
    int _currID = 0;
    int _nextID = 0;
    int _curnty7p = -1;
    int MaxShownum = 5;
    bool m_bIsBuyShow = false;
    int costtypestr1 = 1;
    int costtypestr2 = 1;
    int costtypestr3 = 1;
    int costtypestr4 = 1;
    int costtypestr5 = 1;
    std::vector<int> m_cItemArr1;
    std::vector<int> m_cItemArr2;
    std::vector<int> m_cItemArr3;
    std::vector<int> m_cItemArr4;
    std::shared_ptr<item::itembox> m_cItem = std::make_shared<item::itembox>(-1);
    std::shared_ptr<item::itembox> m_cNextItem = std::make_shared<item::itembox>(-1);
    std::shared_ptr<component::K3Button> m_cUpBtn;
    std::shared_ptr<component::K3Button> m_cMoveBtn;
    std::shared_ptr<component::K3Panel> m_cBuyPanel;
    std::shared_ptr<component::K3ListBox> m_cTouchsheet;
    std::shared_ptr<component::K3Label> m_cNeedlabel;
    std::shared_ptr<component::K3Label> m_cNowlabel;
    std::shared_ptr<component::K3Label> m_cNextlabel;
    std::shared_ptr<component::K3Animation> m_cAnima;
    std::shared_ptr<component::K3Panel> m_cMaxpanel;
    PressGap m_pressGap;
    // The property texts the labels 72 and 73 show.
    std::string m_nowHtml;
    std::string m_nextHtml;
    // The item cells of the purchase rows, which go with the window.
    std::vector<std::shared_ptr<item::itembox>> m_buyCells;

private:
    // The track of a reply's case (1 to 4) and its equipment position.
    const std::vector<int>& trackOf(int system) const;
    void ask(const char* function, const std::string& args);
    // Shows a property text in its label, sized and centred, unless the label shows it already.
    static void showPropText(component::K3Label* label, const std::string& html, std::string& shown);
    std::shared_ptr<godfurnaceDialog> self();

    void __onUpData(rt::Event& e);
    void __onselect(rt::Event& e);
    void __onMove(rt::Event& e);
    void onCharge(rt::Event& e);
    void ontouchbuyitem(rt::Event& e);
    void onshowdescription(rt::Event& e);
    void onhidedescription(rt::Event& e);
    void onshowalert1(rt::Event& e);
    void onshowalert2(rt::Event& e);
};

}  // namespace ui::godfurnace
