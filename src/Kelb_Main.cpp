#include "Kelb_Main.h"

#include <exception>
#include <type_traits>

#include "Game.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "MsgProc.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "network/TcpSock.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/TimerQueue.h"
#include "sdk/PushNotifications.h"
#include "starling/utils/BaseFunctions.h"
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

Kelb_Main::Kelb_Main() : appVersion(rt::PlatformProfile::current().versionNumber()) {}

void Kelb_Main::SetGameProgress(int nProgress, bool /*boRelogin*/) {
    g_gameProc = nProgress;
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
    if (show) rt::trace("stageNotice", notice);
}
