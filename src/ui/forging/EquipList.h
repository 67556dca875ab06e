// The equipment list of the forge windows: a touch sheet of item cells with two views, the worn
// equipment (cell k shows the worn item of slot k; the cells from the worn count on are held
// aside, never disposed while the window lives) and the carried equipment (every cell back in
// the list, the bag's equipment from cell 0 on, as far as the cells go). The highlight follows
// an item across views by its id; a changed item redraws its own cell only.
//
// A window may instead list the worn items it takes one after another (Shape::wornFilter).
//
// The count of cells, the columns, the steps, the worn count, the cell background and type and
// the filter of carried items are the window's; the forge and the refining windows share it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace StructDefines {
class stItem;
}
namespace component {
class K3Panel;
class K3TouchSheet;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::forging {

class EquipList {
public:
    // Which carried items are listed (equipment only before the filter is asked).
    using Filter = std::function<bool(const StructDefines::stItem&)>;
    struct Shape {
        int cells = 60;
        int columns = 4;
        int stepX = 101;
        int stepY = 97;
        int top = 14;
        int wornCells = 28;
        // The worn slot never listed (wings).
        int skippedSlot = 15;
        std::string background;
        int cellType = 0;
        // With a worn filter the worn view lists the worn items it passes (never the skipped
        // slot) from cell 0 on, as the bag view does, and both views redraw by the listed ids.
        Filter wornFilter;
    };

    explicit EquipList(Shape shape, Filter filter = {}) : shape_(std::move(shape)), filter_(std::move(filter)) {}

    // Builds the cells into the sheet.
    void build(const std::shared_ptr<component::K3TouchSheet>& sheet);
    // The views; each starts from emptied cells.
    void showWorn();
    void showBag();
    // Empties every item cell.
    void Clearitem();
    // Highlights the item (by id) and clears the others' frames.
    void setItemboxSelect(StructDefines::stItem& item);
    // Forgets the highlight and clears every frame.
    void clearItembox();
    // Shows the frame on the cells of the highlighted item.
    void showSelectedItem();
    // A changed worn or carried item redraws its own cell, only while its view shows.
    void RefeqItem_single(const std::shared_ptr<StructDefines::stItem>& item);
    void RefbagItem_single(const std::shared_ptr<StructDefines::stItem>& item);
    // Disposes the cells held aside (the sheet disposes those it holds).
    void dispose();

    // The list cells in the sheet and the item cells of one of them.
    int count() const;
    std::shared_ptr<component::K3Panel> cell(int i) const;
    std::vector<std::shared_ptr<item::itembox>> boxes(int i) const;

    // 0 worn view, 1 bag view.
    int bagtmptype = 0;
    std::vector<std::shared_ptr<component::K3Panel>> m_removeItems;
    std::vector<std::string> tmp_bagEqLocals;
    std::string m_cCurSelectedItemID2;

private:
    template <class F>
    void eachBox(F&& f) const;
    void redraw(int index, const std::shared_ptr<StructDefines::stItem>& item);

    Shape shape_;
    Filter filter_;
    std::shared_ptr<component::K3TouchSheet> sheet_;
};

}  // namespace ui::forging
