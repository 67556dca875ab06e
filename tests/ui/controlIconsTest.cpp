// The main screen's function icons through its server replies: the icon record, the
// configuration and open lists with their rows, deletions and reuse, taps, the red dots and
// attention animations, the summaries, the icon cases of the replies, the online-reward
// count-down, the tip icon row, the alert icons of other players' requests with their list, the
// special-map panels and the top icon panel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "support/ActivityMapLayouts.h"
#include "support/game/HudReplies.h"
#include "Kelb_Main.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3TouchSheet.h"
#include "component/SessionScope.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "network/Struct.h"
#include "rt/DynamicObject.h"
#include "rt/Settings.h"
#include "starling/text/HtmlText.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/HashMap.h"
#include "support/HudLayout.h"
#include "support/LogCapture.h"
#include "support/UiLayers.h"
#include "support/Wait.h"
#include "ui/IconVO.h"
#include "ui/active/YunHundredSerDialog.h"
#include "ui/active/activeDialog.h"
#include "ui/active/active_duobaoinfo.h"
#include "ui/active/active_zhengfenginfo.h"
#include "ui/alliance/allianceDialog.h"
#include "ui/control.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/friend/friendsBeAddDialog.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInterRet.h"
#include "ui/lua/LuaScript.h"
#include "ui/mainiconalertcell.h"
#include "ui/mainiconalertdialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/team/asktointvGroup.h"
#include "ui/tongtiantar/weizhibossinfoDialog.h"

namespace {

using ui::control;

// A configuration of n icons 1..n (index = id, picture "hud_btn"), rows of 3 and 5, spacing 90.
std::string configuration(int n, const std::string& layout = "90&-8&410&100&630&209&539") {
    // Builds the text of reply 192: the seven layout numbers joined by "&", the sizes of the first
    // two rows, then one "id=index=picture=command" entry per icon. With n = 1 the result ends in
    // "+1=1=hud_btn=opendialog*ui_activeDialog"; the "*" stands where the stored command has a
    // back quote.
    std::string r = "192+" + layout + "+3+5";
    for (int i = 1; i <= n; ++i) r += "+" + std::to_string(i) + "=" + std::to_string(i) + "=hud_btn=opendialog*ui_activeDialog";
    return r;
}

// Reply 19 names the icons that are open, so {5, 7} gives "19+5+7". An empty list gives the bare
// "19".
std::string openList(const std::vector<int>& ids) {
    std::string r = "19";
    for (int id : ids) r += "+" + std::to_string(id);
    return r;
}

// Drives the main screen without a server: replies go in through hudtest, script calls are taken
// back with calls(), and binary messages are caught in `sent` by a hook. The screen is put on the
// stage by hand, so stage.frame() moves its timers and animations.
class Icons : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        testsupport::installKitLayout(dir, "ui_mainalerticon");
        testsupport::installKitLayout(dir, "newTipDialog");
        testsupport::installKitLayout(dir, "activeDialog");
        testsupport::installKitLayout(dir, "fbInfo");
        testsupport::installKitLayout(dir, "uiweizhiBossinfo");
        testsupport::installActivityMapLayouts(dir, true);
        testsupport::installKitLayout(dir, "ui_alliance");
        Kelb_Main::ClientMapchangeComplete = true;
        hud = control::getme();
        stage.root()->addChild(hud);
        // The hook is a static that captures this fixture, so TearDown has to clear it before the
        // fixture goes. It keeps the command number and the fields of interest of each message as
        // text.
        network::Struct::m_cSendFun = [this](network::Struct& m) {
            Sent s{m.cmd(), {}};
            // The values come out in the order of this list, not in the order of the message's own
            // fields. A guild answer therefore reads szName, btAgree, szGuildName, and the
            // expectations below rely on that order.
            for (const char* key : {"szName", "boAgree", "btAgree", "szGuildName", "szInvitorName", "boAllow"}) {
                try {
                    s.values.push_back(std::string(key) + "=" + m.GetValue(std::string_view(key)).toString());
                } catch (const std::exception&) {
                    // a field the message does not have
                }
            }
            sent.push_back(s);
            return false;
        };
        // Empties the record of script calls, so that requests made while the screen was built
        // don't show up in a test's first comparison.
        calls();
    }
    void TearDown() override {
        // Must run while the fixture still exists: the hook holds its address, and a message sent
        // later would write into a destroyed vector.
        network::Struct::m_cSendFun = nullptr;
        Shell::TearDown();
    }
    static void reply(const std::string& fields) { hudtest::reply(fields); }
    // Taking the calls also empties the record, so an expectation covers just what was sent since
    // the previous take. A bare calls() in a test is a reset.
    static std::vector<std::string> calls() { return hudtest::takeSentCalls(); }
    // The second name is left out of the object altogether when empty, as in friend and team
    // requests; guild requests carry the guild's name there.
    static control::Request request(const std::string& name1, const std::string& name2 = "") {
        auto r = rt::DynamicObject::make();
        r->set("name1", rt::Value(name1));
        if (!name2.empty()) r->set("name2", rt::Value(name2));
        return r;
    }
    // The rows of the request list, in their order.
    std::vector<std::shared_ptr<ui::mainiconalertcell>> rows() {
        std::vector<std::shared_ptr<ui::mainiconalertcell>> out;
        const auto d = ui::mainiconalertdialog::instance();
        // A closed list, or one whose container isn't built, counts as having no rows. Tests take
        // the rows afresh after each answer, because answering removes a row and moves the ones
        // behind it.
        if (!d || !d->msp) return out;
        for (int i = 0; i < d->msp->numChildren(); ++i)
            if (auto cell = std::dynamic_pointer_cast<ui::mainiconalertcell>(d->msp->getChildAt(i))) out.push_back(cell);
        return out;
    }
    // Sends the button's event directly instead of playing a touch, so the result doesn't depend
    // on the button's place or on what covers it.
    void tap(int button) { hud->getButton(button)->dispatchEventWith("triggered", true); }
    // A row of the map UI table with the given switches.
    static rt::Value row(std::initializer_list<std::pair<const char*, const char*>> values) {
        // Switches that aren't listed are absent from the row, and the screen treats an absent
        // switch as off. A test relies on this when it leaves param3 out to close a side window.
        auto o = rt::DynamicObject::make();
        o->set("name", rt::Value("x"));
        for (const auto& [k, v] : values) o->set(k, rt::Value(v));
        return rt::Value(o);
    }
    struct Sent {
        int cmd;
        std::vector<std::string> values;
    };
    std::shared_ptr<control> hud;
    std::vector<Sent> sent;
};

