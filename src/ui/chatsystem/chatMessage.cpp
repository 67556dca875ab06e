/*
 * Fills one chat line from a message and answers the taps on it. clone must run first, since it
 * finds the label and the voice bubble that the other methods use without a check. setMessage then
 * finds out whether the text is a voice message, sets the rich text and ends in onTextResize,
 * which gives the line its height. Two members carry the result over to the later events: a
 * non-empty mAudioUrl makes the bubble count in the height, and a set mName turns a tap on the
 * text towards the sender instead of the item.
 */
#include "ui/chatsystem/chatMessage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Game.h"
#include "MsgDefines/AvatarMsgs/ChatMessageEnDecoder.h"
#include "StructDefines/stItem.h"
#include "component/K3Animation.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/RegExp.h"
#include "sdk/yaya/yayasdk.h"
#include "starling/events/Event.h"
#include "starling/events/TouchEvent.h"
#include "starling/events/Touch.h"
#include "starling/utils/TimeText.h"
#include "ui/chatsystem/ChatLine.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"

namespace ui::chatsystem {

using Chat = MsgDefines::AvatarMsgs::ChatMessageEnDecoder;
using starling::events::Event;

namespace {

constexpr int kText = 21;
constexpr int kBubble = 28;
constexpr int kSpeaker = 29;
constexpr int kLength = 31;
// The item detail's chat mode.
constexpr int kChatItemMode = 3;

// The lazy match ends at the first closing tag, so a text with two tokens gives two matches and
// not one long one. The expression is built at the first call and shared by the later ones.
const rt::RegExp& tokenExpression() {
    static const rt::RegExp re("<i>.*?<\\/i>", "gi");
    return re;
}

std::optional<std::string> ownName() {
    const auto& mp = Game::_mainPlayer();
    if (!mp) return std::nullopt;
    return mp->m_szName();
}

std::string hex(uint32_t colour) {
    // Eight characters hold the largest 32-bit value, ffffffff. to_chars writes no terminating
    // zero, so the text ends at r.ptr.
    char out[8];
    const auto r = std::to_chars(out, out + sizeof out, colour, 16);
    return std::string(out, r.ptr);
}

// The token's name (between "<i>" and the first comma) and its base id (parseInt of what
// follows the comma, the closing tag included); none without a comma.
struct Token {
    std::string name;
    int id = 0;
};
std::optional<Token> readToken(const std::string& token) {
    const size_t comma = token.find(',');
    if (comma == std::string::npos) return std::nullopt;
    Token t;
    // The opening tag takes three characters, so the name starts at index 3. With the name Sword
    // the comma is at index 8, and substr(3, 5) gives Sword.
    t.name = token.substr(3, comma - 3);
    t.id = rt::parseIntLenient(std::string_view(token).substr(comma + 1));
    return t;
}

// A token as shown: its name in its colour, or the token's name still in its tags.
std::string shownToken(const std::string& name, uint32_t colour) {
    // 0 stands for no known colour: the id was 0, the item table lacks it, or the item's own
    // colour is 0.
    if (colour == 0) return "<i>" + name + "</i>";
    return "<font color='#" + hex(colour) + "'>" + name + "</font>";
}

uint32_t colourOf(int id) {
    if (id == 0) return 0;
    const auto base = mydb_gamecfg::mydb_item_base_map_get(id);
    return base ? static_cast<uint32_t>(base->namecolor) : 0;
}

// Every token replaced by its own name in its own item's colour; a token without a comma stays
// its name (all of its text) inside the tags.
std::string replaceTokens(const std::string& str) {
    return rt::replace(str, tokenExpression(), [](const rt::RegExpMatch& m) {
        const std::string& token = m.text();
        const auto t = readToken(token);
        if (!t) return token;
        return shownToken(t->name, colourOf(t->id));
    });
}

}  // namespace

const char* chatMessage::channelColour(int type) {
    switch (type) {
        case Chat::CHAT_TYPE_REFMSG:
            return "#ffeebb";
        case Chat::CHAT_TYPE_CLAN:
            return "#66ff33";
        case Chat::CHAT_TYPE_GROUP:
            return "#00ffcc";
        case Chat::CHAT_TYPE_PRIVATE:
            return "#cc33ff";
        default:
            return "#ffcc00";
    }
}

// The length adds up to 330 to a base of 80, reached at 60000 ms. 30000 ms gives 165 + 80 = 245,
// two minutes are held at 410, and a negative or NaN time gives 80.
int chatMessage::bubbleWidth(double ms) {
    if (std::isnan(ms)) ms = 0;
    return static_cast<int>(std::round(std::min(std::max(0.0, ms * 330 / 60000), 330.0) + 80));
}

// The base clone comes first, because the children looked up afterwards exist only once the
// template has been copied. A template without one of the four parts ends in a null reference
// error here and not at the first message.
void chatMessage::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    mMessageLabel = getLabel(kText);
    mVoiceMessagePanel = getPanel(kBubble);
    if (!mMessageLabel || !mVoiceMessagePanel) rt::throwNullReference();
    mMessageLabel->setAutoSize("vertical");
    mMessageLabel->addEventListener(Event::RESIZE, rt::fn(this, &chatMessage::onTextResize));
    mMessageLabel->setHVAlign("left");
    mMessageLabel->setWordWrap(true);
    mVoiceMessagePanel->addEventListener(Event::TOUCH, rt::fn(this, &chatMessage::onVoiceTouch));
    mMessageLabel->addEventListener(Event::TRIGGERED, rt::fn(this, &chatMessage::__onOpencheck));
    mVoiceAni = mVoiceMessagePanel->getTyped<component::K3Animation>(kSpeaker);
    mVoiceLen = mVoiceMessagePanel->getLabel(kLength);
    if (!mVoiceAni || !mVoiceLen) rt::throwNullReference();
    mVoiceAni->stop();
    mVoiceAni->setBgImage("voice_speeker1", "1");
    mVoiceAni->setVisible(false);
    mVoiceMessagePanel->setBgImage("voice_message", "1,2,3");
    mVoiceLen->setText("");
    mVoiceLen->setX(mVoiceMessagePanel->width() - mVoiceLen->width());
    // Takes the bubble off the line without disposing it; mVoiceMessagePanel keeps it alive until
    // setMessage adds it back for a playable clip.
    mVoiceMessagePanel->removeFromParent(false);
    setX(0);
}

