#include "MsgProc.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "Kelb_Main.h"
#include "component/SessionScope.h"
#include "MsgDefines/AvaterLoginEncoder.h"
#include "MsgDefines/HeartbeatCheckDecoder.h"
#include "MsgDefines/HeartbeatCheckEncoder.h"
#include "MsgDefines/LoginCreateCharacterDecoder.h"
#include "MsgDefines/NormalUserLogin.h"
#include "MsgDefines/PreAuthDecoder.h"
#include "MsgDefines/PreLoginEncoder.h"
#include "MsgDefines/SelectAvaterDecoder.h"
#include "MsgDefines/TradeUserLogin.h"
#include "MsgDefines/UserTokenDeocder.h"
#include "MsgDefines/stTradeInfoexCmd.h"
#include "MsgDefines/stUpdateUserListDecoder.h"
#include "MsgDefines/stUserLoginRet.h"
#include "MsgDefines/stUserReLoginRet.h"
#include "MsgProc_Consignment.h"
#include "MsgProc_Cret.h"
#include "MsgProc_Group.h"
#include "MsgProc_Guild.h"
#include "MsgProc_GuildBag.h"
#include "MsgProc_Mission.h"
#include "MsgProc_Relation.h"
#include "StructDefines/stSelectPlayerInfo.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "network/MessageTables.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "rt/Charset.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/FileUtil.h"
#include "rt/Function.h"
#include "rt/Guard.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/Settings.h"
#include "rt/TimerEvent.h"
#include "rt/TimerQueue.h"
#include "sdk/ljSdk.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/MD5.h"
#include "starling/utils/sprintf.h"
#include "ui/alertdialogmanager.h"
#include "ui/bagsystem/MsgProc_Item.h"
#include "ui/business/tradeMsg.h"
#include "ui/control.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/loadmap.h"
#include "ui/login/selectrole.h"
#include "ui/mail/mailDialog.h"
#include "ui/mall/MsgProc_Mall.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/sbk/MsgProc_battleTeam.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

using anes::deviceInfo::deviceInfo;
using network::TcpSock;
using starling::utils::BaseFunctions;
using starling::utils::BdfManager;

std::shared_ptr<rt::Timer> MsgProc::testTimer;

namespace {

// The registration record in the storage folder, and the most of it that is read.
constexpr const char* kRegDataFile = "regdata.json";
constexpr size_t kMaxRegDataBytes = size_t{1} << 20;

// The listeners of the timers, made once so they can be removed again by identity.
const rt::Function& reconnectTick() {
    static const rt::Function f = rt::fn([](rt::Event& e) { MsgProc::onReconnectTimer(e); });
    return f;
}

const rt::Function& watchdogTick() {
    static const rt::Function f = rt::fn([](rt::Event& e) { MsgProc::onClickTimer(e); });
    return f;
}

// The attempt timer runs with its tick handler, or stands without it.
void startReconnectTimer() {
    MsgProc::m_reconnectTimer()->addEventListener(rt::TimerEvent::TIMER, reconnectTick());
    MsgProc::m_reconnectTimer()->start();
}

void stopReconnectTimer() {
    MsgProc::m_reconnectTimer()->stop();
    MsgProc::m_reconnectTimer()->removeEventListener(rt::TimerEvent::TIMER, reconnectTick());
}

// Shows a plain message in the one message box.
void alert(const std::string& text) { ui::alertdialogmanager::setAlertDialog(nullptr, text); }

std::string progressText() { return std::to_string(Kelb_Main::g_gameProc); }

// A message of a plain frame is queued with the frame's padding; its head's size says where it
// ends, so a count in it can never reach into the padding. (A compressed frame's message is
// exactly its inflated bytes, and its head holds the frame's sizes.)
void withoutPadding(rt::ByteArray& msg) {
    if (network::Struct::ReadPackCompress(msg)) return;
    constexpr int kHead = network::Struct::_PACKAGE_HEAD_SIZE;
    const int64_t end = int64_t{network::Struct::ReadPackSize(msg)} + kHead;
    if (end >= kHead && end < msg.length()) {
        msg.setLength(static_cast<uint32_t>(end));
    }
}

}  // namespace

