// The main screen's status displays built from the kit's layout "control" on the headless stage:
// the own bars, globes, experience and power gauge; the target frame's three looks and the PK
// mode with its map lock; the buff rows and the wine buff; the floating gains and the item log.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "StructDefines/stBuffInfo.h"
#include "StructDefines/stHealthChange.h"
#include "assetkit/GlobalTextWriter.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "creatures/Player.h"
#include "mydb_gamecfg.h"
#include "network/Struct.h"
#include "rt/Clock.h"
#include "rt/DynamicObject.h"
#include "rt/FileUtil.h"
#include "rt/Settings.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/HashMap.h"
#include "support/game/ShownNotices.h"
#include "ui/BuffListCell.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/expaddedialog.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "ui/item/itembox.h"
#include "support/UiLayers.h"

namespace {

using ui::control;

// Builds one table row from name and value pairs. The fixtures below wrap such rows in rt::Value
// and put them in the mydb_gamecfg maps, so the names must be spelled as the screen reads them.
std::shared_ptr<rt::DynamicObject> row(std::initializer_list<std::pair<const char*, rt::Value>> cells) {
    auto r = rt::DynamicObject::make();
    for (const auto& [k, v] : cells) r->set(k, v);
    return r;
}

// Base fixture that Target, Buffs and Ball build on: it puts one control on the stage as hud and
// records the PK modes the client sends. A derived SetUp has to call this one first, since hud
// does not exist before it.
class Status : public shelltest::Shell {
protected:
    // The kit's atlases to load before the screen is built.
    virtual std::vector<std::string> atlases() const { return {}; }
    // The order matters: atlases and global texts are registered first, and control::getme() comes
    // after them, so the screen finds its pictures and strings while it is built.
    void SetUp() override {
        Shell::SetUp();
        if (!atlases().empty()) loadKit(atlases());
        // Without VOMIRA_SOURCE_DIR the texts are looked up from the working directory, so the
        // test then has to run from the source root.
        const char* src = std::getenv("VOMIRA_SOURCE_DIR");
        const auto texts = assetkit::GlobalTextWriter::encode(assetkit::GlobalTextWriter::fromSource(
            rt::readFileText(std::string(src ? src : ".") + "/assets/texts/status.json", 1 << 20)));
        // The encoded texts go into the asset manager first because setGlobalString finds them
        // there by this name.
        starling::utils::AssetManager::getme()->addByteArray("statusTexts", std::make_shared<rt::ByteArray>(texts));
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::BdfManager::setGlobalString("statusTexts");
        hud = control::getme();
        stage.root()->addChild(hud);
        // Catches outgoing messages and keeps the mode of each 0x02A7 request, which asked() hands
        // out. The hook is static and captures this fixture, so TearDown has to clear it.
        network::Struct::m_cSendFun = [this](network::Struct& m) {
            if (m.cmd() == 0x02A7) modes.push_back(m.GetValue("btPkModel").toInt());
            return false;
        };
        testsupport::clearShownNotices();
    }
    void TearDown() override {
        // Cleared before the fixture goes away; otherwise a message sent later would call a lambda
        // holding a dead this pointer.
        network::Struct::m_cSendFun = nullptr;
        Shell::TearDown();
    }
    static const std::shared_ptr<creatures::MainPlayer>& mp() { return Game::mainPlayer(); }
    // The PK modes asked of the server since the last look.
    std::vector<int> asked() {
        // Copies and then empties the record, so two calls in a row give the requests once and
        // then an empty list.
        auto out = modes;
        modes.clear();
        return out;
    }
    // The top of the globe's liquid as a fraction of its height (0 full, 1 empty).
    double globeTop(int id) const {
        // Reads the liquid level from the globe's mask, measured in the mask's own space. At 150
        // of 200 health the mask starts a quarter of the way down, so the result is 0.25.
        const auto globe = hud->getAnimation(id);
        const auto mask = globe->mask();
        // A missing mask gives -1, which lies outside the 0 to 1 the tests expect and so fails the
        // comparison.
        if (!mask) return -1;
        const auto b = mask->getBounds(mask.get());
        // A mask without height counts as an empty globe, whatever its y is.
        return b.height == 0 ? 1 : b.y / globe->height();
    }

