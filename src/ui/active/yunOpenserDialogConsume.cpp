// The open-server window's consume snatch (activity 8, reply 9) and consume rank (activity 9,
// reply 10) pages.
#include <algorithm>
#include <cmath>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/active/YunConsumeSnatchCell.h"
#include "ui/active/yunOpenserDialog.h"
#include "ui/item/itembox.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::active {

using component::K3Button;
using starling::utils::BdfManager;

namespace {

// Drives two pages that spend-based replies fill: a prize list by period and a three-place rank
// view. A snatch reply stores its awards under the period on screen, then makes and fills rows,
// sets their states, restarts the count-down and last of all may move to another period, which
// sends the next request. The rank page hands its reply to the rank view helpers shared with the
// level-rank pages and passes them its own table. Award data lives in static stores, so pages
// rebuilt later can draw from it.
std::string openSerText(int id) { return BdfManager::globalText("openSer", id); }

// The fallback is a static string, so the returned reference stays valid for short replies;
// otherwise it lives as long as res.
const std::string& fieldAt(const std::vector<std::string>& res, size_t i) {
    static const std::string none;
    return i < res.size() ? res[i] : none;
}

}  // namespace

// Keys are decimal text because snatchTab looks them up with std::to_string and initSnatchTabs
// turns them back with std::stoi.
const std::map<std::string, int>& yunOpenserDialog::SNATCH_TBL() {
    static const std::map<std::string, int> t = {{"1", 194}, {"2", 196}, {"3", 197}};
    return t;
}

// The background column is 0 because backgrounds are drawn from LEVEL_RANK_TBL alone. Place "1"
// uses award panel 222, winner label 225, claim button 228 and got label 370.
const yunOpenserDialog::RankTable& yunOpenserDialog::RANK_TBL() {
    static const RankTable t = {
        {"1", {0, 222, 225, 228, 370}},
        {"2", {0, 223, 226, 229, 371}},
        {"3", {0, 224, 227, 240, 372}},
    };
    return t;
}

// Null for a period outside the table, such as the initial -1, so callers test the result.
std::shared_ptr<K3Button> yunOpenserDialog::snatchTab(int period) const {
    const auto it = SNATCH_TBL().find(std::to_string(period));
    return it == SNATCH_TBL().end() ? nullptr : getButton(it->second);
}

// ---- consume snatch ----

void yunOpenserDialog::initConsumeSnatch() {
    showSnatchCountDown();
    for (int id : {kSnatchTime, kSnatchOver})
        if (auto l = getLabel(id)) {
            l->setHVAlign("left");
            l->setAutoSize("horizontal");
        }
    if (auto l = getLabel(kSnatchOver)) l->setHtmlText(openSerText(0));
    initSnatchTabs();
    initNativeLabels({212, 213, 214, 353, 220, 219, 221});
}

void yunOpenserDialog::initSnatchTabs() {
    for (const auto& [key, id] : SNATCH_TBL()) {
        const auto b = getButton(id);
        if (!b) continue;
        // The listener is added once per window; the settings below can be repeated, a second
        // listener would handle one tap twice.
        if (!m_bSnatchTabsInit) b->addActionListener(rt::fn(this, &yunOpenserDialog::onConsumeSnatchTab));
        b->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
        b->setTextFieldXY(0, 2);
        b->readjustSize(true);
        b->setExtendData(rt::Value(std::stoi(key)));
    }
    m_bSnatchTabsInit = true;
    // Every opening starts on period 1 and asks for it, whichever period was shown before.
    if (auto shown = snatchTab(m_snatchPeriod)) shown->setSelected(false);
    // Without this reset setSnatchPeriod(1) would return early when period 1 was the last one
    // shown, and no request would go out.
    m_snatchPeriod = -1;
    setSnatchPeriod(1);
}

