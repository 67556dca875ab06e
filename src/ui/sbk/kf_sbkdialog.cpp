/*
 * Runs the cross-server battle hall, a window of four tabs: registration, team battle, honour rank
 * and shop. Registration is set up on load, the other pages when the tab component reports them
 * created, and dispose() clears just the pages that were built. Taps send script requests or team
 * messages; answers come back through OnScriptMsg(), through setTeamInfo() and levelTeam(), and
 * through setMatching(). The two matching flags are static, so a search goes on while the hall is
 * closed, and a newly opened page reads its buttons from them. Short locks on the match and
 * rank-up buttons hold back repeated requests.
 */
#include "ui/sbk/kf_sbkdialog.h"

#include <algorithm>

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3ListBox.h"
#include "component/K3ProgressBar.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/LabelFit.h"
#include "component/SessionScope.h"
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
#include "starling/utils/ReplyFields.h"
#include "starling/utils/sprintf.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/sbk/KfyzApplyListDialog.h"
#include "ui/sbk/KfyzHonourRank.h"
#include "ui/sbk/KfyzMatching.h"
#include "ui/sbk/KfyzRankBuyCom.h"
#include "ui/sbk/KfyzShopCom.h"
#include "ui/sbk/KfyzTeamDialog.h"
#include "ui/sbk/KfyzTeamMember.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildCurGuildInfo.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildCurGuildInfoRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildReady.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::sbk {

namespace {

using starling::events::Event;
using starling::utils::BdfManager;

// Arguments travel as one string, for example the route followed by "`1,0" in askState().
void send(const std::string& function, const std::string& arguments) {
    lua::LuaScript::sendLuaPack(function, arguments, 1, false, false);
}

void notice(const std::string& text) { tipmsg::setServerGlobalStringMsg(text, 6, nullptr); }

void askState() { send("KuaFuWar_Baoming", std::string(kf_sbkdialog::kRoute) + "`1,0"); }

// Field i as text; an absent field reads as empty.
std::string field(const std::vector<std::string>& res, size_t i) { return i < res.size() ? res[i] : std::string(); }
int intField(const std::vector<std::string>& res, size_t i) { return starling::utils::ReplyFields::read32(field(res, i), starling::utils::ReplyFields::Rule::Leading); }

// Whether the tap came from the button: the touch's target or the event's own target.
bool fromButton(rt::Event& e, const std::shared_ptr<component::K3Button>& btn) {
    // A missing button matches no tap, so the callers then treat the tap as one from elsewhere and
    // hide their panel.
    if (!btn) return false;
    if (e.targetPtr() == btn.get()) return true;
    // The event's data may be something other than a touch; the cast then yields null and the
    // answer is false.
    const auto touch = std::dynamic_pointer_cast<starling::events::Touch>(e.data.sharedObject());
    return touch && touch->target().get() == btn.get();
}

// The answer to a found match: 0 takes it, 1 turns it down. Only the team and the personal
// match have an answer.
void answerMatch(int type, const std::string& key, int answer) {
    const char* function = type == kf_sbkdialog::MATCH_TEAM     ? "FiveVSFive_Match_Ret"
                           : type == kf_sbkdialog::MATCH_PERSON ? "FiveVSFive_Match_PERSON_Ret"
                                                                : nullptr;
    // The answer comes before the key, so turning down a match with key "k5" sends "1,k5". Another
    // match type leaves function null and sends nothing.
    if (function) send(function, std::to_string(answer) + "," + key);
}

}  // namespace

// The tip shown for a locked button is fetched once here and reused by the personal match, the
// team match and the rank-up.
kf_sbkdialog::kf_sbkdialog() : SingletonDialog("kfyzdailog", kFromLayout), m_sBtnCantTip(BdfManager::globalText("system", 240)) {}

// ---- the frame ----

void kf_sbkdialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    needSpaceClose = true;
    // The frame takes no touches itself, so it cannot catch taps meant for what it overlaps.
    if (auto p = getPanel(kFrame)) p->setTouchable(false);
    if (auto b = getButton(kCloseBtn)) b->addActionListener(rt::fn(this, &kf_sbkdialog::onCloseBtn));
    initTabBtn({kTabRegister, kTabBattle, kTabRank, kTabShop}, 14, 0);
    // The pages behind the other tabs are built later, so their controls are wired in
    // onTabComponentCreated() and not here.
    if (auto tab = getTab(kTab))
        tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &kf_sbkdialog::onTabComponentCreated));
    initBoss();
}

