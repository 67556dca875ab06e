// The main screen's menus on the kit's layout "control": the menu buttons open their windows
// behind the dark cover after the function-key and map checks, the cover and the back button
// close, the battle button's swipe, the function bar on the fake clock, the target menu's
// requests, the joystick and the safe-zone banner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game/ShellFixture.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "assetkit/AssetKit.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "gamemap.h"
#include "network/Struct.h"
#include "rt/Error.h"
#include "rt/Settings.h"
#include "rt/Trail.h"
#include "nlohmann/json.hpp"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/HudLayout.h"
#include "support/UiLayers.h"
#include "support/game/ShownNotices.h"
#include "support/Wait.h"
#include "ui/XilianDialog.h"
#include "ui/achievement/achievementdialog.h"
#include "ui/active/ActiveTipDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/alliance/allianceDialog.h"
#include "ui/bag.h"
#include "ui/bossTreasure/BossTreasureDialog.h"
#include "ui/business/businessDialog.h"
#include "ui/character/characterDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/control.h"
#include "ui/copy/Dailydecision.h"
#include "ui/copy/expFbDialog.h"
#include "ui/equipSyn/equipSynDialog.h"
#include "ui/exploitDialog.h"
#include "ui/forging/forgingDialog.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/guild/GuildFireTipDialog.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/skill/StructDef/stSkillLvl.h"
#include "ui/PracticeBody/PracticeBodyDialog.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/sbk/KfyzTeamTip.h"
#include "ui/sbk/sbkdialog.h"
#include "ui/team/TeamStaticOp.h"
#include "ui/team/TeammDialog.h"
#include "ui/vip/vipDialog.h"

namespace {

using ui::control;
using Json = nlohmann::ordered_json;
using Dialog = std::shared_ptr<component::K3Dialog>;

// Every text a menu shows, named by itself ("system 231").
void installTexts(const Json& extra = Json::object()) {
    // Each id listed below gets its section and number as its text, so a test can tell from a
    // notice which entry was asked for. The rows of extra go in last: they replace a base text of
    // the same id or add a section, as the castle siege test does with sbkLevel.
    Json texts = Json::object();
    const std::pair<const char*, std::vector<int>> named[] = {
        {"system", {8, 9, 91, 213, 218, 224, 230, 231, 243, 255, 256, 262, 263, 266}},
        {"rankCenter", {0}},
        {"exploit", {0}},
        {"exchange", {0}},
        {"wineleaveSafe", {0, 1}},
    };
    for (const auto& [section, ids] : named)
        for (int id : ids) texts[section][std::to_string(id)] = std::string(section) + " " + std::to_string(id);
    // The one base text that is read as data: with it the safe-zone test gets its wine notices on
    // maps 5 and 7 and none on map 6. Changing it changes that test's cases.
    texts["wineleaveSafe"]["2"] = "5#7";
    for (const auto& [section, rows] : extra.items())
        for (const auto& [id, t] : rows.items()) texts[section][id] = t;
    // The bytes must be in the asset manager under menuTexts before setGlobalString asks for that
    // name. The reset in between matters because a test may call this again with other texts,
    // after SetUp has already installed a table.
    const auto bytes = assetkit::GlobalTextWriter::encode(assetkit::GlobalTextWriter::fromSource(texts.dump()));
    starling::utils::AssetManager::getme()->addByteArray("menuTexts", std::make_shared<rt::ByteArray>(bytes));
    starling::utils::BdfManager::resetGlobalString();
    starling::utils::BdfManager::setGlobalString("menuTexts");
}

// A window of a class the registry knows only by name (the class comes with its feature).
class NamedWindow : public component::K3Dialog {
public:
    explicit NamedWindow(std::string name) : K3Dialog(std::move(name)) {}
    void onClose() override {
        // The hook runs before the base class finishes the close, so whatever it does, such as
        // closing another window, happens while this window is still in the middle of its own
        // close.
        if (closing) closing();
        K3Dialog::onClose();
    }
    // Optional: left empty, the window closes like a plain K3Dialog.
    std::function<void()> closing;
};

// The registry's own entries that registerNamed replaced, by name.
std::map<std::string, component::K3UIManager::DialogClass>& replacedClasses() {
    // A function's static outlives the single test, just as the changed registry does. That is why
    // TearDown has to call restoreNamed: without it the next test would still get plain windows
    // under these names.
    static std::map<std::string, component::K3UIManager::DialogClass> replaced;
    return replaced;
}

// The window class of that name as a plain window, until restoreNamed.
Dialog registerNamed(const std::string& name) {
    // Static, so the two lambdas below reach it without a capture and it stays valid for as long
    // as the registry holds them.
    static std::map<std::string, Dialog> made;
    // The entry is saved on the first replacement only. On a second call for the same name the
    // registry already holds the plain window's entry, and that is not the one to bring back. A
    // name that had no entry is not saved, so restoreNamed leaves its plain class registered.
    if (const auto* own = component::K3UIManager::dialogClass(name); own && !replacedClasses().contains(name))
        replacedClasses().emplace(name, *own);
    // The registry gets two functions: the first makes a window when there is none, the second
    // only looks and gives null for a name that has no window yet.
    component::K3UIManager::registerDialogClass(
        name, {[name] {
                   auto& d = made[name];
                   // A closed window is not handed out again. The next request gets a new object,
                   // while an open one is returned as it is, so repeated calls see the same
                   // window.
                   if (!d || d->closed()) {
                       d = std::make_shared<NamedWindow>(name);
                       d->setSize(300, 200);
                   }
                   return d;
               },
               [name] { return made[name]; }});
    // Asking for the window here makes it at once. A test can then hold the very object that the
    // button's handler will be given later, as long as nobody closes it in between.
    return component::K3UIManager::dialogClass(name)->getme();
}

// The classes registerNamed replaced come back.
void restoreNamed() {
    // The saved entries are put back first and forgotten after, so the next registerNamed of the
    // same name saves the registry's own entry afresh.
    for (const auto& [name, entry] : replacedClasses()) component::K3UIManager::registerDialogClass(name, entry);
    replacedClasses().clear();
}

// A skill record of the player.
std::shared_ptr<ui::skill::StructDef::stSkillLvl> equipmentSkill(int id) {
    // The id alone is filled in; the other fields of the record keep their defaults.
    auto s = std::make_shared<ui::skill::StructDef::stSkillLvl>();
    s->skillid = id;
    return s;
}

// One outgoing message as the send hook saw it. The name is filled for 0x0A03, 0x2A40 and 0x280A,
// the type for 0x0A03 and 0x0401; for other commands they stay empty and 0, which then says
// nothing about the message.
struct Sent {
    int cmd;
    std::string name;
    int type;
    int64_t me = 0, target = 0;  // the trade request's temporary ids
};

// The screen on the headless stage with nothing behind it: messages end in the hook's list, script
// calls in LuaScript's record and notices in their own list. A test presses a button and then
// compares these three with what it expects.
class Menus : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        installTexts();
        // The rankings window, the body training window, the VIP window and the market build from
        // their layouts.
        dir.installLoginLayouts();
        // A window whose layout is not installed throws while it is built. Each window class that
        // the tests open for real therefore needs its layout here, and the test of failing windows
        // depends on the minimap's and the divine furnace's staying out.
        testsupport::installKitLayout(dir, "ui_lianti");
        testsupport::installKitLayout(dir, "vip");
        testsupport::installKitLayout(dir, "chat");
        testsupport::installKitLayout(dir, "forging");
        testsupport::installKitLayout(dir, "xilian");
        testsupport::installKitLayout(dir, "ui_equipSyndialog");
        testsupport::installKitLayout(dir, "dailysure");
        testsupport::installKitLayout(dir, "fbexpdialog");
        testsupport::installKitLayout(dir, "consignSales");
        testsupport::installKitLayout(dir, "ui_sbkdailog");
        testsupport::installKitLayout(dir, "guildDialog");
        testsupport::installKitLayout(dir, "guild2Dialog");
        testsupport::installKitLayout(dir, "newTipDialog");
        testsupport::installKitLayout(dir, "ui_newFriends");
        testsupport::installKitLayout(dir, "achievementdialog");
        testsupport::installKitLayout(dir, "activeTipDialog");
        testsupport::installKitLayout(dir, "bossTreasure");
        testsupport::installKitLayout(dir, "ui_alliance");
        testsupport::installKitLayout(dir, "exploit");
        // The screen is built after the texts and layouts are in place, and it has to be on the
        // stage before a test can run frames on it.
        hud = control::getme();
        stage.root()->addChild(hud);
        // Messages are caught at this one function, so no connection is needed. Fields are read by
        // name just for the commands the tests look into; a new test that checks another message's
        // fields has to add its command here.
        network::Struct::m_cSendFun = [this](network::Struct& m) {
            Sent s{m.cmd(), "", 0};
            if (m.cmd() == 0x0A03 || m.cmd() == 0x2A40 || m.cmd() == 0x280A) s.name = m.GetValue("szName").toString();
            if (m.cmd() == 0x0A03) s.type = m.GetValue("btType").toInt();
            if (m.cmd() == 0x0401) {
                s.me = m.GetValue("dwMeID").toInt();
                s.target = m.GetValue("dwTargetID").toInt();
                s.type = m.GetValue("btType").toInt();
            }
            sent.push_back(s);
            return false;
        };
        // Level 70 is the lowest at which a trade request goes out, so the request tests pass that
        // gate unless they lower the level themselves.
        mp()->set_m_nLevel(70);
        // Cleared last, so that a notice shown while the screen was being set up does not count in
        // a test's first check.
        testsupport::clearShownNotices();
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture. It has to go before the fixture does, or a
        // later message would be written into a list that no longer exists.
        network::Struct::m_cSendFun = nullptr;
        restoreNamed();
        Shell::TearDown();
    }
    static const std::shared_ptr<creatures::MainPlayer>& mp() { return Game::mainPlayer(); }
    std::vector<std::string> notices() const { return testsupport::shownNotices(); }
    // The canvas pointer alone does not tell whether the cover is up: it is null before the first
    // setBGpanelVisible, and after hiding the canvas is kept without a parent. Being a child of
    // the screen is the sign.
    bool coverUp() const { return hud->_coverCanvas && hud->_coverCanvas->parent() == hud.get(); }
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& c : ui::lua::LuaScript::sentCalls()) out.push_back(c.text);
        return out;
    }
    std::vector<int> cmds() const {
        std::vector<int> out;
        // Only this view leaves the script calls out; sent itself still holds them. A test that
        // reads sent by index relies on no script call having been sent before the message it
        // wants.
        for (const auto& s : sent)
            if (s.cmd != 0x091A) out.push_back(s.cmd);  // the script calls are read from their record
        return out;
    }
    // The event is sent straight to the component, with no hit test. A button in a hidden sub-menu
    // or under the cover therefore reacts too, which a finger on the stage could not bring about.
    void press(int id) {
        auto c = hud->getComponent(id);
        // A failed ASSERT leaves this helper only. The calling test goes on with its next line, so
        // the id is printed to show which button was not found.
        ASSERT_TRUE(c) << id;
        c->dispatchEventWith("triggered", true);
    }
    // A touch event of one finger on the object, at a stage point.
    std::shared_ptr<starling::events::TouchEvent> touchOn(const std::shared_ptr<starling::display::DisplayObject>& o,
                                                          std::string_view phase, double x, double y) {
        // The touch is built by hand with finger 0, and the target is whatever the test names,
        // whether or not that object lies under the given point.
        auto t = std::make_shared<starling::events::Touch>(0);
        t->setTarget(o);
        t->setPhase(phase);
        t->setLocation(x, y);
        return std::make_shared<starling::events::TouchEvent>(starling::events::Event::TOUCH,
                                                              std::vector<std::shared_ptr<starling::events::Touch>>{t});
    }
    void touch(const std::shared_ptr<starling::display::DisplayObject>& o, std::string_view phase, double x, double y,
               void (control::*handler)(rt::Event&)) {
        // The handler is called directly instead of through a dispatch, so no other listener on
        // the object or its parents hears this touch.
        auto e = touchOn(o, phase, x, y);
        ((*hud).*handler)(*e);
    }

    // The two sinks start listening when the fixture is constructed, so they also hold what the
    // screen leaves under those names while it is being built. Tests look at the last entry or at
    // a count.
    rt::trail::Sink counts{control::kCountTrail};
    rt::trail::Sink chatSizes{control::kChatSizeTrail};
    std::shared_ptr<control> hud;
    std::vector<Sent> sent;
};

