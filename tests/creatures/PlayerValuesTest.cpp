// The avatar handler's value messages: the four currencies with their limit notices, gain numbers
// and wallet refresh event; HP, MP and inner power of any creature with the damage-number gate and
// the target panel; the own abilities, base values and experience. Messages come from the test
// server's writers.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stHealthChange.h"
#include "creatures/Monster.h"
#include "devserver/PlayerValues.h"
#include "starling/utils/BaseFunctions.h"
#include "sdk/ljSdk.h"
#include "support/KitAssets.h"
#include "support/creatures/CreatureFixture.h"
#include "support/game/ShownNotices.h"
#include "ui/StrongEqManager.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/expaddedialog.h"
#include "ui/mall/GoldRefEvent.h"

namespace {

using creaturetest::CreatureFixture;
using ui::control;
using Gains = std::vector<std::pair<int, int>>;

// A monster that counts its HealthChange calls.
class CountingMonster : public creatures::Monster {
public:
    // Counts the call and then passes it on to Monster, so HP and MP still change as in the game
    // and a test can check both the values and the number of calls.
    void HealthChange(int nowhp, int maxhp, int nowmp, int maxmp) override {
        ++calls;
        Monster::HealthChange(nowhp, maxhp, nowmp, maxmp);
    }
    // Tests set this back to 0 after their own HealthChange calls, so that it holds only what the
    // messages caused.
    int calls = 0;
};

// Shared setup for the value messages: the HUD is made before each test, and a listener on it
// counts the wallet refresh events. A test sends a message through the creature fixture and then
// reads the creature, the HUD's gain lists or the windows.
class PlayerValues : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        testsupport::loadKitAssets(*stage, dir, {"main_hpnumber", "creature_atlas"});
        hud = control::getme();
        // The listener captures its own shared pointer to the counter instead of this, so the
        // counter stays valid even if the HUD still holds the listener after the fixture is gone.
        auto count = refreshes;
        hud->addEventListener(ui::mall::GoldRefEvent::REF_GOLDEVENT, rt::fn([count] { ++*count; }));
    }
    void TearDown() override {
        // The creatures go first, then the stage runs some frames so that numbers still fading can
        // end before the base fixture takes its parts down.
        CreatureManager::Clear();
        stage->frames(20, 20);
        CreatureFixture::TearDown();
    }
    // The gains queued on the HUD since the last call.
    Gains gains() {
        // Reading empties the queue, so a second call returns only what later messages added. The
        // pairs hold the type and the value; here type 1 comes with gold and bound gold, type 2
        // with experience.
        Gains out;
        for (const auto& g : hud->m_GainsQueued) out.emplace_back(g.nType, g.value);
        hud->m_GainsQueued.clear();
        return out;
    }
    // The list is copied and not emptied, so a caller has to compare its size before and after a
    // message to find new notices.
    static std::vector<std::string> notices() {
        auto shown = testsupport::shownNotices();
        return {shown.begin(), shown.end()};
    }
    // Registers a counting monster with HP 100/100 and MP 50/50. The id is set before Add, and the
    // counter is cleared after the first HealthChange so that the setup is not counted.
    std::shared_ptr<CountingMonster> counting(uint32_t id) {
        auto c = std::make_shared<CountingMonster>();
        c->set_szTmpID(std::to_string(id));
        c->HealthChange(100, 100, 50, 50);
        c->calls = 0;
        CreatureManager::Add(c);
        return c;
    }

    // The HUD made in SetUp. A test that closes it must go through control::instance() afterwards,
    // because this pointer still refers to the closed one.
    std::shared_ptr<control> hud;
    const std::shared_ptr<int> refreshes = std::make_shared<int>(0);
};

