// The character's supplies: potions by the assist settings before every auto-play step, the
// town-return item after hits, the NPC-bound dialogs hidden once the character walked away and
// the once-a-second stamp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MsgDefines/AvatarMsgs/AvatarUseItemEncoder.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "StructDefines/stItemEffect.h"
#include "questMsg/npcdialog.h"
#include "rt/ByteArray.h"
#include "support/creatures/CreatureFixture.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/randomStar/randomStarOver.h"
#include "ui/randomStar/weektaskdialog.h"
#include "ui/randomStar/youlitaskdialog.h"
#include "ui/sbk/zhuanshengsdialog.h"
#include "ui/tongtiantar/activenpcNormalDialog.h"
#include "ui/mining/miningDialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using E = creatures::enumCreature;
using Item = std::shared_ptr<StructDefines::stItem>;

// Fixture around the character mp. It replaces the network send hook to count use-item messages,
// so a test sees a use from two sides: the count in uses() and the cool-down that used() reads
// from the item itself.
class Supplies : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        hud = ui::control::getme();
        settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
        // The hook below is static and can outlive this fixture object, so it captures the shared
        // counter by value instead of this. The comparison adds 1 for a use-item message and 0 for
        // other commands.
        auto uses = uses_;
        network::Struct::m_cSendFun = [uses](network::Struct& m) {
            *uses += m.cmd() == MsgDefines::AvatarMsgs::AvatarUseItemEncoder::value;
            return false;
        };
        // The head start matters to tests that expect a potion at once without setting m_nDrugCD
        // themselves, such as HpAndMpShareOnePotionPer1000MsThroughTheFrameStep: a potion is
        // refused until more than 1000 ms have passed.
        advance(20000);
    }
    // A potion restoring hp and mp; without an effect record when noEffect.
    static Item potion(int id, int hp, int mp = 0, bool noEffect = false) {
        // Each call builds a new item with its own ItemBase, the record used() asks for the
        // cool-down, so a potion drunk in one case does not make the next case's potion look used.
        auto item = std::make_shared<StructDefines::stItem>();
        item->dwBaseID = id;
        auto key = std::make_shared<rt::ByteArray>();
        key->writeInt64(id);
        item->setI64ItemID(key);
        item->setCount(1);
        item->ItemBase = std::make_shared<StructDefines::stItemBase>();
        if (!noEffect) {
            item->ItemEffectBase = std::make_shared<StructDefines::stItemEffect>();
            item->ItemEffectBase->hpresume = hp;
            item->ItemEffectBase->mpresume = mp;
        }
        return item;
    }
    // Whether the item was used just now (its use starts the item's cool-down).
    static bool used(const Item& item) { return item->ItemBase->isColdIng(); }
    int uses() const { return *uses_; }

    std::shared_ptr<ui::control> hud;
    std::shared_ptr<ui::setting::MsgDef::stUserSettingsEndecoder> settings;

private:
    // Starts at 0 for each test, because gtest builds a new fixture object per test, but keeps
    // counting within one. A test with several steps therefore compares running totals or
    // differences.
    std::shared_ptr<int> uses_ = std::make_shared<int>(0);
};

