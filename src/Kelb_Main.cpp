/*
 * Moves the client between login, role choice, map loading and play, and carries the main
 * instance's native listeners. The constructor registers those needed before start-up;
 * continueInit adds the socket, activation, key and frame listeners once, and from then on each
 * frame drives the message pump. Network changes and progress steps meet in the isReconnect flag:
 * while it is set, SetGameProgress leaves out most screen work, and reaching PROG_GAME on the new
 * connection clears it. Outside a reconnect, going back to the server list ends the session scope,
 * which releases what belonged to the old login.
 */
#include "Kelb_Main.h"

#include <exception>
#include <type_traits>

#include "CreatureManager.h"
#include "Game.h"
#include "ascript/parser/Script.h"
#include "component/SessionScope.h"
#include "gamemap.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "MsgDefines/AvatarMsgs/stClientErrorMsg.h"
#include "MsgDefines/stCretPing.h"
#include "MsgProc.h"
#include "StructDefines/stMapItem.h"
#include "network/Struct.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "network/TcpSock.h"
#include "rt/Application.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/TimerQueue.h"
#include "sdk/PushNotifications.h"
#include "starling/native/Stage.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/SystemUtil.h"
#include "ui/alertdialogmanager.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/createhero.h"
#include "ui/login/loadmap.h"
#include "ui/login/selectrole.h"
#include "component/K3Component.h"
#include "component/K3UIManager.h"
#include "rt/File.h"
#include "rt/KeyboardEvent.h"
#include "sdk/ljSdk.h"
#include "starling/core/Starling.h"
#include "starling/media/SoundMixer.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/active/active_duobaoinfo.h"
#include "ui/active/active_zhengfenginfo.h"
#include "ui/character/characterDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"
#include "worker/LoadWorker.h"

using anes::deviceInfo::deviceInfo;
using starling::utils::BaseFunctions;

namespace {

// The holder starts out null and dwUserOnlyId fills it. Being local to the function, it exists at
// the first call, whatever the order of static initialisation.
std::shared_ptr<rt::ByteArray>& userOnlyId() {
    static std::shared_ptr<rt::ByteArray> id;
    return id;
}

// What a native device call answers, or `failed` when it raises an error.
template <class F, class T = std::invoke_result_t<F>>
T nativeOr(F read, T failed) {
    // Only errors derived from std::exception turn into `failed`; anything else thrown passes on
    // to the caller. T is deduced from `failed`, so the fallback must be given in the wanted type,
    // as nativeText does with std::string("error").
    try {
        return read();
    } catch (const std::exception& e) {
        rt::trace("deviceInfo:", e.what());
        return failed;
    }
}

}  // namespace

// The pointer stays the same while the bytes change: all callers share one array, its read
// position included.
const std::shared_ptr<rt::ByteArray>& Kelb_Main::logintoken() {
    static const auto token = std::make_shared<rt::ByteArray>();
    return token;
}

const std::shared_ptr<starling::utils::HashMap>& Kelb_Main::m_TalkmonsterArr() {
    static const auto map = std::make_shared<starling::utils::HashMap>();
    return map;
}

// Account "ann" in zone "12" gives "ann@12". The "@" is there even when one of the parts is empty.
std::string Kelb_Main::getAccount() { return szAccount + "@" + nSvrZoneid; }

std::string Kelb_Main::szADUrl() {
    _szADUrl = deviceInfo::getAppID() + "*" + getme()->appVersion;
    return _szADUrl;
}

std::shared_ptr<rt::ByteArray> Kelb_Main::dwUserOnlyId() {
    auto& id = userOnlyId();
    if (!id) {
        id = std::make_shared<rt::ByteArray>();
        id->setLength(8);
    }
    // All callers share this array, so a read by one moves the position for the others. Rewinding
    // at every call lets each caller start at byte 0.
    id->setPosition(0);
    return id;
}

