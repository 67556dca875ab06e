// The feats window and the game-master console on the headless stage: the ranks' columns, names,
// colours and bonus texts with the points bar, the rank-up with its animation; the console's
// lines as the server reads them (0x0239 decoded by the test server's reader), its refusals, the
// currency boxes, the invincibility toggle, the rate's bounds, the travel built from numbers, the
// statistics toggle and the free-text line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "creatures/MainPlayer.h"
#include "devserver/ChatSkills.h"
#include "devserver/Frames.h"
#include "network/TcpSock.h"
#include "rt/Convert.h"
#include "starling/core/Starling.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/starling/Tap.h"
#include "support/game/ShownNotices.h"
#include "support/Wait.h"
#include "ui/GMDialog.h"
#include "ui/control.h"
#include "ui/exploitDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"

namespace {

using ui::exploitDialog;
using ui::GMDialog;
using Strings = std::vector<std::string>;

// Shared base of the two test groups below. It starts the game with the feats and console layouts
// and records three outputs: chat lines decoded from the client's own frames, script calls and
// shown notices. The helpers calls(), notices() and texts() each return their record and empty it,
// so an assertion sees just what happened since the last read; a test that skips a read carries
// the leftovers into its next comparison.
class SystemShell : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_system"});
        for (const char* layout : {"exploit", "gm"}) testsupport::installKitLayout(dir, layout);
        testsupport::installHudLayout(dir);
        startGame();
        testsupport::installKitTexts({"plates.json", "ui.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        stage.frame(10000);
        // The job number becomes part of the name section: with job 1 the ranks are looked up in
        // "exploitname1", which the feats tests spell out.
        Game::mainPlayer()->m_nJob = 1;
        hud = ui::control::getme();
        // Every frame sent is decoded as the server would read it, and a frame that does not
        // decode fails the test. Messages that are not chat lines are skipped, so lines stays
        // empty when a button sends something else. The lambda holds this and must be removed
        // before the fixture goes.
        network::TcpSock::getMe()->captureSends([this](std::span<const uint8_t> frame) {
            devserver::ClientFrames f = devserver::decodeClientFrames(frame);
            ASSERT_TRUE(f.error.empty()) << f.error;
            for (auto& m : f.messages)
                if (auto line = devserver::readChatLine(m)) lines.push_back(*line);
        });
        // Starting the game may have recorded calls and notices of its own; dropping them here
        // lets each test begin with empty records.
        testsupport::forgetScriptCalls();
        testsupport::clearShownNotices();
    }
    // The windows are closed while the shell still stands, then the capture that points at this
    // fixture is replaced by an empty function, and the HUD reference is given up before the base
    // tears the stage down.
    void TearDown() override {
        if (auto d = exploitDialog::instance()) d->Close();
        if (auto d = GMDialog::instance()) d->Close();
        network::TcpSock::getMe()->captureSends({});
        hud.reset();
        Shell::TearDown();
    }
    template <class D>
    std::shared_ptr<D> show() {
        auto d = D::getme();
        d->setVisible(true);
        // The window may need several frames to reach the stage, so frames are run until it has
        // one or the budget ends. A failure is only recorded below and the window is still
        // returned.
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->stage()); }, [&] { stage.frame(); });
        EXPECT_TRUE(d->stage());
        return d;
    }
    static Strings calls() {
        const auto out = testsupport::sentScriptCalls();
        testsupport::forgetScriptCalls();
        return out;
    }
    static Strings notices() {
        const auto out = testsupport::shownNotices();
        testsupport::clearShownNotices();
        return out;
    }
    Strings texts() {
        Strings out;
        for (const auto& l : lines) out.push_back(l.text);
        lines.clear();
        return out;
    }
    static std::string text(const std::string& section, int n) { return starling::utils::BdfManager::globalText(section, n); }

    std::shared_ptr<ui::control> hud;
    std::vector<devserver::SentChat> lines;
};

// ---- the feats window ----

class Feats : public SystemShell {
protected:
    // Plays the server's answer through the script entry: the backticks separate command, window
    // and data, and the data's own fields are joined by "+".
    static void reply(const std::string& fields) { ui::lua::LuaScript::script("opendialog`exploitDialog`" + fields); }
};

