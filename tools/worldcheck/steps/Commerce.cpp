// Buying and paying: the shop, the market, the merchant, the VIP window and the recharge.
#include "steps/Steps.h"

#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "Context.h"
#include "Game.h"
#include "anes/deviceInfo/native/DeviceInfoExtension.h"
#include "anes/deviceInfo/native/InAppPurchaseHandler.h"
#include "rt/Array.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/ExtensionHost.h"
#include "rt/Trail.h"
#include "starling/events/Event.h"
#include "starling/utils/SystemUtil.h"
#include "steps/IconOpening.h"
#include "steps/Shared.h"
#include "ui/active/YunMerchantDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/consignSales/ConsignSalesBuyCell.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/MsgProc_Mall.h"
#include "ui/mall/malldialog.h"
#include "ui/mall/mallitemcell.h"
#include "ui/vip/vipDialog.h"

// The shop's function icon on the main screen.
template <>
inline constexpr int kIconOf<ui::mall::malldialog> = 20;

namespace {

// How many orders the device data were told are finished.
size_t payFinished() {
    size_t n = 0;
    for (const auto& c : rt::ExtensionHost::instance().callsOf("com.vomira.deviceInfo", "dataStatitics"))
        n += !c.args.empty() && c.args.at(0).toString() == "payfinish";
    return n;
}

size_t storeFinished() {
    const auto& handler = anes::deviceInfo::native::DeviceInfoExtension::install()->purchaseHandler();
    return handler ? handler->finishedTransactions().size() : 0;
}

class ShopStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    IconOpening<ui::mall::malldialog> opening_;
    // The shop: its gold label and the confirmed purchases before the buy.
    std::string shopGold_;
    int shopBought_ = 0;
    // The first entry and where it lay on the last frame: it is tapped once it stands still.
    std::weak_ptr<starling::display::DisplayObject> entry_;
    starling::geom::Point entryAt_;
};

