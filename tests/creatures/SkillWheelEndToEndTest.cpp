// The skill wheel against the test server on the own character's town: the server's skills and
// short-cuts fill the wheel's slots by row, a tap on the warrior's 1002 with a monster targeted
// sends one spell request, and a second tap while the server's cool-down runs sends nothing; an
// item slot uses its item, cools and goes when the bag has none left; the equipment spell's slot
// comes, asks the server, casts on its answer and goes; a new skill is shown, then switched on;
// the fly button runs only the route's links it knows. What the client sent is read from the
// server's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/ChatSkills.h"
#include "devserver/FightService.h"
#include "devserver/ItemService.h"
#include "devserver/ScriptService.h"
#include "devserver/WorldService.h"
#include "rt/Clock.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/game/ShownNotices.h"
#include "support/starling/Tap.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/magiccontainer.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace {

using ui::character::characterDialog;

class SkillWheelEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void TearDown() override {
        characterDialog::m_cMagicArr->clear();
        characterDialog::m_cShortMagicArr->clear();
        OwnCharacterSession::TearDown();
    }
    static devserver::Bytes shortCut(int skill, int row) {
        devserver::ShortCut s;
        s.skill = true;
        s.id = skill;
        s.row = static_cast<uint8_t>(row);
        return devserver::makeShortCutAnswer(devserver::kSetShortCutId, 0, s);
    }
    static int slotSkill(size_t row) {
        const auto& slots = ui::control::getme()->magicContainer;
        return row < slots.size() && slots[row] ? slots[row]->skillid() : 0;
    }
    // The spell requests of 1002 the server received.
    std::vector<std::string> spells() const {
        std::vector<std::string> out;
        for (const auto& r : records("fight"))
            if (r.find("magic=1002") != std::string::npos) out.push_back(r);
        return out;
    }
    // The main screen on the stage with its atlas (once).
    void screenUp() {
        if (!layers.empty()) return;
        installUiLayers({"ui_base", "ui_control"});
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control"});
        ASSERT_TRUE(hudShown());
    }
    // A player's tap on a control of the main screen.
    void tapOnScreen(const starling::display::DisplayObject& c) {
        screenUp();
        ASSERT_TRUE(testsupport::tap(*stage, c));
    }
    // A tap on the wheel's slot of that row.
    void tap(size_t row) { tapOnScreen(*ui::control::getme()->magicContainer.at(row)->button()); }
    // The messages of the id the client sent the game server.
    std::vector<devserver::ReceivedMessage> sent(std::uint16_t id) const {
        std::vector<devserver::ReceivedMessage> out;
        for (const auto& m : game.received())
            if (m.id == id) out.push_back(m);
        return out;
    }
    std::vector<std::string> scriptCalls(const std::string& text) const {
        std::vector<std::string> out;
        for (const auto& r : records("script"))
            if (r == "script " + text) out.push_back(r);
        return out;
    }
    // Fake-clock frames until the stage's time has moved on by at least ms.
    void advance(int ms) { settle(ms / 16 + 1); }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::SkillService> skillService;
};

TEST_F(SkillWheelEndToEnd, TheServersShortCutsFillTheWheelAndATapCastsOnceWhileItCools) {
    gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
    enterWorld(devserver::parseWorldScenario("target id=5001 hits=3 hp=90\n"
                                             "appear monster id=5001 x=49 y=40 typeid=3002 name=骷髅兵 hp=90\n"),
               false);
    ASSERT_TRUE(run([&] { return creature("5001") != nullptr; }, 300));
    std::vector<devserver::Skill> skills;
    for (int id : {1002, 1003}) {
        devserver::Skill s;
        s.id = id;
        skills.push_back(s);
    }
    worldService->send(devserver::makeAllSkills(skills));
    worldService->send(shortCut(1003, 3));
    worldService->send(shortCut(1002, 1));
    ASSERT_TRUE(run([] { return slotSkill(1) == 1002 && slotSkill(3) == 1003; }, 300));
    EXPECT_EQ(slotSkill(0), 0);
    EXPECT_EQ(slotSkill(2), 0);

    const auto monster = creature("5001");
    ui::control::setTarget(monster);
    mp()->set_m_pHitTarget(monster);
    settle(60);  // past the last action's delay
    tap(1);
    ASSERT_TRUE(run([&] { return spells().size() == 1; }, 200));
    EXPECT_NE(spells().front().find("target=5001"), std::string::npos) << spells().front();

    // The server's cool-down for 1002: a second tap sends nothing.
    worldService->send(devserver::makeMagicCold(1002, 500, 5000));
    ASSERT_TRUE(run([] { return characterDialog::magicOf(1002)->isColdIng(); }, 300));
    mp()->m_boLock = false;
    tap(1);
    settle(30);
    EXPECT_EQ(spells().size(), 1u);
}