const std::shared_ptr<rt::Timer>& MsgProc::m_reconnectTimer() {
    static const auto timer = std::make_shared<rt::Timer>(kReconnectPeriodMs, 0);
    return timer;
}

// ---- socket events ----

namespace {

// The session's handlers of the socket's events, made once so they can be removed by identity.
struct SocketHandler {
    std::string_view type;
    rt::Function fn;
};
const std::vector<SocketHandler>& socketHandlers() {
    static const std::vector<SocketHandler> handlers{
        {rt::Event::CONNECT, rt::fn([](rt::Event& e) { MsgProc::OnConnect(e); })},
        {rt::Event::CLOSE, rt::fn([](rt::Event& e) { MsgProc::onClose(e); })},
        {rt::Event::SECURITY_ERROR, rt::fn([](rt::Event& e) { MsgProc::onSecurityError(e); })},
        {rt::Event::IO_ERROR, rt::fn([](rt::Event& e) { MsgProc::onIOError(e); })},
    };
    return handlers;
}

bool socketHandlersAttached = false;

// A run that starts over has a socket that no session listens to until the start-up attaches
// the handlers again.
[[maybe_unused]] const bool kHandlersJoined =
    component::SessionScope::join(component::Lifetime::Process, "MsgProc socket handlers", [] {
        if (!socketHandlersAttached) return;
        socketHandlersAttached = false;
        const std::shared_ptr<TcpSock> sock = TcpSock::getMe();
        for (const auto& h : socketHandlers()) sock->removeEventListener(h.type, h.fn);
    });

}  // namespace

void MsgProc::Init() {
    if (socketHandlersAttached) return;
    socketHandlersAttached = true;
    const std::shared_ptr<TcpSock> sock = TcpSock::getMe();
    for (const auto& h : socketHandlers()) sock->addEventListener(h.type, h.fn);
}

void MsgProc::onIOError(rt::Event& ioev) {
    rt::trace("MsgProc onIOError", ioev.type(), progressText());
    connectionFailed();
}

void MsgProc::connectionFailed() {
    // During a reconnect the attempt timer simply tries again.
    if (Kelb_Main::g_gameProc == Kelb_Main::PROG_LOGIN && !Kelb_Main::isReconnect) {
        if (const auto screen = ui::login::NewselectserverDialog::ifLaidOut()) {
            screen->reset();
        } else {
            TcpSock::getMe()->close();
        }
        ui::alertdialogmanager::setAlertDialog(nullptr, "服务器连接失败请重试", "确 定");
    }
}

void MsgProc::loginMessageBroken(int ncmd, const std::string& reason) {
    char id[8];
    std::snprintf(id, sizeof id, "0x%04X", static_cast<unsigned>(ncmd & 0xFFFF));
    rt::logError(std::string("session: malformed login message ") + id + " (" + reason +
                 "); closing the connection");
    TcpSock::getMe()->close();
    if (!Kelb_Main::isReconnect && Kelb_Main::g_gameProc != Kelb_Main::PROG_LOGIN) {
        // Past the login screen the player starts again from the server selection.
        if (auto loading = ui::login::loadmap::instance()) {
            loading->stoploading();
            loading->setVisible(false);
        }
        Kelb_Main::getme()->toSelectServer();
    }
    connectionFailed();
}

void MsgProc::onSecurityError(rt::Event& sev) { rt::trace("MsgProc onSecurityError", sev.type()); }

void MsgProc::onClose(rt::Event& /*ev*/) {
    rt::trace("MsgProc onClose", progressText());
    // A close during a running reconnect flow is one of its attempts failing: the flow stays
    // timed from the loss that began it.
    if (!Kelb_Main::isReconnect || m_reconnectStartTime == kNoLoss) {
        m_reconnectStartTime = rt::getTimer();
    }
    if (ui::control::getme()->wh_no_reconnect) {
        Kelb_Main::getme()->toSelectServer();
    } else {
        startreconnecting();
    }
}

// ---- reconnecting ----