// An entry is accepted when "=" splits it into exactly four parts; with three or five the record
// stays as it was. An id that isn't a number, "abc", is read as 0 and the rest is still taken.
TEST(IconVO, ReadsFourPartsOnly) {
    struct Case {
        const char* text;
        int id, index;
        const char* pic;
        const char* lua;
    };
    for (const Case& c : {Case{"12=3=act_pic=opendialog*ui_activeDialog*x", 12, 3, "act_pic", "opendialog`ui_activeDialog`x"},
                          Case{"12=3=p", 7, 7, "keep", "keep"}, Case{"1=2=3=4=5", 7, 7, "keep", "keep"},
                          Case{"abc=3=p=l", 0, 3, "p", "l"}}) {
        ui::IconVO v;
        // The fields start with values that none of the texts contain, so an entry that is refused
        // can be told from one that was read.
        v.id = v.index = 7;
        v.pic = v.lua = "keep";
        v.setvalues(c.text);
        EXPECT_EQ(v.id, c.id) << c.text;
        EXPECT_EQ(v.index, c.index) << c.text;
        EXPECT_EQ(v.pic, c.pic) << c.text;
        EXPECT_EQ(v.lua, c.lua) << c.text;
    }
}

TEST_F(Icons, AnOpenListBeforeTheConfigurationWaitsThenLaysOutThreeRows) {
    reply(openList({5}));
    reply(openList({1, 2, 3, 4, 5, 6, 7, 8, 9}));  // replaces the first waiting list
    EXPECT_TRUE(hud->cur_showIconBtns.empty());
    EXPECT_TRUE(hud->openBtnindexLst.empty());
    reply(configuration(9));
    // The waiting list is dropped once the configuration has used it; a later configuration finds
    // nothing left over to lay out.
    EXPECT_FALSE(hud->cur_tmplstAsynMsg);
    ASSERT_EQ(hud->cur_showIconBtns.size(), 9u);
    EXPECT_EQ(hud->openBtnindexLst, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    const auto holder = hud->getPanel(280);
    struct Place {
        int id, x, y;
    };
    // Rows grow to the left from their start by the spacing of 90. Icon 3 is the third of the
    // first row: 410 - 2 * 90 = 230. Icon 8 is the fifth of the second: 630 - 4 * 90 = 270. Icon 9
    // no longer fits in 3 + 5 and opens the third row at 539, 209.
    for (const Place p : {Place{1, 410, -8}, Place{3, 230, -8}, Place{4, 630, 100}, Place{8, 270, 100}, Place{9, 539, 209}}) {
        const auto btn = hud->getIcon(p.id);
        EXPECT_EQ(btn->x(), p.x) << p.id;
        EXPECT_EQ(btn->y(), p.y) << p.id;
        EXPECT_EQ(btn->parent(), holder.get()) << p.id;
    }
    // A configuration with six layout numbers keeps the layout and still rebuilds the entries.
    reply("192+1&2&3&4&5&6+2+2+1=1=hud_btn=x");
    // The layout is replaced as a whole or not at all: it takes seven numbers, and six leave the
    // old ones standing. The row sizes and the entries of the same reply are still applied.
    EXPECT_EQ(hud->Icon_Config, (std::array<int, 7>{90, -8, 410, 100, 630, 209, 539}));
    EXPECT_EQ(hud->Icon_row1, 2);
    EXPECT_EQ(hud->Icon_data->size(), 1u);
}

// Layout numbers, dot values and periods at the int limits are worked out in 64 bits.
TEST_F(Icons, NumbersAtTheIntLimits) {
    reply(configuration(3, "2147483647&-8&410&100&630&209&539"));
    reply(openList({1, 2, 3}));
    // The third icon lies two spacings left of 410, at 410 - 4294967294 = -4294966884. The factor
    // 2.0 makes the expected value a double; as an int product it would overflow.
    EXPECT_EQ(hud->getIcon(3)->x(), 410.0 - 2.0 * 2147483647) << "far off screen, not at x 2";

    // Reply 10 shows panel 195 only while button 119 is visible, so the button has to be shown
    // first for the expectation to mean anything.
    hud->getButton(119)->setVisible(true);
    // Together the two values make 4294967294, which is more than an int can hold; the panel must
    // still see a positive result.
    reply("10+1=2147483647+2=2147483647");
    EXPECT_TRUE(hud->getPanel(195)->visible());

    // A period from -2^31 to 2^31 - 1 runs as long as an int can count; it does not end at once.
    calls();
    // The period is the second number less the first: 2147483647 + 2147483648 = 4294967295
    // seconds, cut down to 2147483647. Were it to wrap to a negative number, the countdown would
    // be over at once and its requests would appear in calls().
    reply("15+-2147483648+2147483647");
    EXPECT_EQ(hud->cur_doingtimer, 2147483647);
    stage.frames(4, 16);
    EXPECT_TRUE(calls().empty());
    // Equal numbers give a period of zero, which stops the running countdown.
    reply("15+0+0");
}

TEST_F(Icons, TheSpecialIconsAskForAttentionOnceAndTheirDotsFollowTheAnswers) {
    reply(configuration(30));
    reply(openList({18, 19, 23}));
    EXPECT_TRUE(hud->isBtnShowAni(18));
    EXPECT_TRUE(hud->isBtnShowAni(19));
    EXPECT_TRUE(hud->m_btnAnis.at(18)->running());
    // Icons 18 and 19 ask when their animation is first set up, and 23 asks with the list itself.
    // The requests leave in the order of the icons, which the comparison fixes too.
    EXPECT_EQ(calls(), (std::vector<std::string>{"shouchong_sys(control`25,0)", "meirichongzhi_sys(control`26,0)",
                                                 "kaifuqingdian_kelingqujiangli()"}));
    reply(openList({18, 19, 23}));
    EXPECT_EQ(calls(), std::vector<std::string>{"kaifuqingdian_kelingqujiangli()"}) << "23 asks on every list";
    struct Case {
        const char* reply;
        bool dot;
    };
    // The cases build on each other, so every change of the dot is a real one. A first field of 0
    // lights it and 1 puts it out; an empty field after the "+" is read as 0, while a reply with
    // no field at all puts the dot out.
    for (const Case c : {Case{"25+0", true}, Case{"25+1", false}, Case{"25+", true}, Case{"25", false}}) {
        reply(c.reply);
        EXPECT_EQ(hud->isBtnShowRedTip(18), c.dot) << c.reply;
    }
    // The animations stay while their icons do.
    EXPECT_EQ(hud->m_btnAnis.size(), 3u);
}

TEST_F(Icons, AnIconsCommandRunsOnTapWithItsBackQuotes) {
    reply(configuration(3));
    reply(openList({2}));
    EXPECT_FALSE(ui::active::activeDialog::instance());
    // The event reaches the screen's handler by bubbling, and the handler runs the command kept in
    // the icon's record. The window opens only if "*" has become a back quote there, since that
    // separates the command from its argument.
    hud->getIcon(2)->dispatchEventWith("triggered", true);
    const auto active = ui::active::activeDialog::instance();
    ASSERT_TRUE(active);
    // Shown, or waiting for its atlas to be shown.
    EXPECT_TRUE(active->visible() || active->isloading());
}

TEST_F(Icons, ADroppedKeyRemovesItsIconAndItsButtonServesTheNextNewIcon) {
    // Thirty entries, because an icon can be shown only if the configuration knows it, and this
    // test needs number 23.
    reply(configuration(30));
    reply(openList({23, 5}));
    const auto button23 = hud->getIcon(23);
    hud->showBtnRedTip(23, true);
    reply(openList({5}));
    EXPECT_FALSE(hud->getIcon(23));
    EXPECT_FALSE(hud->iconRecord(23));
    EXPECT_FALSE(button23->parent());
    EXPECT_FALSE(hud->m_btnRedTips.contains(23)) << "the dot goes with its icon";
    EXPECT_FALSE(hud->m_btnAnis.contains(23));
    // The button of the dropped icon isn't destroyed but set aside, taken off its parent, until a
    // new icon needs one.
    EXPECT_EQ(hud->cur_idleIcons.size(), 1u);
    reply(openList({5, 7}));
    EXPECT_EQ(hud->getIcon(7), button23);
    // The reused button has to point at the new icon's record. If it kept the old one, a tap on 7
    // would run the command of 23.
    EXPECT_EQ(button23->getExtendData().instanceAs<ui::IconVO>(), hud->iconRecord(7));
    EXPECT_EQ(button23->m_BgName, "hud_btn");
    EXPECT_TRUE(hud->cur_idleIcons.empty());
    // A deletion reply names ids after its number; unknown ids only leave a trace.
    reply("191+7+99");
    // Id 7 goes although the reply also names 99, which no icon has; an unknown id doesn't stop
    // the others from being handled.
    EXPECT_FALSE(hud->getIcon(7));
    EXPECT_TRUE(hud->getIcon(5));
}

TEST_F(Icons, MarksFollowTheirIconsAndLeaveWithTheMap) {
    // There is no icon 5 yet, so the request is dropped, not remembered: the icon appears below
    // without a dot, and whoever wants one has to ask again.
    hud->showBtnRedTip(5, true);
    reply(configuration(9));
    reply(openList({5, 6, 7}));
    EXPECT_FALSE(hud->isBtnShowRedTip(5)) << "asked before the icon existed: no trace";
    hud->showBtnRedTip(5, true);
    // Keeps the dot to compare with later. Hiding and showing must bring back the same object, not
    // build a second one.
    const auto dot = hud->m_btnRedTips.at(5);
    hud->showBtnRedTip(5, false);
    hud->showBtnRedTip(5, true);
    EXPECT_EQ(hud->m_btnRedTips.at(5), dot);
    hud->showBtnAni(6, true);
    // Id 0 belongs to no icon. The call has to pass without effect, and nothing more is expected
    // of it.
    hud->showBtnRedTip(0, true);
    hud->showBtnAni(5, true, 999);  // no such template: no animation
    EXPECT_FALSE(hud->m_btnAnis.contains(5));
    // Another layout moves the icons; the marks follow.
    reply(configuration(9, "80&10&300&100&500&200&400"));
    // Icon 1 now comes first, so 5 moves from 410, -8 to the second place of the new layout: x 300
    // - 80 = 220, y 10. A mark left at the old place would fail the checks below.
    reply(openList({1, 5, 6, 7}));
    for (int id : {5}) {
        const auto btn = hud->getIcon(id);
        const auto& d = hud->m_btnRedTips.at(id);
        EXPECT_EQ(d->x(), btn->x() + btn->width() - d->width() - 10);
        EXPECT_EQ(d->y(), btn->y() + 10);
        // Dots live in a panel of their own, and the animations in another, not inside the icon's
        // button. They don't move with the icon by themselves, so the screen must place them again
        // after every layout.
        EXPECT_EQ(d->parent(), hud->getPanel(368).get());
    }
    const auto btn = hud->getIcon(6);
    const auto& ani = hud->m_btnAnis.at(6);
    EXPECT_EQ(ani->x(), btn->x() + (btn->width() - ani->width()) * 0.5);
    EXPECT_EQ(ani->y(), btn->y() + (btn->height() - ani->height()) * 0.5);
    EXPECT_EQ(ani->parent(), hud->getPanel(281).get());
    // A hidden icon loses its marks at the next refresh.
    hud->getIcon(5)->setVisible(false);
    hud->refreshBtnRedTips();
    EXPECT_FALSE(hud->m_btnRedTips.contains(5));
    hud->clearBtnRedTips();
    hud->clearBtnAnis();
    EXPECT_TRUE(hud->m_btnRedTips.empty());
    EXPECT_TRUE(hud->m_btnAnis.empty());
}

TEST_F(Icons, SummariesLightTheirDotsAndTellTheOpenWindow) {
    reply(configuration(40));
    reply(openList({34}));
    struct Case {
        const char* reply;
        bool dot;
    };
    // The open hundred-server window with the tabs of activities 1 and 3 (its atlas an empty one
    // in memory: nothing loads one here).
    testsupport::installKitLayout(dir, "hundredSer");
    starling::utils::AssetManager::getme()->addTextureAtlas(
        "ui_hundredSer", std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(4, 4, 0)));
    // A small table stands in for the game's own: the window builds its tabs from these rows, and
    // the ids in its script message must be found here.
    mydb_gamecfg::mydb_yunHundredSer_map = std::make_shared<starling::utils::HashMap>();
    for (const char* id : {"1", "3"}) {
        rt::Value row = rt::Value::newObject();
        row.set("id", rt::Value(id));
        row.set("name", rt::Value(std::string("act") + id));
        row.set("panelId", rt::Value("39"));
        row.set("op", rt::Value(""));
        row.set("hasDes", rt::Value("0"));
        mydb_gamecfg::mydb_yunHundredSer_map->put(rt::Value(id), row);
    }
    const auto window = ui::active::YunHundredSerDialog::getme();
    window->setVisible(true);
    // The window finishes over several frames, and the script message below needs its built
    // layout. The wait runs frames until it is complete, on the stage and visible, within a fixed
    // time budget.
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return window->nComplete && window->parent() && window->visible(); }, [&] { stage.frame(); });
    // Opens activities 1 and 3. The window then has two tabs, kept under the ids as text, which is
    // how the checks below find them.
    window->OnScriptMsg({"0+1+3"});
    ASSERT_EQ(window->m_cells.size(), 2u);
    // The dot is lit by a value above zero: 2 lights it, while 0 and -1 don't, and the field "7"
    // without "=" is passed over. The last case has to stay last, because the tab checks after the
    // loop read what it left: 1=0 and 3=1.
    for (const Case c : {Case{"47+1=0+2=0", false}, Case{"47+1=2", true}, Case{"47+7+1=-1", false}, Case{"47+1=0+3=1", true}}) {
        reply(c.reply);
        EXPECT_EQ(hud->isBtnShowRedTip(34), c.dot) << c.reply;
    }
    EXPECT_FALSE(window->m_cells.at("1")->tipShown());
    EXPECT_TRUE(window->m_cells.at("3")->tipShown());
    window->Close();
    const auto alliance = ui::alliance::allianceDialog::getme();
    const auto red = alliance->getPanel(ui::alliance::allianceDialog::kRedDot);
    // One reply sets two dots, the main screen's panel 438 and the one inside the alliance window.
    // A count of 2 shows both and 0 hides both.
    reply("68+2");
    EXPECT_TRUE(hud->getPanel(438)->visible());
    EXPECT_TRUE(red->visible());
    reply("68+0");
    EXPECT_FALSE(hud->getPanel(438)->visible());
    EXPECT_FALSE(red->visible());
}

