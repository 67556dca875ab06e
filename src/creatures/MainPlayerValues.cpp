// The main player's wallet and level.
#include "creatures/MainPlayer.h"

#include "anes/deviceInfo/deviceInfo.h"
#include "sdk/ljSdk.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/mall/ChongZhiDialog.h"

namespace creatures {

namespace {

// The open bag window, or none.
std::shared_ptr<ui::bag> openBag() {
    // A bag that exists but is hidden counts as closed, so the setters below do not update it.
    auto b = ui::bag::instance();
    return b && b->visible() ? b : nullptr;
}

}  // namespace

void MainPlayer::set_m_dwGold(uint32_t v) {
    m_dwGold_ = v;
    if (auto b = openBag()) b->setBingGold(v);
}

void MainPlayer::set_m_dwBindGold(uint32_t v) {
    m_dwBindGold_ = v;
    if (auto b = openBag()) b->setGold(v);
}

void MainPlayer::set_m_dwMoney(uint32_t v) {
    // This must run before the new value is stored, as it needs the old one: going from 100 to 160
    // reports 60. The comparison also keeps the unsigned subtraction from wrapping when money is
    // spent.
    if (v > m_dwMoney_) ui::mall::ChongZhiDialog::checkFinishPay(static_cast<int>(v - m_dwMoney_));
    m_dwMoney_ = v;
    if (auto b = openBag()) b->setMoney(v);
    // The balance is written before checkExtendData is called, here and for the device data below.
    sdk::ljSdk::ljObj()->set("balance", static_cast<double>(v));
    sdk::ljSdk::checkExtendData();
    anes::deviceInfo::deviceInfo::roleData()->set("balance", static_cast<double>(v));
    anes::deviceInfo::deviceInfo::checkExtendData();
}

void MainPlayer::set_m_dwBindMoney(uint32_t v) {
    m_dwBindMoney_ = v;
    if (auto b = openBag()) b->setBingMoney(v);
}

void MainPlayer::set_m_nLevel(int v) {
    Player::set_m_nLevel(v);
    // A cleared baseability record is left untouched.
    if (!baseability->isCleared()) baseability->SetValue("dwLevel", v);
    if (auto hud = ui::control::instance()) hud->getLevel(v);
    if (auto window = ui::character::characterDialog::instance()) window->setLevel(v);
    // The channel's role data carries the level of its next report.
    sdk::ljSdk::ljObj()->set("roleLevel", v);
    // Unlike the balance, the level is only stored here, with no checkExtendData call after it.
    anes::deviceInfo::deviceInfo::roleData()->set("roleLevel", v);
}

}  // namespace creatures