void MsgProc::startTestTime() {
    if (!testTimer) testTimer = std::make_shared<rt::Timer>(kWatchdogPeriodMs, 0);
    if (!testTimer->hasEventListener(rt::TimerEvent::TIMER, watchdogTick())) {
        testTimer->addEventListener(rt::TimerEvent::TIMER, watchdogTick());
    }
    testTimer->reset();
    testTimer->start();
}

void MsgProc::stopTestTime() {
    if (testTimer && testTimer->hasEventListener(rt::TimerEvent::TIMER, watchdogTick())) {
        testTimer->stop();
        testTimer->removeEventListener(rt::TimerEvent::TIMER, watchdogTick());
    }
    testTimer.reset();
}

void MsgProc::onClickTimer(rt::Event& /*e*/) {
    if (!Kelb_Main::isReconnect) return;
    TcpSock::getMe()->close();
    // A flow that lost its timing (an attempt that connected and then hung) is timed from here.
    if (m_reconnectStartTime == kNoLoss) m_reconnectStartTime = rt::getTimer();
    startReconnectTimer();
    stopTestTime();
    startTestTime();
    rt::trace("reconnect", "watchdog restarts the attempt");
}

void MsgProc::startreconnecting() {
    const int proc = Kelb_Main::g_gameProc;
    if ((proc == Kelb_Main::PROG_GAME || proc == Kelb_Main::PROG_LOADMAP) &&
        !Kelb_Main::isForceKick) {
        // Every flow is timed, also one that did not begin with a close event.
        if (m_reconnectStartTime == kNoLoss) m_reconnectStartTime = rt::getTimer();
        Kelb_Main::isReconnect = true;
        startReconnectTimer();
        Kelb_Main::getme()->stageNotice("重登陆中,请稍候", true);
        ui::control::isluaReady = false;
        stopTestTime();
        startTestTime();
        return;
    }
    if (Kelb_Main::isReconnect || m_reconnectTimer()->running()) return;
    ui::alertdialogmanager::setAlertDialog(nullptr, "与服务器断开连接", "确 定",
                                           rt::fn([] { onDisconnect(); }));
}

void MsgProc::onDisconnect() { Kelb_Main::getme()->toSelectServer(); }

void MsgProc::reconnectFinished() {
    stopTestTime();
    stopReconnectTimer();
    m_reconnectStartTime = kNoLoss;
}

void MsgProc::endSession() {
    reconnectFinished();
    Kelb_Main::isReconnect = false;
    Kelb_Main::isForceKick = false;
    stageConnect_ = kNoStage;
}

namespace {

[[maybe_unused]] const bool kSessionJoined =
    component::SessionScope::join(component::Lifetime::Session, "MsgProc session", [] { MsgProc::endSession(); });

}  // namespace

void MsgProc::noteStage() { stageConnect_ = TcpSock::getMe()->connected() ? connects_ : 0; }

bool MsgProc::stageOfThisConnection() {
    return stageConnect_ == kNoStage || (TcpSock::getMe()->connected() && stageConnect_ == connects_);
}

void MsgProc::onReconnectTimer(rt::Event& /*e*/) {
    const std::shared_ptr<TcpSock> sock = TcpSock::getMe();
    if (sock->connected()) {
        if (!Kelb_Main::isReconnect) m_reconnectStartTime = kNoLoss;
        stopReconnectTimer();
        return;
    }
    const int64_t lost = rt::msSince(m_reconnectStartTime);
    if (lost > kGiveUpMs) {
        stopTestTime();
        m_reconnectStartTime = kNoLoss;
        stopReconnectTimer();
        Kelb_Main::isReconnect = false;
        Kelb_Main::getme()->toSelectServer();
        Kelb_Main::getme()->stageNotice("", false);
        rt::trace("reconnect", "gave up");
        return;
    }
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN, false);
    sock->ConnectServer(Kelb_Main::szLastLoginIP, rt::parseIntLenient(Kelb_Main::nLastLoginPort));
}

// ---- opening the session ----

