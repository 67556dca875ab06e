// The dispatcher, the held strings and the server script calls.
#include "ui/lua/LuaScript.h"

#include <algorithm>
#include <unordered_map>

#include "Game.h"
#include "component/SessionScope.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "questMsg/MsgDef/stQuestClientDataEncoder.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Settings.h"
#include "rt/Text.h"
#include "starling/utils/MD5.h"

namespace ui::lua {

namespace {

// The list is built on first use, so it does not depend on the order of static initialisation.
std::vector<LuaScript::Call>& calls() {
    static std::vector<LuaScript::Call> v;
    return v;
}
bool keepingCalls = false;

constexpr int kDefaultMaxDispatchDepth = 8;
int dispatchDepth = 0;

// Lowers the count on every exit, also when Cmd::need throws out of a handler; otherwise failed
// commands would use up the depth until nothing ran.
struct DepthGuard {
    DepthGuard() { ++dispatchDepth; }
    ~DepthGuard() { --dispatchDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

void sendAndClear(const std::shared_ptr<questMsg::MsgDef::stQuestClientDataEncoder>& m,
                  const std::string& text, int nType) {
    m->send();
    m->Clear();
    if (!keepingCalls) return;
    auto& v = calls();
    // At the limit the older half goes in one block, so the cost of moving the rest is not paid on
    // every push and the newest calls stay.
    if (v.size() >= LuaScript::kKept) v.erase(v.begin(), v.begin() + static_cast<long>(LuaScript::kKept / 2));
    v.push_back(LuaScript::Call{text, nType});
}

}  // namespace

// Field 0 is the command word, so arguments start at 1. The reference points into f and must not
// be used after f changes or the Cmd ends.
const std::string& LuaScript::Cmd::need(size_t i) const {
    if (i >= f.size())
        throw rt::TypeError("command \"" + (f.empty() ? std::string() : f[0]) + "\" has no field " +
                                std::to_string(i),
                            rt::errid::UndefinedTerm);
    return f[i];
}

std::deque<LuaScript::HeldRecord>& LuaScript::UIMsg_delayLst() {
    static std::deque<HeldRecord> held;
    return held;
}

// Words in the order the server's protocol tests them.
LuaScript::Handler LuaScript::handler(std::string_view word) {
    static const std::pair<std::string_view, Handler> kWords[] = {
        {"changePKMode", &changePKMode},
        {"runAS3", &runAS3},
        {"guildwar", &guildwar},
        {"delayautoAttack", &delayautoAttack},
        {"mapplaynum", &mapplaynum},
        {"opendialog", &opendialog},
        {"luaopendialog_plus", &luaopendialog_plus},
        {"luaclosedialog_plus", &luaclosedialog_plus},
        {"luaOpenStaticDialog", &luaOpenStaticDialog},
        {"addcomtodialog", &addcomtodialog},
        {"findapath", &findapath},
        {"closeAutoAttack", &closeAutoAttack},
        {"sendluapack", &sendluapack},
        {"gettop", &noAction},
        {"openurl", &openurl},
        {"loopprice", &noAction},
        {"findnpc", &findnpc},
        {"findnpc()", &findnpc},
        {"findpoint", &findpoint},
        {"findpoint()", &findpoint},
        {"favorites", &noAction},
        {"expcopy", &expcopy},
        {"guildboss", &noAction},
        {"walkto", &walkto},
        {"returnstr", &returnstr},
        {"sp", &noAction},
        {"buyitem", &noAction},
        {"buymallitem", &noAction},
        {"openworldmap", &noAction},
        {"userinternal", &noAction},
        {"newdialog", &newdialog},
        {"controlnotice", &noAction},
        {"xfxreturn", &xfxreturn},
        {"guildowner", &guildowner},
        {"tipmsg", &noAction},
    };
    // The words are distinct, so a look-up finds what the tests in order would.
    static const std::unordered_map<std::string_view, Handler> byWord(std::begin(kWords), std::end(kWords));
    // Null means an unknown word; words mapped to noAction still count as known.
    const auto it = byWord.find(word);
    return it == byWord.end() ? nullptr : it->second;
}

bool LuaScript::script(const std::string& scriptstr, const std::shared_ptr<component::K3Dialog>& c,
                       const std::shared_ptr<rt::Object>& focusNpc, int npcid) {
    // Read once, at the first call, so a later change of the setting has no effect. Values below 1
    // are raised to 1, since 0 would block every command.
    static const int maxDepth = [] {
        return std::max(1, rt::Settings::current().getInt("script.maxDispatchDepth", kDefaultMaxDispatchDepth));
    }();
    // With a limit of 8, the eighth nested call still runs and the ninth is dropped, with its
    // first 64 characters logged.
    if (dispatchDepth >= maxDepth) {
        rt::trace("script nested too deep, dropped:", rt::substring(scriptstr, 0, 64));
        return false;
    }
    DepthGuard depth;
    // The backtick separates the fields: "findnpc`12" gives f[0] "findnpc" and f[1] "12".
    Cmd cmd{rt::split(scriptstr, "`"), scriptstr, c, focusNpc, npcid};
    if (cmd.f[0].empty()) return cmd.done();
    const Handler h = handler(cmd.f[0]);
    if (!h) {
        cmd.f.clear();
        return false;
    }
    return h(cmd);
}

void LuaScript::Do_delayUIMsg() {
    auto& held = UIMsg_delayLst();
    while (!held.empty()) {
        // The record leaves the queue before it runs, because its handler may add to the queue or
        // clear it. Records added meanwhile run in this same pass.
        const HeldRecord r = std::move(held.front());
        held.pop_front();
        // Dialog and NPC are locked only now, so either is null if it has gone since the command
        // was held.
        script(r.str, r.c.lock(), r.f.lock(), r.n);
    }
}

void LuaScript::toSelectServer() {
    // Commands still held are dropped without being run.
    UIMsg_delayLst().clear();
    IsWatingXFX = false;
    xfxWaitSince = 0;
    flynpc.clear();
    xfxStr.clear();
    m_szOStr.clear();
    m_szTStr.clear();
}

// ---- server script calls ----

void LuaScript::refreshTravelKey() {
    // The present key is the default, so without the setting it stays as it is.
    m_xfxmd5 = static_cast<uint32_t>(rt::Settings::current().getInt("script.travelKey", static_cast<int>(m_xfxmd5)));
}

std::string LuaScript::aaxfx(const std::string& szmsg) {
    const auto key = static_cast<uint32_t>(rt::Settings::current().getInt("script.travelKey",
                                                                           static_cast<int>(m_xfxmd5)));
    const std::string hex = starling::utils::MD5::hash(std::to_string(key) + szmsg);
    uint32_t tag = 0;
    // Reads the digest's first four bytes with the lowest byte first: hex beginning "01020304"
    // becomes 0x04030201, returned as "67305985".
    for (int i = 3; i >= 0; --i) {
        tag = (tag << 8) | static_cast<uint32_t>(std::stoul(hex.substr(static_cast<size_t>(i) * 2, 2), nullptr, 16));
    }
    return std::to_string(tag);
}

void LuaScript::sendLuaPack(const std::string& strFunName, const std::string& strMsg, int nType,
                            bool boAllSend, bool usestone) {
    auto m = std::make_shared<questMsg::MsgDef::stQuestClientDataEncoder>();
    m->SetValue("dwClientType", static_cast<uint32_t>(nType));
    const bool travel = strFunName == "xfxmove";
    std::string args = strMsg;
    if (travel) {
        // The tag covers strMsg alone and is computed before ",1" is added: "5,6" with usestone
        // becomes the tag followed by ",5,6,1".
        args = aaxfx(strMsg) + "," + strMsg;
        if (usestone) args += ",1";
    }
    // With boAllSend the function name goes out alone, without parentheses or arguments.
    const std::string body = boAllSend ? std::string() : "(" + args + ")";
    const std::string text = strFunName + body;
    m->setString(text);
    if (!travel) {
        sendAndClear(m, text, nType);
        return;
    }
    // A travel call must never carry another one.
    if (body.find("xfxmove") != std::string::npos) {
        rt::trace("travel call inside a travel call dropped");
        return;
    }
    const auto& player = Game::mainPlayer();
    if (!player) rt::throwNullReference();
    const int state = player->nState();
    using creatures::enumCreature;
    // Only these three states let a travel call go out at once; in any other it waits in the
    // player's action queue.
    if (state == enumCreature::STATE_STAND || state == enumCreature::STATE_HOLD ||
        state == enumCreature::STATE_BEATEN) {
        sendAndClear(m, text, nType);
    } else {
        // The message is not cleared here, because the queue shares it and still needs its
        // content. It is not added to the kept calls at this point either.
        player->m_nextAction.push_back(m);
    }
}

void LuaScript::keepSentCalls(bool keep) {
    keepingCalls = keep;
    if (!keep) {
        // Switching off also discards what was kept, so whoever reads through the reference from
        // sentCalls must copy the calls first.
        calls().clear();
        calls().shrink_to_fit();
    }
}

const std::vector<LuaScript::Call>& LuaScript::sentCalls() { return calls(); }

namespace {

// The held server commands and the travel under way are the role's.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::lua::LuaScript travel", [] {
        LuaScript::toSelectServer();
    });

}  // namespace

}  // namespace ui::lua
