// The chat window built from the kit's layout: filing lines into the store and the lists, the
// rich text of each kind of line (names escaped, other players' markup shown as text), voice
// bubbles, item tokens, taps, sending from the input, the name menu, private chat, the voice
// queues and the voice settings window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ChatFixture.h"
#include "MsgProc_Cret.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "mydb_gamecfg.h"
#include "starling/utils/Base64.h"
#include "support/game/ShownNotices.h"
#include "support/Wait.h"
#include "ui/alertdialogmanager.h"
#include "ui/chatsystem/ChatLine.h"
#include "ui/chatsystem/chatControlPanel.h"
#include "ui/control.h"

namespace {

using chattest::Chat;
using ui::chatsystem::chatDialog;
using ui::chatsystem::chatMessage;

// The full-width colon in UTF-8, which follows a sender's name in the expected rich text.
const std::string kColon = "\xEF\xBC\x9A";

std::vector<std::string> notices() { return testsupport::shownNotices(); }

// Builds a voice record as JSON. The address is Base64 encoded, while text and time go in as
// given: a time passed with its own quotes becomes a JSON string, without them a number. The text
// must therefore hold no quotes or backslashes.
std::string voice(const std::string& text, const std::string& addr, const std::string& time) {
    return "{\"text\":\"" + text + "\",\"soundaddr\":\"" + starling::utils::Base64::encode(addr) + "\",\"time\":" + time + "}";
}

TEST_F(Chat, LinesAreFiledInTheStoreAndTheListsAndTheOldestGo) {
    auto d = open();
    selectTab(d, 2);
    ASSERT_TRUE(d->getListBox(17));
    // The 120 lines w0 to w119 run into four bounds. Slot 0 keeps 100, so it starts at w20; slot 2
    // keeps 50 and starts at w70; list 10 shows 60 from w60, and list 17 shows 20 from w100.
    for (int i = 0; i < 120; ++i) chatDialog::AddChat(8, "甲", "w" + std::to_string(i), "");
    EXPECT_EQ(chatDialog::slot(0).size(), 100u);
    EXPECT_EQ(chatDialog::slot(2).size(), 50u);
    EXPECT_EQ(chatDialog::slot(0).front().msg, "w20");
    EXPECT_EQ(chatDialog::slot(2).front().msg, "w70");
    auto all = chattest::Chat::lines(d->getListBox(10));
    auto world = chattest::Chat::lines(d->getListBox(17));
    ASSERT_EQ(all.size(), 60u);
    ASSERT_EQ(world.size(), 20u);
    EXPECT_NE(all.front()->richText().find("w60"), std::string::npos);
    EXPECT_NE(world.front()->richText().find("w100"), std::string::npos);
    // A rebuild shows what the store keeps (list 10 within its list box's own bound).
    d->refresh();
    // List 17 grows from 20 to 50 rows here: its bound of 20 holds for lines added one by one, not
    // for a rebuild from the store.
    EXPECT_EQ(lines(d->getListBox(17)).size(), 50u);
    EXPECT_NE(lines(d->getListBox(17)).front()->richText().find("w70"), std::string::npos);
    EXPECT_NE(lines(d->getListBox(10)).back()->richText().find("w119"), std::string::npos);
}

TEST_F(Chat, SystemGmAndCentreLinesGoWhereTheirTypeSays) {
    auto d = open();
    // List 17 is the world tab's list, and the checks below read it, so its tab is selected first.
    selectTab(d, 2);
    auto hud = ui::control::getme();
    stage.root()->addChild(hud);
    stage.frames(2, 16);
    ASSERT_TRUE(hud->m_cChatListbox) << "the main screen's chat strip";
    hud->clearChat();
    // The strip's rows, oldest first.
    const auto strip = [&] {
        // The words are copied out, so a result taken earlier does not change when the strip does.
        std::vector<std::string> words;
        for (int i = 0; i < hud->m_cChatListbox->comCount(); ++i)
            if (auto row = std::dynamic_pointer_cast<ui::chatsystem::chatControlPanel>(hud->m_cChatListbox->getcom(i)))
                words.push_back(row->word());
        return words;
    };
    struct Case {
        int type;
        bool inWorld;
        bool onStrip;
    };
    // All five types reach list 10. Only type 8 also reaches the world list, and only types 3 and
    // 8 the main screen's strip.
    const Case cases[] = {{3, false, true}, {13, false, false}, {14, false, false}, {8, true, true}, {6, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Counted before the line is added, because the strip is not cleared between cases.
        const size_t onStrip = strip().size();
        const std::string text = "t" + std::to_string(c.type);
        chatDialog::AddChat(c.type, c.type == 8 ? "甲" : "", text, "");
        EXPECT_NE(lastRich(d->getListBox(10)).find(text), std::string::npos);
        EXPECT_EQ(lastRich(d->getListBox(17)).find(text) != std::string::npos, c.inWorld);
        EXPECT_EQ(strip().size(), onStrip + (c.onStrip ? 1 : 0));
    }
    // Centre lines stay until a rebuild.
    d->refresh();
    for (const auto& l : lines(d->getListBox(10))) EXPECT_EQ(l->richText().find("t14"), std::string::npos);
    // Five lines were added and the rebuild drops the one of type 14, which leaves four.
    EXPECT_EQ(lines(d->getListBox(10)).size(), 4u);
    // clear empties the store and the strip; clearAllRecords leaves the strip.
    d->clear();
    EXPECT_TRUE(chatDialog::slot(0).empty());
    EXPECT_TRUE(lines(d->getListBox(10)).empty());
    EXPECT_TRUE(strip().empty());
    chatDialog::AddChat(3, "", "again", "");
    d->clearAllRecords();
    for (size_t s = 0; s < chatDialog::kSlots; ++s) EXPECT_TRUE(chatDialog::slot(s).empty());
    // The strip was emptied by clear, so its single row is the line added after that, and it
    // outlives the emptied store.
    EXPECT_EQ(strip(), std::vector<std::string>{"<font color='#e0d4aa'>[系统]again</font>"});
}

TEST_F(Chat, EachKindOfLineHasItsRichTextWithNamesEscaped) {
    auto d = open();
    const std::string tag8 = "[世界]", tag1 = "[私聊]", tag3 = "[系统]";
    const std::string text = "<font color='#e0d4aa'>hi</font>";
    struct Case {
        int type;
        std::string sender, tager, rich;
    };
    // The player on this client is 勇者. A private line the player sent names the target after 你对,
    // and one received names the sender before 对你说. Region prefixes such as [2区] are cut from the
    // shown name and from the link, and a system line has no link at all.
    const Case cases[] = {
        {8, "勇者", "", "<font color='#ffcc00'>" + tag8 + "</font><a href='event:username+勇者'><font color='#00ccff'>勇者" + kColon + "</font></a>" + text},
        {1, "勇者", "[2区]鲍勃", "<font color='#cc33ff'>" + tag1 + "</font><a href='event:username+勇者'><font color='#00ccff'><font color='#cc33ff'>你对</font><font color='#00ccff'>鲍勃" + kColon + "</font></font></a>" + text},
        {3, "", "", "<font color='#e0d4aa'>" + tag3 + "hi</font>"},
        {1, "[3区]a<b", "勇者", "<font color='#cc33ff'>" + tag1 + "<a href='event:username+a&lt;b'><font color='#00ccff'><font color='#00ccff'>a&lt;b</font><font color='#e0d4aa'>对你说：</font></font></a>" + text},
        {2, "x'&y", "", "<font color='#ffeebb'>[附近]</font><a href='event:username+x&#39;&amp;y'><font color='#00ccff'>x&#39;&amp;y" + kColon + "</font></a>" + text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        chatDialog::AddChat(c.type, c.sender, "hi", c.tager);
        const auto l = lines(d->getListBox(10)).back();
        // Escaping quotes may use either entity; compare with the helper's own form.
        std::string want = c.rich;
        if (c.sender == "x'&y") {
            const std::string e = starling::text::HtmlText::escape("x'&y");
            want = "<font color='#ffeebb'>[附近]</font><a href='event:username+" + e + "'><font color='#00ccff'>" + e + kColon + "</font></a>" + text;
        }
        EXPECT_EQ(l->richText(), want);
        // mName keeps the sender as received, with prefix and unescaped, although the rich text
        // shows it cut and escaped. Without a sender it stays unset.
        if (!c.sender.empty()) EXPECT_EQ(l->mName, c.sender);
        else EXPECT_FALSE(l->mName);
    }
}

// How a received text is filed: a player's escaped around its item links (their insides
// escaped), a JSON text as received (it is data), a server line with its markup.
TEST_F(Chat, APlayersMarkupIsShownAsTextAndServerLinesKeepTheirs) {
    const std::string voice = "{\"text\":\"<b>说\",\"soundaddr\":\"QQ==\",\"time\":\"5\"}";
    struct Case {
        int channel;
        std::string text, filed;
    };
    // Only the channel 3 text keeps its markup. For players a complete item token survives with
    // its inside escaped, so x<b> becomes x&lt;b&gt;, while an <i> that is never closed is no
    // token and is escaped like other text.
    const Case cases[] = {
        {8, "<font size='99'>big</font>", "&lt;font size=&apos;99&apos;&gt;big&lt;/font&gt;"},
        {8, "a & b <i>剑,1001</i> c>", "a &amp; b <i>剑,1001</i> c&gt;"},
        {4, "<i>x<b>,1</i>", "<i>x&lt;b&gt;,1</i>"},
        {1, "<i>open", "&lt;i&gt;open"},
        {2, voice, voice},
        {3, "<font color='#ff0000'>公告</font><i>x</i>", "<font color='#ff0000'>公告</font><i>x</i>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MsgProc_Cret::chatText(c.channel, c.text), c.filed);
    }
}

// Which filed texts read as a voice record, as another JSON value (shown as nothing) or as text:
// blanks and a byte-order mark before a value, and words that only begin like one.
TEST(ChatText, FiledTextsReadAsJsonOnlyWhenTheyAreJson) {
    using Kind = ui::chatsystem::ChatText::Kind;
    const std::string record = voice("你好", "http://v/1", "1000");
    // A vertical tab is not a JSON blank, so "\v12" is text although " 12 " is a value. The
    // full-width colon shares its first byte with the byte-order mark, so a reader must compare
    // the whole mark before skipping it. An object without an address is JSON but no voice record.
    const std::pair<std::string, Kind> cases[] = {
        {record, Kind::Voice},
        {" \t\r\n" + record, Kind::Voice},
        {"\xEF\xBB\xBF" + record, Kind::Voice},
        {"\xEF\xBB\xBF 12", Kind::Other},
        {" 12 ", Kind::Other},
        {"-3", Kind::Other},
        {"\"words\"", Kind::Other},
        {"false", Kind::Other},
        {"[]", Kind::Other},
        {"{\"text\":\"x\"}", Kind::Other},
        {"", Kind::Text},
        {"   ", Kind::Text},
        {"3个人来", Kind::Text},
        {"-", Kind::Text},
        {"true love", Kind::Text},
        {"nice", Kind::Text},
        {"{not json", Kind::Text},
        {"\xEF\xBC\x9A{}", Kind::Text},
        {"\v12", Kind::Text},
        {"<font color='#ff0000'>hi</font>", Kind::Text},
    };
    for (const auto& [text, kind] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ui::chatsystem::readChatText(text).kind, kind);
    }
}

TEST_F(Chat, VoiceRecordsGetABubbleSizedByTheirLength) {
    auto d = open();
    // All four auto-play flags are on, so a line that is not queued was held back for its own sake
    // and not by a setting.
    setFlags(true, true, true, true);
    struct Case {
        std::string sender, msg;
        int width;  // 0: no bubble
        std::string shownText, length;
        size_t queued;
    };
    // Times are in milliseconds. The widths fit 80 plus 5.5 per second, rounded up: 1000 gives
    // 85.5 and so 86, 5000 gives 107.5 and so 108, and 90000 meets the upper bound of 410. A time
    // of 0 as a number means no bubble, but as a string it gives the smallest one. Lines of the
    // player's own and lines without a sender are never queued.
    const Case cases[] = {
        {"甲", voice("你好", "http://v/1", "\"0\""), 80, "你好", "0\"", 1},
        {"甲", voice("长", "http://v/2", "\"90000\""), 410, "长", "90\"", 1},
        {"甲", voice("五", "http://v/3", "5000"), 108, "五", "5\"", 1},
        // A length that is no number, and one past any clip: the bubble's bounds, no wrapped count.
        {"甲", voice("怪", "http://v/7", "\"x\""), 80, "怪", "0\"", 1},
        {"甲", voice("巨", "http://v/8", "1e300"), 410, "巨", "9007199254740992\"", 1},
        {"甲", voice("无", "http://v/4", "0"), 0, "", "", 0},
        {"甲", voice("坏", "http://v/\xC3\xA9", "\"1000\""), 0, voice("坏", "http://v/\xC3\xA9", "\"1000\""), "", 1},
        {"勇者", voice("我", "http://v/5", "\"1000\""), 80 + 6, "我", "1\"", 0},
        {"", voice("系统", "http://v/6", "\"1000\""), 86, "系统", "1\"", 0},
        {"甲", "null", 0, "null", "", 0},
        {"甲", "12", 0, "", "", 0},
        {"甲", "[1,2]", 0, "", "", 0},
        {"甲", "not json", 0, "not json", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg);
        // The queue keeps growing across the cases, so each one is measured against the size just
        // before it.
        const size_t before = d->m_cAudioUrlArrNear.size();
        chatDialog::AddChat(2, c.sender, c.msg, "");
        const auto l = lines(d->getListBox(10)).back();
        EXPECT_EQ(d->m_cAudioUrlArrNear.size(), before + c.queued);
        if (c.width) {
            EXPECT_TRUE(l->mVoiceMessagePanel->parent());
            EXPECT_EQ(l->mVoiceMessagePanel->width(), c.width);
            EXPECT_EQ(l->mVoiceLen->text(), c.length);
            // The bubble adds its own height to the line, so rows below it do not overlap.
            EXPECT_DOUBLE_EQ(l->height(), l->mMessageLabel->height() + l->mVoiceMessagePanel->height());
        } else {
            // The bubble object exists on every line; having no parent is what keeps it off the
            // screen.
            EXPECT_FALSE(l->mVoiceMessagePanel->parent());
            EXPECT_EQ(l->mAudioUrl, "");
        }
        // The words, or the record's own text when its clip cannot play, show as written.
        const std::string rich = l->richText();
        // A record shown as text contains quotes, so the expected words go through the same
        // escaping as the line.
        const std::string shown = starling::text::HtmlText::escape(c.shownText);
        EXPECT_NE(rich.find(shown + "</font>"), std::string::npos) << rich << " / " << shown;
    }
}

TEST_F(Chat, ItemTokensShowEachItemInItsColourAndTheFirstIsKeptForATap) {
    auto d = open();
    struct Case {
        std::string text, shown;
        int itemID;
    };
    // A token is a name, a comma and an id, in either letter case. A known id becomes a font tag
    // whose colour has no leading zeros. An unknown id such as 999 loses the number but keeps its
    // tags, and is still kept for the tap because it comes first. An id of 0 or one that is no
    // number leaves itemID at 0, and a token without a comma stays untouched.
    const Case cases[] = {
        {"得到<i>剑,1001</i>和<I>宝,1002</I>", "得到<font color='#ff00'>剑</font>和<font color='#ff'>宝</font>", 1001},
        {"<i>无逗号</i>", "<i>无逗号</i>", 0},
        {"<i>零,0</i>", "<i>零</i>", 0},
        {"<i>无名,999</i><i>剑,1001</i>", "<i>无名</i><font color='#ff00'>剑</font>", 999},
        {"<i>坏,abc</i>", "<i>坏</i>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        chatDialog::AddChat(3, "", c.text, "");
        const auto l = lines(d->getListBox(10)).back();
        EXPECT_EQ(l->richText(), "<font color='#e0d4aa'>[系统]" + c.shown + "</font>");
        EXPECT_EQ(l->itemID, c.itemID);
        // The static helper must give the same text as the line's body, so the two cannot drift
        // apart.
        EXPECT_EQ(chatMessage::static_getSysItemstr(c.text), c.shown);
    }
    // A player's line keeps its tokens as they came.
    chatDialog::AddChat(8, "甲", "<i>剑,1001</i>", "");
    EXPECT_NE(lastRich(d->getListBox(10)).find("<i>剑,1001</i>"), std::string::npos);
}

TEST_F(Chat, TappingANameOpensTheMenuExceptOnTheOwnLine) {
    auto d = open();
    // The sender is the player's own name, which is why this tap must leave the menu closed.
    chatDialog::AddChat(8, "勇者", "mine", "");
    tap(lines(d->getListBox(10)).back()->mMessageLabel);
    EXPECT_FALSE(d->getPanel(35)->visible());
    chatDialog::AddChat(8, "[2区]甲", "theirs", "");
    tap(lines(d->getListBox(10)).back()->mMessageLabel);
    EXPECT_TRUE(d->getPanel(35)->visible());
    // The target keeps its region prefix even though the line shows the name without it.
    EXPECT_EQ(d->m_strTargetName, "[2区]甲");
    // A line without a sender opens no menu.
    d->getPanel(35)->setVisible(false);
    // The menu was hidden just above, since the one opened by the previous tap would otherwise
    // still be showing.
    chatDialog::AddChat(3, "", "sys", "");
    tap(lines(d->getListBox(10)).back()->mMessageLabel);
    EXPECT_FALSE(d->getPanel(35)->visible());
}

TEST_F(Chat, TheSendButtonSendsUpToSixtyCharactersOnTheSelectedChannel) {
    auto d = open();
    auto input = d->getEdit(30);
    struct Case {
        int tab;
        std::string text;
        bool sent;
        int channel;
        std::string notice;
    };
    const std::string sixty(60, 'a');
    std::string han;
    // Sixty Chinese characters take 180 bytes in UTF-8, so this text passes only if the limit
    // counts characters and not bytes.
    for (int i = 0; i < 60; ++i) han += "字";
    // The order of the cases matters. Tab 0 has no channel of its own and sends on the last one
    // used: channel 2 after tab 1, then channel 5 after tab 3.
    const Case cases[] = {
        {2, sixty, true, 8, ""},
        {2, sixty + "a", false, 0, "发送内容不能超过60个字"},
        {2, "", false, 0, "发送内容不能为空"},
        {1, han, true, 2, ""},
        {0, "to the last", true, 2, ""},
        {3, "guild", true, 5, ""},
        {0, "again", true, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        selectTab(d, c.tab);
        // Sent messages pile up over the cases, so a refused text is seen as an unchanged count.
        const size_t before = sentChat().size();
        testsupport::clearShownNotices();
        input->setText(c.text);
        d->getButton(3)->onClick();
        const auto chats = sentChat();
        ASSERT_EQ(chats.size(), before + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_EQ(chats.back().channel, c.channel);
            EXPECT_EQ(chats.back().country, 1);
            EXPECT_EQ(chats.back().name, "勇者");
            EXPECT_EQ(chats.back().srcId, (devserver::Bytes{0x21, 0x11, 0, 0, 2, 0, 0, 0}));
            EXPECT_EQ(chats.back().text, c.text);
            EXPECT_EQ(input->text(), "");
        } else {
            EXPECT_EQ(notices(), std::vector<std::string>{c.notice});
            // A refused text stays in the input, so the player can correct it rather than type it
            // again.
            EXPECT_EQ(input->text(), c.text);
        }
    }
}

TEST_F(Chat, TheNameMenuActsOnTheTappedName) {
    auto d = open();
    hero->m_nGroupID = 0;
    // Every choice closes the menu, so each pick opens it again for the same name before pressing.
    const auto pick = [&](int button) {
        d->Opencheck("乙");
        d->getButton(button)->onClick();
        EXPECT_FALSE(d->getPanel(35)->visible());
    };
    // Buttons 40 and 59 send the same message; the first number in its body tells them apart, 0
    // here and 1 for the blacklist.
    pick(40);
    ASSERT_EQ(sentWith(0x0A03).size(), 1u);
    EXPECT_EQ(devserver::readLE32(devserver::messageBody(sentWith(0x0A03)[0]), 0), 0u);
    pick(39);
    EXPECT_EQ(sentWith(0x2A40).size(), 1u);
    pick(37);
    EXPECT_EQ(sentWith(0x0312).size(), 1u);
    pick(38);
    EXPECT_EQ(sentWith(0x2801).size(), 1u) << "without a team one is asked for first";
    EXPECT_TRUE(sentWith(0x280A).empty());
    // With a team id other than 0 the same button sends 0x280A in place of 0x2801.
    hero->m_nGroupID = 7;
    pick(38);
    EXPECT_EQ(sentWith(0x280A).size(), 1u);
    // The blacklist asks first.
    pick(59);
    // The count is still the one from button 40: nothing goes out until the question is answered
    // by the press below.
    EXPECT_EQ(sentWith(0x0A03).size(), 1u);
    ui::alertdialogmanager::pressButton(1);
    ASSERT_EQ(sentWith(0x0A03).size(), 2u);
    EXPECT_EQ(devserver::readLE32(devserver::messageBody(sentWith(0x0A03)[1]), 0), 1u);
    // An empty name does nothing.
    d->Opencheck("");
    // The total over all messages is compared, so a message of any kind would be noticed.
    const size_t all = sent.size();
    d->getButton(40)->onClick();
    EXPECT_EQ(sent.size(), all);
}

TEST_F(Chat, PrivateChatOpensTheTabWithTheHintAndTheNextSendCarriesTheTarget) {
    auto d = open();
    d->Opencheck("[2区]乙");
    d->getButton(36)->onClick();
    stage.frame();
    // Choosing private chat in the menu moves both the tab and the current channel, so the next
    // send needs no further choice.
    EXPECT_EQ(d->getTab(4)->selectindex(), 5);
    EXPECT_EQ(chatDialog::m_nNowType, 1);
    EXPECT_TRUE(d->getLabel(44)->visible());
    d->getEdit(30)->setText("悄悄话");
    d->getButton(3)->onClick();
    const auto chats = sentChat();
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0].channel, 1);
    // The target is sent with its region prefix, as it was handed to Opencheck.
    EXPECT_EQ(chats[0].target, "[2区]乙");
    // The echo is a private line of the player's own.
    chatDialog::AddChat(1, "勇者", "悄悄话", "[2区]乙");
    // List 46 is the private tab's list; the echo names the target because its sender is the
    // player.
    ASSERT_TRUE(d->getListBox(46));
    EXPECT_NE(lastRich(d->getListBox(46)).find("你对"), std::string::npos);
}

TEST_F(Chat, QueuedVoicePlaysNearbyFirstOnePerSecondAndWaitsWhileItsFlagIsOff) {
    auto d = open();
    setFlags(true, true, false, false);
    // The world clip is queued before the nearby one, so the nearby one playing first shows that
    // the queue's kind counts and not the time of arrival.
    d->AddAutoPlayAudio("w1", 8);
    d->AddAutoPlayAudio("n1", 2);
    d->AddAutoPlayAudio("g1", 5);  // guild is off: dropped
    EXPECT_TRUE(d->m_cAudioUrlArrGuild.empty());
    // The timer's handler is called directly, so the test needs no seconds of frames. One call
    // starts at most one clip and takes it out of its queue.
    d->onAutoAudio(nullptr);
    EXPECT_TRUE(chatDialog::isPlayingAudio);
    EXPECT_TRUE(d->m_cAudioUrlArrNear.empty());
    EXPECT_EQ(d->m_cAudioUrlArrWrold.size(), 1u);
    d->onAutoAudio(nullptr);  // still playing
    EXPECT_EQ(d->m_cAudioUrlArrWrold.size(), 1u);
    // Clearing the flag by hand stands for the end of the clip; until then no further one starts.
    chatDialog::isPlayingAudio = false;
    // The second flag is the world channel's. Turned off after a clip was queued, it holds that
    // clip back; turned off before, as for the guild clip above, it keeps the clip from being
    // queued.
    setFlags(true, false, false, false);
    d->onAutoAudio(nullptr);
    EXPECT_FALSE(chatDialog::isPlayingAudio);
    EXPECT_EQ(d->m_cAudioUrlArrWrold.size(), 1u) << "kept while its flag is off";
    setFlags(true, true, false, false);
    d->onAutoAudio(nullptr);
    EXPECT_TRUE(d->m_cAudioUrlArrWrold.empty());
    // Each queue keeps its newest 50.
    chatDialog::isPlayingAudio = true;
    // Of n0 to n59 the oldest ten go, so n10 is in front. The playing flag is set, so no clip
    // leaves the queue by being played.
    for (int i = 0; i < 60; ++i) d->AddAutoPlayAudio("n" + std::to_string(i), 2);
    ASSERT_EQ(d->m_cAudioUrlArrNear.size(), 50u);
    EXPECT_EQ(d->m_cAudioUrlArrNear.front(), "n10");
}

TEST_F(Chat, TheHoldToTalkButtonRunsTheIndicatorAndItsCountDown) {
    auto d = open();
    // The switch to voice input shows panel 49 in place of panel 48, and the button to hold is
    // used only after that.
    d->onChangevoice(*std::make_shared<rt::Event>("triggered"));
    EXPECT_TRUE(d->getPanel(49)->visible());
    EXPECT_FALSE(d->getPanel(48)->visible());
    stage.frame();
    auto talk = d->getButton(2);
    // The bounds are taken in stage coordinates, the same ones the touches use.
    const auto b = talk->getBounds(stage.starling().stage().get());
    const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    stage.touch(1, "began", cx, cy);
    stage.frame();
    EXPECT_EQ(d->nstatus, 1);
    EXPECT_TRUE(d->getPanel(24)->visible());
    EXPECT_EQ(d->getLabel(27)->text(), "还剩60秒");
    // 128 frames of 16 ms are 2048 ms, so two whole seconds have gone from 60.
    stage.frames(128, 16);  // about two seconds
    EXPECT_EQ(d->getLabel(27)->text(), "还剩58秒");
    // 20 px outside still counts as inside; 21 px above ends it.
    stage.touch(1, "moved", cx, b.y - 20);
    stage.frame();
    EXPECT_EQ(d->nstatus, 1);
    // At 21.5 px the touch is past the margin, and recording ends while the finger is still down;
    // the later "ended" only releases the touch.
    stage.touch(1, "moved", cx, b.y - 21.5);
    stage.frame();
    EXPECT_EQ(d->nstatus, 0);
    EXPECT_FALSE(d->getPanel(24)->visible());
    stage.touch(1, "ended", cx, b.y - 21.5);
    stage.frame();
}

TEST_F(Chat, EachSettingsCheckBoxSendsTheWholeSettingsMessage) {
    auto d = open();
    // The nearby flag starts off and the world flag on, so the two boxes must show opposite states
    // and a mix-up between them would be seen.
    setFlags(false, true, false, false);
    // The server's settings have arrived: changes are sent from now on.
    ui::setting::MsgDef::stUserSettingsEndecoder::boReceived = true;
    d->getButton(54)->onClick();
    auto s = ui::chatsystem::chatSetDialog::getme();
    // The window is created on the first press and joins the stage after some frames, so its boxes
    // are read only once it has a parent.
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(s->parent()); }, [&] { stage.frame(); });
    ASSERT_TRUE(s->visible());
    EXPECT_TRUE(s->getCheckbox(3)->selected());
    EXPECT_FALSE(s->getCheckbox(9)->selected());
    const size_t before = sentWith(0x02AA).size();
    for (int id : {3, 9}) {
        auto box = s->getCheckbox(id);
        // The new state is set before the event goes out, so whatever handles the event reads the
        // changed box.
        box->setSelected(!box->selected());
        box->dispatchEventWith(starling::events::Event::TRIGGERED);
    }
    // Two boxes give two messages: one for each change, not one for the window.
    EXPECT_EQ(sentWith(0x02AA).size(), before + 2);
    const auto& flags = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    EXPECT_FALSE(flags->boAutoWroldspeak());
    EXPECT_TRUE(flags->boAutoNearspeak());
    d->getButton(54)->onClick();
    EXPECT_FALSE(s->visible());
}

TEST_F(Chat, TheWindowSlidesInAndOut) {
    // The window is opened by hand here, step by step, so that the slide can be caught halfway.
    auto d = chatDialog::getme();
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return !(d->isloading()); }, [&] { stage.frame(); });
    d->setVisible(true);
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->parent()); }, [&] { stage.frame(); });
    // After 100 ms the window is still left of its place and after 300 ms it has arrived, so the
    // slide must end between the two.
    stage.frame(100);
    EXPECT_LT(d->x(), 0);
    stage.frame(200);
    EXPECT_EQ(d->x(), 0);
    d->getButton(1)->onClick();
    stage.frame(300);
    // Closing moves it left by exactly its own width, and only then is it hidden.
    EXPECT_EQ(d->x(), -d->width());
    EXPECT_FALSE(d->visible());
}

}  // namespace