TEST_F(Menus, TheMenuAsOneTableOfTaps) {
    // Each row gives the state before the press (open keys, shielded map, guild) and all that may
    // be seen after it. An empty list is an expectation too: no notice, no script call or no
    // hidden panel.
    struct Row {
        const char* what;
        int button;
        std::vector<std::string> keys;
        bool shielded;
        // Put into the player's guild id: with 0 button 120 opens the list of guilds, with 9 the
        // player's own guild window.
        int guild;
        std::function<Dialog()> shown;  // the window that must be shown, or none
        bool centred;
        std::vector<std::string> notice;
        std::vector<std::string> call;  // the script calls sent
        std::vector<int> hidden;        // the sub-menus and icons hidden
    };
    // An empty function converts to false, so a row with it expects neither a window nor the
    // cover.
    const auto none = std::function<Dialog()>();
    // The rows also fix the order of the checks. With the key absent and the map shielded, the
    // rankings show only "rankCenter 0", so the key is checked first; with key 12 present the
    // map's "system 266" appears. Forging and the bag are shielded in their rows and still open,
    // so the map check does not apply to them.
    const Row rows[] = {
        {"closed divine furnace", 26, {}, false, 0, none, false, {"system 231"}, {}, {}},
        {"divine furnace", 26, {"29"}, false, 0, [] { return registerNamed("godfurnaceDialog"); }, true, {}, {}, {186}},
        {"rankings closed, shielded", 113, {}, true, 0, none, false, {"rankCenter 0"}, {}, {}},
        {"rankings shielded", 113, {"12"}, true, 0, none, false, {"system 266"}, {}, {}},
        {"rankings", 113, {"12"}, false, 0, [] { return ui::rank::rankCenterDialog::instance(); }, false, {}, {}, {}},
        {"achievements", 119, {"14"}, false, 0, [] { return ui::achievement::achievementdialog::instance(); }, false, {},
         {"chengjiu_huoqusuoyou(achievementdialog`4)", "chengjiu_huoqusuoyou(control`10)"}, {}},
        {"guild list", 120, {"10"}, false, 0, [] { return ui::guild::guild2Dialog::instance(); }, false, {}, {}, {190}},
        {"own guild", 120, {"10"}, false, 9, [] { return ui::guild::guildDialog::instance(); }, false, {}, {}, {190}},
        {"guild closed", 120, {"4"}, false, 0, none, false, {"system 218"}, {}, {}},
        {"team", 131, {}, false, 0, [] { return ui::team::TeammDialog::instance(); }, false, {}, {}, {190}},
        {"vip", 159, {}, false, 0, [] { return ui::vip::vipDialog::instance(); }, false, {}, {"vip_dengjijianglilingqu(vipDialog`1,0)"}, {}},
        {"vip shielded", 159, {}, true, 0, none, false, {"system 266"}, {}, {}},
        {"forging", 188, {}, true, 0, [] { return ui::forging::forgingDialog::instance(); }, false, {}, {}, {186}},
        {"friends", 192, {}, false, 0, [] { return ui::friend_::newfriendsDialog::instance(); }, false, {}, {}, {190}},
        {"feats", 223, {"25"}, false, 0, [] { return ui::exploitDialog::instance(); }, false, {}, {"shuxingxitong_minabandakai(exploitDialog`1,10)"}, {186}},
        {"feats closed", 223, {}, false, 0, none, false, {"exploit 0"}, {}, {}},
        {"equipment synthesis", 299, {}, false, 0, [] { return ui::equipSyn::equipSynDialog::instance(); }, false, {}, {}, {186}},
        {"boss treasure", 354, {}, false, 0, [] { return ui::bossTreasure::BossTreasureDialog::instance(); }, false, {}, {}, {}},
        {"guild fire", 364, {}, false, 0, [] { return ui::guild::GuildFireTipDialog::instance(); }, false, {}, {}, {379}},
        {"refining", 431, {"36"}, false, 0, [] { return ui::XilianDialog::instance(); }, false, {}, {}, {186}},
        {"refining closed", 431, {}, false, 0, none, false, {"system 256"}, {}, {}},
        {"consignment", 434, {"35"}, false, 0, [] { return ui::consignSales::ConsignSalesDialog::instance(); }, false, {}, {}, {}},
        {"consignment closed", 434, {}, false, 0, none, false, {"system 255"}, {}, {}},
        {"body training", 435, {"37"}, false, 0, [] { return ui::PracticeBody::PracticeBodyDialog::instance(); }, false, {}, {"LianTiSystem(PracticeBodyDialog`1,0,0,0)"}, {186}},
        {"body training closed", 435, {}, false, 0, none, false, {"system 262"}, {}, {}},
        {"alliance", 437, {}, false, 0, [] { return ui::alliance::allianceDialog::instance(); }, false, {},
         {"KuaFuBoss_getGuildtab(allianceDialog`1,1)"}, {438, 186}},
        {"demon ornaments", 439, {"40"}, false, 0, [] { return registerNamed("Moshi"); }, false, {}, {}, {186}},
        {"demon ornaments closed", 439, {}, false, 0, none, false, {"system 263"}, {}, {}},
        {"battle team", 443, {}, false, 0, [] { return ui::sbk::KfyzTeamTip::instance(); }, false, {}, {}, {441}},
        {"bag", 17, {}, true, 0, [] { return ui::bag::instance(); }, true, {}, {"SuiShengShangDian()"}, {}},
        {"character", 14, {"40"}, false, 0, [] { return ui::character::characterDialog::instance(); }, true, {}, {}, {}},
        {"bag, second button", 337, {}, false, 0, [] { return ui::bag::instance(); }, true, {}, {"SuiShengShangDian()"}, {}},
        {"dungeons", control::kDungeonBtn, {}, false, 0, [] { return ui::copy::expFbDialog::instance(); }, false, {},
         {"jingyanfuben_mianbandakai(expFbDialog`1,1)", "jingyanfuben_mianbandakai(expFbDialog`1)"}, {}},
    };
    const auto map = gamemap::getme();
    // The map's id has to match the "7" that shielded rows put in the map's list below. An empty
    // list shields nothing.
    map->m_nMapID = 7;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.shown) r.shown();  // the by-name classes are registered before the tap
        // Two rows open the bag. If the first one's window stayed, the second row would find it by
        // instance() and pass even if its own button did nothing. A window that does not exist
        // comes as null and is skipped.
        for (const auto& w : {Dialog(ui::bag::instance()), Dialog(ui::rank::rankCenterDialog::instance()),
                              Dialog(ui::character::characterDialog::instance())})
            if (w) w->Close();
        hud->setBGpanelVisible(false);
        hud->openBtnindexLst = r.keys;
        map->m_shieldFun = r.shielded ? std::vector<std::string>{"7"} : std::vector<std::string>{};
        mp()->m_nGuildID = r.guild;
        // All five start visible, whatever the row before left. A listed panel found hidden was
        // then hidden by this press, and an unlisted one found visible was left alone by it.
        for (int id : {186, 190, 379, 438, 441}) hud->getPanel(id)->setVisible(true);
        testsupport::clearShownNotices();
        // Switching the record off and on again starts it empty, so calls() below holds this row's
        // script calls and none from earlier rows.
        ui::lua::LuaScript::keepSentCalls(false);
        ui::lua::LuaScript::keepSentCalls(true);

        press(r.button);

        EXPECT_EQ(notices(), r.notice);
        EXPECT_EQ(calls(), r.call);
        // The cover and the static flag have to agree with the row: both on when a window opens,
        // both off after a refusal. A refusal that left the cover up would block the screen behind
        // it.
        EXPECT_EQ(coverUp(), bool(r.shown));
        EXPECT_EQ(control::showBGPanel, bool(r.shown));
        // A window that fails while it opens can end in an alert instead of an exception, so this
        // check tells a failed open from a quiet one.
        EXPECT_FALSE(ui::alertdialogmanager::dialog());
        if (r.shown) {
            // Calling shown again registers a by-name class once more, but an open window is kept,
            // so this is the object the button showed.
            const Dialog d = r.shown();
            ASSERT_TRUE(d);
            // Shown, or to be shown once its atlas has loaded (the rankings' is not in this folder).
            EXPECT_TRUE(d->visible() || !d->nComplete);
            if (r.centred) {
                // The bag is centred by getAllwidth(), the others by their plain width. A by-name
                // window of 300 by 200 belongs at 533 and 284: 683 less 150 and 384 less 100, with
                // any fraction cut off.
                const double w = d == Dialog(ui::bag::instance()) ? ui::bag::getme()->getAllwidth() : d->width();
                EXPECT_EQ(d->x(), static_cast<int>(1366 * 0.5 - w * 0.5));
                EXPECT_EQ(d->y(), static_cast<int>(768 * 0.5 - d->height() * 0.5));
            }
            EXPECT_DOUBLE_EQ(hud->_coverCanvas->alpha(), 1);
        }
        for (int id : {186, 190, 379, 438, 441})
            EXPECT_EQ(hud->getPanel(id)->visible(), std::find(r.hidden.begin(), r.hidden.end(), id) == r.hidden.end()) << id;
    }
    // The loop does not close the alliance window, so it is still there after the later rows.
    // Panel 438 was visible before that row's press and hidden by it; the window has to have taken
    // over the earlier state, so it must read the panel before hiding it.
    const auto alliance = ui::alliance::allianceDialog::instance();
    EXPECT_TRUE(alliance->getPanel(ui::alliance::allianceDialog::kRedDot)->visible())
        << "the red dot was showing when the alliance opened";
}

