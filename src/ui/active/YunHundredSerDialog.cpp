/*
 * Connects the window's activities to their pages and runs the charge gift and the fight rank
 * itself. The table maps an activity id to an opener, which sends a request, and an answer number
 * to the handler that shows the reply. Award texts are stored per activity, so that a later answer
 * without them can be shown from storedData. The charge page keeps its working values on the
 * controls: the tier index on the tab, the threshold on the label and the state on the button.
 * Tiers therefore have to be built before the bar or a claim can use them.
 */
#include "ui/active/YunHundredSerDialog.h"

#include <algorithm>
#include <cmath>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/LabelFit.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/sprintf.h"
#include "ui/active/YunAwardCells.h"
#include "ui/item/itembox.h"

namespace ui::active {

using H = YunHundredSerDialog;

namespace {

std::string text(const char* section, int n) {
    const auto t = starling::utils::BdfManager::getGlobalString(section, n);
    return t ? *t : std::string();
}

int toInt(const std::string& s) { return starling::utils::ReplyFields::read32(s, starling::utils::ReplyFields::Rule::Leading); }

}  // namespace

YunHundredSerDialog::YunHundredSerDialog()
    : YunHundredSerBase("hundredSer"),
      m_revelryPage(std::make_shared<YunRevelryPage<YunHundredSerDialog>>(*this, YunRevelryRow::hundredSer())),
      m_entryPage(std::make_shared<YunEntryPage<YunHundredSerDialog>>(*this, YunEntryRow::hundredSer())) {}

const YunHundredSerDialog::Table& YunHundredSerDialog::table() {
    // Built once, at the first call, and shared by every dialog; it holds member pointers rather
    // than bound handlers, so no instance is tied to it.
    static const Table t = [] {
        Table t;
        t.listFn = "BaiFuHuoDongViewControl";
        t.timeFn = "BaiFuhuodong_shijian";
        t.redFn = "BaiFuqingdian_kelingqujiangli";
        t.tabImage = BTN_IMAGE;
        t.row = &mydb_gamecfg::mydb_yunHundredSer_get;
        t.rows = &mydb_gamecfg::mydb_yunHundredSer_map;
        t.disposeTabsOneByOne = true;
        // activity ids -> the answer number of their page and its opener (4 and 7: the time only)
        t.put({1}, 1, &H::initChargeGift);
        // One opener serves both ids and tells them apart by curId(); -1 because these pages have
        // no answer.
        t.put({2, 5}, -1, &H::initEntry);
        t.put({3}, 3, &H::initRank);
        t.put({6}, 6, &H::initShop);
        t.put({8}, 8, &H::initSbk);
        t.put({9}, 9, &H::initRevelry);
        t.answers[1] = &H::showChargeGift;
        t.answers[3] = &H::showRank;
        t.answers[6] = &H::showShop;
        t.answers[8] = &H::showSbk;
        t.answers[9] = &H::showRevelry;
        t.clears[1] = &H::clearChargeGift;
        t.clears[3] = &H::clearRank;
        t.clears[6] = &H::clearShop;
        t.clears[8] = &H::clearSbk;
        t.clears[9] = &H::clearRevelry;
        return t;
    }();
    return t;
}

void YunHundredSerDialog::LoadokInit() {
    // The frame's own load step goes first. The templates are panels of the layout and would
    // otherwise stand visible among the cells.
    YunActFrame::LoadokInit();
    for (int id : {SHOP.cellTemplate, YunRevelryPage<H>::CELL_TEMPLATE})
        if (const auto p = getPanel(id)) p->setVisible(false);
}

// The pages' state in the order it goes: the charge gift, the rank, the shop, the siege, the
// revelry.
void YunHundredSerDialog::clearPages() {
    clearChargeGift();
    clearRank();
    clearShop();
    clearSbk();
    clearRevelry();
}

// Null without a current tab, without an entry for it, or for an empty entry, so a caller that
// gets a pointer has at least one field. The pointer leads into s_actDatas and should be used at
// once, not kept.
const H::Parts* YunHundredSerDialog::storedData() const {
    if (!m_cCurCell) return nullptr;
    const auto stored = s_actDatas.find(m_cCurCell->getId());
    if (stored == s_actDatas.end() || stored->second.empty()) return nullptr;
    return &stored->second;
}

// ---- the charge gift ----

void YunHundredSerDialog::initChargeGift() {
    // The flag is raised by initChargeInfo, not here, so this set-up repeats at each opening until
    // tier data has been found.
    if (!m_bChargeInited) {
        if (const auto bar = getProgressbar(CHARGE_BAR)) {
            bar->setMaxValue(100);
            bar->setValue(0);
        }
        if (const auto p = getPanel(CHARGE_UNTOUCHABLE)) p->setTouchable(false);
        initNativeLabels({200, 206, 207});
    }
    // The closing 0 only asks for the state; onChargeGet puts the selected tier's index there to
    // claim.
    send("BaiFu_meirichongzhi", route() + "1,0");
}

void YunHundredSerDialog::showChargeGift(const Parts& parts) {
    if (!setActData(parts)) return;
    const size_t begin = getAwardBegin(parts);
    // The tiers are rebuilt when the answer carries their texts, or from the stored ones if they
    // were never built. This precedes the progress, which reads the thresholds that initChargeTab
    // leaves on the labels.
    if (begin < parts.size() || !m_bChargeInited) initChargeInfo();
    setChargeState(parts, begin);
    setChargeProgress(toInt(starling::utils::ReplyFields::at(parts, 1)));
}

void YunHundredSerDialog::initChargeInfo() {
    const Parts* data = storedData();
    if (!data) return;
    // Raised only when there was data, so an answer that finds none leaves the next one to try
    // again.
    m_bChargeInited = true;
    // The first half holds the tier texts, the second their thresholds. With four entries half is
    // 2, so tier text 0 goes with entry 2 and text 1 with entry 3.
    const size_t half = data->size() / 2;
    for (size_t i = 0; i < CHARGE_TBL.size(); ++i) {
        const std::string tier = starling::utils::ReplyFields::at(*data, i);
        if (tier.empty()) continue;
        initChargeTab(CHARGE_TBL[i], tier, toInt(starling::utils::ReplyFields::at(*data, i + half)));
    }
}

void YunHundredSerDialog::initChargeTab(const ChargeTier& entry, const std::string& tierText, int threshold) {
    const auto tab = getPanel(entry.tab);
    const auto awards = getPanel(entry.awards);
    const auto label = getLabel(entry.label);
    const auto btn = getButton(entry.btn);
    // A tier is set up whole or not at all: with one of its four controls absent, nothing is
    // changed.
    if (!tab || !awards || !label || !btn) return;
    const Parts tierParts = rt::split(tierText, "-");
    const int index = toInt(tierParts.front());
    tab->setExtendData(rt::Value(index));
    tab->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &H::onChargeTab));
    btn->addActionListener(rt::fn(this, &H::onChargeGet), 0);
    label->setText(starling::utils::sprintf(text("active", 17), std::to_string(threshold)));
    // The bare number is kept beside the formatted text, so getChargeMoney need not parse the
    // label.
    label->setExtendData(rt::Value(threshold));
    initChargeAwards(awards, tierParts);
    // Selects the first tier through the same path as a tap. It must follow the listener and the
    // stored index, since onChargeTab would otherwise not run or find no tier.
    if (index == 1) tab->dispatchEventWith(starling::events::Event::TRIGGERED, false);
}

