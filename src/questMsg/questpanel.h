// questMsg::questpanel: the quest tracker of the main game screen, a copy of the screen's
// panel 77. One row per kind of quest (main, branch, guild, ring, travel, weekly, mining) and per
// level-triggered guide row, in a fixed order by kind; a row shows a title and a rich-text body
// whose "event:" links are the commands a touch on the row runs (walking there, or the teleport
// form). The tracker keeps the quests the client knows and the go-next link of every kind.
//
// Rows are records (taskVO) kept in taskShowLst; the list box (386) shows them through pooled
// row widgets (taskCell, copies of panel 74). Nothing redraws by itself: the list operations
// (pushvo, updatevo, removevo) are followed by showTaskLst().
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Panel.h"
#include "questMsg/StructDef/stQuestInfo.h"
#include "rt/DynamicObject.h"
#include "rt/Event.h"
#include "starling/geom/Point.h"
#include "starling/utils/HashMap.h"

namespace component {
class K3Animation;
class K3Label;
class K3ListBox;
}  // namespace component

namespace questMsg {

// One row of the tracker: its kind, the row object given last and the title and body shown.
class taskVO {
public:
    int _type = -1;
    const std::shared_ptr<rt::DynamicObject>& data() const { return _data; }
    // Keeps v; its "tital" and "body", when present and not empty, replace the title and body
    // (an absent or empty one keeps the previous text).
    void setData(const std::shared_ptr<rt::DynamicObject>& v);
    std::string _title;
    std::string _dis;

private:
    std::shared_ptr<rt::DynamicObject> _data;
};

// One row widget: title (75), body (76) and the finish animation (257) of the row template.
class taskCell : public component::K3Panel {
public:
    explicit taskCell(const std::shared_ptr<component::K3Component>& tpl = nullptr);
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<taskCell>(); }

    int _type = -1;
    std::shared_ptr<component::K3Label> tit;
    std::shared_ptr<component::K3Label> bod;
    std::shared_ptr<taskVO> tvo;
    std::shared_ptr<component::K3Animation> k3a;
    // Called with the row and the touch's stage y when the row is tapped.
    std::function<void(const std::shared_ptr<taskVO>&, int)> handle;

    void setinfo(const std::shared_ptr<taskVO>& vo);
    void playFinishMv();
    void ontouch(rt::Event& event);
    // The cell while it is in a list, else none.
    taskCell* getlocal() { return parent() ? this : nullptr; }
    void dispose() override;
};

class questpanel : public component::K3Panel {
public:
    static constexpr int CHOOSE_HEIGHT = 56;
    static constexpr int CELL_HEIGHT = 100;
    static constexpr int kTouchSlop = 15;
    static constexpr int kViewHeight = 246;

    // A copy of the template (the main screen's panel 77); without one the tracker has no
    // display parts and keeps its rows only.
    explicit questpanel(const std::shared_ptr<component::K3Component>& tpl = nullptr);
    ~questpanel() override;

    // Where the tracker's commands go: the script bridge (fly: its teleport form) unless a
    // recorder is set, which then receives them in place of the bridge.
    static inline std::function<void(const std::string& command, bool fly)> commandRecorder;

    // ---- state ----
    std::shared_ptr<starling::utils::HashMap> m_cQuestHash = std::make_shared<starling::utils::HashMap>();
    std::string strGotoNext, strGotoNext2, strGotoNext3, strGotoNext4, strGotoNext5, strGotoNext6,
        strGotoNext7, strGotoNext8, strGotoNext_final;
    int MainquestID = 0;
    int MainquestStatus = 0;
    bool huanTadkshow = false;
    bool wakuangTadkshow = false;
    int huantaskpanelType = 0;
    std::vector<std::shared_ptr<taskVO>> taskShowLst;
    std::vector<int> taskShowNameLst;
    std::shared_ptr<component::K3Panel> selectMcpanel;
    std::shared_ptr<component::K3Panel> huan_taskfinishiArrow;
    // The ring row's widget, set by showTaskLst.
    std::function<taskCell*()> huan_taskArrowLocal;
    bool needDefaultSelect = true;
    std::shared_ptr<component::K3Panel> m_cChooseList;
    starling::geom::Point m_startMovePoint{0, 0};
    bool indesvalue = false;
    bool addtype = true;
    int moveframe = 0;
    std::vector<std::shared_ptr<taskCell>> taskCellPool;
    bool m_bMainIsFirst = true, m_bHuanIsFirst = true, m_bBranchIsFirst = true, m_bGuildIsFirst = true,
         m_bWeekIsFirst = true, m_bWakuangIsFirst = true, m_bYouliIsFirst = true;
    std::vector<std::string> taskBreakLst;
    int isCurTask = 0;
    // A level-triggered row's template.
    struct LevelRow {
        int lvl = 0;
        std::string tital, body, DATA, index, kuangtype;
    };
    std::vector<LevelRow> tiggerLVLst;

