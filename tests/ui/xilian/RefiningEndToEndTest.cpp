// The refining window end to end: the own character in the sample town against the test server,
// whose refining service answers from the item records its item service holds. The HUD's refine
// command opens the window behind the cover once the function list holds "36"; the worn and bag
// views list the refinable equipment; a tap goes through the item detail path into the refine
// slot; a re-roll, a save (the item's new record redraws the current properties), smart mode with
// the automatic re-roll until the server stops it, the maximum values and the second material.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <cstdio>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "devserver/FightService.h"
#include "devserver/GrowthService.h"
#include "devserver/RefineService.h"
#include "devserver/ScriptService.h"
#include "starling/events/Event.h"
#include "component/K3Tab.h"
#include "support/HudLayout.h"
#include "starling/geom/Point.h"
#include "starling/utils/BdfManager.h"
#include "support/KitTexts.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/game/ShownNotices.h"
#include "support/starling/Finger.h"
#include "support/starling/Tap.h"
#include "ui/XilianDialog.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/xilian/XilianprotView.h"
#include "ui/xilian/xilianviewcell.h"

namespace {

using ui::XilianDialog;

constexpr const char* kCarry =
    "carry worn id=301 base=9770 index=6 refined=3:120-4:80-17:2-25:700\n"
    "carry worn id=302 base=9777 index=15\n"
    "carry worn id=303 base=9775 index=2\n"
    "carry worn id=304 base=9772 index=0\n"
    "carry bag id=97701 base=9773 index=0\n"
    "carry bag id=97702 base=9776 index=1\n"
    "carry bag id=97703 base=9771 index=2 refined=22:3\n";

class RefiningEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override { enter(kCarry, 3, 4); }
    // The world with the carried items, once the bag and the body hold that many.
    void enter(const char* carry, size_t bagItems, size_t wornItems, devserver::RefineScript script = {}) {
        enterWorld(devserver::parseWorldScenario(carry), false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            script.stopAfter = 3;
            refine = std::make_unique<devserver::RefineService>(*scripts, *worldService->items(), script);
        });
        installUiLayers({"ui_base", "ui_control", "ui_xilian", "itemicons"});
        // The main screen, built at the login, takes its atlas now; the item cells show their
        // pictures (the quality frame takes the cell's touches).
        testsupport::loadKitAssets(*stage, dir, {"ui_control", "itemicons"});
        testsupport::installKitLayout(dir, "xilian");
        testsupport::installKitLayout(dir, "itemshowpanel");
        testsupport::installKitTexts({"xilian.json", "growth.json", "menus.json", "itemcell.json"});
        scripts->push({devserver::GrowthService::iconConfigurationCommand(), devserver::GrowthService::functionListCommand()});
        const auto hud = ui::control::getme();
        ASSERT_TRUE(run([&] {
            const auto& keys = hud->openBtnindexLst;
            return std::find(keys.begin(), keys.end(), "36") != keys.end() && ui::bag::m_cAllItemMap->size() == bagItems &&
                   ui::character::characterDialog::getEquipArr()->size() == wornItems;
        }, 600));
    }
    void TearDown() override {
        if (auto p = ui::item::itemshowpanel::instance()) p->Close();
        if (auto w = XilianDialog::instance()) w->Close();
        refine.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<std::string> refineCalls() const {
        std::vector<std::string> out;
        for (const auto& c : scripts->calls())
            if (c.function == "ZhuangbeiXiLian" || c.function == "GetZhuangBeiXilianMaxValue" ||
                c.function == "ZhuangbeiFenjie" || c.function == "ZhuangbeiXilianshuxingZhuanYi")
                out.push_back(c.text);
        return out;
    }
    static int cellOf(const XilianDialog& w, const std::string& id2) {
        for (int i = 0; i < w.m_cList.count(); ++i)
            for (const auto& b : w.m_cList.boxes(i))
                if (b->hasItem() && b->getStitem()->getItemId2() == id2) return i;
        return -1;
    }
    static int listed(const XilianDialog& w) {
        int n = 0;
        for (int i = 0; i < w.m_cList.count(); ++i)
            for (const auto& b : w.m_cList.boxes(i)) n += b->hasItem() ? 1 : 0;
        return n;
    }
    bool called(const std::string& text) {
        return run([&] {
            const auto all = refineCalls();
            return std::find(all.begin(), all.end(), text) != all.end();
        }, 600);
    }
    std::string lastNotice() const { return testsupport::lastShownNotice(); }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::RefineService> refine;
};

