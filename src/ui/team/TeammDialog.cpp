/*
 * Runs the team window: the player's own team as cards, and the teams and players nearby as rows.
 * Buttons and tabs send requests, and the Rec_ methods take the answers and redraw from myteamLst
 * or curlst. Cards are rebuilt each time, while nearby rows are reused. The main player's group id
 * and captain flag decide which buttons show, so they must be current before freshButtons runs.
 * Controls of the two nearby pages are bound when their page is created, so code reaching for
 * their sheets has to expect null.
 */
#include "ui/team/TeammDialog.h"

#include <algorithm>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "component/interfaces/IK3TabableComponent.h"
#include "creatures/Player.h"
#include "rt/Error.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/stRelationAdd.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInter.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/team/MsgDef/TeamAgreeJoinEncoder.h"
#include "ui/team/MsgDef/TeamBaseInfoEncoder.h"
#include "ui/team/MsgDef/TeamBuildEncoder.h"
#include "ui/team/MsgDef/TeamChangeCaptainEnDecoder.h"
#include "ui/team/MsgDef/TeamInfomationDecoder.h"
#include "ui/team/MsgDef/TeamInviteEnDecoder.h"
#include "ui/team/MsgDef/TeamJoinEncoder.h"
#include "ui/team/MsgDef/TeamQuitEncoder.h"
#include "ui/team/playerNearBycell.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::team {

using component::K3Button;
using component::K3Label;
using component::K3Panel;
using component::K3TouchSheet;
using starling::events::Event;

namespace {

constexpr int kTab = 8;
constexpr int kTabButtons[] = {9, 10, 11};
// The index of a choice is the team type it sends: 18 sends 0, 20 sends 1 and 22 sends 2.
constexpr int kTypeChoices[] = {18, 20, 22};
// Parallel to kTypeChoices, so type 1 is marked by 21.
constexpr int kTypeMarks[] = {19, 21, 23};
constexpr int kCreate = 58;
constexpr int kLeave = 55;
constexpr int kRefresh = 57;
constexpr int kCardTemplate = 64;
constexpr int kCards = 115;
constexpr int kMemberPanel = 142;
constexpr int kEquipment = 54;
constexpr int kFriend = 56;
constexpr int kGuild = 143;
constexpr int kChat = 144;
constexpr int kCaptaincy = 145;
constexpr int kRemove = 147;
constexpr int kNearHeader = 155;
constexpr int kTeamsTitle = 163;
constexpr int kPlayersTitle = 161;
constexpr int kRowTemplate = 97;
constexpr int kTeams = 114;
constexpr int kTeamsRefresh = 94;
constexpr int kPlayers = 96;
constexpr int kPlayersRefresh = 110;
constexpr int kNamedLabels[] = {158, 159, 160, 161, 162, 163, 150, 151, 152};

// Dereferences the pointer directly, so a main player must exist whenever the dialog uses this.
creatures::MainPlayer& me() { return *Game::mainPlayer(); }

// Clears the message after sending, so its fields must be set again before another use.
template <class T>
void sendOnce(T& m) {
    m.send();
    m.Clear();
}

}  // namespace

TeammDialog::TeammDialog() : SingletonDialog("teammDialog", kFromLayout) {}

// Finds a control or throws, naming the layout and the id. getTyped gives null for an absent
// control and for one of another type; getComponent then tells the two cases apart.
template <class T>
std::shared_ptr<T> TeammDialog::need(int id, const char* kind) const {
    auto c = getTyped<T>(id);
    if (!c)
        throw rt::Error("layout \"" + layoutName() + "\": control " + std::to_string(id) +
                        (getComponent(id) ? " is not a " : " is missing, a ") + kind + " is needed");
    return c;
}

