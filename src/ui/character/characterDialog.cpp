/*
 * Runs the character window: the figure with its worn items, the attribute list and the tab pages.
 * LoadokInit builds the fixed parts; redraw calls made before it only leave a record and return at
 * laidOut_. The tab pages are made when the tab strip reports them created. Choosing a tab asks
 * the server through askServer, and replies enter at OnScriptMsg, where the leading number picks
 * what to fill. The abilities, the values last shown and the strengthening are static state, which
 * is filled without an open window and reset through SessionScope.
 */
#include "ui/character/characterDialog.h"

#include <algorithm>
#include <set>

#include "Game.h"
#include "component/SessionScope.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "ui/StrongEqManager.h"
#include "ui/character/AbilityStruct.h"
#include "ui/character/pagePath.h"
#include "ui/control.h"
#include "ui/skill/MsgDef/AvatarSetSkillShortCutsEnDeCoder.h"
#include "ui/skill/StructDef/stSkillLvl.h"
#include "ui/strengthensystem/strengthstruct.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "component/K3UIManager.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "starling/text/TextField.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/getNumberTextures.h"
#include "ui/InsightFigure.h"
#include "ui/active/activeDialog.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/strengthensystem/strengthenproperty.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::character {

using component::K3Label;
using skill::StructDef::stSkillLvl;
using starling::events::Event;
using starling::utils::BdfManager;
using StructDefines::stItem;

namespace {

// The attribute lines have the indexes 0 to 18, and initProterties and RefAbilityMsg pick lines by
// these positions.
constexpr int kAttributeLines = 19;
constexpr int kStrengthParts = 10;
// Short-cut rows run from 0 to 7; alterMagic uses the value 8 itself to mean that no row is free.
constexpr int kBarRows = 8;

// Skills the model never stores.
bool neverStored(int skillid) { return skillid == 2006; }
// Skills a single learned-skill message leaves alone.
bool notAltered(int skillid) { return skillid == 2006 || skillid == 1020 || skillid == 2020 || skillid == 3020; }

constexpr int kTabStrip = 1;
constexpr int kFightHolder = 13;
constexpr int kHpBar = 17, kMpBar = 18, kNgBar = 19;
constexpr int kFigureHolder = 194;
constexpr int kFigurePage = 195, kOrnamentPage = 366, kPageButton = 365;
constexpr int kGodHolder = 278, kGodCount = 279;
constexpr int kNameLabel = 173, kLevelLabel = 176;
constexpr int kList = 47;
// These three ids are looked up both as buttons, to hide them and to listen for taps, and as tab
// buttons, to clear their selection.
constexpr int kRebirthCover = 276, kLunhuiCover = 338, kWuhunCover = 424;
constexpr int kSkillTemplate = 10;
constexpr int kFightX = 186, kFightY = 22;
constexpr int kCellWidth = 384, kCellHeight = 27, kCellStep = 33;

// The 25 equipment boxes: body part, holder panel and whether the box carries the body-training
// mark, in creation order.
struct Box {
    // The part number is kept as the box's extend data, and getPartitembox and RefEquip find the
    // box by it.
    int part;
    int holder;
    bool lianti;
};
constexpr Box kBoxes[] = {
    {0, 29, true},   {1, 30, true},   {4, 25, true},   {6, 27, true},   {9, 34, true},
    {3, 22, true},   {2, 23, true},   {5, 26, true},   {7, 28, true},   {8, 35, true},
    {10, 33, false}, {12, 36, false}, {14, 31, false}, {13, 32, false}, {11, 24, false},
    {16, 37, true},  {17, 38, true},  {18, 40, true},  {19, 39, true},  {20, 367, true},
    {21, 368, true}, {22, 369, true}, {23, 370, true}, {24, 371, true}, {25, 372, true},
};

// The placeholder of a part: the right bracelet and ring take the left ones' pictures.
std::string placeholderOf(int part) {
    if (part == 5) part = 4;
    if (part == 7) part = 6;
    return "hero_item" + std::to_string(part);
}

// Without a control instance nothing counts as opened, so the covers over the closed tabs stay
// visible.
bool openedFunction(const std::string& n) {
    const auto c = control::instance();
    if (!c) return false;
    return std::find(c->openBtnindexLst.begin(), c->openBtnindexLst.end(), n) != c->openBtnindexLst.end();
}

std::string text(std::string_view section, int id) { return BdfManager::globalText(section, id); }

// The integer the first characters of the text spell (0 when none).
int leadingInt(const std::string& t) { return rt::toInt32(rt::parseInt(t)); }
int intOf(const std::string& t) { return starling::utils::ReplyFields::read32(t); }

// Until the user settings have arrived, effects stay silent.
bool soundOn() {
    const auto& s = setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    return s && s->boEfMusic();
}

void playEffect(const char* name) {
    if (soundOn()) starling::utils::AssetManager::getme()->PlayEffectSound(name);
}

// Asks for the red-dot markers. Sent with the route and "99", it belongs to case 99 of
// OnScriptMsg, which shows or hides the markers; it is repeated after replies that may have
// changed them.
constexpr const char* kRedDots = "shuxingxitong_huoqukeshengji";
// The number put after this prefix in a request is the case of OnScriptMsg that handles the
// matching reply. Where a second number follows, as in "3,5" or "8,11", it is one of the marker
// codes tested on reply 99.
const std::string kRoute = "characterDialog`";

}  // namespace

// The figure, the number sprite and the two icons exist from here on, so other methods use them
// without a null check; LoadokInit only hangs them into their panels.
characterDialog::characterDialog()
    : SingletonDialog("hero", component::K3UIManager::hasLayout("hero")),
      m_figure(std::make_shared<InsightFigure>()),
      m_cFightNumber(std::make_shared<starling::display::Sprite>()),
      shenIcon1(std::make_shared<component::K3Panel>()),
      shenIcon2(std::make_shared<component::K3Panel>()) {}

// ---- building ----

void characterDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    // Has to be set before the drawing calls further down: RefInsightImage, setLevel,
    // setNeigongBar and showshenicon return at once while it is false, and the window would open
    // without their content.
    laidOut_ = true;
    needSpaceClose = true;
    setTitleNameImage("hero_tabtitle1_1", 3);
    // The figure's pictures take no touches, so that a tap on them reaches what lies beneath.
    for (const auto& img : {m_figure->m_dressImg, m_figure->m_weaponImg, m_figure->m_wingImg}) img->setTouchable(false);
    if (auto p = getPanel(kFightHolder)) p->addChild(m_cFightNumber);
    for (const Box& b : kBoxes) {
        auto box = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_EQUIP);
        box->setExtendData(b.part);
        if (b.lianti) box->LianTiBool = b.part;
        if (auto holder = getPanel(b.holder)) holder->addChild(box);
        itemboxArr.push_back(box);
    }
    if (auto tab = getTab(kTabStrip)) {
        tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &characterDialog::onTabComponentCreated));
        tab->addEventListener(Event::TABSELECTED, rt::fn(this, &characterDialog::__onselect));
    }
    if (auto b = getButton(kRebirthCover)) b->addActionListener(rt::fn(this, &characterDialog::onZSInvalid));
    if (auto b = getButton(kLunhuiCover)) b->addActionListener(rt::fn(this, &characterDialog::onLHInvalid));
    if (auto b = getButton(kWuhunCover)) b->addActionListener(rt::fn(this, &characterDialog::onWHInvalid));
    struct Bar {
        int id;
        double value, max;
        uint32_t colour;
    };
    // Start values only. setNeigongBar replaces those of the third bar further down, and
    // changehpmp those of the first two when the window is shown.
    for (const Bar& b : {Bar{kHpBar, 100, 100, 0x00FF00}, Bar{kMpBar, 100, 100, 0xFF9900}, Bar{kNgBar, 0, 0, 0xFFFFFF}}) {
        if (auto bar = getProgressbar(b.id)) {
            bar->setMaxValue(b.max);
            bar->setValue(b.value);
            bar->setTextColor(b.colour);
        }
    }
    initNativeLabels({167, 168, 169});
    RefInsightImage();
    // One request for each strengthening part from 0 to 9, for example "3,characterDialog`2" for
    // part 3. The replies belong to case 2, which stores a level and a property text by part.
    for (int i = 0; i < 10; ++i) askServer("buweiqianghua_dangqianshuxing", std::to_string(i) + "," + kRoute + "2");
    askServer(kRedDots, kRoute + "99");
    initNativeLabels({48, 49, 50, 51, 52, 53, 54, 55, 210, 214});
    initTabBtn({3, 4, 5, 6, 276, 424, 338, 281, 373}, 6, 0);
    if (auto l = getLabel(kNameLabel)) {
        if (const auto& p = Game::mainPlayer()) l->setText(p->m_szName());
    }
    initNativeLabels({kNameLabel, kLevelLabel});
    if (auto l = getLabel(kLevelLabel)) {
        l->setAutoSize("horizontal");
        l->setHVAlign("topleft");
    }
    const auto& player = Game::mainPlayer();
    setLevel(player ? player->m_nLevel() : 0);
    setNeigongBar();
    Tempscan();
    shenIcon1->setPosition(0, 0);
    shenIcon2->setPosition(35, 0);
    if (auto holder = getPanel(kGodHolder)) {
        // Both icons go in at index 0, so the second call pushes shenIcon2 up to index 1. Both end
        // up beneath what the holder already contains, such as a count label.
        holder->addChildAt(shenIcon2, 0);
        holder->addChildAt(shenIcon1, 0);
    }
    initNativeLabels({kGodCount});
    showshenicon();
    addEventListener(Event::ATLAS_LOADED, rt::fn(this, &characterDialog::onAtlasLoaded));
    if (auto b = getButton(kPageButton)) {
        b->addActionListener(rt::fn(this, &characterDialog::onDown));
        b->setTextFieldXY(0, 2);
    }
}

void characterDialog::setVisible(bool value) {
    // The base call comes first because SetAbility fills the attribute lines only while the dialog
    // is visible.
    K3Dialog::setVisible(value);
    if (!value) return;
    if (laidOut_) {
        // Each cover hides once its function number is in control's list of opened functions: "8"
        // uncovers the tab under button 276. The check runs at each showing, so a function opened
        // meanwhile takes effect the next time the window is shown.
        const std::pair<int, const char*> covers[] = {{kRebirthCover, "8"}, {kLunhuiCover, "32"}, {kWuhunCover, "42"}};
        for (const auto& [id, n] : covers)
            if (auto b = getButton(id)) b->setVisible(!openedFunction(n));
    }
    if (const auto& p = Game::mainPlayer()) SetAbility(p->baseability, p->ability);
    changehpmp();
    // With -1 the worn items are drawn and no box is emptied.
    RefEquip(-1);
    if (m_cSkillpanel) m_cSkillpanel->freshItem();
}

void characterDialog::onClose() {
    // This request carries control's route instead of this dialog's, so the answer is not meant
    // for OnScriptMsg here.
    askServer(kRedDots, "control`13");
    if (const auto panel = item::itemshowpanel::instance(); panel && panel->visible()) panel->setVisible(false);
    setVisible(false);
    if (const auto c = control::instance()) c->setBGpanelVisible(false);
}

void characterDialog::ClosethisDialog() {
    // The item panel is a separate window and would otherwise stay on screen after this one has
    // gone.
    if (const auto panel = item::itemshowpanel::instance(); panel && panel->visible()) panel->setVisible(false);
    if (const auto c = control::instance()) c->ClosethisDialog(sharedAs<component::K3Dialog>());
}

void characterDialog::dispose() {
    itemboxArr.clear();
    // The qualified name calls DisplayObject's own setFilter, passing by any override in the
    // button's class.
    if (auto b = getTabButton(4)) b->starling::display::DisplayObject::setFilter(nullptr);
    if (m_cFightNumber) m_cFightNumber->removeFromParent();
    if (m_cSkillpanel) m_cSkillpanel->dispose();
    if (m_cNeigong) m_cNeigong->dispose();
    if (m_cRevive) m_cRevive->dispose();
    if (m_cLunhuipanel) m_cLunhuipanel->dispose();
    m_figure->dispose();
    MsgBuff.clear();
    // The base class goes last, since the lines before it still look up and use the dialog's
    // children.
    K3Dialog::dispose();
}

// ---- tabs and pages ----

