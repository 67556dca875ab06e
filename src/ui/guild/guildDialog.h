// The window of a player with a guild (layout "guildDialog"): a tab control (88) of seven tabs
// (overview, members, storage, boss, red packets, all guilds, bonfire) whose pages other than
// the overview are built on first selection; the paged row lists; the replies of the server's
// script calls; and the overview itself (name, level, funds, members, benefits, notice, post,
// guild points; donating, entering the territory, leaving, editing the notice, upgrading).
//
// The frame runs a tab page's set-up by the page's index, a tab's action by the selected index,
// a reply by its command number and makes a list's rows from the row class of its key: each of
// these is one table in guildDialog.cpp, and a guild page adds its rows there. An index, command
// or key without a row sets up, does or shows nothing.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/DynamicObject.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Trail.h"
#include "starling/utils/PictureLoad.h"

namespace starling::display {
class Image;
}
namespace network {
class StructBase;
}
namespace rt {
class ByteArray;
}
namespace StructDefines {
class stItem;
}
namespace component {
class K3TouchSheet;
}
namespace ui::item {
class itembox;
}

namespace ui::guild {

class guildListRow;

namespace StructDef {
class stDonateLog;
class stGSGuildInfo;
class stSingleGuildinfo;
class stSingleGuildMemberInfo;
class szAskJoinUserInfo;
}  // namespace StructDef

class guildDialog : public component::SingletonDialog<guildDialog> {
public:
    // Built hidden by a late answer too: a map change closes it as it closes a shown one.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    // List keys.
    static constexpr int TYPE_MEMBER = 1;
    static constexpr int TYPE_JOIN = 2;
    static constexpr int TYPE_GUILD = 3;
    // Rows per page, the first row's y, the row height and the gap (row pitch 102).
    static constexpr int PAGE_CELL_MAX = 5;
    static constexpr int TOP_GAP = 7;
    static constexpr int CELL_HEIGHT = 98;
    static constexpr int CELL_GAP = 4;
    // The member menu's buttons in layout order and their grid.
    static constexpr std::array<int, 8> POWER_BTNS = {193, 194, 195, 145, 146, 196, 197, 147};
    static constexpr int BTN_TOP = 20;
    static constexpr int BTN_LEFT = 22;
    static constexpr int BTN_WIDTH = 170;
    static constexpr int BTN_HEIGHT = 60;
    static constexpr int BTN_H_GAP = 16;
    static constexpr int BTN_V_GAP = 16;
    // The boss drops' grid.
    static constexpr int FALL_ROW_MAX = 3;
    static constexpr double FALL_H_GAP = 22.5;
    static constexpr double FALL_V_GAP = 12.0;
    // Where the boss and bonfire pages' pictures are.
    static constexpr const char* kPictureFolder = "assets/icon/picture/";
    // The notice's field holds 512 bytes of gb2312 with its terminating zero.
    static constexpr size_t kNoticeBytes = 511;

    guildDialog();

    void LoadokInit() override;
    void onClose() override;
    void dispose() override;
    bool isVisible() const { return visible(); }

    // ---- the guild handler's calls ----
    // The player's own guild: refreshes the overview and the cache (another guild's is ignored).
    void setMyGuildInfo(const std::shared_ptr<StructDef::stGSGuildInfo>& st);
    // A guild-info answer: the overview, the notice and the member counts (another guild's is
    // ignored).
    void setsingleGuildInfo(const std::shared_ptr<StructDef::stSingleGuildinfo>& st);
    // The notice label shows this text (the players' text: as it is, never as markup).
    void setGuildNotice(const std::string& notice);
    // Labels 162 and 320, where they are, show the main player's guild points.
    void updateGuildJF();
    // The player has no guild any more: the main screen closes the window.
    void CancelHandle(const std::shared_ptr<component::K3Dialog>& arg = nullptr);
    // Asks once for the own guild and the own member data.
    void requireGuildData();
    void onGetMyguildLst(int id);
    void onGetMyselfdata();
    // One page of the list of all guilds and the number of pages (the page stays the player's).
    void showGuildLst(const std::vector<std::shared_ptr<StructDef::stSingleGuildinfo>>& lst,
                      int mxpage);
    // One page of applicants to the guild, its number and the number of pages (the server's);
    // an empty page above the first asks for the one before it.
    void showaskJoinLst(const std::vector<std::shared_ptr<StructDef::szAskJoinUserInfo>>& lst,
                        int curPage, int maxPage);
    // The guild's members, all at once: sorted (compareMember, stable), paged by five here.
    void showMemberlst(const std::vector<std::shared_ptr<StructDef::stSingleGuildMemberInfo>>& lst);
    // A changed post: p1 who set it, p2 the member, p3 the post, p4 true. A new master (post 3)
    // fetches the list and the own data again; the member rows hear it.
    void setPowerChange(const std::shared_ptr<rt::DynamicObject>& obj);