TEST_F(Icons, TheDotAndTipCasesOfTheReplies) {
    // Icon 223 lies outside the thirty generated entries and is added by hand, since panel 220
    // follows its dot in the cases for reply 13.
    reply(configuration(30) + "+223=223=hud_btn=x");
    reply(openList({6, 15, 16, 17, 223}));
    // Opening the list may have sent calls. They are thrown away here, as the case for reply 24
    // compares the whole record.
    calls();
    // One level below 80, the level at which reply 13 with a 6 shows panel 282; the case after it
    // raises the player to 80.
    Game::mainPlayer()->set_m_nLevel(79);
    const auto shown = [this](int id) { return hud->getPanel(id)->visible(); };
    struct Case {
        const char* name;
        std::function<void()> before;
        const char* reply;
        std::function<void()> check;
    };
    // The cases run in this order on one screen and each starts from what the previous one left.
    // The level set to 80 still holds for "13 eleven", and 223's dot lit by "13 alone" burns until
    // "13 two" puts it out. Moving or removing a case can change the meaning of the ones behind
    // it.
    const Case cases[] = {
        {"10 no positive value", [this] { hud->getButton(119)->setVisible(true); }, "10+1=0+2=-3", [&] { EXPECT_FALSE(shown(195)); }},
        {"10 positive", [] {}, "10+1=0+2=1", [&] { EXPECT_TRUE(shown(195)); }},
        {"10 button hidden", [this] { hud->getButton(119)->setVisible(false); }, "10+2=1", [&] { EXPECT_FALSE(shown(195)); }},
        {"13 alone", [this] { hud->showBtnRedTip(223, true); hud->getPanel(195)->setVisible(true); }, "13",
         [&] {
             EXPECT_FALSE(shown(221));
             EXPECT_FALSE(shown(282));
             EXPECT_TRUE(shown(220)) << "icon 223's dot";
             EXPECT_TRUE(shown(195)) << "untouched";
         }},
        {"13 six at 79", [] {}, "13+6", [&] { EXPECT_FALSE(shown(282)); }},
        {"13 six at 80", [] { Game::mainPlayer()->set_m_nLevel(80); }, "13+6", [&] { EXPECT_TRUE(shown(282)); }},
        {"13 eleven at 80", [] {}, "13+11", [&] { EXPECT_FALSE(shown(282)); }},
        {"13 two", [this] { hud->showBtnRedTip(223, false); }, "13+2", [&] { EXPECT_TRUE(shown(221)); EXPECT_TRUE(shown(220)); }},
        {"21 kinds", [] {}, "21+3=1+4=0+9=1",
         [this] {
             EXPECT_TRUE(hud->isBtnShowRedTip(17)) << "the second pair is skipped";
             EXPECT_TRUE(hud->isBtnShowRedTip(15));
             EXPECT_TRUE(hud->isBtnShowAni(15));
             EXPECT_FALSE(hud->isBtnShowRedTip(16));
         }},
        {"21 reversed", [] {}, "21+4=0+3=1", [this] { EXPECT_TRUE(hud->isBtnShowRedTip(17)); }},
        {"21 kind 1 off", [this] { hud->ishasonlinegift = false; }, "21+1=0",
         [this] {
             // The reply first clears the dots of its group and then reads its pairs. Icon 17, lit
             // by the case before, goes dark although this reply doesn't mention kind 3.
             EXPECT_FALSE(hud->ishasonlinegift);
             EXPECT_FALSE(hud->isBtnShowRedTip(17)) << "cleared first";
         }},
        {"21 kind 1 without a value", [] {}, "21+1",
         [this] {
             // A kind that comes without "=" counts as set, unlike "1=0" in the case before: the
             // gift flag is turned on and icon 16 gets its dot.
             EXPECT_TRUE(hud->ishasonlinegift);
             EXPECT_TRUE(hud->isBtnShowRedTip(16));
         }},
        {"24 with icon 6 shown", [this] { hud->getPanel(378)->setVisible(false); }, "24+6",
         [&, this] {
             EXPECT_TRUE(hud->c_Is_CHZHZHR_Open);
             // This is the first take since the record was emptied ahead of the table, so it also
             // proves that none of the cases above sent a script call.
             EXPECT_EQ(calls(), std::vector<std::string>{"huishouandhuoyudu(control`34)"});
             EXPECT_FALSE(shown(378));
         }},
        {"34 with a value", [] {}, "34+a+b+1=0+2=3", [this] { EXPECT_TRUE(hud->isBtnShowRedTip(6)); }},
        {"34 all zero", [] {}, "34+a+k=0+1=0", [this] { EXPECT_FALSE(hud->isBtnShowRedTip(6)); }},
        {"34 with icon 6 hidden", [this] { hud->getIcon(6)->setVisible(false); }, "34+a+b+1=5",
         [this] { EXPECT_FALSE(hud->m_btnRedTips.contains(6) && hud->m_btnRedTips.at(6)->visible()); }},
        {"35 three fields", [this] { hud->getPanel(377)->setVisible(true); }, "35+1+2", [&] { EXPECT_FALSE(shown(377)); }},
        {"36 not a master", [] { Game::mainPlayer()->m_nGuildMaster = 1; }, "36", [&] { EXPECT_TRUE(shown(379)); }},
        {"36 master 3", [] { Game::mainPlayer()->m_nGuildMaster = 3; }, "36", [&] { EXPECT_FALSE(shown(379)); }},
        {"38 one", [this] { hud->getPanel(221)->setVisible(false); }, "38+1", [&] { EXPECT_TRUE(shown(420)); EXPECT_TRUE(shown(220)); }},
        {"38 other", [] {}, "38+2", [&] { EXPECT_FALSE(shown(420)); EXPECT_FALSE(shown(220)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preparation runs inside the trace scope, so a failure in it or in the check is
        // reported under the case's name.
        c.before();
        reply(c.reply);
        c.check();
    }
}

TEST_F(Icons, TheOnlineRewardCountsDownOnTheStageTimers) {
    reply("15+600+3600");
    // The reply gives the time already spent and the time needed, in seconds: 3600 - 600 = 3000
    // remain.
    EXPECT_EQ(hud->cur_doingtimer, 3000);
    calls();
    // Frame times are in milliseconds. 2998000 and 16 stay short of the 3000 seconds, so nothing
    // may be sent yet; the next 2000 carry the clock past the end and both requests must leave.
    stage.frame(2998000);
    stage.frame(16);
    EXPECT_TRUE(calls().empty());
    stage.frame(2000);
    stage.frame(16);
    EXPECT_EQ(calls(), (std::vector<std::string>{"zaixian_fasongdaojishi(control`15)", "shifouyoujianglingqu(control`21,1)"}));
    stage.frame(5000000);
    EXPECT_TRUE(calls().empty()) << "once";
    // Starts an hour's countdown and has the next reply stop it. The 4000000 ms run afterwards are
    // longer than that hour, so a timer that was still alive would show itself in calls().
    reply("15+0+3600");
    reply("15+0+0");
    EXPECT_EQ(hud->cur_doingtimer, 0);
    stage.frame(4000000);
    EXPECT_TRUE(calls().empty()) << "stopped";
    EXPECT_EQ(hud->showtimeformate(65), "01:05");
    EXPECT_EQ(hud->showtimeformate(0), "00:00");
    // Formatting has a side effect: the two calls above, for 65 and for 0, together send one
    // reward request, the same one that goes out when the countdown ends.
    EXPECT_EQ(calls(), std::vector<std::string>{"shifouyoujianglingqu(control`21,1)"});
}

TEST_F(Icons, TheTipIconRowPacksCentresAndBlinks) {
    const auto row = hud->getPanel(196), bar = hud->getPanel(370);
    // With no icon visible the bar hides, yet the row keeps the width of one slot, 79, instead of
    // shrinking to zero.
    hud->rushButton();
    EXPECT_FALSE(bar->visible());
    const double width = row->width(), x = row->x();
    EXPECT_EQ(width, 79);
    EXPECT_EQ(x, 0);
    for (int id : {372, 441}) hud->getPanel(id)->setVisible(true);
    hud->rushButton();
    // rushButton packs the visible icons from the left in slots of 79, wherever they stood before:
    // 0 and 79, which makes a row of 158. The row is then centred in the bar by half of the
    // remaining width.
    EXPECT_EQ(hud->getPanel(372)->x(), 0);
    EXPECT_EQ(hud->getPanel(441)->x(), 79);
    EXPECT_EQ(row->width(), 158);
    EXPECT_EQ(row->x(), (bar->width() - 158) * 0.5);
    EXPECT_TRUE(bar->visible());
    const auto glow = hud->getPanel(442);
    stage.frames(5);
    // After five frames the glow has begun to rise but is still faint. The bounds leave room for
    // the exact step while proving that it moves and doesn't jump.
    EXPECT_GT(glow->alpha(), 0);
    EXPECT_LT(glow->alpha(), 0.2);
    EXPECT_EQ(hud->getPanel(441)->getChildIndex(glow), 0) << "the glow sits behind the icon's parts";
    // 376 has no glow; after hiding every icon a glow step changes no alpha.
    hud->getPanel(376)->setVisible(true);
    hud->rushButton();
    stage.frames(3);
    hud->hideTipIcons();
    // Read after the icons were hidden, so that the frames in between don't count. The glow must
    // stand still from here on.
    const double before = glow->alpha();
    stage.frames(3);
    EXPECT_EQ(glow->alpha(), before);
    hud->rushButton();
    EXPECT_FALSE(bar->visible());
}

// Every list keeps its newest requests: a flood of senders does not grow it without end.
TEST_F(Icons, EachRequestListKeepsItsNewestFifty) {
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        // The names all differ because a repeated name isn't queued a second time; with equal
        // names the list would never reach its limit.
        for (int i = 0; i < 60; ++i) hud->addAlerticon(type, request("P" + std::to_string(i), "G" + std::to_string(i)));
        const auto& list = *hud->alertList(type);
        ASSERT_EQ(list.size(), control::kMaxRequests);
        // Sixty requests into a list of fifty push out the ten oldest, P0 to P9. P10 is then at
        // the front and P59 at the back.
        EXPECT_EQ(list.front()->get("name1").toString(), "P10");
        EXPECT_EQ(list.back()->get("name1").toString(), "P59");
    }
}

TEST_F(Icons, FriendRequestsQueueBehindTheirIconAndAnswerFromTheList) {
    hud->addAlerticon(0, request("B"));
    hud->addAlerticon(0, request("B"));
    hud->addAlerticon(0, request("C"));
    // Three requests make two entries: the second "B" is recognised as the one already waiting.
    ASSERT_EQ(hud->friendsinfos.size(), 2u);
    EXPECT_TRUE(hud->getPanel(371)->visible());
    EXPECT_TRUE(hud->getPanel(200)->visible());
    EXPECT_TRUE(hud->getPanel(370)->visible());
    // With two or more requests waiting the button opens the list. With a single one, as further
    // down, it opens the prompt for that player directly.
    tap(199);
    EXPECT_TRUE(control::showBGPanel);
    auto list = rows();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->y(), 0);
    EXPECT_EQ(list[1]->y(), 85);
    EXPECT_EQ(list[0]->cur_data->get("name1").toString(), "B");
    list[0]->getButton(ui::mainiconalertcell::kAgree)->dispatchEventWith("triggered", true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd, 0x0A06);
    EXPECT_EQ(sent[0].values, (std::vector<std::string>{"szName=B", "boAgree=true"}));
    list = rows();
    ASSERT_EQ(list.size(), 1u);
    // The row of "C" has moved up. Its index must be renewed along with its place, since the row's
    // answer has to reach the right entry of the queue.
    EXPECT_EQ(list[0]->cur_index, 0);
    EXPECT_EQ(list[0]->y(), 0);
    list[0]->getButton(ui::mainiconalertcell::kRefuse)->dispatchEventWith("triggered", true);
    EXPECT_EQ(sent.size(), 1u) << "refusing a friend sends nothing";
    EXPECT_TRUE(hud->friendsinfos.empty());
    EXPECT_FALSE(hud->getPanel(371)->visible());
    EXPECT_EQ(hud->getLabel(201)->text(), "");
    // One request opens the friend prompt; blocked requests are dropped.
    hud->addAlerticon(0, request("D"));
    tap(199);
    EXPECT_EQ(ui::friend_::friendsBeAddDialog::getme()->m_sname, "D");
    EXPECT_TRUE(hud->friendsinfos.empty());
    // Turns on the setting that blocks friend requests. The next one is refused on arrival and
    // doesn't even enter the queue.
    ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->SetValue("boBlock7", true);
    hud->addAlerticon(0, request("E"));
    EXPECT_TRUE(hud->friendsinfos.empty());
}

TEST_F(Icons, GuildAndTeamRequests) {
    for (const char* n : {"G1", "G2", "G3"}) hud->addAlerticon(1, request(n, "Guild" + std::string(n)));
    tap(198);
    auto list = rows();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2]->y(), 170);
    // Answers the middle row on purpose: G1 must stay where it is while G3 moves up from 170 to
    // 85.
    list[1]->getButton(ui::mainiconalertcell::kAgree)->dispatchEventWith("triggered", true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd, 0x2A41);
    EXPECT_EQ(sent[0].values, (std::vector<std::string>{"szName=G2", "btAgree=1", "szGuildName=GuildG2"}));
    list = rows();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->y(), 85);
    EXPECT_EQ(list[1]->cur_data->get("name1").toString(), "G3");
    ui::mainiconalertdialog::getme()->onClose();
    EXPECT_TRUE(hud->guildinfos.empty()) << "closing drops the rest unanswered";
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_FALSE(hud->getPanel(372)->visible());
    EXPECT_FALSE(ui::mainiconalertdialog::instance());
    // Team invitations: agreeing answers the inviter, refusing sends nothing.
    hud->addAlerticon(2, request("T1"));
    hud->addAlerticon(2, request("T2"));
    tap(197);
    list = rows();
    ASSERT_EQ(list.size(), 2u);
    list[0]->getButton(ui::mainiconalertcell::kAgree)->dispatchEventWith("triggered", true);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].cmd, 0x280B);
    EXPECT_EQ(sent[1].values, (std::vector<std::string>{"szInvitorName=T1", "boAllow=true"}));
    // The rows are taken again, because the first one left with its answer and T2 is now at index
    // 0.
    rows().at(0)->getButton(ui::mainiconalertcell::kRefuse)->dispatchEventWith("triggered", true);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_TRUE(hud->teaminviteinfos.empty());
    // A team application drops the invitations and opens first.
    hud->addAlerticon(2, request("T1"));
    hud->addAlerticon(2, request("T2"));
    hud->addAlerticon(3, request("A1"));
    EXPECT_TRUE(hud->teaminviteinfos.empty());
    // The same button serves invitations and applications. The application is the one that opens,
    // and as nothing else is waiting, the icon disappears with it.
    tap(197);
    EXPECT_EQ(ui::team::asktointvGroup::getme()->s_name, "A1");
    EXPECT_EQ(ui::team::asktointvGroup::getme()->s_type, 0);
    EXPECT_FALSE(hud->getPanel(373)->visible());
}