    std::shared_ptr<control> hud;
    std::vector<int> modes;
};

// ---- the own status bars ----

TEST_F(Status, BarsAndGlobesShowTheirOwnFractionInAnyOrder) {
    struct Case {
        int hp, maxhp, mp, maxmp;
        double hpShown, mpShown;
    };
    // The rows run on the same hud, so a maximum remembered from an earlier row would show up as a
    // wrong fraction in the next: the health maximum goes 100, 200, 40, 0.
    const Case cases[] = {
        {0, 100, 50, 50, 0, 1},
        {150, 200, 10, 40, 0.75, 0.25},  // a larger maximum after a smaller one
        {30, 40, 90, 60, 0.75, 1},       // more than the maximum shows full
        {10, 0, 0, 0, 0, 0},             // a maximum of 0 shows empty
    };
    for (const auto& c : cases) {
        hud->setHpMpValue(c.hp, c.maxhp, c.mp, c.maxmp);
        EXPECT_DOUBLE_EQ(hud->m_cHpbar->position(), c.hpShown) << c.hp << "/" << c.maxhp;
        EXPECT_DOUBLE_EQ(hud->m_cMpbar->position(), c.mpShown) << c.mp << "/" << c.maxmp;
        EXPECT_NEAR(globeTop(380), 1 - c.hpShown, 1e-9) << c.hp << "/" << c.maxhp;
        EXPECT_NEAR(globeTop(381), 1 - c.mpShown, 1e-9) << c.mp << "/" << c.maxmp;
        // The character dialog receives the raw numbers, not the capped ones: mana 90 of 60 draws
        // a full bar, but showMpValue is still 90.
        EXPECT_EQ(ui::character::characterDialog::showhpValue, c.hp);
        EXPECT_EQ(ui::character::characterDialog::showMaxhpValue, c.maxhp);
        EXPECT_EQ(ui::character::characterDialog::showMpValue, c.mp);
        EXPECT_EQ(ui::character::characterDialog::showMaxMpValue, c.maxmp);
    }
    // The globe keeps one mask.
    const auto mask = hud->getAnimation(380)->mask();
    // The fraction changes to a half here, so the mask has to be reshaped; the pointer comparison
    // shows that the same object is reused and not replaced.
    hud->setHpMpValue(1, 2, 1, 2);
    EXPECT_EQ(hud->getAnimation(380)->mask(), mask);
}

TEST_F(Status, ExperienceIsShownExactly) {
    // 2 to the power 40 does not fit in 32 bits but is far below 2 to the power 53, so a double
    // still holds big + 1 and big + 3 exactly. Passing through an int or a rounded number format
    // would spoil the text.
    const double big = std::ldexp(1.0, 40);
    const std::pair<std::pair<double, double>, std::string> cases[] = {
        {{1500, 3000}, "1500/3000"},
        {{big, 2 * big}, "1099511627776/2199023255552"},
        {{big + 1, big + 3}, "1099511627777/1099511627779"},
        {{5, 0}, "5/0"},
    };
    for (const auto& [in, text] : cases) {
        hud->setMyExpbar(in.first, in.second);
        EXPECT_EQ(hud->getLabel(253)->text(), text);
        EXPECT_EQ(hud->getExpValue(), in.first);
        EXPECT_EQ(hud->getExpMaxValue(), in.second);
    }
    // Relies on 5/0 being the last row of the table; add new rows before it.
    EXPECT_EQ(hud->m_cExpbar->position(), 0) << "a maximum of 0 fills nothing";
}

TEST_F(Status, StagePositionsAddTheParents) {
    auto holder = std::make_shared<starling::display::Sprite>();
    holder->setPosition(100, 5);
    auto obj = std::make_shared<starling::display::Sprite>();
    obj->setPosition(10, 20);
    holder->addChild(obj);
    stage.root()->addChild(holder);
    // 100 + 10 and 5 + 20, joined by a comma.
    EXPECT_EQ(control::getStageXY(obj.get()), "110,25");
    // The experience bar's tip: its stage place plus the filled width.
    hud->setMyExpbar(250, 1000);
    const auto bar = hud->m_cExpbar;
    const std::string at = control::getStageXY(bar.get());
    // Splits the "x,y" text at the comma: the tip moves only in x, by the filled width, and keeps
    // the bar's y.
    const int x = std::stoi(at.substr(0, at.find(',')));
    EXPECT_EQ(hud->getExpstageXY(), std::to_string(x + bar->getPositionWidth()) + at.substr(at.find(',')));
    // 250 of 1000 fills a quarter of the width, cut down to a whole pixel.
    EXPECT_EQ(bar->getPositionWidth(), static_cast<int>(bar->width() / 4));
}

TEST_F(Status, PowerGaugeSegments) {
    // The lit counts follow value / 20 rounded up, with at least one segment: 40 gives 2 and 41
    // gives 3. The picture depends on another limit, with 10 still low and 11 already up, so 10
    // and 11 differ in picture but not in count.
    const std::pair<int, std::pair<int, const char*>> cases[] = {
        {10, {1, "main_powerlow"}}, {11, {1, "main_powerup"}}, {40, {2, "main_powerup"}},
        {41, {3, "main_powerup"}},  {80, {4, "main_powerup"}}, {81, {5, "main_powerup"}},
        {0, {1, "main_powerlow"}},  {-7, {1, "main_powerlow"}},
    };
    // Stops the test if the gauge is not made of five segments, since the counts below and the
    // access to element 0 depend on it.
    ASSERT_EQ(hud->m_cPowerArr.size(), 5u);
    for (const auto& [value, want] : cases) {
        hud->setpowervlaue(value);
        int lit = 0;
        for (const auto& s : hud->m_cPowerArr) {
            if (!s->visible()) continue;
            ++lit;
            EXPECT_EQ(s->getImageURL(), want.second) << value;
        }
        EXPECT_EQ(lit, want.first) << value;
        EXPECT_TRUE(hud->m_cPowerArr[0]->visible()) << "the first segments are the lit ones";
    }
}

TEST_F(Status, PortraitFightNumberAndClassValue) {
    const auto assets = starling::utils::AssetManager::getme();
    const auto face = starling::textures::Texture::fromColor(20, 20, 0xFF00FF00);
    // The texture is registered before setFace asks for it, so the portrait appears at once and no
    // loading is needed.
    assets->addTexture("face_5", face);
    hud->setFace(2, 2);
    // Both calls in this test fit first + 3 * (second - 1): setFace(2, 2) gives 5 and setFace(3,
    // 1) gives 3.
    EXPECT_EQ(hud->m_nFace, 5);
    ASSERT_TRUE(hud->m_cFaceImage);
    EXPECT_EQ(hud->m_cFaceImage->texture(), face);
    EXPECT_EQ(hud->m_cFaceImage->parent(), hud->getPanel(44).get());
    // A portrait not in the store leaves the frame empty until its file comes.
    hud->setFace(3, 1);
    EXPECT_EQ(hud->m_nFace, 3);
    // The image object stays in place; only its texture is gone, so the old portrait is not left
    // standing for the new face.
    EXPECT_FALSE(hud->m_cFaceImage->texture());
    stage.frames(5);
    EXPECT_FALSE(hud->m_cFaceImage->texture()) << "no file: no picture, no message";

    hud->setFightImage(305);
    EXPECT_EQ(hud->oldnum, 305);
    EXPECT_GT(hud->m_cFightNumber->numChildren(), 0);
    hud->setMagicMsg(1);
    EXPECT_EQ(hud->skillType, 3);
    hud->setMagicMsg(5);
    // Value 5 leaves skillType at the 3 that was set before it; the call with 3 then moves it to
    // 4.
    EXPECT_EQ(hud->skillType, 3);
    hud->setMagicMsg(3);
    EXPECT_EQ(hud->skillType, 4);
}

// ---- the target frame ----

TEST_F(Status, HpTextUnits) {
    // Each number picks its own unit, so 5000 stays in full beside 15W. The shortened form counts
    // ten thousands and drops the rest: 123456 becomes 12W, not 12.3W.
    const std::pair<std::pair<int, int>, const char*> cases[] = {
        {{99999, 99999}, "99999/99999"},
        {{5000, 150000}, "5000/15W"},
        {{123456, 250000}, "12W/25W"},
        {{0, 0}, "0/0"},
    };
    for (const auto& [in, text] : cases) {
        hud->setHPText(in.first, in.second);
        EXPECT_EQ(hud->getLabel(154)->text(), text);
    }
}

class Target : public Status {
protected:
    // Replaces the global monster and boss maps with fresh ones, so the drop list seen by these
    // tests is the one written here.
    void SetUp() override {
        Status::SetUp();
        mydb_gamecfg::mydb_monster_map = std::make_shared<starling::utils::HashMap>();
        mydb_gamecfg::mydb_boss_map = std::make_shared<starling::utils::HashMap>();
        // The drops are one text of ids separated by '#'. There are six on purpose, one more than
        // the frame shows.
        mydb_gamecfg::mydb_monster_map->put(7001, rt::Value(row({{"monid", 7001}, {"dropid", "11#12#13#14#15#16"}})));
        // The entry in the boss map is what makes a monster of type id 7001 a boss; a monster that
        // is missing there gets the plain look.
        mydb_gamecfg::mydb_boss_map->put(7001, 7001);
    }
    // Makes a target with level 30 and 400 of 1000 health, which the label "400/1000" and the bar
    // position 0.4 below rely on. The type is passed apart from T and has to match it.
    template <class T>
    std::shared_ptr<T> creature(int type, const std::string& name) {
        auto c = std::make_shared<T>();
        c->set_m_nType(type);
        c->set_m_szName(name);
        c->set_m_nLevel(30);
        c->set_m_nMaxHp(1000);
        c->set_m_nHp(400);
        return c;
    }
    std::shared_ptr<component::K3Panel> frame() const { return hud->m_cTargetPanel; }
};

TEST_F(Target, ThreeLooks) {
    // A player: its portrait at (171, 9) and the numbers.
    auto player = creature<creatures::Player>(creatures::enumCreature::TYPE_PLAYER, "甲");
    player->m_nSex = 2;
    player->m_nJob = 3;
    // setTarget is static and works on the single control instance, so its effect can be read from
    // hud.
    control::setTarget(player);
    EXPECT_TRUE(frame()->visible());
    EXPECT_EQ(frame()->getImageURL(), "main_other_info");
    EXPECT_EQ(hud->getLabel(153)->text(), "甲");
    EXPECT_EQ(hud->getLabel(151)->text(), "30");
    EXPECT_EQ(hud->getLabel(154)->text(), "400/1000");
    EXPECT_TRUE(hud->getLabel(154)->visible());
    EXPECT_TRUE(hud->getPanel(149)->visible());
    EXPECT_EQ(hud->getPanel(149)->x(), 171);
    EXPECT_FALSE(hud->bossicons->visible());
    EXPECT_DOUBLE_EQ(hud->getProgressbar(152)->position(), 0.4);

    // A boss: five of its six drops at x 0 to 128, scale 0.4, kept on a second call.
    auto boss = creature<creatures::Monster>(creatures::enumCreature::TYPE_MONSTER, "魔王");
    boss->set_m_dwCretTypeId(7001);
    // Opened beforehand so that the check below can see the new drop list close it.
    hud->getPanel(control::kActivityPanel)->setVisible(true);
    control::setTarget(boss);
    EXPECT_EQ(frame()->getImageURL(), "main_other_info2");
    EXPECT_TRUE(hud->bossicons->visible());
    EXPECT_FALSE(hud->getPanel(control::kActivityPanel)->visible()) << "a new drop list closes the activity panel";
    // An ASSERT, because the loop below reads children 0 to 4 and would go past the end of a
    // shorter list.
    ASSERT_EQ(hud->bossicons->numChildren(), 5);
    std::vector<std::shared_ptr<starling::display::DisplayObject>> icons;
    for (int i = 0; i < 5; ++i) {
        const auto icon = hud->bossicons->getChildAt(i);
        EXPECT_TRUE(std::dynamic_pointer_cast<ui::item::itembox>(icon));
        // Five icons 32 apart stand at 0, 32, 64, 96 and 128.
        EXPECT_EQ(icon->x(), 32 * i);
        EXPECT_DOUBLE_EQ(icon->scaleX(), 0.4);
        icons.push_back(icon);
    }
    // The panel is opened again so that a rebuilt drop list would give itself away by closing it.
    hud->getPanel(control::kActivityPanel)->setVisible(true);
    hud->UpTargetdate();
    // Comparing pointers shows that the icons were kept; newly made ones would look the same but
    // fail here.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(hud->bossicons->getChildAt(i), icons[static_cast<size_t>(i)]);
    EXPECT_TRUE(hud->getPanel(control::kActivityPanel)->visible()) << "the same list changes nothing";
    // The portrait sits at 9 for a boss and at 171 for a player, so switching the target has to
    // move it each way.
    EXPECT_EQ(hud->getPanel(149)->x(), 9);

    // An NPC: the third look, no portrait, no numbers, no panel 150.
    auto npc = creature<creatures::NPC>(creatures::enumCreature::TYPE_NPC, "老者");
    control::setTarget(npc);
    EXPECT_EQ(frame()->getImageURL(), "main_other_info1");
    EXPECT_FALSE(hud->bossicons->visible());
    EXPECT_FALSE(hud->getPanel(149)->visible());
    EXPECT_FALSE(hud->getLabel(151)->visible());
    EXPECT_FALSE(hud->getLabel(154)->visible());
    EXPECT_FALSE(hud->getPanel(150)->visible());

    // A dying target hides the frame whatever the name.
    npc->m_nState = creatures::enumCreature::STATE_DIE;
    hud->setUserName("老者");
    EXPECT_FALSE(frame()->visible());
}

TEST_F(Target, HiddenIdentitiesAndTheMenu) {
    // Set before the target is chosen, since the name label is filled during setTarget.
    hud->isDBQB = true;
    auto player = creature<creatures::Player>(creatures::enumCreature::TYPE_PLAYER, "乙");
    player->m_nSex = 1;
    player->m_nJob = 1;
    const auto portrait = starling::textures::Texture::fromColor(10, 10, 0xFF0000FF);
    // A player of sex 1 and job 1 looks for its portrait under this name, so it has to be in the
    // store before setTarget.
    starling::utils::AssetManager::getme()->addTexture("bigman_1", portrait);
    control::setTarget(player);
    EXPECT_EQ(hud->getLabel(153)->text(), "神秘人");
    ASSERT_TRUE(hud->m_cTargetFaceImage);
    EXPECT_EQ(hud->m_cTargetFaceImage->texture(), portrait) << "the portrait is still drawn";

    // The portrait's tap opens the menu at (18, 60) and names the player; the own character's
    // closes it again at once.
    const auto menu = hud->getPanel(180);
    hud->getPanel(149)->dispatchEventWith("triggered", true);
    EXPECT_TRUE(menu->visible());
    EXPECT_EQ(menu->x(), 18);
    // The menu works with the real name even while the label shows the hidden one.
    EXPECT_EQ(hud->m_strTargetName, "乙");
    // The menu is open at this point, so this second call closes it.
    hud->Opencheck();
    EXPECT_FALSE(menu->visible());
    control::setTarget(mp());
    hud->Opencheck();
    EXPECT_FALSE(menu->visible());
    // No target: nothing.
    control::setTarget(nullptr);
    hud->UpTargetdate();
    hud->getPanel(149)->dispatchEventWith("triggered", true);
    EXPECT_FALSE(menu->visible());
}

// ---- the PK mode ----

TEST_F(Status, PkMenuAsksAndTheAnswerChangesTheButton) {
    mp()->m_nPKModel = 0;
    const auto menu = hud->getPanel(162);
    // The button toggles the menu, so the test starts from a known closed state.
    menu->setVisible(false);
    hud->getButton(163)->dispatchEventWith("triggered", true);
    EXPECT_TRUE(menu->visible());
    hud->getButton(168)->dispatchEventWith("triggered", true);
    EXPECT_EQ(asked(), std::vector<int>{6});
    EXPECT_FALSE(menu->visible());
    const auto shown = testsupport::shownNotices();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "已切换为全体模式");
    // -1 means that no mode has been shown yet. A choice sends only the request; setPkModel,
    // called below in place of the server's answer, is what changes the picture.
    EXPECT_EQ(hud->m_nPkModelShown, -1) << "the mode changes only when the server answers";
    hud->setPkModel(6);
    EXPECT_EQ(hud->m_cPkModeBtn->getImageURL(), "main_pkmode6");
    hud->setPkModel(4);
    EXPECT_EQ(hud->m_nPkModelShown, 6) << "modes without pictures change nothing";
    EXPECT_EQ(hud->m_cPkModeBtn->getImageURL(), "main_pkmode6");
    // Mode 5 is not on offer, so nothing is sent.
    hud->selectPKModel(5);
    EXPECT_TRUE(asked().empty());
}

