// The gift list and the rank list, two page kinds of the themed event windows: one row per
// reward tier (condition text, awards, state) or per rank place (place, awards, holder, state),
// drawn from the award fields the frame keeps in s_actDatas under the selected activity, with
// the states of the latest answer. Rows are made on demand from the window's row templates, at
// most the frame's kMaxRows of each kind, reused by every later answer and disposed only with
// the window. An answer reaches a list only through the frame's guard (setActData): one that is
// not the selected activity's page's number changes nothing.
//
// The window W carries the lists by deriving from YunActGiftPages<W> (itself the frame) and gives:
// GIFT_SHEET, GIFT_TEMPLATE, GIFT_TBL, RANK_SHEET, RANK_TEMPLATE, RANK_TBL, its claim handlers
// (getOnGiftGetHandler(key), onRankGet). A row's claim button calls the handler with the row.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rt/Function.h"
#include "ui/active/YunActFrame.h"

namespace ui::active {

class YunActGiftCell;
class YunActRankCell;

template <class W>
class YunActGiftPages : public YunActFrame<W> {
public:
    using Parts = typename YunActFrame<W>::Parts;
    using YunActFrame<W>::YunActFrame;
    static constexpr double kGiftRowHeight = 144;
    static constexpr double kRankRowHeight = 112;

    // ---- gift list ----
    void showGiftCells(const Parts& parts);
    void initGiftCells(const std::string& key);
    void addGiftCells(size_t first, size_t end);
    void setGiftCellsState(const Parts& parts, size_t end);
    void clearGiftCells(bool dispose);

    // ---- rank list ----
    void showRankCells(const Parts& parts);
    void initRankCells(const std::string& key);
    void addRankCells(size_t first, size_t end);
    void setRankCellsState(const Parts& parts, size_t end);
    void clearRankCells(bool dispose);

    std::vector<std::shared_ptr<YunActGiftCell>> m_giftCells;
    std::string m_sCurGiftKey;
    std::vector<std::shared_ptr<YunActRankCell>> m_rankCells;
    std::string m_sCurRankKey;

private:
    W& self() { return static_cast<W&>(*this); }
    // The stored rows of the activity and how many of them are rows (the description pair of an
    // activity with one is not); none when the activity has no row or no data.
    const Parts* rowsOf(const std::string& key, size_t& count);
};

}  // namespace ui::active
