/*
 * Runs the opening-celebration window: one charge page, and general reward pages that share the
 * same components. table() tells the frame which members open, answer and clear an act. A general
 * answer first updates the stored rewards and the row pool of its own act and draws only if that
 * act is selected, so rows of several acts can be held at once. Leaving a page takes the rows off
 * the sheet but keeps the pool; clearing an act or closing the window disposes them.
 */
#include "ui/active/YunCelebrationDialog.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/TimeText.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

const YunCelebrationDialog::Table& YunCelebrationDialog::table() {
    using C = YunCelebrationDialog;
    // Built on first use and shared by all windows of this class, so it holds member pointers and
    // no window's state.
    static const Table t = [] {
        Table t;
        t.listFn = LIST_FN;
        t.redFn = RED_FN;
        t.row = &mydb_gamecfg::mydb_yunCelebration_get;
        t.rows = &mydb_gamecfg::mydb_yunCelebration_map;
        t.disposeTabsOneByOne = true;
        t.describes = false;
        // Act 1 is the charge (its answer is the time left); every other act a general page,
        // whose answer number is the act's.
        t.timeAnswer = 1;
        t.put({1}, 1, &C::initCharge);
        t.openOther = &C::initGeneral;
        t.otherAnswers = &C::showGeneral;
        t.clears[1] = &C::clearCharge;
        t.clearOther = &C::removeUnusedGeneral;
        return t;
    }();
    return t;
}

// ---- building ----

void YunCelebrationDialog::LoadokInit() {
    YunActFrame::LoadokInit();
    if (const auto l = getLabel(kDesTitle)) {
        l->setHVAlign("topleft");
        l->setAutoSize("horizontal");
    }
    if (const auto l = getLabel(kDesText)) {
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->m_TextField()->format().setLeading(LINE_LEADING);
        l->setAutoSize("vertical");
        // Drawn above the panel that marks a long body.
        if (auto* parent = l->parent()) parent->addChild(l);
    }
    for (int id : {kChargeTime, kSpecialLabel})
        if (const auto l = getLabel(id)) {
            l->setHVAlign("topleft");
            l->setAutoSize("horizontal");
        }
}

// ---- the charge page ----

void YunCelebrationDialog::initCharge() {
    const auto cell = m_cCurCell;
    if (!cell) return;
    // The image marks the page as built: opening the act again only sends the request, and
    // clearCharge resets the image so that the next opening builds it anew.
    if (!m_chargeImage) {
        m_chargeImage = std::make_shared<starling::display::Image>();
        if (const auto p = getPanel(kChargePanel)) p->addChild(m_chargeImage);
        loadJpgOp(m_chargeImage, CHARGE_OP, "1");
        // The same listener again keeps its one registration.
        if (const auto b = getButton(kChargeBtn)) b->addActionListener(rt::fn(this, &YunCelebrationDialog::onChargeBtn));
    }
    send(cell->getLua(), route() + cell->getId());
}

std::string YunCelebrationDialog::formatTime(double t) {
    return starling::utils::TimeText::clock(starling::utils::TimeText::wholeSeconds(t));
}

void YunCelebrationDialog::onChargeBtn(rt::Event&) {
    try {
        // This window closes before the recharge dialog is opened. A standard exception from
        // either step ends in the alert below and does not leave the tap handler.
        control::getme()->ClosethisDialog(sharedAs<YunCelebrationDialog>());
        lua::LuaScript::script("opendialog`ChongZhiDialog");
    } catch (const std::exception& e) {
        rt::trace("[YunCelebrationDialog] recharge failed:", e.what());
        alertdialogmanager::setAlertDialog(nullptr, starling::utils::BdfManager::globalText("system", 213), "", {}, "",
                                           {}, 1, 0, "", true);
        control::getme()->setBGpanelVisible(false, 1);
    }
}

void YunCelebrationDialog::clearCharge() {
    removeCountDown();
    if (m_chargeImage) {
        m_chargeImage->removeFromParent(true);
        m_chargeImage = nullptr;
    }
}

// ---- the general pages ----

