/*
 * Runs the guild window: loading fills the overview from the statics of myguildTemData and asks
 * the server for fresh data. Answers arrive as typed records through the set and show methods, or
 * as script replies that OnScriptMsg sends to a method by command number. The member, join-request
 * and guild lists share one pager: m_pageWidget holds the control ids of a page bar, m_pageInfo
 * its page numbers and m_cells a fixed set of rows that are refilled. initPage must therefore run
 * before a bar is wired, and initCells before a list can show records.
 */
#include "ui/guild/guildDialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/interfaces/IK3TabableComponent.h"
#include "creatures/MainPlayer.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "rt/Trail.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/PictureLoad.h"
#include "starling/utils/ReplyFields.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/guild/GuildEditDialog.h"
#include "ui/guild/MsgDef/stGlobalGuildChangeGuild.h"
#include "ui/guild/MsgDef/stGlobalGuildCurGuildInfo.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberLeave.h"
#include "ui/guild/MsgDef/stGlobalGuildSelfInfo.h"
#include "ui/guild/StructDef/stGSGuildInfo.h"
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"
#include "ui/guild/StructDef/szAskJoinUserInfo.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildUser.h"
#include "ui/guild/MsgDef/stGlobalGuildChangePowerLvl.h"
#include "ui/guild/MsgDef/stGlobalGuildGetList.h"
#include "ui/guild/MsgDef/stGlobalGuildMasterRetAskJoin.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberList.h"
#include "ui/guild/guildListRow.h"
#include "ui/item/itembox.h"
#include "ui/guild/guildMembercell.h"
#include "ui/guild/guildinfocell.h"
#include "ui/guild/guildjoinmembercell.h"
#include "ui/friend/MsgDef/stRelationAdd.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/team/TeamStaticOp.h"
#include "starling/utils/sprintf.h"
#include "starling/utils/Markup.h"
#include "ui/guild/myguildTemData.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::guild {

using component::K3Button;
using component::K3Label;
using component::K3Panel;
using starling::events::Event;
using starling::utils::AssetManager;
using starling::utils::BdfManager;
using starling::utils::PictureLoad;

namespace {

// These numbers are the control ids of the layout and the only link between this code and its
// controls, so a changed id has to change on both sides.
constexpr int kTab = 88;
constexpr int kTabButtons[] = {3, 4, 5, 6, 7, 8, 9, 341};
constexpr int kMembersTabButton = 3;
constexpr int kStorageTabButton = 5;
// The cover is also the last entry of kTabButtons, so it is checked and laid out with the real tab
// buttons.
constexpr int kBossCover = 341;
// The overview.
constexpr int kName = 149;
constexpr int kLevel = 52;
constexpr int kFunds = 53;
constexpr int kFundsOfLevel = 297;
constexpr int kFundsBar = 294;
constexpr int kMembers = 420;
// The order matters: showbuffInfo puts the first text of a level into 48, the second into 55 and
// the third into 54.
constexpr int kBenefits[] = {48, 55, 54};
constexpr int kPost = 46;
constexpr int kPoints = 162;
// Shows the same points as kPoints but is not among the controls required at load, so
// updateGuildJF skips it while it is absent.
constexpr int kStoragePoints = 320;
constexpr int kNotice = 248;
constexpr int kDescription = 245;
constexpr int kDescriptionPanel = 244;
// Only the first of the two is required at load; the second is wired if it exists.
constexpr int kDescriptionButtons[] = {243, 242};
constexpr int kGold = 154;
constexpr int kDonate = 155;
constexpr int kTerritory = 249;
constexpr int kLeave = 288;
constexpr int kEditNotice = 338;
constexpr int kUpgrade = 340;
constexpr int kUntouchable = 413;
constexpr int kMembersPost = 253;
// The members tab's views.
constexpr int kMembersView = 11;
constexpr int kMembersSub = 255;
constexpr int kMembersMain = 380;
constexpr int kJoinContainer = 83;
// The members page.
constexpr int kMemberMenu = 144;
constexpr int kPostButtons[] = {145, 146, 196};
// Runs parallel to kPostButtons: button 145 gives post 1, 146 gives post 2 and 196 gives post 0.
// An entry added to one array needs its partner at the same index in the other.
constexpr int kPostOf[] = {1, 2, 0};
constexpr int kHandOver = 197;
constexpr int kExpel = 147;
constexpr int kAddFriend = 193;
constexpr int kInviteTeam = 194;
constexpr int kViewEquipment = 195;
constexpr int kRedPackets = 254;
constexpr int kAgreeAll = 87;
constexpr int kRefuseAll = 86;

// Prefix of the arguments of a script call, followed by the command number the answer is to carry.
// "guildDialog`10" asks for an answer that starts with 10, which replies() maps to onLeaveChecked;
// the number in the call and the key in that table must agree.
constexpr const char* kRoute = "guildDialog`";

// ---- the tables later guild pages add their rows to ----

// Page set-up by the page panel's tabidx, run once when the tab control builds the page.
using PageSetUp = void (guildDialog::*)();
// Keys are the tabidx of the built page. The overview (tab 0) has no entry because LoadokInit sets
// it up itself.
const std::map<int, PageSetUp>& pageSetUps() {
    static const std::map<int, PageSetUp> table = {
        {1, &guildDialog::initGuildInfo},
        {2, &guildDialog::initGuildStorage},
        {3, &guildDialog::initGuildBoss},
        {4, &guildDialog::initGuildRedPacket},
        {5, &guildDialog::initGuildList},
        {6, &guildDialog::initGuildFire},
    };
    return table;
}

// The action of a selected tab by its index.
using TabAction = void (guildDialog::*)();
// Looked up on each selection, unlike pageSetUps. Index 4 has no entry, so selecting it only hides
// the description panel in onTabSelected.
const std::map<int, TabAction>& tabActions() {
    static const std::map<int, TabAction> table = {
        {0, &guildDialog::showOverviewTab},
        {1, &guildDialog::showMembersTab},
        {2, &guildDialog::showStorageTab},
        {3, &guildDialog::showBossTab},
        {5, &guildDialog::showGuildListTab},
        {6, &guildDialog::showFireTab},
    };
    return table;
}

// The replies by command number; the pieces are the first field split at "&".
using Reply = void (guildDialog::*)(const std::vector<std::string>&);
// A number without an entry is dropped silently by OnScriptMsg. The handlers get the whole split
// reply, so pieces[0] is the command itself and the arguments start at pieces[1].
const std::map<int, Reply>& replies() {
    static const std::map<int, Reply> table = {
        {1, &guildDialog::showRedPacketStatus},
        {3, &guildDialog::askRedPacketStatus},
        {4, &guildDialog::askRedPacketStatus},
        {5, &guildDialog::showFireState},
        {6, &guildDialog::askFireState},
        {7, &guildDialog::askFireState},
        {8, &guildDialog::showGuildBoss},
        {9, &guildDialog::ignoreReply},
        {10, &guildDialog::onLeaveChecked},
        {11, &guildDialog::onExpelChecked},
    };
    return table;
}

// The row class of a list key: its template panel, the panel holding the rows, the rows' maker
// and what the window wires on each row.
struct RowClass {
    int templateId;
    int containerId;
    // The maker returns an empty row; initCells gives it its looks by cloning the template panel.
    std::shared_ptr<guildListRow> (*make)();
    // May be null for rows that need nothing from the window, as for TYPE_GUILD; initCells tests
    // it before the call.
    void (*wire)(guildDialog&, guildListRow&);
};
// Member rows hear the post changes on the window and report their taps to it; join-request
// rows answer through the window and hear the answers for all on their panel.
void wireMember(guildDialog& d, guildListRow& row) {
    // The cast is unchecked. It holds because rowClasses() pairs this function with
    // guildMembercell::make, and the same goes for wireJoin and its row type.
    auto& member = static_cast<guildMembercell&>(row);
    member.listenOn(d.sharedAs<guildDialog>());
    member.addEventListener(Event::TRIGGERED, rt::fn(&d, &guildDialog::onMemberTap));
}
void wireJoin(guildDialog& d, guildListRow& row) {
    auto& join = static_cast<guildjoinmembercell&>(row);
    // The window owns its rows, and the row owns this callback. A shared pointer captured here
    // would close a cycle and keep the window alive, so the callback holds a weak one and does
    // nothing once the window is gone or disposed.
    const std::weak_ptr<guildDialog> window = d.sharedAs<guildDialog>();
    join.opera_handle = [window](const std::string& name, bool agree) {
        if (const auto w = window.lock(); w && !w->isDisposed()) w->answerJoin(name, agree);
    };
    // This panel is where onAgreeAll and onRefuseAll dispatch their events, so one tap there
    // reaches the join rows that listen on it.
    join.listenOn(d.getPanel(kJoinContainer));
}
// The container 83 of the join rows has to stay the same panel as kJoinContainer, or the rows
// would sit in one panel and listen on another.
const std::map<int, RowClass>& rowClasses() {
    static const std::map<int, RowClass> table = {
        {guildDialog::TYPE_MEMBER, {109, 26, &guildMembercell::make, &wireMember}},
        {guildDialog::TYPE_JOIN, {229, 83, &guildjoinmembercell::make, &wireJoin}},
        {guildDialog::TYPE_GUILD, {98, 68, &guildinfocell::make, nullptr}},
    };
    return table;
}

// Turns a list of one record type into the base type showListPage takes. Only the pointers are
// copied; both lists share the records.
template <class R>
std::vector<std::shared_ptr<network::StructBase>> records(const std::vector<std::shared_ptr<R>>& lst) {
    return {lst.begin(), lst.end()};
}

// Hands out a reference, so it is for code that runs while a player exists. updateGuildJF tests
// the pointer itself instead and leaves quietly without a player.
creatures::MainPlayer& me() { return rt::deref(Game::_mainPlayer()); }

std::string text(std::string_view section, int n) { return BdfManager::globalText(section, n); }

void notice(int n) { ui::tipmsg::setServerGlobalStringMsg(text("system", n), 6, nullptr); }

int intOf(const std::string& s) { return starling::utils::ReplyFields::read32(s, starling::utils::ReplyFields::Rule::Lenient); }

// The message is cleared right after sending, so the caller's object holds no usable values
// afterwards and has to be filled again for another send.
template <class M>
void sendOnce(M& m) {
    m.send();
    m.Clear();
}

void call(const std::string& name, const std::string& args) { lua::LuaScript::sendLuaPack(name, args, 1, false, false); }

std::string decimal(int v) { return std::to_string(v); }

}  // namespace

