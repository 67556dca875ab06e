/*
 * Fills a grid with the catalogue rows of the chosen category and runs the purchase panel for one
 * of them. A tab sets tabtyep and calls showLst, which recycles cells through mCellPool; a tap on
 * a cell's buy button comes back as setBuyItem. From then on the minus and plus buttons, the edit
 * and the knob all end in changeNumber, which keeps slider, buyCount, edit and total in step.
 * LoadokInit has to run first, since it looks up the controls the other methods share.
 */
#include "ui/mall/malldialog.h"

#include <cmath>
#include <string>

#include "Game.h"
#include "component/K3Label.h"
#include "component/K3TouchSheet.h"
#include "component/LabelFit.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/FocusEvent.h"
#include "rt/Trail.h"
#include "starling/events/Event.h"
#include "starling/utils/K3Filter.h"
#include "ui/KnobDrag.h"
#include "ui/SheetChildren.h"
#include "ui/control.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/mall/GoldRefEvent.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/MsgDef/stMallBuyItemEncoder.h"
#include "ui/mall/mallitemcell.h"

namespace ui::mall {

using starling::events::Event;

namespace {

// Read in step with kTabCategory: the button with id 56 is at index 1 and so shows category 3.
constexpr int kTabs[] = {55, 56, 57, 58};
// The category of each tab, in the order of kTabs.
constexpr int kTabCategory[] = {1, 3, 2, 4};
// Indexed by btCostType - 1, so the order has to follow the currency numbers 1 to 4.
constexpr const char* kCurrencyPictures[] = {"shop_pic_texj", "shop_pic_texk", "shop_pic_texbk", "shop_pic_texbj"};

}  // namespace

malldialog::malldialog()
    : SingletonDialog("shopdialog", kFromLayout), m_cItem(std::make_shared<item::itembox>(item::itembox::kOwnTapType)) {}

void malldialog::setCurrencyPicture(component::K3Panel& panel, int btCostType) {
    if (btCostType < 1 || btCostType > 4) return;
    panel.setBgImage(kCurrencyPictures[btCostType - 1], "1");
}

// ---- building ----

void malldialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    if (auto b = getButton(kCloseBtn)) b->addActionListener(rt::fn(this, &malldialog::CloseWin));
    for (int id : kTabs)
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, &malldialog::onTabBtn));
    RefMoneyShow();
    // This listener sits on the main screen and not on the window, so dispose has to take it off
    // again.
    control::getme()->addEventListener(GoldRefEvent::REF_GOLDEVENT, rt::fn(this, &malldialog::onRefGolds));
    if (auto sheet = getTouchSheet(kSheet)) sheet->setStyle(component::K3TouchSheet::TOUCH_STYLE_VERTICAL);
    m_cItemBuyPanel = getPanel(kBuyPanel);
    if (m_cItemBuyPanel) m_cItemBuyPanel->setVisible(false);
    if (auto p = getPanel(kCover)) p->setTouchable(false);
    if (auto b = getButton(kBuyCloseBtn)) b->addActionListener(rt::fn(this, &malldialog::__onClosebuypanel));
    if (auto b = getButton(kBuyBtn)) b->addActionListener(rt::fn(this, &malldialog::__onbuyItem));
    if (auto p = getPanel(kBuyItemPanel)) p->addChild(m_cItem);
    m_cAllBtn = getButton(kKnob);
    if (m_cAllBtn) m_cAllBtn->addEventListener(Event::TOUCH, rt::fn(this, &malldialog::onTouch));
    m_cAllBR = getProgressbar(kTrack);
    if (m_cAllBR) {
        // With a maximum of 100 the slider's value is the count itself; changeNumber and the
        // knob's arithmetic rely on that scale.
        m_cAllBR->setMaxValue(MAX_COUNT);
        m_cAllBR->setValue(MAX_COUNT);
    }
    m_cEdit = getEdit(kCountEdit);
    if (m_cEdit) {
        m_cEdit->addEventListener(rt::FocusEvent::FOCUS_IN, rt::fn(this, &malldialog::__onTextChange));
        m_cEdit->setMaxChar(4);
        m_cEdit->setRestrict("0-9");
        m_cEdit->setTextAlign("center");
    }
    for (int id : {kMinusBtn, kPlusBtn})
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, &malldialog::__onbuynumber));
    const component::K3Label::FilterList glow{starling::utils::K3Filter::nameNativeFilter()};
    if (auto l = getLabel(kBuyNameLabel)) {
        l->setNativeFilter(glow);
        l->setHAlign("center");
    }
    if (auto l = getLabel(kTotalLabel)) {
        l->setNativeFilter(glow);
        l->setHAlign("left");
        // set_buyCount measures this label to size and centre its group, so the width has to
        // follow the text.
        l->setAutoSize("horizontal");
    }
    for (int id : {kGoldLabel, kMoneyLabel, kBindGoldLabel, kBindMoneyLabel}) {
        if (auto l = getLabel(id)) {
            l->setHAlign("left");
            l->setAutoSize("horizontal");
        }
    }
    if (auto b = getButton(kRechargeBtn)) b->addActionListener(rt::fn([](rt::Event& e) { malldialog::onCharge(e); }));
    showLst();
}

