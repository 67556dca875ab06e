/*
 * Turns scenario lines into quest records and quest records into messages, and sends them in
 * answer to script calls beginning with "questtracker_". The constructor moves the parsed records
 * into a state shared with the call handler, which looks up the id, sends what the matching writer
 * built and then logs the call. The quests are not changed after that, so the handler reads them
 * without a lock; the mutex guards the log alone.
 */
#include "devserver/QuestTrackerService.h"

#include <charconv>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "devserver/GameConnection.h"
#include "devserver/ScenarioLine.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

// Byte widths of the fixed text fields. With nine 4-byte numbers and three single bytes they give
// the record's size: 36 + 3*48 + 2*512 + 1024 + 3 = 2231, so a changed width shifts every field
// after it.
constexpr std::size_t kNameWidth = 48;
constexpr std::size_t kTextWidth = 512;
constexpr std::size_t kRewardWidth = 1024;
constexpr std::size_t kKillWidth = 300;

// The whole text must be one number in range: "12" passes, while "", "12x" and "+3" do not.
bool number(std::string_view s, std::int32_t& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

}  // namespace

// Built without a message id, so that the login list and the creation message can embed it as raw
// bytes. The later flag is not written.
Bytes makeQuestRecord(const QuestRecord& q) {
    return MessageWriter()
        .int32(q.id)
        .int32(q.section)
        .int32(q.type)
        .int32(q.subtype)
        .int32(q.level)
        .int32(0)
        .int32(q.beginNpc)
        .text(q.beginNpcName, kNameWidth)
        .int32(q.endNpc)
        .int32(0)
        .text(q.endNpcName, kNameWidth)
        .text(q.name, kNameWidth)
        .text(q.dis, kTextWidth)
        .text(q.target, kTextWidth)
        .text(q.reward, kRewardWidth)
        .byte(q.star)
        .byte(0)
        .byte(q.status)
        .finish();
}

Bytes makeQuestLogin(const std::vector<QuestRecord>& quests) {
    MessageWriter w(0x0907);
    w.int32(static_cast<std::int32_t>(quests.size()));
    for (const auto& q : quests) w.raw(makeQuestRecord(q));
    return w.finish();
}

Bytes makeQuestCreate(const QuestRecord& q) { return MessageWriter(0x0902).raw(makeQuestRecord(q)).finish(); }

Bytes makeQuestProgress(std::int32_t id, std::uint8_t status, const std::string& text, const std::string& killId) {
    const Bytes gbk = gbkFromUtf8(text);
    // The length counts the converted bytes and the closing zero, not the UTF-8 text: two Chinese
    // characters make 4 + 1 = 5, an empty text makes 1.
    return MessageWriter(0x0903)
        .int32(id)
        .byte(status)
        .text(killId, kKillWidth)
        .int32(static_cast<std::int32_t>(gbk.size() + 1))
        .raw(gbk)
        .byte(0)
        .finish();
}

Bytes makeQuestFinish(std::int32_t id, std::uint8_t status) {
    return MessageWriter(0x0904).int32(id).byte(status).finish();
}

std::vector<QuestRecord> parseQuestLines(std::string_view scenario) {
    std::vector<QuestRecord> out;
    std::istringstream in{std::string(scenario)};
    for (std::string raw; std::getline(in, raw);) {
        if (raw.rfind("quest ", 0) != 0) continue;
        // The target is cut off before the line is split into fields, because it may hold spaces
        // and "=" of its own.
        const size_t at = raw.find(" target=");
        const ScenarioLine l = ScenarioLine::split("quest line", raw.substr(0, at));
        if (at == std::string::npos) l.fail("missing target");
        QuestRecord q;
        q.id = static_cast<std::int32_t>(l.num("id", 0, true));
        q.type = static_cast<std::int32_t>(l.num("type", 0, true));
        const auto status = l.num("status", 1);
        // Checked before the cast to one byte, where 256 would turn into 0.
        if (status < 0 || status > 255) l.fail("bad status");
        q.status = static_cast<std::uint8_t>(status);
        q.name = l.text_("name");
        q.endNpc = static_cast<std::int32_t>(l.num("npc", 0));
        const auto later = l.num("later", 0);
        if (later != 0 && later != 1) l.fail("bad later");
        q.later = later == 1;
        // 8 is the length of " target=" with its leading space.
        q.target = raw.substr(at + 8);
        if (!l.arg.empty()) l.fail("unexpected \"" + l.arg + "\"");
        out.push_back(std::move(q));
    }
    return out;
}

struct QuestTrackerService::State {
    mutable std::mutex mutex;
    std::vector<QuestRecord> quests;
    std::vector<std::string> records;

    // Takes the mutex itself, so it must not be called while the mutex is held.
    void record(std::string line) {
        std::lock_guard lock(mutex);
        records.push_back(std::move(line));
    }
    // Of two quests with one id the first is found. The pointer stays good because the list does
    // not change once the handler is registered.
    const QuestRecord* find(std::int32_t id) const {
        for (const auto& q : quests)
            if (q.id == id) return &q;
        return nullptr;
    }
    bool known(std::int32_t id) const { return find(id) != nullptr; }
    std::vector<QuestRecord> atLogin() const {
        std::vector<QuestRecord> out;
        for (const auto& q : quests)
            if (!q.later) out.push_back(q);
        return out;
    }
};

QuestTrackerService::QuestTrackerService(ScriptService& scripts, std::vector<QuestRecord> quests)
    : state_(std::make_shared<State>()) {
    state_->quests = std::move(quests);
    // The handler holds its own reference to the state, so calls can still be answered after the
    // service object is gone.
    scripts.alsoOnCall([s = state_](GameConnection& c, const ScriptCall& call) {
        // Calls of other services pass by here without being logged as refused.
        if (call.function.rfind("questtracker_", 0) != 0) return;
        const auto fields = splitFields(call.args, ',');
        std::int32_t id = 0, status = 0;
        if (call.function == "questtracker_login") {
            const auto given = s->atLogin();
            c.sendMessage(makeQuestLogin(given));
            s->record("login " + std::to_string(given.size()));
        } else if (call.function == "questtracker_progress" && fields.size() == 2 && number(fields[0], id) &&
                   number(fields[1], status) && status >= 0 && status <= 255 && s->known(id)) {
            c.sendMessage(makeQuestProgress(id, static_cast<std::uint8_t>(status)));
            s->record("progress " + std::to_string(id) + " " + std::to_string(status));
        } else if (call.function == "questtracker_finish" && fields.size() == 1 && number(fields[0], id) && s->known(id)) {
            c.sendMessage(makeQuestFinish(id));
            s->record("finish " + std::to_string(id));
        } else if (call.function == "questtracker_create" && fields.size() == 1 && number(fields[0], id) && s->known(id)) {
            // Works for every known quest, whether or not the login list has already given it.
            c.sendMessage(makeQuestCreate(*s->find(id)));
            s->record("create " + std::to_string(id));
        } else {
            // Also reached by a known call with a wrong number of arguments, an unknown id or a
            // status outside 0 to 255.
            s->record("refused " + call.text);
        }
    });
}

std::vector<std::string> QuestTrackerService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

}  // namespace devserver
