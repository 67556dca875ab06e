/*
 * Runs the furnace window: four tabs, each tied to a system number, with the current and next
 * piece of that system, its fragment track and a purchase panel that slides in. LoadokInit binds
 * the controls, changePanelData switches the tab and sends a request, and OnScriptMsg takes the
 * replies and passes them to setProp, which updates the costs, the property texts and the list. A
 * press on the upgrade button only sends a request; the shown level changes with a reply.
 * m_nNowType is the tab index from 0, m_nSystemType the number sent in requests, while _currID,
 * _nextID and _curnty7p remember the last reply.
 */
#include "ui/godfurnace/godfurnaceDialog.h"

#include <algorithm>
#include <optional>

#include "Game.h"
#include "component/K3Tab.h"
#include "creatures/MainPlayer.h"
#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/geom/Rectangle.h"
#include "starling/text/TextOptions.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "mydb_gamecfg.h"
#include "starling/utils/AssetManager.h"
#include "ui/PracticeBody/PracticeBodyDialog.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"
#include "ui/godfurnace/debrispanel.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::godfurnace {

using starling::events::Event;
using starling::utils::BdfManager;

namespace {

constexpr int kContentPanel = 6;
constexpr int kDecorPanel = 124;
constexpr int kCostCaption = 13;
constexpr int kOwnedCaption = 14;
constexpr int kCost2Caption = 125;
constexpr int kOwned2Caption = 126;
constexpr int kNextItemPanel = 121;
constexpr int kMaxPanel = 94;
constexpr int kNowLabel = 72;
constexpr int kNextLabel = 73;
constexpr int kAnimation = 74;
constexpr int kSlideMs = 250;
constexpr int kLastTab = 3;
constexpr double kClipWidth = 1079;
constexpr double kClipHeight = 659;

// One tab of the window.
struct Tab {
    // Sent twice in the open and upgrade requests; in the table below it is the tab index plus 1.
    int system;
    int upBtnRecord;
    // The upgrade button's text and the captions 13 and 14 ("system").
    int texts[3];
    bool buyPanel;
    // Tabs 2 and 3: the slide button's record id and whether panel 44 (else 45) shows.
    int moveBtnRecord;
    bool panel44;
    int help;
};
// Indexed by tab, so the order of the entries matters and kLastTab has to stay the index of the
// last one. A moveBtnRecord of 0 means that the tab leaves the slide button and panels 44 and 45
// as they are.
constexpr Tab kTabs[] = {
    {1, 33, {118, 119, 120}, false, 0, false, 7},
    {2, 34, {115, 116, 117}, false, 0, false, 4},
    {3, 35, {112, 113, 114}, true, 36, true, 5},
    {4, 39, {121, 122, 123}, true, 40, false, 6},
};

std::string text(std::string_view section, int id) { return BdfManager::globalText(section, id); }

// A comma-separated list of item ids, every field read as an int, in its order.
std::vector<int> idsOf(const std::string& list) {
    std::vector<int> out;
    // An empty text gives an empty track, without depending on how split treats it or on a blank
    // field being read as item 0.
    if (list.empty()) return out;
    for (const std::string& f : rt::split(list, ",")) out.push_back(rt::toInt32(rt::stringToNumber(f)));
    return out;
}

// Ascending by id. The three-way result is turned into a strict "less than", which
// std::stable_sort requires.
void sortTrack(std::vector<int>& track) {
    std::stable_sort(track.begin(), track.end(), [](int a, int b) { return godfurnaceDialog::sortOnID(a, b) < 0; });
}

}  // namespace

godfurnaceDialog::godfurnaceDialog() : SingletonDialog("godfurnace", kFromLayout) {}

// Compares instead of subtracting, so ids far apart cannot overflow an int.
int godfurnaceDialog::sortOnID(int stra, int strb) {
    if (stra > strb) return 1;
    if (stra < strb) return -1;
    return 0;
}

// Works only while a shared_ptr owns the dialog, so not from its constructor.
std::shared_ptr<godfurnaceDialog> godfurnaceDialog::self() {
    return std::static_pointer_cast<godfurnaceDialog>(shared_from_this());
}

