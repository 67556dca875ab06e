#include "ui/sbk/kf_sbkdialog.h"

#include <cmath>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "rt/Convert.h"
#include "rt/Function.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/sprintf.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/sbk/KfyzMatching.h"

namespace ui::sbk {

namespace {

using starling::events::Event;
using starling::utils::BdfManager;

void send(const std::string& function, const std::string& arguments) {
    lua::LuaScript::sendLuaPack(function, arguments, 1, false, false);
}

void askState() { send("KuaFuWar_Baoming", std::string(kf_sbkdialog::kRoute) + "`1,0"); }

// Field i as text; an absent field reads as empty.
std::string field(const std::vector<std::string>& res, size_t i) { return i < res.size() ? res[i] : std::string(); }
int intField(const std::vector<std::string>& res, size_t i) { return rt::parseIntLenient(field(res, i), 10); }

// Whether the tap came from the button: the touch's target or the event's own target.
bool fromButton(rt::Event& e, const std::shared_ptr<component::K3Button>& btn) {
    if (!btn) return false;
    if (e.targetPtr() == btn.get()) return true;
    const auto touch = std::dynamic_pointer_cast<starling::events::Touch>(e.data.sharedObject());
    return touch && touch->target().get() == btn.get();
}

// The answer to a found match: 0 takes it, 1 turns it down. Only the team and the personal
// match have an answer.
void answerMatch(int type, const std::string& key, int answer) {
    const char* function = type == kf_sbkdialog::MATCH_TEAM     ? "FiveVSFive_Match_Ret"
                           : type == kf_sbkdialog::MATCH_PERSON ? "FiveVSFive_Match_PERSON_Ret"
                                                                : nullptr;
    if (function) send(function, std::to_string(answer) + "," + key);
}

}  // namespace

kf_sbkdialog::kf_sbkdialog() : SingletonDialog("kfyzdailog", kFromLayout), m_sBtnCantTip(BdfManager::globalText("system", 240)) {}

// ---- the frame ----

void kf_sbkdialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    needSpaceClose = true;
    if (auto p = getPanel(kFrame)) p->setTouchable(false);
    if (auto b = getButton(kCloseBtn)) b->addActionListener(rt::fn(this, &kf_sbkdialog::onCloseBtn));
    initTabBtn({kTabRegister, kTabBattle, kTabRank, kTabShop}, 14, 0);
    if (auto tab = getTab(kTab))
        tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &kf_sbkdialog::onTabComponentCreated));
    initBoss();
}

void kf_sbkdialog::initTabBtn(const std::vector<int>& ids, int x, int y) {
    for (const int id : ids) {
        const auto btn = getTabButton(id);
        if (!btn) continue;
        btn->setTextFieldXY(x, y);
        btn->readjustSize(true);
        btn->addActionListener(rt::fn(this, &kf_sbkdialog::onTab));
        btn->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
    }
}

void kf_sbkdialog::onTab(rt::Event& e) {
    const auto btn = e.currentTargetAs<component::K3TabButton>();
    if (!btn || btn == m_cCurTab) return;
    m_cCurTab = btn;
    switch (btn->ID()) {
        case kTabBattle: send("KuaFu_GetInfo", std::string(kRoute) + "`3"); break;
        case kTabRank: send("shuxingxitong_minabandakai", std::string(kRoute) + "`12,12"); break;
        case kTabShop: send("KuaFu_PlaysRongYu", std::string(kRoute) + "`4"); break;
        default: break;
    }
}

void kf_sbkdialog::onTabComponentCreated(rt::Event& e) {
    const auto page = std::dynamic_pointer_cast<component::K3Panel>(e.data.sharedObject());
    if (!page) return;
    switch (page->tabidx()) {
        case 1: initBattle(); break;
        case 2: initHonourRank(); break;
        case 3: initShop(); break;
        default: break;
    }
}

void kf_sbkdialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    const auto parts = rt::split(arr[0], "+");
    const double n = rt::parseInt(field(parts, 0), 10);
    if (std::isnan(n)) return;
    const std::string p1 = field(parts, 1);
    switch (static_cast<int>(n)) {
        case 1:
            if (auto l = getLabel(kStateLabel)) l->setHtmlText(p1);
            break;
        case 2: askState(); break;
        case 3: setHonorInfo(parts); break;
        case 4:
            if (auto l = getLabel(kHonourPoints)) l->setText(p1);
            break;
        case 12: showHonourRank(parts); break;
        default: break;
    }
}

void kf_sbkdialog::onClose() { control::getme()->ClosethisDialog(sharedAs<component::K3Dialog>()); }

void kf_sbkdialog::onCloseBtn(rt::Event&) { onClose(); }

void kf_sbkdialog::dispose() {
    if (isDisposed()) return;
    if (m_bInitBattle) clearBattle();
    if (m_bInitHonourRank) clearHonourRank();
    if (m_bInitShop) clearShop();
    SingletonDialog::dispose();
}

// ---- the registration page ----