void YunHundredSerDialog::initChargeAwards(const std::shared_ptr<component::K3Panel>& panel, const Parts& tierParts) {
    // Old items are disposed first, so a rebuild does not stack new ones over them.
    panel->removeChildren(0, -1, true);
    std::vector<std::shared_ptr<item::itembox>> cells;
    YunAwardCells::fill(panel, tierParts, 1, CHARGE_ITEM_WIDTH + CHARGE_ITEM_GAP, 0, cells);
    // The items' widths and gaps; no items: no row (the sum would be negative).
    const double n = double(cells.size());
    // Three items give 3 * 83 + 2 * 22 = 293, as the last one has no gap after it. The width must
    // be set before the panel is centred by it.
    panel->setWidth(n > 0 ? n * CHARGE_ITEM_WIDTH + (n - 1) * CHARGE_ITEM_GAP : 0);
    if (const auto* parent = panel->parent()) component::centreIn(*panel, parent->width());
}

void YunHundredSerDialog::onChargeTab(rt::Event& e) {
    const auto tab = e.targetAs<component::K3Panel>();
    // A tap on the selected tab does nothing, which also covers the selection at a rebuild when
    // tier 1 is already current.
    if (!tab || tab == m_cCurChargeTab) return;
    // The old tab is switched off before the new one goes on, so just one tier's content is left
    // showing.
    if (m_cCurChargeTab) setChargeTabSel(m_cCurChargeTab, false);
    m_cCurChargeTab = tab;
    setChargeTabSel(tab, true);
}

