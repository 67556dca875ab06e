#include "questMsg/EquipRecoveryDialog.h"

#include <algorithm>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/Starling.h"
#include "starling/text/TextField.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/expaddedialog.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace questMsg {

using StructDefines::stItem;

namespace {

constexpr int kNpcWithPanels = 86;
constexpr int kMiningBtn = 28;
constexpr int kAllBtn = 29;
constexpr int kExpLabel = 31;
constexpr int kExpCaption = 30;
constexpr int kExpPanel = 27;
constexpr int kClosedNote = 55;
constexpr int kTickMs = 500;

void send(const std::string& function, const std::string& args) {
    ui::lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

double textWidth(const std::shared_ptr<component::K3Label>& l) {
    if (!l) return 0;
    const auto& f = l->m_TextField();
    return f ? f->width() : l->width();
}

}  // namespace

EquipRecoveryDialog::EquipRecoveryDialog() : SingletonDialog("equiprev", kFromLayout) {}

void EquipRecoveryDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    changepanel(kNpcWithPanels);
    iniBtns();
    for (int id : {kMiningBtn, kAllBtn}) {
        if (const auto b = getButton(id))
            b->addActionListener(rt::fn(this, [this, id](rt::Event&) {
                                     if (id == kMiningBtn) {
                                         send("wakuanghuishou", "");
                                         return;
                                     }
                                     if (busy()) return;
                                     ui::control::m_boExpbloodpause = true;
                                     send("zhuangbeihuishousys", "0,EquipRecoveryDialog`2,4");
                                 }),
                                 0);
    }
    m_cExplabel = getLabel(kExpLabel);
    if (m_cExplabel) {
        m_cExplabel->setHVAlign("left");
        m_cExplabel->setAutoSize("horizontal");
        m_cExplabel->setText("0");
    }
    if (const auto l = getLabel(kExpCaption)) {
        l->setHVAlign("left");
        l->setAutoSize("horizontal");
    }
    const bool rebirthOpen = ui::control::getme()->IsOpen_zhuan_recEq;
    for (int id : {16, 17})
        if (const auto b = getButton(id)) b->setVisible(rebirthOpen);
    if (const auto l = getLabel(kClosedNote)) l->setVisible(!rebirthOpen);
    RefBagtoERD();
}

void EquipRecoveryDialog::changepanel(int npcId) {
    for (int id : {9, kExpPanel})
        if (const auto p = getPanel(id)) p->setVisible(npcId == kNpcWithPanels);
}

void EquipRecoveryDialog::setLuaMsg() { send("zhuangbeihuishousys", "0,EquipRecoveryDialog`1,0"); }

bool EquipRecoveryDialog::isCanRec(const std::shared_ptr<stItem>& item) {
    if (!item || !item->ItemBase) return false;
    const auto& base = *item->ItemBase;
    if (base.type != ui::item::itemboxContainerPanel::ITEMTYPE_EQUIP) return false;
    if (std::find(std::begin(CANTREC_TBL), std::end(CANTREC_TBL), base.subtype) != std::end(CANTREC_TBL)) return false;
    return base.wearlvl < 90 || base.m_nReviveLv == 1 || base.m_nReviveLv == 2;
}

int EquipRecoveryDialog::kindOf(const StructDefines::stItemBase& base) {
    if (base.wearlvl < 60) return 0;
    if (base.wearlvl < 70) return 1;
    if (base.wearlvl < 80) return 2;
    if (base.m_nReviveLv < 1) return 3;
    if (base.m_nReviveLv == 1) return 4;
    if (base.m_nReviveLv == 2) return 5;
    return -1;
}

void EquipRecoveryDialog::RefBagtoERD() {
    _temparr1_.clear();
    for (const auto& item : ui::bag::m_cAllItemMap->items())
        if (isCanRec(item)) _temparr1_.push_back(item);
    refitemtoBtn(_temparr1_, m_cBtnGrop1_);
}

