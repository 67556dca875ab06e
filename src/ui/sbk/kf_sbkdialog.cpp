#include "ui/sbk/kf_sbkdialog.h"

#include <cmath>

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3ListBox.h"
#include "component/K3ProgressBar.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "rt/Convert.h"
#include "rt/Function.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/sprintf.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/sbk/KfyzHonourRank.h"
#include "ui/sbk/KfyzMatching.h"
#include "ui/sbk/KfyzRankBuyCom.h"
#include "ui/sbk/KfyzShopCom.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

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

// ---- the honour rank page ----

std::string kf_sbkdialog::rankText(const rt::Value& row, std::string_view column) {
    const rt::Value v = row.isNullish() ? rt::Value() : row.get(column);
    return v.isNullish() ? std::string() : v.toString();
}

int kf_sbkdialog::rankInt(const rt::Value& row, std::string_view column) {
    const rt::Value v = row.isNullish() ? rt::Value() : row.get(column);
    return v.isNullish() ? 0 : rt::parseIntLenient(v.toString(), 10);
}

std::string kf_sbkdialog::rankPro(const rt::Value& row) {
    const auto& player = Game::mainPlayer();
    return rankText(row, "pro" + std::to_string(player ? player->m_nJob : 0));
}

void kf_sbkdialog::initHonourRank() {
    m_bInitHonourRank = true;
    if (auto p = getPanel(kRankClip)) p->setClipRect(starling::geom::Rectangle(0, 0, p->width(), p->height()));
    if (auto b = getButton(kRankUpBtn)) b->addActionListener(rt::fn(this, &kf_sbkdialog::onRankUp));
    m_cHonBar = getProgressbar(kHonBar);
    if (m_cHonBar) {
        m_cHonBar->setMaxValue(100);
        m_cHonBar->setValue(0);
    }
    for (const auto& [id, leading] : {std::pair{kCurPro, 16}, std::pair{kNextPro, 16}, std::pair{kProLabel, 10}}) {
        if (auto l = getLabel(id)) {
            l->setHVAlign("topleft");
            l->setAutoSize("bothDirections");
            l->m_TextField()->format().setLeading(leading);
        }
    }
    if (auto l = getLabel(kRankDesLabel)) {
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->setAutoSize("vertical");
        l->setHtmlText(BdfManager::globalText("kfsbk", 31));
    }
    if (auto b = getButton(kRankDesBtn)) b->addActionListener(rt::fn(this, &kf_sbkdialog::onShowRankDes));
    addEventListener(Event::TRIGGERED, rt::fn(this, &kf_sbkdialog::onHideRankDes));
    initRanks();
    initRankBuy();
    initNativeLabels({79, 81, 84, 86, 91, 93, 98, 100, 113, 116, 126, 144});
}

void kf_sbkdialog::initRanks() {
    const auto list = getListBox(kLadder);
    const auto tpl = getPanel(kLadderRow);
    if (!list || !tpl) return;
    list->setTemplateClass<KfyzHonourRank>(tpl);
    list->setRowHeight(tpl->height());
    const auto& rows = mydb_gamecfg::mydb_honourRank_Array;
    if (!rows) return;
    std::shared_ptr<KfyzHonourRank> last;
    for (const auto& row : *rows) {
        const auto cell = std::dynamic_pointer_cast<KfyzHonourRank>(list->Addcom(std::nullopt));
        if (!cell || !row) continue;
        cell->setInfo(rt::Value(row));
        cell->setX(0);
        last = cell;
    }
    if (last) last->showLine(false);
}

void kf_sbkdialog::showRank(bool isShow, const std::string& pro) {
    if (auto p = getPanel(kProPop)) p->setVisible(isShow);
    const auto l = getLabel(kProLabel);
    if (!l) return;
    l->setHtmlText(pro);
    const auto bounds = l->gettextBounds();
    l->setWidth(bounds.width);
    l->setHeight(bounds.height);
    if (const auto* parent = l->parent()) {
        l->setX((parent->width() - l->width()) * 0.5);
        l->setY((parent->height() - l->height()) * 0.5);
    }
}

void kf_sbkdialog::setRankPro(const std::shared_ptr<component::K3Panel>& panel, const std::shared_ptr<component::K3Label>& label,
                              const rt::Value& tbl) {
    if (panel) {
        const int w = rankInt(tbl, "width");
        const int h = rankInt(tbl, "height");
        // The picture takes the row's size, so that the centring below centres what is drawn.
        panel->setSize(w, h);
        panel->setBgImage(rankText(tbl, "op"), "1", false);
        if (const auto* parent = panel->parent()) panel->setX((parent->width() - w) * 0.5);
        panel->setY(kImageCentreY - h * 0.5);
    }
    if (label) {
        label->setHtmlText(rankPro(tbl));
        label->setWidth(label->gettextBounds().width);
        if (const auto* parent = label->parent()) label->setX((parent->width() - label->width()) * 0.5);
    }
}

