// The reward hall built from the kit's layout "rewardHall" and atlas "ui_rewardHall" on the
// shell's headless stage with the kit's reward hall table: the page list of command 11 by page
// kind, selection and its panels, the red dots of command 12, the shared helpers, and the login
// page of command 4 with its day cells, picture, awards and claim.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "assetkit/ImageWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "mydb_gamecfg.h"
#include "rt/FileUtil.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/active/YunRewardHallCell.h"
#include "ui/active/YunRewardHallDialog.h"
#include "ui/active/YunRewardHallLoginCell.h"
#include "ui/active/RewardHallFixture.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::active::YunRewardHallCell;
using ui::active::YunRewardHallDialog;
using ui::active::YunRewardHallLoginCell;
using Cell = YunRewardHallLoginCell;

const std::string kDots = "shifouyoujianglingqu(YunRewardHallDialog`12,1)";
const std::string kLoginData = "leijidenglu_minbandakai,0()";

// Days 1 and 2 claimed, day 3 claimable, 4 to 7 not yet due, login count 3, awards of days 1 to 3.
const std::string kFirstLogin =
    "4+3+2+2+0+1+1+1+1+1-7001=2=1+2-7002=1-7001=1=0+3-7001=5=0-7002=1=0-7003=2=1";

class RewardHall : public rewardhalltest::Hall {
protected:
    // The list's entries as "key@y", in their y order.
    static std::vector<std::string> entries(const std::shared_ptr<YunRewardHallDialog>& d) {
        std::vector<std::pair<double, std::string>> rows;
        for (const auto& [key, cell] : d->m_cells) rows.emplace_back(cell->y(), std::to_string(key) + "@" + std::to_string(int(cell->y())));
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (auto& r : rows) out.push_back(r.second);
        return out;
    }
    static std::vector<int> dots(const std::shared_ptr<YunRewardHallDialog>& d) {
        std::vector<int> out;
        for (const auto& [key, cell] : d->m_cells)
            if (cell->m_cRed->visible()) out.push_back(key);
        return out;
    }
    static std::vector<int> states(const std::shared_ptr<YunRewardHallDialog>& d) {
        std::vector<int> out;
        for (const auto& c : d->m_loginCells) out.push_back(c->state());
        return out;
    }
    static int selectedDay(const std::shared_ptr<YunRewardHallDialog>& d) {
        return d->m_cCruLoginCell ? d->m_cCruLoginCell->getIndex() : 0;
    }
    // The item ids shown in the login page's award row, by slot.
    static std::vector<std::string> awards(const std::shared_ptr<YunRewardHallDialog>& d) {
        std::vector<std::string> out;
        const auto row = d->getComponent(22);
        for (int i = 0; i < row->numChildren(); ++i) {
            const auto frame = row->getChildAt(i);
            for (const auto& c : d->m_loginItems)
                if (c->parent() && (c->parent() == frame.get() || c->parent()->parent() == frame.get()))
                    out.push_back(std::to_string(c->m_nItemId) + "@" + std::to_string(int(frame->x())));
        }
        return out;
    }
    // A login page built and answered with the text.
    std::shared_ptr<YunRewardHallDialog> loginPage(const std::string& data = kFirstLogin) {
        auto d = hall();
        command("11+3");
        calls();
        command(data);
        return d;
    }
};

TEST_F(RewardHall, TheBridgeOpensTheHallAndAsksForItsPages) {
    ui::lua::LuaScript::script("opendialog`YunRewardHallDialog");
    ASSERT_TRUE(YunRewardHallDialog::instance());
    EXPECT_TRUE(YunRewardHallDialog::instance()->visible());
    EXPECT_EQ(calls(), std::vector<std::string>{"huodong_mianban()"});
}

