// The main screen built from the kit's layout "control" on the headless stage: every binding
// reaches its handler, the required controls fail the build loudly, construction's set-up,
// the guide's dialog hooks, the statics, dispose and Close, and the frame-rate probe.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "Game/ShellFixture.h"
#include "assetkit/GlobalTextWriter.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "component/K3JoyStick.h"
#include "component/K3Tab.h"
#include "component/K3UIManager.h"
#include "creatures/BaseCreature.h"
#include "nlohmann/json.hpp"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Trail.h"
#include "rt/Settings.h"
#include "support/HudLayout.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "creatures/MainPlayer.h"
#include "ui/guide/guildManager.h"
#include "ui/BuffListCell.h"
#include "ui/chatsystem/chatControlPanel.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "network/Struct.h"
#include "starling/events/Event.h"

namespace {

using ui::control;
using Json = nlohmann::ordered_json;

// The kit's layout with the control of that id taken out (and its children with it).
std::string layoutWithout(int id) {
    // The document is parsed afresh on each call, so a test can change its copy and the next test
    // still starts from the kit's own text.
    Json doc = Json::parse(testsupport::hudKitSource("assets/ui/control.json"));
    auto& controls = doc["dialog"]["controls"];
    Json kept = Json::array();
    // The list grows during the pass: a dropped control's id joins it, so grandchildren go too.
    // Taking out 148 drops a control with parentid 148, then a later one whose parent is that
    // control. One pass is enough as long as a parent stands before its children in the array.
    std::vector<int> gone{id};
    for (const auto& c : controls) {
        // A control without a parentid counts as a child of 0, so it stays unless its own id is
        // the one taken out.
        const int parent = c.value("parentid", 0);
        if (std::find(gone.begin(), gone.end(), c["id"].get<int>()) != gone.end() ||
            std::find(gone.begin(), gone.end(), parent) != gone.end()) {
            gone.push_back(c["id"].get<int>());
            continue;
        }
        kept.push_back(c);
    }
    // The name controls is a reference into doc, so this assignment changes the document that is
    // dumped below.
    controls = kept;
    return doc.dump();
}

// The kit's layout with control id made a plain panel of the same place.
std::string layoutRetyped(int id, const char* type) {
    Json doc = Json::parse(testsupport::hudKitSource("assets/ui/control.json"));
    // Only the type changes. The build still finds the id, but the control behind it is of another
    // class. An id that matches nothing leaves the layout as it was.
    for (auto& c : doc["dialog"]["controls"])
        if (c["id"].get<int>() == id) c["type"] = type;
    return doc.dump();
}

// A variant of the kit's layout in place of the file (the store is read first).
void useLayout(const std::string& text) {
    const auto assets = starling::utils::AssetManager::getme();
    // The entry goes out before the new one comes in under the same name, so the next screen built
    // reads the variant. A screen that already exists is not changed by this, so tests close it
    // before they build again.
    assets->removeObject("control");
    assets->addObject("control", rt::JSON::parse(text));
}

// Fixture for tests that need the screen. The framework makes a new fixture object for each test,
// so both trail sinks start anew with it.
class Hud : public shelltest::Shell {
protected:
    // Built and on the stage, so that it has frames and touches.
    std::shared_ptr<control> build() {
        // A screen is built here when there is none, otherwise the existing one comes back. A test
        // that wants a second construction therefore calls Close first.
        auto hud = control::getme();
        stage.root()->addChild(hud);
        return hud;
    }
    // Collects the names that recording handlers write to the trail, in the order they ran.
    rt::trail::Sink heard{control::kHeardTrail};
    rt::trail::Sink chatSizes{control::kChatSizeTrail};
};

// Walks the screen's own binding table and fires each bound event straight at its control.
// Handlers that do real work are only checked for the presence of their control; the rest must
// leave their name on the trail.
TEST_F(Hud, EveryBindingReachesItsHandler) {
    const auto hud = build();
    // Buttons 4 and 51 answer although construction hides them.
    EXPECT_FALSE(hud->getButton(4)->visible());
    EXPECT_FALSE(hud->getButton(51)->visible());
    // The menus' handlers do their work (tests/ui/controlMenusTest.cpp taps them); the others
    // record what reached them.
    const std::set<std::string_view> working{
        "onshowbloods", "onQuestMoveComplete", "onMinimap", "onBattleTouch", "onBack", "onCharacter",
        "onStrengthen", "onForging", "onXilian", "onLianti", "onAlliance", "onMoshi", "onRankshow",
        "onAchievement", "onSocial", "onRelation", "onGuild", "onTeam", "onGodWing", "onGodShield",
        "onGongxun", "onAutoMonster", "onSetting", "onVip", "onequipsyn", "onExchange", "cancelyzbq",
        "onSystemmail", "onConsign", "onBag", "onHeroSummon", "__onbarChange", "_ontargetOperation",
        "onMoveEnd", "onCharge", "onBossTreasure", "onActiveTip", "onGuildFire", "onDeal",
        "onBattleTeam", "__showjoystick", "oninfs", "__onActivityMove", "onBuffList", "onClickIcon",
        "__onPkModeClick", "__onSelectPKmode", "onHideaddskillPanel", "onXFXClent", "__onQuestMove",
        "onCopy", "onSBKdialog", "onlxgjbtn",
        // the messages' handlers (tests/ui/controlNoticesTest.cpp)
        "oneqStrongerEq", "onOpenComingsoon", "onCseMsg", "onCloseComingsoon", "__bossmoveXfxmove",
        "__labeltouch", "onListContextSize", "__listboxonTouch1", "ondeformation", "onRecord"};
    for (const auto& b : control::bindings()) {
        const auto c = hud->getComponent(b.id);
        // The control is dereferenced below, so a missing one ends the test here instead of
        // crashing it.
        ASSERT_TRUE(c) << b.id;
        if (working.count(b.name)) continue;
        // Clearing before each event makes the comparison exact: one entry with the handler's
        // name. A handler joined twice, or a neighbour answering the same event, would show up as
        // an extra entry.
        heard.clear();
        c->dispatchEventWith(std::string(b.event), true);
        EXPECT_EQ(heard.entries(), std::vector<std::string>{b.name}) << b.id << " " << b.event;
    }
    // The lower bars' panel switches the function bar (raises it, once the screen's first
    // arrangement has arrived).
    const auto side = hud->getPanel(13);
    for (int i = 0; i < 20; ++i) stage.frame(16);
    hud->getPanel(44)->dispatchEventWith("triggered", true);
    // The destination of the move is compared, not the present position, so the test need not wait
    // for the bar to arrive. The target is 768 - 492 = 276.
    EXPECT_EQ(side->movedest().y, 768 - 492);
    // The PK mode buttons differ only in their mode; there is no 4 or 5.
    std::vector<int> modes;
    // The modes are collected in button order, so the comparison below checks their order and
    // number as well as their values.
    for (const auto& btn : hud->m_cPKbtnGrop) modes.push_back(btn->getExtendData().toInt());
    EXPECT_EQ(modes, (std::vector<int>{0, 1, 2, 3, 6}));
}

// Unlike the binding test, which fires events at the controls, this one goes through the stage's
// touch handling, so the button must really be shown and hit at its place.
TEST_F(Hud, AttackButtonAnswersATapOnTheStage) {
    loadKit({"ui_control", "ui_base"});
    const auto hud = control::getme();
    hud->setVisible(true);
    stage.root()->addChild(hud);
    stage.frame();
    const auto btn = hud->getButton(8);
    // The tap takes stage coordinates, so the button's middle is converted from its own coordinate
    // space first.
    const auto centre = btn->localToGlobal({btn->width() / 2, btn->height() / 2});
    // The player is shared state; clearing the flag first means that a true afterwards comes from
    // the tap.
    Game::mainPlayer()->m_boAutoBattle = false;
    stage.tap(centre.x, centre.y);
    EXPECT_TRUE(Game::mainPlayer()->m_boAutoBattle) << "the tap reached the battle button's handler";
}

// Each case installs a spoilt layout and expects construction to throw an error that names the
// layout, the control and what was needed.
TEST_F(Hud, ARequiredControlMissingOrMistypedFailsNamingIt) {
    struct Case {
        std::string layout;
        std::string expected;
    };
    const Case cases[] = {
        {layoutWithout(148), "layout \"control\": control 148 is missing, a panel is needed"},
        {layoutRetyped(86, "panel"), "layout \"control\": control 86 is not a progressbar"},
        {layoutRetyped(14, "label"), "layout \"control\": control 14 is not a button"},
    };
    for (const auto& c : cases) {
        useLayout(c.layout);
        try {
            control::getme();
            // Reached only when the build did not throw. It records the failure without throwing,
            // so the remaining cases still run.
            ADD_FAILURE() << c.expected;
        } catch (const rt::Error& e) {
            // A substring search, so the message may carry more text around the expected part.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        // A half-built screen left behind would also spoil the next case, whose getme could hand
        // it back without reading the new layout.
        EXPECT_FALSE(control::instance()) << "a failed build leaves no screen";
    }
}

TEST_F(Hud, ButtonFourTwentyThreeAndTheJoystickMayBeMissing) {
    useLayout(layoutWithout(423));
    auto hud = build();
    // The panel is shown by hand first, so finding it hidden afterwards proves that button 181's
    // handler ran to that point without control 423.
    hud->getPanel(180)->setVisible(true);
    hud->getButton(181)->dispatchEventWith("triggered", true);
    EXPECT_FALSE(hud->getPanel(180)->visible()) << "the target menu closes";
    hud->Close();

    useLayout(layoutWithout(19));
    EXPECT_NO_THROW(build());
    control::getme()->Close();
    useLayout(layoutRetyped(19, "panel"));
    hud = build();
    // A real joystick is dimmed to 0.25 by construction, so an alpha of 1 shows that the set-up
    // skipped this control.
    EXPECT_DOUBLE_EQ(hud->getComponent(19)->alpha(), 1) << "a panel in the joystick's place is left alone";
}

TEST_F(Hud, ConstructionSetsTheControlsUp) {
    const auto hud = build();
    EXPECT_DOUBLE_EQ(hud->getPanel(77)->alpha(), 1) << "alpha 1.5 is clamped";
    EXPECT_EQ(hud->m_cTargetPanel, hud->getPanel(148));
    EXPECT_EQ(hud->bossicons->parent(), hud->getPanel(148).get());
    EXPECT_FALSE(hud->bossicons->visible());
    // The layout's strips replace the first end values.
    EXPECT_DOUBLE_EQ(hud->m_bloodEndY, 10 + 18);
    EXPECT_DOUBLE_EQ(hud->m_magicEndY, 32 + 14);
    // Panel 21 below panel 5: x 0 + height 104 + 30.
    EXPECT_DOUBLE_EQ(hud->getPanel(21)->y(), 134);
    EXPECT_DOUBLE_EQ(hud->getComponent(19)->alpha(), 0.25);
    const auto chat = hud->getPanel(274);
    // The panel's lower edge comes to 768 + 3 = 771, three beyond the 768 line, whatever the
    // panel's height.
    EXPECT_DOUBLE_EQ(chat->y(), 768 - chat->height() + 3);
    // A single entry also shows that construction sets the chat size once, not several times.
    EXPECT_EQ(chatSizes.entries(), std::vector<std::string>{"small"});
    EXPECT_EQ(hud->magicContainer.size(), 4u);
    for (int id : {74, 108, 101, 180, 170, 195, 282, 307, 133, 429, 430, 220, 221, 420, 169, 415})
        EXPECT_FALSE(hud->getPanel(id)->visible()) << id;
    for (const auto& tip : hud->m_cTIPGroug) EXPECT_FALSE(tip->visible());
    EXPECT_EQ(hud->m_cTIPGroug.size(), 11u);
    EXPECT_FALSE(hud->getAnimation(343)->visible());
    EXPECT_FALSE(hud->getAnimation(343)->touchable());
    EXPECT_TRUE(hud->getPanel(360)->visible());
    EXPECT_EQ(hud->getTab(71)->getTabIndex(), 0);
    EXPECT_TRUE(hud->istesting) << "the probe starts with the screen";
    EXPECT_DOUBLE_EQ(hud->width(), Kelb_Main::StageWidth);
}

TEST_F(Hud, ConstructionStylesTheLabelsListsAndTheirPlaces) {
    const auto hud = build();
    struct Case {
        int label;
        const char* hAlign;
        const char* autoSize;
        bool filtered;
    };
    const Case cases[] = {
        {362, "left", "horizontal", false}, {264, "left", "horizontal", false}, {276, "left", "horizontal", true},
        {153, "left", "horizontal", true},  {174, "left", "none", false},       {266, "left", "none", true},
        {179, "left", "none", false},       {272, "center", "none", true},      {253, "left", "none", true},
        {398, "left", "none", true},      {328, "center", "none", true},
    };
    for (const Case& c : cases) {
        const auto& field = hud->getLabel(c.label)->m_TextField();
        EXPECT_EQ(field->hAlign(), c.hAlign) << c.label;
        EXPECT_EQ(field->autoSize(), c.autoSize) << c.label;
        // No filter list and an empty one both count as unfiltered, so the pointer is tested
        // before the list is looked at.
        EXPECT_EQ(field->nativeFilters() != nullptr && !field->nativeFilters()->empty(), c.filtered) << c.label;
    }
    EXPECT_TRUE(hud->getLabel(272)->m_TextField()->wordWrap());
    EXPECT_EQ(hud->getLabel(253)->fontName(), "msyh");
    EXPECT_EQ(hud->getProgressbar(39)->fontsize(), 13u);
    EXPECT_EQ(hud->getProgressbar(86)->fontsize(), 18u);
    // The notice label fills its panel, which moved up by 50 and lets touches through.
    const auto p265 = hud->getPanel(265);
    EXPECT_DOUBLE_EQ(p265->y(), 420 - 50);
    EXPECT_DOUBLE_EQ(hud->getLabel(266)->width(), p265->width());
    EXPECT_FALSE(p265->touchable());
    EXPECT_EQ(hud->getPanel(243)->clipRect(), starling::geom::Rectangle(0, 0, 620, 44));
    // Panel 273 sits 6 below panel 70 (at 0 in panel 21 at y 134, 290 high).
    EXPECT_DOUBLE_EQ(hud->getPanel(273)->y(), 134 + 290 + 6);
    // The stick answers beyond its picture, up to its hit area.
    const auto stick = hud->getComponent(19);
    // The points are in the stick's own coordinates, so a negative x lies left of its origin: 80
    // to the left still answers, 200 to the left does not.
    EXPECT_EQ(stick->hitTest({-80, 100}).get(), stick.get());
    EXPECT_EQ(stick->hitTest({-200, 0}), nullptr);
    // The latency read-out: the network kind's picture of that colour and the number, at most 999.
    struct Ping {
        int ms;
        const char* picture;
        const char* text;
        uint32_t colour;
    };
    // The cases pin the edge between the first two colours, 100 being the last green value and 101
    // the first yellow one. 5000 checks the cap on the text together with the red picture.
    for (const Ping p : {Ping{100, "control_wifi_1", "100", 0x00ff00}, Ping{101, "control_wifi_2", "101", 0xffff00},
                         Ping{5000, "control_wifi_3", "999", 0xff0000}}) {
        hud->pingCount(p.ms);
        EXPECT_EQ(hud->getPanel(361)->m_BgName, p.picture) << p.ms;
        EXPECT_EQ(hud->getLabel(362)->text(), p.text);
        EXPECT_EQ(hud->getLabel(362)->textColor(), p.colour);
    }
    // Addcom makes a row for the list; the cast gives null, and the check fails, if the row is of
    // another class.
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::BuffListCell>(hud->getListBox(392)->Addcom()));
    EXPECT_DOUBLE_EQ(hud->getListBox(392)->rowHeight(), 73);
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::chatsystem::chatControlPanel>(hud->m_cChatListbox->Addcom()));
    // Panel 161 leaves the layout's content for the screen itself, under its last child.
    const auto p161 = hud->getPanel(161);
    EXPECT_EQ(p161->parent(), hud.get());
    EXPECT_EQ(hud->getChildIndex(p161), hud->numChildren() - 2);
}

