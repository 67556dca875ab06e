// The achievements window, built from the layout "achievementdialog". Page 0 lists the
// categories of the text ("achievement", 0) and the tasks of the chosen one, with a claim button
// on the tasks that are done; page 1 shows the achievement title: the ladder of the table
// "clientdb_chengjiu_tbl" with the titles reached marked, the points towards the next title, the
// upgrade button (at most one press per press gap, see ui/PressGap.h), the shop drawer with the
// catalogue's items 26 and 91 and the player's two premium balances with the top-up button.
//
// Server script calls (reply route "achievementdialog`<n>"):
//   "chengjiu_mianban" with "achievementdialog`1,<category>,<task or 0>": reply 1, one
//     "<task id>=<status>" per task of the category in its order (1 claim, 2 reached, 3 not yet);
//   "shuxingxitong_minabandakai" with "achievementdialog`2,7": reply 2, the title page's six
//     fields (level reached, current icon, next icon, points needed, current points, top level);
//   "shuxingxitong_shengji" with "achievementdialog`3,7": reply 3, the upgrade done;
//   "chengjiu_huoqusuoyou" with "achievementdialog`4": reply 4, "<category>=<count>" fields;
//   "shuxingxitong_huoqukeshengji" with "achievementdialog`5": reply 5, the systems that can be
//     upgraded (the title is 7).
// Loading also asks "chengjiu_huoqusuoyou" with "control`10"; closing asks it again and
// "shuxingxitong_huoqukeshengji" with "control`13", for the main screen's red dots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/K3Panel.h"
#include "component/SingletonDialog.h"
#include "rt/Value.h"
#include "ui/PressGap.h"

namespace ui::item {
class itembox;
}

namespace ui::achievement {

class achievementdialog : public component::SingletonDialog<achievementdialog> {
public:
    static constexpr int kTab = 5;
    static constexpr int kCategorySheet = 15;
    static constexpr int kTaskList = 16;
    static constexpr int kCategoryTemplate = 32;
    static constexpr int kTaskTemplate = 121;
    static constexpr int kRowTemplate = 80;
    static constexpr int kClaimDot = 96;
    static constexpr int kUpgradeDot = 101;
    static constexpr int kHelpBtn = 107;
    static constexpr int kHelpPanel = 137;
    static constexpr int kHelpLabel = 109;
    static constexpr int kTitleSheet = 38;
    static constexpr int kIconPanel = 50;
    static constexpr int kPointsBar = 91;
    static constexpr int kPointsLabel = 52;
    static constexpr int kProgressLabel = 102;
    static constexpr int kTitleName = 128;
    static constexpr int kUpgradeBtn = 40;
    static constexpr int kDrawerBtn = 69;
    static constexpr int kDrawer = 133;
    static constexpr int kShopSheet = 73;
    static constexpr int kTopUpBtn = 79;
    static constexpr int kBindMoneyLabel = 87;
    static constexpr int kMoneyLabel = 88;
    static constexpr int kUpgradeAnimation = 100;
    // Category rows are 78 apart, title and shop rows 112.
    static constexpr int kCategoryStep = 78;
    static constexpr int kRowStep = 112;

    achievementdialog();

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void onClose() override;
    void dispose() override;

    // The category rows from the text ("achievement", 0); the first is chosen and asked for.
    void showAchievements();
    // A category row chosen: its id and task list.
    void showparamLst(const std::string& id, const std::string& param);
    // The title page from reply 2's six fields.
    void showitems(double param0, double param1, double param2, const std::string& param3, double param4, int param5);
    void showRankTitle(int level, int serMax);
    void showMallitems();
    void showPlayerWallet();
    void setdescription(int type);
    bool isBtnCanClick() { return m_pressGap.isBtnCanClick(); }
    void initAlignLabels(const std::vector<int>& arr, const std::string& align = "left",
                         const std::string& autoSize = "horizontal");

    // One task of the chosen category: its text, the server's task id and its display group
    // (1 claim, 2 not reached, 3 reached).
    struct TaskRecord {
        std::string param;
        std::string pid;
        int index = 1;
    };

    PressGap m_pressGap;
    std::shared_ptr<component::K3Panel> ach_panel;
    std::string cur_achId;
    std::vector<TaskRecord> cur_params;
    std::string cur_paramstr;
    bool isshow = false;
    std::shared_ptr<item::itembox> cur_icon;

private:
    std::shared_ptr<achievementdialog> self();
    void showTasks(const std::vector<std::string>& fields);
    void showCounts(const std::vector<std::string>& fields);
    void onTabComponentCreated(rt::Event& e);
    void onTabSelected(rt::Event& e);
    void onhidedescription(rt::Event& e);
    void onShowdescription(rt::Event& e);
    void onTabMove(rt::Event& e);
    void onUpdata(rt::Event& e);
    void onCharge(rt::Event& e);
    void onRefGolds(rt::Event& e);
    bool titlePageMade_ = false;
};

}  // namespace ui::achievement