void kf_sbkdialog::initTabBtn(const std::vector<int>& ids, int x, int y) {
    for (const int id : ids) {
        const auto btn = getTabButton(id);
        // An id the layout lacks is skipped, and the remaining tabs are still set up.
        if (!btn) continue;
        btn->setTextFieldXY(x, y);
        btn->readjustSize(true);
        btn->addActionListener(rt::fn(this, &kf_sbkdialog::onTab));
        btn->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
    }
}

void kf_sbkdialog::onTab(rt::Event& e) {
    const auto btn = e.currentTargetAs<component::K3TabButton>();
    // A second tap on the open tab sends nothing; the data is asked for only when the tab changes.
    if (!btn || btn == m_cCurTab) return;
    m_cCurTab = btn;
    switch (btn->ID()) {
        case kTabBattle: send("KuaFu_GetInfo", std::string(kRoute) + "`3"); break;
        case kTabRank: send("shuxingxitong_minabandakai", std::string(kRoute) + "`12,12"); break;
        case kTabShop: send("KuaFu_PlaysRongYu", std::string(kRoute) + "`4"); break;
        // The registration tab needs no request here because initBoss() has already asked for its
        // state.
        default: break;
    }
}

void kf_sbkdialog::onTabComponentCreated(rt::Event& e) {
    const auto page = std::dynamic_pointer_cast<component::K3Panel>(e.data.sharedObject());
    if (!page) return;
    // Page 0 is missing on purpose from the cases: LoadokInit() sets up the registration page
    // itself.
    switch (page->tabidx()) {
        case 1: initBattle(); break;
        case 2: initHonourRank(); break;
        case 3: initShop(); break;
        default: break;
    }
}

void kf_sbkdialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    // Field 0 is the case number and the rest are its values, so "4+250" writes 250 into the
    // honour points label. The handlers get the whole vector, and their field numbers count the
    // case number as 0.
    const auto parts = rt::split(arr[0], "+");
    using starling::utils::ReplyFields;
    const auto n = ReplyFields::read(field(parts, 0), ReplyFields::Rule::Leading);
    // A message that does not start with a readable number is dropped.
    if (!n) return;
    const std::string p1 = field(parts, 1);
    // A case number past the int's range is no case.
    switch (starling::utils::clampToInt32(*n)) {
        case 1:
            if (auto l = getLabel(kStateLabel)) l->setHtmlText(p1);
            break;
        // This case carries no state of its own; it makes the window ask, and case 1 fills the
        // label.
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
    // A second call must not clear the pages or dispose the base again.
    if (isDisposed()) return;
    // The clear methods look up panels and lists of this window, so they run before the base class
    // disposes them. A page that was never opened has nothing to clear.
    if (m_bInitBattle) clearBattle();
    if (m_bInitHonourRank) clearHonourRank();
    if (m_bInitShop) clearShop();
    SingletonDialog::dispose();
}

// ---- the registration page ----

void kf_sbkdialog::initBoss() {
    if (auto b = getButton(kDesBtn)) b->addActionListener(rt::fn(this, &kf_sbkdialog::onshowDes));
    if (auto b = getButton(kNpcBtn)) b->addActionListener(rt::fn(this, &kf_sbkdialog::ongotonpc));
    // The listener sits on the whole window, so a tap on another control closes the description as
    // well.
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
    // Asked last, when the state label that shows the reply has its alignment and wrapping.
    askState();
}

void kf_sbkdialog::initBossAwards() {
    const auto holder = getPanel(kAwards);
    if (!holder) return;
    int k = 0;
    // Awards are split by "+", and item id and count by "#". The text "5#2+9#1" gives two of item
    // 5 at x 0 and one of item 9 at AWARD_GAP.
    for (const auto& award : rt::split(BdfManager::globalText("kfsbk", 1), "+")) {
        const auto pieces = rt::split(award, "#");
        auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
        cell->setItemIdandCount(intField(pieces, 0), intField(pieces, 1), 0, 0, 0);
        cell->setX(k++ * AWARD_GAP);
        holder->addChild(cell);
    }
}