TEST_F(RewardHall, ThePageListIsOrderedByKindAndSelectsItsFirstPage) {
    const auto d = hall();
    command("12+101=1");  // before any list: nothing
    EXPECT_TRUE(d->m_cells.empty());
    command("11+6+3+1+4");
    EXPECT_EQ(entries(d), (std::vector<std::string>{"1@0", "3@78", "4@156", "6@234"}));
    ASSERT_TRUE(d->m_cCurCell);
    EXPECT_EQ(d->m_cCurCell->getSerKey(), 1);
    EXPECT_TRUE(d->m_cCurCell->m_cBtn->isSelected());
    EXPECT_TRUE(d->getComponent(201)->visible());
    EXPECT_FALSE(d->getComponent(203)->visible());
    EXPECT_EQ(calls(), (std::vector<std::string>{"QianDao_QianDaoData()", "QianDao_DaKai()", kDots}));

    // Selecting the login page shows its panel, hides the other and asks for its data once.
    d->m_cells.at(3)->m_cBtn->dispatchEventWith("triggered", true);
    EXPECT_TRUE(d->getComponent(203)->visible());
    EXPECT_FALSE(d->getComponent(201)->visible());
    EXPECT_FALSE(d->m_cells.at(1)->isSelected());
    d->onCell(d->m_cells.at(1));
    d->onCell(d->m_cells.at(3));
    EXPECT_EQ(calls(), std::vector<std::string>{kLoginData});

    // The same keys again keep the page, ask for the dots again and send nothing else.
    command("11+4+6+1+3");
    EXPECT_EQ(d->m_cCurCell->getSerKey(), 3);
    EXPECT_EQ(calls(), std::vector<std::string>{kDots});
    // A list without keys keeps what is shown.
    command("11");
    EXPECT_EQ(entries(d).size(), 4u);
    EXPECT_EQ(d->m_cCurCell->getSerKey(), 3);
    EXPECT_TRUE(calls().empty());

    // A list without the login page clears it; the first page is selected.
    command("11+2+1");
    EXPECT_EQ(d->m_cCurCell->getSerKey(), 1);
    EXPECT_TRUE(d->m_loginCells.empty());
    EXPECT_FALSE(d->m_cCruLoginCell);
}

TEST_F(RewardHall, KeysWithoutARowAndTwoRowsOfOneKind) {
    table("serId,id,panelId,awardId,name\n1,1,201,101,a\n3,3,203,103,b\n7,3,203,107,c\n");
    const auto d = hall();
    // A key without a row gets no entry but keeps its place; it sorts last.
    command("11+3+99+1");
    EXPECT_EQ(entries(d), (std::vector<std::string>{"1@0", "3@78"}));
    // The first key without a row: the first entry there is is selected.
    command("11+99");
    EXPECT_EQ(entries(d), std::vector<std::string>{});
    EXPECT_FALSE(d->m_cCurCell);
    command("11+7");
    ASSERT_TRUE(d->m_cCurCell);
    EXPECT_EQ(d->m_cCurCell->getSerKey(), 7);
    calls();
    command(kFirstLogin);
    // One of the two login rows still open: the page stays.
    command("11+7+1");
    EXPECT_EQ(d->m_loginCells.size(), 7u);
    command("11+1");
    EXPECT_TRUE(d->m_loginCells.empty());

    // A repeated key: one entry on the list, gone with the next list that lacks it.
    const auto listed = [&] {
        const auto& contents = d->getTouchSheet(130)->getContents();
        int n = 0;
        for (int i = 0; i < contents->numChildren(); ++i)
            n += std::dynamic_pointer_cast<YunRewardHallCell>(contents->getChildAt(i)) != nullptr;
        return n;
    };
    command("11+3+3+1");
    EXPECT_EQ(entries(d), (std::vector<std::string>{"1@0", "3@156"}));
    EXPECT_EQ(listed(), 2);
    command("11+1");
    EXPECT_EQ(listed(), 1);
}

TEST_F(RewardHall, RedDotsFollowTheAwardFlags) {
    const auto d = hall();
    command("11+1+2+3");
    struct Case {
        const char* reply;
        std::vector<int> lit;
    };
    for (const Case& c : {Case{"12+101=1+102=0+103=2", {1, 3}}, Case{"12+101=0+102=0+103=0", {}},
                          Case{"12+102", {2}}, Case{"12+999=1+105=1", {}}, Case{"12+101=x", {1}}}) {
        command(c.reply);
        EXPECT_EQ(dots(d), c.lit) << c.reply;
    }
}

