#include "Kelb_Main.h"

#include <exception>
#include <type_traits>

#include "CreatureManager.h"
#include "Game.h"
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

using anes::deviceInfo::deviceInfo;
using starling::utils::BaseFunctions;

namespace {

std::shared_ptr<rt::ByteArray>& userOnlyId() {
    static std::shared_ptr<rt::ByteArray> id;
    return id;
}

// What a native device call answers, or `failed` when it raises an error.
template <class F, class T = std::invoke_result_t<F>>
T nativeOr(F read, T failed) {
    try {
        return read();
    } catch (const std::exception& e) {
        rt::trace("deviceInfo:", e.what());
        return failed;
    }
}

}  // namespace

const std::shared_ptr<rt::ByteArray>& Kelb_Main::logintoken() {
    static const auto token = std::make_shared<rt::ByteArray>();
    return token;
}

const std::shared_ptr<starling::utils::HashMap>& Kelb_Main::m_TalkmonsterArr() {
    static const auto map = std::make_shared<starling::utils::HashMap>();
    return map;
}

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
    id->setPosition(0);
    return id;
}

void Kelb_Main::setDwUserOnlyId(const std::shared_ptr<rt::ByteArray>& v) {
    std::shared_ptr<rt::ByteArray> id = dwUserOnlyId();
    id->setPosition(0);
    if (v) {
        // The bytes from the argument's position on, at most its length.
        const uint32_t from = std::min(v->position(), v->length());
        id->setLength(0);
        id->writeBytes(*v, from, v->length() - from);
    } else {
        id->clear();
    }
    id->setPosition(0);
    dwUserOnlyId2 = BaseFunctions::ReadInt64Str2(*id);
    rt::trace("1 =", dwUserOnlyId2);
}

