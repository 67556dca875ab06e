#include "devserver/DailyService.h"

#include "devserver/GameConnection.h"
#include "devserver/ScriptService.h"
#include "devserver/SourceWords.h"

namespace devserver {

namespace {

std::string joined(const std::string& head, const std::vector<std::string>& fields) {
    std::string out = head;
    for (const auto& f : fields) out += "+" + f;
    return out;
}

}  // namespace

DailyScript parseDaily(std::string_view source) {
    DailyScript out;
    eachSourceLine(source, "daily", [&](const SourceWords& l) {
        const auto& verb = l.verb;
        const auto& rest = l.words;
        if (verb == "daily") {
            for (const auto& w : rest) {
                const size_t eq = w.find('=');
                if (eq == std::string::npos || !plainNumber(w.substr(0, eq)) || !plainNumber(w.substr(eq + 1)))
                    l.fail("not <serId>=<count>: " + w);
            }
            out.counts = rest;
        } else if (verb == "open" || verb == "running") {
            for (const auto& w : rest)
                if (!plainNumber(w)) l.fail("not an id: " + w);
            (verb == "open" ? out.open : out.running) = rest;
        } else if (verb == "liveness") {
            if (rest.size() < 2 || !plainNumber(rest[0]) || !plainNumber(rest[1])) l.fail("liveness needs <value> <max>");
            out.liveness = rest[0];
            out.livenessMax = rest[1];
            out.livenessFields.assign(rest.begin() + 2, rest.end());
        } else if (verb == "recycle") {
            if (rest.size() != 1 || !plainNumber(rest[0])) l.fail("recycle needs one flag");
            out.recycle = rest[0];
        } else {
            l.fail("unknown verb " + verb);
        }
    });
    return out;
}

std::string DailyService::countsReply(const DailyScript& script) { return joined("22", script.counts); }

std::vector<Bytes> DailyService::afterReady(const DailyScript& script) {
    return {makeScriptCommand("opendialog`control`" + countsReply(script)),
            makeScriptCommand("opendialog`control`" + joined("32", script.open)),
            makeScriptCommand("opendialog`control`" + joined("24", script.running))};
}

DailyService::DailyService(ScriptService& scripts, DailyScript script)
    : scripts_(scripts), state_(std::make_shared<State>()) {
    state_->script = std::move(script);
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s || call.routeDialog.empty()) return;
        std::string reply, counts;
        {
            std::lock_guard lock(s->mutex);
            const DailyScript& d = s->script;
            if (call.function == "HuoYueDuSys")
                reply = joined(call.routeNumber + "+" + d.liveness + "+" + d.livenessMax, d.livenessFields);
            else if (call.function == "huishouandhuoyudu")
                reply = call.routeNumber + "+0+recycle=" + d.recycle;
            if (call.function == "huishouandhuoyudu" && call.routeDialog == "activeDialog") counts = countsReply(d);
        }
        if (!reply.empty()) conn.sendMessage(makeScriptCommand("opendialog`" + call.routeDialog + "`" + reply));
        if (!counts.empty()) conn.sendMessage(makeScriptCommand("opendialog`control`" + counts));
    });
}

void DailyService::pushCount(const std::string& serId, const std::string& count) {
    {
        std::lock_guard lock(state_->mutex);
        bool found = false;
        for (auto& c : state_->script.counts)
            if (c.rfind(serId + "=", 0) == 0) {
                c = serId + "=" + count;
                found = true;
            }
        if (!found) state_->script.counts.push_back(serId + "=" + count);
    }
    scripts_.push({"opendialog`control`23+" + serId + "+" + count});
}

void DailyService::openWindow() { scripts_.push({"opendialog`activeDialog"}); }

}  // namespace devserver