void Kelb_Main::setDwUserOnlyId(const std::shared_ptr<rt::ByteArray>& v) {
    // The bytes are copied into the existing array instead of replacing it, so pointers handed out
    // earlier see the new id.
    std::shared_ptr<rt::ByteArray> id = dwUserOnlyId();
    id->setPosition(0);
    if (v) {
        // The bytes from the argument's position on, at most its length.
        const uint32_t from = std::min(v->position(), v->length());
        // Cutting the length to 0 first keeps the tail of a longer old id from surviving. An
        // argument of 12 bytes at position 4 gives from = 4 and copies 8 bytes.
        id->setLength(0);
        id->writeBytes(*v, from, v->length() - from);
    } else {
        id->clear();
    }
    // Writing moved the position to the end; the text form below has to be read from the first
    // byte.
    id->setPosition(0);
    dwUserOnlyId2 = BaseFunctions::ReadInt64Str2(*id);
    rt::trace("1 =", dwUserOnlyId2);
}

uint32_t Kelb_Main::IntUserOnlyid() {
    std::shared_ptr<rt::ByteArray> id = dwUserOnlyId();
    // The cast keeps the bits and drops the sign: a read of -1 becomes 4294967295.
    return static_cast<uint32_t>(BaseFunctions::ReadInt(*id));
}

std::string Kelb_Main::nativeText(std::string (*read)()) {
    return nativeOr(read, std::string("error"));
}

std::string Kelb_Main::szJsonPhome() {
    auto o = std::make_shared<rt::DynamicObject>();
    o->set("mac", nativeText(&deviceInfo::getMacAddress));
    o->set("loginsrc", "21");
    o->set("Hardware", nativeText(&deviceInfo::getHardware));
    // A pair the device cannot tell reads "error" in both parts.
    using Parts = std::optional<std::vector<std::string>>;
    const Parts failed = std::vector<std::string>{"error", "error"};
    const Parts longitude = nativeOr(&deviceInfo::getLongitude, failed);
    // Two kinds of failure stay apart here: a call that raised an error has "error" in both parts,
    // while an empty answer or a list that is too short reads "0". An answer of just {"31.2"}
    // gives Latitude "31.2" and Longitude "0".
    auto part = [](const Parts& v, size_t i) {
        return v && v->size() > i ? (*v)[i] : std::string("0");
    };
    o->set("Latitude", part(longitude, 0));
    o->set("Longitude", part(longitude, 1));
    o->set("IMEI", nativeText(&deviceInfo::getDeviceid));
    o->set("IMSI", nativeText(&deviceInfo::getIMSI));
    const Parts station = nativeOr(&deviceInfo::getBaseStation, failed);
    o->set("BaseStationID", part(station, 0));
    o->set("BaseStationPosition", part(station, 1));
    o->set("TerminalType", nativeText(&deviceInfo::getOS));
    o->set("terminalID", nativeText(&deviceInfo::getDeviceModel));
    const rt::PlatformProfile& p = rt::PlatformProfile::current();
    o->set("terminalOS", p.isWindows()   ? "PC"
                         : p.isAndroid() ? "Android"
                         : p.isIOS()     ? "IOS"
                                         : "others");
    o->set("terminalOSVersion", nativeText(&deviceInfo::getOSVersion));
    o->set("cityareacode", "cn");
    _szJsonPhome = rt::JSON::stringify(rt::Value(o));
    rt::trace("_szJsonPhome", _szJsonPhome);
    return _szJsonPhome;
}

// The fourteen parameters share one type, so the compiler cannot notice two swapped arguments.
// Longitude comes before Latitude here, the reverse of the order in which szJsonPhome sets them.
void Kelb_Main::setPhoneMsg(const std::string& mac, const std::string& loginsrc,
                            const std::string& Hardware, const std::string& Longitude,
                            const std::string& Latitude, const std::string& IMEI,
                            const std::string& IMSI, const std::string& BaseStationID,
                            const std::string& BaseStationPosition,
                            const std::string& TerminalType, const std::string& terminalID,
                            const std::string& terminalOS, const std::string& terminalOSVersion,
                            const std::string& cityareacode) {
    auto o = std::make_shared<rt::DynamicObject>();
    // The table holds pointers to the arguments, so no text is copied before the loop has decided
    // whether to keep it. The pointers are valid only during this call.
    const std::pair<const char*, const std::string*> members[] = {
        {"mac", &mac},
        {"loginsrc", &loginsrc},
        {"Hardware", &Hardware},
        {"Longitude", &Longitude},
        {"Latitude", &Latitude},
        {"IMEI", &IMEI},
        {"IMSI", &IMSI},
        {"BaseStationID", &BaseStationID},
        {"BaseStationPosition", &BaseStationPosition},
        {"TerminalType", &TerminalType},
        {"terminalID", &terminalID},
        {"terminalOS", &terminalOS},
        {"terminalOSVersion", &terminalOSVersion},
        {"cityareacode", &cityareacode},
    };
    for (const auto& [key, value] : members) {
        if (!value->empty()) o->set(key, *value);
    }
    _szJsonPhome = rt::JSON::stringify(rt::Value(o));
}