// Checks the layout first, so a missing control throws before any listener is attached. Controls
// of the nearby pages are checked in initTeamsNearby and initPlayersNearby instead, once their
// pages exist.
void TeammDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    needSpaceClose = true;
    // Every control of the own-team page and the shared parts, before anything is bound.
    need<component::K3Tab>(kTab, "tab");
    for (int id : kTabButtons) need<component::K3TabButton>(id, "tab button");
    for (int id : {18, 19, 20, 21, 22, 23, kCardTemplate, kMemberPanel, kNearHeader, kRowTemplate})
        need<K3Panel>(id, "panel");
    for (int id : {kCreate, kLeave, kRefresh, kEquipment, kFriend, kGuild, kChat, kCaptaincy, kRemove})
        need<K3Button>(id, "button");
    need<K3TouchSheet>(kCards, "touch sheet");
    for (int id : kNamedLabels) need<K3Label>(id, "label");

    auto tab = getTab(kTab);
    tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &TeammDialog::onTabComponentCreated));
    tab->addEventListener(Event::TABSELECTED, rt::fn(this, &TeammDialog::onTabSelected));
    for (int id : kTypeChoices) getPanel(id)->addEventListener(Event::TRIGGERED, rt::fn(this, &TeammDialog::ontouchType));
    initMyTeam();
    addEventListener(Event::TRIGGERED, rt::fn(this, &TeammDialog::onhidetips));
    // Sends the type the client already holds, not a new choice.
    sendGroupTypeset(me().m_nGroupType);
    for (int id : kTabButtons) {
        auto b = getTabButton(id);
        b->setTextFieldXY(54, 6);
        b->readjustSize(true);
    }
    for (int id : kNamedLabels) getLabel(id)->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    // Stays hidden until a card is touched.
    getPanel(kMemberPanel)->setVisible(false);
    getPanel(kNearHeader)->setVisible(false);
}

// Binds the own-team page. A player in a team sees an empty sheet at first: the request goes out
// here and the cards appear when Rec_myteamLst gets the answer.
void TeammDialog::initMyTeam() {
    getButton(kCreate)->addActionListener(rt::fn(this, &TeammDialog::onCreateGuild));
    getButton(kRefresh)->addActionListener(rt::fn(this, &TeammDialog::onFresh1));
    getButton(kLeave)->addActionListener(rt::fn(this, &TeammDialog::onLeavebymyself));
    getButton(kCaptaincy)->addActionListener(rt::fn(this, &TeammDialog::onchangeMaster));
    getButton(kRemove)->addActionListener(rt::fn(this, &TeammDialog::onremovemember));
    // These four share one handler, which tells them apart by button id.
    for (int id : {kEquipment, kFriend, kGuild, kChat}) getButton(id)->addActionListener(rt::fn(this, &TeammDialog::opera));
    getTouchSheet(kCards)->setCross(false);
    if (me().m_nGroupID != 0) {
        getButton(kCreate)->setVisible(false);
        showByType(0);
        sendGetTeamInfo(me().m_nGroupID);
    } else {
        getButton(kCreate)->setVisible(true);
        showByType(0);
    }
    teamsetting(me().m_nGroupType);
    freshButtons();
}

// Called when page 1 is created, because its controls are not available before; a missing one
// throws.
void TeammDialog::initTeamsNearby() {
    need<K3Button>(kTeamsRefresh, "button")->addActionListener(rt::fn(this, &TeammDialog::onRefreshTeams));
    need<K3TouchSheet>(kTeams, "touch sheet")->setCross(false);
}

void TeammDialog::initPlayersNearby() {
    need<K3TouchSheet>(kPlayers, "touch sheet")->setCross(false);
    need<K3Button>(kPlayersRefresh, "button")->addActionListener(rt::fn(this, &TeammDialog::onRefreshPlayers));
}

// May run before the layout is loaded, hence the test for the create button. Showing the dialog
// refreshes the buttons, as the team may have changed while it was hidden.
void TeammDialog::setVisible(bool value) {
    SingletonDialog::setVisible(value);
    if (value && getButton(kCreate)) freshButtons();
}

// Empties the sheets that exist; a nearby page that was not created has none. The selected card is
// released as well, since it goes with its sheet.
void TeammDialog::onClose() {
    for (int id : {kTeams, kCards, kPlayers})
        if (auto s = sheet(id)) s->Clear(true);
    m_cCurTeamMember.reset();
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<TeammDialog>()));
}

// A second call does nothing. The members and rows held here are released before the base class
// disposes of the rest.
void TeammDialog::dispose() {
    if (isDisposed()) return;
    m_cCurTeamMember.reset();
    myteamLst.clear();
    curlst.clear();
    SingletonDialog::dispose();
}

std::shared_ptr<K3TouchSheet> TeammDialog::sheet(int id) const { return getTouchSheet(id); }

// ---- the team handler's calls ----

void TeammDialog::Rec_createFun(const std::shared_ptr<MsgDef::TeamBuildDecoder>& /*rt*/) { freshButtons(); }

