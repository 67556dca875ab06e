// The dialog commands of the server's command strings: opendialog with its held strings and its
// windows known by name, the "_plus" words on the dialog class registry, server-described
// dialogs, addcomtodialog, returnstr and newdialog.
#include <exception>
#include <string_view>
#include <unordered_set>

#include "Game.h"
#include "Kelb_Main.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "anes/sdk/GameProxy.h"
#include "component/K3Label.h"
#include "starling/events/Event.h"
#include "component/K3Tab.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "questMsg/MsgDef/stQuestClientDataEncoder.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "sdk/ljSdk.h"
#include "starling/utils/BdfManager.h"
#include "ui/LuaDialog.h"
#include "ui/QQvip/qqVipDialog.h"
#include "ui/active/YunCelebrationDialog.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunHundredSerDialog.h"
#include "ui/active/YunMergeSerDialog.h"
#include "ui/active/YunRewardHallDialog.h"
#include "ui/active/YunWonderfulDailog.h"
#include "ui/active/activeDialog.h"
#include "ui/active/yunOpenserDialog.h"
#include "ui/active/yunexplvlDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/control.h"
#include "ui/equipSyn/equipSynDialog.h"
#include "ui/godwing/godwingSp.h"
#include "ui/godwing/shenyiDialog.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/herosummon/herosummondialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/mall/malldialog.h"
#include "ui/offline/offlinedialog.h"
#include "ui/reviveDialog.h"
#include "ui/sbk/kf_sbkdialog.h"
#include "ui/sbk/sbkdialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"
#include "ui/tongtiantar/weizhibossinfoDialog.h"
#include "ui/topup/DailyTopUpDialog.h"
#include "ui/topup/FirstTopUpDialog.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasuredialog.h"
#include "ui/welcomedialog.h"

using starling::utils::BdfManager;

