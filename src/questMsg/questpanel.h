// questMsg::questpanel: the quest tracker of the main game screen. Only what the quest handler
// reaches through the main screen is here so far: the quests handed to it are kept as rows, one
// per quest id in the order first added, each with a copy of its record and the last change of
// its state; the rows' display joins with the quest dialogs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "questMsg/StructDef/stQuestInfo.h"
#include "rt/DynamicObject.h"
#include "rt/EventDispatcher.h"
#include "rt/Value.h"
#include "starling/display/Sprite.h"
#include "starling/utils/HashMap.h"

namespace questMsg {

class questpanel : public rt::EventDispatcher {
public:
    // The main quest's id and status, as the quest tracker shows them.
    int MainquestID = 0;
    int MainquestStatus = 0;
    // The main quest's next step as rich text, with "event:" links.
    std::string strGotoNext2;
    // The link text of the main quest's next leg ("" when none).
    std::string strGotoNext;
    // Runs a quest link text (the walk or travel to the quest's target); kept as the text run
    // last, and counted, until the links join with the quest dialogs.
    void analyticText(const std::string& text) {
        lastAnalyticText = text;
        ++analyticRuns;
    }
    std::string lastAnalyticText;
    int analyticRuns = 0;
    // Sets the player on the pending route strGotoNext (counted until the tracker's links join
    // with the quest dialogs).
    void useRunticText() { ++runticUses; }
    int runticUses = 0;
    struct Row {
        std::shared_ptr<StructDef::stQuestInfo> info;  // a copy of the record
        int ntype = 0;
        bool showAccept = false;
        int nfromwhere = 0;
        int queststatus = 0;
        std::string questdis;  // progress text
        std::string killmsg;   // kill target's id text
    };

    // The quest list after a level change: the level is kept until the list joins with the
    // quest dialogs.
    void lvlChange(int level) { m_nLevel = level; }
    int m_nLevel = 0;

    // The tracker's choice list.
    const std::shared_ptr<starling::display::Sprite> m_cChooseList =
        std::make_shared<starling::display::Sprite>();

    // Adds the quest's row, or updates it when the quest has one: the record is copied, ntype
    // (its state at login for the kinds that show it, else 0), showAccept (whether the accept
    // animation plays) and nfromwhere (where the quest came from) are kept.
    void addQuest(const std::shared_ptr<StructDef::stQuestInfo>& squest, int ntype = 0,
                  bool showAccept = false, int nfromwhere = 0);
    // A quest's new state, progress text and kill target. A quest without a row changes
    // nothing.
    void changeQuest(int questid, int queststatus, const std::string& questdis,
                     const std::string& killmsg);

    // The row of the quest, or none.
    const Row* row(int questid) const;
    const std::vector<Row>& rows() const { return m_rows; }

    // The entries the tracker shows, and their removal from the tracker.
    std::vector<rt::Value> taskShowLst;
    void cleanTaskpanelLst() { taskShowLst.clear(); }

    // Runs a tracker entry's link as if it were touched (from -999: on the player's behalf); the
    // entry is kept as the one distributed last until the links join with the quest dialogs.
    void clickdistribut(const std::shared_ptr<rt::DynamicObject>& task, int from) {
        lastDistributed = task;
        lastDistributedFrom = from;
    }
    std::shared_ptr<rt::DynamicObject> lastDistributed;
    int lastDistributedFrom = 0;
    // A touch on the tracker's main quest (none: on the player's behalf); counted until the
    // links join with the quest dialogs.
    void __onTouch(std::nullptr_t) { ++mainQuestTouches; }
    int mainQuestTouches = 0;

    // The quests by id (each row's record), as the main screen looks one up.
    std::shared_ptr<starling::utils::HashMap> getNowQuest() const;
    // The index of a quest type among the types the tracker shows, -1 when not shown.
    int indextask2(int type) const;
    std::vector<int> shownTypes{0};
    // The entries of the repeatable quests, as the main screen's counters drive them: each call
    // is kept as its name and text, oldest first, until the entries join with the tracker.
    void showhuantaskname() { heard("showhuantaskname"); }
    void addHuanTriggerTask(const std::string& text) { heard("addHuanTriggerTask", text); }
    void cleanHuanPanel() { heard("cleanHuanPanel"); }
    void addwakuangTask(const std::string& text) { heard("addwakuangTask", text); }
    void cleanwakuangTask() { heard("cleanwakuangTask"); }
    void showwakuangtaskname() { heard("showwakuangtaskname"); }
    void addyouliTask(const std::string& text) { heard("addyouliTask", text); }
    void addWeekTask(const std::string& text) { heard("addWeekTask", text); }
    std::vector<std::string> entryCalls;

private:
    void heard(const char* name, const std::string& text = "") {
        if (entryCalls.size() >= 256) entryCalls.erase(entryCalls.begin());
        entryCalls.push_back(text.empty() ? std::string(name) : std::string(name) + " " + text);
    }
    std::vector<Row> m_rows;
};

}  // namespace questMsg