void kf_sbkdialog::onshowDes(rt::Event&) {
    // The same button opens and closes this description, unlike the battle and rank ones, whose
    // buttons only open.
    if (auto p = getPanel(kDesPanel)) p->setVisible(!p->visible());
}

void kf_sbkdialog::onhide(rt::Event& e) {
    const auto p = getPanel(kDesPanel);
    // The description button is left out because its tap reaches this listener too; hiding here
    // would work against the toggle in onshowDes().
    if (p && !fromButton(e, getButton(kDesBtn))) p->setVisible(false);
}

void kf_sbkdialog::ongotonpc(rt::Event&) {
    // The request goes out before the window closes.
    send("KuaFuWar_Baoming", std::string(kRoute) + "`3,2");
    onClose();
}

void kf_sbkdialog::onbaoming(rt::Event&) { send("KuaFuWar_Baoming", std::string(kRoute) + "`2,1"); }

// ---- the team battle page ----

void kf_sbkdialog::initBattle() {
    // Tells dispose() that this page exists and has rows to clear.
    m_bInitBattle = true;
    const std::pair<int, void (kf_sbkdialog::*)(rt::Event&)> buttons[] = {
        {kPersonBtn, &kf_sbkdialog::onPerson},      {kTeamBtn, &kf_sbkdialog::onTeam},
        {kPersonCancelBtn, &kf_sbkdialog::onPersonCancel}, {kInviteBtn, &kf_sbkdialog::onInviteFriends},
        {kApplyBtn, &kf_sbkdialog::onApplyList},    {kBackBtn, &kf_sbkdialog::onTeamBack},
        {kMatchBtn, &kf_sbkdialog::onTeamMatch},    {kCancelBtn, &kf_sbkdialog::onTeamCancel},
        {kBattleDesBtn, &kf_sbkdialog::onShowBattleDes},
    };
    // A button the layout lacks is passed over without affecting the others.
    for (const auto& [id, handler] : buttons)
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, handler));
    // Like onhide() on the first page, this hears the taps of the whole window and not just of
    // this page.
    addEventListener(Event::TRIGGERED, rt::fn(this, &kf_sbkdialog::onHideBattleDes));
    if (auto l = getLabel(kBattleDesLabel)) {
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->setAutoSize("vertical");
        l->setHtmlText(BdfManager::globalText("kfsbk", 30));
    }
    if (auto l = getLabel(kEntryLabel)) l->setHtmlText(BdfManager::globalText("kfsbk", 2));
    // A personal search may already be running from before the hall was opened, so the buttons are
    // set from the static flag at once.
    refPersonBtn();
    initNativeLabels({32, 33, 35, 39, 40, 41, 42, 45, 47, 48, 49, 71, 50, 54, 62, 63, 65, 66, 142});
}

void kf_sbkdialog::onShowBattleDes(rt::Event&) {
    if (auto p = getPanel(kBattleDesPanel)) p->setVisible(true);
}

void kf_sbkdialog::onHideBattleDes(rt::Event& e) {
    const auto p = getPanel(kBattleDesPanel);
    // Without the button test, the tap that opens the panel could also close it.
    if (p && !fromButton(e, getButton(kBattleDesBtn))) p->setVisible(false);
}

bool kf_sbkdialog::isMaster() const {
    const auto& player = Game::mainPlayer();
    // The captain is known by name alone, and the name comes from the last setTeamInfo(). Without
    // a player the answer is false.
    return player && m_sMasterName == player->m_szName();
}

void kf_sbkdialog::onPerson(rt::Event&) {
    // The refusals are tried in order: the lock, a running team search, then a member who has
    // declared ready for the team. The captain passes the last test even when ready.
    if (!m_bIsPerCan) {
        notice(m_sBtnCantTip);
    } else if (s_bTIsMatching) {
        notice(BdfManager::globalText("kfsbk", 20));
    } else if (m_bIsReady && !isMaster()) {
        notice(BdfManager::globalText("kfsbk", 27));
    } else {
        send("FiveVSFive_Match_Personal", "0");
        // Locked only after a request was really sent, so a refused tap can be repeated at once.
        // personUnlock() ends the lock after three seconds.
        m_bIsPerCan = false;
        // Bound to this window: a closed hall's unlock does nothing.
        rt::setTimeout(rt::fn(this, &kf_sbkdialog::personUnlock), 3000);
    }
}