uint32_t Kelb_Main::IntUserOnlyid() {
    std::shared_ptr<rt::ByteArray> id = dwUserOnlyId();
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

void Kelb_Main::setPhoneMsg(const std::string& mac, const std::string& loginsrc,
                            const std::string& Hardware, const std::string& Longitude,
                            const std::string& Latitude, const std::string& IMEI,
                            const std::string& IMSI, const std::string& BaseStationID,
                            const std::string& BaseStationPosition,
                            const std::string& TerminalType, const std::string& terminalID,
                            const std::string& terminalOS, const std::string& terminalOSVersion,
                            const std::string& cityareacode) {
    auto o = std::make_shared<rt::DynamicObject>();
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
    static const auto instance = std::make_shared<Kelb_Main>();
    return instance;
}

Kelb_Main::Kelb_Main() : appVersion(rt::PlatformProfile::current().versionNumber()) {
    rt::Application::uncaughtErrorEvents()->addEventListener(
        rt::UncaughtErrorEvent::UNCAUGHT_ERROR, rt::fn(this, &Kelb_Main::uncaughtErrorHandler));
    rt::Application::nativeApplication()->addEventListener(kNetworkStatus,
                                                          rt::fn(this, &Kelb_Main::onNetworkStatus));
}

void Kelb_Main::SetGameProgress(int nProgress, bool /*boRelogin*/) {
    const int previous = g_gameProc;
    g_gameProc = nProgress;
    // Leaving the game (or a map being loaded) for the server list or the role selection
    // empties the map view.
    if ((previous == PROG_GAME || previous == PROG_LOADMAP) && (nProgress == PROG_LOGIN || nProgress == PROG_SELCHAR) && !isReconnect) {
        if (auto map = gamemap::ins()) map->Exit();
    }
    switch (nProgress) {
        case PROG_LOGIN:
            if (isReconnect) {
                Game::mainPlayer()->ClearnData();
                break;
            }
            ui::login::NewselectserverDialog::getme()->setVisible(true);
            break;
        case PROG_SELCHAR:
            if (isReconnect) {
                ui::login::selectrole::getme()->EnterGame();
                rt::trace("reconnect", "Entergame");
            }
            break;
        case PROG_LOADMAP:
            if (auto d = ui::login::selectrole::instance()) d->Close();
            if (auto d = ui::login::createhero::instance()) d->Close();
            if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
            if (isReconnect) {
                rt::trace("reconnect", "PROG_LOADMAP");
                break;
            }
            ui::login::loadmap::getme()->setVisible(true);
            if (auto c = ui::control::instance()) c->setVisible(false);
            break;
        case PROG_GAME:
            if (isReconnect) {
                isReconnect = false;
                getme()->stageNotice("", false);
                rt::trace("reconnect", "finish");
                MsgProc::reconnectFinished();
            }
            ui::control::getme()->setVisible(true);
            ui::login::loadmap::getme()->stoploading();
            rt::setTimeout(
                [] {
                    auto ready = std::make_shared<MsgDefines::AvaterStageReadyEncoder>();
                    ready->send();
                    ready->Clear();
                    ClientMapchangeComplete = true;
                    if (m_pushNotifi) m_pushNotifi->sendTokenToGame();
                },
                500);
            break;
        default:
            break;
    }
}

void Kelb_Main::toSelectServer() {
    network::TcpSock::getMe()->close();
    Game::mainPlayer()->ClearnData();
    SetGameProgress(PROG_LOGIN, false);
}

void Kelb_Main::toLogin(bool noLogin) {
    toSelectServer();
    const auto& dialog = ui::login::NewselectserverDialog::getme();
    dialog->logout();
    if (noLogin || anes::deviceInfo::deviceInfo::getAppID() == "com.dizivar.tmgp.nesterol") return;
    dialog->onLoginPlat(nullptr);
}

void Kelb_Main::stageNotice(const std::string& notice, bool show) {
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
    inited_ = true;
    MsgProc::Init();
    addEventListener(rt::Event::ENTER_FRAME, rt::fn(this, &Kelb_Main::onMainEnterFrame));
    network::TcpSock::getMe()->addEventListener(network::TcpSock::SOCKET_ACTIVE,
                                                rt::fn(this, &Kelb_Main::onSocketActive));
}

void Kelb_Main::onMainEnterFrame(rt::Event&) {
    const auto game = Game::getme();
    if (!game) return;
    MsgProc::DoMsg();
    game->onNativeEnterFrame();
    CreatureManager::Process();
    StructDefines::stMapItem::Process();
}

void Kelb_Main::onSocketActive(rt::Event&) {
    const auto sock = network::TcpSock::getMe();
    if (sock->m_MsgList.empty()) return;
    const std::shared_ptr<rt::ByteArray> last = sock->m_MsgList.back();
    if (!last || network::Struct::ReadPackCmd(last) != MsgDefines::stCretPing::value) return;
    sock->m_MsgList.pop_back();
    sock->putBuff(last);
    if (const auto game = Game::getme()) game->finishping();
}

void Kelb_Main::uncaughtErrorHandler(rt::UncaughtErrorEvent& e) {
    e.preventDefault();
    std::string type;
    std::string text;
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
    if (code == "NO") {
        LASTStatuse = "NO";
        return;
    }
    if (!LASTStatuse.empty() && LASTStatuse != code &&
        (g_gameProc == PROG_GAME || g_gameProc == PROG_LOGIN) && !isReconnect) {
        const auto sock = network::TcpSock::getMe();
        if (sock->connected()) sock->close();
        MsgProc::startreconnecting();
    }
    LASTStatuse = code;
}

// ---- small services ----

void Kelb_Main::alertdialog(const std::string& text) { ui::alertdialogmanager::setAlertDialog(nullptr, text); }

void Kelb_Main::SendChat(const std::string& text) { ui::chatsystem::chatDialog::SendChat(text); }

void Kelb_Main::stopAudio() { ui::chatsystem::chatDialog::stopAudio(); }

void Kelb_Main::loginISP(const rt::Value& account) {
    ui::login::NewselectserverDialog::getme()->loginISP(account);
}
