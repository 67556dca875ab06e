// The mail dialog built from the kit's layout: the list with its dates, icons and unread count,
// an opened mail with its text and attachment strip, taking, deleting and clearing up (what is
// sent, read by offset), refusals, new-mail announcements, closing, and malformed answers that
// change nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "MailFixture.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "network/MessageTables.h"
#include "rt/Error.h"
#include "starling/events/Event.h"
#include "support/ItemTexts.h"
#include "support/game/ShownNotices.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/mail/MsgDef/stMailQueryEncoder.h"
#include "ui/mail/mailpanel.h"

namespace {

using mailtest::Bytes;
using mailtest::Mail;
using ui::mail::mailDialog;
using ui::mail::mailpanel;

// The cast gives null for a component that is no mailpanel. The tests use the result without a
// check, so the index must be one that a received list has filled.
std::shared_ptr<mailpanel> row(const std::shared_ptr<mailDialog>& d, int i) {
    return std::dynamic_pointer_cast<mailpanel>(d->m_clistbox->getcom(i));
}
// The icon's file name is how the tests tell a mail's state: "mail_state1" before it is opened,
// "mail_state2" once it was opened or its attachments were taken.
std::string icon(const std::shared_ptr<mailpanel>& r) { return r->m_stateIcon->getImageURL(); }
// Fires the event the row listens for without a touch on the stage. The false means it doesn't
// bubble, so only listeners on the component itself react.
void tap(const std::shared_ptr<component::K3Component>& c) {
    c->dispatchEventWith(starling::events::Event::TRIGGERED, false);
}

TEST_F(Mail, TheListShowsEveryMailWithItsDateAndIconAndCountsTheUnreadOnce) {
    auto d = open();
    ui::mail::MsgDef::stMailQueryEncoder().send();
    // One is the total over opening the dialog and the explicit query above.
    EXPECT_EQ(sentWith(0x0801).size(), 1u);
    // A player's title with markup shows as typed.
    auto mails = threeMails();
    mails[1].title = "<b>你好</b>";
    receive(devserver::makeMailList(mails));

    ASSERT_EQ(d->m_clistbox->comCount(), 3);
    EXPECT_EQ(d->cur_count, 3);
    EXPECT_EQ(d->unread_count, 2);
    EXPECT_TRUE(ui::control::getme()->m_boMailMarkShown);
    EXPECT_EQ(row(d, 0)->m_cThemelabel->text(), "活动奖励");
    EXPECT_EQ(row(d, 1)->m_cThemelabel->text(), "<b>你好</b>");
    EXPECT_EQ(row(d, 1)->m_cfromlabel->text(), "张三");
    // 14 Nov 2023 22:13 UTC; the tests run under TZ=UTC.
    EXPECT_EQ(row(d, 1)->m_cTimelabel->text(), "2023.11.14");
    EXPECT_EQ(icon(row(d, 0)), "mail_state1");
    EXPECT_EQ(icon(row(d, 2)), "mail_state2");
    EXPECT_TRUE(row(d, 0)->m_bIsAccessory);
    // The date ends 34 pixels before the row's right edge.
    auto date = row(d, 1)->m_cTimelabel;
    // The right edge comes from the measured text, not from the label's width, so the check
    // follows the drawn characters. Half a pixel is left for fractional text widths.
    EXPECT_NEAR(date->x() + date->gettextBounds().width, row(d, 1)->width() - 34, 0.5);

    // A list that follows (after a delete, say) counts its unread mails anew.
    receive(devserver::makeMailList(threeMails()));
    EXPECT_EQ(d->m_clistbox->comCount(), 3);
    // A count carried over from the first list would read 4 here.
    EXPECT_EQ(d->unread_count, 2);
}

TEST_F(Mail, TheDateIsTheLocalDateOfTheSystemsZone) {
    const char* before = std::getenv("TZ");
    // Copied into a string because setenv may overwrite or free what getenv's pointer refers to.
    // An unset TZ is kept as empty.
    const std::string kept = before ? before : "";
    // 1700000000 is 22:13:20 UTC on 14 November. Shanghai, eight hours ahead, is already at 06:13
    // on the 15th; New York, five hours behind, is at 17:13 on the 14th.
    for (const auto& [zone, shown] : {std::pair{"Asia/Shanghai", "2023.11.15"}, std::pair{"UTC", "2023.11.14"},
                                      std::pair{"America/New_York", "2023.11.14"}}) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        // The C library keeps the zone it last read, and not every local time function reads TZ
        // again, so each change is followed by tzset.
        tzset();
        EXPECT_EQ(mailpanel::transDate(1700000000), shown);
    }
    // The zone belongs to the whole process: without putting it back, date checks in tests that
    // run later would see New York's.
    setenv("TZ", kept.c_str(), 1);
    tzset();
    // Month and day carry no leading zeros. A zone west of UTC would still show 31 December 1969
    // for second 0.
    EXPECT_EQ(mailpanel::transDate(0), "1970.1.1");
}