bool Kelb_Main::selectMon(int id) {
    const rt::Value v = m_TalkmonsterArr()->getValue(rt::Value(id));
    return v.toInt() != 0;
}

const std::shared_ptr<Kelb_Main>& Kelb_Main::getme() {
    static std::shared_ptr<Kelb_Main> instance;
    if (!instance) {
        // The constructor runs while `instance` is still null, so nothing it calls may come back
        // to getme(): that would build another instance without end.
        instance = std::make_shared<Kelb_Main>();
        // A run that starts over makes the main class anew, so its start-up (the frame listener,
        // the socket's and the session's listeners) runs again in the order a new process has.
        // What its start-up started goes with it: the load worker and the script interpreter,
        // whose root is the native stage.
        component::SessionScope::join(component::Lifetime::Process, "Kelb_Main", [] {
            // Moving the pointer out empties the static before the tear-down, so a getme() called
            // meanwhile builds a new instance instead of returning the old one. The local copy
            // keeps the old object alive until the lambda ends.
            const std::shared_ptr<Kelb_Main> main = std::move(instance);
            if (!main) return;
            // The two flags tell how far start-up came, so only what was really started is reset.
            if (main->inited_) worker::LoadWorker::reset();
            if (main->scriptsStarted_) ascript::parser::Script::reset();
            // The native stage it is on is held by its own Starling: off the stage, the three
            // go together.
            main->removeFromParent();
        });
    }
    return instance;
}

Kelb_Main::Kelb_Main() : appVersion(rt::PlatformProfile::current().versionNumber()) {
    rt::Application::nativeApplication()->addEventListener("invoke", rt::fn(this, [](rt::Event&) {}));
    // Start-up hangs on this event, so the listener has to be there before the instance is put on
    // a stage. The error and network listeners below are also registered here, and so work before
    // continueInit has run.
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::fn(this, &Kelb_Main::onAddToStage));
    rt::Application::uncaughtErrorEvents()->addEventListener(
        rt::UncaughtErrorEvent::UNCAUGHT_ERROR, rt::fn(this, &Kelb_Main::uncaughtErrorHandler));
    rt::Application::nativeApplication()->addEventListener(kNetworkStatus,
                                                          rt::fn(this, &Kelb_Main::onNetworkStatus));
    // The game's sounds mix with other audio and follow the silent switch.
    starling::media::SoundMixer::setAudioPlaybackMode(starling::media::SoundMixer::AMBIENT);
}

namespace {

// The picture's own file beside the application ("login_dlbg.png"), or "" when it has none.
std::string ownPicture(const std::string& picname) {
    // setBackGround takes the result as its selfUrl: a file name makes it use that picture, an
    // empty string sends it to the package.
    const std::string file = picname + ".png";
    return rt::File::applicationDirectory().resolvePath(file).exists() ? file : std::string();
}

// Takes the UI root's dialogs off (from index 0 while removeAll, else walking the list): the
// kept ones stay, the chat dialog is hidden, every other dialog closes.
bool keptDialog(const std::string& name, bool keepServerList) {
    // PROG_LOGIN passes true because it shows the server list next. PROG_LOADMAP passes false,
    // having closed that dialog itself just before.
    return name == "control" || name == "loadmap" || name == "chatDialog" ||
           (keepServerList && name == "NewselectserverDialog");
}

void hideChat(const std::shared_ptr<component::K3Dialog>& d) {
    // The chat dialog is recognised by its instance, not by its name. d must not be null, since it
    // is dereferenced as soon as it equals the instance.
    if (d == ui::chatsystem::chatDialog::instance() && d->visible()) d->setVisible(false);
}

// The stage-ready reports scheduled on entering the game and not sent yet. They belong to the
// session that entered: one that ends first (back to the server list, a role chosen anew) takes
// them along, so the next connection never hears a report of a stage it did not enter.
std::vector<uint32_t>& pendingStageReady() {
    static std::vector<uint32_t> ids;
    return ids;
}

// The bool exists for its initialiser, which joins the session scope during static initialisation.
// Without it, reports still waiting would outlive their session.
[[maybe_unused]] const bool kStageReadyJoined =
    component::SessionScope::join(component::Lifetime::Session, "Kelb_Main stage ready", [] {
        for (const uint32_t id : pendingStageReady()) rt::clearTimeout(id);
        pendingStageReady().clear();
    });

}  // namespace