TEST_F(RefiningEndToEnd, PickRerollSaveSmartModeAndMaximumValues) {
    // The refining button in the main screen's forging menu.
    tapHud({15, 431});
    auto w = XilianDialog::instance();
    ASSERT_TRUE(w);
    ASSERT_TRUE(run([&] { return w->isVisible() && w->stage() && w->m_cList.count() > 0; }, 300));
    // The worn view: the ring and the helmet, never the wing or the clothes.
    EXPECT_EQ(w->m_cList.count(), XilianDialog::HERO_COUNT);
    const std::string ring = "12d_0";
    EXPECT_EQ(cellOf(*w, ring), 0);
    EXPECT_EQ(listed(*w), 2);
    EXPECT_EQ(cellOf(*w, "12e_0"), -1);
    // The bag view adds the other cells: the shoes and the necklace, not the sword.
    ASSERT_TRUE(testsupport::tap(*stage, *w->getTabButton(XilianDialog::kBagBtn)));
    EXPECT_EQ(w->m_cList.count(), 60);
    EXPECT_EQ(listed(*w), 2);
    ASSERT_TRUE(testsupport::tap(*stage, *w->getTabButton(XilianDialog::kWornBtn)));

    // The ring through the detail path; the server's reply fills the left view.
    ASSERT_TRUE(testsupport::tap(*stage, *w->m_cList.boxes(cellOf(*w, ring))[0]));
    ASSERT_TRUE(called("ZhuangbeiXiLian(XilianDialog`3," + ring + ",172,0,)"));
    ASSERT_TRUE(run([&] { return w->m_bItemHasOpen; }, 600));
    EXPECT_EQ(w->propsViewLeft->getdisSelc(true), "3+4+17+25");

    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(XilianDialog::kRerollBtn)));
    ASSERT_TRUE(called("ZhuangbeiXiLian(XilianDialog`4," + ring + ",172,1,3+4+17+25,0)"));
    ASSERT_TRUE(run([&] { return !w->CleraR.empty(); }, 600));
    EXPECT_EQ(w->m_iCurType, 1);
    // 3=130-4=90-17=2 against 3=120-4=80-17=2-25=700: DC rose, luck stayed.
    EXPECT_EQ(w->propsViewRight->showViewLst[0]->arrow(), 2);
    EXPECT_EQ(w->propsViewRight->showViewLst[1]->arrow(), 0);

    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(XilianDialog::kSaveBtn)));
    ASSERT_TRUE(called("ZhuangbeiXiLian(XilianDialog`5," + ring + ",172,2,)"));
    ASSERT_TRUE(run([&] { return w->CleraR.empty(); }, 600));
    EXPECT_TRUE(w->propsViewRight->m_bIsEmptry);
    // The item's new record reached the slot and the left view.
    ASSERT_TRUE(run([&] { return w->propsViewLeft->getdisSelc(true) == "3+4+17"; }, 600));

    // Smart mode with the DC line locked: ticks until the server says stop.
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(XilianDialog::kSmartBtn)));
    ASSERT_TRUE(w->checkBox);
    // The line's text lies over the right part of its check box: the player taps the box.
    ASSERT_TRUE(testsupport::tap(*stage, *w->propsViewLeft->showViewLst[0]->check_m, starling::geom::Point(10, 14)));
    ASSERT_TRUE(w->propsViewLeft->showViewLst[0]->checked());
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(XilianDialog::kAutoBtn)));
    ASSERT_TRUE(w->isAUTO);
    ASSERT_TRUE(called("ZhuangbeiXiLian(XilianDialog`9," + ring + ",172,3,3+4,0)"));
    ASSERT_TRUE(run([&] { return !w->isAUTO; }, 3000));
    const size_t after = refineCalls().size();
    settle(120);
    EXPECT_EQ(refineCalls().size(), after);
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(XilianDialog::kLeaveBtn)));

    // The maximum values and the second material.
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(XilianDialog::kMaxBtn)));
    ASSERT_TRUE(called("GetZhuangBeiXilianMaxValue(XilianDialog`8," + ring + ")"));
    ASSERT_TRUE(run([&] { return !w->m_cYLpan->m_bIsEmptry; }, 600));
    EXPECT_TRUE(w->getPanel(XilianDialog::kMaxPanel)->visible());
    ASSERT_TRUE(testsupport::tap(*stage, *w->getCheckbox(XilianDialog::kOptionB)));
    EXPECT_TRUE(w->getCheckbox(XilianDialog::kOptionB)->selected());
    EXPECT_FALSE(w->getCheckbox(XilianDialog::kOptionA)->selected());
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(XilianDialog::kRerollBtn)));
    EXPECT_TRUE(called("ZhuangbeiXiLian(XilianDialog`4," + ring + ",173,1,3+4+17,0)"));
}