void YunCelebrationDialog::initGeneral() {
    const auto cell = m_cCurCell;
    if (!cell) return;
    // The 0 stands where a claim puts the reward key: act 6 opens with "6,0" after the route, and
    // onGeneralBtn sends "6,<key>".
    send(cell->getLua(), route() + cell->getId() + ",0");
}

void YunCelebrationDialog::showGeneral(const Parts& res) {
    const std::string key = starling::utils::ReplyFields::at(res, 0);
    // Only acts the client knows have a page; anything else would only pile up rows.
    const rt::Value act = mydb_gamecfg::mydb_yunCelebration_get(key);
    if (act.isNullish() || !act.isObject()) {
        rt::trace("[YunCelebrationDialog] answer for an unknown act dropped:", key);
        return;
    }
    const size_t b = getAwardBegin(res);
    // When b is not inside the answer, the stored rewards and description stay and the rows are
    // filled from them again.
    if (b < res.size()) setGeneralData(key, res, b);
    m_curOpenDay = starling::utils::ReplyFields::at(res, 1);
    // The order of these three steps matters: the pool is sized from the stored rewards, the rows
    // must be filled before their keys are known, and the states find their rows by those keys.
    initGeneralCells(key);
    setGCellsData(key);
    setGCellsState(key, res, b);
    // The page's components are shared by every general act: only the selected act draws.
    if (!m_cCurCell || m_cCurCell->getId() != key) return;
    showGeneralCells(key);
    showSpecial(res);
    showGeneralDes(key);
}

void YunCelebrationDialog::setGeneralData(const std::string& key, const Parts& res, size_t begin) {
    GeneralData& data = m_generalData[key];
    data.rewards.clear();
    // The description is the field just before the rewards: with begin = 7 it is field 6.
    data.des = begin >= 1 ? starling::utils::ReplyFields::at(res, begin - 1) : std::string();
    const size_t end = std::min(res.size(), begin + kMaxRows);
    if (res.size() > end)
        rt::trace("[YunCelebrationDialog] rewards past " + std::to_string(kMaxRows) + " of act " + key + " dropped:",
                  int(res.size() - end));
    // "a-lq-3-Gift-1001=5=1" becomes key "a", kind "lq", open day "3", name "Gift" and one item at
    // index 4, where the row's items begin.
    for (size_t i = begin; i < end; ++i) data.rewards.push_back(rt::split(res[i], "-"));
}

void YunCelebrationDialog::initGeneralCells(const std::string& key) {
    const auto data = m_generalData.find(key);
    if (data == m_generalData.end() || data->second.rewards.empty()) return;
    const size_t n = data->second.rewards.size();
    auto& rows = m_generalArrayCells[key];
    const auto tpl = getComponent(kRowTemplate);
    // The pool is fitted to the reward count and reuses what it has: 5 rows for 3 rewards lose the
    // last 2, and the first 3 keep their state, and their item cells too if their data is
    // unchanged.
    while (rows.size() < n) {
        auto row = std::make_shared<YunCbGeneralCell>(tpl);
        row->setOnTouched(rt::fn(this, &YunCelebrationDialog::onGeneralBtn));
        rows.push_back(std::move(row));
    }
    while (rows.size() > n) {
        rows.back()->removeFromParent(true);
        rows.back()->dispose();
        rows.pop_back();
    }
}

void YunCelebrationDialog::setGCellsData(const std::string& key) {
    const auto data = m_generalData.find(key);
    const auto rows = m_generalArrayCells.find(key);
    if (data == m_generalData.end() || rows == m_generalArrayCells.end()) return;
    auto& byKey = m_generalHashCells[key];
    // Rebuilt from nothing, so a key of an earlier answer finds no row. If two rewards share a
    // key, the later row holds it.
    byKey.clear();
    const auto& rewards = data->second.rewards;
    for (size_t i = 0; i < rewards.size() && i < rows->second.size(); ++i) {
        const auto& row = rows->second[i];
        row->setInfo(static_cast<int>(i + 1), rewards[i]);
        byKey[row->getKey()] = row;
    }
}