// The last stage of a case, or of the game, disposes the main screen with it: the session's end
// after it (the requests forgotten, the boss list closed) finds no screen to work on, and the
// next session's screen is built anew.
TEST_F(Icons, ASessionsEndAfterTheScreenWentWithItsStageTouchesNoDisposedScreen) {
    // Leaves a request waiting, so that the end of the session has something to forget at a time
    // when the screen is already gone.
    hud->addAlerticon(0, request("B"));
    const auto bosses = ui::tongtiantar::weizhibossinfoDialog::getme();
    // The boss list hangs on the stage root and not on the screen, so it outlives the screen's
    // dispose and has to be closed by the end of the session.
    stage.root()->addChild(bosses);
    // Logging is captured from before the dispose, so an error raised by it or by the session's
    // end is caught by the check below.
    testsupport::LogCapture log;
    hud->dispose();
    EXPECT_FALSE(control::instance()) << "the screen's slot goes with its dispose";
    component::SessionScope::end(component::Lifetime::Session);
    EXPECT_EQ(log.errors(), std::vector<std::string>{});
    EXPECT_FALSE(ui::tongtiantar::weizhibossinfoDialog::instance());
    EXPECT_TRUE(bosses->isDisposed());
    const auto next = control::getme();
    EXPECT_NE(next, hud);
    EXPECT_FALSE(next->isDisposed());
}