void chatMessage::dispose() {
    if (isDisposed()) return;
    K3Panel::dispose();
    // The bubble is off the line until a voice text comes: it goes with the line.
    if (mVoiceMessagePanel && !mVoiceMessagePanel->parent()) mVoiceMessagePanel->dispose();
    // getSysItemstr makes this box without adding it to the line, so it has to be disposed by
    // hand.
    if (mItembox) mItembox->dispose();
    mItembox.reset();
}

std::string chatMessage::getRealName(const std::string& name) { return chatDialog::getRealName(name); }

void chatMessage::setTarName(const std::string& name) { mName = name; }

std::string chatMessage::getSysItemstr(const std::string& str) {
    // Forgets the item of an earlier text, so that a text without a usable first token leaves
    // nothing for a tap to open.
    itemID = 0;
    const auto tokens = rt::match(str, tokenExpression());
    if (tokens.empty()) return str;
    if (const auto first = readToken(tokens.front())) {
        itemID = first->id;
        if (itemID != 0) {
            if (!mItembox) mItembox = std::make_shared<item::itembox>(item::itembox::kDefaultType);
            mItembox->setBaseItiemMsg(itemID);
        }
    }
    return replaceTokens(str);
}

std::string chatMessage::static_getSysItemstr(const std::string& str) {
    if (rt::match(str, tokenExpression()).empty()) return str;
    return replaceTokens(str);
}