TEST_F(RewardHall, TheSharedHelpers) {
    struct Time {
        double s;
        const char* text;
    };
    for (const Time& t : {Time{0, ""}, Time{0.5, ""}, Time{3600, "1小时"}, Time{3661, "1小时1分1秒"}, Time{59.9, "59秒"},
                          Time{1e300, "2500000000000小时"}})
        EXPECT_EQ(YunRewardHallDialog::formatTime(t.s), t.text) << t.s;
    using F = std::vector<std::string>;
    EXPECT_EQ(YunRewardHallDialog::getAwardBegin(F{"4", "1=2", "0", "3-1=2"}), 3);
    EXPECT_EQ(YunRewardHallDialog::getAwardBegin(F{"4", "1=2", "a-b"}), 3);

    auto box = std::make_shared<component::K3Panel>();
    box->addChild(std::make_shared<component::K3Panel>());
    YunRewardHallDialog::setTexNumber("07", box, "prop_num_", 20);
    ASSERT_EQ(box->numChildren(), 2);
    EXPECT_EQ(std::dynamic_pointer_cast<component::K3Panel>(box->getChildAt(1))->m_BgName, "prop_num_7");
    EXPECT_EQ(box->getChildAt(1)->x(), 20);
    // Another number keeps the panels shown and relabels the one whose digit changed.
    const auto kept = box->getChildAt(0), changed = box->getChildAt(1);
    YunRewardHallDialog::setTexNumber("08", box, "prop_num_", 20);
    ASSERT_EQ(box->numChildren(), 2);
    EXPECT_EQ(box->getChildAt(0), kept);
    EXPECT_EQ(box->getChildAt(1), changed);
    EXPECT_EQ(std::dynamic_pointer_cast<component::K3Panel>(changed)->m_BgName, "prop_num_8");
    YunRewardHallDialog::setTexNumber("1x", box, "prop_num_", 20);
    EXPECT_EQ(box->numChildren(), 1) << "no picture for a character that is no digit";

    // An award without "=" leaves its slot empty; the next keeps its place.
    const auto d = hall();
    auto row = std::make_shared<component::K3Panel>();
    YunRewardHallDialog::Cells cells;
    d->showItems({"7001=1", "bad", "", "7002=3=1"}, row, cells, 6);
    ASSERT_EQ(row->numChildren(), 2);
    EXPECT_EQ(row->getChildAt(0)->x(), 0);
    EXPECT_EQ(row->getChildAt(1)->x(), 3 * 89);
    EXPECT_EQ(cells.size(), 4u);
    // The pool only grows, and a shorter list reuses it.
    const auto first = cells[0];
    d->showItems({"7002=1"}, row, cells, 6);
    EXPECT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0], first);
    EXPECT_EQ(row->numChildren(), 1);
    d->clearItems(cells, true);
    EXPECT_TRUE(cells.empty());
}

TEST_F(RewardHall, TheLoginPageShowsTheFirstClaimableDay) {
    const auto d = loginPage();
    ASSERT_EQ(d->m_loginCells.size(), 7u);
    EXPECT_EQ(states(d), (std::vector<int>{2, 2, 0, 1, 1, 1, 1}));
    EXPECT_EQ(selectedDay(d), 3);
    EXPECT_EQ(awards(d), (std::vector<std::string>{"7001@0", "7002@89", "7003@178"}));
    const auto claim = d->getButton(24);
    EXPECT_TRUE(claim->touchable());
    EXPECT_EQ(claim->m_BgName, "rewardHall_btn1");
    EXPECT_EQ(claim->text(), "领取");
    EXPECT_EQ(d->m_loginCells[2]->m_cTitle->text(), "第三天");
    EXPECT_EQ(d->m_loginCells[0]->m_cName->m_BgName, "rewardHall_login_name1");
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(d->m_loginCells[day - 1]->m_cGreenLine->visible(), day != 7) << day;
    // The claimed days carry the mark; the claim asks for the day and then the dots.
    EXPECT_TRUE(d->m_loginCells[0]->m_cGotIcon && d->m_loginCells[0]->m_cGotIcon->visible());
    EXPECT_FALSE(d->m_loginCells[2]->m_cGotIcon);
    claim->dispatchEventWith("triggered", true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"leijidenglu_minbandakai,3()", kDots}));
    // The answer marks day 3; its mark is made once.
    command("4+3+2+2+2+1+1+1+1");
    const auto mark = d->m_loginCells[2]->m_cGotIcon;
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->visible());
    EXPECT_EQ(claim->text(), "已领取");
    EXPECT_FALSE(claim->touchable());
    command("4+3+2+2+0+1+1+1+1");
    EXPECT_FALSE(mark->visible());
    command("4+3+2+2+2+1+1+1+1");
    EXPECT_EQ(d->m_loginCells[2]->m_cGotIcon, mark);
    EXPECT_TRUE(mark->visible());
    // The awards stayed: the answers carried none.
    EXPECT_EQ(awards(d).size(), 3u);
}