void EquipRecoveryDialog::refitemtoBtn(const std::vector<std::shared_ptr<stItem>>& items,
                                       const std::vector<std::shared_ptr<component::K3Button>>& buttons) {
    int counts[6] = {};
    for (const auto& item : items) {
        const int k = item && item->ItemBase ? kindOf(*item->ItemBase) : -1;
        if (k >= 0) ++counts[k];
    }
    for (int i = 0; i < 6; ++i) changebtnword(buttons, i, counts[i]);
}

void EquipRecoveryDialog::changebtnword(const std::vector<std::shared_ptr<component::K3Button>>& buttons, int index,
                                        int count) {
    if (index < 0 || static_cast<size_t>(index) >= buttons.size() || !buttons[static_cast<size_t>(index)]) return;
    const auto& b = buttons[static_cast<size_t>(index)];
    std::string text = static_cast<size_t>(index) < captions_.size() ? captions_[static_cast<size_t>(index)] : "";
    if (count > 0) text += "(" + std::to_string(count) + ")";
    b->setText(text);
    b->setTextColor(count > 0 ? kCountColour : kEmptyColour);
    b->setTouchable(count > 0);
}

void EquipRecoveryDialog::iniBtns() {
    for (int id : BTNS) {
        const auto b = getButton(id);
        if (!b) continue;
        const int k = id - 11;
        b->addActionListener(rt::fn(this, [this, k](rt::Event&) {
                                 if (busy()) return;
                                 ui::control::m_boExpbloodpause = true;
                                 send("zhuangbeihuishousys", std::to_string(k) + ",EquipRecoveryDialog`2,0");
                             }),
                             0);
        captions_.push_back(b->text());
        m_cBtnGrop1_.push_back(b);
    }
}

bool EquipRecoveryDialog::busy() {
    if (!ui::expaddedialog::m_boRunning) return false;
    ui::tipmsg::setServerGlobalStringMsg(kBusyText, 6);
    return true;
}

void EquipRecoveryDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    const std::vector<std::string> head = rt::split(arr.empty() ? std::string() : arr[0], "+");
    const std::string value = head.size() > 1 ? head[1] : std::string();
    switch (rt::parseIntLenient(head.empty() ? std::string() : head[0], 10)) {
    case 1:
        if (m_cExplabel) m_cExplabel->setText(value);
        break;
    case 2: {
        if (m_cExplabel) m_cExplabel->setText(value);
        start();
        const int gained = rt::parseIntLenient(value, 10);
        if (!value.empty() && gained > 0) startfly(gained);
        break;
    }
    default:
        break;
    }
    adjustRecGotExp();
}

void EquipRecoveryDialog::start() {
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &EquipRecoveryDialog::__onComplete), kTickMs, -1);
}

void EquipRecoveryDialog::stop() {
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &EquipRecoveryDialog::__onComplete));
}

void EquipRecoveryDialog::__onComplete(const std::shared_ptr<starling::core::StageTimerData>& timer) {
    if (isDisposed()) return;
    if (timer && timer->currentCount < 2) return;
    RefBagtoERD();
    stop();
    setLuaMsg();
}

void EquipRecoveryDialog::startfly(int count) {
    const auto balls = ui::expaddedialog::getme();
    balls->setVisible(true);
    balls->showfly(count);
}

void EquipRecoveryDialog::adjustRecGotExp() {
    const auto panel = getPanel(kExpPanel);
    const auto caption = getLabel(kExpCaption);
    const auto value = getLabel(kExpLabel);
    if (!panel || !caption || !value) return;
    const double w30 = textWidth(caption);
    const double w31 = textWidth(value);
    const double x = (panel->width() - (w30 + w31)) * 0.5;
    caption->setX(x);
    value->setX(x + w30);
}

void EquipRecoveryDialog::onClose() {
    ui::control::getme()->ClosethisDialog(std::static_pointer_cast<K3Dialog>(shared_from_this()));
    if (const auto b = ui::bag::instance(); b && b->isVisible()) b->Close();
}

void EquipRecoveryDialog::dispose() {
    if (isDisposed()) return;
    stop();
    m_cBtnGrop1_.clear();
    _temparr1_.clear();
    K3Dialog::dispose();
}

}  // namespace questMsg
