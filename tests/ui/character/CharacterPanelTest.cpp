// The character panel built from its layout on the headless stage: the equipment boxes and their
// placeholders, the calls sent at load, the server's replies (strengthen parts, tab markers, held
// martial-soul replies, ignored replies of pages not made yet), the quick-buy calls, the attribute
// list, and the short-cut wheel's slots, requests, clear-all and refused changes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "rt/Clock.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "StructDefines/stARpgAbility.h"
#include "creatures/enumCreature.h"
#include "support/HeroPanel.h"
#include "support/HudLayout.h"
#include "support/ItemTexts.h"
#include "ui/InsightFigure.h"
#include "magicsystem/stMagicBase.h"
#include "gamecfg/SyntheticTables.h"
#include "mydb_gamecfg.h"
#include "starling/utils/HashMap.h"
#include "support/ScriptCalls.h"
#include "support/map/MapViewFixture.h"
#include "support/Wait.h"
#include "ui/character/AbilityStruct.h"
#include "ui/character/characterDialog.h"
#include "ui/character/skillPanel.h"
#include "StructDefines/stItem.h"
#include "ui/bag.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/strengthensystem/strengthenproperty.h"
#include "ui/strengthensystem/strengthstruct.h"

namespace {

using ui::character::characterDialog;
using ui::character::skillPanel;

// Each test gets a headless stage with the hero layout and atlases installed, and two records of
// what the panel sends out: script calls kept by LuaScript and read back through testsupport, and
// network structs kept in sent. Job, level and table rows are set by the tests before they call
// open or show, so the dialog is built from them.
class CharacterPanel : public maptest::MapViewFixture {
protected:
    void SetUp() override {
        MapViewFixture::SetUp();
        testsupport::installKitLayout(dir, "hero");
        const std::string plat = "assets/" + starling::utils::SystemUtil::platDir();
        for (const char* a : {"ui_base", "ui_hero"}) app(plat + "/textures/" + a + ".vmpk", maptest::atlasPackage(a));
        ui::lua::LuaScript::keepSentCalls(true);
        // The hook sees each struct passed to it but records only 0x029A and 0x029B, the two
        // commands that slot changes produce. Other commands leave no trace, so a size check on
        // sent says nothing about them.
        network::Struct::m_cSendFun = [this](network::Struct& m) {
            if (m.cmd() == 0x029A || m.cmd() == 0x029B) {
                auto b = m.data();
                sent.push_back({m.cmd(), b});
            }
            return false;
        };
    }
    void TearDown() override {
        // The hook captures this, so it has to go before the fixture does; a struct sent later
        // would otherwise be pushed into a destroyed vector.
        network::Struct::m_cSendFun = nullptr;
        MapViewFixture::TearDown();
    }

    // Runs stage frames until the dialog reports its layout done or the wait budget ends. A
    // failure is only noted with EXPECT, because gtest's ASSERT macros cannot be used in a
    // function that returns a value, so the caller still gets the dialog after a timeout.
    std::shared_ptr<characterDialog> open() {
        auto d = characterDialog::getme();
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->laidOut(); }, [&] { stage->frame(); });
        EXPECT_TRUE(d->laidOut());
        return d;
    }
    // Shown once its atlas has come.
    std::shared_ptr<characterDialog> show() {
        auto d = open();
        // Visibility may take some frames to come about, so visible() is polled here instead of
        // being read straight after the call.
        d->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->visible(); }, [&] { stage->frame(); });
        EXPECT_TRUE(d->visible());
        return d;
    }

    static std::string bg(const characterDialog& d, int id) { return testsupport::bgOf(d, id); }
    static bool shown(const characterDialog& d, int id) { return testsupport::shownIn(d, id); }

    // Magic rows "<id>_<lv>" with their opening level and the training needed.
    static void magicRows(const std::vector<std::tuple<int, int, int, int>>& rows) {
        // The whole map is replaced, so rows from an earlier call never mix with the new ones. A
        // tuple {1001, 2, 5, 30} ends up under the key "1001_2" with opening level 5 and training
        // 30; cooldown and magic cost are the same for each row.
        mydb_gamecfg::mydb_magic_map = std::make_shared<starling::utils::HashMap>();
        for (const auto& [id, lv, trainlvl, train] : rows) {
            auto r = std::make_shared<magicsystem::stMagicBase>();
            r->skillid = id;
            r->skilllvl = lv;
            r->trainlvl = trainlvl;
            r->train = train;
            r->coldtime = 1500;
            r->decmagic = 7;
            r->name = "skill" + std::to_string(id) + "_" + std::to_string(lv);
            mydb_gamecfg::mydb_magic_map->put(std::to_string(id) + "_" + std::to_string(lv), rt::Value(r));
        }
    }

    // One recorded struct. The vector keeps sending order, which the wheel test relies on to check
    // which command went first.
    struct Sent {
        int cmd;
        std::shared_ptr<rt::ByteArray> bytes;
    };
    std::vector<Sent> sent;
};

