// The rankings window (layout "rankCenterDialog"): six tabs choose a ranking, shown eight rows a
// page (at most 30 entries, so four pages); a touched row offers the equipment view of its
// player, and a panel describes the rankings.
//
// A page of a ranking kind is shown from the cache when the cache holds every entry up to that
// page, else asked for; answers fill the cache of their kind (an answer's position outside the
// four pages is dropped) and show their page. An answer without entries hides the rows and greys
// both page buttons. Only the next-page button waits for an outstanding answer.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/ByteArray.h"
#include "rt/Event.h"
#include "ui/top/StructDef/stTopInfo.h"

namespace ui::rank {

class RankCenterLstCell;

class rankCenterDialog : public component::SingletonDialog<rankCenterDialog> {
public:
    static constexpr int PAGE_CELL_MAX = 8;
    static constexpr int SHOW_MAX = 30;
    static constexpr int CELL_HEIGHT = 65;
    // The cache's slots of a kind: the four pages that SHOW_MAX entries fill.
    static constexpr int kCacheSlots = 4 * PAGE_CELL_MAX;

    rankCenterDialog() : SingletonDialog("rankCenterDialog", kFromLayout) {}

    using Entries = std::vector<std::shared_ptr<top::StructDef::stTopInfo>>;

    void LoadokInit() override;
    void onClose() override;
    void dispose() override;

    // Shows page `page` (counted from 1) of ranking `kind` from the cache when it holds every
    // entry up to that page, else asks the server and waits.
    void sendMsg(int kind, int page);
    // Takes the messages of the family (made on first use by the router); other ids are ignored.
    void MsgProcess(int value, const std::shared_ptr<rt::ByteArray>& bytes);
    // The reaction of the rankings table's row: the answer to a request.
    static void onTopMsg(const std::shared_ptr<rt::ByteArray>& bytes);
    // Shows a page of the cached entries of a kind.
    void setRankLst(const Entries& entries, int kind, int page);
    void showCurPage();
    int getCurtype() const;
    void settitals(int n);
    void nextPage(rt::Event& e);
    void prevPage(rt::Event& e);
    void initCells();
    void clearCells();
    void resetCells();
    void initNativeLabels(const std::vector<int>& ids);
    void ontouchShowtips(const std::string& name, double y);
    void onBtnTouch(rt::Event& e);
    void checkothereq(rt::Event& e);
    void onshowDes(rt::Event& e);
    void onhide(rt::Event& e);
    void onCheckOther(rt::Event& e);

    bool isWaiting = false;
    int m_curShowType = 0;
    int m_curPage = 1;
    int typeA = 0;
    int typeB = 0;
    // The number of pages of each kind.
    std::map<int, int> m_maxPage;
    // The cached entries of each kind, at (page - 1) × 8 + i.
    std::map<int, Entries> lst_Arrays;
    std::vector<std::shared_ptr<RankCenterLstCell>> m_cells;
    std::string se_name;

private:
    void takeAnswer(const std::shared_ptr<rt::ByteArray>& bytes);
    int maxPageOf(int kind) const;
};

}  // namespace ui::rank
