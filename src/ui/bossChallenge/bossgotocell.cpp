/*
 * Fills one place row of the boss window and answers its tap. settext and setdata store the name
 * and the script command; setbtnshow builds the final text from the stored name, so it has to come
 * after settext. A tap hands the command to the Lua layer and then closes the window.
 */
#include "ui/bossChallenge/bossgotocell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "gamemap.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui::bossChallenge {

namespace {

constexpr int kButton = 121;
constexpr int kName = 153;

}  // namespace

bossgotocell::bossgotocell(const std::shared_ptr<component::K3Component>& tpl) {
    clone(tpl);
    m_cBtn = getButton(kButton);
    if (m_cBtn) m_cBtn->addActionListener(rt::fn(this, &bossgotocell::onclicck));
    m_cName = getLabel(kName);
    if (m_cName) {
        m_cName->setTouchable(false);
        m_cName->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    }
}

void bossgotocell::settext(const std::string& name) {
    if (m_cName) m_cName->setText(name);
    m_sBossName = name;
}

void bossgotocell::setdata(const std::string& command) { gotoboss = command; }

void bossgotocell::setbtnshow(bool canGo) {
    m_isCanTrans = canGo;
    if (m_cBtn) m_cBtn->setTouchable(canGo);
    std::string shown = m_sBossName;
    if (canGo) shown += starling::utils::BdfManager::globalText("bossChallenge", 2);
    if (!m_cName) return;
    addChild(m_cName);
    m_cName->setHtmlText(shown);
    m_cName->setX(canGo ? 6 : 0);
}

void bossgotocell::onclicck(rt::Event&) {
    // An empty command makes the row inert even when it is allowed to travel.
    if (!m_isCanTrans || gotoboss.empty()) return;
    // The target map is the open window's; with the window gone there is nowhere to go.
    const auto window = bossChallengeDialog::instance();
    if (!window) return;
    const auto map = gamemap::getme();
    // On the target map already, the script and the clearing of the road points are skipped, but
    // the window still closes.
    if (map && map->m_nMapID != window->curTmpMapid) {
        lua::LuaScript::excuteScript(gotoboss, false);
        map->ClearMapRoadPoint();
    }
    control::getme()->ClosethisDialog(window);
}

}  // namespace ui::bossChallenge
