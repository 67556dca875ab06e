// The reward hall (layout "rewardHall"): up to six reward pages under one frame, a list of page
// buttons on the left and the selected page's panel on the right. The server names the open
// pages (command 11, keys of the reward hall table, listed by page kind) and which of them have
// something to claim (command 12, the red dots); every page asks for its own data when first
// built and shows the server's answers, the window commands that arrive on the route
// "YunRewardHallDialog`<n>".
//
// Pages are built once per window and only hidden when left; a page that leaves the list is
// cleared with its pictures. The sign-in page (kind 1) shows the server's month as six weeks of
// seven days with the signed days and today marked, the sign-in button, the number of days
// signed and five tabs of cumulative awards with one claim button. The online page (kind 2)
// shows today's online time running and four award cells counting down to claimable, a claim
// button and the weekly award. The login page (kind 3) shows seven day cells with their claim
// states, the picture and the awards of the selected day and one claim button. The welfare page
// (kind 4) shows two rewards, one of which may send the player to the recharge window first; the
// offline page (kind 5) the time offline and the experience waiting, from the main screen's
// reply 27; the gift-code page (kind 6) sends a typed code to be redeemed.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Date.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "starling/utils/Countdown.h"

namespace starling::display {
class Image;
}
namespace starling::core {
class StageTimerData;
}
namespace component {
class K3Button;
class K3Component;
class K3Panel;
class K3Edit;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::active {

class YunCalendarCell;
class YunRewardHallCell;
class YunRewardHallLoginCell;
class YunRewardHallOnLineCell;

class YunRewardHallDialog : public component::SingletonDialog<YunRewardHallDialog> {
public:
    static constexpr int ROW_HEIGHT = 78;
    static constexpr int MAX_LOGIN = 7;
    static constexpr int LOGIN_CELL_WIDTH = 106;
    static constexpr int LOGIN_CELL_BEGIN_X = 14;
    static constexpr uint32_t COLOR_CAN = 0xFFFFCC;
    static constexpr uint32_t COLOR_CANT = 0x999999;
    // The sign-in calendar.
    static constexpr int MAX_ROW = 6;
    static constexpr int MAX_COL = 7;
    static constexpr int CALENDAR_CELL_WIDTH = 103;
    static constexpr int CALENDAR_CELL_HEIGTH = 45;
    static constexpr int HORIZONTAL_GAP = 4;
    static constexpr int VERTICAL_GAP = 4;
    static constexpr int SIGNIN_AWARD_STATE_CANT = 0;
    static constexpr int SIGNIN_AWARD_STATE_CAN = 1;
    static constexpr int SIGNIN_AWARD_STATE_GOT = 2;
    // The online page.
    static constexpr int MAX_ONLINE = 4;
    static constexpr int ONLINE_CELL_WIDTH = 178;
    static constexpr int ONLINE_CELL_GAP = 8;
    // The welfare page's reward states.
    static constexpr int WELFARE_CAN = 0;
    static constexpr int WELFARE_GOT = 1;
    static constexpr int WELFARE_CANT = 2;
    static constexpr int WELFARE_CHARGE = 3;
    // The longest gift code the field takes.
    static constexpr int kActivationKeyMax = 32;
    // The award tabs' button ids and their day counts.
    static inline const std::map<std::string, std::string> TAB_DAYNUM = {
        {"40", "2"}, {"41", "5"}, {"42", "10"}, {"43", "17"}, {"44", "26"}};
    static inline const std::map<std::string, std::string> DAYNUM_TAB = {
        {"2", "40"}, {"5", "41"}, {"10", "42"}, {"17", "43"}, {"26", "44"}};
    // The pictures of the pages: "assets/icon/picture/" + name + ".jpg".
    static constexpr const char* kPictureFolder = "assets/icon/picture/";

    using Cells = std::vector<std::shared_ptr<item::itembox>>;

    YunRewardHallDialog() : SingletonDialog("rewardHall", kFromLayout) {}

    void LoadokInit() override;
    void dispose() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    void onClose() override;

    // ---- the frame ----
    // Command 12: the award ids joined to a flag by "="; a flag other than "0" lights the dot of
    // that award's page.
    void showRedTip(const std::vector<std::string>& fields);
    void hideRedTip();
    // Asks the server again for the data of the selected page.
    void refreshCurAct();
    // Command 11: the open pages' server keys.
    void setOpenCells(const std::vector<std::string>& fields);
    // The list order: by page kind, a key without a row after every key with one.
    static bool compareId(int a, int b);
    void initCells();
    void clearCells();
    void onCell(const std::shared_ptr<YunRewardHallCell>& cell);
    void resetCurCell();
    void removeUnusedActs();
    void removeUnusedActByKey(int kind);