TEST_F(Menus, AWindowWhoseBuildingFailsShowsTheAlertAndTakesTheCoverAway) {
    // No layout of the minimap nor of the divine furnace: both fail to build.
    hud->openBtnindexLst = {"29", "40"};
    // The demon ornaments open unguarded: without its layout the error goes on, with no cover left.
    rt::Event e("triggered");
    // The handler is called directly so that the error reaches this check. The cover has to be
    // gone although the open ended in an exception.
    EXPECT_THROW(hud->onMoshi(e), rt::Error);
    EXPECT_FALSE(coverUp());
    // These two openings catch the error themselves and show the alert. Key 29 is in the list so
    // that button 26 gets past its key check; without it there would be a notice and no attempt to
    // build the window.
    for (int button : {369, 26}) {
        SCOPED_TRACE(button);
        // The alert of the first button would otherwise still be current and satisfy the second
        // button's check.
        ui::alertdialogmanager::close();
        press(button);
        ASSERT_TRUE(ui::alertdialogmanager::current());
        EXPECT_EQ(ui::alertdialogmanager::current()->title, "system 213");
        EXPECT_FALSE(coverUp());
        EXPECT_FALSE(control::showBGPanel);
    }
}

TEST_F(Menus, TheBagHidesTheBuyPotionMarkerWhetherItOpensOrNot) {
    // The working open comes first and the failing one second, because the failing pass replaces
    // the send hook and its alert is looked for after the loop.
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        hud->setBuyDrug(true);
        if (fails) {
            // The bag lays itself out in the middle of the stage: a size that is not a number
            // cannot be placed.
            ui::bag::getme()->setSize(0, 0);
            component::K3UIManager::removegetmeDialog("bag");
            ui::bag::getme()->Close();
            // Opening the bag sends the script call SuiShengShangDian(), and script calls go out
            // through this function too. Throwing here makes the open fail partway. The recording
            // hook is gone from now on, so sent gets nothing more in this test.
            network::Struct::m_cSendFun = [](network::Struct&) -> bool { throw rt::Error("no connection"); };
        }
        press(17);
        // The marker was set just before the press in both passes, so finding it off is the work
        // of this press, including the one that failed.
        EXPECT_FALSE(hud->getBuyDrug());
    }
    EXPECT_TRUE(ui::alertdialogmanager::current()) << "the failed open shows the alert";
}