TEST_F(PlayerValues, CurrenciesStoreTheValueShowLimitsAndGainsAndRefreshTheWallets) {
    // One message with the four balances expected after it, the notice text or nullptr for none,
    // and the gains expected in the queue.
    struct Case {
        const char* name;
        devserver::Bytes message;
        uint32_t gold, bindGold, money, bindMoney;
        const char* notice;
        Gains gains;
    };
    // Every balance starts at 7, so a 7 in the expected columns means that the message left this
    // currency alone. At the limit the sent amount is dropped: gold 999 leaves 7. Only the gold
    // message then drops its gain as well; the bound gold one still queues {1, 50}.
    const Case cases[] = {
        {"gold with a gain", devserver::makeGold(500, 50), 500, 7, 7, 7, nullptr, {{1, 50}}},
        {"gold without a gain", devserver::makeGold(600, 0), 600, 7, 7, 7, nullptr, {}},
        {"gold spent", devserver::makeGold(400, -100), 400, 7, 7, 7, nullptr, {}},
        {"gold at its limit: kept, no gain", devserver::makeGold(999, 50, true), 7, 7, 7, 7, "金币已达上携带上限！", {}},
        {"bound gold at its limit: kept, the gain still shows", devserver::makeBindGold(888, 50, true), 7, 7, 7, 7,
         "绑定金币已达上携带上限！", {{1, 50}}},
        {"bound gold unsigned", devserver::makeBindGold(0xFFFFFFFFu, 5), 7, 0xFFFFFFFFu, 7, 7, nullptr, {{1, 5}}},
        {"coins never show a gain", devserver::makeCoins(120, 99), 7, 7, 120, 7, nullptr, {}},
        {"bound coins never show a gain", devserver::makeBindCoins(30, 99), 7, 7, 7, 30, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mp->set_m_dwGold(7);
        mp->set_m_dwBindGold(7);
        mp->set_m_dwMoney(7);
        mp->set_m_dwBindMoney(7);
        *refreshes = 0;
        // Notices add up over the cases, so each case compares with the count from just before its
        // message.
        const auto before = notices().size();
        EXPECT_EQ(send(c.message), 0);
        EXPECT_EQ(mp->m_dwGold(), c.gold);
        EXPECT_EQ(mp->m_dwBindGold(), c.bindGold);
        EXPECT_EQ(mp->m_dwMoney(), c.money);
        EXPECT_EQ(mp->m_dwBindMoney(), c.bindMoney);
        const auto shown = notices();
        if (c.notice) {
            ASSERT_EQ(shown.size(), before + 1);
            EXPECT_EQ(shown.back(), c.notice);
        } else {
            EXPECT_EQ(shown.size(), before);
        }
        EXPECT_EQ(gains(), c.gains);
        // Holds for the limit cases too: the refresh event comes even when the balance was not
        // changed.
        EXPECT_EQ(*refreshes, 1) << "one wallet refresh per message";
    }
}

// Covers a message that arrives while no HUD exists, then the bag's money labels, both while it is
// open and while it is hidden.
TEST_F(PlayerValues, GainsWaitForTheHudAndTheOpenBagShowsTheMoney) {
    hud->Close();
    ASSERT_FALSE(control::instance());
    EXPECT_EQ(send(devserver::makeNeigongExp(40)), 0);
    EXPECT_FALSE(control::instance()) << "inner-power experience before the HUD: nothing";
    // The balance is stored, but the gain of 50 is not queued because there is no HUD at that
    // moment. The HUD appears only through the refresh event, so its queue is still empty
    // afterwards.
    send(devserver::makeGold(500, 50));
    EXPECT_EQ(mp->m_dwGold(), 500u);
    ASSERT_TRUE(control::instance()) << "the refresh event makes the HUD";
    EXPECT_TRUE(control::instance()->m_GainsQueued.empty());
    send(devserver::makeNeigongExp(40));  // made now: shown
    EXPECT_EQ(control::instance()->m_GainsQueued.size(), 1u);

    auto bag = ui::bag::getme();
    bag->setVisible(true);  // open
    send(devserver::makeGold(900, 0));
    send(devserver::makeBindGold(800, 0));
    send(devserver::makeCoins(70));
    send(devserver::makeBindCoins(60));
    // The gold goes to the label setBingGold writes (47), the bound gold to setGold's (49).
    auto shown = [&](int id) { return bag->getLabel(id)->text(); };
    EXPECT_EQ(shown(47), "900");
    EXPECT_EQ(shown(49), "800");
    EXPECT_EQ(shown(48), "70");
    EXPECT_EQ(shown(50), "60");
    bag->setVisible(false);
    send(devserver::makeBindCoins(5));
    EXPECT_EQ(shown(50), "5") << "the wallet refresh reaches a hidden bag too";
}

TEST_F(PlayerValues, TheHudShowsQueuedGainsOneAfterTheOther) {
    // A gain of 0 is not queued.
    hud->GoldandExpShowChange(1, 0);
    EXPECT_TRUE(hud->m_GoldandExpArray.empty());
    hud->GoldandExpShowChange(1, 10);
    hud->GoldandExpShowChange(2, 20);
    ASSERT_EQ(hud->m_GoldandExpArray.size(), 2u);
    const auto first = hud->m_GoldandExpArray[0]->health();
    const auto second = hud->m_GoldandExpArray[1]->health();
    // The first update puts the front number on the stage; the second has no parent yet and waits.
    hud->UpdateExpChange();
    EXPECT_TRUE(first->parent());
    EXPECT_FALSE(second->parent());
    // After 499 ms the front entry stays, and at 500 ms the update removes it. That update does
    // not start the next number; it takes one more call to put the second on the stage.
    advance(499);
    hud->UpdateExpChange();
    EXPECT_EQ(hud->m_GoldandExpArray.size(), 2u);
    advance(1);
    hud->UpdateExpChange();
    ASSERT_EQ(hud->m_GoldandExpArray.size(), 1u);
    hud->UpdateExpChange();
    EXPECT_TRUE(second->parent()) << "the next one starts while the first fades";
    // The values run from 1 to 100 because a 0 would be ignored. The list stops at kMaxGains, and
    // the entry already on the stage must still be at the front.
    for (int i = 0; i < 100; ++i) hud->GoldandExpShowChange(1, i + 1);
    EXPECT_EQ(hud->m_GoldandExpArray.size(), control::kMaxGains);
    EXPECT_EQ(hud->m_GoldandExpArray.front()->health(), second) << "the one on screen is never dropped";
}

TEST_F(PlayerValues, InnerPowerGoesToPlayersOnly) {
    auto other = std::dynamic_pointer_cast<creatures::Player>(player(310, 21, 20));
    ASSERT_TRUE(other);
    auto wolf = monster(311, 22, 20);
    // The arguments are the id, the maximum and the used amount; the player keeps the difference
    // as the current value, here 100 - 30 = 70.
    send(devserver::makeNeigong(310, 100, 30));
    EXPECT_EQ(other->m_nNowNG, 70);
    EXPECT_EQ(other->m_nMaxNG, 100);
    // The difference is not clamped at zero: 500 - 600 gives -100.
    send(devserver::makeNeigong(1000, 500, 600));
    EXPECT_EQ(mp->m_nNowNG, -100) << "use above the maximum";
    EXPECT_EQ(mp->m_nMaxNG, 500);
    // INT_MIN - 1 does not fit in 32 bits and has to come out as INT_MAX, so the subtraction must
    // wrap and not overflow a signed int.
    send(devserver::makeNeigong(1000, INT_MIN, 1));
    EXPECT_EQ(mp->m_nNowNG, INT_MAX) << "wrapped to 32 bits";
    // A monster or an unknown id: nothing, and no failure.
    EXPECT_EQ(send(devserver::makeNeigong(311, 100, 30)), 0);
    EXPECT_EQ(send(devserver::makeNeigong(999, 100, 30)), 0);
    // 0x0247 redraws the bars with the creature's own values.
    auto counted = counting(312);
    // The three 9s must not reach the creature: HealthChange runs once and HP and MP stay at 100
    // and 50.
    send(devserver::makeNeigongChange(312, 9, 9, 9));
    EXPECT_EQ(counted->calls, 1);
    EXPECT_EQ(counted->m_nHp(), 100);
    EXPECT_EQ(counted->m_nMp(), 50);
}

// A damage number needs bit 1 (value 2) of the fight flags, a change other than 0 and, for
// creatures other than the own character, at least 100 ms since the last one. The bars follow the
// message whether a number shows or not.
TEST_F(PlayerValues, DamageNumbersPassTheFightBitAndThe100msGate) {
    struct Case {
        const char* name;
        bool own;
        uint8_t inFight;
        int changeHp;
        int lastChangedAgo;
        bool shown;
    };
    // Flags 7 and 6 contain the value 2 and pass; 1 and 4 do not. The time limit is inclusive: 50
    // ms is too early, 100 ms is enough. The own character skips the wait, as at 10 ms, but still
    // needs the bit.
    const Case cases[] = {
        {"a pet changed 50 ms ago", false, 2, 120, 50, false},
        {"a pet changed 100 ms ago", false, 2, 120, 100, true},
        {"bit 1 within other bits", false, 7, 120, 100, true},
        {"bit 1 with bit 2", false, 6, 120, 200, true},
        {"fight flag 1 never", false, 1, 120, 1000, false},
        {"no change", false, 2, 0, 1000, false},
        {"the own character at once", true, 2, 120, 10, true},
        {"the own character out of a fight", true, 4, 120, 1000, false},
    };
    auto pet = counting(320);
    pet->m_nMasterTmpID = "1000";  // the own side: its damage numbers show
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches must have one type, so the cast makes who a BaseCreature reference to
        // either the player or the pet.
        creatures::BaseCreature& who = c.own ? static_cast<creatures::BaseCreature&>(*mp) : *pet;
        // The same two creatures serve all cases, so the list is emptied and the time of the last
        // change is set back for each one; otherwise an earlier case would decide the result.
        who.m_HealthShowArray.clear();
        who.m_lastHealthChangeTime = static_cast<uint32_t>(now() - c.lastChangedAgo);
        devserver::VitalChange v;
        v.id = c.own ? 1000 : 320;
        v.hp = 80;
        v.maxHp = 200;
        v.mp = 30;
        v.maxMp = 60;
        v.inFight = c.inFight;
        v.changeHp = c.changeHp;
        send(devserver::makeVitals(v));
        EXPECT_EQ(who.m_HealthShowArray.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            // Showing a number also restarts the 100 ms wait.
            EXPECT_EQ(who.m_lastHealthChangeTime, static_cast<uint32_t>(now()));
        }
        EXPECT_EQ(who.m_nHp(), 80) << "the bars change in every case";
        EXPECT_EQ(who.m_nMaxHp(), 200);
        EXPECT_EQ(who.m_nMp(), 30);
        EXPECT_EQ(who.m_nMaxMp(), 60);
    }
    // A change of INT_MIN is negated without overflow (and is no damage then: nothing shows).
    devserver::VitalChange v;
    v.id = 1000;
    v.inFight = 2;
    v.changeHp = INT_MIN;
    EXPECT_EQ(send(devserver::makeVitals(v)), 0);
}