void kf_sbkdialog::onPersonCancel(rt::Event&) { send("FiveVSFive_Match_Personal", "1"); }

void kf_sbkdialog::onTeam(rt::Event&) {
    // A personal search and the team battle exclude each other; onPerson() makes the matching test
    // for a team search.
    if (s_bPIsMatching) {
        notice(BdfManager::globalText("kfsbk", 20));
        return;
    }
    const auto& player = Game::mainPlayer();
    const int id = player ? player->m_nMinGuildId : 0;
    // No player and no team both give 0 and lead to the list window, where a team can be found.
    if (id < 1) {
        KfyzTeamDialog::getme()->setVisible(true);
    } else {
        showTeam(id);
    }
}

void kf_sbkdialog::showTeam(int id) {
    // An id of 0 or less names no team, so neither the views nor the list window change.
    if (id <= 0) return;
    if (KfyzTeamDialog::instance()) KfyzTeamDialog::getme()->onClose();
    if (auto p = getPanel(kTeamView)) p->setVisible(true);
    if (auto p = getPanel(kEntryView)) p->setVisible(false);
    // The team view is already visible when the request goes out; setTeamInfo() fills it when the
    // answer arrives.
    getMembers(id);
}

void kf_sbkdialog::getMembers(int id) {
    MsgDef::stGlobalMinGuildCurGuildInfo m;
    // Type 0 is the hall's own view: the answer's handler passes on type 0 and drops the others.
    m.SetValue("btType", 0);
    // The field is an unsigned 32-bit number, so the id goes through uint32_t before it becomes a
    // double.
    m.SetValue("dwGuildId", static_cast<double>(static_cast<uint32_t>(id)));
    m.send();
    m.Clear();
}

// Returns a copy with the captain first and the others in their old order: with C as captain, A,
// B, C, D becomes C, A, B, D. If no member has that name, the order stays as received. Null
// entries are passed over in the search but kept in the result.
std::vector<std::shared_ptr<MsgDef::stSingleMinGuildMemberInfo>> kf_sbkdialog::sortMembers(
    const std::string& masterName, const std::vector<std::shared_ptr<MsgDef::stSingleMinGuildMemberInfo>>& members) {
    auto out = members;
    const auto it = std::find_if(out.begin(), out.end(),
                                 [&](const auto& m) { return m && m->GetValue("szName").toString() == masterName; });
    // Rotating the range that ends just after the captain moves the ones before him down by one,
    // where a swap would change their order.
    if (it != out.end() && it != out.begin()) std::rotate(out.begin(), it, it + 1);
    return out;
}

void kf_sbkdialog::setTeamInfo(MsgDef::stGlobalMinGuildCurGuildInfoRet* ret) {
    if (!ret) return;
    m_iMemCount = static_cast<int>(ret->members.size());
    // Starts as true and is cleared below by the first row that is not ready.
    m_bIsAllReady = true;
    // The team record may be null; names then become empty and the numbers 0.
    const auto& info = ret->guildInfo;
    m_sTeamName = info ? info->GetValue("szName").toString() : std::string();
    m_sMasterName = info ? info->GetValue("szAllMasters").toString() : std::string();
    const auto members = sortMembers(m_sMasterName, ret->members);
    if (auto l = getLabel(kTeamName)) l->setText(m_sTeamName);
    if (auto l = getLabel(kRecord)) {
        l->setText(starling::utils::sprintf(BdfManager::globalText("kfsbk", 8),
                                            std::to_string(info ? info->GetUint("dwWinRecord") : 0),
                                            std::to_string(info ? info->GetUint("dwLoseRecord") : 0)));
    }
    // Must follow the assignment of m_sMasterName, which isMaster() compares with the player's
    // name.
    const bool master = isMaster();
    if (auto b = getButton(kMatchBtn)) b->setText(BdfManager::globalText("kfsbk", master ? 5 : 4));
    if (auto b = getButton(kCancelBtn)) b->setText(BdfManager::globalText("kfsbk", master ? 7 : 6));
    // Inviting friends and answering applicants are offered to the captain alone.
    for (const int id : {kInviteBtn, kApplyBtn})
        if (auto b = getButton(id)) b->setVisible(master);
    if (auto l = getLabel(kAllFight)) l->setText(std::to_string(info ? info->GetUint("dwallfight") : 0));
    // The rows are made once and refilled by later answers. After levelTeam() has cleared them,
    // the next answer builds them again.
    if (m_members.empty()) initMembers();
    const auto& player = Game::mainPlayer();
    const std::string me = player ? player->m_szName() : std::string();
    // Runs over the rows and not the members, so that rows left over from a larger team are
    // emptied and hidden. With three members, rows 0 to 2 are filled and the rest disappear.
    for (size_t i = 0; i < m_members.size(); ++i) {
        const auto& row = m_members[i];
        if (!row) continue;
        if (i < members.size()) {
            if (!members[i]) continue;
            row->setInfo(members[i], m_sMasterName);
            row->setVisible(true);
            // The player's own ready state is not kept locally after a tap; it follows the row the
            // server sent.
            if (row->getName() == me) m_bIsReady = row->isReady();
            if (!row->isReady()) m_bIsAllReady = false;
        } else {
            row->reset();
            row->setVisible(false);
        }
    }
    // Comes after the loop because the buttons depend on m_bIsReady, which the loop has just set.
    refTeamBtn();
    if (auto p = getPanel(kMasterPanel)) p->setVisible(m_iMemCount > 0);
}