void Kelb_Main::SetGameProgress(int nProgress, bool /*boRelogin*/) {
    if (nProgress == PROG_GAME && isReconnect && !MsgProc::stageOfThisConnection()) {
        // The map a lost connection was loading is ready: the session is not back, and the
        // reconnect goes on until its own game login's stage.
        rt::trace("reconnect", "the map of a lost connection is ready; the flow goes on");
        return;
    }
    // The state is stored before any screen changes, so whatever the calls below set off already
    // reads the new value. A number without a case is stored too and switches nothing.
    g_gameProc = nProgress;
    switch (nProgress) {
        case PROG_LOGIN: {
            // During a reconnect only the player's data and the character dialog are dropped; the
            // session scope is not ended and the open screens stay.
            if (isReconnect) {
                Game::mainPlayer()->ClearnData();
                if (auto c = ui::character::characterDialog::instance()) c->Close();
                initbitmapFonts();
                break;
            }
            starling::utils::AssetManager::getme()->PlayBGSound("bgsound_login", -1);
            // The root's dialogs of no class (the server's own layouts) go with it; the classes'
            // instances, shown or built hidden, and every piece of the role's data end with the
            // session.
            if (const auto root = component::K3UIManager::UIRoot()) {
                // Index 0 is taken each time because a removal shifts the rest down. The child is
                // removed before Close, so the loop advances whatever Close does, and the local
                // pointer keeps the child alive meanwhile.
                while (root->numChildren() > 0) {
                    const auto child = root->getChildAt(0);
                    root->removeChildAt(0);
                    const auto d = std::dynamic_pointer_cast<component::K3Dialog>(child);
                    if (!d) continue;
                    if (!keptDialog(d->DialogName(), true)) d->Close();
                    hideChat(d);
                }
            }
            // This has to come before the server list is shown and the main screen is built again
            // below, or the new objects would be ended along with the old session.
            component::SessionScope::end(component::Lifetime::Session);
            // A session without screens (a tool without display and resources) goes on without.
            if (const auto servers = ui::login::NewselectserverDialog::ifLaidOut()) {
                servers->setVisible(true);
                // Centres the dialog across the stage and keeps its height: with a stage of 1366
                // and a width of 965, the half is 200.5 and the cast makes it 200.
                servers->moveto(static_cast<int>((StageWidth - servers->width()) * 0.5),
                                static_cast<int>(servers->y()), 250, rt::Function());
            }
            if (auto map = gamemap::ins()) map->Exit();
            if (auto game = Game::getme()) game->setBackGround("login_dlbg", false, ownPicture("login_dlbg"));
            // The main screen outlives the session as an object; its state starts anew.
            if (auto c = ui::control::instance()) c->Close();
            ui::control::getme();
            initbitmapFonts();
            break;
        }
        case PROG_SELCHAR:
            if (isReconnect) {
                // The role is already known in a reconnect, so it is entered again without the
                // role screen or its background.
                ui::login::selectrole::enterChosenRole();
                rt::trace("reconnect", "Entergame");
                break;
            }
            if (auto game = Game::getme()) game->setBackGround("login_dlbgc", false, ownPicture("login_dlbgc"));
            // A role is chosen next: nothing of the one before goes with it.
            component::SessionScope::end(component::Lifetime::Session);
            // The eight entries 0 to 7 are looked up one by one; a missing or empty one is passed
            // over and does not stop the later ones.
            for (int n = 0; n <= 7; ++n) {
                const auto t = starling::utils::BdfManager::getGlobalString("maskingword", n);
                if (t && !t->empty()) component::K3Component::setFilterText(*t);
            }
            break;
        case PROG_LOADMAP: {
            // These three closes stand before the reconnect test, so they happen in both cases.
            if (auto d = ui::login::selectrole::instance()) d->Close();
            if (auto d = ui::login::createhero::instance()) d->Close();
            if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
            if (isReconnect) {
                rt::trace("reconnect", "PROG_LOADMAP");
                break;
            }
            if (const auto root = component::K3UIManager::UIRoot()) {
                // A dialog that closes (or hides) leaves the root: the next one takes its index
                // and is looked at too.
                for (int i = 0; i < root->numChildren();) {
                    const auto child = root->getChildAt(i);
                    if (const auto d = std::dynamic_pointer_cast<component::K3Dialog>(child)) {
                        if (!keptDialog(d->DialogName(), false)) d->Close();
                        hideChat(d);
                    }
                    // The index moves on only if the same child is still in its place. With A, B,
                    // C and B closing at index 1, C is now at 1, so i stays 1 and C is looked at
                    // next.
                    if (i < root->numChildren() && root->getChildAt(i) == child) ++i;
                }
            }
            if (const auto loading = ui::login::loadmap::ifLaidOut()) loading->setVisible(true);
            if (auto game = Game::getme()) game->setBackGround("ui_bgimg", false, ownPicture("ui_bgimg"));
            if (auto c = ui::control::instance()) c->setVisible(false);
            break;
        }
        case PROG_GAME: {
            // The flag is cleared first, so the calls that follow already run outside the
            // reconnect. Unlike the other states, this branch does not break: a finished reconnect
            // goes on through the normal entry into the game.
            if (isReconnect) {
                isReconnect = false;
                getme()->stageNotice("", false);
                rt::trace("reconnect", "finish");
                MsgProc::stopTestTime();
                MsgProc::reconnectFinished();
            }
            ui::control::getme()->setVisible(true);
            // Sets only dialogs that are already showing visible once more; hidden or missing ones
            // are left alone.
            auto again = [](const auto& d) {
                if (d && d->isVisible()) d->setVisible(true);
            };
            again(ui::tongtiantar::tongtianinfoDailog::instance());
            again(ui::active::active_duobaoinfo::instance());
            again(ui::active::active_zhengfenginfo::instance());
            ui::login::loadmap::getme()->stoploading();
            // The timer's id is known only once setTimeout has returned, yet the callback must
            // take that id off the pending list. The shared number bridges this: it is filled
            // right after the call and read when the timer fires.
            const auto id = std::make_shared<uint32_t>(0);
            *id = rt::setTimeout(
                [id] {
                    std::erase(pendingStageReady(), *id);
                    auto ready = std::make_shared<MsgDefines::AvaterStageReadyEncoder>();
                    ready->send();
                    ready->Clear();
                    // Set before the delayed UI messages run, so that they find the map change
                    // complete.
                    ClientMapchangeComplete = true;
                    ui::lua::LuaScript::Do_delayUIMsg();
                    if (m_pushNotifi) m_pushNotifi->sendTokenToGame();
                },
                500);
            pendingStageReady().push_back(*id);
            ui::mall::MallAllDatas::onGetAllMall();
            break;
        }
        default:
            break;
    }
}

