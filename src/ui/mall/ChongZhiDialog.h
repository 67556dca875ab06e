// The recharge window (layout "ui_chong"): the player's yuanbao balance (label 6) and the
// server's recharge offers as a grid of cells on the touch sheet 8, four to a row, each a copy
// of the template panel 9 with the amount (label 10 in its frame 21), the price button 14 and
// the bonus badge 16 (label 18). A tap on a price hands the offer to the payment paths; while a
// payment is being started the window is locked and the loading indicator (panel 20) turns, for
// at most 8000 ms.
//
// The offers arrive as the reply to "chongzhitubiao_jilu": "1", then one part per offer joined
// by "+", each part "type#rmb#yb#index#status#per". A part with fewer than six fields, or whose
// price or amount is no number, is dropped. On Android the largest listed price comes from
// "assets/config/amountLimit.hbd" (the last `channel` whose `packageid` is this application).
//
// On iOS the window's first set-up in a process sets the store up (once: `iapInited`) and adds
// the three transaction listeners to the application object. A purchased transaction's receipt
// is posted as a form to the pay server's "/applepay.php" with the order it pays; the store
// transaction is finished, and the order reported paid, only when the server's answer has a
// `status` that reads as the number 0. Every other outcome leaves the transaction with the store
// (which offers it again) and shows why.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "rt/Value.h"

namespace anes::deviceInfo {
class DeviceEvent;
}
namespace anes::deviceInfo::inAppPurchase {
class IAPTransaction;
}
namespace component {
class K3Panel;
}
namespace rt {
class DynamicObject;
}
namespace starling::core {
class StageTimerData;
}

namespace ui::mall {

class ChongZhiDialog : public component::SingletonDialog<ChongZhiDialog> {
public:
    static constexpr int CELL_WIDTH = 225;
    static constexpr int CELL_HEIGHT = 216;
    static constexpr int GAP_H = 20;
    static constexpr int GAP_V = 14;
    static constexpr int kColumns = 4;

    // Layout ids.
    static constexpr int kCloseBtn = 3;
    static constexpr int kMoneyLabel = 6;
    static constexpr int kSheet = 8;
    static constexpr int kCellTemplate = 9;
    static constexpr int kCover = 16;
    static constexpr int kLoadPanel = 20;
    // Inside a cell.
    static constexpr int kAmountLabel = 10;
    static constexpr int kPriceBtn = 14;
    static constexpr int kBadge = 16;
    static constexpr int kHiddenPanel = 17;
    static constexpr int kBadgeLabel = 18;
    static constexpr int kAmountFrame = 21;

    // The indicator's tick and the longest lock.
    static constexpr int kTickMs = 66;
    static constexpr int kLockMs = 8000;

    static constexpr const char* kAmountLimitFile = "assets/config/amountLimit.hbd";

    ChongZhiDialog() : SingletonDialog("ui_chong", kFromLayout) {}

    bool hasCloseBtn() const override { return true; }
    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    void dispose() override;

    // The offers of a reply text kept under the limit (-1: all), sorted by index; none when the
    // text's first part is not 1. Each offer is {type, rmb, yb, index, status, per}.
    static std::optional<std::vector<rt::Value>> parseOffers(std::string_view text, int amountLimit);
    // The grid of the offers, in order.
    void showLst(const std::vector<rt::Value>& list);
    // amountLimit from the application's limit file (-1 without a matching element).
    void loadPayConfig();
    // The maxpayment of the last channel element naming appId (-1 when none does or the text is
    // no document).
    static int readAmountLimit(std::string_view xmlText, std::string_view appId);

    void RefMoneyShow();
    void onRefGolds(rt::Event& e);

