// The rankings window. Only its requests and answers are here so far: a page of a ranking kind is
// shown from the cache when the cache holds it, else asked for; answers fill the cache of their
// kind (at most four pages of 8 entries, 30 shown) and show their page. The list cells and tabs
// join with the rankings; what they would show is kept as data (the shown kind and page).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/ByteArray.h"
#include "ui/top/StructDef/stTopInfo.h"

namespace ui::rank {

class rankCenterDialog : public component::SingletonDialog<rankCenterDialog> {
public:
    static constexpr int PAGE_CELL_MAX = 8;
    static constexpr int SHOW_MAX = 30;
    // The cache's slots of a kind: the four pages that SHOW_MAX entries fill.
    static constexpr int kCacheSlots = 4 * PAGE_CELL_MAX;

    rankCenterDialog() : SingletonDialog("rankCenterDialog") {}

    using Entries = std::vector<std::shared_ptr<top::StructDef::stTopInfo>>;

    // Shows page `page` (counted from 1) of ranking `kind` from the cache when it holds every
    // entry up to that page, else asks the server and waits.
    void sendMsg(int kind, int page);
    // Takes the messages of the family (made on first use by the router); other ids are ignored.
    void MsgProcess(int value, const std::shared_ptr<rt::ByteArray>& bytes);
    // The reaction of the rankings table's row: the answer to a request.
    static void onTopMsg(const std::shared_ptr<rt::ByteArray>& bytes);
    // Shows a page of the cached entries of a kind.
    void setRankLst(const Entries& entries, int kind, int page);

    bool isWaiting = false;
    int typeA = 0;
    int typeB = 0;
    // The number of pages of each kind.
    std::map<int, int> m_maxPage;
    // The cached entries of each kind, at (page - 1) × 8 + i.
    std::map<int, Entries> lst_Arrays;
    // The kind and page shown last.
    int m_nShownKind = -1;
    int m_nShownPage = 0;

private:
    void takeAnswer(const std::shared_ptr<rt::ByteArray>& bytes);
};

}  // namespace ui::rank