// Builds the full set of MEMBER_MAX rows from one template, stacked MEMBER_H apart, whatever the
// size of the team. setTeamInfo() decides which of them show.
void kf_sbkdialog::initMembers() {
    m_members.clear();
    const auto holder = getPanel(kRows);
    const auto tpl = getPanel(kRowTemplate);
    for (int i = 0; i < MEMBER_MAX; ++i) {
        auto row = std::make_shared<KfyzTeamMember>(tpl);
        row->setX(0);
        row->setY(i * MEMBER_H);
        // Without the holder a row is still kept in m_members but has no parent, a case
        // clearMembers() handles separately.
        if (holder) holder->addChild(row);
        m_members.push_back(row);
    }
}

void kf_sbkdialog::clearMembers() {
    for (const auto& row : m_members) {
        if (!row) continue;
        if (row->parent()) {
            // Passing true disposes the row as it leaves its parent; a row without a parent has to
            // be disposed directly.
            row->removeFromParent(true);
        } else {
            row->dispose();
        }
    }
    m_members.clear();
}

void kf_sbkdialog::clearBattle() {
    clearMembers();
    // Takes out and disposes whatever else is still in the rows panel, from the first child to the
    // last.
    if (auto p = getPanel(kRows)) p->removeChildren(0, -1, true);
}

// Returns to the entry view for good: the rows and the ready state go, and a later team starts
// with new rows.
void kf_sbkdialog::levelTeam() {
    if (auto p = getPanel(kTeamView)) p->setVisible(false);
    if (auto p = getPanel(kEntryView)) p->setVisible(true);
    clearMembers();
    m_bIsReady = false;
}

// Only swaps the views. The rows and the ready state stay, since the player is still in the team.
void kf_sbkdialog::onTeamBack(rt::Event&) {
    if (auto p = getPanel(kTeamView)) p->setVisible(false);
    if (auto p = getPanel(kEntryView)) p->setVisible(true);
}

// Shows one of the two buttons. For the captain the choice follows the running search; for a
// member it follows the ready state.
void kf_sbkdialog::refTeamBtn() {
    const auto match = getButton(kMatchBtn);
    const auto cancel = getButton(kCancelBtn);
    if (!match || !cancel) return;
    if (isMaster()) {
        match->setVisible(!s_bTIsMatching);
        cancel->setVisible(s_bTIsMatching);
        return;
    }
    match->setVisible(!m_bIsReady);
    cancel->setVisible(m_bIsReady);
    if (!m_bIsReady) return;
    // A ready member cannot step back while the search runs: the cancel button stays visible but
    // grey and dead, and comes back to life when the flag drops and this runs again.
    cancel->setTouchable(!s_bTIsMatching);
    cancel->setFontColor(s_bTIsMatching ? COLOR_UNENABLE : COLOR_ENABLE);
    cancel->setBgImage(s_bTIsMatching ? "kfyz_btnG5" : "kfyz_btn7", "1", false);
}

// Tells the server the member's choice, 1 ready or 0 not ready. The buttons do not change here;
// they follow the next team data.
void kf_sbkdialog::sendRead(int isRead) {
    MsgDef::stGlobalMinGuildReady m;
    m.SetValue("isready", isRead);
    m.send();
    m.Clear();
}

