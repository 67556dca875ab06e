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
// The event frame (YunActFrame) keeps the acts, the red dots, the charge's count-down (answer 1,
// label 22, no time panel: a missing, garbled or negative time is over) and the pictures. The
// count-down ticks, bound weakly, until it ends, the next charge answer, act 1 leaving the list or
// dispose. The charge picture is booked under act 1 (PictureLoad over SharedPictures); a load
// that ends after the window went releases its texture unless another window books it.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/Event.h"
#include "ui/active/YunActFrame.h"
#include "ui/active/YunCbGeneralCell.h"
#include "ui/active/YunCelebrationCell.h"

namespace starling::display {
class Image;
}

namespace ui::active {

class YunCelebrationDialog;
using YunCelebrationBase = YunActFrame<YunCelebrationDialog, YunCelebrationCell, TabPicture::None>;

class YunCelebrationDialog : public YunCelebrationBase {
public:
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
    // The frame's parts in this layout: the act list, its template and the charge's count-down.
    static constexpr int kTabList = kActList, kTabTemplate = kCellTemplate, kTimeLabel = kChargeTime,
                         kTimePanel = -1, kTimeCaption = -1, kOpPanel = -1;
    static constexpr double kDesMoreHeight = 38;
    static constexpr int kScrollMs = 250;
    static constexpr const char* LIST_FN = "kaifuqingdian_tubiao";
    static constexpr const char* RED_FN = "kaifuqingdian_kelingqujiangli";
    static constexpr const char* CHARGE_OP = "celebration_op1";

    // act id -> its cached rewards; outlives the window.
    static inline std::map<std::string, GeneralData> m_generalData;

    YunCelebrationDialog() : YunCelebrationBase("celebration") {}

    static const Table& table();
    void LoadokInit() override;

    // ---- the charge page (act 1; its count-down is the frame's) ----
    void initCharge();
    // "hh:mm:ss", each at least two digits (hours not capped).
    static std::string formatTime(double t);
    void onChargeBtn(rt::Event& e);
    void clearCharge();

    // ---- the general pages ----
    void initGeneral();
    void showGeneral(const Parts& res);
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

    std::shared_ptr<starling::display::Image> m_chargeImage;
    std::map<std::string, std::vector<std::shared_ptr<YunCbGeneralCell>>> m_generalArrayCells;
    std::map<std::string, std::map<std::string, std::weak_ptr<YunCbGeneralCell>>> m_generalHashCells;
    std::string m_curOpenDay;
    std::weak_ptr<YunCbGeneralCell> m_cCurGetCell;

protected:
    void clearPages() override;
    void leavePage() override;
};

}  // namespace ui::active
