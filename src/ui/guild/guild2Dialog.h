// The guild window of a player without a guild (layout "guild2Dialog"): the server's guilds five
// to a page (rows from template 32 in panel 18, the pager 49, 53, 50), the apply and withdraw
// buttons of the rows with the guilds applied to marked, and the creation panel 24 (name edit
// 26, confirm 29, cancel 30) opened by button 23.
//
// A page request blocks paging until its answer arrives (isWaiting); a creation runs in two
// round trips, the name check (type 3) and the creation (type 0), both decided by the server.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace ui::guild {

class guildinfo2cell;

namespace StructDef {
class stSingleGuildinfo;
}

class guild2Dialog : public component::SingletonDialog<guild2Dialog> {
public:
    // Built hidden by a late answer too: a map change closes it as it closes a shown one.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    using GuildList = std::vector<std::shared_ptr<StructDef::stSingleGuildinfo>>;

    static constexpr int PAGE_CELL_MAX = 5;
    static constexpr int TOP_GAP = 7;
    static constexpr int CELL_HEIGHT = 98;
    static constexpr int CELL_GAP = 4;
    // How long after a creation the player's new guild id still opens the guild window.
    static constexpr double kCreateWindowMs = 1000;

    // Set for a short time after the own character created a guild: the feature update that
    // brings the new guild id opens the guild window (Player::joinGuild) and lowers it.
    static inline bool s_isCreate = false;

    guild2Dialog();

    void LoadokInit() override;
    void onClose() override;
    void dispose() override;

    // ---- the guild handler's calls ----
    // One page of guilds and the number of pages.
    void showGuildLst(const GuildList& lst, int maxpage);
    // The guilds the player has applied to.
    void ongetJionLstSuccess(const GuildList& lst);
    // The server accepted an application.
    void onJionsendSuccess();
    // The name check passed (true): the creation itself follows.
    void testHandle(bool canCreate);
    // The guild was created.
    void onCreateSuccess();

    // ---- own handlers ----
    void onGetguildLst();
    void getHasinvLst();
    void prevPage(rt::Event& e);
    void nextPage(rt::Event& e);
    void showCurPage();
    void showJoinList();
    void initCells();
    void resetCells();
    void clearCells();
    void onTriggered(rt::Event& e);
    void onhandleaskjoin(const std::string& sname);
    void ondishandlejoin(const std::string& sname);
    void ondisinvtinto(const std::string& gname);
    void onCreateGuild(rt::Event& e);
    void onCancelPanel(rt::Event* e);
    void onsureCreate(rt::Event& e);
    void createToServer(int type);

    // The labels that get the name outline.
    static const std::vector<int>& nativeLabelIds();

    int m_curPage = 1;
    int m_maxPage = 1;
    bool isWaiting = false;
    std::vector<std::shared_ptr<guildinfo2cell>> m_cells;
    std::weak_ptr<guildinfo2cell> m_curCell;
    // The last application list; none until the first arrives.
    std::shared_ptr<GuildList> m_joinList;

private:
    void onCancelButton(rt::Event& e) { onCancelPanel(&e); }
    void closeThis();
};

}  // namespace ui::guild