TEST_F(Hud, PanelSeventyHidesTheTabOnlyAtMinus226) {
    const auto hud = build();
    const auto panel = hud->getPanel(70);
    const auto tab = hud->getTab(71);
    for (double x : {-225.0, 0.0}) {
        // Moving the panel by hand raises no event, so the completion is sent separately; the
        // handler then judges by the x it finds. -225 is one short of the hiding position and must
        // still show the tab.
        panel->setX(x);
        panel->dispatchEventWith("movecomplete");
        EXPECT_TRUE(tab->visible()) << x;
    }
    panel->setX(-226);
    panel->dispatchEventWith("movecomplete");
    EXPECT_FALSE(tab->visible());
}

TEST_F(Hud, TheNoCoverListIsTheSplitText) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
    };
    // An empty text gives a list with one empty name, not an empty list. The second case shows
    // that the plus sign separates the names.
    for (const Case& c : {Case{"", {""}}, Case{"bag+minimap", {"bag", "minimap"}}}) {
        const auto bytes = assetkit::GlobalTextWriter::encode(assetkit::GlobalTextWriter::fromSource(
            Json{{"nonBgPanel", {{"0", c.text}}}}.dump()));
        // The name carries the number of expected names, giving string1 and string2, so the two
        // cases keep separate entries in the asset store.
        const std::string table = "string" + std::to_string(c.names.size());
        starling::utils::AssetManager::getme()->addByteArray(table, std::make_shared<rt::ByteArray>(bytes));
        // The old table is dropped and the new one set before the build, because the list is
        // examined as soon as the screen stands.
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::BdfManager::setGlobalString(table);
        EXPECT_EQ(build()->m_nonBgPanelDialogs, c.names) << c.text;
        control::getme()->Close();
    }
}