guildDialog::guildDialog() : SingletonDialog("guildDialog", kFromLayout) {}

const std::vector<int>& guildDialog::nativeLabelIds() {
    static const std::vector<int> ids = {
        348, 347, 346, 349, 325, 269, 270, 271, 272, 351, 353, 355, 356, 258, 360, 320, 358, 359, 363, 149, 248,
        368, 46,  297, 369, 52,  370, 53,  371, 51,  48,  50,  55,  49,  54,  376, 162, 377, 318, 392, 393, 394,
        395, 396, 383, 384, 385, 386, 387, 388, 330, 398, 176, 177, 181, 180, 402, 185, 186, 187, 245};
    return ids;
}

// The order here carries weight: the required controls are checked first, since much of what
// follows uses them without a null test, and initPage and zwStrLst are filled before the tab
// listeners and showPost need them. The labels first show what myguildTemData still holds from
// before; the answers to the requests sent here overwrite it later.
void guildDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    needSpaceClose = true;
    // Every control of the frame and the overview, before anything is bound.
    requireControl<component::K3Tab>(kTab, "tab");
    for (int id : kTabButtons) requireControl<component::K3TabButton>(id, "tab button");
    for (int id : {kName, kLevel, kFunds, kFundsOfLevel, kMembers, kPost, kPoints, kNotice, kDescription})
        requireControl<K3Label>(id, "label");
    for (int id : kBenefits) requireControl<K3Label>(id, "label");
    for (int id : {kDonate, kTerritory, kLeave, kEditNotice, kUpgrade, kDescriptionButtons[0]})
        requireControl<K3Button>(id, "button");
    for (int id : {kDescriptionPanel, kUntouchable}) requireControl<K3Panel>(id, "panel");
    requireControl<component::K3ProgressBar>(kFundsBar, "progress bar");
    requireControl<component::K3Edit>(kGold, "edit");

    addtipsevent();

    initPage();
    // Post names joined by "#" and indexed by post number: "a#b#c" makes post 1 show "b". showPost
    // reads this list, so it has to be split before that call.
    zwStrLst = rt::split(text("guild", 0), "#");
    if (me().m_nGuildID != 0) {
        onGetMyguildLst(me().m_nGuildID);
        onGetMyselfdata();
        // Tells requireGuildData that the two requests are already out. For a player without a
        // guild it stays as it was, and requireGuildData can still send them later.
        m_isGot = true;
    }
    const auto tab = getTab(kTab);
    tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &guildDialog::onTabComponentCreated));
    tab->addEventListener(Event::TABSELECTED, rt::fn(this, &guildDialog::onTabSelected));
    getTabButton(kBossCover)->addEventListener(Event::TRIGGERED, rt::fn(this, &guildDialog::onBossCover));
    showBossCover();
    getTabButton(kMembersTabButton)->addEventListener(Event::TRIGGERED, rt::fn(this, &guildDialog::onMembersTab));
    getTabButton(kStorageTabButton)->addEventListener(Event::TRIGGERED, rt::fn(this, &guildDialog::onStorageTab));

    // The overview, first part.
    myGuildName = myguildTemData::myguildName;
    myGuildId = myguildTemData::myguildid;
    getLabel(kName)->setText(myGuildName);
    getLabel(kLevel)->setText(decimal(myguildTemData::myguildlvl));
    getLabel(kFunds)->setText(decimal(myguildTemData::myguildmoney));
    const auto bar = getProgressbar(kFundsBar);
    bar->setShowtext(false);
    bar->setMaxValue(100);
    for (int id : kDescriptionButtons)
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, &guildDialog::onShowDescription));
    getPanel(kDescriptionPanel)->addEventListener(Event::TRIGGERED, rt::fn(this, &guildDialog::onHideDescription));
    getButton(kLeave)->addActionListener(rt::fn(this, &guildDialog::onLeave));
    getButton(kDonate)->addActionListener(rt::fn(this, &guildDialog::onDonate));
    getButton(kTerritory)->addActionListener(rt::fn(this, &guildDialog::onEnterTerritory));
    const auto gold = getEdit(kGold);
    // Two digits are the most a player can enter. onDonate multiplies the number by 10000, so a
    // single donation ends at 99 * 10000 = 990000.
    gold->setMaxChar(2);
    gold->setFontName("msyh");
    gold->setRestrict(std::string("0-9"));
    for (int id : {48, 52, 53, 54, 55, 371, kMembers})
        if (auto l = getLabel(id)) l->setHAlign("left");
    for (int id : {48, 52, 53, 54, 55, kPoints})
        if (auto l = getLabel(id)) l->setAutoSize("horizontal");
    updateGuildJF();
    getButton(kEditNotice)->addActionListener(rt::fn(this, &guildDialog::onEditNotice));

    initTabBtn(std::vector<int>(std::begin(kTabButtons), std::end(kTabButtons)), 54, 6);

    // The overview, the rest.
    changemyguildinfo();
    showPost();
    showbuffInfo();
    const auto description = getLabel(kDescription);
    description->setWordWrap(true);
    description->setHVAlign("topleft");
    description->setAutoSize("vertical");
    setdescription(9);
    // Until this is set showNotice does nothing, so the label has to be taken and configured
    // before the stored notice is shown.
    m_cGuildNotice = getLabel(kNotice);
    m_cGuildNotice->setAutoSize("vertical");
    m_cGuildNotice->setWordWrap(true);
    m_cGuildNotice->setHVAlign("topleft");
    showNotice(myguildTemData::myguildNotice);
    getLabel(kPost)->setHAlign("left");
    getLabel(kPost)->setAutoSize("horizontal");
    showFunds();
    showPostButtons();
    getButton(kUpgrade)->addActionListener(rt::fn(this, &guildDialog::onUpgrade));
    getPanel(kUntouchable)->setTouchable(false);

    // Runs over the labels that exist now. onTabComponentCreated repeats it, because the list also
    // names labels of pages that the tab control builds later.
    initNativeLabels(nativeLabelIds());
}