void godfurnaceDialog::ask(const char* function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

// ---- building ----

void godfurnaceDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    if (auto content = getPanel(kContentPanel)) content->setClipRect(starling::geom::Rectangle(0, 0, kClipWidth, kClipHeight));
    initBuyLabels();
    if (auto b = getButton(kClosedTab5)) b->addActionListener(rt::fn(this, &godfurnaceDialog::onshowalert1));
    if (auto b = getButton(kClosedTab6)) b->addActionListener(rt::fn(this, &godfurnaceDialog::onshowalert2));
    if (auto b = getButton(kHelpBtn)) b->addActionListener(rt::fn(this, &godfurnaceDialog::onshowdescription));
    // Registered on the window itself, so a press on its controls can close the help;
    // onhidedescription sorts out the press on the help button.
    addEventListener(Event::TRIGGERED, rt::fn(this, &godfurnaceDialog::onhidedescription));

    m_cItemArr1 = idsOf(text("godfun", 0));
    m_cItemArr2 = idsOf(text("godfun", 1));
    m_cItemArr4 = idsOf(text("godfun", 2));
    m_cItemArr3.clear();
    const auto& player = Game::mainPlayer();
    const int job = player ? player->m_nJob : 0;
    // Track 3 depends on the player's job: job 2 reads entry 4 of "godfun". Without a player, or
    // with a job outside 1 to 3, the track stays empty and its list shows no rows.
    if (job >= 1 && job <= 3) m_cItemArr3 = idsOf(text("godfun", 2 + job));
    // The order decides what is shown, because a reply only says how many entries to take from the
    // front of a track.
    for (auto* track : {&m_cItemArr1, &m_cItemArr2, &m_cItemArr3, &m_cItemArr4}) sortTrack(*track);

    if (auto tab = getTab(kTab)) tab->addEventListener(Event::TABSELECTED, rt::fn(this, &godfurnaceDialog::__onselect));
    m_cNeedlabel = getLabel(kMoneyLabel);
    for (int id : {92, 93})
        if (auto p = getPanel(id)) p->setVisible(true);

    m_cUpBtn = getButton(kUpBtn);
    if (m_cUpBtn) m_cUpBtn->addActionListener(rt::fn(this, &godfurnaceDialog::__onUpData));
    if (auto holder = getPanel(kNextItemPanel)) holder->addChild(m_cNextItem);
    m_cMoveBtn = getButton(kMoveBtn);
    if (m_cMoveBtn) m_cMoveBtn->addActionListener(rt::fn(this, &godfurnaceDialog::__onMove));
    m_cBuyPanel = getPanel(kBuyPanel);
    // The purchase panel slides in over the fragment list.
    if (m_cBuyPanel)
        if (auto* holder = m_cBuyPanel->parent()) holder->setChildIndex(m_cBuyPanel, holder->numChildren() - 1);
    m_nSystemType = 3;

    m_cMaxpanel = getPanel(kMaxPanel);
    if (m_cMaxpanel) m_cMaxpanel->setVisible(false);
    m_cNowlabel = getLabel(kNowLabel);
    m_cNextlabel = getLabel(kNextLabel);
    for (const auto& label : {m_cNowlabel, m_cNextlabel}) {
        if (!label) continue;
        label->setHVAlign("topleft");
        label->setAutoSize(starling::text::AutoSize::BOTH_DIRECTIONS);
        label->m_TextField()->format().setLeading(4);
    }
    m_cAnima = getAnimation(kAnimation);
    if (m_cAnima) {
        m_cAnima->setVisible(false);
        m_cAnima->playOnce(true);
    }
    m_cTouchsheet = getListBox(kList);
    if (m_cTouchsheet) {
        m_cTouchsheet->setRowHeight(kRowHeight);
        m_cTouchsheet->setTemplateClass<debrispanel>(getPanel(kRowTemplate));
    }
    if (auto decor = getPanel(kDecorPanel)) decor->setTouchable(false);
    if (auto b = getButton(kRechargeBtn)) b->addActionListener(rt::fn(this, &godfurnaceDialog::onCharge));

    showbuyItems();
    // Has to follow the binding above: changePanelData skips controls that are still null, so an
    // earlier call would leave the buttons without their record and text.
    changePanelData(0);
    initTabBtn({2, 3, 4, 5, kClosedTab5}, 6, 0);
    initNativeLabels({72, 73, 13, 14, 70, 71, kTitleLabel, 43, kMoneyLabel});
    ask("shuxingxitong_huoqukeshengji", DialogName() + "`5");
}

// ---- tabs ----

