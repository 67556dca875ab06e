/*
 * Answers the script calls of the character pages from one progress state, which all connections
 * share. A listener registered with ScriptService picks the calls on its route and passes them to
 * State::answer, which applies an upgrade or exchange and returns the reply text. The reply is
 * recorded under the mutex, then sent and shown to the observer after the lock is released. A call
 * that answer does not know leaves no record and gets no reply.
 */
#include "devserver/ProgressService.h"

#include <exception>
#include <mutex>
#include <optional>
#include <utility>

#include "devserver/GameConnection.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr const char* kRoute = "characterDialog";

// Whole values lose their decimals, so 400.0 gives "400" while 0.5 gives "0.500000". The value
// must fit in a long long for the first cast.
std::string number(double v) {
    const auto whole = static_cast<long long>(v);
    return static_cast<double>(whole) == v ? std::to_string(whole) : std::to_string(v);
}

// Drops leading blanks only, because answer compares function names exactly. A string of blanks
// becomes empty.
std::string trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

}  // namespace

// The service owns this and the listener only watches it. The methods below take no lock
// themselves: the caller holds the mutex.
struct ProgressService::State {
    mutable std::mutex mutex;
    ProgressState p;
    std::vector<std::string> records;
    std::function<void(const std::string&)> observer;

    // The caller passes the reply number, so the page (3) and the upgrade (33) share one layout.
    // The default state gives "3+5+neigong=1500+1000+400+320+10".
    std::string neigong(const char* n) const {
        return std::string(n) + "+" + std::to_string(p.neigongLevel) + "+neigong=" + std::to_string(p.ratio) + "+" +
               number(p.neigongNeed) + "+" + number(p.neigongExp) + "+" + std::to_string(p.neigongValue) + "+" +
               std::to_string(p.neigongTop);
    }
    std::string props(int level) const {
        // Any level outside the list gives "0", which the rebirth checks also read as "no next
        // level". With the three default entries, level 2 is the top because props(3) is "0".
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

    std::string soul(int n) const {
        // The index is unchecked here, so callers first ask soulOf whether the soul exists. Reply
        // 21 reads entry 0, by default "21+3+0+0+500+200+1200".
        const ProgressState::Soul& s = p.souls[static_cast<size_t>(n - 21)];
        return std::to_string(n) + "+" + std::to_string(s.level) + "+0+0+" + number(s.need) + "+" + number(s.exp) +
               "+" + number(s.total);
    }
    std::string purchases() const {
        return "26+1=" + std::to_string(p.soulGoldCost) + "=" + std::to_string(p.soulGoldCount) + "+2=" +
               std::to_string(p.soulMoneyCost) + "=" + std::to_string(p.soulMoneyCount);
    }
    // The systems that can go up now.
    std::string raisable() const {
        // These conditions repeat the ones answer applies before each upgrade, so both places must
        // change together. With the default state only the second soul has enough experience (450
        // of 400), which gives "99+14".
        std::string out = "99";
        if (p.neigongExp >= p.neigongNeed && p.neigongLevel < p.neigongTop) out += "+5";
        if (p.rebirthOwned >= p.rebirthCost && props(p.rebirthLevel + 1) != "0") out += "+6";
        if (p.layer < p.lastLayer && p.cultivation >= p.layerCost) out += "+11";
        for (size_t i = 0; i < p.souls.size() && i < 4; ++i)
            if (p.souls[i].exp >= p.souls[i].need) out += "+" + std::to_string(13 + i);
        return out;
    }
    // The soul of a martial soul reply (21 to 24) or system (13 to 16), or none.
    ProgressState::Soul* soulOf(int index) {
        // The index counts from 0. The sign is tested before the cast, as a negative number would
        // turn into a huge size_t.
        return index >= 0 && index < 4 && static_cast<size_t>(index) < p.souls.size() ? &p.souls[static_cast<size_t>(index)]
                                                                                      : nullptr;
    }
    static int intOf(const std::string& t) {
        try {
            // stoi reads leading digits and ignores what follows. Text without a number, or one
            // too large for int, gives -1, which matches no reply, soul or purchase kind.
            return std::stoi(t);
        } catch (const std::exception&) {
            return -1;
        }
    }

    // The answer of a call, or none for a call that is not the pages'.
    // extra: the argument after the route ("13" of "characterDialog`25,13"), or "".
    std::optional<std::string> answer(const std::string& function, const std::string& n, const std::string& extra) {
        const int reply = intOf(n);
        // Must stand before the general branch of the same function below, which gives up on every
        // number but 3, 5 and 8.
        if (function == "shuxingxitong_minabandakai" && reply >= 21 && reply <= 24)
            return soulOf(reply - 21) ? std::optional<std::string>(soul(reply)) : std::nullopt;
        if (function == "shuxingxitong_shengji" && reply == 25) {
            ProgressState::Soul* s = soulOf(intOf(extra) - 13);
            if (!s) return std::nullopt;
            if (s->exp >= s->need) {
                // The old need is paid before it rises: 450 of 400 leaves 50, and the next need is
                // 500. A call raises one level at most, and the answer is 25 with or without a
                // rise.
                s->exp -= s->need;
                ++s->level;
                s->need += p.soulNeedStep;
            }
            return std::string("25");
        }
        // In this call the route follows a comma inside the function name, so only the start of
        // the name is compared.
        if (function.rfind("WuHunSys_goumai,", 0) == 0 && reply == 26) {
            const int kind = intOf(extra);
            int* count = kind == 1 ? &p.soulGoldCount : kind == 2 ? &p.soulMoneyCount : nullptr;
            // Any kind but 1 and 2 leaves count null, so the call changes nothing and just reports
            // costs and counts.
            if (count && *count > 0) {
                --*count;
                for (auto& s : p.souls) {
                    s.exp += p.soulBuyGain;
                    // The total keeps growing, since a level up takes only from exp.
                    s.total += p.soulBuyGain;
                }
            }
            return purchases();
        }
        if (function == "shuxingxitong_huoqukeshengji" && n == "99") return raisable();
        if (function == "shuxingxitong_minabandakai") {
            if (n == "3") return neigong("3");
            if (n == "5") return rebirth("5");
            if (n == "8") return reincarnation();
            return std::nullopt;
        }
        if ((function == "shuxingxitong_shengji" || function == "neigong_onekey") && n == "33") {
            // Unlike a soul's, this need stays the same after a level. With 1100 of 1000, 100
            // remain, the value goes from 320 to 360 and the ratio from 1500 to 1600.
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
                // The points go to the rebirth balance: one default exchange lifts it from 300 to
                // 500, just the cost of a level.
                p.rebirthOwned += p.exchangeGain;
            }
            return exchange();
        }
        if (function == "shuxingxitong_shengji" && n == "9") {
            if (p.layer < p.lastLayer && p.cultivation >= p.layerCost) {
                p.cultivation -= p.layerCost;
                ++p.layer;
            }
            // The reply carries no values; the new layer shows up in the next answer to reply 8.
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
    // The listener holds a weak pointer so that it does not keep the state alive. Once the service
    // is gone, lock() fails and the call is ignored.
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
            reply = s->answer(function, call.routeNumber, call.routeArgs.empty() ? std::string() : call.routeArgs[0]);
            if (!reply) return;
            line = function + " answer=" + *reply;
            s->records.push_back(line);
            // The observer is copied and called after the lock is released, so it may call
            // records() without blocking on the same mutex.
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

// Replaces the observer set before; earlier records are not replayed. It runs on the thread that
// handles the script call.
void ProgressService::onRecord(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

}  // namespace devserver