TEST_F(Icons, OtherPlayersNamesShowAsText) {
    // A name that is also valid markup. If it were put into the row's text unescaped, it would
    // vanish from the shown text and set the size to 99.
    const std::string name = "<font size='99'>X";
    for (int type : {0, 1, 2}) {
        const auto html = ui::mainiconalertcell::rowText(type, name, name);
        ASSERT_TRUE(html) << type;
        std::string shown;
        for (const auto& run : starling::text::HtmlText::parse(*html, {}).runs) {
            shown += run.text;
            EXPECT_LT(run.style.size, 99) << type;
        }
        // The name has to appear in full, its angle brackets included. The runs are joined first
        // because the parser may split the text among several.
        EXPECT_NE(shown.find(name), std::string::npos) << type << " " << shown;
    }
    // Team applications, type 3, have no row text.
    EXPECT_FALSE(ui::mainiconalertcell::rowText(3, name, name));
    const auto guild = starling::text::HtmlText::parse(*ui::mainiconalertcell::rowText(1, "A", "B"), {});
    ASSERT_GE(guild.runs.size(), 3u);
    EXPECT_EQ(guild.runs[0].text, "A");
    EXPECT_EQ(guild.runs[0].style.color, 0x00ff00u);
    EXPECT_EQ(guild.runs.back().text, "【B】");
    EXPECT_EQ(guild.runs.back().style.color, 0xff0000u);
}

