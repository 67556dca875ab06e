/*
 * Leads a connection from game login into the world and keeps it supplied there. The login hook
 * sends the stages, and the client's ready report then triggers the lists, the creatures in sight
 * and, once, the scenario thread. Stages pass through State::send, which moves the player in the
 * sight and step services before the message goes out. Server callbacks, the scenario thread and
 * callers share the state; its mutex guards the step log, the last stages and the start and stop
 * flags.
 */
#include "devserver/WorldService.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "devserver/GameServer.h"
#include "devserver/LoginService.h"
#include "devserver/SessionMessages.h"

namespace devserver {

namespace {

void appendName(Bytes& out, const std::string& text) {
    // At most 47 bytes are copied, so the 48-byte field ends in at least one zero: "hero" takes 4
    // bytes and 44 zeros.
    const size_t n = std::min<size_t>(text.size(), 47);
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    out.insert(out.end(), 48 - n, 0);
}

}  // namespace

Bytes makeStage(const StageEntry& s) {
    Bytes body;
    appendLE32(body, static_cast<std::uint32_t>(s.mapId));
    appendLE16(body, s.x);
    appendLE16(body, s.y);
    appendLE16(body, 0);
    appendLE32(body, static_cast<std::uint32_t>(s.tmpId));
    appendLE32(body, s.fileId);
    appendName(body, s.name);
    // The map file's name is its id in decimal, so file 1 is named "1".
    appendName(body, std::to_string(s.fileId));
    body.push_back(s.dir);
    body.push_back(0);  // light
    body.push_back(0);  // country
    body.push_back(0);  // faction
    appendLE32(body, 0);  // minimap index
    appendName(body, s.mapName);
    body.push_back(1);  // line
    body.push_back(s.lifestate);
    appendLE32(body, s.createTime);
    return makeMessage(kStageId, body);
}

Bytes makeNewHumanSettings() {
    Bytes body;
    body.push_back(1);  // boNewHuman
    // The size of the option block that follows; the two 53s must stay equal.
    appendLE32(body, 53);
    body.insert(body.end(), 53, 0);
    return makeMessage(kSettingsId, body);
}

struct WorldService::State {
    explicit State(WorldOptions o) : options(std::move(o)) {}

    void record(std::string step) {
        std::lock_guard lock(mutex);
        steps.push_back(std::move(step));
        // Wakes waitForStep, and the scenario thread too, which goes back to its pause unless
        // stopping is set.
        changed.notify_all();
    }
    void send(GameConnection& c, const StageEntry& s) {
        // The player is placed before the stage is sent, so a step request that follows it is
        // judged from the new position.
        sight.place(c.identity(), s.mapId, {s.x, s.y});
        if (stepService) stepService->place(s.mapId, s.fileId, s.x, s.y, s.tmpId);
        {
            std::lock_guard lock(mutex);
            lastStage[c.identity()] = s;
        }
        c.sendMessage(makeStage(s));
        // Recorded last, so whoever waits for this step knows the message has already been handed
        // to the connection.
        record("stage " + std::to_string(s.mapId) + " " + std::to_string(s.fileId));
    }
    // The player stepped onto a gate: the stage of its destination follows.
    void through(GameConnection& c, const MapGate& gate, const MapGrid& to) {
        StageEntry s;
        {
            // The lock covers only the lookup, because record() and send() below take the same
            // mutex. A connection without a last stage starts from the entry's defaults.
            std::lock_guard lock(mutex);
            const auto it = lastStage.find(c.identity());
            if (it != lastStage.end()) s = it->second;
        }
        s.mapId = gate.toMap;
        s.fileId = to.fileId;
        s.x = static_cast<std::uint16_t>(gate.toX);
        s.y = static_cast<std::uint16_t>(gate.toY);
        const Bytes name = gbkFromUtf8(to.name);
        s.mapName.assign(name.begin(), name.end());
        record("gate " + std::to_string(gate.id));
        send(c, s);
    }

