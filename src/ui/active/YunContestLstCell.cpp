/*
 * Shared behaviour of the contest rows: setInfo parses the status and awards texts into _data,
 * lets the kind draw its own part through showRow and showStatus, and then rebuilds the award
 * cells. The refresh event of the window's list leads back into setInfo, so first fill and update
 * take the same path. Two keys are in play: index is the row key given by the caller, used for
 * matching events and for the handler, while _data.index comes from the awards text and is what
 * the claim sends.
 */
#include "ui/active/YunContestLstCell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/active/YunAwardCells.h"
#include "ui/active/yunOpenserDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/godfurnace/godfurnaceDialog.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

using component::K3Button;
using component::K3Label;

YunContestLstCell::YunContestLstCell(const std::shared_ptr<component::K3Component>& tmp, const Ids& ids)
    : ids_(ids) {
    clone(tmp);
    m_suregetBtn = getButton(ids.claimBtn);
    // An id of 0 means the kind has no such part; the pointer then stays null, and the later code
    // tests for that.
    if (ids.goBtn) m_openuiBtn = getButton(ids.goBtn);
    if (ids.awards) statuspic1 = getPanel(ids.awards);
    for (const auto& b : {m_suregetBtn, m_openuiBtn}) {
        if (!b) continue;
        b->setForcedSize();
    }
    if (m_suregetBtn) m_suregetBtn->addActionListener(rt::fn(this, &YunContestLstCell::onClick));
    if (m_openuiBtn) m_openuiBtn->addActionListener(rt::fn(this, &YunContestLstCell::onopuiClick));
    // The subscription is made only here, so a row built while no window is open gets no refresh
    // events.
    if (auto d = yunOpenserDialog::instance())
        if (auto list = d->getListBox(kContestList))
            list->addEventListener(YUNUIEVENTFRESHEVENT_UPDATE, rt::fn(this, &YunContestLstCell::updateinfo));
}

void YunContestLstCell::setInfo(const std::string& status, const std::string& datas, const std::string& _index) {
    index = _index;
    const std::vector<std::string> parts = rt::split(datas, "-");
    // Starting from a fresh RowData keeps a count from an earlier fill from surviving into this
    // one.
    _data = RowData{};
    _data.index = parts.empty() ? std::string() : parts[0];
    // Only kind 1 has a count in its status: "2=40" gives status 2 and count "40", while the other
    // kinds parse the whole text as the status.
    if (ids_.kind == 1) {
        const std::vector<std::string> s = rt::split(status, "=");
        _data.status = rt::parseIntLenient(s[0]);
        _data.count = s.size() > 1 ? s[1] : std::string();
    } else {
        _data.status = rt::parseIntLenient(status);
    }
    const int rowIndex = rt::parseIntLenient(_data.index);
    // _data is complete by now, so an override of showRow or showStatus can read it.
    showRow(rowIndex);
    showStatus(_data.status);

    clearItems();
    // Entry 0 is the row index, so the items start at 1: "3-a-b" is row 3 with awards a and b.
    YunAwardCells::fill(awardPanel(), parts, 1, kAwardPitch, 1, m_items);
}

void YunContestLstCell::showStatus(int status) {
    // cb, bs and hz: claimable shows the claim button, claimed the mark, anything else the go button.
    if (m_suregetBtn) m_suregetBtn->setVisible(status == 0);
    if (m_openuiBtn) m_openuiBtn->setVisible(status != 0 && status != 1);
    if (statuspic) statuspic->setVisible(status == 1);
}

void YunContestLstCell::showOwnItem(int rowIndex, int type, const std::vector<int>& ids) {
    // The cell is made once and reused, so type matters only on the first call.
    if (!m_ibo) {
        m_ibo = std::make_shared<item::itembox>(type);
        m_ibo->isShowOpera = false;
        if (auto holder = getPanel(ids_.itemHolder)) holder->addChild(m_ibo);
    }
    auto name = getLabel(ids_.itemName);
    // A row index without an item shows an empty cell and no name.
    if (rowIndex < 1 || size_t(rowIndex) >= ids.size()) {
        m_ibo->setitem(nullptr);
        if (name) name->setText("");
        return;
    }
    m_ibo->setItemIdandCount(ids[size_t(rowIndex)], 1, 0, 0, 0);
    const auto& st = m_ibo->getStitem();
    if (name) name->setText(st && st->ItemBase ? st->ItemBase->name : std::string());
}

void YunContestLstCell::updateinfo(rt::Event& e) {
    const rt::Value& d = e.data;
    if (!d.isObject() || !d.hasOwnProperty("p3")) return;
    if (d.get("p3").toString() != index) return;
    // Passing index makes the assignment inside setInfo a self-assignment, which leaves the string
    // as it is.
    setInfo(d.get("p1").toString(), d.get("p2").toString(), index);
}

void YunContestLstCell::onClick(rt::Event&) {
    // The handler runs before the request goes out and gets the row key, not the row index the
    // server is sent.
    if (m_fGetBtnHanler) m_fGetBtnHanler(index);
    lua::LuaScript::sendLuaPack("jingjihuodong_sys",
                                "yunOpenserDialog`" + std::to_string(ids_.claimReply) + "," +
                                    std::to_string(ids_.kind) + "," + _data.index,
                                1, false, false);
}

void YunContestLstCell::onopuiClick(rt::Event&) {}

// Raises the cover before running open, inside the try, so an exception from open is logged, shown
// as an alert and followed by taking the cover away. On success the cover stays up.
void YunContestLstCell::guardedOpen(const std::function<void()>& open) {
    try {
        control::getme()->setBGpanelVisible(true, 1);
        open();
    } catch (const std::exception& e) {
        rt::trace("yun contest row: the window did not open:", e.what());
        alertdialogmanager::setAlertDialog(nullptr, starling::utils::BdfManager::globalText("system", 213), "", {}, "",
                                           {}, 1, 0, "", true);
        control::getme()->setBGpanelVisible(false, 1);
    }
}

void YunContestLstCell::openFurnace() {
    guardedOpen([] { godfurnace::godfurnaceDialog::getme()->setVisible(true); });
}

void YunContestLstCell::initMarks(int mark, int name) {
    const auto& glow = starling::utils::K3Filter::nameNativeFilterArr();
    if (auto l = getLabel(mark)) {
        statuspic = l;
        // Hidden until showStatus decides, so an unfilled row doesn't look claimed.
        l->setVisible(false);
        l->setNativeFilter(glow);
    }
    if (auto l = name ? getLabel(name) : nullptr) {
        l->setNativeFilter(glow);
        l->setHVAlign("left");
    }
}

void YunContestLstCell::setbtnrecid(int rid, int rid2) {
    if (m_suregetBtn) m_suregetBtn->setRecordID(rid);
    if (m_openuiBtn) m_openuiBtn->setRecordID(rid2);
}

void YunContestLstCell::clearItems() {
    for (const auto& c : m_items) c->dispose();
    m_items.clear();
    if (const auto& panel = awardPanel()) panel->removeChildren(0, -1, true);
}

void YunContestLstCell::dispose() {
    clearItems();
    // The row's own item is not in m_items, so clearItems doesn't reach it and it is disposed
    // separately.
    if (m_ibo) {
        m_ibo->dispose();
        if (auto holder = getPanel(ids_.itemHolder)) holder->removeChildren(0, -1, true);
    }
    K3Panel::dispose();
}

}  // namespace ui::active