TEST_F(Mail, OpeningAMailShowsItsTextAndTheAttachmentsWithABase) {
    auto d = open();
    receive(devserver::makeMailList(threeMails()));
    tap(row(d, 1));
    EXPECT_TRUE(row(d, 1)->isSelected());
    const auto asked = sentWith(0x0803);
    ASSERT_EQ(asked.size(), 1u);
    // The message has an 8-byte header, so offset 8 is the start of the body, where the mail's ID
    // stands in little-endian order.
    EXPECT_EQ(devserver::readLE32(asked[0], 8), 502u);

    // A player's mail shows its markup as text.
    receive(devserver::makeMailDetail(mailtest::mail(502, "<b>你好</b>", false, {})));
    // The false given to mailtest::mail makes this a player's mail, whose text is escaped before
    // it reaches the label. The system mail further down, built with true, keeps its font tag.
    EXPECT_EQ(d->m_cDisLabel->text(), "&lt;b&gt;你好&lt;/b&gt;");
    EXPECT_EQ(d->m_nOpenID, 502);
    EXPECT_EQ(d->unread_count, 1);
    EXPECT_EQ(icon(row(d, 1)), "mail_state2");
    // The two buttons replace each other: 12, which takes the attachments, shows only while the
    // opened mail has some, and 47, which deletes, shows when there are none to take.
    EXPECT_FALSE(d->getButton(12)->visible());
    EXPECT_TRUE(d->getButton(47)->visible());
    // Opening a read mail again leaves the count.
    receive(devserver::makeMailDetail(mailtest::mail(502, "<b>你好</b>", false, {})));
    EXPECT_EQ(d->unread_count, 1);

    // System mail with three attachments, one of them without an item base.
    tap(row(d, 0));
    receive(devserver::makeMailDetail(mailtest::mail(501, "<font color='#ff0000'>奖励</font>", true, {5, 99999, 12})));
    EXPECT_EQ(d->m_cDisLabel->text(), "<font color='#ff0000'>奖励</font>");
    EXPECT_EQ(d->unread_count, 0);
    auto strip = d->getPanel(49);
    std::vector<std::shared_ptr<ui::item::itembox>> cells;
    for (int i = 0; i < strip->numChildren(); ++i) {
        // The strip may hold children other than item cells, so they are picked out by type before
        // being counted.
        if (auto cell = std::dynamic_pointer_cast<ui::item::itembox>(strip->getChildAt(i))) cells.push_back(cell);
    }
    ASSERT_EQ(cells.size(), 2u);
    std::vector<double> xs;
    for (const auto& cell : cells) {
        ASSERT_TRUE(cell->getStitem());
        xs.push_back(cell->x());
        EXPECT_EQ(cell->y(), 6);
        EXPECT_EQ(cell->Type(), -999);
    }
    // The skipped attachment leaves no gap: item 12, third in the mail, stands in the second place
    // at 102.
    EXPECT_EQ(xs, (std::vector<double>{0, 102}));
    EXPECT_EQ(cells[1]->getStitem()->dwBaseID, 12);
    EXPECT_EQ(strip->width(), 286);
    EXPECT_EQ(strip->x(), (strip->parent()->width() - 286) / 2);
    EXPECT_TRUE(strip->visible());
    EXPECT_TRUE(d->getButton(12)->visible());
    EXPECT_FALSE(d->getButton(47)->visible());
    // The count never goes below 0.
    receive(devserver::makeMailDetail(mailtest::mail(501, "x", true, {})));
    EXPECT_EQ(d->unread_count, 0);
}