TEST_F(PlayerValues, MpOfOneRunsTheChangeTwiceAndTheTargetPanelFollowsOnlyHpMessages) {
    auto c = counting(330);
    // Puts the MP at exactly 1, the value that makes the next vitals message run HealthChange
    // twice, and then clears the counter. The first message makes 2 calls and sets MP to 20, so
    // the second adds just one, giving 3.
    c->HealthChange(100, 100, 1, 50);
    c->calls = 0;
    devserver::VitalChange v;
    v.id = 330;
    v.hp = 90;
    v.mp = 20;
    send(devserver::makeVitals(v));
    EXPECT_EQ(c->calls, 2);
    send(devserver::makeVitals(v));
    EXPECT_EQ(c->calls, 3) << "MP is no longer 1";

    control::setTarget(c);
    // Whether the target frame was redrawn (its HP text written) since the last look.
    const auto hpText = hud->getLabel(154);
    // Blanks the label after reading it, so any text found next time must have been written in
    // between, even if the HP value is the same as before.
    auto refreshed = [&] {
        const bool wrote = !hpText->text().empty();
        hpText->setText("");
        return wrote;
    };
    // Throws away what setting the target may have written, so that the next look sees only the
    // message.
    refreshed();
    send(devserver::makeVitals(v));
    EXPECT_TRUE(refreshed());
    send(devserver::makeSpellMp(330, 10, 50));
    EXPECT_FALSE(refreshed()) << "MP after a spell leaves the panel";
    EXPECT_EQ(c->m_nMp(), 10);
    EXPECT_EQ(c->m_nHp(), 90) << "HP stays";
    hud->m_cTargetPanel->setVisible(false);
    send(devserver::makeVitals(v));
    EXPECT_FALSE(refreshed()) << "a hidden panel is not refreshed";
    hud->m_cTargetPanel->setVisible(true);
    // The target stays monster 330, so a message for an unknown id must return 0 and leave its
    // panel alone.
    v.id = 999;  // not in the registry
    EXPECT_EQ(send(devserver::makeVitals(v)), 0);
    EXPECT_FALSE(refreshed());
}

