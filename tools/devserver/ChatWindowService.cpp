/*
 * Echoes the client's chat lines back on the connection they came from and builds a fixed set of
 * sample lines. Both paths fill a ChatLine through lineOf() and encode it with makeChatLine(). The
 * handler keeps no state besides the listener it owns.
 */
#include "devserver/ChatWindowService.h"

#include "devserver/GameConnection.h"
#include "devserver/GameServer.h"
#include "devserver/ReceivedMessage.h"

namespace devserver {

namespace {

ChatLine lineOf(std::uint8_t channel, std::string name, std::string text, std::string target = {}) {
    ChatLine l;
    l.channel = channel;
    l.name = std::move(name);
    l.text = std::move(text);
    l.target = std::move(target);
    return l;
}

// The text goes in unescaped, so it must hold no quote or backslash. The address is sent as Base64
// and the time as a quoted number: 4000 gives "time":"4000".
std::string voiceRecord(const std::string& text, const std::string& address, int ms) {
    const std::string a(address);
    return "{\"text\":\"" + text + "\",\"soundaddr\":\"" +
           base64(ByteView(reinterpret_cast<const std::uint8_t*>(a.data()), a.size())) + "\",\"time\":\"" +
           std::to_string(ms) + "\"}";
}

}  // namespace

ChatWindowService::ChatWindowService(GameServer& server, std::function<void(const SentChat&)> onLine) {
    server.onMessage(kChatId, [onLine = std::move(onLine)](GameConnection& c, const ReceivedMessage& m) {
        // The listener hears the line before the echo is sent. A line that cannot be read reaches
        // neither.
        if (onLine)
            if (const auto sent = readChatLine(m.message)) onLine(*sent);
        if (auto echo = echoOf(m.message)) c.sendMessage(*echo);
    });
}

std::optional<Bytes> ChatWindowService::echoOf(ByteView message) {
    const auto sent = readChatLine(message);
    if (!sent) return std::nullopt;
    // Rebuilt, not copied: only channel, names and text survive, while the source id, country and
    // send time go back as 0 and the size is counted anew.
    return makeChatLine(lineOf(sent->channel, sent->name, sent->text, sent->target));
}

std::vector<Bytes> ChatWindowService::sampleLines() {
    std::vector<Bytes> out;
    // Texts are sent as written, markup included. The item links here carry a short number after
    // the comma, not the Base64 record that itemLink() puts there.
    for (const ChatLine& l : {
             lineOf(2, "路人", "附近有人组队吗？"),
             lineOf(8, "[2区]旅人", "世界频道，大家好"),
             lineOf(8, "行者", "<font size='99'>大字</font> & <b>粗</b>"),
             lineOf(5, "行者", voiceRecord("行会集合", "http://voice.local/guild1.amr", 4000)),
             lineOf(4, "路人", voiceRecord("跟上", "http://voice.local/team1.amr", 2000)),
             lineOf(2, "路人", voiceRecord("这边", "http://voice.local/near1.amr", 90000)),
             lineOf(1, "[2区]旅人", "你好，在吗？", "tester"),
             lineOf(3, "", "恭喜获得<i>聊天长剑,8500</i>和<i>聊天宝石,8501</i>"),
             lineOf(13, "", "GM公告：<i>聊天长剑,8500</i>今晚双倍"),
         })
        out.push_back(makeChatLine(l));
    return out;
}

}  // namespace devserver
