// The equipment synthesis window, from the layout "ui_equipSyndialog" (registered as
// "equipSynDialog", the name its reply route uses).
//
// Three tabs (buttons 5, 6, 41: top-level types 1, 2, 3) over the recipes of the synthesis table
// (mydb_eqsyn_get_fftype, the rows of products for every job or the main player's). A tab's
// recipe groups (by ftype, in numeric order) fill list 7 with equipsyn1cell rows (template 21,
// rows of 78); the chosen group's products fill the grid panel 9 with equipsyn2cell cells
// (template 23, three a row from (59, 66), 236 across and 184 down; the grid's first child, its
// background, stays). A product opens the detail view (panel 10): its icon in panel 17, its name
// in label 18, its needs as equipsyn3cell cells (template 24) around it in panel 16 at
// geticonlocal's places, and for recipes that take picked equipment the material grid (panel 32,
// touch sheet 34, automatic pick button 39). Cells taken off the grid and the need panel wait in
// pools for reuse and go with the window.
//
// Needs, by the row's needtype:
//   "level_fixed"  needcount pieces of equipment of tier needs (wear level cut to tens), never
//                  strengthened nor souled: picked automatically (firsttest ids first, a stack
//                  counting each unit) or, with needbag "1", by the player from the grid.
//   "id_fixed"     one cell per entry of needs ("#"), each needing 1 or showneeditem's count.
//   "id_rmb_fixed" "<item id>=<amount>": one such item and that much premium currency.
// Every evaluation starts from a clean slate: nothing lacking, no picked cells kept from an
// earlier recipe.
//
// Synthesise (button 20): "zhuangbeihecheng_sys" with "equipSynDialog`1,<sid>,<ftype>,<ids>",
// the ids the collected unique ids or the picks joined by "+"; a lacking need first shows
// "system" 94. The ids are spent by the request: a second tap sends nothing until the needs are
// shown again. Reply 1 ("1,…") plays animation 38 (and "sound_sys_synthesis" when effect sounds
// are on) and evaluates the needs of the changed bag.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "component/SingletonDialog.h"
#include "mydb_gamecfg.h"
#include "rt/Event.h"
#include "starling/geom/Point.h"

namespace StructDefines {
class stItem;
}
namespace component {
class K3Button;
class K3Component;
class K3Panel;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::equipSyn {

class equipsyn2cell;
class equipsyn3cell;

class equipSynDialog : public component::SingletonDialog<equipSynDialog> {
public:
    static constexpr int LEFT_MARGIN = 59;
    static constexpr int TOP_MARGIN = 66;
    static constexpr int GAP_HORIZONTAL = 48;
    static constexpr int GAP_VERTICAL = -4;
    static constexpr int CELL_WIDTH = 188;
    static constexpr int CELL_HEIGH = 188;

    // Controls of the layout.
    static constexpr int kTab1 = 5, kTab2 = 6, kTab3 = 41, kGroupList = 7, kGroupRow = 21, kGroupRowHeight = 78,
                         kGrid = 9, kProductCell = 23, kDescription = 8, kGroupName = 37, kDetail = 10,
                         kNeeds = 16, kNeedCell = 24, kProductIcon = 17, kProductName = 18, kMaterial = 32,
                         kMaterialSheet = 34, kAutoBtn = 39, kSynBtn = 20, kBackBtn = 47, kBackPanel = 33,
                         kEffect = 38;
    // Places of the material grid.
    static constexpr int kGridStep = 90, kGridColumns = 3, kGridPlaces = 21;
    static constexpr int kOpenDelayMs = 100;
    // Need cells shown at most (a table's count or list beyond it is still counted in full).
    static constexpr int kMaxNeedCells = 16;
    static constexpr const char* kFunction = "zhuangbeihecheng_sys";
    static constexpr const char* kSound = "sound_sys_synthesis";
    static constexpr const char* kPlaceImage = "eqsyn_tex_h";

    equipSynDialog();

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void onClose() override;
    void dispose() override;

    // After 100 ms, tab 41 (type 3).
    void setselect();
    void initTabBtn(const std::vector<int>& ids, int x = 6, int y = 0);
    void initNativeLabels(const std::vector<int>& ids);

    void ontabbtn(rt::Event& e);
    // The groups of the top-level type in list 7, the first chosen.
    void showleftlst(int inv);
    // The group's products in the grid (nothing when the grid already shows the group).
    void showequiplst(const mydb_gamecfg::Rows& lst, const std::string& des, const std::string& _ftype,
                      const std::string& names = "");
    void showselectonceEQ(const mydb_gamecfg::Row& obj);
    void onbackMain(rt::Event* e);
    void onSYNSure(rt::Event& e);

    // ---- needs and material picking ----
    void showneedequiplst(const mydb_gamecfg::Row& obj);
    static starling::geom::Point geticonlocal(int total, int cur);
    void showbageqbylvl(int param0);
    void onselectbagitem(rt::Event& e);
    void autoselect(rt::Event& e);
    void onCancelselectBag(item::itembox& itb);
    std::string getbagstring() const;
    // Whether the item is equipment of tier T never strengthened nor souled.
    static bool qualifies(const StructDefines::stItem& item, int tier);

    // ---- fields ----
    bool nonees = true;
    std::shared_ptr<component::K3Button> m_cCurTabBtn;
    struct TabCache {
        std::vector<int> indexsort;
        std::unordered_map<std::string, mydb_gamecfg::Rows> lss;
        size_t length = 0;
    };
    std::unordered_map<int, TabCache> leftListCache;
    // The group the grid shows; none before the first.
    std::optional<std::string> s_ftype;
    std::vector<std::shared_ptr<equipsyn2cell>> equipsyn2cells;
    std::string needonlyids;
    std::string wantitmid;
    std::vector<std::shared_ptr<equipsyn3cell>> bagselecshow;
    mydb_gamecfg::Row cur_obj;
    std::vector<std::shared_ptr<equipsyn3cell>> equipsyn3cells;
    std::shared_ptr<component::K3Component> movp;

private:
    void clickTab3();
    void onBack(rt::Event& e);
    std::shared_ptr<equipsyn3cell> needCell(int total, int k);
    void levelFixed(const mydb_gamecfg::Row& obj);
    void idFixed(const mydb_gamecfg::Row& obj);
    void idRmbFixed(const mydb_gamecfg::Row& obj);
    void pick(const std::shared_ptr<item::itembox>& box, const std::shared_ptr<equipsyn3cell>& cell);
};

}  // namespace ui::equipSyn