void malldialog::dispose() {
    if (isDisposed()) return;
    if (const auto hud = control::instance())
        hud->removeEventListener(GoldRefEvent::REF_GOLDEVENT, rt::fn(this, &malldialog::onRefGolds));
    SingletonDialog::dispose();
    // Pooled cells are off the sheet, so disposing the window does not reach them and they are
    // disposed one by one here.
    auto pool = std::move(mCellPool);
    mCellPool.clear();
    for (const auto& cell : pool) cell->dispose();
    m_cItem->dispose();
}

// ---- the grid ----

std::shared_ptr<mallitemcell> malldialog::takeCell() {
    if (!mCellPool.empty()) {
        auto cell = mCellPool.front();
        mCellPool.erase(mCellPool.begin());
        return cell;
    }
    rt::trail::note(kCellTrail, "cell");
    return mallitemcell::make(getPanel(kCellTemplate));
}

void malldialog::showLst() {
    const rt::Value rows = MallAllDatas::getitemsBytype(tabtyep);
    const auto sheet = getTouchSheet(kSheet);
    if (!sheet) return;
    // The shop's cells into the pool; Clear puts the content back.
    for (const auto& child : takeSheetChildren(*sheet)) {
        if (auto cell = std::dynamic_pointer_cast<mallitemcell>(child)) {
            // Blanking drops the old entry before the cell waits in the pool, so its buy button
            // does nothing until the next setInfo.
            cell->blank();
            mCellPool.push_back(cell);
        }
    }
    sheet->Clear(true);
    int i = 0;
    rows.asArray()->forEach([&](uint32_t, const rt::Value& row) {
        auto cell = takeCell();
        cell->setInfo(row);
        // Entry 4 lands in column 1 of row 1: x = 1 * 318 + 19 = 337, y = 1 * 163.
        cell->setPosition((i % kColumns) * kCellStepX + kCellLeft, (i / kColumns) * kCellStepY);
        sheet->addChild(cell);
        ++i;
    });
}

void malldialog::onTabBtn(rt::Event& e) {
    // The entry in the buy panel belongs to the category being left, so the panel closes before
    // the grid changes.
    if (m_cItemBuyPanel && m_cItemBuyPanel->visible()) m_cItemBuyPanel->setVisible(false);
    const auto b = e.currentTargetAs<component::K3Button>();
    if (!b) return;
    for (size_t i = 0; i < std::size(kTabs); ++i) {
        if (b->ID() != kTabs[i]) continue;
        tabtyep = kTabCategory[i];
        showLst();
        return;
    }
}