TEST_F(Menus, SubMenusToggle) {
    const auto forging = hud->getPanel(186), social = hud->getPanel(190);
    // Each button flips its panel, so the presses below can be followed only from a known start:
    // both hidden.
    forging->setVisible(false);
    social->setVisible(false);
    press(15);
    EXPECT_TRUE(forging->visible());
    // The highest child index is drawn last, on top of the other children of the same parent.
    EXPECT_EQ(forging->parent()->getChildIndex(forging), forging->parent()->numChildren() - 1) << "moved to the top";
    press(15);
    EXPECT_FALSE(forging->visible());
    // The forging menu is opened once more, so that the press on 16 has something to close while
    // it opens its own.
    press(15);
    press(16);
    EXPECT_FALSE(forging->visible()) << "the social menu closes the forging one";
    EXPECT_TRUE(social->visible());
    press(16);
    EXPECT_FALSE(social->visible());
    // On a shielded map neither opens.
    gamemap::getme()->m_nMapID = 3;
    // Both menus are hidden at this point, so the two presses would open them if the map were not
    // checked. Each refused press shows its own notice, hence the same text twice.
    gamemap::getme()->m_shieldFun = {"3"};
    press(15);
    press(16);
    EXPECT_FALSE(forging->visible());
    EXPECT_FALSE(social->visible());
    EXPECT_EQ(notices(), (std::vector<std::string>{"system 266", "system 266"}));
}

TEST_F(Menus, MenusWithMoreThanAWindow) {
    // The activity tip without a record only hides its alert icon.
    const auto icon = hud->getPanel(378);
    // The icon is made visible first, since otherwise the check that the press hides it would hold
    // without any press.
    icon->setVisible(true);
    press(358);
    EXPECT_FALSE(icon->visible());
    EXPECT_FALSE(ui::active::ActiveTipDialog::instance());
    EXPECT_FALSE(coverUp());
    // Once there is a record, the same button opens the window and hands the record over; the name
    // read from m_tbl shows it is this one.
    hud->m_curTimeTbl = rt::Value::newObject();
    hud->m_curTimeTbl.set("name", rt::Value(std::string("record")));
    press(358);
    ASSERT_TRUE(ui::active::ActiveTipDialog::instance());
    EXPECT_EQ(ui::active::ActiveTipDialog::instance()->m_tbl.get("name").toString(), "record");
    EXPECT_TRUE(coverUp());

    // The battle-team tip gets the inviter and the team.
    hud->m_sFriendName = "a";
    hud->m_sTeamName = "b";
    press(443);
    EXPECT_EQ(ui::sbk::KfyzTeamTip::instance()->m_sName, "a");
    EXPECT_EQ(ui::sbk::KfyzTeamTip::instance()->m_sTeam, "b");

    // The trade icon tells an open trade window and hides itself.
    hud->showDeal(true);
    // instance() only looks for a trade window and getme() would make one. The handler has to use
    // the first, or a press with no trade going on would leave a new window behind.
    press(389);
    EXPECT_FALSE(hud->m_boShowDeal);
    EXPECT_FALSE(ui::business::businessDialog::instance()) << "no trade window is made";
    // Now a window exists and has another player set. The icon was already hidden by the first
    // press, yet the second press still reaches the window.
    ui::business::businessDialog::getme()->m_cOtherPlayer = std::make_shared<creatures::BaseCreature>(7, "商人");
    press(389);
    EXPECT_TRUE(ui::alertdialogmanager::current()) << "the window asks about the request";

    // The hang-up button.
    mp()->set_m_boAutoHoot(false);
    // Set by hand so that the press has something to clear. The count of 0 below shows that the
    // press leaves no entry under kAutoTaskOpen.
    hud->AutoTask_Walkcheck = true;
    press(33);
    EXPECT_FALSE(hud->AutoTask_Walkcheck);
    EXPECT_EQ(counts.count(control::kAutoTaskOpen), 0u);

    // The exchange window applies key "4" itself.
    hud->getPanel(186)->setVisible(true);
    // The panel tells how far the press got: without key 4 it stays visible, because the refusal
    // comes before the sub-menus are hidden; with the key it is hidden.
    hud->openBtnindexLst = {};
    press(350);
    EXPECT_TRUE(hud->getPanel(186)->visible());
    EXPECT_EQ(notices().back(), "exchange 0");
    hud->openBtnindexLst = {"4"};
    press(350);
    EXPECT_FALSE(hud->getPanel(186)->visible());

    // The mail button asks for the list once.
    registerNamed("mailDialog");
    // A plain window takes the mailbox's place, so a list request seen below cannot come from the
    // mailbox's own building. The check compares the whole list of commands, so nothing pressed
    // earlier in this test may send one either.
    press(245);
    EXPECT_EQ(cmds(), std::vector<int>{0x0801});
}

TEST_F(Menus, TheCastleSiegeLevelGate) {
    struct Case {
        std::string level, message;
        int playerLevel;
        bool opens;
        std::vector<std::string> notice;
    };
    // An empty level text means no gate, so even level 1 gets in. With "50" the limit itself
    // passes: 49 is refused and 50 opens. A refusal whose message text is empty stays silent but
    // still opens nothing.
    const Case cases[] = {
        {"", "", 1, true, {}},
        {"50", "too low", 49, false, {"too low"}},
        {"50", "", 49, false, {}},
        {"50", "too low", 50, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level + " " + std::to_string(c.playerLevel));
        // Row 1 of sbkLevel holds the level and row 2 the message. The whole table is built anew
        // for each case, so no text of the case before remains.
        installTexts({{"sbkLevel", {{"1", c.level}, {"2", c.message}}}});
        // The first case opens the window. Left open, it would make the refused cases look as if
        // they had opened it.
        if (auto d = ui::sbk::sbkdialog::instance()) d->Close();
        hud->setBGpanelVisible(false);
        testsupport::clearShownNotices();
        mp()->set_m_nLevel(c.playerLevel);
        press(control::kSiegeBtn);
        EXPECT_EQ(bool(ui::sbk::sbkdialog::instance()), c.opens);
        EXPECT_EQ(coverUp(), c.opens);
        EXPECT_EQ(notices(), c.notice);
    }
}

