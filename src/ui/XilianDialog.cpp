#include "ui/XilianDialog.h"

#include <algorithm>

#include "StructDefines/cNpProperty.h"
#include "StructDefines/stItemBase.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/text/TextField.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/control.h"
#include "ui/forging/forgingDialog.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/xilian/XilianprotView.h"

namespace ui {

using starling::events::Event;
using starling::utils::BdfManager;
using StructDefines::stItem;
using xilian::XilianprotView;
using C = item::itemboxContainerPanel;

namespace {

constexpr uint32_t kCurrentColour = 0xFFFFCC, kResultColour = 0x74E60E;
constexpr int kLines = 5;

std::string text(const char* section, int n) { return BdfManager::globalText(section, n); }

// A reply's field; a missing one reads as an empty text.
std::string field(const std::vector<std::string>& m, size_t i) { return i < m.size() ? m[i] : std::string(); }

// The list: 60 cells of 83 on steps of 100 by 97, 24 in the worn view.
forging::EquipList::Shape listShape(XilianDialog* window) {
    forging::EquipList::Shape s;
    s.cells = 60;
    s.columns = 4;
    s.stepX = 100;
    s.stepY = 97;
    s.top = 0;
    s.wornCells = XilianDialog::HERO_COUNT;
    s.skippedSlot = stItem::EQUIP_WING;
    s.background = "xilian_itemiconMc5";
    s.cellType = C::TYPE_XILIAN;
    s.wornFilter = [window](const stItem& it) { return window->refinable(it); };
    return s;
}

starling::core::Starling* starlingNow() { return starling::core::Starling::current(); }

// The touch of a "triggered" event, or none.
std::shared_ptr<starling::events::Touch> touchOf(const rt::Event& e) {
    return e.data.instanceAs<starling::events::Touch>();
}

}  // namespace

XilianDialog::XilianDialog()
    : SingletonDialog("xilian", kFromLayout),
      // The list's filters read the window; the list lives and dies with it.
      m_cList(listShape(this), [this](const stItem& it) { return BeiBao ? decomposable(it) : refinable(it); }),
      m_cwash(std::make_shared<item::itembox>(C::TYPE_RAPE)),
      m_cbox1(std::make_shared<item::itembox>(C::TYPE_RAPE)),
      m_cbox2(std::make_shared<item::itembox>(C::TYPE_RAPE)),
      m_cbox3(std::make_shared<item::itembox>(C::TYPE_RAPE)),
      m_cbox4(std::make_shared<item::itembox>(C::TYPE_RAPE)),
      m_cYS(std::make_shared<item::itembox>(C::TYPE_RAPE)),
      m_cMB(std::make_shared<item::itembox>(C::TYPE_RAPE)) {
    m_cwash->isShowTip = false;
    FJ_showIcons = {m_cbox1, m_cbox2, m_cbox3, m_cbox4};
    for (const auto& b : {m_cbox1, m_cbox2, m_cbox3, m_cbox4, m_cYS, m_cMB}) b->isShowTip = false;
    m_aniTbl = rt::split(text("xilian_str", 12), "+");
}

std::shared_ptr<XilianDialog> XilianDialog::self() {
    return std::static_pointer_cast<XilianDialog>(shared_from_this());
}

void XilianDialog::show(int id, bool shown) const {
    if (auto c = getComponent(id)) c->setVisible(shown);
}

void XilianDialog::tip(const char* section, int n) const {
    tipmsg::setServerGlobalStringMsg(text(section, n), 6, nullptr);
}

bool XilianDialog::refinable(const stItem& it) const {
    if (!it.ItemBase) return false;
    return std::find(m_carr.begin(), m_carr.end(), it.ItemBase->subtype) != m_carr.end() && it.ItemBase->quality == 2;
}

// ---- building ----

void XilianDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    if (auto tab = getTab(kTab)) {
        tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &XilianDialog::onTabCreated));
        tab->addEventListener(Event::TABSELECTED, rt::fn(this, &XilianDialog::onTabSelected));
    }
    for (int id : {kCover1, kCover2})
        if (auto b = getTabButton(id)) b->addEventListener(Event::TRIGGERED, rt::fn(this, &XilianDialog::onBlockedTab));
    // The refine page's buttons.
    if (auto b = getButton(kRerollBtn)) b->addActionListener(rt::fn(this, &XilianDialog::onReroll), kTickMs);
    if (auto b = getButton(kAutoBtn)) b->addActionListener(rt::fn(this, &XilianDialog::onAutoToggle));
    if (auto b = getButton(kSaveBtn)) b->addActionListener(rt::fn(this, &XilianDialog::onSave));
    if (auto b = getButton(kSmartBtn)) b->addActionListener(rt::fn(this, &XilianDialog::onSmart));
    m_cFH = getButton(kLeaveBtn);
    if (m_cFH) m_cFH->addActionListener(rt::fn(this, &XilianDialog::onLeaveSmart));
    m_cJPYL = getButton(kMaxBtn);
    m_cAnimat = getAnimation(kAnimation);
    if (m_cAnimat) {
        m_cAnimat->setVisible(false);
        m_cAnimat->playOnce(true, rt::fn(this, &XilianDialog::onAniEnd));
    }
    addEventListener(Event::TRIGGERED, rt::fn(this, &XilianDialog::onHideDecompose));
    // The material options: exactly one of 88 and 89, the shop option only with 88.
    const auto& glow = starling::utils::K3Filter::nameNativeFilterArr();
    m_cBlack = getCheckbox(kOptionA);
    m_cStars = getCheckbox(kOptionB);
    m_cShop = getCheckbox(kShopOption);
    if (m_cBlack) {
        m_cBlack->setSelected(true);
        m_cBlack->addEventListener(Event::TRIGGERED, rt::fn(this, &XilianDialog::onOptionA));
    }
    if (m_cStars) m_cStars->addEventListener(Event::TRIGGERED, rt::fn(this, &XilianDialog::onOptionB));
    for (const auto& box : {m_cBlack, m_cStars})
        if (box) {
            box->setY(kOptionY);
            box->setNativeFilter(glow);
        }
    if (m_cShop) m_cShop->addEventListener(Event::TRIGGERED, rt::fn(this, &XilianDialog::onShopOption));
    // The five property views, cloned from the line template.
    const auto tpl = getComponent(kLineTemplate);
    propsViewLeft = std::make_shared<XilianprotView>(kLines, tpl, kCurrentColour);
    propsViewRight = std::make_shared<XilianprotView>(kLines, tpl, kResultColour);
    ShiftL = std::make_shared<XilianprotView>(kLines, tpl, kCurrentColour);
    ShiftR = std::make_shared<XilianprotView>(kLines, tpl, kResultColour);
    m_cYLpan = std::make_shared<XilianprotView>(kLines, tpl, kResultColour);
    if (auto p = getPanel(kMaxPanel)) p->addChild(m_cYLpan);
    if (auto l = getLabel(kHelpLabel)) {
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->setAutoSize(starling::text::AutoSize::VERTICAL);
        l->setHtmlText(text("xilian_ZBXL", 5));
    }
    if (auto p = getPanel(kLeftPanel)) p->addChild(propsViewLeft);
    if (auto p = getPanel(kRightPanel)) p->addChild(propsViewRight);
    if (auto p = getPanel(kSlotPanel)) p->addChild(m_cwash);
    switchReset(0);
    if (auto b = getButton(kHelpBtn)) b->addEventListener(Event::TRIGGERED, rt::fn(this, &XilianDialog::onHelp));
    addEventListener(Event::TRIGGERED, rt::fn(this, &XilianDialog::onHideHelp));
    if (auto sheet = getTouchSheet(kList)) {
        sheet->setStyle(2);
        sheet->setM_isCross(false);
        m_cList.build(sheet);
    }
    for (int id : {kWornBtn, kBagBtn})
        if (auto b = getTabButton(id)) b->addEventListener(Event::TRIGGERED, rt::fn(this, &XilianDialog::onListView));
    if (auto worn = getTabButton(kWornBtn)) worn->onClick();
    for (int id : {kTabDecompose, kTabTransfer, kTabRefine, kCover1, kCover2, kWornBtn, kBagBtn}) {
        if (auto b = getTabButton(id)) {
            const bool list = id == kWornBtn || id == kBagBtn;
            b->setTextFieldXY(list ? 0 : 6, list ? 5 : 0);
            b->readjustSize(true);
        }
    }
    for (int id : {92, 37, 57, 77, 110, 119, 122, 123})
        if (auto l = getLabel(id)) l->setNativeFilter(glow);
    if (auto b = getTabButton(kTabRefine)) b->onClick();
    m_nType = 0;
}

