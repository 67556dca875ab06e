/*
 * Drives one score tier and its blinking cover. setComTbl finds the parts and wires the cover's
 * tap, setInfo fills in score and reward, and setState shows or hides the cover and starts or
 * stops the blink with it. The blink is a per-frame listener on the current Starling instance, so
 * it runs outside the cell's own display tree and has to be removed explicitly.
 */
#include "ui/active/YunRevelryCell.h"

#include "component/K3Label.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/utils/K3Filter.h"
#include "ui/active/YunAwardCells.h"
#include "ui/item/itembox.h"

namespace ui::active {

namespace {

starling::core::Starling* stageTimers() { return starling::core::Starling::current(); }

}  // namespace

YunRevelryCell::YunRevelryCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
}

YunRevelryCell::~YunRevelryCell() = default;

// Call once per cell: each call makes another item cell and adds it to the panel.
void YunRevelryCell::setComTbl(const ComTbl& tbl, bool isLast) {
    m_cItemPanel = getPanel(tbl.item);
    m_cItem = YunAwardCells::make("");
    m_cItem->setPosition(0, 0);
    if (m_cItemPanel) m_cItemPanel->addChild(m_cItem);
    m_cCoverPanel = getPanel(tbl.cover);
    if (m_cCoverPanel) {
        m_cCoverPanel->setVisible(false);
        m_cCoverPanel->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &YunRevelryCell::onGet));
    }
    m_cLinePanel = getPanel(tbl.line);
    if (m_cLinePanel) m_cLinePanel->setVisible(!isLast);
    m_cScoreLabel = getLabel(tbl.score);
    if (m_cScoreLabel) m_cScoreLabel->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
}

void YunRevelryCell::setInfo(const std::string& info, int index, const rt::Function& getHandler) {
    m_fGetHandler = getHandler;
    m_iIndex = index;
    const size_t dash = info.find('-');
    // "100-2001=1=0" gives score 100 and item "2001=1=0". Without a dash the whole text is the
    // score and the item is empty.
    m_iScore = rt::parseIntLenient(info.substr(0, dash), 10);
    if (m_cScoreLabel) m_cScoreLabel->setText(std::to_string(m_iScore));
    if (m_cItem) YunAwardCells::setItem(*m_cItem, dash == std::string::npos ? std::string() : info.substr(dash + 1));
}

void YunRevelryCell::setState(int state) {
    if (!m_cCoverPanel) return;
    const bool can = state == STATE_CAN;
    m_cCoverPanel->setVisible(can);
    if (!can) {
        removeBtnFrame();
        return;
    }
    const rt::Function f = rt::fn(this, &YunRevelryCell::onEnterFrame);
    // A repeated claimable state must not add a second listener, which would advance the alpha
    // twice a frame. The check works by building an equal function from the same cell and method.
    if (auto* s = stageTimers(); s && !s->hasStageEnterFrameListener(f)) s->addStageEnterFrameListener(f, 0, -1);
}

void YunRevelryCell::onGet(rt::Event&) {
    if (m_fGetHandler) m_fGetHandler(rt::Value(sharedAs<YunRevelryCell>()));
}

void YunRevelryCell::onEnterFrame() {
    if (!m_cCoverPanel) return;
    // The alpha is applied before it is stepped. From 0 it climbs by 0.08 to about 1.04 in 13
    // frames; the next frame only turns the direction, and the one after starts down. Stopping the
    // blink keeps value and direction, so a restart goes on from there.
    m_cCoverPanel->setAlpha(m_nAlpha);
    if (m_isAdd) {
        if (m_nAlpha >= 1) m_isAdd = false;
        else m_nAlpha += ALPHA_OFFSET;
    } else {
        if (m_nAlpha <= 0) m_isAdd = true;
        else m_nAlpha -= ALPHA_OFFSET;
    }
}

void YunRevelryCell::removeBtnFrame() {
    const rt::Function f = rt::fn(this, &YunRevelryCell::onEnterFrame);
    if (auto* s = stageTimers(); s && s->hasStageEnterFrameListener(f)) s->removeStageEnterFrameListener(f);
}

bool YunRevelryCell::blinking() const {
    auto* s = stageTimers();
    // rt::fn is given a non-const cell, hence the cast; the function is only used for the lookup.
    return s && s->hasStageEnterFrameListener(rt::fn(const_cast<YunRevelryCell*>(this), &YunRevelryCell::onEnterFrame));
}

void YunRevelryCell::dispose() {
    if (isDisposed()) return;
    if (m_cItemPanel) m_cItemPanel->removeChildren(0, -1, true);
    // The item cell is disposed on its own as well, because it has no parent when the template
    // lacks the item panel.
    if (m_cItem) {
        m_cItem->dispose();
        m_cItem = nullptr;
    }
    // The frame listener lives on the stage, so it is taken off before the base class disposes the
    // cell.
    removeBtnFrame();
    m_fGetHandler = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