TEST_F(PlayerValues, OwnHpAndMpReachTheHudAndTheCharacterWindow) {
    // The window is made before the first message so that its redraws can be counted: one for the
    // vitals, and a second for the MP message.
    auto window = ui::character::characterDialog::getme();
    devserver::VitalChange v;
    v.id = 1000;
    v.hp = 321;
    v.maxHp = 400;
    v.mp = 55;
    v.maxMp = 90;
    send(devserver::makeVitals(v));
    EXPECT_EQ(ui::character::characterDialog::showhpValue, 321);
    EXPECT_EQ(ui::character::characterDialog::showMaxhpValue, 400);
    EXPECT_EQ(ui::character::characterDialog::showMpValue, 55);
    EXPECT_EQ(ui::character::characterDialog::showMaxMpValue, 90);
    EXPECT_EQ(window->m_nAbilityRedraws, 1);
    EXPECT_EQ(ui::character::characterDialog::m_baseability, mp->baseability);
    // This message carries only MP and its maximum, so the window's HP must still be 321 from the
    // message before.
    send(devserver::makeSpellMp(1000, 12, 95));
    EXPECT_EQ(ui::character::characterDialog::showhpValue, 321);
    EXPECT_EQ(ui::character::characterDialog::showMpValue, 12);
    EXPECT_EQ(ui::character::characterDialog::showMaxMpValue, 95);
    EXPECT_EQ(window->m_nAbilityRedraws, 2);
}

