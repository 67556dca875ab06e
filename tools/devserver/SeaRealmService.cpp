#include "devserver/SeaRealmService.h"

#include <optional>

#include "devserver/GameConnection.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr const char* kEntry = "SeafantasyDialog";

std::string opendialog(const std::string& window, const std::string& reply) { return "opendialog`" + window + "`" + reply; }

}  // namespace

SeaRealmService::SeaRealmService(ScriptService& scripts, SeaRealmScript script, ChangeMap changeMap)
    : scripts_(scripts), state_(std::make_shared<State>()) {
    state_->script = std::move(script);
    state_->changeMap = std::move(changeMap);
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s || call.function.rfind("CangHaiHuanJing", 0) != 0) return;
        std::vector<std::string> replies;
        std::optional<StageEntry> stage;
        {
            std::lock_guard lock(s->mutex);
            const SeaRealmScript& t = s->script;
            const std::string& f = call.function;
            if (f == "CangHaiHuanJingEnter" && call.args == std::string(kEntry) + "`7,0") {
                s->records.push_back("records");
                std::string reply = "7";
                for (const auto& r : t.records) reply += "+" + r;
                replies.push_back(opendialog(kEntry, reply));
            } else if (f == "CangHaiHuanJingEnter" && call.args.rfind(std::string(kEntry) + "`", 0) == 0) {
                const std::string numbers = call.args.substr(std::string(kEntry).size() + 1);
                const int n = numbers.empty() ? 0 : numbers[0] - '0';
                s->records.push_back("enter " + numbers);
                if (n >= 1 && n <= static_cast<int>(t.maps.size())) {
                    s->map = t.maps[n - 1];
                    s->done = t.done;
                    StageEntry e = t.town;
                    e.mapId = s->map;
                    e.fileId = t.fileId;
                    e.x = t.x;
                    e.y = t.y;
                    e.mapName = "沧海幻境";
                    stage = e;
                    const std::string common =
                        "52+" + std::to_string(t.done) + "+" + std::to_string(t.goal) + "+" + std::to_string(t.seconds);
                    // Realm maps open with the reward claimable, the dungeon map running.
                    replies.push_back(opendialog("control", s->map == t.dungeonMap ? common + "+1" : common + "+0+" + t.reward));
                }
            } else if (f == "CangHaiHuanJing_GetJiangli") {
                s->records.push_back("claim");
                replies.push_back(opendialog("control", "53+2"));
            } else if (f == "CangHaiHuanJingleave" || f == "CangHaiHuanJing_FuBen_likai") {
                s->records.push_back(f == "CangHaiHuanJingleave" ? "leave" : "leave dungeon");
                s->map = 0;
                stage = t.town;
            } else if (f == "CangHaiHuanJing_FuBen_goumai") {
                s->records.push_back("buy " + call.args);
            }
        }
        if (stage && s->changeMap) s->changeMap(*stage);
        for (const auto& r : replies) conn.sendMessage(makeScriptCommand(r));
    });
}

void SeaRealmService::progress(int done) {
    std::string reply;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->map == 0) return;
        state_->done = done;
        const SeaRealmScript& t = state_->script;
        const bool finished = done >= t.goal;
        reply = opendialog("control", "54+" + std::to_string(done) + "+" + std::to_string(t.goal) + "+" + (finished ? "0" : "1"));
    }
    scripts_.push({reply});
}

std::vector<std::string> SeaRealmService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

}  // namespace devserver