TEST_F(Menus, AnEmptyOpenListRefusesEveryKey) {
    // With no keys in the list the answer is no, and the second argument is shown as the notice.
    EXPECT_FALSE(hud->isCanOpen("4", "closed"));
    EXPECT_EQ(notices(), std::vector<std::string>{"closed"});
    // Keys are compared whole and the place in the list does not matter: "4" is found behind "40".
    // An empty key equals no entry and is refused as well.
    hud->openBtnindexLst = {"40", "4"};
    EXPECT_TRUE(hud->isCanOpen("4", "closed"));
    EXPECT_FALSE(hud->isCanOpen("", "closed"));
}

// ---- the cover ----

TEST_F(Menus, TheCoverKeepsOneCanvasAndOneListener) {
    EXPECT_FALSE(hud->_coverCanvas);
    hud->setBGpanelVisible(false);
    ASSERT_TRUE(hud->_coverCanvas) << "made, hidden, on the first call";
    EXPECT_FALSE(coverUp());
    // Counted after the canvas was made and while it is hidden, so one child more below means the
    // cover and nothing else.
    const int children = hud->numChildren();
    hud->setBGpanelVisible(true, 0.5);
    EXPECT_DOUBLE_EQ(hud->_coverCanvas->alpha(), 0.5) << "0.5 of the fill's 0.7: 0.35";
    // A second call while the cover is up has to change the alpha only. If it added another canvas
    // or left the first one behind, the count below would be two more.
    hud->setBGpanelVisible(true, 1);
    EXPECT_DOUBLE_EQ(hud->_coverCanvas->alpha(), 1);
    EXPECT_EQ(hud->numChildren(), children + 1);
    // The last index puts the cover above the screen's own panels and buttons, so it takes the
    // taps meant for them.
    EXPECT_EQ(hud->getChildIndex(hud->_coverCanvas), hud->numChildren() - 1);
    EXPECT_TRUE(hud->_coverCanvas->hasEventListener("touch", rt::fn(hud.get(), &control::onclosewww)));
    // An alpha above 1 is accepted and cut to 1.
    hud->setBGpanelVisible(true, 14);
    EXPECT_DOUBLE_EQ(hud->_coverCanvas->alpha(), 1) << "clamped";
    // Time moves on first. The hiding at the start of the test may have noted a close time too,
    // and without this step the two could not be told apart.
    stage.frame(500);
    hud->setBGpanelVisible(false);
    EXPECT_EQ(hud->m_nCloseTime, rt::getTimer());
    EXPECT_EQ(hud->numChildren(), children);
    EXPECT_FALSE(hud->_coverCanvas->isDisposed()) << "kept for the next time";
}

TEST_F(Menus, ATapOnTheCoverClosesTheWindowsThatCloseOnATapOutside) {
    const auto a = registerNamed("closesA"), b = registerNamed("closesB"), kept = registerNamed("stays");
    // closesA's own close closes closesB as well.
    component::K3Dialog::SpaceCloseOpenLst()["closesA"] = "closesA";
    component::K3Dialog::SpaceCloseOpenLst()["closesB"] = "closesB";
    // A name with no class behind it. The closing loop has to pass over it and still close the
    // real windows.
    component::K3Dialog::SpaceCloseOpenLst()["unknown"] = "unknown";
    // Closing the first window closes the second while the list of names is being worked through.
    // By the time the loop comes to the second, it may find it closed already, and that must do no
    // harm. The cast holds because registerNamed makes its windows as NamedWindow.
    std::static_pointer_cast<NamedWindow>(a)->closing = [b] { b->Close(); };
    // All three are registered, but only two are in the list of windows that close on a tap
    // outside, so the third has to stay open.
    for (const auto& d : {a, b, kept}) component::K3UIManager::registerDialog(d);
    hud->setBGpanelVisible(true);
    const auto cover = hud->_coverCanvas;

    // A touch begun on the cover and ended elsewhere closes nothing.
    touch(cover, starling::events::TouchPhase::BEGAN, 5, 5, &control::onclosewww);
    touch(hud->getPanel(186), starling::events::TouchPhase::ENDED, 5, 5, &control::onclosewww);
    EXPECT_FALSE(a->closed());
    EXPECT_TRUE(coverUp());

    // No new begin is sent before this end: after the end on panel 186, an end on the cover itself
    // still closes the windows.
    touch(cover, starling::events::TouchPhase::ENDED, 5, 5, &control::onclosewww);
    EXPECT_TRUE(a->closed());
    EXPECT_TRUE(b->closed());
    EXPECT_FALSE(kept->closed());
    EXPECT_FALSE(coverUp());
}

TEST_F(Menus, ClosingAWindowFromTheScreen) {
    const auto panel = ui::item::itemshowpanel::getme();
    // Made visible so that hiding it can be seen: without a window given, the call takes the cover
    // away and hides the item panel.
    panel->setVisible(true);
    hud->setBGpanelVisible(true);
    hud->ClosethisDialog();
    EXPECT_FALSE(coverUp());
    EXPECT_FALSE(panel->visible());
    const auto d = registerNamed("some");
    // With a window given, that window is closed. The second call on it below covers a handler
    // that runs twice.
    hud->ClosethisDialog(d);
    EXPECT_TRUE(d->closed());
    EXPECT_NO_THROW(hud->ClosethisDialog(d)) << "a closed window closes again harmlessly";
}

TEST_F(Menus, TheBackButtonRunsTheLastActionOnly) {
    std::vector<int> ran;
    const auto panel = ui::item::itemshowpanel::getme();
    const auto daily = ui::copy::Dailydecision::getme();
    // Shown as though its atlas had come (this main screen loads none).
    daily->nComplete = true;
    // Both panels are shown before the first press. With nothing on the stack the press leaves
    // them alone; only a press that runs an action hides them.
    panel->setVisible(true);
    daily->setVisible(true);
    press(4);
    EXPECT_TRUE(panel->visible()) << "an empty stack hides nothing";
    EXPECT_TRUE(daily->visible());
    hud->pushStack(rt::fn([&] { ran.push_back(1); }));
    hud->pushStack(rt::fn([&] { ran.push_back(2); }));
    // The last action pushed runs first, and one press runs one action, so the first one is still
    // waiting after this.
    press(4);
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_FALSE(panel->visible());
    EXPECT_FALSE(daily->visible());
    // The first call takes the remaining action 1, the second finds the stack empty and runs
    // nothing. Together with the press above that gives 2, then 1.
    hud->onBack();
    hud->onBack();
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));
}

TEST_F(Menus, ATouchElsewhereClosesTheBuffList) {
    const auto list = hud->getPanel(control::kBuffList);
    // A child of the list, to show that a touch on something within it counts as a touch on the
    // list and not just a touch on the panel itself.
    const auto inside = std::make_shared<starling::display::Sprite>();
    list->addChild(inside);
    struct Case {
        const char* what;
        std::shared_ptr<starling::display::DisplayObject> target;
        bool stays;
    };
    const Case cases[] = {
        {"the list", list, true},
        {"inside the list", inside, true},
        {"the list's button", hud->getButton(control::kBuffListBtn), true},
        {"the battle button", hud->getButton(8), false},
        {"nothing", nullptr, false},
    };
    for (const Case& c : cases) {
        list->setVisible(true);
        // The list's own button has to leave the list open. Otherwise the touch would hide it and
        // the button's toggle, coming after, would show it again, so the button could never close
        // the list.
        hud->onUiRootTouch(c.target);
        EXPECT_EQ(list->visible(), c.stays) << c.what;
    }
    // The button toggles the list without the touch closing it first.
    list->setVisible(false);
    hud->onUiRootTouch(hud->getButton(control::kBuffListBtn));
    EXPECT_FALSE(list->visible()) << "a hidden list stays hidden";
}

