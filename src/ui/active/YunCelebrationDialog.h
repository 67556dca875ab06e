// The opening-celebration window (layout "celebration"): one button per act the server lists
// (list box 4, template 16), the selected act's page panel (the act row's panelId), and two kinds
// of page. Act 1 is the charge gift: a picture (panel 19), a count-down (label 22) and the
// recharge button (23). Every other act is a general reward page: the rewards as rows of
// template 24 in scroll view 33, the description (labels 10 and 11, panel 38 when the body is
// taller than 38) and, for act 4, an extra line (panel 39, label 35).
//
// Requests are server script calls on the route "YunCelebrationDialog`<answer>[,<values>]";
// answers reach OnScriptMsg as "<answer>+<fields>": 0 the act list, 1 the charge's seconds
// left, 99 the red dots, any other number the general page of that act. An answer whose number
// has no digits is dropped.
//
// A general answer for an act without a row in the act table is dropped; any other is applied
// to the act it names whether it is selected or not (its cached reward list, its rows and their
// states), but only the selected act's answer draws into the shared components (33, 10, 11, 35,
// 38, 39); a change of act empties the reward view, and a press on a row that is not the selected
// act's sends nothing. Each act's reward list is cached for the process
// (m_generalData, emptied at server or role selection), so an answer of states only draws from
// the last list received. Rows are pooled per act (at most kMaxRows) and only the difference is
// made or disposed.
//
// The count-down is a stage timer function bound weakly, removed when it ends, at the next
// charge answer, when act 1 leaves the list and on dispose. The picture is loaded with
// PictureLoad (booked with SharedPictures), binding the window weakly; a load that ends after
// the window went releases its texture unless another window books it.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "starling/utils/Countdown.h"
#include "ui/active/YunCbGeneralCell.h"
#include "ui/active/YunCelebrationCell.h"

namespace starling::core {
class StageTimerData;
}
namespace starling::display {
class Image;
}

namespace ui::active {

class YunCelebrationDialog : public component::SingletonDialog<YunCelebrationDialog> {
public:
    using Parts = std::vector<std::string>;
    // One act's cached rewards: the description ("<title>&<body>") and each reward's fields.
    struct GeneralData {
        std::string des;
        std::vector<Parts> rewards;
    };

    static constexpr int TOP_MARGIN = 4, GAP_VERTICAL = 2, CELL_HEIGHT = 125, LINE_LEADING = 6;
    // Layout ids.
    static constexpr int kActList = 4, kCellTemplate = 16, kChargePanel = 19, kChargeTime = 22, kChargeBtn = 23,
                         kRowTemplate = 24, kRewardSheet = 33, kDesTitle = 10, kDesText = 11, kDesMore = 38,
                         kSpecialPanel = 39, kSpecialLabel = 35;
    // The act list under the name the event windows' shared steps use.
    static constexpr int kTabList = kActList;
    static constexpr double kRowHeight = 78;
    static constexpr double kDesMoreHeight = 38;
    // Acts of one list and rewards of one answer, at most.
    static constexpr size_t kMaxRows = 256;
    static constexpr int kScrollMs = 250;
    static constexpr const char* LIST_FN = "kaifuqingdian_tubiao";
    static constexpr const char* RED_FN = "kaifuqingdian_kelingqujiangli";
    static constexpr const char* CHARGE_OP = "celebration_op1";
    static constexpr const char* PICTURE_PATH = "assets/icon/picture/";

    // act id -> its cached rewards; outlives the window.
    static inline std::map<std::string, GeneralData> m_generalData;

    YunCelebrationDialog() : SingletonDialog("celebration", kFromLayout) {}

    static std::string route() { return "YunCelebrationDialog`"; }

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;

    // ---- acts ----
    void initCells(const Parts& res);
    void onCell(const std::shared_ptr<YunCelebrationCell>& cell);
    void initCurCell();
    // The selected act's page request again.
    void refreshCurAct();
    void resetCurCell();
    void clearCells();
    void removeUnusedActs();
    void removeUnusedActByKey(const std::string& key);

    // ---- red dots (also the main screen's summary) ----
    void showRedTip(const Parts& res);
    void hideRedTip();

    // ---- the charge page ----
    void initCharge(const std::shared_ptr<YunCelebrationCell>& cell);
    void showCharge(const Parts& res);
    void onEnterFrame(const std::shared_ptr<starling::core::StageTimerData>& data);
    // "hh:mm:ss", each at least two digits (hours not capped).
    static std::string formatTime(double t);
    void chargeOver();
    void removeCountDown();
    bool countingDown() const;
    void onChargeBtn(rt::Event& e);
    void clearCharge();

    // ---- the general pages ----
    void initGeneral(const std::shared_ptr<YunCelebrationCell>& cell);
    void showGeneral(const Parts& res);
    static size_t getAwardBegin(const Parts& res);
    void setGeneralData(const std::string& key, const Parts& res, size_t begin);
    void initGeneralCells(const std::string& key);
    void setGCellsData(const std::string& key);
    void setGCellsState(const std::string& key, const Parts& res, size_t begin);
    void showGeneralCells(const std::string& key);
    void showNext(const std::string& key, const std::vector<std::shared_ptr<YunCbGeneralCell>>& rows);
    int getNextAwardIndex(const std::vector<std::shared_ptr<YunCbGeneralCell>>& rows) const;
    int getNextTimeLimit(const std::vector<std::shared_ptr<YunCbGeneralCell>>& rows) const;
    void showSpecial(const Parts& res);
    void showGeneralDes(const std::string& key);
    void onGeneralBtn(const std::shared_ptr<YunCbGeneralCell>& row);
    void removeUnusedGeneral(const std::string& key);
    void clearGeneralCells(const std::string& key);
    void clearGeneral();

    // ---- pictures ----
    void loadJpgOp(const std::shared_ptr<starling::display::Image>& image, const std::string& name,
                   const std::string& key, const std::string& path = PICTURE_PATH);
    void removeJpgOpsByKey(const std::string& key);
    void removeAllJpgOps();

    // ---- closing ----
    void onClose() override;
    void dispose() override;

    std::map<std::string, std::shared_ptr<YunCelebrationCell>> m_cells;
    std::shared_ptr<YunCelebrationCell> m_cCurCell;
    double m_residueTime = 0;
    starling::utils::Countdown m_countDown;
    std::shared_ptr<starling::display::Image> m_chargeImage;
    std::map<std::string, std::vector<std::shared_ptr<YunCbGeneralCell>>> m_generalArrayCells;
    std::map<std::string, std::map<std::string, std::weak_ptr<YunCbGeneralCell>>> m_generalHashCells;
    std::string m_curOpenDay;
    std::weak_ptr<YunCbGeneralCell> m_cCurGetCell;
    std::map<std::string, std::vector<std::string>> m_loadedOps;

private:
    void send(const std::string& fn, const std::string& args) const;
    void show(int id, bool visible) const;
};

}  // namespace ui::active