TEST_F(Icons, TheSpecialMapPanels) {
    const auto top = hud->getPanel(79);
    hud->special_mapUI_Fun(row({{"param1", "1"}, {"param2", "1"}}));
    EXPECT_EQ(top->width(), 86);
    // The row is placed from the right edge: its width of 86 and a further 268 are taken off the
    // stage width, so both switches must have been counted before x is set.
    EXPECT_EQ(top->x(), Kelb_Main::StageWidth - 86 - 268);
    EXPECT_FALSE(hud->getPanel(155)->visible());
    // A side window a second later, the instance window at once.
    hud->special_mapUI_Fun(row({{"param3", "1"}, {"param8", "1"}, {"param9", "1"}}));
    EXPECT_TRUE(hud->isDBQB);
    EXPECT_TRUE(ui::copy::FBInfoDialog::instance());
    EXPECT_FALSE(ui::active::active_duobaoinfo::instance());
    // The side window waits 1000 ms: after 999 it must still be missing, and the 2 ms that follow
    // bring it.
    stage.frame(999);
    EXPECT_FALSE(ui::active::active_duobaoinfo::instance());
    stage.frame(2);
    ASSERT_TRUE(ui::active::active_duobaoinfo::instance());
    EXPECT_TRUE(ui::active::active_duobaoinfo::instance()->visible());
    hud->isCopy = false;
    hud->special_mapUI_Fun(row({{"param20", "1"}, {"param9", "1"}}));
    EXPECT_FALSE(ui::active::active_duobaoinfo::instance()) << "param3 off closes it";
    EXPECT_EQ(top->x(), 1237);
    EXPECT_EQ(top->y(), 99);
    EXPECT_FALSE(hud->getPanel(155)->visible());
    EXPECT_EQ(ui::tongtiantar::weizhibossinfoDialog::getme()->y(), 45);
    // No row: the activity windows close.
    hud->special_mapUI_Fun(rt::Value::null());
    EXPECT_FALSE(ui::tongtiantar::weizhibossinfoDialog::instance());
    EXPECT_FALSE(ui::copy::FBInfoDialog::instance());
    // Instance progress: the row of map 0 is the instance layout.
    mydb_gamecfg::mydb_mapui_config_map = std::make_shared<starling::utils::HashMap>();
    // Progress replies look up the map row under "0". Its param8 is the switch that opens the
    // instance window, without which there would be no label to read.
    mydb_gamecfg::mydb_mapui_config_map->put(rt::Value("0"), row({{"param8", "1"}}));
    reply("1+jyfb2+300+3+10");
    EXPECT_TRUE(hud->isCopy);
    EXPECT_EQ(hud->Cur_CopyType, 35);
    const auto fb = ui::copy::FBInfoDialog::getme();
    EXPECT_EQ(fb->m_residueTime, 300);
    ASSERT_TRUE(fb->getLabel(8));
    // The reply's last two numbers are 3 left of 10, and the label shows those done: 10 - 3 = 7.
    EXPECT_EQ(fb->getLabel(8)->text(), "(7/10)");
    hud->setCurCopyType("RCFB");
    EXPECT_EQ(hud->Cur_CopyType, 35);
}