void MsgProc::OnConnect(rt::Event& /*e*/) {
    ++connects_;
    // During a reconnect the loss stays timed until the flow ends, so that attempts which
    // connect and then hang still give up in time.
    if (!Kelb_Main::isReconnect) m_reconnectStartTime = kNoLoss;
    const int proc = Kelb_Main::g_gameProc;
    if (proc == Kelb_Main::PROG_LOGIN) {
        stopReconnectTimer();
    }
    if (Kelb_Main::isReconnect) rt::trace("reconnect", "OnConnect", progressText());

    switch (proc) {
        case Kelb_Main::PROG_LOGIN:
        case Kelb_Main::PROG_LOADING: {
            m_strTxDomain = TcpSock::getMe()->host();
            auto pre = std::make_shared<MsgDefines::PreLoginEncoder>();
            pre->send();
            pre->Clear();
            break;
        }
        case Kelb_Main::PROG_SELCHAR:
        case Kelb_Main::PROG_LOADMAP:
        case Kelb_Main::PROG_GAME: {
            int relogin = 0;
            if (proc == Kelb_Main::PROG_GAME) {
                relogin = Kelb_Main::m_boChangeZone ? 2 : 1;
                Kelb_Main::m_boChangeZone = false;
            }
            auto login = std::make_shared<MsgDefines::AvaterLoginEncoder>();
            login->SetValue("loginsvr_id_type", Kelb_Main::loginsvr_id_type);
            login->SetValue("tokencheck", Kelb_Main::tokencheck);
            login->SetValue("ip_type", 255);
            login->SetValue("fclientver", 2);
            login->SetValue("logintoken", Kelb_Main::logintoken());
            login->SetValue("gamesvr_id_type", Kelb_Main::gamesvr_id_type);
            login->SetValue("btReloginType", relogin);
            login->SetValue("szAccount", Kelb_Main::getAccount());
            login->SetValue("szPlayerName", Kelb_Main::szName);
            login->SetValue("szTxSubPlatformName", MsgDefines::stTradeInfoexCmd::szadchannelsid());
            login->SetValue("dwUserOnlyId", Kelb_Main::dwUserOnlyId());
            login->SetValue("btmapsubline", Kelb_Main::btSubline);
            login->SetValue("dwTrueZoneid", rt::toUint32(rt::parseInt(Kelb_Main::nTrueZoneid)));
            login->SetValue("szUserExtendJson", Kelb_Main::szJsonPhome());
            login->SetValue("szMac", Kelb_Main::nativeText(&deviceInfo::getDeviceid));
            login->send();
            login->Clear();
            // A role entered anew gets its options from the server anew: nothing is sent before.
            if (relogin == 0) ui::setting::MsgDef::stUserSettingsEndecoder::boReceived = false;
            break;
        }
        default:
            break;
    }
}

// ---- the pump ----

void MsgProc::DoMsg() { DoMsg(&MsgProc::ProcessMsg); }

void MsgProc::DoMsg(const Processor& process) {
    const int start = rt::getTimer();
    const std::shared_ptr<TcpSock> sock = TcpSock::getMe();
    while (!sock->m_MsgList.empty()) {
        if (rt::msSince(start) >= kFrameBudgetMs) break;
        std::shared_ptr<rt::ByteArray> msg = sock->m_MsgList.front();
        sock->m_MsgList.pop_front();
        withoutPadding(*msg);
        const int id = network::Struct::ReadPackCmd(msg);
        rt::guard("MsgProc.DoMsg " + network::Struct::lookcmd(id), [&] { process(id, msg); });
        sock->putBuff(msg);
    }
}

// ---- routing ----