TEST_F(Feats, TheServersRanksBonusesAndPoints) {
    const auto d = show<exploitDialog>();
    const std::string now = "4=10*3=20*13=500";
    const std::string next = "4=20*3=40*13=800";
    // The fields in order: 1 for the window's data, the rank 3, the current bonuses, the next
    // rank's bonuses, the 500 points needed and the 120 owned. Within a bonus field "*" separates
    // properties and "=" a property from its value.
    reply("1+3+" + now + "+" + next + "+500+120");
    const auto name = d->getLabel(exploitDialog::kNowName);
    EXPECT_EQ(name->text(), text("exploitname1", 3));
    // The colour is kept as text in the same table, so it is converted to a number before it is
    // compared with the label's.
    EXPECT_EQ(name->textColor(), rt::toUint32(rt::stringToNumber(text("exploitnameColor", 3))));
    EXPECT_EQ(d->getLabel(exploitDialog::kNextName)->text(), text("exploitname1", 4));
    EXPECT_DOUBLE_EQ(d->m_cExp->maxValue(), 500);
    EXPECT_DOUBLE_EQ(d->m_cExp->value(), 120);
    EXPECT_EQ(d->getLabel(exploitDialog::kPoints)->text(), "120/500");
    // Properties 4=10 and 3=20 are shown together as the range "10 - 20", and 13=500 appears as
    // 5.0%, so that value is in hundredths of a percent.
    const auto bonus = d->getLabel(exploitDialog::kNowBonus);
    // The bonus text as the property lines make it (the label scales its font sizes).
    EXPECT_NE(bonus->text().find("<font color='#74e60e'> 10 - 20 </font>"), std::string::npos) << bonus->text();
    EXPECT_NE(bonus->text().find("5.0%"), std::string::npos) << bonus->text();
    // The label is centred in its column: half of the width left over, within half a pixel.
    EXPECT_NEAR(bonus->x(), (d->getPanel(exploitDialog::kNowColumn)->width() - bonus->width()) / 2, 0.5);
    EXPECT_EQ(d->getPanel(exploitDialog::kNowColumn)->x(), exploitDialog::kNowX);
    EXPECT_EQ(d->getPanel(exploitDialog::kNextColumn)->x(), exploitDialog::kNextX);
    // Neither opening the window nor filling it sends a script call.
    EXPECT_TRUE(calls().empty());
}

TEST_F(Feats, OneColumnAtTheEndsAndMissingPieces) {
    struct Case {
        const char* what;
        const char* reply;
        bool now, next;  // the columns shown
        int x;           // the one column's place
        const char* points;
    };
    // A bonus field of "0" hides its column: at rank 6 the next one, at level 0 the current one.
    // The reply "1" has no further fields, and the missing numbers count as 0, giving "0/0".
    for (const Case& c : {Case{"the top rank", "1+6+3=5+0+900+900", true, false, exploitDialog::kAloneX, "900/900"},
                          Case{"level 0 without a name", "1+0+0+3=5+100+0", false, true, exploitDialog::kAloneX, "0/100"},
                          Case{"nothing but the number", "1", false, true, exploitDialog::kAloneX, "0/0"},
                          Case{"both ranks", "1+2+3=1+3=2+300+20", true, true, 0, "20/300"}}) {
        SCOPED_TRACE(c.what);
        const auto d = show<exploitDialog>();
        reply(c.reply);
        const auto now = d->getPanel(exploitDialog::kNowColumn);
        const auto next = d->getPanel(exploitDialog::kNextColumn);
        EXPECT_EQ(now->visible(), c.now);
        EXPECT_EQ(next->visible(), c.next);
        // The place is compared only when a single column is shown, so the 0 in the "both ranks"
        // case is a filler.
        if (c.now != c.next) {
            EXPECT_EQ((c.now ? now : next)->x(), c.x);
        }
        EXPECT_EQ(d->getLabel(exploitDialog::kPoints)->text(), c.points);
        d->Close();
    }
    // A rank at the int's upper end has no next rank to name; nothing wraps.
    const auto d = show<exploitDialog>();
    reply("1+2147483647+3=1+3=2+300+20");
    EXPECT_EQ(d->getLabel(exploitDialog::kPoints)->text(), "20/300");
    EXPECT_EQ(d->getLabel(exploitDialog::kNextName)->text(), "");
}