TEST_F(Supplies, PotionsByTheAssistSettings) {
    struct Case {
        const char* name = "";
        // With these defaults HP is low and MP is full: the HP limit is 1000 x 50% = 500 and HP is
        // 100, while the MP limit is 250 and MP is 500. A case names just the fields that depart
        // from this.
        int hp = 100, maxHp = 1000, mp = 500, maxMp = 500;
        bool keepHp = true;
        int hpValue = 50;
        bool keepMp = true;
        int mpValue = 50;
        std::vector<int> hpResume = {300};  // the single HP potions' hpresume, in order
        bool hpPack = true, mpSingle = true, mpPack = true;
        int sinceDrug = 5000;
        bool dead = false;
        bool markerShown = false;
        bool noEffect = false;
        // The expectation: the potion drunk ("hp", "hpPack", "mp", "mpPack" or ""), the marker.
        std::string drunk = "";
        bool marker = false;
        int iconRefreshes = 0;
    };
    // The limit also caps what a single HP potion may restore: 100 + 400 = 500 is accepted and 100
    // + 401 = 501 is refused. In the refused case the second potion would fit with 10, yet it must
    // stay untouched. For a maximum of 999 the limit is cut to 499, so HP 498 with a potion of 1
    // just reaches it.
    const Case cases[] = {
        {.name = "HP below the limit: the first single potion", .drunk = "hp"},
        {.name = "a first potion lifting HP above the limit is not drunk, nor a pack tried",
         .hpResume = {401, 10}},
        {.name = "up to the limit exactly is drunk", .hpResume = {400}, .drunk = "hp"},
        {.name = "no single potion: the pack", .hpResume = {}, .drunk = "hpPack"},
        {.name = "none at all: the buy-potion marker", .hpResume = {}, .hpPack = false, .marker = true,
         .iconRefreshes = 1},
        {.name = "the marker already shown: nothing more", .hpResume = {}, .hpPack = false, .markerShown = true,
         .marker = true},
        {.name = "HP and MP low: HP first", .mp = 100, .drunk = "hp"},
        {.name = "HP full: MP", .hp = 1000, .mp = 100, .drunk = "mp"},
        {.name = "MP without singles: the pack", .hp = 1000, .mp = 100, .mpSingle = false, .drunk = "mpPack"},
        {.name = "MP with none: the marker and one more refresh of the icons", .hp = 1000, .mp = 100,
         .mpSingle = false, .mpPack = false, .marker = true, .iconRefreshes = 2},
        {.name = "keep-MP off with HP full: nothing, not even the marker", .hp = 1000, .mp = 0, .keepMp = false,
         .mpSingle = false, .mpPack = false},
        {.name = "keep-HP off", .keepHp = false},
        {.name = "HP at the limit is not below it (999 x 50% is 499)", .hp = 499, .maxHp = 999},
        {.name = "HP one below", .hp = 498, .maxHp = 999, .hpResume = {1}, .drunk = "hp"},
        {.name = "within 1000 ms of the last potion", .sinceDrug = 1000},
        {.name = "dead", .dead = true},
        {.name = "a potion without its effect record restores nothing and is drunk", .noEffect = true,
         .drunk = "hp"},
    };
    // The cases share one character, one settings object and one hud, so each pass sets all the
    // inputs again; a value left out here would leak in from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings->setBoKeepHp(c.keepHp);
        settings->setNHpValue(c.hpValue);
        settings->setBoKeepMp(c.keepMp);
        settings->setNMpValue(c.mpValue);
        mp->set_m_nMaxHp(c.maxHp);
        mp->set_m_nHp(c.hp);
        mp->set_m_nMaxMp(c.maxMp);
        mp->set_m_nMp(c.mp);
        mp->m_nState = c.dead ? E::STATE_DIE : E::STATE_STAND;
        // m_nDrugCD holds the time of the last potion, so the case's age is turned into a moment
        // on the test clock. An age of exactly 1000 ms is still refused.
        mp->m_nDrugCD = now() - c.sinceDrug;
        mp->m_HPDrugs.clear();
        for (size_t i = 0; i < c.hpResume.size(); ++i) mp->m_HPDrugs.push_back(potion(100 + int(i), c.hpResume[i], 0, c.noEffect));
        // The pack and MP potions are built even when the case keeps them out of the lists, so
        // that used() can be asked about all of them afterwards.
        const Item hpPack = potion(200, 50), mpSingle = potion(300, 0, 10), mpPack = potion(400, 0, 50);
        mp->m_HPDrugs_Pack = c.hpPack ? std::vector<Item>{hpPack} : std::vector<Item>{};
        mp->m_MPDrugs = c.mpSingle ? std::vector<Item>{mpSingle} : std::vector<Item>{};
        mp->m_MPDrugs_Pack = c.mpPack ? std::vector<Item>{mpPack} : std::vector<Item>{};
        hud->getPanel(ui::control::kBuyDrugPanel)->setVisible(c.markerShown);
        const int refreshes = hud->m_nIconRefreshes, usesBefore = uses(), cdBefore = mp->m_nDrugCD;

        mp->AutoRunBefore();

        // Looks at the first single HP potion alone. If a later one were drunk, this would give an
        // empty text, but the message count below would then differ from the expected 0 or 1.
        const std::string drunk = !mp->m_HPDrugs.empty() && used(mp->m_HPDrugs[0]) ? "hp"
                                  : used(hpPack)                                  ? "hpPack"
                                  : used(mpSingle)                                ? "mp"
                                  : used(mpPack)                                  ? "mpPack"
                                                                                  : "";
        EXPECT_EQ(drunk, c.drunk);
        EXPECT_EQ(uses() - usesBefore, c.drunk.empty() ? 0 : 1);
        // A drunk potion stamps the current time. A refusal, or merely showing the marker, must
        // leave the old stamp, or it would delay the next potion.
        EXPECT_EQ(mp->m_nDrugCD, c.drunk.empty() ? cdBefore : now());
        EXPECT_EQ(hud->getBuyDrug(), c.marker);
        EXPECT_EQ(hud->m_nIconRefreshes - refreshes, c.iconRefreshes);
    }
}

