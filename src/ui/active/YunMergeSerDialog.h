// The merged-server events window (layout "mergeSer"): one button per act the server lists (list
// box 5, template 7), the selected act's page panel (the act row's panelId), its picture (panel
// 11, "assets/icon/picture/<op>.jpg"), the time left of the act (panel 21, label 23) and red
// dots. Pages: the enter buttons of acts 2, 7, 8 and 9 (24, 55, 57, 58: the server takes the
// player into the event's map, the window stays), the siege rewards (act 3), the mystery shop
// (act 4), a time-limited purchase of four fixed goods (act 5, buttons 47, 50, 51, 52) and the
// daily charge gift (act 6, items in panel 53, button 54).
//
// Requests are server script calls on the route "YunMergeSerDialog`<answer>[,<values>]";
// answers reach OnScriptMsg as "<answer>+<fields>": 0 the act list, 3 the siege, 4 the shop,
// 5 the purchase's button states, 6 the charge gift, 98 the selected act's seconds left, 99 the
// red dots; any other number is ignored, as is one without digits. The goods, prices and limits
// of the purchase page are the layout's; the server sends only each button's state.
//
// Caches that outlive the window (emptied at server or role selection with the other event
// caches): the charge gift's items (m_chargeGiftData), the shop's goods (s_shopData) and the
// siege's rewards and texts (s_sbkData), so a later answer that carries only states draws from
// the last one that carried the data. Acts, items, goods and rewards of one answer are capped at
// kMaxRows, the rest dropped with a log line.
//
// The event frame (YunActFrame) keeps the acts, the red dots, the act's count-down and the
// pictures (the act row's "op" as a picture, booked per act). Every callback binds the window
// weakly: the shop's count-down ticks until its end, the next shop answer or dispose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/Event.h"
#include "starling/utils/Countdown.h"
#include "ui/active/YunActFrame.h"
#include "ui/active/YunActShopPage.h"
#include "ui/active/YunEntryPage.h"
#include "ui/active/YunMergeSerCell.h"
#include "ui/active/YunMergeSerSbkAward.h"
#include "ui/active/YunMergeSerShopCell.h"

namespace starling::core {
class StageTimerData;
}
namespace ui::item {
class itembox;
}

namespace ui::active {

class YunMergeSerDialog;
using YunMergeSerBase = YunActFrame<YunMergeSerDialog, YunMergeSerCell, TabPicture::Jpg>;

class YunMergeSerDialog : public YunMergeSerBase {
public:
    static constexpr uint32_t COLOR_ENABLE = 0xFFFFCC;
    static constexpr uint32_t COLOR_UNENABLE = 0x999999;
    static constexpr int ITEM_WIDTH = 82;
    static constexpr int GIFT_ITEM_GAP = 22;
    static constexpr int LIMIT_CAN = 0, LIMIT_GOT = 2;
    static constexpr int GIFT_CAN = 0, GIFT_GOT = 1, GIFT_CONT = 2;
    // goods number -> its buy button, and back.
    static inline const std::map<std::string, int> ID_BTN{{"1", 47}, {"2", 50}, {"3", 51}, {"4", 52}};
    static inline const std::map<std::string, int> BTN_ID{{"47", 1}, {"50", 2}, {"51", 3}, {"52", 4}};
    // The shop's grid pitch.
    static constexpr double SHOP_CELL_WIDTH = 320;
    static constexpr double SHOP_CELL_HEIGHT = 176;
    // The siege's rewards: width and gap, and the claim states.
    static constexpr int SBK_ITEM_WIDTH = 82, SBK_ITEM_GAP = 82;
    static constexpr int SBK_CAN = 0, SKB_CONT = 1, SBK_GOT = 2;
    // The shop's label after the count-down sits this far after its text.
    static constexpr double kAfterGap = 6;

