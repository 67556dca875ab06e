// The recharge window's App Store purchases on the ios profile, built from the kit's layout on
// the shell's headless stage, with the device substitute's store and the test server's pay
// server: the store set up once per process, a tapped offer ordered and bought, its receipt
// posted as a form and the transaction finished only on an accepting answer; the answers'
// alerts, failed, restored and receipt-less purchases, and purchases in flight together.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "anes/deviceInfo/DeviceEvent.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "anes/deviceInfo/inAppPurchase/IAPTransaction.h"
#include "anes/deviceInfo/native/DeviceInfoExtension.h"
#include "anes/deviceInfo/native/InAppPurchaseHandler.h"
#include "anes/sdk/GameProxy.h"
#include "anes/sdk/native/ChannelExtension.h"
#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "devserver/HttpServer.h"
#include "devserver/PayService.h"
#include "rt/Application.h"
#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "rt/ExtensionHost.h"
#include "rt/Json.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/Text.h"
#include "sdk/ljSdk.h"
#include "starling/utils/Base64.h"
#include "starling/utils/SystemUtil.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "support/game/ShownNotices.h"
#include "ui/alertdialogmanager.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/mall/RechargeFixture.h"

namespace {

using anes::deviceInfo::DeviceEvent;
using anes::deviceInfo::deviceInfo;
using anes::deviceInfo::inAppPurchase::IAPTransaction;
using devserver::PayService;
using devserver::ReceiptFault;
using ui::mall::ChongZhiDialog;

constexpr const char* kDevice = "com.vomira.deviceInfo";
// The offers as the server's script message delivers them; open() hands this text to the window to
// fill its cells.
const std::string kOffers =
    std::string("1+") + PayService::sampleOffers();

// Runs the window against a real HTTP server and a substitute store. The window, the settings, the
// platform profile and the extension host keep static state, so ios() puts the starting state in
// place for a test and TearDown clears what it left. Tests buy through buy(), or call the device
// directly when no order is wanted.
class AppStore : public rechargetest::RechargeShell {
protected:
    void SetUp() override {
        // The server starts first because ios() writes its address into the settings.
        http.start();
        RechargeShell::SetUp();
    }
    void TearDown() override {
        if (auto d = ChongZhiDialog::instance()) d->Close();
        // The listener added by ios() holds a pointer to this fixture, so it has to be gone before
        // the fixture is destroyed.
        rt::Application::nativeApplication()->removeEventListeners();
        // These statics outlive the window and would carry over: a left-over currentOrderId, for
        // one, would put an order into the form of a test that expects none.
        ChongZhiDialog::iapInited = false;
        ChongZhiDialog::lock = false;
        ChongZhiDialog::orders.clear();
        ChongZhiDialog::currentOrderId.clear();
        Kelb_Main::PAYURLSTATIC = "0";
        ui::alertdialogmanager::close();
        RechargeShell::TearDown();
        rt::PlatformProfile::reset();
        rt::Settings::setCurrent(rt::Settings());
    }
    // The ios profile of the channel, the store substitute selling the kit's products, and a new
    // process's store state; the kit's products file in the application folder when asked.
    void ios(const std::string& label, bool productsFile = true) {
        // One JSON entry per product of the pay server, with a comma before each but the first, so
        // the store sells exactly what the server knows.
        std::string products;
        for (const auto& p : PayService::storeProducts())
            products += std::string(products.empty() ? "" : ",") + R"({"id":")" + p.id + R"(","price":1})";
        // The label decides the channel, and with it the products the window asks for. The one
        // restorable purchase, 900, is what a restore later brings back.
        rt::Settings::setCurrent(rt::Settings::loadFromText(
            R"({"profile":"ios","channel":{"plist":{"CHANNEL_LABEL":")" + label + R"("}},"pay":{"serverUrl":")" +
            http.url("") + R"("},"http":{"requestTimeoutMs":5000},"deviceInfo":{"store":{"products":[)" + products +
            R"(],"restorable":[{"id":"900","productId":"com.vomira.kelb.yb600"}]}}})"));
        // The profile is derived from the current settings, so it can only be set after them.
        rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(rt::Settings::current()));
        auto& host = rt::ExtensionHost::instance();
        host.registerSubstitute(std::make_shared<anes::sdk::native::ChannelExtension>());
        // The host records calls for the whole process. Tests check exact numbers of calls, so
        // records and scripted replies of earlier tests must go.
        host.clearCalls(kDevice);
        host.clearScripts(kDevice);
        // Has to run before the listener at the end of this function is added, or that one would
        // be removed too and bought would stay empty.
        rt::Application::nativeApplication()->removeEventListeners();
        starling::utils::SystemUtil::reset();
        deviceInfo::reset();
        anes::sdk::GameProxy::reset();
        sdk::ljSdk::reset();
        ChongZhiDialog::iapInited = false;
        // With "0" the window buys through the store; a web address here turns _isIAP off at the
        // next opening.
        Kelb_Main::PAYURLSTATIC = "0";
        // The file must be in place before the window first opens, because the store is set up
        // then and not again.
        if (productsFile) dir.write("app/products.hbd", PayService::productsFile());
        // Every purchased transaction, as the store reported it.
        rt::Application::nativeApplication()->addEventListener(
            DeviceEvent::transactionPurchased,
            rt::fn([this](DeviceEvent& e) { bought.push_back(e.object.instanceAs<IAPTransaction>()); }));
    }
    // Shows the window and fills its cells; without the offers, tap() would find no price button.
    std::shared_ptr<ChongZhiDialog> open() {
        auto d = ChongZhiDialog::getme();
        d->setVisible(true);
        d->OnScriptMsg({kOffers});
        return d;
    }
    // Frames, the store's thread and real time for the HTTP server until the condition holds.
    bool until(const std::function<bool()>& done, int ms = 5000) {
        // Each pass advances the game by 16 ms but sleeps only 2 ms of real time, so ms is neither
        // clock exactly. The default 5000 gives 1250 passes: 20 seconds of game time in at least
        // 2.5 real seconds.
        for (int i = 0; i < ms / 4; ++i) {
            if (done()) return true;
            rt::ExtensionHost::instance().drainBackground();
            stage.frame(16);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Looks once more, since the last frame may have met the condition.
        return done();
    }
    // Taps the price of the offer of that price in yuan.
    static void tap(const ChongZhiDialog& d, int rmb) {
        // Compares the whole button text, so 6 finds "¥6" and not "¥648".
        for (const auto& c : d.m_cells) {
            const auto b = c->getButton(ChongZhiDialog::kPriceBtn);
            if (b->text() == "¥" + std::to_string(rmb)) return b->onClick();
        }
        FAIL() << "no offer of " << rmb;
    }
    static std::vector<rt::ExtensionCallRecord> calls(std::string_view function) {
        return rt::ExtensionHost::instance().callsOf(kDevice, function);
    }
    // What the store itself was told to finish. reportedFinished() below counts something else,
    // the "payfinish" reports sent to the statistics, and a purchase that goes well must show up
    // in both.
    static std::vector<std::string> finished() {
        return anes::deviceInfo::native::DeviceInfoExtension::install()->purchaseHandler()->finishedTransactions();
    }
    static size_t reportedFinished() {
        size_t n = 0;
        for (const auto& c : calls("dataStatitics")) n += c.args.at(0).toString() == "payfinish";
        return n;
    }
    // Counts the tips over all notices shown so far, which is why tests compare it with a number
    // taken beforehand.
    static size_t tips() {
        size_t n = 0;
        for (const auto& t : testsupport::shownNotices()) n += t == ChongZhiDialog::kFailTip;
        return n;
    }
    // An empty text stands for no open alert, so tests can check for "" without asking for the
    // dialog first.
    static std::string alertText() {
        const auto& a = ui::alertdialogmanager::current();
        return a ? a->title : "";
    }
    // Buys the offer of that price: the tap, the order, the store's purchase, the receipt's answer.
    void buy(const ChongZhiDialog& d, int rmb) {
        // Only records added after this point count; a receipt from an earlier purchase would
        // otherwise end the wait at once.
        const size_t before = pay.records().size();
        tap(d, rmb);
        // A failed ASSERT leaves only this function, not the test that called it. The rfind with
        // position 0 checks that a record starts with "receipt ".
        ASSERT_TRUE(until([&] {
            for (size_t i = before; i < pay.records().size(); ++i)
                if (pay.records()[i].rfind("receipt ", 0) == 0) return true;
            return false;
        }));
        // The answer reaches the window.
        until([] { return false; }, 120);
    }

    // Must stay above pay, which is built with a reference to it and is destroyed first.
    devserver::HttpServer http;
    PayService pay{http, [](const std::string&) { return std::nullopt; }};
    std::vector<std::shared_ptr<IAPTransaction>> bought;
};

TEST_F(AppStore, TheStoreIsSetUpOncePerProcessWithTheFilesProducts) {
    ios("ios_wembro");
    // Three openings in one process: the store's set-up and the product query may happen only at
    // the first.
    for (int i = 0; i < 3; ++i) {
        auto d = open();
        EXPECT_TRUE(ChongZhiDialog::_isIAP);
        d->Close();
    }
    EXPECT_EQ(calls("IAP_init").size(), 1u);
    const auto asked = calls("IAP_getProductInformation");
    ASSERT_EQ(asked.size(), 1u);
    std::vector<std::string> ids;
    asked[0].args.at(0).asArray()->forEach([&](uint32_t, const rt::Value& v) { ids.push_back(v.toString()); });
    std::vector<std::string> file;
    for (const auto& p : PayService::storeProducts()) file.push_back(p.id);
    // Compared in order as well as by content: the query carries the IDs in the sequence of the
    // pay server's products.
    EXPECT_EQ(ids, file);
    // _isIAP follows the web pay page at every opening.
    Kelb_Main::PAYURLSTATIC = "https://pay.example/web";
    open();
    EXPECT_FALSE(ChongZhiDialog::_isIAP);
    // One listener: a purchase is posted once.
    deviceInfo::IAP_purchaseProduct("com.vomira.kelb.yb600", 1);
    ASSERT_TRUE(until([&] { return pay.receipts().size() == 1; }));
    // Waits 50 more passes so that a second post, which a doubled listener would cause, has time
    // to arrive before the count is checked again.
    until([] { return false; }, 200);
    EXPECT_EQ(pay.receipts().size(), 1u);
}

TEST_F(AppStore, TheKitsProductsAreThoseThePayServerCredits) {
    // Lines are joined again with CR LF and empty ones dropped, so a final line break in the kit's
    // source adds no extra line. The comparison then covers IDs, order and line ends together.
    std::string crlf;
    for (const std::string& line : rt::split(testsupport::hudKitSource("assets/mall/products.txt"), "\n"))
        if (!line.empty()) crlf += line + "\r\n";
    EXPECT_EQ(crlf, PayService::productsFile());
}

TEST_F(AppStore, PerdoxaWithoutAProductsFileOnlyFetchesItsTable) {
    ios("ios_perdoxa", false);
    open();
    EXPECT_TRUE(calls("IAP_init").empty());
    const auto asked = calls("IAP_getProductInformation");
    ASSERT_EQ(asked.size(), 1u);
    // Without the file the IDs come from one of the window's own tables; its first and eighth
    // entries are enough to tell which.
    EXPECT_EQ(asked[0].args.at(0).get(0).toString(), "com.vomira.inapppurchasezuvo.gold600");
    EXPECT_EQ(asked[0].args.at(0).get(7).toString(), "com.vomira.inapppurchasezuvo.gold64800");
    // Asks about transactionFailed because ios() itself listens for transactionPurchased, so that
    // event would have a listener in any case.
    EXPECT_FALSE(rt::Application::nativeApplication()->hasEventListener(DeviceEvent::transactionFailed));
}

TEST_F(AppStore, TheProductTables) {
    const auto& t = ChongZhiDialog::IosArr_rosq;
    EXPECT_EQ(t, (std::vector<std::string>{"com.kelb.oppu.A.RMB6", "com.kelb.oppu.A.RMB50", "com.kelb.oppu.A.RMB98",
                                           "com.kelb.oppu.A.RMB198", "com.kelb.oppu.A.RMB298", "com.kelb.oppu.A.RMB488",
                                           "com.kelb.oppu.A.RMB648"}));
    // The table above has seven entries; these seven tables have eight each. Single entries are
    // checked afterwards because a position in a table matters as much as its length.
    for (const auto* table : {&ChongZhiDialog::IosArr, &ChongZhiDialog::IosBoltraArr, &ChongZhiDialog::IosBoltraNewArr,
                              &ChongZhiDialog::IosBoltraBackupArr, &ChongZhiDialog::IosArr_zuvo,
                              &ChongZhiDialog::IosArr_gowt, &ChongZhiDialog::IosArr_gowtwesp})
        ASSERT_EQ(table->size(), 8u);
    EXPECT_EQ(ChongZhiDialog::IosBoltraNewArr[3], "com.yask.tomrel9800");
    EXPECT_EQ(ChongZhiDialog::IosArr_gowtwesp[7], "com.gowt.wesp.gold64800");
}

TEST_F(AppStore, NinetyEightYuanAreOrderedBoughtProvenAndFinishedOnce) {
    ios("ios_wembro");
    // Set before the purchase, since the form takes its zoneId from here.
    Kelb_Main::nTrueZoneid = "7";
    auto d = open();
    const size_t tipsBefore = tips();
    buy(*d, 98);
    // The order by GET, then the file's product for 9800, once.
    ASSERT_EQ(pay.orders().size(), 1u);
    EXPECT_EQ(pay.orders()[0].method, "GET");
    const auto purchases = calls("IAP_purchaseProduct");
    ASSERT_EQ(purchases.size(), 1u);
    // The offer is chosen by its price in yuan, while the product is named by its coins: 98 yuan
    // are 9800.
    EXPECT_EQ(purchases[0].args.at(0).toString(), "com.vomira.kelb.yb9800");
    EXPECT_EQ(purchases[0].args.at(1).toInt(), 1);
    // The tap locks the window's cells, and the accepted receipt must have released them by now.
    EXPECT_FALSE(d->isNoTouch);

    // The form, read by the server's parser: its keys in order, the receipt as Base64.
    ASSERT_EQ(pay.receipts().size(), 1u);
    ASSERT_EQ(bought.size(), 1u);
    // Keeps the list in a variable of its own because r refers to an element of it.
    const auto receipts = pay.receipts();
    const auto& r = receipts[0];
    std::vector<std::string> keys;
    for (const auto& f : r.fields) keys.push_back(f.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"userId", "userName", "zoneId", "channelLabel", "description", "appid",
                                              "idfa", "sysver", "cporder"}));
    EXPECT_EQ(r.field("userId"), Kelb_Main::getAccount());
    EXPECT_EQ(r.field("userName"), Game::mainPlayer()->m_szName());
    EXPECT_EQ(r.field("zoneId"), "7");
    EXPECT_EQ(r.field("channelLabel"), "ios_wembro");
    EXPECT_EQ(r.field("cporder"), "vo1");
    // The description has to decode to the very receipt the store delivered, not merely to valid
    // Base64.
    EXPECT_EQ(starling::utils::Base64::decode(r.field("description")), bought[0]->receipt->toString());
    EXPECT_EQ(r.transactionId, *bought[0]->id);
    EXPECT_EQ(r.productId, "com.vomira.kelb.yb9800");
    EXPECT_EQ(pay.coins(), PayService::kDemoCoins + 9800);

    // Accepted: the store transaction is finished and the order reported once.
    EXPECT_EQ(finished(), std::vector<std::string>{*bought[0]->id});
    EXPECT_EQ(reportedFinished(), 1u);
    EXPECT_EQ(tips(), tipsBefore);
    EXPECT_EQ(alertText(), "");
    // The paid order is no longer pending: the balance's rise reports nothing more.
    EXPECT_TRUE(ChongZhiDialog::orders.empty());
    stage.frame(100);
    // A risen balance is another way to report pending orders as paid. With orders empty it finds
    // none, so the purchase isn't reported twice.
    ChongZhiDialog::checkFinishPay(9800);
    EXPECT_EQ(reportedFinished(), 1u);
}