void XilianDialog::onTabCreated(rt::Event& e) {
    const auto page = std::dynamic_pointer_cast<component::K3Panel>(e.data.sharedObject());
    if (!page) return;
    switch (page->tabidx()) {
    case 1:
        wireDecompose();
        break;
    case 2:
        wireTransfer();
        break;
    default:
        break;
    }
}

// ---- pages ----

void XilianDialog::onTabSelected(rt::Event&) {
    const auto tab = getTab(kTab);
    const int n = tab ? tab->selectindex() : 0;
    if (n == m_cCurTab) return;
    m_cCurTab = n;
    m_nType = n;
    switchReset(n);
    pageExtras(n);
}

void XilianDialog::switchReset(int page) {
    switch (page) {
    case 0:
        m_cList.m_cCurSelectedItemID2.clear();
        BeiBao = false;
        transferReset();
        break;
    case 1:
        m_cList.m_cCurSelectedItemID2.clear();
        BeiBao = true;
        decomposeReset();
        break;
    case 2:
        show(kTransferHelpPanel, false);
        m_cList.m_cCurSelectedItemID2.clear();
        BeiBao = false;
        refineReset();
        break;
    default:
        break;
    }
}

void XilianDialog::pageExtras(int page) {
    const auto worn = getTabButton(kWornBtn);
    const auto carried = getTabButton(kBagBtn);
    switch (page) {
    case 0:
        STYS.reset();
        STMB.reset();
        setTitleNameImage("xilian_zbzy_1", 3);
        if (worn) {
            worn->setVisible(true);
            worn->onClick();
        }
        if (carried) carried->setX(kBagBtnX);
        break;
    case 1:
        if (worn) worn->setVisible(false);
        if (carried) {
            carried->setX(kBagBtnAloneX);
            carried->onClick();
        }
        setTitleNameImage("xilian_zbfj_1", 3);
        break;
    case 2:
        refineDrop();
        if (worn) {
            worn->setVisible(true);
            worn->onClick();
        }
        if (carried) carried->setX(kBagBtnX);
        setTitleNameImage("xilian_zbxl_1", 3);
        break;
    default:
        break;
    }
}