TEST_F(Hud, TheGuideHearsEveryDialogShownAndClosed) {
    build();
    control::getme()->Close();
    build();  // a rebuilt screen joins the guide once
    const auto& guide = ui::guildManager::Instance();
    // Counts the entries equal to the given function. Two functions made from the same object and
    // method must compare equal for this, since the one searched for is made anew here.
    auto joined = [](const std::vector<rt::Function>& list, const rt::Function& f) {
        return std::count(list.begin(), list.end(), f);
    };
    EXPECT_EQ(joined(component::K3UIManager::handleLst(), rt::fn(guide, &ui::guildManager::openDialog)), 1);
    EXPECT_EQ(joined(component::K3UIManager::closehandleLst(), rt::fn(guide, &ui::guildManager::closeDialog)), 1);
}

// A creature that records when it redraws its HP bar and whether it was the target then.
class Watched : public creatures::BaseCreature {
public:
    // Looks at the current target at the moment of the redraw, which shows whether the target was
    // switched before or after the creature was told. Each redraw adds one entry.
    void setHpMpImage() override { sawTarget.push_back(control::Target().get() == this); }
    std::vector<bool> sawTarget;
};

TEST_F(Hud, SelectingATarget) {
    const auto a = std::make_shared<Watched>(), b = std::make_shared<Watched>();
    a->set_m_szName("a");
    a->set_m_nMaxHp(100);
    a->set_m_nHp(40);
    b->set_m_nMaxHp(200);
    b->set_m_nHp(70);
    // Setting the numbers may already have caused redraws; these are dropped so that the lists
    // hold only what the target changes bring.
    a->sawTarget.clear();
    b->sawTarget.clear();
    // Before the screen exists only the creatures hear of it.
    control::setTarget(a);
    EXPECT_EQ(a->sawTarget, std::vector<bool>{true});
    const auto hud = build();
    const auto menu = hud->getPanel(180);
    menu->setVisible(true);
    control::setTarget(a);
    EXPECT_TRUE(menu->visible()) << "the same target only refreshes the numbers";
    const auto hpText = hud->getLabel(154);
    EXPECT_EQ(hpText->text(), "40/100");
    control::setTarget(b);
    EXPECT_FALSE(menu->visible());
    // The list traces the three calls so far: the first selection added true, selecting the same
    // creature again added nothing, and the switch to the other added false.
    EXPECT_EQ(a->sawTarget, (std::vector<bool>{true, false})) << "the old one redraws once no longer the target";
    EXPECT_EQ(b->sawTarget, std::vector<bool>{true});
    EXPECT_EQ(hpText->text(), "70/200");
    hud->m_cTargetPanel->setVisible(true);
    // Clearing the target hides the panel but leaves the label's last text standing.
    control::setTarget(nullptr);
    EXPECT_FALSE(hud->m_cTargetPanel->visible());
    EXPECT_EQ(hpText->text(), "70/200") << "no target, no numbers";
}

