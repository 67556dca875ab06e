/*
 * Turns a copied row template into one ladder cell that answers touches. setInfo keeps the table
 * row and lays out the picture button from it; the property text is not worked out then but in
 * getPro, when a touch begins. _onTouch passes that text to the hall singleton, which owns the
 * pop-up, so without a hall a touch does nothing.
 */
#include "ui/sbk/KfyzHonourRank.h"

#include "Game.h"
#include "component/K3Button.h"
#include "creatures/MainPlayer.h"
#include "rt/Function.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "ui/sbk/kf_sbkdialog.h"

namespace ui::sbk {

KfyzHonourRank::KfyzHonourRank(const std::shared_ptr<component::K3Component>& panel) {
    if (panel) clone(panel);
    m_cBtn = getButton(kRankBtn);
    m_cLine = getPanel(kLine);
    if (m_cBtn) m_cBtn->addEventListener(starling::events::Event::TOUCH, rt::fn(this, &KfyzHonourRank::_onTouch));
}

std::shared_ptr<component::K3Component> KfyzHonourRank::newInstance() const { return std::make_shared<KfyzHonourRank>(nullptr); }

void KfyzHonourRank::setInfo(const rt::Value& tbl) {
    if (tbl.isNullish()) return;
    // Kept before the button check, so getPro answers even when the template has no rank button.
    m_tbl = tbl;
    if (!m_cBtn) return;
    const int w = kf_sbkdialog::rankInt(tbl, "width");
    const int h = kf_sbkdialog::rankInt(tbl, "height");
    m_cBtn->setSize(w, h);
    // Half of the free space goes on each side: a 120 wide picture in a 200 wide cell starts at
    // 40. A picture larger than the cell gets a negative offset and overhangs evenly.
    m_cBtn->setX((width() - w) * 0.5);
    m_cBtn->setY((height() - h) * 0.5);
    m_cBtn->setBgImage(kf_sbkdialog::rankText(tbl, "op"), "1", false);
}

void KfyzHonourRank::showLine(bool isShow) {
    if (m_cLine) m_cLine->setVisible(isShow);
}

std::string KfyzHonourRank::getPro() const { return m_tbl.isNullish() ? std::string() : kf_sbkdialog::rankPro(m_tbl); }

void KfyzHonourRank::_onTouch(rt::Event& event) {
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&event);
    const auto touch = te && m_cBtn ? te->getTouch(m_cBtn.get(), {}, -1) : nullptr;
    if (!touch) return;
    const auto hall = kf_sbkdialog::instance();
    if (!hall) return;
    if (touch->phase() == starling::events::TouchPhase::BEGAN) {
        hall->showRank(true, getPro());
    } else if (touch->phase() == starling::events::TouchPhase::ENDED) {
        hall->showRank(false, "");
    }
}

}  // namespace ui::sbk
