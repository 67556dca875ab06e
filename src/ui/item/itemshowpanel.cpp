/*
 * Shows one item in a tooltip-like dialog and carries out the actions its buttons offer. A showing
 * copies the caller's item into m_cItem, fills the labels, stacks the panels by how many lines of
 * text there are, picks the buttons for the place the item was opened from, and positions the
 * dialog last, once its height is final. Button presses then work on that copy: they send move,
 * use, split or discard requests and leave the bag itself untouched here. The number picked for a
 * stack lives in the text of label 102, which the plus and minus buttons and the dragged knob
 * write and the use and split actions read. LoadokInit has to run before a showing, because it
 * creates the item box and collects the controls.
 */
#include "ui/item/itemshowpanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Game.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "creatures/MainPlayer.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "ui/PracticeBody/PracticeBodyDialog.h"
#include "ui/XilianDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/bagsystem/MsgDef/SplitItemEnDecoder.h"
#include "ui/bagsystem/MsgDef/stCretForsakeItemEnDeCoder.h"
#include "ui/character/characterDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/forging/forgingDialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/moshi/Moshi.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/warehouseDialog.h"

namespace ui::item {

using component::K3Button;
using component::K3Label;
using component::K3Panel;
using starling::geom::Point;
using starling::utils::BdfManager;
using StructDefines::stItem;
using C = itemboxContainerPanel;

namespace {

// Text colours for a requirement of the item: kMet when the player fulfils it or there is none,
// kUnmet when not.
constexpr uint32_t kMet = 0xF6E1A0;
constexpr uint32_t kUnmet = 0xC10D0C;
// Extra height given to the layout of a non-equipment item when the quantity row is on show.
constexpr int kQuantityRow = 132;
// Part of the frame's height reserved for the action buttons; showitempanel takes it off again
// when no button row is displayed.
constexpr int kButtonRoom = 65;
constexpr const char* kLine = "<font size='22'><font color='#ffffbb'>";
constexpr const char* kXlLine = "<font size='22'><font color='#ffcc00'>";

// The table's text; a number without a text gives "".
std::string text(const char* section, int id) { return BdfManager::globalText(section, id); }

// A format of the text table with its values; a value the format asks for beyond those given
// renders as "".
template <class... A>
std::string format(const std::string& f, const A&... values) {
    return starling::utils::sprintf(f, values..., "", "", "", "", "", "", "", "");
}

// Lower-case hex digits without a prefix: 0xF6E1A0 gives "f6e1a0". Eight digits and the terminator
// fit well within the buffer.
std::string hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
}

// The runtime's shortest decimal form of a quotient.
std::string shortest(double v) { return rt::Value(v).toString(); }

}  // namespace

// Without its layout (a program without the interface's resources) the panel is an empty dialog
// that shows nothing.
itemshowpanel::itemshowpanel()
    : SingletonDialog("itemshowpanel", component::K3UIManager::hasLayout("itemshowpanel")) {}

// Passes a control through unchanged, or raises the runtime's null reference error when the layout
// has no control with that id. Callers can therefore chain on the result without a check of their
// own.
template <class T>
std::shared_ptr<T> itemshowpanel::need(std::shared_ptr<T> c) const {
    if (!c) rt::throwNullReference();
    return c;
}

// Wires the controls up once the layout is there. The base class runs first; everything after it
// looks controls up by id and raises an error if one is absent.
void itemshowpanel::LoadokInit() {
    SingletonDialog::LoadokInit();
    m_cItemBox = std::make_shared<itembox>(C::TYPE_RAPE);
    need(getPanel(32))->addChild(m_cItemBox);
    m_cItemBox->setPosition(38, 29);
    m_cBtnPanel = need(getPanel(21));
    m_cBtnPanel->setSize(BTN_WIDTH, BTN_HEIGHT);

    // The order matters: the named members below are taken from m_cBtnGroup by index, so 22 must
    // stay first for m_cPutonBtn and 101 last for m_cSplitBtn. It is also the left-to-right order
    // in which visible buttons are laid out. Insert a new id at the end, or renumber the indexes
    // with it.
    const int rowIds[] = {22, 23, 24, 25, 26, 28, 29, 50, 51, 101};
    m_cBtnGroup.clear();
    for (int id : rowIds) {
        auto b = need(getButton(id));
        b->addActionListener(rt::fn(this, &itemshowpanel::__onTouch), 0);
        m_cBtnGroup.push_back(b);
    }
    m_cPutonBtn = m_cBtnGroup[0];
    m_cTakeoffBtn = m_cBtnGroup[1];
    m_cStrengBtn = m_cBtnGroup[2];
    m_cPutwareBtn = m_cBtnGroup[3];
    m_cUseBtn = m_cBtnGroup[4];
    m_cShowBtn = m_cBtnGroup[5];
    m_cOffwareBtn = m_cBtnGroup[6];
    m_cDiscardBtn = m_cBtnGroup[7];
    m_cEquipPushBtn = m_cBtnGroup[8];
    m_cSplitBtn = m_cBtnGroup[9];
    // 97 lowers and 98 raises the chosen quantity; both share one handler that tells them apart by
    // id.
    for (int id : {97, 98}) {
        auto b = need(getButton(id));
        b->addActionListener(rt::fn(this, &itemshowpanel::__onAddandcutevent), 0);
        b->setExtendData(rt::Value(Game::kItemPanelButtonMark));
    }
    auto knob = need(getButton(106));
    knob->addEventListener(starling::events::Event::TOUCH, rt::fn(this, &itemshowpanel::onSplitBarBtn));
    knob->setExtendData(rt::Value(Game::kItemPanelButtonMark));
    need(getLabel(102))->setText("1");
    need(getButton(kGuildTakeBtn))->setVisible(false);
    need(getButton(kGuildDonateBtn))->setVisible(false);

    // Pairs of label id and starting height. With wrapping on and vertical auto-sizing, the width
    // stays at 512 and the height follows the text, which is why showitempanel can measure label
    // 65 to place what lies beneath it.
    const std::pair<int, int> wrapped[] = {{90, 75}, {65, 130}};
    for (const auto& [id, h] : wrapped) {
        auto l = need(getLabel(id));
        l->setHVAlign("topleft");
        l->setAutoSize("vertical");
        l->setWordWrap(true);
        l->setSize(512, h);
    }
    for (int id : {44, 52, 64, 19}) need(getPanel(id))->setTouchable(false);
    m_cNamelab = need(getLabel(14));
    m_cJoblab = need(getLabel(68));
    m_cSexlab = need(getLabel(69));
    m_cTypelab = need(getLabel(66));
    m_cLevellab = need(getLabel(67));
    for (const auto& l : {m_cNamelab, m_cJoblab, m_cSexlab, m_cTypelab, m_cLevellab}) l->setAutoSize("horizontal");
    for (int id : {57, 60, 75, 76, 53, 54, 47, 49}) need(getLabel(id))->setAutoSize("horizontal");
    for (int id : {47, 49, 53, 54, 60, 57, 74, 75, 76, 81, 83, 109, 110}) need(getLabel(id))->setHVAlign("topleft");
    need(getLabel(92))->setVisible(false);
    m_cStarpanel = need(getPanel(17));
    m_cstarArr.clear();
    // One panel per star, in ascending order; setNowStarMsg compares the position in this vector
    // with the star counts, so the order decides which stars light up first.
    for (int id : {33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 86, 87}) m_cstarArr.push_back(need(getPanel(id)));
    m_cEquippanel = need(getPanel(19));
    m_cItempanel = need(getPanel(64));
    m_cSoulBar = need(getProgressbar(62));
    m_cSplitBar = need(getProgressbar(100));
    m_cSoulBar->setStyle(0);
    m_cSplitBar->setStyle(0);
}