// ---- the battle button ----

TEST_F(Menus, TheBattleButtonsSwipe) {
    struct Case {
        const char* what;
        // Added to the begin's y of 100, so 63 ends the touch at 163, further down the stage, and
        // -63 ends it at 37, further up.
        int dy;
        bool peacefulPlayer;  // the target is a player the own PK mode may not attack
        int state;
        bool battle;
        bool targetKept;
    };
    // Swiping up drops the old target even when no player is near, and the battle still starts.
    // With a player near that may not be attacked, the target changes as well but the battle stays
    // off.
    const Case cases[] = {
        {"63 down", 63, false, 0, true, true},
        {"62 down is a tap", 62, false, 0, true, true},
        {"63 up, no player near", -63, false, 0, true, false},
        {"a tap while casting", 0, false, 4, true, true},
        // Last: the player stays near.
        {"63 up at a player that may not be attacked", -63, true, 0, false, false},
    };
    const auto button = hud->getButton(8);
    MsgDefines::AvaterStageReadyEncoder::boisready = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own creature, so comparing pointers afterwards tells a kept target
        // from one that was replaced or dropped.
        const auto target = std::make_shared<creatures::BaseCreature>();
        // The up swipe picks the nearest player: one stands next to the own character, and the
        // peace mode may not attack it.
        if (c.peacefulPlayer) {
            const auto near = addCreature<creatures::Player>("near", 10, 10, 1, 1);
            near->set_m_nType(creatures::enumCreature::TYPE_PLAYER);
            near->set_m_szName("near");
            CreatureManager::NowProcessPlayer()->put(rt::Value("near"), rt::Value(near));
        }
        mp()->m_nPKModel = creatures::enumCreature::PKMODEL_PEACEMODE;
        control::setTarget(target);
        // Switched off before each touch, because the case before may have left it on.
        mp()->m_boAutoBattle = false;
        mp()->m_nState = c.state;
        touch(button, starling::events::TouchPhase::BEGAN, 10, 100, &control::onBattleTouch);
        EXPECT_EQ(hud->touchBeganY, 100);
        touch(button, starling::events::TouchPhase::ENDED, 10, 100 + c.dy, &control::onBattleTouch);
        EXPECT_EQ(mp()->m_boAutoBattle, c.battle);
        EXPECT_EQ(control::Target() == target, c.targetKept);
        // Both marks go back to 0 when the touch ends, so a later touch does not measure from an
        // old position.
        EXPECT_EQ(hud->touchBeganY, 0);
        EXPECT_EQ(hud->touchEnddY, 0);
    }
}

// ---- the function bar ----

TEST_F(Menus, TheFunctionBarRisesAndFallsBack) {
    const auto side = hud->getPanel(13), chat = hud->getPanel(274);
    const auto left = hud->getPanel(145), right = hud->getPanel(146);
    const auto centre = hud->getPanel(88);
    auto pressCentre = [&] {
        // The begin only shrinks the button to 0.9. The end restores its size and switches the
        // bar, so the two must come as a pair.
        touch(centre, starling::events::TouchPhase::BEGAN, 5, 5, &control::__onbarChange);
        EXPECT_DOUBLE_EQ(centre->scaleX(), 0.9);
        touch(centre, starling::events::TouchPhase::ENDED, 5, 5, &control::__onbarChange);
        EXPECT_DOUBLE_EQ(centre->scaleX(), 1);
    };
    auto settle = [&] {
        // Twenty frames of 16 ms make 320 ms: long enough for the bar to arrive, and far less than
        // the 3 s between the checks that lower it.
        for (int i = 0; i < 20; ++i) stage.frame(16);
    };
    // The equipment-skill button follows the bar.
    ui::character::characterDialog::m_cMagicArr->put(rt::Value(2020), rt::Value(equipmentSkill(2020)));
    hud->initEqMagicContainer(2020);
    ASSERT_TRUE(hud->EQmagicBtn);
    settle();
    const double lowered = side->y();
    // Heights are given from the bottom of the 768 high stage. Lowered is 436, so y is 332; raised
    // is 492, so y is 276: the bar rises by 56.
    ASSERT_EQ(768 - lowered, 436) << "built lowered";
    pressCentre();
    settle();
    EXPECT_EQ(768 - side->y(), 492);
    EXPECT_EQ(left->y(), -91);
    EXPECT_EQ(right->y(), -91);
    EXPECT_TRUE(left->visible());
    // While the bar is up, the chat panel and the equipment-skill button give way to it; both have
    // to come back once it is down.
    EXPECT_FALSE(chat->visible());
    EXPECT_FALSE(hud->EQmagicBtn->visible());
    EXPECT_EQ(chatSizes.entries().back(), "small");
    pressCentre();
    settle();
    EXPECT_EQ(768 - side->y(), 436);
    EXPECT_EQ(left->y(), 38);
    EXPECT_FALSE(left->visible()) << "hidden on arrival at y 38";
    EXPECT_FALSE(right->visible());
    EXPECT_TRUE(chat->visible());
    EXPECT_TRUE(hud->EQmagicBtn->visible());

    // Raised and left alone: the fourth check, about 12 s later, lowers it.
    pressCentre();
    settle();
    // At the third long frame 9960 ms have passed since the press: three times 3000 and three
    // times 320. The settling after it goes past 10 s, yet the bar stays up, because the time is
    // looked at only at the next check.
    for (int check = 1; check <= 3; ++check) {
        stage.frame(3000);
        settle();
        EXPECT_EQ(768 - side->y(), 492) << check;
    }
    stage.frame(3000);
    settle();
    EXPECT_EQ(768 - side->y(), 436);

    // Held under the cover; after the cover goes, the next check after 10 s lowers it.
    pressCentre();
    settle();
    hud->setBGpanelVisible(true);
    // Six checks make 18 s, well past the usual wait, and the bar still stays up because the cover
    // is there.
    for (int i = 0; i < 6; ++i) stage.frame(3000);
    settle();
    EXPECT_EQ(768 - side->y(), 492) << "held under the cover";
    // Taking the cover away starts the wait afresh. After three checks 9 s have passed and the bar
    // is still up, the fourth comes after 12 s and lowers it. Without the new start the first
    // check would lower it at once.
    hud->setBGpanelVisible(false);
    for (int i = 0; i < 3; ++i) stage.frame(3000);
    settle();
    EXPECT_EQ(768 - side->y(), 492);
    stage.frame(3000);
    settle();
    EXPECT_EQ(768 - side->y(), 436);
}

TEST_F(Menus, RaisingTwiceMovesToTheSamePlacesWithoutAWait) {
    const auto side = hud->getPanel(13);
    auto* s = starling::core::Starling::current();
    // A function made from the same object and method counts as equal to the one the screen
    // registers itself, so it can be used to remove and to look up that listener.
    const auto check = rt::fn(hud.get(), &control::__onClosepanel);
    // Taken off first, so that finding it later would mean that changebarpanel had put it back.
    s->removeStageEnterFrameListener(check);
    hud->getPanel(186)->setVisible(true);
    // Called directly and not through the bar's button, which is the way that starts the fall-back
    // wait.
    hud->changebarpanel(true);
    for (int i = 0; i < 20; ++i) stage.frame(16);
    // The target places are fixed and not counted from where the bar stands, so a second raise
    // ends at 492 again and does not add another 56.
    hud->changebarpanel(true);
    for (int i = 0; i < 20; ++i) stage.frame(16);
    EXPECT_EQ(768 - side->y(), 492);
    EXPECT_FALSE(s->hasStageEnterFrameListener(check)) << "no fall-back wait";
    EXPECT_FALSE(hud->getPanel(186)->visible()) << "every switch hides the sub-menus";
    hud->changebarpanel(false, false);
    for (int i = 0; i < 20; ++i) stage.frame(16);
    EXPECT_EQ(768 - side->y(), 436) << "sp false only lowers";
    // The same holds for lowering: a bar that is already down stays at 436.
    hud->changebarpanel(false, false);
    for (int i = 0; i < 20; ++i) stage.frame(16);
    EXPECT_EQ(768 - side->y(), 436);
}