TEST_F(Icons, TheTopIconPanelAndTheIndicators) {
    const auto panel = hud->getPanel(155), top = hud->getPanel(79);
    const auto picture = [&] { return hud->getButton(156)->m_BgName; };
    // Without the boss respawn list the top icon row keeps what the map's row set, whatever
    // turns the activity panel: its toggle, a boss's new drop list, the guide's forced panel.
    for (const bool shown : {true, false}) {
        hud->special_mapUI_Fun(shown ? row({{"param2", "1"}, {"param9", "1"}}) : row({{"param9", "1"}}));
        ASSERT_TRUE(panel->visible());
        ASSERT_EQ(top->visible(), shown);
        tap(156);
        EXPECT_FALSE(panel->visible());
        EXPECT_EQ(picture(), "main_actbtnr");
        EXPECT_EQ(top->visible(), shown) << "the toggle";
        tap(156);
        EXPECT_TRUE(panel->visible());
        // Forgets which drops were shown last, so the same ids count as new in the second round of
        // the loop as well; otherwise the panel wouldn't close then.
        hud->m_bossDropsShown.reset();
        auto drops = rt::DynamicObject::make();
        drops->set("dropid", rt::Value(std::string("1001#1002")));
        hud->showBossDrops(rt::Value(drops));
        EXPECT_FALSE(panel->visible()) << "a new drop list closes the panel";
        EXPECT_EQ(top->visible(), shown) << "a boss's drops";
        hud->MustShowtopicons();
        EXPECT_TRUE(panel->visible());
        EXPECT_EQ(picture(), "main_actbtnl");
        EXPECT_EQ(top->visible(), shown) << "the guide";
    }
    // With the list, the list and the row show opposite to the activity panel.
    hud->special_mapUI_Fun(row({{"param2", "1"}, {"param9", "1"}}));
    // This brings the boss list into being after the map's row was applied. From here on the
    // panel's switches also turn the top row and the list, which they left alone in the loop
    // above.
    const auto boss = ui::tongtiantar::weizhibossinfoDialog::getme();
    hud->MustShowtopicons();
    EXPECT_TRUE(panel->visible());
    EXPECT_FALSE(boss->isShow());
    EXPECT_FALSE(top->visible());
    tap(156);
    EXPECT_EQ(picture(), "main_actbtnr");
    EXPECT_TRUE(top->visible());
    EXPECT_TRUE(boss->isShow());
    hud->setNewMailCount(2);
    hud->showDeal(true);
    hud->rushButton();
    EXPECT_EQ(hud->getPanel(375)->x(), 0);
    EXPECT_EQ(hud->getPanel(387)->x(), 79);
    EXPECT_TRUE(hud->getPanel(370)->visible());
    // Zero mails and no deal hide both icons, and the bar goes with the last of them without
    // rushButton being called here.
    hud->setNewMailCount(0);
    hud->showDeal(false);
    EXPECT_FALSE(hud->getPanel(370)->visible());
    // A battle-team invitation keeps the first inviter while its icon shows.
    for (const char* who : {"P1", "P2"}) {
        auto invite = std::make_shared<ui::guild::MsgDef::stGlobalGuildInviteInterRet>();
        invite->SetValue("szName", rt::Value(who));
        invite->SetValue("szGuildName", rt::Value(std::string("team of ") + who));
        hud->showBattelTeam(invite);
    }
    // A null invitation is ignored and leaves the first inviter's names in place.
    hud->showBattelTeam(nullptr);
    EXPECT_EQ(hud->m_sFriendName, "P1");
    EXPECT_EQ(hud->m_sTeamName, "team of P1");
    EXPECT_TRUE(hud->getPanel(441)->visible());
    EXPECT_TRUE(hud->getPanel(370)->visible());
}

}  // namespace

