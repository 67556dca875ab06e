// The character panel against the test server on the own character's town, with the sample
// world's script answers as the server reads them: the boxes show what the item service says is
// worn, the list and the fight figure the server's attributes, and the panel's calls at load reach
// the server in order, answered with the strengthen levels, each part's properties and the red
// dots; taking off and putting on through the item service redraw the boxes; the lock covers
// follow the opened functions at each showing and keep the player out of a locked tab; each tab
// the player taps sends its calls, and the martial soul tab gets the world's souls and the held
// red dots.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/ItemService.h"
#include "devserver/PlayerValues.h"
#include "devserver/ScriptService.h"
#include "devserver/WorldService.h"
#include "creatures/enumCreature.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/HeroPanel.h"
#include "support/HudLayout.h"
#include "support/ItemTexts.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/InsightFigure.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/character/wuhunpanel.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/strengthensystem/strengthenproperty.h"
#include "ui/strengthensystem/strengthstruct.h"

namespace {

using ui::character::characterDialog;
using ui::item::itemshowpanel;
using ui::strengthensystem::strengthenproperty;
using ui::strengthensystem::strengthstruct;

constexpr const char* kRoute = "characterDialog";

std::string key(uint32_t n) { return std::to_string(n & 255) + "_" + std::to_string(n >> 8) + "_0_0_0_0_0_0"; }

class CharacterPanelEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        OwnCharacterSession::SetUp();
        valuesAfterReady = devserver::demoPlayerValues(1000);
        // The helmet, the armour, the right bracelet and the right ring worn; a sword in the bag.
        enterWorld(devserver::parseWorldScenario("carry worn id=11 base=31 index=0\n"
                                                 "carry worn id=12 base=30 index=2\n"
                                                 "carry worn id=13 base=7105 index=5\n"
                                                 "carry worn id=14 base=7103 index=7\n"
                                                 "carry bag id=41 base=7001 index=0\n"),
                   false, [this] {
                       scripts = std::make_unique<devserver::ScriptService>(game, 0);
                       // The red dots of inner power (5) and the first martial soul (13), before the
                       // world's answers: a call takes the first answer that fits.
                       for (auto& a : devserver::parseAutoPlayScenario(
                                          "answer shuxingxitong_huoqukeshengji(characterDialog`99) opendialog`{route}`{n}+5+13\n")
                                          .answers)
                           scripts->answer(std::move(a));
                       for (auto& a : devserver::parseAutoPlayScenario(testsupport::hudKitSource("assets/creatures/world.txt")).answers)
                           scripts->answer(std::move(a));
                   });
        testsupport::installItemTexts("", false);
        testsupport::installKitLayout(dir, "hero");
        testsupport::installKitLayout(dir, "itemshowpanel");
        // The windows on the UI layers with the pictures they load as they open; the main screen
        // and the item cells with theirs (the quality frame takes a cell's touches).
        installUiLayers({"ui_base", "ui_hero", "ui_itemshowpanel", "ui_bag", "itemicons"});
        testsupport::loadKitAssets(*stage, dir, {"ui_control", "itemicons"});
        ASSERT_TRUE(run([] { return characterDialog::m_cEquipArr->items().size() == 4 && ui::bag::getstItem(key(41)); }, 600));
    }
    void TearDown() override {
        if (auto p = itemshowpanel::instance()) p->Close();
        if (auto d = characterDialog::instance()) d->Close();
        if (auto b = ui::bag::instance()) b->Close();
        OwnCharacterSession::TearDown();
        scripts.reset();
    }

    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }

    // The panel opened by the player's tap on the main screen's character button, once laid
    // out and on the stage.
    std::shared_ptr<characterDialog> show() {
        tapHud({14});
        if (HasFatalFailure()) return nullptr;
        const auto d = characterDialog::instance();
        if (!d || !run([&] { return d->laidOut() && d->visible() && d->stage(); }, 600)) {
            ADD_FAILURE() << "the character panel did not open in time";
            return nullptr;
        }
        return d;
    }
    // The player closes the panel by its close button.
    ::testing::AssertionResult close(const characterDialog& d) {
        const auto b = d.getCloseBtn();
        if (!b) return ::testing::AssertionFailure() << "the panel has no close button";
        const auto tapped = testsupport::tap(*stage, *b);
        if (!tapped) return tapped;
        if (!within([&] { return !d.visible(); })) return ::testing::AssertionFailure() << "the panel stayed open";
        return ::testing::AssertionSuccess();
    }
    static std::string bg(const characterDialog& d, int id) { return testsupport::bgOf(d, id); }
    static bool shown(const characterDialog& d, int id) { return testsupport::shownIn(d, id); }
    // The panel's calls the server received, as sent.
    std::vector<std::string> panelCalls() const {
        std::vector<std::string> out;
        for (const auto& c : scripts->calls())
            if (c.text.find(kRoute) != std::string::npos) out.push_back(c.text);
        return out;
    }
    static int strengthOf(int part) {
        const auto s = characterDialog::m_cStrengthLvHm->get(part).instanceAs<strengthstruct>();
        return s ? s->Strengthlevel : -1;
    }
    static std::shared_ptr<strengthenproperty> propertyOf(int part) {
        return characterDialog::m_cNowStrengHashmap->get(part).instanceAs<strengthenproperty>();
    }
    // A player's tap on the item panel's button, once the panel shows with its pictures.
    ::testing::AssertionResult press(int id) {
        const auto p = itemshowpanel::getme();
        if (!within([&] { return p->nComplete && p->visible() && p->stage(); }))
            return ::testing::AssertionFailure() << "the item panel did not show";
        return testsupport::tap(*stage, *p->getButton(id));
    }

    std::unique_ptr<devserver::ScriptService> scripts;
};

