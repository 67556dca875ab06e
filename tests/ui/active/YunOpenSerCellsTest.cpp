// The open-server window's list cells on the headless stage, made from the kit's templates of
// the open window: the four contest row kinds by status, their awards, refresh event, claims and
// go buttons; the consume snatch ranks; the finance rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "starling/events/Event.h"
#include "ui/active/OpenSerFixture.h"
#include "ui/active/YunConsumeSnatchCell.h"
#include "ui/active/YunOpenFinanceCell.h"
#include "ui/active/yun_bsactivelstcell.h"
#include "ui/active/yun_cbactivelstcell.h"
#include "ui/active/yun_djactivelstcell.h"
#include "ui/active/yun_hzactivelstcell.h"
#include "ui/alertdialogmanager.h"
#include "ui/godfurnace/godfurnaceDialog.h"
#include "ui/godwing/shenyiDialog.h"
#include "ui/item/itembox.h"

namespace {

using namespace ui::active;
using opensertest::OpenSer;

// Two named items of the stone and furnace rows; the others have no table row.
class OpenSerCells : public OpenSer {
protected:
    // These are the ids that stone index 5 and furnace index 2 lead to. Their names must be in the
    // table for the own-item test to find them in the labels; 140002 has no row and so shows an
    // empty name.
    std::string extraItems() const override {
        return "140007,红宝石,0,0,2,0,5,0,0,0,0,0,0,0,0,,,0,0,0,0,,0,0,0,0,0,,,,0,1,0,2,1,0,0,0,0,0,0,0,0,0,0,0,0,0,,,0,0,0,0,0,0,0,0\n"
               "150004,神炉精华,0,0,3,0,5,0,0,0,0,0,0,0,0,,,0,0,0,0,,0,0,0,0,0,,,,0,2,0,3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,,,0,0,0,0,0,0,0,0\n";
    }
    std::vector<std::string> atlases() const override { return {"ui_base", "ui_yunOpenSer", "ui_godfurnace", "ui_godwing"}; }
    // The window comes first because the cells are made from its panels. Its opening calls are
    // forgotten, so a test sees just what its own rows send. A failed ASSERT here keeps the test
    // body from running with a null window.
    void SetUp() override {
        OpenSer::SetUp();
        d = open();
        ASSERT_TRUE(d);
        forgetCalls();
    }
    // Makes a cell from the window's template panel with the given id and adds it to the window,
    // so the window must be open. The caller shares ownership and can go on examining the cell
    // afterwards.
    template <class Cell>
    std::shared_ptr<Cell> make(int tpl) {
        auto c = std::make_shared<Cell>(d->getPanel(tpl));
        d->addChild(c);
        return c;
    }
    // Maps the kind used in the test tables to a cell class and its template: 1 to dj, 2 to cb, 3
    // to bs, and any other number to hz. Returning the common base lets one table drive the four
    // kinds through the same setInfo.
    std::shared_ptr<YunContestLstCell> contest(int kind) {
        switch (kind) {
            case 1: return make<yun_djactivelstcell>(92);
            case 2: return make<yun_cbactivelstcell>(98);
            case 3: return make<yun_bsactivelstcell>(105);
            default: return make<yun_hzactivelstcell>(114);
        }
    }
    // A missing component counts as hidden. The table below relies on this for dj rows, which have
    // no go button at all.
    static bool shown(const std::shared_ptr<component::K3Component>& c) { return c && c->visible(); }
    // Item ids in display order, so one comparison checks both which awards are there and how they
    // are arranged.
    static std::vector<int> ids(const std::vector<std::shared_ptr<ui::item::itembox>>& cells) {
        std::vector<int> out;
        for (const auto& c : cells) out.push_back(c->getStitem()->dwBaseID);
        return out;
    }