// The map locks: each row is a sequence of lock calls and server answers from a player in mode 0.
TEST_F(Status, PkLockKeepsThePlayersOwnMode) {
    // Lock3 and Lock6 stand for entering a map that forces that mode, Unlock for leaving it, and
    // Answer for the server confirming the last lock.
    enum Step { Lock3, Lock6, Unlock, Answer };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<int> asked;
    };
    // In the third row the second lock comes while the player still stands in mode 3, because the
    // return to 0 is not answered yet. Taking 3 as the player's own mode would end in {3, 0, 3,
    // 3}. In the last row the second lock must likewise keep 0 and not remember 3.
    const Case cases[] = {
        {"a lock and its release", {Lock3, Answer, Unlock}, {3, 0}},
        {"release without a lock", {Unlock}, {}},
        {"3031 to 3031 before the restore is answered", {Lock3, Answer, Unlock, Lock3, Answer, Unlock}, {3, 0, 3, 0}},
        {"3031 to 3051", {Lock3, Answer, Unlock, Lock6, Answer, Unlock}, {3, 0, 6, 0}},
        {"a second lock while locked", {Lock3, Answer, Lock6, Answer, Unlock}, {3, 6, 0}},
    };
    for (const auto& c : cases) {
        // The rows share one hud, so the lock flags, the mode and the button are put back by hand
        // before each row.
        hud->m_haveBindingPkModel = false;
        hud->m_pkRestorePending = false;
        mp()->m_nPKModel = 0;
        hud->setPkModel(0);
        hud->m_cPkModeBtn->setTouchable(true);
        // The result is dropped on purpose: it empties the record so that only requests from the
        // steps are compared.
        asked();
        int last = 0;
        for (Step s : c.steps) {
            switch (s) {
                // The assignment inside the call passes the mode on and also keeps it for the next
                // Answer. Unlock leaves last alone, so an Answer placed right after an Unlock
                // would confirm the lock again and not the restore.
                case Lock3: hud->bindingPkModel(last = 3); break;
                case Lock6: hud->bindingPkModel(last = 6); break;
                case Unlock: hud->unBindingPkModel(); break;
                case Answer:  // the server's answer to the last request
                    // An answer changes both the player and the display, since the lock reads the
                    // player's mode and the button shows the other one.
                    mp()->m_nPKModel = last;
                    hud->setPkModel(last);
                    break;
            }
        }
        EXPECT_EQ(asked(), c.asked) << c.what;
        EXPECT_FALSE(hud->m_haveBindingPkModel) << c.what;
        // The button is free again as soon as the lock is released, without waiting for the answer
        // to the restore.
        EXPECT_TRUE(hud->m_cPkModeBtn->touchable()) << c.what;
    }
    // Locked: the button is not touchable and a tap does nothing.
    hud->getPanel(162)->setVisible(true);
    hud->bindingPkModel(3);
    EXPECT_FALSE(hud->m_cPkModeBtn->touchable());
    EXPECT_FALSE(hud->getPanel(162)->visible());
    // Dispatching the event goes past the touchable flag, so this checks that the handler itself
    // refuses while locked.
    hud->getButton(163)->dispatchEventWith("triggered", true);
    EXPECT_FALSE(hud->getPanel(162)->visible());
}