void YunCelebrationDialog::setGCellsState(const std::string& key, const Parts& res, size_t begin) {
    const auto byKey = m_generalHashCells.find(key);
    if (byKey == m_generalHashCells.end()) return;
    // Fields 3 on, up to the description before the rewards, are "<reward key>=<state>".
    const size_t end = begin < res.size() ? (begin >= 1 ? begin - 1 : 0) : res.size();
    // With rewards from field 7 the description is field 6 and the states are fields 3 to 5;
    // without rewards they run to the end of the answer. A row that no field names keeps its last
    // state.
    for (size_t i = 3; i < end; ++i) {
        const auto kv = rt::split(res[i], "=");
        if (kv.size() < 2) continue;
        const auto row = byKey->second.find(kv[0]);
        if (row == byKey->second.end()) continue;
        if (const auto r = row->second.lock()) r->setState(rt::parseIntLenient(kv[1], 10));
    }
}

void YunCelebrationDialog::showGeneralCells(const std::string& key) {
    const auto sheet = getTouchSheet(kRewardSheet);
    const auto rows = m_generalArrayCells.find(key);
    if (!sheet || rows == m_generalArrayCells.end()) return;
    const auto& contents = sheet->getContents();
    const int y = static_cast<int>(contents->y());
    // The rows only leave the sheet here; the pool still owns them and they are added again below.
    // The scroll position was read before this, to be put back afterwards.
    sheet->Clear(false);
    const auto& list = rows->second;
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->setX(0);
        list[i]->setY(TOP_MARGIN + double(i) * (CELL_HEIGHT + GAP_VERTICAL));
        sheet->addChild(list[i]);
    }
    const double n = double(list.size());
    const double contentHeight = n * CELL_HEIGHT + TOP_MARGIN + (n - 1) * GAP_VERTICAL;
    const int limit = static_cast<int>(sheet->height() - contentHeight);
    // With a sheet 300 high and content 500 high the limit is -200: a kept -250 becomes -200,
    // while -120 stays. Content shorter than the sheet gives a positive limit, which counts as 0.
    contents->setY(std::max(y, std::min(limit, 0)));
    showNext(key, list);
}

void YunCelebrationDialog::showNext(const std::string& key, const std::vector<std::shared_ptr<YunCbGeneralCell>>& rows) {
    const auto sheet = getTouchSheet(kRewardSheet);
    if (!sheet) return;
    // Act "6" looks for the row of the current open day, any other act for the next claimable row.
    // Both searches give a 1-based place, or -1 for none.
    const int r = key == "6" ? getNextTimeLimit(rows) : getNextAwardIndex(rows);
    const double n = double(rows.size());
    const double contentHeight = n * CELL_HEIGHT + TOP_MARGIN + (n - 1) * GAP_VERTICAL;
    const int limit = static_cast<int>(sheet->height() - contentHeight);
    // With no row to go to, or when the content is shorter than the sheet, the position set by
    // showGeneralCells stays.
    if (r == -1 || limit > 0) return;
    // Place 1 gives 0 and place 3 two row steps up. Near the end of the list the limit wins, so
    // the last row rests on the sheet's lower edge.
    const int target = std::max(limit, -(r - 1) * (CELL_HEIGHT + GAP_VERTICAL));
    const auto& contents = sheet->getContents();
    // A remembered claim means the player is already on this page, so the list glides on;
    // otherwise it jumps.
    if (!m_cCurGetCell.expired())
        contents->moveto(static_cast<int>(contents->x()), target, kScrollMs);
    else
        contents->setY(target);
}

int YunCelebrationDialog::getNextAwardIndex(const std::vector<std::shared_ptr<YunCbGeneralCell>>& rows) const {
    const auto pressed = m_cCurGetCell.lock();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->getState() != YunCbGeneralCell::STATE_CAN) continue;
        // After a tap on row 2, rows 1 and 2 are passed over even if row 1 is still claimable, so
        // the search only goes onward.
        if (pressed && rows[i]->getIndex() <= pressed->getIndex()) continue;
        return static_cast<int>(i + 1);
    }
    return -1;
}