namespace {

TEST_F(Chat, StripLinesByKindOfLine) {
    auto d = open();
    auto hud = ui::control::getme();
    stage.root()->addChild(hud);
    stage.frames(2, 16);
    ASSERT_TRUE(hud->m_cChatListbox);
    const std::string T = "<font color='#e0d4aa'>";
    const std::string voiceText = voice("集合", "http://v/1", "3000");
    struct Case {
        int type;
        std::string sender, msg, target;
        std::optional<std::string> strip;  // none: the line stays off the strip
    };
    // The strip differs from the list in several ways. It keeps the region prefix of a name, shows
    // a voice record as its words with a (语音) mark and no bubble, and leaves out private lines the
    // player sent. The text 123 is a JSON value, so the name appears with nothing after it.
    const Case cases[] = {
        {8, "[2区]剑客", "hi", "",
         "<font color='#ffcc00'>[世界]</font><a href='event:username+[2区]剑客'><font color='#00ccff'>[2区]剑客" + kColon +
             "</font></a>" + T + "hi</font>"},
        {1, "[2区]密友", "在吗", "勇者",
         "<font color='#cc33ff'>[私聊]</font><a href='event:username+[2区]密友'><font color='#00ccff'><font color='#00ccff'>[2区]密友"
         "</font>" + T + "对你说：</font></font></a>" + T + "在吗</font>"},
        {1, "勇者", "我的私聊", "密友", std::nullopt},
        {4, "甲", voiceText, "",
         "<font color='#00ffcc'>[队伍]</font><a href='event:username+甲'><font color='#00ccff'>甲" + kColon + "</font></a>" + T +
             "集合<font color='#33dd00'>(语音)</font></font>"},
        {2, "乙", "123", "", "<font color='#ffeebb'>[附近]</font><a href='event:username+乙'><font color='#00ccff'>乙" + kColon +
                                 "</font></a>" + T + "</font>"},
        {3, "", "得到<i>剑,1001</i>", "", T + "[系统]得到<font color='#ff00'>剑</font></font>"},
        {8, "<b>x</b>", "t", "", "<font color='#ffcc00'>[世界]</font><a href='event:username+&lt;b&gt;x&lt;/b&gt;'><font color='#00ccff'>&lt;b&gt;x&lt;/b&gt;" + kColon +
                                     "</font></a>" + T + "t</font>"},
        {13, "", "gm", "", std::nullopt},
        {14, "", "centre", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg);
        // The strip is emptied for each case, so a count of 0 or 1 speaks for that line alone.
        hud->clearChat();
        chatDialog::AddChat(c.type, c.sender, c.msg, c.target);
        const auto list = hud->m_cChatListbox;
        if (!c.strip) {
            EXPECT_EQ(list->comCount(), 0);
            continue;
        }
        ASSERT_EQ(list->comCount(), 1);
        EXPECT_EQ(std::dynamic_pointer_cast<ui::chatsystem::chatControlPanel>(list->getcom(0))->word(), *c.strip);
    }
    (void)d;
}

}  // namespace