    // Plays the scenario on its own thread, once.
    void startCreatures(GameServer& game) {
        // Checked and set under the lock, so ready reports from several connections start one
        // thread between them.
        std::lock_guard lock(mutex);
        if (creaturesStarted || options.creatures.empty()) return;
        creaturesStarted = true;
        player = std::thread([this, &game] {
            const auto& events = options.creatures;
            const auto again = std::find_if(events.begin(), events.end(), [](const CreatureEvent& e) {
                return e.repeatStart;
            });
            for (size_t i = 0; i < events.size(); ++i) {
                const CreatureEvent& e = events[i];
                {
                    std::unique_lock lock(mutex);
                    // The pause doubles as the stop check: it ends early, and the thread with it,
                    // once stopping is set.
                    if (changed.wait_for(lock, std::chrono::milliseconds(e.waitMs), [&] { return stopping; })) return;
                }
                // Observed once per event, whoever is connected, and the result is looked up by
                // connection, so each client gets only its own messages.
                const auto deliveries = sight.observe(e);
                for (GameConnection& c : game.connections()) {
                    const auto to = deliveries.find(c.identity());
                    if (!c.isOpen() || to == deliveries.end()) continue;
                    for (const Bytes& m : to->second) c.sendMessage(m);
                }
                if (fightService) {
                    fightService->observe(e.message);
                    fightService->follow(e.change);
                }
                record("creature " + std::to_string(i + 1));
                // After the last event the index goes one before the repeat event and the loop's
                // increment lands on it: for the third event, i becomes 1, then 2. For the first
                // event the unsigned index wraps around and returns to 0. The "creature <n>"
                // records repeat likewise.
                if (i + 1 == events.size() && again != events.end())
                    i = static_cast<size_t>(again - events.begin()) - 1;
            }
        });
    }
    void stopCreatures() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            changed.notify_all();
        }
        // Joined outside the lock, since the thread needs the mutex to wake from its pause and to
        // record.
        if (player.joinable()) player.join();
    }

    WorldOptions options;
    Sight sight;
    std::unique_ptr<StepService> stepService;
    std::unique_ptr<FightService> fightService;
    std::unique_ptr<ItemService> itemService;
    bool creaturesStarted = false;
    bool stopping = false;
    std::thread player;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> steps;
    // These are indexes into steps, which hold because steps is only appended to.
    std::vector<size_t> consumed;  // positions returned by waitForStep
    // The last stage each connection was sent.
    std::map<const void*, StageEntry> lastStage;
};

WorldService::WorldService(GameServer& gameServer, LoginService& login, WorldOptions options)
    : state_(std::make_shared<State>(std::move(options))), game_(gameServer) {
    // The callbacks keep the state weakly, so they neither prolong its life nor act once it is
    // gone.
    std::weak_ptr<State> weak = state_;
    if (!state_->options.stagesAfterLogin.empty()) state_->sight.setMap(state_->options.stagesAfterLogin.front().mapId);
    if (!state_->options.maps.empty()) {
        state_->stepService = std::make_unique<StepService>(gameServer, state_->options.maps, state_->options.gates);
        state_->stepService->onStep([weak](const std::string& step) {
            if (auto s = weak.lock()) s->record(step);
        });
        state_->stepService->onMove([weak](GameConnection& c, StepService::Cell asked, StepService::Cell now) {
            auto s = weak.lock();
            if (!s) return;
            for (const Bytes& m : s->sight.playerMoved(c.identity(), {asked.x, asked.y}, {now.x, now.y}))
                c.sendMessage(m);
        });
        state_->stepService->onGate([weak](GameConnection& c, const MapGate& gate, const MapGrid& to) {
            if (auto s = weak.lock()) s->through(c, gate, to);
        });
    }
    if (state_->options.fight.active)
        state_->fightService = std::make_unique<FightService>(gameServer, state_->options.fight);
    if (state_->options.items.active)
        state_->itemService = std::make_unique<ItemService>(gameServer, state_->options.items);
    serveGameServer(gameServer);
    login.update([weak, service = &login](LoginOptions& o) {
        o.afterGameLogin = [weak, service](GameConnection& c) {
            auto s = weak.lock();
            if (!s) return;
            // The character is the role the client logged in with (its name goes out as gb2312).
            const std::string role = service->lastGameLoginRole();
            // Each stage is a copy, so the role's name goes into this login's message and leaves
            // the options unchanged for the next.
            for (StageEntry stage : s->options.stagesAfterLogin) {
                if (!role.empty()) {
                    const Bytes name = gbkFromUtf8(role);
                    stage.name.assign(name.begin(), name.end());
                }
                s->send(c, stage);
            }
            for (const Bytes& message : s->options.messagesAfterLogin) c.sendMessage(message);
        };
    });
}

