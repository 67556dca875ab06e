/*
 * Runs the hang-up window: the player picks a map, then starts, stops or claims through requests
 * to the server, and the numbered replies in OnScriptMsg set the controls. cur_status marks a
 * running session; it locks the map choice, lets onupdate write the random battle log and decides
 * what onClose asks. Gj_param_type keeps the last state answer, where 2 means rewards are waiting.
 * LoadokInit builds the lists before it starts the timer, and the ways out end in closeThrough.
 */
#include "ui/offline/offlinedialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "Game.h"
#include "Kelb_Main.h"
#include "StructDefines/stBuffInfo.h"
#include "StructDefines/stItemBase.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "rt/Random.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/core/Starling.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/HashMap.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/TimeText.h"
#include "starling/utils/sprintf.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/offline/offlinecell.h"
#include "ui/vip/vipDialog.h"

namespace ui::offline {

namespace {

constexpr int kRowHeight = 82;
constexpr int kDropStep = 90;
constexpr int kRewardStep = 88;
constexpr int kSecondRowY = 175;
// Starts the arguments of most requests. The number put after it is the reply case in OnScriptMsg
// that handles the answer: 1 state, 2 start, 3 stop, 4 claim, 5 item bought or used.
constexpr const char* kRoute = "offlinedialog`";

void send(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

void askState() { send("OpenOfflineGuaJiView", std::string(kRoute) + "1"); }

// A missing field reads as empty text, so short replies need no index checks in the code that
// parses them.
std::string at(const std::vector<std::string>& a, size_t i) { return i < a.size() ? a[i] : std::string(); }

int intOf(const std::string& s) { return starling::utils::ReplyFields::read32(s, starling::utils::ReplyFields::Rule::Leading); }

std::string text(const char* section, int id) { return starling::utils::BdfManager::globalText(section, id); }

}  // namespace

offlinedialog::offlinedialog() : SingletonDialog("offlinedialog", kFromLayout) {}

void offlinedialog::LoadokInit() {
    K3Dialog::LoadokInit();
    initleftlst();
    initusepanels();
    const auto bind = [this](int id, void (offlinedialog::*handler)(rt::Event&)) {
        requireControl<component::K3Button>(id, "button")->addActionListener(rt::fn(this, handler), 0);
    };
    bind(kStartButton, &offlinedialog::onSuretoGJ);
    bind(kStopButton, &offlinedialog::onStopGJ);
    bind(kClaimButton, &offlinedialog::onLqjiiangliGJ);
    bind(kLeaveButton, &offlinedialog::onBackToLogin);
    bind(kPageButton, &offlinedialog::onuseitem);
    bind(kVipBonusButton, &offlinedialog::ongetvipbuff);
    bind(kBecomeVipButton, &offlinedialog::becomeVip);
    const auto description = requireControl<component::K3Label>(kDescription, "label");
    description->setHVAlign("topleft");
    description->setWordWrap(true);
    requireControl<component::K3Label>(kLog, "label")->setHVAlign("topleft");
    // The results are dropped: these calls matter only for requireControl's own check. Later code
    // fetches the same controls again and tests them for null.
    for (int id : {kMapTitle, kBuff1Label, kBuff2Label, kIdleLabel, kStateLabel, kResultLabel, kVipNote, kRewardsLabel})
        (void)requireControl<component::K3Label>(id, "label");
    for (int id : {kMapPage, kItemPage, kStartPanel}) (void)requireControl<component::K3Panel>(id, "panel");
    // Registered after the list and the item rows exist, because the ticks work on them. dispose
    // takes off the same object and method pair.
    if (auto* s = starling::core::Starling::current(); s && s->stageTimerService())
        s->addStageEnterFrameListener(rt::fn(this, &offlinedialog::onupdate), kTickMs, -1);
    CloseBtntoTop();
}

// Builds a row for each map, 82 apart, and the three reward cells. k counts only the rows placed,
// so a null entry leaves no gap: the third row sits at y = 164.
void offlinedialog::initleftlst() {
    const auto sheet = requireControl<component::K3TouchSheet>(kMapList, "touch sheet");
    const auto tpl = requireControl<component::K3Panel>(kRowTemplate, "panel");
    sheet->Clear(true);
    const auto rows = mydb_gamecfg::mydb_offline_array;
    int k = 0;
    if (rows) {
        for (const auto& row : *rows) {
            if (!row) continue;
            auto cell = std::make_shared<offlinecell>(tpl);
            cell->setInfo(row);
            // The window holds the row through its sheet, so a strong pointer here would form a
            // cycle and keep both alive. The weak one also lets a tap after closing do nothing.
            cell->handle = [self = std::weak_ptr<offlinedialog>(sharedAs<offlinedialog>())](offlinecell& c) {
                if (const auto d = self.lock(); d && !d->isDisposed()) d->fbchangehandle(c);
            };
            cell->setPosition(0, k * kRowHeight);
            sheet->addChild(cell);
            if (k == 0) {
                cell->setbutselt(true);
                // Set before the call below, which unmarks and marks this same row again and fills
                // the map page with its data.
                curllstcell = cell;
                fbchangehandle(*cell);
            }
            ++k;
        }
    }
    const auto holder = requireControl<component::K3Panel>(kRewardCells, "panel");
    ibolst.clear();
    for (int i = 0; i < 3; ++i) {
        auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
        cell->setPosition(i * kRewardStep, 0);
        holder->addChild(cell);
        // Kept from left to right (x = 0, 88, 176), because reply 99 fills the cells by index.
        ibolst.push_back(cell);
    }
}

void offlinedialog::fbchangehandle(offlinecell& row) {
    // The choice is locked while a session runs, so cur_gjData stays the map whose monsters the
    // log names.
    if (cur_status) return;
    if (const auto drops = getPanel(kDrops)) drops->removeChildren(0, -1, true);
    if (curllstcell) {
        // Unmarking comes first: when the tapped row is already the chosen one, the other order
        // would leave it unmarked.
        curllstcell->setbutselt(false);
        row.setbutselt(true);
        curllstcell = row.sharedAs<offlinecell>();
    }
    if (const auto p = getPanel(kItemPage)) p->setVisible(false);
    if (const auto p = getPanel(kMapPage)) p->setVisible(true);
    // Used later for the start request and for the monster picks of reply 99. A row without data
    // leaves the drops empty and the two texts unchanged.
    cur_gjData = row.Odata;
    if (!cur_gjData) return;
    if (const auto drops = getPanel(kDrops)) {
        int k = 0;
        for (const auto& id : rt::split(cur_gjData->get("drop").toString(), "#")) {
            auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
            cell->setItemIdandCount(intOf(id), 1, 0, 0, 0);
            // Three cells a line, 90 apart both ways: the fifth drop (k = 4) lands at x = 90, y =
            // 90.
            cell->setPosition((k % 3) * kDropStep, (k / 3) * kDropStep);
            drops->addChild(cell);
            ++k;
        }
    }
    if (const auto l = getLabel(kDescription)) l->setHtmlText(cur_gjData->get("des").toString());
    if (const auto l = getLabel(kMapTitle)) l->setHtmlText(cur_gjData->get("name1").toString());
}

void offlinedialog::initusepanels() {
    const auto tpl = requireControl<component::K3Panel>(kItemRowTemplate, "panel");
    const auto holder = requireControl<component::K3Panel>(kItemRows, "panel");
    // Makes one item row from the template. The two rows differ only in item, height and button
    // handler; an item without base data keeps the template's name text.
    const auto build = [&](int id, double y, void (offlinedialog::*handler)(rt::Event&)) {
        auto row = std::make_shared<component::K3Panel>();
        row->clone(tpl);
        if (const auto p = row->getPanel(kRowCell)) {
            auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
            cell->setItemIdandCount(id, 0, 0, 0, 0);
            p->addChild(cell);
        }
        row->setPosition(0, y);
        for (int l : {kRowCount, kRowName})
            if (const auto label = row->getLabel(l)) {
                label->setAutoSize("horizontal");
                label->setHVAlign("topleft");
            }
        if (const auto base = mydb_gamecfg::mydb_item_base_map_get(id))
            if (const auto name = row->getLabel(kRowName)) {
                name->setTextColor(base->namecolor);
                name->setText(base->showname());
            }
        if (const auto b = row->getButton(kRowButton)) b->addActionListener(rt::fn(this, handler), 0);
        return row;
    };
    useitem_panel1 = build(buyitemid1, 0, &offlinedialog::onuseitem1);
    useitem_panel2 = build(buyitemid2, kSecondRowY, &offlinedialog::onuseitem2);
    // Needs both row members set, since it writes the counts, prices and button captions into
    // them.
    checkuseitemCount();
    holder->addChild(useitem_panel1);
    holder->addChild(useitem_panel2);
}

// Switches each row between using and buying by the number in the bag. With 3 carried the row
// shows 3 and "使用"; with none it shows the price and "购买". The result stays in p1tyep and p2tyep,
// which the button handlers pass to sendUse.
void offlinedialog::checkuseitemCount() {
    const auto check = [](const std::shared_ptr<component::K3Panel>& row, int id, int price, bool& held) {
        const int n = bag::getItemCount(id, true);
        // Set before the null check, so the flag is right even when the row does not exist.
        held = n >= 1;
        if (!row) return;
        if (const auto l = row->getLabel(kRowHeld)) l->setVisible(held);
        if (const auto p = row->getPanel(kRowPrice)) p->setVisible(!held);
        if (const auto l = row->getLabel(kRowCount)) l->setText(std::to_string(held ? n : price));
        if (const auto b = row->getButton(kRowButton)) b->setText(held ? "使用" : "购买");
    };
    check(useitem_panel1, buyitemid1, buyitemnees1, p1tyep);
    check(useitem_panel2, buyitemid2, buyitemnees2, p2tyep);
}

// A reply is one string of fields joined by "+", the first being its kind. For
// "99+<text>+<a>-<b>", field 1 goes to the result label and field 2 splits into two reward items.
// Unknown kinds are ignored.
void offlinedialog::OnScriptMsg(const std::vector<std::string>& arr) {
    const std::vector<std::string> f = rt::split(at(arr, 0), "+");
    const auto show = [this](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            if (const auto c = getComponent(id)) c->setVisible(on);
    };
    const auto emptyLog = [this] {
        if (const auto l = getLabel(kLog)) l->setHtmlText("");
    };
    switch (intOf(at(f, 0))) {
    case 1:
        answerState(f);
        break;
    case 2:
        // Starts the countdown to the server selection: once kReturnMs has passed, onupdate leaves
        // the game scene by itself.
        openTime = static_cast<double>(rt::nowMs64());
        cur_status = true;
        show({kStartPanel, kClaimButton, kIdleLabel, kRewardsLabel}, false);
        show({kStopButton, kLeaveButton, kStateLabel}, true);
        break;
    case 3:
        // -1 means no countdown is running, so stopping also cancels the automatic return.
        openTime = -1;
        cur_status = false;
        // Which buttons show after a stop is left to the state answer, for example state 2 with
        // its claim button.
        askState();
        emptyLog();
        break;
    case 4:
        cur_status = false;
        show({kStartPanel, kIdleLabel}, true);
        show({kRewardsLabel}, false);
        emptyLog();
        // Gj_param_type still holds the state from before the claim, and onClose would go on
        // asking about rewards while it is 2. The answer to this request renews it.
        askState();
        break;
    case 5:
        checkuseitemCount();
        break;
    case 99: {
        // Names the monster picked at the previous reply of this kind, so it has to run before the
        // new pick below. At the first one there is no name yet and no line. The line is only
        // queued and appears with the next log step.
        if (!cur_monName.empty())
            msgpush(starling::utils::sprintf(text("offlineword", 0), rt::Value(cur_monName)));
        if (const auto l = getLabel(kResultLabel)) l->setText(at(f, 1));
        const std::vector<std::string> items = rt::split(at(f, 2), "-");
        // Bounded by both lists: items beyond the three cells are dropped, and cells without an
        // item keep what they show.
        for (size_t i = 0; i < items.size() && i < ibolst.size(); ++i) ibolst[i]->setNonpareilByXml(items[i]);
        if (cur_gjData) {
            const auto ids = cur_gjData->get("ids");
            const auto typs = cur_gjData->get("typs");
            if (ids.isArray() && ids.asArray()->length() > 0) {
                const auto n = ids.asArray()->length();
                // With 4 monsters and a random number of 0.6 this is floor(2.4) = 2. The same
                // index reads typs, because both lists come from parallel texts of the map row; a
                // missing type counts as 0.
                const auto i = static_cast<uint32_t>(std::floor(rt::mathRandom() * n));
                const rt::Value* id = ids.asArray()->find(i);
                cur_monName = mydb_gamecfg::mydb_monster_name_get(id ? intOf(id->toString()) : 0);
                const rt::Value* typ = typs.isArray() ? typs.asArray()->find(i) : nullptr;
                cur_monType = typ ? intOf(typ->toString()) : 0;
            }
        }
        break;
    }
    default:
        break;
    }
}

// Applies a state answer: field 1 is the session (0 idle, 1 running, 2 rewards waiting), field 2
// the VIP state, and fields 3 and 4 the two items for sale. An unknown session value changes
// nothing, while an unknown or missing VIP value falls to the last branch and shows only the note.
void offlinedialog::answerState(const std::vector<std::string>& f) {
    const auto show = [this](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            if (const auto c = getComponent(id)) c->setVisible(on);
    };
    const std::string state = at(f, 1);
    if (state == "0") {
        cur_status = false;
        Gj_param_type = 0;
        show({kStartPanel, kIdleLabel, kStateLabel}, true);
        show({kRewardsLabel}, false);
        if (const auto l = getLabel(kLog)) l->setHtmlText("");
    } else if (state == "1") {
        cur_status = true;
        Gj_param_type = 1;
        show({kStopButton, kLeaveButton, kStateLabel}, true);
        show({kStartPanel, kClaimButton, kIdleLabel, kRewardsLabel}, false);
    } else if (state == "2") {
        cur_status = false;
        Gj_param_type = 2;
        show({kRewardsLabel, kClaimButton}, true);
        show({kIdleLabel, kStateLabel, kStartPanel, kStopButton, kLeaveButton}, false);
    }
    const std::string vip = at(f, 2);
    if (vip == "0") {
        show({kVipBonusButton}, true);
        show({kVipNote, kBecomeVipButton}, false);
    } else if (vip == "2") {
        show({kVipBonusButton, kVipNote}, false);
        show({kBecomeVipButton}, true);
    } else {
        show({kVipBonusButton, kBecomeVipButton}, false);
        show({kVipNote}, true);
    }
    // Each item is an "<id>,<price>" pair: "501,20" gives id 501 and price 20.
    const std::vector<std::string> one = rt::split(at(f, 3), ",");
    buyitemid1 = intOf(at(one, 0));
    buyitemnees1 = intOf(at(one, 1));
    const std::vector<std::string> two = rt::split(at(f, 4), ",");
    buyitemid2 = intOf(at(two, 0));
    buyitemnees2 = intOf(at(two, 1));
}

// One timer tick: first the automatic return, then the buff times, then the log. The return ends
// the tick, because the window is closing and its controls should no longer be written.
void offlinedialog::onupdate() {
    if (isDisposed()) return;
    // On the 64-bit clock: the return and the steps still come after getTimer() wraps.
    const double now = static_cast<double>(rt::nowMs64());
    if (openTime != -1 && openTime + kReturnMs < now) {
        // Cleared before leaving, so a further tick cannot start the return a second time.
        openTime = -1;
        Kelb_Main::getme()->toSelectServer();
        closeThrough();
        return;
    }
    if (now - buff_lasttime > kTickMs) {
        showBuff(kBuff1Label, {6004}, [] { return std::string("未使用经验符"); }, cur_show);
        showBuff(kBuff2Label, {6009, 6008, 6007}, [] { return text("offlinesys", 0); }, cur_show2);
        buff_lasttime = now;
    }
    // The log moves only while a session runs, one line every kLogStepMs, and the label is
    // rewritten right after each line.
    if (cur_status && now - lasttimer > kLogStepMs) {
        logStep();
        lasttimer = now;
        showmsgLst();
    }
}

// Shows the time left of the first listed buff the player has, so the order of ids is their
// priority: 6009 hides a running 6008. A buff of 3600 seconds begun 600000 ms ago leaves 3600000 −
// 600000 = 3000000 ms, or 50 minutes. Without a buff the label gets the text from none, and shown
// keeps its old value. none is a plain function pointer, so the lambdas passed in cannot capture
// anything.
void offlinedialog::showBuff(int label, std::initializer_list<int> ids, std::string (*none)(), double& shown) {
    std::shared_ptr<StructDefines::stBuffInfo> buff;
    if (const auto& player = Game::mainPlayer())
        for (int id : ids)
            if ((buff = player->m_BuffMap->get(rt::Value(id)).instanceAs<StructDefines::stBuffInfo>())) break;
    const auto l = getLabel(label);
    if (!buff) {
        if (l) l->setText(none());
        return;
    }
    // The buff's start is a getTimer() reading: its span to now is taken across the wrap.
    shown = static_cast<double>(buff->nBuffTime) * 1000 - rt::msSince(buff->nBuffStartTime);
    if (l) l->setText(timeFormate(shown));
}

void offlinedialog::logStep() {
    // Rolls 1 to 10: a random 0.35 gives ceil(3.5) = 4. Up to 8 is a damage line, 9 takes text 4
    // and 10 takes text 5, so about eight lines in ten show damage. A random number of exactly 0
    // gives 0 and also counts as damage.
    steps = static_cast<int>(std::ceil(rt::mathRandom() * 10));
    std::string line;
    if (steps <= 8) {
        const auto& player = Game::mainPlayer();
        const int job = player ? player->m_nJob : 0;
        const auto hud = control::instance();
        const double power = hud ? hud->oldnum : 0;
        // The monster's toughness counts in thousandths: power 2000 against 250 gives 2000 × 0.75
        // = 1500. The cast drops any fraction.
        const auto damage = static_cast<long long>(power * (1 - cur_monType / 1000.0));
        line = starling::utils::sprintf(text("offlineword", job), rt::Value(cur_monName), rt::Value(static_cast<double>(damage)));
    } else {
        line = starling::utils::sprintf(text("offlineword", steps == 9 ? 4 : 5), rt::Value(cur_monName));
    }
    msgpush(line);
}

void offlinedialog::msgpush(const std::string& line) {
    // Drops the oldest line once kLogLines are held, so the list never grows past that number.
    if (msglst.size() > kLogLines - 1) msglst.erase(msglst.begin());
    msglst.push_back(line);
}

void offlinedialog::showmsgLst() {
    size_t size = 0;
    // The 4 is the length of "<br>", so the reserved size is exact: two lines of 10 bytes need 28.
    // The string then grows without reallocating.
    for (const auto& line : msglst) size += line.size() + 4;
    std::string html;
    html.reserve(size);
    for (const auto& line : msglst) html.append(line).append("<br>");
    if (const auto l = getLabel(kLog)) l->setHtmlText(html);
}

std::string offlinedialog::timeFormate(double ms) {
    return starling::utils::TimeText::clock(starling::utils::TimeText::wholeSeconds(ms / 1000));
}

// Only asks the server; cur_status and the controls change when reply 2 arrives. Without a chosen
// map there is nothing to start.
void offlinedialog::onSuretoGJ(rt::Event&) {
    if (!cur_gjData) return;
    send("StartGuaJi", std::string(kRoute) + "2," + cur_gjData->get("id").toString());
}

void offlinedialog::onStopGJ(rt::Event&) { send("StopOfflineGuaJi", std::string(kRoute) + "3"); }

void offlinedialog::onLqjiiangliGJ(rt::Event&) { send("GetOfflineExpItem", std::string(kRoute) + "4"); }

void offlinedialog::onuseitem(rt::Event&) {
    const auto items = getPanel(kItemPage);
    const auto map = getPanel(kMapPage);
    if (!items || !map) return;
    // The item page's visibility decides for both, so exactly one of the two pages shows after the
    // tap. The counts are read again on each switch.
    const bool toItems = !items->visible();
    items->setVisible(toItems);
    map->setVisible(!toItems);
    checkuseitemCount();
}

// The last argument tells using (1) from buying (2): item 501 that is not carried sends
// "offlinedialog`5,501,2". held comes from the last checkuseitemCount, and reply 5 runs that check
// again.
void offlinedialog::sendUse(int id, bool held) {
    send("BuyDoubleExp", std::string(kRoute) + "5," + std::to_string(id) + (held ? ",1" : ",2"));
}

void offlinedialog::onuseitem1(rt::Event&) { sendUse(buyitemid1, p1tyep); }

void offlinedialog::onuseitem2(rt::Event&) { sendUse(buyitemid2, p2tyep); }

// The claim itself names no reply, so the VIP controls change only through the state answer
// requested kRefreshMs later.
void offlinedialog::ongetvipbuff(rt::Event&) {
    send("vip_shuangbeilingqu", "");
    // Sent even when the window has closed meanwhile: its answer then reaches no window.
    rt::setTimeout([] { askState(); }, kRefreshMs);
}

void offlinedialog::becomeVip(rt::Event&) {
    if (gamemap::getme()->checkShield()) return;
    // Fetched outside the try block, because the catch branch needs it too.
    const auto hud = control::getme();
    try {
        // The background panel comes up before the VIP window is made. If making or showing that
        // window throws, the catch branch takes the panel down again; otherwise it would stay up
        // with no window over it.
        hud->setBGpanelVisible(true);
        vip::vipDialog::getme()->setVisible(true);
        send("vip_dengjijianglilingqu", "vipDialog`1,0");
    } catch (const std::exception&) {
        alertdialogmanager::setAlertDialog(nullptr, text("system", 213), "", {}, "", {}, 1, 0, "", true);
        hud->setBGpanelVisible(false);
    }
}

// Asks first and leaves only on the confirming button. No stop request is sent on this way out,
// unlike in closewithStopGJ. Clearing openTime keeps a later tick from starting the automatic
// return as well.
void offlinedialog::onBackToLogin(rt::Event&) {
    alertdialogmanager::setAlertDialog(nullptr, text("system", 183), text("system", 8), rt::fn(this, [this] {
                                           Kelb_Main::getme()->toSelectServer();
                                           openTime = -1;
                                           closeThrough();
                                       }),
                                       text("system", 9), {}, 1, 0, "", true);
}

void offlinedialog::onClose() {
    // Tested before Gj_param_type, which may be out of date: reply 2 starts a session without
    // changing it. A running session therefore always gets the stop question.
    if (cur_status) {
        alertdialogmanager::setAlertDialog(nullptr, text("offlinesys", 1), "", rt::fn(this, &offlinedialog::closewithStopGJ),
                                           text("system", 9), {}, 1, 0, "", true);
    } else if (Gj_param_type == 2) {
        alertdialogmanager::setAlertDialog(nullptr, text("offlinesys", 2), "", rt::fn(this, &offlinedialog::closewithGetrewards), "",
                                           {}, 1, 0, "", true);
    } else {
        closewithNull();
    }
}

// Closes right after sending, without waiting for the server's answer; closewithGetrewards does
// the same for the claim.
void offlinedialog::closewithStopGJ() {
    send("StopOfflineGuaJi", "offlinedialog1`3");
    closewithNull();
}

void offlinedialog::closewithGetrewards() {
    send("GetOfflineExpItem", "offlinedialog12`4");
    closewithNull();
}

// The common end of the closes that come from onClose. The two ways back to the server selection
// call closeThrough directly and so skip the message, the emptying of the log and the background
// panel.
void offlinedialog::closewithNull() {
    send("mianbanOpenOrClose", "0");
    msglst.clear();
    if (const auto hud = control::instance()) hud->setBGpanelVisible(false);
    closeThrough();
}

void offlinedialog::closeThrough() {
    // Holds the window for the rest of the call, since the main screen may drop its own reference
    // while closing it. Without a main screen the window closes itself.
    const auto self = sharedAs<component::K3Dialog>();
    if (const auto hud = control::instance()) {
        hud->ClosethisDialog(self);
    } else {
        Close();
    }
}

void offlinedialog::dispose() {
    if (isDisposed()) return;
    // Taken off first, so no tick reaches a window that is being taken apart. The timer service is
    // tested as in LoadokInit, because it may be gone by now.
    if (auto* s = starling::core::Starling::current(); s && s->stageTimerService())
        s->removeStageEnterFrameListener(rt::fn(this, &offlinedialog::onupdate));
    // The cells and rows are also children of the window's panels; these lines only let go of the
    // extra references.
    curllstcell.reset();
    ibolst.clear();
    useitem_panel1.reset();
    useitem_panel2.reset();
    SingletonDialog::dispose();
}

}  // namespace ui::offline