    // The row list and the choice list's box.
    std::shared_ptr<component::K3ListBox> list() const { return m_list; }

    // ---- quests ----
    void addQuest(const std::shared_ptr<StructDef::stQuestInfo>& info, int ntype = 0, bool showAccept = false,
                  int nfromwhere = 0);
    void changeQuest(int id, int status, const std::string& target, const std::string& dis);
    void setValue(int id, int status);
    std::shared_ptr<starling::utils::HashMap> getNowQuest() const { return m_cQuestHash; }
    // Whether the tracker leaves the quest's link unwalked: its id is on the "taskbreak" list and
    // the list does not also name it with this state ("id^state").
    bool isSpecialGuildTask(int questId, int state = -99) const;

    // ---- row list ----
    void pushvo(int kind, const std::shared_ptr<rt::DynamicObject>& row);
    void updatevo(int kind, const std::shared_ptr<rt::DynamicObject>& row);
    void removevo(int kind);
    std::shared_ptr<taskVO> getvo(int kind) const;
    int indextask2(int kind) const;
    // -1 when a sorts first, 1 when b does (equal priorities keep their order).
    int taskpanelsortFun(const taskVO& a, const taskVO& b) const;
    void showTaskLst();
    void setSelect(int kind);
    void scrollto(int kind);
    void playFinishMv(int kind);
    void cleanTaskpanelLst();
    void onentframe();
    void ontouchStartLocal(rt::Event& event);
    void clickdistribut(const std::shared_ptr<taskVO>& vo, int y = -999);
    void dispose() override;

    // ---- links and row actions ----
    static std::string findnpcLink(int npc, int x, int y);
    static std::string getnpcids(const std::string& text);
    static std::string changehtml(const std::string& text) { return text; }
    // A command the tracker hands on by itself: no "NA", and one of the known words.
    static bool runnable(const std::string& command);
    void analyticText(const std::string& text);
    void flyTicTest(const std::string& text);
    void useRunticText();
    void useflyticText();
    void stopAutoRoad();
    // What a touch on a quest row of that kind does; false, doing nothing, for a kind that is not
    // a quest's. __onTouch … __onTouch7 are it for the main, ring, mining, branch, guild, travel
    // and weekly rows.
    bool rowAction(int kind, const std::shared_ptr<taskVO>& vo);
    void __onTouch(const std::shared_ptr<taskVO>& vo);
    void __onTouch2(const std::shared_ptr<taskVO>& vo);
    void __onTouch3(const std::shared_ptr<taskVO>& vo);
    void __onTouch4(const std::shared_ptr<taskVO>& vo);
    void __onTouch5(const std::shared_ptr<taskVO>& vo);
    void __onTouch6(const std::shared_ptr<taskVO>& vo);
    void __onTouch7(const std::shared_ptr<taskVO>& vo);
    void openChoose(const std::string& text);
    void showChooseList(const std::string& text);
    void onChooseBtn(rt::Event& event);
    void __onTouchquxiao(rt::Event& event);

    // ---- client-made rows ----
    void addHuanTriggerTask(const std::string& text);
    void cleanHuanPanel();
    void addwakuangTask(const std::string& text);
    void cleanwakuangTask();
    void addyouliTask(const std::string& text);
    void addWeekTask(const std::string& text);
    void showhuantaskname();
    void showwakuangtaskname();
    void createTigger();
    // The level-row templates of a text: rows split at "+", fields at "`" (level, title, body,
    // action, index, row kind).
    static std::vector<LevelRow> levelRows(const std::string& text);
    static std::shared_ptr<rt::DynamicObject> copylvldata(const LevelRow& tpl);
    void lvlChange(int level);
    void ontouchtiggerLV(const std::shared_ptr<taskVO>& row);

private:
    void runCommand(const std::string& command, bool fly);
    void addSpecialRow(int kind, const std::string& text);
    void retitle(int kind, int state, int doing, int fresh, int completed);
    void stopHunting();
    void resetTouch() { m_startMovePoint = starling::geom::Point(0, 0); }
    taskCell* cellOf(int kind, int* index = nullptr) const;

    std::shared_ptr<component::K3ListBox> m_list;
    std::map<int, int> sortData;
};

}  // namespace questMsg