void WorldService::serveGameServer(GameServer& other) {
    std::weak_ptr<State> weak = state_;
    other.onMessage(kStageReadyId, [weak, &other](GameConnection& c, const ReceivedMessage&) {
        auto s = weak.lock();
        if (!s) return;
        s->record("ready");
        // The answer comes first, then the configured messages, the item lists and the creatures
        // in range. The scenario starts last, so its first event finds this connection already
        // entered.
        c.sendMessage(makeMessage(kStageReadyId));
        for (const Bytes& m : s->options.afterReady) c.sendMessage(m);
        if (s->itemService)
            for (const Bytes& m : s->itemService->entryLists()) c.sendMessage(m);
        for (const Bytes& m : s->sight.entered(c.identity())) c.sendMessage(m);
        s->startCreatures(other);
    });
    // A PK-mode request is granted as asked.
    other.onMessage(kPkModeId, [](GameConnection& c, const ReceivedMessage& m) {
        const ByteView body = m.body();
        // Only the first byte is read, and a request with an empty body gets no answer.
        if (!body.empty()) c.sendMessage(makePkMode(body[0]));
    });
}

WorldService::~WorldService() {
    game_.onMessage(kStageReadyId, nullptr);
    game_.onMessage(kPkModeId, nullptr);
    // The scenario thread uses the fight service, so it is stopped and joined before the services
    // are destroyed.
    state_->stopCreatures();
    state_->stepService.reset();
    state_->fightService.reset();
    state_->itemService.reset();
}

void WorldService::send(ByteView message) {
    for (GameConnection& c : game_.connections())
        if (c.isOpen()) c.sendMessage(message);
    // The fight service sees the message too, even when no connection is open; the sight does not.
    if (state_->fightService) state_->fightService->observe(message);
}

std::vector<std::string> WorldService::requests() const {
    std::vector<std::string> out;
    // Messages for which requestRecord gives no line are left out.
    for (const ReceivedMessage& m : game_.received())
        if (auto line = requestRecord(m)) out.push_back(std::move(*line));
    return out;
}

FightService* WorldService::fight() const { return state_->fightService.get(); }

ItemService* WorldService::items() const { return state_->itemService.get(); }

void WorldService::sendStage(const StageEntry& stage) {
    for (GameConnection& c : game_.connections())
        if (c.isOpen()) state_->send(c, stage);
}

std::vector<std::string> WorldService::steps() const {
    std::lock_guard lock(state_->mutex);
    return state_->steps;
}

bool WorldService::waitForStep(const std::string& step, std::chrono::milliseconds timeout) {
    std::unique_lock lock(state_->mutex);
    auto& s = *state_;
    auto find = [&]() -> bool {
        for (size_t i = 0; i < s.steps.size(); ++i) {
            if (s.steps[i] != step) continue;
            if (std::find(s.consumed.begin(), s.consumed.end(), i) != s.consumed.end()) continue;
            // Claiming the position makes equal steps count separately: with "ready" recorded
            // twice, two calls succeed and a third waits for another.
            s.consumed.push_back(i);
            return true;
        }
        return false;
    };
    // The search runs once before waiting and again at each wake-up, with the mutex held, so a
    // step already recorded returns at once. The result is false when the time runs out.
    return s.changed.wait_for(lock, timeout, find);
}

}  // namespace devserver