void guildDialog::onClose() {
    if (m_redPacketClock) starling::core::Starling::current()->removeStageEnterFrameListener(m_redPacketClock);
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<guildDialog>()));
}

void guildDialog::dispose() {
    // Makes a second call harmless: the pools, atlas and clock below are released once.
    if (isDisposed()) return;
    // A window closed any other way than its close button leaves no clock behind either.
    if (m_redPacketClock) {
        // The stage may already be gone when the window is torn down, hence the null test that
        // onClose does without. The handle is emptied afterwards so that it is not used again.
        if (const auto s = starling::core::Starling::current()) s->removeStageEnterFrameListener(m_redPacketClock);
        m_redPacketClock = {};
    }
    zwStrLst.clear();
    const auto assets = AssetManager::getme();
    if (assets->getTextureAtlas("bossStandTex")) assets->removeTextureAtlas("bossStandTex", true);
    // The join rows listen on this panel, so its listeners go before clearPage disposes the rows.
    if (const auto joins = getPanel(kJoinContainer)) joins->removeEventListeners();
    clearPage();
    if (m_cFireOp) {
        m_cFireOp->dispose();
        m_cFireOp.reset();
    }
    if (m_cBossOp) {
        m_cBossOp->dispose();
        m_cBossOp.reset();
    }
    // Goes before the base class's dispose, while this window and the pictures it has loaded can
    // still be handed to PictureLoad.
    removeAllJpgOps();
    m_cGuildNotice.reset();
    loglst.reset();
    // The pooled cells are on no display: disposed here.
    for (const auto& c : m_cellPool) c->dispose();
    for (const auto& p : m_slotPool) p->dispose();
    m_cellPool.clear();
    m_slotPool.clear();
    SingletonDialog::dispose();
}

// ---- the guild handler's calls ----

void guildDialog::showGuild(const std::string& name, int id, int level, int funds, int nextFunds) {
    myguildTemData::myguildName = name;
    myGuildName = name;
    if (auto l = getLabel(kName)) l->setText(myGuildName);
    myGuildId = id;
    myguildTemData::myguildid = id;
    myguildTemData::myguildlvl = level;
    if (auto l = getLabel(kLevel)) l->setText(decimal(level));
    showBossCover();
    myguildTemData::myguildmoney = funds;
    if (auto l = getLabel(kFunds)) l->setText(decimal(funds));
    myguildTemData::myguildlvupmoney = nextFunds;
    showFunds();
}

void guildDialog::setMyGuildInfo(const std::shared_ptr<StructDef::stGSGuildInfo>& st) {
    rt::trail::note(kTrail, "setMyGuildInfo");
    // An answer about another guild than the player's own is dropped, for instance one that
    // arrives after the player has changed guilds.
    if (!st || static_cast<int>(st->GetUint("dwGuildId")) != me().m_nGuildID) return;
    showGuild(st->GetValue("szGuildName").toString(), static_cast<int>(st->GetUint("dwGuildId")),
              static_cast<int>(st->GetUint("dwGuildLevel")), static_cast<int>(st->GetUint("dwCurExp")),
              static_cast<int>(st->GetUint("dwLevelUpExp")));
    // The post comes with this answer, so the post name, the buttons and the benefits are redrawn
    // only after it is stored.
    me().m_nGuildMaster = static_cast<int>(st->GetUint("dwPowerLeve"));
    myguildTemData::myguildpover = me().m_nGuildMaster;
    showPost();
    showPostButtons();
    showbuffInfo();
}

void guildDialog::setsingleGuildInfo(const std::shared_ptr<StructDef::stSingleGuildinfo>& st) {
    rt::trail::note(kTrail, "setsingleGuildInfo");
    // The same id test as in setMyGuildInfo. This answer brings the notice and the member counts
    // but no post, so the post already known for the player is kept.
    if (!st || static_cast<int>(st->GetUint("dwID")) != me().m_nGuildID) return;
    myguildTemData::myguildNotice = st->GetValue("szNotice").toString();
    showNotice(myguildTemData::myguildNotice);
    showGuild(st->GetValue("szName").toString(), static_cast<int>(st->GetUint("dwID")),
              static_cast<int>(st->GetUint("dwLevel")), static_cast<int>(st->GetUint("dwCurExp")),
              static_cast<int>(st->GetUint("dwLevelUpExp")));
    showPost();
    showPostButtons();
    myguildTemData::myguildpover = me().m_nGuildMaster;
    myguildTemData::myguildmemberOnline = static_cast<int>(st->GetUint("dwCurGuildOnlineCount"));
    myguildTemData::myguilmemberCount = static_cast<int>(st->GetUint("dwCurGuildPlayerCount"));
    // Uses the level that showGuild has just stored, so it has to come after that call.
    myguildTemData::myguildTotalNumber = intOf(text("guildlvlplayers", myguildTemData::myguildlvl));
    showbuffInfo();
}

