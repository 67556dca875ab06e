// Another player's equipment window, from the layout "otherEqinfoDialog": one display-only item
// cell per worn slot (a tap shows the item's details without actions), the player's name and guild
// name as plain text, and the figure of three pictures (wing, body, weapon). A second page of six
// more slots is reached by the page button when the HUD has that function open ("41"). Any window
// that offers to view a player asks with setotherid; the item message handler hands the answer to
// reciveInfo, which fills and shows the window. Each answer replaces the cells of the last one.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "ui/InsightFigure.h"
#include "ui/bagsystem/MsgDef/GetOtherPlayerInfoDecoder.h"

namespace component {
class K3Panel;
}
namespace ui::item {
class itembox;
}

namespace ui {

class otherEqinfoDialog : public component::SingletonDialog<otherEqinfoDialog> {
public:
    static constexpr int SHOW_WIDTH = InsightFigure::SHOW_WIDTH;
    static constexpr int SHOW_HEIGHT = InsightFigure::SHOW_HEIGHT;
    static constexpr double SHOW_SCALE = InsightFigure::SHOW_SCALE;
    // Layout ids: the two pages, the figure's holder, the labels and the page button.
    static constexpr int kEquipPage = 2;
    static constexpr int kSecondPage = 32;
    static constexpr int kFigurePanel = 31;
    static constexpr int kNameLabel = 17;
    static constexpr int kGuildLabel = 30;
    static constexpr int kPageBtn = 39;

    otherEqinfoDialog();

    void LoadokInit() override;
    void onClose() override;
    void dispose() override;

    // Asks the server for the equipment of the player with the name (0x0312).
    void setotherid(const std::string& name);
    // Shows an answer (code 0, kind 0): the cover and the window, the names, a cell per slot
    // with an item and the figure. The window keeps the message.
    void reciveInfo(const std::shared_ptr<bagsystem::MsgDef::GetOtherPlayerInfoDecoder>& message);
    // Places the figure's three images.
    void Tempscan() { m_figure.Tempscan(); }
    // Composes the figure; a body id 0 becomes 100 when the own character is a woman.
    void setEqHuman(int dress, int weapon, int wing);
    // Switches between the equipment page and the second page.
    void onDown(rt::Event& e);

    // The layout panel holding the cell of a slot index (0 … 25, none for the wing and for
    // any other index), and the value of the answer's "gems" list a slot's cell takes (-1: the
    // cell keeps its own).
    static int panelOfSlot(int slot);
    static int gemsOfSlot(int slot);

    std::shared_ptr<bagsystem::MsgDef::GetOtherPlayerInfoDecoder> m_info;
    std::vector<std::shared_ptr<StructDefines::stItem>> eqLst;
    std::vector<int> LianTilst;
    // eq_0 … eq_18: the slot panels of the layout.
    std::array<std::shared_ptr<component::K3Panel>, 19> eq_{};
    InsightFigure m_figure;
    // The cells of the last answer, in the order made.
    const std::vector<std::shared_ptr<item::itembox>>& cells() const { return cells_; }

private:
    void disposeCells();

    std::vector<std::shared_ptr<item::itembox>> cells_;
};

}  // namespace ui