// The two messages share the work: abilities set the maxima and keep the current HP and MP, base
// values set the current ones and keep the maxima. The steps build on each other, so their order
// matters.
TEST_F(PlayerValues, AbilitiesTakeTheMaximaAndBaseValuesTheCurrentValues) {
    mp->HealthChange(90, 100, 40, 50);
    mp->m_nJob = creatures::enumCreature::JOB_WARRIOR;
    const auto& eq = ui::StrongEqManager::Instance();
    // Gives the player a known set of attributes, which the next message is compared with.
    send(devserver::makeAbilities(1000, {100, 50, 10}, {}));  // the attributes before
    // With this flag set, the next abilities message shows the gain and clears the flag. The
    // comparison must use the old set, before the new one is stored; with the new set on both
    // sides there would be no difference to show.
    eq->isChangeEq = true;
    // The first list becomes the ability, with maximum HP 150 and MP 80; the second goes into the
    // separate set read through getstAbility, with 7 and 8.
    send(devserver::makeAbilities(1000, {150, 80, 26}, {7, 8}));
    ASSERT_TRUE(eq->movesp);
    EXPECT_EQ(eq->movesp->numChildren(), 1) << "the gain is shown against the attributes from before the message";
    EXPECT_FALSE(eq->isChangeEq);
    EXPECT_EQ(mp->ability->GetInt("nMaxHP"), 150);
    EXPECT_EQ(mp->getstAbility()->GetInt("nMaxHP"), 7);
    EXPECT_EQ(mp->getstAbility()->GetInt("nMaxMP"), 8);
    EXPECT_EQ(mp->m_nHp(), 90);
    EXPECT_EQ(mp->m_nMaxHp(), 150);
    EXPECT_EQ(mp->m_nMp(), 40);
    EXPECT_EQ(mp->m_nMaxMp(), 80);
    EXPECT_EQ(ui::character::characterDialog::showMaxhpValue, 150);

    devserver::BaseValues b;
    b.level = 30;
    b.nowExp = 3400;
    b.maxExp = 12000;
    b.hp = 120;
    b.mp = 60;
    b.gold = 15800;
    b.bindGold = 2600;
    b.giftsGold = 30;
    b.zhuGold = 100;
    b.bindRmb = 20;
    b.jiFen = 77;
    b.pkModel = 2;
    b.neigongMax = 500;
    b.neigongNum = 120;
    // HP goes from 90 to 120 and MP from 40 to 60, while the maxima 150 and 80 from the abilities
    // message remain.
    send(devserver::makeBaseValues(b));
    EXPECT_EQ(mp->m_nHp(), 120);
    EXPECT_EQ(mp->m_nMaxHp(), 150) << "the maximum stays";
    EXPECT_EQ(mp->m_nMp(), 60);
    EXPECT_EQ(mp->m_nMaxMp(), 80);
    EXPECT_EQ(mp->m_dwGold(), 15800u);
    EXPECT_EQ(mp->m_dwBindGold(), 2600u);
    EXPECT_EQ(mp->m_dwBindMoney(), 30u);
    // zhuGold 100 + bindRmb 20 = 120; giftsGold goes to the bound money instead.
    EXPECT_EQ(mp->m_dwMoney(), 120u) << "coins plus bound recharge";
    EXPECT_EQ(mp->m_GuildJF, 77u);
    EXPECT_EQ(mp->m_nLevel(), 30);
    EXPECT_EQ(mp->m_nMaxNG, 500);
    // As in the inner-power message, the maximum less the used amount: 500 - 120 = 380.
    EXPECT_EQ(mp->m_nNowNG, 380);
    // The own inner-power bar is drawn from the new values at once (41 pixels when full).
    ASSERT_TRUE(mp->m_NGBmp->texture());
    // The drawn width is the scale times the texture's frame width: 41 * 380 / 500 = 31.16 pixels.
    EXPECT_NEAR(mp->m_NGBmp->scaleX() * mp->m_NGBmp->texture()->frameWidth(), 41.0 * 380 / 500, 0.01);
    EXPECT_EQ(mp->m_nPKModel, 2);
    EXPECT_EQ(hud->m_nPkModelShown, 2);
    EXPECT_EQ(hud->getLabel(64)->text(), "30");
    EXPECT_EQ(hud->getLabel(253)->text(), "3400/12000");
    EXPECT_EQ(ui::character::characterDialog::showhpValue, 120);
    EXPECT_EQ(mp->baseability->GetInt("dwLevel"), 30);
    EXPECT_EQ(sdk::ljSdk::ljObj()->get("roleLevel").toInt(), 30);

    // 0xFFFFFFF0 + 0x20 is 0x100000010, of which 32 bits keep 0x10.
    b.zhuGold = 0xFFFFFFF0u;
    b.bindRmb = 0x20;
    send(devserver::makeBaseValues(b));
    EXPECT_EQ(mp->m_dwMoney(), 0x10u) << "the sum wraps at 32 bits";
}

