/*
 * Builds chat, item and skill messages field by field, reads the client's chat lines and short-cut
 * requests back out of the same layouts, and echoes skill-bar requests. The make and read
 * functions are stateless, and each pair must agree on field order and widths, since neither side
 * carries tags. SkillService registers handlers that read a request, take the current error code
 * from a state shared with refuse(), and send the request's own fields back. That state is guarded
 * by a mutex because refuse() may run on another thread than the handlers.
 */
#include "devserver/ChatSkills.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "devserver/GameServer.h"

namespace devserver {

namespace {

// Width in bytes of a name field; the fixed offsets in readChatLine() (54, 62, 118, 139) count on
// it.
constexpr std::size_t kName = 48;

// Writes the low half first, so 0x100000002 goes out as 2, then 1. The unsigned copy keeps the
// shift free of sign bits for negative values.
MessageWriter& int64(MessageWriter& w, std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    return w.int32(static_cast<std::int32_t>(u & 0xFFFFFFFFu)).int32(static_cast<std::int32_t>(u >> 32));
}

void shortCut(MessageWriter& w, const ShortCut& s) {
    int64(w, s.id).int32(s.skill ? 1 : 0).byte(s.slot).byte(s.row).byte(s.col).byte(s.plan);
}

}  // namespace

// The size field counts the closing zero: "hi" is sent with size 3 in a message of 154 bytes. A
// declaredSize changes only that field, not the bytes that follow, so a line whose size disagrees
// with its text can be built.
Bytes makeChatLine(const ChatLine& line) {
    Bytes text = gbkFromUtf8(line.text);
    text.push_back(0);
    MessageWriter w(kChatId);
    w.int32(0).byte(line.channel).byte(0).text(line.name, kName).zeros(8).text(line.target, kName).zeros(8);
    w.int32(0).byte(line.banner ? 1 : 0).int32(0).int32(0).zeros(8);
    w.int32(line.declaredSize.value_or(static_cast<std::int32_t>(text.size()))).raw(text);
    return w.finish();
}

namespace {

// The caller must have checked that 48 bytes follow the offset. A name filling the whole field has
// no closing zero, so the width ends the scan as well.
std::string nameAt(ByteView body, std::size_t at) {
    std::size_t n = 0;
    while (n < kName && body[at + n] != 0) ++n;
    return utf8FromGbk(body.subspan(at, n));
}

}  // namespace

std::optional<SentChat> readChatLine(ByteView message) {
    // Bytes of the body before the text, the size field at 139 included; with the 8-byte header
    // this is the layout's 151.
    constexpr std::size_t kFixed = 143;
    if (messageId(message) != kChatId) return std::nullopt;
    const ByteView body = messageBody(message);
    if (body.size() < kFixed) return std::nullopt;
    SentChat c;
    c.channel = body[4];
    c.country = body[5];
    c.name = nameAt(body, 6);
    c.srcId.assign(body.begin() + 54, body.begin() + 62);
    c.target = nameAt(body, 62);
    c.sendTime = readLE32(body, 118);
    const std::uint32_t size = readLE32(body, 139);
    // The subtraction cannot wrap, as the body was found to hold at least kFixed bytes. A negative
    // size reads as a huge unsigned number and is refused here too; bytes beyond the declared size
    // are ignored.
    if (size > body.size() - kFixed) return std::nullopt;
    ByteView text = body.subspan(kFixed, size);
    while (!text.empty() && text.back() == 0) text = text.first(text.size() - 1);
    c.text = utf8FromGbk(text);
    return c;
}

// The fields up to and including the property count take 82 bytes and each property adds 6, so two
// properties give 94. declaredCount replaces the count alone; the properties written stay the
// same.
Bytes makeChatItemRecord(const ChatItem& item) {
    MessageWriter w;
    w.int32(static_cast<std::int32_t>(item.idLow)).int32(static_cast<std::int32_t>(item.idHigh));
    w.int32(item.baseId).zeros(4 * 5).int32(item.count).int32(0).byte(0).byte(0).zeros(32).int32(0);
    w.int32(item.declaredCount.value_or(static_cast<std::int32_t>(item.properties.size())));
    for (const auto& p : item.properties) w.byte(p.from).byte(p.type).int32(p.value);
    return w.finish();
}

std::string base64(ByteView bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each group of up to three bytes fills 24 bits from the top, and n bytes give n + 1 letters
    // before the padding. The single byte 0x4D becomes 0x4D0000, whose first two six-bit values
    // are 19 and 16: "TQ==".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = std::uint32_t{bytes[i]} << 16;
        if (n > 1) v |= std::uint32_t{bytes[i + 1]} << 8;
        if (n > 2) v |= bytes[i + 2];
        for (std::size_t k = 0; k < 4; ++k) out.push_back(k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=');
    }
    return out;
}

std::string itemLink(std::string_view name, ByteView record) {
    return "<i>" + std::string(name) + "," + base64(record) + "</i>";
}

// Has no message header, so the same 17 bytes serve for a single added skill and for each entry of
// the full list. The two change flags are sent as 0.
Bytes makeSkillRecord(const Skill& s) {
    MessageWriter w;
    w.int32(s.id).int32(s.level).int32(s.exp).byte(s.locked ? 1 : 0).byte(0).byte(s.continuous ? 1 : 0).byte(0);
    w.byte(s.open ? 1 : 0);
    return w.finish();
}

Bytes makeSkillAdd(const Skill& skill) { return MessageWriter(kSkillAddId).raw(makeSkillRecord(skill)).finish(); }

Bytes makeAllSkills(const std::vector<Skill>& skills, std::optional<std::int32_t> declaredCount) {
    MessageWriter w(kAllSkillsId);
    w.int32(declaredCount.value_or(static_cast<std::int32_t>(skills.size())));
    for (const Skill& s : skills) w.raw(makeSkillRecord(s));
    return w.finish();
}

// Only the set answer ends in the old row and column, sent as 0, which makes it two bytes longer
// than the removal. Another id throws, as neither layout would fit it.
Bytes makeShortCutAnswer(std::uint16_t id, std::uint8_t error, const ShortCut& s) {
    if (id != kSetShortCutId && id != kDelShortCutId) throw std::invalid_argument("no short-cut answer id");
    MessageWriter w(id);
    w.byte(error);
    shortCut(w, s);
    if (id == kSetShortCutId) w.byte(0).byte(0);
    return w.finish();
}

std::optional<ShortCut> readShortCutRequest(ByteView message) {
    const std::uint16_t id = messageId(message);
    // Length 0 marks an id that is no short-cut request; otherwise the size must match exactly
    // before a field is read.
    const std::size_t length = id == kSetShortCutId ? 27 : id == kDelShortCutId ? 25 : 0;
    if (length == 0 || message.size() != length) return std::nullopt;
    MessageReader r("short-cut request", message, length);
    // Steps over the error code, which has a place in the request too. The old row and column at
    // the end of a set request are left unread.
    r.byte();
    ShortCut s;
    const std::uint32_t low = r.dword();
    const std::uint32_t high = r.dword();
    s.id = static_cast<std::int64_t>((std::uint64_t{high} << 32) | low);
    // A kind other than 1 is taken as an item, so the answer carries 0 for it.
    s.skill = r.int32() == 1;
    s.slot = r.byte();
    s.row = r.byte();
    s.col = r.byte();
    s.plan = r.byte();
    return s;
}

Bytes makeSkillSetting(std::uint32_t skillId, bool locked, bool continuous) {
    return MessageWriter(kSkillSettingId)
        .int32(static_cast<std::int32_t>(skillId))
        .byte(locked ? 1 : 0)
        .byte(continuous ? 1 : 0)
        .finish();
}

Bytes makeMagicCold(std::uint32_t skillId, std::uint32_t publicTick, std::uint32_t selfTick) {
    return MessageWriter(kMagicColdId)
        .int32(static_cast<std::int32_t>(skillId))
        .int32(static_cast<std::int32_t>(publicTick))
        .int32(static_cast<std::int32_t>(selfTick))
        .finish();
}

struct SkillService::State {
    std::mutex mutex;
    std::uint8_t error = 0;
    // Returns a copy, so the lock is released before the answer is sent.
    std::uint8_t errorNow() {
        std::lock_guard lock(mutex);
        return error;
    }
};

SkillService::SkillService(GameServer& game) : state_(std::make_shared<State>()), game_(game) {
    // The handlers hold the state weakly: one that runs after the service is gone finds nothing to
    // lock and sends no answer.
    std::weak_ptr<State> weak = state_;
    for (const std::uint16_t id : {kSetShortCutId, kDelShortCutId}) {
        game.onMessage(id, [weak, id](GameConnection& c, const ReceivedMessage& m) {
            auto s = weak.lock();
            const auto request = readShortCutRequest(m.message);
            if (!s || !request) return;
            c.sendMessage(makeShortCutAnswer(id, s->errorNow(), *request));
        });
    }
    game.onMessage(kSkillSettingId, [weak](GameConnection& c, const ReceivedMessage& m) {
        // 14 is the 8-byte header, the skill id and two flags. A nonzero flag is echoed as 1.
        if (!weak.lock() || m.message.size() != 14) return;
        MessageReader r("skill setting", m.message, 14);
        const std::uint32_t skill = r.dword();
        const bool locked = r.byte() != 0;
        const bool continuous = r.byte() != 0;
        c.sendMessage(makeSkillSetting(skill, locked, continuous));
    });
}

SkillService::~SkillService() {
    // Replaces each handler set by the constructor with a null one, which is why the server must
    // still exist here.
    for (const std::uint16_t id : {kSetShortCutId, kDelShortCutId, kSkillSettingId}) game_.onMessage(id, nullptr);
}

void SkillService::refuse(std::uint8_t error) {
    std::lock_guard lock(state_->mutex);
    state_->error = error;
}

}  // namespace devserver