// The decompose and transfer pages' equipment: the candidate test's cases in the bag (soul,
// strengthening 8 and 9, revive levels 2 and 3, wear levels 89, 90, 100 and 101, refined
// records, the subtypes 20 to 25), a refined left ring worn and its partners in the bag.
constexpr const char* kPagesCarry =
    "carry worn id=401 base=9770 index=6 refined=3:120-4:80\n"
    "carry bag id=501 base=10052 index=0\n"
    "carry bag id=502 base=10053 index=1\n"
    "carry bag id=503 base=10054 index=2\n"
    "carry bag id=504 base=10055 index=3\n"
    "carry bag id=505 base=10056 index=4\n"
    "carry bag id=506 base=10057 index=5\n"
    "carry bag id=507 base=10052 index=6 soul=1\n"
    "carry bag id=508 base=10052 index=7 streng=8\n"
    "carry bag id=509 base=10052 index=8 streng=9\n"
    "carry bag id=510 base=10052 index=9 refined=3:5\n"
    "carry bag id=511 base=10058 index=10\n"
    "carry bag id=512 base=10059 index=11\n"
    "carry bag id=513 base=10060 index=12\n"
    "carry bag id=514 base=10061 index=13\n"
    "carry bag id=515 base=10062 index=14\n"
    "carry bag id=516 base=10063 index=15\n"
    "carry bag id=517 base=10053 index=16\n"
    "carry bag id=520 base=10050 index=20\n"
    "carry bag id=521 base=9771 index=21\n"
    "carry bag id=522 base=10051 index=22\n"
    "carry bag id=523 base=9778 index=23\n";

class RefiningPagesEndToEnd : public RefiningEndToEnd {
protected:
    void SetUp() override {
        devserver::RefineScript script;
        script.yields = {"10064-3+x+10065-1", ""};
        enter(kPagesCarry, 21, 1, script);
        // The refining button in the main screen's forging menu.
        tapHud({15, 431});
        w = XilianDialog::instance();
        ASSERT_TRUE(w);
        ASSERT_TRUE(run([&] { return w->isVisible() && w->stage() && w->m_cList.count() > 0; }, 300));
    }
    void TearDown() override {
        w.reset();
        RefiningEndToEnd::TearDown();
    }
    static std::string id2(int id) {
        char b[16];
        std::snprintf(b, sizeof b, "%x_0", id);
        return b;
    }
    // The low words of the listed items, in cell order.
    std::vector<int> listedIds() const {
        std::vector<int> out;
        for (int i = 0; i < w->m_cList.count(); ++i)
            for (const auto& b : w->m_cList.boxes(i))
                if (b->hasItem()) out.push_back(std::stoi(b->getStitem()->getItemId2(), nullptr, 16));
        return out;
    }
    // A tap on the list cell of the item, through the item detail path.
    void pick(int id) {
        const int i = cellOf(*w, id2(id));
        ASSERT_GE(i, 0) << id;
        ASSERT_TRUE(testsupport::tap(*stage, *w->m_cList.boxes(i)[0]));
    }
    std::vector<std::string> slotIds() const {
        std::vector<std::string> out;
        for (const auto& b : w->FJ_showIcons) out.push_back(b->hasItem() ? b->getStitem()->getItemId2() : "");
        return out;
    }
    std::shared_ptr<XilianDialog> w;
};