    // ---- the members page ----
    // What the member list is sorted by: the online state, the post and the level.
    struct MemberOrder {
        bool online = false;
        int post = 0;
        int level = 0;
    };
    static MemberOrder orderOf(StructDef::stSingleGuildMemberInfo& m);
    // Negative puts a first: online first, then the higher post, then the higher level.
    static int compareMember(const MemberOrder& a, const MemberOrder& b);
    void initGuildInfo();
    void showMembersTab();
    void onGetMemberLst(bool withOffline);
    void showMember();
    void hideMemberSelected();
    void checkpowerShowtipbtns();
    void adjustPowerBtns();
    void onChangePowerLvL(const std::string& name, int post);
    void onMemberTap(rt::Event& e);
    void onMemberMenuTap(rt::Event& e);
    void onPostButton(rt::Event& e);
    void onHandOver(rt::Event& e);
    void onExpel(rt::Event& e);
    void onAddFriend(rt::Event& e);
    void onInviteTeam(rt::Event& e);
    void onViewEquipment(rt::Event& e);
    void onRedPacketShortcut(rt::Event& e);
    void onExpelChecked(const std::vector<std::string>& pieces);
    std::vector<std::shared_ptr<StructDef::stSingleGuildMemberInfo>> memberlst;
    std::weak_ptr<guildListRow> cur_cMemverCell;
    // The member named when the expel button was tapped: the server's check expels that one.
    std::string m_expelName;

    // ---- join requests and the list of all guilds ----
    void onJoinShortcut(rt::Event& e);
    void onGetAskJoinLst();
    void answerJoin(const std::string& name, bool agree);
    void onAgreeAll(rt::Event& e);
    void onRefuseAll(rt::Event& e);
    void initGuildList();
    void onGetguildLst();

    // ---- the storage page ----
    // The bag's donatable equipment (wear levels 60 to 89, no ornament subtype) in grid 136,
    // padded to 60 places.
    void showMybaglst();
    // A part of a storage listing (mode 0 first, 1 further, 2 last, 3 the only part): grid 137
    // takes the items the filters let through; the last part pads the grid to full rows and 65
    // places at least.
    void setGuildPackLst(const std::vector<std::shared_ptr<StructDefines::stItem>>& items, int mode);
    // The last 20 entries of the donation log, the first of them at the top.
    void setGuildLog(const std::vector<std::shared_ptr<StructDef::stDonateLog>>& logs);
    // The flags of a donation and a taking waiting for the server.
    void setHaveDonate(bool b = false) {
        m_bHaveDonate = b;
        rt::trail::note(kTrail, b ? "setHaveDonate(true)" : "setHaveDonate(false)");
    }
    void setHaveExchange(bool b = false) {
        m_bHaveExchange = b;
        rt::trail::note(kTrail, b ? "setHaveExchange(true)" : "setHaveExchange(false)");
    }
    // Asks the server for the storage contents (store 0).
    void onGetGuildPackLst();
    void onGetGuildBagLog();
    // Donates the item of the 8 id bytes to the store; asks for the item of the id bytes.
    void onGetbeginEquip(const std::shared_ptr<rt::ByteArray>& id, int store);
    void onWantGetGuildPackItem(const std::shared_ptr<rt::ByteArray>& id);
    // The item detail window's take and donate events on this window.
    void addtipsevent();
    void initGuildStorage();
    void showStorageTab();
    void onStorageFilter(rt::Event& e);
    void onLogLink(rt::Event& e);
    // The storage log's rows' panel.
    std::shared_ptr<component::K3Panel> loglst;
    // The grids' cells and empty places, kept for the next filling.
    std::vector<std::shared_ptr<item::itembox>> m_cellPool;
    std::vector<std::shared_ptr<component::K3Panel>> m_slotPool;

