// The frame shared by the event windows: activity tabs (list box 5, template 7), the selected
// activity's page panel, the time-left count-down (panel 21, label 23), the red dots, the
// activity picture (panel 11) and the description box (panel 60). The server decides
// everything: the window asks with script calls on its reply route and draws the answers that
// reach OnScriptMsg as "<answer number>+<fields>".
//
// A window is a YunActFrame<Window, Tab, Pictures> whose static table() gives its server
// functions, its tab image, its activity table, which page each activity opens (and which answer
// number that page owns), the page answers' handlers and what is cleared when an activity stops.
// A window with other layout ids declares its own (kTabList, kTabTemplate, kOpPanel, kTimePanel,
// kTimeCaption, kTimeLabel; -1 for a part it has not) and its own formatTime for the count-down.
// Tab is the tab row class: YunActTabCell (dressed with the table's tab image) or a
// YunActRowCell of the window's own.
//
// Answers: the number is the leading integer of the first field; one without digits is dropped
// (nothing applied). 0 is the tab list, the table's timeAnswer (98 unless told) the selected
// activity's seconds left and 99 the red dots; others go to their page handler or, without one,
// to the table's otherAnswers. Tabs made from one list are capped at kMaxRows, the rest dropped
// with a log line. Award fields that a page stores under the selected activity (setActData) are
// kept only while that activity's page owns the answer's number. s_actDatas outlives windows and
// is emptied when the session goes back to server or role selection (clearEventCaches).
//
// The count-down: a missing, garbled or negative time hides the time panel and asks nothing; a
// window without a time panel takes such a time as over. A time that is over ends a running
// count-down as its running out does (the list is asked again); with none running it asks
// nothing, or the list's answer would ask the time again, round after round.
//
// Every callback binds the window weakly: the count-down's tick goes on dispose. Pictures:
//  - Atlas: the tab's picture ("op") from its image package, booked per activity with
//    SharedPictures, also when another activity or window loaded it already: a package leaves
//    memory when its last booking goes (its activity stops or the window goes, here and in every
//    other window showing it). One that finishes after dispose is released at once unless booked
//    elsewhere; one that finishes after its tab lost the selection is only recorded.
//  - Jpg: the tab's picture ("op") as a picture of PICTURE_PATH, with PictureLoad (the same
//    bookings), asked after the page's calls; a tab without a picture name shows none.
//  - None: no tab picture; the pages load theirs with loadJpgOp.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "component/SingletonDialog.h"
#include "mydb_gamecfg.h"
#include "starling/utils/Countdown.h"
#include "starling/utils/PictureLoad.h"
#include "ui/active/YunActTabCell.h"

namespace starling::core {
class StageTimerData;
}
namespace starling::display {
class Image;
}
namespace component {
class K3ListBox;
}
namespace ui::item {
class itembox;
}

namespace ui::active {

// Empties the event windows' caches that outlive the windows (another server's or role's data).
void clearEventCaches();

// How a window shows its tabs' pictures (see above).
enum class TabPicture { Atlas, Jpg, None };

template <class T, class Tab = YunActTabCell, TabPicture Pictures = TabPicture::Atlas>
class YunActFrame : public component::SingletonDialog<T> {
    using Base = component::SingletonDialog<T>;
    static constexpr bool kAtlas = Pictures == TabPicture::Atlas;

public:
    using Parts = std::vector<std::string>;
    using Handler = void (T::*)(const Parts&);
    using Action = void (T::*)();
    using KeyAction = void (T::*)(const std::string& id);
    // An activity's page: the answer number its data comes back on and its opener (which
    // sends the page's first call). No opener yet: the tab shows only the frame.
    struct Page {
        int answer = -1;
        Action open = nullptr;
    };
    struct Table {
        std::string listFn;    // the event list (answer 0)
        std::string timeFn;    // the selected activity's time left (answer 98; none: not asked)
        std::string redFn;     // the claimable rewards (answer 99; on close without route)
        std::string tabImage;  // the tab button's background (YunActTabCell)
        rt::Value (*row)(std::string_view id) = nullptr;
        const mydb_gamecfg::Map* rows = nullptr;  // every activity the client knows
        std::map<int, Page> pages;                // activity id -> page
        std::map<int, Handler> answers;           // page answer number -> handler
        std::map<int, Action> clears;             // activity id -> what goes when it stops
        Action openOther = nullptr;               // the opener of activities without a page entry
        Handler otherAnswers = nullptr;           // answers without a handler of their own
        KeyAction clearOther = nullptr;           // what goes when an activity without a clear stops
        int timeAnswer = 98;                      // the answer number of the time left
        bool disposeTabsOneByOne = false;         // clearCells takes each tab off and disposes it first
        bool spaceCloses = true;                  // the space key closes the window
        bool describes = true;                    // the description box and the frame's glowing labels