TEST_F(CharacterPanel, BoxesAndLoadCalls) {
    // Must come before open, so that the first call of the load stands at index 0 of the record.
    testsupport::forgetScriptCalls();
    const auto d = open();
    ASSERT_EQ(d->itemboxArr.size(), 25u);
    EXPECT_FALSE(d->getPartitembox(15)) << "the wing has no box";
    EXPECT_EQ(d->getPartitembox(5)->LianTiBool, 5);
    EXPECT_EQ(d->getPartitembox(10)->LianTiBool, -1);
    // Taken-off bracelets and rings show the left side's placeholder.
    for (const auto& [part, holder, image] : std::vector<std::tuple<int, int, std::string>>{
             {5, 26, "hero_item4"}, {4, 25, "hero_item4"}, {7, 28, "hero_item6"}, {0, 29, "hero_item0"}}) {
        d->RefEquip(part);
        EXPECT_EQ(bg(*d, holder), image) << part;
    }
    std::vector<std::string> expected;
    // One request for each of the parts 0 to 9, then the single request ending in 99, which makes
    // eleven in all.
    for (int i = 0; i < 10; ++i)
        expected.push_back("buweiqianghua_dangqianshuxing(" + std::to_string(i) + ",characterDialog`2)");
    expected.push_back("shuxingxitong_huoqukeshengji(characterDialog`99)");
    const auto calls = testsupport::sentScriptCalls();
    // Guards the begin() + 11 below. Only the first eleven calls are compared, so further calls
    // after them do not fail the test.
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 11), expected);
}

TEST_F(CharacterPanel, Replies) {
    const auto d = open();
    using ui::strengthensystem::strengthenproperty;
    using ui::strengthensystem::strengthstruct;
    // The leading 1 selects the kind of reply and the rest are part=level pairs. The doubled plus
    // leaves an empty piece between "0=5" and "3=2", which must be skipped without losing the pair
    // after it.
    d->OnScriptMsg({"1+0=5++3=2"});
    auto level = [](int part) {
        return characterDialog::m_cStrengthLvHm->get(part).instanceAs<strengthstruct>()->Strengthlevel;
    };
    EXPECT_EQ(level(0), 5);
    EXPECT_EQ(level(3), 2);
    // Part 1 is not named in the reply, yet it needs an entry with level 0, since the lambda
    // dereferences the result unchecked.
    EXPECT_EQ(level(1), 0);
    d->OnScriptMsg({"2+4=3+hp 10"});
    const auto entry = characterDialog::m_cNowStrengHashmap->get(4).instanceAs<strengthenproperty>();
    ASSERT_TRUE(entry);
    // A second reply for the same part must update the existing object, not put a new one in the
    // map: the pointer stays equal while level goes from 3 to 6 and the text changes.
    d->OnScriptMsg({"2+4=6+hp 20"});
    EXPECT_EQ(characterDialog::m_cNowStrengHashmap->get(4).instanceAs<strengthenproperty>(), entry);
    EXPECT_EQ(entry->level, 6);
    EXPECT_EQ(entry->prop, "hp 20");

    // 99 sets the markers at once; the rebirth marker stays hidden while its tab is locked.
    d->setVisible(true);
    ASSERT_TRUE(shown(*d, 276));
    d->OnScriptMsg({"99+5+6+13"});
    EXPECT_TRUE(shown(*d, 177));
    EXPECT_FALSE(shown(*d, 178));
    // Hiding button 276 plays the unlocking of the tab. Marker 178 can then show, while 177 goes
    // out again, so a reply 99 replaces the earlier markers and does not add to them.
    d->getButton(276)->setVisible(false);
    d->OnScriptMsg({"99+6+11"});
    EXPECT_FALSE(shown(*d, 177));
    EXPECT_TRUE(shown(*d, 178));
    // Replies of pages not made yet change nothing.
    d->OnScriptMsg({"3+1+a=5+10+3+7+9"});
    d->OnScriptMsg({"21+1+0+0+10+5+20"});
    // The martial soul replies are held, one per number, and replayed in their last order.
    d->OnScriptMsg({"26+1=5=2"});
    d->OnScriptMsg({"25"});
    ASSERT_EQ(d->MsgBuff.size(), 3u) << "one reply 99 held, the latest";
    EXPECT_EQ(d->MsgBuff.front()[0], "99+6+11");
    // A newer reply 99 drops the held one from the front and joins at the end, which gives the
    // replay order 26, 25, 99.
    d->OnScriptMsg({"99+5"});
    // Set by hand so that the replay has somewhere to deliver to without the page being opened.
    // Replaying also empties the buffer.
    d->hasWuhunPage = true;
    d->replayHeld(5);
    EXPECT_EQ(d->m_wuhunReplies, (std::vector<std::string>{"26+1=5=2", "25", "99+5"}));
    EXPECT_TRUE(d->MsgBuff.empty());
    // A message without any strings must return before its first element is read.
    d->OnScriptMsg({});
}