    // Locks (true) or unlocks (false) the cells while a payment is being started.
    void lockCell(bool on) { playload(on); }
    bool cellsLocked() const { return isNoTouch; }
    void playload(bool on);
    void __onRun(const std::shared_ptr<starling::core::StageTimerData>& timer);
    // The end of a store transaction: unlocks; a failure shows the payment failure tip.
    void UpdatedTransactions(bool failed);
    void CloseWin(rt::Event& e);
    // The click of every price button.
    void oncharge(rt::Event& e);

    // ---- payments ----
    // The eight tiers' prices in yuan.
    static constexpr int kTiers[] = {6, 30, 50, 98, 198, 298, 488, 648};
    // A pending order is matched while younger than this.
    static constexpr int kOrderLifeMs = 300000;

    // The tier text of a price text ("30" gives "30,9002"), "" off the tiers.
    static std::string paychangehttp(std::string_view priceText);
    // The store product identifier of an offer for the running channel ("" for most).
    static std::string luachuangeiosData(const rt::Value& offer);
    static bool isIosRuvex();
    static bool isIosBoltra();
    static bool isWembro();
    static bool isDABBO();
    static bool isQUEL();
    static bool isIOSROSQ();
    static bool isIOSHELVIK();

    // One started store or channel payment, kept until a balance rise of its amount pays it or a
    // later rise finds it too old.
    struct PendingOrder {
        std::string orderId;
        // orderId, userId, paymentType, currencyType, money, virtualmoney, productName,
        // productCount, roleLevel (texts) and time.
        std::shared_ptr<rt::DynamicObject> record;
        int time = 0;
        // The store product the order buys ("" for a channel payment), and the store
        // transaction whose receipt was posted for it ("" before).
        std::string productId;
        std::string transactionId;
    };
    // Keeps an order, in place of an older one of the same id.
    static void storeOrder(PendingOrder order);
    // Every rise of the player's money: the first pending order of that tier amount younger
    // than kOrderLifeMs is reported finished and removed; orders older than that are purged.
    static void checkFinishPay(int delta);

    // The order request's whole reply is the order id; a longer reply is none.
    static constexpr size_t kMaxOrderIdBytes = 128;
    static constexpr const char* kOrderAlert = "订单号错误,请重新发起!";

    // The address of the channel's web pay page for an offer, built on the server notice's
    // page address: "" when the channel has no page or the address is not http or https.
    static std::string webPayAddress(const rt::Value& offer);
    // Opens the channel's web pay page for the offer in the system browser.
    static void requestPay(const rt::Value& offer);
    // The store products of "products.hbd" (a yuanbao amount, a comma and the identifier a
    // line): the identifiers in file order and the map by amount; none for an empty text.
    struct Products {
        std::vector<std::string> ids;
        std::map<std::string, std::string> byAmount;
    };
    static std::optional<Products> parseProducts(std::string_view text);
    // Reads "products.hbd" of the application folder (iOS); a missing or empty file keeps what
    // was there.
    void loadProducts();
    // The store path: a product file was read and no web pay page is set.
    bool isIAP() const;

    // The pay server's base address (setting "pay.serverUrl").
    static std::string payServer();
    // Asks the pay server for an order of the offer, one request at a time.
    static void pay(const rt::Value& offer, const std::string& productId);
    // The order request as a GET query (every platform but Android).
    static void sendpost(const std::shared_ptr<rt::DynamicObject>& order);
    // Completion and failure of the order request.
    static void ongetOrdercomplete(rt::Event& e);
    // The order request's reply body (none for a failed request): a good order id starts the
    // payment and is kept; anything else is the order alert. The order lock ends either way.
    static void takeOrderReply(const std::optional<std::string>& body);

