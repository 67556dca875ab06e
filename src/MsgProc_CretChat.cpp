// The chat line of the creature family (0x0239): centre notices, item links, banners.
#include <optional>
#include <string>
#include <string_view>

#include "Kelb_Main.h"
#include "MsgDefines/AvatarMsgs/ChatMessageEnDecoder.h"
#include "MsgDefines/AvatarMsgs/stClientErrorMsg.h"
#include "MsgProc_Cret.h"
#include "starling/utils/Base64.h"
#include "starling/utils/SystemUtil.h"
#include "starling/utils/Markup.h"
#include "ui/chatsystem/ChatLine.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/chatsystem/stChatItemMsgStr.h"
#include "ui/control.h"
#include "ui/tipmsg/stagenoticelabel.h"

namespace {

using MsgDefines::AvatarMsgs::ChatMessageEnDecoder;

constexpr std::string_view kLinkOpen = "<i>";
constexpr std::string_view kLinkClose = "</i>";
// A centre notice with this text announces that the server will drop the connection.
constexpr std::string_view kForceKick = "强制断线";

using ui::chatsystem::stChatItemMsgStr;

}  // namespace

std::string MsgProc_Cret::renderChatLinks(const std::string& text) {
    std::string msg = text;
    // Links that cannot be read are passed over: the search goes on behind them.
    size_t from = 0;
    int passes = 0;
    for (;;) {
        const size_t start = msg.find(kLinkOpen, from);
        const size_t end = msg.find(kLinkClose, from);
        if (start == std::string::npos || end == std::string::npos || start >= end) break;
        if (++passes > kChatLinkPasses) {
            MsgDefines::AvatarMsgs::stClientErrorMsg::sendClientError("chat while", msg);
            starling::utils::SystemUtil::filelog("chat", msg);
            break;
        }
        const std::string_view inner = std::string_view(msg).substr(start + kLinkOpen.size(), end - start - kLinkOpen.size());
        const size_t comma = inner.find(',');
        std::optional<uint32_t> colour;
        std::string name;
        std::string record;
        if (comma != std::string_view::npos) {
            name = std::string(inner.substr(0, comma));
            const size_t next = inner.find(',', comma + 1);
            record = std::string(inner.substr(comma + 1, next == std::string_view::npos ? std::string_view::npos : next - comma - 1));
            colour = stChatItemMsgStr::linkColour(record);
        }
        if (!colour) {
            from = end + kLinkClose.size();
            continue;
        }
        // Only the exact link is replaced: a link of more than two parts stays (and is found
        // again on the next pass).
        const std::string link = std::string(kLinkOpen) + name + "," + record + std::string(kLinkClose);
        if (const size_t at = msg.find(link, from); at != std::string::npos) {
            msg.replace(at, link.size(), stChatItemMsgStr::colouredName(*colour, name));
        }
    }
    return msg;
}

std::string MsgProc_Cret::escapePlayerText(const std::string& text) {
    using starling::utils::Markup;
    Markup out;
    const std::string_view t(text);
    size_t from = 0;
    for (;;) {
        const size_t open = t.find(kLinkOpen, from);
        const size_t close = open == std::string_view::npos ? open : t.find(kLinkClose, open + kLinkOpen.size());
        if (close == std::string_view::npos) break;
        out += Markup::text(t.substr(from, open - from)) + Markup::trusted(std::string(kLinkOpen)) +
               Markup::text(t.substr(open + kLinkOpen.size(), close - open - kLinkOpen.size())) +
               Markup::trusted(std::string(kLinkClose));
        from = close + kLinkClose.size();
    }
    return (out + Markup::text(t.substr(from))).str();
}

namespace {

// A JSON text (a voice record) is data, filed as received.
bool isChatData(const std::string& text) {
    return ui::chatsystem::readChatText(ui::chatsystem::chatDialog::getRealName(text)).kind !=
           ui::chatsystem::ChatText::Kind::Text;
}

}  // namespace

std::string MsgProc_Cret::chatText(int channel, const std::string& received) {
    if (isChatData(received)) return received;
    if (ui::chatsystem::isServerChannel(channel)) return renderChatLinks(received);
    // A player's line: escaped around its item links, then the links drawn. A link that cannot
    // be drawn keeps its "<i>" and "</i>" (its insides escaped): the main screen's strip reads a
    // base-id link from it.
    return renderChatLinks(escapePlayerText(received));
}

void MsgProc_Cret::onChat(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto m = std::make_shared<ChatMessageEnDecoder>(pbuf);
    // A line past its size is cut here, before anything reads it.
    m->szChatMsg = ui::chatsystem::chatDialog::cutLine(std::move(m->szChatMsg));
    const std::string sender = m->GetString("szName");
    int channel = m->GetInt("btChatType");
    if (channel < 0) channel += 256;
    const bool banner = m->GetValue("boBanner").toBoolean();
    const std::string target = m->GetString("szTargetName");
    if (channel == ChatMessageEnDecoder::CHAT_TYPE_CENTER) {
        ui::tipmsg::stagenoticelabel::getMe()->setValue(m->szChatMsg);
        if (m->szChatMsg.find(kForceKick) != std::string::npos) Kelb_Main::isForceKick = true;
    }
    const std::string msg = chatText(channel, m->szChatMsg);
    // The banner takes the text as data: nothing of it is read as a command, and a JSON text
    // shows as written.
    if (banner) ui::control::getme()->showBanner(isChatData(m->szChatMsg) ? starling::utils::Markup::text(msg).str() : msg);
    ui::chatsystem::chatDialog::AddChat(channel, sender, msg, target);
    m->Clear();
}
