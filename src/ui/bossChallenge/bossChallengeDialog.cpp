/*
 * Runs a window with a boss list and a boss-points page. Loading wires the controls and may ask
 * the server for the world bosses; tabs set tabtype, and OnScriptMsg sends numbered replies to the
 * list or the points page. tabtype must be set before a list is filled, since setBossLst filters
 * by it and onClickBoss chooses the details by it. A chosen row reaches onClickBoss, which keeps
 * its number for the later enter, award and sweep requests. Figures come from a shared atlas, so a
 * choice made too early is repeated once the atlas is ready.
 */
#include "ui/bossChallenge/bossChallengeDialog.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Game.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "component/SessionScope.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/geom/Rectangle.h"
#include "starling/text/TextField.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/TimeText.h"
#include "starling/utils/sprintf.h"
#include "ui/bag.h"
#include "ui/bossChallenge/BossStandAtlas.h"
#include "ui/bossChallenge/bossChallengeBuyitemcell.h"
#include "ui/bossChallenge/bossChallengeCell.h"
#include "ui/bossChallenge/bossgotocell.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::bossChallenge {

namespace {

using starling::utils::BdfManager;

// Ids of controls in the window's layout. The ids select what getPanel, getButton and the other
// lookups return, so they must match the layout. kTabPoints and kTabLocked stand in for each
// other: LoadokInit shows one of the two.
constexpr int kTabLive = 6, kTabTimed = 7, kTabPrivate = 8, kTabPoints = 9, kTabLocked = 117;
constexpr int kPointsPage = 10, kListPage = 11, kBossTemplate = 34, kChallengeBtn = 48, kLevelLabel = 51;
constexpr int kGotoBtn = 57, kDrops = 68, kAwardBtn = 69, kSweepBtn = 70, kBossList = 71, kPlaces = bossChallengeDialog::kPlacesPanel;
constexpr int kShopTemplate = 98, kShopList = 104, kPrivateInfo = 109, kRequirement = 110, kAttempts = 115;
constexpr int kPlaceTemplate = 120, kFigureFrame = 154, kInterval = 157, kCover = 162;
constexpr int kGlowLabels[] = {51, 157, 133, 110, 115, 77, 136, 135, 138, 141, 140,
                               150, 149, 151, 147, 148, 146, 145, 144, 139, 156};
constexpr int kShopItems[] = {18, 19, 27};
// The boss points page.
constexpr int kPicHolder = 20, kPropPanel = 25, kSlideBtn = 26, kPagePicture = 75, kPageName = 77, kNeedLabel = 95;
constexpr int kHasLabel = 96, kUpgradeEffect = 131, kExchangeBtn = 152, kBelowLevelNote = 156, kPrevBtn = 160;
constexpr int kNextBtn = 161, kExchangeCount = 144;
// The properties' labels in the order of a job's column: HP, DC, MC, SC, AC, MAC.
constexpr int kPropLabels[] = {91, 89, 90, 94, 93, 92};
// The five exchange values of reply 6.
constexpr int kExchangeLabels[] = {150, 149, 146, 144, 147};
constexpr const char* kPointsSound = "sound_sys_godfurnace";
constexpr const char* kAtlas = "ui_bossChallenge";

using starling::utils::ReplyFields;
using Rule = ReplyFields::Rule;
int intOf(const std::string& s) { return ReplyFields::read32(s, Rule::Leading); }

std::string colored(const std::string& color, const std::string& text) {
    return starling::utils::sprintf("<font color='#%s'>%s</font>", color, text);
}

// A cell's place: a text read as a number; what is no finite number places at 0.
double placeOf(const std::string& s) {
    const double v = rt::parseFloat(s);
    return std::isfinite(v) ? v : 0;
}

// The number after the route is the command under which OnScriptMsg handles the answer, here 3 for
// the world-boss list. The other requests in this file that carry kRoute follow the same pattern.
void sendList() { lua::LuaScript::sendLuaPack("guaiwusiwang_huoqu", std::string(bossChallengeDialog::kRoute) + "`3,1", 1, false, false); }

}  // namespace

// ---- opening ----

void bossChallengeDialog::intoPrivate() {
    // Cleared before getme(), because LoadokInit sends the list request while this flag is set.
    // The answer to that request would fill the same sheet as the private list opened below.
    // Close() sets the flag again.
    m_bIsSendGuaiWuSiWang = false;
    const auto d = getme();
    d->setVisible(true);
    if (const auto tab = d->getTabButton(kTabPrivate)) tab->onClick();
}

void bossChallengeDialog::setprivatepage() {
    privatePage = true;
    if (const auto tab = getTabButton(kTabPrivate)) tab->onClick();
    // Makes reply3 skip the next world-boss list, so that an answer already on its way does not
    // replace the private list just shown. The flag covers one reply and is then cleared.
    isprivateopen = true;
}

void bossChallengeDialog::setMsg(int number, int type) {
    m_nID = number;
    m_nType = type;
}

// ---- setup ----

void bossChallengeDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    // Emptied first, so that loading again does not append the ids twice. The order of the ids
    // matters: a boss's index here also picks its entry in Private_bossinfo, and the index plus
    // one is the number sent to the server.
    m_privateTbl.clear();
    for (const auto& id : rt::split(BdfManager::globalText("bossChallenge", 0), "+")) m_privateTbl.push_back(intOf(id));
    if (auto p = getPanel(kPointsPage)) p->setVisible(false);
    if (auto p = getPanel(kListPage)) p->setVisible(true);
    if (auto l = getLabel(77)) l->setTouchable(false);
    const auto frame = getPanel(kFigureFrame);
    if (frame) {
        // The point on which a figure's anchor is placed: the middle of the frame's lower edge. A
        // frame of 400 by 500 gives (200, 500). setbossSelect uses it, so it is measured before
        // the atlas is requested.
        m_fixationX = frame->width() * 0.5;
        m_fixationY = frame->height();
    }
    _bossMc = std::make_shared<component::K3Animation>();
    _bossMc->setUseNativeStageEnterFrame(true);
    _bossMc->setDelay(300);
    _bossMc->setTouchable(false);
    _bossMc->setAtlas(BossStandAtlas::kName);
    _bossMc->needSetSuperAltes = false;
    if (frame) frame->addChild(_bossMc);

    for (const int tab : {kTabLive, kTabTimed, kTabPrivate, kTabPoints})
        if (auto b = getTabButton(tab)) b->addActionListener(rt::fn(this, &bossChallengeDialog::onTabButton));
    if (auto b = getTabButton(kTabLocked)) b->addActionListener(rt::fn(this, &bossChallengeDialog::onshowUninfo));
    if (auto b = getButton(kChallengeBtn)) b->addActionListener(rt::fn(this, &bossChallengeDialog::onChallengprivateBoss));
    // Wired, but shown on no path yet.
    if (auto b = getButton(kGotoBtn)) b->addActionListener(rt::fn(this, &bossChallengeDialog::onGotoBoss));
    if (auto b = getButton(kAwardBtn)) b->addActionListener(rt::fn(this, &bossChallengeDialog::onTakeAward));
    if (auto b = getButton(kSweepBtn)) b->addActionListener(rt::fn(this, &bossChallengeDialog::onSweep));
    if (auto b = getButton(kExchangeBtn)) b->addActionListener(rt::fn(this, &bossChallengeDialog::onExchange));
    if (auto b = getButton(kSlideBtn)) b->addActionListener(rt::fn(this, &bossChallengeDialog::onSlide));
    if (auto b = getButton(kPrevBtn)) b->addActionListener(rt::fn(this, &bossChallengeDialog::onPrevPage));
    if (auto b = getButton(kNextBtn)) b->addActionListener(rt::fn(this, &bossChallengeDialog::onNextPage));
    if (auto a = getAnimation(kUpgradeEffect)) {
        a->setVisible(false);
        a->playOnce(true);
    }
    const auto& opened = control::getme()->openBtnindexLst;
    const bool pointsOpen = std::find(opened.begin(), opened.end(), "9") != opened.end();
    if (auto b = getTabButton(kTabPoints)) b->setVisible(pointsOpen);
    if (auto b = getTabButton(kTabLocked)) b->setVisible(!pointsOpen);

    Private_bossinfo = rt::split(BdfManager::globalText("copy", 4), "+");
    for (const int id : {kAwardBtn, kSweepBtn})
        if (auto b = getButton(id)) b->setVisible(false);
    if (auto p = getPanel(kPrivateInfo)) p->setVisible(false);
    if (auto l = getLabel(kInterval)) l->setVisible(false);
    if (auto s = getTouchSheet(kBossList)) {
        s->setStyle(2);
        s->setCross(false);
    }
    // When the atlas is already in memory, hold() calls onFiguresReady during this call, and that
    // draws the current boss. The animation and the frame's anchor point must therefore be set up
    // above it.
    createBossTexs();
    groupScoreTable();
    if (auto p = getPanel(kPointsPage)) p->setVisible(false);
    if (auto p = getPanel(kListPage)) p->setVisible(true);
    for (const int id : {kGotoBtn, kChallengeBtn})
        if (auto b = getButton(id)) b->setVisible(false);
    // The window opens on the live list. The value is set before the request below because reply3
    // ends in setBossLst, which drops records by it.
    tabtype = 2;
    if (auto s = getTouchSheet(kShopList)) {
        s->setStyle(2);
        s->setCross(false);
    }
    showBuyItems();
    if (m_bIsSendGuaiWuSiWang) sendList();
    if (auto p = getPanel(kCover)) p->setTouchable(false);
    // The points page: the property panel on top, the page clipped, the slide button's caption,
    // the page picture under everything of its holder.
    if (auto l = getLabel(kPageName)) l->setTouchable(false);
    if (auto p = getPanel(kPropPanel))
        if (auto* parent = p->parent()) parent->addChild(p);
    if (auto p = getPanel(kPointsPage)) p->setClipRect(starling::geom::Rectangle(0, 0, p->width() + 2, p->height() + 8));
    if (auto b = getButton(kSlideBtn)) {
        b->setTextFieldXY(0, 4);
        b->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
        b->readjustSize(true);
    }
    if (auto holder = getPanel(kPicHolder))
        if (auto pic = getPanel(kPagePicture)) holder->addChildAt(pic, 0);
    if (auto b = getTabButton(kTabLive))
        if (const auto& caption = b->getTextField()) caption->format().setLeading(-4);
    for (const int tab : {kTabLive, kTabTimed, kTabPrivate, kTabPoints, kTabLocked}) {
        if (auto b = getTabButton(tab)) {
            b->setTextFieldXY(6, 0);
            b->readjustSize(true);
        }
    }
    for (const int id : kGlowLabels)
        if (auto l = getLabel(id)) l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
}

// Lifts the figure frame above its siblings once the title is done, so that a figure larger than
// its frame is not covered by them.
void bossChallengeDialog::titleFinish() {
    if (auto frame = getPanel(kFigureFrame)) UppertoTop(frame);
}

// ---- tabs ----

void bossChallengeDialog::showPanels(int tab) {
    // Three tabs share the list page and differ only in the private panel, the challenge button
    // and the interval label. The points tab leaves early, as those buttons concern the list
    // alone.
    const bool list = tab != kTabPoints;
    if (auto p = getPanel(kPointsPage)) p->setVisible(!list);
    if (auto p = getPanel(kListPage)) p->setVisible(list);
    if (auto p = getPanel(kPrivateInfo)) p->setVisible(tab == kTabPrivate);
    if (auto p = getPanel(kFigureFrame)) p->setVisible(list);
    if (!list) return;
    if (auto b = getButton(kChallengeBtn)) b->setVisible(tab == kTabPrivate);
    if (auto l = getLabel(kInterval)) l->setVisible(tab == kTabTimed);
    for (const int id : {kAwardBtn, kSweepBtn})
        if (auto b = getButton(id)) b->setVisible(false);
}