int YunCelebrationDialog::getNextTimeLimit(const std::vector<std::shared_ptr<YunCbGeneralCell>>& rows) const {
    // The days are compared as text, so "3" and "03" differ. The row's day comes from its reward,
    // the current one from field 1 of the latest accepted answer.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->getOpenDay() == m_curOpenDay) return static_cast<int>(i + 1);
    return -1;
}

void YunCelebrationDialog::showSpecial(const Parts& res) {
    // Decided by the answer's first field, the act's key: only 4 shows the panel, with field 2 of
    // the answer in its text.
    const bool special = starling::utils::ReplyFields::read(starling::utils::ReplyFields::at(res, 0), starling::utils::ReplyFields::Rule::Leading) == 4;
    show(kSpecialPanel, special);
    if (!special) return;
    if (const auto l = getLabel(kSpecialLabel))
        l->setText(starling::utils::ReplyFields::at(res, 2) + starling::utils::BdfManager::globalText("system", 22));
}

void YunCelebrationDialog::showGeneralDes(const std::string& key) {
    const auto data = m_generalData.find(key);
    if (data == m_generalData.end()) return;
    // "Gifts&Log in daily" gives the title "Gifts" and the body "Log in daily"; text after a
    // second "&" is not shown.
    const auto parts = rt::split(data->second.des, "&");
    if (const auto l = getLabel(kDesTitle)) l->setText(starling::utils::ReplyFields::at(parts, 0));
    const auto body = getLabel(kDesText);
    if (body) body->setText(starling::utils::ReplyFields::at(parts, 1));
    // Measured after the new body is set, since its height depends on how that text wraps.
    show(kDesMore, body && body->gettextBounds().height > kDesMoreHeight);
}

void YunCelebrationDialog::onGeneralBtn(const std::shared_ptr<YunCbGeneralCell>& row) {
    if (!row || !m_cCurCell || isDisposed()) return;
    // Only a row of the selected act claims: another act's key would go to this act's function.
    const auto rows = m_generalArrayCells.find(m_cCurCell->getId());
    if (rows == m_generalArrayCells.end() || std::find(rows->second.begin(), rows->second.end(), row) == rows->second.end())
        return;
    // Remembered so that the redraw after the answer continues from this row. The reference is
    // weak, so it expires once the pool drops the row.
    m_cCurGetCell = row;
    send(m_cCurCell->getLua(), route() + m_cCurCell->getId() + "," + row->getKey());
    // Sent after the claim, as the claim may change which red dots are due.
    send(RED_FN, route() + "99");
}

void YunCelebrationDialog::removeUnusedGeneral(const std::string& key) {
    if (m_generalArrayCells.empty()) return;
    // The stored rewards in m_generalData are not touched, so a later answer with states alone can
    // build the rows again.
    clearGeneralCells(key);
    m_generalHashCells.erase(key);
}

void YunCelebrationDialog::clearGeneralCells(const std::string& key) {
    const auto rows = m_generalArrayCells.find(key);
    if (rows == m_generalArrayCells.end()) return;
    for (const auto& r : rows->second) {
        r->removeFromParent(true);
        r->dispose();
    }
    // Must stay the last step: clearGeneral passes the map entry's own key by reference, and that
    // string is gone after the erase.
    m_generalArrayCells.erase(rows);
}

void YunCelebrationDialog::clearGeneral() {
    m_generalHashCells.clear();
    while (!m_generalArrayCells.empty()) clearGeneralCells(m_generalArrayCells.begin()->first);
    m_cCurGetCell.reset();
}

// ---- closing ----

// The reward view is shared by the general acts: the last act's rows leave it (kept in their
// pool) until the new act's answer draws its own.
void YunCelebrationDialog::leavePage() {
    // Without this the next act's first draw would glide and skip the rows up to the old row's
    // place.
    m_cCurGetCell.reset();
    if (const auto sheet = getTouchSheet(kRewardSheet)) sheet->Clear(false);
}

// The pages' state in the order it goes: the charge, the general pages.
void YunCelebrationDialog::clearPages() {
    clearCharge();
    clearGeneral();
}

}  // namespace ui::active