void characterDialog::onTabComponentCreated(rt::Event& e) {
    const auto page = std::dynamic_pointer_cast<component::K3Panel>(e.data.sharedObject());
    if (!page) return;
    // The page's tab index decides which page object is made from it. The null checks keep an
    // existing page object when the event comes again for the same tab.
    const int idx = page->tabidx();
    if (idx == 1 && !m_cSkillpanel) m_cSkillpanel = skillPanel::make(page);
    if (idx == 2) {
        if (!m_cNeigong) m_cNeigong = neigongPanel::make(page);
        for (int id : {62, 63})
            if (auto l = getLabel(id)) l->setHVAlign("left");
    }
    if (idx == 3) {
        if (!m_cRevive) m_cRevive = revivepanel::make(page);
        showMallitems();
    }
    if (idx == 4) {
        if (!m_cLunhuipanel) m_cLunhuipanel = lunhuiPanel::make(page);
        for (int id = 287; id <= 292; ++id)
            if (auto a = getAnimation(id)) a->stop();
    }
    if (idx == 5 && !m_cWuhunpanel) m_cWuhunpanel = wuhunpanel::make(page);
    // Must follow the creation of the page: replayHeld sends the kept replies back through
    // OnScriptMsg, which would hold them again if there were neither a page nor hasWuhunPage.
    replayHeld(idx);
}

void characterDialog::__onselect(rt::Event&) {
    const auto tab = getTab(kTabStrip);
    // Without a tab strip the selection counts as tab 0.
    const int index = tab ? tab->selectindex() : 0;
    m_nTabSelected = index;
    switch (index) {
        case 0:
            setNeigongBar();
            setTitleNameImage("hero_tabtitle1_1", 3);
            break;
        case 1:
            setTitleNameImage("jn_titleword_1", 3);
            break;
        case 2:
            if (m_cNeigong) m_cNeigong->isUpdataNull();
            askServer("shuxingxitong_minabandakai", kRoute + "3,5");
            setTitleNameImage("neigong_title_1", 3);
            break;
        case 3:
            askServer("shuxingxitong_minabandakai", kRoute + "5,6");
            setTitleNameImage("revive_titleword_1", 3);
            break;
        case 4:
            askServer("shuxingxitong_minabandakai", kRoute + "8,11");
            setTitleNameImage("hero_lhtabtitle1_1", 3);
            break;
        case 5:
            // The reports of the last round are forgotten before the four new requests go out, so
            // that the replies are counted afresh.
            if (m_cWuhunpanel) m_cWuhunpanel->resetReported();
            // Sends "21,13", "22,14", "23,15" and "24,16". The first number is the reply's case
            // and the second the marker code that case 99 checks for the same soul.
            for (int n = 21; n <= 24; ++n)
                askServer("shuxingxitong_minabandakai", kRoute + std::to_string(n) + "," + std::to_string(n - 8));
            askServer("WuHunSys_goumai," + kRoute + "26,0", "");
            setTitleNameImage("wh_titleword_1", 3);
            break;
        default:
            break;
    }
}

void characterDialog::setTabSelect(int index) {
    // The index is stored even when the strip does not exist yet.
    m_nTabSelected = index;
    if (auto tab = getTab(kTabStrip)) tab->setSelectIndex(index);
}

void characterDialog::quickSetOpen() {
    // The count rises even when the skill page has not been built and nothing can be opened.
    ++m_nQuickSetOpens;
    if (m_cSkillpanel) m_cSkillpanel->setQuickP();
}

// Tapping the cover of a closed tab only shows a tip. The cover is then deselected, so that it
// does not stay lit as if its tab had been chosen; the two handlers below work the same way with
// their own texts.
void characterDialog::onZSInvalid(rt::Event&) {
    tipmsg::setServerGlobalStringMsg(text("system", 75), 6, nullptr);
    if (auto b = getTabButton(kRebirthCover)) b->setSelected(false);
}
void characterDialog::onLHInvalid(rt::Event&) {
    tipmsg::setServerGlobalStringMsg(text("system", 244), 6, nullptr);
    if (auto b = getTabButton(kLunhuiCover)) b->setSelected(false);
}
void characterDialog::onWHInvalid(rt::Event&) {
    tipmsg::setServerGlobalStringMsg(text("system", 264), 6, nullptr);
    if (auto b = getTabButton(kWuhunCover)) b->setSelected(false);
}

void characterDialog::onDown(rt::Event&) {
    const auto figure = getPanel(kFigurePage);
    const auto ornament = getPanel(kOrnamentPage);
    // Each page is flipped on its own, so exactly one shows only if the layout starts with one
    // visible and the other hidden.
    if (figure) figure->setVisible(!figure->visible());
    if (ornament) ornament->setVisible(!ornament->visible());
    const auto b = getButton(kPageButton);
    if (!b) return;
    // The button names the page that the next press brings: while the figure shows, it offers the
    // ornaments, and the other way round.
    if (figure && figure->visible()) {
        b->setText("魔 饰");
        b->setBgImage("hero_Btn8", "1", false);
    } else if (ornament && ornament->visible()) {
        b->setText("角 色");
        b->setBgImage("hero_Btn9", "1", false);
    }
}

// The fight number is built from atlas textures, so it is drawn again once an atlas has arrived.
void characterDialog::onAtlasLoaded(rt::Event&) { setFightImage(); }

// ---- equipment boxes ----

std::shared_ptr<item::itembox> characterDialog::getPartitembox(int index) const {
    // A part without a box gives null, which callers have to check.
    for (const auto& box : itemboxArr)
        if (box->getExtendData().toInt() == index) return box;
    return nullptr;
}

void characterDialog::wearImage(const std::shared_ptr<stItem>& st) {
    // Only an item with btLocation 1 is drawn, into the box whose part equals its btIndex; items
    // without a location are passed over.
    if (!st || !st->location || st->location->btLocation != 1) return;
    if (auto box = getPartitembox(st->location->btIndex)) box->setitem(st);
}

void characterDialog::RefEquip(int index) {
    // The call is noted even before the layout exists, although nothing is drawn then.
    component::keepRecent(m_equipRedraws, index);
    if (!laidOut_) return;
    for (const auto& item : m_cEquipArr->items())
        if (item->ItemBase) wearImage(item);
    // A part number other than -1 empties that part's box and brings back its placeholder. This
    // happens after the worn items were drawn, so the box ends up empty even if the item is still
    // in m_cEquipArr; pass the part just taken off and remove the item first.
    for (const auto& box : itemboxArr) {
        const int part = box->getExtendData().toInt();
        auto* holder = dynamic_cast<component::K3Component*>(box->parent());
        if (index != -1 && part == index) {
            box->ClearImage();
            if (holder) holder->setBgImage(placeholderOf(part), "1");
        }
        // Runs after the clearing above, so that a box with a picture gets the common background
        // and one just emptied can keep its placeholder.
        if (box->getItemboxtexture() && holder) holder->setBgImage("hero_item", "1");
    }
}

