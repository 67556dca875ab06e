// The main screen's server replies: the case table, its dispatch, the start-up reply (11), the
// follow-ups of opened features (12), the rebirth level (9) and the bag capacity (41).
#include <cmath>
#include <unordered_map>

#include "Game.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"
#include "starling/core/Starling.h"
#include "ui/active/YunRewardHallDialog.h"
#include "ui/active/activeDialog.h"
#include "ui/active/yunOpenserDialog.h"
#include "ui/bossTreasure/BossTreasureDialog.h"
#include "ui/topup/DailyTopUpDialog.h"
#include "ui/topup/FirstTopUpDialog.h"
#include "ui/active/active_duobaoinfo.h"
#include "ui/active/active_zhengfenginfo.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/jialanshengdian/jialanshendianPanel.h"
#include "ui/jialanshengdian/jlsdDialog.h"
#include "ui/leveUpGift/levelUpDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/sbk/KfyzFighting.h"
#include "ui/seafantasy/CanghaiDialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/team/TeammDialog.h"
#include "ui/yanmoyu/YanmoYu.h"

namespace ui {

using starling::utils::ReplyFields;
using starling::utils::addSat;
using starling::utils::subSat;

namespace {

// The args are script text. After "control`" the callers here put a number that is also a case in
// the table below, such as 34 or 41, so keep the two in step.
void send(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

// True only for a dialog that both exists and is visible. instance() may give null, hence the test
// before visible() is called.
template <class D>
bool isOpen() {
    const auto d = D::instance();
    return d && d->visible();
}

// The main player, whose values the cases read; none raises the null-reference error.
creatures::MainPlayer& player() {
    const auto& mp = Game::mainPlayer();
    if (!mp) rt::throwNullReference();
    return *mp;
}

// The sea instance's cases: with no dialog yet the map interface is applied again first.
template <void (seafantasy::CanghaiDialog::*M)(const std::vector<std::string>&)>
void canghai(control& hud, const starling::utils::ReplyFields& r) {
    if (!seafantasy::CanghaiDialog::instance()) hud.special_mapUI_Fun(rt::Value::null());
    (seafantasy::CanghaiDialog::getme().get()->*M)(r.fields());
}

// The cross-server battle's cases: only while its panel exists.
template <void (sbk::KfyzFighting::*M)(const std::vector<std::string>&)>
void kfyz(control&, const starling::utils::ReplyFields& r) {
    // A shared_ptr has no ->* operator, so the member pointer is applied to the raw one. The local
    // d keeps the panel alive during the call.
    if (const auto d = sbk::KfyzFighting::instance()) (d.get()->*M)(r.fields());
}

// Unlike the battle's cases there is no test for an existing instance: each of these replies goes
// through getme().
template <void (yanmoyu::YanmoYu::*M)(const std::vector<std::string>&)>
void demonRain(control&, const starling::utils::ReplyFields& r) {
    (yanmoyu::YanmoYu::getme().get()->*M)(r.fields());
}

// Adapts a member that takes the plain field list to the table's function shape. The list still
// has the case number at index 0, so the data starts at index 1.
template <void (control::*M)(const std::vector<std::string>&)>
void pass(control& hud, const starling::utils::ReplyFields& r) {
    (hud.*M)(r.fields());
}

// As above, for members that take the whole reply and read its fields as text or numbers. Several
// rows may share one member, which must then tell the cases apart by field 0.
template <void (control::*M)(const starling::utils::ReplyFields&)>
void member(control& hud, const starling::utils::ReplyFields& r) {
    (hud.*M)(r);
}

// For numbers that are known but need no action, so that they still have a row and a name in the
// table.
void nothing(control&, const starling::utils::ReplyFields&) {}

}  // namespace

// ---- the reply ----

std::optional<int> control::replyCaseNumber(std::string_view field0) {
    // Parsed as a double so that text without a number shows up as NaN. The range test has to come
    // before the cast, because converting an out-of-range double to int is undefined: 3000000000
    // gives no case at all.
    const double n = rt::parseInt(field0, 10);
    if (std::isnan(n) || n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<int>(n);
}

// Writes one trail entry such as "setMapName(14+3)" for the fields 14 and 3. The listening test
// comes first so that no text is built when nobody reads the trail.
void control::recordReply(const char* name, const std::vector<std::string>& fields) {
    if (!rt::trail::listening(kReplyTrail)) return;
    std::string entry = std::string(name) + "(";
    for (size_t i = 0; i < fields.size(); ++i) entry += (i ? "+" : "") + fields[i];
    rt::trail::note(kReplyTrail, entry + ")");
}

// ---- the case table ----

const std::vector<control::ReplyCase>& control::replyCases() {
    using R = const starling::utils::ReplyFields&;
    // Each row holds the number, the function to run and a name. The table is built on the first
    // call and must stay unchanged after that, since OnScriptMsg keeps pointers to its rows.
    static const std::vector<ReplyCase> table{
        {1, pass<&control::setCopy>, "setCopy"},
        {2,
         [](control&, R r) {
             // Field 4 is handed over with true here, while case 3 makes the same call with false
             // and 0. Without an instance both replies are dropped.
             if (copy::FBInfoDialog::instance()) copy::FBInfoDialog::getme()->setOverMsg(true, r.int32(4));
         },
         "FBInfoDialog.setOverMsg"},
        {3,
         [](control&, R) {
             if (copy::FBInfoDialog::instance()) copy::FBInfoDialog::getme()->setOverMsg(false, 0);
         },
         "FBInfoDialog.setOverMsg"},
        {4, member<&control::ringQuestReply>, "ringQuestReply"},
        {5, nothing, "nothing"},
        {6,
         [](control&, R r) {
             // The dialog is made visible before it gets its text. A reply without field 1 gives
             // it an empty text.
             const auto d = leveUpGift::levelUpDialog::getme();
             d->setVisible(true);
             d->setInfo(r.text(1).value_or(""));
         },
         "levelUpDialog.setInfo"},
        {7, member<&control::eventReply>, "events"},
        {8, member<&control::eventReply>, "events"},
        {9, member<&control::onRebirthLevel>, "onRebirthLevel"},
        {10, member<&control::iconReply>, "icons"},
        {11, member<&control::onStartupReply>, "onStartupReply"},
        {12, member<&control::onFeatureFollowUps>, "onFeatureFollowUps"},
        {13, member<&control::iconReply>, "icons"},
        // The sky tower's floor as the map name; a reply without a floor names none.
        {14, [](control& hud, R r) { hud.setMapName("通天塔" + r.text(1).value_or("") + "层"); }, "setMapName"},
        {15, member<&control::iconReply>, "icons"},
        {16, member<&control::eventReply>, "events"},
        {17, member<&control::eventReply>, "events"},
        {18, member<&control::eventReply>, "events"},
        {19, member<&control::iconReply>, "icons"},
        {191, member<&control::iconReply>, "icons"},
        {192, member<&control::iconReply>, "icons"},
        {20,
         [](control&, R r) {
             // With the dialog closed the reply is dropped and none of its values are kept, unlike
             // case 201.
             if (!isOpen<active::active_zhengfenginfo>()) return;
             const auto d = active::active_zhengfenginfo::instance();
             d->settime(r.amount(1));
             d->showPlayerCount(r.text(2).value_or(""));
             d->setStyle(r.int32(3));
         },
         "active_zhengfenginfo"},
        {201,
         [](control& hud, R r) {
             // An open dialog takes the style at once. Otherwise the number waits in DuoBao_info
             // on the main screen.
             if (isOpen<active::active_duobaoinfo>())
                 active::active_duobaoinfo::getme()->setStyle(r.int32(1));
             else
                 hud.DuoBao_info = r.int32(1);
         },
         "active_duobaoinfo.setStyle"},
        {21, member<&control::iconReply>, "icons"},
        {22,
         [](control&, R r) {
             // The data is stored before the request goes out. The request names 34, the case that
             // works out the red dot of icon 6.
             active::activeDialog::setDailyData(r.fields());
             send("huishouandhuoyudu", "control`34");
         },
         "activeDialog.setDailyData"},
        {23,
         [](control&, R r) {
             active::activeDialog::updateDailyData(r.fields());
             send("huishouandhuoyudu", "control`34");
         },
         "activeDialog.updateDailyData"},
        {24, member<&control::iconReply>, "icons"},
        {25, member<&control::iconReply>, "icons"},
        {26, member<&control::iconReply>, "icons"},
        {27, [](control&, R r) { active::YunRewardHallDialog::setOutLineExpSerData(r.fields()); },
         "YunRewardHallDialog.setOutLineExpSerData"},
        {28, member<&control::miningQuestReply>, "miningQuestReply"},
        {29, [](control& hud, R r) { hud.IsOpen_zhuan_recEq = r.text(1) != "0"; }, "IsOpen_zhuan_recEq"},
        {30, member<&control::travelQuestReply>, "travelQuestReply"},
        {31, pass<&control::showCelebration>, "showCelebration"},
        {32, [](control&, R r) { active::activeDialog::setTimeOpenData(r.fields()); }, "activeDialog.setTimeOpenData"},
        {33, member<&control::eventReply>, "events"},
        {34, member<&control::iconReply>, "icons"},
        {35, member<&control::iconReply>, "icons"},
        {36, member<&control::iconReply>, "icons"},
        {37, member<&control::miningCountsReply>, "miningCountsReply"},
        {38, member<&control::iconReply>, "icons"},
        {39, member<&control::weekQuestReply>, "weekQuestReply"},
        {40,
         [](control& hud, R) {
             // Cleared first, so that special_mapUI_Fun already runs with isCopy false.
             hud.isCopy = false;
             hud.special_mapUI_Fun(rt::Value::null());
         },
         "special_mapUI_Fun"},
        {41, member<&control::onBagCapacity>, "onBagCapacity"},
        {42, pass<&control::showMergeSer>, "showMergeSer"},
        {43, pass<&control::showZSRefresh>, "showZSRefresh"},
        {44, [](control& hud, R) { hud.requireZSBoss(); }, "requireZSBoss"},
        {45, pass<&control::showFestival>, "showFestival"},
        {46, pass<&control::showWonderful>, "showWonderful"},
        {47, pass<&control::showHundredSer>, "showHundredSer"},
        {50, nothing, "nothing"},
        {51, member<&control::eventReply>, "events"},
        {52, canghai<&seafantasy::CanghaiDialog::setOpenInfo>, "CanghaiDialog.setOpenInfo"},
        {53, canghai<&seafantasy::CanghaiDialog::showCanghaiOver>, "CanghaiDialog.showCanghaiOver"},
        {54, canghai<&seafantasy::CanghaiDialog::setDoingInfo>, "CanghaiDialog.setDoingInfo"},
        {55,
         [](control&, R r) {
             // Only the panel's visibility is tested, and it decides for both dialogs. Field 2 is
             // passed on as an optional, so setlab can tell a lacking field from an empty one.
             if (!isOpen<jialanshengdian::jialanshendianPanel>()) return;
             jialanshengdian::jialanshendianPanel::getme()->settime(r.amount(1));
             jialanshengdian::jlsdDialog::getme()->setlab(r.text(2));
         },
         "jialanshendianPanel.settime"},
        {56, member<&control::eqSpellReply>, "eqSpellReply"},
        {57, member<&control::eqSpellCastReply>, "eqSpellCastReply"},
        {58, pass<&control::showCountDown>, "showCountDown"},
        {60, demonRain<&yanmoyu::YanmoYu::setinfo>, "YanmoYu.setinfo"},
        {61, demonRain<&yanmoyu::YanmoYu::Brashmap>, "YanmoYu.Brashmap"},
        {62, demonRain<&yanmoyu::YanmoYu::Change>, "YanmoYu.Change"},
        {63, pass<&control::showMatching>, "showMatching"},
        {64, kfyz<&sbk::KfyzFighting::setScore>, "KfyzFighting.setScore"},
        {65, kfyz<&sbk::KfyzFighting::setKill>, "KfyzFighting.setKill"},
        {66, kfyz<&sbk::KfyzFighting::addKillAch>, "KfyzFighting.addKillAch"},
        {67, kfyz<&sbk::KfyzFighting::showOver>, "KfyzFighting.showOver"},
        {68, pass<&control::showAlliance>, "showAlliance"},
        {99, member<&control::eventReply>, "events"},
    };
    return table;
}

// Only args[0] is used: it is split into fields, field 0 gives the case number, and the row of
// that number runs. A number that can't be read or has no row ends the call quietly, while empty
// args raise the null-reference error.
void control::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) rt::throwNullReference();
    // The case numbers are unique: the table's rows by number, made once.
    static const auto byNumber = [] {
        // The pointers stay valid because the table is a constant static. emplace keeps the first
        // row of a number, so a second row with the same number would never run.
        std::unordered_map<int, const ReplyCase*> index;
        for (const ReplyCase& c : replyCases()) index.emplace(c.number, &c);
        return index;
    }();
    // The reply lives only as long as this call. A case that defers work must copy the fields it
    // needs, not keep the reference.
    const starling::utils::ReplyFields reply(args[0]);
    const auto number = replyCaseNumber(reply.raw(0));
    if (!number) return;
    const auto row = byNumber.find(*number);
    if (row == byNumber.end()) return;
    // The screen stays while its case runs, even when the case closes it.
    const auto hold = shared_from_this();
    row->second->run(*this, reply);
}

// ---- the function icons, red dots, tip icons and the online reward ----

namespace {

// A control the case needs; none raises the null-reference error at that step.
template <class C>
const std::shared_ptr<C>& need(const std::shared_ptr<C>& c) {
    if (!c) rt::throwNullReference();
    // Returns the argument itself by reference. With a temporary, as in need(getPanel(195)), the
    // result is good only within the same statement and must not be kept as a reference.
    return c;
}

// A field "kind=value" split at its first "=": the value is none without one.
std::pair<std::string, std::optional<std::string>> pairOf(const std::string& field) {
    // "2=0" gives the kind 2 and the value 0, a plain "2" gives the kind 2 and no value. The
    // callers differ on a lacking value: case 10 counts it as 0, cases 21 and 34 count it as on.
    const size_t eq = field.find('=');
    if (eq == std::string::npos) return {field, std::nullopt};
    const auto parts = rt::split(field, "=");
    return {parts[0], parts.size() > 1 ? std::optional<std::string>(parts[1]) : std::nullopt};
}

// Compares whole fields, so "11" is no match for "1". The search includes the case number at index
// 0, which matters if a case ever looks for its own number.
bool listedField(const std::vector<std::string>& fields, std::string_view value) {
    for (const auto& f : fields)
        if (f == value) return true;
    return false;
}

}  // namespace

// Serves all rows named "icons". The table doesn't pass the number on, so it is read again from
// field 0, and a new row of this kind also needs a label in the switch, or its reply is silently
// ignored.
void control::iconReply(const starling::utils::ReplyFields& r) {
    const auto& f = r.fields();
    // An empty list gives 0 and ends in the default branch, so the labelled cases can count on
    // field 0 being there.
    const int number = replyCaseNumber(f.empty() ? std::string_view() : f[0]).value_or(0);
    // A lacking icon and a hidden one both count as not shown, without an error.
    const auto iconShown = [this](int id) {
        const auto btn = getIcon(id);
        return btn && btn->isVisible();
    };
    switch (number) {
        case 10: {
            // Adds up the positive values only, so a negative one can't cancel another: "1=2" and
            // "3=-5" give 2. The saturating sum can't wrap round to a negative number, which would
            // hide the panel.
            int64_t sum = 0;
            for (size_t i = 1; i < f.size(); ++i) {
                const auto [kind, value] = pairOf(f[i]);
                const int64_t v = value ? ReplyFields::read(*value).value_or(0) : 0;
                if (v > 0) sum = addSat(sum, v);
            }
            // Button 119 is looked up only for a positive sum, so its absence raises the error
            // only then. Panel 195 is needed in either case.
            need(getPanel(195))->setVisible(sum > 0 && need(getButton(119))->isVisible());
            break;
        }
        case 13: {
            const bool attr = listedField(f, "1") || listedField(f, "2") || listedField(f, "3") || listedField(f, "4");
            need(getPanel(221))->setVisible(attr);
            // Panel 220 depends on more than this reply: it also shows while icon 223 has its red
            // dot, and case 38 sets it too.
            need(getPanel(220))->setVisible(attr || isBtnShowRedTip(223));
            // This case can only turn panel 195 on. Without a "7" it leaves the state set by case
            // 10 alone.
            if (listedField(f, "7")) need(getPanel(195))->setVisible(true);
            const int level = player().m_nLevel();
            // A "5" shows the panel at any level, a "6" from level 80 and an "11" from level 110.
            // At level 90 a "6" is enough, but an "11" alone is not.
            need(getPanel(282))->setVisible(listedField(f, "5") || (listedField(f, "6") && level >= 80) ||
                                            (listedField(f, "11") && level >= 110));
            break;
        }
        case 15: {
            // A 0 in field 2 stops the timer. Otherwise the reward starts with field 2 minus field
            // 1, so 120 and 300 give 180.
            if (r.number(2) == 0) {
                activesetptimerstop();
                break;
            }
            startOnlineReward(subSat(r.number(2), r.number(1)));
            break;
        }
        case 19: setOpenIcons(f); break;
        // The ids after the case number: the number itself names no icon.
        case 191: deleticon(std::vector<std::string>(f.begin() + 1, f.end())); break;
        // Gets the list with the case number still at index 0, as case 19 does and case 191 does
        // not.
        case 192: setIconConfig(f); break;
        case 21: {
            // All dots and animations of icons 15, 16 and 17 are put out first, since the loop
            // below only lights them. A kind that the reply leaves out therefore ends up dark.
            showBtnRedTip(16, false);
            showBtnAni(16, false, BTNANI_ID1);
            showBtnRedTip(17, false);
            showBtnRedTip(15, false);
            showBtnAni(15, false, BTNANI_ID1);
            for (size_t i = 1; i < f.size(); ++i) {
                const auto [kind, value] = pairOf(f[i]);
                // A kind without a value counts as on. Only the exact text "0" turns it off.
                const bool on = !value || *value != "0";
                if (kind == "1" && on) {
                    ishasonlinegift = true;
                    showBtnRedTip(16, true);
                    showBtnAni(16, true, BTNANI_ID1);
                } else if ((kind == "2" || kind == "8" || kind == "11") && on) {
                    showBtnRedTip(16, true);
                    showBtnAni(16, true, BTNANI_ID1);
                } else if (kind == "3" || kind == "4" || kind == "5" || kind == "6" || kind == "7" || kind == "15") {
                    // Six kinds share icon 17, and one that is on must be enough. Without this
                    // test "3=1" followed by "4=0" would put the dot out again.
                    if (!isBtnShowRedTip(17)) showBtnRedTip(17, on);
                } else if (kind == "9") {
                    if (!isBtnShowRedTip(15)) {
                        showBtnRedTip(15, on);
                        showBtnAni(15, on, BTNANI_ID1);
                    }
                }
            }
            if (isOpen<active::yunOpenserDialog>()) active::yunOpenserDialog::getme()->refreshRedTip(f);
            if (isOpen<active::YunRewardHallDialog>()) active::YunRewardHallDialog::getme()->showRedTip(f);
            break;
        }
        case 24: {
            active::activeDialog::setTimeStateData(f);
            send("huishouandhuoyudu", "control`34");
            c_Is_CHZHZHR_Open = listedField(f, "6");
            // The state data, the request and c_Is_CHZHZHR_Open above are handled either way. Only
            // the panel and the current row depend on icon 6 being absent or hidden.
            if (iconShown(6)) break;
            // Each field is an id in the time activity table. Empty fields, unknown ids and rows
            // of tipType "0" are skipped. When several rows qualify, the last one stays in
            // m_curTimeTbl.
            for (size_t i = 1; i < f.size(); ++i) {
                if (f[i].empty()) continue;
                const rt::Value row = mydb_gamecfg::mydb_time_activity_get(ReplyFields::read32(f[i]));
                if (row.isNullish() || row.get("tipType").toString() == "0") continue;
                need(getPanel(378))->setVisible(true);
                m_curTimeTbl = row;
            }
            RefIconNums();
            break;
        }
        case 25: {
            const auto first = r.text(1);
            // Compared as a number, so "0" and "00" both light the dot. A reply without field 1
            // puts it out.
            showBtnRedTip(18, first && rt::stringToNumber(*first) == 0);
            topup::FirstTopUpDialog::SetAwardsData(f);
            break;
        }
        case 26:
            topup::DailyTopUpDialog::setAwardsData(f);
            showBtnRedTip(19, topup::DailyTopUpDialog::hasAward(f));
            break;
        case 34: {
            // With icon 6 not shown nothing happens at all, not even the update of an open dialog.
            if (!iconShown(6)) break;
            if (isOpen<active::activeDialog>()) active::activeDialog::getme()->showRecAwardRedTip(f);
            // Any one source is enough for the dot: the two dialog checks, or a field from index 3
            // on. The loop stops at the first hit, so "5=0" and "7=1" light it through the second.
            bool red = active::activeDialog::isShowTimeRedTip() || active::activeDialog::isShowRecRedTip(f);
            for (size_t i = 3; i < f.size() && !red; ++i) {
                const auto [id, value] = pairOf(f[i]);
                red = !value || *value != "0";
            }
            showBtnRedTip(6, red);
            break;
        }
        case 35: {
            // The size is tested first because f[1] and f[2] are read next. A shorter reply, or a
            // pair without a monster row, hides the panel.
            const bool flag = f.size() >= 4 && !mydb_gamecfg::mydb_monster_info_get(f[1], f[2]).isNullish();
            need(getPanel(377))->setVisible(flag);
            RefIconNums();
            bossTreasure::BossTreasureDialog::setBossInfo(f);
            break;
        }
        case 36:
            // The reply's own fields aren't read: the player's m_nGuildMaster alone decides, and 3
            // hides the panel.
            need(getPanel(379))->setVisible(player().m_nGuildMaster != 3);
            RefIconNums();
            break;
        case 38: {
            const bool one = r.text(1) == "1";
            need(getPanel(420))->setVisible(one);
            // Panel 221 keeps what case 13 last decided. Panel 220 therefore stays visible while
            // 221 is, even when this reply says no.
            need(getPanel(220))->setVisible(need(getPanel(221))->visible() || one);
            break;
        }
        default: break;
    }
}

// ---- the start-up reply and the follow-ups ----

std::optional<std::string> control::platformWord(bool windows, bool android, bool ios) {
    // The flags come in as parameters, so the result depends on nothing else. Windows and Android
    // share "1". With no flag set there is no word, and the start-up then sends no pingtai_sys.
    if (windows || android) return "1";
    if (ios) return "2";
    return std::nullopt;
}

// The reply is only a signal, its fields are unused. The steps run in order and a missing object
// raises the error midway, so whatever was sent or set before that point stays done.
void control::onStartupReply(const starling::utils::ReplyFields&) {
    using starling::utils::SystemUtil;
    if (const auto word = platformWord(SystemUtil::isWindows(), SystemUtil::isAndroid(), SystemUtil::isIOS()))
        send("pingtai_sys", *word);
    send("baoguo_mianbandakai", "control`41");
    // Set before the quest panel is tested, so it stays true even when that test raises.
    isluaReady = true;
    if (!m_cQuestPanel) rt::throwNullReference();
    // With a strGotoNext waiting, the first pass only clears bfristQuest. useRunticText runs when
    // the flag is already false.
    if (!m_cQuestPanel->strGotoNext.empty()) {
        if (bfristQuest)
            bfristQuest = false;
        else
            m_cQuestPanel->useRunticText();
    }
    send("shuxingxitong_huoqukeshengji", "control`13");
    send("zaixian_fasongdaojishi", "control`15");
    send("shifouyoujianglingqu", "control`21,1");
    // Each request has its own lowest level. A player of level 70 sends the first two, one of
    // level 50 only the second.
    if (player().m_nLevel() >= 66) send("wakuangnumget", "control`28");
    if (player().m_nLevel() >= 46) send("huanrenwu_huoquhuanshu", "control`4");
    if (player().m_nLevel() >= 73) send("youliquest_huoquhuanshu", "control`30");
    const auto& settings = setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    if (!settings) rt::throwNullReference();
    // Blocked team invitations give 1, allowed ones 2. The value is stored on the player first,
    // and the stored one is then sent.
    player().m_nGroupType = settings->boBlockTeaminvited() ? 1 : 2;
    team::TeammDialog::sendGroupTypeset(player().m_nGroupType);
    friend_::newfriendsDialog::sendQuestBlackLstMsg();
    setcomingsoon(player().m_nLevel());
    // The banner starts at level 56. Here a missing panel raises the error, while hideStartBanner
    // accepts one.
    if (player().m_nLevel() > 55) {
        const auto banner = getPanel(kStartBanner);
        if (!banner) rt::throwNullReference();
        banner->setVisible(true);
        // Each start-up reply hides the banner 7000 ms after it, whatever came in between.
        const auto hide = [this] {
            // All these timeouts have the same delay, so they end in the order they were added and
            // the front entry is the one now running. Replies at 0 and 3000 ms hide the banner at
            // 7000 and 10000 ms.
            m_startBannerTimeouts.erase(m_startBannerTimeouts.begin());
            hideStartBanner();
        };
        m_startBannerTimeouts.push_back(rt::setTimeout(rt::fn(this, hide), kStartBannerMs));
    }
    // Only the first row of the table counts. A limitelvl of 40 still applies at level 40, but not
    // at 41.
    const auto& alerts = mydb_gamecfg::mydb_img_alerte_Array;
    if (alerts && !alerts->empty() && alerts->front()) {
        const int limit = rt::toInt32(alerts->front()->get("limitelvl").toNumber());
        if (limit >= player().m_nLevel()) {
            imgalert_alter = starling::utils::AssetManager::getme()->getTextureAtlas("main_taskAlertImg");
            if (imgalert_alter)
                m_needImgAlert = true;
            else
                createImgalertTexs();
        }
    }
    // Stands last, so it is reached only when none of the steps above raised an error.
    wh_no_reconnect = false;
}

void control::hideStartBanner() {
    // The timeout comes seconds after the banner was shown, so a panel that is gone by then is
    // simply skipped.
    if (const auto banner = getPanel(kStartBanner)) banner->setVisible(false);
}

void control::onFeatureFollowUps(const starling::utils::ReplyFields& reply) {
    // Starts at 1 to pass over the case number. Only the part before "=" is read, so "20010=1" and
    // "20010" send the same requests. Unlisted features send nothing.
    for (size_t i = 1; i < reply.fields().size(); ++i) {
        const auto pair = rt::split(reply.fields()[i], "=");
        const int feature = rt::toInt32(rt::stringToNumber(pair.empty() ? std::string() : pair[0]));
        switch (feature) {
            case 20003: send("shuxingxitong_minabandakai", "characterDialog`5,6"); break;
            case 20005: send("zhuangbeizhuling", "3,0,forgingDialog`7"); break;
            case 20008: send("shuxingxitong_minabandakai", "godfurnaceDialog`3,3"); break;
            case 20009: send("shuxingxitong_minabandakai", "godfurnaceDialog`4,4"); break;
            case 20010:
                send("shuxingxitong_minabandakai", "achievementdialog`2,7");
                send("shuxingxitong_huoqukeshengji", "achievementdialog`5");
                break;
            case 20014: send("shuxingxitong_minabandakai", "bossChallengeDialog`4,8"); break;
            default: break;
        }
    }
    // Played once for the whole reply, whatever the number of features. Without settings there is
    // just no sound, where the start-up reply raises the error.
    const auto& settings = setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    if (settings && settings->boEfMusic())
        starling::utils::AssetManager::getme()->PlayEffectSound("sound_sys_buy", 0, std::nullopt, false);
}

void control::onRebirthLevel(const starling::utils::ReplyFields& reply) {
    // The level is stored before the bag check, which gets the value read back from the player and
    // not the field itself.
    player().set_ZSlevel(reply.int32(1));
    zslvlupCheckBagEqStrong(player().ZSlevel());
}

void control::onBagCapacity(const starling::utils::ReplyFields& reply) {
    bag::setCapacity(reply.number(1));
}

}  // namespace ui
