/*
 * Builds a goods cell from a template whose control numbers the derived class passes in, and
 * carries out its purchase. A press reaches the derived onBuy, and buy then sends the purchase
 * followed by the tab's refresh, under a lock that the caller owns.
 */
#include "ui/sbk/KfyzGoodsCom.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Function.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/utils/BdfManager.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::sbk {

KfyzGoodsCom::KfyzGoodsCom(const std::shared_ptr<component::K3Component>& panel, const Ids& ids) {
    if (panel) clone(panel);
    m_cItem = std::make_shared<item::itembox>(item::itembox::kDefaultType);
    m_cItem->isShowOpera = false;
    if (auto holder = getPanel(ids.holder)) holder->addChild(m_cItem);
    m_cName = getLabel(ids.name);
    m_cMoney = getLabel(ids.money);
    // onBuy is pure virtual here; the call is resolved at the press, so it reaches the derived
    // cell's version.
    if (auto b = getButton(ids.buy)) b->addActionListener(rt::fn(this, &KfyzGoodsCom::onBuy));
}

void KfyzGoodsCom::dispose() {
    if (m_cItem) {
        m_cItem->dispose();
        m_cItem.reset();
    }
    K3Panel::dispose();
}

// The lock reads inversely: true means free, false means taken. The timer writes through its
// address a second later, so it must be a variable that lives on, such as a static one, not a
// local or a member of the cell.
void KfyzGoodsCom::buy(bool& lock, const char* function, const std::string& arguments) {
    if (!lock) {
        tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText("system", 240), 6, nullptr);
        return;
    }
    lua::LuaScript::sendLuaPack("goumai_sys," + m_key, "", 1, false, false);
    lua::LuaScript::sendLuaPack(function, arguments, 1, false, false);
    lock = false;
    // The unlock outlives the cell and the hall.
    bool* flag = &lock;
    rt::setTimeout(rt::fn([flag] { *flag = true; }), 1000);
}

std::vector<std::string> KfyzGoodsCom::fields(const std::string& info) {
    if (info.empty()) return {};
    return rt::split(info, ",");
}

}  // namespace ui::sbk