    // ---- the sign-in page (kind 1) ----
    void clearSignIn();
    // Command 1: the signed days of the shown month.
    void setSignInData(const std::vector<std::string>& fields);
    void initSignIn();
    void initCalendarCells();
    void initAwardTabs();
    void onAwardTab(rt::Event& e);
    void setSignInGotBtnState(int state);
    void showSignInAwards(const std::string& dayCount);
    void showSingInTip();
    // Command 2: year, month, day, days signed, the signed flag, the award states, the award lists.
    void showSignIn(const std::vector<std::string>& fields);
    // A date that is no calendar day (a month outside 1 to 12, a day outside the month, a year
    // that is no number) draws nothing and keeps what is drawn.
    void showCalendar(double year, double month, double day);
    void showAwardTabs(const std::vector<std::string>& fields, int begin);
    void setSignInAwardsData(const std::vector<std::string>& fields, int begin);
    void showHaveSignIn();
    void clearDateState();
    void setDateState(int state, double day);
    // The cell showing that day of the drawn month; none without a drawn month or for a day
    // outside it.
    std::shared_ptr<YunCalendarCell> getDateCell(double day) const;
    // getDateCell's cell as row * MAX_COL + column, -1 for none.
    int dayCell(double day) const;
    void setSignInState(int flag);
    void onSignIn(rt::Event& e);
    void onGetSignInAward(rt::Event& e);
    // The date of a calendar day (UTC fields), or none when it is none.
    static std::optional<rt::Date> calendarDay(double year, double month, double day);
    static int monthLength(double year, int month);

    // ---- the login page (kind 3) ----
    void initLogin();
    void clearLogin();
    // Command 4: the login-day count, seven claim states, then the award fields of the days.
    void showLogin(const std::vector<std::string>& data);
    void initLoginCells();
    void showLoginCells(const std::vector<std::string>& data, int begin);
    void setLoginAwardsData(const std::vector<std::string>& data, int begin);
    void showLoginAwards(int day);
    void setLoginGotBtnState(int state);
    void onLoginCell(const std::shared_ptr<YunRewardHallLoginCell>& cell);
    void onGetLoginAward(rt::Event& e);

    // ---- the online page (kind 2) ----
    void initOnLine();
    void clearOnLine();
    // Command 3: the weekly award ("<value>-<state>"), a value, today's online seconds, the four
    // awards' claim states, then the award fields ("<seconds>-…").
    void showOnLine(const std::vector<std::string>& data);
    void initOnLineCells();
    void setOnLineAwardsData(const std::vector<std::string>& data, int begin);
    void showOnLineCells(const std::vector<std::string>& data, int begin);
    // The look changes only when the touchable flag does.
    void setOnLineGotBtnState(bool claimable);
    void showOnLineTime(double seconds);
    void onEnterFrame(const std::shared_ptr<starling::core::StageTimerData>& data);
    void removeEnterFrame();
    void onGetOnLineAward(rt::Event& e);
    void onGetWeekAward(rt::Event& e);
    // Whether today's online clock runs on the stage timer.
    bool onLineClockRuns() const;

    // ---- the welfare page (kind 4) ----
    void initWelfare();
    void clearWelfare();
    // Command 5: the rewards' values and states, each "<key>=<value>".
    void showWelfare(const std::vector<std::string>& data);
    // WELFARE_CHARGE when the value after "=" is 0 or less (or missing), else the state's.
    static int getState(const std::string& stateField, const std::string& valueField);
    void setWelfareState(const std::shared_ptr<component::K3Button>& button,
                         const std::shared_ptr<component::K3Component>& gotPanel, int state);
    void onWelfareGot(rt::Event& e);

    // ---- the offline experience page (kind 5) ----
    void initOutLineExp();
    void clearOutLineExp();
    void setOutLineExpState();
    void onGotOutLineExp(rt::Event& e);
    // The pieces of the main screen's reply 27 ("27", seconds, experience, claimed flag): kept
    // from piece 1 on, and shown at once while the window is visible.
    static void setOutLineExpSerData(const std::vector<std::string>& pieces);

    // ---- the gift-code page (kind 6) ----
    void initActivationKey();
    void clearActivationKey();
    // Sends the typed code; one that is empty or holds anything but ASCII letters, digits, "-"
    // and "_" shows ("system", 211), and only the empty one is sent (with an empty argument).
    void onExchange(rt::Event& e);
    // Whether a code can stand in the call's argument text without changing the call.
    static bool isSendableCode(std::string_view code);