void godfurnaceDialog::changePanelData(int ntype) {
    // An index outside the table is still stored and a request still goes out, but with the
    // previous system number, and the texts and button records stay as they were.
    const bool known = ntype >= 0 && ntype <= kLastTab;
    if (known) {
        const Tab& t = kTabs[ntype];
        if (m_cUpBtn) m_cUpBtn->setRecordID(t.upBtnRecord);
        m_nSystemType = t.system;
        if (m_cBuyPanel) m_cBuyPanel->setVisible(t.buyPanel);
        // Panels 44 and 45 exclude each other: tab 2 shows 44 and hides 45, tab 3 does the
        // opposite.
        if (t.moveBtnRecord != 0) {
            if (m_cMoveBtn) m_cMoveBtn->setRecordID(t.moveBtnRecord);
            if (auto p = getPanel(44)) p->setVisible(t.panel44);
            if (auto p = getPanel(45)) p->setVisible(!t.panel44);
        }
        setdescription(t.help);
    }
    m_nNowType = ntype;
    if (known) {
        const Tab& t = kTabs[ntype];
        if (m_cUpBtn) m_cUpBtn->setText(text("system", t.texts[0]));
        if (auto l = getLabel(kCostCaption)) l->setText(text("system", t.texts[1]));
        if (auto l = getLabel(kOwnedCaption)) l->setText(text("system", t.texts[2]));
        // The second cost's captions start at entry 2 of their sections, so tab 0 reads entry 2
        // and tab 3 entry 5.
        if (auto l = getLabel(kCost2Caption)) l->setText(text("godFurnaceneed", ntype + 2));
        if (auto l = getLabel(kOwned2Caption)) l->setText(text("godFurnacehs", ntype + 2));
    }
    const std::string n = std::to_string(m_nSystemType);
    // Uses the system number set above, so it must come after that assignment. The level display
    // is not touched here; it changes when OnScriptMsg handles a reply.
    ask("shuxingxitong_minabandakai", DialogName() + "`" + n + "," + n);
    showmoney();
    if (known)
        if (auto l = getLabel(kTitleLabel)) l->setText(text("godFurnace", ntype));
}

void godfurnaceDialog::__onselect(rt::Event&) {
    if (auto help = getPanel(kHelpPanel)) help->setVisible(false);
    const auto tab = getTab(kTab);
    changePanelData(tab ? tab->selectindex() : 0);
    // An open purchase panel is closed by clicking its slide button, so the button's place, the
    // panel and m_bIsBuyShow change together in __onMove. Setting only the visibility would leave
    // the flag saying "open" for the next tab that has the panel.
    if (m_bIsBuyShow && m_cMoveBtn) m_cMoveBtn->onClick();
}

// ---- the server's replies ----

const std::vector<int>& godfurnaceDialog::trackOf(int system) const {
    // The system numbers and the track numbers do not run in parallel: system 1 uses the job's own
    // track 3, system 3 uses track 1. The result refers to a member, so the span built from it in
    // OnScriptMsg holds only while the track is unchanged.
    switch (system) {
        case 1: return m_cItemArr3;
        case 2: return m_cItemArr2;
        case 3: return m_cItemArr1;
        default: return m_cItemArr4;
    }
}

void godfurnaceDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    // The fields are joined by "+" and the first one picks the case. "2+3+501+502+10+40+5+8+6" is
    // system 2 with 3 steps done, piece 501, next piece 502, cost 10 of 40 owned, second cost 5 of
    // 8 owned, and 6 track entries to show.
    const std::vector<std::string> res = rt::split(arr.empty() ? std::string() : arr[0], "+");
    // Fields 1 to 5 by their leading digits, the others as numbers; a missing one is 0.
    auto field = [&](size_t i) -> int {
        if (i >= res.size()) return 0;
        return i <= 5 ? rt::parseIntLenient(res[i], 10) : rt::toInt32(rt::stringToNumber(res[i]));
    };
    const int ncase = res.empty() ? 0 : rt::parseIntLenient(res[0], 10);
    switch (ncase) {
        case 1:
        case 2:
        case 3:
        case 4: {
            // Only systems 1 and 2 read a second cost from fields 6 and 7. For the others need
            // stays 0, which makes setProp lay out a single cost row.
            const bool twoCosts = ncase <= 2;
            int count = 0;
            double need = 0;
            double has = 0;
            if (res.size() < 8) {
                // The short form has no second cost and ends with the count: in
                // "3+2+501+502+10+40+4" the last field asks for 4 entries.
                count = field(res.size() - 1);
            } else {
                count = field(8);
                if (twoCosts) {
                    need = field(6);
                    has = field(7);
                }
            }
            // The reply's count shows the track's first entries; the track itself is kept.
            const std::vector<int>& track = trackOf(ncase);
            // Keeps the span inside the track: a count of 0 or less shows nothing, and a count of
            // 6 on a track of 4 shows 4.
            const size_t shown = count <= 0 ? 0 : std::min(track.size(), static_cast<size_t>(count));
            // 9 + ncase is the position in which setProp looks for the worn piece: 10 for system 1
            // up to 13 for system 4.
            setProp(field(1), field(2), field(3), field(4), field(5), std::span<const int>(track.data(), shown),
                    9 + ncase, need, has);
            ask("shuxingxitong_huoqukeshengji", DialogName() + "`5");
            if (!twoCosts) ask("shifouyoujianglingqu", "control`21,1");
            showmoney();
            break;
        }
        case 5: {
            // All markers are hidden first, so each reply is the complete list of those to show.
            // "5+1+3" leaves the first and the third visible; a field that matches no marker
            // number is ignored.
            for (int id : kMarkers)
                if (auto p = getPanel(id)) p->setVisible(false);
            for (size_t i = 1; i < res.size(); ++i) {
                for (size_t s = 0; s < kMarkers.size(); ++s)
                    if (res[i] == std::to_string(s + 1))
                        if (auto p = getPanel(kMarkers[s])) p->setVisible(true);
            }
            showmoney();
            break;
        }
        default:
            showmoney();
            break;
    }
}

// ---- the level display ----

namespace {

constexpr uint32_t kShort = 0xff3300;
constexpr uint32_t kEnough = 0xffcc00;
constexpr int kCostPanel = 15;
constexpr int kOwnedPanel = 16;
constexpr int kCost2Panel = 127;
constexpr int kOwned2Panel = 128;
constexpr int kCostLabel = 70;
constexpr int kOwnedLabel = 71;
constexpr int kCost2Label = 129;
constexpr int kOwned2Label = 130;
constexpr int kNextPanel = 19;
constexpr int kNowPanel = 18;
constexpr int kArrowPanel = 20;
constexpr int kProperties = 22;
constexpr const char* kUpgradeSound = "sound_sys_godfurnace";

// A number as the runtime writes it: plain decimal.
std::string decimal(double v) { return rt::numberToString(v); }

// A label's text and colour; a label showing them already is left alone.
void showAmount(component::K3Label* label, const std::string& value, std::optional<uint32_t> colour = std::nullopt) {
    // A missing label is skipped, so callers can pass getLabel's result directly; without a colour
    // the present one stays.
    if (!label) return;
    if (label->text() != value) label->setText(value);
    if (colour && label->textColor() != *colour) label->setTextColor(*colour);
}

}  // namespace

