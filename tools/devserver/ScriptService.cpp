#include "devserver/ScriptService.h"

#include <algorithm>
#include <openssl/evp.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "devserver/GameServer.h"

namespace devserver {

namespace {

std::string replaceAll(std::string s, std::string_view what, std::string_view with) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

}  // namespace

std::vector<std::string> splitFields(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(sep, from);
        out.emplace_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return out;
        from = at + 1;
    }
}

std::uint32_t travelTag(ByteView args, std::uint32_t travelKey) {
    Bytes data;
    const std::string key = std::to_string(travelKey);
    data.insert(data.end(), key.begin(), key.end());
    data.insert(data.end(), args.begin(), args.end());
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(data.data(), data.size(), out, &n, EVP_md5(), nullptr) != 1 || n != 16)
        throw std::runtime_error("MD5 failed");
    return static_cast<std::uint32_t>(out[0]) | static_cast<std::uint32_t>(out[1]) << 8 |
           static_cast<std::uint32_t>(out[2]) << 16 | static_cast<std::uint32_t>(out[3]) << 24;
}

ScriptCall readScriptCall(ByteView message, std::uint32_t travelKey) {
    if (message.size() < kMessageHead + 8) throw std::invalid_argument("script call too short");
    const ByteView body = messageBody(message);
    ScriptCall c;
    c.type = readLE32(body, 0);
    c.nSize = readLE32(body, 4);
    const ByteView rest = body.subspan(8);
    c.sizeOk = c.nSize >= 1 && c.nSize == rest.size() && rest.back() == 0;
    const ByteView textBytes = rest.first(rest.empty() ? 0 : rest.size() - (rest.back() == 0 ? 1 : 0));
    c.text = utf8FromGbk(textBytes);
    const size_t open = c.text.find('(');
    c.bare = open == std::string::npos || c.text.empty() || c.text.back() != ')';
    if (c.bare) {
        c.function = c.text;
    } else {
        c.function = c.text.substr(0, open);
        c.args = c.text.substr(open + 1, c.text.size() - open - 2);
    }
    // The route among the argument items or, the text then ending in "()", among the items of
    // the function name ("WuHunSys_goumai,characterDialog`26,1()").
    auto findRoute = [&c](const std::string& text) {
        const auto items = splitFields(text, ',');
        for (size_t i = 0; i < items.size(); ++i) {
            const size_t q = items[i].find('`');
            if (q == std::string::npos || q == 0) continue;
            c.routeDialog = items[i].substr(0, q);
            c.routeNumber = items[i].substr(q + 1);
            c.routeArgs.assign(items.begin() + static_cast<std::ptrdiff_t>(i) + 1, items.end());
            return;
        }
    };
    findRoute(c.args);
    if (c.routeDialog.empty() && !c.bare && c.args.empty()) findRoute(c.function);
    if (c.function == "xfxmove" && !c.bare) {
        // The arguments' own bytes, after "<tag>,": the tag covers them without a trailing ",1"
        // (the stone flag) when that was added.
        // Positions are found in the GBK bytes themselves (their trail bytes are never "(" or ",").
        const size_t comma = c.args.find(',');
        const auto rawOpen = std::find(textBytes.begin(), textBytes.end(), '(');
        const auto rawComma = rawOpen == textBytes.end() ? textBytes.end() : std::find(rawOpen, textBytes.end(), ',');
        bool ok = false;
        if (comma != std::string::npos && rawComma != textBytes.end() && rawComma + 1 <= textBytes.end() - 1) {
            const std::string tag = c.args.substr(0, comma);
            const Bytes argBytes(rawComma + 1, textBytes.end() - 1);
            auto matches = [&](ByteView a) { return tag == std::to_string(travelTag(a, travelKey)); };
            ok = matches(argBytes);
            if (!ok && argBytes.size() >= 2 && argBytes[argBytes.size() - 2] == ',' && argBytes.back() == '1')
                ok = matches(ByteView(argBytes).first(argBytes.size() - 2));
        }
        c.tagOk = ok;
    }
    return c;
}

Bytes makeScriptCommandBytes(ByteView gbk, std::uint32_t dataType) {
    Bytes body;
    appendLE32(body, dataType);
    appendLE32(body, static_cast<std::uint32_t>(gbk.size()));
    body.insert(body.end(), gbk.begin(), gbk.end());
    return makeMessage(kScriptCommandId, body);
}

Bytes makeScriptCommand(std::string_view utf8, std::uint32_t dataType) {
    return makeScriptCommandBytes(gbkFromUtf8(utf8), dataType);
}

struct ScriptService::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<ScriptCall> calls;
    std::vector<bool> consumed;
    std::vector<ScriptAnswer> answers;
    std::uint32_t key = 0;
    CallHandler handler;
    std::vector<CallHandler> more;
};

ScriptService::ScriptService(GameServer& server, std::uint32_t travelKey)
    : game_(server), state_(std::make_shared<State>()) {
    state_->key = travelKey;
    std::weak_ptr<State> weak = state_;
    server.onMessage(kScriptCallId, [weak](GameConnection& conn, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s) return;
        ScriptCall call = readScriptCall(m.message, s->key);
        call.connection = m.connection;
        std::vector<std::string> reply;
        CallHandler handler;
        std::vector<CallHandler> more;
        const ScriptCall seen = call;
        {
            std::lock_guard lock(s->mutex);
            for (const ScriptAnswer& a : s->answers) {
                if (a.function != call.function || call.args.find(a.argPattern) == std::string::npos) continue;
                for (const std::string& cmd : a.commands)
                    reply.push_back(replaceAll(replaceAll(cmd, "{route}", call.routeDialog), "{n}", call.routeNumber));
                break;
            }
            s->calls.push_back(std::move(call));
            s->consumed.push_back(false);
            handler = s->handler;
            more = s->more;
        }
        s->changed.notify_all();
        for (const std::string& r : reply) conn.sendMessage(makeScriptCommand(r));
        if (handler) handler(conn, seen);
        for (const CallHandler& h : more) h(conn, seen);
    });
}

ScriptService::~ScriptService() { game_.onMessage(kScriptCallId, nullptr); }

void ScriptService::answer(ScriptAnswer a) {
    std::lock_guard lock(state_->mutex);
    state_->answers.push_back(std::move(a));
}

void ScriptService::onCall(CallHandler handler) {
    std::lock_guard lock(state_->mutex);
    state_->handler = std::move(handler);
}

void ScriptService::alsoOnCall(CallHandler handler) {
    std::lock_guard lock(state_->mutex);
    state_->more.push_back(std::move(handler));
}

void ScriptService::push(const std::vector<std::string>& commands) {
    for (GameConnection& c : game_.connections()) {
        if (!c.isOpen()) continue;
        for (const std::string& cmd : commands) c.sendMessage(makeScriptCommand(cmd));
    }
}

void ScriptService::pushBytes(ByteView gbk) {
    for (GameConnection& c : game_.connections())
        if (c.isOpen()) c.sendMessage(makeScriptCommandBytes(gbk));
}

std::vector<ScriptCall> ScriptService::calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

std::optional<ScriptCall> ScriptService::waitForCall(const std::string& function,
                                                     std::chrono::milliseconds timeout) {
    std::unique_lock lock(state_->mutex);
    std::optional<ScriptCall> found;
    state_->changed.wait_for(lock, timeout, [&] {
        for (size_t i = 0; i < state_->calls.size(); ++i) {
            if (state_->consumed[i] || state_->calls[i].function != function) continue;
            state_->consumed[i] = true;
            found = state_->calls[i];
            return true;
        }
        return false;
    });
    return found;
}

}  // namespace devserver
