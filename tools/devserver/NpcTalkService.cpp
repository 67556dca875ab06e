/*
 * Answers NPC visits and talk choices from a scenario held in memory. The parser turns text lines
 * into talks and answers, the constructor moves these into a shared state and registers two
 * message handlers, and each handler records the request, looks up its reply under the state's
 * mutex and sends it after releasing the mutex. The make functions build the reply messages and
 * can be used without the service. setTalk can change a talk while the server runs, whereas the
 * answers stay as constructed.
 */
#include "devserver/NpcTalkService.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "devserver/GameConnection.h"
#include "devserver/GameServer.h"
#include "devserver/ReceivedMessage.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr std::uint16_t kVisitId = 0x0428;
constexpr std::uint16_t kChoiceId = 0x0901;
constexpr std::size_t kFuncnameLen = 116;
// The sum of the choice's fields: 1 + 116 + 1 + 48 + 4 + 4 + 1 = 175.
constexpr std::size_t kChoiceBody = 175;
constexpr std::size_t kQuestRecord = 2231;

// Low byte first, with no bounds check: the caller must have made sure that at + 1 lies inside the
// view.
std::uint16_t le16(ByteView b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

// A zero-padded field's bytes up to its first zero (the client writes gb2312; the scenario's
// function texts are ASCII).
std::string fixedText(ByteView b, std::size_t at, std::size_t width) {
    std::string s;
    for (std::size_t i = at; i < at + width && b[i] != 0; ++i) s.push_back(static_cast<char>(b[i]));
    return s;
}

}  // namespace

// The count field holds the length of the converted text, not of the UTF-8 input: a Chinese
// character of three UTF-8 bytes counts as two.
Bytes makeNpcTalk(std::uint32_t tmpId, const std::string& text, std::uint32_t script) {
    const Bytes gbk = gbkFromUtf8(text);
    return MessageWriter(0x0905)
        .int32(static_cast<std::int32_t>(tmpId))
        .int32(static_cast<std::int32_t>(script))
        .int32(static_cast<std::int32_t>(gbk.size()))
        .raw(gbk)
        .finish();
}

Bytes makeNpcQuestFinish(std::uint32_t id, std::uint8_t status) {
    return MessageWriter(0x0904).int32(static_cast<std::int32_t>(id)).byte(status).finish();
}

// The padding is worked out from the offsets: 12 bytes of numbers plus 120 zeros reach the name at
// 132, which ends at 180, and 2050 more zeros put the state at 2230, the last byte.
Bytes makeNpcQuestRecord(const NpcTalkQuest& quest) {
    // id, section, type at 0, 4, 8; the name at 132 (48 bytes); the state last.
    Bytes r = MessageWriter(0)
                  .int32(static_cast<std::int32_t>(quest.id))
                  .int32(0)
                  .int32(static_cast<std::int32_t>(quest.type))
                  .zeros(132 - 12)
                  .text(quest.name, 48)
                  .zeros(kQuestRecord - 180 - 1)
                  .byte(quest.status)
                  .finish();
    // The writer puts a message head in front; it is cut off here because the record is embedded
    // in another message that has its own.
    return Bytes(r.begin() + static_cast<std::ptrdiff_t>(kMessageHead), r.end());
}

Bytes makeNpcQuestCreate(const NpcTalkQuest& quest) {
    return MessageWriter(0x0902).raw(makeNpcQuestRecord(quest)).finish();
}

namespace {

std::uint32_t number(const std::string& line, const std::string& v) {
    try {
        size_t used = 0;
        const unsigned long n = std::stoul(v, &used);
        // stoul stops at the first character that is no digit, so "12x" gives 12 with used at 2 of
        // 3 and is refused. The upper bound matters where unsigned long is wider than 32 bits.
        if (used == v.size() && n <= 0xFFFFFFFFul) return static_cast<std::uint32_t>(n);
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("npc talk line \"" + line + "\": \"" + v + "\" is no number");
}

}  // namespace

NpcTalkScenario NpcTalkScenario::parse(std::string_view text) {
    NpcTalkScenario out;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        // getline leaves the carriage return of a CRLF file, which would otherwise end up in the
        // talk text or the last value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!isLine(line)) continue;
        std::istringstream words(line);
        std::string verb, first;
        words >> verb >> first;
        if (first.empty()) throw std::invalid_argument("npc talk line \"" + line + "\": nothing after the word");
        if (verb == "talk") {
            std::string rest;
            std::getline(words, rest);
            // Only the spaces before the talk text are dropped; those inside it stay, as the rest
            // of the line is taken whole.
            const size_t start = rest.find_first_not_of(' ');
            if (start == std::string::npos) throw std::invalid_argument("npc talk line \"" + line + "\": no talk text");
            out.talks.push_back({number(line, first), rest.substr(start)});
            continue;
        }
        NpcTalkAnswer a;
        a.funcname = first;
        // Pairs are split at whitespace, so a quest name cannot contain a space. A key left out
        // keeps the default of its field, such as 3 for the finished state.
        for (std::string kv; words >> kv;) {
            const size_t eq = kv.find('=');
            if (eq == std::string::npos) throw std::invalid_argument("npc talk line \"" + line + "\": \"" + kv + "\" is no key=value");
            const std::string k = kv.substr(0, eq), v = kv.substr(eq + 1);
            if (k == "finish") a.finishedId = number(line, v);
            else if (k == "status") a.finishedStatus = static_cast<std::uint8_t>(number(line, v));
            else if (k == "create") a.created.id = number(line, v);
            else if (k == "type") a.created.type = number(line, v);
            else if (k == "name") a.created.name = v;
            else throw std::invalid_argument("npc talk line \"" + line + "\": unknown key \"" + k + "\"");
        }
        out.answers.push_back(std::move(a));
    }
    return out;
}