TEST_F(CharacterPanel, QuickBuyWithoutEntries) {
    const auto d = open();
    d->setVisible(true);
    d->setTabSelect(3);
    // Selecting the tab sends a call of its own, so the record is emptied after it and holds only
    // what the two clicks send.
    testsupport::forgetScriptCalls();
    d->getButton(125)->onClick();
    d->getButton(126)->onClick();
    EXPECT_TRUE(d->m_mallCells.empty());
    EXPECT_EQ(testsupport::sentScriptCalls(), (std::vector<std::string>{"goumai_sys,291()", "goumai_sys,301()"}));
}

TEST_F(CharacterPanel, TabSelectionsSendTheirCalls) {
    const auto d = open();
    d->setVisible(true);
    const std::pair<int, std::vector<std::string>> cases[] = {
        {2, {"shuxingxitong_minabandakai(characterDialog`3,5)"}},
        {3, {"shuxingxitong_minabandakai(characterDialog`5,6)"}},
        {4, {"shuxingxitong_minabandakai(characterDialog`8,11)"}},
        {5,
         {"shuxingxitong_minabandakai(characterDialog`21,13)", "shuxingxitong_minabandakai(characterDialog`22,14)",
          "shuxingxitong_minabandakai(characterDialog`23,15)", "shuxingxitong_minabandakai(characterDialog`24,16)",
          "WuHunSys_goumai,characterDialog`26,0()"}},
    };
    for (const auto& [tab, calls] : cases) {
        // Emptied on each round, because the whole record is compared: an extra call, a missing
        // one or a changed order fails the tab in question.
        testsupport::forgetScriptCalls();
        d->setTabSelect(tab);
        EXPECT_EQ(testsupport::sentScriptCalls(), calls) << tab;
    }
    // For tab 1 only the making of the skill page is checked, not its calls.
    d->setTabSelect(1);
    ASSERT_TRUE(d->getSkillPanel());
}