// ---- the buff list ----

class Buffs : public Status {
protected:
    void SetUp() override {
        Status::SetUp();
        // A reference to the global, so the assignment below replaces the table that the screen
        // reads.
        auto& map = mydb_gamecfg::mydb_drugbuff_map;
        map = std::make_shared<starling::utils::HashMap>();
        // Buffs 30 and 32 share the type atk and therefore one row. showtype picks what the time
        // label holds: "1" a count-down, "2" the plain number and "0" nothing. The keys are text,
        // although addBuff takes a number.
        map->put("30", rt::Value(row({{"buffid", "30"}, {"show", "0"}, {"bufftype", "atk"}, {"buffname", "Power_2"},
                                      {"bufftips", "攻击"}, {"showtype", "1"}})));
        map->put("32", rt::Value(row({{"buffid", "32"}, {"show", "0"}, {"bufftype", "atk"}, {"buffname", "Might"},
                                      {"bufftips", "攻击"}, {"showtype", "2"}})));
        // show has to be "0" for a row to appear; this "1" and the empty text in the next entry
        // both keep the buff out of the list.
        map->put("33", rt::Value(row({{"buffid", "33"}, {"show", "1"}, {"bufftype", "def"}, {"buffname", "x"}})));
        map->put("34", rt::Value(row({{"buffid", "34"}, {"show", ""}, {"bufftype", "def"}, {"buffname", "x"}})));
        map->put("35", rt::Value(row({{"buffid", "35"}, {"show", "0"}, {"bufftype", "spd"}, {"buffname", "Swift"},
                                      {"showtype", "0"}})));
    }
    std::shared_ptr<ui::BuffListCell> only() {
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. An empty
        // list gives null, so front() is not called on it and the caller can stop.
        EXPECT_EQ(hud->m_buffListCells.size(), 1u);
        return hud->m_buffListCells.empty() ? nullptr : hud->m_buffListCells.front().second;
    }
};

