// The guild window's storage page (the donation and storage grids, the filters, taking and
// donating, the log), its red-packet page (the status, the count-down, the choices, the
// records), the boss page and the bonfire page, and their rows; pictures of the pages on the
// kit's atlases (tests/starling/golden/guild_*.png; VOMIRA_UPDATE_GOLDEN=1 writes them).
#include <string>
#include <vector>

#include "GuildFixture.h"
#include "Game/ShellFixture.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "MsgProc_GuildBag.h"
#include "devserver/GuildService.h"
#include "mydb_gamecfg.h"
#include "network/Struct.h"
#include "rt/Error.h"
#include "rt/ByteArray.h"
#include "rt/Date.h"
#include "rt/DynamicObject.h"
#include "rt/FakeClock.h"
#include "rt/Trail.h"
#include "starling/text/HtmlText.h"
#include "support/starling/Finger.h"
#include "ui/bag.h"
#include "ui/guild/StructDef/stDonateLog.h"
#include "ui/guild/guildHBinfocell.h"
#include "ui/guild/guildlogcell.h"
#include "ui/item/itembox.h"

namespace guildtest {
namespace {

using Ids = std::vector<int>;
using Names = std::vector<std::string>;
using ui::guild::guildHBinfocell;
using ui::guild::guildlogcell;
using StructDefines::stItem;

// Builds an 8-byte item id, low word first. The high word is fixed and has four different bytes,
// so a message that dropped or swapped that half would be noticed: low 77 gives the bytes 4D 00 00
// 00 04 03 02 01.
std::shared_ptr<rt::ByteArray> idBytes(uint32_t low) {
    auto key = std::make_shared<rt::ByteArray>();
    key->setEndian("littleEndian");
    key->writeUnsignedInt(low);
    key->writeUnsignedInt(0x01020304);
    return key;
}

// The base id has to be set before getbase, which looks up the item's table entry from it. The
// item table must already be loaded, as SetUp does.
std::shared_ptr<stItem> item(int base, uint32_t id) {
    auto i = std::make_shared<stItem>();
    i->dwBaseID = base;
    i->setI64ItemID(idBytes(id));
    i->setCount(1);
    i->getbase();
    return i;
}

// Numbers the items from 500 within one call. A second call starts at 500 again, so the parts of a
// listing made by separate calls repeat ids; the grids here show such items all the same.
std::vector<std::shared_ptr<stItem>> items(const Ids& bases) {
    std::vector<std::shared_ptr<stItem>> out;
    uint32_t id = 500;
    for (int b : bases) out.push_back(item(b, id++));
    return out;
}

// The seven stored items: 10310, 10311, 10316 the hero's job and affordable (321 points),
// 10312 the hero's but dearer, 10313 and 10314 other jobs affordable, 10315 neither.
const Ids kStored = {10310, 10311, 10312, 10313, 10314, 10315, 10316};

class GuildPages : public GuildWindow {
protected:
    // The base fixture comes first because it provides the directory and the hero used here. The
    // item table is written before the configuration is read from it, and job 1 decides which
    // stored items count as the hero's own.
    void SetUp() override {
        GuildWindow::SetUp();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        hero->m_nJob = 1;
    }
    // The bag is static and would carry its items into the next test, where they could turn up in
    // the donation grid.
    void TearDown() override {
        ui::bag::m_cAllItemMap->clearItems();
        GuildWindow::TearDown();
    }
    // Records the calls the window notes on its trail. The red-packet status test uses it to tell
    // whether a reply led to a redraw.
    rt::trail::Sink guildCalls{guildDialog::kTrail};