TEST_F(CharacterPanel, WheelSlotsRequestsAndRefusals) {
    Game::mainPlayer()->m_nJob = 1;
    Game::mainPlayer()->set_m_nLevel(10);
    magicRows({{1001, 1, 1, 10}, {1002, 1, 1, 10}});
    const auto d = open();
    d->setVisible(true);
    d->setTabSelect(1);
    const auto page = d->getSkillPanel();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->m_skillSlots.size(), 8u);
    d->quickSetOpen();
    EXPECT_EQ(page->m_iCurType, skillPanel::TYPE_SET);
    // Slot 1's centre on the ellipse of the 300-wide wheel.
    const auto& wheel = page->m_cTurntable;
    // The factors are the cosine and sine of 22.5 degrees, half the 45-degree step between eight
    // slots. With radii 134 and 132 the slot's centre lies about 123.8 left of the wheel's centre
    // and 50.5 below it.
    const double cx = wheel->x() + 150, cy = wheel->y() + 150;
    const auto& s1 = page->m_skillSlots[0];
    EXPECT_NEAR(s1->x() + s1->radiusX(), cx - 0.9239 * 134, 1.0);
    EXPECT_NEAR(s1->y() + s1->radiusY(), cy + 0.3827 * 132, 1.0) << "placed on whole pixels";

    ASSERT_GE(page->m_skillitems.size(), 2u);
    const auto& icon = page->m_skillitems[1];
    ASSERT_EQ(icon->getSkillId(), "skill_1002");
    // Slot index 2 already holds the skill about to be picked, so the assignment further down is a
    // move from one slot to another and not a plain set.
    page->m_skillSlots[2]->setInfo("skill_1002");
    page->onSkillCell(*icon);
    EXPECT_FALSE(page->m_skillSlots[2]->m_bIsHigh) << "the slot holding the pick stays unlit";
    EXPECT_TRUE(page->m_skillSlots[5]->m_bIsHigh);
    sent.clear();
    // Moving sends two structs, 0x029B first and then 0x029A. The panel redraws both slots at once
    // without waiting for an answer, which is why a refusal needs the redraw checked next.
    page->onSetSlot(*page->m_skillSlots[5]);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].cmd, 0x029B);
    EXPECT_EQ(sent[1].cmd, 0x029A);
    EXPECT_EQ(page->m_skillSlots[2]->m_nSkillID, 0);
    EXPECT_EQ(page->m_skillSlots[5]->getSkillId(), "skill_1002");

    // A refused change: the row shows what the confirmed rows hold (nothing here).
    page->redrawSlot(5);
    EXPECT_EQ(page->m_skillSlots[5]->m_nSkillID, 0);

    // Clear-all: eight deletes, and nothing again within two seconds.
    sent.clear();
    // Both slots used above are empty again by now, and still one struct goes out per slot, so the
    // count does not depend on what the wheel shows.
    page->onSkillClean();
    EXPECT_EQ(sent.size(), 8u);
    // Puts the time of the last clear 1500 ms back, inside the two-second limit, so the second
    // call must send nothing and the total stays at eight.
    page->loop = static_cast<double>(rt::nowMs64()) - 1500;
    page->onSkillClean();
    EXPECT_EQ(sent.size(), 8u);
}

TEST_F(CharacterPanel, AttributeListAndRanges) {
    testsupport::installItemTexts("", false);
    const auto& player = Game::mainPlayer();
    player->m_nJob = 2;
    const auto d = show();
    auto a = std::make_shared<StructDefines::stARpgAbility>();
    // The three attack ranges differ in both ends, so a label or fight number taken from the wrong
    // one shows up: 10 to 20, 11 to 21 and 12 to 22.
    const std::pair<const char*, int> values[] = {
        {"nMaxHP", 500}, {"nMaxMP", 300}, {"nMinDC", 10}, {"nMaxDC", 20}, {"nMinMC", 11}, {"nMaxMC", 21},
        {"nMinSC", 12}, {"nMaxSC", 22}, {"nMinAC", 5}, {"nMaxAC", 6}, {"nMinMAC", 7}, {"nMaxMAC", 8},
        {"nLucky", 3}, {"nHit", 9500}, {"nJuck", 250}, {"nCrit", 15}, {"nReduceInjuries", 40},
    };
    for (const auto& [name, v] : values) a->SetValue(name, v);
    characterDialog::SetAbility(nullptr, a);
    const auto sheet = d->getTouchSheet(47);
    ASSERT_EQ(characterDialog::m_cProperHashmap->size(), 19) << d->visible();
    ASSERT_EQ(sheet->getContentNumChild(), 6) << "positions 12, 13, 15 to 18";
    // Takes the text of the cell's third child. Neither cast is checked, so the child count has to
    // be asserted before this is used. Cells 0 to 5 stand for positions 12, 13, 15, 16, 17 and 18.
    auto valueOf = [&](int cell) {
        auto c = std::dynamic_pointer_cast<component::K3Panel>(sheet->getContentChild(cell));
        return std::dynamic_pointer_cast<component::K3Label>(c->getChildAt(2))->text();
    };
    EXPECT_EQ(valueOf(0).back(), '3');
    EXPECT_EQ(valueOf(3).back(), '%') << "position 16";
    EXPECT_EQ(valueOf(4).back(), '%') << "position 17";
    EXPECT_NE(valueOf(5).back(), '%');
    EXPECT_EQ(d->getLabel(45)->text(), "11 - 21");
    EXPECT_EQ(d->getLabel(42)->text(), "5 - 6");
    EXPECT_EQ(d->fightNumber, 21) << "a wizard's upper magic attack";

    // A refresh writes only the job's range, the defences and the list's values.
    d->getLabel(44)->setText("kept");
    a->SetValue("nMaxMC", 40);
    a->SetValue("nMaxAC", 9);
    // The list is keyed by the localised attribute name, so the new values are stored under the
    // same global texts, matching those just put in the ability object.
    characterDialog::setAbMsg(starling::utils::BdfManager::globalText("system", 68), 40);
    characterDialog::setAbMsg(starling::utils::BdfManager::globalText("system", 72), 9);
    d->RefAbilityMsg();
    EXPECT_EQ(d->getLabel(44)->text(), "kept");
    EXPECT_EQ(d->getLabel(45)->text(), "11 - 40");
    EXPECT_EQ(d->getLabel(42)->text(), "5 - 9");
    EXPECT_EQ(d->fightNumber, 40);
}