void yunOpenserDialog::onConsumeSnatchTab(rt::Event& e) {
    const auto tab = e.targetAs<K3Button>();
    if (!tab) return;
    setSnatchPeriod(tab->getExtendData().toInt());
    // Keeps the next reply from moving the page: after a tap on period 1 while 2 is running, the
    // reply's 2 differs from 1 but the page stays.
    m_bIsOnSnatchTab = true;
}

void yunOpenserDialog::setSnatchPeriod(int period) {
    const auto tab = snatchTab(period);
    if (period > m_maxPeriod) {
        // The refused period was never stored, so the selection mark goes back to the period still
        // on screen.
        if (auto shown = snatchTab(m_snatchPeriod)) shown->setSelected(true);
        tipmsg::setServerGlobalStringMsg(openSerText(3), 6);
        return;
    }
    // A period without a tab (0 or below) is none the page can show.
    if (!tab) return;
    tab->setSelected(true);
    if (period == m_snatchPeriod) return;
    // Must run before m_snatchPeriod changes, since the old number is what finds the tab to
    // deselect.
    if (auto shown = snatchTab(m_snatchPeriod)) shown->setSelected(false);
    m_snatchPeriod = period;
    send("xiaofeipazmo_sys", "yunOpenserDialog`9," + std::to_string(period) + ",0");
}

void yunOpenserDialog::showConsumeSnatch(const std::vector<std::string>& res) {
    const int running = rt::parseIntLenient(fieldAt(res, 2));
    // Set before the setSnatchPeriod call below, which would otherwise refuse a period that has
    // just begun: with the limit still 1, a running period of 2 would be turned away.
    m_maxPeriod = running >= 4 ? MAX_PERIOD : running;
    const int begin = getAwardBegin(res);
    if (size_t(begin) < res.size()) setSnatchData(res, begin);
    showSnatchCells();
    // Field 5 belongs to row 0. With awards starting at field 8, fields 5 to 7 go to rows 0 to 2.
    // Rows must exist by now, so this follows showSnatchCells.
    for (int i = 5; i < begin; ++i)
        if (size_t(i - 5) < m_snatchCells.size()) m_snatchCells[size_t(i - 5)]->setState(res[size_t(i)]);
    if (auto l = getLabel(kSnatchValue1)) l->setText(fieldAt(res, 3) == "0" ? openSerText(1) : fieldAt(res, 3));
    if (auto l = getLabel(kSnatchValue2)) l->setText(fieldAt(res, 4));
    m_nSnatchRTime = rt::stringToNumber(fieldAt(res, 1));
    if (std::isnan(m_nSnatchRTime)) m_nSnatchRTime = 0;
    showSnatchCountDown();
    // Comes last because it changes m_snatchPeriod, under which this reply's awards were stored
    // and drawn.
    if (running != m_snatchPeriod && !m_bIsOnSnatchTab) setSnatchPeriod(running);
    m_bIsOnSnatchTab = false;
}

void yunOpenserDialog::setSnatchData(const std::vector<std::string>& res, int begin) {
    std::vector<std::string>& store = m_snatchData[m_snatchPeriod];
    store.clear();
    // With begin 8 and 80 fields, end is 72 and the last 8 are dropped.
    const size_t end = std::min(res.size(), size_t(begin) + kSnatchRows);
    if (res.size() > end) rt::trace("yunOpenserDialog: snatch entries past", kSnatchRows, "dropped:", res.size() - end);
    for (size_t i = size_t(std::max(begin, 0)); i < end; ++i) store.push_back(res[i]);
}

void yunOpenserDialog::initSnatchCells() {
    const auto it = m_snatchData.find(m_snatchPeriod);
    if (it == m_snatchData.end()) return;
    const auto tpl = getPanel(kSnatchTemplate);
    const auto sheet = getTouchSheet(kSnatchSheet);
    if (!tpl) return;
    // Adds just the rows lacking: with 3 rows and 5 entries, new ones land at y 327 and 436.
    while (m_snatchCells.size() < it->second.size()) {
        auto row = std::make_shared<YunConsumeSnatchCell>(tpl);
        row->setX(0);
        row->setY(double(m_snatchCells.size()) * ROW_HEIGHT);
        if (sheet) sheet->addChild(row);
        m_snatchCells.push_back(std::move(row));
    }
}