// ydhs is the number of finished steps, hs the track entries to list, ntype the worn position (not
// a tab index), exp the cost and ALLexp the amount owned. A nextID of 0 means the maximum level.
// hs is read only during the call and is not kept.
void godfurnaceDialog::setProp(int ydhs, int id, int nextID, int exp, int ALLexp, std::span<const int> hs, int ntype,
                               double Addp_need, double Addp_has) {
    // The property texts start empty; each label takes its final text once (below).
    std::string nowHtml;
    std::string nextHtml;
    std::shared_ptr<StructDefines::stItem> worn;
    // The piece and the list are rebuilt only when the position changes or a new non-zero id
    // arrives. A repeated reply skips this block and updates just the costs, the next piece and
    // the texts.
    if (ntype != _curnty7p || (id != 0 && id != _currID)) {
        // The level the window announced as next has been reached.
        if (_nextID != 0 && id != _currID && id == _nextID) {
            if (m_cAnima) m_cAnima->start();
            const auto& settings = setting::MsgDef::stUserSettingsEndecoder::settinginfo();
            if (settings && settings->boEfMusic())
                starling::utils::AssetManager::getme()->PlayEffectSound(kUpgradeSound, 0, std::nullopt, false);
        }
        isMaxprop(nextID == 0);
        // Overwritten only after the level-up test above, which compares with the previous reply.
        // If that one said 501 with 502 to follow, a reply for 502 starts the animation; a change
        // to some other id does not.
        _currID = id;
        _nextID = nextID;
        // The current piece is the one worn in the system's position, else the reply's own.
        worn = character::characterDialog::getIndexstItem(ntype);
        // The worn piece's base id wins over the reply's id, so the current text describes what
        // the player wears whenever that position is filled.
        m_cItem->setBaseItiemMsg(worn ? static_cast<int>(worn->dwBaseID) : id);
        setylCount(ydhs, hs);
    }
    _curnty7p = ntype;

    // The cost rows: two side by side, or the main one centred.
    const bool two = Addp_need > 0;
    // The cost rows mix labels and panels, so an id is tried as a label first and then as a panel;
    // an id that is neither is ignored. The helper below follows the same rule.
    auto placeX = [&](int cid, double x) {
        if (auto l = getLabel(cid)) l->setX(x);
        else if (auto p = getPanel(cid)) p->setX(x);
    };
    auto show = [&](int cid, bool v) {
        if (auto l = getLabel(cid)) l->setVisible(v);
        else if (auto p = getPanel(cid)) p->setVisible(v);
    };
    for (int cid : {kCostCaption, kOwnedCaption}) placeX(cid, two ? 8 : 147);
    for (int cid : {kCostPanel, kOwnedPanel}) placeX(cid, two ? 164 : 307);
    for (int cid : {kCost2Caption, kOwned2Caption, kCost2Panel, kOwned2Panel}) show(cid, two);
    if (two) {
        for (int cid : {kCost2Caption, kOwned2Caption}) placeX(cid, 328);
        for (int cid : {kCost2Panel, kOwned2Panel}) placeX(cid, 493);
        showAmount(getLabel(kCost2Label).get(), decimal(Addp_need));
        // Owning exactly the cost counts as enough: 5 needed and 5 owned gives kEnough, 4 owned
        // gives kShort. The main cost below uses the same rule.
        showAmount(getLabel(kOwned2Label).get(), decimal(Addp_has), Addp_need > Addp_has ? kShort : kEnough);
    }
    showAmount(getLabel(kCostLabel).get(), std::to_string(exp));
    showAmount(getLabel(kOwnedLabel).get(), std::to_string(ALLexp), ALLexp < exp ? kShort : kEnough);

    m_cNextItem->setBaseItiemMsg(nextID);
    // The id is tested as well because m_cItem may still hold the piece of an earlier reply; with
    // id 0 the text stays empty and the label is cleared.
    if (id != 0 && m_cItem->hasItem() && m_cItem->m_cItem()->ItemBase) nowHtml = setBaseitemProp(m_cItem->m_cItem().get());
    if (m_cNextItem->hasItem() && m_cNextItem->m_cItem()->ItemBase) nextHtml = setBaseitemProp(m_cNextItem->m_cItem().get());
    // The maximum level: the next area shows the piece itself, without text.
    if (nextID == 0) {
        nextHtml.clear();
        // Replaces the empty item set from nextID above. worn is filled only when the block at the
        // top ran, so otherwise the remembered _currID is used.
        m_cNextItem->setBaseItiemMsg(worn ? static_cast<int>(worn->dwBaseID) : _currID);
    }
    showPropText(m_cNowlabel.get(), nowHtml, m_nowHtml);
    showPropText(m_cNextlabel.get(), nextHtml, m_nextHtml);
}

void godfurnaceDialog::showPropText(component::K3Label* label, const std::string& html, std::string& shown) {
    // A label already showing the text keeps it (and its size and place).
    if (!label || html == shown) return;
    label->setHtmlText(html);
    // Only a label with text is adjusted; an empty one is just cleared.
    if (!html.empty()) PracticeBody::PracticeBodyDialog::adjustPropLabel(label);
    // Each label has its own remembered text, and it may change only together with that label;
    // otherwise the comparison above would skip a write that is needed.
    shown = html;
}

// At the maximum the current piece and the arrow disappear and the next panel is centred alone:
// 200 wide in a parent of 600, it moves to x = 200. Below the maximum, or without a parent, it
// goes back to 0.
void godfurnaceDialog::isMaxprop(bool b) {
    if (m_cMaxpanel) m_cMaxpanel->setVisible(b);
    if (auto p = getPanel(kNextPanel)) {
        const auto* parent = p->parent();
        p->setX(b && parent ? (parent->width() - p->width()) * 0.5 : 0);
    }
    for (int cid : {kNowPanel, kArrowPanel})
        if (auto p = getPanel(cid)) p->setVisible(!b);
}