TEST_F(Hud, EffectiveIdIgnoresFourSkills) {
    struct Case {
        int id;
        int kept;
    };
    // The value is static and carries over from case to case, so the order of the table matters:
    // 2003 leaves 1000, 1001 is taken, 1002, 2004 and 3005 leave it at 1001, and 3001 is taken.
    control::EffectiveID = 1000;
    for (const Case c : {Case{2003, 1000}, Case{1001, 1001}, Case{1002, 1001}, Case{2004, 1001}, Case{3005, 1001},
                         Case{3001, 3001}}) {
        control::setEffectiveID(c.id);
        EXPECT_EQ(control::EffectiveID, c.kept) << c.id;
    }
    EXPECT_EQ(control::TIP_ANI_TBL().size(), 10u);
}

TEST_F(Hud, TheCurrentSkillIsCorrectedWhenRead) {
    struct Case {
        int job;
        int chosen;
        std::vector<int> learned;
        int read;
    };
    // A chosen skill survives only if it is learned. Otherwise jobs 2 and 3 fall back to 2002 and
    // 3002 when those are learned, and to 1000 when not: job 3 with 3005 chosen and nothing
    // learned reads 1000. Job 1 and the unknown job 7 read 1000 as well.
    const Case cases[] = {
        {2, 0, {2002}, 2002}, {2, 0, {}, 1000},    {1, 0, {}, 1000},    {3, 0, {3002}, 3002},
        {3, 3005, {3005}, 3005}, {3, 3005, {}, 1000}, {7, 0, {}, 1000},
    };
    // A reference to the shared collection the screen consults, so it is emptied for each case or
    // the skills of the previous one would still count as learned.
    auto& learnedSkills = *ui::character::characterDialog::m_cMagicArr;
    for (const Case& c : cases) {
        Game::mainPlayer()->m_nJob = c.job;
        learnedSkills.clear();
        for (int id : c.learned) learnedSkills.put(rt::Value(id), rt::Value(true));
        control::setNowSkillID(c.chosen);
        EXPECT_EQ(control::nowSkillID(), c.read) << c.job << " " << c.chosen;
        // Reading has a side effect: it writes the corrected number back. The field is therefore
        // checked after the call above, not before it.
        EXPECT_EQ(control::_nowSkillID, c.read) << "the corrected value is kept";
    }
    Game::mainPlayer()->m_nJob = 7;
    // For an unknown job the default itself is 0, while the corrected reading in the table above
    // still gives 1000.
    EXPECT_EQ(control::defaultSkillID(), 0);
}