void yunOpenserDialog::showSnatchCells() {
    initSnatchCells();
    const auto it = m_snatchData.find(m_snatchPeriod);
    if (it == m_snatchData.end() || m_snatchCells.empty()) return;
    for (size_t i = 0; i < it->second.size() && i < m_snatchCells.size(); ++i) m_snatchCells[i]->setInfo(it->second[i]);
}

void yunOpenserDialog::showSnatchCountDown() {
    // The old timer stops first, so a reply with no time left does not leave it writing into the
    // label.
    removeCountDown();
    const int seconds = rt::toInt32(m_nSnatchRTime);
    if (auto l = getLabel(kSnatchOver)) l->setVisible(seconds < 1);
    for (int id : {kSnatchRunning, kSnatchTime})
        if (auto l = getLabel(id)) l->setVisible(seconds >= 1);
    if (seconds >= 1) startCountDown(m_nSnatchRTime, getLabel(kSnatchTime));
}

void yunOpenserDialog::clearSnatchCells() {
    for (const auto& row : m_snatchCells)
        if (row) row->dispose();
    // Emptying the vector also restarts row placement at y 0, as initSnatchCells counts from its
    // size.
    m_snatchCells.clear();
    if (auto sheet = getTouchSheet(kSnatchSheet)) sheet->Clear(true);
}

void yunOpenserDialog::clearConsumeSnatch() { clearSnatchCells(); }

// ---- consume rank ----

void yunOpenserDialog::initConsumeRank() {
    for (const auto& [place, row] : RANK_TBL())
        if (auto b = getButton(row.btn)) {
            if (!m_bRankInit) b->addActionListener(rt::fn(this, &yunOpenserDialog::onRankGetBtn));
            // The place text rides on the button and becomes the claim's argument in onRankGetBtn.
            b->setExtendData(rt::Value(place));
        }
    m_bRankInit = true;
    if (auto l = getLabel(kConsumeRankValue)) {
        l->setHVAlign("left");
        l->setAutoSize("horizontal");
    }
    if (auto p = getPanel(kConsumeRankDecor)) p->setTouchable(false);
    initNativeLabels({365, 368, 369, 225, 370, 226, 371, 227, 372, 241, 243, 244, 373, 374, 375});
}

void yunOpenserDialog::showConsumeRank(const std::vector<std::string>& res) {
    // Without item boxes the stored awards are drawn first, so an answer of states alone still
    // shows prizes.
    if (m_rankItems.empty()) {
        showRankAwards(m_rankData, m_rankItems, RANK_TBL());
        showRankDes(m_rankData, kConsumeRankDes);
    }
    const int begin = getAwardBegin(res);
    if (size_t(begin) < res.size()) {
        setRankData(res, begin, m_rankData);
        showRankAwards(m_rankData, m_rankItems, RANK_TBL());
        showRankDes(m_rankData, kConsumeRankDes);
    }
    for (int i = 4; i < begin; ++i) setRankState(res[size_t(i)], RANK_TBL());
    if (auto l = getLabel(kConsumeRankValue)) l->setText(fieldAt(res, 2) == "0" ? openSerText(1) : fieldAt(res, 2));
    showCountDown(res);
}

void yunOpenserDialog::onRankGetBtn(rt::Event& e) {
    const auto btn = e.targetAs<K3Button>();
    if (!btn) return;
    // The claim is answered under number 10 too, so showConsumeRank redraws the states.
    send("xiaofeipaihang_sys", "yunOpenserDialog`10," + btn->getExtendData().toString());
}

// Leaves m_rankItems empty, which makes the next showConsumeRank draw from m_rankData again.
void yunOpenserDialog::clearConsumeRank() { clearRankAwards(m_rankItems, RANK_TBL()); }

}  // namespace ui::active