// ---- the wallet ----

void malldialog::RefMoneyShow() {
    const auto& player = Game::mainPlayer();
    if (!player) return;
    const std::pair<int, uint32_t> figures[] = {{kGoldLabel, player->m_dwGold()},
                                                {kMoneyLabel, player->m_dwMoney()},
                                                {kBindGoldLabel, player->m_dwBindGold()},
                                                {kBindMoneyLabel, player->m_dwBindMoney()}};
    for (const auto& [id, v] : figures)
        if (auto l = getLabel(id)) l->setText(std::to_string(v));
}

void malldialog::onRefGolds(rt::Event&) {
    // The event can arrive when no window is registered or its labels are not built yet, hence
    // both tests.
    if (instance() && getLabel(kGoldLabel)) RefMoneyShow();
}

// ---- the buy panel ----

void malldialog::setBuyItem(int id, int count, int btType, int btCostType, uint32_t prices, int nMinCount) {
    if (m_cItemBuyPanel && !m_cItemBuyPanel->visible()) m_cItemBuyPanel->setVisible(true);
    // The price goes in before set_buyCount, which multiplies by it; the other way round the total
    // would show the previous entry's price.
    _prices = prices;
    _buyID = id;
    set_buyCount(count);
    _buybtType = btType;
    _buyCostType = btCostType;
    m_cItem->setItemIdandCount(id, nMinCount);
    if (auto l = getLabel(kBuyNameLabel)) {
        l->setHtmlText(m_cItem->showname());
        const auto& st = m_cItem->getStitem();
        if (st->ItemBase) l->setTextColor(st->ItemBase->namecolor);
    }
    if (m_cEdit) m_cEdit->setText(std::to_string(count));
    // Holds the count to its range and brings slider, edit and knob to it; a count of 0 passed in
    // ends as 1.
    changeNumbertoButton(count);
    if (auto p = getPanel(kBuyCurrency)) setCurrencyPicture(*p, btCostType);
}

void malldialog::set_buyCount(int n) {
    buyCount = n;
    const auto total = getLabel(kTotalLabel);
    if (!total) return;
    // Widened before multiplying: 100 units at 50000000 make 5000000000, which no longer fits in
    // 32 bits.
    total->setHtmlText(std::to_string(static_cast<int64_t>(n) * static_cast<int64_t>(_prices)));
    // The label is fitted first because the group takes its width from it: a label at x 40 with a
    // text 60 wide gives a group 100 wide, which is then centred in its parent.
    component::fitToText(*total);
    if (auto group = getPanel(kTotalGroup)) {
        group->setWidth(total->x() + total->width());
        if (const auto* parent = group->parent()) component::centreIn(*group, parent->width());
    }
}

void malldialog::changeNumber(double x) {
    // Held to the counts (a value that is no number counts as the least).
    const double v = !(x >= MIN_COUNT) ? MIN_COUNT : x > MAX_COUNT ? MAX_COUNT : x;
    // The slider keeps the fraction and the count drops it: 57.9 leaves the bar at 57.9 and gives
    // 57 units.
    if (m_cAllBR) m_cAllBR->setValue(v);
    const int n = static_cast<int>(std::trunc(v));
    set_buyCount(n);
    if (m_cEdit) m_cEdit->setText(std::to_string(n));
}

double malldialog::knobLower() const {
    if (!m_cAllBR || !m_cAllBtn) return 0;
    // One hundredth of the track is the place of count 1. A track at x 50, 200 wide, with a knob
    // 20 wide gives 50 + 2 - 10 = 42 here and 50 + 200 - 10 = 240 in knobUpper.
    return m_cAllBR->x() + m_cAllBR->width() / 100 - m_cAllBtn->width() / 2;
}

double malldialog::knobUpper() const {
    if (!m_cAllBR || !m_cAllBtn) return 0;
    return m_cAllBR->x() + m_cAllBR->width() - m_cAllBtn->width() / 2;
}

