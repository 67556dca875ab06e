#include "ui/chatsystem/ChatLine.h"

#include <algorithm>

#include "Game.h"
#include "MsgDefines/AvatarMsgs/ChatMessageEnDecoder.h"
#include "creatures/MainPlayer.h"
#include "rt/Json.h"
#include "starling/utils/Base64.h"
#include "starling/utils/BdfManager.h"
#include "ui/chatsystem/chatMessage.h"

namespace ui::chatsystem {

using Chat = MsgDefines::AvatarMsgs::ChatMessageEnDecoder;
using starling::utils::Markup;

namespace {

constexpr const char* kTextColour = "#e0d4aa";
constexpr const char* kNameColour = "#00ccff";
constexpr const char* kVoiceMarkColour = "#33dd00";
constexpr const char* kColon = "\xEF\xBC\x9A";  // "："

Markup globalText(std::string_view section, int id) {
    return Markup::trusted(starling::utils::BdfManager::globalText(section, id));
}

// The message as the line shows it: the filed text (markup already), a voice record's words
// (outside text), or nothing for another JSON value.
Markup shownText(const std::string& msg, const ChatText& read, ChatPlace place) {
    switch (read.kind) {
        case ChatText::Kind::Text:
            return Markup::trusted(msg);
        case ChatText::Kind::Other:
            return {};
        case ChatText::Kind::Voice:
            break;
    }
    if (place == ChatPlace::Strip)
        return Markup::text(read.words) + Markup::font(kVoiceMarkColour, Markup::trusted("(") + globalText("system", 82) +
                                                                            Markup::trusted(")"));
    // The record's own JSON text when its clip cannot play: data, so escaped too.
    return read.playable() ? Markup::text(read.words) : Markup::text(msg);
}

}  // namespace

bool ChatText::playable() const {
    return std::none_of(audioUrl.begin(), audioUrl.end(), [](char c) { return static_cast<unsigned char>(c) >= 127; });
}

namespace {

// Whether the parser could read the text as JSON at all: a JSON text begins, past its blanks,
// with a value's first character (or a byte-order mark, which the parser skips). A player's
// words mostly begin otherwise, and are then known as text without a parse and its error.
bool mayBeJson(std::string_view msg) {
    const size_t at = msg.find_first_not_of(" \t\n\r");
    if (at == std::string_view::npos) return false;
    switch (msg[at]) {
        case '{': case '[': case '"': case '-': case 't': case 'f': case 'n': case '\xEF': return true;
        default: return msg[at] >= '0' && msg[at] <= '9';
    }
}

}  // namespace

ChatText readChatText(std::string_view msg) {
    ChatText out;
    if (!mayBeJson(msg)) return out;
    try {
        const rt::Value v = rt::JSON::parse(msg);
        const rt::Value text = v.get("text"), addr = v.get("soundaddr"), time = v.get("time");
        if (!text.toBoolean() || !addr.toBoolean() || !time.toBoolean()) {
            out.kind = ChatText::Kind::Other;
            return out;
        }
        out.kind = ChatText::Kind::Voice;
        out.words = text.toString();
        out.audioUrl = starling::utils::Base64::decode(addr.toString());
        out.ms = time.toNumber();
    } catch (const std::exception&) {
        out = ChatText{};
    }
    return out;
}

bool isServerChannel(int type) {
    return type == Chat::CHAT_TYPE_SYSTEM || type == Chat::CHAT_TYPE_SYSTEMNOTICE || type == Chat::CHAT_TYPE_GM ||
           type == Chat::CHAT_TYPE_CENTER;
}

Markup chatLine(const ChatEntry& e, ChatPlace place) {
    const bool list = place == ChatPlace::List;
    std::string msg = chatDialog::getRealName(e.msg);
    const ChatText read = readChatText(msg);
    // Item tokens on a plain text as filed; a voice record's words are only ever text.
    if (read.kind == ChatText::Kind::Text && (e.type == Chat::CHAT_TYPE_GM || e.type == Chat::CHAT_TYPE_SYSTEM))
        msg = chatMessage::static_getSysItemstr(msg);
    const Markup X = shownText(msg, read, place);

    const std::string C = chatMessage::channelColour(e.type);
    const Markup TAG = globalText("chatsystem", e.type);
    const std::string realTarget = chatDialog::getRealName(e.tager);
    const Markup RT = Markup::text(realTarget);
    const Markup S = Markup::text(e.sender);
    const Markup RS = Markup::text(chatDialog::getRealName(e.sender));
    const auto& mp = Game::_mainPlayer();
    const bool own = mp && e.sender == mp->m_szName();
    const bool isPrivate = e.type == Chat::CHAT_TYPE_PRIVATE && !(list ? e.tager.empty() : realTarget.empty());
    const Markup colon = Markup::trusted(kColon);
    const Markup shown = Markup::font(kTextColour, X);
    const Markup open = Markup::trusted(std::string("<font color='") + kNameColour + "'>");
    const Markup close = Markup::trusted("</font>");

    // The list tests its own line before the empty sender, the strip after it.
    if (e.sender.empty() && !(list && own)) return Markup::font(kTextColour, TAG + X);
    if (own && isPrivate) {
        return Markup::font(C, TAG) +
               Markup::link("username+" + e.sender, open + Markup::font(C, globalText("system", 87)) +
                                                        Markup::font(kNameColour, RT + colon) + close) +
               shown;
    }
    // Another player: the list by the tag-free name, the strip as received.
    const Markup& name = own || !list ? S : RS;
    const std::string& event = own || !list ? e.sender : chatDialog::getRealName(e.sender);
    if (!own && isPrivate) {
        const Markup inner = open + Markup::font(kNameColour, name) + Markup::font(kTextColour, globalText("system", 88)) + close;
        // The list leaves the tag's font open around the name, as the game draws it.
        if (list) return Markup::trusted("<font color='" + C + "'>") + TAG + Markup::link("username+" + event, inner) + shown;
        return Markup::font(C, TAG) + Markup::link("username+" + event, inner) + shown;
    }
    return Markup::font(C, TAG) + Markup::link("username+" + event, Markup::font(kNameColour, name + colon)) + shown;
}

}  // namespace ui::chatsystem