        // The activities' page: its answer number and opener.
        void put(std::initializer_list<int> ids, int answer, Action open) {
            for (int id : ids) pages[id] = Page{answer, open};
        }
    };

    // Layout ids.
    static constexpr int kTabList = 5, kTabTemplate = 7, kOpPanel = 11, kTimePanel = 21, kTimeCaption = 22,
                         kTimeLabel = 23, kDesPanel = 60, kDesTitle = 63, kDesText = 64;
    static constexpr double kRowHeight = 78;
    static constexpr size_t kMaxRows = 256;
    static constexpr const char* OP_FORMAT = "assets/icon/yunActOp/%s.vmpk";
    static constexpr const char* PICTURE_PATH = "assets/icon/picture/";
    static inline const YunActTabCell::ComTbl TAB_TBL{8, 9};
    // activity id -> the award fields of the activity's latest page answer.
    static inline std::map<std::string, Parts> s_actDatas;

    explicit YunActFrame(std::string layout);

    // The reply route: "<class name>`".
    static std::string route();

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;

    // ---- tabs ----
    void initCells(const Parts& parts);
    void onCell(const std::shared_ptr<Tab>& cell);
    void initCurCell();
    void refreshCurAct() { initCurCell(); }
    void resetCurCell();
    void clearCells();
    void removeUnusedActs();
    void removeUnusedActByKey(const std::string& key);

    // ---- red dots ----
    void showRedTip(const Parts& parts);
    void hideRedTip();

    // ---- count-down ----
    void showCountDown(const Parts& parts);
    void onEnterFrame(const std::shared_ptr<starling::core::StageTimerData>& data);
    // h, m and s with the unit words; leading zero units left out ("" for 0).
    std::string formatTime(double seconds) const;
    void timeOver();
    void removeCountDown();
    bool countingDown() const;

    // ---- activity picture ----
    // The package calls act on a frame whose tabs show atlas pictures, the picture calls on the
    // others; each does nothing on the other kind.
    void loadOp(const std::string& op, const std::string& id);
    void removeOpByKey(const std::string& key);
    void removeAllOps();
    // The tab's picture into the activity picture while its tab is selected.
    void loadJpgOp(const std::string& name, const std::string& key);
    // A picture of the folder into the image, booked under the key.
    void loadJpgOp(const std::shared_ptr<starling::display::Image>& image, const std::string& name,
                   const std::string& key, const std::string& path = PICTURE_PATH);
    void removeJpgOpsByKey(const std::string& key);
    void removeAllJpgOps();

    // ---- page helpers ----
    // Whether the answer is the selected activity's page's (a log line when not).
    bool isCurPageAnswer(const Parts& parts) const;
    // Whether the answer is the selected activity's page's (nothing is stored otherwise).
    bool setActData(const Parts& parts);
    void setActDataByKey(const std::string& key, const Parts& parts, size_t begin);
    void showDes(const std::string& title, const std::string& text);
    // The index of the first field holding both "-" and "=" (an award list of two or more
    // items); the number of fields when none does.
    static size_t getAwardBegin(const Parts& parts);
    // A display-only item cell of an award entry "id=count=binding" (missing or garbled parts
    // read as 0).
    static std::shared_ptr<item::itembox> awardCell(const std::string& entry);
    static std::string getRealName(const std::string& name);
    static void scrollToListBoxEnd(const std::shared_ptr<component::K3ListBox>& list);

    // The recharge jump: closes the window and opens the recharge window; on a failure the alert
    // box says so and the cover goes.
    void onCharge(rt::Event& e);

    // ---- closing ----
    void onClose() override;
    void dispose() override;

    // A row field as text ("" when missing).
    static std::string rowText(const rt::Value& row, const char* key);

    std::map<std::string, std::shared_ptr<Tab>> m_cells;
    std::shared_ptr<Tab> m_cCurCell;
    std::shared_ptr<starling::display::Image> m_cActiveOp;
    // activity id -> the picture package this window shows for it (loaded or found loaded); with
    // pictures: the pictures that arrived for it.
    std::conditional_t<kAtlas, std::map<std::string, std::string>, starling::utils::PictureLoad::Shown<std::string>>
        m_loadedOps;
    double m_residueTime = 0;
    starling::utils::Countdown m_countDown;
    std::string m_sHour, m_sMinute, m_sSecond;

protected:
    // The window's own page state, cleared on dispose after the frame's.
    virtual void clearPages() {}
    // Before another tab is selected.
    virtual void leavePage() {}
    void send(const std::string& fn, const std::string& args) const;
    void show(int id, bool visible) const;

private:
    // The atlas the picture shows ("" for none).
    std::string m_shownOp;
};

}  // namespace ui::active
