// The refining window, from the layout "xilian" (registered as "XilianDialog", the name its reply
// route uses): three pages on tab control 2 (0 refine, 1 decompose, 2 transfer; the tab buttons
// 5, 3 and 4, with the covers 128 and 129 over them while the automatic re-roll runs) and beside
// them the equipment list (touch sheet 74, tab buttons 67 worn and 68 carried; the forge's
// EquipList with its own shape: 60 cells of 4 columns, 24 in the worn view, the refinable
// quality-2 equipment, never the wing). A tap on a list cell (type 50) reaches setItemBaseMsg
// through the item detail path; the page shown takes the item.
//
// Every request is a script call whose argument text starts with the route "XilianDialog`<reply>";
// OnScriptMsg gets the reply "<n>+<field>+<field>…" (a missing field reads as an empty text).
//
// Refine page (0), with the property views of ui/xilian (left the current properties, right the
// pending result with its arrows, the maximum values in panel 114):
//   pick         "ZhuangbeiXiLian"  "XilianDialog`3,<id2>,172,0,"             reply 3+<id>+<now>+<pending>
//   re-roll (20) "ZhuangbeiXiLian"  "XilianDialog`4,<id2>,172,1,<all ids>,0"  reply 4+<ok>+<new>+<refined>
//   save (81)    "ZhuangbeiXiLian"  "XilianDialog`5,<id2>,172,2,"             reply 5+<kept>
//   auto tick    "ZhuangbeiXiLian"  "XilianDialog`9,<id2>,172,3,<locked>,<shop>" reply 9+<go on>+<props>
//   maximum (112) "GetZhuangBeiXilianMaxValue" "XilianDialog`8,<id2>"        reply 8+<max>
// (173 in place of 172 with check box 89.) Smart mode (21 in, 103 out) locks one line and lets
// button 113 start a tick every 500 ms of the stage timer service, until reply 9 says "0", the
// player stops it, the page changes, or the window closes or is disposed.
//
// Pages 1 and 2 plug in at the marked places: their wiring when the tab creates them, their
// switch reset, their pick and their replies (2, 6, 7); until then they show their layout only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "ui/forging/EquipList.h"

namespace component {
class K3Animation;
class K3CheckBox;
class K3Button;
}  // namespace component
namespace ui::item {
class itembox;
}
namespace ui::xilian {
class XilianprotView;
}

namespace ui {

class XilianDialog : public component::SingletonDialog<XilianDialog> {
public:
    static constexpr int ITEM_H_GAP = 17;
    static constexpr int ITEM_V_GAP = 14;
    static constexpr int HERO_COUNT = 24;

    // Controls of the window.
    static constexpr int kTab = 2, kTabDecompose = 3, kTabTransfer = 4, kTabRefine = 5, kCover1 = 128, kCover2 = 129,
                         kWornBtn = 67, kBagBtn = 68, kList = 74, kLineTemplate = 105, kAnimation = 75;
    // The refine page.
    static constexpr int kLeftPanel = 10, kRightPanel = 11, kSlotPanel = 13, kMaxPanel = 114, kRerollBtn = 20,
                         kSaveBtn = 81, kSmartBtn = 21, kLeaveBtn = 103, kAutoBtn = 113, kMaxBtn = 112,
                         kHelpBtn = 117, kHelpPanel = 118, kHelpLabel = 119, kSmartLabel1 = 110, kSmartLabel2 = 92,
                         kOptionA = 88, kOptionB = 89, kShopOption = 91;
    // The other pages' controls the window itself touches.
    static constexpr int kDecomposeResult = 76, kTransferHelpPanel = 115;
    static constexpr int kOptionY = 12, kOptionSmartY = 55, kBagBtnX = 216, kBagBtnAloneX = 3;
    static constexpr int kTickMs = 500, kPickMs = 1500;

    XilianDialog();

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    void onClose() override;
    void dispose() override;

    // ---- the window ----
    // The pick dispatcher.
    void setItemBaseMsg(const std::shared_ptr<StructDefines::stItem>& item);
    void RefbagItem_single(StructDefines::stItem& item);
    static std::shared_ptr<StructDefines::stItem> findEquip(const std::string& id);
    void startAni(int n);
    void setItemboxSelect(StructDefines::stItem& item);
    // Whether the item may be refined: a refinable kind (m_carr) of quality 2.
    bool refinable(const StructDefines::stItem& item) const;

    // ---- the refine page ----
    void onReroll(rt::Event& e);
    void onSave(rt::Event& e);
    void onSmart(rt::Event& e);
    void onLeaveSmart(rt::Event& e);
    void onAutoToggle(rt::Event& e);
    void onMaxValues(rt::Event& e);
    void startAuto();
    void stopAuto();
    void leaveSmart();
    // The property text of an item's refined records ("<type>=<value>" joined by "-").
    static std::string propsText(const StructDefines::stItem& item);

    // ---- window state ----
    int m_nType = 5;
    int m_cCurTab = 0;
    bool BeiBao = false;
    std::vector<int> m_carr{0, 1, 4, 5, 6, 7, 8, 9};
    forging::EquipList m_cList;
    std::shared_ptr<component::K3Animation> m_cAnimat;
    std::vector<std::string> m_aniTbl;
    int m_iCurType = -1;

    // ---- refine state ----
    std::shared_ptr<StructDefines::stItem> ST;
    std::shared_ptr<item::itembox> m_cwash;
    std::shared_ptr<xilian::XilianprotView> propsViewLeft;
    std::shared_ptr<xilian::XilianprotView> propsViewRight;
    std::shared_ptr<xilian::XilianprotView> m_cYLpan;
    // The transfer page's views.
    std::shared_ptr<xilian::XilianprotView> ShiftL;
    std::shared_ptr<xilian::XilianprotView> ShiftR;
    std::string CleraR;
    bool m_cbool = false;
    bool m_bItemHasOpen = false;
    bool xlIn = false;
    bool BB = true;
    bool checkBox = false;
    bool PanDuan = false;
    bool isAUTO = false;
    bool ZNhuangzhuangBei = false;
    std::shared_ptr<component::K3CheckBox> m_cBlack;
    std::shared_ptr<component::K3CheckBox> m_cStars;
    std::shared_ptr<component::K3CheckBox> m_cShop;
    std::shared_ptr<component::K3Button> m_cFH;
    std::shared_ptr<component::K3Button> m_cJPYL;

private:
    void onTabCreated(rt::Event& e);
    void onTabSelected(rt::Event& e);
    void onBlockedTab(rt::Event& e);
    void onListView(rt::Event& e);
    void onAniEnd();
    void onPickTimer();
    void onTick();
    void onHelp(rt::Event& e);
    void onHideHelp(rt::Event& e);
    void onHideMax(rt::Event& e);
    void onHideDecompose(rt::Event& e);
    void onOptionA(rt::Event& e);
    void onOptionB(rt::Event& e);
    void onShopOption(rt::Event& e);

    // The pages' plug points (pages 1 and 2 come with their own issue).
    void switchReset(int page);
    void pageExtras(int page);
    bool refinePick(const std::shared_ptr<StructDefines::stItem>& item);
    void refineReset();
    void refineDrop();
    void refineRefresh(const std::shared_ptr<StructDefines::stItem>& item);
    void decomposeReset() {}
    void transferReset() {}
    void onRefineReply(int reply, const std::vector<std::string>& m);

    bool itemReady();
    void compare();
    void updateCovers();
    void tip(const char* section, int n) const;
    std::string material() const;
    void show(int id, bool shown) const;
    std::shared_ptr<XilianDialog> self();
};

}  // namespace ui
