// The equipment recycling window beside the bag: the kinds counted from the bag, the requests,
// the busy refusal and the timer that counts again after an answer.
#include <gtest/gtest.h>

#include "support/game/ShownNotices.h"
#include "ui/bag/BagFixture.h"
#include "component/K3Panel.h"
#include "ui/expaddedialog.h"

namespace bagtest {
namespace {

class Recovery : public Bag {
protected:
    void TearDown() override {
        ui::expaddedialog::m_boRunning = false;
        ui::control::m_boExpbloodpause = false;
        Bag::TearDown();
    }
    std::shared_ptr<EquipRecoveryDialog> open(bool rebirthOpen = true) {
        ui::control::getme()->IsOpen_zhuan_recEq = rebirthOpen;
        auto r = EquipRecoveryDialog::getme();
        openBag()->EquipRecoverytoBag();
        r->setVisible(true);
        for (int i = 0; i < 50 && !r->parent(); ++i) stage.frame();
        EXPECT_TRUE(r->parent());
        forgetCalls();
        return r;
    }
    static void reply(const std::string& fields) { ui::lua::LuaScript::script("opendialog`EquipRecoveryDialog`" + fields); }
};

TEST_F(Recovery, EachKindCountsItsItemsAndEmptyKindsAreGreyAndUntouchable) {
    // Wear levels 55, 65, 75, 85, 85 (rebirth 1), 95 (rebirth 2); 95 with rebirth 0 and 3 and the
    // subtypes 16 to 19 never count; neither does what is not equipment.
    uint32_t id = 1;
    for (int base : {7300, 7301, 7302, 7303, 7304, 7305, 7306, 7307, 7308, 7309, 7310, 7311, 7002})
        bag::addItem(item(base, id, int(id))), ++id;
    auto r = open();
    ASSERT_EQ(r->m_cBtnGrop1().size(), 6u);
    EXPECT_EQ(r->_temparr1().size(), 6u);
    for (const auto& b : r->m_cBtnGrop1()) {
        EXPECT_EQ(b->text().substr(b->text().size() - 3), "(1)");
        EXPECT_EQ(b->textColor(), EquipRecoveryDialog::kCountColour);
        EXPECT_TRUE(b->touchable());
    }
    bag::m_cAllItemMap->clearItems();
    r->RefBagtoERD();
    for (const auto& b : r->m_cBtnGrop1()) {
        EXPECT_EQ(b->text().find('('), std::string::npos) << "the bare caption";
        EXPECT_EQ(b->textColor(), EquipRecoveryDialog::kEmptyColour);
        EXPECT_FALSE(b->touchable());
    }
    // Placed beside the bag.
    EXPECT_EQ(r->x(), bag::instance()->x() + 702);
}

TEST_F(Recovery, APressRecyclesItsKindUnlessTheBallsFlyAndTheSecondTickCountsAgain) {
    bag::addItem(item(7302, 1, 0));
    auto r = open();
    r->m_cBtnGrop1()[2]->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeihuishousys(3,EquipRecoveryDialog`2,0)"}));
    EXPECT_TRUE(ui::control::m_boExpbloodpause);

    forgetCalls();
    ui::control::m_boExpbloodpause = false;
    ui::expaddedialog::m_boRunning = true;
    r->m_cBtnGrop1()[2]->onClick();
    r->getButton(29)->onClick();
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(ui::control::m_boExpbloodpause);
    EXPECT_EQ(testsupport::lastShownNotice(), "装备回收中....");
    ui::expaddedialog::m_boRunning = false;
    r->getButton(29)->onClick();
    r->getButton(28)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeihuishousys(0,EquipRecoveryDialog`2,4)", "wakuanghuishou()"}));

    // The answer: the experience shown and flown; the server removes the item; the second tick
    // of 500 ms counts again and asks for the panel's data.
    forgetCalls();
    reply("2+500");
    EXPECT_EQ(r->getLabel(31)->text(), "500");
    ASSERT_TRUE(ui::expaddedialog::instance());
    EXPECT_TRUE(ui::expaddedialog::m_boRunning) << "the balls fly";
    EXPECT_EQ(ui::expaddedialog::instance()->m_cFightNumber->numChildren(), 3) << "the gain's digits";
    bag::delItem(bag::getstItem(item(7302, 1, 0)->getItemId()));
    stage.frames(26, 20);  // a tick of 500 ms
    EXPECT_EQ(r->m_cBtnGrop1()[2]->text().find('(') != std::string::npos, true) << "the first tick is skipped";
    EXPECT_TRUE(calls().empty());
    stage.frames(26, 20);  // a tick of 500 ms
    EXPECT_EQ(r->m_cBtnGrop1()[2]->text().find('('), std::string::npos);
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeihuishousys(0,EquipRecoveryDialog`1,0)"}));
    stage.frames(26, 20);  // a tick of 500 ms
    stage.frames(26, 20);  // a tick of 500 ms
    EXPECT_EQ(calls().size(), 1u) << "the timer stopped";

    ui::expaddedialog::instance()->Close();
    ui::expaddedialog::m_boRunning = false;
    reply("2+0");
    reply("2+");
    EXPECT_FALSE(ui::expaddedialog::instance()) << "no gain, no balls";
    reply("1+1234");
    EXPECT_EQ(r->getLabel(31)->text(), "1234");
}

TEST_F(Recovery, ThePanelsFollowTheNpcAndTheRebirthKindsTheirSwitch) {
    auto r = open(false);
    EXPECT_TRUE(r->getPanel(9)->visible());
    EXPECT_TRUE(r->getPanel(27)->visible());
    EXPECT_FALSE(r->getButton(16)->visible());
    EXPECT_FALSE(r->getButton(17)->visible());
    EXPECT_TRUE(r->getLabel(55)->visible());
    r->changepanel(12);
    EXPECT_FALSE(r->getPanel(9)->visible());
    EXPECT_FALSE(r->getPanel(27)->visible());
    r->changepanel(86);
    EXPECT_TRUE(r->getPanel(9)->visible());
    r->onClose();
    EXPECT_FALSE(bag::instance()) << "closing the window closes the bag";
}

}  // namespace
}  // namespace bagtest