// The live tab sets tabtype 2, the timed tab 0 and the private tab 1. Live and timed send the same
// request, and the difference is made when the answer is listed. The points tab leaves tabtype
// unchanged.
void bossChallengeDialog::onTabButton(rt::Event& e) {
    const auto tab = e.currentTargetAs<component::K3TabButton>();
    if (!tab) return;
    switch (tab->ID()) {
        case kTabLive:
            showPanels(kTabLive);
            tabtype = 2;
            sendList();
            break;
        case kTabTimed:
            showPanels(kTabTimed);
            tabtype = 0;
            sendList();
            break;
        case kTabPrivate:
            showPanels(kTabPrivate);
            if (auto b = getButton(kGotoBtn)) b->setVisible(false);
            tabtype = 1;
            // Needs no list request, because the ids come from m_privateTbl. The row selected
            // during the fill then asks the server for that boss's attempts and cost, which arrive
            // as reply 2.
            setBossLst("all", {});
            break;
        case kTabPoints:
            showPanels(kTabPoints);
            openPointsTab();
            break;
        default: break;
    }
}

void bossChallengeDialog::onshowUninfo(rt::Event&) {
    tipmsg::setServerGlobalStringMsg(BdfManager::globalText("system", 35), 6);
    if (auto b = getTabButton(kTabLocked)) b->setSelected(false);
}

// ---- replies ----

void bossChallengeDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    const ReplyFields parts(args[0]);
    const auto command = parts.maybe(0, Rule::Leading);
    if (!command) return;
    // The command is taken off, so the handlers count their own fields from 0. Field 0 was read
    // successfully above, so there is at least one field to step over.
    const std::vector<std::string> fields(parts.fields().begin() + 1, parts.fields().end());
    switch (*command) {
        case 2: reply2(fields); break;
        case 3: reply3(fields); break;
        case 4: pointsReply(fields, false); break;
        case 5: pointsReply(fields, true); break;
        case 6: exchangeValues(fields); break;
        // Command 7 carries no values that are used here; it makes the window ask again for the
        // points and the exchange values.
        case 7: askPoints(); break;
        default: break;  // 1 nothing
    }
}

// Splits an entry such as "1001=0=3" into bid 1001, bcd 0 and bxx 3, and adds the monster's table
// row and level. Pieces missing at the end count as 0.
rt::Value bossChallengeDialog::worldBossRecord(const std::string& entry) {
    const auto f = rt::split(entry, "=");
    const auto field = [&](size_t i) { return i < f.size() ? intOf(f[i]) : 0; };
    rt::Value r = rt::Value::newObject();
    const int bid = field(0);
    r.set("bid", rt::Value(bid));
    r.set("bcd", rt::Value(field(1)));
    r.set("bxx", rt::Value(field(2)));
    rt::Value data = mydb_gamecfg::mydb_monster_data_get(bid);
    // A monster the table lacks: an empty row, level 0.
    if (!data.isObject()) data = rt::Value::newObject();
    r.set("data", data);
    r.set("blvl", rt::Value(rt::parseIntLenient(data.get("level").toString(), 10)));
    return r;
}

void bossChallengeDialog::sortByLevel(std::vector<rt::Value>& records) {
    // The stable sort keeps the server's order among equal levels. Since setBossLst makes a row
    // from the first record of a name, this order also decides which of several namesakes gives
    // the row its id.
    std::stable_sort(records.begin(), records.end(),
                     [](const rt::Value& a, const rt::Value& b) { return a.get("blvl").toInt() < b.get("blvl").toInt(); });
}

void bossChallengeDialog::reply3(const std::vector<std::string>& fields) {
    // Stored even when the list itself is skipped below.
    worldBossCDsLst = fields;
    if (isprivateopen) {
        isprivateopen = false;
        return;
    }
    std::vector<rt::Value> records;
    for (const auto& entry : fields) records.push_back(worldBossRecord(entry));
    sortByLevel(records);
    setBossLst("world", records);
}

void bossChallengeDialog::reply2(const std::vector<std::string>& fields) {
    const ReplyFields f(fields);
    // Field 2 is the limit and field 1 what is used up: 3 and 1 leave 2, shown in green, while 3
    // and 3 leave 0, shown in red.
    const int64_t left = starling::utils::subSat(f.number(2, Rule::Leading), f.number(1, Rule::Leading));
    if (auto l = getLabel(kAttempts)) {
        l->setTextColor(left > 0 ? 0x74E60E : 0xFF3300);
        l->setHtmlText(starling::utils::sprintf(BdfManager::globalText("bossChallenge", 5), left));
    }
    // Replaces the cost that showPrivateInfo wrote from the local text with the one the server
    // names.
    setConsume(f.amount(3, Rule::Leading));
    if (f.number(0, Rule::Leading) == 1)
        if (auto b = getButton(kSweepBtn)) b->setVisible(false);
}

// ---- lists ----