// ---- the target menu ----

class TargetMenu : public Menus {
protected:
    // The player has just a name, a temporary id and a type, and is not put on the map or into the
    // creature list. The id has to be digits, since the trade request carries it as a number.
    std::shared_ptr<creatures::Player> player(const std::string& name, const std::string& tmpId) {
        auto p = std::make_shared<creatures::Player>();
        p->set_m_szName(name);
        p->set_szTmpID(tmpId);
        p->set_m_nType(creatures::enumCreature::TYPE_PLAYER);
        return p;
    }
};

TEST_F(TargetMenu, NamesAndRequests) {
    const auto menu = hud->getPanel(180);
    // The own id appears in the trade request as the number 77, and the other player's "12" as 12.
    mp()->set_szTmpID("77");
    const auto other = player("路人", "12");
    struct Case {
        const char* what;
        std::string name;
        int button;
        int group;
        std::vector<int> cmds;
        // Left empty where the command carries no name that the send hook reads; the name is then
        // not compared.
        std::string sentName;
        bool menuOpen;
    };
    // The team button depends on the own group: in group 4 the other player is invited by name
    // with 0x280A, in none 0x2801 goes out instead. The menu closes in every case, even where an
    // empty or different name keeps the request from being sent.
    const Case cases[] = {
        {"friend", "路人", 185, 0, {0x0A03}, "路人", false},
        {"guild", "路人", 184, 0, {0x2A40}, "路人", false},
        {"trade", "路人", 293, 0, {0x0401}, "", false},
        {"team, in one", "路人", 183, 4, {0x280A}, "路人", false},
        {"team, in none", "路人", 183, 0, {0x2801}, "", false},
        {"equipment", "路人", 182, 0, {0x0312}, "", false},
        {"empty name", "", 185, 0, {}, "", false},
        {"empty name trade", "", 293, 0, {}, "", false},
        {"empty name team", "", 183, 0, {}, "", false},
        {"another name trade", "someone", 293, 0, {}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        // This list is static and would carry a name over from the case before.
        ui::team::TeamStaticOp::_waitingLst.clear();
        control::setTarget(other);
        // The held name is set after the target and apart from it, so the two can differ. A trade
        // needs them to agree: with "someone" held and another player targeted, nothing is sent.
        hud->m_strTargetName = c.name;
        mp()->m_nGroupID = c.group;
        menu->setVisible(true);
        press(c.button);
        EXPECT_EQ(cmds(), c.cmds);
        if (!c.sentName.empty()) {
            EXPECT_EQ(sent.at(0).name, c.sentName);
        }
        if (c.cmds == std::vector<int>{0x0401}) {
            EXPECT_EQ(sent.at(0).me, 77);
            EXPECT_EQ(sent.at(0).target, 12);
            EXPECT_EQ(sent.at(0).type, 0);
        }
        EXPECT_EQ(menu->visible(), c.menuOpen);
        // Without a group the message does not name the player, so the name is kept in this
        // waiting list instead.
        if (c.button == 183 && c.group == 0 && !c.name.empty()) {
            EXPECT_EQ(ui::team::TeamStaticOp::_waitingLst, c.name);
        }
    }
}

TEST_F(TargetMenu, TradeNeedsLevelSeventyAndTheSamePlayerTargeted) {
    const auto menu = hud->getPanel(180);
    hud->m_strTargetName = "路人";
    control::setTarget(player("路人", "1"));
    // One below the limit. The level is checked before the menu is closed, which is why this
    // refusal leaves it open while the next one, past the level check, closes it.
    mp()->set_m_nLevel(69);
    menu->setVisible(true);
    press(293);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(menu->visible()) << "the level refusal leaves the menu open";
    EXPECT_EQ(notices(), std::vector<std::string>{"system 224"});
    // A monster target of the same name sends nothing.
    mp()->set_m_nLevel(70);
    // The name matches the held one, so what stops the request is that the target is not a player.
    auto monster = std::make_shared<creatures::BaseCreature>();
    monster->set_m_szName("路人");
    control::setTarget(monster);
    press(293);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(menu->visible());
}

TEST_F(TargetMenu, TheBlacklistConfirmsWithTheNameHeldThen) {
    // An empty name is not refused here, unlike with the friend button: the question appears all
    // the same.
    hud->m_strTargetName = "";
    press(423);
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "system 243");
    EXPECT_EQ(ui::alertdialogmanager::current()->oneBtnName, "system 8");
    EXPECT_EQ(ui::alertdialogmanager::current()->twoBtnName, "system 9");
    EXPECT_FALSE(hud->getPanel(180)->visible());
    // Nothing is sent until the question is answered. The message is the one the friend request
    // uses, told apart by its type: 1 here, 0 there.
    ui::alertdialogmanager::pressButton(1);
    ASSERT_EQ(cmds(), std::vector<int>{0x0A03});
    EXPECT_EQ(sent[0].type, 1);
    EXPECT_EQ(sent[0].name, "") << "kept as given: confirmed with an empty name";
}

TEST_F(TargetMenu, ChoosingTheName) {
    struct Case {
        const char* what;
        bool monster;
        bool creature;
        std::string name;
        std::string chosen;
    };
    const Case cases[] = {
        {"a player", false, true, "", "路人"},
        {"a name wins", false, true, "given", "given"},
        {"no creature", false, false, "given", "given"},
        {"a monster", true, true, "", "before"},
    };
    for (const Case& c : cases) {
        // A starting value that no case gives as a name, so a call that leaves the name alone can
        // be seen.
        hud->m_strTargetName = "before";
        std::shared_ptr<creatures::BaseCreature> who;
        if (c.creature) {
            // The monster has a name too, and it still must not be taken over: the held name stays
            // "before".
            who = c.monster ? std::make_shared<creatures::BaseCreature>() : player("路人", "1");
            if (c.monster) who->set_m_szName("x");
        }
        hud->setCheckname(who, c.name);
        EXPECT_EQ(hud->m_strTargetName, c.chosen) << c.what;
    }
}

// ---- the joystick and the other handlers ----

