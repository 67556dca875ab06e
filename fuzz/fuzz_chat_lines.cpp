// Chat lines of every kind: byte 0 is the channel, byte 1 picks the sender (none, the player,
// another player, one with a server tag) and whether the text is wrapped as a voice record; the
// rest is cut at 0xFF bytes into the sender's name, the target and the text (JSON, Base64,
// tokens, markup, long texts as they come). Each goes through the player-text escape, the chat
// store, one chat line made from a template of the layout's shape, and both token replacements.
// Checks: an escaped player text has no "<" or ">" but those of "<i>" and "</i>"; the store
// keeps at most 100 lines and 50 per channel; another player's name enters the line's link
// escaped; a voice bubble is 80 to 410 wide.
//
// Seeds (fuzz/seeds/fuzz_chat_lines/) were made with python3:
//   plain: bytes([8, 2]) + b"\xff\xffhello"
//   voice: bytes([2, 0x12]) + b"a<b\xff\xff" + b"hi"
//   token: bytes([3, 0]) + b"\xff\xff<i>x,1</i><i>y</i>"
//   json:  bytes([1, 2]) + b"\xff[2qu]t\xff{\"text\":\"a\",\"soundaddr\":\"QQ==\",\"time\":\"90000\"}"
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Game.h"
#include "MessageFuzz.h"
#include "MsgProc_Cret.h"
#include "OffscreenStarling.h"
#include "component/K3Animation.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/Base64.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/chatsystem/chatMessage.h"

namespace {

using fuzzsupport::check;
using ui::chatsystem::chatDialog;
using ui::chatsystem::chatMessage;

std::shared_ptr<component::K3Panel> lineTemplate() {
    static std::shared_ptr<component::K3Panel> t = [] {
        auto p = std::make_shared<component::K3Panel>();
        p->setSize(480, 30);
        auto label = std::make_shared<component::K3Label>();
        label->setID(21);
        label->setSize(480, 30);
        p->addChild(label);
        auto bubble = std::make_shared<component::K3Panel>();
        bubble->setID(28);
        bubble->setSize(200, 44);
        auto speaker = std::make_shared<component::K3Animation>();
        speaker->setID(29);
        bubble->addChild(speaker);
        auto length = std::make_shared<component::K3Label>();
        length->setID(31);
        length->setSize(70, 28);
        bubble->addChild(length);
        p->addChild(bubble);
        return p;
    }();
    return t;
}

std::string escapedOutsideLinks(std::string s) {
    for (const std::string_view tag : {"<i>", "</i>"})
        for (size_t at = s.find(tag); at != std::string::npos; at = s.find(tag)) s.erase(at, tag.size());
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    fuzzsupport::offscreenStarling(640, 480);
    static const bool named = [] {
        Game::mainPlayer()->set_m_szName("me");
        return true;
    }();
    (void)named;
    const int type = data[0];
    const int who = data[1] & 3;
    const bool asVoice = (data[1] & 0x10) != 0;
    std::string parts[3];
    size_t part = 0;
    for (size_t i = 2; i < size; ++i) {
        if (data[i] == 0xFF && part < 2) {
            ++part;
            continue;
        }
        parts[part].push_back(static_cast<char>(data[i]));
    }
    std::string sender = who == 0 ? "" : who == 1 ? "me" : who == 2 ? parts[0] : "[9区]" + parts[0];
    if (who >= 2 && sender.empty()) sender = "x";
    const std::string& target = parts[1];
    std::string text = chatDialog::cutLine(parts[2]);
    if (asVoice)
        text = "{\"text\":\"" + parts[0] + "\",\"soundaddr\":\"" + starling::utils::Base64::encode(parts[1]) +
               "\",\"time\":\"" + std::to_string(size * 997) + "\"}";

    const std::string escaped = MsgProc_Cret::escapePlayerText(text);
    const std::string outside = escapedOutsideLinks(escaped);
    check(outside.find('<') == std::string::npos && outside.find('>') == std::string::npos);

    chatDialog::AddChat(type, sender, escaped, target);
    check(chatDialog::slot(0).size() <= chatDialog::kAllKept);
    for (size_t s = 1; s < chatDialog::msgs.size(); ++s) check(chatDialog::slot(s).size() <= chatDialog::kChannelKept);

    auto line = std::make_shared<chatMessage>();
    line->clone(lineTemplate());
    line->setMessage(type, sender, escaped, nullptr, target);
    if (who >= 2)
        check(line->richText().find("username+" + starling::text::HtmlText::escape(chatDialog::getRealName(sender)) + "'") !=
              std::string::npos);
    if (!line->mAudioUrl.empty()) {
        const double w = line->mVoiceMessagePanel->width();
        check(w >= 80 && w <= 410);
    }
    line->dispose();
    (void)chatMessage::static_getSysItemstr(text);
    auto other = std::make_shared<chatMessage>();
    other->clone(lineTemplate());
    (void)other->getSysItemstr(text);
    other->dispose();
    if (chatDialog::slot(0).size() >= chatDialog::kAllKept) chatDialog::clearStore();
    return 0;
}
