// The player's health and inner-power bars.
#include "creatures/Player.h"
#include "ui/control.h"

namespace creatures {

// Both values are stored first because setHpMpImage reads them to size the bar.
void Player::NeigongChange(int nowng, int maxng) {
    m_nNowNG = nowng;
    m_nMaxNG = maxng;
    setHpMpImage();
}

void Player::InitHpMpBar() {
    if (isDisposed()) return;
    // Fills in only missing pictures, so a later call retries one that was not available. The
    // background goes first, as the fill sits 1 px inside its left edge.
    auto init = [](starling::display::Image& bg, starling::display::Image& fill, const char* fillName) {
        if (!bg.texture()) {
            if (auto t = creatureTexture("human_bloodbg_1")) {
                bg.setTexture(t);
                bg.setX(-bg.width() / 2);
            }
        }
        if (!fill.texture()) {
            fill.setTexture(creatureTexture(fillName));
            fill.setX(bg.x() + 1);
        }
    };
    init(*m_HpBmpBg, *m_HpBmp, "human_bloodhp_1");
    if (isPlayer()) init(*m_NGBmpBg, *m_NGBmp, "human_bloodng_1");
    // placeBars skips images without a picture, so newly filled ones need another pass even at an
    // unchanged shift.
    barsShift_.reset();
    placeBars();
}

double Player::platesShift() const {
    // The inner-power bar hangs under the health bar: the plates' lowest edge is its bottom.
    return plateShift(isPlayer() ? kDesignBodyTop + 5 : kDesignBodyTop);
}

void Player::placeBars() {
    if (isDisposed()) return;
    const double s = platesShift();
    // An empty barsShift_ equals no number, so a reset forces placement.
    if (barsShift_ == s) return;
    barsShift_ = s;
    auto at = [](starling::display::Image& bg, starling::display::Image& fill, double y) {
        if (bg.texture() && bg.y() != y) bg.setY(y);
        if (fill.texture() && fill.y() != bg.y() + 1) fill.setY(bg.y() + 1);
    };
    // At shift 0 the health background is at -100 with its fill at -99, and the inner-power pair
    // at -95 and -94.
    at(*m_HpBmpBg, *m_HpBmp, -100 + s);
    // The inner-power bar just under the health bar.
    if (isPlayer()) at(*m_NGBmpBg, *m_NGBmp, -95 + s);
}

void Player::setHpMpImage() {
    if (isDisposed()) return;
    const bool full = _m_nHp == _m_nMaxHp && m_nNowNG == m_nMaxNG;
    // Only a summoned creature can be hidden, and only when both values are full and it is not the
    // target.
    const bool show = !(isSummon() && full && ui::control::Target().get() != this);
    if (show) InitHpMpBar();
    for (const auto& img : {m_HpBmp, m_HpBmpBg, m_NGBmp, m_NGBmpBg}) img->setVisible(show);
    // A dying creature keeps its last bar widths.
    if (m_nState == enumCreature::STATE_DIE) return;
    if (m_HpBmp->texture() && m_HpBmpBg->visible()) stretchBar(*m_HpBmp, _m_nHp, _m_nMaxHp);
    if (m_NGBmp->texture() && m_NGBmpBg->visible()) stretchBar(*m_NGBmp, m_nNowNG, m_nMaxNG);
}

}  // namespace creatures