void ShopStep::poll(Context& ctx) {
    using ui::mall::malldialog;
    // The purchases the server confirmed, heard from the first time the check reaches the shop.
    static const rt::trail::Sink purchases(ui::mall::MsgProc_Mall::kPurchaseTrail);
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return ctx.fail("shop (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = malldialog::instance();
    switch (windowPhase_) {
    case 0:
        // The list the game asked for on entering.
        if (ui::mall::MallAllDatas::getitemsBytype(1).asArray()->empty()) return;
        if (!opening_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d || !d->nComplete) return;
        const auto sheet = d->getTouchSheet(malldialog::kSheet);
        const auto first = sheet ? std::dynamic_pointer_cast<ui::mall::mallitemcell>(sheet->getContentChild(0)) : nullptr;
        if (!first) return ctx.fail("shop (category 1 shows no entry)");
        const auto at = first->localToGlobal({0, 0});
        if (entry_.lock() != first || at.x != entryAt_.x || at.y != entryAt_.y) {
            entry_ = first;
            entryAt_ = at;
            return;
        }
        shopGold_ = d->getLabel(malldialog::kGoldLabel)->text();
        shopBought_ = static_cast<int>(purchases.count());
        if (!ctx.tapAt(*first->getButton(ui::mall::mallitemcell::kBuyBtn), "the first entry's buy button")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        if (!d) return ctx.fail("shop (the window went away)");
        // The tap's release opens the buy panel.
        if (d->_buyCount() == 0) return;
        if (d->_buyCount() != 1) return ctx.fail("shop (the buy panel does not start at 1)");
        if (!ctx.tapAt(*d->getButton(malldialog::kBuyBtn), "the buy panel's buy button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    default:
        if (!d) return ctx.fail("shop (the window went away)");
        if (static_cast<int>(purchases.count()) == shopBought_ ||
            d->getLabel(malldialog::kGoldLabel)->text() == shopGold_)
            return;
        windowPhase_ = 0;
        // The shop hides the common close button and has its own.
        ctx.closeThenPass(d, "the shop", d->getButton(malldialog::kCloseBtn).get());
        return;
    }
}

// The VIP window from its HUD button: the server's state at level 5, then a claim of the
// sample's claimable level 3, which the server answers with command 2.
class VipStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void VipStep::poll(Context& ctx) {
    using ui::vip::vipDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("vip (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = vipDialog::instance();
    if (windowPhase_ > 1 && !d) return ctx.fail("vip (the window went)");
    switch (windowPhase_) {
    case 0: {
        // The button of the main screen's top icon row.
        const auto button = ui::control::getme()->getButton(159);
        if (!button || !shownToStage(button.get())) return ctx.fail("vip (no button shown)");
        ctx.tapAt(*button);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1:
        // The window comes with the tap's release.
        if (d) windowPhase_ = 2;
        return;
    case 2: {
        if (d->m_nNowVipLevel != 5 || d->m_cBtnArr.size() != 12) return;
        // Back a level at a time to level 3.
        if (d->m_nShowVipLevel > 3 && d->m_cLbtn->touchable()) {
            ctx.tapAt(*d->m_cLbtn, "the previous level's button");
            windowAt_ = now;
            return;
        }
        if (d->m_nShowVipLevel != 3 || !d->m_cBtn->touchable()) return ctx.fail("vip (level 3 is not claimable)");
        if (!ctx.tapAt(*d->m_cBtn, "the claim button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    default:
        // Command 2 greys the button; the state asked again keeps level 3 on show.
        if (d->m_cBtn->touchable() || d->m_cBtnArr.size() != 12 || d->m_cBtnArr[2] != "2") return;
        if (d->m_nShowVipLevel != 3) return ctx.fail("vip (level 3 is not on show after the claim)");
        std::cout << "check: vip level " << d->m_nNowVipLevel << " claimed " << d->m_iGetVipLv << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

class RechargeStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // The recharge: the balance, the orders reported finished and the store's finished
    // transactions before the tap.
    uint32_t rechargeMoney_ = 0;
    size_t rechargeFinished_ = 0;
    size_t rechargeTransactions_ = 0;
};

void RechargeStep::poll(Context& ctx) {
    using ui::mall::ChongZhiDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("recharge (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = ChongZhiDialog::instance();
    if (windowPhase_ > 1 && !d) return ctx.fail("recharge (the window went)");
    const auto& player = Game::mainPlayer();
    if (!player) return;
    switch (windowPhase_) {
    case 0: {
        // The button of the main screen's top icon row.
        const auto button = ui::control::getme()->getButton(158);
        if (!button || !shownToStage(button.get())) return ctx.fail("recharge (no button shown)");
        ctx.tapAt(*button);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1:
        // The window comes with the tap's release.
        if (d) windowPhase_ = 2;
        return;
    case 2: {
        // The server's offers, the cheapest first.
        if (!d->nComplete || d->m_cells.empty()) return;
        const auto price = d->m_cells.front()->getButton(ChongZhiDialog::kPriceBtn);
        if (!price || price->text() != "¥6") return ctx.fail("recharge (the first offer is not 6 yuan)");
        rechargeMoney_ = player->m_dwMoney();
        rechargeFinished_ = payFinished();
        rechargeTransactions_ = storeFinished();
        if (!ctx.tapAt(*price, "the first offer's price button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    default: {
        // Credited by the server's coin message, reported finished and no longer pending, the
        // window unlocked; on the store's way the transaction finished too.
        if (player->m_dwMoney() != rechargeMoney_ + 600 || payFinished() != rechargeFinished_ + 1 ||
            !ChongZhiDialog::orders.empty() || d->isNoTouch)
            return;
        if (starling::utils::SystemUtil::isIOS() && storeFinished() != rechargeTransactions_ + 1) return;
        std::cout << "check: recharge order " << ChongZhiDialog::currentOrderId << " credited 600\n" << std::flush;
        windowPhase_ = 0;
        // The window hides the common close button and has its own.
        ctx.closeThenPass(d, "the recharge window", d->getButton(ChongZhiDialog::kCloseBtn).get());
        return;
    }
    }
}

// The consignment market: the main screen's button opens it on the first page of the sample's
// offers; the cheapest of them is bought after the question, and the step passes when the item
// is in the bag.
class MarketStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int marketBase_ = 0;  // the item of the market offer bought, and its count in the bag before
    int marketHeld_ = 0;
    int64_t windowAt_ = 0;
};

void MarketStep::poll(Context& ctx) {
    using ui::consignSales::ConsignSalesDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return ctx.fail("market (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = ConsignSalesDialog::instance();
    if (windowPhase_ > 1 && !d) return ctx.fail("market (the window went)");
    switch (windowPhase_) {
    case 0: {
        // The button of the main screen's top icon row; the window comes with the tap's release.
        const auto button = ui::control::getme()->getButton(434);
        if (!button || !shownToStage(button.get())) return ctx.fail("market (no button shown)");
        ctx.tapAt(*button);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        if (!d || !d->nComplete || !d->stage() || !shownToStage(d.get()) || d->m_buyCells.empty() ||
            !d->m_buyCells[0]->isVisible())
            return;
        std::shared_ptr<ui::consignSales::ConsignSalesBuyCell> cheapest;
        int64_t least = INT64_MAX;
        for (const auto& c : d->m_buyCells) {
            if (!c->isVisible()) continue;
            const double price = rt::parseInt(c->m_cPriceLabel->text(), 10);
            if (!std::isnan(price) && price < least) {
                least = static_cast<int64_t>(price);
                cheapest = c;
            }
        }
        const auto& item = cheapest ? cheapest->m_cItem->m_cItem() : nullptr;
        if (!item || item->dwBaseID == 0) return ctx.fail("market (no offer with an item)");
        marketBase_ = static_cast<int>(item->dwBaseID);
        marketHeld_ = ui::bag::getItemCount(marketBase_);
        if (!ctx.tapAt(*cheapest, "the cheapest offer")) return;
        std::cout << "check: market buys offer " << cheapest->m_iDwIndex << " for " << least << "\n" << std::flush;
        windowPhase_ = 2;
        return;
    }
    case 2:
    case 3:
    case 4:
        // The picture three frames after the selection, once the window and its cells are drawn.
        ++windowPhase_;
        return;
    case 5: {
        if (!ctx.windowShot(*d, 12)) return ctx.fail("market (no picture written)");
        if (!ctx.tapAt(*d->getButton(ConsignSalesDialog::kBuyBtn), "the buy button")) return;
        windowPhase_ = 50;
        windowAt_ = now;
        return;
    }
    case 50:
        // The question with the tap's release, confirmed by its button once it shows.
        if (!ui::alertdialogmanager::current()) return ctx.fail("market (no question)");
        if (const auto yes = questionConfirm(); !yes || !ctx.tapAt(*yes, "the question's confirm button")) return;
        windowPhase_ = 6;
        windowAt_ = now;
        return;
    default:
        if (ui::bag::getItemCount(marketBase_) <= marketHeld_) return;
        std::cout << "check: market item " << marketBase_ << " in the bag\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

// The festival merchant at NPC 715, walked to within sight and tapped: its first ornament
// priced, recast by the server and the obtained item shown, then hidden by a touch on the cover;
// the window is closed.
class MerchantStep final : public Step {
    static constexpr int kNpcType = 715;
    static constexpr int kNpcX = 56, kNpcY = 43;  // assets/creatures/world.txt

public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // The merchant step: the item id sent with the recast, the window's place a frame before.
    std::string merchantItem_;
    std::pair<double, double> merchantAt_{-1, -1};
    // The walk within sight of the merchant and the tap on it.
    NpcTap approach_{kNpcType, kNpcX, kNpcY, 9, "the merchant NPC"};
};

void MerchantStep::poll(Context& ctx) {
    using ui::active::YunMerchantDialog;
    const int64_t now = rt::nowMs64();
    const auto& hero = Game::_mainPlayer();
    if (!hero) return ctx.fail("merchant (no hero)");
    if (windowPhase_ != 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("merchant (phase " + std::to_string(windowPhase_) + " timed out, the hero on " +
                        std::to_string(hero->m_nMapX) + "," + std::to_string(hero->m_nMapY) + ")");
    const auto d = YunMerchantDialog::instance();
    if (ctx.releasing()) return;
    if (windowPhase_ > 1 && windowPhase_ < 5 && !d) return ctx.fail("merchant (the window went)");
    switch (windowPhase_) {
    case 0:
        windowPhase_ = -1;
        windowAt_ = now;
        return;
    case -1:
        if (!approach_.poll(ctx)) return;
        merchantAt_ = {-1, -1};
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // The server's records are in and the grid lists the bag's ornaments.
        const auto list = d ? d->getListBox(YunMerchantDialog::kRecordList) : nullptr;
        if (!d || !d->nComplete || !d->stage() || !shownToStage(d.get()) || !list || list->comCount() == 0) return;
        if (d->m_items.empty() || !d->m_items[0]->hasItem()) return ctx.fail("merchant (no ornament in the grid)");
        merchantItem_ = d->m_items[0]->getStitem()->getItemId2();
        if (!reachable(*d->m_items[0])) return;
        if (!ctx.tapAt(*d->m_items[0], "the first ornament")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        const auto price = d->getLabel(YunMerchantDialog::kPrice);
        if (!d->m_cCurItem || !d->m_cCurItem->hasItem() || !price || price->text() == "0" || d->m_mayItems.empty() ||
            !d->m_mayItems[0]->hasItem())
            return;
        // The picture once the server's records are laid out (a moment after they change) and the
        // window stands still.
        const auto records = d->getListBox(YunMerchantDialog::kRecordList);
        if (!records || records->refreshTime() != 0) return;
        const std::pair<double, double> at{d->x(), d->y()};
        if (at != merchantAt_) {
            merchantAt_ = at;
            return;
        }
        if (!ctx.eventPageShot(*d, {YunMerchantDialog::kPrice, YunMerchantDialog::kRecastBtn, YunMerchantDialog::kRecordList}))
            return;
        const auto& hero = Game::_mainPlayer();
        if (!hero || hero->m_dwMoney() < rt::toUint32(rt::stringToNumber(price->text())))
            return ctx.fail("merchant (the hero cannot pay " + price->text() + ")");
        if (!ctx.tapAt(*d->getButton(YunMerchantDialog::kRecastBtn), "the recast button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        if (!d->gotShown() || !d->m_getItem || !d->m_getItem->hasItem()) return;
        std::cout << "check: merchant recast " << merchantItem_ << " got " << d->m_getItem->getStitem()->ItemBase->id << "\n"
                  << std::flush;
        // A tap on the cover hides the obtained item.
        if (!ctx.tapAt(*d->m_cCoverCanvas, "the cover")) return;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    case 4:
        if (d->gotShown()) return;
        if (d->m_cCurItem && d->m_cCurItem->hasItem()) return ctx.fail("merchant (the slot kept its item)");
        if (!ctx.closeWindow(d)) return;
        windowPhase_ = 5;
        windowAt_ = now;
        return;
    default:
        if (YunMerchantDialog::instance()) return;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

}  // namespace

namespace steps {

std::unique_ptr<Step> shop() { return std::make_unique<ShopStep>(); }
std::unique_ptr<Step> vip() { return std::make_unique<VipStep>(); }
std::unique_ptr<Step> recharge() { return std::make_unique<RechargeStep>(); }
std::unique_ptr<Step> market() { return std::make_unique<MarketStep>(); }
std::unique_ptr<Step> merchant() { return std::make_unique<MerchantStep>(); }

}  // namespace steps