    // Layout ids (the act list, its template, the picture and the count-down: the frame's).
    static constexpr int kActList = kTabList, kCellTemplate = kTabTemplate, kGiftPanel = 53, kGiftBtn = 54;
    static constexpr int kShopRefresh = 36, kShopSheet = 32, kShopCount = 45, kShopAfter = 44, kShopDes = 46,
                         kShopTemplate = 37;
    static constexpr int kSbkPanel = 26, kSbkTemplate = 27, kSbkBtn = 29, kSbkText1 = 30, kSbkText2 = 31;
    static constexpr const char* LIST_FN = "hefuhuodong_tubiao";
    static constexpr const char* TIME_FN = "hefuhuodong_shijian";
    static constexpr const char* RED_FN = "hefuqingdian_kelingqujiangli";
    static constexpr const char* LIMIT_FN = "hefuhuodong_xianshiqianggou";
    static constexpr const char* GIFT_FN = "hequhuodong_meirichongzhi";
    static constexpr const char* SHOP_FN = "hefuhuodong_shengmishangdian";
    static constexpr const char* SHOP_REFRESH_FN = "shenmishangdian_shuaxin";
    static constexpr const char* SBK_FN = "hefuhuodong_gongchengzhan";

    // The charge gift's item entries "id=count=binding"; outlives the window.
    static inline std::vector<std::string> m_chargeGiftData;
    // The shop's goods and description of the last answer that carried goods; outlives the window.
    static inline ShopData s_shopData;
    // The siege's fields from its reward list on (rewards, two texts); outlives the window.
    static inline std::vector<std::string> s_sbkData;

    YunMergeSerDialog();

    static const Table& table();
    // Empties the caches that outlive the window.
    static void clearCaches();

    // ---- the enter pages (acts 2, 7, 8, 9) ----
    void initSuperTortoise() { m_entryPage->initEntry(curId()); }
    void initGodWing() { m_entryPage->initEntry(curId()); }
    void initGem() { m_entryPage->initEntry(curId()); }
    void initSoulBead() { m_entryPage->initEntry(curId()); }
    std::shared_ptr<YunEntryPage<YunMergeSerDialog>> m_entryPage;

    // ---- the time-limited purchase (act 5) ----
    void initTimeLimit();
    void showTimeLimit(const Parts& res);
    void setTimeLimitState(int btnId, int state);
    void onTLBuyBtn(rt::Event& e);

    // ---- the daily charge gift (act 6) ----
    void initChargeGift();
    void showChargeGift(const Parts& res);
    void setChargeGiftData(const std::string& items);
    void showChagrgeGiftItems();
    void setChargeGiftState(const Parts& res);
    void onCharegGiftBtn(rt::Event& e);
    void clearChargeGift();

    // ---- the mystery shop (act 4) ----
    void initShop();
    void onShopRefresh(rt::Event& e);
    void showShop(const Parts& res);
    void setShopData(const Parts& res, size_t awardBegin);
    void showShopCells();
    void clearShopCells();
    void showShopDes();
    void showShopCellsState(const Parts& res, size_t awardBegin);
    void showShopCountDown(const Parts& res);
    void onShopEnterFrame(const std::shared_ptr<starling::core::StageTimerData>& data);
    void removeShopCountDown();
    bool shopCountingDown() const;
    void clearShop();

    // ---- the siege rewards (act 3) ----
    void initSbk();
    void showSbk(const Parts& res);
    void setSbkData(const Parts& res);
    void showSbkAwards();
    void showSbkDes();
    void clearSbkAwards();
    void clearSbk();
    void onSbkGet(rt::Event& e);

    bool m_bTLHaveInited = false;
    int m_chargeGiftState = GIFT_CONT;
    std::vector<std::shared_ptr<item::itembox>> m_chargeGiftItems;
    std::vector<std::shared_ptr<YunMergeSerShopCell>> m_shopCells;
    double m_shopResidueTime = 0;
    starling::utils::Countdown m_shopCountDown;
    std::vector<std::shared_ptr<YunMergeSerSbkAward>> m_sbkAwards;

protected:
    void clearPages() override;

private:
    std::string curId() const { return m_cCurCell ? m_cCurCell->getId() : std::string(); }
    void sendDots() const { send(RED_FN, route() + "99"); }
    // A button's usable or spent look.
    void setButtonLook(int id, const char* image, bool can, const std::string& text) const;
};

}  // namespace ui::active
