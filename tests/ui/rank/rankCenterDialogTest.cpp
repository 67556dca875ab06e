// The rankings window built from the kit's layout "rankCenterDialog" and atlas "ui_rank": the
// first tab's request on opening, pages of eight rows (badges, untagged names, jobs, levels,
// guilds), paging with and without the cache, the rankings without entries and the cleared
// tabs, the divine-equipment icons, and the equipment view of a touched row. Answers are written
// byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "assetkit/LayoutWriter.h"
#include "devserver/Frames.h"
#include "devserver/SocialService.h"
#include "starling/events/Event.h"
#include "ui/control.h"
#include "ui/login/RoleScreenFixture.h"
#include "ui/rank/RankCenterLstCell.h"
#include "ui/rank/rankCenterDialog.h"

namespace {

using devserver::Bytes;
using ui::rank::rankCenterDialog;
using ui::rank::RankCenterLstCell;

// A ranking of n entries: "p<i>[3区]", job 1 + i % 3, level 40 + i, guild "g<i>" for odd places.
std::vector<devserver::RankEntry> ranking(int n) {
    std::vector<devserver::RankEntry> out;
    for (int i = 0; i < n; ++i) {
        // Every field follows from the place, so a row can be checked against its index: i = 4
        // gives "p4[3区]", level 44, job 2 and no guild.
        out.push_back({"p" + std::to_string(i) + "[3区]", 40 + i, static_cast<uint8_t>(1 + i % 3),
                       i % 2 ? "g" + std::to_string(i) : ""});
    }
    return out;
}

// Fixture that feeds the rankings window directly. Tests open it, read its requests from the sent
// messages with asked(), hand it answers through receive() and then look at its rows. No server
// answers by itself, so the window shows only what a test has passed in.
class Rankings : public roletest::RoleScreens {
protected:
    void SetUp() override {
        RoleScreens::SetUp();
        loadKit({"ui_rank"});
        // The environment must name the source tree, from which the layout and the texts are read.
        const std::string src = std::getenv("VOMIRA_SOURCE_DIR");
        const auto layout = assetkit::LayoutWriter::write(
            rt::readFileText(src + "/assets/ui/rankCenterDialog.json", 1 << 20), assetkit::LayoutWriter::Encoding::Json,
            false);
        dir.write("app/assets/ui/rankCenterDialog.Xml", std::string(layout.begin(), layout.end()));
        // The rankings' texts with the job names and the empty guild's text of the world.
        const std::string texts = rt::readFileText(src + "/assets/texts/rank.json", 1 << 20);
        // Splices two JSON objects into one: the literal opens the object with a "system" part and
        // a comma, and the file's text follows from just after its own opening brace. The job
        // names sit one above the job number, so job 1 is text 2.
        dir.write("kit/rank.json",
                  R"({"system": {"2": "战士", "3": "法师", "4": "道士", "182": "无"},)" + texts.substr(texts.find('{') + 1));
        // The order matters: the merged file is written first, then packed, then loaded as data,
        // and only then made the global string table.
        kit({"strings", dir.file("kit/rank.json"), dir.file("kit/rank")});
        addData("string", dir.file("kit/rank"));
        starling::utils::BdfManager::setGlobalString("string");
    }
    std::shared_ptr<rankCenterDialog> open() {
        auto d = rankCenterDialog::getme();
        // Showing the window is enough to make it send its first request.
        d->setVisible(true);
        return d;
    }
    static void receive(const Bytes& m) {
        // The bytes are put in a buffer rewound to its start and go straight to MsgProcess with
        // the id read from the message, so the answer takes effect before receive() returns.
        auto b = std::make_shared<rt::ByteArray>(m);
        b->setPosition(0);
        rankCenterDialog::getme()->MsgProcess(devserver::messageId(m), b);
    }
    // The kind and page of each ranking request sent.
    std::vector<std::pair<int, int>> asked() const {
        std::vector<std::pair<int, int>> out;
        // The kind is a 32-bit little-endian number at byte 9, so the page follows at byte 13.
        for (const auto& m : sentWith(0x2016)) out.emplace_back(devserver::readLE32(m, 9), m[13]);
        return out;
    }
    static std::vector<int> shownRanks(const std::shared_ptr<rankCenterDialog>& d) {
        std::vector<int> out;
        // Rows without an entry are hidden and left out. m_iRank counts from 0, so the first place
        // is 0.
        for (const auto& c : d->m_cells)
            if (c->visible()) out.push_back(c->m_iRank);
        return out;
    }
    static std::vector<std::string> images(const std::shared_ptr<component::K3Panel>& p) {
        std::vector<std::string> out;
        // Held in a std::function because the walk calls itself. Each panel's image is listed
        // before those of its children, which keeps digits in reading order; the image of the
        // starting panel itself is not listed.
        std::function<void(const starling::display::DisplayObjectContainer&)> walk =
            [&](const starling::display::DisplayObjectContainer& c) {
                for (int i = 0; i < c.numChildren(); ++i) {
                    auto k = std::dynamic_pointer_cast<component::K3Panel>(c.getChildAt(i));
                    // A child that is not a panel is passed over together with everything below
                    // it.
                    if (!k) continue;
                    if (!k->getImageURL().empty()) out.push_back(k->getImageURL());
                    walk(*k);
                }
            };
        walk(*p);
        return out;
    }
};

// Opening asks for kind 0, page 1. The answer ends the waiting state and fills eight rows; on page
// 1 the previous-page button is greyed and cannot be touched.
TEST_F(Rankings, OpeningAsksTheFirstPageAndShowsEightRows) {
    auto d = open();
    EXPECT_EQ(asked(), (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_TRUE(d->getButton(25)->isSelected());
    EXPECT_EQ(d->getLabel(65)->text(), "排名");
    EXPECT_EQ(d->getLabel(69)->text(), "行会");
    EXPECT_FALSE(d->getButton(24)->visible());
    receive(devserver::makeRankPage(0, 1, ranking(30)));
    EXPECT_FALSE(d->isWaiting);
    EXPECT_EQ(shownRanks(d), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    const auto& first = d->m_cells[0];
    EXPECT_EQ(first->nameLab->text(), "p0");
    // The row keeps the full name beside the shortened one it shows, because the equipment request
    // needs it.
    EXPECT_EQ(first->m_sname, "p0[3区]");
    EXPECT_EQ(first->gkLab->text(), "战士");  // job 1: text 2
    EXPECT_EQ(first->chLab->text(), "40");
    EXPECT_EQ(first->guildLab->text(), "无");
    EXPECT_EQ(d->m_cells[1]->guildLab->text(), "g1");
    EXPECT_EQ(d->m_cells[1]->gkLab->text(), "法师");  // job 2: text 3
    EXPECT_EQ(d->m_cells[2]->gkLab->text(), "道士");  // job 3: text 4
    // The first three places have badges from an image set of their own, one image each; later
    // places are put together from digits.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(images(d->m_cells[i]->picNum), (std::vector<std::string>{"rank_num3_" + std::to_string(i + 1)}));
    EXPECT_EQ(d->getLabel(62)->text(), "1");
    EXPECT_FALSE(d->getButton(59)->touchable());
    EXPECT_TRUE(d->getButton(60)->touchable());
    EXPECT_EQ(d->getButton(59)->getImageURL(), "rank_prevPageG");
    EXPECT_EQ(d->getButton(60)->getImageURL(), "rank_nextPage");
}

// Goes forward through all four pages and back again. A page whose eight slots are all filled is
// served without a request; page 4 of 30 entries holds only six, so it is asked for each time.
TEST_F(Rankings, PagesComeFromTheCacheOnlyWhenEverySlotIsThereAndPageFourIsAskedEveryTime) {
    auto d = open();
    receive(devserver::makeRankPage(0, 1, ranking(30)));
    d->nextPage(*std::make_shared<rt::Event>("x"));
    EXPECT_EQ(asked().back(), (std::pair<int, int>{0, 2}));
    // The next-page button waits for the answer; the previous one does not.
    d->nextPage(*std::make_shared<rt::Event>("x"));
    EXPECT_EQ(asked().size(), 2u);
    receive(devserver::makeRankPage(0, 2, ranking(30)));
    // Page 2 starts at index 8, which is place 9.
    EXPECT_EQ(d->m_cells[0]->m_iRank, 8);
    // Rank 9 shows one digit, rank 12 two at x 0 and 18 in a group at x 9.
    EXPECT_EQ(images(d->m_cells[0]->picNum), (std::vector<std::string>{"rank_num1_9"}));
    // Row 3 of page 2 is index 11, place 12, whose two digits sit together in one group panel.
    const auto group = std::dynamic_pointer_cast<component::K3Panel>(d->m_cells[3]->picNum->getChildAt(0));
    EXPECT_EQ(images(d->m_cells[3]->picNum), (std::vector<std::string>{"rank_num1_1", "rank_num1_2"}));
    EXPECT_EQ(group->x(), 9);
    EXPECT_EQ(group->getChildAt(1)->x(), 18);
    EXPECT_EQ(group->getChildAt(1)->y(), 14);
    d->nextPage(*std::make_shared<rt::Event>("x"));
    receive(devserver::makeRankPage(0, 3, ranking(30)));
    d->nextPage(*std::make_shared<rt::Event>("x"));
    receive(devserver::makeRankPage(0, 4, ranking(30)));
    // Three full pages take 24 entries, so page 4 is left with indexes 24 to 29, and there is no
    // next page.
    EXPECT_EQ(shownRanks(d), (std::vector<int>{24, 25, 26, 27, 28, 29}));
    EXPECT_FALSE(d->getButton(60)->touchable());
    const size_t before = asked().size();
    // Three steps back lead from page 4 to page 1 through full pages, so the number of requests
    // must not grow.
    for (int i = 0; i < 3; ++i) d->prevPage(*std::make_shared<rt::Event>("x"));
    EXPECT_EQ(asked().size(), before);
    EXPECT_EQ(d->m_curPage, 1);
    EXPECT_EQ(shownRanks(d), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    d->sendMsg(0, 4);
    EXPECT_EQ(asked().size(), before + 1);
}

// Covers rankings that never fill a page. Five entries leave three of the eight slots empty, so
// kind 7 is requested on both selections, while kind 0 later comes back from the cache.
TEST_F(Rankings, ShortAndEmptyRankingsAndTheClearingTabs) {
    auto d = open();
    receive(devserver::makeRankPage(0, 1, ranking(30)));
    // Kind 7 holds five: asked on every selection.
    for (int i = 0; i < 2; ++i) {
        d->getButton(30)->onClick();
        receive(devserver::makeRankPage(7, 1, ranking(5)));
        EXPECT_EQ(shownRanks(d).size(), 5u);
    }
    const auto requests = asked();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), std::pair<int, int>{7, 1}), 2);
    // Kind 8 holds none: no rows, both page buttons greyed.
    d->getButton(28)->onClick();
    receive(devserver::makeRankPage(8, 1, {}));
    EXPECT_TRUE(shownRanks(d).empty());
    EXPECT_FALSE(d->getButton(59)->touchable());
    EXPECT_FALSE(d->getButton(60)->touchable());
    EXPECT_EQ(d->getButton(60)->getImageURL(), "rank_nextPageG");
    // The tabs 70 and 71 clear the rows at once and take their own titles.
    d->getButton(25)->onClick();
    // No answer is fed in here: the eight rows come from the page received at the start.
    EXPECT_EQ(shownRanks(d).size(), 8u);
    d->getButton(70)->onClick();
    // Checked before the answer arrives, so that rows of the ranking shown before cannot stay
    // under the new titles.
    EXPECT_TRUE(shownRanks(d).empty());
    EXPECT_EQ(asked().back(), (std::pair<int, int>{22, 1}));
    EXPECT_EQ(d->getLabel(68)->text(), "神翼");
    receive(devserver::makeRankPage(22, 1, {{"w", 10, 1, "", 0, 0, 7}}));
    // In this ranking the column shows the entry's last value, 7, and not its level, 10.
    EXPECT_EQ(d->m_cells[0]->chLab->text(), "7");
}

// The three sample rows cover the three cases: two icons with a number, one icon without a number,
// and no icon. The level text is hidden in this ranking.
TEST_F(Rankings, TheDivineEquipmentRankingShowsItsIcons) {
    auto d = open();
    d->getButton(71)->onClick();
    EXPECT_EQ(asked().back(), (std::pair<int, int>{23, 1}));
    receive(devserver::makeRankPage(23, 1, devserver::SocialService::sampleRankings().at(23)));
    const auto& a = d->m_cells[0];
    EXPECT_FALSE(a->chLab->visible());
    EXPECT_TRUE(a->shenIcon1->visible());
    EXPECT_EQ(a->shenIcon1->getImageURL(), "rank_buff_icon_4");
    EXPECT_EQ(a->god_iconlab->text(), "2");
    EXPECT_EQ(a->shenIcon2->getImageURL(), "rank_buff_icon_3");
    const auto& b = d->m_cells[1];
    EXPECT_EQ(b->shenIcon1->getImageURL(), "rank_buff_icon_3");
    EXPECT_FALSE(b->god_iconlab->visible());
    EXPECT_FALSE(b->shenIcon2->visible());
    const auto& c = d->m_cells[2];
    EXPECT_FALSE(c->shenIcon1->visible() || c->shenIcon2->visible() || c->god_iconlab->visible());
}

TEST_F(Rankings, ATouchedRowOffersItsPlayersEquipmentByTheFullName) {
    auto d = open();
    receive(devserver::makeRankPage(0, 1, ranking(30)));
    auto row = d->m_cells[2];
    // The event is sent to the row itself, so no touch position is needed.
    row->dispatchEventWith(starling::events::Event::TRIGGERED, false);
    auto view = d->getPanel(52);
    EXPECT_TRUE(view->visible());
    // Button 53 lies inside the view, so the view's own y is added before comparing. The button's
    // centre must meet the row's centre, 32.5 below the row's top, within half a unit.
    const double centre = view->y() + d->getButton(53)->y() + d->getButton(53)->height() / 2;
    EXPECT_NEAR(centre, d->getPanel(12)->y() + row->y() + 65.0 / 2, 0.5);
    EXPECT_TRUE(row->highlight->visible());
    d->m_cells[3]->dispatchEventWith(starling::events::Event::TRIGGERED, false);
    // Only one row is highlighted at a time: touching row 3 takes the mark from row 2.
    EXPECT_FALSE(row->highlight->visible());
    EXPECT_TRUE(d->m_cells[3]->highlight->visible());

    d->getButton(53)->onClick();
    const auto sent = sentWith(0x0312);
    // Stops the test unless exactly one request went out, since the next check reads the first.
    ASSERT_EQ(sent.size(), 1u);
    // The name is a 48-byte GBK field from byte 9. Going through c_str() ends the text at the
    // first zero byte, so padding does not count. The request carries the full name with its tag,
    // not the "p3" that the row shows.
    EXPECT_EQ(devserver::utf8FromGbk(devserver::ByteView(sent[0]).subspan(9, 48)).c_str(), std::string("p3[3区]"));
    // An empty row offers nothing.
    receive(devserver::makeRankPage(0, 4, ranking(30)));
    // Page 4 fills rows 0 to 5 only, so row 7 has no player and touching it must leave the view
    // hidden.
    d->m_cells[7]->dispatchEventWith(starling::events::Event::TRIGGERED, false);
    EXPECT_FALSE(d->getPanel(52)->visible());
}

}  // namespace
