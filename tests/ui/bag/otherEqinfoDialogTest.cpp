// Another player's equipment window on the headless stage with the kit's layout, atlas, item
// table and figure pictures: the answers the test server writes (devserver::makeOtherPlayerInfo)
// go through the item message handler.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/ItemService.h"
#include "support/KitAssets.h"
#include "support/Wait.h"
#include "ui/InsightFigure.h"
#include "ui/bag/BagFixture.h"
#include "ui/bagsystem/MsgProc_Item.h"
#include "ui/otherEqinfoDialog.h"

namespace bagtest {
namespace {

using devserver::HeldItem;
using devserver::InspectedPlayer;
using ui::InsightFigure;
using ui::otherEqinfoDialog;

class OtherEquipment : public Bag {
protected:
    void SetUp() override {
        Bag::SetUp();
        testsupport::installEquipFigures(dir);
    }
    void TearDown() override {
        if (auto d = otherEqinfoDialog::instance()) d->Close();
        Bag::TearDown();
    }
    static HeldItem worn(std::uint32_t id, int base, int slot) {
        HeldItem i;
        i.id = id;
        i.base = base;
        i.where = devserver::kWornContainer;
        i.index = static_cast<std::uint8_t>(slot);
        return i;
    }
    // The passer-by: helmet, necklace, armour 8050 (look 30011), sword 8051 (look 20001), the
    // wing 2001 (icon 100001), the ornament 7900 in slot 22 and an item of no slot.
    static InspectedPlayer passerBy() {
        InspectedPlayer p;
        p.name = "路人";
        p.clan = "铁血盟";
        p.worn = {worn(301, 31, 0), worn(302, 33, 1), worn(303, 8050, 2), worn(304, 8051, 3),
                  worn(305, 2001, 15), worn(306, 7900, 22), worn(307, 32, 40)};
        for (int k = 0; k < 20; ++k) p.gems.push_back(100 + k);
        return p;
    }
    static void answer(const InspectedPlayer& p, std::uint8_t code = 0, std::uint8_t type = 0) {
        auto b = std::make_shared<rt::ByteArray>(devserver::makeOtherPlayerInfo(p, code, type));
        b->setPosition(0);
        ui::bagsystem::MsgProc_Item::porcessMsg(devserver::kOtherPlayerInfoId, b);
    }
    // The window after the loads it started have reported.
    std::shared_ptr<otherEqinfoDialog> shown() {
        auto d = otherEqinfoDialog::instance();
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return !(starling::utils::AssetManager::getme()->isLoading()); }, [&] { stage.frame(); });
        stage.frames(2);
        return d;
    }
    static int cellsIn(const otherEqinfoDialog& d, int panel) {
        int n = 0;
        const auto p = d.getPanel(panel);
        for (int i = 0; p && i < p->numChildren(); ++i) n += dynamic_cast<ui::item::itembox*>(p->getChildAt(i).get()) != nullptr;
        return n;
    }
    static std::shared_ptr<ui::item::itembox> cellIn(const otherEqinfoDialog& d, int panel) {
        const auto p = d.getPanel(panel);
        for (const auto& c : d.cells())
            if (p && c->parent() == p.get()) return c;
        return nullptr;
    }
};

TEST_F(OtherEquipment, AskingSendsTheNameAndTheAnswerShowsOneDisplayOnlyCellPerSlotAndTheFigure) {
    otherEqinfoDialog::getme()->setotherid("路人");
    const auto asked = sentWith(0x0312);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0][8], 0);
    EXPECT_EQ(devserver::utf8FromGbk(devserver::ByteView(asked[0]).subspan(9, 48)).c_str(), std::string("路人"));
    EXPECT_FALSE(otherEqinfoDialog::instance()->isVisible());

    answer(passerBy());
    const auto d = shown();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    // Helmet, necklace, armour, sword and ornament: the wing and the item of no slot make none.
    ASSERT_EQ(d->cells().size(), 5u);
    struct Slot {
        int panel;
        int base;
        int value;
    };
    for (const Slot& s : {Slot{4, 31, 100}, Slot{6, 33, 101}, Slot{5, 8050, 102}, Slot{3, 8051, 103}, Slot{35, 7900, 0}}) {
        const auto c = cellIn(*d, s.panel);
        ASSERT_TRUE(c) << s.panel;
        ASSERT_TRUE(c->m_cItem()) << s.panel;
        EXPECT_EQ(c->m_cItem()->dwBaseID, s.base);
        EXPECT_EQ(c->m_liantinum, s.value) << s.panel;
        EXPECT_FALSE(c->isShowOpera);
    }
    EXPECT_EQ(d->LianTilst.size(), 20u);
    EXPECT_EQ(d->getLabel(otherEqinfoDialog::kNameLabel)->text(), "路人");
    EXPECT_EQ(d->getLabel(otherEqinfoDialog::kGuildLabel)->text(), "铁血盟");
    // The figure: the armour's look, the sword's look and the wing's icon, from the back.
    const auto& f = d->m_figure;
    EXPECT_EQ(f.mDressid, 30011);
    EXPECT_EQ(f.mWeaponid, 20001);
    EXPECT_EQ(f.mWingid, 100001);
    const auto holder = d->getPanel(otherEqinfoDialog::kFigurePanel);
    ASSERT_EQ(holder->numChildren(), 3);
    EXPECT_EQ(holder->getChildAt(0), f.m_wingImg);
    EXPECT_EQ(holder->getChildAt(1), f.m_dressImg);
    EXPECT_EQ(holder->getChildAt(2), f.m_weaponImg);
    EXPECT_EQ(f.m_dressImg->texture(), texture("equip_human_30011"));
    EXPECT_EQ(f.m_weaponImg->texture(), texture("weapon_insight_20001"));
    EXPECT_EQ(f.m_wingImg->texture(), texture("equip_wing_100001"));
    ASSERT_TRUE(f.m_dressImg->texture());
    // Placed at 1.5 from the holder's bottom centre.
    EXPECT_DOUBLE_EQ(f.m_dressImg->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(f.m_dressImg->x(), static_cast<int>(holder->width() * 0.5) - 384);
    EXPECT_DOUBLE_EQ(f.m_dressImg->y(), static_cast<int>(holder->height()) - 512);
    // The cover shows behind the window.
    EXPECT_TRUE(ui::control::getme()->showBGPanel);
}

