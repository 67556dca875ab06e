// The daily dungeon window (layout "dailysure"): one daily dungeon's name (label 12), opening level
// (label 9) and description (label 5, rich text) from the list of text "copy" 1 ("#"-separated
// entries of id, name, level, description), over two large pictures (panels 2 and 3). Challenge
// (button 7) asks to enter the dungeon and records it as the main screen's current dungeon; sweep
// (button 6) asks for the sweep; close (button 13) hides the window. The window is only hidden,
// never closed, by its own steps.
//
// Nothing of the client fills it: server scripts reach setMsg and setsdButtonState by the name
// "Dailydecision" (registerScriptNames), and nothing else of the window through it.
#pragma once

#include <memory>

#include "component/SingletonDialog.h"

namespace rt {
class Event;
}

namespace component {
class K3Button;
class K3Label;
}  // namespace component

namespace ui::copy {

class Dailydecision : public component::SingletonDialog<Dailydecision> {
public:
    Dailydecision();

    void LoadokInit() override;
    // Fills the window for daily dungeon id (kind ntype, sent back with both calls) and shows it.
    void setMsg(int id, int ntype);
    // The sweep button answers taps unless type is 2.
    void setsdButtonState(int type);
    void onsdClick();
    void ontzClick();
    void onCloseClick();

    // Makes "Dailydecision" reachable by server scripts: getme() answering an object with setMsg
    // and setsdButtonState.
    static void registerScriptNames();

    int m_nID = 0;
    int m_nType = 0;
    std::shared_ptr<component::K3Button> m_csdBtn;
    std::shared_ptr<component::K3Button> m_ctzBtn;
    std::shared_ptr<component::K3Label> m_cName;
    std::shared_ptr<component::K3Label> m_cLeve;
    std::shared_ptr<component::K3Label> m_cDis;
    std::shared_ptr<component::K3Button> m_cClosebtn;

private:
    void loadPictures();
    void onPicturesProgress(double ratio);
    void onPicturesAdded(rt::Event& e);
    void onsdTap(rt::Event& e);
    void ontzTap(rt::Event& e);
    void onCloseTap(rt::Event& e);
};

}  // namespace ui::copy