int MsgProc::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
    const int module = (ncmd >> 8) & 0xFF;
    switch (module) {
        case CMD_CLIENT_GAMESVR_TRADE:
            ui::business::tradeMsg::porcessMsg(ncmd, pbuf);
            ui::mall::MsgProc_Mall::ProcessMsg(ncmd, pbuf);
            return 0;
        case CMD_CLIENT_GAMESVR_ITEM:
            ui::bagsystem::MsgProc_Item::porcessMsg(ncmd, pbuf);
            return 0;
        case CMD_CLIENT_GAMESVR_CRET:
            return MsgProc_Cret::ProcessMsg(ncmd, pbuf);
        case CMD_CLIENT_GAMESVR_MISSION:
            MsgProc_Mission::ProcessMsg(ncmd, pbuf);
            return 0;
        case CMD_CLIENT_GAMESVR_GROUP:
            MsgProc_Group::ProcessMsg(ncmd, pbuf);
            return 0;
        case CMD_CLIENT_GAMESVR_MAIL:
            ui::mail::mailDialog::ProcessMsg(ncmd, pbuf);
            return 0;
        case CMD_CLIENT_GAMESVR_AUCTION:
            MsgProc_Consignment::ProcessMsg(ncmd, pbuf);
            return 0;
        case CMD_CLIENT_GAMESVR_TOP:
            // Through the dialog, made when absent (where the client has its screens).
            if (auto rank = ui::rank::rankCenterDialog::ifLaidOut()) rank->MsgProcess(ncmd, pbuf);
            return 0;
        case CMD_CLIENT_GAMESVR_STALL:
            return 0;
        case CMD_CLIENT_GAMESVR_RELATION:
            MsgProc_Relation::ProcessMsg(ncmd, pbuf);
            return 0;
        case CMD_CLIENT_GLOBALSVR_GUILD:
            MsgProc_Guild::ProcessMsg(ncmd, pbuf);
            return 0;
        case CMD_CLIENT_GLOBALSVR_GUILDBAG:
            MsgProc_GuildBag::ProcessMsg(ncmd, pbuf);
            return 0;
        case CMD_CLIENT_GLOBALSVR_BATTLETEAM:
            ui::sbk::MsgProc_battleTeam::ProcessMsg(ncmd, pbuf);
            return 0;
        default:
            break;
    }
    try {
        network::MessageTables::login().dispatch(ncmd, pbuf);
    } catch (const rt::Error& e) {
        // A login answer that cannot be read leaves the login with nothing to wait for: the
        // connection is given up. Elsewhere the pump drops the message and reports it.
        const bool malformed = dynamic_cast<const rt::RangeError*>(&e) ||
                               dynamic_cast<const rt::EOFError*>(&e);
        if (!malformed || module != CMD_CLIENT_GAMESVR_Login ||
            Kelb_Main::g_gameProc == Kelb_Main::PROG_GAME) {
            throw;
        }
        loginMessageBroken(ncmd, e.what());
    }
    return 0;
}

// ---- the login server's first stage ----

void MsgProc::onPreAuth(const std::shared_ptr<rt::ByteArray>& pbuf) {
    if (Kelb_Main::isReconnect) rt::trace("reconnect", "PreAuthDecoder");
    const rt::Settings& settings = rt::Settings::current();
    if (Kelb_Main::isISP) {
        Kelb_Main::szLoginTime = std::to_string(static_cast<int64_t>(rt::Clock::current().wallMs() / 1000));
        // The key is a setting the login server shares; it is never logged.
        const std::string key = settings.getString("login.ticketSignKey");
        const std::string signature = starling::utils::sprintf(
            "qid=%s&time=%s&server_id=%d%s", Kelb_Main::getAccount(), Kelb_Main::szLoginTime,
            Kelb_Main::nSvrZoneid, key);
        Kelb_Main::setSzPassword(starling::utils::MD5::hash(signature));

        auto login = std::make_shared<MsgDefines::TradeUserLogin>();
        login->SetValue("queryhistory", 0);
        login->SetValue("tokenlogin", 1);
        login->SetValue("force_login", 1);
        login->SetValue("ip_type", 255);
        login->SetValue("fclientver", 1);
        login->SetValue("szAccount", Kelb_Main::getAccount());
        login->SetValue("dwZoneid", Kelb_Main::nSvrZoneid);
        login->SetValue("dwTrueZoneid", Kelb_Main::nTrueZoneid);
        login->SetValue("szADUrl", MsgDefines::stTradeInfoexCmd::szadchannelsid());
        login->SetValue("dwTradeID", Kelb_Main::nPlatformID);
        login->SetValue("tokencheck", 0);
        login->SetValue("checkParam1", Kelb_Main::szLoginTime);
        login->SetValue("szPassMd5Str", Kelb_Main::szPassword());
        login->SetValue("checkParam2", Kelb_Main::nSvrZoneid);
        login->SetValue("nZoneId", Kelb_Main::nSvrZoneid);
        login->SetValue("ClientVersion", "air");
        login->SetValue("Txinvkey", settings.getString("login.txinvkey", "57069875806"));
        login->SetValue("Txitime", settings.getString("login.txitime", "69513818"));
        login->SetValue("Txiopenid", settings.getString("login.txiopenid", "68059706857"));
        login->SetValue("szCustomData", Kelb_Main::szISPCheckParams);
        login->SetValue("szMac", Kelb_Main::nativeText(&deviceInfo::getDeviceid));
        login->send();
        login->Clear();
        return;
    }
    auto pre = std::make_shared<MsgDefines::PreAuthDecoder>(pbuf);
    auto login = std::make_shared<MsgDefines::NormalUserLogin>();
    login->SetValue("queryhistory", 0);
    login->SetValue("tokenlogin", 0);
    login->SetValue("force_login", 1);
    login->SetValue("ip_type", 255);
    login->SetValue("fclientver", 1);
    login->SetValue("szAccount", Kelb_Main::getAccount());
    login->SetValue("szAccountDis", Kelb_Main::nSvrZoneid);
    login->SetValue("dwZoneid", Kelb_Main::nSvrZoneid);
    login->SetValue("dwTrueZoneid", Kelb_Main::nTrueZoneid);
    login->SetValue("szADUrl", Kelb_Main::szADUrl());
    const rt::Value passkey = pre->GetValue("passkey");
    login->SetValue("szPassMd5", BaseFunctions::passwdCypto(Kelb_Main::szPassword(),
                                                            passkey.asBytes()));
    login->SetValue("dwPassCrc32", BaseFunctions::passwordCrc32(Kelb_Main::szPassword()));
    login->SetValue("isSaveEncodePass", false);
    login->SetValue("szMac", Kelb_Main::nativeText(&deviceInfo::getDeviceid));
    login->send();
    login->Clear();
    pre->Clear();
}

