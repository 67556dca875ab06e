#include "ui/business/businessDialog.h"

#include <algorithm>

#include "CreatureManager.h"
#include "Game.h"
#include "rt/Convert.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/BdfManager.h"
#include "ui/business/MsgDef/TradeCancelEnDecoder.h"
#include "ui/business/MsgDef/TradeCompleteDecoder.h"
#include "ui/business/MsgDef/TradeConfirmEnDecoder.h"
#include "ui/business/MsgDef/TradeItemAddedEnDecoder.h"
#include "ui/business/MsgDef/TradeRequestEnDecoder.h"
#include "ui/business/MsgDef/TradeResponseEncoder.h"
#include "ui/business/MsgDef/TradeStartDecoder.h"
#include "ui/business/MsgDef/stBreakTrade.h"
#include "ui/business/MsgDef/stLockTrade.h"
#include "ui/business/MsgDef/stRemoveTradeItem.h"
#include "ui/control.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::business {

using namespace MsgDef;
using starling::utils::BdfManager;

namespace {

// A text of the text table as the floating notice.
void notice(std::string_view section, int n, std::span<const rt::Value> values = {}) {
    tipmsg::setServerGlobalStringMsg(BdfManager::globalText(section, n), 6, nullptr, values);
}

uint32_t ownTmpId() { return creatures::BaseCreature::tmpIdOf(Game::mainPlayer()->m_strTmpID()); }

std::shared_ptr<creatures::BaseCreature> creatureOf(uint32_t id) {
    return CreatureManager::Get(creatures::BaseCreature::tmpIdText(id));
}

void respond(bool agree) {
    auto m = std::make_shared<TradeResponseEncoder>();
    m->SetValue("boAgree", agree);
    m->send();
    m->Clear();
}

}  // namespace

void businessDialog::processTradeRequest(const Bytes& bytes) {
    TradeRequestEnDecoder m(bytes);
    const uint32_t asker = m.GetUint("dwMeID");
    if (asker == ownTmpId()) {
        // The server confirms the player's own request.
        if (auto target = creatureOf(m.GetUint("dwTargetID"))) {
            const rt::Value name[] = {target->m_szName()};
            notice("trade", 100, name);
        }
    } else if (auto other = creatureOf(asker)) {
        if (setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boNoTrade()) {
            respond(false);
        } else {
            m_cOtherPlayer = other;
            control::getme()->showDeal(true);
        }
    }
    m.Clear();
}

void businessDialog::processTradeStart(const Bytes& bytes) {
    TradeStartDecoder m(bytes);
    const bool answered = m.GetUint("dwAnswerID") == ownTmpId();
    m_nOtherId = m.GetValue(answered ? "dwAskerID" : "dwAnswerID").toInt();
    m_cOherItem.clear();
    m_nOtherGold = m_nOtherMoney = 0;
    m_boMyLock = m_boOtherLock = false;
    setVisible(true);
    m.Clear();
}

void businessDialog::processAddItem(const Bytes& bytes) {
    TradeItemAddedEnDecoder m(bytes);
    const bool own = m.GetUint("dwAddPlayerId") == ownTmpId();
    if (!own) {
        if (m.GetValue("dwGold").toUint() != 0xFFFFFFFFu) m_nOtherGold = m.GetValue("dwGold").toInt();
        m_nOtherMoney = m.GetValue("dwRmbGold").toInt();
        if (m.Item && m.Item->dwBaseID >= 1 && m_cOherItem.size() < 5) {
            auto copy = std::make_shared<StructDefines::stItem>(m.Item->data());
            m_cOherItem.push_back(copy);
        }
    }
    m_bReceived = true;
    m.Clear();
}

void businessDialog::processDelItem(const Bytes& bytes) {
    stRemoveTradeItem m(bytes);
    if (m.GetUint("dwAddPlayerId") != ownTmpId()) {
        const std::string id =
            starling::utils::BaseFunctions::ReadInt64Str(m.GetValue("i64ItemID").asBytes());
        std::erase_if(m_cOherItem, [&](const auto& item) { return item->getItemId() == id; });
    }
    m.Clear();
}

void businessDialog::processTradeConfirm(const Bytes& bytes) {
    TradeConfirmEnDecoder m(bytes);
    if (m.GetUint("dwTmpId") != ownTmpId()) notice("trade", 105);
    m.Clear();
}

void businessDialog::processLock(const Bytes& bytes) {
    stLockTrade m(bytes);
    const bool lock = m.GetValue("boLock").toBoolean();
    (m.GetUint("dwTmpID") == ownTmpId() ? m_boMyLock : m_boOtherLock) = lock;
    m.Clear();
}

void businessDialog::processCancelTrade(const Bytes& bytes) {
    TradeCancelEnDecoder m(bytes);
    notice("businesssystem", m.GetValue("btType").toInt());
    m.Clear();
    if (visible()) onCloseBtn();
}

void businessDialog::processTradeComplete(const Bytes& bytes) {
    TradeCompleteDecoder m(bytes);
    if (visible()) onCloseBtn();
    notice("trade", 199);
    m.Clear();
}

void businessDialog::processTradeError(const Bytes& bytes) {
    stBreakTrade m(bytes);
    notice("trade", m.GetValue("btType").toInt());
    m.Clear();
}

void businessDialog::setResponseTrue() {
    respond(true);
    control::getme()->showDeal(false);
}

void businessDialog::onresevemsg() {
    respond(false);
    control::getme()->showDeal(false);
}

void businessDialog::onCloseBtn() {
    auto m = std::make_shared<TradeCancelEnDecoder>();
    m->SetValue("btType", 1);
    m->SetValue("szName", Game::mainPlayer()->m_szName());
    m->send();
    m->Clear();
    m_boMyLock = m_boOtherLock = false;
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(strongRef()));
}

}  // namespace ui::business