// Both limits are 1000 x 80% = 800 and both values start at 100, so HP and MP want a potion in the
// same step. HP goes first, and the shared m_nDrugCD makes MP wait for a later step.
TEST_F(Supplies, HpAndMpShareOnePotionPer1000MsThroughTheFrameStep) {
    settings->setBoKeepHp(true);
    settings->setNHpValue(80);
    settings->setBoKeepMp(true);
    settings->setNMpValue(80);
    mp->set_m_nMaxHp(1000);
    mp->set_m_nHp(100);
    mp->set_m_nMaxMp(1000);
    mp->set_m_nMp(100);
    mp->m_HPDrugs = {potion(1, 100), potion(2, 100)};
    mp->m_MPDrugs = {potion(3, 0, 100)};
    // The potions go even while the character is busy (before the auto-play step's gates).
    mp->m_nState = E::STATE_WALK;
    MsgDefines::AvaterStageReadyEncoder::boisready = false;
    mp->UpdateOperate();
    EXPECT_EQ(uses(), 1);
    EXPECT_TRUE(used(mp->m_HPDrugs[0]));
    EXPECT_FALSE(used(mp->m_MPDrugs[0])) << "the MP potion waits";
    advance(1000);
    mp->UpdateOperate();
    EXPECT_EQ(uses(), 1) << "1000 ms are not enough";
    advance(1);
    // HP at 800 is not below its limit of 800, so the second HP potion is passed over and the turn
    // goes to MP, now 1001 ms after the first potion.
    mp->set_m_nHp(800);  // the server restored it
    mp->UpdateOperate();
    EXPECT_EQ(uses(), 2);
    EXPECT_TRUE(used(mp->m_MPDrugs[0]));
}

TEST_F(Supplies, TheTownReturnItemAfterHitsAtMostOncePer10s) {
    settings->setBoKeepReturnHp(true);
    settings->setHpReturnValue(50);
    settings->setNHpReturnID(777);
    const Item scroll = potion(777, 0);
    scroll->setCount(2);
    ui::bag::m_cAllItemMap->setItem(potion(5, 0));  // records the item table does not know
    ui::bag::m_cAllItemMap->setItem(scroll);
    ASSERT_EQ(ui::bag::getItemCount(777, true), 2);
    // 10001 ms is the smallest age that lets the item be used, as the refusal at exactly 10000 ms
    // below shows.
    mp->m_nRetrunCD = now() - 10001;

    // The limit is not cut to an integer: 499 is below 999 x 50% = 499.5.
    send(devserver::makeHit(1000, 7, 10, 499, 999));
    EXPECT_EQ(uses(), 1);
    EXPECT_EQ(mp->m_nRetrunCD, now());
    advance(10000);
    send(devserver::makeHit(1000, 7, 10, 400, 999));
    EXPECT_EQ(uses(), 1) << "10000 ms are not enough";
    advance(1);
    send(devserver::makeHit(1000, 7, 10, 500, 999));
    EXPECT_EQ(uses(), 1) << "500 is not below the limit";
    // Works although two hits were refused just before: a refused hit leaves m_nRetrunCD alone, so
    // the wait still runs from the first use, 10001 ms ago.
    send(devserver::makeHit(1000, 7, 10, 400, 999));
    EXPECT_EQ(uses(), 2);

    struct Case {
        const char* name;
        bool keep;
        bool dead;
        int count;  // of the return item in the bag
        int hp;
    };
    const Case cases[] = {
        {"the setting off", false, false, 2, 100},
        {"dead", true, true, 2, 100},
        {"none in the bag", true, false, 0, 100},
        {"HP full", true, false, 2, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the 10 s wait out of the way, so that a refusal can come from nothing but the
        // condition the case names.
        advance(20000);
        settings->setBoKeepReturnHp(c.keep);
        scroll->setCount(c.count);
        mp->m_nState = c.dead ? E::STATE_DIE : E::STATE_STAND;
        mp->set_m_nMaxHp(999);
        mp->set_m_nHp(c.hp);
        const int before = uses();
        mp->AutoReturnCity();
        EXPECT_EQ(uses(), before);
    }
}

TEST_F(Supplies, TheWalkCheckOfTheNpcWindowsBuildsNone) {
    // Every NPC window the walk checks slides out by its own distance check, tested with the
    // window; the walk itself asks only the windows there are.
    mp->set_m_nNewMapX(40);
    mp->set_m_nNewMapY(40);
    // The walk must look for existing windows without creating them. If it built one in order to
    // ask it, the matching instance() below would no longer be null.
    mp->checkAutoCloseUI();
    EXPECT_EQ(ui::tongtiantar::activenpcNormalDialog::instance(), nullptr);
    EXPECT_EQ(ui::sbk::zhuanshengsdialog::instance(), nullptr);
    EXPECT_EQ(ui::mining::miningDialog::instance(), nullptr);
    EXPECT_EQ(ui::randomStar::youlitaskdialog::instance(), nullptr);
    EXPECT_EQ(ui::randomStar::weektaskdialog::instance(), nullptr);
}

TEST_F(Supplies, TheStampKeepsATimeMoreThan1000MsAway) {
    struct Case {
        uint32_t stored, now, after;
    };
    // The distance counts in both directions: from 5000, the time 4000 is exactly 1000 away and
    // keeps the stamp, while 3999 is 1001 away and replaces it. A plain unsigned subtraction would
    // not do, since 4000 - 5000 wraps to a huge number and would replace the stamp too early.
    const Case cases[] = {{0, 1000, 0}, {0, 1001, 1001}, {5000, 4000, 5000}, {5000, 3999, 3999}, {7, 7, 7}};
    for (const Case& c : cases) {
        mp->updatespTime = c.stored;
        mp->updatespecial(c.now);
        EXPECT_EQ(mp->updatespTime, c.after) << c.stored << " " << c.now;
    }
}

}  // namespace