    // ---- the store ----
    // The store product identifiers per channel: a prefix and the yuanbao amount of each tier
    // (kTierAmounts), or for the last a prefix and the price in yuan (kRosqPrices).
    static constexpr int kTierAmounts[] = {600, 3000, 5000, 9800, 19800, 29800, 48800, 64800};
    static constexpr int kRosqPrices[] = {6, 50, 98, 198, 298, 488, 648};
    static constexpr const char* kPrefixRuvex = "com.vomira.inapppurchase.gold";
    static constexpr const char* kPrefixBoltra = "com.boltra.qorn";
    static constexpr const char* kPrefixBoltraNew = "com.yask.tomrel";
    static constexpr const char* kPrefixBoltraBackup = "com.vurn.qorn";
    static constexpr const char* kPrefixPerdoxa = "com.vomira.inapppurchasezuvo.gold";
    static constexpr const char* kPrefixGowt = "com.gowt.brimo.gold";
    static constexpr const char* kPrefixGowtWesp = "com.gowt.wesp.gold";
    static constexpr const char* kPrefixRosq = "com.kelb.oppu.A.RMB";
    static const std::vector<std::string> IosArr;
    static const std::vector<std::string> IosBoltraArr;
    static const std::vector<std::string> IosBoltraNewArr;
    static const std::vector<std::string> IosBoltraBackupArr;
    static const std::vector<std::string> IosArr_zuvo;
    static const std::vector<std::string> IosArr_gowt;
    static const std::vector<std::string> IosArr_gowtwesp;
    static const std::vector<std::string> IosArr_rosq;

    static constexpr const char* kReceiptPath = "/applepay.php";
    static constexpr const char* kFailTip = "支付失败,请重新尝试.";

    // The store's set-up, a step of the window's set-up on iOS: _isIAP afresh each time; the
    // rest once per process.
    void setUpStore();
    // The listeners of the store's transaction events on the application object.
    static void purchaseComplete(anes::deviceInfo::DeviceEvent& e);
    static void purchaseFailed(anes::deviceInfo::DeviceEvent& e);
    static void purchaseRestored(anes::deviceInfo::DeviceEvent& e);
    // The receipt form of a transaction, its values url-encoded, in the pay server's order;
    // cporder only when orderId is not empty.
    static std::string receiptForm(const anes::deviceInfo::inAppPurchase::IAPTransaction& t,
                                   const std::string& orderId);
    // The order a store transaction pays: the pending order its receipt was posted for before,
    // else the oldest pending order of its product not yet taken by another transaction (taken
    // by this one from now); the current order id when no pending order is of its product.
    static std::string orderOf(const anes::deviceInfo::inAppPurchase::IAPTransaction& t);
    // Posts the transaction's receipt with the order it pays (orderOf).
    static void postReceipt(const std::shared_ptr<anes::deviceInfo::inAppPurchase::IAPTransaction>& t);
    // The pay server's status of a receipt answer: the number at the start of `status` of a
    // JSON object. Throws rt::Error for a body that is no object, without `status`, or whose
    // status has no number at its start.
    static double receiptStatus(std::string_view body);
    // The answer to a receipt post (none for a failed post, with its error id): status 0
    // finishes the store transaction, reports its order paid and drops the order from the
    // pending ones; anything else alerts and shows the failure tip, leaving the transaction
    // unfinished.
    static void takeReceiptReply(const std::shared_ptr<anes::deviceInfo::inAppPurchase::IAPTransaction>& t,
                                 const std::string& orderId, const std::optional<std::string>& body,
                                 int errorId = 0);
    // The store's set-up and its listeners run once per process.
    static inline bool iapInited = false;

    static inline bool lock = false;
    static inline bool chargetest = false;
    static inline int _count = 0;
    static inline std::string _productID;
    static inline std::string currentOrderId;
    static inline bool _isIAP = false;
    // In the order they were made.
    static inline std::vector<PendingOrder> orders;

    // ---- state ----
    int amountLimit = -1;
    bool isNoTouch = false;
    std::shared_ptr<component::K3Panel> loadpanel;
    std::optional<std::vector<std::string>> m_productsArr;
    std::optional<std::map<std::string, std::string>> m_productsMap;
    // The offer cells on the grid, in order.
    std::vector<std::shared_ptr<component::K3Panel>> m_cells;
};

}  // namespace ui::mall