TEST_F(Hud, DisposeAndCloseLeaveNothingRunning) {
    auto hud = build();
    const std::weak_ptr<control> old = hud;
    // The statics are set to the opposite of what is expected after Close, so the checks below
    // prove that Close resets them.
    control::bfristQuest = false;
    control::isluaReady = true;
    control::setTarget(std::make_shared<Watched>());
    auto& starling = stage.starling();
    // All the stage timers are joined by hand, so each is certain to be running when Close has to
    // remove it, whether or not construction started it.
    for (const auto& f : hud->stageTimers()) starling.addStageEnterFrameListener(f);
    hud->Close();
    for (const auto& f : hud->stageTimers()) EXPECT_FALSE(starling.hasStageEnterFrameListener(f));
    EXPECT_FALSE(hud->hasEventListener("enterFrame"));
    EXPECT_TRUE(control::bfristQuest);
    EXPECT_FALSE(control::isluaReady);
    EXPECT_FALSE(control::Target());
    EXPECT_FALSE(control::instance());
    hud.reset();
    // A new screen is built on the next call.
    EXPECT_NE(build().get(), nullptr);
}

TEST_F(Hud, TheProbeLightensTheDisplayWhenMoreThanHalfOf301FramesAreSlow) {
    struct Case {
        int slow;
        int sent;
    };
    // Half of 301 is 150.5, so 150 slow frames send nothing and 151 send one message.
    for (const Case c : {Case{150, 0}, Case{151, 1}}) {
        const auto hud = build();
        ui::setting::MsgDef::stUserSettingsEndecoder::boReceived = true;
        int sent = 0;
        // The hook is static but captures the local counter by reference, so it has to be taken
        // off before the counter goes out of scope.
        network::Struct::m_cSendFun = [&](network::Struct& m) {
            // The comparison is worked out first and adds 1 for a message with this command and 0
            // for others.
            sent += m.cmd() == 0x02AA;
            return false;
        };
        hud->testFPs();  // a second start while it runs does nothing
        // The frames are sent directly to the screen with fixed lengths, so the count does not
        // depend on the stage's clock. The slow ones last 0.1 seconds, the others 0.02.
        for (int i = 0; i < 301; ++i)
            hud->dispatchEvent(std::make_shared<starling::events::EnterFrameEvent>(
                starling::events::Event::ENTER_FRAME, i < c.slow ? 0.1 : 0.02));
        EXPECT_EQ(sent, c.sent) << c.slow;
        // After the last frame the probe has put itself back: flag down, index at 0 and listener
        // gone.
        EXPECT_FALSE(hud->istesting);
        EXPECT_EQ(hud->curframeindex, 0);
        EXPECT_FALSE(hud->hasEventListener("enterFrame"));
        network::Struct::m_cSendFun = nullptr;
        hud->Close();
    }
}

TEST_F(Hud, TheProbeCanBeTurnedOff) {
    // The setting has to be in place before the build, because the probe starts during
    // construction.
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"hud": {"frameRateProbe": false}})"));
    EXPECT_FALSE(build()->istesting);
}

}  // namespace
