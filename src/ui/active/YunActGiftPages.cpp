/*
 * Draws the gift and rank lists of the event windows from the award texts stored per activity. An
 * answer is first stored by setActData, then the init step places one row per text, and last the
 * state step marks the rows from the answer's leading fields. Rows are pooled in m_giftCells and
 * m_rankCells: switching activity takes them off the sheet and fills them again, and the pools
 * grow when an activity needs more.
 */
#include "ui/active/YunActGiftPages.h"

#include <algorithm>

#include "component/K3TouchSheet.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "starling/utils/BdfManager.h"
#include "ui/active/YunActGiftCell.h"
#include "ui/active/YunActRankCell.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunWonderfulDailog.h"

namespace ui::active {

namespace {

// Every row leaves its list; with dispose the rows go for good.
template <class Cell>
void clearRows(std::vector<std::shared_ptr<Cell>>& rows, bool dispose) {
    // Without dispose the rows stay in the vector, so the next activity can refill them.
    for (const auto& c : rows) {
        if (dispose)
            c->dispose();
        else
            c->removeFromParent(false);
    }
    if (dispose) rows.clear();
}

// Row i of the first `count` stored texts at y = height × i in the sheet (an empty text leaves
// its place empty), filled by fill(cell, text, i); the list goes back to its start when it shows
// another activity than last time.
template <class Cell, class Fill>
void placeRows(const std::vector<std::shared_ptr<Cell>>& rows, const std::vector<std::string>& data, size_t count,
               double height, const std::shared_ptr<component::K3TouchSheet>& sheet, const std::string& key,
               std::string& lastKey, Fill fill) {
    // The count can be smaller than data.size(), since rowsOf leaves trailing description fields
    // out of it.
    for (size_t i = 0; i < count && i < rows.size() && i < data.size(); ++i) {
        const std::string& text = data[i];
        if (text.empty()) continue;
        const auto& cell = rows[i];
        cell->setX(0);
        cell->setY(height * double(i));
        fill(*cell, text, i);
        if (sheet) sheet->addChild(cell);
    }
    // A new answer for the same activity keeps the scroll position.
    if (key != lastKey) {
        lastKey = key;
        if (sheet) sheet->freshLocal();
    }
}

}  // namespace

// Returns null when nothing is stored or the activity has no table row. The pointer leads into
// s_actDatas, so it must not be used after that entry is erased.
template <class W>
const typename YunActGiftPages<W>::Parts* YunActGiftPages<W>::rowsOf(const std::string& key, size_t& count) {
    count = 0;
    const auto stored = W::s_actDatas.find(key);
    if (stored == W::s_actDatas.end()) return nullptr;
    const rt::Value row = W::table().row ? W::table().row(key) : rt::Value();
    if (row.isNullish() || stored->second.empty()) return nullptr;
    const Parts& data = stored->second;
    const bool hasDes = W::rowText(row, "hasDes") == "1";
    // With hasDes "1" the last two fields are not rows: 7 stored fields give 5 rows, and fewer
    // than 2 give none.
    count = hasDes ? (data.size() >= 2 ? data.size() - 2 : 0) : data.size();
    if (count > W::kMaxRows) {
        rt::trace("[" + W::shortName() + "] rows past " + std::to_string(W::kMaxRows) + " of activity " + key +
                      " dropped:",
                  int(count - W::kMaxRows));
        count = W::kMaxRows;
    }
    return &data;
}

// ---- gift list ----

template <class W>
void YunActGiftPages<W>::showGiftCells(const Parts& parts) {
    // Stops here for another page's answer, so its fields never reach these rows.
    if (!this->setActData(parts)) return;
    initGiftCells(this->m_cCurCell->getId());
    // States come last because they are dropped for rows that the pool does not hold yet.
    setGiftCellsState(parts, W::getAwardBegin(parts));
}

template <class W>
void YunActGiftPages<W>::initGiftCells(const std::string& key) {
    size_t count = 0;
    const Parts* data = rowsOf(key, count);
    if (!data) return;
    // Old rows come off first; otherwise those past the new count, or at an empty text, would stay
    // visible.
    clearGiftCells(false);
    // A pool of 3 and a count of 5 adds rows 3 and 4; a larger pool is left as it is.
    if (m_giftCells.size() < count) addGiftCells(m_giftCells.size(), count);
    const rt::Function handler = self().getOnGiftGetHandler(key);
    // A missing or empty format text shows the plain value.
    std::string format;
    // The row function is set here, as rowsOf returns null without it.
    if (const std::string f = W::rowText(W::table().row(key), "format"); !f.empty())
        format = starling::utils::BdfManager::globalText("active", rt::parseIntLenient(f, 10));
    if (format.empty()) format = "%s";
    placeRows(m_giftCells, *data, count, kGiftRowHeight, this->getTouchSheet(W::GIFT_SHEET), key, m_sCurGiftKey,
              [&](YunActGiftCell& cell, const std::string& text, size_t i) {
                  // Row numbers follow the place in the data, so an empty text still uses up its
                  // number.
                  cell.setInfo(text, int(i) + 1, handler, format);
              });
}

template <class W>
void YunActGiftPages<W>::addGiftCells(size_t first, size_t end) {
    const auto tpl = this->getPanel(W::GIFT_TEMPLATE);
    for (size_t i = first; i < end; ++i) {
        auto cell = std::make_shared<YunActGiftCell>(tpl);
        cell->setComTbl(W::GIFT_TBL);
        m_giftCells.push_back(std::move(cell));
    }
}

template <class W>
void YunActGiftPages<W>::setGiftCellsState(const Parts& parts, size_t end) {
    end = std::min(end, parts.size());
    // States start at field 2 and stop before the award texts: with end 5, fields 2, 3 and 4 go to
    // rows 0, 1 and 2.
    for (size_t i = 2; i < end && i - 2 < m_giftCells.size(); ++i)
        m_giftCells[i - 2]->setState(rt::toInt32(rt::stringToNumber(parts[i])));
}

template <class W>
void YunActGiftPages<W>::clearGiftCells(bool dispose) {
    clearRows(m_giftCells, dispose);
}

// ---- rank list ----

template <class W>
void YunActGiftPages<W>::showRankCells(const Parts& parts) {
    if (!this->setActData(parts)) return;
    initRankCells(this->m_cCurCell->getId());
    setRankCellsState(parts, W::getAwardBegin(parts));
}

template <class W>
void YunActGiftPages<W>::initRankCells(const std::string& key) {
    size_t count = 0;
    const Parts* data = rowsOf(key, count);
    if (!data) return;
    clearRankCells(false);
    if (m_rankCells.size() < count) addRankCells(m_rankCells.size(), count);
    // Unlike the gift handler, this one is not made for a key: every activity's rank rows call
    // onRankGet.
    const rt::Function handler = rt::fn(&self(), &W::onRankGet);
    placeRows(m_rankCells, *data, count, kRankRowHeight, this->getTouchSheet(W::RANK_SHEET), key, m_sCurRankKey,
              [&](YunActRankCell& cell, const std::string& text, size_t) { cell.setInfo(text, handler); });
}

template <class W>
void YunActGiftPages<W>::addRankCells(size_t first, size_t end) {
    const auto tpl = this->getPanel(W::RANK_TEMPLATE);
    for (size_t i = first; i < end; ++i) {
        auto cell = std::make_shared<YunActRankCell>(tpl);
        cell->setComTbl(W::RANK_TBL);
        m_rankCells.push_back(std::move(cell));
    }
}

template <class W>
void YunActGiftPages<W>::setRankCellsState(const Parts& parts, size_t end) {
    end = std::min(end, parts.size());
    // Rank states start one field later than gift states, so field 3 belongs to row 0, and they
    // are passed on as text.
    for (size_t i = 3; i < end && i - 3 < m_rankCells.size(); ++i) m_rankCells[i - 3]->setState(parts[i]);
}

template <class W>
void YunActGiftPages<W>::clearRankCells(bool dispose) {
    clearRows(m_rankCells, dispose);
}

// The member templates are defined in this source file, so each window class using them needs its
// instantiation here or linking fails.
template class YunActGiftPages<YunWonderfulDailog>;
template class YunActGiftPages<YunFestivalDialog>;

}  // namespace ui::active