// ---- showing ----

void itemshowpanel::showitempanel(const std::shared_ptr<stItem>& st, int ntype, const std::shared_ptr<itembox>& ibox,
                                  int, const std::optional<Point>& point, bool isshowButtons, int isclubspTips,
                                  bool ischatshow, int _liantinum, int LiantiB) {
    // m_cItemBox is null before LoadokInit and after dispose, so this test also keeps the control
    // lookups below from running on a panel that is not set up.
    if (!st || !st->ItemBase || !m_cItemBox) return;
    auto panel = [this](int id) { return need(getPanel(id)); };
    auto label = [this](int id) { return need(getLabel(id)); };
    // Restores the height that a former showing may have changed to 122 for equipment without
    // stars.
    panel(19)->setY(160);
    // The frame stays hidden while it is rearranged and is shown again near the end, when its
    // height is settled.
    panel(30)->setVisible(false);
    need(getButton(kGuildTakeBtn))->setVisible(false);
    need(getButton(kGuildDonateBtn))->setVisible(false);
    m_cOpener = ibox;
    if (!m_cItem) m_cItem = std::make_shared<stItem>();
    // The panel keeps its own stItem and copies into it, so later reads do not depend on the
    // caller's object. When the caller passes that very object, cloning it onto itself is skipped.
    if (m_cItem != st) m_cItem->cloneitem(*st);
    m_cItemBox->setitem(m_cItem);
    curitem64id = st->i64ItemID();
    // The code below fills these labels only under conditions, so they are emptied first;
    // otherwise text of the item shown before would remain.
    for (int id : {74, 75, 76, 109, 110}) label(id)->setHtmlText("");
    // Has to precede the equipment layout, which reads the visibility of labels 47 and 49 that
    // this call sets.
    showCanGet();
    const auto& base = m_cItem->ItemBase;
    if (!base) return;
    const bool equip = base->sontype == stItem::ITEM_TYPE_EQUIP;
    if (!equip) {
        setisEquip(false);
        setBaseprop(base->sontype, false);
        label(65)->setHtmlText(base->dis);
        label(90)->setHtmlText(base->dis2);
        // Height of the quantity row; stays 0 for a single item or when buttons are not wanted.
        int q = 0;
        if (m_cItem->count() > 1 && isshowButtons) {
            panel(95)->setVisible(true);
            q = kQuantityRow;
        } else {
            panel(95)->setVisible(false);
        }
        panel(45)->setVisible(!label(90)->text().empty());
        panel(78)->setVisible(!label(65)->text().empty());
        setItemInit(m_cItem->count());
        panel(88)->setVisible(false);
        panel(89)->setVisible(true);
        // Measured only now, after label 65 has its text. With a height of 40 and a stack of 5,
        // panel 44 goes to 260, the quantity row to 300, the buttons to 260 + 40 + 132 = 432 and
        // the frame gets 300 + 40 + 132 + 65 = 537.
        const int h = static_cast<int>(label(65)->gettextBounds().height);
        panel(44)->setY(220 + h);
        panel(95)->setPosition(89, 260 + h);
        panel(21)->setY(260 + h + q);
        panel(30)->setHeight(300 + h + q + kButtonRoom);
        // Without the second description the lower panels close up by 48 and the frame shrinks by
        // as much, so 432 and 537 in the example above become 384 and 489.
        if (label(90)->text().empty()) {
            panel(95)->setY(panel(95)->y() - 48);
            panel(21)->setY(panel(21)->y() - 48);
            panel(30)->setHeight(panel(30)->height() - 48);
        }
    } else {
        setisEquip(true);
        setBaseprop(base->subtype, true);
        // The second argument is the number of stars the item can show: its maximum less
        // btStrengKongCount0.
        setNowStarMsg(m_cItem->btStrengCount, base->m_nMaxstrengcount - m_cItem->btStrengKongCount0);
        // -1 means there is nothing to ask. Otherwise the item's id is noted before the request
        // goes out, so that OnScriptMsg can tell whether the answer still belongs to the item on
        // show.
        if (LiantiB != -1) {
            m_strLianTiAsked = m_cItem->getItemId();
            lua::LuaScript::sendLuaPack(kLianTiCall, "itemshowpanel`1," + std::to_string(LiantiB), 1, false, false);
        }
        panel(111)->setVisible(false);
        Lines lines;
        // Without an effect record the showing ends here.
        if (!attributeLines(*m_cItem, lines)) return;
        label(81)->setHtmlText(lines.left);
        label(83)->setHtmlText(lines.right);
        label(109)->setHtmlText(lines.xlLeft);
        label(110)->setHtmlText(lines.xlRight);
        using strengthenMsg::strengthenItemStruct;
        // The bonus text needs both a strengthening level and a loaded table; without either,
        // label 75 keeps the empty text set above. Label 76 follows the same rule for the soul
        // count.
        if (m_cItem->btStrengCount > 0 && strengthenItemStruct::m_cForStruct) {
            const auto t = strengthenItemStruct::m_cForStruct->getstruct(base->job, base->subtype, m_cItem->btStrengCount)
                               .gettipsProphavebr("ffc602");
            if (!t.empty()) label(75)->setHtmlText(t);
        }
        if (m_cItem->btSoulCount > 0 && strengthenItemStruct::m_cSoulStruct) {
            const auto t = strengthenItemStruct::m_cSoulStruct->getstruct(base->job, base->subtype, m_cItem->btSoulCount)
                               .gettipsProphavebr("00ccff");
            if (!t.empty()) label(76)->setHtmlText(t);
        }
        m_cSoulBar->setMaxValue(base->m_nInjectsoul);
        m_cSoulBar->setValue(m_cItem->btSoulCount);
        label(60)->setText(std::to_string(m_cItem->btSoulCount) + "/" + std::to_string(base->m_nInjectsoul));

        int B = 0;
        const bool blood = base->subtype == stItem::EQUIP_BLOOD;
        panel(55)->setVisible(!blood);
        panel(58)->setVisible(!blood);
        // Blood equipment hides panels 55 and 58, and everything below them moves up by this
        // amount.
        if (blood) B = 85;
        panel(88)->setVisible(true);
        label(90)->setHtmlText(base->dis2);
        panel(89)->setVisible(!base->dis2.empty());
        panel(45)->setVisible(label(47)->visible() || label(49)->visible() || panel(89)->visible());
        panel(70)->setVisible(lines.R > 0);
        panel(79)->setVisible(lines.S > 0);
        panel(107)->setVisible(lines.X > 0);
        // Lines of the S and X kinds fill two columns, so a row holds two and an odd count is
        // rounded up: 3 lines take 2 rows. R lines take a full row each.
        const int V = (lines.S + 1) / 2, W = (lines.X + 1) / 2;
        // Additional room that is needed only when the X block, panel 107, is visible.
        const int K = panel(107)->visible() ? 30 : 0;
        // A row is 28 high. With R = 2, S = 3, X = 1 and no blood item, T is (2 + 2 + 1) * 28 =
        // 140, which puts panel 107 at 194, panel 79 at 138 + 84 + 30 = 252, panel 44 at 490, the
        // buttons at 566 and the frame's height at 670, before the corrections below.
        const int T = (lines.R + V + W) * 28;
        panel(107)->setY(138 + lines.R * 28 - B);
        panel(79)->setY(138 + (lines.R + W) * 28 - B + K);
        panel(44)->setY(320 + T - B + K);
        panel(21)->setY(396 + T - B + K);
        panel(30)->setHeight(500 + T - B + K);
        // Moves the given panels and changes the frame's height by the same amount, so the space
        // below the buttons stays as it was. These corrections add up, and hence must come after
        // the absolute positions.
        const auto shift = [&](std::initializer_list<int> ids, double by) {
            for (int id : ids) panel(id)->setY(panel(id)->y() + by);
            panel(30)->setHeight(panel(30)->height() + by);
        };
        if (panel(79)->visible() && panel(45)->visible()) shift({44, 21}, 48);
        if (!panel(70)->visible()) shift({79, 44, 21}, -42);
        // setNowStarMsg hides label 56 when the item can have no stars; the whole equipment block
        // then moves up from 160 to 122.
        if (panel(55)->visible() && !label(56)->visible()) {
            panel(19)->setY(122);
            shift({44, 21}, -40);
        }
        if (!lines.range.empty()) label(74)->setHtmlText(lines.range);
    }
    label(90)->setX(label(90)->text().rfind("【", 0) == 0 ? -6 : 0);
    label(91)->setText(text("itemshowpanel", m_cItem->btBinding));
    m_cNamelab->setText(st->showname());
    // Sets m_bHaveBtn and the visible buttons; the guild case and the height correction below
    // build on its result.
    showbotton(base->sontype, ntype, base->subtype, equip);
    m_cItemBox->clearSelectImage();
    setVisible(true);
    if (equip) {
        // For these three places the panel serves only as a route: the dialog concerned receives
        // the prepared copy and the tooltip hides itself again. The forging and moshi dialogs are
        // handed the item only if they are laid out.
        if (ntype == C::TYPE_FORGING) {
            if (const auto f = forging::forgingDialog::ifLaidOut()) f->setItembaseMsg(m_cItem);
            setVisible(false);
        } else if (ntype == C::TYPE_XILIAN) {
            XilianDialog::getme()->setItemBaseMsg(m_cItem);
            setVisible(false);
        } else if (ntype == C::TYPE_MOSHI) {
            if (const auto m = moshi::Moshi::ifLaidOut()) m->setItemBaseMsg(m_cItem);
            setVisible(false);
        }
    }
    m_isshowbuttons = isshowButtons;
    m_cBtnPanel->setVisible(m_isshowbuttons);
    // A value other than -1 replaces the usual buttons with a guild one: 0 shows kGuildTakeBtn, 1
    // shows kGuildDonateBtn. This overrides isshowButtons, and the split button keeps the state
    // showbotton gave it.
    if (isclubspTips != -1) {
        m_bHaveBtn = true;
        m_cBtnPanel->setVisible(true);
        for (const auto& b : m_cBtnGroup) {
            if (b != m_cSplitBtn) b->setVisible(false);
        }
        if (isclubspTips == 0 || isclubspTips == 1) {
            auto b = need(getButton(isclubspTips == 0 ? kGuildTakeBtn : kGuildDonateBtn));
            b->setVisible(true);
            b->setPosition(0, 0);
            b->addActionListener(rt::fn(this, &itemshowpanel::__onTouch), 0);
        }
        m_isshowbuttons = true;
        adjustBtnPanel(1);
    }
    // The heights computed above include room for buttons. It is removed when none are shown, and
    // this must happen before setTipsLocation2, which uses the frame's height to keep the dialog
    // on the stage.
    if (!(m_isshowbuttons && m_bHaveBtn)) panel(30)->setHeight(panel(30)->height() - kButtonRoom);
    panel(30)->setVisible(true);
    if (!ischatshow) {
        setTipsLocation2(point);
    } else if (const auto chat = chatsystem::chatDialog::instance(); chat && chat->visible()) {
        setPosition(static_cast<int>(chat->x() + chat->width() + 59), static_cast<int>(y() > 180 ? y() : 180));
    }
    showLianTiInfo(_liantinum);
}