TEST_F(CharacterPanelEndToEnd, TheBoxesAndTheListShowTheServersCharacterAndTheLoadCallsAreAnswered) {
    const auto d = show();
    ASSERT_TRUE(d);
    for (int part = 0; part <= 25; ++part) {
        const auto box = d->getPartitembox(part);
        if (part == 15) continue;  // the wing has no box
        ASSERT_TRUE(box) << part;
        const bool worn = part == 0 || part == 2 || part == 5 || part == 7;
        EXPECT_EQ(box->hasItem(), worn) << part;
    }
    EXPECT_EQ(bg(*d, 29), "hero_item") << "the helmet's holder";

    // The server's attributes: six cells, "%" at positions 16 and 17; a warrior's physical range
    // and, for the fight figure, its upper end.
    const auto sheet = d->getTouchSheet(47);
    ASSERT_EQ(sheet->getContentNumChild(), 6);
    for (int cell = 0; cell < 6; ++cell) {
        const auto c = std::dynamic_pointer_cast<component::K3Panel>(sheet->getContentChild(cell));
        const auto value = std::dynamic_pointer_cast<component::K3Label>(c->getChildAt(2))->text();
        EXPECT_EQ(value.back() == '%', cell == 3 || cell == 4) << cell << ": " << value;
    }
    EXPECT_EQ(d->getLabel(44)->text(), "12 - 26");
    EXPECT_EQ(d->fightNumber, 26);

    // At load: the ten part queries in order, then the red dots.
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) expected.push_back("buweiqianghua_dangqianshuxing(" + std::to_string(i) + ",characterDialog`2)");
    expected.push_back("shuxingxitong_huoqukeshengji(characterDialog`99)");
    ASSERT_TRUE(run([&] { return panelCalls().size() >= expected.size(); }, 300));
    auto calls = panelCalls();
    calls.resize(expected.size());
    EXPECT_EQ(calls, expected);

    // The world's answers: the worn parts' levels, each part's properties, the inner power's dot.
    ASSERT_TRUE(run([] { return characterDialog::m_cNowStrengHashmap->size() == 10; }, 300));
    EXPECT_EQ(strengthOf(0), 5);
    EXPECT_EQ(strengthOf(2), 3);
    EXPECT_EQ(strengthOf(6), 1);
    EXPECT_EQ(strengthOf(1), 0);
    EXPECT_EQ(propertyOf(0)->prop, "17=120*1=30");
    EXPECT_EQ(propertyOf(0)->level, 5);
    EXPECT_EQ(propertyOf(2)->arrtoValue(9, ""), 12) << "part 2's 13=12";
    ASSERT_TRUE(run([&] { return shown(*d, 177); }, 300));
    EXPECT_FALSE(shown(*d, 178));
    EXPECT_FALSE(shown(*d, 337));

    // Pushed by the server: levels for parts 0 and 3, an empty field skipped; a second property
    // reply for part 0 updates its entry.
    const auto entry = propertyOf(0);
    scripts->push({"opendialog`characterDialog`1+0=7++3=2", "opendialog`characterDialog`2+0=7+17=160"});
    // The two messages may be handled in different frames: wait for the second's answer too.
    ASSERT_TRUE(run([&] { return strengthOf(3) == 2 && propertyOf(0) && propertyOf(0)->level == 7; }, 300));
    EXPECT_EQ(strengthOf(0), 7);
    EXPECT_EQ(strengthOf(2), 3);
    EXPECT_EQ(propertyOf(0), entry);
    EXPECT_EQ(entry->level, 7);
    EXPECT_EQ(entry->prop, "17=160");
}

