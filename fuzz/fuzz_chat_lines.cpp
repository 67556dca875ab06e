// Chat lines of every kind: byte 0 is the channel, byte 1 picks the sender (none, the player,
// another player, one with a server tag) and whether the text is wrapped as a voice record; the
// rest is cut at 0xFF bytes into the sender's name, the target and the text (JSON, Base64,
// tokens, markup, long texts as they come). Each is filed as the chat handler files a received
// line, then goes through the chat store, one chat line made from a template of the layout's
// shape, and both token replacements.
// Every line also goes to the main screen's chat strip (the sample world's layout); with bit
// 0x40 of byte 1 the text is given to the stage notice label; with bit 0x80 a console command
// (byte 0 picks it and how it is changed: exact, in capitals, with a trailing blank, with the
// text after it) goes through SendChat.
// Checks: an escaped player text has no "<" or ">" but those of "<i>" and "</i>"; on a player's
// channel, every tag that reaches the list's label or the strip's is one the line builder writes
// (a channel's or an item's colour, the name's link, an item link's marks), so no tag of outside
// text does; the store keeps at most 100 lines and 50 per channel; another player's name enters
// the line's link escaped; a voice bubble is 80 to 410 wide; the strip keeps at most 21 rows,
// each 28, 52 or 76 high or hidden; the label records the text as given; a text that is not
// exactly a command is sent as chat, an exact one sends nothing.
//
// Seeds (fuzz/seeds/fuzz_chat_lines/) were made with python3:
//   plain: bytes([8, 2]) + b"\xff\xffhello"
//   voice: bytes([2, 0x12]) + b"a<b\xff\xff" + b"hi"
//   token: bytes([3, 0]) + b"\xff\xff<i>x,1</i><i>y</i>"
//   json:  bytes([1, 2]) + b"\xff[2qu]t\xff{\"text\":\"a\",\"soundaddr\":\"QQ==\",\"time\":\"90000\"}"
//   notice:  bytes([8, 0x42]) + b"\xff\xff[3qu]<b>x</b>"
//   command: bytes([13, 0x80]) + b"\xff\xffnow"   (the second command in capitals)
//   jsonescape: bytes([2, 0x12]) + b"\\u003cfont size='99'\\u003eBIG\xff\xff" + b"hi"
//   voicetag: bytes([8, 2]) + b"x\xff\xff{\"text\":\"\\u003cb\\u003eBIG\",\"soundaddr\":\"QQ==\",\"time\":\"5\"}"
#include <cctype>
#include <cstdint>
#include <iterator>
#include <span>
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
#include "rt/Trail.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/Base64.h"
#include "starling/utils/StageTimer.h"
#include "ui/chatsystem/ChatLine.h"
#include "ui/chatsystem/chatDialog.h"
#include "network/TcpSock.h"
#include "ui/chatsystem/chatControlPanel.h"
#include "ui/chatsystem/chatMessage.h"
#include "ui/control.h"
#include "ui/tipmsg/stagenoticelabel.h"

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

// Whether every tag of the markup is one the chat line builder writes: a font of a colour, its
// end, the name's link and its end, and the "<i>" and "</i>" the game keeps around a player's
// item link (outside text is escaped, so it holds no tag of its own).
bool onlyBuilderTags(std::string_view html) {
    const auto hex = [](std::string_view s) {
        return s.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
    };
    for (size_t open = html.find('<'); open != std::string_view::npos; open = html.find('<', open + 1)) {
        const size_t close = html.find('>', open);
        if (close == std::string_view::npos) return false;
        const std::string_view tag = html.substr(open, close + 1 - open);
        constexpr std::string_view font = "<font color='#", link = "<a href='event:username+";
        const bool ok = tag == "</font>" || tag == "</a>" || tag == "<i>" || tag == "</i>" ||
                        (tag.starts_with(font) && tag.ends_with("'>") && hex(tag.substr(font.size(), tag.size() - font.size() - 2))) ||
                        (tag.starts_with(link) && tag.ends_with("'>") &&
                         tag.substr(link.size(), tag.size() - link.size() - 2).find_first_of("'<") == std::string_view::npos);
        if (!ok) return false;
    }
    return true;
}

