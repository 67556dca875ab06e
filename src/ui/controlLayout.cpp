// The main screen built from its layout: the required controls, the bindings of its controls,
// the set-up of construction, dispose and Close, and the class's statics.
#include <algorithm>
#include <cmath>

#include "Game.h"
#include "Kelb_Main.h"
#include "component/K3JoyStick.h"
#include "component/K3Tab.h"
#include "component/K3UIManager.h"
#include "component/LabelFit.h"
#include "component/SessionScope.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "ui/character/characterDialog.h"
#include "rt/Error.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/core/Starling.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "ui/control.h"
#include "ui/magiccontainer.h"
#include "rt/TimerQueue.h"
#include "ui/guide/guildManager.h"
#include "ui/lua/LuaScript.h"
#include "ui/BuffListCell.h"
#include "ui/chatsystem/chatControlPanel.h"
#include "starling/utils/K3Filter.h"

namespace ui {

using starling::events::Event;

// Programs without the game's resources (the session probe, the fuzz targets) have no layout:
// there the screen is an empty dialog whose finders answer none. With the layout, every required
// control must be there.
control::control() : SingletonDialog("control", component::K3UIManager::hasLayout("control")) {
    // No treasure-snatch style kept yet.
    DuoBao_info = -1;
}

// ---- required controls ----

const char* control::kindName(Kind k) {
    // The words go into the error text of required. The return after the switch serves a value
    // outside the enumeration.
    switch (k) {
        case Kind::Panel: return "panel";
        case Kind::Button: return "button";
        case Kind::Label: return "label";
        case Kind::Tab: return "tab";
        case Kind::ListBox: return "listbox";
        case Kind::ProgressBar: return "progressbar";
        case Kind::Animation: return "animation";
    }
    return "component";
}

namespace {

// Asks the finder of the wanted kind, so a missing control and one of another kind both answer
// false; required then tells the two apart with getComponent.
bool ofKind(const control& c, int id, control::Kind k) {
    switch (k) {
        case control::Kind::Panel: return c.getPanel(id) != nullptr;
        case control::Kind::Button: return c.getButton(id) != nullptr;
        case control::Kind::Label: return c.getLabel(id) != nullptr;
        case control::Kind::Tab: return c.getTab(id) != nullptr;
        case control::Kind::ListBox: return c.getListBox(id) != nullptr;
        case control::Kind::ProgressBar: return c.getProgressbar(id) != nullptr;
        case control::Kind::Animation: return c.getAnimation(id) != nullptr;
    }
    return false;
}

using K = control::Kind;

// Controls construction sets up beyond the bound ones.
constexpr std::pair<int, K> kSetUp[] = {
    {148, K::Panel},       {74, K::Panel},        {108, K::Panel},       {101, K::Panel},       {351, K::Panel},       {180, K::Panel},
    {170, K::Panel},       {195, K::Panel},       {282, K::Panel},       {77, K::Panel},        {78, K::Panel},
    {360, K::Panel},       {307, K::Panel},       {242, K::Panel},       {382, K::Panel},       {383, K::Panel},
    {87, K::Panel},        {427, K::Panel},       {428, K::Panel},       {429, K::Panel},       {430, K::Panel},
    {367, K::Panel},       {220, K::Panel},       {221, K::Panel},       {420, K::Panel},
    {134, K::Panel},       {243, K::Panel},       {265, K::Panel},       {308, K::Panel},       {309, K::Panel},
    {310, K::Panel},       {311, K::Panel},       {312, K::Panel},       {169, K::Panel},       {21, K::Panel},
    {5, K::Panel},         {273, K::Panel},       {371, K::Panel},       {372, K::Panel},       {373, K::Panel},
    {374, K::Panel},       {375, K::Panel},       {376, K::Panel},       {377, K::Panel},       {378, K::Panel},
    {379, K::Panel},       {387, K::Panel},       {441, K::Panel},       {280, K::Panel},       {281, K::Panel},
    {368, K::Panel},       {155, K::Panel},       {393, K::Panel},       {161, K::Panel},       {413, K::Panel},
    {415, K::Panel},       {274, K::Panel},       {133, K::Panel},       {186, K::Panel},       {190, K::Panel},
    {162, K::Panel},       {391, K::Panel},       {79, K::Panel},        {233, K::Panel},       {341, K::Panel},
    {399, K::Panel},       {438, K::Panel},       {361, K::Panel},
    {370, K::Panel},       {196, K::Panel},       {200, K::Panel},       {202, K::Panel},       {206, K::Panel},
    {201, K::Label},       {203, K::Label},       {207, K::Label},       {301, K::Animation},       {60, K::Label},        {362, K::Label},
    {328, K::Label},       {253, K::Label},       {398, K::Label},       {401, K::Label},       {266, K::Label},
    {179, K::Label},       {272, K::Label},       {174, K::Label},       {276, K::Label},       {153, K::Label},
    {39, K::ProgressBar},  {40, K::ProgressBar},  {86, K::ProgressBar},  {152, K::ProgressBar}, {258, K::Animation},
    {257, K::Animation},   {343, K::Animation},   {392, K::ListBox},     {51, K::Button},       {4, K::Button},
};

// Bound to the same handler as the other target buttons, 181 to 185 and 293, but a layout may
// leave it out.
constexpr int kOptionalButton = 423;
// The buttons of the openings no control of the screen's own design is bound to (the dungeons,
// the castle siege, the offline hang-up): bound when the layout has them, as the sample's top
// icon row does.
constexpr int kOptionalOpenings[] = {control::kDungeonBtn, control::kSiegeBtn, control::kHangUpBtn};

// Answers true for ids that may be absent. LoadokInit skips its check for these, and its binding
// loop passes over those the layout lacks, so a new optional control has to be made known here.
bool optional(int id) {
    return id == kOptionalButton || std::find(std::begin(kOptionalOpenings), std::end(kOptionalOpenings), id) !=
                                        std::end(kOptionalOpenings);
}
// The values for buttons 164 to 168 in that order. The last one is 6 and not 4, so a value cannot
// be worked out from the button's id.
constexpr int kPkModes[] = {0, 1, 2, 3, 6};

}  // namespace

// Throws an rt::Error naming the layout and the id when the control is missing or of another kind.
// LoadokInit calls it for the controls it needs before using them, which is why its later lines
// use the finders' results without testing for null.
std::shared_ptr<component::K3Component> control::required(int id, Kind kind) const {
    if (!ofKind(*this, id, kind))
        throw rt::Error("layout \"" + layoutName() + "\": control " + std::to_string(id) +
                        (getComponent(id) ? " is not a " : " is missing, a ") + kindName(kind) + " is needed");
    return getComponent(id);
}

// ---- bindings ----

const std::vector<control::Binding>& control::bindings() {
    // The table is built once and holds member pointers, not functions bound to an object, so it
    // serves any screen; LoadokInit binds them to itself. A row added here also makes its control
    // required, unless optional() knows the id. One control may have several rows, as 411 has for
    // two events, and one handler may serve several controls, as oninfs does for 197 to 199.
    const std::string_view T = Event::TRIGGERED, H = Event::TOUCH, M = "movecomplete";
    static const std::vector<Binding> table{
        {44, K::Panel, T, &control::onshowbloods, "onshowbloods"},
        {369, K::Panel, T, &control::onMinimap, "onMinimap"},
        {106, K::Button, T, &control::oneqStrongerEq, "oneqStrongerEq"},
        {8, K::Button, H, &control::onBattleTouch, "onBattleTouch"},
        {4, K::Button, T, &control::onBack, "onBack"},
        {14, K::Button, T, &control::onCharacter, "onCharacter"},
        {15, K::Button, T, &control::onStrengthen, "onStrengthen"},
        {188, K::Button, T, &control::onForging, "onForging"},
        {431, K::Button, T, &control::onXilian, "onXilian"},
        {435, K::Button, T, &control::onLianti, "onLianti"},
        {437, K::Button, T, &control::onAlliance, "onAlliance"},
        {439, K::Button, T, &control::onMoshi, "onMoshi"},
        {113, K::Button, T, &control::onRankshow, "onRankshow"},
        {119, K::Button, T, &control::onAchievement, "onAchievement"},
        {16, K::Button, T, &control::onSocial, "onSocial"},
        {192, K::Button, T, &control::onRelation, "onRelation"},
        {120, K::Button, T, &control::onGuild, "onGuild"},
        {131, K::Button, T, &control::onTeam, "onTeam"},
        {28, K::Button, T, &control::onGodWing, "onGodWing"},
        {26, K::Button, T, &control::onGodShield, "onGodShield"},
        {223, K::Button, T, &control::onGongxun, "onGongxun"},
        {33, K::Button, T, &control::onAutoMonster, "onAutoMonster"},
        {129, K::Button, T, &control::onSetting, "onSetting"},
        {159, K::Button, T, &control::onVip, "onVip"},
        {299, K::Button, T, &control::onequipsyn, "onequipsyn"},
        {350, K::Button, T, &control::onExchange, "onExchange"},
        {236, K::Button, T, &control::cancelyzbq, "cancelyzbq"},
        {245, K::Button, T, &control::onSystemmail, "onSystemmail"},
        {304, K::Button, T, &control::onSystemmail, "onSystemmail"},
        {390, K::Button, T, &control::onBuffList, "onBuffList"},
        {434, K::Button, T, &control::onConsign, "onConsign"},
        {171, K::Panel, T, &control::onHideaddskillPanel, "onHideaddskillPanel"},
        {290, K::Panel, T, &control::onOpenComingsoon, "onOpenComingsoon"},
        {17, K::Button, T, &control::onBag, "onBag"},
        {71, K::Tab, Event::TABSELECTED, &control::onTabSelect, "onTabSelect"},
        {132, K::Button, T, &control::onXFXClent, "onXFXClent"},
        {51, K::Button, T, &control::onCseMsg, "onCseMsg"},
        {422, K::Button, T, &control::onHeroSummon, "onHeroSummon"},
        {149, K::Panel, T, &control::onClickIcon, "onClickIcon"},
        {88, K::Panel, H, &control::__onbarChange, "__onbarChange"},
        {156, K::Button, T, &control::__onActivityMove, "__onActivityMove"},
        {157, K::Button, T, &control::__onQuestMove, "__onQuestMove"},
        {70, K::Panel, M, &control::onQuestMoveComplete, "onQuestMoveComplete"},
        {163, K::Button, T, &control::__onPkModeClick, "__onPkModeClick"},
        {164, K::Button, T, &control::__onSelectPKmode, "__onSelectPKmode"},
        {288, K::Button, T, &control::onCloseComingsoon, "onCloseComingsoon"},
        {165, K::Button, T, &control::__onSelectPKmode, "__onSelectPKmode"},
        {166, K::Button, T, &control::__onSelectPKmode, "__onSelectPKmode"},
        {167, K::Button, T, &control::__onSelectPKmode, "__onSelectPKmode"},
        {168, K::Button, T, &control::__onSelectPKmode, "__onSelectPKmode"},
        {181, K::Button, T, &control::_ontargetOperation, "_ontargetOperation"},
        {182, K::Button, T, &control::_ontargetOperation, "_ontargetOperation"},
        {183, K::Button, T, &control::_ontargetOperation, "_ontargetOperation"},
        {184, K::Button, T, &control::_ontargetOperation, "_ontargetOperation"},
        {185, K::Button, T, &control::_ontargetOperation, "_ontargetOperation"},
        {293, K::Button, T, &control::_ontargetOperation, "_ontargetOperation"},
        {kOptionalButton, K::Button, T, &control::_ontargetOperation, "_ontargetOperation"},
        {294, K::Button, T, &control::__bossmoveXfxmove, "__bossmoveXfxmove"},
        {199, K::Button, T, &control::oninfs, "oninfs"},
        {198, K::Button, T, &control::oninfs, "oninfs"},
        {197, K::Button, T, &control::oninfs, "oninfs"},
        {264, K::Label, H, &control::__labeltouch, "__labeltouch"},
        {275, K::Panel, H, &control::__showjoystick, "__showjoystick"},
        {145, K::Panel, M, &control::onMoveEnd, "onMoveEnd"},
        {146, K::Panel, M, &control::onMoveEnd, "onMoveEnd"},
        {158, K::Button, T, &control::onCharge, "onCharge"},
        {337, K::Button, T, &control::onBag, "onBag"},
        {354, K::Button, T, &control::onBossTreasure, "onBossTreasure"},
        {358, K::Button, T, &control::onActiveTip, "onActiveTip"},
        {364, K::Button, T, &control::onGuildFire, "onGuildFire"},
        {389, K::Button, T, &control::onDeal, "onDeal"},
        {443, K::Button, T, &control::onBattleTeam, "onBattleTeam"},
        {411, K::ListBox, Event::LISTBOX_CONTEXT_SIZE, &control::onListContextSize, "onListContextSize"},
        {411, K::ListBox, H, &control::__listboxonTouch1, "__listboxonTouch1"},
        {407, K::Button, T, &control::ondeformation, "ondeformation"},
        {408, K::Button, H, &control::onRecord, "onRecord"},
        {409, K::Button, H, &control::onRecord, "onRecord"},
        {410, K::Button, H, &control::onRecord, "onRecord"},
        {kDungeonBtn, K::Button, T, &control::onCopy, "onCopy"},
        {kSiegeBtn, K::Button, T, &control::onSBKdialog, "onSBKdialog"},
        {kHangUpBtn, K::Button, T, &control::onlxgjbtn, "onlxgjbtn"},
    };
    return table;
}

// The tracker's tab notes its call on the heard trail.
void control::onTabSelect(rt::Event&) {
    heard("onTabSelect");
    const auto tab = getTab(71);
    if (!tab) return;
    // Before there is a player the level counts as 0.
    const int level = Game::_mainPlayer() ? Game::_mainPlayer()->m_nLevel() : 0;
    if (tab->getTabIndex() == 1) {
        if (m_cStrongPanel) m_cStrongPanel->lvlChange(level);
    } else if (tab->getTabIndex() == 0) {
        if (m_cQuestPanel) m_cQuestPanel->setVisible(true);
    }
}

// The guide's panel takes the tracker's place and is told the player's level, as it is when tab
// page 1 is selected.
void control::onshowStrong(rt::Event&) {
    if (m_cQuestPanel) m_cQuestPanel->setVisible(false);
    if (!m_cStrongPanel) return;
    m_cStrongPanel->setVisible(true);
    m_cStrongPanel->lvlChange(Game::_mainPlayer() ? Game::_mainPlayer()->m_nLevel() : 0);
}

void control::onshowbloods(rt::Event&) { changebarpanel(false, true, false); }

// Panel 70 stopping at x -226 (slid out of view) hides the tracker's tab.
void control::onQuestMoveComplete(rt::Event&) {
    const auto panel = getPanel(70);
    if (panel && panel->x() == -226)
        if (auto tab = getTab(71)) tab->setVisible(false);
}

// ---- construction ----

void control::LoadokInit() {
    K3Dialog::LoadokInit();
    // Both checks run before the first change to a control, so a layout that lacks one fails here
    // with its id and not halfway through the set-up with a null pointer.
    for (const auto& [id, kind] : kSetUp) required(id, kind);
    for (const Binding& b : bindings())
        if (!optional(b.id)) required(b.id, b.kind);

    creataddtexture();
    setTipAniIndex();
    m_cTargetPanel = getPanel(148);
    // A child of the target panel, so it disappears with that panel, whatever its own visible flag
    // says.
    bossicons = std::make_shared<component::K3Panel>();
    bossicons->setVisible(false);
    bossicons->setPosition(129, 58);
    m_cTargetPanel->addChild(bossicons);
    for (int id : {258, 257}) getAnimation(id)->stop();
    for (int id : {74, 108}) getPanel(id)->setVisible(false);
    getButton(4)->setVisible(false);
    StrongerEqUI = getPanel(101);
    StrongerEqUI->setVisible(false);
    // Starts without a picture. The screen keeps hold of it, and dispose releases it.
    winebuff_icon = std::make_shared<starling::display::Image>();
    getPanel(351)->addChild(winebuff_icon);
    for (int id : {180, 170, 195, 282}) getPanel(id)->setVisible(false);
    initMagicContainer(4);
    // Asked fully opaque and more: the display clamps to 1.
    getPanel(77)->setAlpha(1.5);
    const auto label362 = getLabel(362);
    label362->setHVAlign("left");
    label362->setAutoSize("horizontal");
    getLabel(328)->setTouchable(false);
    getPanel(360)->setVisible(true);
    pingCount(0);
    getPanel(307)->setVisible(false);
    getPanel(133)->setVisible(false);
    const auto p242 = getPanel(242);
    component::centreIn(*p242, Kelb_Main::StageWidth);
    m_cmapLabel = getLabel(60);
    m_cmapLabel->setText("");
    getButton(51)->setVisible(false);
    const auto p382 = getPanel(382), p383 = getPanel(383);
    // The feet of the two panels as the layout places them: a panel at y 500 that is 120 high
    // gives 620.
    m_bloodEndY = p382->y() + p382->height();
    m_magicEndY = p383->y() + p383->height();
    m_cHpbar = getProgressbar(39);
    m_cMpbar = getProgressbar(40);
    // The own life and mana: bars that fill from the left over their strips, with "now/max" on
    // them, so that the two are told apart and read without a tap.
    for (const auto& bar : {m_cHpbar, m_cMpbar}) {
        bar->setStyle(component::K3ProgressBar::K3PROGRESSBAR_HORIZONTAL);
        // Life and mana start full at 100 of 100 until real numbers come, while the experience bar
        // below starts at 0.
        bar->setMaxValue(100);
        bar->setValue(100);
        bar->setFontsize(bar == m_cHpbar ? 13 : 11);
        bar->setTextColor(0xFFFFFF);
        bar->setTouchable(false);
        bar->setVisible(true);
    }
    for (int id : {382, 383, 87}) getPanel(id)->setTouchable(false);
    m_cExpbar = getProgressbar(86);
    m_cExpbar->setMaxValue(100);
    m_cExpbar->setValue(0);
    m_cExpbar->setFontsize(18);
    // Names drawn over the world carry the outline filter.
    const component::K3Label::FilterList filters{starling::utils::K3Filter::nameNativeFilter()};
    const auto label253 = getLabel(253);
    label253->setNativeFilter(filters);
    label253->setFontName("msyh");
    label253->setText("");
    for (int id : {398, 401}) getLabel(id)->setNativeFilter(filters);
    for (int id : {427, 428, 429, 430}) getPanel(id)->setTouchable(false);
    for (int id : {429, 430}) getPanel(id)->setVisible(false);
    m_cBarCenterPanel = getPanel(88);
    getProgressbar(152)->setStyle(0);
    testFPs();
    changebarpanel(false, true, true);
    // The new-player guide hears every dialog shown and closed (once, however often the screen
    // is rebuilt).
    const auto& guide = guildManager::Instance();
    // The two lists belong to the class and not to this screen, so an entry from an earlier screen
    // is still in them. The search works because functions made anew from the same object and
    // method compare equal.
    auto join = [](std::vector<rt::Function>& list, const rt::Function& f) {
        if (std::find(list.begin(), list.end(), f) == list.end()) list.push_back(f);
    };
    join(component::K3UIManager::handleLst(), rt::fn(guide, &guildManager::openDialog));
    join(component::K3UIManager::closehandleLst(), rt::fn(guide, &guildManager::closeDialog));
    getPanel(367)->addChild(m_cFightNumber);
    m_cPkModeBtn = getButton(163);
    for (int id : {220, 221, 420}) getPanel(id)->setVisible(false);
    for (size_t i = 0; i < std::size(kPkModes); ++i) {
        auto btn = getButton(164 + static_cast<int>(i));
        // The mode travels on the button itself: 164 carries 0, and 168, with i = 4, carries 6.
        // The group keeps the buttons in the same order.
        btn->setExtendData(rt::Value(kPkModes[i]));
        m_cPKbtnGrop.push_back(btn);
    }
    getPanel(134)->setTouchable(false);
    // Only a window 620 wide and 44 high from the panel's origin is drawn; content reaching beyond
    // it is cut off.
    getPanel(243)->setClipRect(starling::geom::Rectangle(0, 0, 620, 44));
    const auto label264 = getLabel(264);
    label264->setHVAlign("left");
    label264->setAutoSize("horizontal");
    const auto p265 = getPanel(265);
    const auto label266 = getLabel(266);
    label266->setNativeFilter(filters);
    label266->setHVAlign("topleft");
    label266->setPosition(0, 0);
    // The label takes the panel's full size, so its text has the same room as the panel itself.
    label266->setSize(p265->width(), p265->height());
    p265->setY(p265->y() - 50);
    p265->setTouchable(false);
    label266->setTouchable(false);
    getLabel(179)->setHVAlign("topleft");
    const auto label272 = getLabel(272);
    label272->setHVAlign("top");
    label272->setNativeFilter(filters);
    label272->setWordWrap(true);
    getLabel(174)->setHVAlign("left");
    const auto label276 = getLabel(276);
    label276->setHVAlign("left");
    label276->setAutoSize("horizontal");
    label276->setNativeFilter(filters);
    getLabel(328)->setNativeFilter(filters);

    for (const Binding& b : bindings()) {
        const auto c = getComponent(b.id);
        if (!c) continue;  // only an optional button
        // A button's TRIGGERED event goes through its action listener; everything else is heard as
        // a plain event. Button 8, for one, is bound to TOUCH and so takes the second way, as do
        // panels, labels, the tab and the list box.
        if (auto btn = std::dynamic_pointer_cast<component::K3Button>(c); btn && b.event == Event::TRIGGERED) {
            btn->addActionListener(rt::fn(this, b.handler), 0);
        } else {
            c->addEventListener(b.event, rt::fn(this, b.handler));
        }
    }
    // A layout with no joystick, or with another kind of control under that id, simply skips this.
    if (auto stick = std::dynamic_pointer_cast<component::K3JoyStick>(getComponent(kJoyStick))) {
        stick->setAlpha(0.25);
        // The touch area is even from side to side, from -157 to 157, but reaches less far down
        // than up: it ends at -157 + 280 = 123.
        stick->setHitRect(starling::geom::Rectangle(-157, -157, 314, 280));
    }

    // Kept in order of id, so index 0 is panel 308 and index 4 is panel 312.
    for (int id = 308; id <= 312; ++id) m_cPowerArr.push_back(getPanel(id));
    getPanel(169)->setVisible(false);
    const auto p5 = getPanel(5), p21 = getPanel(21);
    p21->setX(0);
    p21->setY(std::trunc(p5->x() + p5->height() + 30));
    // Panel 273 sits 6 pixels below the tracker's panel 70.
    const auto p70 = getPanel(70), p273 = getPanel(273);
    if (auto* holder = p273->parent()) {
        // The two panels need not share a parent, so the foot of panel 70 is turned into stage
        // coordinates and then into those of the parent of 273: a foot at 300 there gives 306. It
        // has to follow the placing of panel 21, through which the stage position is worked out.
        const auto onStage = p21->localToGlobal({p70->x(), p70->y() + p70->height()});
        p273->setY(holder->globalToLocal(onStage).y + 6);
    }
    // This order is the order of the icons in the tip row, as rushButton walks the group from
    // front to back.
    for (int id : {371, 372, 373, 374, 375, 376, 377, 378, 379, 387, 441}) m_cTIPGroug.push_back(getPanel(id));
    // Hidden before the refresh, so that RefIconNums shows only tips with something pending and
    // packs the row from that state.
    hideTipIcons();
    RefIconNums();
    const auto p155 = getPanel(155);
    // The holders of the icons, their animations and their red dots lie exactly over one another.
    // The positioning of dots and animations depends on it: it uses a button's coordinates in
    // another holder without converting them. Moving or scaling one holder means doing the same to
    // the other two.
    for (int id : {280, 281, 368}) {
        const auto p = getPanel(id);
        p->setPosition(0, 0);
        p->setSize(std::trunc(p155->width()), std::trunc(p155->height()));
    }
    getPanel(134)->needSetSuperAltes = false;
    const auto ani = getAnimation(kAutoHuntAni);
    ani->needSetSuperAltes = false;
    ani->setVisible(false);
    ani->setTouchable(false);
    // The string finder may answer null; empty text then stands in, both for the list of dialogs
    // parted by "+" and for the format read after it.
    const auto names = starling::utils::BdfManager::getGlobalString("nonBgPanel", 0);
    m_nonBgPanelDialogs = rt::split(names ? *names : std::string(), "+");
    const auto zs = starling::utils::BdfManager::getGlobalString("system", 225);
    m_zsFormat = zs ? *zs : std::string();
    const auto buffs = getListBox(392);
    buffs->setTemplateClass<BuffListCell>(getPanel(393));
    buffs->setRowHeight(73);
    // Panel 161 to the top of its parent, then of the screen.
    const auto p161 = getPanel(161);
    if (auto* holder = p161->parent()) holder->addChild(p161);
    addChildAt(p161, numChildren() - 1);
    m_cChatListbox = getListBox(411);
    m_cChatListbox->setTemplateClass<chatsystem::chatControlPanel>(getPanel(413));
    getPanel(415)->setVisible(false);
    const auto chat = getPanel(274);
    // The strip stands at the foot of the stage with its last 3 pixels beyond it: on a stage 640
    // high, a strip 200 high goes to y 443 and ends at 643.
    chat->setY(Kelb_Main::StageHeight - chat->height() + 3);
    // The experience bar runs along the screen's foot under the chat strip's last line: the
    // strip's shade and its text lie over it.
    if (auto* holder = chat->parent(); holder && m_cExpbar && m_cExpbar->parent() == holder &&
                                       holder->getChildIndex(m_cExpbar.get()) > holder->getChildIndex(chat.get()))
        holder->setChildIndex(m_cExpbar, holder->getChildIndex(chat.get()));
    changeChatsize(false);
    const auto p133 = getPanel(133);
    // In the middle of the stage and then 32 further down: a panel 200 high on a stage 640 high
    // stands at 220 + 32 = 252.
    p133->setPosition((Kelb_Main::StageWidth - p133->width()) * 0.5, (Kelb_Main::StageHeight - p133->height()) * 0.5 + 32);
    const auto label153 = getLabel(153);
    label153->setHVAlign("left");
    label153->setAutoSize("horizontal");
    label153->setNativeFilter(filters);
    // The quest tracker is a copy of panel 77, which leaves the display; the tracker's tab shows
    // the tracker and the guide's panel (78).
    const auto trackerTemplate = getPanel(77);
    // The tracker is an object of its own and not a control of the layout, so one made earlier is
    // disposed before its pointer is replaced.
    if (m_cQuestPanel) m_cQuestPanel->dispose();
    m_cQuestPanel = std::make_shared<questMsg::questpanel>(trackerTemplate);
    trackerTemplate->removeFromParent(false);
    const auto tab = getTab(71);
    // The page numbers are the ones onTabSelect tests: 0 for the quest tracker, 1 for the guide.
    tab->addTabPanel(0, m_cQuestPanel);
    const auto guidePanel = getPanel(78);
    guidePanel->removeFromParent(false);
    m_cStrongPanel = std::make_shared<questMsg::StrongerGuidePanel>(guidePanel, getPanel(108));
    tab->addTabPanel(1, m_cStrongPanel);
    // Selected only after both pages are in. The tab's listener is bound by now too, so a
    // selection heard by onTabSelect finds both panels made.
    tab->setSelectIndex(0, true);
    setSize(Kelb_Main::StageWidth, Kelb_Main::StageHeight);
}

// ---- the extra texture package ----

void control::applyAddTexture(const std::shared_ptr<starling::textures::TextureAtlas>& atlas) {
    // With no atlas the controls keep the pictures they have from the layout. The atlas is only
    // tested here and then set by name.
    if (!atlas) return;
    const auto panel = getPanel(134);
    const auto ani = getAnimation(kAutoHuntAni);
    if (panel) panel->setAtlas("ui_control_addtex");
    if (ani) {
        ani->setAtlas("ui_control_addtex");
        ani->setBgImage("main_autoattack_mc1", "10", false);
    }
}

// Takes one of three ways. An atlas already loaded, as when the screen is rebuilt, is applied at
// once; without a display nothing is loaded; otherwise the package is queued and applied on
// completion. In the last case the set-up goes on meanwhile, so nothing in LoadokInit may count on
// the extra pictures being there.
void control::creataddtexture() {
    const auto assets = starling::utils::AssetManager::getme();
    addtexalter = assets->getTextureAtlas("ui_control_addtex");
    if (addtexalter) {
        applyAddTexture(addtexalter);
        return;
    }
    if (!starling::core::Starling::current()) return;  // no display to load it on
    assets->enqueue(std::string("assets/") + starling::utils::SystemUtil::platDir() + "/textures/ui_control_addtex.vmpk");
    // The load applies to this screen only; once it is gone the completion does nothing.
    assets->loadQueue(rt::fn(this, [this](double progress) {
        // The function also hears of progress on the way; below 1 there is nothing to apply yet.
        if (progress < 1 || isDisposed()) return;
        const auto loaded = starling::utils::AssetManager::getme()->getTextureAtlas("ui_control_addtex");
        applyAddTexture(loaded);
        // The guide button belongs to the game and not to this screen, so applyAddTexture does not
        // reach it. It gets its picture here if the game, the button and the texture all exist.
        const auto game = Game::getme();
        if (loaded && game && game->GuideBtn)
            if (auto tx = loaded->getTexture("main_guide_pass_1")) game->GuideBtn->setTexture(tx);
    }));
}

// ---- ending ----

std::vector<rt::Function> control::stageTimers() {
    // The frame handlers that Close takes off the stage. A handler newly put on the stage belongs
    // in this list, or it keeps running after the screen is closed. The functions are made afresh
    // on each call and match the registered ones by object and method. __onClosepanel is not among
    // them; dispose removes that one itself.
    return {rt::fn(this, &control::__onCflyTime),   rt::fn(this, &control::__onanimationTime),
            rt::fn(this, &control::__marqueeFrame), rt::fn(this, &control::__onGoldExpTime),
            rt::fn(this, &control::__MedianFrame),  rt::fn(this, &control::__BossFrame),
            rt::fn(this, &control::__onMoveskill),  rt::fn(this, &control::onTipAniEnterFrame),
            rt::fn(this, &control::onactivesetp),  rt::fn(this, &control::onCuntDownFrame),
            rt::fn(this, &control::onZSEnterFrame), rt::fn(this, &control::onEnter_test),
            rt::fn(this, &control::onRecordTimer)};
}

void control::Close() {
    // They are taken off without asking which of them are running, and before the base closes the
    // dialog. Without a display there is no stage to take them from.
    if (auto* s = starling::core::Starling::current())
        for (const auto& f : stageTimers()) s->removeStageEnterFrameListener(f);
    SingletonDialog::Close();
}

void control::dispose() {
    // A second call ends here, so what follows runs once per screen.
    if (isDisposed()) return;
    // A timeout left pending would call into a screen that is already gone.
    for (uint32_t t : m_addSkillTimeouts) rt::clearTimeout(t);
    m_addSkillTimeouts.clear();
    // A slot may be empty. Those in use have their cooling stopped so that it does not run on
    // after the screen.
    for (const auto& slot : magicContainer)
        if (slot) slot->stopcolding();
    if (EQmagicContainer) EQmagicContainer->stopcolding();
    bfristQuest = true;
    isluaReady = false;
    // The target belongs to the class and would outlive this screen. It is cleared directly and
    // not through setTarget, so neither the creature nor the panels are redrawn on the way out.
    m_pTarget.reset();
    if (winebuff_icon) {
        winebuff_icon->dispose();
        winebuff_icon = nullptr;
    }
    if (_MoveImage) {
        _MoveImage->dispose();
        _MoveImage = nullptr;
    }
    if (istesting) {
        removeEventListener(Event::ENTER_FRAME, rt::fn(this, &control::ontestfps));
        istesting = false;
    }
    // Removed separately, because stageTimers does not list this handler.
    if (auto* s = starling::core::Starling::current()) s->removeStageEnterFrameListener(rt::fn(this, &control::__onClosepanel));
    clearTipAni();
    activesetptimerstop();
    removeCountDown();
    removeZSEnterFrame();
    // The exchange sets the stored id to 0 as it hands the old one over, so the member does not
    // keep the id of a cancelled timeout.
    if (m_alertHideTimer) rt::clearTimeout(std::exchange(m_alertHideTimer, 0u));
    for (const uint32_t id : m_startBannerTimeouts) rt::clearTimeout(id);
    m_startBannerTimeouts.clear();
    // The base goes last: the steps above still work with the listeners, timers and children of a
    // screen that is whole.
    SingletonDialog::dispose();
}

// ---- statics ----

void control::setTarget(const std::shared_ptr<creatures::BaseCreature>& c) {
    // The target is held weakly, so a creature destroyed in the meantime reads as null here and
    // none of its methods are called.
    const auto old = m_pTarget.lock();
    const auto hud = instance();
    // Choosing the same creature again only refreshes its numbers; its ring and the target's menu
    // are left as they are.
    if (old == c) {
        if (hud && c) hud->setHPNumber(c->m_nHp(), c->m_nMaxHp());
        return;
    }
    if (old) {
        // Cleared before the two calls, so that if they look up the current target they no longer
        // find the old creature.
        m_pTarget.reset();
        // The old target's ring goes now: a creature out of the drawing lists would keep it.
        if (!old->isDisposed()) {
            old->setHpMpImage();
            old->setSelctImg();
        }
    }
    // Set before the new creature redraws itself, for the same reason the other way round: it
    // should already find itself as the target.
    m_pTarget = c;
    if (c && !c->isDisposed()) c->setHpMpImage();
    // Without a screen the target is still changed; only the display is left out.
    if (!hud) return;
    // A menu left open would still stand for the former target.
    if (auto menu = hud->getPanel(180)) menu->setVisible(false);
    if (c) {
        hud->setUserName(c->m_szName());
        hud->setHPNumber(c->m_nHp(), c->m_nMaxHp());
    } else {
        hud->m_cTargetPanel->setVisible(false);
    }
}

const std::vector<std::pair<std::string, int>>& control::TIP_ANI_TBL() {
    // Pairs the id of a tip panel with the id of the glow inside it. Panel 376 is in the tip group
    // but not in this table, so it takes its place in the row without a glow.
    static const std::vector<std::pair<std::string, int>> table{
        {"371", 333}, {"372", 334}, {"373", 335}, {"374", 336}, {"375", 342},
        {"377", 353}, {"378", 357}, {"379", 363}, {"387", 388}, {"441", 442}};
    return table;
}

int control::defaultSkillID() {
    const auto& mp = Game::mainPlayer();
    // No player counts as job 0 and gives 0, which nowSkillID takes as no skill chosen yet.
    switch (mp ? mp->m_nJob : 0) {
        case 1: return 1000;
        case 2: return 2002;
        case 3: return 3002;
        default: return 0;
    }
}

int control::nowSkillID() {
    // The choice is made in two steps and kept for the next call. For job 2 it begins with 2002;
    // if the role's skill array does not hold that, 1000 is stored and returned, and later calls
    // start from 1000. The same fallback catches a chosen skill that is no longer in the array.
    if (_nowSkillID == 0) _nowSkillID = defaultSkillID();
    if (character::characterDialog::m_cMagicArr->get(rt::Value(_nowSkillID)).isNullish()) _nowSkillID = 1000;
    return _nowSkillID;
}

// For these four ids the last other skill stays in effect: after 2002, a call with 2003 leaves
// 2002 in place.
void control::setEffectiveID(int id) {
    if (id == 1002 || id == 2003 || id == 2004 || id == 3005) return;
    EffectiveID = id;
}

namespace {

// The main screen's statics outlive a rebuilt screen, not the role: its skill choice, the last
// skills set off, the daily dungeon and the experience ball's pause. Nor do the requests other
// players sent the role (friend requests, guild and team invitations, team applications): the
// screen, which another role chosen keeps, forgets them and hides their alert icons.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::control role", [] {
        // With 0 here, nowSkillID picks the default again by the new role's job instead of
        // carrying on with the old role's skill. EffectiveID goes back to 1000 and not to 0.
        control::_nowSkillID = 0;
        control::oldskillid = 0;
        control::EffectiveID = 1000;
        control::DailyCopyID = 0;
        control::DailyCopyType = 0;
        control::m_boExpbloodpause = false;
        control::showBGPanel = false;
        // The screen may not exist when a session ends; the class-wide values above are reset all
        // the same.
        if (const auto screen = control::instance()) {
            // Noted before the lists are cleared, since afterwards it would always be false. The
            // alert icons are refreshed only if a request was really dropped.
            const bool pending = !screen->friendsinfos.empty() || !screen->guildinfos.empty() ||
                                 !screen->teaminviteinfos.empty() || !screen->teamapplyinfos.empty();
            screen->friendsinfos.clear();
            screen->guildinfos.clear();
            screen->teaminviteinfos.clear();
            screen->teamapplyinfos.clear();
            if (pending) screen->RefIconNums();
        }
    });

}  // namespace

}  // namespace ui