std::string godfurnaceDialog::setBaseitemProp(const StructDefines::stItem* st) const {
    // Both records are needed, the base for job and sub-type and the effect for the values;
    // without either the text is empty.
    if (!st || !st->ItemBase || !st->ItemEffectBase) return {};
    using strengthenMsg::strengthenItemStruct;
    const auto& base = *st->ItemBase;
    const auto& effect = *st->ItemEffectBase;
    std::string html;
    // The worn piece of the same sub-type adds its strengthening and soul levels to the ranges.
    const auto worn = character::characterDialog::getEquipSuptype(base.subtype);
    for (int k = 1; k <= kProperties; ++k) {
        // Sums of table values wrap as the runtime's integers do.
        int64_t min = effect.getminvalue(k);
        int64_t max = effect.getmaxvalue(k);
        // Judged on the piece's own values, before any bonus is added, so strengthening cannot
        // bring in a property that the piece does not have.
        if (min < 1 && max < 1) continue;
        // The property names start at entry 11 of the section: property 1 reads 11, property 22
        // reads 32.
        html += "<font size='22'>" + text("itemshowpanel", k + 10);
        if (k <= 5) {
            // Adds one table row to both ends of the range; a missing table or a level of 0 or
            // less adds nothing. A range of 10 to 20 with a row of 3 and 5 becomes 13 to 25, and
            // the soul row is then added on top.
            auto add = [&](const strengthenMsg::strengthTable* table, int level) {
                if (!table || level <= 0) return;
                const auto& row = table->getstruct(base.job, base.subtype, level);
                min += row.getminvalue(k);
                max += row.getmaxvalue(k);
            };
            if (worn) {
                add(strengthenItemStruct::m_cForStruct.get(), worn->btStrengCount);
                add(strengthenItemStruct::m_cSoulStruct.get(), worn->btSoulCount);
            }
            html += " <font color='#74e60e'>" + std::to_string(rt::toInt32(static_cast<double>(min))) + " - " +
                    std::to_string(rt::toInt32(static_cast<double>(max))) + "</font><br>";
        } else if (max > 0) {
            // Properties 6, 7, 8 and 13 are written as whole numbers. The others are stored in
            // hundredths of a percent, so 250 becomes "2.50%".
            const std::string value = k <= 8 || k == 13 ? std::to_string(max)
                                                        : rt::toFixed(static_cast<double>(max) / 100, 2) + "%";
            html += " <font color='#74e60e'>" + value + "</font><br>";
        }
    }
    return html;
}

// ---- the fragment list ----

void godfurnaceDialog::setylCount(int n, std::span<const int> hs) {
    // The counts come from the server: sums wrap as the runtime's integers do, never overflow.
    initDatapanel(m_nNowType, hs, rt::toInt32(static_cast<double>(MaxShownum) + n));
    if (!m_cTouchsheet) return;
    // Runs after initDatapanel has rebuilt the rows, whose indexes start at 1: with 3 steps done,
    // rows 1 to 3 get the received mark.
    for (const auto& row : m_cTouchsheet->getAllChild())
        if (auto d = std::dynamic_pointer_cast<debrispanel>(row)) d->setIsReceive(n >= d->m_cIndex);
    // Laid out now, so that the scroll sees how tall the rows are.
    m_cTouchsheet->refresh();
    // Passes a row number three below the finished count, so 5 done steps give 2. The subtraction
    // is made as a double and then wrapped, so an extreme count cannot overflow an int.
    m_cTouchsheet->setchildnumberHeight(rt::toInt32(static_cast<double>(n) - 3));
}

void godfurnaceDialog::initDatapanel(int ntype, std::span<const int> arr, int Allcount) {
    (void)ntype;
    if (!m_cTouchsheet) return;
    // The rows were the list's alone: they go with their cells.
    m_cTouchsheet->Clear(true);
    int counter = 1;
    // The limit is inclusive and applies to positions in arr: an Allcount of 2 looks at entries 0,
    // 1 and 2, and a negative one at none.
    for (size_t i = 0; i < arr.size() && static_cast<int64_t>(i) <= Allcount; ++i) {
        // A zero entry makes no row and takes no step number, although it uses up a position: 7,
        // 0, 9 gives rows numbered 1 and 2. The received marks therefore count rows, not array
        // positions.
        if (arr[i] == 0) continue;
        auto row = std::dynamic_pointer_cast<debrispanel>(m_cTouchsheet->Addcom(std::nullopt));
        if (!row) continue;
        row->setX(0);
        row->setVisible(true);
        row->setIndex(counter);
        row->m_nID = arr[i];
        row->setItemID(row->m_nID);
        ++counter;
    }
}

