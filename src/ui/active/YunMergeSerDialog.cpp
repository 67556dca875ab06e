/*
 * Runs the pages of the merged-server window from one table that ties act ids to page openers and
 * answer numbers to the methods that show and clear a page. The openers here hook up their buttons
 * once and send a request starting with the page's number; the show method listed under that
 * number takes the answer. The siege, shop and charge gift pages keep their last full answer, show
 * it first when they have no cells, and rebuild when a new one arrives. Short answers change only
 * states, captions and times.
 */
#include "ui/active/YunMergeSerDialog.h"

#include <algorithm>
#include <cmath>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "component/LabelFit.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/core/StageTimerData.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/TimeText.h"
#include "ui/item/itembox.h"

namespace ui::active {

using starling::utils::BdfManager;

namespace {

int toInt(const std::string& s) { return starling::utils::ReplyFields::read32(s); }

// The parts of a field's text after its first "-", split at "=".
std::vector<std::string> afterDash(const std::string& s) { return rt::split(starling::utils::ReplyFields::at(rt::split(s, "-"), 1), "="); }

// Centres a row panel of that width in its parent.
void centre(const std::shared_ptr<component::K3Panel>& panel, double width) {
    if (!panel) return;
    panel->setWidth(width);
    const double parentWidth = panel->parent() ? panel->parent()->width() : 0;
    component::centreIn(*panel, parentWidth);
}

}  // namespace

YunMergeSerDialog::YunMergeSerDialog() : YunMergeSerBase("mergeSer") {
    m_entryPage = std::make_shared<YunEntryPage<YunMergeSerDialog>>(*this, YunEntryRow::mergeSer());
}

const YunMergeSerDialog::Table& YunMergeSerDialog::table() {
    using M = YunMergeSerDialog;
    // Built on the first call and then shared by all windows. It holds member pointers and no
    // window, so nothing belonging to one instance may be put in it.
    static const Table t = [] {
        Table t;
        t.listFn = LIST_FN;
        t.timeFn = TIME_FN;
        t.redFn = RED_FN;
        t.row = &mydb_gamecfg::mydb_yunMergeSer_get;
        t.rows = &mydb_gamecfg::mydb_yunMergeSer_map;
        t.disposeTabsOneByOne = true;
        t.spaceCloses = false;
        t.describes = false;
        // act ids -> the answer number of their page and its opener (the enter pages: none)
        t.put({2}, -1, &M::initSuperTortoise);
        // For acts 3 to 6 the act id, the answer number and the number that starts the request are
        // the same and have to be changed together.
        t.put({3}, 3, &M::initSbk);
        t.put({4}, 4, &M::initShop);
        t.put({5}, 5, &M::initTimeLimit);
        t.put({6}, 6, &M::initChargeGift);
        t.put({7}, -1, &M::initGodWing);
        t.put({8}, -1, &M::initGem);
        t.put({9}, -1, &M::initSoulBead);
        t.answers[3] = &M::showSbk;
        t.answers[4] = &M::showShop;
        t.answers[5] = &M::showTimeLimit;
        t.answers[6] = &M::showChargeGift;
        // Page 5 has no entry here because it makes no cells and runs no countdown; it only
        // changes buttons of the layout.
        t.clears[3] = &M::clearSbk;
        t.clears[4] = &M::clearShop;
        t.clears[6] = &M::clearChargeGift;
        return t;
    }();
    return t;
}

// Forgets the kept answers, which clearPages leaves in place. Until the next full answer, the show
// methods then have no items to build cells from.
void YunMergeSerDialog::clearCaches() {
    m_chargeGiftData.clear();
    s_shopData.clear();
    s_sbkData.clear();
}

void YunMergeSerDialog::setButtonLook(int id, const char* image, bool can, const std::string& text) const {
    const auto b = getButton(id);
    if (!b) return;
    // The background is replaced only when its name differs; touchability, colour and caption are
    // set on each call.
    if (b->m_BgName != image) b->setBgImage(image, "1", false);
    b->setTouchable(can);
    b->setTextColor(can ? COLOR_ENABLE : COLOR_UNENABLE);
    b->setText(text);
}

// ---- the time-limited purchase ----

void YunMergeSerDialog::initTimeLimit() {
    // The page can be opened repeatedly, and without this flag each opening would register the buy
    // listeners again.
    if (!m_bTLHaveInited) {
        m_bTLHaveInited = true;
        for (const auto& [goods, btn] : ID_BTN)
            if (const auto b = getButton(btn)) b->addActionListener(rt::fn(this, &YunMergeSerDialog::onTLBuyBtn));
    }
    send(LIMIT_FN, route() + "5,0");
}

void YunMergeSerDialog::showTimeLimit(const Parts& res) {
    // Field 0 is the answer number. A field "2=1" gives the button of goods 2 the state 1; goods
    // without a button are skipped, and buttons the answer does not name keep their look.
    for (size_t i = 1; i < res.size(); ++i) {
        const auto kv = rt::split(res[i], "=");
        const auto btn = ID_BTN.find(starling::utils::ReplyFields::at(kv, 0));
        if (btn == ID_BTN.end()) continue;
        setTimeLimitState(btn->second, toInt(starling::utils::ReplyFields::at(kv, 1)));
    }
}

void YunMergeSerDialog::setTimeLimitState(int btnId, int state) {
    // Any state other than LIMIT_CAN turns the button grey and untouchable.
    if (state == LIMIT_CAN)
        setButtonLook(btnId, "mergeSer_btn1", true, BdfManager::globalText("btnText", 4));
    else
        setButtonLook(btnId, "mergeSer_btnGray1", false, BdfManager::globalText("btnText", 3));
}

void YunMergeSerDialog::onTLBuyBtn(rt::Event& e) {
    const auto btn = e.targetAs<component::K3Button>();
    if (!btn) return;
    // BTN_ID has to be the reverse of ID_BTN. If goods 2 sat on button 40, ID_BTN would map "2" to
    // 40 and BTN_ID "40" to 2, and a tap would send "5,2". Number 0 is taken by the request that
    // opens the page.
    const auto goods = BTN_ID.find(std::to_string(btn->ID()));
    if (goods == BTN_ID.end()) return;
    send(LIMIT_FN, route() + "5," + std::to_string(goods->second));
    sendDots();
}

// ---- the daily charge gift ----

void YunMergeSerDialog::initChargeGift() {
    if (const auto b = getButton(kGiftBtn)) {
        const rt::Function h = rt::fn(this, &YunMergeSerDialog::onCharegGiftBtn);
        // The handler is made anew on each opening, so this test relies on two rt::fn values of
        // the same object and method comparing equal.
        if (!b->hasEventListener(starling::events::Event::TRIGGERED, h)) b->addActionListener(h);
    }
    send(GIFT_FN, route() + "6,0");
}

void YunMergeSerDialog::showChargeGift(const Parts& res) {
    // Without cells, the kept items are shown first. An answer with a fourth field then replaces
    // them, while a shorter one changes only the button through field 1.
    if (m_chargeGiftItems.empty()) showChagrgeGiftItems();
    if (res.size() > 3) {
        setChargeGiftData(res[3]);
        showChagrgeGiftItems();
    }
    setChargeGiftState(res);
}

void YunMergeSerDialog::setChargeGiftData(const std::string& items) {
    m_chargeGiftData = rt::split(items, "-");
    if (m_chargeGiftData.size() > kMaxRows) {
        rt::trace("[YunMergeSerDialog] charge gift items past " + std::to_string(kMaxRows) + " dropped:",
                  int(m_chargeGiftData.size() - kMaxRows));
        m_chargeGiftData.resize(kMaxRows);
    }
}

void YunMergeSerDialog::showChagrgeGiftItems() {
    // With nothing kept, the cells on show stay as they are. Past this line there is at least one
    // item, so n - 1 below cannot wrap round.
    if (m_chargeGiftData.empty()) return;
    clearChargeGift();
    const auto panel = getPanel(kGiftPanel);
    const size_t n = m_chargeGiftData.size();
    for (size_t i = 0; i < n; ++i) {
        auto cell = awardCell(m_chargeGiftData[i]);
        cell->setX(double(i) * (ITEM_WIDTH + GIFT_ITEM_GAP));
        if (panel) panel->addChild(cell);
        m_chargeGiftItems.push_back(std::move(cell));
    }
    // Gaps lie only between cells: three cells take three widths and two gaps.
    centre(panel, double(n) * ITEM_WIDTH + double(n - 1) * GIFT_ITEM_GAP);
}

void YunMergeSerDialog::setChargeGiftState(const Parts& res) {
    // The state is stored because onCharegGiftBtn decides by it what a later tap does.
    m_chargeGiftState = toInt(starling::utils::ReplyFields::at(res, 1));
    switch (m_chargeGiftState) {
    case GIFT_CAN:
        setButtonLook(kGiftBtn, "mergeSer_btn", true, BdfManager::globalText("btnText", 0));
        break;
    case GIFT_GOT:
        setButtonLook(kGiftBtn, "mergeSer_btnGray", false, BdfManager::globalText("btnText", 1));
        break;
    case GIFT_CONT:
        setButtonLook(kGiftBtn, "mergeSer_btn", true, BdfManager::globalText("btnText", 6));
        break;
    default:
        // A state the window does not know keeps the usable look, without a caption.
        setButtonLook(kGiftBtn, "mergeSer_btn", true, "");
        break;
    }
}

void YunMergeSerDialog::onCharegGiftBtn(rt::Event& e) {
    // Keeps the window alive while onCharge runs, should that release the last other reference.
    const auto hold = sharedAs<YunMergeSerDialog>();
    // GIFT_CONT leads to charging and GIFT_CAN requests the gift. In any other state a tap does
    // nothing, which also covers the unknown state whose button stays touchable.
    if (m_chargeGiftState == GIFT_CONT) {
        onCharge(e);
    } else if (m_chargeGiftState == GIFT_CAN) {
        send(GIFT_FN, route() + "6,1");
        sendDots();
    }
}

void YunMergeSerDialog::clearChargeGift() {
    if (m_chargeGiftItems.empty()) return;
    for (const auto& c : m_chargeGiftItems) c->dispose();
    m_chargeGiftItems.clear();
    // The range 0 to -1 means all children, and they are disposed of as well, so nothing permanent
    // may be placed in this panel.
    if (const auto p = getPanel(kGiftPanel)) p->removeChildren(0, -1, true);
}

// ---- the mystery shop ----

void YunMergeSerDialog::initShop() {
    const auto refresh = getButton(kShopRefresh);
    const rt::Function onRefresh = rt::fn(this, &YunMergeSerDialog::onShopRefresh);
    // The missing listener also marks the first opening: the sheet and the count label are set up
    // in the same branch, and only when the refresh button exists.
    if (refresh && !refresh->hasEventListener(starling::events::Event::TRIGGERED, onRefresh)) {
        refresh->addActionListener(onRefresh);
        if (const auto sheet = getTouchSheet(kShopSheet)) sheet->setCross(false);
        if (const auto l = getLabel(kShopCount)) {
            l->setHVAlign("left");
            l->setAutoSize("horizontal");
        }
    }
    send(SHOP_FN, route() + "4,0");
}

void YunMergeSerDialog::onShopRefresh(rt::Event&) {
    // The arguments are those of the opening request; the function name alone tells a refresh from
    // a query.
    send(SHOP_REFRESH_FN, route() + "4,0");
    sendDots();
}

void YunMergeSerDialog::showShop(const Parts& res) {
    // The remembered goods first: a new window shows them before it reads the answer.
    if (m_shopCells.empty()) {
        showShopCells();
        showShopDes();
    }
    // This index divides the answer: field 2 is the remaining time, the fields from 3 up to the
    // index are cell states, and the goods start at it. When it is not below the size, the kept
    // goods stay. The states are applied last because showShopCells makes new cells.
    const size_t awardBegin = getAwardBegin(res);
    if (awardBegin < res.size()) {
        setShopData(res, awardBegin);
        showShopCells();
        showShopDes();
    }
    showShopCellsState(res, awardBegin);
    showShopCountDown(res);
}

void YunMergeSerDialog::setShopData(const Parts& res, size_t awardBegin) {
    s_shopData.clear();
    s_shopData.held = true;
    const size_t m = res.size() - std::min(awardBegin, res.size());
    if (m == 0) return;
    // The tail holds h goods, then h prices, and the description as its last field. Seven fields
    // give d = 6 and h = 3: goods in 0 to 2, prices in 3 to 5, description in 6.
    const size_t d = m - 1;
    const size_t h = d / 2;
    if (h > kMaxRows) rt::trace("[YunMergeSerDialog] shop goods past " + std::to_string(kMaxRows) + " dropped:", int(h - kMaxRows));
    const size_t kept = std::min(h, kMaxRows);
    for (size_t i = 0; i < kept; ++i) {
        const std::string& f = res[awardBegin + i];
        ShopGood g;
        // A field "7-2001=3=1" gives key "7", id 2001, count 3 and binding 1.
        g.key = starling::utils::ReplyFields::at(rt::split(f, "-"), 0);
        const auto rest = afterDash(f);
        g.id = toInt(starling::utils::ReplyFields::at(rest, 0));
        g.count = toInt(starling::utils::ReplyFields::at(rest, 1));
        g.binding = toInt(starling::utils::ReplyFields::at(rest, 2));
        s_shopData.goods.push_back(std::move(g));
    }
    // The prices start after all h goods and not after the kept ones, so a shortened list still
    // pairs each good with its own price. From "7-1=500" the text "500" is kept.
    for (size_t j = 0; j < kept; ++j) s_shopData.goods[j].consume = starling::utils::ReplyFields::at(afterDash(res[awardBegin + h + j]), 1);
    s_shopData.des = res[awardBegin + d];
}

void YunMergeSerDialog::showShopCells() {
    if (s_shopData.empty()) return;
    clearShopCells();
    const auto tpl = getPanel(kShopTemplate);
    const auto sheet = getTouchSheet(kShopSheet);
    for (size_t i = 0; i < s_shopData.goods.size(); ++i) {
        auto cell = std::make_shared<YunMergeSerShopCell>(tpl);
        cell->setVisible(true);
        cell->setInfo(s_shopData.goods[i]);
        // Two columns, filled row by row: cell 3 goes to column 1 of row 1.
        cell->setX(double(i % 2) * SHOP_CELL_WIDTH);
        cell->setY(double(i / 2) * SHOP_CELL_HEIGHT);
        if (sheet) sheet->addChild(cell);
        m_shopCells.push_back(std::move(cell));
    }
}

void YunMergeSerDialog::clearShopCells() {
    // Only the cells are the grid's children.
    if (m_shopCells.empty()) return;
    // Each cell goes on its own before the grid is emptied.
    for (const auto& c : m_shopCells) {
        c->removeFromParent(true);
        c->dispose();
    }
    m_shopCells.clear();
    if (const auto sheet = getTouchSheet(kShopSheet)) sheet->Clear(true);
}

void YunMergeSerDialog::showShopDes() {
    if (s_shopData.empty()) return;
    if (const auto l = getLabel(kShopDes)) l->setHtmlText(s_shopData.des);
}

void YunMergeSerDialog::showShopCellsState(const Parts& res, size_t awardBegin) {
    if (m_shopCells.empty()) return;
    // Cells are matched by position, field 3 to the first, so the states must come in the order of
    // the goods. From "7=1" only the 1 is read; the key is not compared.
    const size_t end = std::min(awardBegin, res.size());
    for (size_t i = 3; i < end && i - 3 < m_shopCells.size(); ++i)
        m_shopCells[i - 3]->setState(toInt(starling::utils::ReplyFields::at(rt::split(res[i], "="), 1)));
}

void YunMergeSerDialog::showShopCountDown(const Parts& res) {
    removeShopCountDown();
    // A missing or garbled value stops at the first turn, as 0 does.
    m_shopResidueTime = res.size() > 2 ? rt::stringToNumber(res[2]) : 0;
    if (std::isnan(m_shopResidueTime)) m_shopResidueTime = 0;
    m_shopCountDown.start(starling::utils::TimeText::wholeSeconds(m_shopResidueTime));
    m_shopCountDown.tickEachFrame(rt::fn(this, &YunMergeSerDialog::onShopEnterFrame));
}

void YunMergeSerDialog::onShopEnterFrame(const std::shared_ptr<starling::core::StageTimerData>&) {
    if (isDisposed()) return;
    const int64_t left = m_shopCountDown.left();
    // At the end the ticking stops before the label is written, so it keeps the last time shown.
    if (left <= 0) {
        removeShopCountDown();
        return;
    }
    const auto label = getLabel(kShopCount);
    if (!label) return;
    label->setText(formatTime(static_cast<double>(left)));
    // The text behind the time follows its changing width: with the label at x 100 and 60 wide, it
    // starts at 160 plus the gap.
    if (const auto after = getLabel(kShopAfter)) after->setX(label->x() + label->gettextBounds().width + kAfterGap);
}

void YunMergeSerDialog::removeShopCountDown() {
    m_shopResidueTime = 0;
    m_shopCountDown.stop();
}

bool YunMergeSerDialog::shopCountingDown() const { return m_shopCountDown.ticking(); }

void YunMergeSerDialog::clearShop() {
    // s_shopData is not touched, so the page can be rebuilt from it before the next answer is
    // read.
    clearShopCells();
    removeShopCountDown();
}

// ---- the siege rewards ----

void YunMergeSerDialog::initSbk() {
    const auto btn = getButton(kSbkBtn);
    const rt::Function h = rt::fn(this, &YunMergeSerDialog::onSbkGet);
    // As in the shop, the missing listener marks the first opening, so the filters and the
    // alignment are set once, along with the button.
    if (btn && !btn->hasEventListener(starling::events::Event::TRIGGERED, h)) {
        btn->addActionListener(h, 0);
        const auto& glow = starling::utils::K3Filter::nameNativeFilterArr();
        if (const auto l = getLabel(kSbkText1)) l->setNativeFilter(glow);
        if (const auto l = getLabel(kSbkText2)) {
            l->setHVAlign("top");
            l->setNativeFilter(glow);
        }
    }
    send(SBK_FN, route() + "3,0");
}

void YunMergeSerDialog::showSbk(const Parts& res) {
    if (m_sbkAwards.empty()) {
        showSbkAwards();
        showSbkDes();
    }
    if (res.size() > 2) {
        setSbkData(res);
        showSbkAwards();
        showSbkDes();
    }
    const int s = toInt(starling::utils::ReplyFields::at(res, 1));
    // Look and caption are chosen separately: SBK_CAN is usable with caption 0, SBK_GOT is grey
    // with caption 1, and any other state is grey with caption 0.
    const bool can = s == SBK_CAN;
    setButtonLook(kSbkBtn, can ? "mergeSer_btn" : "mergeSer_btnGray", can,
                  BdfManager::globalText("btnText", s == SBK_GOT ? 1 : 0));
}

void YunMergeSerDialog::setSbkData(const Parts& res) {
    // Needs at least two fields in res; showSbk calls it with three or more, so the kept data is
    // not empty afterwards. Index 0 then holds the rewards, and 1 and 2 the two texts.
    s_sbkData.assign(res.begin() + 2, res.end());
}

void YunMergeSerDialog::showSbkAwards() {
    if (s_sbkData.empty()) return;
    clearSbkAwards();
    // "2001=1=0-2002=5=1" gives two rewards, each with its id, count and a third number.
    auto items = rt::split(s_sbkData[0], "-");
    if (items.size() > kMaxRows) {
        rt::trace("[YunMergeSerDialog] siege rewards past " + std::to_string(kMaxRows) + " dropped:",
                  int(items.size() - kMaxRows));
        items.resize(kMaxRows);
    }
    const auto panel = getPanel(kSbkPanel);
    const auto tpl = getPanel(kSbkTemplate);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto f = rt::split(items[i], "=");
        auto award = std::make_shared<YunMergeSerSbkAward>(tpl);
        award->setVisible(true);
        award->setInfo(toInt(starling::utils::ReplyFields::at(f, 0)), toInt(starling::utils::ReplyFields::at(f, 1)), toInt(starling::utils::ReplyFields::at(f, 2)));
        award->setX(double(i) * (SBK_ITEM_WIDTH + SBK_ITEM_GAP));
        award->setY(0);
        if (panel) panel->addChild(award);
        m_sbkAwards.push_back(std::move(award));
    }
    const double n = double(items.size());
    centre(panel, n * SBK_ITEM_WIDTH + (n - 1) * SBK_ITEM_GAP);
}