void MsgProc::onHeartbeat(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto check = std::make_shared<MsgDefines::HeartbeatCheckDecoder>(pbuf);
    if (check->GetValue("isneedACK").toInt() != 0) {
        auto answer = std::make_shared<MsgDefines::HeartbeatCheckEncoder>();
        answer->SetValue("checknum", check->GetValue("checknum"));
        answer->send();
        answer->Clear();
    }
    check->Clear();
}

void MsgProc::onLoginRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto ret = std::make_shared<MsgDefines::stUserLoginRet>(pbuf);
    const int code = ret->GetValue("nErrorCode").toInt();
    rt::trace("登录请求回复");
    if (code != 0) {
        if (!Kelb_Main::isReconnect) {
            const auto screen = ui::login::NewselectserverDialog::ifLaidOut();
            if (auto b = screen ? screen->getButton(8) : nullptr) b->setEnabled(true);
        } else {
            rt::trace("reconnect", "stUserLoginRet", code);
        }
    }
    auto closeSocket = [] {
        try {
            TcpSock::getMe()->close();
        } catch (...) {
            // Closing is best effort here.
        }
    };
    if (code == 0) {
        Kelb_Main::loginsvr_id_type = ret->GetValue("loginsvr_id_type").toInt();
        if (Kelb_Main::nSvrZoneid == "0") {
            Kelb_Main::nSvrZoneid = ret->GetValue("nSvrZoneid").toString();
        }
        Kelb_Main::nSvrIndex = ret->GetValue("nSvrIndex").toInt();
        Kelb_Main::nFaction = ret->GetValue("nFaction").toInt();
        Kelb_Main::nCountry = ret->GetValue("nCountry").toInt();
        const int nLast = listRoles(ret->playsers, ret->ncount, ret->GetValue("LastPlayer").toInt());
        // The screens follow when there are any; the session goes on without them.
        const auto screen = ui::login::NewselectserverDialog::ifLaidOut();
        if (ret->ncount >= 1) {
            if (const auto role = ui::login::selectrole::instance()) role->setSelect(nLast);
            if (screen) screen->loginSuccess(true);
        } else {
            checkRegistration();
            if (screen) screen->loginSuccess(false);
        }
        rt::trace("登陆成功");
        Kelb_Main::SetGameProgress(Kelb_Main::PROG_SELCHAR, false);
    } else if (code == 0xFFFF) {
        rt::trace("服务器维护中... ", code);
        alert("服务器维护中... ");
        Kelb_Main::isReconnect = false;
    } else if (code == -101) {
        rt::trace("stUserLoginRet: ", code);
        alert(BdfManager::globalText("login", code));
    } else if (code == -56) {
        rt::trace("正在存档，请30s后重新登录: ", code);
        if (!Kelb_Main::isReconnect) alert(BdfManager::globalText("login", code));
    } else if (code == -6) {
        if (!Kelb_Main::isReconnect) alert(BdfManager::globalText("login", code));
        closeSocket();
    } else {
        rt::trace("登陆失败: ", code);
        Kelb_Main::isReconnect = false;
        alert(BdfManager::globalText("login", code));
        closeSocket();
    }
    ret->Clear();
}