void guildDialog::setGuildNotice(const std::string& notice) {
    rt::trail::note(kTrail, "setGuildNotice");
    showNotice(notice);
}

void guildDialog::showNotice(const std::string& notice) {
    // The notice is what a guild officer typed: text, never markup.
    if (m_cGuildNotice) m_cGuildNotice->setHtmlText(starling::utils::Markup::text(notice));
}

void guildDialog::updateGuildJF() {
    const auto& p = Game::_mainPlayer();
    if (!p) return;
    for (int id : {kPoints, kStoragePoints})
        if (auto l = getLabel(id)) l->setText(std::to_string(p->m_GuildJF));
}

void guildDialog::CancelHandle(const std::shared_ptr<component::K3Dialog>& arg) {
    rt::trail::note(kTrail, "CancelHandle");
    // A null dialog means this window itself.
    control::getme()->ClosethisDialog(arg ? arg : std::static_pointer_cast<component::K3Dialog>(sharedAs<guildDialog>()));
}

// Asks for the guild's data at most once per window. The flag is set before the requests go out,
// so a repeated call sends nothing, even if no answer has come yet.
void guildDialog::requireGuildData() {
    if (m_isGot) return;
    m_isGot = true;
    onGetMyguildLst(me().m_nGuildID);
    onGetMyselfdata();
}

void guildDialog::onGetMyguildLst(int id) {
    MsgDef::stGlobalGuildCurGuildInfo m;
    m.SetValue("btType", 0);
    m.SetValue("dwGuildId", id);
    sendOnce(m);
}

void guildDialog::onGetMyselfdata() {
    MsgDef::stGlobalGuildSelfInfo m;
    sendOnce(m);
}

void guildDialog::changemyguildinfo() {
    MsgDef::stGlobalGuildChangeGuild m;
    m.SetValue("dwOnlyId", me().m_nGuildID);
    sendOnce(m);
}

void guildDialog::showGuildLst(const std::vector<std::shared_ptr<StructDef::stSingleGuildinfo>>& lst,
                               int mxpage) {
    rt::trail::note(kTrail, "showGuildLst");
    noteShown(lst);
    // Cleared before the tests below, so an answer that cannot be shown does not block later
    // paging, which sends nothing while the flag is set.
    m_isGuildWaiting = false;
    const auto rows = cells(TYPE_GUILD);
    // Without its full set of rows the page has nowhere to show records, and the answer is
    // ignored. The rows come from initCells, which showGuildListTab runs before it asks for the
    // list.
    if (!rows || rows->size() != PAGE_CELL_MAX) return;
    const auto info = pageInfo(TYPE_GUILD);
    // The answer brings the number of pages but not its own page number, so the page is the one
    // kept in m_pageInfo.
    showListPage(TYPE_GUILD, info ? info->cur : 1, mxpage, records(lst));
}

void guildDialog::showaskJoinLst(
    const std::vector<std::shared_ptr<StructDef::szAskJoinUserInfo>>& lst, int curPage,
    int maxPage) {
    rt::trail::note(kTrail, "showaskJoinLst");
    noteShown(lst);
    // Answering all requests at once makes sense only while there are some, so both buttons follow
    // the list.
    for (int id : {kAgreeAll, kRefuseAll})
        if (auto b = getButton(id)) b->setVisible(!lst.empty());
    m_isJoinWaiting = false;
    const auto rows = cells(TYPE_JOIN);
    if (!rows || rows->size() != PAGE_CELL_MAX) return;
    auto& page = m_pageInfo[TYPE_JOIN];
    // Happens when the last request on the last page has been answered. If page 3 comes back
    // empty, page 2 is asked for, and so on down to page 1, which is shown even when empty.
    if (lst.empty() && page.cur > 1) {
        // The page became empty: the one before it.
        --page.cur;
        onGetAskJoinLst();
        return;
    }
    showListPage(TYPE_JOIN, curPage, maxPage, records(lst));
}

// Takes the complete member list, sorts it and keeps it in memberlst, so that paging through
// members needs no further request. The page the player was on is kept as long as it still exists.
void guildDialog::showMemberlst(
    const std::vector<std::shared_ptr<StructDef::stSingleGuildMemberInfo>>& lst) {
    rt::trail::note(kTrail, "showMemberlst");
    noteShown(lst);
    myguildTemData::myguilmemberCount = static_cast<int>(lst.size());
    // Each member's keys read once; stable: members alike in state, post and level keep the
    // server's order.
    std::vector<std::pair<MemberOrder, std::shared_ptr<StructDef::stSingleGuildMemberInfo>>> keyed;
    keyed.reserve(lst.size());
    for (const auto& m : lst)
        if (m) keyed.emplace_back(orderOf(*m), m);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return compareMember(a.first, b.first) < 0; });
    memberlst.clear();
    memberlst.reserve(keyed.size());
    for (auto& k : keyed) memberlst.push_back(std::move(k.second));
    auto& page = m_pageInfo[TYPE_MEMBER];
    // Rounds up: exactly PAGE_CELL_MAX members give 1 page, one more gives 2, and none give 0.
    page.max = static_cast<int>((memberlst.size() + PAGE_CELL_MAX - 1) / PAGE_CELL_MAX);
    // A shorter list can leave the player beyond its end. With cur 3 and only 2 pages left, page 2
    // is shown.
    if (page.max < page.cur) page.cur = page.max;
    // After an empty list (page 0) a list with members starts on its first page.
    if (page.cur < 1 && page.max > 0) page.cur = 1;
    showMember();
}

void guildDialog::setPowerChange(const std::shared_ptr<rt::DynamicObject>& obj) {
    rt::trail::note(kTrail, "setPowerChange");
    m_powerChange = obj;
    if (!obj) return;
    if (obj->get("p3").toInt() == 3) {
        onGetMemberLst(true);
        onGetMyselfdata();
    }
    // Dispatched on the window, where wireMember has made the member rows listen. The rows on
    // display can react at once, while the answers to the requests above come later.
    dispatchEventWith(guildMembercell::kPowerChangeEvent, false, rt::Value(obj));
}

// ---- the members page ----

guildDialog::MemberOrder guildDialog::orderOf(StructDef::stSingleGuildMemberInfo& m) {
    return {m.GetValue("boOnline").toBoolean(), m.GetValue("dwGuildPowerLvl").toInt(), m.GetValue("dwLevel").toInt()};
}