// Switches between the equipment and the item layout and resets the frame's position and size.
// Callers run it first, since they then overwrite the height and hide or show single panels.
void itemshowpanel::setisEquip(bool equip) {
    auto frame = need(getPanel(30));
    if (equip) {
        frame->setPosition(-27, -180);
        frame->setSize(626, 768);
        need(getPanel(44))->setVisible(true);
        m_cItempanel->setVisible(false);
        m_cEquippanel->setVisible(true);
        need(getPanel(95))->setVisible(false);
    } else {
        frame->setPosition(-8, -124);
        frame->setSize(626, 631);
        m_cItempanel->setVisible(true);
        m_cEquippanel->setVisible(false);
    }
}

// Fills the name, type, job, sex and level. typeValue is the subtype for equipment and the sontype
// for other items, and the two use separate ranges of the text table: 3 looks up text 63 for
// equipment and 103 otherwise.
void itemshowpanel::setBaseprop(int typeValue, bool equip) {
    const auto& base = m_cItem->ItemBase;
    for (int id : {46, 31, 68, 69}) need(getLabel(id))->setVisible(equip);
    m_cTypelab->setText(text("itemshowpanel", typeValue + (equip ? 60 : 100)));
    m_cNamelab->setTextColor(base->namecolor);
    m_cNamelab->setText(m_cItem->showname());
    m_cJoblab->setText(text("itemshowpanel", base->job + 40));
    m_cSexlab->setText(text("itemshowpanel", base->sex + 50));
    const auto& player = Game::_mainPlayer();
    // Without a main player these fall back to 0, so a particular job, sex or positive level shows
    // as unmet. On the item's side, 0 means no restriction.
    const int job = player ? player->nJob() : 0;
    const int sex = player ? player->m_nSex : 0;
    const int level = player ? player->m_nLevel() : 0;
    m_cJoblab->setTextColor(base->job != 0 && base->job != job ? kUnmet : kMet);
    m_cSexlab->setTextColor(base->sex != 0 && base->sex != sex ? kUnmet : kMet);
    m_cLevellab->setTextColor(level < base->wearlvl ? kUnmet : kMet);
    // A revive level of at least 1 takes the place of the ordinary level, along with its caption.
    // An ordinary level of 0 is written as text 50 instead of a number.
    if (base->m_nReviveLv >= 1) {
        need(getLabel(48))->setText(text("itemshowpanel", 54));
        m_cLevellab->setText(std::to_string(base->m_nReviveLv));
    } else {
        need(getLabel(48))->setText(text("itemshowpanel", 53));
        m_cLevellab->setText(base->wearlvl == 0 ? text("itemshowpanel", 50) : std::to_string(base->wearlvl));
    }
}