TEST_F(Mail, TakingSendsTheMailWithAZeroItemAndItsAnswerMarksTheRow) {
    auto d = open();
    auto mails = threeMails();
    // Gives the third mail an attachment, so that taking all has two rows to ask for, 501 and 503,
    // with 502 between them to be passed over.
    mails[2].items = {5};
    receive(devserver::makeMailList(mails));
    tap(row(d, 0));
    receive(devserver::makeMailDetail(mailtest::mail(501, "x", true, {5})));

    d->getButton(12)->onClick();
    const auto take = sentWith(0x0807);
    ASSERT_EQ(take.size(), 1u);
    // 20 bytes are the 8-byte header, 4 for the mail's ID and 8 that stay zero, since the request
    // names the mail and no single item.
    ASSERT_EQ(take[0].size(), 20u);
    EXPECT_EQ(devserver::readLE32(take[0], 8), 501u);
    EXPECT_EQ(Bytes(take[0].begin() + 12, take[0].end()), Bytes(8, 0));

    receive(devserver::makeMailTake(501));
    // Mail 501 is the opened one, so its answer changes the window as well as the row: the strip
    // and the take button go, and the delete button comes back.
    EXPECT_FALSE(d->getPanel(49)->visible());
    EXPECT_FALSE(d->getButton(12)->visible());
    EXPECT_TRUE(d->getButton(47)->visible());
    EXPECT_FALSE(row(d, 0)->m_bIsAccessory);
    EXPECT_EQ(icon(row(d, 0)), "mail_state2");
    // An answer for a mail not opened updates only its row.
    receive(devserver::makeMailTake(503));
    EXPECT_FALSE(row(d, 2)->m_bIsAccessory);
    EXPECT_EQ(d->m_nOpenID, 501);

    // Take all: one request per row with attachments, none when no row has any.
    receive(devserver::makeMailList(mails));
    d->getButton(10)->onClick();
    std::vector<uint32_t> ids;
    for (const auto& m : sentWith(0x0807)) ids.push_back(devserver::readLE32(m, 8));
    // sentWith collects over the whole test. The first 501 is the single take above; the 501 and
    // 503 after it come from button 10, because the new list gave row 0 its attachment back.
    EXPECT_EQ(ids, (std::vector<uint32_t>{501, 501, 503}));
    for (auto& m : mails) m.items.clear();
    receive(devserver::makeMailList(mails));
    d->getButton(10)->onClick();
    EXPECT_EQ(sentWith(0x0807).size(), 3u);
}

TEST_F(Mail, DeleteSendsTheSelectedMailAndClearUpTenZeroIdsAndTheRowsStay) {
    auto d = open();
    receive(devserver::makeMailList(threeMails()));
    d->getButton(47)->onClick();
    // With no row selected the button sends nothing, rather than a request with ID 0.
    EXPECT_TRUE(sentWith(0x0808).empty());
    tap(row(d, 2));
    d->getButton(47)->onClick();
    d->getButton(11)->onClick();
    const auto del = sentWith(0x0808);
    ASSERT_EQ(del.size(), 2u);
    // 49 bytes are the 8-byte header, one mode byte and ten mail IDs of 4 bytes each.
    for (const auto& m : del) ASSERT_EQ(m.size(), 49u);
    // The mode byte is 0 for deleting the selected mail and 1 for clearing up. The ten ID slots
    // start right behind it, at offset 9.
    EXPECT_EQ(del[0][8], 0);
    EXPECT_EQ(devserver::readLE32(del[0], 9), 503u);
    EXPECT_EQ(del[1][8], 1);
    EXPECT_EQ(devserver::readLE32(del[1], 9), 0u);
    // Slots two to ten, at offsets 13 to 45, stay zero in both requests: a delete fills only the
    // first.
    for (size_t at = 13; at < 49; at += 4) {
        EXPECT_EQ(devserver::readLE32(del[0], at), 0u) << at;
        EXPECT_EQ(devserver::readLE32(del[1], at), 0u) << at;
    }
    // Sending removes nothing from the list; the rows wait for what the server answers.
    EXPECT_EQ(d->m_clistbox->comCount(), 3);
}

TEST_F(Mail, RefusalsShowTheirTextAndChangeNothing) {
    auto d = open();
    receive(devserver::makeMailList(threeMails()));
    tap(row(d, 0));
    receive(devserver::makeMailDetail(mailtest::mail(501, "x", true, {5})));
    receive(devserver::makeMailTake(501, 2));
    receive(devserver::makeMailDetail(mailtest::mail(502, "y", false), 1));
    receive(devserver::makeMailList({}, 3));
    // The last argument of each answer is its result code, and the texts follow in the order
    // received: 2 from the take, 1 from the detail, 3 from the list.
    EXPECT_EQ(testsupport::shownNotices(),
              (std::vector<std::string>{"背包空间不足,无法领取附件", "邮件不存在", "附件已领取"}));
    EXPECT_TRUE(d->getPanel(49)->visible());
    EXPECT_TRUE(row(d, 0)->m_bIsAccessory);
    EXPECT_EQ(d->m_nOpenID, 501);
    EXPECT_EQ(d->m_clistbox->comCount(), 3);
}