    std::shared_ptr<yunOpenserDialog> d;
};

TEST_F(OpenSerCells, ContestRowsShowTheirButtonsAndMarksByStatus) {
    struct Case {
        int kind;
        std::string status;
        bool claim, go, mark;  // mark: claimed (cb, bs, hz), or dj's 316
        bool notYet;           // dj's 313
    };
    // Status 0 offers the claim and 1 shows the claimed mark. With 2, dj rows show their mark 316
    // while the other kinds show the go button. The value 7 stands for an unlisted status: dj
    // shows nothing, the others treat it like 2. A dj status also carries a second number after
    // "=".
    const Case cases[] = {
        {1, "0=15", true, false, false, false}, {1, "1=15", false, false, true, false},
        {1, "2=15", false, false, false, true}, {1, "7=15", false, false, false, false},
        {2, "0", true, false, false, false},    {2, "1", false, false, true, false},
        {2, "2", false, true, false, false},    {2, "7", false, true, false, false},
        {3, "0", true, false, false, false},    {3, "1", false, false, true, false},
        {3, "2", false, true, false, false},    {3, "7", false, true, false, false},
        {4, "0", true, false, false, false},    {4, "1", false, false, true, false},
        {4, "2", false, true, false, false},    {4, "7", false, true, false, false},
    };
    // The mark's label id by kind, starting with kind 1, hence the index kind - 1.
    const int markIds[] = {316, 314, 317, 318};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.status);
        auto row = contest(c.kind);
        row->setInfo(c.status, "2-7=2=1", "x_1");
        EXPECT_EQ(shown(row->m_suregetBtn), c.claim);
        EXPECT_EQ(shown(row->m_openuiBtn), c.go);
        EXPECT_EQ(shown(row->getLabel(markIds[c.kind - 1])), c.mark);
        if (c.kind == 1) {
            EXPECT_EQ(shown(row->getLabel(313)), c.notYet);
        }
        // Both directions in one check: dj rows must lack the go button, and the other three kinds
        // must have it.
        EXPECT_EQ(c.kind == 1, row->m_openuiBtn == nullptr);
    }
}

TEST_F(OpenSerCells, ContestRowsShowTheirTierAwardsAndOwnItem) {
    // The cast reaches members that only the dj row has. It is unchecked, so it relies on
    // contest(1) making exactly that type.
    auto dj = std::static_pointer_cast<yun_djactivelstcell>(contest(1));
    // The first text holds the status and the number shown in statuspic2. The second starts with
    // the tier, which picks the icon (3 gives icon3), followed by awards as id=count=binding: item
    // 7 twice and bound, item 5 once and unbound, item 6 nine times and bound. The last is the
    // row's key.
    dj->setInfo("0=35", "3-7=2=1-5=1=0-6=9=1", "5_3");
    EXPECT_EQ(dj->statuspic->getImageURL(), "yunOpen_cz_icon3");
    EXPECT_EQ(dj->statuspic2->text(), "35");
    EXPECT_EQ(dj->data().index, "3");
    EXPECT_EQ(dj->getIndex(), "5_3");
    ASSERT_EQ(dj->items().size(), 3u);
    EXPECT_EQ(ids(dj->items()), (std::vector<int>{7, 5, 6}));
    for (size_t n = 0; n < 3; ++n) {
        // Awards stand in one row at 0, 103 and 206.
        EXPECT_EQ(dj->items()[n]->x(), 103.0 * n);
        EXPECT_EQ(dj->items()[n]->y(), 1);
        EXPECT_EQ(dj->items()[n]->parent(), dj->statuspic3.get());
        EXPECT_FALSE(dj->items()[n]->isShowOpera);
        EXPECT_EQ(dj->items()[n]->Type(), -999);
    }
    EXPECT_EQ(dj->items()[0]->getStitem()->btBinding, 1);
    EXPECT_EQ(dj->items()[2]->getCount(), 9);

    // A refill disposes the earlier cells and empties the award panel first.
    const auto first = dj->items()[0];
    dj->setInfo("1=35", "3-5=1=0", "5_3");
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(dj->statuspic3->numChildren(), 1);

    auto cb = std::static_pointer_cast<yun_cbactivelstcell>(contest(2));
    cb->setInfo("0", "4-7=1=0", "6_4");
    EXPECT_EQ(cb->wingIcon->getImageURL(), "yunOpen_cb_icon4");
    EXPECT_EQ(cb->statuspic2->text(), text("yunactivecb", 4));
    EXPECT_EQ(cb->items()[0]->parent(), cb->statuspic1.get());

    struct Own {
        int kind, index, id, type;
        std::string name;
    };
    // Index 5 of the stones is 140007 (140006 is skipped); an index without an item shows none.
    for (const Own& o : {Own{3, 5, 140007, -99, "红宝石"}, Own{3, 1, 140002, -99, ""}, Own{4, 2, 150004, -999, "神炉精华"},
                         Own{3, 6, 0, -99, ""}, Own{4, 0, 0, -999, ""}, Own{3, -1, 0, -99, ""}}) {
        SCOPED_TRACE(std::to_string(o.kind) + " " + std::to_string(o.index));
        auto row = contest(o.kind);
        // Filled twice on purpose. The own-item box is made by the first fill and must be reused
        // by the second, so an index without an item has to reset the box to id 0 and an empty
        // name instead of leaving the item of index 4 in it.
        row->setInfo("0", "4-7=1=0", "x");
        const auto ibo = row->m_ibo;
        row->setInfo("0", std::to_string(o.index) + "-7=1=0", "x");
        ASSERT_TRUE(row->m_ibo);
        EXPECT_EQ(row->m_ibo, ibo) << "made once";
        EXPECT_EQ(row->m_ibo->Type(), o.type);
        EXPECT_EQ(row->m_ibo->getStitem()->dwBaseID, uint32_t(o.id));
        EXPECT_EQ(row->getLabel(o.kind == 3 ? 167 : 168)->text(), o.name);
        EXPECT_EQ(row->m_ibo->parent(), row->getPanel(o.kind == 3 ? 108 : 118).get());
    }
}