void kf_sbkdialog::onTeamMatch(rt::Event&) {
    if (!m_bIsTeamCan) {
        notice(m_sBtnCantTip);
        return;
    }
    // A member may not declare ready during a personal search either, so this stands before the
    // captain is told apart.
    if (s_bPIsMatching) {
        notice(BdfManager::globalText("kfsbk", 20));
        return;
    }
    // The same button has two meanings: the captain starts the search, a member declares ready.
    if (isMaster()) {
        sendTeamMatch(MATCHING_ON);
    } else {
        sendRead(1);
    }
    // The lock follows both branches, including a start that isCanMatch() has refused with a
    // notice.
    m_bIsTeamCan = false;
    // Bound to this window: a closed hall's unlock does nothing.
    rt::setTimeout(rt::fn(this, &kf_sbkdialog::teamUnlock), 3000);
}

void kf_sbkdialog::onTeamCancel(rt::Event&) {
    // Mirrors onTeamMatch() but sets no lock.
    if (isMaster()) {
        sendTeamMatch(MATCHING_OFF);
    } else {
        sendRead(0);
    }
}

// Judges by the last setTeamInfo() and shows the reason itself, so callers need no notice of their
// own. An empty team is told apart from one that is not ready.
bool kf_sbkdialog::isCanMatch() {
    if (m_iMemCount <= 0) {
        notice(BdfManager::globalText("kfsbk", 17));
        return false;
    }
    if (m_bIsAllReady) return true;
    notice(BdfManager::globalText("kfsbk", 18));
    return false;
}

void kf_sbkdialog::sendTeamMatch(int type) {
    // Applies to starting and stopping alike, as both come through here.
    if (!isCanMatch()) return;
    std::string names;
    for (const auto& row : m_members) {
        // Hidden rows belong to no member, so their names must stay out of the list.
        if (!row || !row->visible()) continue;
        // Names are joined by "+" with none in front: rows A and B give "A+B", and with a fight
        // power of 5200 the request reads "A+B", the type and "5200", separated by commas.
        names += (names.empty() ? "" : "+") + row->getName();
    }
    // The fight power is read back from the label that setTeamInfo() wrote; without the label the
    // field is empty.
    const auto fight = getLabel(kAllFight);
    send("FiveVSFive_Match",
         starling::utils::sprintf("%s,%s,%s", names, std::to_string(type), fight ? fight->text() : std::string()));
}

void kf_sbkdialog::onInviteFriends(rt::Event&) {
    // The hall goes first, and nothing after this line uses its members.
    onClose();
    const auto friends = friend_::newfriendsDialog::getme();
    friends->setVisible(true);
    friends->setType(1);
}

void kf_sbkdialog::onApplyList(rt::Event&) { KfyzApplyListDialog::getme()->setVisible(true); }

// While a personal search runs, its cancel button replaces both ways in, personal and team. Called
// on page setup and on each change of the personal search seen by setMatching().
void kf_sbkdialog::refPersonBtn() {
    if (auto b = getButton(kPersonBtn)) b->setVisible(!s_bPIsMatching);
    if (auto b = getButton(kTeamBtn)) b->setVisible(!s_bPIsMatching);
    if (auto b = getButton(kPersonCancelBtn)) b->setVisible(s_bPIsMatching);
}

void kf_sbkdialog::setHonorInfo(const std::vector<std::string>& res) {
    const std::string format = BdfManager::globalText("kfsbk", 19);
    // The labels take the fields in reverse: the first shows field 2 and the second field 1.
    if (auto l = getLabel(kHonour1)) l->setHtmlText(starling::utils::sprintf(format, field(res, 2)));
    if (auto l = getLabel(kHonour2)) l->setHtmlText(starling::utils::sprintf(format, field(res, 1)));
}

// ---- the honour rank page ----

std::string kf_sbkdialog::rankText(const rt::Value& row, std::string_view column) {
    // A missing row and a missing column both read as empty text, so callers need not test for
    // either.
    const rt::Value v = row.isNullish() ? rt::Value() : row.get(column);
    return v.isNullish() ? std::string() : v.toString();
}