void bossChallengeDialog::setBossLst(const std::string& kind, const std::vector<rt::Value>& records) {
    const auto sheet = getTouchSheet(kBossList);
    const auto tpl = getPanel(kBossTemplate);
    if (!sheet || !tpl) return;
    sheet->Clear(true);
    m_cList = std::make_shared<component::K3Component>();
    m_cList->setY(0);
    tmpnameLst.clear();
    std::vector<std::shared_ptr<bossChallengeCell>> rows;
    if (kind == "all") {
        const int quest = control::getme()->getNowQuestID();
        // During quests 777 and 778 the second private boss is chosen at the start, otherwise the
        // first. The check after the loop covers a table too short for that choice.
        const size_t pick = (quest == 777 || quest == 778) ? 1 : 0;
        for (size_t i = 0; i < m_privateTbl.size(); ++i) {
            auto row = std::make_shared<bossChallengeCell>(tpl);
            row->pra_index = static_cast<int>(i);
            row->setInfo(m_privateTbl[i], rt::Value::null());
            row->handle = rt::fn(this, &bossChallengeDialog::onClickBoss);
            row->setPosition(0, static_cast<int>(ROW_HEIGHT * i));
            row->disselect();
            m_cList->addChild(row);
            // Follows addChild because addevents listens on the row's parent; without a parent it
            // would register nothing and the row would stay selected after a tap on another.
            row->addevents();
            rows.push_back(row);
        }
        if (pick < rows.size()) {
            const auto row = rows[pick];
            row->valueselect();
            setbossSelect(row->_id);
            row->getHandleCall();
        }
    } else {
        for (size_t i = 0; i < records.size(); ++i) {
            const rt::Value& rec = records[i];
            // The live list keeps only records whose bcd is 0 or less; the timed list shows them
            // all.
            if (tabtype == 2 && rec.get("bcd").toInt() > 0) continue;
            const std::string name = rec.get("data").get("name").toString();
            const std::string key = name.substr(0, name.find('_'));
            // One row stands for all records whose names agree up to '_'. With "Ogre_1" and
            // "Ogre_2" the first makes the row and the second only adds its place to it.
            if (std::find(tmpnameLst.begin(), tmpnameLst.end(), key) == tmpnameLst.end()) {
                auto row = std::make_shared<bossChallengeCell>(tpl);
                row->setInfo(rec.get("bid").toInt(), rec);
                row->handle = rt::fn(this, &bossChallengeDialog::onClickBoss);
                // Counted by rows made, not by records read, so skipped and merged records leave
                // no gaps. If the second of three records is merged, the third stands at index 1.
                row->setPosition(0, static_cast<int>(ROW_HEIGHT * rows.size()));
                row->disselect();
                m_cList->addChild(row);
                row->addevents();
                tmpnameLst.push_back(key);
                rows.push_back(row);
                if (i == 0) {
                    row->valueselect();
                    row->getHandleCall();
                }
            } else {
                // Straight to the rows rather than as an event through the list: each of the
                // list's rows would read the record's name again.
                if (!rec.isObject()) continue;
                const std::string named = rec.get("data").isObject() ? key : std::string();
                const int id = rec.get("bid").toInt();
                for (const auto& r : rows) r->addPlace(named, id, rec);
            }
        }
        // The handler is called again after the loop, because a call made at the first record
        // could not yet know the places that later namesakes added to the row.
        if (!rows.empty()) {
            setbossSelect(rows[0]->_id);
            rows[0]->getHandleCall();
        }
    }
    sheet->addChild(m_cList);
    sheet->setStyle(2);
    sheet->setCross(false);
}

// Goes down two levels, because the rows are not in the sheet directly but in m_cList, the one
// container added to it. Children of other types are passed over.
std::vector<std::shared_ptr<bossChallengeCell>> bossChallengeDialog::bossRows() const {
    std::vector<std::shared_ptr<bossChallengeCell>> out;
    const auto sheet = getTouchSheet(kBossList);
    for (int i = 0; sheet && i < sheet->getContentNumChild(); ++i) {
        const auto c = std::dynamic_pointer_cast<starling::display::DisplayObjectContainer>(sheet->getContentChild(i));
        for (int j = 0; c && j < c->numChildren(); ++j)
            if (auto r = std::dynamic_pointer_cast<bossChallengeCell>(c->getChildAt(j))) out.push_back(r);
    }
    return out;
}

// Gives the index in m_privateTbl, or -1 for a boss that is not private. onClickBoss adds one, so
// a world boss ends up with number 0.
int bossChallengeDialog::privatePosition(int id) const {
    const auto it = std::find(m_privateTbl.begin(), m_privateTbl.end(), id);
    return it == m_privateTbl.end() ? -1 : static_cast<int>(it - m_privateTbl.begin());
}

void bossChallengeDialog::clearChildren(int panelId) {
    const auto p = getPanel(panelId);
    if (!p) return;
    while (p->numChildren() > 0) p->removeChildAt(p->numChildren() - 1, true);
}

// Reaction to a chosen row, also called by setBossLst without a tap. Private rows pass only the
// id, world rows also bcd, bxx and the joined places. The former boss's places are cleared first,
// since buildPlaces only adds.
void bossChallengeDialog::onClickBoss(int id, const rt::Value& cds, const rt::Value& mapId, const rt::Value& places) {
    (void)cds;
    clearChildren(kPlaces);
    const int position = privatePosition(id);
    setMsg(position + 1, 1);
    setbossSelect(id);
    for (const int b : {kAwardBtn, kSweepBtn})
        if (auto btn = getButton(b)) btn->setVisible(false);
    // A private row passes no places, so the value is read as text only when it is a string.
    const std::string placeText = places.isString() ? places.toString() : std::string();
    if (tabtype == 2) {
        curTmpMapid = mapId.toInt();
        buildPlaces(placeText, true);
    } else if (tabtype == 0) {
        curTmpMapid = mapId.toInt();
        const rt::Value row = mydb_gamecfg::mydb_clientboss_get(std::to_string(id) + "_" + mapId.toString());
        if (row.isObject()) {
            if (auto l = getLabel(kInterval)) {
                // The table gives the interval in seconds and the label shows minutes: 7200
                // becomes 120.
                const int minutes = starling::utils::clampToInt32(
                    starling::utils::TimeText::wholeSeconds(row.get("time").toNumber()) / 60);
                l->setText(starling::utils::sprintf(BdfManager::globalText("bossChallenge", 1), minutes) +
                           BdfManager::globalText("system", 26));
            }
        }
        buildPlaces(placeText, false);
    } else if (tabtype == 1) {
        if (auto b = getButton(kChallengeBtn)) b->setVisible(true);
        // Fills the requirement from local texts at once, so the label does not show the former
        // boss while the request below is under way; reply 2 then corrects the cost.
        showPrivateInfo(id);
        lua::LuaScript::sendLuaPack("ruchangfuben_shuju",
                                    std::string(kRoute) + "`2," + std::to_string(position + 1) + ",1", 1, false, false);
    }
}