TEST_F(OpenSerCells, TheListsRefreshEventReachesOnlyItsOwnRow) {
    auto a = contest(2), b = contest(2);
    a->setInfo("0", "1-7=1=0", "6_1");
    b->setInfo("0", "2-7=1=0", "6_2");
    // The rows listen on this list box, not on themselves. The event does not bubble, so it has to
    // be sent on the list directly.
    auto list = d->getListBox(91);
    auto event = [&](const rt::Value& data) {
        list->dispatchEvent(
            std::make_shared<starling::events::Event>(YunContestLstCell::YUNUIEVENTFRESHEVENT_UPDATE, false, data));
    };
    // p1 is the new status, p2 the tier with its awards, and p3 the key of the row meant. Both
    // rows get the event, and only the one whose key is "6_2" may take it.
    rt::Value data = rt::Value::newObject();
    data.set("p1", rt::Value("1"));
    data.set("p2", rt::Value("2-5=1=0-6=1=0"));
    data.set("p3", rt::Value("6_2"));
    event(data);
    EXPECT_EQ(b->data().status, 1);
    EXPECT_EQ(ids(b->items()), (std::vector<int>{5, 6}));
    EXPECT_EQ(a->data().status, 0) << "another row's key";
    EXPECT_EQ(ids(a->items()), (std::vector<int>{7}));

    // An event without data, and then one without a key, must pass both rows by. The status 2 in
    // the second differs from either row's status, so a row that took it would be noticed.
    event(rt::Value());
    rt::Value noKey = rt::Value::newObject();
    noKey.set("p1", rt::Value("2"));
    event(noKey);
    EXPECT_EQ(a->data().status, 0);
    EXPECT_EQ(b->data().status, 1);
}

TEST_F(OpenSerCells, AClaimCallsTheHandlerAndSendsTheKindsClaim) {
    std::vector<std::string> handled;
    struct Case {
        int kind;
        std::string sent;
    };
    // The last two numbers of a claim are the kind and the tier; the tier is 3 here because the
    // rows are filled with "3-7=1=0". The number before them differs by kind, from 95 to 98.
    for (const Case& c : {Case{1, "jingjihuodong_sys(yunOpenserDialog`95,1,3)"}, Case{2, "jingjihuodong_sys(yunOpenserDialog`96,2,3)"},
                          Case{3, "jingjihuodong_sys(yunOpenserDialog`97,3,3)"}, Case{4, "jingjihuodong_sys(yunOpenserDialog`98,4,3)"}}) {
        auto row = contest(c.kind);
        // Only dj's status has the second part, so its text is "0=1" where the others take a plain
        // "0". Status 0 is what shows the claim button.
        row->setInfo(c.kind == 1 ? "0=1" : "0", "3-7=1=0", "k" + std::to_string(c.kind));
        row->setbtnrecid(501, 502);
        EXPECT_EQ(row->m_suregetBtn->getRecordID(), 501);
        if (row->m_openuiBtn) {
            EXPECT_EQ(row->m_openuiBtn->getRecordID(), 502);
        }
        // Only the cb row gets a handler, so the loop also shows that a row without one still
        // sends its claim. The handler receives the row's key, and the check after the loop wants
        // it exactly once.
        if (c.kind == 2) row->setGetBtnHanler(rt::fn([&](const std::string& key) { handled.push_back(key); }));
        forgetCalls();
        row->m_suregetBtn->onClick();
        EXPECT_EQ(calls(), (std::vector<std::string>{c.sent}));
    }
    EXPECT_EQ(handled, (std::vector<std::string>{"k2"}));
}

