// The grow-stronger page of the main screen's quest tab: the ways to grow stronger that the
// player's level has opened, one cell a way (title and description), read once from the text
// table ("strongerguide" 1: rows "level`title`body`action" joined by "+"). A cell's action is
// "openui%<window key>" (the window shown, most with the dark cover) or "findNpc%<npc id>" (the
// travel to that NPC); an error on the way shows ("system", 213) and takes the cover away.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/K3Panel.h"

namespace rt {
class Event;
}

namespace questMsg {

class StrongerGuidePanel : public component::K3Panel {
public:
    struct Row {
        int lvl = 0;
        std::string tital;
        std::string body;
        std::string script;
    };

    // tmp: the page's template (its touch sheet 244 holds the cells); cellPanel: the cell's
    // template (labels 109 and 110).
    StrongerGuidePanel(const std::shared_ptr<component::K3Panel>& tmp, const std::shared_ptr<component::K3Panel>& cellPanel);

    void createDate();
    // Shows the rows of levels up to level; with none the shown cells stay.
    void lvlChange(int level);
    // Adds a row to the shown ones (kept in level order) and redraws.
    void addCell(const Row& row);
    void refshow();
    // Repeats the last NPC travel started from a cell.
    void useflyticText();

    std::shared_ptr<component::K3Panel> cellClass;
    std::vector<Row> _data;
    std::vector<Row> _curshowlst;
    std::string gotostr;

private:
    void oncell(rt::Event& e);
    void act(const std::string& action);
};

}  // namespace questMsg
