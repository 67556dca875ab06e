#include "ui/active/YunMergeSerDialog.h"

#include <algorithm>
#include <cmath>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/PictureLoad.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/TimeText.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

using starling::utils::AssetManager;
using starling::utils::PictureLoad;
using starling::utils::BdfManager;

namespace {

constexpr auto rowText = &YunActRowCell::rowText;

starling::core::Starling* stageTimers() { return starling::core::Starling::current(); }

int toInt(const std::string& s) { return starling::utils::ReplyFields::read32(s); }

// The parts of a field's text after its first "-", split at "=".
std::vector<std::string> afterDash(const std::string& s) { return rt::split(starling::utils::ReplyFields::at(rt::split(s, "-"), 1), "="); }

// Centres a row panel of that width in its parent.
void centre(const std::shared_ptr<component::K3Panel>& panel, double width) {
    if (!panel) return;
    panel->setWidth(width);
    const double parentWidth = panel->parent() ? panel->parent()->width() : 0;
    panel->setX((parentWidth - panel->width()) * 0.5);
}

}  // namespace

YunMergeSerDialog::YunMergeSerDialog() : SingletonDialog("mergeSer", kFromLayout) {
    m_sHour = BdfManager::globalText("system", 27);
    m_sMinute = BdfManager::globalText("system", 26);
    m_sSecond = BdfManager::globalText("system", 25);
    m_entryPage = std::make_shared<YunEntryPage<YunMergeSerDialog>>(*this, YunEntryRow::mergeSer());
}

void YunMergeSerDialog::clearCaches() {
    m_chargeGiftData.clear();
    s_shopData.clear();
    s_sbkData.clear();
}

void YunMergeSerDialog::send(const std::string& fn, const std::string& args) const {
    lua::LuaScript::sendLuaPack(fn, args, 1, false, false);
}

void YunMergeSerDialog::show(int id, bool visible) const {
    if (const auto c = getComponent(id)) c->setVisible(visible);
}

void YunMergeSerDialog::setButtonLook(int id, const char* image, bool can, const std::string& text) const {
    const auto b = getButton(id);
    if (!b) return;
    if (b->m_BgName != image) b->setBgImage(image, "1", false);
    b->setTouchable(can);
    b->setTextColor(can ? COLOR_ENABLE : COLOR_UNENABLE);
    b->setText(text);
}

// ---- building ----

void YunMergeSerDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    if (const auto list = getListBox(kActList)) {
        list->setTemplateClass<YunMergeSerCell>(getComponent(kCellTemplate));
        list->setRowHeight(kRowHeight);
        list->setMaxComCount(static_cast<int>(kMaxRows));
    }
    m_cActiveOp = std::make_shared<starling::display::Image>();
    if (const auto p = getPanel(kOpPanel)) p->addChild(m_cActiveOp);
    if (const auto l = getLabel(kTimeCaption)) l->setHVAlign("left");
    if (const auto l = getLabel(kTimeLabel)) {
        l->setHVAlign("left");
        l->setAutoSize("horizontal");
    }
}

void YunMergeSerDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty() || isDisposed()) return;
    const Parts res = rt::split(args[0], "+");
    const auto n = starling::utils::ReplyFields::read(starling::utils::ReplyFields::at(res, 0), starling::utils::ReplyFields::Rule::Leading);
    if (!n) {
        rt::trace("[YunMergeSerDialog] answer without a number dropped");
        return;
    }
    switch (*n) {
    case 0:
        initCells(res);
        return;
    case 3:
        showSbk(res);
        return;
    case 4:
        showShop(res);
        return;
    case 5:
        showTimeLimit(res);
        return;
    case 6:
        showChargeGift(res);
        return;
    case 98:
        showCountDown(res);
        return;
    case 99:
        showRedTip(res);
        return;
    default:
        return;
    }
}

// ---- acts ----