void Kelb_Main::toSelectServer() {
    network::TcpSock::getMe()->close();
    // Must come before SetGameProgress, whose login case starts the login music; done later, it
    // would remove that sound again.
    starling::utils::AssetManager::getme()->removeAllSound();
    // The quest panel is emptied while the main screen is still up, since the login case below
    // closes that screen.
    if (auto hud = ui::control::instance()) {
        // The kinds go with the rows: a kind left behind would keep its row from coming back.
        hud->m_cQuestPanel->taskShowLst.clear();
        hud->m_cQuestPanel->taskShowNameLst.clear();
        hud->m_cQuestPanel->cleanTaskpanelLst();
        hud->hideTipIcons();
    }
    SetGameProgress(PROG_LOGIN, false);
    // The login is repeated only when both an account and a channel user are known; otherwise the
    // player stays at the server list.
    if (!szAccount.empty() && sdk::ljSdk::getMe()->getUser())
        ui::login::NewselectserverDialog::getme()->loginISP(rt::Value(szAccount));
    sdk::ljSdk::ljObj()->set("_id", "leave");
    sdk::ljSdk::setExtRoleData();
    const auto& role = anes::deviceInfo::deviceInfo::roleData();
    role->set("_id", "leaveServer");
    // The role's zone, name and id leave the shared record before it is handed over, so the leave
    // report does not carry them.
    for (const char* key : {"zoneId", "zoneName", "roleName", "roleId"}) role->remove(key);
    anes::deviceInfo::deviceInfo::setExtRoleData();
    if (auto l = ui::login::loadmap::instance()) l->setVisible(false);
    // The login package comes back for the login screen; a run without a display (the session
    // alone) loads nothing.
    const auto assets = starling::utils::AssetManager::getme();
    const starling::core::Starling* display = starling::core::Starling::current();
    // An atlas that is already stored is not queued again, so repeated returns to the server list
    // do not load the package twice.
    if (display && display->context() && !assets->getTextureAtlas("ui_login")) {
        assets->enqueue(std::string("assets/") + starling::utils::SystemUtil::platDir() + "/textures/ui_login.vmpk");
        assets->loadQueue(rt::Function());
    }
}

