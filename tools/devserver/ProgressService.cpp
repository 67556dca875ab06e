#include "devserver/ProgressService.h"

#include <mutex>
#include <optional>
#include <utility>

#include "devserver/GameConnection.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr const char* kRoute = "characterDialog";

std::string number(double v) {
    const auto whole = static_cast<long long>(v);
    return static_cast<double>(whole) == v ? std::to_string(whole) : std::to_string(v);
}

std::string trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

}  // namespace

struct ProgressService::State {
    mutable std::mutex mutex;
    ProgressState p;
    std::vector<std::string> records;
    std::function<void(const std::string&)> observer;

    std::string neigong(const char* n) const {
        return std::string(n) + "+" + std::to_string(p.neigongLevel) + "+neigong=" + std::to_string(p.ratio) + "+" +
               number(p.neigongNeed) + "+" + number(p.neigongExp) + "+" + std::to_string(p.neigongValue) + "+" +
               std::to_string(p.neigongTop);
    }
    std::string props(int level) const {
        return level >= 0 && level < static_cast<int>(p.rebirthProps.size()) ? p.rebirthProps[level] : "0";
    }
    std::string rebirth(const char* n) const {
        return std::string(n) + "+" + std::to_string(p.rebirthLevel) + "+" + props(p.rebirthLevel) + "+" +
               props(p.rebirthLevel + 1) + "+" + std::to_string(p.rebirthCost) + "+" + std::to_string(p.rebirthOwned);
    }
    std::string exchange() const {
        return "7+" + std::to_string(p.exchangeGain) + "+" + std::to_string(p.exchangeCount) + "+" +
               std::to_string(p.exchangeGold);
    }
    std::string reincarnation() const {
        return "8+" + std::to_string(p.road) + "+" + std::to_string(p.layer) + "+" + std::to_string(p.cultivation) + "+" +
               std::to_string(p.level) + "+" + std::to_string(p.cultivationGain);
    }

    // The answer of a call, or none for a call that is not the pages'.
    std::optional<std::string> answer(const std::string& function, const std::string& n) {
        if (function == "shuxingxitong_minabandakai") {
            if (n == "3") return neigong("3");
            if (n == "5") return rebirth("5");
            if (n == "8") return reincarnation();
            return std::nullopt;
        }
        if ((function == "shuxingxitong_shengji" || function == "neigong_onekey") && n == "33") {
            if (p.neigongExp >= p.neigongNeed && p.neigongLevel < p.neigongTop) {
                p.neigongExp -= p.neigongNeed;
                ++p.neigongLevel;
                p.neigongValue += p.valueStep;
                p.ratio += p.ratioStep;
            }
            return neigong("33");
        }
        if (function == "shuxingxitong_shengji" && n == "6") {
            if (p.rebirthOwned >= p.rebirthCost && props(p.rebirthLevel + 1) != "0") {
                p.rebirthOwned -= p.rebirthCost;
                ++p.rebirthLevel;
            }
            return rebirth("6");
        }
        if (function == "zhuansheng_mianban" && n == "7") return exchange();
        if (function == "zhuansheng_xiouweiduihuan" && n == "7") {
            if (p.exchangeCount > 0) {
                --p.exchangeCount;
                p.rebirthOwned += p.exchangeGain;
            }
            return exchange();
        }
        if (function == "shuxingxitong_shengji" && n == "9") {
            if (p.layer < p.lastLayer && p.cultivation >= p.layerCost) {
                p.cultivation -= p.layerCost;
                ++p.layer;
            }
            return std::string("9");
        }
        if (function == "LunhuiXiuWeiDuiHuan" && n == "9") {
            p.cultivation += p.cultivationGain;
            return std::string("9");
        }
        return std::nullopt;
    }
};

ProgressService::ProgressService(ScriptService& scripts, ProgressState state) : state_(std::make_shared<State>()) {
    state_->p = std::move(state);
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s || call.routeDialog != kRoute) return;
        const std::string function = trimmed(call.function);
        std::string line;
        std::optional<std::string> reply;
        std::function<void(const std::string&)> observer;
        {
            std::lock_guard lock(s->mutex);
            reply = s->answer(function, call.routeNumber);
            if (!reply) return;
            line = function + " answer=" + *reply;
            s->records.push_back(line);
            observer = s->observer;
        }
        conn.sendMessage(makeScriptCommand("opendialog`" + std::string(kRoute) + "`" + *reply));
        if (observer) observer(line);
    });
}

ProgressService::~ProgressService() = default;

std::vector<std::string> ProgressService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

void ProgressService::onRecord(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

}  // namespace devserver