TEST_F(CharacterPanel, FigureIdsFromTheLook) {
    const auto& player = Game::mainPlayer();
    player->m_nSex = creatures::enumCreature::SEX_FEMALE;
    player->set_m_nDress(0);
    const auto d = open();
    d->RefInsightImage();
    // The second call checks that a refresh reuses the figure's parts; the panel must still have
    // three children at the end, not more.
    d->RefInsightImage();
    EXPECT_EQ(d->m_figure->mDressid, 100) << "a woman without dress";
    EXPECT_EQ(d->m_figure->mWeaponid, 0);
    // Weapon id 0 leaves the image object in place but without a texture.
    EXPECT_FALSE(d->m_figure->m_weaponImg->texture());
    EXPECT_EQ(d->getPanel(194)->numChildren(), 3);
}

TEST_F(CharacterPanel, SkillRowsLocksAndDetail) {
    const auto& player = Game::mainPlayer();
    player->m_nJob = 1;
    player->set_m_nLevel(10);
    // 1002 opens at 20; 1003 and 1001 open at 5 and keep their table order; 1004 has no row.
    magicRows({{1001, 1, 5, 10}, {1001, 2, 5, 30}, {1002, 1, 20, 10}, {1003, 1, 5, 10}, {1005, 1, 1, 10},
               {1005, 2, 1, 20}, {1005, 3, 1, 40}});
    const auto d = show();
    d->setTabSelect(1);
    const auto page = d->getSkillPanel();
    ASSERT_TRUE(page);
    // Rows are sorted by opening level: 1005 at 1, then 1001 and 1003 at 5, then 1002 at 20. The
    // indices used below follow this order, so index 1 is skill 1001 and index 3 is skill 1002.
    std::vector<int> order;
    for (const auto& c : page->m_skillCells) order.push_back(c->skillid);
    EXPECT_EQ(order, (std::vector<int>{1005, 1001, 1003, 1002}));
    EXPECT_EQ(page->m_skillitems.size(), 4u) << "one icon per row over refreshes";
    EXPECT_FALSE(page->m_skillitems[3]->visible()) << "locked until level 20";
    EXPECT_TRUE(page->m_skillCells[3]->m_cOpenPanel->visible());
    // Skill 1001 is shown at level 1, whose own row asks for 10; the 30 comes from the row
    // "1001_2".
    EXPECT_EQ(page->m_skillCells[1]->expbar->maxValue(), 30) << "measured against the next level's row";
    // The first row is chosen; a level-3 skill shows the top marker.
    EXPECT_EQ(page->m_cccskill, page->m_skillCells[0].get());
    // There is no row "1005_4", so level 3 is the top and the next-level label shows a fixed text.
    // The call for 1001 at level 1 then checks that the marker is taken away again.
    page->setSkilldDetailed(1005, 3);
    EXPECT_TRUE(page->m_cSkillTop->visible());
    EXPECT_EQ(page->nextLvlabel->text(), starling::utils::BdfManager::globalText("system", 81));
    page->setSkilldDetailed(1001, 1);
    EXPECT_FALSE(page->m_cSkillTop->visible());
    // Reaching the level opens the icon when the skill icons are shown again.
    player->set_m_nLevel(20);
    page->freshskill();
    EXPECT_TRUE(page->m_skillitems[3]->visible());
}

