// The open-server window's fund, finance and wheel pages.
#include <algorithm>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/LabelFit.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/display/Image.h"
#include "starling/text/HtmlText.h"
#include "starling/text/TextField.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "starling/utils/Markup.h"
#include "ui/active/YunAwardCells.h"
#include "ui/active/YunOpenFinanceCell.h"
#include "ui/active/YunTurnPage.h"
#include "ui/active/YunWonderfulDailog.h"
#include "ui/active/yunOpenserDialog.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

using starling::utils::Markup;

namespace {

std::string text(std::string_view section, int id) { return starling::utils::BdfManager::globalText(section, id); }

// Copies field i, or gives an empty string past the end, so a short reply reads as blank fields
// instead of running off the vector. The parsing on the fund and finance pages leans on this in
// place of its own length checks.
std::string field(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

// "<before>=<after>" of a stored entry.
std::string before(const std::string& entry) { return field(rt::split(entry, "="), 0); }
// An entry without "=" has no second part and gives an empty string.
std::string after(const std::string& entry) { return field(rt::split(entry, "="), 1); }

// Only the template from the text table goes through Markup::trusted. The amount comes from the
// reply and is passed as an argument, so it must not be joined to the template beforehand.
std::string amountText(const std::string& amount) {
    return Markup::format(Markup::trusted(text("openSer", 8)), {amount}).str();
}

}  // namespace

// ---- fund ----

const std::map<std::string, yunOpenserDialog::FundRow>& yunOpenserDialog::FUND_TBL() {
    // Keyed by level, "1" to "5". The last number of a row is the level's index in m_fundData and
    // must stay one above the key, because showFund turns index i into level i - 1.
    static const std::map<std::string, FundRow> t = {
        {"1", {253, 3, 2}}, {"2", {254, 4, 3}}, {"3", {255, 5, 4}}, {"4", {256, 6, 5}}, {"5", {257, 8, 6}}};
    return t;
}

// m_fundOp doubles as the "already built" mark: while it is set, a second call returns before any
// button or panel gets its listener twice.
void yunOpenserDialog::initFund() {
    if (m_fundOp) return;
    m_fundOp = std::make_shared<starling::display::Image>();
    // Index 0 puts the picture behind whatever else the panel holds.
    if (auto p = getPanel(kFundPicPanel)) p->addChildAt(m_fundOp, 0);
    loadJpgOp(m_fundOp, "yun_active_op18", "10", "assets/icon/picture/");
    if (auto l = getLabel(250)) l->setHtmlText(text("openSer", 4));
    if (auto l = getLabel(262)) {
        l->setHVAlign("left");
        l->setAutoSize("horizontal");
        l->setHtmlText(text("openSer", 5));
        component::fitToText(*l);
        // Centred over the recharge button, less 3. This has to follow fitToText, since it needs
        // the label's final width: a button at 100 that is 120 wide and a label 80 wide give 100 +
        // 20 - 3 = 117.
        if (auto b = getButton(kFundRechargeBtn)) l->setX(b->x() + (b->width() - l->width()) * 0.5 - 3);
    }
    if (auto l = getLabel(267)) {
        l->setHVAlign("left");
        l->setHtmlText(text("openSer", 6));
    }
    if (auto l = getLabel(268)) {
        l->setHVAlign("center");
        l->setAutoSize("bothDirections");
        l->setHtmlText(text("openSer", 7));
        component::fitToText(*l);
    }
    if (auto b = getButton(kFundRechargeBtn)) b->addActionListener(rt::fn(this, &yunOpenserDialog::onCharge));
    if (auto b = getButton(kFundBuyBtn)) b->addActionListener(rt::fn(this, &yunOpenserDialog::onFundBuy));
    if (auto b = getButton(kFundGetBtn)) b->addActionListener(rt::fn(this, &yunOpenserDialog::onFundGet));
    for (const auto& [key, row] : FUND_TBL())
        if (auto p = getPanel(row.panel)) {
            p->addEventListener("triggered", rt::fn(this, &yunOpenserDialog::onFundLevel));
            // The level travels on the panel itself as an integer, and onFundLevel reads it back
            // to know which panel was tapped.
            p->setExtendData(rt::Value(rt::parseIntLenient(key)));
        }
}

void yunOpenserDialog::setFundData(const std::vector<std::string>& res) {
    // Drops the first two fields, so m_fundData[k] is res[k + 2]. The min keeps the start within a
    // reply of fewer than two fields, which leaves the store empty.
    m_fundData.assign(res.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(2, res.size())), res.end());
}

