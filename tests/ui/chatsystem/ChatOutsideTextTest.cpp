// Outside text on chat lines from the server, read back from the window's list and from the main
// screen's strip as their labels show it: every player field (sender, target, line, a voice
// record's words, JSON escapes included) shows as written, and the line keeps only the game's
// own markup; a server channel's line keeps the server's markup.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ChatFixture.h"
#include "component/K3Label.h"
#include "devserver/ChatSkills.h"
#include "starling/utils/Base64.h"
#include "support/OutsideText.h"
#include "ui/chatsystem/chatControlPanel.h"
#include "ui/control.h"

namespace {

using chattest::Chat;
using testsupport::kPlainName;
using testsupport::readsAsPlain;
using ui::chatsystem::chatDialog;

class ChatOutsideText : public Chat {
protected:
    void SetUp() override {
        Chat::SetUp();
        window = open();
        hud = ui::control::getme();
        stage.root()->addChild(hud);
        stage.frames(2, 16);
        ASSERT_TRUE(hud->m_cChatListbox);
    }
    void TearDown() override {
        network::TcpSock::getMe()->m_MsgList.clear();
        Chat::TearDown();
    }

    // What one line from the server shows: the list's label and the strip's ("" when it stays
    // off the strip), with the sender and target as the store got them.
    struct Shown {
        std::string list, strip, sender, target;
    };
    Shown arrive(const devserver::ChatLine& l) {
        window->clear();
        shelltest::queueServerMessages({devserver::makeChatLine(l)});
        stage.frame();
        Shown s;
        const auto all = lines(window->getListBox(10));
        EXPECT_EQ(all.size(), 1u);
        if (!all.empty()) s.list = all.back()->mMessageLabel->text();
        if (hud->m_cChatListbox->comCount() == 1)
            s.strip = std::dynamic_pointer_cast<ui::chatsystem::chatControlPanel>(hud->m_cChatListbox->getcom(0))->m_cLabel->text();
        if (!chatDialog::slot(0).empty()) {
            s.sender = chatDialog::slot(0).back().sender;
            s.target = chatDialog::slot(0).back().tager;
        }
        return s;
    }
    static devserver::ChatLine chat(uint8_t channel, std::string name, std::string target, std::string text) {
        devserver::ChatLine l;
        l.channel = channel;
        l.name = std::move(name);
        l.target = std::move(target);
        l.text = std::move(text);
        return l;
    }
    static std::string voice(const std::string& jsonWords) {
        return "{\"text\":\"" + jsonWords + "\",\"soundaddr\":\"" + starling::utils::Base64::encode("http://v/1") +
               "\",\"time\":\"5000\"}";
    }

    std::shared_ptr<chatDialog> window;
    std::shared_ptr<ui::control> hud;
};

TEST_F(ChatOutsideText, EveryPlayerFieldShowsAsWrittenOnTheListAndTheStrip) {
    struct Path {
        const char* what;
        std::function<devserver::ChatLine(const std::string&)> line;
        // What the outside text reads as, from what the store got.
        std::function<std::string(const std::string& outside, const Shown&)> shown;
        // Whether the line with this text is the same kind of line (an empty name makes a line
        // without a sender, an empty or cut record is no voice record) and fits its field.
        std::function<bool(const std::string&)> takes;
        bool onStrip = true;
    };
    const auto asSender = [](const std::string&, const Shown& s) { return s.sender; };
    const auto asCut = [](const std::string& t, const Shown&) { return chatDialog::cutLine(t); };
    const auto asWritten = [](const std::string& t, const Shown&) { return t; };
    const auto any = [](const std::string&) { return true; };
    // A name field of the chat line holds 48 bytes.
    const auto name = [](const std::string& t) { return !t.empty() && t.size() < 48; };
    const auto record = [](const std::string& t) {
        return !t.empty() && voice(testsupport::jsonEscaped(t)).size() <= chatDialog::kLineBytes;
    };
    const Path paths[] = {
        {"another player's name", [](const std::string& x) { return chat(8, x, "", "hi"); }, asSender, name},
        {"a player's line", [](const std::string& x) { return chat(8, "甲", "", x); }, asCut, any},
        {"a team line", [](const std::string& x) { return chat(4, "甲", "", x); }, asCut, any},
        {"a voice record's words in JSON escapes",
         [](const std::string& x) { return chat(2, "甲", "", voice(testsupport::jsonEscaped(x))); }, asWritten,
         record},
        {"a private line's sender", [](const std::string& x) { return chat(1, x, "勇者", "hi"); }, asSender, name},
        // The player's own private lines stay off the strip.
        {"the target of the player's own private line",
         [](const std::string& x) { return chat(1, "勇者", x, "hi"); },
         [](const std::string&, const Shown& s) { return s.target; }, name, false},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.what);
        const Shown plain = arrive(p.line(std::string(kPlainName)));
        ASSERT_NE(plain.list.find(kPlainName), std::string::npos) << plain.list;
        ASSERT_EQ(plain.strip.empty(), !p.onStrip) << plain.strip;
        for (const auto& h : testsupport::hostileTexts()) {
            SCOPED_TRACE(h.what);
            if (!p.takes(h.text)) continue;
            const Shown got = arrive(p.line(h.text));
            const std::string shown = p.shown(h.text, got);
            EXPECT_TRUE(readsAsPlain(got.list, plain.list, shown));
            if (p.onStrip) EXPECT_TRUE(readsAsPlain(got.strip, plain.strip, shown));
            else EXPECT_EQ(got.strip, "");
        }
    }
}

// The server's own lines keep their markup, their item links drawn in their items' colours.
TEST_F(ChatOutsideText, ServerLinesKeepTheirMarkup) {
    const Shown server = arrive(chat(3, "", "", "<font color='#ff0000'>公告</font> <i>剑,1001</i>"));
    for (const std::string& html : {server.list, server.strip}) {
        SCOPED_TRACE(html);
        const auto r = testsupport::readBack(html);
        EXPECT_EQ(r.text.find("<"), std::string::npos) << r.text;
        bool red = false, green = false;
        for (const auto& s : r.styles) {
            red = red || std::get<2>(s) == 0xff0000;
            green = green || std::get<2>(s) == 0x00ff00;
        }
        EXPECT_TRUE(red && green) << "the server's colour and the item's";
    }
}

}  // namespace