TEST_F(CharacterPanelEndToEnd, TakingOffAndPuttingOnThroughTheItemServiceRedrawTheBoxes) {
    const auto d = show();
    ASSERT_TRUE(d);
    // Taken off: the right bracelet and ring leave the left side's placeholders.
    const std::pair<int, std::pair<int, const char*>> offs[] = {{5, {26, "hero_item4"}}, {7, {28, "hero_item6"}}};
    for (const auto& [part, holder] : offs) {
        SCOPED_TRACE(part);
        const auto box = d->getPartitembox(part);
        ASSERT_TRUE(box->hasItem());
        ASSERT_TRUE(testsupport::tap(*stage, *box));
        ASSERT_TRUE(press(23));
        ASSERT_TRUE(run([&] { return !box->hasItem(); }, 300));
        EXPECT_EQ(bg(*d, holder.first), holder.second);
    }
    EXPECT_EQ(characterDialog::m_cEquipArr->items().size(), 2u);
    EXPECT_EQ(worldService->items()->items().size(), 5u);

    // Put on from the bag the main screen opens (the open panel's cover keeps the main screen
    // from the player's taps: the panel closed first): the sword's box shows it.
    ASSERT_TRUE(close(*d));
    tapHud({17});
    const auto b = ui::bag::instance();
    ASSERT_TRUE(b);
    std::shared_ptr<ui::item::itembox> sword;
    ASSERT_TRUE(within([&] {
        if (!b->nComplete || !b->stage()) return false;
        for (const auto& c : b->m_itemboxs())
            if (c->hasItem() && c->getStitem()->dwBaseID == 7001 && c->stage()) sword = c;
        return sword != nullptr;
    }));
    ASSERT_TRUE(testsupport::tap(*stage, *sword));
    ASSERT_TRUE(press(22));
    const auto weapon = d->getPartitembox(3);
    ASSERT_TRUE(run([&] { return weapon->hasItem(); }, 300));
    EXPECT_EQ(weapon->getStitem()->dwBaseID, 7001);
    EXPECT_EQ(bg(*d, 22), "hero_item");
}