TEST_F(Buffs, OneRowPerTypeThatCountsDown) {
    hud->addBuff(33, 10, 0);
    hud->addBuff(34, 10, 0);
    hud->addBuff(99, 10, 0);
    EXPECT_TRUE(hud->m_buffListCells.empty()) << "unlisted, empty and missing rows get no row";

    hud->addBuff(30, 90, 0);
    const auto cell = only();
    ASSERT_TRUE(cell);
    // Only the part of "Power_2" before the underscore is shown.
    EXPECT_EQ(cell->m_cNameLabel->text(), "Power");
    EXPECT_TRUE(cell->m_cTimeLabel->visible());
    stage.frames(2, 16);  // the timer service starts it on its next turn
    EXPECT_EQ(cell->m_cTimeLabel->text(), "00:01:30");
    // 63 frames of 16 ms are 1008 ms, just enough for one tick.
    stage.frames(63, 16);  // about a second
    EXPECT_EQ(cell->m_cTimeLabel->text(), "00:01:29");
    // The second buff of the type refills the same row and stops the count-down.
    hud->addBuff(32, 0, 7);
    // The same cell object is refilled, so the row keeps its place in the list.
    EXPECT_EQ(only(), cell);
    EXPECT_EQ(cell->m_cNameLabel->text(), "Might");
    EXPECT_EQ(cell->m_cTimeLabel->text(), "7");
    // The number is aligned to the right: its text ends 10 pixels before the cell's edge, whatever
    // its length.
    EXPECT_DOUBLE_EQ(cell->m_cTimeLabel->x() + cell->m_cTimeLabel->gettextBounds().width, cell->width() - 10);
    // 1120 ms, longer than a tick, so a count-down left over from buff 30 would overwrite the 7.
    stage.frames(70, 16);
    EXPECT_EQ(cell->m_cTimeLabel->text(), "7");
    // The row was last filled by buff 32, but a refresh finds it by type, so buff 30 takes it back
    // and counts again.
    hud->refreshBuff(30, 2, 0);
    EXPECT_EQ(cell->m_cTimeLabel->text(), "7") << "until the next turn";
    stage.frames(2, 16);
    EXPECT_EQ(cell->m_cTimeLabel->text(), "00:00:02");
    // Run out: the last text stays.
    stage.frames(200, 16);
    // 3200 ms is well past the 2 seconds, yet the label is not set to zero.
    EXPECT_EQ(cell->m_cTimeLabel->text(), "00:00:01");
    hud->refreshBuff(35, 1, 1);
    EXPECT_EQ(hud->m_buffListCells.size(), 1u) << "a refresh makes no row";
    hud->addBuff(35, 1, 1);
    EXPECT_EQ(hud->m_buffListCells.size(), 2u);
    EXPECT_FALSE(hud->m_buffListCells.back().second->m_cTimeLabel->visible());

    // Removing either buff of a type removes its row.
    hud->removeBuff(30);
    EXPECT_EQ(hud->m_buffListCells.size(), 1u);
    // The local pointer keeps the removed cell alive, so its disposed state can still be asked.
    EXPECT_TRUE(cell->isDisposed());
    EXPECT_EQ(hud->getListBox(392)->comCount(), 1);
    // The row of type atk is already gone, so this has nothing to remove and must leave the row of
    // buff 35 alone.
    hud->removeBuff(32);
    EXPECT_EQ(hud->m_buffListCells.size(), 1u);
}