void YunMergeSerDialog::initCells(const Parts& res) {
    if (res.size() < 2) {
        onClose();
        return;
    }
    const std::string remembered = curId();
    resetCurCell();
    clearCells();
    const auto list = getListBox(kActList);
    size_t made = 0;
    for (size_t i = 1; i < res.size() && list; ++i) {
        const rt::Value row = mydb_gamecfg::mydb_yunMergeSer_get(res[i]);
        if (row.isNullish() || !row.isObject()) continue;
        if (made == kMaxRows) {
            rt::trace("[YunMergeSerDialog] acts past " + std::to_string(kMaxRows) + " dropped:", int(res.size() - i));
            break;
        }
        const auto cell = std::dynamic_pointer_cast<YunMergeSerCell>(list->Addcom());
        if (!cell) continue;
        cell->setX(0);
        cell->setInfo(row, rt::fn(this, &YunMergeSerDialog::onCell));
        m_cells[res[i]] = cell;
        ++made;
    }
    std::shared_ptr<YunMergeSerCell> selected;
    if (const auto kept = m_cells.find(remembered); !remembered.empty() && kept != m_cells.end())
        selected = kept->second;
    else if (const auto first = m_cells.find(res[1]); first != m_cells.end())
        selected = first->second;
    onCell(selected);
    removeUnusedActs();
    sendDots();
}

void YunMergeSerDialog::onCell(const std::shared_ptr<YunMergeSerCell>& cell) {
    if (!cell || isDisposed()) return;
    cell->setSelected(true);
    if (cell == m_cCurCell) return;
    resetCurCell();
    m_cCurCell = cell;
    show(cell->getPanelId(), true);
    initCurCell();
}

void YunMergeSerDialog::initCurCell() {
    if (!m_cCurCell) return;
    const std::string id = m_cCurCell->getId();
    switch (rt::parseIntLenient(id, 10)) {
    case 2:
        initSuperTortoise();
        break;
    case 3:
        initSbk();
        break;
    case 4:
        initShop();
        break;
    case 5:
        initTimeLimit();
        break;
    case 6:
        initChargeGift();
        break;
    case 7:
        initGodWing();
        break;
    case 8:
        initGem();
        break;
    case 9:
        initSoulBead();
        break;
    default:
        break;
    }
    send(TIME_FN, route() + "98," + id);
    // A page's opener may have closed the window.
    if (!m_cCurCell || isDisposed()) return;
    loadJpgOp(m_cCurCell->getOpImage(), id);
}

void YunMergeSerDialog::resetCurCell() {
    resetCurActRow(m_cCurCell, [this](int panel) { show(panel, false); });
}

void YunMergeSerDialog::clearCells() { clearActRows(m_cells, getListBox(kActList)); }

void YunMergeSerDialog::removeUnusedActs() {
    removeUnusedActRows(m_cells, mydb_gamecfg::mydb_yunMergeSer_map, [this](const std::string& key) { removeUnusedActByKey(key); });
}

void YunMergeSerDialog::removeUnusedActByKey(const std::string& key) {
    if (m_cells.contains(key)) return;
    if (key == "3")
        clearSbk();
    else if (key == "4")
        clearShop();
    else if (key == "6")
        clearChargeGift();
    removeJpgOpsByKey(key);
}

// ---- red dots ----

void YunMergeSerDialog::showRedTip(const Parts& res) {
    if (m_cells.empty()) return;
    hideRedTip();
    for (size_t i = 1; i < res.size(); ++i) {
        const auto kv = rt::split(res[i], "=");
        if (kv.size() > 1 && kv[1] == "0") continue;
        if (const auto c = m_cells.find(kv.empty() ? std::string() : kv[0]); c != m_cells.end()) c->second->showTip(true);
    }
}

void YunMergeSerDialog::hideRedTip() {
    for (const auto& [id, cell] : m_cells) cell->showTip(false);
}

// ---- the count-down ----

void YunMergeSerDialog::showCountDown(const Parts& res) {
    const bool running = countingDown();
    removeCountDown();
    // No number (a missing or garbled value) shows no count-down, as a negative one.
    const auto left = res.size() >= 2 ? starling::utils::ReplyFields::read(res[1], starling::utils::ReplyFields::Rule::Leading)
                                      : std::nullopt;
    const bool shown = left && *left >= 0;
    show(kTimePanel, shown);
    if (!shown) return;
    // As the event frame's: a time over already asks the list only to end a running count-down.
    if (*left == 0) {
        if (running) timeOver();
        return;
    }
    m_residueTime = static_cast<double>(*left);
    m_countDown.start(*left);
    if (auto* s = stageTimers()) s->addStageEnterFrameListener(rt::fn(this, &YunMergeSerDialog::onEnterFrame), 0, -1);
}