void YunMergeSerDialog::showSbkDes() {
    if (s_sbkData.empty()) return;
    if (const auto l = getLabel(kSbkText1)) l->setHtmlText(starling::utils::ReplyFields::at(s_sbkData, 1));
    if (const auto l = getLabel(kSbkText2)) l->setHtmlText(starling::utils::ReplyFields::at(s_sbkData, 2));
}

void YunMergeSerDialog::clearSbkAwards() {
    if (m_sbkAwards.empty()) return;
    for (const auto& a : m_sbkAwards) a->dispose();
    m_sbkAwards.clear();
    if (const auto p = getPanel(kSbkPanel)) p->removeChildren(0, -1, true);
}

void YunMergeSerDialog::clearSbk() { clearSbkAwards(); }

void YunMergeSerDialog::onSbkGet(rt::Event&) {
    // The 1 claims the reward, where the 0 sent by initSbk only asks for the page. sendDots
    // follows a claim, a purchase or a shop refresh, but not the opening requests.
    send(SBK_FN, route() + "3,1");
    sendDots();
}

// ---- closing ----

// The pages' state in the order it goes: the siege, the shop, the charge gift.
void YunMergeSerDialog::clearPages() {
    clearSbk();
    clearShop();
    clearChargeGift();
}

}  // namespace ui::active