// Reads entries such as "5$Cave,7$Tower": the part before '$' becomes the row's data and the part
// after it the caption. An entry that does not split in exactly two is left out and takes no
// width. usable is handed to setbtnshow, and is true for the live tab only.
void bossChallengeDialog::buildPlaces(const std::string& places, bool usable) {
    const auto holder = getPanel(kPlaces);
    const auto tpl = getPanel(kPlaceTemplate);
    if (!holder || !tpl) return;
    int added = 0;
    for (const auto& part : rt::split(places, ",")) {
        const auto pieces = rt::split(part, "$");
        if (pieces.size() != 2) continue;
        auto row = std::make_shared<bossgotocell>(tpl);
        row->settext(pieces[1]);
        row->setdata(pieces[0]);
        row->setbtnshow(usable);
        row->setPosition(PLACE_WIDTH * added++, 0);
        holder->addChild(row);
    }
}

// ---- the chosen boss ----

void bossChallengeDialog::setbossSelect(int id) {
    // Kept before the check, so that a boss chosen while the atlas is still loading is not lost:
    // onFiguresReady repeats the call with it. Until then the return also holds back the level and
    // the drops.
    mbossid = id;
    if (!_altes || !_bossMc) return;
    const int figure = mydb_gamecfg::mydb_monster_dress_get(id);
    const std::string stand = "stand_" + std::to_string(figure);
    _bossMc->setBgImage(stand, "2", false);
    _bossMc->start();
    const rt::Value show = mydb_gamecfg::mydb_clientboss_show_map
                               ? mydb_gamecfg::mydb_clientboss_show_map->get(rt::Value(std::to_string(figure)))
                               : rt::Value();
    const bool hasShow = show.isObject();
    // The default holds unless the figure's table row gives a scale of its own; an empty text
    // counts as none.
    double scale = DEFALUT_SCALE;
    if (hasShow && !show.get("scale").isUndefined() && !show.get("scale").isNull() && !show.get("scale").toString().empty())
        scale = show.get("scale").toNumber();
    _bossMc->setScaleX(scale);
    _bossMc->setScaleY(scale);
    const auto frame = getPanel(kFigureFrame);
    const std::string ax = hasShow ? show.get("anchorX").toString() : std::string();
    const std::string ay = hasShow ? show.get("anchorY").toString() : std::string();
    if (hasShow && !ax.empty() && !ay.empty() && !show.get("anchorX").isUndefined() && !show.get("anchorY").isUndefined()) {
        // Puts the figure's own anchor, shrunk by the scale, on the frame's anchor point. With the
        // point (200, 500), scale 0.5 and anchor (300, 600), the figure stands at (50, 200).
        _bossMc->setX(m_fixationX - scale * rt::parseFloat(ax));
        _bossMc->setY(m_fixationY - scale * rt::parseFloat(ay));
    } else if (const auto atlas = BossStandAtlas::atlas(); atlas && frame) {
        // Without an anchor the figure is centred by its first picture: one 600 wide at scale 0.5
        // in a frame 400 wide starts at x = -150 + 200 = 50. If the atlas lacks the picture, the
        // old position remains.
        if (const auto tex = atlas->getTexture(stand + "_1")) {
            _bossMc->setX(-0.5 * tex->frameWidth() * _bossMc->scaleX() + 0.5 * frame->width());
            _bossMc->setY(-0.5 * tex->frameHeight() * _bossMc->scaleY() + 0.5 * frame->height());
        }
    }
    if (auto l = getLabel(kLevelLabel))
        l->setText(std::to_string(mydb_gamecfg::mydb_monster_level_get(id)) + BdfManager::globalText("system", 226));
    clearChildren(kDrops);
    const auto drops = getPanel(kDrops);
    const auto list = mydb_gamecfg::mydb_monster_drop_get(id);
    int n = 0;
    // A boss without a drop entry gives an empty text and so no cells. n grows only with a cell
    // made, so empty parts leave no gap in the row.
    for (const auto& part : rt::split(list.value_or(""), "#")) {
        if (part.empty() || !drops) continue;
        auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
        cell->isShowOpera = false;
        cell->setBgImage("achievement__tex_h", "1", false);
        cell->setItemIdandCount(intOf(part), 1, 0, 0, 0);
        cell->setPosition(DROP_WIDTH * n++, 0);
        drops->addChild(cell);
    }
}

// Takes this window's share of the atlas. The share has to be given back, which both Close and
// dispose do.
void bossChallengeDialog::createBossTexs() {
    BossStandAtlas::hold(sharedAs<rt::Object>(), rt::fn(this, &bossChallengeDialog::onFiguresReady));
}

void bossChallengeDialog::onFiguresReady() {
    _altes = true;
    setbossSelect(mbossid);
}

// Each entry has three parts split by '#', and one with another count is ignored. The first is the
// requirement and the third the item cost. A requirement with 'z' is compared with ZSlevel, so
// "z3" asks for 3 there, while "80" asks for m_nLevel 80; a player below it sees the value in red.
void bossChallengeDialog::showPrivateInfo(int id) {
    const int position = privatePosition(id);
    if (position < 0 || position >= static_cast<int>(Private_bossinfo.size())) return;
    const auto entry = rt::split(Private_bossinfo[static_cast<size_t>(position)], "#");
    if (entry.size() != 3) return;
    const auto& player = Game::mainPlayer();
    std::string color = "eadf9d";
    std::string shown;
    const std::string& need = entry[0];
    if (const size_t z = need.find('z'); z != std::string::npos) {
        const std::string after = need.substr(z + 1);
        if (player && player->ZSlevel() < intOf(after)) color = "ff3300";
        shown = BdfManager::globalText("system", 38) + after;
    } else {
        if (player && player->m_nLevel() < intOf(need)) color = "ff3300";
        shown = need;
    }
    if (auto l = getLabel(kRequirement))
        l->setHtmlText(starling::utils::sprintf(BdfManager::globalText("bossChallenge", 3), colored(color, shown)));
    // Comes after the label is set, because setConsume reads the requirement back from that label
    // and appends the cost to it.
    setConsume(intOf(entry[2]));
}

