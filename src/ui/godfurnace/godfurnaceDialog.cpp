#include "ui/godfurnace/godfurnaceDialog.h"

#include <algorithm>

#include "Game.h"
#include "component/K3Tab.h"
#include "creatures/MainPlayer.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/geom/Rectangle.h"
#include "starling/text/TextOptions.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/godfurnace/debrispanel.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::godfurnace {

using starling::events::Event;
using starling::utils::BdfManager;

namespace {

constexpr int kContentPanel = 6;
constexpr int kDecorPanel = 124;
constexpr int kCostCaption = 13;
constexpr int kOwnedCaption = 14;
constexpr int kCost2Caption = 125;
constexpr int kOwned2Caption = 126;
constexpr int kRechargeBtn = 39;
constexpr int kNextItemPanel = 121;
constexpr int kMaxPanel = 94;
constexpr int kNowLabel = 72;
constexpr int kNextLabel = 73;
constexpr int kAnimation = 74;
constexpr int kMoneyLabel = 91;
constexpr int kLastTab = 3;
constexpr double kClipWidth = 1079;
constexpr double kClipHeight = 659;

// One tab of the window.
struct Tab {
    int system;
    int upBtnRecord;
    // The upgrade button's text and the captions 13 and 14 ("system").
    int texts[3];
    bool buyPanel;
    // Tabs 2 and 3: the slide button's record id and whether panel 44 (else 45) shows.
    int moveBtnRecord;
    bool panel44;
    int help;
};
constexpr Tab kTabs[] = {
    {1, 33, {118, 119, 120}, false, 0, false, 7},
    {2, 34, {115, 116, 117}, false, 0, false, 4},
    {3, 35, {112, 113, 114}, true, 36, true, 5},
    {4, 39, {121, 122, 123}, true, 40, false, 6},
};

std::string text(std::string_view section, int id) { return BdfManager::globalText(section, id); }

// A comma-separated list of item ids, every field read as an int, in its order.
std::vector<int> idsOf(const std::string& list) {
    std::vector<int> out;
    if (list.empty()) return out;
    for (const std::string& f : rt::split(list, ",")) out.push_back(rt::toInt32(rt::stringToNumber(f)));
    return out;
}

void sortTrack(std::vector<int>& track) {
    std::stable_sort(track.begin(), track.end(), [](int a, int b) { return godfurnaceDialog::sortOnID(a, b) < 0; });
}

}  // namespace

godfurnaceDialog::godfurnaceDialog() : SingletonDialog("godfurnace", kFromLayout) {}

int godfurnaceDialog::sortOnID(int stra, int strb) {
    if (stra > strb) return 1;
    if (stra < strb) return -1;
    return 0;
}

std::shared_ptr<godfurnaceDialog> godfurnaceDialog::self() {
    return std::static_pointer_cast<godfurnaceDialog>(shared_from_this());
}

void godfurnaceDialog::ask(const char* function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

// ---- building ----

void godfurnaceDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    if (auto content = getPanel(kContentPanel)) content->setClipRect(starling::geom::Rectangle(0, 0, kClipWidth, kClipHeight));
    initBuyLabels();
    if (auto b = getButton(kClosedTab5)) b->addActionListener(rt::fn(this, &godfurnaceDialog::onshowalert1));
    if (auto b = getButton(kClosedTab6)) b->addActionListener(rt::fn(this, &godfurnaceDialog::onshowalert2));
    if (auto b = getButton(kHelpBtn)) b->addActionListener(rt::fn(this, &godfurnaceDialog::onshowdescription));
    addEventListener(Event::TRIGGERED, rt::fn(this, &godfurnaceDialog::onhidedescription));

    m_cItemArr1 = idsOf(text("godfun", 0));
    m_cItemArr2 = idsOf(text("godfun", 1));
    m_cItemArr4 = idsOf(text("godfun", 2));
    m_cItemArr3.clear();
    const auto& player = Game::mainPlayer();
    const int job = player ? player->m_nJob : 0;
    if (job >= 1 && job <= 3) m_cItemArr3 = idsOf(text("godfun", 2 + job));
    for (auto* track : {&m_cItemArr1, &m_cItemArr2, &m_cItemArr3, &m_cItemArr4}) sortTrack(*track);

    if (auto tab = getTab(kTab)) tab->addEventListener(Event::TABSELECTED, rt::fn(this, &godfurnaceDialog::__onselect));
    m_cNeedlabel = getLabel(kMoneyLabel);
    for (int id : {92, 93})
        if (auto p = getPanel(id)) p->setVisible(true);

    m_cUpBtn = getButton(kUpBtn);
    if (m_cUpBtn) m_cUpBtn->addActionListener(rt::fn(this, &godfurnaceDialog::__onUpData));
    if (auto holder = getPanel(kNextItemPanel)) holder->addChild(m_cNextItem);
    m_cMoveBtn = getButton(kMoveBtn);
    if (m_cMoveBtn) m_cMoveBtn->addActionListener(rt::fn(this, &godfurnaceDialog::__onMove));
    m_cBuyPanel = getPanel(kBuyPanel);
    m_nSystemType = 3;

    m_cMaxpanel = getPanel(kMaxPanel);
    if (m_cMaxpanel) m_cMaxpanel->setVisible(false);
    m_cNowlabel = getLabel(kNowLabel);
    m_cNextlabel = getLabel(kNextLabel);
    for (const auto& label : {m_cNowlabel, m_cNextlabel}) {
        if (!label) continue;
        label->setHVAlign("topleft");
        label->setAutoSize(starling::text::AutoSize::BOTH_DIRECTIONS);
        label->m_TextField()->format().setLeading(4);
    }
    m_cAnima = getAnimation(kAnimation);
    if (m_cAnima) {
        m_cAnima->setVisible(false);
        m_cAnima->playOnce(true);
    }
    m_cTouchsheet = getListBox(kList);
    if (m_cTouchsheet) {
        m_cTouchsheet->setRowHeight(kRowHeight);
        m_cTouchsheet->setTemplateClass<debrispanel>(getPanel(kRowTemplate));
    }
    if (auto decor = getPanel(kDecorPanel)) decor->setTouchable(false);
    if (auto b = getButton(kRechargeBtn)) b->addActionListener(rt::fn(this, &godfurnaceDialog::onCharge));

    showbuyItems();
    changePanelData(0);
    initTabBtn({2, 3, 4, 5, kClosedTab5}, 6, 0);
    initNativeLabels({72, 73, 13, 14, 70, 71, kTitleLabel, 43, kMoneyLabel});
    ask("shuxingxitong_huoqukeshengji", DialogName() + "`5");
}

