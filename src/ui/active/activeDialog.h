// The activity window, from the layout "activeDialog": tab 20 over the day's daily activities
// (sheet 27), the timed activities of the day (sheet 28, built when its page is first made) and
// the daily recycle (page 2), with the liveness area (36) under the first two and the recycle
// reward area (118) under the third. Rows are ActivityElement copies of template 45.
//
// The main screen's replies feed the statics, which keep their data whether or not the window
// exists and refresh an open window: the daily counts (22 all, 23 one), the timed activities
// listed today (32) and those open now (24), and the red-dot rules of the timed list and the
// recycle (the main screen's dot 6 follows them).
//
// Orders are stable: rows that compare equal keep table order. The daily list goes open, level
// too low, over; the timed list the same, then by the next start (today before tomorrow) for
// rows that are over and by the start of the period under way for the others; a row without a
// start, or whose period has not begun, follows those with one. The local time is read once per
// ordering.
//
// A layout missing a control the window needs, or having it of another kind, is an error naming
// the layout, the id and the kind.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Date.h"
#include "rt/Event.h"

namespace component {
class K3Label;
class K3ProgressBar;
}  // namespace component
namespace starling::display {
class Image;
}

namespace ui::active {

class ActivityElement;
class AwardBarCell;
class RecycleActElement;

class activeDialog : public component::SingletonDialog<activeDialog> {
public:
    static constexpr const char* kLayout = "activeDialog";
    static constexpr int kTab = 20, kDailyTabBtn = 21, kTimeTabBtn = 22, kRecycleTabBtn = 23, kDailySheet = 27,
                         kTimeSheet = 28, kRecycleSheet = 117, kRowTemplate = 45, kRecycleTemplate = 111,
                         kCellTemplate = 31, kLivenessArea = 36, kLivenessBar = 38, kLivenessLabel = 108,
                         kRecAwardArea = 118, kRecAwardBar = 120, kRecAwardLabel = 121, kTimeDot = 107,
                         kRecycleDot = 122;
    static constexpr int kFirstRecordId = 243;
    static constexpr int CELL_WIDTH = 82;
    static constexpr int CELL_Y = -92;
    static constexpr int ELEMENT_MARGIN = 4;
    static constexpr int ELEMENT_HGAP = 4;
    static constexpr int ELEMENT_VGAP = 4;
    static constexpr int RECYCLE_LEFT = 24;
    static constexpr int RECYCLE_TOP = 2;
    static constexpr int RECYCLE_HEIGHT = 134;
    static constexpr int RECYCLE_VERTICAL = 2;

    activeDialog();

    // ---- statics: the main screen's replies ----
    static void setDailyData(const std::vector<std::string>& res);
    static void updateDailyData(const std::vector<std::string>& res);
    static bool isDailyDown() { return m_bDailyIsDown; }
    static void setTimeOpenData(const std::vector<std::string>& res);
    static void setTimeStateData(const std::vector<std::string>& res);
    static bool isShowTimeRedTip();
    static bool isShowRecRedTip(const std::vector<std::string>& res);

    static inline std::vector<std::vector<std::string>> m_livenessData;
    static inline std::vector<std::vector<std::string>> m_recAwardData;
    // serId text -> count text.
    static inline std::map<std::string, std::string> m_sDailyData;
    static inline bool m_bDailyIsDown = false;
    static inline std::vector<std::string> m_sTimeStateData;
    static inline std::vector<std::string> m_sTimeOpenData;

    // ---- the window ----
    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void onClose() override;
    void dispose() override;
    void setRecEVE();
    void refreshReccycle();
    void showRecAwardRedTip(const std::vector<std::string>& res);
    void todayOver();

    void onActTab(rt::Event& e);
    void onTabCompnnentCreated(rt::Event& e);
    void initDaily();
    void showDailyElements();
    static int dailyCompare(const ActivityElement& a, const ActivityElement& b);
    void initTime();
    void showTimeElements();
    int timeCompare(const ActivityElement& a, const ActivityElement& b) const;
    void showTimeRedTip();
    static void showElemets(const std::vector<std::shared_ptr<ActivityElement>>& elements);
    void clearElements(std::vector<std::shared_ptr<ActivityElement>>& elements);
    void clearDaily();
    void clearTime();

    // ---- the reward bars (liveness under the daily and timed tabs, recycle rewards under the
    // recycle tab): one implementation for both families ----
    void showLiveness(const std::vector<std::string>& res);
    void setLivenessData(const std::vector<std::string>& res, int begin);
    void initLiveness(const std::vector<std::string>& res);
    void initLivenessCells();
    void setLivenessStates(const std::vector<std::string>& res, int awardBegin);
    void clearLivenessCells();
    void clearLiveness();
    void showRecAwards(const std::vector<std::string>& res);
    void setRecAwardsData(const std::vector<std::string>& res, int begin);
    void initRecAwards(const std::vector<std::string>& res);
    void initRecAwardCells();
    void setRecAwardStates(const std::vector<std::string>& res, int awardBegin);
    void clearRecAwardCells();
    void clearRecAwards();
    // The index of the first field holding both "-" and "=", the number of fields when none.
    static int getAwardBegin(const std::vector<std::string>& lst);

    // ---- the recycle page ----
    void initRecycle();
    void showRecElements();
    void clearRecycleElments();
    void clearRecycle();

    // The most cells one reply builds on a bar (the rest are dropped with a log line).
    static constexpr size_t kMaxCells = 64;

    int m_cCurTab = -1;
    std::shared_ptr<component::K3ProgressBar> m_cLivenessBar;
    std::shared_ptr<component::K3Label> m_cLivenessLabel;
    // Award id -> cell; looked up by any text view.
    using AwardCells = std::map<std::string, std::shared_ptr<AwardBarCell>, std::less<>>;
    AwardCells m_livenessCells;
    AwardCells m_recAwardCells;
    std::shared_ptr<component::K3ProgressBar> m_cRecAwardBar;
    std::shared_ptr<component::K3Label> m_cRecAwardLabel;
    std::vector<std::shared_ptr<ActivityElement>> m_dailyElements;
    std::map<std::string, std::weak_ptr<ActivityElement>> m_dailyElementsMap;
    std::vector<std::shared_ptr<ActivityElement>> m_timeElements;
    std::map<std::string, std::weak_ptr<ActivityElement>> m_timeElementsMap;
    std::optional<rt::Date> m_nCompareDate;
    std::vector<std::shared_ptr<RecycleActElement>> m_recycleItems;
    std::shared_ptr<starling::display::Image> m_cRecycleBgImage;

private:
    // One reward bar's family: its definitions, cells, bar, label, area and kind of cell.
    struct AwardFamily {
        std::vector<std::vector<std::string>>& data;
        AwardCells& cells;
        const std::shared_ptr<component::K3ProgressBar>& bar;
        const std::shared_ptr<component::K3Label>& label;
        int area;
        bool liveness;
    };
    AwardFamily liveness();
    AwardFamily recAwards();
    void showAwards(AwardFamily f, const std::vector<std::string>& res);
    void setAwardsData(AwardFamily f, const std::vector<std::string>& res, int begin);
    void initAwards(AwardFamily f, const std::vector<std::string>& res);
    void initAwardCells(AwardFamily f);
    void setAwardStates(AwardFamily f, const std::vector<std::string>& res, int awardBegin);
    void clearAwardCells(AwardFamily f);

    bool disposing_ = false;
    static void checkDailyDown();
};

}  // namespace ui::active