TEST_F(SkillWheelEndToEnd, TheEquipmentSpellReplyBuildsItsSlotAndItsTapAsksTheServer) {
    gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
    enterWorld(devserver::parseWorldScenario("fight\n"), false);
    devserver::Skill spell;
    spell.id = 2020;
    worldService->send(devserver::makeAllSkills({spell}));
    ASSERT_TRUE(run([] { return characterDialog::magicOf(2020) != nullptr; }, 300));
    ui::lua::LuaScript::script("opendialog`control`56+2020+200");
    const auto hud = ui::control::getme();
    ASSERT_TRUE(hud->EQmagicBtn);
    EXPECT_EQ(hud->EQmagicBtn->x(), -95);
    EXPECT_EQ(hud->EQmagicBtn->y(), 175);
    tapOnScreen(*hud->EQmagicContainer->button());
    EXPECT_TRUE(run(
        [&] {
            for (const auto& r : records("script"))
                if (r == "script ZhuZaiSkillcontrol(control`57)") return true;
            return false;
        },
        200));
}

TEST_F(SkillWheelEndToEnd, AnItemSlotUsesItsItemCoolsASecondAndGoesWithTheLastOne) {
    gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
    enterWorld(devserver::parseWorldScenario("carry bag id=301 base=3 index=0 count=1\n"), false,
               [&] { skillService = std::make_unique<devserver::SkillService>(game); });
    devserver::ShortCut potion;
    potion.skill = false;
    potion.id = 3;
    potion.row = 2;
    worldService->send(devserver::makeShortCutAnswer(devserver::kSetShortCutId, 0, potion));
    const auto slotItem = [] {
        const auto& slots = ui::control::getme()->magicContainer;
        return slots.size() > 2 && slots[2] ? slots[2]->Itembaseinfo() : nullptr;
    };
    ASSERT_TRUE(run([&] { return slotItem() && slotItem()->id == 3; }, 300));
    ASSERT_TRUE(sent(devserver::kDelShortCutId).empty()) << "the bag holds the item";

    const auto base = slotItem();
    screenUp();
    const int tappedAt = rt::getTimer();
    tap(2);
    ASSERT_TRUE(run([&] { return !sent(devserver::kItemUseRequestId).empty(); }, 200));
    EXPECT_TRUE(base->isColdIng());
    const auto uses = worldService->items()->records();
    EXPECT_NE(std::find(uses.begin(), uses.end(), "use id=301"), uses.end());

    // The service used up the only one: the slot asks once for its short-cut to go, on its row.
    ASSERT_TRUE(run([&] { return !sent(devserver::kDelShortCutId).empty(); }, 300));
    const auto removed = devserver::readShortCutRequest(sent(devserver::kDelShortCutId).front().message);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->row, 2);
    EXPECT_FALSE(removed->skill);
    ASSERT_TRUE(run([&] { return !base->isColdIng(); }, 200));
    EXPECT_GE(rt::getTimer() - tappedAt, 1000) << "the item cools for a second";
    // (The tap's touch-down frame runs before the slot hears the touch end.)
    EXPECT_LE(rt::getTimer() - tappedAt, 16 + 1000 + 2 * 16);
    advance(500);
    EXPECT_EQ(sent(devserver::kDelShortCutId).size(), 1u);
    EXPECT_EQ(sent(devserver::kItemUseRequestId).size(), 1u);
}