void malldialog::changeNumbertoButton(int n) {
    // The slider needs its new value before getPositionWidth() is read below, as the knob's place
    // is derived from it.
    changeNumber(n);
    if (!m_cAllBR || !m_cAllBtn) return;
    const int target = rt::toInt32(m_cAllBR->x() + m_cAllBR->getPositionWidth() - m_cAllBtn->width() / 2);
    const double lower = knobLower(), upper = knobUpper();
    if (target <= lower) {
        m_cAllBtn->setX(rt::toInt32(lower));
    } else if (target >= upper) {
        m_cAllBtn->setX(rt::toInt32(upper));
    } else {
        m_cAllBtn->setX(target);
    }
}

void malldialog::__onbuynumber(rt::Event& e) {
    const auto b = e.currentTargetAs<component::K3Button>();
    if (!b) return;
    int count = buyCount;
    if (b->ID() == kMinusBtn) --count;
    if (b->ID() == kPlusBtn) ++count;
    if (count <= MIN_COUNT) count = MIN_COUNT;
    if (count > MAX_COUNT) count = MAX_COUNT;
    changeNumbertoButton(count);
    if (m_cEdit) m_cEdit->setText(std::to_string(count));
}

void malldialog::__onTextChange(rt::Event&) {
    // A typed 250 becomes 100 and a 0 becomes 1; changeNumber writes the held number back into the
    // edit.
    if (m_cEdit) changeNumbertoButton(rt::parseIntLenient(m_cEdit->text()));
}

void malldialog::onTouch(rt::Event* e) {
    if (!e || !m_cAllBtn || !m_cAllBR) return;
    const KnobStep step = dragKnob(*e, *m_cAllBtn, knobLower(), knobUpper(), state);
    if (!step.moved) return;
    const double w = m_cAllBR->width();
    double value = step.stop < 0 ? MIN_COUNT : step.stop > 0 ? MAX_COUNT : MIN_COUNT;
    // The knob's middle as a percentage of the track: for a track at x 50, 200 wide, a knob 20
    // wide at x 140 gives (140 + 10 - 50) / 200 * 100 = 50. A track without width leaves the value
    // at MIN_COUNT.
    if (step.stop == 0 && w > 0) value = (m_cAllBtn->x() + m_cAllBtn->width() / 2 - m_cAllBR->x()) / w * 100;
    // Not changeNumbertoButton, which would set the knob's x again from the value while the finger
    // is moving it.
    changeNumber(value);
}

void malldialog::__onbuyItem(rt::Event&) {
    auto m = std::make_shared<MsgDef::stMallBuyItemEncoder>();
    m->SetValue("dwBaseID", _buyID);
    m->SetValue("nCount", static_cast<uint32_t>(rt::parseIntLenient(m_cEdit ? m_cEdit->text() : "")));
    m->SetValue("btType", _buybtType);
    m->SetValue("btCostType", _buyCostType);
    m->send();
    m->Clear();
    if (m_cItemBuyPanel) m_cItemBuyPanel->setVisible(false);
}

void malldialog::__onClosebuypanel(rt::Event&) {
    if (m_cItemBuyPanel) m_cItemBuyPanel->setVisible(false);
}

// ---- leaving ----

void malldialog::CloseWin(rt::Event&) { control::getme()->ClosethisDialog(std::static_pointer_cast<K3Dialog>(shared_from_this())); }

void malldialog::onCharge(rt::Event&) {
    if (gamemap::getme()->checkShield()) return;
    const auto hud = control::getme();
    // The shop closes before the recharge window shows. The lambda holds the local hud by
    // reference, so it has to run before guardedOpen returns.
    hud->guardedOpen([&hud] {
        hud->ClosethisDialog(getme());
        hud->setBGpanelVisible(true, 1);
        ChongZhiDialog::getme()->setVisible(true);
    });
}

}  // namespace ui::mall
