// The divine furnace's level display and purchase panel on the headless stage with the kit's
// layout, tables and texts: the property lines of a piece with the worn piece's strengthening and
// soul additions, the cost rows of the replies, the upgrade effect and its sound, the maximum
// level, the purchase rows from the shop's catalogue with their calls, the sliding panel, the
// money and the recharge button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "rt/Value.h"
#include "starling/core/Starling.h"
#include "ui/character/characterDialog.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/item/itembox.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/alertdialogmanager.h"

namespace {

using ui::godfurnace::godfurnaceDialog;
using ui::setting::MsgDef::stUserSettingsEndecoder;

constexpr const char* kSound = "sound_sys_godfurnace";

class FurnacePieces : public furnacetest::Furnace {
protected:
    void SetUp() override {
        Furnace::SetUp();
        withPieces();
        ui::character::characterDialog::getEquipArr()->clearItems();
        const auto& p = Game::mainPlayer();
        p->set_m_dwMoney(120);
        p->set_m_dwBindMoney(30);
    }
    void TearDown() override {
        ui::character::characterDialog::getEquipArr()->clearItems();
        ui::mall::MallAllDatas::data = rt::Value::newArray();
        ui::alertdialogmanager::close();
        if (auto c = ui::mall::ChongZhiDialog::instance()) c->Close();
        Furnace::TearDown();
    }