TEST_F(Buffs, FormatsAndTheDropDown) {
    // formatTime takes seconds and drops fractions: 3725 is 1 hour, 2 minutes and 5 seconds. Hours
    // are not limited to two digits, as 360000 shows.
    const std::pair<double, const char*> times[] = {
        {3725, "01:02:05"}, {0.5, "00:00:00"}, {360000, "100:00:00"}, {59, "00:00:59"}};
    for (const auto& [t, text] : times) EXPECT_EQ(ui::BuffListCell::formatTime(t), text) << t;
    // This format takes milliseconds and has no hours: 999 is still 00:00, and a full hour reads
    // 60:00.
    const std::pair<int, const char*> short_[] = {{999, "00:00"}, {61000, "01:01"}, {3600000, "60:00"}, {5000, "00:05"}};
    for (const auto& [t, text] : short_) EXPECT_EQ(control::showtimeformate2(t), text) << t;

    const auto list = hud->getPanel(control::kBuffList);
    const auto pk = hud->getPanel(162);
    const bool first = list->visible();
    // Two presses bring the list back to where it began, so the test does not depend on whether it
    // starts open. Each press also has to close the PK menu.
    for (int i = 0; i < 2; ++i) {
        pk->setVisible(true);
        hud->getButton(control::kBuffListBtn)->dispatchEventWith("triggered", true);
        EXPECT_EQ(list->visible(), i == 0 ? !first : first);
        EXPECT_FALSE(pk->visible());
    }
    list->setVisible(true);
    // A touch inside the list's own box keeps it open; the chat box and no box at all both close
    // it.
    hud->checkOnBuffList(hud->getListBox(392));
    EXPECT_TRUE(list->visible());
    hud->checkOnBuffList(hud->m_cChatListbox);
    EXPECT_FALSE(list->visible());
    list->setVisible(true);
    hud->checkOnBuffList(nullptr);
    EXPECT_FALSE(list->visible());
}

TEST_F(Buffs, WineBuffLabelEverySixtiethTurn) {
    auto buff = std::make_shared<StructDefines::stBuffInfo>();
    buff->nBuffID = 7;
    buff->nBuffTime = 120;
    // Starting the buff now leaves its full 120 seconds, which is the "02:00" expected below.
    buff->nBuffStartTime = rt::getTimer();
    mp()->m_BuffMap->put(rt::Value(7), rt::Value(buff));
    hud->showWineBuff(7, 1);
    EXPECT_EQ(hud->cur_winbuffid, 7);
    EXPECT_TRUE(hud->getPanel(376)->visible());
    const auto label = hud->getLabel(352);
    // Emptied so that the first write by the refresh can be seen.
    label->setText("");
    // 59 calls only count; the 60th writes the label.
    for (int i = 0; i < 59; ++i) hud->winebufftimefresh();
    EXPECT_EQ(label->text(), "");
    hud->winebufftimefresh();
    EXPECT_EQ(label->text(), "02:00");
    // The second argument is 1 to show the buff and 2 to take it away, which also clears the icon.
    hud->showWineBuff(7, 2);
    EXPECT_EQ(hud->cur_winbuffid, -1);
    EXPECT_FALSE(hud->getPanel(376)->visible());
    EXPECT_FALSE(hud->winebuff_icon->texture());
}

// ---- gains ----

TEST_F(Status, GainsFloatOneAtATime) {
    for (int i = 0; i < 3; ++i) hud->GoldandExpShowChange(0, 100);
    ASSERT_EQ(hud->m_GoldandExpArray.size(), 3u);
    std::vector<std::shared_ptr<starling::display::Sprite>> numbers;
    // Holds the number sprites separately, because the array drops each gain when its turn is
    // over.
    for (const auto& g : hud->m_GoldandExpArray) numbers.push_back(g->health());
    const auto panel = hud->getPanel(136);
    // The first update puts only the front gain on the panel; the others wait in the array.
    hud->UpdateExpChange();
    EXPECT_EQ(numbers[0]->parent(), panel.get());
    EXPECT_EQ(numbers[0]->x(), 580);
    EXPECT_EQ(numbers[0]->y(), 0);
    int turns = 0;
    // The limit of 100 turns ends the test with a failure, not an endless loop, if a gain never
    // leaves the array.
    while (hud->m_GoldandExpArray.size() == 3u && turns < 100) {
        stage.frame(32);
        hud->UpdateExpChange();
        ++turns;
    }
    // 15 turns are 480 ms and 16 are 512 ms, so the 16th is the first past 500 ms.
    EXPECT_EQ(turns, 16) << "500 ms of 32 ms turns";
    // Each turn lifts the number by 7, ending at -112. A different turn length would change how
    // far it rises.
    EXPECT_EQ(numbers[0]->y(), -7 * 16);
    // The turn that retires one gain does not start the next; that takes one more update.
    EXPECT_FALSE(numbers[1]->parent());
    hud->UpdateExpChange();
    EXPECT_TRUE(numbers[1]->parent());
    stage.frames(20, 16);
    EXPECT_TRUE(numbers[0]->isDisposed()) << "faded out within 200 ms";
}

TEST_F(Status, ItemLogKeepsThreeLinesAndEmptiesItself) {
    const auto box = hud->getPanel(265);
    box->setVisible(false);
    // An empty text is ignored and does not open the box.
    hud->setGoldandExpTip("");
    EXPECT_FALSE(box->visible());
    for (const char* t : {"a", "b", "c", "d"}) hud->setGoldandExpTip(t);
    // The fourth line pushes out the oldest, and each line gets the prefix before it is stored.
    EXPECT_EQ(hud->itemlogs, (std::vector<std::string>{"获得b", "获得c", "获得d"}));
    EXPECT_TRUE(box->visible());
    std::vector<size_t> left;
    for (int s = 0; s < 4; ++s) {
        // 70 frames of 16 ms are 1120 ms, a little over one tick. The third tick removes the last
        // line, but the box stays until the fourth.
        stage.frames(70, 16);  // a tick each (the service runs on whole turns)
        left.push_back(hud->itemlogs.size());
    }
    EXPECT_EQ(left, (std::vector<size_t>{2, 1, 0, 0}));
    EXPECT_FALSE(box->visible()) << "the fourth tick hides the box";
}

