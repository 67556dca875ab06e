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
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/XilianDialog.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/tipmsg/stagenoticelabel.h"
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
    void SetUp() override {
        enterWorld(devserver::parseWorldScenario(kCarry), false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            devserver::RefineScript script;
            script.stopAfter = 3;
            refine = std::make_unique<devserver::RefineService>(*scripts, *worldService->items(), script);
        });
        installUiLayers({"ui_base", "ui_xilian", "itemicons"});
        testsupport::installKitLayout(dir, "xilian");
        testsupport::installKitLayout(dir, "itemshowpanel");
        testsupport::installKitTexts({"xilian.json", "growth.json", "menus.json", "itemcell.json"});
        scripts->push({devserver::GrowthService::iconConfigurationCommand(), devserver::GrowthService::functionListCommand()});
        const auto hud = ui::control::getme();
        ASSERT_TRUE(run([&] {
            const auto& keys = hud->openBtnindexLst;
            return std::find(keys.begin(), keys.end(), "36") != keys.end() && ui::bag::m_cAllItemMap->size() == 3 &&
                   ui::character::characterDialog::getEquipArr()->size() == 4;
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
            if (c.function == "ZhuangbeiXiLian" || c.function == "GetZhuangBeiXilianMaxValue") out.push_back(c.text);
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
    const std::string& lastNotice() const { return ui::tipmsg::stagenoticelabel::getMe()->shown().back(); }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::RefineService> refine;
};

TEST_F(RefiningEndToEnd, PickRerollSaveSmartModeAndMaximumValues) {
    rt::Event tap("triggered");
    ui::control::getme()->onXilian(tap);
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
    w->getTabButton(XilianDialog::kBagBtn)->onClick();
    EXPECT_EQ(w->m_cList.count(), 60);
    EXPECT_EQ(listed(*w), 2);
    w->getTabButton(XilianDialog::kWornBtn)->onClick();

    // The ring through the detail path; the server's reply fills the left view.
    w->m_cList.boxes(cellOf(*w, ring))[0]->callclick();
    ASSERT_TRUE(called("ZhuangbeiXiLian(XilianDialog`3," + ring + ",172,0,)"));
    ASSERT_TRUE(run([&] { return w->m_bItemHasOpen; }, 600));
    EXPECT_EQ(w->propsViewLeft->getdisSelc(true), "3+4+17+25");

    w->onReroll(tap);
    ASSERT_TRUE(called("ZhuangbeiXiLian(XilianDialog`4," + ring + ",172,1,3+4+17+25,0)"));
    ASSERT_TRUE(run([&] { return !w->CleraR.empty(); }, 600));
    EXPECT_EQ(w->m_iCurType, 1);
    // 3=130-4=90-17=2 against 3=120-4=80-17=2-25=700: DC rose, luck stayed.
    EXPECT_EQ(w->propsViewRight->showViewLst[0]->arrow(), 2);
    EXPECT_EQ(w->propsViewRight->showViewLst[1]->arrow(), 0);

    w->onSave(tap);
    ASSERT_TRUE(called("ZhuangbeiXiLian(XilianDialog`5," + ring + ",172,2,)"));
    ASSERT_TRUE(run([&] { return w->CleraR.empty(); }, 600));
    EXPECT_TRUE(w->propsViewRight->m_bIsEmptry);
    // The item's new record reached the slot and the left view.
    ASSERT_TRUE(run([&] { return w->propsViewLeft->getdisSelc(true) == "3+4+17"; }, 600));

    // Smart mode with the DC line locked: ticks until the server says stop.
    w->onSmart(tap);
    ASSERT_TRUE(w->checkBox);
    w->propsViewLeft->showViewLst[0]->setCheck(true);
    w->onAutoToggle(tap);
    ASSERT_TRUE(w->isAUTO);
    ASSERT_TRUE(called("ZhuangbeiXiLian(XilianDialog`9," + ring + ",172,3,3+4,0)"));
    ASSERT_TRUE(run([&] { return !w->isAUTO; }, 3000));
    const size_t after = refineCalls().size();
    settle(120);
    EXPECT_EQ(refineCalls().size(), after);
    w->onLeaveSmart(tap);

    // The maximum values and the second material.
    w->getButton(XilianDialog::kMaxBtn)->callclick();
    ASSERT_TRUE(called("GetZhuangBeiXilianMaxValue(XilianDialog`8," + ring + ")"));
    ASSERT_TRUE(run([&] { return !w->m_cYLpan->m_bIsEmptry; }, 600));
    EXPECT_TRUE(w->getPanel(XilianDialog::kMaxPanel)->visible());
    auto b = w->getCheckbox(XilianDialog::kOptionB);
    b->setSelected(true);
    b->dispatchEvent(std::make_shared<starling::events::Event>(starling::events::Event::TRIGGERED, true));
    EXPECT_FALSE(w->getCheckbox(XilianDialog::kOptionA)->selected());
    w->onReroll(tap);
    EXPECT_TRUE(called("ZhuangbeiXiLian(XilianDialog`4," + ring + ",173,1,3+4+17,0)"));
}

}  // namespace