// ---- the figure ----

void characterDialog::RefInsightImage() {
    ++m_nInsightRedraws;
    if (!laidOut_) return;
    const auto& p = Game::mainPlayer();
    if (!p) return;
    int dress = p->m_nDress();
    // Dress 0 means a different picture for each sex: a female player is drawn with 100, a male
    // one with 0.
    if (dress == 0 && p->isFemale()) dress = 100;
    m_figure->setEqHuman(dress, p->m_nWeaponID(), p->m_nWingID(), getPanel(kFigureHolder));
}

void characterDialog::Tempscan() { m_figure->Tempscan(); }

// ---- attributes ----

std::vector<std::shared_ptr<AbilityStruct>> characterDialog::sortedLines() {
    // The map's own order is not relied on. The lines are sorted by nIndex, so that with the full
    // set filled by SetAbility the position in the result equals the index, which the fixed
    // positions used by the callers depend on.
    std::vector<std::shared_ptr<AbilityStruct>> lines;
    for (const auto& e : m_cProperHashmap->getContent())
        if (auto line = e.value.instanceAs<AbilityStruct>()) lines.push_back(line);
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a->nIndex < b->nIndex; });
    return lines;
}

std::string characterDialog::setspWord(const std::string& str) {
    // The texts come in pairs, a name at an odd id from 49 to 61 and its caption at the next id. A
    // line named by text 51 is captioned with text 52 and a colon; a name outside the pairs gets
    // the colon alone.
    for (int n = 49; n <= 61; n += 2)
        if (str == text("system", n)) return text("system", n + 1) + ":";
    return ":";
}

void characterDialog::initProterties() {
    m_featureRedraws.push_back("initProterties");
    if (!laidOut_) return;
    const auto lines = sortedLines();
    const auto sheet = getTouchSheet(kList);
    // Without lines or without the list only the fight number is drawn, and the rows already in
    // the list stay.
    if (lines.empty() || !sheet) {
        setFightImage();
        return;
    }
    sheet->Clear(true);
    const auto& player = Game::mainPlayer();
    const int job = player ? player->m_nJob : 0;
    const std::vector<int> ranges = {44, 0, 45, 0, 46, 0, 42, 0, 43};
    const K3Label::FilterList glow{starling::utils::K3Filter::nameNativeFilter()};
    int y = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string v = lines[i]->getPropValue();
        // An even line from 2 to 10 and the one after it form a range: 12 and 30 read "12 - 30".
        // The size check keeps the partner line within the vector.
        if (i >= 2 && i <= 10 && i % 2 == 0 && i + 1 < lines.size()) {
            if (auto l = getLabel(ranges[i - 2])) l->setText(v + " - " + lines[i + 1]->getPropValue());
            if (i <= 6 && static_cast<int>(i) == job * 2) fightNumber = leadingInt(lines[i + 1]->getPropValue());
        }
        if (i < 12 || i == 14) continue;
        auto cell = std::make_shared<component::K3Panel>();
        cell->setSize(kCellWidth, kCellHeight);
        cell->setPosition(0, y);
        // changeProterties finds the row again by this name.
        cell->setExtendData(lines[i]->PropName);
        auto caption = std::make_shared<K3Label>();
        caption->setSize(120, kCellHeight);
        caption->setFontName("msyh");
        caption->setFontsize(20);
        caption->setTextColor(0xEADF9D);
        caption->setHVAlign("center");
        caption->setAutoSize("left");
        caption->setPosition(3, 3);
        caption->setNativeFilter(glow);
        caption->setText(setspWord(lines[i]->PropName));
        cell->addChild(caption);
        auto bg = std::make_shared<component::K3Panel>();
        bg->setBgImage("hero_propbg", "1");
        bg->setPosition(128, 0);
        cell->addChild(bg);
        auto value = std::make_shared<K3Label>();
        value->setSize(224, kCellHeight);
        value->setFontName("msyh");
        value->setFontsize(18);
        value->setTextColor(0xFFFFFF);
        value->setHVAlign("center");
        value->setAutoSize("left");
        value->setPosition(128, 2);
        value->setText(v + ((i == 16 || i == 17) ? "%" : ""));
        // The value has to be the third child, after the caption and the background, because
        // changeProterties rewrites child 2.
        cell->addChild(value);
        sheet->addChild(cell);
        y += kCellStep;
    }
    setFightImage();
}

// Writes new values into the existing labels and rows without rebuilding the list. The positions
// and percent signs must match those of initProterties, which has to have built the rows before.
void characterDialog::RefAbilityMsg() {
    ++m_nAbilityRedraws;
    if (!laidOut_) return;
    const auto lines = sortedLines();
    const auto& player = Game::mainPlayer();
    const int job = player ? player->m_nJob : 0;
    auto range = [&](size_t i, int label) {
        if (i + 1 >= lines.size()) return;
        if (auto l = getLabel(label)) l->setText(lines[i]->getPropValue() + " - " + lines[i + 1]->getPropValue());
    };
    if (job >= 1 && job <= 3) {
        const size_t i = static_cast<size_t>(job) * 2;
        range(i, 42 + job + 1);
        if (i + 1 < lines.size()) fightNumber = leadingInt(lines[i + 1]->getPropValue());
    }
    range(8, 42);
    range(10, 43);
    for (size_t i = 12; i < lines.size(); ++i)
        changeProterties(lines[i]->PropName, lines[i]->getPropValue() + ((i == 16 || i == 17) ? "%" : ""));
    setFightImage();
}