// Online members come first, then the higher post, then the higher level; a negative result puts a
// before b. An online member of post 0 and level 10 precedes an offline one of post 3 and level
// 90, because the state decides before post and level are looked at. A result of 0 leaves the
// order to the stable sort.
int guildDialog::compareMember(const MemberOrder& a, const MemberOrder& b) {
    if (b.online && !a.online) return 1;
    if (a.online && !b.online) return -1;
    if (a.post != b.post) return a.post < b.post ? 1 : -1;
    if (a.level != b.level) return a.level < b.level ? 1 : -1;
    return 0;
}

void guildDialog::initGuildInfo() {
    m_bInitGuildInfo = true;
    const auto on = [this](int id, void (guildDialog::*handler)(rt::Event&)) {
        if (auto b = getButton(id)) b->addEventListener(Event::TRIGGERED, rt::fn(this, handler));
    };
    on(kRedPackets, &guildDialog::onRedPacketShortcut);
    on(kMembersPost, &guildDialog::onJoinShortcut);
    on(kAgreeAll, &guildDialog::onAgreeAll);
    on(kRefuseAll, &guildDialog::onRefuseAll);
    // No request shows yet.
    for (int id : {kAgreeAll, kRefuseAll})
        if (auto b = getButton(id)) b->setVisible(false);
    for (int id : kPostButtons) on(id, &guildDialog::onPostButton);
    on(kHandOver, &guildDialog::onHandOver);
    on(kExpel, &guildDialog::onExpel);
    on(kAddFriend, &guildDialog::onAddFriend);
    on(kInviteTeam, &guildDialog::onInviteTeam);
    on(kViewEquipment, &guildDialog::onViewEquipment);
    showPostButtons();
    if (const auto menu = getPanel(kMemberMenu)) {
        menu->setVisible(false);
        // The last child is drawn on top in Starling, so the menu lies over its siblings when it
        // opens.
        if (auto* parent = menu->parent()) parent->setChildIndex(menu, parent->numChildren() - 1);
        menu->addEventListener(Event::TRIGGERED, rt::fn(this, &guildDialog::onMemberMenuTap));
    }
    initCells(TYPE_MEMBER);
}

void guildDialog::showMembersTab() {
    onGetMemberLst(true);
    hideMemberSelected();
    onGetMyguildLst(me().m_nGuildID);
    showPost();
    showbuffInfo();
    setdescription(9);
}

// Asks for page 1 only, since showMemberlst treats the answer as the whole list and does the
// paging here.
void guildDialog::onGetMemberLst(bool withOffline) {
    MsgDef::stGlobalGuildMemberList m;
    m.SetValue("dwPageNum", 1);
    m.SetValue("btType", 1);
    m.SetValue("boShowOffLine", withOffline);
    sendOnce(m);
}

void guildDialog::showMember() {
    // The rows are about to show other members, so a selection would end up on the wrong one.
    hideMemberSelected();
    const auto rows = m_cells.find(TYPE_MEMBER);
    if (rows == m_cells.end()) return;
    resetCells(TYPE_MEMBER);
    showCurPage(TYPE_MEMBER);
    const int cur = m_pageInfo[TYPE_MEMBER].cur;
    // Page 0 stands for an empty list. Going on would turn cur - 1 into a huge unsigned index.
    if (cur < 1) return;
    // Index of the page's first member: page 1 starts at 0 and page 2 at PAGE_CELL_MAX. The loop
    // also stops at the end of memberlst, so a short last page leaves its other rows as resetCells
    // left them, empty.
    const size_t first = static_cast<size_t>(cur - 1) * PAGE_CELL_MAX;
    for (size_t i = 0; i < rows->second.size() && first + i < memberlst.size(); ++i)
        rows->second[i]->setinfo(memberlst[first + i]);
}

// Drops the mark and the menu but leaves cur_guildMembername and cur_guildMemberPower alone.
// onPostButton and onHandOver rely on this: they hide the menu first and then act on the name.
void guildDialog::hideMemberSelected() {
    if (const auto menu = getPanel(kMemberMenu)) menu->setVisible(false);
    // The row is held weakly, so one that has been destroyed in the meantime is simply skipped.
    if (const auto row = std::dynamic_pointer_cast<guildMembercell>(cur_cMemverCell.lock())) row->setSelected(false);
    cur_cMemverCell.reset();
}

void guildDialog::onMemberTap(rt::Event& e) {
    const auto row = e.currentTargetAs<guildMembercell>();
    // A row without a member has an empty name, and a tap on it does nothing.
    if (!row || row->mbName.empty()) return;
    // The menu's actions are meant for others, so a tap on the player's own row shows a message
    // and leaves the current selection as it is.
    if (row->mbName == me().m_szName()) {
        notice(126);
        return;
    }
    if (const auto before = std::dynamic_pointer_cast<guildMembercell>(cur_cMemverCell.lock())) before->setSelected(false);
    row->setSelected(true);
    cur_cMemverCell = row;
    cur_guildMembername = row->mbName;
    cur_guildMemberPower = row->mbPower;
    // Shows, hides and arranges the buttons before the menu appears, so it opens at its final
    // height.
    checkpowerShowtipbtns();
    if (const auto menu = getPanel(kMemberMenu)) menu->setVisible(true);
}

void guildDialog::onMemberMenuTap(rt::Event& e) {
    // A tap on the menu itself, not one of its buttons.
    if (e.targetPtr() == e.currentTargetPtr()) hideMemberSelected();
}

void guildDialog::checkpowerShowtipbtns() {
    const int post = me().m_nGuildMaster;
    // Post 3 sees the three post buttons, the hand-over and the expel button; post 2 sees only the
    // expel button of these five; posts 1 and 0 see none of them. Any value above 3 leaves their
    // visibility unchanged.
    if (post <= 3) {
        for (int id : {145, 146, 196, 197})
            if (auto b = getButton(id)) b->setVisible(post == 3);
        if (auto b = getButton(kExpel)) b->setVisible(post >= 2);
    }
    adjustPowerBtns();
}

// Packs the visible buttons into two columns without gaps, in the order of POWER_BTNS, and fits
// the menu's height to them. It must run after the visibility is set. With five visible, the last
// has n = 4 and lands in column 0 of row 2; rows becomes (5 + 1) / 2 = 3.
void guildDialog::adjustPowerBtns() {
    int n = 0;
    for (int id : POWER_BTNS) {
        const auto b = getButton(id);
        if (!b || !b->visible()) continue;
        b->setPosition((n % 2) * (BTN_WIDTH + BTN_H_GAP) + BTN_LEFT, (n / 2) * (BTN_HEIGHT + BTN_V_GAP) + BTN_TOP);
        ++n;
    }
    const int rows = (n + 1) / 2;
    if (const auto menu = getPanel(kMemberMenu))
        menu->setHeight(rows * BTN_HEIGHT + (rows - 1) * BTN_V_GAP + 2 * BTN_TOP);
}

void guildDialog::onChangePowerLvL(const std::string& name, int post) {
    MsgDef::stGlobalGuildChangePowerLvl m;
    m.SetValue("szName", name);
    m.SetValue("dwPowerLvl", post);
    sendOnce(m);
}