void XilianDialog::onBlockedTab(rt::Event& e) {
    tip("xilian_str", 13);
    if (auto* b = dynamic_cast<component::K3TabButton*>(e.targetPtr())) b->setSelected(false);
}

void XilianDialog::onListView(rt::Event& e) {
    const auto* pressed = dynamic_cast<const component::K3Component*>(e.targetPtr());
    if (!pressed) return;
    const auto worn = getTabButton(kWornBtn);
    const auto carried = getTabButton(kBagBtn);
    const auto sheet = getTouchSheet(kList);
    if (pressed->ID() == kWornBtn || pressed->ID() == kBagBtn) {
        const bool wornView = pressed->ID() == kWornBtn;
        if (wornView) {
            m_cList.showWorn();
        } else {
            m_cList.showBag();
        }
        if (sheet) sheet->freshLocal();
        if (worn) worn->setSelected(wornView);
        if (carried) carried->setSelected(!wornView);
    }
    m_cList.showSelectedItem();
}

// ---- items ----

std::shared_ptr<stItem> XilianDialog::findEquip(const std::string& id) { return forging::forgingDialog::findEquip(id); }

void XilianDialog::setItemboxSelect(stItem& item) { m_cList.setItemboxSelect(item); }

void XilianDialog::setItemBaseMsg(const std::shared_ptr<stItem>& item) {
    if (ZNhuangzhuangBei) {
        tip("xilian_str", 3);
        return;
    }
    if (!item) return;
    switch (m_nType) {
    case 0:
        if (!refinePick(item)) return;
        break;
    case 1:
        if (!decomposePick(item)) return;
        break;
    case 2:
        if (!transferPick(item)) return;
        break;
    default:
        return;
    }
    setItemboxSelect(*item);
}

void XilianDialog::RefbagItem_single(stItem& changed) {
    const std::string id = changed.getItemId2();
    if (std::find(m_cList.tmp_bagEqLocals.begin(), m_cList.tmp_bagEqLocals.end(), id) == m_cList.tmp_bagEqLocals.end())
        return;
    auto it = findEquip(changed.getItemId());
    if (!it) {
        it = std::make_shared<stItem>();
        it->cloneitem(changed);
    }
    m_cList.RefbagItem_single(it);
    if (m_nType == 2) transferRefresh(it);
    if (m_nType == 0) refineRefresh(it);
}

std::string XilianDialog::propsText(const stItem& item) {
    std::string out;
    for (const auto& p : item.XL_Nonpareils)
        if (p) out += "-" + std::to_string(p->btNpType) + "=" + std::to_string(p->dwNpNum);
    return out.empty() ? out : out.substr(1);
}