void YunMergeSerDialog::onEnterFrame(const std::shared_ptr<starling::core::StageTimerData>&) {
    if (isDisposed()) return;
    const int64_t left = m_countDown.left();
    if (left > 0) {
        if (const auto l = getLabel(kTimeLabel)) l->setText(formatTime(static_cast<double>(left)));
    } else {
        timeOver();
    }
}

std::string YunMergeSerDialog::formatTime(double seconds) const {
    using starling::utils::TimeText;
    return TimeText::units(TimeText::wholeSeconds(seconds), {m_sHour, m_sMinute, m_sSecond});
}

void YunMergeSerDialog::timeOver() {
    removeCountDown();
    send(LIST_FN, route() + "0");
}

void YunMergeSerDialog::removeCountDown() {
    m_residueTime = 0;
    m_countDown.stop();
    if (auto* s = stageTimers()) s->removeStageEnterFrameListener(rt::fn(this, &YunMergeSerDialog::onEnterFrame));
}

bool YunMergeSerDialog::countingDown() const {
    const auto* s = stageTimers();
    return s && s->hasStageEnterFrameListener(rt::fn(const_cast<YunMergeSerDialog*>(this), &YunMergeSerDialog::onEnterFrame));
}

// ---- the time-limited purchase ----

void YunMergeSerDialog::initTimeLimit() {
    if (!m_bTLHaveInited) {
        m_bTLHaveInited = true;
        for (const auto& [goods, btn] : ID_BTN)
            if (const auto b = getButton(btn)) b->addActionListener(rt::fn(this, &YunMergeSerDialog::onTLBuyBtn));
    }
    send(LIMIT_FN, route() + "5,0");
}

void YunMergeSerDialog::showTimeLimit(const Parts& res) {
    for (size_t i = 1; i < res.size(); ++i) {
        const auto kv = rt::split(res[i], "=");
        const auto btn = ID_BTN.find(starling::utils::ReplyFields::at(kv, 0));
        if (btn == ID_BTN.end()) continue;
        setTimeLimitState(btn->second, toInt(starling::utils::ReplyFields::at(kv, 1)));
    }
}

void YunMergeSerDialog::setTimeLimitState(int btnId, int state) {
    if (state == LIMIT_CAN)
        setButtonLook(btnId, "mergeSer_btn1", true, BdfManager::globalText("btnText", 4));
    else
        setButtonLook(btnId, "mergeSer_btnGray1", false, BdfManager::globalText("btnText", 3));
}

void YunMergeSerDialog::onTLBuyBtn(rt::Event& e) {
    const auto btn = e.targetAs<component::K3Button>();
    if (!btn) return;
    const auto goods = BTN_ID.find(std::to_string(btn->ID()));
    if (goods == BTN_ID.end()) return;
    send(LIMIT_FN, route() + "5," + std::to_string(goods->second));
    sendDots();
}

// ---- the daily charge gift ----

void YunMergeSerDialog::initChargeGift() {
    if (const auto b = getButton(kGiftBtn)) {
        const rt::Function h = rt::fn(this, &YunMergeSerDialog::onCharegGiftBtn);
        if (!b->hasEventListener(starling::events::Event::TRIGGERED, h)) b->addActionListener(h);
    }
    send(GIFT_FN, route() + "6,0");
}

void YunMergeSerDialog::showChargeGift(const Parts& res) {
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
    if (m_chargeGiftData.empty()) return;
    clearChargeGift();
    const auto panel = getPanel(kGiftPanel);
    const size_t n = m_chargeGiftData.size();
    for (size_t i = 0; i < n; ++i) {
        const auto f = rt::split(m_chargeGiftData[i], "=");
        auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
        cell->isShowOpera = false;
        cell->setItemIdandCount(toInt(starling::utils::ReplyFields::at(f, 0)), toInt(starling::utils::ReplyFields::at(f, 1)), 0, 0, toInt(starling::utils::ReplyFields::at(f, 2)));
        cell->setX(double(i) * (ITEM_WIDTH + GIFT_ITEM_GAP));
        if (panel) panel->addChild(cell);
        m_chargeGiftItems.push_back(std::move(cell));
    }
    centre(panel, double(n) * ITEM_WIDTH + double(n - 1) * GIFT_ITEM_GAP);
}