std::string escapedOutsideLinks(std::string s) {
    for (const std::string_view tag : {"<i>", "</i>"})
        for (size_t at = s.find(tag); at != std::string::npos; at = s.find(tag)) s.erase(at, tag.size());
    return s;
}

// Commands that are quick and change nothing outside the process; the others are only sent
// changed.
constexpr const char* kCommands[] = {"@gc", "@packmsg", "@fps", "@log", "@childcount", "@ping",
                                     "@fix", "@test", "@chargetest", "@clearchat", "@testplayer", "@checkui"};
constexpr size_t kQuickCommands = 6;
constexpr size_t kAllCommands = std::size(kCommands);

bool isCommand(const std::string& t) {
    for (const char* c : kCommands)
        if (t == c) return true;
    return false;
}

void stripRows() {
    const auto hud = ui::control::instance();
    if (!hud || !hud->m_cChatListbox) return;
    check(hud->m_cChatListbox->comCount() <= ui::control::kChatRows);
    for (int i = 0; i < hud->m_cChatListbox->comCount(); ++i) {
        const auto row = std::dynamic_pointer_cast<ui::chatsystem::chatControlPanel>(hud->m_cChatListbox->getcom(i));
        check(row != nullptr);
        const double h = row->height();
        check(!row->visible() || h == 28 || h == 52 || h == 76);
    }
}

void command(int pick, const std::string& words) {
    const size_t n = static_cast<size_t>(pick) % kAllCommands;
    std::string t = kCommands[n];
    switch ((pick / kAllCommands) % 4) {
        case 0: break;
        case 1: for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c))); break;
        case 2: t += " "; break;
        default: t += " " + words; break;
    }
    if (isCommand(t) && n >= kQuickCommands) return;
    int frames = 0;
    network::TcpSock::getMe()->captureSends([&frames](std::span<const uint8_t>) { ++frames; });
    chatDialog::SendChat(t);
    network::TcpSock::getMe()->captureSends({});
    check(isCommand(t) ? frames == 0 : frames == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    auto& starling = fuzzsupport::offscreenStarling(640, 480);
    static const bool named = [&starling] {
        starling::utils::StageTimer::install(starling);
        Game::mainPlayer()->set_m_szName("me");
        ui::control::isluaReady = true;
        (void)ui::control::getme();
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

    const std::string filed = MsgProc_Cret::chatText(type, text);
    const bool player = !ui::chatsystem::isServerChannel(type);
    // The strip's newest row is then this line's, when it reaches the strip.
    if (const auto hud = ui::control::instance(); player && hud) hud->clearChat();
    chatDialog::AddChat(type, sender, filed, target);
    chatDialog::sendcontrol(type, sender, filed, target);
    stripRows();
    if (player) {
        const auto hud = ui::control::instance();
        if (hud && hud->m_cChatListbox && hud->m_cChatListbox->comCount() > 0) {
            const auto row = std::dynamic_pointer_cast<ui::chatsystem::chatControlPanel>(
                hud->m_cChatListbox->getcom(hud->m_cChatListbox->comCount() - 1));
            check(!row || !row->m_cLabel || onlyBuilderTags(row->m_cLabel->text()));
        }
    }
    if (data[1] & 0x40) {
        const rt::trail::Sink notices(ui::tipmsg::stagenoticelabel::kTrail);
        ui::tipmsg::stagenoticelabel::getMe()->setValue(text);
        check(notices.entries().size() == 1 && notices.entries()[0] == text);
    }
    if (data[1] & 0x80) command(type, parts[2]);
    check(chatDialog::slot(0).size() <= chatDialog::kAllKept);
    for (size_t s = 1; s < chatDialog::msgs.size(); ++s) check(chatDialog::slot(s).size() <= chatDialog::kChannelKept);

    auto line = std::make_shared<chatMessage>();
    line->clone(lineTemplate());
    line->setMessage(type, sender, filed, nullptr, target);
    if (player) check(onlyBuilderTags(line->mMessageLabel->text()));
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