// Keeps the label's text up to the first "、" and writes the cost after it. An earlier cost is cut
// off that way, so repeated calls do not pile up. Without the separator the whole text is kept,
// and a count of 0 leaves the requirement alone.
void bossChallengeDialog::setConsume(int count) {
    const auto l = getLabel(kRequirement);
    if (!l) return;
    const std::string text = l->text();
    const std::string first = text.substr(0, text.find("、"));
    if (count == 0) {
        l->setHtmlText(first);
        return;
    }
    const int owned = bag::getItemCount(COST_ITEM);
    const std::string color = owned > count ? "eadf9d" : "ff3300";
    l->setHtmlText(first + "、" +
                   starling::utils::sprintf(BdfManager::globalText("bossChallenge", 4), colored(color, std::to_string(count))));
}

// Asks to enter the boss chosen last, by the number that setMsg stored, and records number and
// type in control before leaving through onBack. That call takes its event by reference, hence the
// local one.
void bossChallengeDialog::onChallengprivateBoss(rt::Event&) {
    lua::LuaScript::sendLuaPack("richangfuben_jinru", std::to_string(m_nID) + ",1", 1, false, false);
    const auto hud = control::getme();
    hud->Cur_CopyType = 1;
    control::DailyCopyID = m_nID;
    control::DailyCopyType = m_nType;
    rt::Event none("back");
    hud->onBack(none);
}

void bossChallengeDialog::onGotoBoss(rt::Event&) {
    const auto map = gamemap::getme();
    // On the boss's own map no path is requested and the window just closes.
    if (map && map->m_nMapID != curTmpMapid) {
        lua::LuaScript::excuteScript("findpoint`" + std::to_string(curTmpMapid) + "`30`30", false);
        map->ClearMapRoadPoint();
    }
    onClose();
}

void bossChallengeDialog::onTakeAward(rt::Event&) {
    lua::LuaScript::sendLuaPack("richangfuben_tongguanjianglilingqu", std::to_string(m_nID) + ",1,fboverDialog`100", 1, false,
                                false);
    // Hidden at once rather than on an answer, so that a second tap cannot repeat the request.
    if (auto b = getButton(kAwardBtn)) b->setVisible(false);
}

void bossChallengeDialog::onSweep(rt::Event&) {
    lua::LuaScript::sendLuaPack("richangfuben_daodang", std::to_string(m_nID) + ",1", 1, false, false);
}

// Builds the shop rows from the records the mall returns for the ids in kShopItems. The sheet is
// cleared first, so calling it again replaces the rows instead of doubling them.
void bossChallengeDialog::showBuyItems() {
    const auto sheet = getTouchSheet(kShopList);
    const auto tpl = getPanel(kShopTemplate);
    if (!sheet || !tpl) return;
    sheet->Clear(true);
    auto container = std::make_shared<component::K3Component>();
    rt::Value ids = rt::Value::newArray();
    for (const int id : kShopItems) ids.asArray()->push(rt::Value(static_cast<uint32_t>(id)));
    const rt::Value goods = mall::MallAllDatas::getItemLst(ids);
    int n = 0;
    goods.asArray()->forEach([&](uint32_t, const rt::Value& rec) {
        auto row = std::make_shared<bossChallengeBuyitemcell>(tpl);
        row->setInfo(rec);
        row->setPosition(0, SHOP_HEIGHT * n++);
        container->addChild(row);
    });
    sheet->addChild(container);
}

// ---- boss points ----

void bossChallengeDialog::groupScoreTable() {
    // The grouping is done once and kept. It is created before the table is checked, so a missing
    // table leaves an empty map, and showscoreLst then draws no cells.
    if (lstStore) return;
    lstStore = std::make_shared<std::map<int, std::vector<rt::Value>>>();
    const auto& rows = mydb_gamecfg::mydb_bossscore_map;
    if (!rows) return;
    for (const auto& e : rows->getContent())
        if (e.value.isObject()) (*lstStore)[intOf(e.value.get("type").toString())].push_back(e.value);
    // Sorted by the id as a number, since as text "10" would come before "2". showscoreLst relies
    // on this order: a cell's index within its page tells whether its level has been reached.
    for (auto& [page, list] : *lstStore)
        std::stable_sort(list.begin(), list.end(), [](const rt::Value& a, const rt::Value& b) {
            return intOf(a.get("id").toString()) < intOf(b.get("id").toString());
        });
}

// The answers return as commands 6 and 4: the exchange values and the state of the points page.
void bossChallengeDialog::askPoints() {
    lua::LuaScript::sendLuaPack("OpenBossJiFenView", std::string(kRoute) + "`6", 1, false, false);
    lua::LuaScript::sendLuaPack("shuxingxitong_minabandakai", std::string(kRoute) + "`4,8", 1, false, false);
}

// Requests fresh values and meanwhile sets what depends on the player's level alone. Without a
// player the level counts as 0. Below kExchangeLevel the note takes the place of the exchange
// button.
void bossChallengeDialog::openPointsTab() {
    lua::LuaScript::sendLuaPack("shuxingxitong_minabandakai", std::string(kRoute) + "`4,8", 1, false, false);
    lua::LuaScript::sendLuaPack("OpenBossJiFenView", std::string(kRoute) + "`6", 1, false, false);
    const auto& player = Game::mainPlayer();
    const int level = player ? player->m_nLevel() : 0;
    const bool canExchange = level >= kExchangeLevel;
    if (auto l = getLabel(kBelowLevelNote)) l->setVisible(!canExchange);
    if (!canExchange) {
        if (auto l = getLabel(150)) l->setText(std::to_string(level));
        if (auto l = getLabel(149)) l->setText(std::to_string(static_cast<int64_t>(level) - 1));
    }
    if (auto b = getButton(kExchangeBtn)) b->setVisible(canExchange);
    if (auto p = getPanel(kFigureFrame)) p->setVisible(false);
}