void chatMessage::setMessage(int type, const std::string& sender, const std::string& msgIn,
                             const std::shared_ptr<component::K3ListBox>& listbox, const std::string& tager) {
    // The token and voice checks use the text from getRealName, while chatLine below gets msgIn as
    // it came.
    const std::string msg = getRealName(msgIn);
    // The first token's item, for a tap on the text.
    if (type == Chat::CHAT_TYPE_GM || type == Chat::CHAT_TYPE_SYSTEM) (void)getSysItemstr(msg);
    const auto me = ownName();
    if (const ChatText read = readChatText(msg); read.kind == ChatText::Kind::Voice) {
        mAudioUrl = read.audioUrl;
        // The player's own clip is not queued. While the own name is unknown, any named sender
        // counts as another player.
        if (!sender.empty() && (!me || sender != *me)) {
            if (auto chat = chatDialog::ifLaidOut()) chat->AddAutoPlayAudio(mAudioUrl, type);
        }
        if (!read.playable()) {
            // An empty address makes onTextResize lay the line out as plain text, without room for
            // a bubble.
            mAudioUrl.clear();
        } else {
            // The width is set before the length label is placed, since the label is aligned to
            // the bubble's right edge.
            mVoiceMessagePanel->setWidth(bubbleWidth(read.ms));
            mVoiceMessagePanel->setVisible(true);
            addChild(mVoiceMessagePanel);
            mVoiceLen->setX(mVoiceMessagePanel->width() - mVoiceLen->width());
            // A length that is no number shows 0 seconds.
            mVoiceLen->setText(std::to_string(starling::utils::TimeText::wholeSeconds(std::round(read.ms / 1000))) + "\"");
        }
    }
    if (!sender.empty() || (me && sender == *me)) setTarName(sender);
    else mMessageLabel->setHVAlign("left");
    rich_ = chatLine({type, sender, msgIn, tager}, ChatPlace::List).str();
    mMessageLabel->setHtmlText(rich_);
    const auto& field = mMessageLabel->m_TextField();
    // Takes over the text field's height where the two differ, because onTextResize measures the
    // label and not the field.
    if (field && field->height() != mMessageLabel->height()) mMessageLabel->setHeight(field->height());
    rt::Event resized{std::string(Event::RESIZE)};
    // Called directly, so the line's height is right even if the label raised no resize event.
    // Scrolling comes after it, when the line has its new height.
    onTextResize(resized);
    if (listbox) listbox->ScrollToEnd();
}

void chatMessage::onTextResize(rt::Event&) {
    const double h = mMessageLabel->height();
    if (!mAudioUrl.empty()) {
        mVoiceMessagePanel->setY(h);
        setHeight(h + mVoiceMessagePanel->height());
    } else {
        setHeight(h);
    }
}

void chatMessage::__onOpencheck(rt::Event&) {
    const auto me = ownName();
    // A sender's name wins over an item. On the player's own line the tap does nothing, as the
    // next line returns for any set name.
    if (mName && (!me || *mName != *me)) chatDialog::getme()->Opencheck(*mName);
    if (mName) return;
    if (!mItembox || itemID == 0) return;
    const auto st = mItembox->getStitem();
    if (!st || !st->ItemBase) return;
    auto panel = item::itemshowpanel::getme();
    panel->showitempanel(st, kChatItemMode, mItembox, 0, std::nullopt, false, -1, true, 0, -1);
    panel->setVisible(true);
}

void chatMessage::onVoiceTouch(rt::Event& e) {
    const auto* te = dynamic_cast<const starling::events::TouchEvent*>(&e);
    // Reacts to the start of a touch, so moving or lifting the finger does not toggle the clip
    // again.
    const auto t = te ? te->getTouch(mVoiceMessagePanel.get(), starling::events::TouchPhase::BEGAN) : nullptr;
    if (!t) return;
    // A tap while the speaker animation runs stops the clip instead of starting it anew.
    if (mVoiceAni->running()) {
        chatDialog::stopAudio();
        sdk::yaya::yayasdk::stopAudio();
        return;
    }
    chatDialog::isPlayingAudio = true;
    // Runs before nowAudioPanel changes, so this call still finds the panel stored by the clip
    // before. Only then does this bubble become the current one.
    chatDialog::stopAudio();
    chatDialog::nowAudioPanel = mVoiceMessagePanel;
    mVoiceMessagePanel->setBgImage("voice_message1", "1,2,3");
    mVoiceAni->setVisible(true);
    mVoiceAni->setBgImage("voice_speeker", "1,2,3");
    mVoiceAni->start();
    sdk::yaya::yayasdk::stopAudio();
    sdk::yaya::yayasdk::playAudio(mAudioUrl);
}

}  // namespace ui::chatsystem