// ---- purchase and money ----

void godfurnaceDialog::initBuyLabels() {
    for (int id : BUY_LABEL) {
        const auto l = getLabel(id);
        if (!l) continue;
        l->setAutoSize(starling::text::AutoSize::HORIZONTAL);
        l->setHAlign("left");
        l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    }
}

// Returns a reference, so showbuyItems can store a row's variant digit here and ontouchbuyitem can
// read it back. Rows count from 0, and 4 or more means the fifth field.
int& godfurnaceDialog::costtypeOf(size_t row) {
    switch (row) {
        case 0: return costtypestr1;
        case 1: return costtypestr2;
        case 2: return costtypestr3;
        case 3: return costtypestr4;
        default: return costtypestr5;
    }
}

// Fills the purchase rows from the mall's lists. A row whose lookup gives no array is left as it
// is, and when a list has several usable entries the last one decides the price.
void godfurnaceDialog::showbuyItems() {
    for (size_t r = 0; r < kBuyRows.size(); ++r) {
        const BuyRow& row = kBuyRows[r];
        const rt::Value entries =
            mall::MallAllDatas::getItemLst(rt::Value::newArray({rt::Value(static_cast<uint32_t>(row.item))}));
        const auto list = entries.asArray();
        if (!list) continue;
        list->forEach([&](uint32_t, const rt::Value& entry) {
            const int cost = entry.get("btCostType").toInt();
            // Row 3 sells only for money or bound money.
            if (r == 2 && cost != 2 && cost != 3) return;
            const uint32_t itemId = entry.get("dwItemid").toUint();
            if (const auto base = mydb_gamecfg::mydb_item_base_map_get(static_cast<int32_t>(itemId))) {
                if (auto l = getLabel(row.nameLabel)) {
                    l->setText(base->name);
                    l->setTextColor(base->namecolor);
                }
            }
            auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
            cell->isShowOpera = false;
            cell->setItemIdandCount(static_cast<int>(itemId), 1, 0, 0, 0);
            if (auto p = getPanel(row.itemPanel)) p->addChild(cell);
            // Kept so that dispose can release each cell, including one whose panel was missing
            // and which therefore has no parent.
            m_buyCells.push_back(cell);
            const char* icon = nullptr;
            // Picks the currency icon and, for types 2 and 3, the digit that ontouchbuyitem
            // appends to the function name: type 2 stores 1 and type 3 stores 2. Types 1 and 4
            // change only the icon and leave the digit as it was.
            switch (cost) {
                case 1: icon = "godfun_tq"; break;
                case 2: icon = "godfun_rmbicon"; costtypeOf(r) = 1; break;
                case 3: icon = "godfun_rmblockicon"; costtypeOf(r) = 2; break;
                case 4: icon = "godfun_tqlock"; break;
                default: break;
            }
            if (icon)
                if (auto p = getPanel(row.currencyPanel)) p->setBgImage(icon, "1", false);
            if (auto l = getLabel(row.priceLabel)) l->setText(std::to_string(entry.get("dwPrices").toUint()));
        });
    }
    // Bound outside the entry loop, so a row gets one listener however many entries its list has.
    for (const BuyRow& row : kBuyRows)
        if (auto b = getButton(row.button)) b->addActionListener(rt::fn(this, &godfurnaceDialog::ontouchbuyitem));
}

void godfurnaceDialog::ontouchbuyitem(rt::Event& e) {
    // One handler serves all purchase buttons. The current target is the component the listener
    // was added to, so its ID tells the row; if it is no component, only the money is refreshed.
    const auto* pressed = dynamic_cast<const component::K3Component*>(e.currentTargetPtr());
    for (size_t r = 0; pressed && r < kBuyRows.size(); ++r) {
        if (pressed->ID() != kBuyRows[r].button) continue;
        // The server's purchase script reads the variant digit as part of the function's name.
        lua::LuaScript::sendLuaPack(kBuyRows[r].function + std::to_string(costtypeOf(r)), "", 1, false, false);
        break;
    }
    showmoney();
}

void godfurnaceDialog::showmoney() {
    // Shows the amounts held by the local player and sends no request; without a player the labels
    // keep their text.
    const auto& player = Game::mainPlayer();
    if (!player) return;
    if (auto l = getLabel(kMoneyLabel)) l->setText(std::to_string(player->m_dwMoney()));
    if (auto l = getLabel(kBindMoneyLabel)) l->setText(std::to_string(player->m_dwBindMoney()));
}