TEST_F(Menus, TheJoystick) {
    const auto area = hud->getPanel(275);
    const auto stick = hud->getComponent(control::kJoyStick);
    // All three are switched on first, so that the checks after the steps show that taking the
    // stick switches them off.
    ui::randomStar::randomStarDialog::m_boAutoTarget = true;
    mp()->m_boAutoQuest = true;
    mp()->m_boAutoRoad = true;
    struct Step {
        const char* what;
        std::string_view phase;
        double x, y;
        double alpha;
        int stickX, stickY;
    };
    // The point 100, 60 of the area, turned into stage coordinates. The handler has to turn it
    // back, and the stick then has its middle there, with its corner half its width and height
    // further up and left.
    const auto p = area->localToGlobal({100, 60});
    const double w = stick->width(), h = stick->height();
    // The steps build on one another. The second begin lies 50 to the right and the stick must not
    // follow it, since it is already held; lifting brings it back to its resting place at 76, 82
    // and to alpha 0.25.
    const Step steps[] = {
        {"an end at rest changes nothing", starling::events::TouchPhase::ENDED, p.x, p.y, 0.25, int(stick->x()), int(stick->y())},
        {"a touch begins", starling::events::TouchPhase::BEGAN, p.x, p.y, 1, int(100 - w * 0.5), int(60 - h * 0.5)},
        {"a second begin while held", starling::events::TouchPhase::BEGAN, p.x + 50, p.y, 1, int(100 - w * 0.5), int(60 - h * 0.5)},
        {"lifted", starling::events::TouchPhase::ENDED, p.x, p.y, 0.25, 76, 82},
    };
    for (const Step& s : steps) {
        touch(area, s.phase, s.x, s.y, &control::__showjoystick);
        EXPECT_DOUBLE_EQ(stick->alpha(), s.alpha) << s.what;
        EXPECT_EQ(int(stick->x()), s.stickX) << s.what;
        EXPECT_EQ(int(stick->y()), s.stickY) << s.what;
    }
    EXPECT_FALSE(ui::randomStar::randomStarDialog::m_boAutoTarget);
    EXPECT_FALSE(mp()->m_boAutoQuest);
    EXPECT_FALSE(mp()->m_boAutoRoad);

    // A touch that also begins on the chat button opens the chat and leaves the stick alone.
    auto e = touchOn(area, starling::events::TouchPhase::BEGAN, p.x, p.y);
    // A second finger needs its own id, 1 here, to count as another touch beside finger 0.
    auto onChat = std::make_shared<starling::events::Touch>(1);
    onChat->setTarget(hud->getButton(51));
    onChat->setPhase(starling::events::TouchPhase::BEGAN);
    auto both = std::make_shared<starling::events::TouchEvent>(
        starling::events::Event::TOUCH, std::vector<std::shared_ptr<starling::events::Touch>>{e->touches()[0], onChat});
    // Hidden first, so that a visible chat afterwards is the work of this touch.
    ui::chatsystem::chatDialog::getme()->setVisible(false);
    hud->__showjoystick(*both);
    EXPECT_TRUE(ui::chatsystem::chatDialog::getme()->visible());
    EXPECT_DOUBLE_EQ(stick->alpha(), 0.25);
}

TEST_F(Menus, TheSafeZoneBanner) {
    const auto banner = hud->getPanel(306);
    const auto map = gamemap::getme();
    struct Case {
        const char* what;
        bool safe;
        int wine;
        int map;
        bool shown;
        std::vector<std::string> notice;
    };
    // Only a change of the safe state counts, and each case starts from the one before, so their
    // order matters. The notice needs both a wine type other than 0 and a listed map: leaving
    // shows text 1, entering shows text 0.
    const Case cases[] = {
        {"safe at the start changes nothing", true, 1, 5, false, {}},
        {"leaving on a wine map", false, 1, 5, true, {"wineleaveSafe 1"}},
        {"entering without wine", true, 0, 5, true, {}},
        {"leaving elsewhere", false, 1, 6, true, {}},
        {"entering on a wine map", true, 2, 7, true, {"wineleaveSafe 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hidden before each case, so a banner found visible was shown by this call and is not
        // left from the last one.
        banner->setVisible(false);
        testsupport::clearShownNotices();
        mp()->m_nHeadwineType = c.wine;
        map->m_nMapID = c.map;
        hud->showinSafe(c.safe);
        EXPECT_EQ(banner->visible(), c.shown);
        EXPECT_EQ(notices(), c.notice);
        EXPECT_EQ(hud->cur_safestage, c.safe);
    }
    // One millisecond past the second after which the banner hides itself.
    stage.frame(1001);
    EXPECT_FALSE(banner->visible()) << "hidden after a second";
}

TEST_F(Menus, LeavingAnEventMapAndRecharging) {
    rt::Event e("triggered");
    hud->cancelyzbq(e);
    EXPECT_TRUE(calls().empty()) << "no event map, no call";
    // The two flags are handled separately: with both set, one press sends both calls, in this
    // order.
    hud->isYZBQ = hud->isYMY = true;
    press(236);
    EXPECT_EQ(calls(), (std::vector<std::string>{"wulingmenzhu_likai()", "YanMoYuleave()"}));
}

// ---- pictures on the headless stage with the sample world's kit resources ----

class MenusPicture : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"hud": {"frameRateProbe": false}})"));
        // The atlases are loaded before the screen is built, because these tests compare real
        // pictures and not just states.
        loadKit({"ui_control", "ui_base"});
        hud = control::getme();
        hud->setVisible(true);
        stage.root()->addChild(hud);
        // The screen gets 320 ms to finish loading and moving, so that the pictures below start
        // from a screen at rest.
        stage.frames(20, 16);
    }
    std::shared_ptr<control> hud;
};

TEST_F(MenusPicture, TheForgingSubMenuOpen) {
    hud->getButton(15)->dispatchEventWith("triggered", true);
    stage.frames(4, 16);
    // The stage's picture is compared with the stored one of this name, so a wanted change of the
    // menu's look also needs a new stored picture.
    EXPECT_TRUE(stage.matchesReference("hud_forging_menu"));
}

// The kit's test window from its layout, shown over the cover on the UI layer above the screen.
// (A window shows on that layer only: without it a window is never added to the stage.)
TEST_F(MenusPicture, ATestWindowOverTheCover) {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    // The source folder comes from the environment, as the atlas sources are read from it; without
    // it the test stops here.
    ASSERT_TRUE(src);
    const std::string textures = "app/assets/" + starling::utils::SystemUtil::platDir() + "/textures";
    std::filesystem::create_directories(dir.file(textures));
    // Each atlas is packed into the test's own folder and then copied to the place where textures
    // are looked up on this platform. The copy may overwrite, since ui_base is already in use by
    // SetUp and may lie there.
    for (const char* a : {"ui_base", "ui_dialogtest"}) {
        std::ostringstream o, e;
        ASSERT_EQ(assetkit::AssetKit::run({"atlas", std::string(src) + "/assets/textures/" + a + ".json",
                                           dir.file("kit/window"), "--vmpk"}, o, e), 0) << e.str();
        std::filesystem::copy_file(dir.file("kit/window/" + std::string(a) + ".vmpk"),
                                   dir.file(textures + "/" + a + ".vmpk"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    testsupport::installKitLayout(dir, "dialogtest");
    // The layers are added after the screen, so they lie above it and its cover. The check on the
    // window's parent below makes sure that the window really went to the first of them.
    const auto layers = testsupport::installUiLayers(*stage.root());
    hud->setBGpanelVisible(true, 1);
    const auto window = component::K3UIManager::createdialog("dialogtest");
    // In the middle of the stage for a window of 600 by 400: x 383 and y 184.
    window->setPosition((1366 - 600) / 2, (768 - 400) / 2);
    window->setVisible(true);
    // The window shows once its atlas has loaded, which takes an unknown number of frames. So
    // frames run until it is ready or the time allowed is used up, and the check after it tells
    // the two apart.
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return window->nComplete && window->visible(); }, [&] { stage.frame(16); });
    ASSERT_TRUE(window->nComplete && window->visible());
    ASSERT_EQ(window->parent(), layers[0].get());
    stage.frames(4, 16);
    EXPECT_TRUE(stage.matchesReference("hud_window_over_cover"));
    // Closed by hand, because the window belongs to the shared window manager and would otherwise
    // outlive this test's stage.
    window->Close();
}

TEST_F(MenusPicture, TheRaisedFunctionBar) {
    hud->changebarpanel(true);
    // After 320 ms the bar has arrived, and the first check that could lower it is still far off.
    stage.frames(20, 16);
    EXPECT_TRUE(stage.matchesReference("hud_bar_raised"));
}

}  // namespace
