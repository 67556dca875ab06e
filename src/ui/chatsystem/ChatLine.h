// The rich text of one filed chat line, for the chat window's lists and for the main screen's
// chat strip: one builder, so both places treat outside text alike.
//
// What an entry holds (chatDialog::Entry): the sender and the target as received, and the text
// as the chat handler filed it. A player's plain line was escaped there around its item links,
// which were then drawn; the server's own channels (system, system notice, GM, centre) keep
// their markup; a voice record (a JSON object with a true "text", "soundaddr" and "time") is
// filed as received, since it is data.
//
// The builder, in this order: the server tags "[<n>区]" off the text; the voice record decoded,
// and its words escaped, so a "\u003c" in its JSON shows as "<" and never opens a tag; on a
// plain GM or system text the base-id item tokens drawn in their items' colours; then every name
// escaped. The channel tags, the fixed words and the tags around the pieces are the game's own.
#pragma once

#include <string>
#include <string_view>

#include "starling/utils/Markup.h"
#include "ui/chatsystem/chatDialog.h"

namespace ui::chatsystem {

using ChatEntry = chatDialog::Entry;

// The chat window's lists, or the main screen's strip. They differ as the game has them: the
// strip names another player as received (server tag included), the list by the tag-free name;
// the strip marks a voice line with a green "(voice)" word, the list shows a bubble instead.
enum class ChatPlace { List, Strip };

// A filed text read as the lines read it.
struct ChatText {
    enum class Kind {
        Text,   // not JSON: the text itself
        Voice,  // a voice record
        Other,  // any other JSON value: shown as nothing
    };
    Kind kind = Kind::Text;
    // A voice record's recognised text (a player's), its clip's address (the Base64 of
    // "soundaddr" decoded) and its length in milliseconds ("time" as a number).
    std::string words;
    std::string audioUrl;
    double ms = 0;
    // A clip address with a byte of 127 or more plays nothing: the list shows the record's JSON
    // text without a bubble.
    bool playable() const;
};
ChatText readChatText(std::string_view msg);

// Whether the lines of a channel are the server's own text rather than a player's.
bool isServerChannel(int type);

starling::utils::Markup chatLine(const ChatEntry& entry, ChatPlace place);

}  // namespace ui::chatsystem