    // Opens the window directly on a page, counted from 0: 2 is the storage, 3 the boss and 4 the
    // red packets. What opening sends or calls is forgotten, so a test sees only its own messages
    // and script calls.
    std::shared_ptr<guildDialog> onTab(int index) {
        auto d = open();
        d->getTab(88)->setSelectIndex(index, false);
        EXPECT_EQ(d->getTab(88)->selectindex(), index);
        sent.clear();
        testsupport::forgetScriptCalls();
        return d;
    }
    // A grid's places: the base ids of item cells, 0 for an empty slot, in child order.
    static Ids grid(const guildDialog& d, int id) {
        Ids out;
        const auto sheet = d.getTouchSheet(id);
        if (!sheet) return out;
        for (int i = 0; i < sheet->getContentNumChild(); ++i) {
            const auto c = sheet->getContentChild(i);
            const auto cell = std::dynamic_pointer_cast<ui::item::itembox>(c);
            // The sheet mixes item boxes with plain slot pictures. Whatever is not an item box
            // counts as an empty slot and becomes 0, so an index in the result is also a position
            // in the grid.
            out.push_back(cell ? cell->m_cItem()->dwBaseID : 0);
        }
        return out;
    }
    // Drops the empty slots but keeps the order, so tests can compare the items shown without
    // spelling out the padding.
    static Ids cellsOf(const Ids& places) {
        Ids out;
        for (int p : places)
            if (p != 0) out.push_back(p);
        return out;
    }
    // Taps through the stage at the middle of the widget, so the touch has to find it by position.
    // The check for a visible widget gives a clear failure; it leaves only this helper and the
    // test itself goes on.
    void fingerTap(const std::shared_ptr<component::K3Component>& c) {
        ASSERT_TRUE(c && c->visible());
        const auto at = c->localToGlobal({c->width() / 2, c->height() / 2});
        testsupport::Finger(stage).tap(at.x, at.y);
    }
    rt::FakeClock& clock() { return stage.driver().clock(); }
    // A panel's widgets (its own background left out), in child order.
    template <class W = component::K3Component>
    static std::vector<std::shared_ptr<W>> widgets(const component::K3Panel& p) {
        std::vector<std::shared_ptr<W>> out;
        // The cast to the widget type is what leaves the background out. With a narrower W the
        // same loop picks out just the item boxes or just the panels.
        for (int i = 0; i < p.numChildren(); ++i)
            if (auto w = std::dynamic_pointer_cast<W>(p.getChildAt(i))) out.push_back(w);
        return out;
    }
    // The guild texts again, with one of them changed ("" drops it).
    static void replaceText(const std::string& section, int n, const std::string& value) {
        // Starts from the source texts on each call, so an earlier replacement does not pile up
        // with a later one.
        auto texts = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/guild.json"));
        std::vector<assetkit::GlobalText> kept;
        for (auto& t : texts) {
            if (t.type == section && t.id == n) t.str = value;
            // An entry whose text is empty is not written at all. That is how a test makes a text
            // missing rather than blank.
            if (!t.str.empty()) kept.push_back(t);
        }
        // The old texts are reset before the new table is registered, so that a dropped entry
        // cannot still be found from the earlier load.
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::AssetManager::getme()->addByteArray(
            "string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(kept)));
        starling::utils::BdfManager::setGlobalString("string");
    }
};

// ---- storage ----

TEST_F(GuildPages, TheStorageTabOffersTheDonatableEquipmentAndAsksForTheStorage) {
    // Wear levels 59, 60, 89, 90, the six ornament subtypes and a non-equipment item.
    for (const auto& i : items({10300, 10301, 10302, 10303, 10304, 10305, 10306, 10307, 10308, 10309, 10120}))
        ui::bag::addItem(i);
    auto d = open();
    sent.clear();
    tap(d->getTabButton(5));
    ASSERT_EQ(d->getTab(88)->selectindex(), 2);
    const Ids donation = grid(*d, 136);
    // Of the four wear levels only 60 and 89 pass, so the donatable range includes both of these
    // ends. The ornaments and the item that is not equipment are left out whatever their level.
    EXPECT_EQ(cellsOf(donation), (Ids{10301, 10302}));
    EXPECT_EQ(donation.size(), 60u);
    // The parentheses matter: Ids(60, 0) is sixty zeros, an empty grid, while braces would make a
    // list of the two numbers 60 and 0.
    EXPECT_EQ(grid(*d, 137), Ids(60, 0));
    ASSERT_EQ(sentIds(), Ids{0x2B03});
    EXPECT_EQ(devserver::readLE32(devserver::messageBody(sent[0]), 0), 0u);
    EXPECT_TRUE(d->getPanel(121)->visible());
    EXPECT_FALSE(d->getPanel(89)->visible());
    EXPECT_EQ(label(*d, 320), "321");
    // The donation cells offer giving; their place: five to a row of 102, rows of 100.
    const auto cell = std::dynamic_pointer_cast<ui::item::itembox>(d->getTouchSheet(136)->getContentChild(1));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->isShowOpera);
    // The number tells the item's tips which action to offer: 1 on the donation side for giving, 0
    // on the storage side for taking.
    EXPECT_EQ(cell->guidlsptips, 1);
    EXPECT_EQ(cell->x(), 102);
    // Slot 59 is the last of the sixty: 59 mod 5 is 4, so x is 4 x 102 = 408, and 59 / 5 is 11, so
    // y is 11 x 100 = 1100.
    const auto slot = d->getTouchSheet(136)->getContentChild(59);
    EXPECT_EQ(slot->x(), 408);
    EXPECT_EQ(slot->y(), 1100);
}

TEST_F(GuildPages, ListingsFollowTheFiltersAndPadAfterTheirLastPart) {
    struct Case {
        const char* what;
        bool job;
        bool affordable;
        Ids shown;
    };
    const Case cases[] = {
        {"both filters", true, true, {10310, 10311, 10316}},
        {"other jobs too", false, true, {10310, 10311, 10313, 10314, 10316}},
        {"dearer too", true, false, {10310, 10311, 10312, 10316}},
        {"everything", false, false, kStored},
    };
    auto d = onTab(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        d->ismyJob = c.job;
        d->isCanBuy = c.affordable;
        // The second argument says which part of a listing this is: 0 the first, 1 a middle one, 2
        // the last, and 3 the only one. Parts 0 and 3 start the grid afresh, and parts 2 and 3 pad
        // it.
        d->setGuildPackLst(items(kStored), 3);
        const Ids places = grid(*d, 137);
        EXPECT_EQ(cellsOf(places), c.shown);
        // To the row's end (a full row more when it ends one), then to 65 places.
        const size_t n = c.shown.size();
        // Three items would be padded to 5 places, five items to 10 and seven to 10. The floor of
        // 65 is larger each time, so every case ends with 65 places.
        EXPECT_EQ(places.size(), std::max<size_t>(65, (n / 5 + 1) * 5));
        EXPECT_EQ(d->guildbagVp, 65);
    }
    // Seven in one part: 7 cells, padded to 10, then to 65; the storage cells offer taking.
    const auto sheet = d->getTouchSheet(137);
    const auto first = std::dynamic_pointer_cast<ui::item::itembox>(sheet->getContentChild(0));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isShowOpera);
    EXPECT_EQ(first->guidlsptips, 0);
    // Place 9 is a padding slot behind the seven items, the fifth of the second row: 9 mod 5 is 4,
    // and 4 x 102 = 408.
    EXPECT_EQ(sheet->getContentChild(9)->x(), 408);