void characterDialog::changeProterties(const std::string& name, const std::string& value) {
    const auto sheet = getTouchSheet(kList);
    if (!sheet) return;
    for (int i = 0; i < sheet->getContentNumChild(); ++i) {
        auto cell = std::dynamic_pointer_cast<component::K3Panel>(sheet->getContentChild(i));
        // Rows are matched by name and need at least three children, since the value is read as
        // child 2. The search ends at the first match.
        if (!cell || cell->getExtendData().toString() != name || cell->numChildren() < 3) continue;
        if (auto l = std::dynamic_pointer_cast<K3Label>(cell->getChildAt(2))) l->setText(value);
        return;
    }
}

void characterDialog::setFightImage() {
    if (!laidOut_) return;
    // The sprite is passed in to receive the digits, so the same sprite stays in its panel; the
    // text for 1234 is "f1234".
    starling::utils::getNumberTextures("f" + std::to_string(fightNumber), false, "prop_num", m_cFightNumber);
    m_cFightNumber->setPosition(kFightX, kFightY);
}

// ---- figures and icons ----

void characterDialog::changehpmp() {
    m_featureRedraws.push_back("changehpmp");
    if (!laidOut_) return;
    if (auto b = getProgressbar(kHpBar)) {
        // The maximum is set before the value, so that the new value is not applied against the
        // old range.
        b->setMaxValue(showMaxhpValue);
        b->setValue(showhpValue);
    }
    if (auto b = getProgressbar(kMpBar)) {
        b->setMaxValue(showMaxMpValue);
        b->setValue(showMpValue);
    }
    // The numbers come from the static shown values and not from the player object, so whoever
    // changes those has to call this method to bring the window up to date.
    if (auto l = getLabel(167)) l->setText(std::to_string(showhpValue) + "/" + std::to_string(showMaxhpValue));
    if (auto l = getLabel(168)) l->setText(std::to_string(showMpValue) + "/" + std::to_string(showMaxMpValue));
}

void characterDialog::setNeigongBar() {
    m_featureRedraws.push_back("setNeigongBar");
    if (!laidOut_) return;
    const auto& p = Game::mainPlayer();
    if (!p) return;
    if (auto b = getProgressbar(kNgBar)) {
        b->setMaxValue(p->m_nMaxNG);
        b->setValue(p->m_nNowNG);
    }
    if (auto l = getLabel(169)) l->setText(std::to_string(p->m_nNowNG) + "/" + std::to_string(p->m_nMaxNG));
}

void characterDialog::setLevel(int level) {
    // The argument is only remembered; the label takes its number from the main player, whose
    // level must therefore be up to date before the call.
    m_nShownLevel = level;
    if (!laidOut_) return;
    const auto& p = Game::mainPlayer();
    if (auto l = getLabel(kLevelLabel); l && p) l->setText(std::to_string(p->m_nLevel()) + text("system", 226));
}

void characterDialog::showshenicon() {
    m_featureRedraws.clear();  // one look change's redraws are kept
    m_featureRedraws.push_back("showshenicon");
    if (!laidOut_) return;
    const auto& p = Game::mainPlayer();
    const int t1 = p ? p->m_nGodType1 : 0;
    const int t2 = p ? p->m_nGodType2 : 0;
    const auto count = getLabel(kGodCount);
    // Everything is hidden first, so that a state which has ended leaves no icon behind.
    shenIcon1->setVisible(false);
    shenIcon2->setVisible(false);
    if (count) count->setVisible(false);
    // The first type always takes the first place, with its number beside it; the second type
    // moves there when it is alone. Types 3 and 2 show buff_icon_4 with the count 3 and then
    // buff_icon_2, while 0 and 2 show only buff_icon_2, without a count.
    if (t1 >= 1) {
        shenIcon1->setBgImage("buff_icon_4", "1");
        shenIcon1->setVisible(true);
        if (count) {
            count->setText(std::to_string(t1));
            count->setVisible(true);
        }
        if (t2 >= 1) {
            shenIcon2->setBgImage("buff_icon_" + std::to_string(t2), "1");
            shenIcon2->setVisible(true);
        }
    } else if (t2 >= 1) {
        shenIcon1->setBgImage("buff_icon_" + std::to_string(t2), "1");
        shenIcon1->setVisible(true);
    }
}

// ---- server replies ----

void characterDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    // A reply is one text of pieces joined by "+", and its first piece is the number that selects
    // the case: "1+0=5+3=2" is case 1 with the pieces "0=5" and "3=2".
    const std::vector<std::string> t = rt::split(arr[0], "+");
    const int n = leadingInt(t[0]);
    switch (n) {
        case 1:
            // Each piece is "part=level": "3=2" gives part 3 level 2. Empty pieces are skipped and
            // a missing level counts as 0.
            for (size_t i = 1; i < t.size(); ++i) {
                if (t[i].empty()) continue;
                const auto piece = rt::split(t[i], "=");
                setStrengthLevel(leadingInt(piece[0]), piece.size() > 1 ? leadingInt(piece[1]) : 0);
            }
            break;
        case 2: {
            if (t.size() < 2) break;
            const auto piece = rt::split(t[1], "=");
            const int part = intOf(piece[0]);
            const int level = piece.size() > 1 ? intOf(piece[1]) : 0;
            const std::string prop = t.size() > 2 ? t[2] : "";
            // The entry of a part is created with its first reply and updated in place afterwards,
            // so the map keeps a single entry for a part.
            auto entry = m_cNowStrengHashmap->get(part).instanceAs<strengthensystem::strengthenproperty>();
            if (!entry) {
                entry = std::make_shared<strengthensystem::strengthenproperty>();
                m_cNowStrengHashmap->put(part, entry);
            }
            entry->setValue(part, level, prop);
            break;
        }
        case 3:
        case 33: {
            // Without its page (a reply before the tab was built) the tab's selection asks again.
            if (!m_cNeigong) break;
            // Reply 33 differs from 3 only in this animation; the figures are read in the same
            // way.
            if (n == 33) m_cNeigong->lvlupanim();
            auto field = [&](size_t i) { return i < t.size() ? t[i] : std::string(); };
            // The ratio is the number after "=" in the third piece: "a=50" gives 50. A missing or
            // empty number gives 0.
            const auto ratioPiece = rt::split(field(2), "=");
            const int ratio = ratioPiece.size() > 1 && !ratioPiece[1].empty() ? leadingInt(ratioPiece[1]) : 0;
            // The fifth piece is passed before the fourth, so the order here is not the order in
            // the reply. Without a seventh piece the last argument is 80.
            m_cNeigong->onMsg(leadingInt(field(1)), rt::parseFloat(field(4)), rt::parseFloat(field(3)), ratio,
                              leadingInt(field(5)), t.size() > 6 ? intOf(t[6]) : 80);
            askServer(kRedDots, kRoute + "99");
            break;
        }
        case 5:
        case 6: {
            if (!m_cRevive) break;
            auto field = [&](size_t i) { return i < t.size() ? t[i] : std::string(); };
            m_cRevive->onMsg(field(1), field(2), field(3), field(4), field(5));
            // Reply 5 only fills the page. Reply 6 fills it in the same way and then goes on to
            // ask for the data that may have changed, refresh the activity window if it is open
            // and play the sound.
            if (n == 5) break;
            askServer(" zhuansheng_mianban", kRoute + "7");
            askServer(kRedDots, kRoute + "99");
            if (openedFunction("23")) askServer("kaifuqingdian_kelingqujiangli", "");
            if (const auto active = active::activeDialog::instance(); active && active->visible()) active->refreshReccycle();
            playEffect("sound_sys_godfurnace");
            break;
        }
        case 7: {
            if (!m_cRevive) break;
            auto field = [&](size_t i) { return i < t.size() ? t[i] : std::string(); };
            m_cRevive->onUpMsg(field(1), field(2), field(3));
            // Asks for the page's data again, so a reply 5 can bring the page up to date.
            askServer("shuxingxitong_minabandakai", kRoute + "5,6");
            askServer(kRedDots, kRoute + "99");
            break;
        }
        case 8: {
            if (!m_cLunhuipanel) break;
            auto field = [&](size_t i) { return i < t.size() ? leadingInt(t[i]) : 0; };
            // The fifth piece is passed twice, as it is and less one: 4 gives 4 and 3. The fourth
            // piece goes last, and missing pieces count as 0.
            m_cLunhuipanel->setinfo(field(1), field(2), field(4), field(4) - 1, field(5), field(3));
            askServer(kRedDots, kRoute + "99");
            break;
        }
        case 21: case 22: case 23: case 24: {
            // Without its page (a reply before the tab was built) the tab's selection asks again.
            if (!m_cWuhunpanel) break;
            auto number = [&](size_t i) { return i < t.size() ? rt::parseFloat(t[i]) : 0.0; };
            // The pieces arrive in another order than wuhunshow takes them: piece 5 is its exp,
            // piece 4 its needexp and piece 6 its totalexp, counted from 0.
            wuhunshow(n, t.size() > 1 ? intOf(t[1]) : 0, number(5), number(4), number(6));
            break;
        }
        case 9:
            // The success reply carries no figures used here, so the page's data is requested anew
            // under number 8.
            askServer("shuxingxitong_minabandakai", kRoute + "8,11");
            playEffect("sound_sys_startsuccess");
            break;
        case 25:
        case 26:
            // With neither the page nor the flag the reply is kept for replayHeld, which runs when
            // the tab is created. With the flag alone it is only recorded in m_wuhunReplies.
            if (!hasWuhunPage && !m_cWuhunpanel) {
                hold(arr, n);
                break;
            }
            if (hasWuhunPage) m_wuhunReplies.push_back(arr[0]);
            if (n == 25) {
                if (m_cWuhunpanel) m_cWuhunpanel->resetReported();
                for (int k = 21; k <= 24; ++k)
                    askServer("shuxingxitong_minabandakai", kRoute + std::to_string(k) + "," + std::to_string(k - 8));
                playEffect("sound_sys_startsuccess");
                if (m_cWuhunpanel) m_cWuhunpanel->lvlupanim();
            } else if (m_cWuhunpanel) {
                // Items "<kind>=<first>=<second>"; a value not sent is -1.
                int values[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
                for (size_t i = 1; i < t.size(); ++i) {
                    const auto piece = rt::split(t[i], "=");
                    const int kind = leadingInt(piece[0]);
                    // The kind is used as an index into the three rows, so other numbers have to
                    // be dropped here; row 0 stays unused.
                    if (kind != 1 && kind != 2) continue;
                    if (piece.size() > 1) values[kind][0] = leadingInt(piece[1]);
                    if (piece.size() > 2) values[kind][1] = leadingInt(piece[2]);
                }
                m_cWuhunpanel->expchange();
                // The second value of a kind goes before its first: "1=5=20" alone gives the
                // arguments 20, 5, -1, -1.
                m_cWuhunpanel->maichange(values[1][1], values[1][0], values[2][1], values[2][0]);
            }
            break;
        case 99:
            // Runs before the hold, so the three markers outside the soul page are updated even
            // when that page does not exist yet.
            markersOf(std::vector<std::string>(t.begin() + 1, t.end()));
            if (!hasWuhunPage && !m_cWuhunpanel) {
                hold(arr, n);
                break;
            }
            if (hasWuhunPage) m_wuhunReplies.push_back(arr[0]);
            if (const auto& page = m_cWuhunpanel) {
                // The search starts after the first piece, which is the reply number and not a
                // marker code.
                auto has = [&](const char* c) { return std::find(t.begin() + 1, t.end(), c) != t.end(); };
                page->up_gongji = has("13");
                page->up_fangyu = has("14");
                page->up_shengming = has("15");
                page->up_neigong = has("16");
                page->upfresh();
                if (auto p = getPanel(425))
                    p->setVisible(page->up_gongji || page->up_fangyu || page->up_shengming || page->up_neigong);
            }
            break;
        default:
            break;
    }
}

void characterDialog::markersOf(const std::vector<std::string>& codes) {
    auto has = [&](const char* c) { return std::find(codes.begin(), codes.end(), c) != codes.end(); };
    auto coverShown = [&](int id) {
        const auto b = getButton(id);
        return b && b->visible();
    };
    if (auto p = getPanel(177)) p->setVisible(has("5"));
    // A marker is suppressed while the cover of its tab is visible, so that a tab not yet opened
    // shows no red dot. Code 5 has no cover to check.
    if (auto p = getPanel(178)) p->setVisible(has("6") && !coverShown(kRebirthCover));
    if (auto p = getPanel(337)) p->setVisible(has("11") && !coverShown(kLunhuiCover));
}

void characterDialog::hold(const std::vector<std::string>& arr, int number) { MsgBuff.hold(arr, component::Keep::Last, number); }