// Handles the state of the points page, both when asked for (4) and after a level was raised (5).
// Fields are the level, the points needed, the points owned and the number of levels; missing ones
// count as 0. Both cases turn to the page of the current level.
void bossChallengeDialog::pointsReply(const std::vector<std::string>& fields, bool upgraded) {
    const auto field = [&](size_t i) { return i < fields.size() ? intOf(fields[i]) : 0; };
    const int level = field(0), need = field(1), has = field(2), length = field(3);
    severMaxPage = length / kPageSize;
    cur_page = cur_MaxPage = level / kPageSize;
    // Pages count from 0. For a page size of 10, 50 levels make 5 pages and level 25 lies on page
    // 2. Level 50 would give page 5, which does not exist, so the last page, 4, is taken.
    if (cur_MaxPage >= severMaxPage) cur_page = cur_MaxPage = severMaxPage - 1;
    if (upgraded)
        if (auto a = getAnimation(kUpgradeEffect)) a->start();
    showscoreLst(level, need, has, upgraded);
    if (!upgraded) {
        showPage();
        return;
    }
    const auto& settings = setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    if (settings && settings->boEfMusic())
        starling::utils::AssetManager::getme()->PlayEffectSound(kPointsSound, 0, std::nullopt, false);
}

// Draws the page cur_page for the given level. It is used for server replies and for turning
// pages, so need and has are stored for the page buttons to pass in again.
void bossChallengeDialog::showscoreLst(int level, int need, int has, bool upgraded) {
    (void)upgraded;
    need_score = need;
    has_score = has;
    if (auto l = getLabel(kNeedLabel)) l->setText(std::to_string(need));
    if (auto l = getLabel(kHasLabel)) {
        l->setText(std::to_string(has));
        l->setTextColor(has > need ? 0xEADF9D : 0xFF3300);
    }
    // The level that can be raised next. The page buttons get the current level back by
    // subtracting one, so the two places must change together.
    cur_canUpdataLV = rt::toInt32(static_cast<int64_t>(level) + 1);
    // The page's name is taken from its first level: page 2 with 10 levels each starts at 21. The
    // sum is made in 64 bits so that it cannot overflow before it is narrowed.
    const int64_t firstOfPage = static_cast<int64_t>(cur_page) * kPageSize + 1;
    if (const rt::Value row = mydb_gamecfg::mydb_bossScoreItem_get(rt::toInt32(firstOfPage)); row.isObject())
        if (auto l = getLabel(kPageName)) {
            l->setText(row.get("name").toString());
            l->setHVAlign("topright");
        }
    if (const rt::Value row = mydb_gamecfg::mydb_bossScoreItem_get(level); row.isObject()) {
        const auto& player = Game::mainPlayer();
        const int job = player ? player->m_nJob : 0;
        static constexpr const char* kJobColumns[] = {"zhan", "fa", "dao"};
        // Jobs 1 to 3 pick the column, and its values are split by '#' into the labels in order.
        // Another job leaves the labels as they were; extra values are ignored.
        if (job >= 1 && job <= 3) {
            const auto values = rt::split(row.get(kJobColumns[job - 1]).toString(), "#");
            for (size_t i = 0; i < values.size() && i < std::size(kPropLabels); ++i)
                if (auto l = getLabel(kPropLabels[i])) l->setText(values[i]);
        }
    } else {
        // A level without a table row, shows a plain zero for the first property and an empty
        // range for the others.
        for (const int id : kPropLabels)
            if (auto l = getLabel(id)) l->setText(id == kPropLabels[0] ? "0" : "0-0");
    }
    // Table types and pictures count pages from 1, unlike cur_page, hence the added one; the
    // result is capped at the number of pages.
    const int page = static_cast<int>(std::min<int64_t>(severMaxPage, static_cast<int64_t>(cur_page) + 1));
    if (auto p = getPanel(kPagePicture)) p->setBgImage("boss_op" + std::to_string(page), "1", false);
    const auto cells = getPanel(kPointCells);
    if (!cells) return;
    // Every cell goes with its animation: nothing of an old page stays on the stage's frame.
    while (cells->numChildren() > 0) cells->removeChildAt(cells->numChildren() - 1, true);
    if (!lstStore) return;
    const auto list = lstStore->find(page);
    if (list == lstStore->end()) return;
    // How many cells of this page are done. At level 25 with 10 per page, page 2 gives 5: cells 0
    // to 4 glow as reached, cell 5 gets the mark of the next level, and the rest stay plain. Page
    // 0 gives 25, so all its 10 cells glow.
    const int64_t reached = static_cast<int64_t>(level) - static_cast<int64_t>(cur_page) * kPageSize;
    for (size_t i = 0; i < list->second.size(); ++i) {
        const rt::Value& row = list->second[i];
        auto cell = std::make_shared<component::K3Panel>();
        cell->setAtlas(kAtlas);
        cell->setSize(kPointSize, kPointSize);
        const auto at = static_cast<int64_t>(i);
        std::shared_ptr<component::K3Animation> glow;
        if (at < reached) {
            glow = std::make_shared<component::K3Animation>();
            glow->setAtlas(kAtlas);
            glow->setBgImage("boss_mc", "10");
            glow->setPosition(-7, -7);
        } else if (at == reached) {
            cell->setBgImage("boss_pointtex1", "1", false);
            glow = std::make_shared<component::K3Animation>();
            glow->setAtlas(kAtlas);
            glow->setBgImage("boss_mc1", "10");
            glow->setPosition(-24, -24);
        } else {
            cell->setBgImage("boss_pointtex1", "1", false);
        }
        if (glow) {
            glow->setDelay(kFrameMs);
            glow->setVisible(true);
            glow->setUseNativeStageEnterFrame(true);
            cell->addChild(glow);
            glow->start();
        }
        const auto place = rt::split(row.get("uilocal").toString(), "#");
        // The position comes as "x#y"; a missing part counts as 0.
        cell->setX(place.size() > 0 ? placeOf(place[0]) : 0);
        cell->setY(place.size() > 1 ? placeOf(place[1]) : 0);
        // Lets onPointTouch read the touched cell's id from the cell itself.
        cell->setExtendData(row);
        cell->addEventListener(starling::events::Event::TOUCH, rt::fn(this, &bossChallengeDialog::onPointTouch));
        cells->addChild(cell);
    }
}