TEST_F(OpenSerCells, AGoButtonWhoseWindowCannotBeBuiltAlertsAndDropsTheCover) {
    // The furnace's layout is not there.
    for (int kind : {3, 4}) {
        auto row = contest(kind);
        row->setInfo("2", "1-7=1=0", "7_1");
        row->m_openuiBtn->onClick();
        ASSERT_TRUE(ui::alertdialogmanager::current());
        EXPECT_EQ(ui::alertdialogmanager::current()->title, text("system", 213));
        // The cover goes up with the window that the button opens. When that window cannot be
        // built the cover has to come down again, or it would stay over the page with nothing on
        // it.
        EXPECT_FALSE(ui::control::showBGPanel);
        EXPECT_FALSE(ui::godfurnace::godfurnaceDialog::instance());
        // Dismissed inside the loop, so the alert found for kind 4 is its own and not the one left
        // by kind 3.
        ui::alertdialogmanager::cancel();
    }
}

class OpenSerGoButtons : public OpenSerCells {
protected:
    // Loads the layouts of the two windows that the go buttons open. This is the one difference
    // from the fixture above, where the same press ends in an alert.
    std::vector<std::string> layouts() const override { return {"godfurnace", "godwingnew"}; }
};

TEST_F(OpenSerGoButtons, OpenTheImprovingWindowsOverTheCover) {
    for (int kind : {3, 4}) {
        auto row = contest(kind);
        row->setInfo("2", "1-7=1=0", "x");
        forgetCalls();
        row->m_openuiBtn->onClick();
        ASSERT_TRUE(ui::godfurnace::godfurnaceDialog::instance());
        EXPECT_TRUE(ui::godfurnace::godfurnaceDialog::instance()->visible());
        EXPECT_TRUE(ui::control::showBGPanel);
        // Going to another window must not claim anything: no call may be made in the open-server
        // window's name.
        for (const auto& call : calls()) EXPECT_EQ(call.find("yunOpenserDialog"), std::string::npos) << call;
        // Window and cover are both put away, because kind 4 opens the same furnace window and
        // must be seen to open it itself.
        ui::godfurnace::godfurnaceDialog::instance()->Close();
        ui::control::getme()->setBGpanelVisible(false, 1);
    }
    auto cb = contest(2);
    cb->setInfo("2", "1-7=1=0", "x");
    forgetCalls();
    cb->m_openuiBtn->onClick();
    ASSERT_FALSE(calls().empty());
    EXPECT_EQ(calls()[0], "shuxingxitong_minabandakai(shenyiDialog`1,9)");
    ASSERT_TRUE(ui::godwing::shenyiDialog::instance());
    EXPECT_TRUE(ui::godwing::shenyiDialog::instance()->visible());
    EXPECT_TRUE(ui::control::showBGPanel);
    ui::godwing::shenyiDialog::instance()->Close();
}