    // Two parts: the first kept, padded only after the second.
    d->setGuildPackLst(items({10310, 10311}), 0);
    // Just two places and no padding yet. Empty slots added here would end up between the items of
    // the first part and those of the next.
    EXPECT_EQ(grid(*d, 137), (Ids{10310, 10311}));
    d->setGuildPackLst(items({10313, 10314, 10316}), 1);
    d->setGuildPackLst(items({10315, 10312}), 2);
    const Ids places = grid(*d, 137);
    // The last case above left both filters off, so all seven items pass and appear in the order
    // in which the parts arrived.
    EXPECT_EQ(cellsOf(places), (Ids{10310, 10311, 10313, 10314, 10316, 10315, 10312}));
    EXPECT_EQ(places.size(), 65u);
    // A further part without a first part adds to what is there.
    d->setGuildPackLst(items({10310}), 1);
    // The finished grid had 65 places. The extra item goes behind the padding and a middle part
    // pads nothing, so the total is 66.
    EXPECT_EQ(grid(*d, 137).size(), 66u);
}

TEST_F(GuildPages, AListingCountingPastItsBytesFillsNothingAndTheNextIsHandled) {
    auto d = onTab(2);
    d->ismyJob = false;
    d->isCanBuy = false;
    // Feeds raw bytes through the message handler as if they came from the network. ReadPackCmd
    // takes the header from the same byte array, which leaves the handler to read on from the
    // body.
    const auto receive = [](const devserver::Bytes& m) {
        auto bytes = std::make_shared<rt::ByteArray>(m);
        MsgProc_GuildBag::ProcessMsg(network::Struct::ReadPackCmd(bytes), bytes);
    };
    const Ids before = grid(*d, 137);
    EXPECT_THROW(receive(devserver::makeStorageList(3, 0, devserver::sampleStorage(), 9)), rt::RangeError);
    // The grid is as it was, so the whole listing has to be read before the first cell is changed.
    // Filling it entry by entry would leave a half-drawn storage when the bytes run out.
    EXPECT_EQ(grid(*d, 137), before);
    receive(devserver::makeStorageList(3, 0, devserver::sampleStorage()));
    // After the exception, a well-formed listing must still get through. Both filters are off, so
    // all seven stored items are expected.
    EXPECT_EQ(cellsOf(grid(*d, 137)), kStored);
}

TEST_F(GuildPages, TheFilterSwitchesTurnTheirFlagAndAskAgain) {
    auto d = onTab(2);
    // Each filter is a pair of panels at one switch: 133 shows it on and 132 off for the price,
    // 135 on and 134 off for the job. Both filters start switched on.
    for (int id : {132, 134}) EXPECT_FALSE(d->getPanel(id)->visible());
    // The affordable filter off, then on; the job filter off.
    fingerTap(d->getPanel(133));
    EXPECT_FALSE(d->isCanBuy);
    EXPECT_TRUE(d->getPanel(132)->visible());
    EXPECT_FALSE(d->getPanel(133)->visible());
    fingerTap(d->getPanel(132));
    EXPECT_TRUE(d->isCanBuy);
    fingerTap(d->getPanel(135));
    EXPECT_FALSE(d->ismyJob);
    EXPECT_TRUE(d->getPanel(134)->visible());
    // Each tap asks for the storage once, because the filters are applied while a listing is being
    // laid out and not to cells already shown.
    EXPECT_EQ(sentIds(), (Ids{0x2B03, 0x2B03, 0x2B03}));
    // A listing now shows other jobs' items the points can pay.
    d->setGuildPackLst(items(kStored), 3);
    // 10312 and 10315 are missing because they cost more than the 321 points. The job no longer
    // matters.
    EXPECT_EQ(cellsOf(grid(*d, 137)), (Ids{10310, 10311, 10313, 10314, 10316}));
}

TEST_F(GuildPages, TakingAndDonatingSendOnceUntilTheirAnswer) {
    auto d = onTab(2);
    const auto event = [&](const char* name, rt::Value data) {
        d->dispatchEvent(std::make_shared<starling::events::Event>(std::string(name), false, data));
    };
    // Packs an id the way the item tips hand it over, as the field "64id" of a dynamic object.
    const auto withId = [](uint32_t low) {
        auto o = rt::DynamicObject::make();
        o->set("64id", rt::Value(idBytes(low)));
        return rt::Value(o);
    };
    // Without data, or without an id, nothing.
    event(guildDialog::kTipsEvent1, rt::Value());
    event(guildDialog::kTipsEvent1, rt::Value(rt::DynamicObject::make()));
    EXPECT_TRUE(sent.empty());
    // Twice before the answer: one request, with the id's 8 bytes.
    event(guildDialog::kTipsEvent1, withId(77));
    // The second request is dropped and not put off: id 78 is never sent, not even after the
    // answer frees the flag.
    event(guildDialog::kTipsEvent1, withId(78));
    ASSERT_EQ(sentIds(), Ids{0x2B05});
    const auto take = devserver::messageBody(sent[0]);
    ASSERT_EQ(take.size(), 8u);
    EXPECT_EQ(devserver::readLE32(take, 0), 77u);
    EXPECT_EQ(devserver::readLE32(take, 4), 0x01020304u);
    // Donating: the id and store 0, once.
    event(guildDialog::kTipsEvent2, withId(90));
    event(guildDialog::kTipsEvent2, withId(91));
    // The donation goes out although the taking is still unanswered, so each action has a flag of
    // its own.
    ASSERT_EQ(sentIds(), (Ids{0x2B05, 0x2B01}));
    const auto give = devserver::messageBody(sent[1]);
    ASSERT_EQ(give.size(), 12u);
    EXPECT_EQ(devserver::readLE32(give, 0), 90u);
    EXPECT_EQ(devserver::readLE32(give, 8), 0u);
    // An answer of either kind frees its flag: the next one is sent.
    d->setHaveExchange(false);
    d->setHaveDonate(false);
    event(guildDialog::kTipsEvent1, withId(79));
    event(guildDialog::kTipsEvent2, withId(92));
    EXPECT_EQ(sentIds(), (Ids{0x2B05, 0x2B01, 0x2B05, 0x2B01}));
}

TEST_F(GuildPages, TheLogShowsTheLastTwentyEntriesWithTheirDatesActionsAndItems) {
    auto d = onTab(2);
    tap(d->getLabel(258));
    EXPECT_TRUE(d->getPanel(89)->visible());
    EXPECT_FALSE(d->getPanel(121)->visible());
    // The log is asked for when its link is tapped, while its panel takes the place of the grids.
    EXPECT_EQ(sentIds(), Ids{0x2B0A});
    EXPECT_EQ(label(*d, 258), "<u>" + text("system", 124) + "</u>");
    // The grids again from the storage tab's button.
    tap(d->getTabButton(5));
    EXPECT_TRUE(d->getPanel(121)->visible());
    EXPECT_FALSE(d->getPanel(89)->visible());

    // The month counts from 0, so 4 is May. The date is made in local time because the row shows a
    // local date too.
    const rt::Date when(2024, 4, 9, 12);  // 9 May 2024, local time
    std::vector<std::shared_ptr<ui::guild::StructDef::stDonateLog>> logs;
    // Of the 25 entries the first five are dropped, so row i shows entry i + 5. Entry 23, with an
    // item unknown to the table, lands in row 18, and entry 24, with markup in its name, in row
    // 19.
    for (int i = 0; i < 25; ++i) {
        auto log = std::make_shared<ui::guild::StructDef::stDonateLog>();
        log->SetValue("szName", i == 24 ? "<b>坏</b>" : "成员" + std::to_string(i));
        // The actions run 0 to 3 in turn. Only the first three have a text, so entries such as 7
        // and 23 show that an unknown action leaves its place empty.
        log->SetValue("btAction", i % 4);
        log->SetValue("dwTime", static_cast<uint32_t>(when.getTime() / 1000));
        log->item->dwBaseID = i == 23 ? 4242 : 10310;
        log->item->getbase();
        logs.push_back(log);
    }
    d->setGuildLog(logs);
    ASSERT_TRUE(d->loglst);
    ASSERT_EQ(d->loglst->numChildren(), 20);
    // The cast gives null for a child of another type. It reads loglst anew each time, so it goes
    // with whichever list is shown at that moment.
    const auto row = [&](int i) { return std::dynamic_pointer_cast<guildlogcell>(d->loglst->getChildAt(i)); };
    EXPECT_EQ(row(0)->y(), 0);
    EXPECT_EQ(row(19)->y(), 19 * 61);
    using starling::text::HtmlText;
    const std::string date = "2024" + text("system", 139) + "5" + text("system", 140) + "9" + text("system", 141);
    EXPECT_EQ(row(0)->getLabel(116)->text(), date);
    // Entry 5 first: action 1; 6 action 2; 7 action 3 (no text); 8 action 0.
    const std::string item = "<u>【" + mydb_gamecfg::mydb_item_base_map_get(10310)->name + "】</u>";
    // Builds the expected markup in the three pieces of a row: donor, action and item. The donor's
    // name must be passed in already escaped.
    const auto line = [&](const std::string& name, const std::string& action, const std::string& what) {
        return "<font color='#eadf9d'>" + name + "</font><font color='#ffffcc'>" + action + "</font>" + what;
    };
    EXPECT_EQ(row(0)->getLabel(117)->text(), line("成员5", text("system", 143), item));
    EXPECT_EQ(row(1)->getLabel(117)->text(), line("成员6", text("system", 144), item));
    EXPECT_EQ(row(2)->getLabel(117)->text(), line("成员7", "", item));
    EXPECT_EQ(row(3)->getLabel(117)->text(), line("成员8", text("system", 142), item));
    EXPECT_EQ(row(0)->_id, 10310);
    EXPECT_EQ(row(0)->getLabel(117)->textColor(), mydb_gamecfg::mydb_item_base_map_get(10310)->namecolor);
    // An item the table lacks: empty brackets in the label's own colour; a donor's markup as text.
    const uint32_t own = row(18)->getLabel(117)->textColor();
    EXPECT_EQ(row(18)->getLabel(117)->text(), line("成员23", "", "<u>【】</u>"));
    EXPECT_EQ(row(18)->_id, -1);
    EXPECT_EQ(own, d->getPanel(115)->getLabel(117)->textColor());
    EXPECT_EQ(row(19)->getLabel(117)->text(), line(HtmlText::escape("<b>坏</b>"), text("system", 142), item));

    // A shorter log replaces the rows.
    d->setGuildLog({logs[0]});
    EXPECT_EQ(d->loglst->numChildren(), 1);
    // The sheet holds one child, the new list. The old one has to be taken off, or the two would
    // lie on top of each other.
    EXPECT_EQ(d->getTouchSheet(95)->getContentNumChild(), 1);
}

TEST_F(GuildPages, ALogDateIsTheLocalDateOfItsSeconds) {
    struct Case {
        int zone;
        std::string date;
    };
    // The zone is in minutes east of UTC. Second 0 is 08:00 on 1 January 1970 at +480 but still
    // 19:00 on 31 December 1969 at -300, so the date has to be worked out after the shift.
    const Case cases[] = {{0, "1970年1月1日"}, {480, "1970年1月1日"}, {-300, "1969年12月31日"}};
    for (const auto& c : cases) {
        rt::Clock::current().setTimeZoneOffset(c.zone);
        EXPECT_EQ(guildlogcell::dateText(0), c.date) << c.zone;
    }
    // The clock is shared, so the zone is given back here; otherwise later tests would show their
    // dates in the zone of the last case.
    rt::Clock::current().setTimeZoneOffset(std::nullopt);
}

// ---- red packets ----

TEST_F(GuildPages, TheShortcutSelectsTheRedPacketTabAndAsksForTheStatus) {
    auto d = open();
    tap(d->getTabButton(3));
    testsupport::forgetScriptCalls();
    tap(d->getButton(254));
    EXPECT_EQ(d->getTab(88)->selectindex(), 4);
    // The number 1 after the window's name is the same one that opens the status replies fed in by
    // the next test, "1&...".
    EXPECT_EQ(calls(), Names{"hanghuihongbao_dakai(guildDialog`1)"});
    EXPECT_TRUE(d->mboInitRedPacket);
    EXPECT_EQ(d->getLabel(245)->text(), text("uidescript", 10));
}

TEST_F(GuildPages, TheStatusCountsTheOpenPacketsAndTakesTheLatestTime) {
    struct Case {
        const char* what;
        std::string reply;
        std::string left;
        double time;
        bool redrawn;
    };
    // After the leading 1 come the owned packets, joined by +, and the open ones, split by a colon
    // and then by a bar. A record ending in + is spent and is not counted, but its time still is:
    // "x=1+1|2+:y=5" leaves 2 and has the latest time 5, while "x=7+" leaves 0 with time 7.
    const Case cases[] = {
        {"as many open as owned", "1&a=1+b=2&x=1+1|2+:y=5", "2", 0, false},
        {"one owned", "1&a=1&x=1+1|2+:y=5", "2", 5, true},
        {"none open", "1&a=1&x=7+", "0", 7, true},
        {"a time that is no number", "1&a=1&x=abc|3+1:y=q", "3", 3, true},
        {"owned packets are not counted", "1&x=9+y=4&x=9:y=4:z=2", "1", 2, true},
        {"an entry without values", "1&&x:y=3", "1", 3, true},
        {"nothing", "1", "0", 0, false},
    };
    auto d = onTab(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A start value that no reply contains. Where 0 is expected, it shows that the reply
        // really reset the time.
        myguildTemData::mycangetHBtime = 99;
        guildCalls.clear();
        d->OnMsgBefore({"opendialog", "guildDialog", c.reply});
        EXPECT_EQ(label(*d, 185), c.left);
        EXPECT_EQ(myguildTemData::mycangetHBtime, c.time);
        // When the open count equals the owned count, the handler leaves the time at 0 and does
        // not redraw. An empty reply has 0 of both and ends the same way.
        EXPECT_EQ(guildCalls.entries(), c.redrawn ? Names{"showinfohbInfos"} : Names{});
        EXPECT_EQ(myguildTemData::myguildHBinfos->length(), 0u);
    }
}

TEST_F(GuildPages, TheCountDownRunsOnTheWallClockOnlyOnItsTab) {
    auto d = onTab(4);
    // Rounded down to a whole second, so that the expected times below do not depend on the
    // fraction of a second at which the test starts.
    const double now = std::floor(rt::wallClockMs() / 1000) * 1000;
    clock().setWall(now);
    // The count-down runs for 24 hours from this time. With 1000 seconds gone, 86400 - 1000 =
    // 85400 seconds remain, which is 23:43:20.
    myguildTemData::mycangetHBtime = now / 1000 - 1000;
    d->getLabel(185)->setText("1");
    d->showtime();
    EXPECT_EQ(label(*d, 187), "23:43:20");
    clock().setWall(now + 61000);
    d->showtime();
    EXPECT_EQ(label(*d, 187), "23:42:19");
    // The page's clock: every turn of the stage timer service (every second frame, 32 ms).
    stage.frames(2);
    // The two frames add 32 ms, so slightly less than 23:42:19 remains, and the display rounds
    // down to the second before.
    EXPECT_EQ(label(*d, 187), "23:42:18");
    // Expired: left as it was; nothing left to grab: all noughts.
    clock().setWall(now + 90'000'000);
    stage.frames(2);
    EXPECT_EQ(label(*d, 187), "23:42:18");
    // showtime takes the number of packets left from the text of label 185 itself, which is why
    // setting that label is enough to change what it does.
    d->getLabel(185)->setText("0");
    stage.frames(2);
    EXPECT_EQ(label(*d, 187), "00:00:00");
    // Another tab: the clock does nothing.
    d->getLabel(185)->setText("1");
    d->getLabel(187)->setText("x");
    // A time that would give a running count-down, so that the unchanged "x" can only come from
    // the other tab being selected.
    myguildTemData::mycangetHBtime = std::floor(rt::wallClockMs() / 1000) - 10;
    d->getTab(88)->setSelectIndex(0, false);
    stage.frames(2);
    EXPECT_EQ(label(*d, 187), "x");

    struct Time {
        int seconds;
        const char* text;
    };
    // The hours are not wrapped at a day: 360000 seconds give 100:00:00. 3661 seconds are one
    // hour, one minute and one second, each padded to two digits.
    for (const Time& t : {Time{0, "00:00:00"}, Time{59, "00:00:59"}, Time{3661, "01:01:01"}, Time{360000, "100:00:00"}})
        EXPECT_EQ(guildDialog::formatTime(t.seconds), t.text);
}

TEST_F(GuildPages, TheChoicesPickTheAmountAndCountThatAreGivenOut) {
    auto d = onTab(4);
    // One drop-down serves both choices. The opener that was tapped decides its entries and its
    // height on the page, 74 for the amount and 124 for the count.
    const auto dropDown = d->getPanel(405);
    EXPECT_FALSE(dropDown->visible());
    tap(d->getPanel(103));
    ASSERT_TRUE(dropDown->visible());
    EXPECT_EQ(dropDown->x(), 170);
    EXPECT_EQ(dropDown->y(), 74);
    const auto box = d->getPanel(408);
    ASSERT_EQ(widgets(*box).size(), 4u);
    const auto third = widgets<component::K3Panel>(*box)[2];
    // The entries stand 42 apart, so the third, at index 2, lies at 84.
    EXPECT_EQ(third->y(), 84);
    EXPECT_EQ(third->getLabel(407)->text(), "500");
    tap(third);
    EXPECT_FALSE(dropDown->visible());
    EXPECT_EQ(label(*d, 181), "500");
    // The counts: a second tap on the opener folds the list away unchosen.
    tap(d->getPanel(236));
    EXPECT_EQ(dropDown->y(), 124);
    // The box now has three entries instead of four, so the amounts have to be cleared out before
    // the counts are put in.
    ASSERT_EQ(widgets(*box).size(), 3u);
    tap(d->getPanel(236));
    EXPECT_FALSE(dropDown->visible());
    tap(d->getPanel(236));
    tap(widgets<component::K3Panel>(*box)[1]);
    EXPECT_EQ(label(*d, 180), "10");
    testsupport::forgetScriptCalls();
    tap(d->getButton(182));
    tap(d->getButton(188));
    // The script is given the positions counted from 1 and not the values shown: the third amount,
    // 500, and the second count, 10, become (3,2).
    EXPECT_EQ(calls(), (Names{"HangHuiGuanLi_QiFu(3,2)", "hongbao_lingqu()"}));
}

TEST_F(GuildPages, AMissingChoiceListKeepsTheDropDownHidden) {
    // Changed before the window opens, so the page meets the shortened text from the start. It
    // leaves only the list of amounts and none of counts.
    replaceText("guildredbag", 0, "100+200");
    auto d = onTab(4);
    tap(d->getPanel(236));
    EXPECT_FALSE(d->getPanel(405)->visible());
    tap(d->getPanel(103));
    EXPECT_TRUE(d->getPanel(405)->visible());
    // The first choices stand until one is picked.
    tap(d->getButton(182));
    EXPECT_EQ(calls(), Names{"HangHuiGuanLi_QiFu(1,1)"});
}

TEST_F(GuildPages, TheRecordListHoldsOneRowARecord) {
    // Makes a record as a dynamic object with the three fields a row reads. The count is a text,
    // not a number.
    const auto record = [](const std::string& name, int type, const std::string& count) {
        auto o = rt::DynamicObject::make();
        o->set("Name", rt::Value(name));
        o->set("type", rt::Value(type));
        o->set("count", rt::Value(count));
        return rt::Value(o);
    };
    // A reference to the shared array the window itself reads. Pushing to it or splicing it
    // changes nothing on screen until showinfohbInfos is called again.
    auto& log = *myguildTemData::myguildHBGetinfos;
    for (int i = 0; i < 3; ++i) log.push(record("甲" + std::to_string(i), 1, "100"));
    auto d = onTab(4);
    d->showinfohbInfos();
    const auto list = d->getListBox(200);
    ASSERT_EQ(list->comCount(), 3);
    log.push(record("乙[3区]<b>", 14, "5"));
    log.push(record("丙", 0, "7"));
    d->showinfohbInfos();
    ASSERT_EQ(list->comCount(), 5);
    const auto row = [&](int i) { return std::dynamic_pointer_cast<guildHBinfocell>(list->getcom(i)); };
    struct Case {
        int row;
        std::string name;
        std::string did;
        std::string amount;
    };
    // Type 1 has its own wording and unit, texts 136 and 138. Types 14 and 0 both get 137 and 22.
    // In row 3 the tag is cut out of the middle of the name and what remains is escaped, so "<b>"
    // shows as text.
    const Case cases[] = {
        {0, "甲0", text("system", 136), "100" + text("system", 138)},
        {3, starling::text::HtmlText::escape("乙<b>"), text("system", 137), "5" + text("system", 22)},
        {4, "丙", text("system", 137), "7" + text("system", 22)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto r = row(c.row);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->getLabel(204)->text(), c.name);
        EXPECT_EQ(r->getLabel(203)->text(), c.did);
        EXPECT_EQ(r->getLabel(202)->text(), c.amount);
        // One line: each label right behind the text of the one before.
        EXPECT_EQ(r->getLabel(204)->x(), 0);
        // The labels are placed by the measured width of their texts, so a longer name pushes the
        // other two to the right. The texts must be set before the positions are worked out.
        EXPECT_EQ(r->getLabel(203)->x(), r->getLabel(204)->gettextBounds().width);
        EXPECT_EQ(r->getLabel(202)->x(), r->getLabel(203)->x() + r->getLabel(203)->gettextBounds().width);
    }
    // Two records on five rows: the last three go, the two left show them.
    const auto kept = row(0);
    log.splice(0, 3);
    d->showinfohbInfos();
    ASSERT_EQ(list->comCount(), 2);
    // The same row object is still there, so the list fills its rows again and only adds or
    // removes the difference. It now has to show the fourth record of before.
    EXPECT_EQ(row(0), kept);
    EXPECT_EQ(row(0)->getLabel(204)->text(), starling::text::HtmlText::escape("乙<b>"));
    EXPECT_EQ(row(1)->getLabel(204)->text(), "丙");
    // None: the list is cleared.
    log.splice(0, 2);
    d->showinfohbInfos();
    EXPECT_EQ(list->comCount(), 0);
}

// ---- boss and bonfire ----

TEST_F(GuildPages, TheBossTabShowsTheDropsOfTheGuildsLevelThreeToARow) {
    // Set before the boss tab is selected, because the drops are looked up from the guild's level
    // when the page opens.
    myguildTemData::myguildlvl = 3;
    auto d = open();
    d->getTab(88)->setSelectIndex(3, false);
    EXPECT_EQ(calls(), Names{"huanghuiboss_mianbandakai()"});
    const auto drops = d->getPanel(354);
    const auto cells = widgets<ui::item::itembox>(*drops);
    ASSERT_EQ(cells.size(), 7u);
    struct Place {
        double x;
        double y;
    };
    // Three to a row, 105.5 apart across and 95 down. The seventh, at index 6, starts the third
    // row: x 0 and y 2 x 95 = 190.
    const Place places[] = {{0, 0}, {105.5, 0}, {211, 0}, {0, 95}, {105.5, 95}, {211, 95}, {0, 190}};
    for (int i = 0; i < 7; ++i) {
        const auto& cell = cells[static_cast<size_t>(i)];
        EXPECT_EQ(cell->x(), places[i].x) << i;
        EXPECT_EQ(cell->y(), places[i].y) << i;
        EXPECT_FALSE(cell->isShowOpera);
        EXPECT_EQ(cell->m_nItemId, kStored[static_cast<size_t>(i)]);
    }
    // The picture panel centred; the animation untouchable and scaled.
    const auto picture = d->getPanel(276);
    EXPECT_EQ(picture->x(), (picture->parent()->width() - picture->width()) / 2);
    EXPECT_EQ(d->m_cBossOp->parent(), picture.get());
    EXPECT_FALSE(d->getAnimation(409)->touchable());
    EXPECT_DOUBLE_EQ(d->getAnimation(409)->scaleX(), 1.3);

    // A level past the last entry, and an entry of its key only, keep the grid.
    struct Keep {
        int level;
        const char* drops;
    };
    for (const Keep& k : {Keep{9, nullptr}, Keep{2, "2"}}) {
        // Replaced before the tab is selected again. Text 1 then holds only the key 2 with no
        // drops behind it, and the level below is set to match.
        if (k.drops) replaceText("guildbosslst", 1, k.drops);
        myguildTemData::myguildlvl = k.level;
        // Going to another tab and back makes the page run its opening code again for the new
        // level.
        d->getTab(88)->setSelectIndex(0, false);
        d->getTab(88)->setSelectIndex(3, false);
        // This compares the pointers, so the very same cells have to be there still, not new ones
        // that look alike.
        EXPECT_EQ(widgets<ui::item::itembox>(*drops), cells) << k.level;
    }
}

TEST_F(GuildPages, TheBossButtonFollowsThePostAndTheBossState) {
    struct Case {
        int post;
        std::string reply;
        int text;
        bool enabled;
        const char* call;
    };
    // The button depends on the last two values and the post. While the last value is 0, posts 2
    // and 3 get text 133 to summon the boss, enabled by a 1 before it. The other cases get text
    // 222 to enter, enabled only when the last value is not 0. A bare "8" counts as having no
    // state and disables the button.
    const Case cases[] = {
        {3, "8&0&0&1&0", 133, true, "hanghuiboss_zhaohuan()"},
        {2, "8&0&0&0&0", 133, false, nullptr},
        {3, "8&0&0&0&1", 222, true, "hanghuizhudi_enter()"},
        {0, "8&0&0&1&0", 222, false, nullptr},
        {0, "8&0&0&0&2", 222, true, "hanghuizhudi_enter()"},
        {1, "8", 222, false, nullptr},
    };
    auto d = onTab(3);
    const auto button = d->getButton(282);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply + " post " + std::to_string(c.post));
        hero->m_nGuildMaster = c.post;
        d->OnMsgBefore({"opendialog", "guildDialog", c.reply});
        EXPECT_EQ(button->text(), text("system", c.text));
        EXPECT_EQ(button->touchable(), c.enabled);
        EXPECT_EQ(button->textColor(), c.enabled ? 0xFFFFCCu : 0x999999u);
        // An untouchable button takes no tap.
        if (!c.call) continue;
        // Forgotten after the reply and just before the tap, so the expected list holds the
        // button's own call and nothing else.
        testsupport::forgetScriptCalls();
        tap(button);
        EXPECT_EQ(calls(), Names{c.call});
    }
}