    // A piece worn in its equipment position with its strengthening and soul levels.
    static void wear(int base, int position, int streng = 0, int soul = 0) {
        auto it = std::make_shared<StructDefines::stItem>();
        std::vector<uint8_t> bytes(8, 0);
        bytes[0] = static_cast<uint8_t>(base & 0xff);
        bytes[1] = static_cast<uint8_t>(base >> 8);
        it->setI64ItemID(std::make_shared<rt::ByteArray>(bytes));
        it->dwBaseID = base;
        it->getbase();
        it->setCount(1);
        it->btStrengCount = streng;
        it->btSoulCount = soul;
        it->location = std::make_shared<StructDefines::stItemLocationNew>(1, 0, position);
        ui::character::characterDialog::addItem(it);
    }
    // A record of a kit item, as a cell holds it.
    static std::shared_ptr<StructDefines::stItem> piece(int base) {
        auto it = std::make_shared<StructDefines::stItem>();
        it->dwBaseID = base;
        it->getbase();
        return it;
    }
    // The rich text as a label keeps it (its sizes scaled to the stage).
    static std::string asShown(const std::string& html) {
        const auto* st = starling::core::Starling::current();
        return component::K3Label::scaleFontSizes(html, st ? st->contentScaleFactor() : 1.0);
    }
    static std::string line(int k, const std::string& value) {
        return "<font size='22'>" + text("itemshowpanel", k + 10) + (value.empty() ? "" : " <font color='#74e60e'>" + value + "</font><br>");
    }
    static int x(const godfurnaceDialog& d, int id) { return static_cast<int>(d.getComponent(id)->x()); }
    static bool shown(const godfurnaceDialog& d, int id) { return d.getComponent(id)->visible(); }
    static std::string label(const godfurnaceDialog& d, int id) { return d.getLabel(id)->text(); }
    static uint32_t colour(const godfurnaceDialog& d, int id) { return d.getLabel(id)->textColor(); }
    // A catalogue entry as the shop's list holds it.
    static rt::Value entry(uint32_t item, int cost, uint32_t price) {
        rt::Value r = rt::Value::newObject();
        r.set("dwItemid", rt::Value(item));
        r.set("btCostType", rt::Value(cost));
        r.set("dwPrices", rt::Value(price));
        r.set("btType", rt::Value(9));
        return r;
    }
};

TEST_F(FurnacePieces, ThePropertyLinesAddTheWornPiecesStrengtheningAndSoulToTheRanges) {
    auto d = open();
    ASSERT_TRUE(d);
    // Piece 10150: DC 10 - 20, HP 100, hit 150 and crit damage 150.
    const auto tail = line(7, "100") + line(9, "1.50%") + line(13, "150");
    struct Case {
        const char* what;
        int streng;
        int soul;
        const char* range;
    };
    const Case cases[] = {
        {"nothing worn", -1, 0, "10 - 20"},
        {"worn at level 0", 0, 0, "10 - 20"},
        {"strengthening level 3", 3, 0, "12 - 24"},
        {"soul level 3", 0, 3, "12 - 24"},
        {"both at level 3", 3, 3, "14 - 28"},
        {"a level without a table row", 2, 5, "10 - 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::character::characterDialog::getEquipArr()->clearItems();
        if (c.streng >= 0) wear(10155, 10, c.streng, c.soul);
        EXPECT_EQ(d->setBaseitemProp(piece(10150).get()), line(1, c.range) + tail);
    }
    ui::character::characterDialog::getEquipArr()->clearItems();
    // The other properties: 6 to 8 and 13 plain, the others as hundredths in percent.
    EXPECT_EQ(d->setBaseitemProp(piece(10160).get()),
              line(4, "8 - 16") + line(5, "6 - 12") + line(8, "50") + line(10, "1.20%") + line(14, "0.50%"));
    EXPECT_EQ(d->setBaseitemProp(piece(10170).get()), line(2, "9 - 18") + line(3, "9 - 18") + line(6, "1") +
                                                          line(11, "0.70%") + line(12, "0.60%") + line(15, "0.40%"));
    EXPECT_EQ(d->setBaseitemProp(piece(10189).get()), line(16, "3.00%") + line(17, "2.00%") + line(18, "2.50%") +
                                                          line(19, "1.50%") + line(20, "3.50%") + line(21, "4.50%") +
                                                          line(22, "5.50%"));
    // No item, an item without its base or without an effect record: no lines.
    EXPECT_EQ(d->setBaseitemProp(nullptr), "");
    EXPECT_EQ(d->setBaseitemProp(piece(999999).get()), "");
    EXPECT_EQ(d->setBaseitemProp(piece(53).get()), "");
}

TEST_F(FurnacePieces, RepliesShowTheCostRowsThePiecesAndTheirLines) {
    auto d = open();
    ASSERT_TRUE(d);
    reply("1+3+10151+10152+100+250+20+5+12");
    // Two costs side by side; the second one short.
    EXPECT_EQ(x(*d, 13), 8);
    EXPECT_EQ(x(*d, 14), 8);
    EXPECT_EQ(x(*d, 15), 164);
    EXPECT_EQ(x(*d, 16), 164);
    for (int id : {125, 126}) {
        EXPECT_TRUE(shown(*d, id));
        EXPECT_EQ(x(*d, id), 328);
    }
    for (int id : {127, 128}) {
        EXPECT_TRUE(shown(*d, id));
        EXPECT_EQ(x(*d, id), 493);
    }
    EXPECT_EQ(label(*d, 129), "20");
    EXPECT_EQ(label(*d, 130), "5");
    EXPECT_EQ(colour(*d, 130), 0xff3300u);
    EXPECT_EQ(label(*d, 70), "100");
    EXPECT_EQ(label(*d, 71), "250");
    EXPECT_EQ(colour(*d, 71), 0xffcc00u);
    // The next piece in panel 121 with its lines; the current piece's lines beside it.
    EXPECT_EQ(d->m_cNextItem->parent(), d->getPanel(121).get());
    EXPECT_EQ(d->m_cNextItem->m_cItem()->dwBaseID, 10152u);
    EXPECT_EQ(d->m_cNextlabel->text(), asShown(d->setBaseitemProp(piece(10152).get())));
    EXPECT_EQ(d->m_cNowlabel->text(), asShown(d->setBaseitemProp(piece(10151).get())));
    EXPECT_NE(d->m_cNowlabel->text().find(">20 - 40<"), std::string::npos);
    // Sized to its text and centred in its parent.
    const auto bounds = d->m_cNextlabel->gettextBounds();
    EXPECT_EQ(d->m_cNextlabel->width(), bounds.width);
    EXPECT_DOUBLE_EQ(d->m_cNextlabel->x(), (280 - bounds.width) * 0.5);
    EXPECT_FALSE(shown(*d, 94));

    // One cost, centred; owned equal to the need is enough, below it short.
    struct Case {
        const char* reply;
        const char* owned;
        uint32_t colour;
    };
    for (const Case& c : {Case{"3+8+10178+10179+80+80+12", "80", 0xffcc00u}, Case{"3+8+10178+10179+80+79+12", "79", 0xff3300u}}) {
        SCOPED_TRACE(c.reply);
        reply(c.reply);
        EXPECT_EQ(x(*d, 13), 147);
        EXPECT_EQ(x(*d, 14), 147);
        EXPECT_EQ(x(*d, 15), 307);
        EXPECT_EQ(x(*d, 16), 307);
        for (int id : {125, 126, 127, 128}) EXPECT_FALSE(shown(*d, id)) << id;
        EXPECT_EQ(label(*d, 71), c.owned);
        EXPECT_EQ(colour(*d, 71), c.colour);
    }
    // No current piece: its text stays empty.
    reply("4+0+0+10180+50+60+21");
    EXPECT_EQ(d->m_cNowlabel->text(), "");
    EXPECT_EQ(d->m_cNextlabel->text(), asShown(d->setBaseitemProp(piece(10180).get())));
}

TEST_F(FurnacePieces, ReachingTheAnnouncedLevelPlaysTheEffectAndItsSoundOnce) {
    auto d = open();
    ASSERT_TRUE(d);
    auto assets = starling::utils::AssetManager::getme();
    const auto& settings = stUserSettingsEndecoder::settinginfo();
    struct Case {
        bool sounds;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.sounds);
        settings->setBoEfMusic(c.sounds);
        stage.frame(1000);  // past the gap between two effect sounds
        assets->removeSound(kSound);
        reply("1+3+10151+10152+100+250+20+5+12");
        stage.frames(40, 50);  // any earlier effect has played out
        ASSERT_FALSE(d->m_cAnima->running());
        assets->removeSound(kSound);
        reply("1+4+10152+10153+100+150+20+25+12");
        EXPECT_TRUE(d->m_cAnima->running());
        EXPECT_EQ(assets->getSound(kSound) != nullptr, c.sounds);
        EXPECT_EQ(d->_currID, 10152);
        EXPECT_EQ(d->_nextID, 10153);
        EXPECT_EQ(received(*d), 4);
        stage.frames(40, 50);
        ASSERT_FALSE(d->m_cAnima->running());

        // The same reply again: no effect, no sound, the list kept; only costs and texts redrawn.
        assets->removeSound(kSound);
        const auto rowsBefore = rows(*d);
        reply("1+4+10152+10153+100+90+20+25+12");
        EXPECT_FALSE(d->m_cAnima->running());
        EXPECT_FALSE(assets->getSound(kSound));
        EXPECT_EQ(rows(*d), rowsBefore);
        EXPECT_EQ(label(*d, 71), "90");
        EXPECT_EQ(d->m_cNextlabel->text(), asShown(d->setBaseitemProp(piece(10153).get())));
        // Back to the first level for the next round, on another system first.
        reply("3+8+10178+10179+80+40+12");
    }
}

TEST_F(FurnacePieces, TheMaximumLevelShowsItsPanelAndTheWornOrCurrentPieceWithoutText) {
    auto d = open();
    ASSERT_TRUE(d);
    for (bool worn : {false, true}) {
        SCOPED_TRACE(worn);
        ui::character::characterDialog::getEquipArr()->clearItems();
        if (worn) wear(10157, 10, 3);
        reply("3+8+10178+10179+80+40+12");
        EXPECT_FALSE(shown(*d, 94));
        EXPECT_EQ(x(*d, 19), 0);
        reply("1+9+10159+0+0+250+0+0+20");
        EXPECT_TRUE(shown(*d, 94));
        EXPECT_EQ(x(*d, 19), (640 - 300) / 2);
        EXPECT_FALSE(shown(*d, 18));
        EXPECT_FALSE(shown(*d, 20));
        EXPECT_EQ(d->m_cNextlabel->text(), "");
        EXPECT_EQ(d->m_cNextItem->m_cItem()->dwBaseID, worn ? 10157u : 10159u);
        // The current text is the worn piece's, with its strengthening.
        EXPECT_EQ(d->m_cNowlabel->text(), asShown(d->setBaseitemProp(piece(worn ? 10157 : 10159).get())));
    }
    // A level below the maximum again.
    reply("3+8+10178+10179+80+40+12");
    EXPECT_FALSE(shown(*d, 94));
    EXPECT_TRUE(shown(*d, 18));
    EXPECT_TRUE(shown(*d, 20));
    EXPECT_EQ(x(*d, 19), 0);
}

TEST_F(FurnacePieces, ThePurchaseRowsFollowTheCatalogueAndTheirButtonsSendTheVariant) {
    // Row 3 is sold for gold alone (not shown); row 5 twice, the last entry staying.
    ui::mall::MallAllDatas::data = rt::Value::newArray(
        {entry(53, 1, 20), entry(54, 3, 200), entry(55, 1, 15), entry(56, 2, 30), entry(57, 4, 50), entry(57, 2, 45)});
    auto d = open();
    ASSERT_TRUE(d);
    struct Row {
        int item, name, cells, currency, price, button;
        const char* icon;
        const char* priceText;
        size_t cellCount;
        const char* call;
    };
    const std::string layoutName = label(*d, 57);
    const Row rows[] = {
        {53, 48, 47, 75, 76, 50, "godfun_tq", "20", 1, "goumai_sys,531()"},
        {54, 52, 55, 81, 77, 54, "godfun_rmblockicon", "200", 1, "goumai_sys,542()"},
        {55, 57, 60, 82, 78, 59, "", "", 0, "goumai_sys,551()"},
        {56, 62, 65, 83, 79, 64, "godfun_rmbicon", "30", 1, "goumai_sys,561()"},
        {57, 69, 68, 84, 80, 67, "godfun_rmbicon", "45", 2, "goumai_sys,571()"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        EXPECT_EQ(d->getPanel(r.cells)->numChildren() - (d->getPanel(r.cells)->getImageURL().empty() ? 0 : 1),
                  static_cast<int>(r.cellCount));
        EXPECT_EQ(d->getPanel(r.currency)->getImageURL(), r.icon);
        if (r.cellCount > 0) {
            const auto base = mydb_gamecfg::mydb_item_base_map_get(r.item);
            EXPECT_EQ(label(*d, r.name), base->name);
            EXPECT_EQ(colour(*d, r.name), base->namecolor);
            EXPECT_EQ(label(*d, r.price), r.priceText);
        } else {
            EXPECT_EQ(label(*d, r.name), layoutName);
        }
        forgetCalls();
        d->getButton(r.button)->onClick();
        EXPECT_EQ(calls(), (std::vector<std::string>{r.call}));
    }
}

TEST_F(FurnacePieces, TheSlideButtonMovesThePanelInAndOutAndATabChangeSlidesItOut) {
    auto d = open();
    ASSERT_TRUE(d);
    d->getTab(godfurnaceDialog::kTab)->setSelectIndex(2);
    const auto panel = d->m_cBuyPanel;
    EXPECT_EQ(panel->y(), 668);
    d->m_cMoveBtn->onClick();
    EXPECT_TRUE(d->m_bIsBuyShow);
    EXPECT_EQ(d->m_cMoveBtn->x(), 58);
    EXPECT_EQ(d->m_cMoveBtn->y(), -58);
    stage.frames(20, 20);
    EXPECT_EQ(panel->x(), 643);
    EXPECT_EQ(panel->y(), 63);
    d->m_cMoveBtn->onClick();
    EXPECT_FALSE(d->m_bIsBuyShow);
    EXPECT_EQ(d->m_cMoveBtn->y(), -66);
    stage.frames(20, 20);
    EXPECT_EQ(panel->y(), 668);
    // In view, a tab change slides it out.
    d->m_cMoveBtn->onClick();
    stage.frames(20, 20);
    d->getTab(godfurnaceDialog::kTab)->setSelectIndex(3);
    EXPECT_FALSE(d->m_bIsBuyShow);
    stage.frames(20, 20);
    EXPECT_EQ(panel->y(), 668);
    EXPECT_TRUE(panel->visible());
}

TEST_F(FurnacePieces, TheMoneyLabelsFollowThePlayerOnRepliesAndPresses) {
    auto d = open();
    ASSERT_TRUE(d);
    EXPECT_EQ(label(*d, 91), "120");
    EXPECT_EQ(label(*d, 43), "30");
    const auto& p = Game::mainPlayer();
    p->set_m_dwMoney(4294967295u);
    reply("6");
    EXPECT_EQ(label(*d, 91), "4294967295");
    p->set_m_dwBindMoney(7);
    d->getButton(64)->onClick();
    EXPECT_EQ(label(*d, 43), "7");
}

TEST_F(FurnacePieces, RechargeClosesTheWindowAndOpensTheRechargeWindowOrAlerts) {
    // Without the recharge window's layout its building fails: the alert, and no cover.
    auto d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(ui::control::showBGPanel);
    d->getButton(godfurnaceDialog::kRechargeBtn)->onClick();
    EXPECT_FALSE(godfurnaceDialog::instance());
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, text("system", 213));
    EXPECT_FALSE(ui::control::showBGPanel);
    ui::alertdialogmanager::close();
}

TEST_F(FurnacePieces, RechargeOpensTheRechargeWindow) {
    testsupport::installKitLayout(dir, "ui_chong");
    auto d = open();
    ASSERT_TRUE(d);
    d->getButton(godfurnaceDialog::kRechargeBtn)->onClick();
    EXPECT_FALSE(godfurnaceDialog::instance());
    EXPECT_TRUE(ui::mall::ChongZhiDialog::instance());
    if (const auto alert = ui::alertdialogmanager::current()) ADD_FAILURE() << alert->title;
}

}  // namespace