void guildDialog::onPostButton(rt::Event& e) {
    const auto button = e.currentTargetAs<K3Button>();
    if (!button) return;
    hideMemberSelected();
    for (size_t i = 0; i < std::size(kPostButtons); ++i)
        if (button->ID() == kPostButtons[i]) onChangePowerLvL(cur_guildMembername, kPostOf[i]);
}

void guildDialog::onHandOver(rt::Event&) {
    hideMemberSelected();
    using starling::utils::Markup;
    const std::string question =
        Markup::format(Markup::trusted(text("changeguild", 0)), {guildListRow::getRealName(cur_guildMembername)}).str();
    alertdialogmanager::setAlertDialog(nullptr, question, text("system", 8), rt::fn(this, [this] {
                                           // Post 3 goes out as an ordinary post change, but only
                                           // once the player has confirmed the question.
                                           onChangePowerLvL(cur_guildMembername, 3);
                                       }),
                                       text("system", 9));
}

void guildDialog::onExpel(rt::Event&) {
    // The name is copied because the answer comes later, and by then another member may be
    // selected or paging may have cleared cur_guildMembername.
    m_expelName = cur_guildMembername;
    call("IsCanLevelGuild", std::string(kRoute) + "11");
}

void guildDialog::onExpelChecked(const std::vector<std::string>& pieces) {
    // Only "11&1" lets the expulsion go ahead. A reply without a second piece counts as a refusal.
    if (pieces.size() > 1 && pieces[1] == "1") {
        MsgDef::stGlobalGuildMemberLeave m;
        // Type 1 with a name removes another member; onCancel sends the same message with type 0
        // and no name for the player's own leaving.
        m.SetValue("btType", 1);
        m.SetValue("szName", m_expelName);
        sendOnce(m);
        hideMemberSelected();
        onGetMemberLst(true);
    } else {
        notice(250);
    }
}

void guildDialog::onAddFriend(rt::Event&) {
    friend_::MsgDef::stRelationAdd m;
    m.SetValue("btType", 0);
    m.SetValue("szName", cur_guildMembername);
    sendOnce(m);
}

void guildDialog::onInviteTeam(rt::Event&) { team::TeamStaticOp::invitePlayer(cur_guildMembername); }

void guildDialog::onViewEquipment(rt::Event&) { otherEqinfoDialog::getme()->setotherid(cur_guildMembername); }


// ---- join requests and the list of all guilds ----

void guildDialog::onJoinShortcut(rt::Event&) {
    // The rows must exist before the request, because showaskJoinLst ignores records it has no
    // rows for. A repeated call returns early once the full set is there.
    initCells(TYPE_JOIN);
    if (auto p = getPanel(kMembersSub)) p->setVisible(true);
    if (auto p = getPanel(kMembersMain)) p->setVisible(false);
    onGetAskJoinLst();
    hideMemberSelected();
}

void guildDialog::onGetAskJoinLst() {
    MsgDef::stGlobalGuildAskJoinGuildUser m;
    m.SetValue("nPage", m_pageInfo[TYPE_JOIN].cur);
    sendOnce(m);
    // Holds back further page requests in onTypePage until showaskJoinLst clears it.
    m_isJoinWaiting = true;
}

void guildDialog::answerJoin(const std::string& name, bool agree) {
    MsgDef::stGlobalGuildMasterRetAskJoin m;
    m.SetValue("szJoinName", name);
    m.SetValue("dwGuildId", myGuildId);
    m.SetValue("szGuildName", myGuildName);
    m.SetValue("boAllow", agree);
    sendOnce(m);
    // Asks for the current page again so that the answered request drops off the list. This goes
    // out regardless of m_isJoinWaiting, as onTypePage alone tests that flag.
    onGetAskJoinLst();
}

void guildDialog::onAgreeAll(rt::Event&) {
    if (const auto p = getPanel(kJoinContainer)) p->dispatchEventWith(guildjoinmembercell::kAgreeAllEvent);
}

void guildDialog::onRefuseAll(rt::Event&) {
    if (const auto p = getPanel(kJoinContainer)) p->dispatchEventWith(guildjoinmembercell::kRefuseAllEvent);
}

void guildDialog::initGuildList() {
    // The page bar's buttons are wired with every page (initPageBar).
}

void guildDialog::onGetguildLst() {
    MsgDef::stGlobalGuildGetList m;
    m.SetValue("btType", 0);
    m.SetValue("dwPageNum", m_pageInfo[TYPE_GUILD].cur);
    sendOnce(m);
    m_isGuildWaiting = true;
}

// ---- the overview ----

void guildDialog::showFunds() {
    const int money = myguildTemData::myguildmoney;
    const int next = myguildTemData::myguildlvupmoney;
    if (auto l = getLabel(kFundsOfLevel)) l->setText(decimal(money) + "/" + decimal(next));
    // Before the first answer the level-up funds are 0: the bar stays empty.
    // The bar's range is 0 to 100: funds from the answer beyond it (or below) fill it or leave it empty.
    const double share = next == 0 ? 0 : std::trunc(static_cast<double>(money) * 100 / next);
    const int percent = static_cast<int>(std::clamp(share, 0.0, 100.0));
    if (auto bar = getProgressbar(kFundsBar)) {
        bar->setMaxValue(100);
        bar->setValue(percent);
    }
}

void guildDialog::showPost() {
    const auto l = getLabel(kPost);
    if (!l) return;
    const int post = me().m_nGuildMaster;
    // The post comes from the server and serves as an index here, so a number without a name shows
    // an empty text instead of reading outside the list.
    l->setText(post >= 0 && static_cast<size_t>(post) < zwStrLst.size() ? zwStrLst[static_cast<size_t>(post)] : "");
}

void guildDialog::showPostButtons() {
    const int post = me().m_nGuildMaster;
    const bool officer = post == 3 || post == 2;
    for (int id : {kEditNotice, kUpgrade})
        if (auto b = getButton(id)) b->setVisible(officer);
    // Shown for any post other than 0, so post 1 gets it too although it does not count as an
    // officer above.
    if (auto b = getButton(kMembersPost)) b->setVisible(post != 0);
}

void guildDialog::showBossCover() {
    // The cover lies in place of the boss tab below guild level 2. It depends on the stored level,
    // so it has to be refreshed after each change of that level.
    if (auto b = getTabButton(kBossCover)) b->setVisible(myguildTemData::myguildlvl < 2);
}

