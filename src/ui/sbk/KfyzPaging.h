// The battle-team windows' pages: the page label with its two arrows, grey and untouchable at
// either end, and the rows filled from a page's entries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Dialog.h"
#include "component/K3Label.h"

namespace ui::sbk {

inline void showPaging(component::K3Dialog& d, int label, int prev, int next, int64_t page, int64_t pages) {
    if (auto l = d.getLabel(label)) l->setText(std::to_string(page));
    if (auto b = d.getButton(prev)) {
        b->setTouchable(page > 1);
        b->setBgImage(page < 2 ? "kfyz_prevPageG" : "kfyz_prevPage", "1", false);
    }
    if (auto b = d.getButton(next)) {
        b->setTouchable(page < pages);
        b->setBgImage(page >= pages ? "kfyz_nextPageG" : "kfyz_nextPage", "1", false);
    }
}

// Each row shows its entry; rows past the page's entries are reset and hidden.
template <class Row, class Entry>
void fillRows(const std::vector<std::shared_ptr<Row>>& rows, const std::vector<Entry>& entries) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (i < entries.size() && entries[i]) {
            row->setInfo(entries[i]);
            row->setVisible(true);
        } else {
            row->reset();
            row->setVisible(false);
        }
    }
}

}  // namespace ui::sbk