TEST_F(Feats, TheRankUpAndItsAnimation) {
    const auto d = show<exploitDialog>();
    // 600 points against the 500 needed, so the rank-up is affordable.
    reply("1+3+3=5+3=6+500+600");
    const auto up = d->getButton(exploitDialog::kUpgradeBtn);
    up->onClick();
    up->onClick();  // before the server's answer: a second request
    EXPECT_EQ(calls(), (Strings{"shuxingxitong_shengji(exploitDialog`2,10)", "shuxingxitong_shengji(exploitDialog`2,10)"}));
    // An unknown number, a malformed one, an empty reply and "0" must all pass without a script
    // call; only "2" below reports a successful rank-up.
    for (const char* ignored : {"3", "x+1", "", "0"}) reply(ignored);
    EXPECT_TRUE(calls().empty());
    reply("2");
    EXPECT_TRUE(d->m_cAnima->running());
    EXPECT_EQ(calls(), Strings{"shuxingxitong_minabandakai(exploitDialog`1,10)"});
    // While the animation runs the button is dead: no request goes out until it has ended.
    up->onClick();
    EXPECT_TRUE(calls().empty());
    // Bounded at 60 frames, so an animation that never ends fails the next check instead of
    // hanging the test.
    for (int i = 0; i < 60 && d->m_cAnima->running(); ++i) stage.frame(100);
    EXPECT_FALSE(d->m_cAnima->running());
    up->onClick();
    EXPECT_EQ(calls(), Strings{"shuxingxitong_shengji(exploitDialog`2,10)"});
}

TEST_F(Feats, BothColumnsPicture) {
    show<exploitDialog>();
    // The same data as in the first feats test, here compared as a picture after three frames.
    reply("1+3+4=10*3=20*13=500+4=20*3=40*13=800+500+120");
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("feats_both_columns"));
}

// ---- the console ----

class Console : public SystemShell {
protected:
    // The name has to be set before a line is sent, because each console line carries it as the
    // sender.
    void SetUp() override {
        SystemShell::SetUp();
        Kelb_Main::szName = "英雄";
        d = show<GMDialog>();
    }
    // The test's own reference goes first, so that the base closes the window with no holder left
    // in the fixture.
    void TearDown() override {
        d.reset();
        SystemShell::TearDown();
    }
    void type(int id, const std::string& t) { d->getEdit(id)->setText(t); }
    std::string field(int id) { return d->getEdit(id)->text(); }
    void press(int id) { d->getButton(id)->onClick(); }

    std::shared_ptr<GMDialog> d;
};