TEST_F(GuildPages, TheBonfireAsksItsStateAndDrinksDoubledOnce) {
    auto d = open();
    d->getTab(88)->setSelectIndex(6, false);
    EXPECT_EQ(calls(), Names{"hanghui_drinkwine(guildDialog`5,0)"});
    // The fire's picture is attached to the page's own panel 264, as the boss's is to its panel.
    EXPECT_EQ(d->m_cFireOp->parent(), d->getPanel(264).get());
    testsupport::forgetScriptCalls();
    // The reply starts with the 5 of the question. The value after it goes into m_fireState1 and
    // decides whether the button may still be used.
    d->OnMsgBefore({"opendialog", "guildDialog", "5&1&0"});
    EXPECT_EQ(d->m_fireState1, 1);
    tap(d->getButton(273));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, text("system", 132));
    ui::alertdialogmanager::pressButton(1);
    // The drink is ordered under number 6, apart from the state's 5, so the two answers can be
    // told apart. The 2 belongs to this doubled button, and the call is made only after the alert
    // is confirmed.
    EXPECT_EQ(calls(), Names{"hanghui_drinkwine(guildDialog`6,2)"});
    // Answered: the state asked again; used up: the notice, nothing sent.
    testsupport::forgetScriptCalls();
    d->OnMsgBefore({"opendialog", "guildDialog", "6"});
    // The reply to a drink carries no new state, so the window has to ask for it again to keep its
    // buttons right.
    EXPECT_EQ(calls(), Names{"hanghui_drinkwine(guildDialog`5,0)"});
    d->OnMsgBefore({"opendialog", "guildDialog", "5&0&2"});
    testsupport::forgetScriptCalls();
    const size_t before = notices().size();
    tap(d->getButton(273));
    // The state is tested before the alert is opened. A player with nothing left gets the notice
    // at once and is not asked to confirm.
    EXPECT_FALSE(ui::alertdialogmanager::current());
    EXPECT_TRUE(calls().empty());
    ASSERT_EQ(notices().size(), before + 1);
    EXPECT_EQ(notices().back(), text("guild", 6));
    testsupport::forgetScriptCalls();
    tap(d->getButton(266));
    EXPECT_EQ(calls(), Names{"hanghuizhudi_enter()"});
}

