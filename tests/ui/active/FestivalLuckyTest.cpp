// The festival window's lucky box (buttons, prices, status, item, records with names as text, the
// own results appended and scrolled to) and whole-people purchase (price, item, status texts, tier
// cells at their positions with descriptions and states, buy and claim), the edge cases as one
// table, and pictures of both pages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "creatures/MainPlayer.h"
#include "starling/text/HtmlText.h"
#include "starling/text/TextField.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "ui/active/FestivalFixture.h"
#include "ui/active/YunPeoPurchaseCell.h"
#include "ui/active/YunRecordCell.h"
#include "ui/item/itembox.h"

namespace {

using festivaltest::YunFestivalDialog;
using starling::text::HtmlText;
using ui::active::YunPeoPurchaseCell;
using ui::active::YunRecordCell;
using Parts = std::vector<std::string>;
using Window = std::shared_ptr<YunFestivalDialog>;

// Calls are compared as whole strings: the handler, then the dialog's name, a backtick, the
// activity id and one argument. The argument 0 asks for the page. A lucky box buy puts 10 or 1
// there, and a tier claim puts the tier's index there, as in 15,1.
constexpr const char* kLuckyCall = "JieRi_LuckyBox_dakai(YunFestivalDialog`16,0)";
constexpr const char* kPeoCall = "Whole_qianggou_dakai(YunFestivalDialog`15,0)";
// Both buttons usable; four records, one of an item without a table row, one with a server tag
// and one whose name is markup.
constexpr const char* kLuckyAnswer =
    "16+0+1-0-100-开启1次+10-0-900-开启10次+今日已开启3次+8650=1=0+Zuz=7002=5+[2区]Ada=8651=20+"
    "<font size='40'>X=7001=1+Bob=99999=1";
// The buy usable; three tiers, the first claimable.
constexpr const char* kPeoAnswer =
    "15+0+500+8550=1=0+全服已购5次+个人已购1次+剩余995份+0+1+1+"
    "1-7001=1=0-累计<font color='#66cc00'>5</font>次+2-7002=5=1-累计20次+3-7003=1=0-累计50次";

// A string the table lacks becomes an empty string, so a missing entry shows up as a failed
// comparison instead of a null dereference.
std::string text(const char* section, int n) {
    const auto t = starling::utils::BdfManager::getGlobalString(section, n);
    return t ? *t : std::string();
}

// Builds the expected record line from the string table's own template, so the tests don't repeat
// its wording. Only the name is escaped here. Item and count go in as given, so a case that
// expects an escaped count has to pass it already escaped.
std::string record(const std::string& name, const std::string& item, const std::string& count) {
    return starling::utils::sprintf(text("active", 16), HtmlText::escape(name), item, count);
}

// Adds the steps and readers both pages share. The readers turn buttons, cells and list rows into
// short strings, so one comparison covers several properties and a failure prints the whole state.
class FestivalLucky : public festivaltest::Festival {
public:
    Window select(const Window& d, const std::string& id) {
        // Goes through the tab's own button, so the page's calls are sent as they are on a click.
        // An id without a tab makes at() throw, which fails the test at once.
        d->m_cells.at(id)->m_cBtn->onClick();
        return d;
    }
    static std::vector<std::string> lines(const YunFestivalDialog& d) {
        std::vector<std::string> out;
        // Rows that are not record cells, or have no label, are passed over, so the size of the
        // result counts only the lines that carry text.
        for (const auto& r : d.getListBox(YunFestivalDialog::LUCKY_LIST)->getAllChild())
            if (const auto c = std::dynamic_pointer_cast<YunRecordCell>(r); c && c->m_cLabel) out.push_back(c->m_cLabel->text());
        return out;
    }
    // "can" or "cant" for a button's look, touchability and caption colour together ("mixed"
    // when they disagree).
    static std::string look(const std::shared_ptr<component::K3Button>& b, const std::string& can,
                            const std::string& cant) {
        if (!b) return "(none)";
        // All three properties have to agree. A button with the usable image that can't be touched
        // gives "mixed", which matches neither expectation.
        const bool isCan = b->getImageURL() == can && b->touchable() && b->textColor() == 0xffffcc;
        const bool isCant = b->getImageURL() == cant && !b->touchable() && b->textColor() == 0x999999;
        return isCan ? "can" : isCant ? "cant" : "mixed";
    }
    // Each tier's look and caption, "can 领取".
    static Parts tiers(const YunFestivalDialog& d) {
        Parts out;
        // Hidden cells are included, unlike in tierInfo, so a test can check the state of a cell
        // that has no description yet.
        for (const auto& c : d.m_cPeoCells)
            out.push_back(look(c->m_cGetBtn, "festival_btn1", "festival_btnGray1") + " " + c->m_cGetBtn->text());
        return out;
    }
    // Each tier's "x:index:item:description", "-" for a hidden one.
    static Parts tierInfo(const YunFestivalDialog& d) {
        Parts out;
        // The item and description of a hidden cell are not read, so a cell that never got a tier
        // text can be listed too. The x is cut to a whole number.
        for (const auto& c : d.m_cPeoCells)
            out.push_back(c->visible() ? std::to_string(int(c->x())) + ":" + std::to_string(c->getIndex()) + ":" +
                                             std::to_string(c->m_cItem->m_nItemId) + ":" + c->m_cDesLabel->text()
                                       : "-");
        return out;
    }
    // The list's content at its end once the scroll has run.
    bool scrolledToEnd(const YunFestivalDialog& d) {
        // The scroll moves over several frames, so the position is read only after thirty ticks.
        for (int i = 0; i < 30; ++i) tick(16);
        const auto list = d.getListBox(YunFestivalDialog::LUCKY_LIST);
        // Scrolling moves the content up, so its end is a negative y: a list 200 high with 12 rows
        // of 25 ends at 200 - 300 = -100. Rows that all fit give a positive difference, which min
        // turns into 0. A short list therefore passes without moving, and callers that need proof
        // of a scroll also check that y is below 0.
        const int end = std::min(0, int(list->height() - list->comCount() * list->rowHeight()));
        return int(list->getContents()->y()) == end;
    }
};

TEST_F(FestivalLucky, LuckyBoxButtonsRecordsAndOwnResults) {
    const auto d = openWith("0+5+16+15");
    ASSERT_TRUE(d);
    select(d, "16");
    // The whole vector is compared, so this also proves the order of the two calls and that
    // selecting the tab sent nothing else.
    EXPECT_EQ(calls(), (Parts{kLuckyCall, timeCall("16")}));
    forgetCalls();
    reply(kLuckyAnswer);
    const auto one = d->getButton(YunFestivalDialog::LUCKY_BTN1), ten = d->getButton(YunFestivalDialog::LUCKY_BTN2);
    EXPECT_EQ(one->text(), "开启1次");
    EXPECT_EQ(ten->text(), "开启10次");
    EXPECT_EQ(look(one, "festival_btn", "festival_btnGray"), "can");
    EXPECT_EQ(label(*d, YunFestivalDialog::LUCKY_PRICE1), "100元宝");
    EXPECT_EQ(label(*d, YunFestivalDialog::LUCKY_PRICE2), "900元宝");
    EXPECT_EQ(label(*d, YunFestivalDialog::LUCKY_STATUS), "今日已开启3次");
    ASSERT_TRUE(d->m_cLuckyItem);
    EXPECT_EQ(d->m_cLuckyItem->m_nItemId, 8650);
    // The item box has to be a child of its panel, not merely exist with the right id.
    EXPECT_EQ(d->m_cLuckyItem->parent(), d->getPanel(YunFestivalDialog::LUCKY_ITEM).get());
    // The tagged name loses its tag, the markup name shows as text, the unknown item is left out.
    EXPECT_EQ(lines(*d), (Parts{record("Zuz", "强效金创药", "5"), record("Ada", "转盘元宝袋", "20"),
                                record("<font size='40'>X", "镇魂战刃", "1")}));
    // The buy values go back as the server sent them, one buy until its answer.
    ten->onClick();
    one->onClick();
    EXPECT_EQ(calls(), (Parts{"JieRi_LuckyBox_dakai(YunFestivalDialog`16,10)"}));
    // Ten results, one of an item without a row: the status and nine own lines under the records,
    // the list at its end.
    Game::mainPlayer()->set_m_szName("[3区]Me<b>");
    std::string result = "16+1+今日已开启13次";
    // The counts 1 to 9 make each line different, so the first and last own lines below also prove
    // that the order is kept.
    for (int i = 0; i < 9; ++i) result += "+7002=" + std::to_string(i + 1);
    reply(result + "+99999=1");
    EXPECT_EQ(label(*d, YunFestivalDialog::LUCKY_STATUS), "今日已开启13次");
    const auto l = lines(*d);
    // Three of the four earlier records were drawn and nine of the ten results have a known item:
    // 3 + 9 = 12.
    ASSERT_EQ(l.size(), 12u);
    EXPECT_EQ(l[2], record("<font size='40'>X", "镇魂战刃", "1"));
    EXPECT_EQ(l[3], record("Me<b>", "强效金创药", "1"));
    EXPECT_EQ(l[11], record("Me<b>", "强效金创药", "9"));
    EXPECT_TRUE(scrolledToEnd(*d));
    // Shows that the rows really overflow the list; scrolledToEnd alone would also hold for a list
    // that never had to move.
    EXPECT_LT(d->getListBox(YunFestivalDialog::LUCKY_LIST)->getContents()->y(), 0);
    // Answered: the next buy goes.
    forgetCalls();
    one->onClick();
    EXPECT_EQ(calls(), (Parts{"JieRi_LuckyBox_dakai(YunFestivalDialog`16,1)"}));
    // A greyed button.
    reply("16+0+1-1-100-开启1次+10-0-900-开启10次+今日次数已用完+8650=1=0");
    // A button's field reads buy value, state, price, caption. In 1-1-100 the second 1 greys the
    // single buy, while 10-0-900 leaves the ten buy usable, so each button follows its own field.
    EXPECT_EQ(look(one, "festival_btn", "festival_btnGray"), "cant");
    EXPECT_EQ(look(ten, "festival_btn", "festival_btnGray"), "can");
}

TEST_F(FestivalLucky, PurchaseTiersStatesBuyAndClaim) {
    const auto d = openWith("0+5+16+15");
    ASSERT_TRUE(d);
    select(d, "15");
    EXPECT_EQ(calls(), (Parts{kPeoCall, timeCall("15")}));
    forgetCalls();
    reply(kPeoAnswer);
    EXPECT_EQ(label(*d, YunFestivalDialog::PEO_PRICE), "500元宝");
    const auto buy = d->getButton(YunFestivalDialog::PEO_BTN);
    EXPECT_EQ(look(buy, "festival_btn2", "festival_btnGray2"), "can");
    ASSERT_TRUE(d->m_cPeoItem);
    EXPECT_EQ(d->m_cPeoItem->m_nItemId, 8550);
    EXPECT_EQ(d->m_cPeoItem->parent(), d->getPanel(YunFestivalDialog::PEO_ITEM).get());
    EXPECT_EQ((Parts{label(*d, 181), label(*d, 182), label(*d, 183)}), (Parts{"全服已购5次", "个人已购1次", "剩余995份"}));
    ASSERT_EQ(d->m_cPeoCells.size(), 3u);
    // The tiers stand 200 apart from x 60, and their indexes count from 1. The description keeps
    // its markup here, unlike a player's name in the lucky box records.
    EXPECT_EQ(tierInfo(*d), (Parts{"60:1:7001:累计<font color='#66cc00'>5</font>次", "260:2:7002:累计20次",
                                   "460:3:7003:累计50次"}));
    for (const auto& c : d->m_cPeoCells) {
        EXPECT_EQ(c->parent(), d->getPanel(YunFestivalDialog::PEO_PANEL).get());
        EXPECT_EQ(c->m_cGetBtn->x(), (c->width() - c->m_cGetBtn->width()) * 0.5);
        EXPECT_EQ(c->m_cDesLabel->m_TextField()->format().leading(), -4);
    }
    EXPECT_EQ(tiers(*d), (Parts{"can 领取", "cant 领取", "cant 领取"}));
    buy->onClick();
    d->m_cPeoCells[0]->m_cGetBtn->onClick();
    // The claim sends the tier's own index, 1 for the first cell, not its place in the vector,
    // which is 0. The buy sends only the activity id.
    EXPECT_EQ(calls(), (Parts{"Whole_qianggou_buy(YunFestivalDialog`15)", "Whole_qianggou_dakai(YunFestivalDialog`15,1)"}));
    // States only: tier 1 claimed, tier 2 reached, the buy spent; the same cells and descriptions.
    const auto cells = d->m_cPeoCells;
    // The 1 after the id greys the buy. The last three fields are the tier states: 2 is claimed, 0
    // can be claimed, 1 can't be claimed.
    reply("15+1+500+8550=1=0+全服已购20次+个人已购2次+剩余980份+2+0+1");
    EXPECT_EQ(d->m_cPeoCells, cells);
    EXPECT_EQ(tiers(*d), (Parts{"cant 已领取", "can 领取", "cant 领取"}));
    EXPECT_EQ(tierInfo(*d)[1], "260:2:7002:累计20次");
    EXPECT_EQ(look(buy, "festival_btn2", "festival_btnGray2"), "cant");
    EXPECT_EQ(label(*d, 181), "全服已购20次");
    // An answer with tier texts describes the cells anew.
    reply("15+0+500+8550=1=0+a+b+c+2+0+1+1-7004=1=0-新档位+2-7002=1=0-二+3-7003=2=0-三");
    // The item and the text change, but the cell keeps its position and index.
    EXPECT_EQ(tierInfo(*d)[0], "60:1:7004:新档位");
}

// The edge cases, each on a window opened with both pages' tabs, the page's selected.
TEST_F(FestivalLucky, EdgeCases) {
    // The run function takes the window by reference because a case may close it and put a
    // reopened one in its place.
    struct Case {
        const char* name;
        const char* tab;
        std::function<void(FestivalLucky&, Window&)> run;
    };
    const Case cases[] = {
        {"page information of six elements clears the records and shows none", "16",
         [](auto& f, auto& d) {
             f.reply(kLuckyAnswer);
             // The first answer must have drawn records, or the empty list checked below would
             // prove nothing.
             f.reply("16+0+1-0-100-A+10-0-900-B+状态+8651=1=0");
             EXPECT_TRUE(f.lines(*d).empty());
             EXPECT_EQ(d->m_cLuckyItem->m_nItemId, 8651);
             EXPECT_EQ(f.label(*d, YunFestivalDialog::LUCKY_STATUS), "状态");
         }},
        {"a result of three elements changes the status, adds nothing and scrolls to the end", "16",
         [](auto& f, auto& d) {
             std::string info = "16+0+1-0-100-A+10-0-900-B+s+8650=1=0";
             for (int i = 0; i < 12; ++i) info += "+Zuz=7002=" + std::to_string(i);
             f.reply(info);
             f.settle();
             // Page information leaves the list at its top even when the rows overflow; the result
             // that follows is what moves it to the end.
             EXPECT_EQ(d->getListBox(YunFestivalDialog::LUCKY_LIST)->getContents()->y(), 0);
             f.reply("16+1+新状态");
             EXPECT_EQ(f.label(*d, YunFestivalDialog::LUCKY_STATUS), "新状态");
             EXPECT_EQ(f.lines(*d).size(), 12u);
             EXPECT_TRUE(f.scrolledToEnd(*d));
             EXPECT_LT(d->getListBox(YunFestivalDialog::LUCKY_LIST)->getContents()->y(), 0);
         }},
        {"two results in a row append both under the last page information", "16",
         [](auto& f, auto& d) {
             Game::mainPlayer()->set_m_szName("Me");
             f.reply(kLuckyAnswer);
             f.reply("16+1+s1+7001=1");
             f.reply("16+10+s2+7002=2+7003=3");
             const auto l = f.lines(*d);
             // Three drawn records from the page information, then one line from the first result
             // and two from the second.
             ASSERT_EQ(l.size(), 6u);
             EXPECT_EQ((Parts{l[3], l[4], l[5]}), (Parts{record("Me", "镇魂战刃", "1"), record("Me", "强效金创药", "2"),
                                                         record("Me", "屠魔勋章", "3")}));
         }},
        {"empty records are ignored; a record's count is text", "16",
         [](auto& f, auto& d) {
             // The double plus and the trailing plus each produce an empty element, and neither
             // may add a row.
             f.reply("16+0+1-0-100-A+10-0-900-B+s+8650=1=0++Zuz=7002=<b>5+");
             EXPECT_EQ(f.lines(*d), (Parts{record("Zuz", "强效金创药", "&lt;b&gt;5")}));
         }},
        {"a button before the page's answer asks for nothing", "16",
         [](auto& f, auto& d) {
             // The window is open and the tab selected, but no answer has brought the buy values
             // yet, so there is nothing to send.
             d->getButton(YunFestivalDialog::LUCKY_BTN1)->onClick();
             EXPECT_TRUE(f.calls().empty());
         }},
        {"the list keeps the newest 256 records", "16",
         [](auto& f, auto& d) {
             std::string info = "16+0+1-0-100-A+10-0-900-B+s+8650=1=0";
             for (int i = 1; i <= 300; ++i) info += "+P" + std::to_string(i) + "=7002=1";
             f.reply(info);
             auto l = f.lines(*d);
             ASSERT_EQ(l.size(), 256u);
             // Of P1 to P300 the last 256 stay, so the first one kept is 300 - 256 + 1 = 45. One
             // own result then pushes out P45 and leaves P46 in front.
             EXPECT_EQ(l.front(), record("P45", "强效金创药", "1"));
             Game::mainPlayer()->set_m_szName("Me");
             f.reply("16+1+s+7001=1");
             l = f.lines(*d);
             ASSERT_EQ(l.size(), 256u);
             EXPECT_EQ(l.front(), record("P46", "强效金创药", "1"));
             EXPECT_EQ(l.back(), record("Me", "镇魂战刃", "1"));
         }},
        {"the lucky box's item comes back with its activity", "16",
         [](auto& f, auto& d) {
             // A list of activities without 16 takes the lucky box away from the open window, and
             // its item goes with it.
             f.reply("0+5+15");
             EXPECT_FALSE(d->m_cLuckyItem);
             f.reply("0+5+16+15");
             f.select(d, "16");
             f.reply(kLuckyAnswer);
             ASSERT_TRUE(d->m_cLuckyItem);
             EXPECT_EQ(d->m_cLuckyItem->m_nItemId, 8650);
             EXPECT_EQ(d->m_cLuckyItem->parent(), d->getPanel(YunFestivalDialog::LUCKY_ITEM).get());
         }},
        {"states without tier texts after reopening show the stored descriptions", "15",
         [](auto& f, auto& d) {
             f.reply(kPeoAnswer);
             d->Close();
             f.settle();
             // Activity 15 comes first in this list, so its page shows on opening and needs no
             // select.
             d = f.openWith("0+15+16");
             // This answer has states but no tier texts, so the descriptions can only come from
             // the data kept in the static s_actDatas after the window closed.
             f.reply("15+0+500+8550=1=0+a+b+c+2+0+1");
             ASSERT_EQ(d->m_cPeoCells.size(), 3u);
             EXPECT_EQ(f.tierInfo(*d), (Parts{"60:1:7001:累计<font color='#66cc00'>5</font>次", "260:2:7002:累计20次",
                                              "460:3:7003:累计50次"}));
             EXPECT_FALSE(d->m_bPeoNotShow);
         }},
        {"states with nothing stored leave the cells hidden", "15",
         [](auto& f, auto& d) {
             f.reply("15+0+500+8550=1=0+a+b+c+0+1+1");
             EXPECT_EQ(f.tierInfo(*d), (Parts{"-", "-", "-"}));
             EXPECT_TRUE(d->m_bPeoNotShow);
             // The states are applied to the cells even while these are hidden.
             EXPECT_EQ(f.tiers(*d), (Parts{"can 领取", "cant 领取", "cant 领取"}));
         }},
        {"more states add only the missing cells (hidden, at x 0 past the positions); fewer keep the rest", "15",
         [](auto& f, auto& d) {
             f.reply(kPeoAnswer);
             const auto cells = d->m_cPeoCells;
             f.reply("15+0+500+8550=1=0+a+b+c+1+0+1+0");
             ASSERT_EQ(d->m_cPeoCells.size(), 4u);
             // Compares pointers: the three existing cells must stay the same objects when the
             // fourth is added.
             EXPECT_EQ(std::vector(d->m_cPeoCells.begin(), d->m_cPeoCells.begin() + 3), cells);
             EXPECT_EQ(f.tierInfo(*d)[3], "-");
             EXPECT_EQ(d->m_cPeoCells[3]->x(), 0);
             EXPECT_EQ(f.tiers(*d), (Parts{"cant 领取", "can 领取", "cant 领取", "can 领取"}));
             f.reply("15+0+500+8550=1=0+a+b+c+2");
             EXPECT_EQ(d->m_cPeoCells.size(), 4u);
             // One state changes the first cell only; the other three keep the look the answer
             // before gave them.
             EXPECT_EQ(f.tiers(*d), (Parts{"cant 已领取", "can 领取", "cant 领取", "can 领取"}));
         }},
        {"state 2 greys with the claimed caption, 1 greys with the claim caption", "15",
         [](auto& f, auto& d) {
             // The 7 stands for a state other than 0, 1 and 2: it greys the button and keeps the
             // claim caption, as 1 does.
             f.reply("15+0+500+8550=1=0+a+b+c+2+1+7+1-7001=1=0-x+2-7002=1=0-y+3-7003=1=0-z");
             EXPECT_EQ(f.tiers(*d), (Parts{"cant 已领取", "cant 领取", "cant 领取"}));
         }},
        {"more tiers than positions stand at x 0; a tier text without a cell is skipped", "15",
         [](auto& f, auto& d) {
             // Five states make five cells, while the loop below sends six tier texts, so the
             // sixth has no cell. Only the first three cells have a position of their own.
             std::string answer = "15+0+500+8550=1=0+a+b+c+0+0+0+0+0";
             for (int i = 1; i <= 6; ++i) answer += "+" + std::to_string(i) + "-7001=1=0-t" + std::to_string(i);
             f.reply(answer);
             EXPECT_EQ(f.tierInfo(*d), (Parts{"60:1:7001:t1", "260:2:7001:t2", "460:3:7001:t3", "0:4:7001:t4", "0:5:7001:t5"}));
         }},
        {"an empty tier text leaves its cell hidden; a description keeps its own -", "15",
         [](auto& f, auto& d) {
             f.reply("15+0+500+8550=1=0+a+b+c+0+0+1-7001=1=0-满-减+-");
             // The description is everything after the second dash, so a dash inside it is kept.
             EXPECT_EQ(f.tierInfo(*d)[0], "60:1:7001:满-减");
             f.reply("15+0+500+8550=1=0+a+b+c+0+0+1-7001=1=0-x+");
             EXPECT_EQ(f.tierInfo(*d), (Parts{"60:1:7001:x", "-"}));
         }},
        {"at most 256 tier cells", "15",
         [](auto& f, auto& d) {
             std::string answer = "15+0+500+8550=1=0+a+b+c";
             for (int i = 0; i < 300; ++i) answer += "+0";
             f.reply(answer);
             EXPECT_EQ(d->m_cPeoCells.size(), 256u);
             // The panel is counted as well, so no cell past the cap may be left on the display
             // without being in the vector.
             EXPECT_EQ(d->getPanel(YunFestivalDialog::PEO_PANEL)->numChildren(), 256);
         }},
        {"the purchase's state goes with its activity and comes back described", "15",
         [](auto& f, auto& d) {
             f.reply(kPeoAnswer);
             // Holding the pointer keeps the cell alive after the window drops it, so its disposal
             // can be checked.
             const auto cell = d->m_cPeoCells[0];
             f.reply("0+5+16");
             EXPECT_TRUE(d->m_cPeoCells.empty());
             EXPECT_FALSE(d->m_cPeoItem);
             EXPECT_TRUE(cell->isDisposed());
             f.reply("0+5+16+15");
             f.select(d, "15");
             // Removing the activity cleared the cells but not the stored tier texts, so states
             // alone are enough to describe the new cells.
             f.reply("15+0+500+8550=1=0+a+b+c+2+0+1");
             ASSERT_TRUE(d->m_cPeoItem);
             EXPECT_EQ(d->m_cPeoItem->m_nItemId, 8550);
             EXPECT_EQ(f.tierInfo(*d)[2], "460:3:7003:累计50次");
         }},
        {"a purchase answer while another page shows is dropped", "16",
         [](auto& f, auto& d) {
             f.reply(kPeoAnswer);
             EXPECT_TRUE(d->m_cPeoCells.empty());
             // The answer must not be stored either, or a later visit to the page would show data
             // from it.
             EXPECT_FALSE(YunFestivalDialog::s_actDatas.contains("15"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = openWith("0+5+16+15");
        ASSERT_TRUE(d);
        select(d, c.tab);
        forgetCalls();
        // A failed ASSERT inside a case returns from its lambda only, so the clean-up below and
        // the remaining cases still run.
        c.run(*this, d);
        // Asks for the current instance instead of using d, so whichever window is open at the end
        // of the case gets closed.
        if (auto w = YunFestivalDialog::instance()) w->Close();
        settle();
        forgetCalls();
        // The stored answers are static and outlive the window. Without this, the case with
        // nothing stored would find the tier texts left by the reopening case before it.
        YunFestivalDialog::s_actDatas.clear();
    }
}

// Adds nothing to the fixture; the separate name gives the picture tests a suite of their own,
// which a test filter can pick or leave out.
class FestivalLuckyScreenshot : public FestivalLucky {};

TEST_F(FestivalLuckyScreenshot, LuckyBoxWithRecords) {
    // The pictured activity comes first, so its page already shows when the answer arrives. With
    // another page showing, the purchase answer in the next test would be dropped.
    const auto d = openWith("0+16+15+5");
    ASSERT_TRUE(d);
    reply(kLuckyAnswer);
    settle();
    EXPECT_TRUE(stage.matchesReference("festival_luckybox"));
}

TEST_F(FestivalLuckyScreenshot, PurchaseWithTiers) {
    const auto d = openWith("0+15+16+5");
    ASSERT_TRUE(d);
    reply(kPeoAnswer);
    settle();
    EXPECT_TRUE(stage.matchesReference("festival_peopurchase"));
}

}  // namespace
