// Equipment synthesis end to end: the own character in the sample town against the test server,
// whose synthesis service takes the named items from its bag and hands over the product. The
// HUD's synthesis command opens the window on the third tab; the advanced blade's recipe takes
// the two synthesis stones the bag holds; the server's answer plays the effect with its sound
// and the needs show the emptied bag, so a second tap sends nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Panel.h"
#include "devserver/ScriptService.h"
#include "devserver/SynthesisService.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/equipSyn/equipSynDialog.h"
#include "ui/equipSyn/equipsyn2cell.h"
#include "ui/equipSyn/equipsyn3cell.h"
#include "ui/item/itembox.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using ui::equipSyn::equipSynDialog;

constexpr const char* kCarry =
    "carry bag id=101201 base=10120 index=0\n"
    "carry bag id=101202 base=10120 index=1\n"
    "carry bag id=101301 base=10130 index=2\n";

std::string id2(unsigned id) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x_0", id);
    return buf;
}

class SynthesisEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        enterWorld(devserver::parseWorldScenario(kCarry), false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            synthesis = std::make_unique<devserver::SynthesisService>(*scripts, *worldService->items());
        });
        installUiLayers({"ui_base", "ui_control", "ui_equipSyn", "itemicons"});
        // The main screen, built at the login, takes its atlas now; the item cells show their
        // pictures.
        testsupport::loadKitAssets(*stage, dir, {"ui_control", "itemicons"});
        testsupport::installKitLayout(dir, "ui_equipSyndialog");
        testsupport::installKitTexts({"equipsyn.json", "menus.json", "itemcell.json"});
        ASSERT_TRUE(run([&] { return ui::bag::m_cAllItemMap->size() == 3; }, 600));
    }
    void TearDown() override {
        if (auto w = equipSynDialog::instance()) w->Close();
        synthesis.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<std::string> synthesisCalls() const {
        std::vector<std::string> out;
        for (const auto& c : scripts->calls())
            if (c.function == devserver::SynthesisService::kFunction) out.push_back(c.text);
        return out;
    }
    static std::vector<std::shared_ptr<ui::equipSyn::equipsyn2cell>> products(const equipSynDialog& w) {
        std::vector<std::shared_ptr<ui::equipSyn::equipsyn2cell>> out;
        const auto grid = w.getPanel(equipSynDialog::kGrid);
        for (int i = 1; i < grid->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::equipSyn::equipsyn2cell>(grid->getChildAt(i))) out.push_back(c);
        return out;
    }
    static std::shared_ptr<ui::equipSyn::equipsyn3cell> firstNeed(const equipSynDialog& w) {
        const auto holder = w.getPanel(equipSynDialog::kNeeds);
        return holder->numChildren() ? std::dynamic_pointer_cast<ui::equipSyn::equipsyn3cell>(holder->getChildAt(0))
                                     : nullptr;
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::SynthesisService> synthesis;
};

TEST_F(SynthesisEndToEnd, TheBladeTakesTheTwoStonesAndTheNeedsFollowTheBag) {
    ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->setBoEfMusic(true);
    // The synthesis button in the main screen's forging menu.
    tapHud({15, 299});
    auto w = equipSynDialog::instance();
    ASSERT_TRUE(w);
    ASSERT_TRUE(run([&] { return w->stage() && w->s_ftype.has_value(); }, 600));
    EXPECT_EQ(*w->s_ftype, "2");
    const auto cells = products(*w);
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[6]->x(), 59);
    EXPECT_EQ(cells[6]->y(), 434);

    ASSERT_TRUE(testsupport::tap(*stage, *cells[0]));
    ASSERT_TRUE(w->getPanel(equipSynDialog::kDetail)->visible());
    ASSERT_EQ(firstNeed(*w)->ibo->countText(), "2/2");
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(equipSynDialog::kSynBtn)));
    const std::string sent =
        "zhuangbeihecheng_sys(equipSynDialog`1,10100,2," + id2(101201) + "+" + id2(101202) + ")";
    ASSERT_TRUE(run([&] { return !synthesisCalls().empty(); }, 600));
    EXPECT_EQ(synthesisCalls()[0], sent);
    ASSERT_TRUE(run([&] { return ui::bag::getItemCount(10100) == 1; }, 600));
    ASSERT_TRUE(run([&] { return firstNeed(*w)->ibo->countText() == "0/2"; }, 600));
    EXPECT_EQ(synthesis->records().back(), "product=10100 group=2 ids=" + id2(101201) + "+" + id2(101202) +
                                               " answer=1,10100");
    EXPECT_EQ(ui::bag::getItemCount(10120), 0);
    EXPECT_TRUE(w->getAnimation(equipSynDialog::kEffect)->running());
    EXPECT_TRUE(starling::utils::AssetManager::getme()->getSound(equipSynDialog::kSound));
    EXPECT_TRUE(w->wantitmid.empty());

    // Nothing to send now.
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(equipSynDialog::kSynBtn)));
    settle(60);
    EXPECT_EQ(synthesisCalls().size(), 1u);
}

}  // namespace