// ---- pictures ----

class GuildPagePictures : public GuildPages {
protected:
    // The item icons are loaded on top of the base set-up because the pictures show item cells.
    // Level 3 gives the boss page its seven drops.
    void SetUp() override {
        GuildPages::SetUp();
        loadKit({"itemicons"});
        myguildTemData::myguildlvl = 3;
    }
};

TEST_F(GuildPagePictures, BothStorageGrids) {
    // The bag is filled before the tab opens, as the donation grid is drawn then. Of these five
    // only 10301 and 10302 can be donated, so the picture has two cells on that side.
    for (const auto& i : items({10300, 10301, 10302, 10303, 10304})) ui::bag::addItem(i);
    auto d = onTab(2);
    // Both filters switched off.
    fingerTap(d->getPanel(133));
    fingerTap(d->getPanel(135));
    d->setGuildPackLst(items(kStored), 3);
    // A few frames go by so that the page is drawn in its settled state before it is compared.
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("guild_storage"));
}

TEST_F(GuildPagePictures, TheStorageLog) {
    auto d = onTab(2);
    tap(d->getLabel(258));
    std::vector<std::shared_ptr<ui::guild::StructDef::stDonateLog>> logs;
    for (int i = 0; i < 8; ++i) {
        auto log = std::make_shared<ui::guild::StructDef::stDonateLog>();
        log->SetValue("szName", "成员" + std::to_string(i));
        // Only the actions 0 to 2 are used, so each line of the picture has its action text. The
        // entries lie one day apart, and the eighth uses the first item again.
        log->SetValue("btAction", i % 3);
        log->SetValue("dwTime", static_cast<uint32_t>(1714000000 + i * 86400));
        log->item->dwBaseID = kStored[static_cast<size_t>(i % 7)];
        log->item->getbase();
        logs.push_back(log);
    }
    // The zone is fixed before the rows are made, since their date texts are set at that moment.
    // Otherwise the picture would depend on the zone of the machine.
    rt::Clock::current().setTimeZoneOffset(480);
    d->setGuildLog(logs);
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("guild_storage_log"));
    // The comparison above does not end the test when it fails, so the shared clock gets its own
    // zone back in either case.
    rt::Clock::current().setTimeZoneOffset(std::nullopt);
}

