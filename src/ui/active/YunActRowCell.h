// One act button of an event window's act list: a copy of the list template with its button and
// red dot (hidden), the ids of both given by the window's kind of row. A tap calls the window's
// selection function with this row; the function binds the window weakly.
//
// The helpers below keep a window's rows: the selected one, the rows by act id and the list box.
#pragma once

#include <memory>
#include <string>

#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Value.h"

namespace component {
class K3Button;
}

namespace ui::active {

class YunActRowCell : public component::K3Panel {
public:
    // A copy of the template with its button (btnId) and red dot (redId) taken.
    YunActRowCell(const std::shared_ptr<component::K3Component>& tpl, int btnId, int redId);

    // The act row and the selection function; the button shows the row's name.
    void setInfo(const rt::Value& data, const rt::Function& onTouch);
    std::string getId() const;
    int getPanelId() const;
    const rt::Value& getData() const { return m_data; }
    void showTip(bool isShow);
    bool tipShown() const;
    bool isSelected() const { return m_bIsSelected; }
    void setSelected(bool value);
    void onClicked(rt::Event& e);
    void dispose() override;

    std::shared_ptr<component::K3Button> m_cBtn;
    std::shared_ptr<component::K3Panel> m_cRed;
    rt::Function m_fOnTouch;
    bool m_bIsSelected = false;
    rt::Value m_data;

    // A table row's text under key ("" when the row is no object or has none).
    static std::string rowText(const rt::Value& row, const char* key);

protected:
    std::string text(const char* key) const { return rowText(m_data, key); }
};

// The selected row deselected, its panel hidden (hidePanel(panelId)) and forgotten.
template <class Cell, class Hide>
void resetCurActRow(std::shared_ptr<Cell>& current, Hide&& hidePanel) {
    if (!current) return;
    current->setSelected(false);
    hidePanel(current->getPanelId());
    current = nullptr;
}

// Every row taken off the list and forgotten.
template <class Cells>
void clearActRows(Cells& cells, const std::shared_ptr<component::K3ListBox>& list) {
    for (const auto& [id, cell] : cells) cell->removeFromParent(true);
    cells.clear();
    if (list) list->Clear(true);
}

// drop(id) for the id of every act of the window's table (rows with an "id") that has no row now.
template <class Cells, class Table, class Drop>
void removeUnusedActRows(const Cells& cells, const Table& table, Drop&& drop) {
    if (!table) return;
    for (const rt::Value& row : table->values())
        if (const std::string key = YunActRowCell::rowText(row, "id"); !cells.contains(key)) drop(key);
}

}  // namespace ui::active