// ---- tabs ----

void godfurnaceDialog::changePanelData(int ntype) {
    const bool known = ntype >= 0 && ntype <= kLastTab;
    if (known) {
        const Tab& t = kTabs[ntype];
        if (m_cUpBtn) m_cUpBtn->setRecordID(t.upBtnRecord);
        m_nSystemType = t.system;
        if (m_cBuyPanel) m_cBuyPanel->setVisible(t.buyPanel);
        if (t.moveBtnRecord != 0) {
            if (m_cMoveBtn) m_cMoveBtn->setRecordID(t.moveBtnRecord);
            if (auto p = getPanel(44)) p->setVisible(t.panel44);
            if (auto p = getPanel(45)) p->setVisible(!t.panel44);
        }
        setdescription(t.help);
    }
    m_nNowType = ntype;
    if (known) {
        const Tab& t = kTabs[ntype];
        if (m_cUpBtn) m_cUpBtn->setText(text("system", t.texts[0]));
        if (auto l = getLabel(kCostCaption)) l->setText(text("system", t.texts[1]));
        if (auto l = getLabel(kOwnedCaption)) l->setText(text("system", t.texts[2]));
        if (auto l = getLabel(kCost2Caption)) l->setText(text("godFurnaceneed", ntype + 2));
        if (auto l = getLabel(kOwned2Caption)) l->setText(text("godFurnacehs", ntype + 2));
    }
    const std::string n = std::to_string(m_nSystemType);
    ask("shuxingxitong_minabandakai", DialogName() + "`" + n + "," + n);
    showmoney();
    if (known)
        if (auto l = getLabel(kTitleLabel)) l->setText(text("godFurnace", ntype));
}

void godfurnaceDialog::__onselect(rt::Event&) {
    if (auto help = getPanel(kHelpPanel)) help->setVisible(false);
    const auto tab = getTab(kTab);
    changePanelData(tab ? tab->selectindex() : 0);
    if (m_bIsBuyShow && m_cMoveBtn) m_cMoveBtn->onClick();
}

// ---- the server's replies ----

const std::vector<int>& godfurnaceDialog::trackOf(int system) const {
    switch (system) {
        case 1: return m_cItemArr3;
        case 2: return m_cItemArr2;
        case 3: return m_cItemArr1;
        default: return m_cItemArr4;
    }
}

void godfurnaceDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    const std::vector<std::string> res = rt::split(arr.empty() ? std::string() : arr[0], "+");
    // Fields 1 to 5 by their leading digits, the others as numbers; a missing one is 0.
    auto field = [&](size_t i) -> int {
        if (i >= res.size()) return 0;
        return i <= 5 ? rt::parseIntLenient(res[i], 10) : rt::toInt32(rt::stringToNumber(res[i]));
    };
    const int ncase = res.empty() ? 0 : rt::parseIntLenient(res[0], 10);
    switch (ncase) {
        case 1:
        case 2:
        case 3:
        case 4: {
            const bool twoCosts = ncase <= 2;
            int count = 0;
            double need = 0;
            double has = 0;
            if (res.size() < 8) {
                count = field(res.size() - 1);
            } else {
                count = field(8);
                if (twoCosts) {
                    need = field(6);
                    has = field(7);
                }
            }
            // The reply's count shows the track's first entries; the track itself is kept.
            const std::vector<int>& track = trackOf(ncase);
            const size_t shown = count <= 0 ? 0 : std::min(track.size(), static_cast<size_t>(count));
            setProp(field(1), field(2), field(3), field(4), field(5), std::span<const int>(track.data(), shown),
                    9 + ncase, need, has);
            ask("shuxingxitong_huoqukeshengji", DialogName() + "`5");
            if (!twoCosts) ask("shifouyoujianglingqu", "control`21,1");
            showmoney();
            break;
        }
        case 5: {
            for (int id : kMarkers)
                if (auto p = getPanel(id)) p->setVisible(false);
            for (size_t i = 1; i < res.size(); ++i) {
                for (size_t s = 0; s < kMarkers.size(); ++s)
                    if (res[i] == std::to_string(s + 1))
                        if (auto p = getPanel(kMarkers[s])) p->setVisible(true);
            }
            showmoney();
            break;
        }
        default:
            showmoney();
            break;
    }
}