namespace ui::lua {

namespace {

// The cover belongs to the main screen, not to a window, so whoever opens or closes a window has
// to switch it separately.
void cover(bool b) { control::getme()->setBGpanelVisible(b, 1); }

// The standard opening: a class without instance gets one, shown, with the dark cover behind.
template <class T>
void standardOpen() {
    // A window that already has an instance is left exactly as it is, even if hidden: it is
    // neither shown again nor covered. Callers that do more after a fresh opening have to test
    // instance() themselves before calling this.
    if (T::instance()) return;
    T::getme()->setVisible(true);
    cover(true);
}

// An event window: opened, then its server function asked for the data through the reply route.
template <class T>
void eventWindow(const std::string& name, const char* function) {
    // The early return also skips the request, so repeating the command while the window lives
    // sends nothing to the server.
    if (T::instance()) return;
    T::getme()->setVisible(true);
    // The argument is the window's own name plus "`0", which makes the server address its answer
    // to this window. For YunFestivalDialog the call text becomes
    // JieRiHuoDongViewControl(YunFestivalDialog`0). The window is created before the request goes
    // out.
    LuaScript::sendLuaPack(function, name + "`0");
    cover(true);
}

// A guarded opening: an error shows the alert box with text 213 of "system" and hides the cover.
template <class F>
void guarded(F&& open) {
    // The error stops here, so the caller carries on as if the opening had succeeded, and
    // opendialog still goes on to its delivery. Whatever open() did before it threw, such as a
    // call already sent, is not undone.
    try {
        open();
    } catch (const std::exception& e) {
        rt::trace("opening failed:", e.what());
        alertdialogmanager::setAlertDialog(nullptr, BdfManager::globalText("system", 213));
        cover(false);
    }
}

void notice(const std::string& text, const std::shared_ptr<component::K3Dialog>& dialog = nullptr) {
    tipmsg::setServerGlobalStringMsg(text, 6, dialog);
}

// A name no window class answers to is a window the client lacks; a known window that is not
// open has its answer after it closed, which is dropped as book-keeping.
void notFound(const std::string& name) {
    const std::string line = "找不到:[" + name + "]面板";
    // Only the trace level differs: a registered class gets a verbose line, an unregistered name a
    // normal one.
    if (component::K3UIManager::dialogClass(name)) {
        rt::verbose(line);
    } else {
        rt::trace(line);
    }
}

}  // namespace

bool LuaScript::opendialog(Cmd& cmd) {
    // While the map changes, the whole string is kept rather than the split fields, because the
    // replay runs it through script again from the start. The record holds the dialog and the NPC
    // weakly, so waiting here does not keep either alive. The answer is false although the command
    // will still run later.
    if (!Kelb_Main::ClientMapchangeComplete) {
        UIMsg_delayLst().push_back(HeldRecord{cmd.str, cmd.c, cmd.focusNpc, cmd.npcid});
        return false;
    }
    // Two results come back from the named windows: `named` says a row ran, `declined` says that
    // row refused. A row that ran without refusing does not end the command; the same fields are
    // still delivered to the dialog below.
    bool declined = false;
    const bool named = openNamedWindow(cmd, declined);
    if (declined) return false;
    // Without field 1 the lookup uses the text "null" instead of raising an error.
    const std::string name = cmd.has(1) ? cmd.f[1] : "null";
    const auto dialog = component::K3UIManager::creategetmeDialog(name);
    if (!dialog) {
        // A name of the named windows was answered by its row (its window registers under its
        // own name, once its layout is in): no window is missing.
        if (!named) notFound(name);
        return false;
    }
    // The dialog receives all fields, with the command word still at index 0 and its own name at
    // index 1, so its data starts at index 2. This has to come before done(), which empties them.
    dialog->OnMsgBefore(cmd.f);
    // A dialog that is still hidden after the delivery and is not loading is closed again, so one
    // created just to take a message does not linger. The disposed test comes first because the
    // delivery itself may have ended the dialog. The main screen is exempt, as it must survive
    // while hidden.
    if (!dialog->isDisposed() && !dialog->visible() && !dialog->isloading() &&
        !std::dynamic_pointer_cast<control>(dialog))
        dialog->Close();
    return cmd.done();
}

// The windows the dispatcher opens by name before the delivery. Each row is its own test; a row
// that declines sets `declined` (the command then answers false).
bool LuaScript::openNamedWindow(Cmd& cmd, bool& declined) {
    // This set is a quick filter in front of the chain below, and the two must be kept in step: a
    // name missing here never reaches its row, and a name without a row falls through to the final
    // false. The views point at string literals, so they stay valid for the life of the process.
    static const std::unordered_set<std::string_view> kNames = {
        "onlineinfo", "ui_bosschanll", "qqVipDialog", "gameCenterDialog", "ui_bosschanll_private",
        "ui_yunopenser", "ui_equipsyn", "ui_activeDialog", "ui_guild2_into", "ui_guild_ck", "ui_treasure",
        "ui_treasure2", "ui_yunexplvl", "malldialog", "welcomedialog", "shenyidialog_t", "specialshenyidialog",
        "reviveDialog", "control", "newdialog", "YunRewardHallDialog", "weizhibossinfoDialog", "ChongZhiDialog",
        "herosummondialog", "sbkdialog", "bossChallengeDialog", "offlinedialog", "kuafubossWarDailog",
        "yunexplvlDialog", "YunCelebrationDialog", "YunMergeSerDialog", "YunFestivalDialog", "YunWonderfulDailog",
        "YunHundredSerDialog", "FirstTopUpDialog", "DailyTopUpDialog", "activeDialog"};
    const auto& f = cmd.f;
    if (f.size() < 2 || !kNames.contains(f[1])) return false;
    const std::string& name = f[1];
    // True for a bare opening, that is the command word and the name only. "opendialog`malldialog"
    // opens the mall, while "opendialog`malldialog`3" skips that row and goes straight to the
    // delivery as data for the window.
    const bool two = f.size() == 2;
    using namespace ui::active;

    // The main screen first: most deliveries go to it.
    if (name == "control") {
        if (!control::instance()) control::getme();
    } else if (name == "onlineinfo") {
        // Field 2 holds the duration and the login count separated by a comma: "120,3" stores
        // "120" and "3", both as text. With "120" alone, loginTimes is set to an empty Value, so
        // no count from an earlier command remains.
        const auto parts = rt::split(cmd.need(2), ",");
        const auto& obj = sdk::ljSdk::ljObj();
        obj->set("onLineDuration", rt::Value(parts[0]));
        obj->set("loginTimes", parts.size() > 1 ? rt::Value(parts[1]) : rt::Value());
        rt::trace("登陆时长:" + f[2]);
    } else if (name == "ui_bosschanll" && two) {
        standardOpen<bossChallenge::bossChallengeDialog>();
    } else if (name == "qqVipDialog") {
        standardOpen<QQvip::qqVipDialog>();
    } else if (name == "gameCenterDialog") {
        const std::string app = anes::deviceInfo::deviceInfo::getAppID();
        if (control::isGameCenterApp(app)) {
            // A failure of the platform call is only traced, so it cannot stop the delivery that
            // follows.
            try {
                rt::Value obj = rt::Value::newObject();
                obj.set("_id", rt::Value("gameCenter"));
                anes::sdk::GameProxy::getInstance()->setExtRoleData(obj);
            } catch (const std::exception& e) {
                rt::trace("game centre not shown:", e.what());
            }
        }
        rt::trace("gamecenter");
    } else if (name == "ui_bosschanll_private") {
        // The test is repeated outside standardOpen so that the private page is selected only on a
        // fresh opening; a window already open stays on the page the player is looking at.
        if (!bossChallenge::bossChallengeDialog::instance()) {
            standardOpen<bossChallenge::bossChallengeDialog>();
            bossChallenge::bossChallengeDialog::getme()->setprivatepage();
        }
    } else if (name == "ui_yunopenser" && two) {
        // There is no instance test here, so each bare command shows the window and raises the
        // cover again, even when the window already exists.
        yunOpenserDialog::getme()->setVisible(true);
        cover(true);
    } else if (name == "ui_equipsyn" && two) {
        standardOpen<equipSyn::equipSynDialog>();
    } else if (name == "ui_activeDialog" && two) {
        standardOpen<activeDialog>();
    } else if (name == "ui_guild2_into") {
        standardOpen<guild::guild2Dialog>();
    } else if (name == "ui_guild_ck") {
        const auto& player = Game::mainPlayer();
        // Guild id 0, or no main player yet, counts as having no guild and leads to guild2Dialog
        // instead.
        if (player && player->getGuildID() != 0) {
            if (!guild::guildDialog::instance()) {
                standardOpen<guild::guildDialog>();
                // The tab is chosen only when the window was just created, and the step is skipped
                // when getTab finds nothing.
                if (auto tab = guild::guildDialog::getme()->getTab(88)) tab->setSelectIndex(2);
            }
        } else {
            standardOpen<guild::guild2Dialog>();
        }
    } else if (name == "ui_treasure" && two) {
        standardOpen<treasure::treasuredialog>();
    } else if (name == "ui_treasure2" && two) {
        standardOpen<treasure::treasure2dialog>();
    } else if (name == "ui_yunexplvl" && two) {
        standardOpen<yunexplvlDialog>();
    } else if (name == "malldialog" && two) {
        standardOpen<mall::malldialog>();
    } else if (name == "welcomedialog") {
        if (!welcomedialog::instance()) welcomedialog::getme();
    } else if (name == "shenyidialog_t") {
        const auto hud = control::getme();
        const auto& keys = hud->openBtnindexLst;
        // The window is available only while the main screen's button list contains key "11".
        // Otherwise the player sees text 229, and declining makes opendialog answer false without
        // delivering anything.
        if (std::find(keys.begin(), keys.end(), "11") == keys.end()) {
            notice(BdfManager::globalText("system", 229));
            declined = true;
            return true;
        }
        // This refusal also prevents the delivery, but the row shows no message of its own for it.
        if (gamemap::getme()->checkShield()) {
            declined = true;
            return true;
        }
        // The cover goes up before the guarded part, so that a failed opening can take it down
        // again.
        cover(true);
        guarded([] {
            // The request leaves before the window is created, so it has already been sent if the
            // creation then fails.
            sendLuaPack("shuxingxitong_minabandakai", "shenyiDialog`1,9");
            const auto d = godwing::shenyiDialog::getme();
            // Centres the window by subtracting half its width from half the stage width, and
            // likewise for the height: a stage 1000 wide and a window 400 wide give x = 300. The
            // cast drops any fraction.
            d->setPosition(static_cast<int>(Kelb_Main::StageWidth / 2.0 - d->width() / 2),
                           static_cast<int>(Kelb_Main::StageHeight / 2.0 - d->height() / 2));
            d->setVisible(true);
        });
    } else if (name == "specialshenyidialog") {
        // No cover is raised for this one, though a failure still hides whichever cover is up.
        guarded([] { godwing::godwingSp::getme()->setVisible(true); });
    } else if (name == "reviveDialog") {
        // On map 1311 with the tongtianinfoDailog open, that window's cancel handler runs and no
        // revive window is created by this row.
        if (gamemap::getme()->m_nMapID == 1311 && tongtiantar::tongtianinfoDailog::instance()) {
            tongtiantar::tongtianinfoDailog::getme()->onClickcanceltt();
        } else if (!reviveDialog::instance() && cmd.text(2) != "2") {
            // Reached when field 2 is anything but "2". An absent field reads as "undefined", so a
            // bare command creates the window too.
            reviveDialog::getme();
        }
    } else if (name == "newdialog") {
        // Here "newdialog" is a window name in field 1, not the command word of the same name:
        // this row shows field 4 as a notice and stores nothing.
        if (f.size() >= 5) notice(f[4]);
    } else if (name == "YunRewardHallDialog" && two) {
        if (!YunRewardHallDialog::instance()) {
            YunRewardHallDialog::getme()->setVisible(true);
            sendLuaPack("huodong_mianban", "");
            cover(true);
        }
    } else if (name == "weizhibossinfoDialog") {
        if (!tongtiantar::weizhibossinfoDialog::instance()) tongtiantar::weizhibossinfoDialog::getme();
    } else if (name == "ChongZhiDialog" && two) {
        // On map 3101 the notice replaces the opening, but the row does not decline, so the
        // delivery still follows.
        if (gamemap::getme()->m_nMapID == 3101) {
            notice("跨服地图无法充值！");
        } else if (!mall::ChongZhiDialog::instance()) {
            // Asked only when a new window would be opened; an existing one keeps receiving its
            // deliveries whatever the shield says.
            if (gamemap::getme()->checkShield()) {
                declined = true;
                return true;
            }
            mall::ChongZhiDialog::getme()->setVisible(true);
            cover(true);
        }
    } else if (name == "herosummondialog" && two) {
        standardOpen<herosummon::herosummondialog>();
    } else if (name == "sbkdialog" && two) {
        // Entry 1 of "sbkLevel" is the lowest level allowed in and entry 2 the refusal text. With
        // "50", a level 49 player is refused and a level 50 player gets the window. If entry 1 is
        // absent or empty, or there is no main player, the level is not checked at all.
        const auto level = BdfManager::getGlobalString("sbkLevel", 1);
        const auto& player = Game::mainPlayer();
        if (level && !level->empty() && player && player->m_nLevel() < rt::parseIntLenient(*level)) {
            const auto refusal = BdfManager::getGlobalString("sbkLevel", 2);
            if (refusal && !refusal->empty()) notice(*refusal, control::getme());
        } else {
            standardOpen<sbk::sbkdialog>();
        }
    } else if (name == "bossChallengeDialog" && two) {
        standardOpen<bossChallenge::bossChallengeDialog>();
    } else if (name == "offlinedialog" && two) {
        if (!offline::offlinedialog::instance()) {
            offline::offlinedialog::getme()->setVisible(true);
            // Two calls follow a fresh opening: the first names the window and so asks for an
            // answer to it, the second passes a plain "1".
            sendLuaPack("OpenOfflineGuaJiView", "offlinedialog`1");
            sendLuaPack("mianbanOpenOrClose", "1");
            cover(true);
        }
    } else if (name == "kuafubossWarDailog" && two) {
        standardOpen<sbk::kf_sbkdialog>();
    } else if (name == "yunexplvlDialog" && two) {
        standardOpen<yunexplvlDialog>();
    } else if (name == "YunCelebrationDialog" && two) {
        eventWindow<YunCelebrationDialog>(name, "kaifuqingdian_tubiao");
    } else if (name == "YunMergeSerDialog" && two) {
        eventWindow<YunMergeSerDialog>(name, "hefuhuodong_tubiao");
    } else if (name == "YunFestivalDialog" && two) {
        eventWindow<YunFestivalDialog>(name, "JieRiHuoDongViewControl");
    } else if (name == "YunWonderfulDailog" && two) {
        eventWindow<YunWonderfulDailog>(name, "Wonderful_viewControl");
    } else if (name == "YunHundredSerDialog" && two) {
        eventWindow<YunHundredSerDialog>(name, "BaiFuHuoDongViewControl");
    } else if (name == "FirstTopUpDialog" && two) {
        standardOpen<topup::FirstTopUpDialog>();
    } else if (name == "DailyTopUpDialog" && two) {
        standardOpen<topup::DailyTopUpDialog>();
    } else if (name == "activeDialog" && two) {
        standardOpen<activeDialog>();
    } else {
        // Reached by a listed name whose row wants a bare command but got more fields. The false
        // matters to opendialog: if no dialog is found afterwards, it is reported as missing,
        // which a row that ran would have suppressed.
        return false;
    }
    return true;
}

// ---- the dialog class registry ----

bool LuaScript::luaopendialog_plus(Cmd& cmd) {
    try {
        // The class is looked up in the registry by field 1, so a window needs no row of its own
        // to be opened this way.
        const auto* cls = component::K3UIManager::dialogClass(cmd.need(1));
        if (!cls) {
            rt::trace("no dialog class", cmd.f[1]);
        } else if (const auto d = cls->instance()) {
            // Unlike standardOpen, an existing instance is made visible again, so this also brings
            // back a hidden window.
            d->setVisible(true);
        } else {
            cls->getme()->setVisible(true);
        }
    } catch (const std::exception& e) {
        rt::trace("luaopendialog_plus:", e.what());
    }
    // Runs on every path that gets past the try block: after an opening, for an unknown class and
    // after a caught error. In each case the command counts as handled.
    cover(false);
    return cmd.done();
}

bool LuaScript::luaclosedialog_plus(Cmd& cmd) {
    try {
        const auto* cls = component::K3UIManager::dialogClass(cmd.need(1));
        if (!cls) {
            // Neither an unknown class nor a class without an instance is an error here, and
            // closing never creates a window just to close it.
            rt::trace("no dialog class", cmd.f[1]);
        } else if (const auto d = cls->instance()) {
            d->Close();
        }
    } catch (const std::exception& e) {
        rt::trace("luaclosedialog_plus:", e.what());
    }
    cover(false);
    return cmd.done();
}

// ---- server-described dialogs and added components ----

bool LuaScript::luaOpenStaticDialog(Cmd& cmd) {
    // This is a reference into the command's fields, so they must not be emptied before the dialog
    // has been obtained.
    const std::string& name = cmd.need(1);
    // An absent field 2 is passed as null, which keeps it distinct from a field that is present
    // but empty. For the layout below, absent and empty are the same.
    const rt::Value data = cmd.has(2) ? rt::Value(cmd.f[2]) : rt::Value::null();
    const std::string layout = cmd.has(3) ? cmd.f[3] : std::string();
    const auto dialog = LuaDialog::getme(name, data, layout);
    if (!dialog) {  // a layout text that is no JSON: declined
        // The fields are emptied as in done(), but the answer is false.
        cmd.f.clear();
        return false;
    }
    dialog->setVisible(true);
    return cmd.done();
}

bool LuaScript::addcomtodialog(Cmd& cmd) {
    const std::string name = cmd.has(1) ? cmd.f[1] : "null";
    const auto dialog = component::K3UIManager::creategetmeDialog(name);
    if (!dialog) {
        notFound(name);
        return false;
    }
    // One listener object is shared by all dialogs and all repeats of the command. It can be
    // shared because it captures nothing and finds its dialog through the event.
    static const rt::Function listener = rt::fn([](rt::Event& e) { __onaddcomtoEvent(e); });
    dialog->addEventListener(starling::events::Event::TRIGGERED, listener);
    // The listener is attached first, then the dialog reads the description of the new components
    // from the complete field list, command word included.
    dialog->addComtoDialog(cmd.f);
    return cmd.done();
}

void LuaScript::__onaddcomtoEvent(rt::Event& e) {
    const auto target = e.target();
    auto send = [&] {
        // The target is the component that was tapped, the current target the dialog the listener
        // sits on. The function name is read from the dialog at the moment of the tap, so a later
        // change of m_nLuastr takes effect; an empty one sends nothing.
        const auto dialog = e.currentTargetAs<component::K3Dialog>();
        if (dialog && !dialog->m_nLuastr.empty()) sendLuaPack(dialog->m_nLuastr, "");
    };
    if (std::dynamic_pointer_cast<component::K3Button>(target)) send();
    if (std::dynamic_pointer_cast<component::K3Label>(target)) send();
}

bool LuaScript::returnstr(Cmd& cmd) {
    // Only field 1 is returned, so "returnstr`a`b" sends "a". Reading it first raises the error
    // for a missing field before an encoder exists.
    const std::string& text = cmd.need(1);
    auto m = std::make_shared<questMsg::MsgDef::stQuestClientDataEncoder>();
    // Type 0 sets this apart from script calls, which go out as type 1 by default. The text is
    // sent as it stands, without a function name or parentheses.
    m->SetValue("dwClientType", 0u);
    m->setString(text);
    m->send();
    m->Clear();
    return cmd.done();
}

bool LuaScript::newdialog(Cmd& cmd) {
    showDialog(cmd.f);
    return cmd.done();
}

void LuaScript::showDialog(const Fields& arr) {
    // Both names are overwritten every time, so a shorter command clears what an earlier one
    // stored: with seven fields, field 6 is kept and m_szTStr becomes empty.
    m_szOStr = arr.size() > 6 ? arr[6] : std::string();
    m_szTStr = arr.size() > 8 ? arr[8] : std::string();
}

// The final true sends the stored text alone, without adding parentheses, so any arguments must
// already be part of it.
void LuaScript::__onePressed() { sendLuaPack(m_szOStr, "", 1, true); }

void LuaScript::__twoPressed() { sendLuaPack(m_szTStr, "", 1, true); }

// Here the stored text serves as a bare function name and the input becomes its argument: "foo"
// with input "bar" goes out as foo(bar).
void LuaScript::__inputFun(const std::string& s) { sendLuaPack(m_szOStr, s); }

}  // namespace ui::lua