TEST_F(GuildPagePictures, TheRedPacketsWithTheirCountDown) {
    auto& log = *myguildTemData::myguildHBGetinfos;
    for (int i = 0; i < 4; ++i) {
        auto o = rt::DynamicObject::make();
        o->set("Name", rt::Value("成员" + std::to_string(i)));
        // The types take turns, so the picture shows both wordings and both units, with amounts
        // from 100 to 400.
        o->set("type", rt::Value(i % 2 == 0 ? 1 : 14));
        o->set("count", rt::Value(std::to_string(100 * (i + 1))));
        log.push(rt::Value(o));
    }
    auto d = onTab(4);
    // The times are taken relative to the present clock, so the count-down starts at the same
    // place in each run.
    const auto now = static_cast<long long>(std::floor(rt::wallClockMs() / 1000));
    // One packet is owned. Of the three open records the one ending in + is spent, so two are
    // left, and the latest time, 1000 seconds ago, gives a count-down of about 23:43.
    d->OnMsgBefore({"opendialog", "guildDialog",
                    "1&a=1&x=" + std::to_string(now - 1000) + "+1|" + std::to_string(now - 2000) + "+:y=" + std::to_string(now - 3000)});
    d->showinfohbInfos();
    // The list lays its rows out 100 ms after the change.
    stage.frames(12);
    EXPECT_TRUE(stage.matchesReference("guild_red_packets"));
}

TEST_F(GuildPagePictures, TheBossWithItsDrops) {
    auto d = onTab(3);
    // The reply sets the state of the button as well, so the picture covers the button along with
    // the boss and the drops.
    d->OnMsgBefore({"opendialog", "guildDialog", "8&0&0&1&0"});
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("guild_boss"));
}

}  // namespace
}  // namespace guildtest