// ---- pictures on the headless stage with the sample world's kit resources ----

namespace {

// Shares none of the hooks of the tests above: it loads real atlases and compares whole pictures,
// so the state before each comparison must be the same on every run.
class IconsPicture : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        testsupport::installKitLayout(dir, "ui_mainalerticon");
        testsupport::installKitLayout(dir, "newTipDialog");
        testsupport::installKitLayout(dir, "activeDialog");
        rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"hud": {"frameRateProbe": false}})"));
        loadKit({"ui_control", "ui_base"});
        Kelb_Main::ClientMapchangeComplete = true;
        hud = control::getme();
        hud->setVisible(true);
        stage.root()->addChild(hud);
        // The windows' layers over the screen.
        testsupport::installUiLayers(*stage.root());
        // Runs 320 ms of stage time so that the first layout and the pictures are settled before a
        // test sends its replies.
        stage.frames(20, 16);
    }
    std::shared_ptr<control> hud;
};

TEST_F(IconsPicture, TheIconRowsWithADotAndAnAnimation) {
    // The test server's icon pictures, then two plain ones for the second row.
    std::string config = "192+60&8&72&72&72&136&72+2+2+11=1=main_icon11=x+29=2=main_icon29=x+40=3=main_icon40=x";
    for (int i = 4; i <= 5; ++i) config += "+" + std::to_string(i) + "=" + std::to_string(i) + "=hud_btn=x";
    hudtest::reply(config);
    // The spacing is 60 and the rows hold two. Icons 11 and 29 stand at x 72 and 12 on y 8, 40 and
    // 4 at the same x on y 72, and 5 alone at 72 on y 136.
    hudtest::reply("19+11+29+40+4+5");
    hud->showBtnRedTip(29, true);
    hud->showBtnAni(4, true);
    // The activity switch there and back: it shows the picture of the panel's state.
    for (int i = 0; i < 2; ++i) hud->getButton(156)->dispatchEventWith("triggered", true);
    stage.frames(4, 16);
    // Looks at the start of the name alone, as the ending tells which state the panel is in. rfind
    // with position 0 is a test for a prefix.
    EXPECT_EQ(hud->getButton(156)->m_BgName.rfind("main_actbtn", 0), 0u);
    EXPECT_TRUE(stage.matchesReference("hud_icon_rows"));
}

TEST_F(IconsPicture, TheRequestListWithAMarkupName) {
    for (const char* name : {"<font size='99'>X", "B"}) {
        auto r = rt::DynamicObject::make();
        r->set("name1", rt::Value(name));
        hud->addAlerticon(0, r);
    }
    // Two requests are waiting, so the button opens the list and not the single prompt.
    hud->getButton(199)->dispatchEventWith("triggered", true);
    stage.frames(4, 16);
    EXPECT_TRUE(stage.matchesReference("hud_request_list"));
}

}  // namespace