    // ---- the red-packet page ----
    // The amount and count choices ("guildredbag" 0: amounts joined by "+", "#", counts).
    struct RedBagData {
        std::vector<std::string> arr0;
        std::vector<std::string> arr1;
    };
    void initGuildRedPacket();
    // Redraws the red-packet records of the guild cache, one row a record.
    void showinfohbInfos();
    // The status answer (command 1): the packets left to grab and the count-down's base.
    void showRedPacketStatus(const std::vector<std::string>& pieces);
    // The count-down on the red-packet tab; the page's clock runs it every turn.
    void showtime();
    void onupdata();
    // Hours, minutes and seconds, each of two digits at least, joined by ":".
    static std::string formatTime(int seconds);
    void showHBList(bool amounts, double x, double y);
    void onAmountChoices(rt::Event& e);
    void onCountChoices(rt::Event& e);
    void onChoice(rt::Event& e);
    void onGiveRedPacket(rt::Event& e);
    void onGrabRedPacket(rt::Event& e);
    void askRedPacketStatus(const std::vector<std::string>& pieces);
    std::unique_ptr<RedBagData> redbagdata;
    // Which list the drop-down shows (true: the amounts).
    bool m_choosingAmount = true;

    // ---- the boss and bonfire pages ----
    void initGuildBoss();
    void showBossTab();
    // The drops of one entry (its key first): three cells to a row.
    void initBossFall(const std::vector<std::string>& list);
    // Command 8: the boss button's text, touchability and colour by the post and pieces 3, 4.
    void showGuildBoss(const std::vector<std::string>& pieces);
    void onBossButton(rt::Event& e);
    void initGuildFire();
    // Command 5: the double drink's state from piece 2 (piece 1 kept unused).
    void showFireState(const std::vector<std::string>& pieces);
    void onDoubleDrink(rt::Event& e);
    int m_fireState1 = 0;

    // ---- the server's replies ----
    // The first field split at "&": piece 0's leading integer is the command, the rest its fields.
    void OnScriptMsg(const std::vector<std::string>& args) override;

    // ---- the overview ----
    void showbuffInfo();
    void setdescription(int n);
    // The funds label and bar from the cache.
    void showFunds();
    // Label 46: the post name of the main player's post.
    void showPost();
    // The edit and upgrade buttons for posts 3 and 2; the members tab's 253 for any post but 0.
    void showPostButtons();
    // The boss cover while the guild's level is below 2.
    void showBossCover();

    // ---- paged lists ----
    struct PageInfo {
        int cur = 1;
        int max = 1;
    };
    struct PageWidget {
        int prev = 0;
        int next = 0;
        int label = 0;
    };
    void initPage();
    // The page bar's buttons, where its page is built, turn the list's pages.
    void initPageBar(int key);
    void initCells(int key);
    void resetCells(int key);
    void clearCellsByKey(int key);
    void clearCells();
    void clearPage();
    void showCurPage(int key);
    // Shows a page of a list: cur and max, the rows emptied, the page bar, then one record a
    // row for at most five. A list without its rows ignores it.
    void showListPage(int key, int cur, int max,
                      const std::vector<std::shared_ptr<network::StructBase>>& records);
    void onTypePage(int key);
    void onNextPage(rt::Event& e);
    void onPrevPage(rt::Event& e);
    const std::vector<std::shared_ptr<guildListRow>>* cells(int key) const;
    const PageInfo* pageInfo(int key) const;

    // ---- pictures ----
    // The texture `name` on the image: from memory, or loaded from folder + name + ".jpg"
    // (PictureLoad: one arriving after the window went is released), and released when the
    // window goes.
    void loadJpgOp(const std::shared_ptr<starling::display::Image>& image, const std::string& name,
                   const std::string& folder = kPictureFolder);
    void removeAllJpgOps();

