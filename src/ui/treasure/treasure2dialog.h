// The treasure points exchange, built from the layout "treasure2dialog": the items the lottery's
// points buy, in five equipment-type lists behind the tab buttons 31 to 35 (list 8), each row
// with the item, its cost (points, for some rows also one item of another kind) and an exchange
// button shown only where the player can pay; the player's points (label 21), a help text (22)
// and the whole server's recent exchanges (list 43). Button 23 goes back to the lottery.
//
// The catalogue, the points and the records live in treasureData: the catalogue is built from the
// first command 3 of the session and sorted into the lists "tlst1" to "tlst5" by the player's job
// and sex; later command 3s only update the points and redraw. Every request is a server script
// call on this window's reply route ("treasure2dialog`n").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Value.h"

namespace ui::treasure {

class treasure2dialog : public component::SingletonDialog<treasure2dialog> {
public:
    // Layout ids.
    static constexpr int kCatalogue = 8;
    static constexpr int kPointsLabel = 21;
    static constexpr int kHelpLabel = 22;
    static constexpr int kBackBtn = 23;
    static constexpr int kCatalogueRow = 25;
    static constexpr int kFirstTypeBtn = 31;
    static constexpr int kRecords = 43;
    static constexpr int kRecordRow = 44;

    treasure2dialog();

    // Opens the window when the function key "4" is open to the player (the main screen tells
    // the player otherwise, with "exchange" 0, or "system" 91 when that is empty): runs
    // "opendialog`ui_treasure2" through the server script bridge and answers true; else false.
    static bool checkOpen();

    bool hasCloseBtn() const override { return true; }
    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    void onClose() override;

    // The entries of equipment type t (1 to 5) on the list; another type only empties it.
    void showtreasureItemLst(int t);
    // The whole server's exchanges, newest first.
    void showtreasureInfo();
    // Builds the catalogue from a command 3's fields (from index 2 on) for the player's job and
    // sex: five lists "tlst1" to "tlst5" of entries {index, idid, needid, jf}, sorted by index.
    static rt::Value buildCatalogue(const std::vector<std::string>& fields, int job, int sex);

    // The equipment type shown (1 to 5).
    int cur_showlst = 1;

    void onTypeBtn(rt::Event& e);
    void onBack(rt::Event& e);
};

}  // namespace ui::treasure