TEST_F(RefiningPagesEndToEnd, DecomposeUpToFourCandidatesAndShowTheMaterials) {
    ASSERT_TRUE(testsupport::tap(*stage, *w->getTab(XilianDialog::kTab)->record(1)->button));
    settle(3);
    EXPECT_FALSE(w->getTabButton(XilianDialog::kWornBtn)->visible());
    EXPECT_EQ(listedIds(), (std::vector<int>{501, 502, 505, 508, 517}));
    for (int id : {501, 502, 505, 508}) pick(id);
    pick(517);
    pick(501);
    EXPECT_EQ(slotIds(), (std::vector<std::string>{id2(501), id2(502), id2(505), id2(508)}));
    // A tap on slot 2 frees it; the next pick goes there.
    const auto slot = w->FJ_showIcons[1];
    ASSERT_TRUE(testsupport::reachable(*stage, *slot, starling::geom::Point(41, 41)));
    const auto at = slot->localToGlobal({41, 41});
    testsupport::Finger finger(*stage);
    finger.press(at.x, at.y);
    EXPECT_EQ(slotIds()[1], id2(502)) << "freed on the release, not the press";
    finger.release();
    EXPECT_EQ(slotIds()[1], "");
    // The tap's own detail panel of the freed item goes away again.
    if (auto p = ui::item::itemshowpanel::instance()) p->setVisible(false);
    pick(517);
    EXPECT_EQ(slotIds()[1], id2(517));

    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(XilianDialog::kDecomposeBtn)));
    ASSERT_TRUE(called("ZhuangbeiFenjie(XilianDialog`2," + id2(501) + "+" + id2(517) + "+" + id2(505) + "+" + id2(508) + ")"));
    ASSERT_TRUE(run([&] { return w->m_cPan->visible(); }, 600));
    EXPECT_EQ(w->m_iCurType, 3);
    // The materials at x 0 and 106 (the malformed field left out), the slots empty, the list
    // refilled from the bag the server changed.
    const auto& cells = w->m_fjShowitemPos;
    ASSERT_EQ(cells->numChildren(), 2);
    std::vector<std::shared_ptr<ui::item::itembox>> shown;
    for (int i = 0; i < 2; ++i) shown.push_back(std::dynamic_pointer_cast<ui::item::itembox>(cells->getChildAt(i)));
    EXPECT_EQ(shown[0]->m_nItemId, 10064);
    EXPECT_EQ(shown[0]->getCount(), 3);
    EXPECT_EQ(shown[1]->m_nItemId, 10065);
    EXPECT_EQ(shown[1]->x(), 106);
    EXPECT_EQ(slotIds(), (std::vector<std::string>(4, "")));
    EXPECT_EQ(listedIds(), (std::vector<int>{502}));
    EXPECT_EQ(ui::bag::m_cAllItemMap->size(), 19u);
    // 5000 ms later the panel hides and its cells are gone.
    for (int i = 0; i < 330 && w->m_cPan->visible(); ++i) tick();
    EXPECT_FALSE(w->m_cPan->visible());
    EXPECT_EQ(cells->numChildren(), 0);
    EXPECT_TRUE(shown[0]->isDisposed());

    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(XilianDialog::kDecomposeBtn)));
    EXPECT_EQ(lastNotice(), starling::utils::BdfManager::globalText("xilian_str", 10));
}

TEST_F(RefiningPagesEndToEnd, TransferTheWornRingsPropertiesOntoTheRightRing) {
    ASSERT_TRUE(testsupport::tap(*stage, *w->getTab(XilianDialog::kTab)->record(2)->button));
    settle(3);
    const std::string text8 = starling::utils::BdfManager::globalText("xilian_str", 8);
    // A target before any source.
    ASSERT_TRUE(testsupport::tap(*stage, *w->getTabButton(XilianDialog::kBagBtn)));
    pick(520);
    EXPECT_EQ(lastNotice(), starling::utils::BdfManager::globalText("xilian_str", 7));
    ASSERT_TRUE(testsupport::tap(*stage, *w->getTabButton(XilianDialog::kWornBtn)));
    pick(401);
    ASSERT_TRUE(called("ZhuangbeiXilianshuxingZhuanYi(XilianDialog`7," + id2(401) + ", ,0)"));
    ASSERT_TRUE(run([&] { return !w->ShiftL->m_bIsEmptry; }, 600));
    EXPECT_EQ(w->ShiftL->getdisSelc(true), "3+4");

    ASSERT_TRUE(testsupport::tap(*stage, *w->getTabButton(XilianDialog::kBagBtn)));
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(XilianDialog::kTransferBtn)));
    EXPECT_EQ(lastNotice(), starling::utils::BdfManager::globalText("xilian_str", 9));
    for (int refused : {521, 522}) {
        pick(refused);
        EXPECT_EQ(lastNotice(), text8) << refused;
        EXPECT_FALSE(w->STMB) << refused;
    }
    // The list never shows a ring of quality 1; handed in, it is refused the same way.
    w->setItemBaseMsg(ui::bag::m_cAllItemMap->getItem("11_2_0_0_0_0_0_0"));
    EXPECT_EQ(lastNotice(), text8);
    EXPECT_FALSE(w->STMB);
    pick(520);
    ASSERT_TRUE(w->STMB);
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(XilianDialog::kTransferBtn)));
    ASSERT_TRUE(called("ZhuangbeiXilianshuxingZhuanYi(XilianDialog`6," + id2(401) + "," + id2(520) + ",1)"));
    ASSERT_TRUE(run([&] { return !w->ShiftR->m_bIsEmptry; }, 600));
    EXPECT_EQ(w->m_iCurType, 2);
    EXPECT_EQ(w->ShiftR->getdisSelc(true), "3+4");
    EXPECT_TRUE(w->ShiftL->m_bIsEmptry);
    // The right ring now carries the properties; the bag view lists it no more as a target.
    ASSERT_TRUE(run([&] {
        const auto ring = ui::bag::m_cAllItemMap->getItem("8_2_0_0_0_0_0_0");
        return ring && !ring->XL_Nonpareils.empty();
    }, 600));
    pick(520);
    EXPECT_EQ(w->STYS->getItemId2(), id2(520));
}

}  // namespace
