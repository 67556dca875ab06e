// The battle hall's honour shop page: the grid of "kfsbk" 29, a purchase and its refresh, the
// shop's one-second lock beside the rank goods' own, and both locks freed on the way back to the
// server list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assetkit/GlobalTextWriter.h"
#include "component/K3ListBox.h"
#include "component/K3TouchSheet.h"
#include "starling/utils/BdfManager.h"
#include "ui/item/itembox.h"
#include "ui/sbk/BattleFixture.h"
#include "ui/sbk/KfyzRankBuyCom.h"
#include "ui/sbk/KfyzShopCom.h"

namespace {

using battletest::kf_sbkdialog;
using battletest::lastNotice;
using battletest::Strings;
using starling::utils::BdfManager;
using ui::sbk::KfyzRankBuyCom;
using ui::sbk::KfyzShopCom;

// Opens the battle hall on its shop page and checks the cells built from a text entry, the calls a
// purchase sends, and the locks that hold back the next one. The shop and the rank goods each have
// a static lock, s_bShCanBuy and s_bRCanBuy, which belongs to the class and not to one window.
// calls() hands over the recorded calls and empties the record, so each comparison covers only
// what was sent since the last one.
class HonourShop : public battletest::BattleShell {
protected:
    // Returns null when the hall did not open, which the callers catch with ASSERT_TRUE. The
    // requests sent by opening and by the tab are dropped, so a test starts with an empty record.
    std::shared_ptr<kf_sbkdialog> shop() {
        auto d = open();
        if (!d) return d;
        d->getTabButton(kf_sbkdialog::kTabShop)->onClick();
        calls();
        return d;
    }
    // Collects the cells in child order, which the tests use as the order of the goods; children
    // of other types are passed over.
    static std::vector<std::shared_ptr<KfyzShopCom>> cells(const kf_sbkdialog& d) {
        std::vector<std::shared_ptr<KfyzShopCom>> out;
        const auto& contents = d.getTouchSheet(kf_sbkdialog::kShopGrid)->getContents();
        for (int i = 0; i < contents->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<KfyzShopCom>(contents->getChildAt(i))) out.push_back(c);
        return out;
    }
    static void buy(const KfyzShopCom& c) { c.getButton(KfyzShopCom::kIds.buy)->onClick(); }
};

TEST_F(HonourShop, SevenGoodsFillThreeColumnsWithTheirItemsNamesAndPrices) {
    const auto d = shop();
    ASSERT_TRUE(d);
    const auto grid = cells(*d);
    ASSERT_EQ(grid.size(), 7u);
    Strings places;
    for (const auto& c : grid) places.push_back(std::to_string(int(c->x())) + "," + std::to_string(int(c->y())));
    // Columns are 319 apart and rows 166: the seventh cell has index 6, so column 0 and row 2,
    // which gives 0,332.
    EXPECT_EQ(places, (Strings{"0,0", "319,0", "638,0", "0,166", "319,166", "638,166", "0,332"}));
    // The fourth entry is "rongyu_4,9106,300,1".
    const auto& c = grid[3];
    EXPECT_EQ(c->m_key, "rongyu_4");
    EXPECT_EQ(c->m_cItem->getStitem()->dwBaseID, 9106u);
    EXPECT_FALSE(c->m_cItem->isShowOpera);
    EXPECT_EQ(c->m_cName->text(), "荣誉宝珠");
    EXPECT_EQ(c->m_cMoney->text(), "300");
    EXPECT_TRUE(c->m_cItem->stage());

    // Reply 4 brings the honour points, the same number the shop asks for after a purchase.
    reply("4+880");
    EXPECT_EQ(d->getLabel(kf_sbkdialog::kHonourPoints)->text(), "880");
}

TEST_F(HonourShop, EmptyEntriesGiveNoCellAndAnItemWithoutARowNoName) {
    // Entries are parted by a plus, so two in a row enclose an empty one. List 29 reads as a,
    // empty, b, empty and gives two cells; b has index 2 and so stands in the third column at x
    // 638. List 28 has no plus at its end and reads as a, empty, b.
    std::vector<assetkit::GlobalText> records = assetkit::GlobalTextWriter::fromSource(
        R"({"kfsbk": {"28": "a,9100,1++b,4242,2", "29": "a,9103,5,0++b,4242,6,0+"}})");
    // The kit's texts are added behind the two lists, since the hall still needs its other texts.
    for (const char* f : {"battle.json", "ui.json", "setting.json", "menus.json"}) {
        const auto more = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource(std::string("assets/texts/") + f));
        records.insert(records.end(), more.begin(), more.end());
    }
    // The texts already loaded are dropped before the new ones are read, and all this happens
    // before the hall opens and builds its lists.
    BdfManager::resetGlobalString();
    starling::utils::AssetManager::getme()->addByteArray(
        "string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(records)));
    BdfManager::setGlobalString("string");

    const auto d = shop();
    ASSERT_TRUE(d);
    const auto grid = cells(*d);
    ASSERT_EQ(grid.size(), 2u);
    // The cells keep the places of their entries.
    EXPECT_EQ(grid[1]->x(), 638);
    EXPECT_EQ(grid[1]->m_key, "b");
    EXPECT_EQ(grid[1]->m_cName->text(), "");
    EXPECT_EQ(grid[1]->m_cMoney->text(), "6");

    // The rank goods keep a row for the empty entry, left empty.
    d->getTabButton(kf_sbkdialog::kTabRank)->onClick();
    const auto& rows = d->getListBox(kf_sbkdialog::kBuyList)->getAllChild();
    // Unlike the shop grid, which skips empty entries, this list counts them: a, empty and b make
    // three rows.
    ASSERT_EQ(rows.size(), 3u);
    const auto empty = std::dynamic_pointer_cast<KfyzRankBuyCom>(rows[1]);
    EXPECT_EQ(empty->m_key, "");
    const auto unknown = std::dynamic_pointer_cast<KfyzRankBuyCom>(rows[2]);
    const uint32_t own = unknown->m_cName->textColor();
    EXPECT_EQ(unknown->m_key, "b");
    EXPECT_EQ(unknown->m_cName->text(), "");
    EXPECT_EQ(unknown->m_cName->textColor(), own);
}

TEST_F(HonourShop, APurchaseLocksTheShopForASecondAndTheWayBackFreesBothLocks) {
    const auto d = shop();
    ASSERT_TRUE(d);
    const auto grid = cells(*d);
    ASSERT_EQ(grid.size(), 7u);
    buy(*grid[0]);
    EXPECT_EQ(calls(), (Strings{"goumai_sys,rongyu_1()", "KuaFu_PlaysRongYu(kf_sbkdialog`4)"}));
    // 400 is still inside the second. The next purchase is of another item and is refused too, so
    // the lock covers the whole shop and not one cell.
    stage.frame(400);
    buy(*grid[5]);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(lastNotice(), BdfManager::globalText("system", 240));

    // A rank-goods purchase in the same second goes.
    d->getTabButton(kf_sbkdialog::kTabRank)->onClick();
    calls();
    // The list of rows is copied, and goods shares ownership of its row, so the button can be
    // pressed again further down.
    const auto rows = d->getListBox(kf_sbkdialog::kBuyList)->getAllChild();
    ASSERT_FALSE(rows.empty());
    const auto goods = std::dynamic_pointer_cast<KfyzRankBuyCom>(rows[0]);
    goods->getButton(KfyzRankBuyCom::kIds.buy)->onClick();
    EXPECT_EQ(calls(), (Strings{"goumai_sys,junxian_1()", "shuxingxitong_minabandakai(kf_sbkdialog`12,12)"}));
    // Both locks are now held, which the last step needs in order to show that both are freed.
    EXPECT_FALSE(kf_sbkdialog::s_bShCanBuy);
    EXPECT_FALSE(kf_sbkdialog::s_bRCanBuy);

    // The return to the server list frees both at once.
    kf_sbkdialog::clear();
    // No frame has run since the purchases, so only clear() can have freed the locks. The hall
    // stays open, and the cells gathered earlier still work.
    buy(*grid[5]);
    EXPECT_EQ(calls(), (Strings{"goumai_sys,rongyu_6()", "KuaFu_PlaysRongYu(kf_sbkdialog`4)"}));
    goods->getButton(KfyzRankBuyCom::kIds.buy)->onClick();
    // The two calls are the purchase and the request that refreshes the page; a refused purchase
    // would have sent none.
    EXPECT_EQ(calls().size(), 2u);
}

}  // namespace
