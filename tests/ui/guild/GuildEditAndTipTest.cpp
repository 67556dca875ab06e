// The notice editor over the guild window, and the territory tip.
#include <string>

#include "GuildFixture.h"
#include "MsgProc.h"
#include "devserver/GuildService.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "rt/Charset.h"
#include "rt/Text.h"
#include "ui/control.h"

namespace guildtest {
namespace {

using ui::guild::GuildEditDialog;
using ui::guild::GuildFireTipDialog;

// The notice of a 0x2A14 the client sent, and its type.
struct SentNotice {
    int type;
    std::string text;
};
// The body has 517 bytes: the type in byte 0 and, from byte 5 on, 512 bytes of GBK text ended by a
// zero. The four bytes between are not looked at. Text that filled the field without a zero would
// end at 512.
SentNotice noticeOf(const Bytes& m) {
    const auto body = devserver::messageBody(m);
    EXPECT_EQ(body.size(), 517u);
    // EXPECT_EQ reports but goes on, so a body of the wrong size must return here before it is
    // indexed. The caller then gets type 0 and no text.
    if (body.size() != 517u) return {};
    std::size_t n = 0;
    while (n < 512 && body[5 + n] != 0) ++n;
    return {body[0], devserver::utf8FromGbk(body.subspan(5, n))};
}

// The server's answer to a notice change.
void answer(int code) {
    // The answer goes straight into the client's message dispatcher, with no socket involved, so
    // its effects are there when this returns.
    const Bytes m = devserver::makeNoticeResult(static_cast<uint8_t>(code));
    auto b = std::make_shared<rt::ByteArray>(m);
    b->setPosition(0);
    MsgProc::ProcessMsg(devserver::messageId(m), b);
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class Editor : public GuildWindow {};

TEST_F(Editor, OpensWithTheCachedNoticeAndSendsWhatIsTypedAsTypeSix) {
    const auto d = open();
    tap(d->getButton(338));
    const auto e = show<GuildEditDialog>();
    // The editor shows the notice raw, tags and ampersand included, because this is the text that
    // will be sent back.
    EXPECT_EQ(e->m_cEdit->text(), "<b>今晚</b> 8点 & 集合");
    // The cover under the editor's controls spans the stage.
    ASSERT_TRUE(e->m_cCoverCanvas);
    EXPECT_EQ(e->getChildIndex(e->m_cCoverCanvas), 0);

    struct Case {
        const char* what;
        std::string typed;
        std::string sent;
    };
    const std::string han = "帮";
    // The text may take 511 of the 512 bytes, leaving one for the closing zero. 255 characters of
    // two bytes make 510; a further one would need 512 and is dropped whole, not split. A one-byte
    // "a" still fits as byte 511, and the "b" after it is lost.
    const Case cases[] = {
        {"as typed", "明天 9点", "明天 9点"},
        {"empty goes out as one blank", "", " "},
        {"255 two-byte characters fit", repeat(han, 255), repeat(han, 255)},
        {"300 are cut to the 255 that fit", repeat(han, 300), repeat(han, 255)},
        {"a one-byte tail fills the last byte", repeat(han, 255) + "ab", repeat(han, 255) + "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that exactly one message is expected and sent[0] belongs to
        // this case.
        sent.clear();
        e->m_cEdit->setText(c.typed);
        tap(e->getButton(6));
        ASSERT_EQ(sentIds(), std::vector<int>{0x2A14});
        const SentNotice n = noticeOf(sent[0]);
        EXPECT_EQ(n.type, 6);
        EXPECT_EQ(n.text, c.sent);
        // The cache takes the text as it went out, cut or blank, and does so without waiting for
        // the server.
        EXPECT_EQ(myguildTemData::myguildNotice, c.sent);
        // Sending does not close the editor; only the server's answer does, which lets the next
        // case type into the same one.
        EXPECT_EQ(GuildEditDialog::instance(), e);
    }
    // The input takes 300 characters and no more.
    EXPECT_EQ(e->m_cEdit->MaxChar(), 300);
}

TEST_F(Editor, TheServersAnswerClosesItKeepingTheCoverOrLeavesItOpen) {
    const auto d = open();
    tap(d->getButton(338));
    auto e = show<GuildEditDialog>();
    // Tags in the text let the check below tell escaped display from raw.
    e->m_cEdit->setText("<i>新</i>公告");
    tap(e->getButton(6));

    // Refused: the editor stays, the refused text stays cached.
    answer(3);
    EXPECT_EQ(GuildEditDialog::instance(), e);
    EXPECT_EQ(myguildTemData::myguildNotice, "<i>新</i>公告");

    // Counted before the answer, so that exactly one new notice can be attributed to the success.
    const size_t before = notices().size();
    answer(0);
    EXPECT_FALSE(GuildEditDialog::instance());
    // The guild window shows the notice escaped, so typed tags appear as characters instead of
    // formatting the label.
    EXPECT_EQ(label(*d, 248), starling::text::HtmlText::escape("<i>新</i>公告"));
    ASSERT_EQ(notices().size(), before + 1);
    EXPECT_EQ(notices().back(), text("system", 214));
    // The cover stays because the guild window beneath is still open and needs it.
    EXPECT_TRUE(ui::control::getme()->showBGPanel);
    EXPECT_EQ(guildDialog::instance(), d);

    // Opened again: a new editor with the cached notice; cancel closes it.
    tap(d->getButton(338));
    e = show<GuildEditDialog>();
    EXPECT_EQ(e->m_cEdit->text(), "<i>新</i>公告");
    tap(e->getButton(5));
    EXPECT_FALSE(GuildEditDialog::instance());
    EXPECT_TRUE(ui::control::getme()->showBGPanel);
}

class Tip : public GuildWindow {};

TEST_F(Tip, TheQuestionIsCentredInItsBandAndTheButtonsAnswer) {
    auto t = show<GuildFireTipDialog>();
    const auto q = t->getLabel(6);
    EXPECT_EQ(q->text(), text("guildFire", 1));
    // The band starts at 38 and is 174 high. A question 40 high gets 38 + 134 / 2 = 105.
    EXPECT_DOUBLE_EQ(q->y(), 38 + (174 - q->gettextBounds().height) / 2);

    // A question taller than the band starts above it.
    q->setText(repeat("帮会篝火已点燃,是否前往帮会驻地？", 12));
    // The place follows from the text's measured height, so it is worked out again after the
    // change. A height of 200 would give 38 - 26 / 2 = 25, above the band.
    t->adjustTipPos();
    EXPECT_GT(q->gettextBounds().height, 174);
    EXPECT_LT(q->y(), 38);

    tap(t->getButton(7));
    // Agreeing sends one script call and closes the tip.
    EXPECT_EQ(calls(), std::vector<std::string>{"hanghuizhudi_enter()"});
    EXPECT_FALSE(GuildFireTipDialog::instance());

    // The call made by the first button is forgotten, so the empty list below speaks for the
    // second button alone.
    testsupport::forgetScriptCalls();
    t = show<GuildFireTipDialog>();
    tap(t->getButton(8));
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(GuildFireTipDialog::instance());
}

}  // namespace
}  // namespace guildtest