// Reads res[2] as the eligibility, res[3] as "flag=amount" and the fields from res[4] on as one
// "state=amount" entry per level. The store must be filled before setFundSelected runs, which
// takes the level's entry from it.
void yunOpenserDialog::showFund(const std::vector<std::string>& res) {
    showCountDown(res);
    setFundData(res);
    const int eligible = rt::parseIntLenient(field(m_fundData, 0));
    const std::string flag = before(field(m_fundData, 1));
    const bool bought = eligible == 1 && flag != "0";
    if (auto p = getPanel(kFundBefore)) p->setVisible(!bought);
    if (auto p = getPanel(kFundAfter)) p->setVisible(bought);
    // Eligibility 0 offers the recharge button, and 1 with flag "0" the buy button. Once bought,
    // neither shows and the kFundAfter panel replaces kFundBefore.
    if (auto b = getButton(kFundRechargeBtn)) b->setVisible(eligible == 0);
    if (auto b = getButton(kFundBuyBtn)) b->setVisible(eligible == 1 && flag == "0");
    if (auto l = getLabel(kFundAmount)) l->setHtmlText(amountText(after(field(res, 3))));
    int sel = -1;
    // There is no break, so the last entry whose state is not "1" wins. States 2, 0, 1, 1, 1 at
    // indexes 2 to 6 select index 3, which is level 2.
    for (size_t i = 2; i < m_fundData.size(); ++i)
        if (before(m_fundData[i]) != "1") sel = int(i) - 1;
    if (sel == -1 && bought) sel = 1;
    // With nothing to select, this flag also makes setFundSelected ignore later taps on the
    // levels, until another reply sets it.
    m_bFundCanSel = sel != -1;
    setFundSelected(sel);
}

// Shared by showFund and by taps on the level panels. A level without a table row or a panel
// leaves the current selection as it is.
void yunOpenserDialog::setFundSelected(int index) {
    if (!m_bFundCanSel) return;
    const auto row = FUND_TBL().find(std::to_string(index));
    if (row == FUND_TBL().end()) return;
    const auto panel = getPanel(row->second.panel);
    if (!panel) return;
    if (auto marker = getPanel(kFundMarker)) {
        marker->setVisible(true);
        marker->setX(panel->x() + (panel->width() - marker->width()) * 0.5);
    }
    if (auto p = getPanel(kFundYield)) p->setBgImage("yunOpen_yieldRate" + std::to_string(index), "1", false);
    if (auto p = getPanel(kFundSycee)) p->setBgImage("yunOpen_sycee" + std::to_string(index), "1", false);
    // Stored before the length check below, so the key may lie past the end of m_fundData;
    // onFundGet therefore tests the range again.
    m_iFundBuyKey = row->second.buyKey;
    if (size_t(m_iFundBuyKey) >= m_fundData.size()) return;
    const std::vector<std::string> entry = rt::split(m_fundData[size_t(m_iFundBuyKey)], "=");
    if (auto l = getLabel(kFundLevelAmount)) l->setHtmlText(amountText(field(entry, 1)));
    if (auto b = getButton(kFundGetBtn)) {
        const int state = rt::parseIntLenient(field(entry, 0));
        // Only state 0 enables the claim button. State 2 has a caption of its own, while state 1
        // shares the caption of state 0 but stays disabled.
        YunAwardCells::showButton(b, state == 0, "yunOpen_btn", "yunOpen_btnGray");
        b->setText(text("btnText", state == 2 ? 11 : 10));
    }
}

void yunOpenserDialog::onFundLevel(rt::Event& e) {
    const auto panel = e.currentTargetAs<component::K3Component>();
    if (!panel) return;
    const rt::Value& level = panel->getExtendData();
    if (level.isNullish()) return;
    setFundSelected(level.toInt());
}

void yunOpenserDialog::onFundBuy(rt::Event&) {
    if (m_fundData.size() < 2) return;
    // Checks the stored reply once more, so a tap sends nothing when the eligibility is 0 or the
    // flag is no longer "0".
    if (rt::parseIntLenient(m_fundData[0]) == 0 || before(m_fundData[1]) != "0") return;
    send("chaobajijin_sys", "yunOpenserDialog`11,1");
}

void yunOpenserDialog::onFundGet(rt::Event&) {
    if (m_iFundBuyKey < 0 || size_t(m_iFundBuyKey) >= m_fundData.size()) return;
    if (before(m_fundData[size_t(m_iFundBuyKey)]) != "0") return;
    // The number sent is the entry's index in m_fundData, 2 to 6 for the table's levels; index 1
    // is the purchase flag, and onFundBuy sends 1.
    send("chaobajijin_sys", "yunOpenserDialog`11," + std::to_string(m_iFundBuyKey));
}