TEST_F(Status, RollingLabels) {
    auto a = std::make_shared<component::K3Label>();
    auto b = std::make_shared<component::K3Label>();
    a->setY(0);
    b->setY(-30);
    hud->m_cGoldExpLabelArr = {a, b};
    // Each call moves the labels up by 30, and one already at -30 goes round to 90: a moves from 0
    // to -30 while b wraps.
    hud->MoveGoldExp(0, "x");
    EXPECT_EQ(a->y(), -30);
    EXPECT_EQ(b->y(), 90);
    hud->MoveGoldExp(5, "out of range rolls only");
    // The index 5 has no label to write to, but the roll still happens, so a now wraps as b did
    // before.
    EXPECT_EQ(a->y(), 90);
}

}  // namespace

namespace {

// The status area with its values, a boss as target with its drop icons, and the open buff list
// with two rows, drawn from the kit's atlases.
class StatusPicture : public shelltest::Shell {
protected:
    // Builds on Shell directly, so it has neither the test texts nor the send hook of Status. The
    // settings and atlases have to be in place before control::getme() builds the screen.
    void SetUp() override {
        Shell::SetUp();
        rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"hud": {"frameRateProbe": false}})"));
        loadKit({"ui_control", "ui_base", "itemicons", "status_faces"});
        hud = control::getme();
        hud->setVisible(true);
        stage.root()->addChild(hud);
        stage.frames(20, 16);
    }
    std::shared_ptr<control> hud;
};

// Each target look on its own, with the kit's portrait and frame: a player (the portrait on the
// right), a monster (no portrait) and a boss (the portrait on the left, its drops under it).
TEST_F(StatusPicture, TargetLooks) {
    mydb_gamecfg::mydb_monster_map = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::mydb_boss_map = std::make_shared<starling::utils::HashMap>();
    // Three drops, fewer than the five places in the frame, so the picture also covers a short
    // list.
    mydb_gamecfg::mydb_monster_map->put(3003, rt::Value(row({{"monid", 3003}, {"dropid", "1#2#3"}})));
    mydb_gamecfg::mydb_boss_map->put(3003, 3003);
    auto player = std::make_shared<creatures::Player>();
    player->set_m_nType(creatures::enumCreature::TYPE_PLAYER);
    player->m_nSex = creatures::enumCreature::SEX_MALE;
    player->m_nJob = 1;
    auto monster = std::make_shared<creatures::Monster>();
    monster->set_m_nType(creatures::enumCreature::TYPE_MONSTER);
    // Type id 1 is not in the boss map, so this monster gets the look without portrait or drops.
    monster->set_m_dwCretTypeId(1);
    monster->set_m_nDress(10);
    auto boss = std::make_shared<creatures::Monster>();
    boss->set_m_nType(creatures::enumCreature::TYPE_MONSTER);
    boss->set_m_dwCretTypeId(3003);
    boss->set_m_nDress(20);
    const struct {
        std::shared_ptr<creatures::BaseCreature> target;
        const char* name;
        const char* look;
        const char* picture;
    } cases[] = {{player, "路人", "main_other_info", "hud_status_target_player"},
                 {monster, "稻草人", "main_other_info1", "hud_status_target_monster"},
                 {boss, "野猪王", "main_other_info2", "hud_status_target_boss"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        // Name, level and health are set before setTarget, which fills the frame from them.
        c.target->set_m_szName(c.name);
        c.target->set_m_nLevel(30);
        c.target->set_m_nMaxHp(1000);
        c.target->set_m_nHp(650);
        control::setTarget(c.target);
        stage.frames(4, 16);
        EXPECT_EQ(hud->m_cTargetPanel->getImageURL(), c.look);
        EXPECT_TRUE(stage.matchesReference(c.picture));
    }
    control::setTarget(nullptr);
}

TEST_F(StatusPicture, BarsBossTargetAndBuffList) {
    hud->setHpMpValue(300, 420, 90, 180);
    hud->setMyExpbar(3400, 12000);
    hud->setpowervlaue(55);
    hud->setFightImage(1234);
    mydb_gamecfg::mydb_monster_map = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::mydb_boss_map = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::mydb_monster_map->put(7001, rt::Value(row({{"monid", 7001}, {"dropid", "1#2#3#4#5#6"}})));
    mydb_gamecfg::mydb_boss_map->put(7001, 7001);
    auto boss = std::make_shared<creatures::Monster>();
    boss->set_m_nType(creatures::enumCreature::TYPE_MONSTER);
    boss->set_m_szName("魔王");
    boss->set_m_nLevel(40);
    boss->set_m_nMaxHp(250000);
    // Large enough for the short units: the label reads 12W/25W.
    boss->set_m_nHp(123456);
    boss->set_m_dwCretTypeId(7001);
    control::setTarget(boss);
    auto& table = mydb_gamecfg::mydb_drugbuff_map;
    table = std::make_shared<starling::utils::HashMap>();
    // The underscore and what follows it are cut from the name, so the row shows the part before
    // them.
    table->put("30", rt::Value(row({{"show", "0"}, {"bufftype", "atk"}, {"buffname", "力量_1"}, {"bufftips", "攻击提升"},
                                    {"showtype", "1"}})));
    table->put("33", rt::Value(row({{"show", "0"}, {"bufftype", "def"}, {"buffname", "护盾"}, {"bufftips", "吸收伤害"},
                                    {"showtype", "2"}})));
    // One row of each kind: 3725 seconds as a running time and, below, the plain number 7.
    hud->addBuff(30, 3725, 0);
    hud->addBuff(33, 0, 7);
    hud->getPanel(control::kBuffList)->setVisible(true);
    stage.frames(10, 16);  // the list lays its rows out 100 ms after a change
    EXPECT_TRUE(stage.matchesReference("hud_status_target_buffs"));
    control::setTarget(nullptr);
}

}  // namespace