// Of the star panels, those below max are visible and those below n are lit. With n = 3 and max =
// 5, three lit and two unlit stars appear, the others are hidden and label 57 reads "+3". Label 56
// is visible only if max is above 0, which showitempanel checks later.
void itemshowpanel::setNowStarMsg(int n, int max) {
    bool any = false;
    for (size_t k = 0; k < m_cstarArr.size(); ++k) {
        const int i = static_cast<int>(k);
        m_cstarArr[k]->setBgImage(i < n ? "itempanel_star1" : "itempanel_star2", "1");
        m_cstarArr[k]->setVisible(i < max);
        any = any || i < max;
    }
    need(getLabel(57))->setText(n != 0 ? "+" + std::to_string(n) : std::string());
    need(getLabel(56))->setVisible(any);
}

// Builds the lines for what the item yields. Experience and recvxufu share label 53, one after the
// other, while devotevalue has a row of its own in label 54.
void itemshowpanel::showCanGet() {
    const auto& base = m_cItem->ItemBase;
    const int D = base ? base->devotevalue : 0;
    const int E = base ? base->recvExp : 0;
    const int G = base ? base->recvxufu : 0;
    std::string first;
    if (E != 0) first = text("system", 155) + std::to_string(E);
    auto l53 = need(getLabel(53));
    auto l47 = need(getLabel(47));
    if (G <= 0) {
        l53->setText(first);
        l53->setVisible(!first.empty());
        l47->setVisible(!first.empty());
    } else {
        l53->setText(first + text("system", 156) + std::to_string(G));
        l53->setVisible(true);
        l47->setVisible(true);
    }
    auto l49 = need(getLabel(49));
    auto l54 = need(getLabel(54));
    l54->setText(text("system", 157) + std::to_string(D));
    l49->setVisible(D > 0);
    l54->setVisible(D > 0);
    if (l49->visible()) {
        // The second row sits at 30 below the first, or takes its place at 2 when the first is
        // hidden.
        const double y = l47->visible() ? 30 : 2;
        l49->setY(y);
        l54->setY(y);
    }
}