// Takes the answer to a team request, own or nearby. The list counts as the player's own team when
// a member bears the player's name; otherwise it becomes one row of the nearby teams.
void TeammDialog::Rec_myteamLst(const Members& _members, uint32_t mstid, int gid) {
    const std::string& own = me().m_szName();
    const bool mine = std::any_of(_members.begin(), _members.end(), [&](const Member& m) { return m->szName() == own; });
    myteamLst = Members();
    if (mine) {
        for (const auto& m : _members) {
            // Puts the captain first and keeps the others in order: with captain 7, members 5, 7,
            // 9 become 7, 5, 9.
            if (m->onlyid() == mstid) {
                myteamLst.insert(myteamLst.begin(), m);
            } else {
                myteamLst.push_back(m);
            }
        }
        // Must be set before showByType, which compares each member with it to mark the captain.
        Cur_mygroupMasterId = mstid;
        showByType(1);
        freshButtons();
        return;
    }
    // Each team is listed once; selecting the teams tab empties this list so that its teams can be
    // added again.
    if (std::find(Cur_nearByGroupIdLst.begin(), Cur_nearByGroupIdLst.end(), gid) == Cur_nearByGroupIdLst.end()) {
        Cur_nearByGroupIdLst.push_back(gid);
        addNearByTeam(_members, mstid, gid);
    }
    freshButtons();
}

// True empties the cards, as the player is out of the team; false asks for the remaining members,
// and the cards change when they arrive.
void TeammDialog::Rec_LeaveComplete(bool type) {
    if (type) {
        showByType(0);
    } else {
        sendGetTeamInfo(me().m_nGroupID);
    }
    freshButtons();
}

// The argument is ignored: the mark follows the main player's group type, which must be updated
// before this call.
void TeammDialog::Rec_setTypeSccess(int /*tmp*/) { teamsetting(me().m_nGroupType); }

// Asks for the list again only if type is nonzero and the player still has a team; otherwise the
// cards are emptied.
void TeammDialog::be_delet(int type) {
    const int group = me().m_nGroupID;
    if (type != 0 && group != 0) {
        sendGetTeamInfo(group);
    } else {
        showByType(0);
    }
}

// ---- senders ----

void TeammDialog::sendGroupTypeset(int type) {
    MsgDef::TeamBaseInfoEncoder m;
    m.SetValue("btType", type);
    sendOnce(m);
}

void TeammDialog::sendCreateMsg() {
    MsgDef::TeamBuildEncoder m;
    sendOnce(m);
}

// The request and its answer share one struct; here dwGroupId alone is filled in.
void TeammDialog::sendGetTeamInfo(int groupId) {
    MsgDef::TeamInfomationDecoder q;
    q.SetValue("dwGroupId", groupId);
    sendOnce(q);
}

// The server is told who leaves by the player's own id; the group id passed in is not sent.
void TeammDialog::sendTeamleave(int /*groupId*/) {
    MsgDef::TeamQuitEncoder m;
    m.SetValue("dwOnlyid", Kelb_Main::dwUserOnlyId());
    sendOnce(m);
}

void TeammDialog::sendChangeMaster(const std::string& name) {
    MsgDef::TeamChangeCaptainEnDecoder m;
    m.SetValue("szName", name);
    sendOnce(m);
}

// Takes the full 8 id bytes, not the 32-bit number used for comparing members.
void TeammDialog::sendMasterleaveMem(const std::shared_ptr<rt::ByteArray>& idBytes) {
    MsgDef::TeamJoinEncoder m;
    m.SetValue("dwOnlyid", idBytes);
    sendOnce(m);
}

void TeammDialog::sendTeamJoin(const std::string& name, int job, int level) {
    MsgDef::TeamAgreeJoinEncoder m;
    m.SetValue("szName", name);
    m.SetValue("btJob", job);
    m.SetValue("dwLevel", level);
    sendOnce(m);
}

void TeammDialog::sendTeamInviteMem(const std::string& name) {
    MsgDef::TeamInviteEnDecoder m;
    m.SetValue("szName", name);
    sendOnce(m);
}

void TeammDialog::sendQuestAddFriendsMsg(const std::string& name) {
    friend_::MsgDef::stRelationAdd m;
    m.SetValue("btType", 0);
    m.SetValue("szName", name);
    sendOnce(m);
}

