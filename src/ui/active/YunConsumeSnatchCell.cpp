/*
 * Shows one prize rank and sends its claim. The constructor looks up the parts and measures the
 * badge's two heights, setInfo then fixes the rank index and the awards, and setState draws the
 * winner and the claim state. setInfo has to come before setState, because a state text is matched
 * against the stored index, which starts at -1. The claim combines that index with the period read
 * from the open window at the moment of the press.
 */
#include "ui/active/YunConsumeSnatchCell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/StringProcess.h"
#include "ui/active/YunAwardCells.h"
#include "ui/active/yunOpenserDialog.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

namespace {
constexpr int kName = 207, kAwards = 208, kGot = 355, kGotBtn = 210, kRank = 205, kRankLabel = 354;
}

const std::map<std::string, std::string>& YunConsumeSnatchCell::RANK_TBL() {
    static const std::map<std::string, std::string> t = {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4-5"}, {"5", "6-10"}};
    return t;
}

YunConsumeSnatchCell::YunConsumeSnatchCell(const std::shared_ptr<component::K3Component>& panel) {
    clone(panel);
    const auto& glow = starling::utils::K3Filter::nameNativeFilterArr();
    m_cNameLabel = getLabel(kName);
    m_cAwardPanel = getPanel(kAwards);
    m_cGotLabel = getLabel(kGot);
    m_cGotBtn = getButton(kGotBtn);
    m_cRankPanel = getPanel(kRank);
    if (m_cRankPanel) {
        m_nRankY = m_cRankPanel->y();
        const auto* parent = m_cRankPanel->parent();
        // Centres the badge in its parent, or in the row when it has no parent: a height of 100
        // and a badge of 40 give y 30. Both heights are measured once here, so setState can switch
        // between them without drift.
        m_nRankCenterY = ((parent ? parent->height() : height()) - m_cRankPanel->height()) * 0.5;
        m_cRankLabel = m_cRankPanel->getLabel(kRankLabel);
    }
    m_sNoPeople = starling::utils::BdfManager::globalText("openSer", 2);
    for (const auto& l : {m_cNameLabel, m_cGotLabel, m_cRankLabel})
        if (l) l->setNativeFilter(glow);
    if (m_cGotLabel) m_cGotLabel->setVisible(false);
    if (m_cGotBtn) {
        m_cGotBtn->setVisible(false);
        m_cGotBtn->addActionListener(rt::fn(this, &YunConsumeSnatchCell::onGotBtn));
    }
}

void YunConsumeSnatchCell::setInfo(const std::string& str) {
    const std::vector<std::string> info = rt::split(str, "-");
    // The index goes through a number and back to text, so "04" still finds key "4" and shows
    // "4-5".
    m_iIndex = rt::parseIntLenient(info[0]);
    // A rank index outside the table shows no rank text.
    const auto it = RANK_TBL().find(std::to_string(m_iIndex));
    if (m_cRankLabel) m_cRankLabel->setText(it != RANK_TBL().end() ? it->second : std::string());
    initAwards(info);
}

void YunConsumeSnatchCell::initAwards(const std::vector<std::string>& info) {
    clearAwards();
    // Filling starts at entry 1 because entry 0 is the rank index, not an item.
    YunAwardCells::fill(m_cAwardPanel, info, 1, kAwardPitch, 0, m_awardsItems);
}

void YunConsumeSnatchCell::clearAwards() {
    // The cells are disposed before the list forgets them, and then the panel is emptied, so a
    // refill doesn't stack new awards on old ones.
    for (const auto& c : m_awardsItems) c->dispose();
    m_awardsItems.clear();
    if (m_cAwardPanel) m_cAwardPanel->removeChildren(0, -1, true);
}

void YunConsumeSnatchCell::setState(const std::string& str) {
    const std::vector<std::string> f = rt::split(str, "=");
    if (rt::parseIntLenient(f[0]) != m_iIndex) return;
    // A missing state field counts as 0, which is STATE_CAN. For "3=2" on rank 3 the name is
    // empty, so the badge is centred, the label hidden, the claimed mark shown and the button
    // hidden.
    const int state = f.size() > 1 ? rt::parseIntLenient(f[1]) : 0;
    const std::string name = f.size() > 2 ? f[2] : std::string();
    if (m_cRankPanel) m_cRankPanel->setY(name.empty() ? m_nRankCenterY : m_nRankY);
    if (m_cNameLabel) {
        m_cNameLabel->setVisible(!name.empty());
        // "null" is not an empty name, so the label stays visible and the badge keeps its template
        // height while the no-winner text is shown.
        m_cNameLabel->setText(name == "null" ? m_sNoPeople : getRealName(name));
    }
    if (m_cGotLabel) m_cGotLabel->setVisible(state == STATE_GOT);
    if (m_cGotBtn) {
        // The button stays visible for a rank that can't be claimed yet, but grey and untouchable;
        // only a claimed rank hides it.
        m_cGotBtn->setVisible(state != STATE_GOT);
        m_cGotBtn->setTouchable(state == STATE_CAN);
        m_cGotBtn->setBgImage(state == STATE_CAN ? "yunOpen_btn1" : "yunOpen_btnGray1", "1", false);
        m_cGotBtn->setTextColor(state == STATE_CAN ? COLOR_ENABLE : COLOR_UNENABLE);
    }
}

std::string YunConsumeSnatchCell::getRealName(const std::string& name) {
    return starling::utils::StringProcess::getRealName(name);
}

void YunConsumeSnatchCell::onGotBtn(rt::Event&) {
    const auto d = yunOpenserDialog::instance();
    if (!d) return;
    // With period 3 and rank index 2 the text sent is "yunOpenserDialog`9,3,2". The row doesn't
    // change its own state here; that is left to setState.
    lua::LuaScript::sendLuaPack("xiaofeipazmo_sys",
                                "yunOpenserDialog`9," + std::to_string(d->getSnatchPeriod()) + "," +
                                    std::to_string(m_iIndex),
                                1, false, false);
}

void YunConsumeSnatchCell::dispose() {
    clearAwards();
    K3Panel::dispose();
}

}  // namespace ui::active