// Places the dialog near the given point and pushes it back onto the stage; without a point it
// starts from the centred position.
void itemshowpanel::setTipsLocation2(std::optional<Point> point) {
    auto frame = need(getPanel(30));
    const double w = frame->width(), h = frame->height();
    const double sw = Kelb_Main::StageWidth, sh = Kelb_Main::StageHeight;
    if (!point) point = Point((sw - w) * 0.5, (sh - h) * 0.5);
    // On a 1920 by 1080 stage with a frame of 626 by 700, the point (1500, 600) gives (1520, 780).
    // The right edge, 2146, is 226 too far and the bottom, 1480, is 400 too far, so the dialog
    // ends at (1294, 380).
    double x = point->x + 20, y = point->y + 180;
    const double right = std::trunc(std::trunc(x) + w);
    const double bottom = std::trunc(std::trunc(y) + h);
    if (right > sw) x -= right - sw;
    if (bottom > sh) y -= bottom - sh;
    if (x <= 0) x = 0;
    // setisEquip places the frame up to 180 above the dialog's origin, so a smaller y would cut
    // off its top. Being tested last, the top and left limits win when the frame is larger than
    // the stage.
    if (y <= 180) y = 180;
    setX(x);
    setY(y);
}

// Shows or hides row 111. It is called both during a showing, with the number the caller already
// has, and from OnScriptMsg, when the number arrives later.
void itemshowpanel::showLianTiInfo(int num) {
    auto row = need(getPanel(111));
    if (num == 0) {
        row->setVisible(false);
        return;
    }
    row->setVisible(true);
    auto body = PracticeBody::PracticeBodyDialog::getme();
    // pin and jie are read from the same shared dialog afterwards, so this call has to stay ahead
    // of them.
    body->ShowNum(num);
    const auto c = body->Colour.find(body->pin);
    const std::string colour = c == body->Colour.end() ? std::string() : hex(static_cast<uint32_t>(c->second));
    need(getLabel(113))->setHtmlText(starling::utils::sprintf("<font size='24' color='#%s'>", colour) +
                                     format(text("lianti", 14), text("lianti_Pin", body->pin), body->jie));
}

// Handles the answer to the request sent by showitempanel. The first string has the form "1+N":
// any other leading number is ignored, "1+0" hides row 111 and "1+7" shows it for 7.
void itemshowpanel::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    const std::string& first = arr[0];
    const size_t plus = first.find('+');
    if (rt::parseIntLenient(first.substr(0, plus)) != 1) return;
    // A late answer for an item no longer shown is dropped.
    if (!m_cItem || m_cItem->getItemId() != m_strLianTiAsked) return;
    const std::string second = plus == std::string::npos ? std::string() : first.substr(plus + 1);
    if (second == "0") {
        need(getPanel(111))->setVisible(false);
    } else {
        showLianTiInfo(rt::parseIntLenient(second));
    }
}

// ---- equipment lines ----

bool itemshowpanel::attributeLines(stItem& item, Lines& out) {
    using strengthenMsg::strengthenItemStruct;
    // Collects the text lines and counts them in R, S and X, from which showitempanel computes the
    // layout; a line added here must therefore raise its counter. False is returned when the item
    // has no base or no effect record.
    const auto& base = item.ItemBase;
    const auto& effect = item.ItemEffectBase;
    if (!base) return false;
    // Looks up the bonus of a level for this job and subtype, or null at level 0 or without a
    // table. The pointer refers to what getstruct returns and is used only during this call.
    const auto bonus = [&](const std::shared_ptr<strengthenMsg::strengthTable>& table, int level)
        -> const strengthenMsg::lvstrengstruct* {
        if (level <= 0 || !table) return nullptr;
        return &table->getstruct(base->job, base->subtype, level);
    };
    const auto* strong = bonus(strengthenItemStruct::m_cForStruct, item.btStrengCount);
    const auto* soul = bonus(strengthenItemStruct::m_cSoulStruct, item.btSoulCount);
    if (effect) {
        for (int i = 1; i <= 5; ++i) {
            const int min = effect->getminvalue(i), max = effect->getmaxvalue(i);
            // Skipped only if both ends are negative; a pair with one usable end still goes on to
            // addedRange, where the strengthening and soul bonuses are added.
            if (!(min >= 0) && !(max >= 0)) continue;
            const auto [tMin, tMax] = strengthenMsg::addedRange(i, min, max, strong, soul);
            if (tMin > 0 || tMax > 0) {
                out.range += std::string(kLine) + text("itemshowpanel", 10 + i) + "</font>" +
                             " <font color='#ffffbb'>" + std::to_string(tMin) + "-" + std::to_string(tMax) +
                             "</font>" + "<br>";
                ++out.R;
            }
        }
    }
    if (!effect) return false;
    // Lines alternate between the two columns, the first going left. The count runs on from the
    // attributes to the Nonpareils, so that the columns differ by one line at most.
    const auto column = [&](const std::string& line) {
        (out.S % 2 == 0 ? out.left : out.right) += line;
        ++out.S;
    };
    // From 6 on an attribute is a single value, read from the maximum. Those marked as percent are
    // kept in hundredths: 250 is displayed as "2.5%".
    for (int i = 6; i <= 25; ++i) {
        const int v = effect->getmaxvalue(i);
        if (v <= 0) continue;
        const bool percent = i == 11 || i == 14 || i == 16 || i == 25;
        column(std::string(kLine) + text("itemshowpanel", 10 + i) +
               (percent ? shortest(v / 100.0) + "%</font><br>" : std::to_string(v) + "</font><br>"));
    }
    for (const auto& p : item.Nonpareils) {
        if (!p) continue;
        const int type = p->btNpType;
        const std::string value =
            type == stItem::NONPAREIL_TYPE_Lucky ? " +" + std::to_string(p->dwNpNum) : std::to_string(p->dwNpNum);
        column(std::string(kLine) + text("nonpareilsropert", type) + "：" + value + "</font><br>");
    }
    // Comes before the loop, which reads its values from XL_Props_Str.
    if (!item.XL_Nonpareils.empty()) item.updataXLprops();
    for (const auto& p : item.XL_Nonpareils) {
        if (!p) continue;
        const int t = p->btNpType;
        // These types get no line and do not raise X, so they take up no space in the layout
        // either.
        if (t == 3 || t == 5 || t == 7 || t == 9 || t == 11) continue;
        std::string label, value;
        // For this type the number selects the wording and is not displayed: a dwNpNum of 2 looks
        // up text 382.
        if (t == 38) {
            label = text("xiliannonpareilsropert", t * 10 + static_cast<int>(p->dwNpNum));
        } else {
            label = text("xiliannonpareilsropert", t) + "：";
            if (item.XL_Props_Str) {
                if (auto data = item.XL_Props_Str->get(std::to_string(t)).instanceAs<StructDefines::stItem_XL_Props_data>()) {
                    value = data->getp();
                }
            }
            // These values count in ten-thousandths, so "250" becomes "2.50%".
            if (t == 22 || t == 25 || t == 27) {
                value = starling::utils::sprintf("%.2f%%", rt::parseFloat(value) / 10000 * 100);
            }
        }
        (out.X % 2 == 0 ? out.xlLeft : out.xlRight) += std::string(kXlLine) + label + value + "</font><br>";
        ++out.X;
    }
    return true;
}