void YunHundredSerDialog::setChargeTabSel(const std::shared_ptr<component::K3Panel>& tab, bool selected) {
    if (!tab) return;
    const int index = tab->getExtendData().toInt();
    // Tier indexes start at 1 and the table at 0, so index 2 reads CHARGE_TBL[1]. An index outside
    // the table changes nothing.
    if (index < 1 || size_t(index) > CHARGE_TBL.size()) return;
    const auto& entry = CHARGE_TBL[size_t(index) - 1];
    if (const auto p = getPanel(entry.panel)) p->setVisible(selected);
    tab->setBgImage(selected ? "hundredSer_awardIcon2" : "hundredSer_awardIcon", "1", false);
}

void YunHundredSerDialog::setChargeState(const Parts& parts, size_t count) {
    // States begin at field 2, which belongs to the first tier, and end where the tier texts
    // begin.
    count = std::min(count, parts.size());
    for (size_t i = 2; i < count && i - 2 < CHARGE_TBL.size(); ++i)
        if (const auto btn = getButton(CHARGE_TBL[i - 2].btn)) showChargeGetBtn(btn, toInt(parts[i]));
}

void YunHundredSerDialog::showChargeGetBtn(const std::shared_ptr<component::K3Button>& btn, int state) {
    const bool got = state == CHARGE_STATE_GOT;
    btn->setBgImage(got ? "hundredSer_btnGray2" : "hundredSer_btn2", "1", false);
    // Only a claimed tier blocks the button. One that cannot be claimed yet stays touchable,
    // because its tap leads to the recharge.
    btn->setTouchable(!got);
    btn->setTextColor(got ? COLOR_UNENABLE : COLOR_WHITE);
    btn->setText(text("btnText", state == CHARGE_STATE_CANT ? 6 : got ? 1 : 0));
    // onChargeGet decides by this value, so the look and the action come from the same answer.
    btn->setExtendData(rt::Value(state));
}

void YunHundredSerDialog::onChargeGet(rt::Event& e) {
    const auto btn = e.targetAs<component::K3Button>();
    if (!btn || !m_cCurChargeTab) return;
    const rt::Value& state = btn->getExtendData();
    // Until an answer has set a state, a tap does nothing.
    if (state.isNullish()) return;
    switch (state.toInt()) {
    case CHARGE_STATE_CAN:
        // The state comes from the button but the index from the selected tab, so the claim is for
        // the tier on show.
        send("BaiFu_meirichongzhi", route() + "1," + std::to_string(m_cCurChargeTab->getExtendData().toInt()));
        return;
    case CHARGE_STATE_CANT:
        onCharge(e);
        return;
    default:
        return;
    }
}

// -1 stands for a tier outside the table or without a label; getChargeBiggerIndex passes over it
// for amounts of 0 and more.
int YunHundredSerDialog::getChargeMoney(int tier) const {
    if (tier < 0 || size_t(tier) >= CHARGE_TBL.size()) return -1;
    const auto label = getLabel(CHARGE_TBL[size_t(tier)].label);
    return label ? label->getExtendData().toInt() : -1;
}

// The comparison is strict, so an amount equal to a threshold has reached it: with 100 and 500, an
// amount of 100 gives 1 and 500 gives -1. It relies on thresholds rising from tier to tier.
int YunHundredSerDialog::getChargeBiggerIndex(int money) const {
    for (size_t i = 0; i < CHARGE_TBL.size(); ++i)
        if (getChargeMoney(int(i)) > money) return int(i);
    return -1;
}

double YunHundredSerDialog::chargeProgress(int money) const {
    const int w = getChargeBiggerIndex(money);
    // No larger threshold means that all tiers are reached, and the bar is full.
    if (w < 0) return 100;
    const auto bar = getProgressbar(CHARGE_BAR);
    // The width is a divisor below, so a bar without one reads as 0.
    if (!bar || bar->width() <= 0) return 0;
    // The span runs from the last reached tier's mark and threshold to the next one's; before the
    // first tier it starts at 0 for both.
    const double p = w == 0 ? 0 : CHARGE_TBL[size_t(w) - 1].x;
    const double f = w == 0 ? 0 : getChargeMoney(w - 1);
    const double q = CHARGE_TBL[size_t(w)].x;
    const double g = getChargeMoney(w);
    // Equal thresholds at both ends of the span (a first threshold of 0 and an amount below it)
    // put the bar at the span's start.
    const double at = g == f ? p : p + (q - p) * (double(money) - f) / (g - f);
    // Marks are in pixels and the bar wants percent. With thresholds 100 and 500, an amount of 300
    // lies halfway between 145.5 and 509, at 327.25; on a bar 654.5 wide that is 50.
    const double value = at / bar->width() * 100;
    // Tested before the clamp, which would let a NaN through.
    if (!std::isfinite(value)) return 0;
    return std::clamp(value, 0.0, 100.0);
}