// ---- animations ----

void XilianDialog::startAni(int n) {
    m_iCurType = n;
    if (!m_cAnimat || n < 1 || size_t(n) > m_aniTbl.size()) return;
    const auto f = rt::split(m_aniTbl[size_t(n - 1)], ",");
    if (f.size() < 4) return;
    const int frames = rt::parseIntLenient(f[1], 10);
    if (frames <= 0) return;
    std::string list;
    // The frame list is capped: a table entry is no reason to build an endless text.
    for (int k = 1; k <= std::min(frames, 999); ++k) list += (k > 1 ? "," : "") + std::to_string(k);
    m_cAnimat->setBgImage(f[0], list, false);
    m_cAnimat->setPosition(rt::parseIntLenient(f[2], 10), rt::parseIntLenient(f[3], 10));
    m_cAnimat->setVisible(true);
    m_cAnimat->start();
}

void XilianDialog::onAniEnd() {
    if (m_iCurType == 3) showDecomposeResult();
}

// ---- replies ----

void XilianDialog::OnScriptMsg(const std::vector<std::string>& args) {
    const std::vector<std::string> m = rt::split(args.empty() ? std::string() : args[0], "+");
    const int reply = rt::parseIntLenient(field(m, 0), 10);
    switch (reply) {
    case 3:
    case 4:
    case 5:
    case 8:
    case 9:
        onRefineReply(reply, m);
        break;
    case 2:
    case 6:
    case 7:
        onPageReply(reply, m);
        break;
    default:
        // Reply 1 (two numbers) and any other change nothing.
        break;
    }
}

// ---- popups ----

namespace {

// Whether a "triggered" event carries a touch from somewhere else than the control.
bool touchedElsewhere(const rt::Event& e, const std::shared_ptr<component::K3Button>& btn) {
    const auto touch = touchOf(e);
    if (!touch) return false;
    const rt::Object* b = btn.get();
    return e.targetPtr() != b && touch->target().get() != b;
}

}  // namespace

void XilianDialog::onHelp(rt::Event&) {
    if (auto p = getPanel(kHelpPanel)) p->setVisible(!p->visible());
}

void XilianDialog::onHideHelp(rt::Event& e) {
    if (touchedElsewhere(e, getButton(kHelpBtn))) show(kHelpPanel, false);
}

void XilianDialog::onHideMax(rt::Event& e) {
    if (touchedElsewhere(e, m_cJPYL)) show(kMaxPanel, false);
}

void XilianDialog::onDecomposeHelp(rt::Event&) {
    if (auto p = getPanel(kDecomposeHelpPanel)) p->setVisible(!p->visible());
}

void XilianDialog::onHideDecomposeHelp(rt::Event& e) {
    if (touchedElsewhere(e, getButton(kDecomposeHelpBtn))) show(kDecomposeHelpPanel, false);
}

void XilianDialog::onTransferHelp(rt::Event&) {
    if (auto p = getPanel(kTransferHelpPanel)) p->setVisible(!p->visible());
}

void XilianDialog::onHideTransferHelp(rt::Event& e) {
    if (touchedElsewhere(e, getButton(kTransferHelpBtn))) show(kTransferHelpPanel, false);
}

void XilianDialog::onHideDecompose(rt::Event&) {
    if (m_cPan) m_cPan->setVisible(false);
}

// ---- closing ----

void XilianDialog::onClose() {
    if (auto* s = starlingNow()) s->removeStageEnterFrameListener(rt::fn(this, &XilianDialog::onTick));
    control::getme()->ClosethisDialog(self());
}

void XilianDialog::dispose() {
    // A window closed some other way than onClose (the cover, a cleared screen) sends no more.
    if (auto* s = starlingNow()) s->removeStageEnterFrameListener(rt::fn(this, &XilianDialog::onTick));
    isAUTO = false;
    // The result's timer goes with the window (it is bound weakly besides).
    if (m_resultTimer) rt::clearTimeout(m_resultTimer);
    m_resultTimer = 0;
    if (ST) {
        ST->Clear();
        ST.reset();
    }
    m_cList.dispose();
    K3Dialog::dispose();
    for (const auto& v : {ShiftL, ShiftR})
        if (v && !v->isDisposed()) v->dispose();
    for (const auto& b : {m_cwash, m_cbox1, m_cbox2, m_cbox3, m_cbox4, m_cYS, m_cMB})
        if (b && !b->isDisposed()) b->dispose();
}

}  // namespace ui