TEST_F(OpenSerCells, SnatchRanksShowWinnersStatesAndClaim) {
    auto row = make<YunConsumeSnatchCell>(199);
    // The panel's place in the layout, read before any state is set, since a state without a
    // winner's name moves the panel.
    const double rankY = row->m_cRankPanel->y();
    // The leading 4 is the rank's index, which selects the label text "4-5"; the rest are its two
    // awards. The claim button stays hidden until a state arrives.
    row->setInfo("4-7=1=0-5=2=1");
    EXPECT_EQ(row->index(), 4);
    EXPECT_EQ(row->m_cRankLabel->text(), "4-5");
    ASSERT_EQ(row->awards().size(), 2u);
    EXPECT_EQ(row->awards()[1]->x(), 101);
    EXPECT_EQ(row->awards()[1]->y(), 0);
    EXPECT_FALSE(row->m_cGotBtn->visible());

    struct Case {
        std::string state;
        bool nameShown;
        std::string name;
        bool centred, got, btn, touchable;
        std::string image;
    };
    // A state is index=state=name. State 0 offers the claim, 1 shows the button greyed and
    // untouchable, and 2 replaces it with the claimed label. Without a name the rank panel is
    // centred; "null" shows a fixed text in the name's place; server tags are cut from both ends
    // of a name. The last row returns from state 2 to 0, so the button must come back to life.
    const Case cases[] = {
        {"4=0", false, "", true, false, true, true, "yunOpen_btn1"},
        {"4=1=null", true, text("openSer", 2), false, false, true, false, "yunOpen_btnGray1"},
        {"4=2=[12区]张三[3区]", true, "张三", false, true, false, false, "yunOpen_btnGray1"},
        {"4=0=李四", true, "李四", false, false, true, true, "yunOpen_btn1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Sent before each state of its own: the row has index 4, so a state for rank 3 must not
        // reach it.
        row->setState("3=2=别人");  // another rank: nothing changes
        row->setState(c.state);
        EXPECT_EQ(row->m_cNameLabel->visible(), c.nameShown);
        if (c.nameShown) {
            EXPECT_EQ(row->m_cNameLabel->text(), c.name);
        }
        EXPECT_EQ(row->m_cRankPanel->y(), c.centred ? row->m_nRankCenterY : rankY);
        EXPECT_EQ(row->m_cGotLabel->visible(), c.got);
        EXPECT_EQ(row->m_cGotBtn->visible(), c.btn);
        EXPECT_EQ(row->m_cGotBtn->touchable(), c.touchable);
        EXPECT_EQ(row->m_cGotBtn->getImageURL(), c.image);
        EXPECT_EQ(row->m_cGotBtn->textColor(), c.touchable ? 0xffffccu : 0x999999u);
    }
    // If the two heights were equal, the centring checks above would pass whatever the row did.
    EXPECT_NE(row->m_nRankCenterY, rankY);

    row->m_cGotBtn->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"xiaofeipazmo_sys(yunOpenserDialog`9,-1,4)"}));

    // An index outside the five prizes shows no rank text; without a window a claim sends nothing.
    row->setInfo("9-7=1=0");
    EXPECT_EQ(row->m_cRankLabel->text(), "");
    // Taken out of the window before the close, so the row outlives it and its button can still be
    // pressed. With no parent left, the row is disposed by hand at the end.
    d->removeChild(row);
    d->Close();
    forgetCalls();
    row->m_cGotBtn->onClick();
    EXPECT_TRUE(calls().empty());
    row->dispose();
}

TEST_F(OpenSerCells, FinanceRowsShowTheirStateAndClaim) {
    auto row = make<YunOpenFinanceCell>(330);
    struct Case {
        std::string info;
        int state;
        bool btn, notYet, got;
    };
    for (const Case& c : {Case{"第1天=返还100元宝=0", 0, true, false, false}, Case{"第2天=返还200元宝=1", 1, false, true, false},
                          Case{"第3天=返还300元宝=2", 2, false, false, true}}) {
        // The info text is day=return=state: 0 shows the button, 1 the not-yet label and 2 the
        // claimed label. One row is refilled throughout, so each case also checks that the marks
        // of the case before are hidden again.
        SCOPED_TRACE(c.info);
        row->setInfo(c.info, 2);
        EXPECT_EQ(row->getState(), c.state);
        EXPECT_EQ(row->getButton(336)->visible(), c.btn);
        EXPECT_EQ(row->getLabel(334)->visible(), c.notYet);
        EXPECT_EQ(row->getLabel(335)->visible(), c.got);
    }
    EXPECT_EQ(row->getLabel(331)->text(), "第3天");
    EXPECT_EQ(row->getLabel(333)->text(), "返还300元宝");
    EXPECT_EQ(row->getLabel(332)->text(), "返还") << "the layout's own text";
    // The last case left this button hidden. Calling onClick directly passes over visibility, so
    // the check covers what a press sends and not whether a player could make it.
    row->getButton(336)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"chaozhilicai_sys(yunOpenserDialog`14,2)"}));
}

}  // namespace