TEST_F(OtherEquipment, NamesAreShownAsPlainTextAndRefusalsNeverReachTheWindow) {
    InspectedPlayer p;
    p.name = "<font color='#ff0000'>x</font>";
    p.clan = "<b>帮</b>";
    answer(p);
    const auto d = shown();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getLabel(otherEqinfoDialog::kNameLabel)->text(), p.name);
    EXPECT_EQ(d->getLabel(otherEqinfoDialog::kGuildLabel)->text(), p.clan);
    d->Close();
    // A refusal and an answer of another kind show nothing.
    answer({}, 1);
    answer(passerBy(), 0, 1);
    EXPECT_FALSE(otherEqinfoDialog::instance());
}

TEST_F(OtherEquipment, TheBodyWithoutClothesFollowsTheSexAndTheOwnCharactersSex) {
    struct Case {
        int sex;
        int ownSex;
        int dress;
    };
    for (const Case& c : {Case{1, 1, 30001}, Case{2, 1, 30002}, Case{0, 2, 100}, Case{0, 1, 0}}) {
        Game::mainPlayer()->m_nSex = c.ownSex;
        InspectedPlayer p;
        p.name = "某人";
        p.sex = static_cast<std::uint8_t>(c.sex);
        answer(p);
        const auto d = shown();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->m_figure.mDressid, c.dress) << c.sex << "/" << c.ownSex;
        // No weapon and no wing: both layers empty, nothing loaded for them.
        EXPECT_EQ(d->m_figure.mWeaponid, 0);
        EXPECT_EQ(d->m_figure.mWingid, 0);
        EXPECT_FALSE(d->m_figure.m_weaponImg->texture());
        EXPECT_FALSE(d->m_figure.m_wingImg->texture());
        // The sample world draws a body of no id too (a man in plain clothes).
        EXPECT_EQ(d->m_figure.m_dressImg->texture(), texture(InsightFigure::dressName(c.dress)));
        EXPECT_TRUE(d->m_figure.m_dressImg->texture());
        EXPECT_TRUE(d->cells().empty());
        d->Close();
        // Closing releases the picture.
        EXPECT_FALSE(texture(InsightFigure::dressName(c.dress)));
    }
}

TEST_F(OtherEquipment, ASecondAnswerReplacesEveryCellAndTheSameBodyLoadsNothing) {
    answer(passerBy());
    auto d = shown();
    ASSERT_EQ(d->cells().size(), 5u);
    const auto body = d->m_figure.m_dressImg->texture();
    ASSERT_TRUE(body);
    // The same player without the helmet and the sword.
    InspectedPlayer p = passerBy();
    std::erase_if(p.worn, [](const HeldItem& i) { return i.base == 31 || i.base == 8051; });
    answer(p);
    EXPECT_EQ(d->m_figure.m_dressImg->texture(), body);
    EXPECT_EQ(texture("equip_human_30011"), body) << "kept in memory, not loaded again";
    EXPECT_FALSE(d->m_figure.m_weaponImg->texture());
    ASSERT_EQ(d->cells().size(), 3u);
    EXPECT_FALSE(cellIn(*d, 4));
    EXPECT_EQ(cellsIn(*d, 4), 0);
    EXPECT_EQ(cellsIn(*d, 5), 1);
    // The sword's picture went with it.
    EXPECT_FALSE(texture("weapon_insight_20001"));
}

TEST_F(OtherEquipment, ALateLoadNeverBringsBackAnOlderFigure) {
    InspectedPlayer man;
    man.name = "甲";
    man.sex = 1;
    InspectedPlayer woman = man;
    woman.sex = 2;
    answer(man);
    // The second answer comes before the first body has loaded.
    answer(woman);
    const auto d = shown();
    EXPECT_EQ(d->m_figure.mDressid, 30002);
    EXPECT_EQ(d->m_figure.m_dressImg->texture(), texture("equip_human_30002"));
    ASSERT_TRUE(d->m_figure.m_dressImg->texture());
}

TEST_F(OtherEquipment, ThePageButtonNeedsTheOpenFunctionAndSwitchesBackAndForth) {
    answer(passerBy());
    auto d = shown();
    EXPECT_FALSE(d->getButton(otherEqinfoDialog::kPageBtn)->isVisible());
    d->Close();

    ui::control::getme()->openBtnindexLst = {"12", "41"};
    answer(passerBy());
    d = shown();
    const auto b = d->getButton(otherEqinfoDialog::kPageBtn);
    ASSERT_TRUE(b->isVisible());
    const auto first = d->getPanel(otherEqinfoDialog::kEquipPage);
    const auto second = d->getPanel(otherEqinfoDialog::kSecondPage);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    tapOn(b);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(b->text(), "角 色");
    tapOn(b);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(b->text(), "魔 饰");
}

// A picture of the window with the passer-by's figure and cells, the name and guild over it.
TEST_F(OtherEquipment, PictureOfThePasserBysFigureWithCells) {
    answer(passerBy());
    const auto d = shown();
    ASSERT_TRUE(d && d->m_figure.m_wingImg->texture());
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("other_equipment"));
}

}  // namespace
}  // namespace bagtest