int MsgProc::listRoles(const std::vector<std::shared_ptr<StructDefines::stSelectPlayerInfo>>& roles,
                       int ncount, int nLast) {
    const auto screen = ui::login::selectrole::ifLaidOut();
    if (screen) screen->clearUser();
    // The latest login wins; of equal times the later role. The time starts at 0, so nLast
    // stays only when every role's time is below 0.
    int nMaxTime = 0;
    const int n = std::min(ncount, static_cast<int>(roles.size()));
    for (int i = 0; i < n; ++i) {
        const auto& info = roles[static_cast<size_t>(i)];
        if (screen) screen->pushUser(info, i);
        const int t = info->GetValue("lastlogintime").toInt();
        if (nMaxTime <= t) {
            nMaxTime = t;
            nLast = i;
        }
    }
    // The session's choice, which the role screen's selection of the same row writes again.
    if (nLast >= 0 && nLast < n) {
        Kelb_Main::selectroleid = nLast;
        Kelb_Main::selectrolename = roles[static_cast<size_t>(nLast)]->GetValue("szName").toString();
    }
    return nLast;
}

void MsgProc::checkRegistration() {
    const rt::File file = rt::File::applicationStorageDirectory().resolvePath(kRegDataFile);
    rt::Value record;
    if (file.exists()) {
        try {
            const std::vector<uint8_t> bytes = rt::readFileBytes(file.nativePath(), kMaxRegDataBytes);
            const std::string text = rt::decodeTextAll(bytes.data(), bytes.size(), "gb2312");
            if (!text.empty()) record = rt::JSON::parse(text);
        } catch (const std::exception& e) {
            rt::trace("regdata.json unreadable:", e.what());
            record = rt::Value();
            try {
                file.deleteFile();
            } catch (...) {
                // A file that cannot be deleted is overwritten below.
            }
        }
    }
    const std::string& account = Kelb_Main::szAccount;
    if (record.isObject()) {
        const rt::Value ids = record.get("userIds");
        if (ids.isObject() && ids.get(account).toBoolean()) return;
    } else {
        record = rt::Value::newObject();
    }
    if (!record.get("userIds").isObject()) record.set("userIds", rt::Value::newObject());
    record.get("userIds").set(account, 1);
    const std::string json = rt::JSON::stringify(record);
    rt::trace("json:", json);
    try {
        if (auto folder = file.parent()) folder->createDirectory();
        const std::vector<uint8_t> out = rt::encodeText(json, "gb2312");
        rt::writeFileAtomic(file.nativePath(), out);
    } catch (const std::exception& e) {
        rt::trace("regdata.json not written:", e.what());
    }
    const auto& lj = sdk::ljSdk::ljObj();
    lj->set("_id", "active");
    lj->set("zoneId", Kelb_Main::nTrueZoneid);
    lj->set("serverId", Kelb_Main::nSvrZoneid);
    if (deviceInfo::getAppID().find("fenrik") == std::string::npos) sdk::ljSdk::setExtRoleData();
    lj->set("_id", "");
    deviceInfo::roleData()->set("zoneId", Kelb_Main::nTrueZoneid);
    deviceInfo::data_register(account);
}