// ---- actions ----

void itemshowpanel::showbotton(int itemtype, int ntype, int subtype, bool) {
    using B = std::shared_ptr<K3Button>;
    // Makes exactly the given buttons visible and hides the rest of the group. The split button is
    // left out because a rule of its own decides it below.
    const auto only = [this](std::initializer_list<B> shown) {
        for (const auto& b : m_cBtnGroup) {
            if (b == m_cSplitBtn) continue;
            b->setVisible(std::find(shown.begin(), shown.end(), b) != shown.end());
        }
    };
    // The rules are tried from top to bottom and each match replaces the earlier choice, so their
    // order matters. Equipment in the bag first gets the put-on button, but while
    // bag::isWarehouse() holds, the later rule leaves only m_cPutwareBtn.
    const bool equip = itemtype == stItem::ITEM_TYPE_EQUIP;
    if (equip && ntype == C::TYPE_BAG) {
        // Equipment of these subtypes is offered without the discard button.
        const bool keep = subtype == stItem::EQUIP_JEWEL || subtype == stItem::EQUIP_BLOOD ||
                          subtype == stItem::EQUIP_SHIELD || subtype == stItem::EQUIP_SOUL ||
                          subtype == stItem::EQUIP_HONOR;
        if (keep) {
            only({m_cPutonBtn});
        } else {
            only({m_cPutonBtn, m_cDiscardBtn});
        }
    }
    if (equip && ntype == C::TYPE_EQUIP) only({m_cTakeoffBtn});
    if (equip && ntype == C::TYPE_STRENGBAG) only({});
    if ((itemtype == stItem::ITEM_TYPE_DRUG || itemtype == stItem::ITEM_TYPE_DRUGALL) && ntype == C::TYPE_BAG) {
        only({m_cUseBtn, m_cDiscardBtn});
    }
    if (itemtype == stItem::ITEM_TYPE_USUALLY && ntype == C::TYPE_BAG) only({m_cUseBtn, m_cDiscardBtn});
    if (itemtype == stItem::ITEM_TYPE_NOBUTTON && ntype == C::TYPE_BAG) {
        if (m_cItem && m_cItem->dwBaseID == 90) {
            only({m_cUseBtn, m_cDiscardBtn});
        } else {
            only({m_cDiscardBtn});
        }
    }
    if (itemtype == stItem::ITEM_TYPE_USUALLY && ntype == C::TYPE_STRENGBAG) only({});
    if (equip && ntype == C::TYPE_USUALLY) only({});
    if (ntype == C::TYPE_RAPE) only({});
    if (equip && ntype == C::TYPE_FORGING) only({m_cEquipPushBtn});
    if (ntype == C::TYPE_BAG && bag::isWarehouse()) only({m_cPutwareBtn});
    if (ntype == C::TYPE_STORE) only({m_cOffwareBtn});
    if (ntype == C::TYPE_BUSINESS || ntype == C::TYPE_BUSINESSING || ntype == C::TYPE_BUSINESSOTHER) only({});
    // Splitting needs a stack of at least two in the bag, whatever the item's type.
    m_cSplitBtn->setVisible(ntype == C::TYPE_BAG && m_cItem && m_cItem->count() > 1);
    m_bHaveBtn = false;
    // Gathered from the actual visibility, so the row and m_bHaveBtn agree with whichever rules
    // applied, the split button included.
    std::vector<B> shown;
    for (const auto& b : m_cBtnGroup) {
        if (b->visible()) shown.push_back(b);
    }
    if (!shown.empty()) {
        m_bHaveBtn = true;
        showBtns(shown);
        adjustBtnPanel(static_cast<int>(shown.size()));
    }
}

// Lines the buttons up from the left: two stand at 0 and 250, three at 0, 180 and 360.
// adjustBtnPanel treats a pair as a special case too, so a change of spacing concerns both.
void itemshowpanel::showBtns(const std::vector<std::shared_ptr<K3Button>>& btns) {
    const int step = btns.size() == 2 ? 250 : 180;
    for (size_t k = 0; k < btns.size(); ++k) btns[k]->setPosition(static_cast<int>(k) * step, 0);
}

// Sizes the button panel for n buttons with n - 1 gaps between them and centres it by the frame's
// width.
void itemshowpanel::adjustBtnPanel(int n) {
    const int gap = n == 2 ? BTN_2GAP : BTN_GAP;
    const int w = n * BTN_WIDTH + (n - 1) * gap;
    m_cBtnPanel->setWidth(w);
    m_cBtnPanel->setX((need(getPanel(30))->width() - w) * 0.5);
}