// ---- the level display ----

void godfurnaceDialog::setProp(int ydhs, int id, int nextID, int exp, int ALLexp, std::span<const int> hs, int ntype,
                               double Addp_need, double Addp_has) {
    (void)exp;
    (void)ALLexp;
    (void)Addp_need;
    (void)Addp_has;
    if (ntype != _curnty7p || (id != 0 && id != _currID)) {
        _currID = id;
        _nextID = nextID;
        setylCount(ydhs, hs);
    }
    _curnty7p = ntype;
}

// ---- the fragment list ----

void godfurnaceDialog::setylCount(int n, std::span<const int> hs) {
    // The counts come from the server: sums wrap as the runtime's integers do, never overflow.
    initDatapanel(m_nNowType, hs, rt::toInt32(static_cast<double>(MaxShownum) + n));
    if (!m_cTouchsheet) return;
    for (const auto& row : m_cTouchsheet->getAllChild())
        if (auto d = std::dynamic_pointer_cast<debrispanel>(row)) d->setIsReceive(n >= d->m_cIndex);
    // Laid out now, so that the scroll sees how tall the rows are.
    m_cTouchsheet->refresh();
    m_cTouchsheet->setchildnumberHeight(rt::toInt32(static_cast<double>(n) - 3));
}

void godfurnaceDialog::initDatapanel(int ntype, std::span<const int> arr, int Allcount) {
    (void)ntype;
    if (!m_cTouchsheet) return;
    // The rows were the list's alone: they go with their cells.
    m_cTouchsheet->Clear(true);
    int counter = 1;
    for (size_t i = 0; i < arr.size() && static_cast<int64_t>(i) <= Allcount; ++i) {
        if (arr[i] == 0) continue;
        auto row = std::dynamic_pointer_cast<debrispanel>(m_cTouchsheet->Addcom(std::nullopt));
        if (!row) continue;
        row->setX(0);
        row->setVisible(true);
        row->setIndex(counter);
        row->m_nID = arr[i];
        row->setItemID(row->m_nID);
        ++counter;
    }
}

// ---- upgrade, help and the closed tabs ----

void godfurnaceDialog::__onUpData(rt::Event&) {
    if (m_pressGap.press(nullptr)) {
        const std::string n = std::to_string(m_nSystemType);
        ask("shuxingxitong_shengji", DialogName() + "`" + n + "," + n);
    }
}

void godfurnaceDialog::setdescription(int type) {
    auto label = getLabel(kHelpLabel);
    if (!label) return;
    label->setHtmlText(text("uidescript", type));
    label->setHVAlign("topleft");
    label->setWordWrap(true);
    label->setAutoSize(starling::text::AutoSize::VERTICAL);
    if (auto panel = getPanel(kHelpPanel)) panel->setHeight(label->y() * 2 + label->gettextBounds().height);
}

void godfurnaceDialog::onshowdescription(rt::Event&) {
    if (auto panel = getPanel(kHelpPanel)) panel->setVisible(!panel->visible());
}

void godfurnaceDialog::onhidedescription(rt::Event& e) {
    const auto btn = getButton(kHelpBtn);
    const auto* help = btn ? static_cast<rt::Object*>(btn.get()) : nullptr;
    if (help && e.targetPtr() == help) return;
    if (const auto touch = e.data.instanceAs<starling::events::Touch>())
        if (help && touch->target().get() == help) return;
    if (auto panel = getPanel(kHelpPanel)) panel->setVisible(false);
}

void godfurnaceDialog::onshowalert1(rt::Event&) { tipmsg::setServerGlobalStringMsg(text("system", 111), 6, nullptr); }

void godfurnaceDialog::onshowalert2(rt::Event&) { tipmsg::setServerGlobalStringMsg(text("system", 110), 6, nullptr); }

// ---- closing ----

void godfurnaceDialog::onClose() {
    ask("shuxingxitong_huoqukeshengji", "control`13");
    if (const auto detail = item::itemshowpanel::instance(); detail && detail->isVisible()) detail->setVisible(false);
    control::getme()->ClosethisDialog(self());
}

void godfurnaceDialog::dispose() {
    K3Dialog::dispose();
    m_cItem->dispose();
    m_cNextItem->dispose();
    m_cItemArr1.clear();
    m_cItemArr2.clear();
    m_cItemArr3.clear();
    m_cItemArr4.clear();
}

}  // namespace ui::godfurnace