TEST_F(CharacterPanelEndToEnd, LockCoversFollowEachShowingAndEachTabSendsItsCallsAndGetsItsAnswers) {
    const auto hud = ui::control::getme();
    hud->setBtns({"8"});
    auto d = show();
    ASSERT_TRUE(d);
    EXPECT_FALSE(shown(*d, 276));
    EXPECT_TRUE(shown(*d, 338));
    EXPECT_TRUE(shown(*d, 424));
    ASSERT_TRUE(close(*d));
    hud->setBtns({"32", "42"});
    ASSERT_TRUE(show());
    EXPECT_TRUE(shown(*d, 276));
    EXPECT_FALSE(shown(*d, 338));
    EXPECT_FALSE(shown(*d, 424));
    // The rebirth tab is under its cover: the player's tap finds the cover and the page stays.
    EXPECT_FALSE(testsupport::reachable(*stage, *testsupport::heroTabButton(*d, 3)));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(276)));
    settle(5);
    EXPECT_EQ(d->getTab(1)->selectindex(), 0);
    // With rebirth open too, every tab shows for the player.
    ASSERT_TRUE(close(*d));
    hud->setBtns({"8", "32", "42"});
    ASSERT_TRUE(show());
    EXPECT_FALSE(shown(*d, 276));
    ASSERT_TRUE(sentArrived()) << "the calls of the closings are in before the tabs' are counted";

    // The red dots' answer came before the martial soul page was made: held until then.
    ASSERT_TRUE(run([&] { return shown(*d, 177); }, 300));
    ASSERT_EQ(d->MsgBuff.size(), 1u);
    EXPECT_EQ(d->MsgBuff.front().front(), "99+5+13");
    EXPECT_FALSE(shown(*d, 425));

    const std::pair<int, std::vector<std::string>> tabs[] = {
        {2, {"shuxingxitong_minabandakai(characterDialog`3,5)"}},
        {3, {"shuxingxitong_minabandakai(characterDialog`5,6)"}},
        {4, {"shuxingxitong_minabandakai(characterDialog`8,11)"}},
        {5,
         {"shuxingxitong_minabandakai(characterDialog`21,13)", "shuxingxitong_minabandakai(characterDialog`22,14)",
          "shuxingxitong_minabandakai(characterDialog`23,15)", "shuxingxitong_minabandakai(characterDialog`24,16)"}},
    };
    for (const auto& [tab, calls] : tabs) {
        SCOPED_TRACE(tab);
        const size_t before = scripts->calls().size();
        ASSERT_TRUE(testsupport::tapHeroTab(*stage, *d, tab));
        // Clang before 16 cannot capture a structured binding in a lambda.
        const size_t wanted = calls.size();
        ASSERT_TRUE(run([&] { return scripts->calls().size() >= before + wanted; }, 300));
        std::vector<std::string> sent;
        for (const auto& c : scripts->calls()) sent.push_back(c.text);
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
        sent.resize(calls.size());
        EXPECT_EQ(sent, calls);
    }
    const auto purchase = scripts->waitForCall("WuHunSys_goumai,characterDialog`26,0", std::chrono::milliseconds(2000));
    ASSERT_TRUE(purchase);
    EXPECT_TRUE(purchase->args.empty());

    // The martial soul page: the held red dots replayed (the attack soul can go up), then the
    // world's four souls.
    ASSERT_TRUE(d->m_cWuhunpanel);
    EXPECT_TRUE(d->MsgBuff.empty());
    EXPECT_TRUE(d->m_cWuhunpanel->up_gongji);
    EXPECT_FALSE(d->m_cWuhunpanel->up_fangyu);
    EXPECT_TRUE(shown(*d, 425));
    ASSERT_TRUE(run([&] { return d->m_cWuhunpanel->mneigong.yuan_type; }, 300));
    EXPECT_EQ(d->m_cWuhunpanel->mgongji.yuan_lvl, 3);
    EXPECT_EQ(d->m_cWuhunpanel->mshengming.yuan_lvl, 1);
}

TEST_F(CharacterPanelEndToEnd, TheFigureFollowsTheLookLoadingEachPictureOnce) {
    testsupport::installEquipFigures(dir);
    const auto assets = starling::utils::AssetManager::getme();
    mp()->m_nSex = creatures::enumCreature::SEX_FEMALE;
    mp()->set_m_nDress(0);
    mp()->set_m_nWeaponID(20001);
    mp()->set_m_nWingID(100001);
    const auto d = show();
    ASSERT_TRUE(d);
    const auto& f = *d->m_figure;
    d->RefInsightImage();
    ASSERT_TRUE(run([&] { return f.m_dressImg->texture() && f.m_weaponImg->texture() && f.m_wingImg->texture(); }, 600));
    EXPECT_EQ(f.mDressid, 100) << "a woman without dress";
    const auto body = f.m_dressImg->texture();
    EXPECT_EQ(body, assets->getTexture("equip_human_100"));
    // Refreshes of the same look keep the pictures: nothing released, nothing loaded again.
    for (int i = 0; i < 2; ++i) d->RefInsightImage();
    settle(30);
    EXPECT_EQ(f.m_dressImg->texture(), body);
    EXPECT_EQ(assets->getTexture("equip_human_100"), body);

    // The weapon and the wing taken off: their layers clear and their pictures go.
    mp()->set_m_nWeaponID(0);
    mp()->set_m_nWingID(0);
    d->RefInsightImage();
    EXPECT_FALSE(f.m_weaponImg->texture());
    EXPECT_FALSE(f.m_wingImg->texture());
    EXPECT_FALSE(assets->getTexture("weapon_insight_20001"));
    EXPECT_FALSE(assets->getTexture("equip_wing_100001"));
    EXPECT_EQ(f.m_dressImg->texture(), body);

    // A second change while the first one's picture loads: the newer body shows.
    mp()->set_m_nDress(30011);
    d->RefInsightImage();
    mp()->set_m_nDress(30001);
    d->RefInsightImage();
    EXPECT_FALSE(assets->getTexture("equip_human_100")) << "released on the change";
    ASSERT_TRUE(run([&] { return assets->getTexture("equip_human_30001") != nullptr && f.m_dressImg->texture(); }, 600));
    settle(10);
    EXPECT_EQ(f.mDressid, 30001);
    EXPECT_EQ(f.m_dressImg->texture(), assets->getTexture("equip_human_30001"));
}

}  // namespace