void YunHundredSerDialog::setChargeProgress(int money) {
    if (const auto bar = getProgressbar(CHARGE_BAR)) bar->setValue(chargeProgress(money));
}

// Only the award items go; the tabs, thresholds and selection stay. An answer with tier texts
// fills the panels again.
void YunHundredSerDialog::clearChargeGift() {
    for (const auto& entry : CHARGE_TBL)
        if (const auto p = getPanel(entry.awards)) p->removeChildren(0, -1, true);
}

// ---- the fight rank ----

void YunHundredSerDialog::initRank() {
    const auto btn = getButton(RANK_BTN);
    const rt::Function get = rt::fn(this, &H::onRankGet);
    // The listener doubles as the "already set up" mark, so the labels too are prepared only once.
    if (btn && !btn->hasEventListener(starling::events::Event::TRIGGERED, get)) {
        btn->addActionListener(get, 0);
        if (const auto p = getPanel(RANK_UNTOUCHABLE)) p->setTouchable(false);
        initNativeLabels({RANK_TITLE, 184, 185, 186, RANK_DES});
    }
    // Made again when the activity starts anew after it stopped (clearRank).
    if (!m_cRankItem) {
        m_cRankItem = YunAwardCells::make("");
        if (const auto p = getPanel(RANK_ITEM)) p->addChild(m_cRankItem);
    }
    // 0 asks for the page and 1, in onRankGet, claims the award.
    send("BaiFuFightRank", route() + "3,0");
}

void YunHundredSerDialog::onRankGet(rt::Event&) { send("BaiFuFightRank", route() + "3,1"); }

void YunHundredSerDialog::showRank(const Parts& parts) {
    // Has to pass before m_cCurCell is used below, as the award is stored under the current tab's
    // id.
    if (!isCurPageAnswer(parts)) return;
    // Fields 0 to 4 are the answer number, the state and three names; the award's item and
    // description start at 5.
    if (parts.size() > 5) setActDataByKey(m_cCurCell->getId(), parts, 5);
    const auto des = getLabel(RANK_DES);
    // A short answer redraws the award from the store each time. A long one does so only while the
    // description is empty, so repeated answers do not rebuild what is already on show.
    if (parts.size() <= 5 || (des && des->text().empty())) showRankInfo();
    showRankNames(parts);
    setRankState(toInt(starling::utils::ReplyFields::at(parts, 1)));
}

void YunHundredSerDialog::showRankInfo() {
    const Parts* data = storedData();
    if (!data || !m_cRankItem) return;
    YunAwardCells::setItem(*m_cRankItem, starling::utils::ReplyFields::at(*data, 0));
    // Filling this label also tells showRank that the award is shown, which is why clearRank
    // empties it.
    if (const auto l = getLabel(RANK_DES)) l->setHtmlText(starling::utils::ReplyFields::at(*data, 1));
}

void YunHundredSerDialog::showRankNames(const Parts& parts) {
    for (size_t place = 0; place < NAME_TBL.size(); ++place) {
        const auto label = getLabel(NAME_TBL[place]);
        if (!label) continue;
        // Place 0 reads field 2, and only the part after "=" is used. A missing or empty name
        // shows the stand-by text.
        const Parts kv = rt::split(starling::utils::ReplyFields::at(parts, place + 2), "=");
        const std::string name = starling::utils::ReplyFields::at(kv, 1);
        label->setText(name.empty() ? text("system", 242) : getRealName(name));
    }
}

// Unlike the charge button, this one can be touched only when the award can be claimed. Its
// caption changes just for a claimed award, so "not yet" differs from "can claim" by look alone.
void YunHundredSerDialog::setRankState(int state) {
    const auto btn = getButton(RANK_BTN);
    if (!btn) return;
    const bool can = state == RANK_STATE_CAN;
    btn->setBgImage(can ? "hundredSer_btn2" : "hundredSer_btnGray2", "1", false);
    btn->setTouchable(can);
    btn->setTextColor(can ? COLOR_WHITE : COLOR_UNENABLE);
    btn->setText(text("btnText", state == RANK_STATE_GOT ? 1 : 0));
}

void YunHundredSerDialog::clearRank() {
    // The null pointer makes initRank build a new cell, and until then showRankInfo shows nothing.
    if (m_cRankItem) m_cRankItem->dispose();
    m_cRankItem = nullptr;
    // The activity's next start shows its award and description again.
    if (const auto l = getLabel(RANK_DES)) l->setHtmlText("");
}

}  // namespace ui::active