TEST_F(CharacterPanel, ItemPickerShowsCarriedItemsThenFrames) {
    gamecfgtest::loadSyntheticTables(dir);
    mydb_gamecfg::Init_mydb_cfg();
    // The picker's ids are one string split at the @ signs. It names four items, but only 30, 31
    // and 32 are put in the bag, so 54 covers the case of an item not carried. The text has to be
    // installed before the page is made.
    testsupport::installItemTexts(R"({"quickItemstr": {"0": "30@31@32@54"}})");
    for (int id : {30, 31, 32}) {
        auto item = std::make_shared<StructDefines::stItem>();
        item->dwBaseID = id;
        auto key = std::make_shared<rt::ByteArray>();
        key->writeInt64(id);
        item->setI64ItemID(key);
        // Gives the counts 1, 2 and 3, so each item can be told apart by its number.
        item->setCount(id - 29);
        ui::bag::addItem(item);
    }
    const auto d = show();
    d->setTabSelect(1);
    const auto page = d->getSkillPanel();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->m_skillitemss.size(), 4u);
    const auto sheet = std::dynamic_pointer_cast<component::K3TouchSheet>(page->m_cTouchSheet_skill);
    ASSERT_TRUE(sheet);
    // The second round shows that filling the grid again clears the earlier content; otherwise the
    // sheet would hold more than 24 children.
    for (int round = 0; round < 2; ++round) {
        page->freshItem();
        ASSERT_EQ(sheet->getContentNumChild(), 24) << "three items and 21 frames, also when made again";
        // Items and frames share one grid, so 24 different positions prove that no frame lies
        // under an item and no place is left out.
        std::set<std::pair<int, int>> places;
        for (int k = 0; k < 24; ++k) {
            const auto c = sheet->getContentChild(k);
            places.insert({static_cast<int>(c->x()), static_cast<int>(c->y())});
        }
        EXPECT_EQ(places.size(), 24u) << "every grid place filled once";
        for (int k = 0; k < 3; ++k) {
            // Four columns of 92 pixels after a margin of 20 put the three items at x 20, 112 and
            // 204, all in the first row.
            EXPECT_EQ(page->m_skillitemss[k]->x(), (k % 4) * 92 + 20) << k;
            EXPECT_EQ(page->m_skillitemss[k]->y(), 20) << k;
        }
    }
    EXPECT_EQ(page->m_skillitemss[2]->ibx->countText(), "3") << "the bag's count";
    EXPECT_FALSE(page->m_skillitemss[3]->parent()) << "an item the bag does not hold";
    // With the item grid shown a lit slot takes the item pick.
    d->quickSetOpen();
    page->onSkillCell2(*page->m_skillitemss[0]);
    // Switches the assignment from the skill pick to the item pick. The slot's id then carries the
    // prefix "item_" where a skill would give "skill_".
    page->itempType = true;
    page->onSetSlot(*page->m_skillSlots[0]);
    EXPECT_EQ(page->m_skillSlots[0]->getSkillId(), "item_30");
}

}  // namespace

namespace {

TEST_F(CharacterPanel, WheelPictureWithAPickAndLitSlots) {
    installUiLayers({"ui_base", "ui_hero"});
    Game::mainPlayer()->m_nJob = 1;
    Game::mainPlayer()->set_m_nLevel(10);
    magicRows({{1001, 1, 1, 10}, {1002, 1, 1, 10}, {1003, 1, 1, 10}});
    const auto d = show();
    d->setTabSelect(1);
    const auto page = d->getSkillPanel();
    ASSERT_TRUE(page);
    d->quickSetOpen();
    ASSERT_GE(page->m_skillitems.size(), 2u);
    page->m_skillSlots[0]->setInfo("skill_1001");
    page->m_skillSlots[2]->setInfo("skill_1002");
    // The pick is skill 1002, which slot index 2 already holds, so the picture has filled slots,
    // lit ones and that unlit one together.
    page->onSkillCell(*page->m_skillitems[1]);
    ASSERT_TRUE(page->m_skillSlots[5]->m_bIsHigh);
    // The reference belongs to this state after these frames; another pick, slot filling or frame
    // count may need a new picture.
    stage->frames(30, 16);
    EXPECT_TRUE(stage->matchesReference("hero_wheel_pick"));
}

}  // namespace