void Kelb_Main::toLogin(bool noLogin) {
    toSelectServer();
    const auto& dialog = ui::login::NewselectserverDialog::getme();
    // Logging out has to follow toSelectServer, because that call may itself log the account in
    // again through loginISP.
    dialog->logout();
    if (noLogin || anes::deviceInfo::deviceInfo::getAppID() == kNoAutoLoginApp) return;
    dialog->onLoginPlat(nullptr);
}

void Kelb_Main::stageNotice(const std::string& notice, bool show) {
    // The text is recorded before the stage is looked for, and hiding the notice empties it, so
    // stageNoticeText agrees with the last request.
    m_stageNotice = show ? notice : std::string();
    if (!show) {
        mLoadAni->stop();
        return;
    }
    rt::trace("stageNotice", notice);
    starling::native::Stage* stage = starling::native::Stage::current();
    if (!stage) return;
    stage->addChild(mLoadAni);
    mLoadAni->x = stage->stageWidth() * 0.5 - mLoadAni->width() * 0.5;
    mLoadAni->y = stage->stageHeight() * 0.5 - mLoadAni->height() * 0.5;
    mLoadAni->setMessage(notice);
}

// ---- frame, socket, errors and network status ----

void Kelb_Main::continueInit() {
    if (inited_) return;
    // Set before the work, so a call arriving during these steps returns at once. getme's
    // tear-down reads the same flag to decide whether the load worker needs a reset.
    inited_ = true;
    worker::LoadWorker::getMe()->init();
    network::TcpSock::getMe()->addEventListener(network::TcpSock::SOCKET_ACTIVE,
                                                rt::fn(this, &Kelb_Main::onSocketActive));
    MsgProc::Init();
    const auto& app = rt::Application::nativeApplication();
    app->addEventListener(rt::Event::ACTIVATE, rt::fn(this, &Kelb_Main::onActivate));
    app->addEventListener(rt::Event::DEACTIVATE, rt::fn(this, &Kelb_Main::onDeActivate));
    starling::utils::AssetManager::getme()->addEventListener(
        starling::utils::AssetManager::TEXTURES_RESTORED, rt::fn(this, [this](rt::Event&) { stageNotice("", false); }));
    app->addEventListener(rt::KeyboardEvent::KEY_DOWN, rt::fn(this, &Kelb_Main::onKeyDown));
    app->addEventListener(rt::KeyboardEvent::KEY_UP, rt::fn(this, &Kelb_Main::onKeyUp));
    // The frame listener is added after MsgProc::Init, so no frame pumps messages before the
    // session layer is set up.
    addEventListener(rt::Event::ENTER_FRAME, rt::fn(this, &Kelb_Main::onMainEnterFrame));
    // The window and the stage are one object here: one listener serves both.
    if (starling::native::Stage* stage = nativeStage())
        stage->addEventListener(rt::Event::RESIZE, rt::fn(this, &Kelb_Main::onResizeEvent));
}