bool NpcTalkScenario::isLine(std::string_view line) { return line.rfind("talk ", 0) == 0 || line.rfind("choose ", 0) == 0; }

// Shared by the handlers on the server's thread and the public members on others, so talks and
// records are touched only with the mutex held once the handlers are installed.
struct NpcTalkService::State {
    mutable std::mutex mutex;
    std::vector<NpcTalkLine> talks;
    std::vector<NpcTalkAnswer> answers;
    std::vector<std::string> records;
};

NpcTalkService::NpcTalkService(GameServer& server, std::vector<NpcTalkLine> talks, std::vector<NpcTalkAnswer> answers)
    : state_(std::make_shared<State>()) {
    state_->talks = std::move(talks);
    state_->answers = std::move(answers);
    // The handlers hold only a weak pointer, so they do not keep the state alive; once the service
    // is destroyed, lock() yields null and they return without answering.
    std::weak_ptr<State> weak = state_;
    server.onMessage(kVisitId, [weak](GameConnection& c, const ReceivedMessage& m) {
        const auto s = weak.lock();
        const ByteView b = m.body();
        // The fields read below take 4 + 2 + 2 bytes; a shorter visit is neither recorded nor
        // answered.
        if (!s || b.size() < 8) return;
        const std::uint32_t tmp = readLE32(b, 0);
        std::optional<Bytes> talk;
        std::vector<std::string> commands;
        {
            std::lock_guard lock(s->mutex);
            s->records.push_back("visit " + std::to_string(tmp) + " " + std::to_string(le16(b, 4)) + " " +
                                 std::to_string(le16(b, 6)));
            // The loop runs on after a match, so when the constructor was given several talks for
            // one NPC, the last one wins.
            for (const auto& t : s->talks)
                if (t.tmpId == tmp) {
                    talk = makeNpcTalk(tmp, t.text);
                    commands = t.commands;
                }
        }
        // Sent outside the lock, the talk before its commands. An unknown NPC gets no reply,
        // though its visit is recorded.
        if (talk) c.sendMessage(*talk);
        for (const auto& command : commands) c.sendMessage(makeScriptCommand(command));
    });
    server.onMessage(kChoiceId, [weak](GameConnection& c, const ReceivedMessage& m) {
        const auto s = weak.lock();
        const ByteView b = m.body();
        if (!s || b.size() < kChoiceBody) return;
        // The function text starts after the type byte, at 1, and fills 116 bytes, which puts the
        // showone byte at 117.
        const std::string f = fixedText(b, 1, kFuncnameLen);
        std::vector<Bytes> out;
        {
            std::lock_guard lock(s->mutex);
            s->records.push_back("choose type=" + std::to_string(b[0]) + " f=" + f + " showone=" +
                                 std::to_string(b[1 + kFuncnameLen]));
            // Here every answer with the same function text contributes, in the order given. One
            // with finish=5 and create=6 yields 0x0904 for quest 5, then 0x0902 for quest 6; an id
            // of 0 leaves its message out.
            for (const auto& a : s->answers) {
                if (a.funcname != f) continue;
                if (a.finishedId != 0) out.push_back(makeNpcQuestFinish(a.finishedId, a.finishedStatus));
                if (a.created.id != 0) out.push_back(makeNpcQuestCreate(a.created));
            }
        }
        for (const auto& o : out) c.sendMessage(o);
    });
}

NpcTalkService::~NpcTalkService() = default;

void NpcTalkService::setTalk(const NpcTalkLine& talk) {
    std::lock_guard lock(state_->mutex);
    auto& talks = state_->talks;
    // Removing all entries of the NPC first leaves just the new one, and the old talk's commands
    // go with it.
    talks.erase(std::remove_if(talks.begin(), talks.end(), [&](const NpcTalkLine& t) { return t.tmpId == talk.tmpId; }),
                talks.end());
    talks.push_back(talk);
}

std::vector<std::string> NpcTalkService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

}  // namespace devserver