// ---- the views ----

void TeammDialog::freshButtons() {
    auto create = getButton(kCreate);
    if (!create) return;  // not laid out yet
    const int g = me().m_nGroupID;
    create->setVisible(g == 0);
    getButton(kLeave)->setVisible(g != 0);
    getButton(kRefresh)->setVisible(g != 0);
    // Without a team the captain's buttons and the panel height are left as they were.
    if (g == 0) return;
    const bool captain = me().m_nGroupMater != 0;
    getButton(kCaptaincy)->setVisible(captain);
    getButton(kRemove)->setVisible(captain);
    // The height goes with the two captain buttons, which have just been shown or hidden.
    getPanel(kMemberPanel)->setHeight(captain ? kCaptainPanelHeight : kMemberPanelHeight);
}

// With n of 0 or less it just empties the card sheet; otherwise it builds the cards anew from
// myteamLst, at most kMaxCards of them.
void TeammDialog::showByType(int n) {
    // Dropped before the sheet is cleared, so no selection is left pointing at a removed card.
    m_cCurTeamMember.reset();
    auto cardsSheet = sheet(kCards);
    if (!cardsSheet) return;
    cardsSheet->Clear(true);
    if (n <= 0) return;
    // Counts the whole list, not the cards drawn: three members give "3/15".
    const std::string count = std::to_string(myteamLst.size()) + "/15";
    auto tpl = getPanel(kCardTemplate);
    for (size_t i = 0; i < myteamLst.size() && i < static_cast<size_t>(kMaxCards); ++i) {
        const auto& m = myteamLst[i];
        singlePlayerCard::Data data;
        data.szname = m->szName();
        data.job = m->job();
        data.lvl = m->lvl();
        data.onlyid = m->onlyid();
        // `feature` is null once a record has been cleared.
        data.sex = m->feature ? m->feature->GetValue("sex").toInt() : 0;
        data.isMaster = data.onlyid == Cur_mygroupMasterId;
        // The card gets its own copy of the id bytes, so later changes to the member record do not
        // reach it.
        data.bysId = std::make_shared<rt::ByteArray>(*m->GetValue("dwOnlyId").asBytes());
        data.count = count;
        auto card = singlePlayerCard::make(tpl);
        card->setInfo(data);
        card->setX(0);
        card->setY(static_cast<double>(i) * kRowStep);
        card->handle = rt::fn(this, &TeammDialog::onTouchOther);
        cardsSheet->addChild(card);
    }
}

// Adds one row, the captain's, carrying all the members. If no member has the captain's id, no row
// is added and the list is simply drawn again.
void TeammDialog::addNearByTeam(const Members& members, uint32_t masterId, int /*groupId*/) {
    for (const auto& m : members) {
        if (m->onlyid() != masterId) continue;
        curlst.push_back(NearbyRow{m->szName(), m->job(), m->lvl(), std::to_string(members.size()) + "/15", members,
                                   m->GetValue("btSex").toInt()});
    }
    showNearTeams();
}

// Draws curlst into one of the nearby sheets. With 5 rows present and 3 entries, the last 2 rows
// are removed; with 2 rows and 3 entries, a third is made.
void TeammDialog::showNear(int sheetId) {
    auto s = sheet(sheetId);
    if (!s) return;
    // The rows already there show the new list in place of the old one (setInfo sets each of a
    // row's parts), the rows missing are made from the template and those left over go. A
    // sheet holding anything else is emptied first.
    std::vector<std::shared_ptr<playerNearBycell>> kept = rows(sheetId);
    // rows() skips children of other types, so differing counts mean the sheet holds something
    // else.
    if (static_cast<int>(kept.size()) != s->getContentNumChild()) {
        s->Clear(true);
        kept.clear();
    }
    // Taken from the back, so that the remaining rows keep their indices.
    while (kept.size() > curlst.size()) {
        s->removeContentsChild(kept.back(), true);
        kept.pop_back();
    }
    s->getContents()->setPosition(0, 0);
    auto tpl = getPanel(kRowTemplate);
    const bool teams = sheetId == kTeams;
    for (size_t i = 0; i < curlst.size(); ++i) {
        const bool made = i >= kept.size();
        auto row = made ? playerNearBycell::make(tpl) : kept[i];
        row->setX(0);
        row->setY(static_cast<double>(i) * kRowStep);
        row->handle = rt::fn(this, &TeammDialog::selctFriendsHandle);
        // The page decides what a row's button does: a team row asks to join, a player row
        // invites.
        if (teams) {
            row->sq_handle = rt::fn(this, &TeammDialog::onAskInvate);
            row->setInfo(curlst[i], playerNearBycell::kTeamRow);
        } else {
            row->yq_handle = rt::fn(this, &TeammDialog::onAskmantoadd);
            row->setInfo(curlst[i], playerNearBycell::kPlayerRow);
        }
        // Reused rows are already in the sheet.
        if (made) s->addChild(row);
    }
}