    // ---- shared by the pages ----
    // Shows the awards ("id=count=bind") in cells placed (gap + 83) apart in the container, each
    // in a copy of the item frame 23; an entry without "=" leaves its slot empty. The cells are
    // a pool that only grows, and each keeps its frame.
    void showItems(const std::vector<std::string>& list, const std::shared_ptr<component::K3Component>& container,
                   Cells& cells, int gap);
    void initItems(const std::vector<std::string>& list, Cells& cells);
    // Takes the cells off; disposing also ends them and their frames and empties the pool.
    void clearItems(Cells& cells, bool dispose);
    // The first field holding both "-" and "=", else the field count.
    static int getAwardBegin(const std::vector<std::string>& fields);
    // Draws the digits with the pictures prefix + digit, gap apart; a character that is no digit
    // keeps its place and draws nothing.
    static void setTexNumber(const std::string& digits, const std::shared_ptr<component::K3Component>& container,
                             const std::string& prefix, int gap);
    // A duration as hours, minutes and seconds with their units; zero parts are left out.
    static std::string formatTime(double seconds);
    // The picture folder + name + ".jpg" into the image, booked under the page's key until the
    // page or the window goes (another window showing the same picture keeps it).
    void loadJpgOp(const std::shared_ptr<starling::display::Image>& image, const std::string& name, int key,
                   const std::string& folder);
    void removeAllJpgOps();
    void removeJpgOpsByKey(int key);

    // The offline experience data: seconds offline, the experience, "1" once claimed.
    static inline std::vector<std::string> s_outLineExpSerData;
    // The online awards' fields split at "-" (piece 0 the seconds needed), by position 1, 2, …;
    // they outlive the window.
    static inline std::map<int, std::vector<std::string>> s_onLineAwardsData;
    // The award lists of the login days, by day number ("1" … "7"); they outlive the window.
    static inline std::map<std::string, std::vector<std::string>> s_loginAwardsData;
    // The cumulative sign-in awards' lists by day count; they outlive the window.
    static inline std::map<std::string, std::vector<std::string>> s_signInAwardsData;

    // The open pages' server keys, in list order.
    std::vector<int> s_openCells;
    std::map<int, std::shared_ptr<YunRewardHallCell>> m_cells;
    std::shared_ptr<YunRewardHallCell> m_cCurCell;

    std::vector<std::array<std::shared_ptr<YunCalendarCell>, MAX_COL>> m_calendarCells;
    // The drawn month's day d is shown by the cell at m_dayCells[d] (row * MAX_COL + column), -1
    // for a day the month does not have.
    static constexpr std::array<int, 32> noDayCells() {
        std::array<int, 32> a{};
        a.fill(-1);
        return a;
    }
    std::array<int, 32> m_dayCells = noDayCells();
    std::vector<std::string> m_signInData;
    std::map<std::string, std::string> m_signInAwardsState;
    Cells m_signInAwardItems;
    std::optional<rt::Date> m_dDate;
    std::shared_ptr<component::K3Button> m_cCurAwardTab;
    bool m_bHaveSignin = false;

    std::vector<std::shared_ptr<YunRewardHallLoginCell>> m_loginCells;
    Cells m_loginItems;
    std::shared_ptr<YunRewardHallLoginCell> m_cCruLoginCell;
    std::shared_ptr<starling::display::Image> m_cLoginBg;

    std::vector<std::shared_ptr<YunRewardHallOnLineCell>> m_onLineCells;
    int m_curAwardIndex = -1;
    // nowMs64 time of the last command 3, and the online seconds it gave.
    starling::utils::Countdown m_onLineClock;
    double m_onLineTime = 0;

    std::shared_ptr<starling::display::Image> m_cWelFareOp;
    int m_iBtnState1 = WELFARE_CANT;
    int m_iBtnState2 = WELFARE_CANT;
    std::shared_ptr<starling::display::Image> m_cOutLineExpOp;
    std::shared_ptr<starling::display::Image> m_cActivationKeyOp;

    // The item frame of each pooled award cell.
    std::unordered_map<const item::itembox*, std::shared_ptr<component::K3Panel>> m_itemFrames;
    // The pictures each page loaded, by page kind.
    std::map<int, std::vector<std::string>> m_loadedOps;

private:
    void showPagePanel(int panelId, bool show);
    std::shared_ptr<component::K3Panel> frameOf(const std::shared_ptr<item::itembox>& cell);
    static void growPool(const std::vector<std::string>& list, Cells& cells);
    void sendRedTipRequest();
    void onWelfareFailed();
    // A page's picture in its panel, loaded under the page's kind.
    std::shared_ptr<starling::display::Image> pagePicture(int panelId, const std::string& name, int kind);
    static void dropPicture(std::shared_ptr<starling::display::Image>& picture);
    rt::Function clockTick();
    // The whole seconds last shown by the clock.
    long long clockShown_ = -1;
};

}  // namespace ui::active