    // ---- state ----
    int myGuildId = 0;
    std::string myGuildName;
    std::vector<std::string> zwStrLst;
    bool m_isGot = false;
    bool m_bInitGuildInfo = false;
    bool mboInitRedPacket = false;
    bool m_bHaveBoss = false;
    bool m_bHaveDonate = false;
    bool m_bHaveExchange = false;
    bool ismyJob = true;
    bool isCanBuy = true;
    std::string cur_guildMembername;
    int cur_guildMemberPower = 0;
    bool m_isGuildWaiting = false;
    bool m_isJoinWaiting = false;
    int guildbagVp = 0;
    int m_doubuleFireState = 0;
    // Level to its three benefit texts joined by "#", built on first use.
    std::unique_ptr<std::map<int, std::string>> buffData;
    std::shared_ptr<component::K3Label> m_cGuildNotice;
    std::shared_ptr<starling::display::Image> m_cBossOp;
    std::shared_ptr<starling::display::Image> m_cFireOp;
    std::map<int, std::vector<std::shared_ptr<guildListRow>>> m_cells;
    std::map<int, PageInfo> m_pageInfo;
    std::map<int, PageWidget> m_pageWidget;
    // The pictures loadJpgOp brought, each under its own name.
    starling::utils::PictureLoad::Shown<std::string> m_loadedOps;
    // The red-packet page's per-frame clock on the stage timer service, once that page runs one.
    rt::Function m_redPacketClock;

    // The handler's calls are noted by name on the trail channel kTrail, and the names of the
    // records a list call was given, one note each, on kShownTrail (kept only while a test
    // listens).
    static constexpr const char* kTrail = "guild";
    static constexpr const char* kShownTrail = "guild.shown";
    template <class R>
    static std::vector<std::string> namesOf(const std::vector<std::shared_ptr<R>>& lst) {
        std::vector<std::string> names;
        for (const auto& r : lst) names.push_back(r ? r->GetValue("szName").toString() : "");
        return names;
    }
    template <class R>
    static void noteShown(const std::vector<std::shared_ptr<R>>& lst) {
        if (!rt::trail::listening(kShownTrail)) return;
        for (auto& name : namesOf(lst)) rt::trail::note(kShownTrail, std::move(name));
    }
    std::shared_ptr<rt::DynamicObject> m_powerChange;

    // ---- event handlers ----
    void onTabComponentCreated(rt::Event& e);
    void onTabSelected(rt::Event& e);
    void onBossCover(rt::Event& e);
    void onShowDescription(rt::Event& e);
    void onHideDescription(rt::Event& e);
    void onLeave(rt::Event& e);
    void onDonate(rt::Event& e);
    void onEnterTerritory(rt::Event& e);
    void onEditNotice(rt::Event& e);
    void onUpgrade(rt::Event& e);
    void onMembersTab(rt::Event& e);
    void onStorageTab(rt::Event& e);
    void onTipsGuild1(rt::Event& e);
    void onTipsGuild2(rt::Event& e);
    // Confirmed leaving: the leave message, then the window closes.
    void onCancel();

    // The storage tip events the item detail window raises on this window.
    static constexpr const char* kTipsEvent1 = "TIPSEVENTGUILD1#FUCK";
    static constexpr const char* kTipsEvent2 = "TIPSEVENTGUILD2#FUCK";
    // The labels that get the name outline (those of the layout that exist).
    static const std::vector<int>& nativeLabelIds();

    // ---- replies by command ----
    void askFireState(const std::vector<std::string>& pieces);
    void ignoreReply(const std::vector<std::string>& pieces);
    void onLeaveChecked(const std::vector<std::string>& pieces);

    // ---- tab actions by index ----
    void showOverviewTab();
    void showGuildListTab();
    void showFireTab();

private:
    // Empties a grid into the pools; places a cell or an empty place at grid position k.
    void poolGrid(component::K3TouchSheet& sheet);
    void addItemCell(component::K3TouchSheet& sheet, int k, const std::shared_ptr<StructDefines::stItem>& item,
                     bool opera, int tips);
    void addEmptySlot(component::K3TouchSheet& sheet, int k);
    void changemyguildinfo();
    void showNotice(const std::string& notice);
    // The guild's name, id, level and funds into the cache and the overview.
    void showGuild(const std::string& name, int id, int level, int funds, int nextFunds);
};

}  // namespace ui::guild