void characterDialog::wuhunshow(int type, int lvl, double exp, double needexp, double totalexp) {
    const auto& page = m_cWuhunpanel;
    if (!page) return;
    if (yuan_infodate* soul = page->soulOfReply(type)) soul->setdata(lvl, exp, needexp, totalexp);
    // Nothing is drawn and no markers are requested while all four souls still have type 0; one
    // soul with a type is enough to go on.
    if (!page->mgongji.yuan_type && !page->mfangyu.yuan_type && !page->mshengming.yuan_type && !page->mneigong.yuan_type)
        return;
    page->setinfo();
    askServer(kRedDots, kRoute + "99");
}

void characterDialog::replayHeld(int tabidx) {
    // Only tab 5 has held replies. They go through OnScriptMsg again exactly as they arrived, so
    // they need no handling of their own.
    if (tabidx != 5 || !(hasWuhunPage || m_cWuhunpanel)) return;
    MsgBuff.replay([this](const std::vector<std::string>& reply) { OnScriptMsg(reply); });
}

// ---- the quick-buy row ----

void characterDialog::showMallitems() {
    struct Row {
        int item, name, holder, icon, price;
        int* flag;
    };
    // Each row holds the list number to ask for, the ids of the name label, cell holder, cost icon
    // and price label, and the flag that its buy button sends.
    const Row rows[] = {{29, 121, 116, 118, 165, &coststr1}, {30, 120, 117, 119, 166, &coststr2}};
    for (const Row& r : rows) {
        const rt::Value list = mall::MallAllDatas::getItemLst(rt::Value::newArray({rt::Value(r.item)}));
        if (!list.isArray()) continue;
        for (uint32_t k = 0; k < list.asArray()->length(); ++k) {
            const rt::Value entry = list.asArray()->get(k);
            const int id = entry.get("dwItemid").toInt();
            const int cost = entry.get("btCostType").toInt();
            // An item without a table row keeps the old name label, but its cell, cost icon and
            // price are still set.
            if (const auto base = mydb_gamecfg::mydb_item_base_map_get(id)) {
                if (auto l = getLabel(r.name)) {
                    l->setText(base->name);
                    l->setTextColor(base->namecolor);
                }
            }
            auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
            cell->isShowOpera = false;
            cell->setItemIdandCount(id, 1, 0, 0, 0);
            if (auto holder = getPanel(r.holder)) holder->addChild(cell);
            m_mallCells.push_back(cell);
            static constexpr const char* kIcons[] = {"hero_tq", "hero_rmbicon", "hero_rmblockicon", "hero_tqlock"};
            // Cost types count from 1 and the icon table from 0: type 3 takes "hero_rmblockicon".
            // Other types leave the icon unchanged.
            if (cost >= 1 && cost <= 4)
                if (auto icon = getPanel(r.icon)) icon->setBgImage(kIcons[cost - 1], "1", false);
            // Cost type 2 sets the flag to 1 and type 3 sets it to 2; types 1 and 4 leave it as it
            // was. The buy handlers below put it into their request.
            if (cost == 2) *r.flag = 1;
            if (cost == 3) *r.flag = 2;
            if (auto l = getLabel(r.price)) l->setText(entry.get("dwPrices").toString());
        }
    }
    if (auto b = getButton(125)) b->addActionListener(rt::fn(this, &characterDialog::onbuyone1));
    if (auto b = getButton(126)) b->addActionListener(rt::fn(this, &characterDialog::onbuyone2));
}

void characterDialog::onbuyone1(rt::Event&) { askServer("goumai_sys,29" + std::to_string(coststr1), ""); }
void characterDialog::onbuyone2(rt::Event&) { askServer("goumai_sys,30" + std::to_string(coststr2), ""); }

// ---- attributes ----

void characterDialog::SetAbility(
    const std::shared_ptr<MsgDefines::AvatarMsgs::AvatarBaseAbilityDecoder>& baseability,
    const std::shared_ptr<StructDefines::stARpgAbility>& ability) {
    // Both are kept even when nothing can be drawn. A closed window misses the lines below, and
    // setVisible calls this method again when it opens.
    m_baseability = baseability;
    m_ability = ability;
    if (!ability || ability->isCleared()) return;
    if (const auto panel = instance(); panel && panel->visible()) {
        if (m_cProperHashmap->isEmpty()) {
            // The lines are created once, with value 0 and their table position as index, and
            // afterwards only their values change.
            for (int i = 0; i < kAttributeLines; ++i) {
                const std::string name = BdfManager::globalText("heropropert", 10 + i);
                m_cProperHashmap->put(name, std::make_shared<AbilityStruct>(name, 0, 0, i));
            }
        }
        auto line = [](int n, int value, int percentum) {
            // Lines are found by name, and the names were taken from "heropropert" while these
            // come from "system". Both tables have to spell an attribute alike, since setAbMsg
            // passes over a name it does not find and the line then keeps its value.
            setAbMsg(BdfManager::globalText("system", n), value, percentum);
        };
        auto& a = *ability;
        line(63, a.nMaxHP(), 0);
        line(64, a.nMaxMP(), 0);
        line(65, a.nMinDC(), 0);
        line(66, a.nMaxDC(), 0);
        line(67, a.nMinMC(), 0);
        line(68, a.nMaxMC(), 0);
        line(69, a.nMinSC(), 0);
        line(70, a.nMaxSC(), 0);
        line(71, a.nMinAC(), 0);
        line(72, a.nMaxAC(), 0);
        line(73, a.nMinMAC(), 0);
        line(74, a.nMaxMAC(), 0);
        // Multiplied by 100 and shown divided by 100, so 3 becomes 300 and reads "3". The unsigned
        // product wraps on overflow, where a signed one would be undefined.
        line(49, static_cast<int>(static_cast<uint32_t>(a.nLucky()) * 100u), 100);
        line(51, a.nHit(), 10000);
        line(53, a.nJuck(), 10000);
        // Stored in hundredths: 250 reads "2.5".
        line(55, a.nCrit(), 100);
        line(57, a.nReduceInjuries(), 100);
        panel->initProterties();
    }
    const auto& player = Game::_mainPlayer();
    if (!player) return;
    // This part runs with the window closed too, because the number goes to control. It is the
    // maximum of the attribute that belongs to the job; for another job control keeps its number.
    switch (player->nJob()) {
        case creatures::enumCreature::JOB_WARRIOR:
            control::getme()->setFightImage(ability->nMaxDC());
            break;
        case creatures::enumCreature::JOB_WIZZARD:
            control::getme()->setFightImage(ability->nMaxMC());
            break;
        case creatures::enumCreature::JOB_TAOIST:
            control::getme()->setFightImage(ability->nMaxSC());
            break;
        default:
            break;
    }
}

