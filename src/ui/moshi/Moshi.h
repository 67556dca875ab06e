// The demon ornament window, built from the layout "ui_moshi": a tab control of two pages, the
// compose page (0) and the identify page (1).
//
// Compose page: the category list (list box 8, rows MoshiCell from template panel 5, one per
// name of text "moshi_str" 1 split at "+"; the first is chosen on the turn after the page is
// built), the recipe grid (panel 9: recipe cells MoshiCell2 from template panel 12, three a row
// from (59, 66), 236 apart across and 184 down, the recipes of the category's entries of
// "moshi_str" 2), and the recipe detail (panel 15: probability label 23, product icon panel 57,
// material row panel 58 with MoshiCell3 cells from template panel 17, compose button 21, result
// animation 64). Grid and detail alternate. Recipe cells taken off the grid wait in cellpool
// for the next category; the window disposes them when it goes.
//
// Compose: "MoShiZhuangBeiHeCheng" with "Moshi`1,<product>,<recipe>,<specific ids>" when every
// material is carried in the needed number (strengthened and soul-infused items left out),
// else the notice "材料不足". Reply 1 ("1+<result>") plays "moshi_CG" (result 1, ten frames) or
// "moshi_BA" (eight frames) once and shows the recipe again with fresh counts.
//
// Material cells of n materials: three at x = 76 + 218.5 × i; any other number spread evenly
// over panel 58, gap g = (width − 188 n) / (n + 1) (never below 0), x = g + i × (g + 188). The
// specific ids are the first carried unique id of each material from the third on, in
// material order, joined by "+".
//
// Help panels: button 25 toggles panel 75 (brought to the front first), button 51 toggles
// panel 52; any other tap on the window closes an open one.
//
// Identify page: touch sheet 50 holds a grid of 60 item cells (15 rows of 4, 101 across and 97
// down); tab button 66 lists the worn ornaments (the first 32 cells stay on the grid, the other
// 28 wait aside in m_removeItems; a piece at location 15 is left out), 67 the carried ones
// (equipment only; every cell back and visible). A tapped cell goes through the item detail
// panel to setItemBaseMsg, which puts the ornament into the slot (panel 54) and asks the server
// for its identify data, "MoShiZhuangBeiJianDing" with "Moshi`2,<unique id>,0"; picks within
// 1500 ms of the last are refused with "xilian_str" 4. Button 36 asks for the identification
// itself (",1"). Reply 2 ("2+<id>-<need>-<have>+<id>-<need>-<have>+<list 1>+<list 2>+<flag>")
// fills the material labels and the two property lists (labels 60 and 62), ranked by Sorting,
// names from "moshi_type", pairs of keys as "<low>-<high>", some values as percentages; flag 1
// plays animation 63.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "mydb_gamecfg.h"
#include "rt/Event.h"

namespace StructDefines {
class stItem;
}
namespace component {
class K3Label;
class K3Panel;
class K3TouchSheet;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::moshi {

class MoshiCell;
class MoshiCell2;
class MoshiCell3;

class Moshi : public component::SingletonDialog<Moshi> {
public:
    static constexpr int LEFT_MARGIN = 59;
    static constexpr int TOP_MARGIN = 66;
    static constexpr int GAP_HORIZONTAL = 48;
    static constexpr int GAP_VERTICAL = -4;
    static constexpr int CELL_WIDTH = 188;
    static constexpr int CELL_HEIGH = 188;
    static constexpr int ITEM_H_GAP = 18;
    static constexpr int ITEM_V_GAP = 14;
    static constexpr int HERO_COUNT = 32;

    // Controls of the layout.
    static constexpr int kTab = 1;
    static constexpr int kCategoryRow = 5;
    static constexpr int kCategoryList = 8;
    static constexpr int kGrid = 9;
    static constexpr int kCategoryLabel = 11;
    static constexpr int kRecipeCell = 12;
    static constexpr int kDetail = 15;
    static constexpr int kMaterialCell = 17;
    static constexpr int kComposeBtn = 21;
    static constexpr int kProbability = 23;
    static constexpr int kComposeHelpBtn = 25;
    static constexpr int kComposeHelpText = 27;
    static constexpr int kIdentifyHelpBtn = 51;
    static constexpr int kIdentifyHelp = 52;
    static constexpr int kProduct = 57;
    static constexpr int kMaterials = 58;
    static constexpr int kResult = 64;
    static constexpr int kComposeHelp = 75;

    Moshi();

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    // Closes through the main screen, which hides the modal cover.
    void onClose() override;
    // Then disposes the pooled recipe cells and empties the pool.
    void dispose() override;

    // ---- the frame ----
    // Each tab button of the ids places its caption at (x, y) and fits its size to it.
    void initTabBtn(const std::vector<int>& ids, int x, int y);
    void onTabComponentCreated(rt::Event& e);
    void onTab(rt::Event& e);
    // The labels get the name glow.
    void initNativeLabels(const std::vector<int>& ids);
    // Buttons 25 and 51: toggle their help panels.
    void onDown(rt::Event& e);
    // Taps on the window: close the compose page's help panel, the identify page's.
    void closePan(rt::Event& e);
    void closePan1(rt::Event& e);