void kf_sbkdialog::initBoss() {
    if (auto b = getButton(kDesBtn)) b->addActionListener(rt::fn(this, &kf_sbkdialog::onshowDes));
    if (auto b = getButton(kNpcBtn)) b->addActionListener(rt::fn(this, &kf_sbkdialog::ongotonpc));
    addEventListener(Event::TRIGGERED, rt::fn(this, &kf_sbkdialog::onhide));
    for (const int id : {kStateLabel, kDesLabel}) {
        if (auto l = getLabel(id)) {
            l->setHVAlign("topleft");
            l->setWordWrap(true);
            l->setAutoSize("vertical");
        }
    }
    if (auto l = getLabel(kDesLabel)) l->setHtmlText(BdfManager::globalText("kfsbk", 0));
    initBossAwards();
    initNativeLabels({kDesLabel, kStateLabel});
    askState();
}

void kf_sbkdialog::initBossAwards() {
    const auto holder = getPanel(kAwards);
    if (!holder) return;
    int k = 0;
    for (const auto& award : rt::split(BdfManager::globalText("kfsbk", 1), "+")) {
        const auto pieces = rt::split(award, "#");
        auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
        cell->setItemIdandCount(intField(pieces, 0), intField(pieces, 1), 0, 0, 0);
        cell->setX(k++ * AWARD_GAP);
        holder->addChild(cell);
    }
}

void kf_sbkdialog::onshowDes(rt::Event&) {
    if (auto p = getPanel(kDesPanel)) p->setVisible(!p->visible());
}

void kf_sbkdialog::onhide(rt::Event& e) {
    const auto p = getPanel(kDesPanel);
    if (p && !fromButton(e, getButton(kDesBtn))) p->setVisible(false);
}

void kf_sbkdialog::ongotonpc(rt::Event&) {
    send("KuaFuWar_Baoming", std::string(kRoute) + "`3,2");
    onClose();
}

void kf_sbkdialog::onbaoming(rt::Event&) { send("KuaFuWar_Baoming", std::string(kRoute) + "`2,1"); }

// ---- the team battle page ----

void kf_sbkdialog::initBattle() {
    m_bInitBattle = true;
    record(__func__);
    refPersonBtn();
}

void kf_sbkdialog::clearBattle() { record(__func__); }

void kf_sbkdialog::refTeamBtn() { record(__func__); }

void kf_sbkdialog::refPersonBtn() {
    if (auto b = getButton(kPersonBtn)) b->setVisible(!s_bPIsMatching);
    if (auto b = getButton(kTeamBtn)) b->setVisible(!s_bPIsMatching);
    if (auto b = getButton(kPersonCancelBtn)) b->setVisible(s_bPIsMatching);
}

void kf_sbkdialog::setHonorInfo(const std::vector<std::string>& res) {
    const std::string format = BdfManager::globalText("kfsbk", 19);
    if (auto l = getLabel(kHonour1)) l->setHtmlText(starling::utils::sprintf(format, field(res, 2)));
    if (auto l = getLabel(kHonour2)) l->setHtmlText(starling::utils::sprintf(format, field(res, 1)));
}

// ---- the honour rank and honour shop pages ----

void kf_sbkdialog::initHonourRank() {
    m_bInitHonourRank = true;
    record(__func__);
}

void kf_sbkdialog::clearHonourRank() { record(__func__); }

void kf_sbkdialog::showHonourRank(const std::vector<std::string>& res) { record(__func__, res); }

void kf_sbkdialog::initShop() {
    m_bInitShop = true;
    record(__func__);
}

void kf_sbkdialog::clearShop() { record(__func__); }

void kf_sbkdialog::record(const char* name, const std::vector<std::string>& fields) {
    std::string line = name;
    for (const auto& f : fields) line += " " + f;
    m_calls.push_back(std::move(line));
}

// ---- match notices ----

void kf_sbkdialog::setMatching(const std::vector<std::string>& res) {
    const int state = intField(res, 1);
    const bool over = state == MATCHING_OVER;
    const int type = intField(res, over ? 3 : 2);
    const std::string key = over ? field(res, 2) : std::string();
    const bool on = state == MATCHING_ON;
    if (type == MATCH_TEAM) s_bTIsMatching = on;
    if (type == MATCH_PERSON) s_bPIsMatching = on;

    if (const auto hall = instance()) {
        if (over) {
            hall->onClose();
        } else if (type == MATCH_TEAM) {
            hall->refTeamBtn();
        } else if (type == MATCH_PERSON) {
            hall->refPersonBtn();
        }
    }
    if (on) {
        const auto w = KfyzMatching::getme();
        w->setVisible(true);
        w->start();
    } else if (const auto w = KfyzMatching::instance()) {
        w->stop();
        w->Close();
    }
    if (!over) return;
    // The answers carry the type and key of this notice and outlive every window.
    const rt::Function agree = rt::fn([type, key] {
        answerMatch(type, key, 0);
        const auto w = KfyzMatching::getme();
        w->setVisible(true);
        w->ready();
    });
    const rt::Function cancel = rt::fn([type, key] { answerMatch(type, key, 1); });
    alertdialogmanager::setAlertDialog(nullptr, BdfManager::globalText("kfsbk", 21), BdfManager::globalText("system", 8),
                                       agree, BdfManager::globalText("system", 9), cancel, 1, 10,
                                       BdfManager::globalText("kfsbk", 22), false);
}

void kf_sbkdialog::clear() {
    s_bTIsMatching = false;
    s_bPIsMatching = false;
    s_bRCanBuy = true;
    s_bShCanBuy = true;
}

}  // namespace ui::sbk