void guildDialog::showbuffInfo() {
    // Parsed on first use and then kept. Entries are separated by "+", level and texts by "`", and
    // the three texts by "#": "1`a#b#c+2`d#e#f" gives a level 2 guild d, e and f.
    if (!buffData) {
        buffData = std::make_unique<std::map<int, std::string>>();
        for (const std::string& entry : rt::split(text("guild", 1), "+")) {
            const auto parts = rt::split(entry, "`");
            (*buffData)[intOf(parts[0])] = parts.size() > 1 ? parts[1] : "";
        }
    }
    if (const auto it = buffData->find(myguildTemData::myguildlvl); it != buffData->end()) {
        const auto texts = rt::split(it->second, "#");
        // A level without exactly three texts leaves the labels as they are.
        if (texts.size() == 3) {
            for (size_t i = 0; i < 3; ++i)
                if (auto l = getLabel(kBenefits[i])) l->setText(texts[i]);
        }
    }
    myguildTemData::myguildTotalNumber = intOf(text("guildlvlplayers", myguildTemData::myguildlvl));
    if (auto l = getLabel(kMembers))
        l->setText(decimal(myguildTemData::myguilmemberCount) + "/" + decimal(myguildTemData::myguildTotalNumber));
}

void guildDialog::setdescription(int n) {
    const auto l = getLabel(kDescription);
    const auto panel = getPanel(kDescriptionPanel);
    if (!l || !panel) return;
    // The text goes in before the height is measured, as the panel is sized by it. The label's
    // distance from the top is repeated below: at y 10 a text 120 high gives a panel of 2 * 10 +
    // 120 = 140.
    l->setHtmlText(text("uidescript", n));
    panel->setHeight(2 * l->y() + l->gettextBounds().height);
}

// ---- paged lists ----

void guildDialog::initPage() {
    m_pageInfo.clear();
    m_pageWidget.clear();
    m_pageWidget[TYPE_MEMBER] = {327, 328, 330};
    m_pageWidget[TYPE_JOIN] = {331, 332, 334};
    m_pageWidget[TYPE_GUILD] = {322, 323, 325};
    // Gives each list with a page bar its page numbers, so both maps have the same keys from the
    // start.
    for (const auto& [key, w] : m_pageWidget) {
        m_pageInfo[key] = PageInfo{};
        (void)w;
    }
}

void guildDialog::initPageBar(int key) {
    const auto w = m_pageWidget.find(key);
    if (w == m_pageWidget.end()) return;
    // Buttons that are not there yet are skipped, so this can run for all lists whenever a page is
    // built.
    if (auto b = getButton(w->second.prev)) {
        // The button carries the key of its list, which is how the shared onPrevPage and
        // onNextPage know what to turn.
        b->setExtendData(rt::Value(key));
        b->addActionListener(rt::fn(this, &guildDialog::onPrevPage));
    }
    if (auto b = getButton(w->second.next)) {
        b->setExtendData(rt::Value(key));
        b->addActionListener(rt::fn(this, &guildDialog::onNextPage));
    }
    showCurPage(key);
}

// Builds the rows of a list once and keeps them; later pages only refill them. If the template or
// the container is missing nothing is built, and a later call can try again.
void guildDialog::initCells(int key) {
    if (const auto it = m_cells.find(key); it != m_cells.end() && it->second.size() == PAGE_CELL_MAX) return;
    const auto cls = rowClasses().find(key);
    if (cls == rowClasses().end()) return;
    const auto tpl = getPanel(cls->second.templateId);
    const auto container = getPanel(cls->second.containerId);
    if (!tpl || !container) return;
    // Removes an incomplete set, so the new rows are not added on top of old ones.
    clearCellsByKey(key);
    auto& rows = m_cells[key];
    for (int i = 0; i < PAGE_CELL_MAX; ++i) {
        auto row = cls->second.make();
        row->clone(tpl);
        row->setPosition(0, i * (CELL_HEIGHT + CELL_GAP) + TOP_GAP);
        container->addChild(row);
        if (cls->second.wire) cls->second.wire(*this, *row);
        rows.push_back(row);
    }
}

void guildDialog::resetCells(int key) {
    if (const auto it = m_cells.find(key); it != m_cells.end())
        for (const auto& row : it->second) row->resetInfo();
}

void guildDialog::clearCellsByKey(int key) {
    const auto it = m_cells.find(key);
    if (it == m_cells.end()) return;
    // The rows are moved out and the entry erased before any row is disposed, so nothing that runs
    // during the disposal can find a half-removed row in m_cells.
    const auto rows = std::move(it->second);
    m_cells.erase(it);
    for (const auto& row : rows) {
        // Detached without disposal, which follows as a step of its own, so each row is disposed
        // once.
        row->removeFromParent(false);
        row->dispose();
    }
}

void guildDialog::clearCells() {
    // The keys are collected first because clearCellsByKey erases from m_cells, which would
    // invalidate the iterator of a loop running over the map itself.
    std::vector<int> keys;
    for (const auto& [key, rows] : m_cells) keys.push_back(key);
    for (int key : keys) clearCellsByKey(key);
    m_cells.clear();
}

void guildDialog::clearPage() {
    clearCells();
    m_pageInfo.clear();
    m_pageWidget.clear();
}

// Sets the page bar by the page numbers: on page 1 of 3 the previous button is grey and
// untouchable and the next one is live. If any part of the bar is missing, nothing is changed.
void guildDialog::showCurPage(int key) {
    const auto w = m_pageWidget.find(key);
    const auto info = m_pageInfo.find(key);
    if (w == m_pageWidget.end() || info == m_pageInfo.end()) return;
    const auto prev = getButton(w->second.prev);
    const auto next = getButton(w->second.next);
    const auto label = getLabel(w->second.label);
    if (!prev || !next || !label) return;
    const bool hasPrev = info->second.cur > 1;
    const bool hasNext = info->second.cur < info->second.max;
    prev->setBgImage(hasPrev ? "guild_prevPage" : "guild_prevPageG", "1", false);
    prev->setTouchable(hasPrev);
    next->setBgImage(hasNext ? "guild_nextPage" : "guild_nextPageG", "1", false);
    next->setTouchable(hasNext);
    label->setText(decimal(info->second.cur));
}

void guildDialog::showListPage(int key, int cur, int max,
                               const std::vector<std::shared_ptr<network::StructBase>>& records) {
    const auto rows = m_cells.find(key);
    if (rows == m_cells.end()) return;
    m_pageInfo[key] = PageInfo{cur, max};
    // Empties the rows first, because a page with fewer records than rows fills only the upper
    // ones and the rest would go on showing the page before.
    resetCells(key);
    showCurPage(key);
    // Records beyond the number of rows are not shown.
    const size_t n = std::min(records.size(), rows->second.size());
    for (size_t i = 0; i < n; ++i) rows->second[i]->setinfo(records[i]);
}

void guildDialog::onTypePage(int key) {
    // The members are all here; the other lists ask the server for the page, one request at a
    // time (paging meanwhile moves the page number only).
    if (key == TYPE_MEMBER) {
        showMember();
    } else if (key == TYPE_JOIN) {
        if (!m_isJoinWaiting) onGetAskJoinLst();
    } else if (key == TYPE_GUILD) {
        if (!m_isGuildWaiting) onGetguildLst();
    }
}