    // ---- the compose page ----
    void initMoShi();
    // Shows the recipes of the category in the grid.
    void Change(const std::string& category);
    // Shows the recipe detail of the rows of one recipe (the first row counts); none or no row
    // only forgets the shown recipe.
    void Composite(std::optional<mydb_gamecfg::Rows> rows);
    void onSend(rt::Event& e);
    // A display-only icon of the item in panel 56.
    void CompositePan(int id);

    // ---- the identify page ----
    static constexpr int kItemSheet = 50;
    static constexpr int kSlotPanel = 54;
    static constexpr int kIdentifyBtn = 36;
    static constexpr int kIdentifyHelpText = 53;
    static constexpr int kPropList1 = 60;
    static constexpr int kPropList2 = 62;
    static constexpr int kIdentifyAnim = 63;
    static constexpr int kWornTab = 66;
    static constexpr int kCarriedTab = 67;
    // Labels of the first material: cost name, owned name, first count, second count.
    static constexpr int kMat1Cost = 37;
    static constexpr int kMat1Have = 40;
    static constexpr int kMat1Count1 = 45;
    static constexpr int kMat1Count2 = 47;
    static constexpr int kMat2Cost = 41;
    static constexpr int kMat2Have = 39;
    static constexpr int kMat2Count1 = 46;
    static constexpr int kMat2Count2 = 48;
    static constexpr int kGridRows = 15;
    static constexpr int kGridColumns = 4;
    static constexpr int kPickPauseMs = 1500;

    void initIdentify();
    // The 60 cells of the item grid.
    void initbag();
    // Each fills the grid's first cells and answers how many it filled.
    int RefHeroEquip();
    int RefBagEquip();
    // Empties the cells from the first on.
    void Clearitem(int first = 0);
    void showSelectedItem();
    void __onRefItem(rt::Event& e);
    // The page as it is each time it is selected: empty slot and texts, the worn list.
    void resetIdentify();
    void setItemBaseMsg(const std::shared_ptr<StructDefines::stItem>& item);
    void setItemboxSelect(const std::shared_ptr<StructDefines::stItem>& item);
    void onJianding(rt::Event& e);
    // A changed item of the bag or the worn equipment.
    void RefbagItem_single(const std::shared_ptr<StructDefines::stItem>& item);
    // The property list of "<key>=<value>" entries as rich text in label 60 (first) or 62.
    // Only the first kMaxPropertyLines entries are shown: more than any ornament has, and the
    // label stays on screen whatever the reply holds.
    void DisplayDate(const std::vector<std::string>& entries, bool first);
    static constexpr size_t kMaxPropertyLines = 40;
    // The text of the list alone.
    std::string propertyText(const std::vector<std::string>& entries) const;
    // 1 when b's key ranks before a's, else -1 (also for a key without a rank).
    int portpSortFun(int keyA, int keyB) const;
    std::optional<int> rankOf(int key) const;
    // The item cell of grid cell i (a child of the touch sheet), or null.
    std::shared_ptr<item::itembox> gridBox(int i) const;
    int gridCount() const;

    std::shared_ptr<component::K3TouchSheet> m_cTouchSheet;
    std::shared_ptr<item::itembox> m_cJianDing;
    std::shared_ptr<component::K3Panel> m_Pan;
    // Property key -> display rank.
    std::map<std::string, int> Sorting;
    std::vector<std::shared_ptr<component::K3Panel>> m_removeItems;
    // Unique ids of the grid's items in cell order; none before the first list.
    std::optional<std::vector<std::string>> tmp_bagEqLocals;

    // ---- fields ----
    int type_c = 0;
    int bagtmptype = 0;
    uint32_t m_uTextColor = 0xFFFFCC;
    uint32_t m_cGreen = 0x74E60E;
    int compositeID = 0;
    int material_ID = 0;
    // The game's `bool`: every material of the recipe shown is carried in the needed number.
    bool bool_ = true;
    bool Selected = false;
    std::shared_ptr<component::K3Label> m_lab;
    std::shared_ptr<component::K3Panel> m_pan;
    std::shared_ptr<component::K3Label> m_Prelab;
    std::shared_ptr<component::K3Panel> m_prepan;
    // The rows of the recipe shown; none before the first.
    std::optional<mydb_gamecfg::Rows> cur_obj;
    std::string data_ID;
    std::string clickID;
    std::vector<std::shared_ptr<MoshiCell2>> cellpool;
    std::string m_cCurSelectedItemID2;
    // The product's icon in panel 57.
    std::shared_ptr<item::itembox> m_productBox;

private:
    void onFirstChoice();
    void endPickPause() { Selected = false; }
    void sendIdentify(int option);
    void showMaterial(const std::string& piece, int costLabel, int haveLabel, int count1Label, int count2Label);
    void showResult(bool success);
    // The material cell's place in the row of n.
    double materialX(int n, int i) const;
};

}  // namespace ui::moshi