void TeammDialog::showNearTeams() { showNear(kTeams); }
void TeammDialog::showNearPlayers() { showNear(kPlayers); }

// Shows the mark whose index equals the type: 1 shows 21 and hides 19 and 23. A type outside 0 to
// 2 hides all three.
void TeammDialog::teamsetting(int type) {
    for (size_t i = 0; i < std::size(kTypeMarks); ++i)
        if (auto mark = getPanel(kTypeMarks[i])) mark->setVisible(static_cast<int>(i) == type);
}

// Answers an empty list if the sheet is missing, and skips children that are not cards.
std::vector<std::shared_ptr<singlePlayerCard>> TeammDialog::cards() const {
    std::vector<std::shared_ptr<singlePlayerCard>> out;
    auto s = sheet(kCards);
    if (!s) return out;
    for (int i = 0; i < s->getContentNumChild(); ++i)
        if (auto c = std::dynamic_pointer_cast<singlePlayerCard>(s->getContentChild(i))) out.push_back(c);
    return out;
}

std::vector<std::shared_ptr<playerNearBycell>> TeammDialog::rows(int sheetId) const {
    std::vector<std::shared_ptr<playerNearBycell>> out;
    auto s = sheet(sheetId);
    if (!s) return out;
    for (int i = 0; i < s->getContentNumChild(); ++i)
        if (auto r = std::dynamic_pointer_cast<playerNearBycell>(s->getContentChild(i))) out.push_back(r);
    return out;
}

// ---- member selection ----

void TeammDialog::onTouchOther(const std::shared_ptr<singlePlayerCard>& card) {
    // Touching the selected card again changes nothing.
    if (!card || card == m_cCurTeamMember) return;
    if (m_cCurTeamMember) m_cCurTeamMember->setSelected(false);
    m_cCurTeamMember = card;
    card->setSelected(true);
    // The member buttons act on this data, which outlives the card selection: hideMemberOpear
    // resets the card but not this.
    Cur_selectman = card->dat;
    freshButtons();
    // Makes the next TRIGGERED event on the dialog rearm onhidetips instead of hiding the panel
    // that opens here; the one after that hides it.
    opentype = false;
    getPanel(kMemberPanel)->setVisible(true);
}

void TeammDialog::resetTeamMember(const std::shared_ptr<singlePlayerCard>& card) {
    if (card) card->setSelected(false);
}

// Safe to call with nothing selected, as both the panel and the card are tested first.
void TeammDialog::hideMemberOpear() {
    if (auto panel = getPanel(kMemberPanel)) panel->setVisible(false);
    if (m_cCurTeamMember) m_cCurTeamMember->setSelected(false);
    m_cCurTeamMember.reset();
}

void TeammDialog::onhidetips(rt::Event&) {
    if (opentype) {
        hideMemberOpear();
    } else {
        opentype = true;
    }
}

void TeammDialog::selctFriendsHandle(const std::string& name) { Cur_selectManName = name; }

void TeammDialog::onAskmantoadd(const std::string& name) {
    Cur_selectManName = name;
    sendTeamInviteMem(name);
}

// A team row is named after its captain, so the application goes to the captain; job and level are
// sent as 0.
void TeammDialog::onAskInvate(const std::string& name) {
    Cur_selectManName = name;
    sendTeamJoin(name, 0, 0);
}

// ---- event handlers ----

void TeammDialog::onTabComponentCreated(rt::Event& e) {
    // The event carries the new page; anything that is not a tab page is ignored. Page 0 needs no
    // case, since LoadokInit has bound it.
    const auto page = std::dynamic_pointer_cast<component::interfaces::IK3TabableComponent>(e.data.sharedObject());
    if (!page) return;
    if (page->tabidx() == 1) {
        initTeamsNearby();
    } else if (page->tabidx() == 2) {
        initPlayersNearby();
    }
}