TEST_F(SkillWheelEndToEnd, TheEquipmentSpellComesAsksCastsOnTheAnswerAndGoes) {
    gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
    enterWorld(devserver::parseWorldScenario("fight\n"), false, [&] {
        scripts = std::make_unique<devserver::ScriptService>(game, 0);
        scripts->answer({"ZhuZaiSkillcontrol", "", {"opendialog`control`57+2020"}});
    });
    std::vector<devserver::Skill> spells(2);
    spells[0].id = 2020;
    spells[1].id = 3020;
    worldService->send(devserver::makeAllSkills(spells));
    ASSERT_TRUE(run([] { return characterDialog::magicOf(3020) != nullptr; }, 300));
    const auto hud = ui::control::getme();
    const auto alert = hud->getPanel(ui::control::kAlertPanel);

    scripts->push({"opendialog`control`56+2020+200"});
    ASSERT_TRUE(run([&] { return hud->EQmagicBtn != nullptr; }, 300));
    EXPECT_EQ(hud->EQmagicBtn->x(), -95);
    EXPECT_EQ(hud->EQmagicBtn->y(), 175);
    EXPECT_FALSE(hud->EQmagicContainer->colding());
    EXPECT_TRUE(alert->visible());
    advance(3100);
    EXPECT_FALSE(alert->visible()) << "the alert hides 3 s after the slot came";

    mp()->m_boLock = false;
    tapOnScreen(*hud->EQmagicContainer->button());
    ASSERT_TRUE(run([&] { return !scriptCalls("ZhuZaiSkillcontrol(control`57)").empty(); }, 200));
    EXPECT_TRUE(run(
        [&] {
            for (const auto& r : records("fight"))
                if (r.find("magic=2020") != std::string::npos) return true;
            return false;
        },
        300))
        << "the answer casts the spell";

    scripts->push({"opendialog`control`56+0+0"});
    ASSERT_TRUE(run([&] { return hud->EQmagicBtn == nullptr; }, 300));

    // 30 s of the 180 s cool-down used: the tap says so and asks nothing.
    scripts->push({"opendialog`control`56+3020+30"});
    ASSERT_TRUE(run([&] { return hud->EQmagicContainer != nullptr; }, 300));
    EXPECT_EQ(hud->EQmagicContainer->skillLvl()->m_nColdTime, 150000);
    testsupport::clearShownNotices();
    const auto asked = scriptCalls("ZhuZaiSkillcontrol(control`57)").size();
    tapOnScreen(*hud->EQmagicContainer->button());
    settle(30);
    EXPECT_EQ(testsupport::shownNotices(), (std::vector<std::string>{"技能CD中！"}));
    EXPECT_EQ(scriptCalls("ZhuZaiSkillcontrol(control`57)").size(), asked);
}

TEST_F(SkillWheelEndToEnd, ANewSkillIsShownFiveSecondsThenSwitchedOnAndFliesToItsSlot) {
    gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
    enterWorld(devserver::parseWorldScenario("fight\n"), false,
               [&] { skillService = std::make_unique<devserver::SkillService>(game); });
    worldService->send(devserver::makeAllSkills({}));
    settle(10);
    devserver::Skill learned;
    learned.id = 1004;
    worldService->send(devserver::makeSkillAdd(learned));
    const auto hud = ui::control::getme();
    const auto panel = hud->getPanel(170);
    ASSERT_TRUE(run([&] { return panel->visible(); }, 300));
    EXPECT_EQ(hud->tmpskill, 1004);
    // The new skill took the first free row through the server.
    ASSERT_TRUE(run([] { return slotSkill(0) == 1004; }, 300));
    advance(4500);
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(sent(devserver::kSkillSettingId).empty());
    ASSERT_TRUE(run([&] { return !panel->visible(); }, 100));
    ASSERT_TRUE(run([&] { return !sent(devserver::kSkillSettingId).empty(); }, 100));
    EXPECT_EQ(sent(devserver::kSkillSettingId).size(), 1u);
    ASSERT_TRUE(hud->_MoveImage);
    const auto at = ui::control::getStageXY(hud->magicContainer[0]->button().get());
    EXPECT_EQ(std::to_string(hud->_moveDesX) + "," + std::to_string(hud->_moveDesY), at);
}

TEST_F(SkillWheelEndToEnd, TheFlyButtonRunsOnlyTheLinksItKnowsAndThePlayerWalks) {
    gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
    enterWorld(devserver::parseWorldScenario("fight\n"), false);
    play("appear full id=7503 x=35 y=42 type=2 typeid=5 name=药店老板\n");
    // Within five cells of the NPC the fly button walks there instead of teleporting. The ground
    // further down on the left lies under the joystick.
    ASSERT_TRUE(walkTo(40, 41));
    const auto stepsBefore = records("step").size();
    const auto hud = ui::control::getme();
    hud->StartautoRoad(0, "<a href='event:findnpc`503'>药店</a><a href=\"event:openurl`http://x.invalid/\">网页</a>", 0);
    const auto fly = hud->getButton(132);
    ASSERT_TRUE(fly->visible());
    tapOnScreen(*fly);
    EXPECT_FALSE(fly->visible());
    EXPECT_EQ(mp()->m_nFindNpc, 503);
    EXPECT_TRUE(run(
        [&] {
            return mp()->m_nMapX < 40 && std::abs(mp()->m_nMapX - 35) <= 3 && std::abs(mp()->m_nMapY - 42) <= 3;
        },
        3000))
        << "walked to the NPC";
    EXPECT_GT(records("step").size(), stepsBefore);
    for (const auto& r : records("script")) EXPECT_EQ(r.find("xfxmove"), std::string::npos) << r;
}

}  // namespace
