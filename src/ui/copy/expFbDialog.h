// The solo dungeons window (layout "fbexpdialog"): five tabs (buttons 78, 79, 80, 81, 91) for the
// first experience, level, rebirth, strengthening and second experience dungeon. Each tab asks the
// server for its dungeon's entries and awards; the reply shows the entries left (label 29), the
// entry items needed and held (label 38, item 64 in the bag), the run's length in minutes
// (label 37) from the static descriptions (text "copy" 5) and the award cells (panel 94, centred
// in its parent). Enter (button 32) asks to enter the chosen dungeon, records its type in the main
// screen and goes back to the main screen's view; the window itself closes only by its close
// button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace rt {
class Event;
}

namespace component {
class K3Button;
class K3Label;
}  // namespace component

namespace ui::copy {

class expFbDialog : public component::SingletonDialog<expFbDialog> {
public:
    static constexpr int ITEM_GAP = 25;
    // The tab buttons, in the order of the tabs 1 to 5.
    static constexpr int kTabButtons[5] = {78, 79, 80, 81, 91};

    expFbDialog();

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    // Shows one dungeon: the entries ("used/allowed"), the awards, and description entry index.
    void setshowInfo(const std::string& count, const std::string& items, const std::string& hasDropCanGet, int index = 0);
    void showAwards(const std::string& items);
    void onClose() override;

    // Chooses tab 1 to 5 and asks for its data.
    void chooseTab(int tab);
    void onEnterFB();
    // The entry items (base id 64) the bag holds.
    static int heldEntryItems();

    int uitype = 1;
    std::vector<std::string> fbinfo;
    std::shared_ptr<component::K3Label> countLab;
    std::shared_ptr<component::K3Button> enterBtn;

private:
    void showDungeon(const std::string& count, const std::string* items, int index);
    void onEnterTap(rt::Event& e);
    void _ontouch1(rt::Event& e);
    void _ontouch2(rt::Event& e);
    void _ontouch3(rt::Event& e);
    void _ontouch4(rt::Event& e);
    void _ontouch5(rt::Event& e);
};

}  // namespace ui::copy
