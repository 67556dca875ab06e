// The pages of the battle-team and alliance windows: the page label with its two arrows, grey and
// untouchable at either end, and the rows filled from a page's entries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Dialog.h"
#include "component/K3Label.h"

namespace ui::sbk {

// art: the prefix of the arrows' pictures ("<art>_prevPage", "<art>_prevPageG" and the next ones).
inline void showPaging(component::K3Dialog& d, int label, int prev, int next, int64_t page, int64_t pages,
                       std::string_view art = "kfyz") {
    const std::string a(art);
    if (auto l = d.getLabel(label)) l->setText(std::to_string(page));
    if (auto b = d.getButton(prev)) {
        b->setTouchable(page > 1);
        b->setBgImage(a + (page < 2 ? "_prevPageG" : "_prevPage"), "1", false);
    }
    if (auto b = d.getButton(next)) {
        b->setTouchable(page < pages);
        b->setBgImage(a + (page >= pages ? "_nextPageG" : "_nextPage"), "1", false);
    }
}

// Whether an entry has something to show: a record, or a text that is not empty.
template <class T>
bool hasEntry(const std::shared_ptr<T>& e) {
    return bool(e);
}
inline bool hasEntry(const std::string& e) { return !e.empty(); }

// Each row shows its entry; rows past the page's entries are reset and hidden.
template <class Row, class Entry>
void fillRows(const std::vector<std::shared_ptr<Row>>& rows, const std::vector<Entry>& entries) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (i < entries.size() && hasEntry(entries[i])) {
            row->setInfo(entries[i]);
            row->setVisible(true);
        } else {
            row->reset();
            row->setVisible(false);
        }
    }
}

}  // namespace ui::sbk