namespace {

// The experience ball on the fake clock, with the kit's atlas for its pictures.
class Ball : public Status {
protected:
    void SetUp() override {
        Status::SetUp();
        layers = testsupport::installUiLayers(*stage.root());
        // The ball takes its starting point from this bar, so 900 of 1000 is the basis for the
        // values checked in the tests below.
        hud->setMyExpbar(900, 1000);
    }
    // Status::SetUp asks for this list through the virtual call, so the ball's pictures are loaded
    // before the screen is built.
    std::vector<std::string> atlases() const override { return {"ui_control"}; }
    // Only looks: instance() gives null when no ball is open, while getme() makes one. Checks for
    // a closed ball must use this one.
    std::shared_ptr<ui::expaddedialog> ball() const { return ui::expaddedialog::instance(); }
    static bool listening(const std::shared_ptr<ui::expaddedialog>& b) {
        return b->hasEventListener(starling::events::Event::ENTER_FRAME);
    }
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

TEST_F(Ball, DigitsAndFillSteps) {
    const auto b = ui::expaddedialog::getme();
    b->setFightImage(305);
    ASSERT_EQ(b->m_cFightNumber->numChildren(), 3);
    const auto assets = starling::utils::AssetManager::getme();
    const char digits[] = {'3', '0', '5'};
    for (int i = 0; i < 3; ++i) {
        const auto image = std::dynamic_pointer_cast<starling::display::Image>(b->m_cFightNumber->getChildAt(i));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->x(), 24 * i);
        // The digits stand 24 apart, each taken from the atlas by its own name, with the zero in
        // the middle kept.
        EXPECT_EQ(image->texture(), assets->getTextureInAtlas("ui_control", std::string("expad_num_") + digits[i] + "_1"));
    }
    b->getExpValue(499);
    // Both steps fit a fifth of the gain: 499 / 5 is 99.8 and becomes 100, and 5000 / 5 is 1000.
    EXPECT_EQ(b->addValue, 100);
    b->getExpValue(5000);
    EXPECT_EQ(b->addValue, 1000);
    EXPECT_EQ(b->originalValue, 900);
    EXPECT_EQ(b->originalMaxValue, 1000);
}

TEST_F(Ball, GlowFlightLevelFillBurstAndClose) {
    const auto b = ui::expaddedialog::getme();
    // Set by hand so that the end of the effect can be seen to release it.
    control::m_boExpbloodpause = true;
    // A level crossed: the bar fills to 1000 first, then shows the new level's 300 of 2000.
    b->setUpExp(300, 2000);
    b->showfly(1400);
    EXPECT_TRUE(ui::expaddedialog::m_boRunning);
    EXPECT_TRUE(b->visible());
    stage.frames(124, 16);  // 1984 ms: still glowing in the middle
    EXPECT_EQ(b->m_strUrl, "");
    // Two more frames reach 2016 ms, past the 2000 ms glow, and the flight begins.
    stage.frames(2, 16);
    EXPECT_EQ(b->m_strUrl, "expad_ballfly_");
    EXPECT_TRUE(listening(b));
    // 33 frames are 528 ms, just over the flight time, so the burst has started.
    stage.frames(33, 16);  // the 500 ms flight
    EXPECT_EQ(b->m_strUrl, "expad_ballboom_");
    int frames = 0;
    // The fill and the burst run until the ball closes itself; 400 frames, or 6.4 seconds, is the
    // most the test waits.
    while (ball() && frames < 400) {
        stage.frame(16);
        ++frames;
    }
    EXPECT_FALSE(ball()) << "closed";
    EXPECT_FALSE(ui::expaddedialog::m_boRunning);
    EXPECT_FALSE(control::m_boExpbloodpause);
    // The bar ends on the values given to setUpExp, not on a sum of the old value and the gain.
    EXPECT_EQ(hud->getLabel(253)->text(), "300/2000");
    EXPECT_TRUE(b->isDisposed());
    EXPECT_FALSE(listening(b));
    // The next effect builds a new window.
    EXPECT_NE(ui::expaddedialog::getme(), b);
}

TEST_F(Ball, PictureInFlight) {
    const auto b = ui::expaddedialog::getme();
    b->showfly(600);
    stage.frames(126, 16);  // past the 2000 ms glow
    stage.frames(12, 16);   // a third of the way
    // Makes sure the ball is in its flight before the picture is compared, so a wrong phase is
    // reported as such.
    ASSERT_EQ(b->m_strUrl, "expad_ballfly_");
    EXPECT_TRUE(stage.matchesReference("hud_status_ball_flight"));
}

TEST_F(Ball, RestartAndDisposeInFlight) {
    const auto b = ui::expaddedialog::getme();
    b->showfly(100);
    stage.frames(100, 16);
    b->showfly(200);  // restarts the 2000 ms glow
    // 1600 + 1760 ms have passed since the first call but only 1760 since the second, so a first
    // timeout still running would have started the flight by now.
    stage.frames(110, 16);
    EXPECT_EQ(b->m_strUrl, "") << "the first glow's timeout was cleared";
    stage.frames(20, 16);
    EXPECT_EQ(b->m_strUrl, "expad_ballfly_");
    // Disposed early in the flight, while the frame listener is still in use, so dispose has to
    // take it off and clear both timeouts itself.
    b->dispose();
    EXPECT_FALSE(listening(b));
    EXPECT_EQ(b->timeouthandle, 0u);
    EXPECT_EQ(b->nboomtimeouthandle, 0u);
    EXPECT_FALSE(ui::expaddedialog::m_boRunning);
    EXPECT_FALSE(ball()) << "nothing of it stays registered";
    // 1600 ms is more than the rest of the flight needs, so a step still running would have
    // changed the picture name to the burst.
    stage.frames(100, 16);  // nothing runs on
    EXPECT_EQ(b->m_strUrl, "expad_ballfly_");
}

}  // namespace