TEST_F(PlayerValues, OtherCreaturesAttributesAndTheDroppedBaseAttributes) {
    auto wolf = monster(340, 22, 20);
    send(devserver::makeTargetAbility(340, {333, 44}));
    EXPECT_EQ(wolf->ability->GetInt("nMaxHP"), 333);
    EXPECT_EQ(send(devserver::makeTargetAbility(999, {1})), 0) << "one that left the view";
    send(devserver::makeAbilities(1000, {150}, {}));
    // The first value here is 1, so if the message were applied, the maximum HP would no longer be
    // 150.
    send(devserver::makeBaseAttributes(1000, {1, 2, 3}));
    EXPECT_EQ(mp->ability->GetInt("nMaxHP"), 150) << "0x0249 changes nothing";
}

// Uses the two ends of the int range as levels. The difference between INT_MAX and INT_MIN does
// not fit in an int, so code that compares the levels must not rely on a signed subtraction.
TEST_F(PlayerValues, AnyLevelOfTheServerLeavesMonsterNamesDrawable) {
    devserver::BaseValues b;
    b.level = INT_MIN;
    send(devserver::makeBaseValues(b));
    EXPECT_EQ(mp->m_nLevel(), INT_MIN);
    auto wolf = monster(350, 22, 20);  // its name's colour compares the two levels
    ASSERT_TRUE(wolf);
    wolf->set_m_nLevel(INT_MAX);
}