void characterDialog::setAbMsg(const std::string& name, int value, int percentum) {
    if (auto line = m_cProperHashmap->get(name).instanceAs<AbilityStruct>()) line->setPropValue(value, percentum);
}

// ---- worn equipment ----

std::shared_ptr<stItem> characterDialog::addItem(const std::shared_ptr<stItem>& st) {
    if (!st) return nullptr;
    auto copy = std::make_shared<stItem>();
    copy->cloneitem(*st);
    // An item without its table data is not stored, but its copy is still returned, so a result
    // other than null does not mean that the item is worn.
    if (copy->ItemBase) {
        m_cEquipArr->setItem(copy);
        StrongEqManager::Instance()->RoleEqAddTest(st);
    }
    return copy;
}

void characterDialog::delItem(const std::shared_ptr<stItem>& st, int location) {
    (void)location;
    // The item is found by its id alone and the location plays no part. Null and cleared items are
    // ignored.
    if (st && !st->isCleared()) m_cEquipArr->removeItem(st->getItemId());
}

std::shared_ptr<stItem> characterDialog::getstItem(const std::string& i64id) { return m_cEquipArr->getItem(i64id); }

std::shared_ptr<stItem> characterDialog::getIndexstItem(int index) { return m_cEquipArr->getIndexItem(index); }

std::shared_ptr<stItem> characterDialog::getEquipSuptype(int subtype) {
    for (const auto& item : m_cEquipArr->items()) {
        // If several worn items share the subtype, the first in the list is returned; null means
        // that none is worn.
        if (item->ItemBase && item->ItemBase->subtype == subtype) return item;
    }
    return nullptr;
}

// ---- strengthening ----

void characterDialog::setStrengthLevel(int part, int lv) {
    using strengthensystem::strengthstruct;
    // The ten entries, parts 0 to 9 at level 0, are made on first use and again after the session
    // reset has emptied the map. A part outside this range has no entry, and its level is dropped.
    if (m_cStrengthLvHm->isEmpty()) {
        for (int i = 0; i < kStrengthParts; ++i) m_cStrengthLvHm->put(i, std::make_shared<strengthstruct>(i, 0));
    }
    if (auto entry = m_cStrengthLvHm->get(part).instanceAs<strengthstruct>()) entry->setLevel(lv);
}

// ---- skills ----

void characterDialog::addMagic(const std::shared_ptr<stSkillLvl>& skill, bool fromList) {
    (void)fromList;
    if (!skill || neverStored(skill->skillid)) return;
    // The skill's data is cloned into an own object, which replaces any entry under the same id.
    auto own = std::make_shared<stSkillLvl>();
    own->clone(skill->data());
    m_cMagicArr->put(own->skillid, own);
    if (skill->boContinuousCasting()) {
        // The same object goes into both maps, so a later alterMagic, which changes the stored
        // skill in place, is seen by the automatic casting as well.
        if (const auto& player = Game::_mainPlayer()) player->m_AutoMagics->put(own->skillid, own);
    }
}

void characterDialog::alterMagic(const std::shared_ptr<stSkillLvl>& skill) {
    if (!skill || notAltered(skill->skillid)) return;
    const int skillid = skill->skillid;
    auto target = magicOf(skillid);
    // A skill not stored yet is a newly learned one: it is entered, announced and given the first
    // free short-cut row. A known skill skips all this and only has its data renewed.
    if (!target) {
        std::set<int> used;
        for (const auto& e : m_cShortMagicArr->getContent()) {
            if (auto onBar = e.value.instanceAs<stSkillLvl>(); onBar && onBar->shortcuts) {
                used.insert(onBar->shortcuts->btRow());
            }
        }
        // Takes the lowest free row: with 0, 1 and 3 in use it is 2. With all eight in use the
        // loop stops at 8 and no request is sent, so the skill is learned without a short-cut.
        int row = 0;
        while (row < kBarRows && used.count(row)) ++row;
        target = std::make_shared<stSkillLvl>();
        m_cMagicArr->put(skillid, target);
        control::getme()->showAddskill(skillid);
        if (row < kBarRows) {
            auto m = std::make_shared<skill::MsgDef::AvatarSetSkillShortCutsEnDeCoder>();
            m->shortcuts->setEmShortCuts(StructDefines::stShortCuts::SHORTCUTS_MAGIC);
            m->shortcuts->setI64Id(starling::utils::BaseFunctions::IntToInt64(static_cast<uint32_t>(skillid)));
            m->shortcuts->setBtCol(0);
            m->shortcuts->setBtRow(row);
            m->SetValue("oldrow", row);
            m->SetValue("oldcol", 0);
            m->send();
            m->Clear();
        }
    }
    // Fills the stored object itself instead of replacing it, so that others who hold the pointer
    // see the new data. The buttons are set up only afterwards, as a new skill's object is still
    // empty until this line.
    target->clone(skill->data(), 0);
    control::getme()->initMagicBtn();
}

std::shared_ptr<stSkillLvl> characterDialog::magicOf(int skillid) {
    return m_cMagicArr->get(skillid).instanceAs<stSkillLvl>();
}

namespace {

// The role's abilities, the values last shown and the strengthening; the worn items, skills and
// attribute lines go with the main player's data.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::character::characterDialog role", [] {
        // Registered by the initialiser of kJoined during static initialisation, so no dialog has
        // to exist for it; only static members are touched here.
        characterDialog::m_baseability.reset();
        characterDialog::m_ability.reset();
        characterDialog::showhpValue = 0;
        characterDialog::showMaxhpValue = 0;
        characterDialog::showMpValue = 0;
        characterDialog::showMaxMpValue = 0;
        // Once emptied, the map is filled again with ten entries at level 0 by the next
        // setStrengthLevel, so no level of the last role remains.
        characterDialog::m_cStrengthLvHm->clear();
        characterDialog::m_cNowStrengHashmap->clear();
    });

}  // namespace

}  // namespace ui::character