std::vector<std::shared_ptr<component::K3Panel>> bossChallengeDialog::pointCells() const {
    std::vector<std::shared_ptr<component::K3Panel>> out;
    const auto cells = getPanel(kPointCells);
    for (int i = 0; cells && i < cells->numChildren(); ++i)
        if (auto c = std::dynamic_pointer_cast<component::K3Panel>(cells->getChildAt(i))) out.push_back(c);
    return out;
}

// Only the back arrow changes its look: on page 0 it turns grey and takes no touch. The forward
// arrow stays active because onNextPage answers with a notice at the end.
void bossChallengeDialog::showPage() {
    const auto b = getButton(kPrevBtn);
    if (!b) return;
    b->setBgImage(cur_page < 1 ? "boss_arrowBtnG_left" : "boss_arrowBtn_left", "1", false);
    b->setTouchable(cur_page > 0);
}

void bossChallengeDialog::onPrevPage(rt::Event&) {
    if (cur_page <= 0) return;
    --cur_page;
    showscoreLst(rt::toInt32(static_cast<int64_t>(cur_canUpdataLV) - 1), need_score, has_score, false);
    showPage();
}

// Turns no further than the page of the current level. Beyond it a notice tells why: with 5 pages
// and cur_MaxPage 2 it is text 36, as more pages follow; with cur_MaxPage 4 it is text 37, as the
// last one is reached.
void bossChallengeDialog::onNextPage(rt::Event&) {
    if (cur_page < cur_MaxPage) {
        ++cur_page;
        showscoreLst(rt::toInt32(static_cast<int64_t>(cur_canUpdataLV) - 1), need_score, has_score, false);
        showPage();
        return;
    }
    const int text = static_cast<int64_t>(cur_MaxPage) < static_cast<int64_t>(severMaxPage) - 1 ? 36 : 37;
    tipmsg::setServerGlobalStringMsg(BdfManager::globalText("system", text), 6);
}

// Only a touch that ends on the cell of the next level sends the request; the answer comes as
// command 5 and redraws the page.
void bossChallengeDialog::onPointTouch(rt::Event& e) {
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&e);
    const auto cell = e.currentTargetAs<component::K3Panel>();
    if (!te || !cell) return;
    const auto touch = te->getTouch(cell.get(), starling::events::TouchPhase::ENDED);
    if (!touch) return;
    // With 5 pages of 10, level 50 makes the next level 51, which lies past the last cell, so
    // nothing is left to raise.
    if (static_cast<int64_t>(cur_canUpdataLV) > static_cast<int64_t>(severMaxPage) * kPageSize) return;
    if (intOf(cell->getExtendData().get("id").toString()) != cur_canUpdataLV) return;
    lua::LuaScript::sendLuaPack("shuxingxitong_shengji", std::string(kRoute) + "`5,8", 1, false, false);
}

// The order of kExchangeLabels is the order of the reply's fields. A missing field empties its
// label. The fourth value goes to label 144, from which onExchange reads the count.
void bossChallengeDialog::exchangeValues(const std::vector<std::string>& fields) {
    for (size_t i = 0; i < std::size(kExchangeLabels); ++i)
        if (auto l = getLabel(kExchangeLabels[i])) l->setText(i < fields.size() ? fields[i] : std::string());
}

void bossChallengeDialog::onExchange(rt::Event&) {
    const auto l = getLabel(kExchangeCount);
    // The label holds the last count the server sent, so an empty one or a 0 gives a notice
    // instead of a request.
    if (!l || intOf(l->text()) < 1) {
        tipmsg::setServerGlobalStringMsg(BdfManager::globalText("bosschallengsys", 1), 6);
        return;
    }
    lua::LuaScript::sendLuaPack("BOSSJiFenDuiHuan", std::string(kRoute) + "`7", 1, false, false);
}

// Moves the property panel between y 63 and y 668 and shifts the button with it. _bb remembers the
// direction of the next tap, and flips even if a control is missing.
void bossChallengeDialog::onSlide(rt::Event&) {
    const auto b = getButton(kSlideBtn);
    const auto p = getPanel(kPropPanel);
    if (!_bb) {
        if (b) b->setPosition(58, -58);
        if (p) p->moveto(643, 63, 250);
    } else {
        if (b) b->setPosition(58, -66);
        if (p) p->moveto(643, 668, 250);
    }
    _bb = !_bb;
}

// ---- closing ----

void bossChallengeDialog::onClose() { control::getme()->ClosethisDialog(sharedAs<component::K3Dialog>()); }

void bossChallengeDialog::Close() {
    // The next opening asks for the world-boss list again, even after intoPrivate had turned the
    // request off.
    m_bIsSendGuaiWuSiWang = true;
    BossStandAtlas::release(this);
    SingletonDialog::Close();
}

// The animation goes first, because giving back the last share disposes the atlas it draws from.
// Releasing after an earlier Close does no harm: the share is then no longer found.
void bossChallengeDialog::dispose() {
    if (isDisposed()) return;
    if (_bossMc) _bossMc->dispose();
    _bossMc.reset();
    BossStandAtlas::release(this);
    SingletonDialog::dispose();
}

namespace {

// The request of the role's boss list goes out anew for the next role.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::bossChallenge::bossChallengeDialog request", [] {
        bossChallengeDialog::m_bIsSendGuaiWuSiWang = true;
    });

}  // namespace

}  // namespace ui::bossChallenge