TEST_F(Console, EachButtonsLine) {
    struct Case {
        const char* what;
        // Pairs of an edit field's id and the text typed into it; fields not named stay empty.
        std::vector<std::pair<int, std::string>> fields;
        int button;
        Strings lines;
        Strings notices;
    };
    const std::string noItem = "请输入物品ID或者物品名称!";
    const std::string noMonster = "请输入怪物ID或者怪物名称!";
    // An id wins over a name: with both "10001" and "屠龙" typed, the line holds only baseid, and an
    // empty count is left out. The rate is held to 0..100, so 250 goes as 100 and -3 as 0, while
    // "x" and an empty field also count as 0; the notice says off for 0 and on for anything above.
    // Where a required field is empty, no line goes out and only the notice appears.
    const Case cases[] = {
        {"item by id", {{44, "10001"}, {84, "屠龙"}, {46, "3"}}, 47, {"@makeitem baseid=10001 count=3"}, {"请求添加物品"}},
        {"item by name", {{84, "屠龙"}}, 47, {"@makeitem name=屠龙"}, {"请求添加物品"}},
        {"item, neither", {{46, "3"}}, 47, {}, {noItem}},
        {"monster by id", {{51, "2001"}, {86, "野猪"}, {53, "2"}}, 54, {"@makemon id=2001 count=2"}, {"请求添加怪物"}},
        {"monster by name", {{86, "野猪"}}, 54, {"@makemon name=野猪"}, {"请求添加怪物"}},
        {"monster, neither", {}, 54, {}, {noMonster}},
        {"feats", {{65, "250"}}, 68, {"@dolua call=\"cesi_shuxingxitong(250)\""}, {"请求设置功勋"}},
        {"task", {{72, "7"}}, 75, {"@dolua call=\"__a__zengjia_quest2(1,7)\""}, {"请求调度任务"}},
        {"quests cleared", {}, 82, {"@dolua call=\"qinallquest()\""}, {"请求清除任务"}},
        {"bag emptied", {}, 103, {"@clearitem"}, {"已清空"}},
        {"level", {{109, "50"}}, 107, {"@level lvl=50"}, {}},
        {"rate 250", {{112, "250"}}, 113, {"@ms rate=100"}, {"秒杀开启"}},
        {"rate -3", {{112, "-3"}}, 113, {"@ms rate=0"}, {"秒杀关闭"}},
        {"rate x", {{112, "x"}}, 113, {"@ms rate=0"}, {"秒杀关闭"}},
        {"rate empty", {}, 113, {"@ms rate=0"}, {"秒杀关闭"}},
        {"rate 30", {{112, "30"}}, 113, {"@ms rate=30"}, {"秒杀开启"}},
        {"move", {{117, "3"}}, 118, {"@move mapid=3"}, {}},
        {"move, no map", {{133, "5"}}, 118, {}, {"请输入底图ID"}},
        {"suit", {}, 120, {"@dolua call=\"__a__GM_taozhuanghuoqu(1,1)\""}, {}},
        {"attribute", {{126, "3"}, {123, "40"}}, 129, {"@dolua call=\"__a__GM_shuxingtianjia(1,3,40)\""}, {"请求增加属性"}},
        {"attribute, no type", {{123, "40"}}, 129, {}, {"请输入属性类型"}},
        {"attribute, no value", {{126, "3"}}, 129, {}, {"请输入属性值"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [id, t] : c.fields) type(id, t);
        press(c.button);
        EXPECT_EQ(texts(), c.lines);
        EXPECT_EQ(notices(), c.notices);
        // Some fields keep their text after the button, such as the feats and task values, so all
        // are emptied here; otherwise one case's input would reach the next.
        for (int id : {44, 84, 46, 51, 86, 53, 109, 112, 117, 133, 135, 126, 123, 65, 72}) type(id, "");
    }
}

TEST_F(Console, TheLinesFieldsAndWhatStaysTyped) {
    type(44, "10001");
    type(84, "屠龙");
    type(46, "3");
    press(47);
    ASSERT_EQ(lines.size(), 1u);
    // This reference is good only until the next press, which appends to lines and may move its
    // elements.
    const auto& l = lines[0];
    EXPECT_EQ(l.channel, 0);
    EXPECT_EQ(l.country, 1);
    EXPECT_EQ(l.name, "英雄");
    // The sender id is compared as the eight raw bytes of the player's own id.
    EXPECT_EQ(l.srcId, devserver::Bytes(Kelb_Main::dwUserOnlyId()->data(), Kelb_Main::dwUserOnlyId()->data() + 8));
    EXPECT_EQ(l.sendTime, 0u);
    // The name field is emptied too, although the line was built from the id alone.
    for (int id : {44, 84, 46}) EXPECT_EQ(field(id), "") << id;
    // Kept: the feats and task values; emptied: the level, the rate, the map, the attribute.
    type(65, "9");
    press(68);
    type(72, "9");
    press(75);
    type(109, "9");
    press(107);
    type(117, "9");
    press(118);
    EXPECT_EQ(field(65), "9");
    EXPECT_EQ(field(72), "9");
    EXPECT_EQ(field(109), "");
    EXPECT_EQ(field(117), "");
}

TEST_F(Console, CurrencyBoxes) {
    const auto box = [&](int id) { return d->getCheckbox(id); };
    EXPECT_TRUE(box(87)->selected());
    struct Case {
        int tapped;  // 0: none
        const char* line;
        const char* notice;
    };
    // The cases run in order on one window, each starting from the selection the last one left.
    // The first taps nothing and relies on box 87 being preselected; the last taps box 90 again,
    // which must stay selected rather than switch off.
    for (const Case c : {Case{0, "@gold gold=500 type=0", "请求添加金币"}, Case{88, "@gold gold=500 type=2", "请求添加元宝"},
                         Case{89, "@gold gold=500 type=3", "请求添加绑定元宝"}, Case{90, "@gold gold=500 type=4", "请求添加绑定金币"},
                         Case{90, "@gold gold=500 type=4", "请求添加绑定金币"}}) {
        SCOPED_TRACE(c.line);
        if (c.tapped) box(c.tapped)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        int selected = 0;
        // Each selected() adds 0 or 1, so a sum of 1 means the four boxes exclude each other.
        for (int id = 87; id <= 90; ++id) selected += box(id)->selected();
        EXPECT_EQ(selected, 1);
        type(60, "500");
        press(61);
        EXPECT_EQ(texts(), Strings{c.line});
        EXPECT_EQ(notices(), Strings{c.notice});
    }
}

TEST_F(Console, InvincibilityTravelStatisticsAndTheLimit) {
    // The flag is static and outlives a window, so it is reset here; otherwise the first press
    // could announce "off".
    GMDialog::m_bIsInvincible = false;
    press(105);
    press(105);
    // Both presses send the same line; only the local flag, seen in the notices, tells on from
    // off.
    EXPECT_EQ(texts(), (Strings{"@wd", "@wd"}));
    EXPECT_EQ(notices(), (Strings{"无敌开启", "无敌关闭"}));

    // The local travel is built from numbers: a typed map field "3`9`9" cannot add fields.
    struct Travel {
        const char* map;
        const char* x;
        const char* y;
        const char* line;
        const char* travel;
    };
    // The chat line carries the map field as typed, but the travel command is built from parsed
    // numbers: "3`9`9" gives 3, and an empty or non-numeric coordinate gives 0, as with "12" and
    // "x" becoming 12 and 0.
    for (const Travel t : {Travel{"3", "", "", "@move mapid=3", "findpoint`3`0`0"},
                           Travel{"3`9`9", "", "", "@move mapid=3`9`9", "findpoint`3`0`0"},
                           Travel{"105", "12", "x", "@move mapid=105", "findpoint`105`12`0"}}) {
        SCOPED_TRACE(t.map);
        calls();
        type(117, t.map);
        type(133, t.x);
        type(135, t.y);
        press(118);
        EXPECT_EQ(texts(), Strings{t.line});
        // Off the current map the travel goes to the server as the carried command.
        const auto sent = calls();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(sent[0].starts_with("xfxmove(")) << sent[0];
        EXPECT_TRUE(sent[0].ends_with(std::string("\"") + t.travel + "\")")) << sent[0];
    }

    auto* s = starling::core::Starling::current();
    ASSERT_TRUE(s);
    // The state before is the yardstick, so the test does not depend on whether the statistics are
    // shown at the start.
    const bool before = s->showStats();
    press(131);
    EXPECT_EQ(s->showStats(), !before);
    press(131);
    EXPECT_EQ(s->showStats(), before);

    // 60 UTF-16 units go, 61 are refused; the free-text line goes unchecked and is emptied.
    const std::string sixty(60, 'a');
    d->sendMsg(sixty);
    d->sendMsg(sixty + "a");
    d->sendMsg("");
    EXPECT_EQ(texts(), Strings{sixty});
    EXPECT_EQ(notices(), (Strings{"聊天超出最大字数!", "请输入文字后再发送!"}));
    // Units, not bytes: 60 characters of three bytes each go.
    std::string wide;
    // 60 of these characters take 180 bytes, which a limit counted in bytes would refuse.
    for (int i = 0; i < 60; ++i) wide += "汉";
    d->sendMsg(wide);
    EXPECT_EQ(texts(), Strings{wide});
    // 80 units and an empty text would both be refused by sendMsg, yet the free-text button sends
    // them as they are.
    for (const std::string& free : {std::string(80, 'b'), std::string()}) {
        d->input->setText(free);
        d->btn->onClick();
        EXPECT_EQ(texts(), Strings{free});
        EXPECT_EQ(d->input->text(), "");
    }
    // The notices were last read after the refused texts, so this covers the wide line and both
    // free-text lines.
    EXPECT_TRUE(notices().empty());
    // The console's own close button is the way out (the frame shows none).
    ASSERT_TRUE(testsupport::tap(stage, *d->getButton(GMDialog::kCloseBtn)));
    EXPECT_FALSE(GMDialog::instance());
}

TEST_F(Console, ConsolePicture) {
    // The console is pictured as SetUp leaves it, with nothing typed and no button pressed.
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("gm_console"));
}

}  // namespace