void itemshowpanel::setOperation(bool type) { m_cBtnPanel->setVisible(type); }

// The worn item in the given slot, or null if the slot is empty.
std::shared_ptr<stItem> itemshowpanel::getWearEq(int type) {
    for (const auto& it : character::characterDialog::getEquipArr()->items()) {
        if (it && it->location && it->location->btIndex == type) return it;
    }
    return nullptr;
}

// Chooses the slot for putting an item on. Besides returning it, the call sets curitem64id and,
// for bracelets and rings, writes the slot into the item's nLocationID. Other subtypes are
// themselves the slot number and come back unchanged.
int itemshowpanel::isLRPosition(stItem& st) {
    curitem64id = st.i64ItemID();
    const int s = st.ItemBase ? st.ItemBase->subtype : 0;
    if (s < stItem::EQUIP_BRACELET_LEFT || s > stItem::EQUIP_RING_RIGHT) return s;
    const int l = s <= stItem::EQUIP_BRACELET_RIGHT ? stItem::EQUIP_BRACELET_LEFT : stItem::EQUIP_RING_LEFT;
    // Relies on each right slot's number directly following the left one's.
    const int r = l + 1;
    const auto L = getWearEq(l);
    const auto R = getWearEq(r);
    int slot;
    // An empty slot is taken first, left before right. If both are occupied, the item with the
    // lower score for the player's job gives way; on equal scores it is the left one.
    if (!L) {
        slot = l;
    } else if (!R) {
        slot = r;
    } else {
        const int job = Game::_mainPlayer() ? Game::_mainPlayer()->nJob() : 0;
        slot = R->getEquipScore(job) < L->getEquipScore(job) ? r : l;
    }
    st.nLocationID = slot;
    return slot;
}

namespace {

// The first of the cells 0 to cells - 1 that no stored item's place names; -1 for none.
int firstFreeCell(const std::vector<std::shared_ptr<stItem>>& stored, int cells) {
    // A negative cell count is treated as 0, which leads to -1. Items without a place or with one
    // outside the range block nothing: with 4 cells and items in 0, 1 and 3 the result is 2.
    std::vector<bool> taken(static_cast<size_t>(std::max(cells, 0)), false);
    for (const auto& it : stored) {
        if (it && it->location && it->location->btIndex >= 0 && it->location->btIndex < cells) {
            taken[static_cast<size_t>(it->location->btIndex)] = true;
        }
    }
    const auto free = std::find(taken.begin(), taken.end(), false);
    return free == taken.end() ? -1 : static_cast<int>(free - taken.begin());
}

}  // namespace

int itemshowpanel::freeBagCell() { return firstFreeCell(bag::m_cAllItemMap->items(), bag::COUNT_MAX); }

// Searches as many cells as the warehouse dialog currently has, or 40 if there is no dialog.
int itemshowpanel::freeStoreCell() {
    const auto shown = warehouseDialog::instance();
    return firstFreeCell(warehouseDialog::m_cWareItemMap->items(), shown ? shown->m_iGridCur : 40);
}

// Requests a move of the shown item. A negative index is how the searches for a free cell report
// that there is none; the player then sees a message and nothing is sent.
void itemshowpanel::move(int type, int index) {
    if (!m_cItemBox) return;
    if (index < 0) {
        tipmsg::setServerGlobalStringMsg(text("bossTreasure", 0), 6);
        return;
    }
    m_cItemBox->sendMoveItemMsg(type, index, 0, false);
}

void itemshowpanel::sound() {
    if (setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boEfMusic()) {
        starling::utils::AssetManager::getme()->PlayEffectSound("sound_sys_changeeup", 0, std::nullopt, false);
    }
}

// Reads the quantity back from label 102, the one place where it is kept.
int itemshowpanel::chosenCount() const { return rt::parseIntLenient(need(getLabel(102))->text()); }

// Common handler of the action buttons, told apart by their layout ids. Putting on and taking off
// play a sound and close the panel, whereas the warehouse moves leave it open.
void itemshowpanel::__onTouch(rt::Event& e) {
    const auto button = e.currentTargetAs<K3Button>();
    if (!button) return;
    switch (button->ID()) {
    case 22:
        if (m_cItemBox) move(C::TYPE_EQUIP, isLRPosition(*m_cItemBox->getStitem()));
        sound();
        setVisible(false);
        break;
    case 23:
        move(C::TYPE_BAG, freeBagCell());
        sound();
        setVisible(false);
        break;
    case 25:
        move(C::TYPE_STORE, freeStoreCell());
        break;
    case 29:
        move(C::TYPE_BAG, freeBagCell());
        break;
    case 26: {
        if (!m_cItemBox) break;
        const int n = chosenCount();
        const auto& item = m_cItemBox->getStitem();
        // Several at once are used through a script call, and only if the item allows batch use.
        // In every other case a single use is requested, even when a higher number is chosen.
        if (n >= 2 && m_cItem && m_cItem->ItemBase && m_cItem->ItemBase->batchuse) {
            lua::LuaScript::sendLuaPack("LoopUseItem",
                                        std::to_string(item->dwBaseID) + "," + std::to_string(n) + "," + item->szI64IDstr(),
                                        1, false, false);
        } else {
            item->useItem();
        }
        break;
    }
    case 50:
        onDiscard();
        break;
    case 101: {
        if (!m_cItem) break;
        bagsystem::MsgDef::SplitItemEnDecoder m;
        m.SetValue("i64Id", m_cItem->i64ItemID());
        m.SetValue("nCount", chosenCount());
        m.send();
        m.Clear();
        break;
    }
    case kGuildTakeBtn:
    case kGuildDonateBtn: {
        const auto guild = guild::guildDialog::instance();
        // The guild dialog does the actual work; it gets the item's 64-bit id in an event, and
        // without a visible dialog the press has no effect.
        if (!guild || !guild->visible()) break;
        auto data = std::make_shared<rt::DynamicObject>();
        data->set("64id", rt::Value(curitem64id));
        guild->dispatchEvent(std::make_shared<starling::events::Event>(
            button->ID() == kGuildTakeBtn ? guild::guildDialog::kTipsEvent1 : guild::guildDialog::kTipsEvent2, false,
            rt::Value(data)));
        break;
    }
    default:
        break;
    }
}