TEST_F(AppStore, TheReceiptAnswers) {
    ios("ios_wembro");
    auto d = open();
    const std::string fail = "购买失败,错误编号:";
    const std::string odd = "支付反馈信息异常:订单编号:";
    // One answer of the pay server and what the window must make of it: the alert's start and end,
    // and whether the transaction is finished.
    struct Row {
        const char* what;
        std::optional<ReceiptFault> fault;
        bool repeat;  // the transaction posted before, once more
        std::string alert;  // the start of the alert, "" for none
        std::string alertEnd;
        bool finishes;
    };
    // The order counts: the "status 3" row posts again the transaction that the row before it
    // bought, and the server answers a repeated one with 3.
    const Row rows[] = {
        {"status 0", std::nullopt, false, "", "", true},
        {"status \"0\"", ReceiptFault::StatusText0, false, "", "", true},
        {"status 3", std::nullopt, true, fail + "3 订单编号:", " 请联系我们的客服", false},
        {"no status", ReceiptFault::NoStatus, false, odd, "异常信息:the answer has no status 请联系我们的客服", false},
        {"status x", ReceiptFault::StatusX, false, odd, "异常信息:the status is no number 请联系我们的客服", false},
        {"no JSON", ReceiptFault::NotJson, false, odd, " 请联系我们的客服", false},
        {"dropped", ReceiptFault::Drop, false, fail + "-88 ,错误ID:", "请联系我们的客服", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // An alert left open by the row before would be taken for this row's own.
        ui::alertdialogmanager::close();
        const size_t tipsBefore = tips();
        const size_t finishedBefore = finished().size();
        std::shared_ptr<IAPTransaction> t;
        if (row.repeat) {
            t = bought.back();
            const size_t n = pay.receipts().size();
            // Posts directly, past the store, so no new transaction is added to bought and t stays
            // the one already credited.
            ChongZhiDialog::postReceipt(t);
            ASSERT_TRUE(until([&] { return pay.receipts().size() > n; }));
            until([] { return false; }, 120);
        } else {
            if (row.fault) pay.receiptFault(*row.fault);
            buy(*d, 6);
            t = bought.back();
        }
        // Rows without an alert pass at once; buy() has already given the answer time to arrive.
        ASSERT_TRUE(until([&] { return row.alert.empty() || !alertText().empty(); }));
        const std::string id = *t->id;
        if (row.alert.empty()) {
            EXPECT_EQ(alertText(), "");
        } else {
            const std::string a = alertText();
            EXPECT_EQ(a.rfind(row.alert, 0), 0u) << a;
            // The min keeps the start of the substring at 0 or above when the alert is shorter
            // than the expected end. The check then fails with the text shown instead of throwing.
            EXPECT_EQ(a.substr(a.size() - std::min(a.size(), row.alertEnd.size())), row.alertEnd) << a;
            // Every alert but the failed post's names the transaction.
            if (row.fault != ReceiptFault::Drop) {
                EXPECT_NE(a.find(id), std::string::npos) << a;
            }
        }
        // A purchase that isn't finished shows exactly one tip next to its alert; a finished one
        // shows none.
        EXPECT_EQ(tips(), tipsBefore + (row.finishes ? 0 : 1));
        const auto done = finished();
        EXPECT_EQ(done.size(), finishedBefore + (row.finishes ? 1 : 0));
        if (row.finishes) {
            EXPECT_EQ(done.back(), id);
        }
        // Whatever the answer, the window must be usable again, or the next row's tap could not
        // buy.
        EXPECT_FALSE(d->isNoTouch);
    }
}

TEST_F(AppStore, ReceiptStatuses) {
    // Texts are read as far as they are numeric: "12ab" gives 12 and " 7" gives 7. 4294967296 is 2
    // to the 32nd and must stay whole, because cut to 32 bits it would become 0, the accepting
    // status.
    const std::pair<const char*, double> good[] = {{R"({"status":0})", 0},     {R"({"status":"0"})", 0},
                                                   {R"({"status":3})", 3},     {R"({"status":"12ab"})", 12},
                                                   {R"({"status":-1})", -1},   {R"({"status":4294967296})", 4294967296.0},
                                                   {R"({"status":" 7"})", 7}};
    for (const auto& [body, status] : good) EXPECT_EQ(ChongZhiDialog::receiptStatus(body), status) << body;
    // None of these may pass for a status: null and true don't turn into 0 or 1, and a bare 0 or
    // [0] is valid JSON but has no status field.
    for (const char* body : {"{}", R"({"status":"x"})", R"({"status":null})", R"({"status":true})", "[0]", "0", "",
                             "<html>", R"({"status":{}})"})
        EXPECT_THROW(ChongZhiDialog::receiptStatus(body), rt::Error) << body;
}

TEST_F(AppStore, FailedRestoredAndReceiptlessPurchases) {
    ios("ios_wembro");
    auto d = open();
    const size_t base = tips();
    // Failed: the tip, nothing posted.
    d->lockCell(true);
    // Makes the store's reply to the coming purchase a failure.
    rt::ExtensionHost::instance().script(kDevice, "IAP_purchaseProduct", rt::ScriptStep::failing());
    deviceInfo::IAP_purchaseProduct("com.vomira.kelb.yb600", 1);
    ASSERT_TRUE(until([&] { return tips() == base + 1; }));
    EXPECT_FALSE(d->isNoTouch);
    // Restored: only unlocked.
    d->lockCell(true);
    // Brings back the restorable entry 900 from the settings in ios(). No tip may follow, as
    // nothing went wrong.
    deviceInfo::IAP_restorePurchases();
    ASSERT_TRUE(until([&] { return !d->isNoTouch; }));
    EXPECT_EQ(tips(), base + 1);
    // Purchased without a receipt: the tip; without a record: only unlocked.
    auto noReceipt = std::make_shared<IAPTransaction>();
    noReceipt->id = "t-1";
    d->lockCell(true);
    // The event is dispatched on the application directly, past the store. Listeners run during
    // the call, so the checks below need no waiting.
    rt::Application::nativeApplication()->dispatchEvent(
        std::make_shared<DeviceEvent>(DeviceEvent::transactionPurchased, "", rt::Value(noReceipt)));
    EXPECT_FALSE(d->isNoTouch);
    EXPECT_EQ(tips(), base + 2);
    d->lockCell(true);
    rt::Application::nativeApplication()->dispatchEvent(
        std::make_shared<DeviceEvent>(DeviceEvent::transactionPurchased, "", rt::Value::null()));
    EXPECT_FALSE(d->isNoTouch);
    EXPECT_EQ(tips(), base + 2);
    // Gives a post that should not happen 50 passes to show up before the receipts are checked to
    // be empty.
    until([] { return false; }, 200);
    EXPECT_TRUE(pay.receipts().empty());
    // Only the failed transaction is finished (by the device class); the restored one and the
    // one without receipt stay with the store.
    EXPECT_EQ(finished().size(), 1u);
    for (const auto& id : finished()) {
        EXPECT_NE(id, "900");
        EXPECT_NE(id, "t-1");
    }
}

TEST_F(AppStore, AnEventWhileClosedOpensTheWindowAndAnOrderlessFormHasNoCporder) {
    ios("ios_wembro");
    // Opening once sets up the store and its listeners; closing removes the window but leaves them
    // in place, and the purchase below relies on that.
    open()->Close();
    ASSERT_FALSE(ChongZhiDialog::instance());
    // No order reply yet in this process.
    deviceInfo::IAP_purchaseProduct("com.vomira.kelb.yb600", 1);
    ASSERT_TRUE(until([&] { return ChongZhiDialog::instance() && pay.receipts().size() == 1; }));
    EXPECT_FALSE(ChongZhiDialog::instance()->isNoTouch);
    // The key is left out altogether, not sent with an empty value, and the server still accepts
    // the receipt with status 0.
    EXPECT_FALSE(pay.receipts()[0].has("cporder"));
    EXPECT_EQ(pay.receipts()[0].status, 0);
}

// Two orders in flight: the first purchase's transaction comes from the store only after the
// second was ordered and paid; its receipt and its report name its own order.
TEST_F(AppStore, AReceiptNamesTheOrderOfItsOwnTransaction) {
    ios("ios_wembro");
    auto d = open();
    // The store keeps the first purchase pending; the window's lock runs out meanwhile.
    rt::ExtensionHost::instance().script(kDevice, "IAP_purchaseProduct", rt::ScriptStep::silent());
    tap(*d, 6);
    // 15000 allows 3750 passes, which is 60 seconds of game time, enough for the lock to run out
    // without an answer.
    ASSERT_TRUE(until([&] { return calls("IAP_purchaseProduct").size() == 1 && !d->isNoTouch; }, 15000));
    EXPECT_EQ(ChongZhiDialog::currentOrderId, "vo1");
    buy(*d, 30);
    ASSERT_TRUE(until([&] { return reportedFinished() == 1; }));
    ASSERT_EQ(pay.receipts().size(), 1u);
    // The first order is still pending here, yet the receipt must name the order of the purchase
    // it belongs to.
    EXPECT_EQ(pay.receipts()[0].field("cporder"), "vo2");
    EXPECT_EQ(ChongZhiDialog::currentOrderId, "vo2");

    // The first purchase completes now.
    auto late = std::make_shared<IAPTransaction>();
    late->id = "late-1";
    late->productId = "com.vomira.kelb.yb600";
    late->receipt = std::make_shared<rt::ByteArray>();
    late->receipt->writeUTFBytes(R"({"transaction-id":"late-1","product-id":"com.vomira.kelb.yb600","quantity":1})");
    rt::Application::nativeApplication()->dispatchEvent(
        std::make_shared<DeviceEvent>(DeviceEvent::transactionPurchased, "", rt::Value(late)));
    ASSERT_TRUE(until([&] { return pay.receipts().size() == 2 && reportedFinished() == 2; }));
    // currentOrderId is vo2 by now. A form that simply took the latest order would name vo2 a
    // second time and leave vo1 unpaid.
    EXPECT_EQ(pay.receipts()[1].field("cporder"), "vo1");
    EXPECT_EQ(pay.receipts()[1].status, 0);
    const auto reports = calls("dataStatitics");
    std::vector<std::string> paid;
    // Picks the order's ID out of the JSON text that each "payfinish" report carries as its second
    // argument.
    for (const auto& c : reports)
        if (c.args.at(0).toString() == "payfinish") paid.push_back(rt::JSON::parse(c.args.at(1).toString()).get("orderId").toString());
    EXPECT_EQ(paid, (std::vector<std::string>{"vo2", "vo1"}));
    EXPECT_TRUE(ChongZhiDialog::orders.empty());
}

TEST_F(AppStore, TwoPurchasesInFlightPostTheirOwnTransactions) {
    ios("ios_wembro");
    open();
    // Set by hand because both purchases go straight to the device and no order reply comes. Both
    // forms must then carry this one value.
    ChongZhiDialog::currentOrderId = "vo9";
    // The first answer stalls (for real time) while the second is posted and answered; the HTTP
    // time-outs count the game's clock, which runs faster than real time here.
    auto json = rt::Settings::current().json();
    // Raised far beyond the test's length, so that the stalled request isn't given up while its
    // answer is still due. The changed settings have to be in place before the first post.
    json["http"]["requestTimeoutMs"] = 100000000;
    json["http"]["idleTimeoutMs"] = 100000000;
    rt::Settings::setCurrent(rt::Settings(json));
    pay.receiptFault(ReceiptFault::Stall);
    deviceInfo::IAP_purchaseProduct("com.vomira.kelb.yb600", 1);
    deviceInfo::IAP_purchaseProduct("com.vomira.kelb.yb3000", 1);
    // Two finished transactions mean that both answers arrived, the stalled one included. 8000
    // gives 2000 passes, at least 4 real seconds.
    ASSERT_TRUE(until([&] { return finished().size() == 2; }, 8000));
    ASSERT_EQ(bought.size(), 2u);
    const auto receipts = pay.receipts();
    ASSERT_EQ(receipts.size(), 2u);
    for (const auto& r : receipts) EXPECT_EQ(r.field("cporder"), "vo9");
    // Sorted before comparing, because the stalled answer may let the second purchase finish
    // before the first.
    std::vector<std::string> posted = {receipts[0].transactionId, receipts[1].transactionId};
    std::vector<std::string> done = finished();
    std::sort(posted.begin(), posted.end());
    std::sort(done.begin(), done.end());
    EXPECT_EQ(posted, done);
    // Had both posts sent the same transaction, the two IDs would be equal here.
    EXPECT_NE(posted[0], posted[1]);
    // 600 and 3000 coins, each credited once, make 3600.
    EXPECT_EQ(pay.coins(), PayService::kDemoCoins + 3600);
}

}  // namespace