// Like rankText() but for numbers, with 0 for a missing row or column.
int kf_sbkdialog::rankInt(const rt::Value& row, std::string_view column) {
    const rt::Value v = row.isNullish() ? rt::Value() : row.get(column);
    return v.isNullish() ? 0 : rt::parseIntLenient(v.toString(), 10);
}

std::string kf_sbkdialog::rankPro(const rt::Value& row) {
    const auto& player = Game::mainPlayer();
    // Each job has its own column, so job 2 reads "pro2"; without a player "pro0" is read.
    return rankText(row, "pro" + std::to_string(player ? player->m_nJob : 0));
}

void kf_sbkdialog::initHonourRank() {
    m_bInitHonourRank = true;
    // Clips the panel to its own size, so children that reach past its edges are not drawn there.
    if (auto p = getPanel(kRankClip)) p->setClipRect(starling::geom::Rectangle(0, 0, p->width(), p->height()));
    if (auto b = getButton(kRankUpBtn)) b->addActionListener(rt::fn(this, &kf_sbkdialog::onRankUp));
    m_cHonBar = getProgressbar(kHonBar);
    if (m_cHonBar) {
        // A placeholder of 0 out of 100 until showHonourRank() brings the real figures.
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
    // The template and the row height are set before the first Addcom(), which builds rows from
    // them.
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
    // The dividing line is hidden on the last filled row, which has nothing below it to divide.
    if (last) last->showLine(false);
}

void kf_sbkdialog::showRank(bool isShow, const std::string& pro) {
    if (auto p = getPanel(kProPop)) p->setVisible(isShow);
    const auto l = getLabel(kProLabel);
    if (!l) return;
    l->setHtmlText(pro);
    // The label is measured after its text is set and takes that size, because the centring below
    // works from its width and height. A text 40 high in a parent 100 high lands at y 30.
    const auto bounds = l->gettextBounds();
    l->setWidth(bounds.width);
    l->setHeight(bounds.height);
    if (const auto* parent = l->parent()) {
        component::centreIn(*l, parent->width());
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
        // Centred on the parent's width: a picture 120 wide in a parent of 300 gets x 90.
        if (const auto* parent = panel->parent()) panel->setX((parent->width() - w) * 0.5);
        // Pictures of different heights share one middle line; a height of 80 puts the top 40
        // above kImageCentreY.
        panel->setY(kImageCentreY - h * 0.5);
    }
    if (label) {
        label->setHtmlText(rankPro(tbl));
        // Fitted first, since centring needs the final width.
        component::fitToText(*label);
        if (const auto* parent = label->parent()) component::centreIn(*label, parent->width());
    }
}

// Field 1 is the level, 4 the points needed and 5 the points held. The cards are rebuilt only for
// a new level, while the bar, the label and the money are refreshed by each message.
void kf_sbkdialog::showHonourRank(const std::vector<std::string>& res) {
    const int level = intField(res, 1);
    if (level != m_iCurLevel) {
        m_iCurLevel = level;
        const rt::Value cur = mydb_gamecfg::mydb_honourRank_get(std::to_string(level));
        // The sum is made in 64 bits, so the largest int level does not overflow when 1 is added.
        const rt::Value next = mydb_gamecfg::mydb_honourRank_get(std::to_string(int64_t{level} + 1));
        const bool hasCur = !cur.isNullish();
        const bool hasNext = !next.isNullish();
        if (hasCur) setRankPro(getPanel(kCurImage), getLabel(kCurPro), cur);
        if (hasNext) setRankPro(getPanel(kNextImage), getLabel(kNextPro), next);
        // With just one of the two levels in the table, its card moves to the middle position. At
        // the top level the next card is hidden and the current one stands at kAloneX.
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
    // Kept for onRankUp(), which refuses the tap while the points fall short; having exactly
    // enough passes.
    m_bIsCanUp = have >= need;
    showMoney();
    // A message that comes while a rank-up is pending counts as its reply. The lock lasts one
    // second longer, so further taps in that time still get the tip.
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
        // Stays set until showHonourRank() receives the reply and its timer calls rankUpDone().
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
    // Empties both lists of the page, the ladder and the goods, and skips one the layout lacks.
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
        // The index grows for each entry, also for an empty one, so an empty entry leaves a gap in
        // the grid and the later cells keep their places.
        const int k = i++;
        auto cell = std::make_shared<KfyzShopCom>(tpl);
        if (entry.empty() || !sheet) {
            // This cell never gets a parent that would dispose it, so it is disposed here.
            cell->dispose();
            continue;
        }
        // Three cells to a row: entry 4 goes to column 1 of row 1.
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
    // The panel and its button are kept as members because onBuyMove() needs them on each tap.
    m_cBuyPanel = getPanel(kBuyPanel);
    m_cMoveBtn = getButton(kMoveBtn);
    if (m_cMoveBtn) {
        m_cMoveBtn->setTextFieldXY(0, 3);
        m_cMoveBtn->addActionListener(rt::fn(this, &kf_sbkdialog::onBuyMove));
    }
    // The cover lets touches through to what lies under it.
    if (auto p = getPanel(kBuyCover)) p->setTouchable(false);
    initBuyItems();
}

void kf_sbkdialog::initBuyItems() {
    const auto list = getListBox(kBuyList);
    if (!list) return;
    list->setTemplateClass<KfyzRankBuyCom>(getPanel(kBuyRow));
    // These rows use a fixed height, where the ladder takes the height of its template.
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
        // The button jumps to its new place at once while the panel is moved there by moveto().
        m_cMoveBtn->setPosition(m_cMoveBtn->x(), kMoveInY);
        m_cBuyPanel->moveto(int(m_cBuyPanel->x()), kBuyInY, 250);
        // The amounts are read again on opening, as they may have changed while the panel was out
        // of view.
        showMoney();
    } else {
        m_cMoveBtn->setPosition(m_cMoveBtn->x(), kMoveOutY);
        m_cBuyPanel->moveto(int(m_cBuyPanel->x()), kBuyOutY, 250);
    }
    m_bIsBuyShow = !m_bIsBuyShow;
}

void kf_sbkdialog::showMoney() {
    const auto& player = Game::mainPlayer();
    // Without a player the labels keep their last text.
    if (!player) return;
    if (auto l = getLabel(kMoney)) l->setText(std::to_string(player->m_dwMoney()));
    if (auto l = getLabel(kBindMoney)) l->setText(std::to_string(player->m_dwBindMoney()));
}

void kf_sbkdialog::onCharge(rt::Event&) {
    const auto hud = control::getme();
    hud->guardedOpen([&hud] {
        // Asks instance() again inside the callback and does not rely on this, so a hall already
        // gone is not closed twice.
        if (auto self = instance()) hud->ClosethisDialog(self);
        lua::LuaScript::script("opendialog`ChongZhiDialog");
    });
}

// ---- match notices ----

void kf_sbkdialog::setMatching(const std::vector<std::string>& res) {
    const int state = intField(res, 1);
    const bool over = state == MATCHING_OVER;
    const int type = intField(res, over ? 3 : 2);
    const std::string key = over ? field(res, 2) : std::string();
    const bool on = state == MATCHING_ON;
    // Any state other than MATCHING_ON clears the flag, so a found match ends the search just as a
    // cancelled one does. The flags change before the buttons are refreshed from them.
    if (type == MATCH_TEAM) s_bTIsMatching = on;
    if (type == MATCH_PERSON) s_bPIsMatching = on;

    if (const auto hall = instance()) {
        if (over) {
            // A found match closes the hall, leaving the question below to the alert.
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
        // The waiting window is opened if needed when a search starts; in the other branch it is
        // stopped and closed only if it exists.
        w->start();
    } else if (const auto w = KfyzMatching::instance()) {
        w->stop();
        w->Close();
    }
    if (!over) return;
    // The answers carry the type and key of this notice and outlive every window.
    const rt::Function agree = rt::fn([type, key] {
        // Accepting sends 0 and brings the waiting window back in its ready state; turning down
        // sends 1 and opens nothing.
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

// Puts the static state back to no search running and buying allowed.
void kf_sbkdialog::clear() {
    s_bTIsMatching = false;
    s_bPIsMatching = false;
    s_bRCanBuy = true;
    s_bShCanBuy = true;
}

namespace {

// The role's matching and purchase state in the cross-server battle.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::sbk::kf_sbkdialog matching", [] {
        // Static flags outlive the window and dispose() does not touch them, so their reset is
        // tied to the session.
        kf_sbkdialog::clear();
    });

}  // namespace

}  // namespace ui::sbk