// Selecting a nearby tab always fetches afresh. Teams arrive one answer at a time through
// Rec_myteamLst, while players are read from the creatures in sight and drawn at once.
void TeammDialog::onTabSelected(rt::Event&) {
    const auto tab = getTab(kTab);
    if (!tab) return;
    auto header = getPanel(kNearHeader);
    switch (tab->selectindex()) {
        case 0:
            header->setVisible(false);
            break;
        case 1: {
            header->setVisible(true);
            getLabel(kTeamsTitle)->setVisible(true);
            getLabel(kPlayersTitle)->setVisible(false);
            // Both nearby pages draw from curlst, so the rows of the other page have to go first.
            curlst.clear();
            Cur_nearByGroupIdLst.clear();
            if (auto s = sheet(kTeams)) s->Clear(true);
            const std::vector<int> ids = CreatureManager::GetNearByGroupIdLst(kNearRange);
            if (ids.empty()) break;
            // One query, sent once per team.
            MsgDef::TeamInfomationDecoder q;
            for (int id : ids) {
                q.SetValue("dwGroupId", id);
                q.send();
            }
            // Cleared after the loop, because each pass changes just the group id of the same
            // message.
            q.Clear();
            break;
        }
        case 2: {
            header->setVisible(true);
            getLabel(kPlayersTitle)->setVisible(true);
            getLabel(kTeamsTitle)->setVisible(false);
            curlst = playersInSight(kNearRange);
            showNearPlayers();
            break;
        }
        default:
            break;
    }
}

// Compares with the panel the listener sits on and sends its index as the type. The mark does not
// move here; teamsetting moves it when Rec_setTypeSccess is called.
void TeammDialog::ontouchType(rt::Event& e) {
    const auto* target = e.currentTargetPtr();
    for (size_t i = 0; i < std::size(kTypeChoices); ++i)
        if (auto p = getPanel(kTypeChoices[i]); p && p.get() == target) sendGroupTypeset(static_cast<int>(i));
}

void TeammDialog::onCreateGuild(rt::Event&) { sendCreateMsg(); }

// Empties the cards at once, then asks for the team again if there is one.
void TeammDialog::onFresh1(rt::Event&) {
    showByType(0);
    if (me().m_nGroupID != 0) sendGetTeamInfo(me().m_nGroupID);
}

void TeammDialog::onLeavebymyself(rt::Event&) { sendTeamleave(me().m_nGroupID); }

// The new captain is named by name, whereas onremovemember identifies the member by id bytes.
void TeammDialog::onchangeMaster(rt::Event&) {
    if (!Cur_selectman) return;
    sendChangeMaster(Cur_selectman->szname);
    hideMemberOpear();
}

void TeammDialog::onremovemember(rt::Event&) {
    if (!Cur_selectman) return;
    sendMasterleaveMem(Cur_selectman->bysId);
    hideMemberOpear();
}

// Runs the equipment, friend, guild or chat action on the selected member, then hides the panel.
// Nothing happens without a selection or with an empty name.
void TeammDialog::opera(rt::Event& e) {
    if (!Cur_selectman || Cur_selectman->szname.empty()) return;
    const auto btn = e.currentTargetAs<K3Button>();
    const int id = btn ? btn->ID() : 0;
    const std::string name = Cur_selectman->szname;
    switch (id) {
        case kEquipment:
            otherEqinfoDialog::getme()->setotherid(name);
            break;
        case kFriend:
            sendQuestAddFriendsMsg(name);
            break;
        case kGuild:
            // Inviting to a guild needs the player to be in one; with guild id 0 a message is
            // shown instead.
            if (me().m_nGuildID != 0) {
                guild::MsgDef::stGlobalGuildInviteInter invite;
                invite.SetValue("szName", name);
                sendOnce(invite);
                break;
            }
            // The panel stays open.
            ui::tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText("teambeadd", 2), 6, nullptr);
            return;
        case kChat:
            chatsystem::chatDialog::setPrivateChat(name, 0);
            break;
        // Also reached with id 0, when the event's target is not a button; the panel stays as it
        // is.
        default:
            return;
    }
    hideMemberOpear();
}

void TeammDialog::onRefreshTeams(rt::Event&) {}
void TeammDialog::onRefreshPlayers(rt::Event&) {}

}  // namespace ui::team