TEST_F(PlayerValues, ExperienceGoesToTheBarOrWhilePausedToTheBall) {
    devserver::BaseValues b;
    b.nowExp = 1000;
    b.maxExp = 10000000000;  // above 32 bits
    send(devserver::makeBaseValues(b));
    // Reads the stored 64-bit value back as a number. The amounts used here are far below 2^53, so
    // a double holds them exactly and EXPECT_EQ is fine.
    auto exp = [&] {
        return starling::utils::BaseFunctions::ReadInt64(mp->baseability->GetValue("i64NowExp").asBytes());
    };
    // The arguments are the new total and the gain. The total is above 32 bits, so a value cut to
    // 32 bits on its way to the attributes or the bar would show here.
    send(devserver::makeExperience(5000000000, 600));
    EXPECT_EQ(exp(), 5000000000.0);
    EXPECT_EQ(hud->getExpValue(), 5000000000.0);
    EXPECT_EQ(hud->getExpMaxValue(), 10000000000.0);
    EXPECT_EQ(gains(), (Gains{{2, 600}}));
    send(devserver::makeExperience(5000000001, 0));
    EXPECT_EQ(exp(), 5000000001.0);
    EXPECT_TRUE(gains().empty()) << "no number for no gain";

    // While paused, a message still updates the stored experience and queues the gain number, but
    // the amount goes to the ball instead of the bar.
    control::m_boExpbloodpause = true;
    send(devserver::makeExperience(5000001200, 1199));
    EXPECT_EQ(exp(), 5000001200.0);
    EXPECT_EQ(hud->getExpValue(), 5000000001.0) << "the bar is not redrawn while paused";
    auto ball = ui::expaddedialog::instance();
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->nowexpValue, 1199);
    // The ball starts from what the bar still shows, 5000000001; adding the gain of 1199 gives the
    // stored total of 5000001200.
    EXPECT_EQ(ball->originalValue, 5000000001.0);
    EXPECT_EQ(ball->addValue, 200);
    EXPECT_EQ(gains(), (Gains{{2, 1199}}));
    send(devserver::makeExperience(5000001300, 100));
    EXPECT_EQ(ball->addValue, 100) << "at least 100 a frame";
    // The flag is static and would stay set for tests that run later in the same process.
    control::m_boExpbloodpause = false;
}

}  // namespace