void Kelb_Main::onMainEnterFrame(rt::Event&) {
    const auto game = Game::getme();
    // Until the root exists nothing is pumped, and received messages wait in the queue.
    if (!game) return;
    // Messages come first, so the creatures and ground items processed below already reflect what
    // arrived before this frame.
    MsgProc::DoMsg();
    game->onNativeEnterFrame();
    CreatureManager::Process();
    StructDefines::stMapItem::Process();
}

void Kelb_Main::onSocketActive(rt::Event&) {
    const auto sock = network::TcpSock::getMe();
    if (sock->m_MsgList.empty()) return;
    // Only the newest message is examined, and an ordinary one stays for DoMsg. The pointer is
    // copied, so the buffer survives being popped.
    const std::shared_ptr<rt::ByteArray> last = sock->m_MsgList.back();
    if (!last || network::Struct::ReadPackCmd(last) != MsgDefines::stCretPing::value) return;
    // The message leaves the queue before its buffer goes back to the pool; otherwise the queue
    // would still hold a buffer that is open to reuse.
    sock->m_MsgList.pop_back();
    sock->putBuff(last);
    if (const auto game = Game::getme()) game->finishping();
}

void Kelb_Main::uncaughtErrorHandler(rt::UncaughtErrorEvent& e) {
    e.preventDefault();
    std::string type;
    std::string text;
    // An error can come in three shapes: an error object, an error event or any other value, which
    // is turned into text. For an object with id 1009, message "m" and stack "s", type is "1009"
    // and text is "m", a line break and "s".
    if (e.error) {
        type = std::to_string(e.error->errorID());
        text = e.error->message();
        const std::string stack = e.error->getStackTrace();
        if (!stack.empty()) text += "\n" + stack;
    } else if (auto ev = e.errorValue.instanceAs<rt::ErrorEvent>()) {
        type = std::to_string(ev->errorID);
        text = ev->text;
    } else {
        type = std::to_string(e.errorID);
        text = e.errorValue.toString();
    }
    MsgDefines::AvatarMsgs::stClientErrorMsg::sendClientError(type, text);
    rt::trace("uncaughtErrorHandler", text);
    starling::utils::SystemUtil::filelog("error", text);
}

void Kelb_Main::onNetworkStatus(rt::Event& e) {
    const std::string code = e.data.toString();
    if (code == "WIFI") GamesignalStr = "control_wifi";
    else if (code == "WWAN") GamesignalStr = "control_wwan";
    // Losing the network does not start a reconnect by itself. Since "NO" is remembered, the next
    // working status differs from it: WIFI, NO, WIFI starts the flow at the third event, even
    // though the network is the same as before.
    if (code == "NO") {
        LASTStatuse = "NO";
        return;
    }
    // The first status ever seen is only recorded, as there is nothing to compare it with. Testing
    // isReconnect keeps a second change from starting another flow while one is running.
    if (!LASTStatuse.empty() && LASTStatuse != code &&
        (g_gameProc == PROG_GAME || g_gameProc == PROG_LOGIN) && !isReconnect) {
        const auto sock = network::TcpSock::getMe();
        if (sock->connected()) sock->close();
        MsgProc::startreconnecting();
    }
    // Recorded even when no reconnect was started, for example during role choice, so the next
    // event is compared with the latest network.
    LASTStatuse = code;
}

// ---- small services ----

void Kelb_Main::alertdialog(const std::string& text) { ui::alertdialogmanager::setAlertDialog(nullptr, text); }

void Kelb_Main::SendChat(const std::string& text) { ui::chatsystem::chatDialog::SendChat(text); }

void Kelb_Main::stopAudio() { ui::chatsystem::chatDialog::stopAudio(); }

void Kelb_Main::loginISP(const rt::Value& account) {
    ui::login::NewselectserverDialog::getme()->loginISP(account);
}
