// The skill wheel against the test server on the own character's town: the server's skills and
// short-cuts fill the wheel's slots by row, a tap on the warrior's 1002 with a monster targeted
// sends one spell request, and a second tap while the server's cool-down runs sends nothing; the
// equipment spell's reply builds its slot. What the client sent is read from the server's
// records.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/ChatSkills.h"
#include "devserver/FightService.h"
#include "devserver/WorldService.h"
#include "support/creatures/OwnCharacterSession.h"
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
    void tap(size_t row) {
        rt::Event e("triggered");
        ui::control::getme()->magicContainer[row]->onMagic(e);
    }
};

TEST_F(SkillWheelEndToEnd, TheServersShortCutsFillTheWheelAndATapCastsOnceWhileItCools) {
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
    rt::Event e("triggered");
    hud->EQmagicContainer->onMagic(e);
    EXPECT_TRUE(run(
        [&] {
            for (const auto& r : records("script"))
                if (r == "script ZhuZaiSkillcontrol(control`57)") return true;
            return false;
        },
        200));
}

}  // namespace