TEST_F(RewardHall, TheSelectionMovesOnlyForward) {
    struct Case {
        const char* name;
        int selected;
        const char* data;
        int day;
    };
    for (const Case& c : {Case{"claimable after the selection", 5, "4+5+2+0+2+2+1+0+1", 6},
                          Case{"none at or after it", 5, "4+5+2+0+2+2+2+1+1", 5},
                          Case{"no selection, none claimable", 0, "4+12+2+2+2+2+2+2+2", 7},
                          Case{"count 0", 0, "4+0+1+1+1+1+1+1+1", 1},
                          Case{"an eighth state", 0, "4+8+1+1+1+1+1+1+1+0", 7}}) {
        const auto d = loginPage("4+1+1+1+1+1+1+1+1");
        if (c.selected) d->onLoginCell(d->m_loginCells[c.selected - 1]);
        if (!c.selected) d->m_cCruLoginCell->setIsSelected(false), d->m_cCruLoginCell.reset();
        command(c.data);
        EXPECT_EQ(selectedDay(d), c.day) << c.name;
        EXPECT_EQ(d->getButton(24)->touchable(), d->m_cCruLoginCell->state() == Cell::STATE_CAN) << c.name;
        d->Close();
    }
}

TEST_F(RewardHall, TheLoginPageIsBuiltOnceAndItsAwardsOutliveTheWindow) {
    // Before the page is built, a command 4 only keeps the award lists.
    auto d = hall();
    command("4+1+0+1+1+1+1+1+1+1-7002=4");
    EXPECT_TRUE(d->m_loginCells.empty());
    EXPECT_EQ(YunRewardHallDialog::s_loginAwardsData.at("1"), std::vector<std::string>{"7002=4"});
    d->Close();
    d = hall();
    command("11+3");
    command("4+1+0+1+1+1+1+1+1");
    EXPECT_EQ(awards(d), std::vector<std::string>{"7002@0"});
    // Touching the selected day again loads nothing and keeps the awards.
    const auto bg = d->m_cLoginBg;
    d->m_loginCells[0]->m_cBtn->dispatchEventWith("triggered", true);
    EXPECT_EQ(d->m_cLoginBg, bg);
    EXPECT_EQ(awards(d), std::vector<std::string>{"7002@0"});
    // A day without an award list shows an empty row.
    d->onLoginCell(d->m_loginCells[4]);
    EXPECT_TRUE(awards(d).empty());
    // Closing asks for the main screen's dots.
    calls();
    d->onClose();
    EXPECT_EQ(calls(), std::vector<std::string>{"shifouyoujianglingqu(control`21,1)"});
}

TEST_F(RewardHall, PicturesGoWithTheirPageAndALateOneIsReleased) {
    const auto jpg = [&](const std::string& name) {

        assetkit::Image img{8, 8, std::vector<uint8_t>(8 * 8 * 4, 200)};
        const auto bytes = assetkit::ImageWriter::jpeg(img);
        dir.write("app/assets/icon/picture/" + name + ".jpg", std::string(bytes.begin(), bytes.end()));
    };
    for (int day = 1; day <= 3; ++day) jpg("loginBg_" + std::to_string(day));
    auto d = loginPage();
    const auto assets = starling::utils::AssetManager::getme();
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->m_loadedOps.contains(3); }, [&] { stage.frame(); });
    ASSERT_TRUE(assets->getTexture("loginBg_3"));
    EXPECT_EQ(d->m_cLoginBg->width(), 8);
    EXPECT_EQ(d->m_loadedOps.at(3), std::vector<std::string>{"loginBg_3"});
    // The page leaves the list: its pictures go.
    command("11+1");
    EXPECT_FALSE(assets->getTexture("loginBg_3"));
    EXPECT_FALSE(d->m_loadedOps.contains(3));
    // A picture that arrives after the window went is released.
    command("11+3");
    command("4+1+0+1+1+1+1+1+1");
    d->Close();
    for (int i = 0; i < 200; ++i) stage.frame();
    EXPECT_FALSE(assets->getTexture("loginBg_1"));
}

}  // namespace