void itemshowpanel::onDiscard() {
    if (!m_cItem || !m_cItem->ItemBase) return;
    const auto& base = m_cItem->ItemBase;
    // Valuable items need a confirmation: level 89 is discarded at once, level 90 or any revive
    // level asks first.
    if (base->wearlvl > 89 || base->m_nReviveLv > 0) {
        alertdialogmanager::setAlertDialog(nullptr, format(text("system", 260), hex(base->namecolor), m_cItem->name()),
                                           text("system", 8), rt::fn(this, &itemshowpanel::sendDiscard),
                                           text("system", 9), {}, 1, 0, "", true);
    } else {
        sendDiscard();
    }
}

// Also runs as the callback of the confirmation dialog. m_cItem is tested again here because
// dispose may have released it while the question was open.
void itemshowpanel::sendDiscard() {
    if (!m_cItem) return;
    bagsystem::MsgDef::stCretForsakeItemEnDeCoder m;
    m.SetValue("i64Id", m_cItem->i64ItemID());
    m.send();
    m.Clear();
    setVisible(false);
}

// ---- the quantity selector ----

void itemshowpanel::placeKnob() {
    // Centres the knob on the end of the bar's filled part. It has to follow setValue, since it
    // takes the position from the bar.
    auto knob = need(getButton(106));
    knob->setX(m_cSplitBar->x() + m_cSplitBar->getPositionWidth() - knob->width() * 0.5);
}

// Starts the selector at the full stack, so using or splitting without touching it applies to the
// whole count.
void itemshowpanel::setItemInit(int maxcount) {
    need(getLabel(102))->setText(std::to_string(maxcount));
    m_cSplitBar->setMaxValue(maxcount);
    m_cSplitBar->setValue(maxcount);
    placeKnob();
}

void itemshowpanel::__onAddandcutevent(rt::Event& e) {
    const auto button = e.currentTargetAs<K3Button>();
    if (!button || !m_cItem) return;
    int n = chosenCount();
    // One step down or up, then held between 1 and the stack's count: pressing plus at 5 of 5
    // stays at 5.
    n = button->ID() == 97 ? n - 1 : n + 1;
    const int count = m_cItem->count();
    if (n < 1) n = 1;
    if (n > count) n = count;
    need(getLabel(102))->setText(std::to_string(n));
    m_cSplitBar->setMaxValue(count);
    m_cSplitBar->setValue(n);
    placeKnob();
}

// Drags the knob. state is 1 while a drag is in progress and 0 otherwise; 2 exists only within a
// single call and marks that an end was reached.
void itemshowpanel::onSplitBarBtn(rt::Event& e) {
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&e);
    auto knob = need(getButton(106));
    if (!te || !m_cItem) return;
    const auto touch = te->getTouch(knob.get());
    if (!touch) return;
    const std::string& phase = touch->phase();
    if (phase == starling::events::TouchPhase::BEGAN) {
        state = 1;
        return;
    }
    if (phase == starling::events::TouchPhase::ENDED) {
        state = 0;
        return;
    }
    if (phase != starling::events::TouchPhase::MOVED || state != 1) return;
    // A double, so that the divisions below keep their fractions.
    const double c = m_cItem->count();
    if (c <= 0) return;
    const auto touches = te->getTouches(nullptr);
    // Movement is taken in the coordinates of the knob's parent, the same in which its x is set.
    const double dx = touches.empty() ? 0 : touches.front()->getMovement(knob->parent()).x;
    const double barX = m_cSplitBar->x(), barW = m_cSplitBar->width(), half = knob->width() * 0.5;
    // Knob positions for a quantity of 1 and for the full count. With a bar at 0, 200 wide, a
    // count of 4 and a knob 20 wide, they are 40 and 190.
    const double Lx = barX + barW / c - half;
    const double Rx = barX + barW - half;
    int n;
    if (knob->x() <= Lx && dx < 0) {
        knob->setX(Lx);
        n = 1;
        state = 2;
    } else if (knob->x() >= Rx && dx > 0) {
        knob->setX(Rx);
        n = static_cast<int>(c);
        state = 2;
    } else {
        knob->setX(knob->x() + dx);
        // The knob's centre decides, with fractions cut off: in the example above, x = 110 gives 4
        // * 120 / 200 = 2.4 and thus 2, while the bar itself is filled to 2.4.
        n = barW > 0 ? static_cast<int>(std::trunc(c * (knob->x() + half - barX) / barW)) : 1;
    }
    // One large movement can carry the knob past an end before the tests above notice it on the
    // next event. The count is at least 1 here, so the bounds are in order.
    n = std::clamp(n, 1, static_cast<int>(c));
    need(getLabel(102))->setText(std::to_string(n));
    m_cSplitBar->setMaxValue(c);
    if (barW > 0) m_cSplitBar->setValue(c * (knob->x() + half - barX) / barW);
    // Reaching an end finishes the drag: further movement is ignored until the knob is touched
    // anew.
    if (state == 2) state = 0;
}

// Releases the panel's item and controls; a second call does nothing. With m_cItemBox gone,
// showitempanel returns at its first test.
void itemshowpanel::dispose() {
    if (isDisposed()) return;
    for (const auto& b : {m_cTakeoffBtn, m_cStrengBtn, m_cPutwareBtn, m_cUseBtn, m_cShowBtn, m_cOffwareBtn}) {
        if (b) b->removeActionListener(rt::fn(this, &itemshowpanel::__onTouch));
    }
    if (m_cItem) {
        m_cItem->clearNonpareil();
        m_cItem->Clear();
        m_cItem.reset();
    }
    m_cItemBox.reset();
    SingletonDialog::dispose();
}

}  // namespace ui::item