// A result byte above 127 is its own code: 200 shows text 200, not the text of -56.
TEST_F(Mail, ResultBytesAreReadUnsigned) {
    auto d = open();
    // Both keys have a text, so a signed reading would show the wrong words instead of nothing.
    // 200 held in a signed byte is 200 - 256 = -56.
    testsupport::installItemTexts(R"({"mailsystem": {"200": "邮箱正忙", "-56": "错读的文字"}})");
    receive(devserver::makeMailList({}, static_cast<std::int8_t>(200)));
    receive(devserver::makeMailTake(501, static_cast<std::int8_t>(200)));
    EXPECT_EQ(testsupport::shownNotices(), (std::vector<std::string>{"邮箱正忙", "邮箱正忙"}));
}

TEST_F(Mail, AnnouncementsAndTheEmptyBoxReachTheMarkAndClosingHandsTheCountOver) {
    auto screen = ui::control::getme();
    // Without a dialog: the mark shows, a list is dropped.
    receive(devserver::makeNewMail(0));
    // An announcement of 0 mails leaves the mark hidden.
    EXPECT_FALSE(screen->m_boMailMarkShown);
    receive(devserver::makeMailList(threeMails()));
    EXPECT_EQ(mailDialog::instance(), nullptr);
    receive(devserver::makeNewMail(2));
    EXPECT_TRUE(screen->m_boMailMarkShown);
    EXPECT_EQ(screen->m_nNewMailCount, 2);

    auto d = open();
    receive(devserver::makeNewMail(4));
    // An announcement sets the open dialog's total at once, before a list with the rows arrives.
    EXPECT_EQ(d->cur_count, 4);
    // Unlike the refusals, code 15 with no mails stands for an empty box: it clears the rows, both
    // counts and the mark.
    receive(devserver::makeMailList({}, 15));
    EXPECT_EQ(d->m_clistbox->comCount(), 0);
    EXPECT_EQ(d->cur_count, 0);
    EXPECT_EQ(d->unread_count, 0);
    EXPECT_FALSE(screen->m_boMailMarkShown);

    receive(devserver::makeMailList(threeMails()));
    tap(row(d, 1));
    receive(devserver::makeMailDetail(mailtest::mail(502, "x", false, {})));
    d->onClose();
    EXPECT_EQ(mailDialog::instance(), nullptr);
    // Two of the three mails were unread and one was opened, so closing hands 1 to the screen, and
    // the mark stays for it.
    EXPECT_EQ(screen->m_nNewMailCount, 1);
    EXPECT_TRUE(screen->m_boMailMarkShown);
    EXPECT_FALSE(ui::control::showBGPanel);
    // The next dialog starts from nothing.
    EXPECT_EQ(open()->unread_count, 0);
}

TEST_F(Mail, AnswersCutOneByteShortThrowAndChangeNothing) {
    auto d = open();
    receive(devserver::makeMailList(threeMails()));
    tap(row(d, 0));
    const std::vector<Bytes> whole = {
        devserver::makeMailList({mailtest::mail(601, "a", false)}),
        devserver::makeMailDetail(mailtest::mail(501, "新的", true, {5})),
        devserver::makeMailDetail(mailtest::mail(502, "无附件", false)),
        [] {
            // A take answer whose one item is cut.
            Bytes m = devserver::makeMailTake(501);
            // Byte 28 holds the number of items in the answer. With 1 there, the decoder expects
            // one 636-byte item record behind it.
            m[28] = 1;
            const Bytes item(636, 0);
            m.insert(m.end(), item.begin(), item.end());
            // The message is built again from its body, everything after the 8 header bytes, so
            // that the header belongs to the longer body.
            return devserver::makeMessage(0x080C, Bytes(m.begin() + 8, m.end()));
        }(),
    };
    for (const Bytes& m : whole) {
        SCOPED_TRACE(devserver::messageId(m));
        // The shortened body also gets a header of its own, which leaves the missing last byte as
        // the only thing wrong with the message.
        const Bytes cut = devserver::makeMessage(devserver::messageId(m), Bytes(m.begin() + 8, m.end() - 1));
        try {
            receive(cut);
            ADD_FAILURE() << "read";
        } catch (const rt::RangeError& e) {
            EXPECT_EQ(e.errorID(), 2006);
        }
        // Row count, opened mail, unread count and attachment flag are all as the first list left
        // them, so an answer has to be read to its end before any of it is applied.
        EXPECT_EQ(d->m_clistbox->comCount(), 3);
        EXPECT_EQ(d->m_nOpenID, 0);
        EXPECT_EQ(d->unread_count, 2);
        EXPECT_TRUE(row(d, 0)->m_bIsAccessory);
    }
    // The whole ones are applied.
    receive(whole[1]);
    EXPECT_EQ(d->m_nOpenID, 501);
    receive(whole[3]);
    EXPECT_FALSE(row(d, 0)->m_bIsAccessory);
}

}  // namespace