void kf_sbkdialog::showHonourRank(const std::vector<std::string>& res) {
    const int level = intField(res, 1);
    if (level != m_iCurLevel) {
        m_iCurLevel = level;
        const rt::Value cur = mydb_gamecfg::mydb_honourRank_get(std::to_string(level));
        const rt::Value next = mydb_gamecfg::mydb_honourRank_get(std::to_string(level + 1));
        const bool hasCur = !cur.isNullish();
        const bool hasNext = !next.isNullish();
        if (hasCur) setRankPro(getPanel(kCurImage), getLabel(kCurPro), cur);
        if (hasNext) setRankPro(getPanel(kNextImage), getLabel(kNextPro), next);
        if (auto c = getPanel(kCurCard)) {
            c->setVisible(hasCur);
            c->setX(hasNext ? kCurX : kAloneX);
        }
        if (auto c = getPanel(kNextCard)) {
            c->setVisible(hasNext);
            c->setX(hasCur ? kNextX : kAloneX);
        }
        if (auto p = getPanel(kBothCards)) p->setVisible(hasCur && hasNext);
    }
    const int have = intField(res, 5);
    const int need = intField(res, 4);
    if (m_cHonBar) {
        m_cHonBar->setMaxValue(need);
        m_cHonBar->setValue(have);
    }
    if (auto l = getLabel(kHonLabel)) l->setText(starling::utils::sprintf("%s/%s", field(res, 5), field(res, 4)));
    m_bIsCanUp = have >= need;
    showMoney();
    if (m_bIsRankUp) {
        tipmsg::setServerGlobalStringMsg(BdfManager::globalText("kfsbk", 36), 6, nullptr);
        // Bound to this window: a closed hall's wait ends with it.
        rt::setTimeout(rt::fn(this, &kf_sbkdialog::rankUpDone), 1000);
    }
}

void kf_sbkdialog::rankUpDone() { m_bIsRankUp = false; }

void kf_sbkdialog::onRankUp(rt::Event&) {
    const auto tip = [](const std::string& text) { tipmsg::setServerGlobalStringMsg(text, 6, nullptr); };
    const auto next = getPanel(kNextCard);
    if (m_bIsRankUp) {
        tip(m_sBtnCantTip);
    } else if (!next || !next->visible()) {
        tip(BdfManager::globalText("kfsbk", 33));
    } else if (!m_bIsCanUp) {
        tip(BdfManager::globalText("kfsbk", 34));
    } else {
        m_bIsRankUp = true;
        send("shuxingxitong_shengji", std::string(kRoute) + "`12,12");
    }
}

void kf_sbkdialog::onShowRankDes(rt::Event&) {
    if (auto p = getPanel(kRankDesPanel)) p->setVisible(true);
}

void kf_sbkdialog::onHideRankDes(rt::Event& e) {
    const auto p = getPanel(kRankDesPanel);
    if (p && !fromButton(e, getButton(kRankDesBtn))) p->setVisible(false);
}

void kf_sbkdialog::clearHonourRank() {
    for (const int id : {kLadder, kBuyList})
        if (auto l = getListBox(id)) l->Clear(true);
}

// ---- the rank goods and the honour shop ----

void kf_sbkdialog::initShop() {
    m_bInitShop = true;
    initComs();
    initNativeLabels({kShopLabel, kHonourPoints});
}

void kf_sbkdialog::initComs() {
    const auto sheet = getTouchSheet(kShopGrid);
    const auto tpl = getPanel(kShopCell);
    int i = 0;
    for (const auto& entry : rt::split(BdfManager::globalText("kfsbk", 29), "+")) {
        const int k = i++;
        auto cell = std::make_shared<KfyzShopCom>(tpl);
        if (entry.empty() || !sheet) {
            cell->dispose();
            continue;
        }
        cell->setX((k % 3) * COM_WIDTH);
        cell->setY((k / 3) * COM_HEIGHT);
        cell->setInfo(entry);
        sheet->addChild(cell);
    }
}

void kf_sbkdialog::clearShop() {
    if (auto sheet = getTouchSheet(kShopGrid)) sheet->Clear(true);
}

void kf_sbkdialog::initRankBuy() {
    if (auto b = getButton(kChargeBtn)) b->addActionListener(rt::fn(this, &kf_sbkdialog::onCharge));
    m_cBuyPanel = getPanel(kBuyPanel);
    m_cMoveBtn = getButton(kMoveBtn);
    if (m_cMoveBtn) {
        m_cMoveBtn->setTextFieldXY(0, 3);
        m_cMoveBtn->addActionListener(rt::fn(this, &kf_sbkdialog::onBuyMove));
    }
    if (auto p = getPanel(kBuyCover)) p->setTouchable(false);
    initBuyItems();
}

void kf_sbkdialog::initBuyItems() {
    const auto list = getListBox(kBuyList);
    if (!list) return;
    list->setTemplateClass<KfyzRankBuyCom>(getPanel(kBuyRow));
    list->setRowHeight(kBuyRowHeight);
    for (const auto& entry : rt::split(BdfManager::globalText("kfsbk", 28), "+")) {
        const auto row = std::dynamic_pointer_cast<KfyzRankBuyCom>(list->Addcom(std::nullopt));
        if (!row) continue;
        row->setX(0);
        row->setInfo(entry);
    }
}

void kf_sbkdialog::onBuyMove(rt::Event&) {
    if (!m_cMoveBtn || !m_cBuyPanel) return;
    if (!m_bIsBuyShow) {
        m_cMoveBtn->setPosition(m_cMoveBtn->x(), kMoveInY);
        m_cBuyPanel->moveto(int(m_cBuyPanel->x()), kBuyInY, 250);
        showMoney();
    } else {
        m_cMoveBtn->setPosition(m_cMoveBtn->x(), kMoveOutY);
        m_cBuyPanel->moveto(int(m_cBuyPanel->x()), kBuyOutY, 250);
    }
    m_bIsBuyShow = !m_bIsBuyShow;
}

void kf_sbkdialog::showMoney() {
    const auto& player = Game::mainPlayer();
    if (!player) return;
    if (auto l = getLabel(kMoney)) l->setText(std::to_string(player->m_dwMoney()));
    if (auto l = getLabel(kBindMoney)) l->setText(std::to_string(player->m_dwBindMoney()));
}

void kf_sbkdialog::onCharge(rt::Event&) {
    const auto hud = control::getme();
    hud->guardedOpen([&hud] {
        if (auto self = instance()) hud->ClosethisDialog(self);
        lua::LuaScript::script("opendialog`ChongZhiDialog");
    });
}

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
