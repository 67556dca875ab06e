#include "ui/active/YunOpenFinanceCell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/utils/K3Filter.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

namespace {
constexpr int kText1 = 331, kText2 = 333, kNotYet = 334, kGot = 335, kBtn = 336;
}

YunOpenFinanceCell::YunOpenFinanceCell(const std::shared_ptr<component::K3Component>& panel) {
    clone(panel);
    for (int id : {331, 332, 333})
        if (auto l = getLabel(id)) l->setHVAlign("left");
    for (int id = 331; id <= 335; ++id)
        if (auto l = getLabel(id)) l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    if (auto b = getButton(kBtn)) b->addActionListener(rt::fn(this, &YunOpenFinanceCell::onGet));
}

void YunOpenFinanceCell::setInfo(const std::string& str, int index) {
    const std::vector<std::string> f = rt::split(str, "=");
    auto field = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
    if (auto l = getLabel(kText1)) l->setText(field(0));
    if (auto l = getLabel(kText2)) l->setText(field(1));
    m_iState = rt::parseIntLenient(field(2));
    if (auto b = getButton(kBtn)) b->setVisible(m_iState == STATE_CAN);
    if (auto l = getLabel(kNotYet)) l->setVisible(m_iState == STATE_CANT);
    if (auto l = getLabel(kGot)) l->setVisible(m_iState == STATE_GOT);
    m_index = index;
}

void YunOpenFinanceCell::onGet(rt::Event&) {
    lua::LuaScript::sendLuaPack("chaozhilicai_sys", "yunOpenserDialog`14," + std::to_string(m_index), 1, false, false);
}

}  // namespace ui::active