void YunMergeSerDialog::setChargeGiftState(const Parts& res) {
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

void YunMergeSerDialog::onCharegGiftBtn(rt::Event&) {
    const auto hold = sharedAs<YunMergeSerDialog>();
    try {
        if (m_chargeGiftState == GIFT_CONT) {
            onClose();
            lua::LuaScript::script("opendialog`ChongZhiDialog");
        } else if (m_chargeGiftState == GIFT_CAN) {
            send(GIFT_FN, route() + "6,1");
            sendDots();
        }
    } catch (const std::exception& e) {
        rt::trace("[YunMergeSerDialog] charge gift failed:", e.what());
        alertdialogmanager::setAlertDialog(nullptr, BdfManager::globalText("system", 213), "", {}, "", {}, 1, 0, "", true);
        control::getme()->setBGpanelVisible(false, 1);
    }
}

void YunMergeSerDialog::clearChargeGift() {
    if (m_chargeGiftItems.empty()) return;
    for (const auto& c : m_chargeGiftItems) c->dispose();
    m_chargeGiftItems.clear();
    if (const auto p = getPanel(kGiftPanel)) p->removeChildren(0, -1, true);
}

// ---- the mystery shop ----

void YunMergeSerDialog::initShop() {
    const auto refresh = getButton(kShopRefresh);
    const rt::Function onRefresh = rt::fn(this, &YunMergeSerDialog::onShopRefresh);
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
    send(SHOP_REFRESH_FN, route() + "4,0");
    sendDots();
}

void YunMergeSerDialog::showShop(const Parts& res) {
    // The remembered goods first: a new window shows them before it reads the answer.
    if (m_shopCells.empty()) {
        showShopCells();
        showShopDes();
    }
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
    const size_t d = m - 1;
    const size_t h = d / 2;
    if (h > kMaxRows) rt::trace("[YunMergeSerDialog] shop goods past " + std::to_string(kMaxRows) + " dropped:", int(h - kMaxRows));
    const size_t kept = std::min(h, kMaxRows);
    for (size_t i = 0; i < kept; ++i) {
        const std::string& f = res[awardBegin + i];
        ShopGood g;
        g.key = starling::utils::ReplyFields::at(rt::split(f, "-"), 0);
        const auto rest = afterDash(f);
        g.id = toInt(starling::utils::ReplyFields::at(rest, 0));
        g.count = toInt(starling::utils::ReplyFields::at(rest, 1));
        g.binding = toInt(starling::utils::ReplyFields::at(rest, 2));
        s_shopData.goods.push_back(std::move(g));
    }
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
    if (auto* s = stageTimers()) s->addStageEnterFrameListener(rt::fn(this, &YunMergeSerDialog::onShopEnterFrame), 0, -1);
}

void YunMergeSerDialog::onShopEnterFrame(const std::shared_ptr<starling::core::StageTimerData>&) {
    if (isDisposed()) return;
    const int64_t left = m_shopCountDown.left();
    if (left <= 0) {
        removeShopCountDown();
        return;
    }
    const auto label = getLabel(kShopCount);
    if (!label) return;
    label->setText(formatTime(static_cast<double>(left)));
    if (const auto after = getLabel(kShopAfter)) after->setX(label->x() + label->gettextBounds().width + kAfterGap);
}

void YunMergeSerDialog::removeShopCountDown() {
    m_shopResidueTime = 0;
    m_shopCountDown.stop();
    if (auto* s = stageTimers()) s->removeStageEnterFrameListener(rt::fn(this, &YunMergeSerDialog::onShopEnterFrame));
}

bool YunMergeSerDialog::shopCountingDown() const {
    const auto* s = stageTimers();
    return s && s->hasStageEnterFrameListener(
                    rt::fn(const_cast<YunMergeSerDialog*>(this), &YunMergeSerDialog::onShopEnterFrame));
}

void YunMergeSerDialog::clearShop() {
    clearShopCells();
    removeShopCountDown();
}

// ---- the siege rewards ----

void YunMergeSerDialog::initSbk() {
    const auto btn = getButton(kSbkBtn);
    const rt::Function h = rt::fn(this, &YunMergeSerDialog::onSbkGet);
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
    const bool can = s == SBK_CAN;
    setButtonLook(kSbkBtn, can ? "mergeSer_btn" : "mergeSer_btnGray", can,
                  BdfManager::globalText("btnText", s == SBK_GOT ? 1 : 0));
}

void YunMergeSerDialog::setSbkData(const Parts& res) {
    s_sbkData.assign(res.begin() + 2, res.end());
}

void YunMergeSerDialog::showSbkAwards() {
    if (s_sbkData.empty()) return;
    clearSbkAwards();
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
    send(SBK_FN, route() + "3,1");
    sendDots();
}

// ---- pictures ----

void YunMergeSerDialog::loadJpgOp(const std::string& name, const std::string& key) {
    if (!m_cActiveOp) return;
    // An act without a picture shows none.
    if (name.empty()) {
        m_cActiveOp->setTexture(nullptr);
        return;
    }
    if (!AssetManager::getme()->getTexture(name)) m_cActiveOp->setTexture(nullptr);
    // Booked for the act, whether loaded now or already there for another window or act. Only
    // the act that asked shows it, while it is selected (asked on arrival, while the window lives).
    PictureLoad::load(*this, m_loadedOps, key, name, PICTURE_PATH,
                      {[this, key]() -> std::shared_ptr<starling::display::Image> {
                           if (!m_cCurCell || m_cCurCell->getId() != key) return nullptr;
                           return m_cActiveOp;
                       },
                       PictureLoad::Fit::Picture});
}

void YunMergeSerDialog::removeJpgOpsByKey(const std::string& keyRef) {
    // A copy: the key may be the map's own, erased here.
    const std::string key = keyRef;
    if (const auto it = m_loadedOps.find(key); it != m_loadedOps.end()) {
        const std::vector<std::string> names = std::move(it->second);
        m_loadedOps.erase(it);
        // The selected act may show the same picture: it stays.
        const auto shownBy = m_cCurCell ? m_loadedOps.find(m_cCurCell->getId()) : m_loadedOps.end();
        const auto assets = AssetManager::getme();
        for (const std::string& name : names) {
            const bool stillShown = shownBy != m_loadedOps.end() &&
                                    std::find(shownBy->second.begin(), shownBy->second.end(), name) != shownBy->second.end();
            if (const auto t = assets->getTexture(name); t && m_cActiveOp && m_cActiveOp->texture() == t && !stillShown)
                m_cActiveOp->setTexture(nullptr);
        }
    }
    PictureLoad::release(*this, m_loadedOps, key);
}

void YunMergeSerDialog::removeAllJpgOps() {
    while (!m_loadedOps.empty()) removeJpgOpsByKey(m_loadedOps.begin()->first);
    PictureLoad::releaseAll(*this, m_loadedOps);
}

size_t YunMergeSerDialog::getAwardBegin(const Parts& res) {
    for (size_t i = 0; i < res.size(); ++i)
        if (res[i].find('-') != std::string::npos && res[i].find('=') != std::string::npos) return i;
    return res.size();
}

// ---- closing ----

void YunMergeSerDialog::onClose() {
    const auto hold = sharedAs<YunMergeSerDialog>();
    control::getme()->ClosethisDialog(hold);
    send(RED_FN, "");
}

void YunMergeSerDialog::dispose() {
    if (isDisposed()) return;
    if (m_cActiveOp) {
        m_cActiveOp->dispose();
        m_cActiveOp = nullptr;
    }
    m_cCurCell = nullptr;
    clearCells();
    removeAllJpgOps();
    removeCountDown();
    clearSbk();
    clearShop();
    clearChargeGift();
    SingletonDialog::dispose();
}

}  // namespace ui::active
