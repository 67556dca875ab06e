/*
 * Shows one achievement task and sends the claim for its reward. clone looks up the parts and
 * hides all three state marks, setInfo fills in the configured text, and setshowtypes then picks
 * the state and stores the task id the claim will use. The category in the claim is not kept here
 * but read from the open window.
 */
#include "ui/achievement/achievementParamCell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/LabelFit.h"
#include "rt/Text.h"
#include "starling/utils/K3Filter.h"
#include "ui/achievement/achievementdialog.h"
#include "ui/lua/LuaScript.h"

namespace ui::achievement {

namespace {

constexpr int kIconFrame = 22;
constexpr int kIcon = 23;

}  // namespace

void achievementParamCell::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    const auto& glow = starling::utils::K3Filter::nameNativeFilterArr();
    m_cName = getLabel(24);
    m_cIntegral = getLabel(26);
    m_cMoney = getLabel(29);
    m_cReach = getLabel(123);
    m_cNotReach = getLabel(124);
    m_cGetBtn = getButton(89);
    if (m_cGetBtn) m_cGetBtn->addActionListener(rt::fn(this, &achievementParamCell::ongetrewards));
    // All five labels get the same alignment and outline, but only the three whose text setInfo
    // changes are sized to their content.
    for (int id : {24, 26, 29, 122, 125}) {
        auto l = getLabel(id);
        if (!l) continue;
        l->setHVAlign("left");
        l->setNativeFilter(glow);
        if (id == 24 || id == 26 || id == 29) l->setAutoSize("horizontal");
    }
    for (const auto& l : {m_cReach, m_cNotReach})
        if (l) {
            l->setNativeFilter(glow);
            l->setVisible(false);
        }
    if (m_cGetBtn) m_cGetBtn->setVisible(false);
    // The picture is looked up inside its frame first and directly in the row if that fails.
    if (auto frame = getPanel(kIconFrame)) m_cIcon = frame->getPanel(kIcon);
    if (!m_cIcon) m_cIcon = getPanel(kIcon);
    if (m_cIcon)
        if (const auto* box = m_cIcon->parent()) {
            component::centreIn(*m_cIcon, box->width());
            // Centres the picture vertically: a box 60 high with a picture 40 high gives y = 10.
            m_cIcon->setY((box->height() - m_cIcon->height()) * 0.5);
        }
}

// "Hunter%21&10&500&7" gives the name "Hunter", idstr "21", points "10", money "500" and the
// picture "icon_7". Missing parts become empty text.
void achievementParamCell::setInfo(const std::string& str) {
    const auto parts = rt::split(str, "&");
    const auto head = rt::split(parts.empty() ? std::string() : parts[0], "%");
    if (m_cName) m_cName->setText(head.empty() ? std::string() : head[0]);
    idstr = head.size() > 1 ? head[1] : std::string();
    if (m_cIntegral) m_cIntegral->setText(parts.size() > 1 ? parts[1] : std::string());
    if (m_cMoney) m_cMoney->setText(parts.size() > 2 ? parts[2] : std::string());
    if (m_cIcon) m_cIcon->setBgImage("icon_" + (parts.size() > 3 ? parts[3] : std::string()), "1", false);
}

// Call this after setInfo, since the id given here replaces the configured one. All three marks
// are hidden first, so a type other than "1", "2" or "3" shows none.
void achievementParamCell::setshowtypes(const std::string& _idstr, const std::string& type) {
    idstr = _idstr;
    for (const auto& l : {m_cReach, m_cNotReach})
        if (l) l->setVisible(false);
    if (m_cGetBtn) m_cGetBtn->setVisible(false);
    if (type == "2" && m_cNotReach) m_cNotReach->setVisible(true);
    if (type == "3" && m_cReach) m_cReach->setVisible(true);
    if (type == "1" && m_cGetBtn) m_cGetBtn->setVisible(true);
}

void achievementParamCell::ongetrewards(rt::Event&) {
    // In category 2, task 21 sends "achievementdialog`1,2,21". The category is the one open at the
    // time of the press.
    lua::LuaScript::sendLuaPack("chengjiu_mianban",
                                "achievementdialog`1," + achievementdialog::getme()->cur_achId + "," + idstr, 1, false,
                                false);
}

}  // namespace ui::achievement
