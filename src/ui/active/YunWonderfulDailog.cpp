#include "ui/active/YunWonderfulDailog.h"

namespace ui::active {

const YunWonderfulDailog::Table& YunWonderfulDailog::table() {
    static const Table t = [] {
        Table t;
        t.listFn = "Wonderful_viewControl";
        t.timeFn = "Wonderful_shengyushijian";
        t.redFn = "Wonderful_shifoulingqu";
        t.tabImage = BTN_IMAGE;
        t.row = &mydb_gamecfg::mydb_yunWonderful_get;
        t.rows = &mydb_gamecfg::mydb_yunWonderful_map;
        // activity ids -> the answer number of their page (openers join with the pages)
        const std::pair<std::vector<int>, int> pages[] = {
            {{1}, 1},  {{2, 3, 5, 19}, 2}, {{4, 6, 8, 10, 22}, 3}, {{7}, 7},   {{9}, 9},   {{11}, 11},
            {{12}, 12}, {{15}, 15},        {{17}, 17},             {{18}, 19}, {{20}, 20}, {{21}, 21}};
        for (const auto& [ids, answer] : pages)
            for (int id : ids) t.pages[id] = Page{answer, nullptr};
        return t;
    }();
    return t;
}

}  // namespace ui::active
