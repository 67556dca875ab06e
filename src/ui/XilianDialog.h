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
// button 113 start a tick every 500 ms of the stage timer service, which asks again only once the
// last tick is answered, until reply 9 says "0", the window holds no item, the player stops it,
// the page changes, or the window closes or is disposed.
//
// Decompose page (1), wired when the tab first builds it: up to four bag items in the slots of
// panels 29, 31, 33 and 35 (a tap frees a slot), the list shows the candidates only:
//   decompose (40) "ZhuangbeiFenjie" "XilianDialog`2,<id2>+<id2>…"    reply 2+<base>-<count>+…
// Reply 2 plays animation 3; at its end the materials show in panel 78 (inside panel 76) for
// 5000 ms or until the next "triggered" event reaches the window.
//
// Transfer page (2): a source with refined properties (slot in panel 46, its properties in
// ShiftL), then a target without of the same kind (rings and bracelets count left and right as
// one) and job and of quality 2 (slot in panel 48), then the transfer:
//   source  "ZhuangbeiXilianshuxingZhuanYi" "XilianDialog`7,<src>, ,0"       reply 7+<source's>
//   move (62) "ZhuangbeiXilianshuxingZhuanYi" "XilianDialog`6,<src>,<tgt>,1" reply 6+<target's>
// Reply 6 plays animation 2 and shows the target's new properties in ShiftR.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "ui/forging/EquipList.h"

namespace component {
class K3Animation;
class K3Panel;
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
    // The decompose page.
    static constexpr int kDecomposeBtn = 40, kResultCells = 78, kDecomposeHelpBtn = 120, kDecomposeHelpPanel = 121,
                         kDecomposeHelpLabel = 122;
    static constexpr std::array<int, 4> kDecomposeSlots{29, 31, 33, 35};
    static constexpr int kDecomposeGapMs = 3000, kResultMs = 5000, kResultStep = 106;
    // The transfer page.
    static constexpr int kTransferBtn = 62, kSourcePanel = 46, kTargetPanel = 48, kShiftLPanel = 52,
                         kShiftRPanel = 51, kTransferHelpBtn = 116, kTransferHelpLabel = 123;
    static constexpr int kNoJob = 9999;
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

    // ---- the decompose and transfer pages ----
    // Whether the bag view lists the item on the decompose page.
    static bool decomposable(const StructDefines::stItem& item);
    // Whether a pick may go into a decompose slot (no upper wear level, no subtype test).
    static bool decomposePickable(const StructDefines::stItem& item);
    // The equipment kind the transfer compares: right rings and bracelets count as left ones.
    static int kindOf(const StructDefines::stItem& item);
    void onDecompose(rt::Event& e);
    void onTransfer(rt::Event& e);
    // The animation end handler's part for a decomposition: the materials of the last reply 2.
    void showDecomposeResult();
    // An item cell for each "<base>-<count>" field from the second on (fields of another form
    // are left out), placed kResultStep apart from x 0 in the holder; the count placed.
    static int placeMaterials(component::K3Panel& holder, const std::vector<std::string>& fields);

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
    // ---- decompose state ----
    std::shared_ptr<item::itembox> m_cbox1, m_cbox2, m_cbox3, m_cbox4;
    std::vector<std::shared_ptr<item::itembox>> FJ_showIcons;
    // Per slot the id text of the item placed there; empty when free.
    std::array<std::string, 4> FJ_showlst;
    // The fields of the last reply 2 until shown; empty when there is none.
    std::vector<std::string> decompose_res;
    std::shared_ptr<component::K3Panel> m_cPan;
    std::shared_ptr<component::K3Panel> m_fjShowitemPos;
    // ---- transfer state ----
    std::shared_ptr<StructDefines::stItem> STYS;
    std::shared_ptr<StructDefines::stItem> STMB;
    std::shared_ptr<item::itembox> m_cYS;
    std::shared_ptr<item::itembox> m_cMB;
    int LEFT = 0;
    int RIGHT = 0;
    int Job1 = kNoJob;
    int Job2 = 0;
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
    void decomposeReset();
    void transferReset();
    void wireDecompose();
    void wireTransfer();
    bool decomposePick(const std::shared_ptr<StructDefines::stItem>& item);
    bool transferPick(const std::shared_ptr<StructDefines::stItem>& item);
    void transferRefresh(const std::shared_ptr<StructDefines::stItem>& item);
    void onSlotTouch(rt::Event& e);
    void onResultTimer();
    void clearResultCells();
    void onPageReply(int reply, const std::vector<std::string>& m);
    void onRefineReply(int reply, const std::vector<std::string>& m);
    void onDecomposeHelp(rt::Event& e);
    void onTransferHelp(rt::Event& e);
    void onHideDecomposeHelp(rt::Event& e);
    void onHideTransferHelp(rt::Event& e);

    bool itemReady();
    void compare();
    void updateCovers();
    void tip(const char* section, int n) const;
    std::string material() const;
    void show(int id, bool shown) const;
    std::shared_ptr<XilianDialog> self();

    // The automatic run's last re-roll is not answered yet.
    bool m_autoAsked = false;
    // The runtime timer that hides the shown result; 0 when none runs.
    uint32_t m_resultTimer = 0;
};

}  // namespace ui
