// The trade window on the shell's headless stage: the kit's layout "business" with its atlas,
// the bag's fixture (HUD, item table, captured sends), the trade texts, a partner in sight and
// the server's trade messages written here byte by byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/BaseCreature.h"
#include "devserver/ItemService.h"
#include "starling/utils/sprintf.h"
#include "support/game/ShownNotices.h"
#include "support/Wait.h"
#include "ui/bag/BagFixture.h"
#include "ui/business/businessDialog.h"
#include "ui/business/tradeMsg.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/tipmsg/stagenoticelabel.h"

namespace tradetest {

using ui::business::businessDialog;

// Names the main player in these tests: SetUp writes it as the temp id, and messages carrying it
// count as the player's own. It must differ from kPartner, because the window tells its own echoes
// from the other side's actions by this id alone.
inline constexpr uint32_t kMe = 100;
inline constexpr uint32_t kPartner = 7;

// Tests drive the window from both ends. The static builders return complete message bytes,
// deliver() feeds them to the client, and whatever the client answers is collected in the
// inherited sent. A bag has to be filled before openTrade(), because the window reads it once
// while loading.
class Trade : public bagtest::Bag {
protected:
    // The partner must be registered with CreatureManager, since a request from an id not found
    // there is dropped. Gold 1000 and money 50 are the limits that typed amounts are checked
    // against, so 51 money is refused.
    void SetUp() override {
        Bag::SetUp();
        loadKit({"ui_business"});
        installTexts({"assets/texts/trade.json", "assets/texts/bag.json", "assets/texts/items.json", "assets/texts/ui.json"});
        Game::mainPlayer()->set_szTmpID(std::to_string(kMe));
        Game::mainPlayer()->set_m_szName("勇者");
        Game::mainPlayer()->set_m_dwGold(1000);
        Game::mainPlayer()->set_m_dwMoney(50);
        partner = std::make_shared<creatures::BaseCreature>(kPartner, "商人");
        CreatureManager::Add(partner);
        // The settings object is shared between tests. Were the flag left on, a request would be
        // refused at once and no question would appear.
        ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->setBoNoTrade(false);
        testsupport::clearShownNotices();
    }
    void TearDown() override {
        if (auto w = businessDialog::instance()) w->Close();
        Bag::TearDown();
    }

    static const std::shared_ptr<ui::tipmsg::stagenoticelabel>& notices() {
        return ui::tipmsg::stagenoticelabel::getMe();
    }
    // The notices shown since the last call.
    static std::vector<std::string> shownNotices() {
        // Taken before the clearing, so comparing the result with a full list also proves that no
        // further notice was shown.
        auto out = testsupport::shownNotices();
        testsupport::clearShownNotices();
        return out;
    }

    static void deliver(const devserver::Bytes& message) {
        ui::business::tradeMsg::porcessMsg(devserver::messageId(message), std::make_shared<rt::ByteArray>(message));
    }
    static devserver::Bytes request(uint32_t asker, uint32_t target) {
        return devserver::MessageWriter(0x0401).int32(int32_t(asker)).int32(int32_t(target)).byte(0).finish();
    }
    static devserver::Bytes start(uint32_t asker, uint32_t answer) {
        return devserver::MessageWriter(0x0403).int32(int32_t(asker)).int32(70).int32(int32_t(answer)).int32(80).byte(0).finish();
    }
    // An offer echo: gold, money and an item record (none: an empty record).
    static devserver::Bytes offer(uint32_t who, uint32_t gold, uint32_t money, const devserver::Bytes& record = {}) {
        // A gold of 0xFFFFFFFF leaves the shown gold alone, while money is taken from every offer.
        devserver::MessageWriter w(0x0404);
        w.int32(int32_t(who)).int32(int32_t(gold)).int32(int32_t(money));
        if (record.empty()) {
            // Zeros fill the record's place so that the count keeps its offset: 8 head bytes + 12
            // + 636 = 656. A record passed in needs the same length.
            w.zeros(636);
        } else {
            w.raw(record);
        }
        return w.int32(1).finish();
    }
    static devserver::Bytes record(uint32_t id, int32_t base) {
        devserver::HeldItem held;
        held.id = id;
        held.base = base;
        return devserver::makeItemRecord(held);
    }
    static devserver::Bytes withdraw(uint32_t who, uint32_t id) {
        return devserver::MessageWriter(0x0409).int32(int32_t(who)).int32(int32_t(id)).int32(0).finish();
    }
    static devserver::Bytes lock(uint32_t who, bool on) {
        return devserver::MessageWriter(0x0408).int32(int32_t(who)).byte(on ? 1 : 0).finish();
    }
    static devserver::Bytes withType(uint16_t id, uint8_t type) {
        devserver::MessageWriter w(id);
        w.byte(type);
        // The name fills a fixed field of 48 bytes after the type byte.
        w.text("商人", 48);
        return w.finish();
    }

    // The trade started with the partner asking: the window shown and laid out.
    std::shared_ptr<businessDialog> openTrade() {
        deliver(start(kPartner, kMe));
        auto w = businessDialog::instance();
        EXPECT_TRUE(w);
        if (!w) return w;
        // The window exists as soon as the start is handled but joins the stage some frames later,
        // so frames are run until it has a parent.
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(w->parent()); }, [&] { stage.frame(); });
        EXPECT_TRUE(w->parent());
        // Drops what opening sent, so that tests count only their own messages.
        sent.clear();
        return w;
    }

    // Kept so that a test can rename the partner after it was registered.
    std::shared_ptr<creatures::BaseCreature> partner;
};

}  // namespace tradetest