void guildDialog::onNextPage(rt::Event& e) {
    const auto button = e.currentTargetAs<K3Button>();
    if (!button) return;
    const int key = button->getExtendData().toInt();
    const auto it = m_pageInfo.find(key);
    if (it == m_pageInfo.end() || it->second.cur >= it->second.max) return;
    // The number moves before onTypePage, as both the member view and the requests read the page
    // from m_pageInfo.
    ++it->second.cur;
    onTypePage(key);
    // The member chosen on the page before is forgotten, so the menu's actions cannot carry over
    // to the new page.
    cur_guildMembername.clear();
    cur_guildMemberPower = 0;
}

void guildDialog::onPrevPage(rt::Event& e) {
    const auto button = e.currentTargetAs<K3Button>();
    if (!button) return;
    const int key = button->getExtendData().toInt();
    const auto it = m_pageInfo.find(key);
    if (it == m_pageInfo.end() || it->second.cur <= 1) return;
    --it->second.cur;
    onTypePage(key);
    cur_guildMembername.clear();
    cur_guildMemberPower = 0;
}

// The pointer leads into m_cells and is good only until that list's rows are cleared; null means
// that none have been built.
const std::vector<std::shared_ptr<guildListRow>>* guildDialog::cells(int key) const {
    const auto it = m_cells.find(key);
    return it == m_cells.end() ? nullptr : &it->second;
}

const guildDialog::PageInfo* guildDialog::pageInfo(int key) const {
    const auto it = m_pageInfo.find(key);
    return it == m_pageInfo.end() ? nullptr : &it->second;
}

// ---- tabs ----

void guildDialog::onTabComponentCreated(rt::Event& e) {
    const auto page = std::dynamic_pointer_cast<component::interfaces::IK3TabableComponent>(e.data.sharedObject());
    if (!page) return;
    // The set-up runs before the page bars and the native labels below, which then find the
    // controls of the new page.
    if (const auto it = pageSetUps().find(page->tabidx()); it != pageSetUps().end()) (this->*(it->second))();
    for (const auto& [key, bar] : m_pageWidget) initPageBar(key);
    initNativeLabels(nativeLabelIds());
}

void guildDialog::onTabSelected(rt::Event&) {
    if (auto p = getPanel(kDescriptionPanel)) p->setVisible(false);
    const auto tab = getTab(kTab);
    if (!tab) return;
    if (const auto it = tabActions().find(tab->selectindex()); it != tabActions().end()) (this->*(it->second))();
}

void guildDialog::showOverviewTab() {
    // Without this panel the members page has not been built, and there is nothing to put back.
    if (!getPanel(kMembersView)) return;
    if (auto p = getPanel(kMembersSub)) p->setVisible(false);
    if (auto p = getPanel(kMembersMain)) p->setVisible(true);
}

void guildDialog::showGuildListTab() {
    initCells(TYPE_GUILD);
    onGetguildLst();
}

void guildDialog::showFireTab() { call("hanghui_drinkwine", std::string(kRoute) + "5,0"); }

void guildDialog::onBossCover(rt::Event&) {
    // The tap has selected the cover like any tab button; this takes the selection back, as only a
    // message follows.
    if (auto b = getTabButton(kBossCover)) b->setSelected(false);
    notice(125);
}

void guildDialog::onMembersTab(rt::Event&) {
    const auto list = getPanel(kMembersMain);
    // With the list already in view this tap needs nothing. Its purpose is the way back from the
    // join requests, which lie in the same tab, so that no other tab need be selected.
    if (list && list->visible()) return;
    // The member list in place of the requests (both shown would lie over each other).
    if (list) list->setVisible(true);
    if (auto p = getPanel(kMembersSub)) p->setVisible(false);
    showMembersTab();
}


// ---- the overview's buttons ----

void guildDialog::onShowDescription(rt::Event&) {
    if (auto p = getPanel(kDescriptionPanel)) p->setVisible(true);
}

void guildDialog::onHideDescription(rt::Event&) {
    if (auto p = getPanel(kDescriptionPanel)) p->setVisible(false);
}

// Only asks whether leaving is possible. The answer reaches onLeaveChecked, which has the player
// confirm, and onCancel then sends the actual message.
void guildDialog::onLeave(rt::Event&) { call("IsCanLevelGuild", std::string(kRoute) + "10"); }

void guildDialog::onDonate(rt::Event&) {
    const auto gold = getEdit(kGold);
    // The field counts in units of 10000, so "12" is sent as 120000. The product is widened to
    // long long first, so it cannot overflow an int.
    const long long amount = static_cast<long long>(intOf(gold ? gold->text() : "")) * 10000;
    call("HangHuiJuanXIan", std::to_string(amount));
}

void guildDialog::onEnterTerritory(rt::Event&) { call("hanghuizhudi_enter", ""); }

void guildDialog::onEditNotice(rt::Event&) { GuildEditDialog::getme()->setVisible(true); }

void guildDialog::onUpgrade(rt::Event&) { call("HanghuiShengji,1", ""); }

// Runs after the player has confirmed leaving: type 0 without a name takes the player out of the
// guild, and the window closes without waiting for an answer.
void guildDialog::onCancel() {
    MsgDef::stGlobalGuildMemberLeave m;
    m.SetValue("btType", 0);
    sendOnce(m);
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<guildDialog>()));
}

// ---- the server's replies ----

void guildDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    const std::vector<std::string> pieces = rt::split(args[0], "&");
    const double command = rt::parseInt(pieces.empty() ? std::string() : pieces[0]);
    // The number has to fit an int before the cast below, as an out-of-range conversion is
    // undefined. NaN needs its own test because both comparisons are false for it.
    if (std::isnan(command) || command < -2147483648.0 || command > 2147483647.0) return;
    if (const auto it = replies().find(static_cast<int>(command)); it != replies().end())
        (this->*(it->second))(pieces);
}

void guildDialog::askFireState(const std::vector<std::string>&) {
    call("hanghui_drinkwine", std::string(kRoute) + "5,0");
}

void guildDialog::ignoreReply(const std::vector<std::string>&) {}

void guildDialog::onLeaveChecked(const std::vector<std::string>& pieces) {
    // "10&1" opens the question; any other second piece, or none, shows the refusal message.
    if (pieces.size() > 1 && pieces[1] == "1") {
        alertdialogmanager::setAlertDialog(nullptr, text("guild", 7), text("system", 8),
                                           rt::fn(this, &guildDialog::onCancel), text("system", 9));
    } else {
        notice(249);
    }
}

// ---- pictures ----

void guildDialog::loadJpgOp(const std::shared_ptr<starling::display::Image>& image, const std::string& name,
                            const std::string& folder) {
    if (!image) return;
    // The load is recorded in m_loadedOps, the list removeAllJpgOps hands to
    // PictureLoad::releaseAll when the window is disposed.
    PictureLoad::load(*this, m_loadedOps, name, name, folder, {PictureLoad::into(image), PictureLoad::Fit::NewTexture});
}

void guildDialog::removeAllJpgOps() { PictureLoad::releaseAll(*this, m_loadedOps); }

}  // namespace ui::guild