void MsgProc::onUserToken(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto token = std::make_shared<MsgDefines::UserTokenDeocder>(pbuf);
    const rt::Value bytes = token->GetValue("logintoken");
    const std::shared_ptr<rt::ByteArray>& dst = Kelb_Main::logintoken();
    dst->setLength(0);
    dst->setPosition(0);
    if (bytes.isBytes() && bytes.asBytes()) dst->writeBytes(*bytes.asBytes());
    dst->setPosition(0);
    Kelb_Main::tokencheck = token->GetValue("tokencheck").toInt();
    token->Clear();
}

// ---- the second stage: role selection and the game server ----

void MsgProc::onSelectAvater(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto sel = std::make_shared<MsgDefines::SelectAvaterDecoder>(pbuf);
    const int code = sel->GetValue("nErrorCode").toInt();
    if (code == 0) {
        Kelb_Main::szName = sel->GetValue("szName").toString();
        Kelb_Main::gamesvr_id_type = sel->GetValue("gamesvr_id_type").toInt();
        Kelb_Main::setDwUserOnlyId(sel->GetValue("dwUserOnlyId").asBytes());
        Kelb_Main::btSubline = sel->GetValue("btmapsubline").toInt();
        rt::trace("选择角色成功", Kelb_Main::szName, Kelb_Main::dwUserOnlyId2);
        TcpSock::getMe()->close();
        const int port = sel->GetValue("port").toInt() & 0xFFFF;
        std::string stringip = sel->GetValue("szTGWip").toString();
        if (stringip.empty()) stringip = BaseFunctions::inttoip(sel->GetValue("ip").asBytes());
        TcpSock::getMe()->ConnectServer(stringip, port);
        Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOADMAP, false);
    } else {
        rt::trace("SelectAvaterDecoderError: ", code);
        alert(BdfManager::globalText("login", code));
        if (const auto screen = ui::login::NewselectserverDialog::ifLaidOut()) screen->setVisible(true);
        if (const auto loading = ui::login::loadmap::ifLaidOut()) {
            loading->stoploading();
            loading->setVisible(false);
        }
    }
    sel->Clear();
}

void MsgProc::onReLoginRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto ret = std::make_shared<MsgDefines::stUserReLoginRet>(pbuf);
    const int code = ret->GetValue("nErrorCode").toInt();
    if (code == 0) {
        rt::trace("登陆成功LoginDeocder", rt::getTimer());
        Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOADMAP, false);
        if (const auto loading = ui::login::loadmap::ifLaidOut(); loading && !Kelb_Main::isReconnect) {
            loading->startloading();
        }
    } else {
        rt::trace("stUserReLoginRet ERROR: ", code);
        if (code == -6 || code == -1) {
            rt::setTimeout(
                [] {
                    Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN, false);
                    if (const auto screen = ui::login::NewselectserverDialog::ifLaidOut()) screen->reSendLogin();
                },
                2000);
        } else {
            Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN, false);
        }
    }
    ret->Clear();
}

void MsgProc::onCreateCharacter(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto ret = std::make_shared<MsgDefines::LoginCreateCharacterDecoder>(pbuf);
    const rt::Value errorcode = ret->GetValue("errorcode");
    if (errorcode.isNumeric() && errorcode.toNumber() == 0) {
        boSendCreateRole = true;
        const std::string name = ret->GetValue("szPlayerName").toString();
        sdk::ljSdk::ljObj()->set("zoneId", Kelb_Main::nTrueZoneid);
        deviceInfo::roleData()->set("zoneId", Kelb_Main::nTrueZoneid);
        sdk::ljSdk::ljObj()->set("roleName", name);
        deviceInfo::roleData()->set("roleName", name);
    } else {
        rt::trace("LoginCreateCharacterDncoder: ", errorcode);
        const std::string text = BdfManager::globalText("loginerrortxt", errorcode.toInt());
        if (!text.empty()) alert(text);
    }
    ret->Clear();
}

void MsgProc::onUpdateUserList(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto list = std::make_shared<MsgDefines::stUpdateUserListDecoder>(pbuf);
    const int index = listRoles(list->playsers, list->ncount, 0);
    if (const auto role = ui::login::selectrole::instance()) role->setSelect(index);
    ui::login::selectrole::enterChosenRole();
}