void yunOpenserDialog::clearFund() {
    if (!m_fundOp) return;
    m_fundOp->dispose();
    // Clearing the pointer also lifts the guard in initFund, so the next call builds the picture
    // anew.
    m_fundOp = nullptr;
}

// ---- finance ----

void yunOpenserDialog::initFinance() {
    if (auto b = getButton(kFinanceBuyBtn)) b->addActionListener(rt::fn(this, &yunOpenserDialog::onBuyFinance));
    initNativeLabels({324, kFinanceValue, 327});
}

// Field 1 is the value shown, field 2 the state of the buy button, and each field from 3 on
// describes one row of the list.
void yunOpenserDialog::showFinance(const std::vector<std::string>& res) {
    if (auto l = getLabel(kFinanceValue))
        l->setHtmlText(Markup::format(Markup::trusted(text("openSer", 34)), {field(res, 1)}));
    if (auto b = getButton(kFinanceBuyBtn)) {
        const std::string state = field(res, 2);
        // The state is compared as text, so a reply without field 2 gives an empty string and
        // leaves the button disabled.
        YunAwardCells::showButton(b, state == "0", "yunOpen_btn", "yunOpen_btnGray");
        b->setText(text("btnText", state == "2" ? 3 : 20));
    }
    showFinanceCells(res);
}

// The count is how many rows to add to those already there, not the total wanted.
void yunOpenserDialog::initFinanceCells(int count) {
    const auto list = getListBox(kFinanceList);
    if (!list) return;
    for (int i = 0; i < count; ++i)
        if (auto row = list->Addcom()) row->setX(0);
}

void yunOpenserDialog::showFinanceCells(const std::vector<std::string>& res) {
    const auto list = getListBox(kFinanceList);
    if (!list) return;
    // Rows are made once per window; a longer reply adds the rows it lacks.
    const int wanted = int(std::min(res.size() > 3 ? res.size() - 3 : 0, kRowCap));
    // A reply of 8 fields wants 5 rows; with 3 in the list, 2 are added. Rows are not taken away
    // when a later reply is shorter.
    if (list->comCount() < wanted) initFinanceCells(wanted - list->comCount());
    const auto& rows = list->getAllChild();
    // Field 3 fills row 0 and is numbered 1, field 4 fills row 1 and is numbered 2. The second
    // condition stops at the last row when the cap left fewer rows than fields.
    for (size_t i = 3; i < res.size() && i - 3 < rows.size(); ++i)
        if (auto cell = std::dynamic_pointer_cast<YunOpenFinanceCell>(rows[i - 3])) cell->setInfo(res[i], int(i) - 2);
    showFinacneCan();
}

// Scrolls to the first row in STATE_CAN and leaves the list where it is when there is none. It
// must run after setInfo has given the cells their new states.
void yunOpenserDialog::showFinacneCan() {
    const auto list = getListBox(kFinanceList);
    if (!list) return;
    const auto& rows = list->getAllChild();
    for (size_t i = 0; i < rows.size(); ++i)
        if (auto cell = std::dynamic_pointer_cast<YunOpenFinanceCell>(rows[i]);
            cell && cell->getState() == YunOpenFinanceCell::STATE_CAN) {
            // The row number passed to scrollTo counts from 1.
            scrollTo(list, int(i) + 1, true);
            return;
        }
}

void yunOpenserDialog::onBuyFinance(rt::Event&) { send("chaozhilicai_sys", "yunOpenserDialog`14,-1"); }

// ---- wheel ----

void yunOpenserDialog::scrollToListBoxEnd(const std::shared_ptr<component::K3ListBox>& list) {
    // The qualified name reaches the frame's version; a plain call would find this function again
    // and recurse without end.
    YunActFrame<YunWonderfulDailog>::scrollToListBoxEnd(list);
}

void yunOpenserDialog::initTurntable() {
    // The wheel page is made on the first call and kept, while its own initTurntable runs each
    // time. It works on this dialog, which it is handed here.
    if (!m_turnPage) m_turnPage = std::make_shared<YunTurnPage<yunOpenserDialog>>(*this, YunTurnRow::openSer());
    m_turnPage->initTurntable();
}

void yunOpenserDialog::showTurntable(const std::vector<std::string>& res) {
    // Before initTurntable has made the page, a reply is dropped here; setTurnRes and
    // clearTurntable likewise do nothing.
    if (m_turnPage) m_turnPage->showTurntable(res);
}

void yunOpenserDialog::setTurnRes(const std::vector<std::string>& res) {
    if (m_turnPage) m_turnPage->setTurnRes(res);
}

void yunOpenserDialog::clearTurntable() {
    if (m_turnPage) m_turnPage->clearTurntable();
}

}  // namespace ui::active
