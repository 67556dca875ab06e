// The reward hall (layout "rewardHall"): up to six reward pages under one frame, a list of page
// buttons on the left and the selected page's panel on the right. The server names the open
// pages (command 11, keys of the reward hall table, listed by page kind) and which of them have
// something to claim (command 12, the red dots); every page asks for its own data when first
// built and shows the server's answers, the window commands that arrive on the route
// "YunRewardHallDialog`<n>".
//
// Pages are built once per window and only hidden when left; a page that leaves the list is
// cleared with its pictures. The login page (kind 3) shows seven day cells with their claim
// states, the picture and the awards of the selected day and one claim button.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace starling::display {
class Image;
}
namespace component {
class K3Component;
class K3Panel;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::active {

class YunRewardHallCell;
class YunRewardHallLoginCell;

class YunRewardHallDialog : public component::SingletonDialog<YunRewardHallDialog> {
public:
    static constexpr int ROW_HEIGHT = 78;
    static constexpr int MAX_LOGIN = 7;
    static constexpr int LOGIN_CELL_WIDTH = 106;
    static constexpr int LOGIN_CELL_BEGIN_X = 14;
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
    // The picture folder + name + ".jpg" into the image, loaded once and kept under the page's
    // key until the page or the window goes.
    void loadJpgOp(const std::shared_ptr<starling::display::Image>& image, const std::string& name, int key,
                   const std::string& folder);
    void removeAllJpgOps();
    void removeJpgOpsByKey(int key);

    // The offline experience data of a main screen reply (all its fields), kept for its page.
    static void setOutLineExpSerData(const std::vector<std::string>& fields) { s_outLineExpSerData = fields; }
    static inline std::vector<std::string> s_outLineExpSerData;
    // The award lists of the login days, by day number ("1" … "7"); they outlive the window.
    static inline std::map<std::string, std::vector<std::string>> s_loginAwardsData;

    // The open pages' server keys, in list order.
    std::vector<int> s_openCells;
    std::map<int, std::shared_ptr<YunRewardHallCell>> m_cells;
    std::shared_ptr<YunRewardHallCell> m_cCurCell;

    std::vector<std::shared_ptr<YunRewardHallLoginCell>> m_loginCells;
    Cells m_loginItems;
    std::shared_ptr<YunRewardHallLoginCell> m_cCruLoginCell;
    std::shared_ptr<starling::display::Image> m_cLoginBg;

    // The item frame of each pooled award cell.
    std::unordered_map<const item::itembox*, std::shared_ptr<component::K3Panel>> m_itemFrames;
    // The pictures each page loaded, by page kind.
    std::map<int, std::vector<std::string>> m_loadedOps;

private:
    void showPagePanel(int panelId, bool show);
    std::shared_ptr<component::K3Panel> frameOf(const std::shared_ptr<item::itembox>& cell);
    static void growPool(const std::vector<std::string>& list, Cells& cells);
    void sendRedTipRequest();
    void onPictureLoaded(const std::weak_ptr<starling::display::Image>& image, const std::string& name, int key);
};

}  // namespace ui::active