void godfurnaceDialog::__onMove(rt::Event&) {
    // The flag still holds the state before the press, so true means "slide out". It is flipped at
    // once and not at the end of the slide, so a second press during the slide already chooses the
    // other direction.
    if (m_bIsBuyShow) {
        if (m_cMoveBtn) m_cMoveBtn->setPosition(58, -66);
        if (m_cBuyPanel) m_cBuyPanel->moveto(643, 668, kSlideMs);
    } else {
        if (m_cMoveBtn) m_cMoveBtn->setPosition(58, -58);
        if (m_cBuyPanel) m_cBuyPanel->moveto(643, 63, kSlideMs);
    }
    m_bIsBuyShow = !m_bIsBuyShow;
}

void godfurnaceDialog::onCharge(rt::Event&) {
    const auto hud = control::getme();
    // The window is held for the call: closing it would otherwise release it midway.
    const auto held = self();
    hud->guardedOpen([&] {
        hud->ClosethisDialog(held);
        lua::LuaScript::script("opendialog`ChongZhiDialog", nullptr, nullptr, 0);
    });
}

// ---- upgrade, help and the closed tabs ----

void godfurnaceDialog::__onUpData(rt::Event&) {
    // A press that the gap check refuses sends nothing, which keeps quick repeated presses from
    // each becoming an upgrade request.
    if (m_pressGap.press(nullptr)) {
        const std::string n = std::to_string(m_nSystemType);
        ask("shuxingxitong_shengji", DialogName() + "`" + n + "," + n);
    }
}

void godfurnaceDialog::setdescription(int type) {
    auto label = getLabel(kHelpLabel);
    if (!label) return;
    label->setHtmlText(text("uidescript", type));
    label->setHVAlign("topleft");
    label->setWordWrap(true);
    label->setAutoSize(starling::text::AutoSize::VERTICAL);
    // Measured last, because the text height depends on the text, the wrapping and the size mode
    // set above. The label's y serves as the margin above and below: y 12 with a text 100 high
    // makes the panel 124 high.
    if (auto panel = getPanel(kHelpPanel)) panel->setHeight(label->y() * 2 + label->gettextBounds().height);
}

void godfurnaceDialog::onshowdescription(rt::Event&) {
    if (auto panel = getPanel(kHelpPanel)) panel->setVisible(!panel->visible());
}

void godfurnaceDialog::onhidedescription(rt::Event& e) {
    const auto btn = getButton(kHelpBtn);
    const auto* help = btn ? static_cast<rt::Object*>(btn.get()) : nullptr;
    // The help button's own press is left to onshowdescription, which toggles the panel; hiding it
    // here as well would interfere with that toggle. The button may be the event's target or the
    // target of the touch carried as data, so both are tested. Without a help button, each such
    // event hides the panel.
    if (help && e.targetPtr() == help) return;
    if (const auto touch = e.data.instanceAs<starling::events::Touch>())
        if (help && touch->target().get() == help) return;
    if (auto panel = getPanel(kHelpPanel)) panel->setVisible(false);
}

void godfurnaceDialog::onshowalert1(rt::Event&) { tipmsg::setServerGlobalStringMsg(text("system", 111), 6, nullptr); }

void godfurnaceDialog::onshowalert2(rt::Event&) { tipmsg::setServerGlobalStringMsg(text("system", 110), 6, nullptr); }

// ---- closing ----

void godfurnaceDialog::onClose() {
    ask("shuxingxitong_huoqukeshengji", "control`13");
    // The item detail panel is reached through its own instance and is not a member of this
    // window, so it is hidden explicitly on closing.
    if (const auto detail = item::itemshowpanel::instance(); detail && detail->isVisible()) detail->setVisible(false);
    control::getme()->ClosethisDialog(self());
}

void godfurnaceDialog::dispose() {
    K3Dialog::dispose();
    // m_cItem only supplies item data and is not added to a panel in this class, so disposing the
    // window's children does not cover it.
    m_cItem->dispose();
    m_cNextItem->dispose();
    for (const auto& cell : m_buyCells) cell->dispose();
    m_buyCells.clear();
    m_cItemArr1.clear();
    m_cItemArr2.clear();
    m_cItemArr3.clear();
    m_cItemArr4.clear();
}

}  // namespace ui::godfurnace
